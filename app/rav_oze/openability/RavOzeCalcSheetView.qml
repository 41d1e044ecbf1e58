pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "How this number adds up": the rows behind the headline, largest first, and their totals, as a
// bottom sheet at most three quarters of the window tall. `sheet` is RavOzeCalcSheet's map; a
// linked row opens its voucher or ledger.
Drawer {
    id: root
    objectName: "ravOzeCalcSheet"
    required property var sheet
    font.capitalization: Font.MixedCase
    edge: Qt.BottomEdge
    width: parent ? parent.width : 400
    height: Math.min(content.implicitHeight + 40, (parent ? parent.height : 800) * 0.75)
    modal: true
    interactive: true

    // Popups stand in the overlay, outside the screen's theme: the host hands it down.
    property bool dark: false
    Material.theme: dark ? Material.Dark : Material.Light
    readonly property color ink: dark ? Material.foreground : AppColors.current.inkLight
    readonly property color grey: dark ? Material.hintTextColor : AppColors.current.grey
    readonly property color linkBlue: AppColors.of(dark).link
    onClosed: root.destroy()

    background: Rectangle {
        color: root.dark ? root.Material.dialogColor : AppColors.light.surface
        radius: 16
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 16; color: parent.color }
    }

    Flickable {
        anchors.fill: parent
        anchors.topMargin: 14
        contentHeight: content.implicitHeight + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: content
            x: 18
            width: parent.width - 36
            spacing: 8
            Rectangle { Layout.alignment: Qt.AlignHCenter; width: 36; height: 4; radius: 2; color: root.Material.dividerColor }
            Label { text: root.sheet.title; font.pixelSize: 16; font.bold: true; color: root.ink }
            Label {
                visible: text !== ""
                text: root.sheet.headline
                font.pixelSize: 13
                color: root.grey
            }
            Repeater {
                model: root.sheet.rows
                delegate: RowLayout {
                    id: component
                    required property var modelData
                    objectName: "calcRow"
                    Layout.fillWidth: true
                    spacing: 12
                    TapHandler {
                        enabled: component.modelData.link
                        onTapped: RavOzeDrillOpener.openRequest(component.modelData.request)
                    }
                    Label {
                        Layout.fillWidth: true
                        text: component.modelData.label
                        elide: Text.ElideRight
                        font.underline: component.modelData.link
                        color: component.modelData.link ? root.linkBlue : root.ink
                    }
                    Label { text: component.modelData.amount; color: root.ink }
                }
            }
            Label {
                visible: text !== ""
                text: root.sheet.overflow
                font.pixelSize: 12
                color: root.grey
            }
            Rectangle { Layout.fillWidth: true; height: 1; color: root.Material.dividerColor }
            Repeater {
                model: root.sheet.totals
                delegate: RowLayout {
                    id: total
                    required property var modelData
                    Layout.fillWidth: true
                    Label { Layout.fillWidth: true; text: total.modelData.label; font.bold: total.modelData.bold; color: root.ink }
                    Label { text: total.modelData.amount; font.bold: total.modelData.bold; color: root.ink }
                }
            }
            Label {
                visible: text !== ""
                Layout.fillWidth: true
                text: root.sheet.note
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: root.grey
            }
        }
    }
}
