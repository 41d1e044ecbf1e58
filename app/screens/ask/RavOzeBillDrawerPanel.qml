pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// One party's open bills under its row: loading, a failure with "Retry", none, or the oldest bills
// with their count and sum. Every text comes from the screen.
ColumnLayout {
    id: root
    objectName: "billDrawerPanel"
    required property RavOzeAnswerScreenState screen
    property string key
    readonly property var panel: root.screen.drawers.revision >= 0 ? root.screen.drawers.billDrawerPanel(root.key) : ({})
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color ink: AppColors.of(dark).answerInkSoft
    readonly property color grey: AppColors.of(dark).answerMuted
    readonly property color rule: AppColors.of(dark).answerBorder
    spacing: 6

    RowLayout {
        visible: root.panel.state === "loading"
        spacing: 8
        BusyIndicator { implicitWidth: 22; implicitHeight: 22; running: parent.visible }
        Label { text: root.panel.message ?? ""; font.pixelSize: 12; color: root.grey }
    }
    RowLayout {
        visible: root.panel.state === "failed"
        Layout.fillWidth: true
        Label { Layout.fillWidth: true; text: root.panel.message ?? ""; wrapMode: Text.Wrap; font.pixelSize: 12; color: AppColors.of(root.dark).answerNegative }
        Button { objectName: "billDrawerRetry"; text: "Retry"; flat: true; onClicked: root.screen.drawers.retryBillDrawer(root.key) }
    }
    Label {
        visible: root.panel.state === "empty"
        text: root.panel.message ?? ""
        font.pixelSize: 12
        color: root.grey
    }
    ColumnLayout {
        visible: root.panel.state === "bills"
        Layout.fillWidth: true
        spacing: 4
        RowLayout {
            Layout.fillWidth: true
            Label { objectName: "billDrawerHeader"; Layout.fillWidth: true; text: root.panel.header ?? ""; font.bold: true; color: root.ink }
            Label { text: root.panel.sum ?? ""; font.bold: true; color: root.ink }
        }
        Repeater {
            model: root.panel.lines ?? []
            delegate: ColumnLayout {
                id: line
                required property var modelData
                required property int index
                objectName: "billDrawerLine"
                Layout.fillWidth: true
                spacing: 2
                Rectangle { visible: line.index > 0; Layout.fillWidth: true; height: 1; color: root.rule }
                RowLayout {
                    Layout.fillWidth: true
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label { Layout.fillWidth: true; text: line.modelData.bill; elide: Text.ElideRight; font.pixelSize: 13; color: root.ink }
                        Label { visible: text !== ""; text: line.modelData.sub; font.pixelSize: 11; color: root.grey }
                    }
                    Label { text: line.modelData.amount; font.pixelSize: 13; color: root.ink }
                }
            }
        }
        Label {
            objectName: "billDrawerFooter"
            Layout.fillWidth: true
            text: root.panel.footer ?? ""
            wrapMode: Text.Wrap
            font.pixelSize: 11
            color: root.grey
        }
    }
}
