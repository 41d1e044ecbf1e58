import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The form's main button: full width, accent filled; while loading, a ring instead of the label and
// no press; without an action, disabled.
Item {
    id: root
    property string label
    // A function, or null.
    property var action: null
    property bool loading: false
    readonly property bool pressable: !loading && typeof action === "function"

    Layout.fillWidth: true
    implicitHeight: 46
    enabled: pressable

    AbstractButton {
        id: button
        anchors.fill: parent
        onClicked: if (root.pressable) root.action()
        background: Rectangle {
            radius: 10
            color: root.enabled ? AuthUi.accent : AppColors.pillBg
            opacity: button.down ? 0.85 : 1
        }
        contentItem: Item {
            Label {
                anchors.centerIn: parent
                visible: !root.loading
                text: root.label
                color: root.enabled ? AuthUi.onAccent : AppColors.textSecondary
                font.pixelSize: 15
                font.weight: Font.Bold
            }
            BusyIndicator {
                objectName: "authButtonRing"
                anchors.centerIn: parent
                visible: root.loading
                running: root.loading
                width: 24
                height: 24
                Material.accent: AuthUi.onAccent
            }
        }
    }
}
