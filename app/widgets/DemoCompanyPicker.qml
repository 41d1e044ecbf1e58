import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The sample-company sheet from the bottom edge. `show()` opens it; `finished(true)` follows an
// opened sample company or a left sample mode, `finished(false)` any other close.
Drawer {
    id: root
    objectName: "demoCompanyPicker"
    signal finished(bool result)
    readonly property var pickerState: sheet.item ? sheet.item.pickerState : null
    property bool answered: false
    font.capitalization: Font.MixedCase

    function show() {
        answered = false
        open()
    }
    function closeWith(result) {
        if (!answered) {
            answered = true
            finished(result)
        }
        close()
    }

    edge: Qt.BottomEdge
    width: parent ? parent.width : 800
    height: Math.min(sheet.implicitHeight, (parent ? parent.height : 700) * 0.85)
    background: Rectangle {
        color: AppColors.surface
        radius: 20
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 20; color: parent.color }
    }
    onClosed: {
        if (!answered) {
            answered = true
            finished(false)
        }
    }

    // The state lives while the sheet is open; its first status check starts when it is made.
    Loader {
        id: sheet
        anchors.fill: parent
        active: root.visible
        sourceComponent: Item {
            id: body
            readonly property alias pickerState: picker
            implicitHeight: column.implicitHeight + 10

            DemoCompanyPickerState {
                id: picker
                onCloseRequested: (result) => root.closeWith(result)
            }

            ColumnLayout {
                id: column
                anchors { left: parent.left; right: parent.right; top: parent.top; bottom: parent.bottom }
                spacing: 0
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 10
                    width: 40; height: 4; radius: 2
                    color: AppColors.divider
                }
                RowLayout {
                    Layout.fillWidth: true
                    Layout.margins: 20
                    Layout.bottomMargin: 6
                    spacing: 10
                    DemoChip {}
                    Label {
                        Layout.fillWidth: true
                        text: "Explore with sample data"
                        font.pixelSize: 17
                        font.weight: Font.Bold
                        color: AppColors.textPrimary
                    }
                }
                Label {
                    Layout.fillWidth: true
                    Layout.leftMargin: 20
                    Layout.rightMargin: 20
                    wrapMode: Text.WordWrap
                    color: AppColors.textSecondary
                    text: "Pick the kind of business you want to see. Each one holds two full years of realistic books — FY 2024-25 and FY 2025-26 — with audit issues deliberately planted for the modules to find."
                }
                Rectangle {
                    objectName: "demoPreparingBand"
                    visible: picker.bandText !== ""
                    Layout.fillWidth: true
                    Layout.margins: 16
                    Layout.bottomMargin: 4
                    implicitHeight: bandRow.implicitHeight + 16
                    radius: 10
                    color: AppColors.current.demoTint
                    RowLayout {
                        id: bandRow
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 10 }
                        spacing: 10
                        BusyIndicator { running: parent.visible; implicitWidth: 20; implicitHeight: 20 }
                        Label {
                            objectName: "demoPreparingText"
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            text: picker.bandText
                            color: AppColors.current.caution
                            font.pixelSize: 13
                        }
                        Button {
                            objectName: "demoRefreshButton"
                            flat: true
                            text: "Refresh"
                            font.capitalization: Font.MixedCase
                            onClicked: picker.refreshStatus()
                        }
                    }
                }
                Rectangle { Layout.fillWidth: true; Layout.topMargin: 10; height: 1; color: AppColors.divider }
                ListView {
                    id: list
                    objectName: "demoTileList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredHeight: contentHeight
                    clip: true
                    model: picker.tiles
                    delegate: DemoTile {
                        width: list.width
                        onTapped: (key) => picker.select(key)
                    }
                }
                Rectangle { visible: picker.demoActive; Layout.fillWidth: true; height: 1; color: AppColors.divider }
                Button {
                    objectName: "demoExitButton"
                    visible: picker.demoActive
                    Layout.fillWidth: true
                    Layout.margins: 8
                    flat: true
                    enabled: !picker.leaving && picker.openingKey === ""
                    font.capitalization: Font.MixedCase
                    Material.foreground: AppColors.current.caution
                    contentItem: Row {
                        spacing: 8
                        BusyIndicator { visible: picker.leaving; running: visible; width: 18; height: 18 }
                        MaterialIcon { visible: !picker.leaving; name: "logout"; size: 18; color: AppColors.current.caution }
                        Label { text: "Exit demo — back to my own companies"; color: AppColors.current.caution; font.weight: Font.DemiBold }
                    }
                    onClicked: picker.leave()
                }
            }
        }
    }
}
