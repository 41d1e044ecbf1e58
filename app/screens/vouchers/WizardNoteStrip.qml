import QtQuick
import QtQuick.Layouts
import Zuvo

// A grey strip with an info icon and one sentence of guidance.
Rectangle {
    id: root
    property alias text: label.text
    implicitHeight: label.implicitHeight + 20
    radius: 8
    color: "#F5F5F7"
    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        spacing: 8
        MaterialIcon { name: "info_outline"; size: 16; color: "#86868B" }
        WizardText { id: label; Layout.fillWidth: true; size: 12; color: "#6E6E73"; wrapMode: Text.WordWrap }
    }
}
