pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The analysis screens' date-range dialog: ten presets (a column beside the custom pair from 600 px
// of window width, chips above it below that) and Cancel / Apply. `chosen` follows a good Apply;
// any other way out (Cancel, a tap outside, Escape) ends with `dismissed`.
Dialog {
    id: root
    objectName: "appDateRangeDialog"
    property date initialFrom: new Date()
    property date initialTo: new Date()
    readonly property color accent: AppColors.current.exportBlue
    readonly property alias rangeState: range
    property string message: ""
    signal chosen(date from, date to)
    signal dismissed()
    font.capitalization: Font.MixedCase

    modal: true
    dim: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: Math.min(600, (Overlay.overlay ? Overlay.overlay.width : 600) - 32)
    height: Math.min(implicitHeight, (Overlay.overlay ? Overlay.overlay.height : 700) - 32)
    padding: 20
    property bool applied: false

    AppDateRangeDialogState {
        id: range
        initialFrom: root.initialFrom
        initialTo: root.initialTo
        windowWidth: root.Overlay.overlay ? root.Overlay.overlay.width : 1024
    }

    onAboutToShow: { applied = false; message = "" }
    onClosed: if (!applied) root.dismissed()

    function applyRange() {
        const problem = range.apply()
        if (problem !== "") {
            message = problem
            return
        }
        applied = true
        close()
        root.chosen(range.from, range.to)
    }

    component PresetItem: Rectangle {
        id: item
        required property var modelData
        property bool chip: false
        objectName: "appDateRangePreset_" + modelData.label
        implicitHeight: 38
        radius: chip ? 19 : 8
        color: modelData.selected ? AppColors.current.selectedPresetFill : "transparent"
        border.color: chip ? (modelData.selected ? root.accent : AppColors.divider) : "transparent"
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 6
            Label {
                Layout.fillWidth: true
                text: item.modelData.label
                elide: Text.ElideRight
                horizontalAlignment: item.chip ? Text.AlignHCenter : Text.AlignLeft
                color: item.modelData.selected ? root.accent : AppColors.textSecondary
                font.weight: item.modelData.selected ? Font.Bold : Font.Normal
            }
            MaterialIcon { visible: item.modelData.selected; name: "check"; size: 16; color: root.accent }
        }
        TapHandler { onTapped: { root.message = ""; range.selectPreset(item.modelData.label) } }
    }

    component DateField: Rectangle {
        id: field
        required property string label
        required property string value
        signal tapped()
        Layout.fillWidth: true
        implicitHeight: 56
        radius: 10
        color: AppColors.pillBg
        RowLayout {
            anchors.fill: parent
            anchors.margins: 12
            spacing: 10
            MaterialIcon { name: "calendar_today"; size: 18; color: root.accent }
            ColumnLayout {
                spacing: 0
                Label { text: field.label; font.pixelSize: 11; color: AppColors.textSecondary }
                Label {
                    objectName: "appDateRangeField_" + field.label
                    text: field.value
                    font.weight: Font.Bold
                    color: AppColors.textPrimary
                }
            }
            Item { Layout.fillWidth: true }
        }
        TapHandler { onTapped: field.tapped() }
    }

    component CustomRange: ColumnLayout {
        spacing: 10
        Label {
            text: "CUSTOM RANGE"
            font.pixelSize: 11
            font.weight: Font.DemiBold
            font.letterSpacing: 0.8
            color: AppColors.textSecondary
        }
        DateField {
            objectName: "appDateRangeFrom"
            label: "From"
            value: range.fromText
            onTapped: { picker.target = "from"; picker.openOn(range.from) }
        }
        DateField {
            objectName: "appDateRangeTo"
            label: "To"
            value: range.toText
            onTapped: { picker.target = "to"; picker.openOn(range.to) }
        }
        Label {
            objectName: "appDateRangeFy"
            Layout.fillWidth: true
            text: range.fyText
            font.pixelSize: 12
            color: AppColors.textSecondary
            wrapMode: Text.WordWrap
        }
        Item { Layout.fillHeight: true }
    }

    contentItem: Flickable {
        implicitHeight: content.implicitHeight
        contentHeight: content.implicitHeight
        clip: true
        ColumnLayout {
            id: content
            width: parent.width
            spacing: 14
            RowLayout {
                spacing: 8
                MaterialIcon { name: "date_range"; size: 22; color: root.accent }
                Label { text: "Date Range"; font.pixelSize: 18; font.weight: Font.Bold; color: AppColors.textPrimary }
            }
            RowLayout {
                objectName: "appDateRangeTwoColumns"
                visible: range.twoColumns
                Layout.fillWidth: true
                spacing: 16
                ColumnLayout {
                    Layout.preferredWidth: 210
                    Layout.alignment: Qt.AlignTop
                    spacing: 2
                    Repeater {
                        model: range.presets
                        delegate: PresetItem { Layout.fillWidth: true }
                    }
                }
                Rectangle { Layout.fillHeight: true; width: 1; color: AppColors.divider }
                CustomRange { Layout.fillWidth: true; Layout.fillHeight: true; Layout.alignment: Qt.AlignTop }
            }
            ColumnLayout {
                objectName: "appDateRangeChips"
                visible: !range.twoColumns
                Layout.fillWidth: true
                spacing: 8
                Label {
                    text: "QUICK SELECT"
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.8
                    color: AppColors.textSecondary
                }
                Repeater {
                    model: range.presetRows
                    delegate: RowLayout {
                        id: chipRow
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 8
                        PresetItem {
                            chip: true
                            modelData: chipRow.modelData[0]
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                        }
                        Item {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            implicitHeight: 38
                            PresetItem {
                                anchors.fill: parent
                                chip: true
                                visible: chipRow.modelData.length > 1
                                modelData: chipRow.modelData.length > 1 ? chipRow.modelData[1] : ({ label: "", selected: false })
                            }
                        }
                    }
                }
                PresetItem { chip: true; modelData: range.widePreset; Layout.fillWidth: true }
                CustomRange { Layout.fillWidth: true; Layout.topMargin: 6 }
            }
            Rectangle {
                objectName: "appDateRangeMessage"
                visible: root.message !== ""
                Layout.fillWidth: true
                implicitHeight: messageText.implicitHeight + 20
                radius: 8
                color: AppColors.current.debit
                Label {
                    id: messageText
                    anchors.centerIn: parent
                    width: parent.width - 24
                    text: root.message
                    color: "white"
                    wrapMode: Text.WordWrap
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                Button {
                    objectName: "appDateRangeCancel"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "Cancel"
                    flat: true
                    contentItem: Label {
                        text: "Cancel"
                        color: AppColors.textPrimary
                        font.weight: Font.DemiBold
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    // As tall as Apply's, on the same line.
                    background: Rectangle { implicitHeight: Material.buttonHeight; radius: 8; color: "transparent"; border.color: AppColors.divider }
                    onClicked: root.close()
                }
                Button {
                    objectName: "appDateRangeApply"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "Apply"
                    highlighted: true
                    Material.accent: root.accent
                    contentItem: Label {
                        text: "Apply"
                        color: "white"
                        font.weight: Font.DemiBold
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: root.applyRange()
                }
            }
        }
    }

    StockDatePickerDialog {
        id: picker
        property string target: "from"
        Material.accent: root.accent
        onPicked: day => {
            root.message = ""
            if (target === "from")
                range.pickFrom(day)
            else
                range.pickTo(day)
        }
    }
}
