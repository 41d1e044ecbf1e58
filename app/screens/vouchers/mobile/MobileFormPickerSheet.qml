pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The frame of the phone form's two picker sheets: 85 % of the height, a grab handle, the title,
// a search field that takes the focus, and the rows or a centred message.
Drawer {
    id: root
    required property string title
    required property string hint
    required property string emptyText
    required property bool empty
    property alias model: list.model
    property alias delegate: list.delegate
    signal searched(string text)
    font.capitalization: Font.MixedCase

    // The on-screen keyboard lifts the sheet's content: it stands on top of the keyboard.
    property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    edge: Qt.BottomEdge
    modal: true
    width: parent ? parent.width : 412
    height: Math.min((parent ? parent.height : 915) * 0.85 + keyboardHeight, parent ? parent.height : 915)
    background: Rectangle { color: AppColors.surface; radius: 16 }
    onOpened: search.forceActiveFocus()

    function reset() { search.text = "" }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        anchors.bottomMargin: 16 + root.keyboardHeight
        spacing: 10
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 40
            implicitHeight: 4
            radius: 2
            color: AppColors.divider
        }
        Label {
            objectName: "sheetTitle"
            text: root.title
            font.pixelSize: 17
            font.weight: Font.DemiBold
            color: AppColors.textPrimary
        }
        TextField {
            id: search
            objectName: "sheetSearch"
            Layout.fillWidth: true
            placeholderText: root.hint
            leftPadding: 34
            onTextEdited: root.searched(text)
            MaterialIcon { x: 6; anchors.verticalCenter: parent.verticalCenter; name: "search"; size: 20; color: AppColors.textSecondary }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Label {
                objectName: "sheetEmpty"
                anchors.centerIn: parent
                visible: root.empty
                text: root.emptyText
                color: AppColors.textSecondary
            }
            ListView {
                id: list
                objectName: "sheetList"
                anchors.fill: parent
                clip: true
                visible: !root.empty
            }
        }
    }
}
