pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The frame of the Ask picker sheets: a bottom sheet of 72% of the window's height with a drag
// handle, a title row, a search field focused on opening and a divider above the sheet's body.
// While the on-screen keyboard shows, the sheet's content stands on top of it.
Drawer {
    id: root
    property string title
    property string countText
    property string searchHint: "Search by name…"
    property alias searchText: search.text
    font.capitalization: Font.MixedCase
    default property alias body: bodyArea.data
    signal searchEdited(string text)

    property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0

    edge: Qt.BottomEdge
    width: parent ? parent.width : 800
    height: Math.min((parent ? parent.height : 600) * 0.72 + keyboardHeight, parent ? parent.height : 600)
    Material.theme: AppBrightness.dark ? Material.Dark : Material.Light
    Material.accent: AppColors.current.brand
    Material.foreground: AppColors.textPrimary
    Material.background: AppColors.surface
    background: Rectangle {
        color: AppColors.surface
        radius: 18
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 18; color: parent.color }
    }
    onOpened: search.forceActiveFocus()

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: root.keyboardHeight
        spacing: 8
        Rectangle { Layout.alignment: Qt.AlignHCenter; width: 40; height: 4; radius: 2; color: AppColors.divider }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Label {
                objectName: "pickerTitle"
                Layout.fillWidth: true
                text: root.title
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            Label {
                objectName: "pickerCount"
                visible: root.countText !== ""
                text: root.countText
                font.pixelSize: 12
                color: AppColors.textSecondary
            }
        }
        TextField {
            id: search
            objectName: "pickerSearch"
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            placeholderText: root.searchHint
            leftPadding: 36
            onTextEdited: root.searchEdited(text)
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                name: "search"
                size: 20
                color: AppColors.textSecondary
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: AppColors.divider }
        Item {
            id: bodyArea
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
