import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A failed load: the error icon, the title, the friendly sentence (selectable), Close and Retry;
// at most 520 wide, scrolling when the dialog is short of height.
Rectangle {
    id: root
    objectName: "drilldownErrorState"
    property string message
    signal retry()
    signal closeRequested()
    color: UdColors.bgModal

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight + 48)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ColumnLayout {
            id: column
            width: Math.min(root.width - 48, 520)
            x: (root.width - width) / 2
            y: Math.max(24, (parent.height - implicitHeight) / 2)
            spacing: 12
            MaterialIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "error_outline"
                size: 42
                color: UdColors.errorIcon
            }
            DrilldownText {
                Layout.alignment: Qt.AlignHCenter
                role: "h2"
                text: "Could not open drilldown"
            }
            TextEdit {
                objectName: "drilldownErrorMessage"
                Layout.fillWidth: true
                text: root.message
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                horizontalAlignment: TextEdit.AlignHCenter
                font.family: UdColors.labelFamily
                font.pixelSize: 13
                color: UdColors.textTertiary
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 12
                Button {
                    objectName: "drilldownErrorClose"
                    text: "Close"
                    flat: true
                    Material.foreground: UdColors.textPrimary
                    onClicked: root.closeRequested()
                }
                Button {
                    objectName: "drilldownErrorRetry"
                    text: "Retry"
                    highlighted: true
                    Material.accent: UdColors.accent
                    onClicked: root.retry()
                }
            }
        }
    }
}
