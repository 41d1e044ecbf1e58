pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The Active Company card: the company the phone works on, and a tap to pick another; without
// companies, the line that says why.
ProfileSection {
    id: root
    objectName: "activeCompanyCard"
    required property MobileProfileTabState profile
    signal pickRequested()
    title: "Active Company"
    icon: "business"

    Label {
        objectName: "noCompaniesText"
        visible: !root.profile.companyCards.hasCompanies
        Layout.fillWidth: true
        Layout.topMargin: 4
        text: root.profile.companyCards.noCompaniesText
        wrapMode: Text.WordWrap
        font.pixelSize: Math.round(13 * FontScaleNotifier.textScale)
        color: AppColors.textSecondary
    }

    Rectangle {
        objectName: "companyBox"
        visible: root.profile.companyCards.hasCompanies
        Layout.fillWidth: true
        Layout.topMargin: 4
        implicitHeight: boxRow.implicitHeight + 24
        radius: 12
        color: AppColors.pillBg
        RowLayout {
            id: boxRow
            anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
            spacing: 12
            MaterialIcon { name: "business"; size: 22; color: AppColors.current.brand }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "activeCompanyName"
                    Layout.fillWidth: true
                    text: root.profile.companyCards.selectedCompanyTitle
                    font.pixelSize: Math.round(15 * FontScaleNotifier.textScale)
                    font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                    elide: Text.ElideRight
                }
                Label {
                    objectName: "activeCompanyAddress"
                    visible: text !== ""
                    Layout.fillWidth: true
                    text: root.profile.companyCards.selectedCompanyAddress
                    font.pixelSize: Math.round(12 * FontScaleNotifier.textScale)
                    color: AppColors.textSecondary
                    elide: Text.ElideRight
                }
            }
            MaterialIcon { name: "arrow_drop_down"; size: 24; color: AppColors.textSecondary }
        }
        MouseArea {
            objectName: "companyBoxTap"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.pickRequested()
        }
    }
}
