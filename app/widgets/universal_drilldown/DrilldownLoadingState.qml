import QtQuick
import QtQuick.Controls.Material

// What the drill-down shows while a load runs.
Item {
    id: root
    objectName: "drilldownLoadingState"
    required property DrilldownPalette ddColors
    BusyIndicator {
        anchors.centerIn: parent
        running: true
    }
}
