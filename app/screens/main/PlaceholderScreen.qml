import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A titled stand-in for a screen that is not built yet, so every route opens.
Page {
    id: root
    objectName: "placeholderScreen"
    property string heading
    property string detail
    property bool backEnabled: false

    background: Rectangle { color: AppColors.background }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 420)
        spacing: 12
        Label {
            objectName: "placeholderTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.heading
            font.pixelSize: 24
            font.weight: Font.DemiBold
            color: AppColors.textPrimary
            wrapMode: Text.WordWrap
        }
        Label {
            objectName: "placeholderDetail"
            visible: root.detail !== ""
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.detail
            color: AppColors.dangerFg
            wrapMode: Text.WordWrap
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "This screen is on its way."
            color: AppColors.textSecondary
            wrapMode: Text.WordWrap
        }
        Button {
            visible: root.backEnabled
            Layout.alignment: Qt.AlignHCenter
            text: "Back"
            onClicked: AppNavigator.pop()
        }
    }
}
