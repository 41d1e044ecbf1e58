import QtQuick
import QtQuick.Layouts
import Zuvo

// A light grey strip with an information icon and a note in small grey type.
Rectangle {
    id: root
    property string text
    implicitHeight: row.implicitHeight + 16
    radius: 8
    color: "#F5F5F7"
    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        MaterialIcon { name: "info"; size: 16; color: "#86868B"; Layout.alignment: Qt.AlignTop }
        WizardText {
            Layout.fillWidth: true
            text: root.text
            size: 12
            color: "#6E6E73"
            wrapMode: Text.WordWrap
        }
    }
}
