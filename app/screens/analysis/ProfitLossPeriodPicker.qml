pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The period sheet: the two financial years, then the months of each offered year, newest first.
// Its content is worked out as it opens; a tap closes it and then applies the pill.
Drawer {
    id: root
    objectName: "profitLossPeriodPicker"
    required property ProfitLossScreenState pnl
    required property color accent
    property var content: ({ fullYear: [], sections: [] })
    property var pending: null
    font.capitalization: Font.MixedCase

    edge: Qt.BottomEdge
    width: parent ? parent.width : 0
    height: Math.min(sheet.implicitHeight, (parent ? parent.height : 0) * 0.85)

    function openPicker() {
        content = pnl.period.pickerContent()
        open()
    }
    function pick(action) {
        pending = action
        close()
    }
    onClosed: {
        const action = pending
        pending = null
        if (!action)
            return
        if (action === "currentFy")
            pnl.period.onCurrentFy()
        else if (action === "lastFy")
            pnl.period.onLastFy()
        else
            pnl.period.onMonthPicked(action)
    }

    background: Rectangle {
        color: AppColors.surface
        radius: 20
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 20; color: parent.color }
    }

    component Pill: Rectangle {
        id: pill
        required property var modelData
        required property string action
        objectName: "profitLossPill_" + modelData.label
        width: pillText.implicitWidth + 28
        height: 34
        radius: 17
        color: modelData.selected ? root.accent : AppColors.pillBg
        Label {
            id: pillText
            anchors.centerIn: parent
            text: pill.modelData.label
            color: pill.modelData.selected ? "white" : AppColors.textPrimary
            font.weight: pill.modelData.selected ? Font.DemiBold : Font.Medium
        }
        TapHandler { onTapped: root.pick(pill.action) }
    }

    ColumnLayout {
        id: sheet
        width: root.width
        spacing: 0
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 10
            width: 40
            height: 4
            radius: 2
            color: AppColors.divider
        }
        Label {
            Layout.margins: 16
            text: "Select Period"
            font.pixelSize: 17
            font.weight: Font.Bold
            color: AppColors.textPrimary
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: AppColors.divider }
        Flickable {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(pickerColumn.implicitHeight + 24, 520)
            contentHeight: pickerColumn.implicitHeight + 24
            clip: true
            ColumnLayout {
                id: pickerColumn
                x: 16
                y: 12
                width: parent.width - 32
                spacing: 10
                Label {
                    text: "FULL YEAR"
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.8
                    color: AppColors.textSecondary
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: root.content.fullYear
                        delegate: Pill { action: modelData.action }
                    }
                }
                Repeater {
                    model: root.content.sections
                    delegate: ColumnLayout {
                        id: section
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 8
                        Label {
                            Layout.topMargin: 6
                            text: section.modelData.label
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                            font.letterSpacing: 0.8
                            color: AppColors.textSecondary
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            Repeater {
                                model: section.modelData.months
                                delegate: Pill { action: modelData.month }
                            }
                        }
                    }
                }
            }
        }
    }
}
