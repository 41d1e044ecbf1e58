import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A card that reloads the selected workspace's companies from the cloud; `fetched` follows each
// successful fetch so that the host reloads what it shows.
Item {
    id: root
    objectName: "companyFetchButton"
    signal fetched()
    readonly property alias fetchState: fetch
    Layout.fillWidth: true
    implicitHeight: card.implicitHeight

    CompanyFetchButtonState {
        id: fetch
        onFetched: root.fetched()
    }

    ShadowCard {
        id: card
        anchors.left: parent.left
        anchors.right: parent.right
        padding: 14
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                width: 44; height: 44; radius: 12
                color: AppColors.iconBgBlue
                MaterialIcon {
                    visible: !fetch.busy
                    anchors.centerIn: parent
                    name: "cloud_sync"
                    size: 22
                    color: AppColors.current.brand
                }
                BusyIndicator {
                    objectName: "companyFetchSpinner"
                    visible: fetch.busy
                    running: fetch.busy
                    anchors.centerIn: parent
                    width: 26; height: 26
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "companyFetchTitle"
                    Layout.fillWidth: true
                    text: fetch.busy ? "Fetching companies from Cloud…" : "Fetch Companies from Cloud"
                    font.pixelSize: 15
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                    // Two lines on a phone's width rather than "Fetch Companies from…".
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Label {
                    Layout.fillWidth: true
                    text: "Load companies from your cloud workspace"
                    font.pixelSize: 13
                    color: AppColors.textSecondary
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            MaterialIcon { name: "chevron_right"; size: 22; color: AppColors.textSecondary }
        }
    }

    MouseArea {
        objectName: "companyFetchTap"
        anchors.fill: parent
        enabled: !fetch.busy
        cursorShape: Qt.PointingHandCursor
        onClicked: fetch.fetchFromCloud()
    }
}
