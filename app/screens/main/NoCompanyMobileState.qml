import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A phone tab that needs a company while none is selected.
Page {
    id: root
    objectName: "noCompanyState"
    required property string label
    required property string heading
    // Raised by the company fetch after it stored the workspace's companies.
    signal companiesChanged()
    background: Rectangle { color: AppColors.background }

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 20 }
        spacing: 16
        Label {
            text: root.heading
            font.pixelSize: 24
            font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        Pane {
            Layout.fillWidth: true
            padding: 24
            Material.elevation: 1
            Material.background: AppColors.surface
            ColumnLayout {
                anchors.fill: parent
                spacing: 10
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    width: 56; height: 56; radius: 16
                    color: AppColors.iconBgBlue
                    MaterialIcon { anchors.centerIn: parent; name: "business"; size: 28; color: AppColors.current.brand }
                }
                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: "No company selected"
                    font.pixelSize: 17
                    font.weight: Font.DemiBold
                    color: AppColors.textPrimary
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "Fetch your companies first, then select one to load dashboard, analytics, and reports."
                    color: AppColors.textSecondary
                }
                CompanyFetchButton {
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    onFetched: root.companiesChanged()
                }
            }
        }
    }
}
