import QtQuick
import QtQuick.Controls.Material
import Zuvo

// A button with an icon of the app's icon font before its text (the platform's theme icons are not
// installed, so `icon.name` draws nothing). Filled, its text and icon are white.
Button {
    id: control
    property string iconName
    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            MaterialIcon {
                objectName: "buttonIcon"
                anchors.verticalCenter: parent.verticalCenter
                visible: control.iconName !== ""
                name: control.iconName
                size: 18
                color: label.color
            }
            Label {
                id: label
                anchors.verticalCenter: parent.verticalCenter
                text: control.text
                font: control.font
                color: !control.enabled ? control.Material.hintTextColor
                                        : control.highlighted && !control.flat ? "white" : control.Material.accentColor
            }
        }
    }
}
