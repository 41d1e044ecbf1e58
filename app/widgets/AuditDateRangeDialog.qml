pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The phone's date-range dialog: ten ready-made periods and a picked from/to pair. `chosen` follows
// Apply on a good pair; Cancel or any other dismissal hands back nothing.
Dialog {
    id: root
    objectName: "auditDateRangeDialog"
    property date fyEnd
    property date initialFrom
    property date initialTo
    property date lastDate
    signal chosen(date from, date to)
    font.capitalization: Font.MixedCase

    readonly property bool wide: (parent ? parent.width : 0) >= 600
    modal: true
    anchors.centerIn: Overlay.overlay
    width: wide ? Math.min(620, parent.width - 48) : (parent ? parent.width - 48 : 320)
    padding: 16
    title: "Date Range"

    AuditDateRangeState {
        id: range
        fyEnd: root.fyEnd
        initialFrom: root.initialFrom
        initialTo: root.initialTo
    }
    onAboutToShow: range.reset()

    contentItem: Flickable {
        implicitHeight: Math.min(body.implicitHeight, 460)
        contentHeight: body.implicitHeight
        clip: true
        GridLayout {
            id: body
            width: parent.width
            columns: root.wide ? 2 : 1
            columnSpacing: 20
            rowSpacing: 10
            ColumnLayout {
                Layout.preferredWidth: root.wide ? 215 : -1
                Layout.fillWidth: !root.wide
                Layout.alignment: Qt.AlignTop
                spacing: 6
                Label { visible: !root.wide; text: "QUICK SELECT"; font.pixelSize: 11; font.bold: true; color: AppColors.textSecondary }
                Flow {
                    Layout.fillWidth: true
                    spacing: 10
                    Repeater {
                        model: range.presets
                        delegate: ItemDelegate {
                            id: preset
                            required property var modelData
                            required property int index
                            objectName: "preset_" + modelData.label
                            width: root.wide || index === 9 ? parent.width : (parent.width - 10) / 2
                            text: modelData.label
                            font.bold: modelData.selected
                            Material.foreground: modelData.selected ? AppColors.current.brand : AppColors.textPrimary
                            // A phone's half-width chip holds "Last Financial Year" whole: slimmer
                            // sides, and a second line where even that is too narrow.
                            leftPadding: root.wide ? 16 : 8
                            rightPadding: root.wide ? 16 : 8
                            contentItem: Label {
                                objectName: "presetText_" + preset.modelData.label
                                text: preset.text
                                font: preset.font
                                color: preset.Material.foreground
                                horizontalAlignment: root.wide ? Text.AlignLeft : Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            background: Rectangle {
                                radius: 8
                                color: preset.modelData.selected ? AppColors.current.auditPresetFill : "transparent"
                                border.width: root.wide ? 0 : (preset.modelData.selected ? 1.5 : 1)
                                border.color: preset.modelData.selected ? AppColors.current.brand : AppColors.divider
                            }
                            onClicked: range.selectPreset(modelData.label)
                        }
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 8
                Label { text: "CUSTOM RANGE"; font.pixelSize: 11; font.bold: true; color: AppColors.textSecondary }
                Repeater {
                    model: [{ caption: "From", text: range.fromText }, { caption: "To", text: range.toText }]
                    delegate: ItemDelegate {
                        required property var modelData
                        objectName: "dateTile_" + modelData.caption
                        Layout.fillWidth: true
                        onClicked: {
                            picker.forFrom = modelData.caption === "From"
                            const day = picker.forFrom ? range.from : range.to
                            picker.openOn(day > root.lastDate ? root.lastDate : day)
                        }
                        contentItem: RowLayout {
                            spacing: 10
                            MaterialIcon { name: "calendar_today"; size: 18; color: AppColors.current.brand }
                            ColumnLayout {
                                spacing: 0
                                Label { text: modelData.caption; font.pixelSize: 11; color: AppColors.textSecondary }
                                Label { text: modelData.text; font.bold: true; color: AppColors.textPrimary }
                            }
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: fyLabel.implicitHeight + 16
                    radius: 8
                    color: AppColors.infoBg
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 8
                        MaterialIcon { name: "info_outline"; size: 16; color: AppColors.infoFg }
                        Label { id: fyLabel; Layout.fillWidth: true; text: range.fyText; color: AppColors.infoFg; wrapMode: Text.WordWrap }
                    }
                }
            }
        }
    }

    footer: RowLayout {
        spacing: 12
        DialogButton { objectName: "dateRangeCancel"; Layout.fillWidth: true; Layout.margins: 12; text: "Cancel"; flat: true; onClicked: root.reject() }
        DialogButton {
            objectName: "dateRangeApply"
            Layout.fillWidth: true
            Layout.margins: 12
            text: "Apply"
            highlighted: true
            Material.accent: AppColors.current.brand
            onClicked: {
                const problem = range.check()
                if (problem !== "") {
                    MessageHelper.showError(problem)
                    return
                }
                root.chosen(range.from, range.to)
                root.close()
            }
        }
    }

    StockDatePickerDialog {
        id: picker
        property bool forFrom: true
        from: new Date(2000, 0, 1)
        to: root.lastDate
        onPicked: (day) => forFrom ? range.pickFrom(day) : range.pickTo(day)
    }
}
