import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The secondary button: white with a thin grey border; without an action its label is light grey
// and a tap does nothing.
AbstractButton {
    id: root
    objectName: "onbGhostButton"
    property string label
    property var perform: null
    property string leadingIcon: ""
    // Left as every page leaves them: a compact height and a full-width row.
    property bool compact: false
    property bool fullWidth: false
    readonly property bool active: typeof perform === "function"

    enabled: active
    text: label
    implicitHeight: compact ? 38 : 46
    implicitWidth: row.implicitWidth + 32
    Layout.fillWidth: fullWidth
    focusPolicy: Qt.NoFocus
    onClicked: if (active) perform()

    background: Rectangle {
        radius: 12
        color: root.down ? AppColors.current.setupFill : "white"
        border.color: Onb.stroke
        border.width: 1
    }
    contentItem: Item {
        implicitWidth: row.implicitWidth
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 6
            MaterialIcon {
                visible: root.leadingIcon !== ""
                name: root.leadingIcon
                size: 18
                color: root.active ? AppColors.current.setupInkSoft : AppColors.current.setupBorderStrong
            }
            Label {
                objectName: "onbGhostLabel"
                text: root.label
                font: Onb.text(14.5, Font.DemiBold)
                color: root.active ? AppColors.current.setupInkSoft : AppColors.current.setupBorderStrong
            }
        }
    }
}
