pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts

// The root screen until start-up and the shells land: a titled placeholder in the Material theme.
Item {
    id: root
    objectName: "zuvoRoot"

    Material.theme: Material.Light
    Material.primary: "#1E40AF"
    Material.accent: "#2D8BE0"

    Rectangle {
        anchors.fill: parent
        color: "#F7F8FA"
    }

    Pane {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 460)
        Material.elevation: 6
        padding: 32

        ColumnLayout {
            anchors.fill: parent
            spacing: 16

            Label {
                objectName: "placeholderTitle"
                text: "Zuvo"
                font.pixelSize: 32
                font.weight: Font.Bold
                color: "#1A1A2E"
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: "Your Tally books, everywhere."
                color: "#6B7280"
                font.pixelSize: 15
                Layout.alignment: Qt.AlignHCenter
            }
            Button {
                text: "Get started"
                highlighted: true
                enabled: false
                Layout.alignment: Qt.AlignHCenter
            }
        }
    }
}
