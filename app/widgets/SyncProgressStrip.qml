import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The background full sync in one line: phase and percentage while it runs, then the result until
// the user closes it. Takes no space when there is nothing to report.
Rectangle {
    id: root
    objectName: "syncProgressStrip"
    SyncProgressStripState { id: strip }
    readonly property alias stripState: strip
    readonly property bool shown: strip.look !== SyncProgressStripState.Hidden
    readonly property bool running: strip.look === SyncProgressStripState.Running

    // The height is known before the first layout pass: the line and, while running, the bar.
    // From the column's own size the first frame would be drawn at no height, over the text below.
    readonly property int lineHeight: 36
    readonly property int barHeight: 3
    visible: shown
    implicitHeight: shown ? lineHeight + (running ? barHeight : 0) : 0
    height: implicitHeight
    clip: true
    color: strip.background

    // The row and the bar are anchored, not stacked in a column: in a strip that a layout shows,
    // a row inside a column kept its spinner and percentage at its top left when the strip appeared.
    RowLayout {
        id: line
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: 16; rightMargin: 8 }
        height: root.lineHeight
        spacing: 10
        BusyIndicator {
            objectName: "syncStripSpinner"
            visible: root.running
            running: root.running
            Layout.preferredWidth: 18
            Layout.preferredHeight: 18
            padding: 0
            Material.accent: strip.accent
        }
        MaterialIcon {
            visible: !root.running
            name: strip.look === SyncProgressStripState.Error ? "error_outline" : "check_circle"
            color: strip.accent
            size: 18
        }
        Label {
            objectName: "syncStripLine"
            Layout.fillWidth: true
            text: strip.line
            color: strip.lineColor
            font.pixelSize: 12
            font.weight: Font.DemiBold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Label {
            objectName: "syncStripPercent"
            visible: root.running
            text: strip.percentText
            color: strip.accent
            font.pixelSize: 12
            font.weight: Font.Bold
        }
        Button {
            objectName: "syncStripRetry"
            visible: strip.look === SyncProgressStripState.Error
            text: "Retry"
            flat: true
            Material.foreground: strip.accent
            font.pixelSize: 12
            font.weight: Font.Bold
            Layout.preferredHeight: 32
            topInset: 0
            bottomInset: 0
            onClicked: strip.retry()
        }
        ToolButton {
            objectName: "syncStripClose"
            visible: !root.running
            contentItem: MaterialIcon { name: "close"; size: 16; color: strip.accent }
            Layout.preferredWidth: 32
            Layout.preferredHeight: 32
            onClicked: strip.close()
        }
    }
    Rectangle {
        visible: root.running
        anchors { left: parent.left; right: parent.right; top: line.bottom }
        height: root.barHeight
        color: "white"
        Rectangle {
            objectName: "syncStripBar"
            width: parent.width * strip.progress
            height: parent.height
            color: strip.accent
        }
    }
}
