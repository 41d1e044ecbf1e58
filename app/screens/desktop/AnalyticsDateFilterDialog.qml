pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// "Date Range": nine presets and a From/To pair for the dashboard's own range. Applying writes that
// range and reloads the dashboard; the global range is never touched.
Dialog {
    id: root
    objectName: "dateFilterDialog"
    property var dashboard: null
    readonly property real roomWidth: Overlay.overlay ? Overlay.overlay.width : 1024
    readonly property bool narrow: roomWidth < 600 + 48
    font.capitalization: Font.MixedCase
    modal: true
    Material.accent: AppColors.current.brand
    anchors.centerIn: Overlay.overlay
    width: narrow ? roomWidth - 48 : 600
    height: Math.min(implicitHeight, Overlay.overlay ? Overlay.overlay.height - 64 : implicitHeight)
    padding: 20
    parent: Overlay.overlay

    AnalyticsDateFilterState {
        id: filter
        onApplied: function(from, to) {
            root.close()
            if (root.dashboard)
                root.dashboard.setRange(from, to)
        }
    }
    readonly property alias filterState: filter

    function openFor(dash) {
        dashboard = dash
        filter.open(dash.fromDate, dash.toDate, dash.startingFrom, dash.endingAt)
        open()
    }

    header: RowLayout {
        spacing: 10
        MaterialIcon {
            Layout.leftMargin: 20; Layout.topMargin: 18; Layout.preferredWidth: 22
            name: "date_range"; size: 22; color: AppColors.current.brand
        }
        Label {
            Layout.topMargin: 18
            text: "Date Range"
            font.pixelSize: 18
            font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        Item { Layout.fillWidth: true }
    }

    contentItem: ColumnLayout {
        spacing: 16
        GridLayout {
            Layout.fillWidth: true
            columns: root.narrow ? 1 : 2
            columnSpacing: 20
            rowSpacing: 12

            // Wide: a column of rows; narrow: chips two to a line.
            ColumnLayout {
                Layout.preferredWidth: root.narrow ? -1 : 190
                Layout.fillWidth: root.narrow
                Layout.alignment: Qt.AlignTop
                spacing: 4
                Label {
                    visible: root.narrow
                    text: "QUICK SELECT"
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.8
                    color: AppColors.textSecondary
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: root.narrow ? 10 : 4
                    Repeater {
                        model: filter.presets
                        delegate: ItemDelegate {
                            id: preset
                            required property var modelData
                            readonly property bool selected: filter.selectedPreset === modelData.name
                            objectName: "preset_" + modelData.name
                            width: root.narrow ? (parent.width - 10) / 2 : 190
                            height: 36
                            padding: 8
                            background: Rectangle {
                                radius: 8
                                color: preset.selected ? AppColors.current.brandWash10 : "transparent"
                                border.width: root.narrow ? (preset.selected ? 1.4 : 1) : 0
                                border.color: preset.selected ? AppColors.current.brand : AppColors.divider
                            }
                            contentItem: RowLayout {
                                Label {
                                    Layout.fillWidth: true
                                    text: preset.modelData.name
                                    elide: Text.ElideRight
                                    font.weight: preset.selected ? Font.Bold : Font.Normal
                                    color: preset.selected ? AppColors.current.brand : AppColors.textPrimary
                                }
                                MaterialIcon { visible: preset.selected; name: "check"; size: 18; color: AppColors.current.brand }
                            }
                            onClicked: filter.choosePreset(modelData.name)
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 10
                Label {
                    text: "CUSTOM RANGE"
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.8
                    color: AppColors.textSecondary
                }
                Repeater {
                    model: [{ label: "From", end: "from" }, { label: "To", end: "to" }]
                    delegate: ItemDelegate {
                        id: field
                        required property var modelData
                        objectName: "dateField_" + modelData.end
                        Layout.fillWidth: true
                        height: 52
                        background: Rectangle { radius: 8; color: "transparent"; border.color: AppColors.divider }
                        contentItem: ColumnLayout {
                            spacing: 0
                            Label { text: field.modelData.label; font.pixelSize: 11; color: AppColors.textSecondary }
                            Label {
                                text: field.modelData.end === "from" ? filter.fromText : filter.toText
                                font.pixelSize: 15
                                color: AppColors.textPrimary
                            }
                        }
                        onClicked: picker.openAt(field.modelData.end,
                                                 field.modelData.end === "from" ? filter.fromDate : filter.toDate)
                    }
                }
                Label {
                    objectName: "fyLine"
                    text: filter.fyLine
                    font.pixelSize: 12
                    color: AppColors.textSecondary
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            DialogButton {
                objectName: "dateFilterCancel"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Cancel"
                flat: true
                font.capitalization: Font.MixedCase
                // As tall as Apply's, on the same line.
                background: Rectangle { implicitHeight: Material.buttonHeight; radius: 8; color: "transparent"; border.color: AppColors.divider }
                onClicked: root.close()
            }
            DialogButton {
                objectName: "dateFilterApply"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Apply"
                highlighted: true
                font.capitalization: Font.MixedCase
                onClicked: filter.apply()
            }
        }
    }

    // The date picker: 1 January 2000 to 1 January 2100, starting at the end's date.
    Popup {
        id: picker
        objectName: "datePicker"
        property string end
        property int year: 2024
        property int month: 0
        font.capitalization: Font.MixedCase
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        padding: 12
        function openAt(which, date) {
            end = which
            year = date.getFullYear()
            month = date.getMonth()
            open()
        }
        contentItem: ColumnLayout {
            RowLayout {
                ToolButton {
                    contentItem: MaterialIcon { name: "chevron_left"; size: 22; color: AppColors.textPrimary }
                    enabled: picker.year > 2000 || picker.month > 0
                    onClicked: { if (picker.month === 0) { picker.month = 11; picker.year-- } else picker.month-- }
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: Qt.locale("en_GB").standaloneMonthName(picker.month) + " " + picker.year
                    font.weight: Font.DemiBold
                }
                ToolButton {
                    contentItem: MaterialIcon { name: "chevron_right"; size: 22; color: AppColors.textPrimary }
                    enabled: picker.year < 2099 || picker.month < 11
                    onClicked: { if (picker.month === 11) { picker.month = 0; picker.year++ } else picker.month++ }
                }
            }
            DayOfWeekRow { Layout.fillWidth: true; locale: Qt.locale("en_GB") }
            MonthGrid {
                Layout.fillWidth: true
                month: picker.month
                year: picker.year
                locale: Qt.locale("en_GB")
                onClicked: function(date) {
                    if (picker.end === "from")
                        filter.pickFrom(date)
                    else
                        filter.pickTo(date)
                    picker.close()
                }
            }
        }
    }
}
