// Not "ComponentBehavior: Bound": Qt 6.4's MonthGrid hands each day to its delegate through
// context properties, which a bound delegate's internal context refuses.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// A Material date picker on the toolkit's month grid: one month at a time between `from` and `to`,
// the chosen day preselected. `picked` follows a tap on OK; Cancel or a tap outside changes nothing.
Dialog {
    id: root
    objectName: "stockDatePicker"
    property date from: new Date(2000, 0, 1)
    property date to: new Date(2100, 0, 1)
    property date selected: new Date()
    property int shownMonth: selected.getMonth()
    property int shownYear: selected.getFullYear()
    signal picked(date day)
    font.capitalization: Font.MixedCase

    modal: true
    anchors.centerIn: Overlay.overlay
    width: 340
    standardButtons: Dialog.Ok | Dialog.Cancel
    title: "Select date"

    function openOn(day) {
        selected = day
        shownMonth = day.getMonth()
        shownYear = day.getFullYear()
        open()
    }
    function step(months) {
        const next = new Date(shownYear, shownMonth + months, 1)
        const first = new Date(from.getFullYear(), from.getMonth(), 1)
        if (next < first || next > to)
            return
        shownMonth = next.getMonth()
        shownYear = next.getFullYear()
    }
    onAccepted: picked(selected)

    contentItem: ColumnLayout {
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "stockDatePickerPrev"
                contentItem: MaterialIcon { name: "chevron_left"; color: AppColors.textPrimary }
                onClicked: root.step(-1)
            }
            Label {
                objectName: "stockDatePickerMonth"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: Qt.locale("en_GB").standaloneMonthName(root.shownMonth) + " " + root.shownYear
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            ToolButton {
                objectName: "stockDatePickerNext"
                contentItem: MaterialIcon { name: "chevron_right"; color: AppColors.textPrimary }
                onClicked: root.step(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: Qt.locale("en_GB")
        }
        MonthGrid {
            id: grid
            objectName: "stockDatePickerGrid"
            Layout.fillWidth: true
            month: root.shownMonth
            year: root.shownYear
            locale: Qt.locale("en_GB")
            delegate: Label {
                id: dayCell
                readonly property bool inRange: model.date >= root.from && model.date <= root.to
                readonly property bool isSelected: model.year === root.selected.getFullYear()
                                                   && model.month === root.selected.getMonth()
                                                   && model.day === root.selected.getDate()
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: model.month === grid.month && inRange ? 1 : 0.3
                text: model.day
                color: isSelected ? "white" : AppColors.textPrimary
                background: Rectangle {
                    radius: width / 2
                    color: dayCell.isSelected ? AppColors.current.exportBlue : "transparent"
                }
            }
            onClicked: day => {
                if (day >= root.from && day <= root.to)
                    root.selected = day
            }
        }
    }
}
