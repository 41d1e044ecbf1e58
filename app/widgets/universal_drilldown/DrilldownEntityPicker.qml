pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "Open ledger" or "Open stock item": searches as the user types; a tap on a row picks it.
Dialog {
    id: root
    objectName: "drilldownEntityPicker"
    required property DrilldownEntityPickerState pickerState
    font.capitalization: Font.MixedCase

    parent: Overlay.overlay
    Material.theme: UdColors.isDark ? Material.Dark : Material.Light
    Material.accent: UdColors.accent
    Material.background: UdColors.bgModal
    anchors.centerIn: parent
    modal: true
    title: pickerState.title
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: root.destroy()
    onRejected: root.pickerState.cancel()
    background: Rectangle { color: UdColors.bgModal; radius: 12 }

    Connections {
        target: root.pickerState
        function onChosen() { root.close() }
    }

    ColumnLayout {
        implicitWidth: 520
        implicitHeight: 460
        anchors.fill: parent
        spacing: 12
        TextField {
            id: search
            objectName: "entitySearch"
            Layout.fillWidth: true
            placeholderText: root.pickerState.hint
            focus: true
            leftPadding: 36
            onTextChanged: root.pickerState.setSearch(text)
            onCursorPositionChanged: root.pickerState.setSearch(text)
            MaterialIcon { name: "search"; size: 18; color: UdColors.textTertiary; x: 8; anchors.verticalCenter: parent.verticalCenter }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            BusyIndicator { anchors.centerIn: parent; running: root.pickerState.loading; visible: running }
            Label {
                objectName: "entityNoMatches"
                anchors.centerIn: parent
                visible: !root.pickerState.loading && root.pickerState.options.length === 0
                text: "No matches found."
                color: UdColors.textTertiary
            }
            ListView {
                anchors.fill: parent
                clip: true
                visible: !root.pickerState.loading
                model: root.pickerState.options
                delegate: ItemDelegate {
                    id: option
                    required property var modelData
                    required property int index
                    objectName: "entityOption"
                    width: ListView.view.width
                    onClicked: root.pickerState.choose(index)
                    contentItem: ColumnLayout {
                        spacing: 2
                        Label { text: option.modelData.name; font.pixelSize: 13; color: UdColors.textPrimary }
                        Label {
                            visible: option.modelData.parent !== ""
                            text: option.modelData.parent
                            font.pixelSize: 12
                            color: UdColors.textSecondary
                        }
                    }
                    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: UdColors.border }
                }
            }
        }
    }
    footer: DialogButtonBox {
        Button {
            text: "Cancel"
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
