import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The primary button. Without an action, or while busy, it is grey and a tap does nothing; busy
// shows a spinner before the label in place of the trailing icon.
AbstractButton {
    id: root
    objectName: "onbButton"
    property string label
    property var perform: null
    property string trailingIcon: ""
    property color fill: Onb.primary
    property bool fullWidth: false
    property bool busy: false
    readonly property bool active: typeof perform === "function" && !busy

    enabled: active
    text: label
    implicitHeight: 46
    implicitWidth: row.implicitWidth + 36
    Layout.fillWidth: fullWidth
    focusPolicy: Qt.NoFocus
    onClicked: if (active) perform()

    background: Rectangle {
        radius: 12
        color: !root.active ? Onb.disabledFill : root.down ? Qt.darker(root.fill, 1.12) : root.fill
    }
    contentItem: Item {
        implicitWidth: row.implicitWidth
        RowLayout {
            id: row
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width)
            spacing: 8
            BusyIndicator {
                objectName: "onbButtonSpinner"
                visible: root.busy
                running: root.busy
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                padding: 0
                Material.accent: Onb.disabledText
            }
            Label {
                objectName: "onbButtonLabel"
                Layout.fillWidth: true
                text: root.label
                elide: Text.ElideRight
                font: Onb.text(14.5, Font.DemiBold)
                color: root.active ? "white" : Onb.disabledText
            }
            MaterialIcon {
                objectName: "onbButtonIcon"
                visible: !root.busy && root.trailingIcon !== ""
                name: root.trailingIcon
                size: 18
                color: root.active ? "white" : Onb.disabledText
            }
        }
    }
}
