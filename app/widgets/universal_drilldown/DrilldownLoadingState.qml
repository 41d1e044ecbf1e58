import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Zuvo

// What the drill-down shows while a load runs: the dialog's background and an accent spinner.
Rectangle {
    id: root
    objectName: "drilldownLoadingState"
    color: UdColors.bgModal
    BusyIndicator {
        anchors.centerIn: parent
        running: true
        Material.accent: UdColors.accent
    }
}
