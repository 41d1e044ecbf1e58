import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

// A failed load: the friendly sentence, Close and Retry.
Item {
    id: root
    objectName: "drilldownErrorState"
    required property DrilldownPalette ddColors
    property string message
    signal retry()
    signal closeRequested()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 460)
        spacing: 12
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Could not open drilldown"
            font.pixelSize: 20
            font.weight: Font.ExtraBold
            color: root.ddColors.text
        }
        TextEdit {
            objectName: "drilldownErrorMessage"
            Layout.fillWidth: true
            text: root.message
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            horizontalAlignment: TextEdit.AlignHCenter
            font.pixelSize: 13
            color: root.ddColors.small
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 12
            Button {
                objectName: "drilldownErrorClose"
                text: "Close"
                flat: true
                onClicked: root.closeRequested()
            }
            Button {
                objectName: "drilldownErrorRetry"
                text: "Retry"
                highlighted: true
                onClicked: root.retry()
            }
        }
    }
}
