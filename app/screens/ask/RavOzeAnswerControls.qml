pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The controls card: the period chips, the custom window's From and To with "Run report", and the
// value basis chips of the two reports that have one.
Rectangle {
    id: root
    objectName: "ravOzeAnswerControls"
    required property RavOzeAnswerScreenState screen
    readonly property bool dark: Material.theme === Material.Dark
    implicitHeight: column.implicitHeight + 28
    radius: 12
    color: AppColors.of(dark).answerCard
    border.color: AppColors.of(dark).answerBorder

    ColumnLayout {
        id: column
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 10
        RavOzeControlLabel { text: "PERIOD" }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: root.screen.periods.presets
                delegate: RavOzeToggleChip {
                    required property var modelData
                    objectName: "preset_" + modelData.key
                    text: modelData.label
                    selected: modelData.selected
                    busy: root.screen.loading
                    onClicked: root.screen.periods.selectPreset(modelData.key)
                }
            }
        }
        RowLayout {
            visible: root.screen.periods.period === "custom"
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: [{ label: "From", from: true }, { label: "To", from: false }]
                delegate: AbstractButton {
                    id: dateChip
                    required property var modelData
                    objectName: "dateChip_" + modelData.label
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 48
                    onClicked: {
                        picker.fromEnd = modelData.from
                        picker.openOn(root.screen.periods.pickerDate(modelData.from))
                    }
                    background: Rectangle {
                        radius: 10
                        color: AppColors.of(root.dark).answerHeaderFill
                        border.color: AppColors.of(root.dark).answerBorder
                    }
                    contentItem: RowLayout {
                        spacing: 8
                        ColumnLayout {
                            Layout.leftMargin: 12
                            Layout.fillWidth: true
                            spacing: 0
                            Label { text: dateChip.modelData.label; font.pixelSize: 11; color: AppColors.of(root.dark).answerMuted }
                            Label {
                                text: dateChip.modelData.from ? root.screen.periods.fromLabel : root.screen.periods.toLabel
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: AppColors.of(root.dark).answerInkSoft
                            }
                        }
                        MaterialIcon {
                            Layout.rightMargin: 12
                            name: "calendar_today"
                            size: 18
                            color: AppColors.of(root.dark).answerMuted
                        }
                    }
                }
            }
        }
        Button {
            objectName: "runReport"
            visible: root.screen.periods.period === "custom"
            Layout.fillWidth: true
            text: "Run report"
            enabled: !root.screen.loading
            highlighted: true
            onClicked: root.screen.periods.runReport()
        }
        RavOzeControlLabel { visible: root.screen.periods.supportsBasis; text: "VALUE BASIS" }
        Flow {
            visible: root.screen.periods.supportsBasis
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: [{ label: "Invoice (incl. GST)", value: "invoice" }, { label: "Taxable (excl. GST)", value: "taxable" }]
                delegate: RavOzeToggleChip {
                    required property var modelData
                    objectName: "basis_" + modelData.value
                    text: modelData.label
                    selected: root.screen.periods.basis === modelData.value
                    busy: root.screen.loading
                    onClicked: root.screen.periods.selectBasis(modelData.value)
                }
            }
        }
    }

    StockDatePickerDialog {
        id: picker
        property bool fromEnd: true
        onPicked: day => root.screen.periods.pickDate(fromEnd, day)
    }
}
