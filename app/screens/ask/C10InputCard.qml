pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The P&L card: measure, cut, period, order and three optional filters.
RavOzeCardFrame {
    id: root
    objectName: "c10InputCard"
    property var context: ({})
    readonly property alias cardState: card
    signal runRequested(var decoded)

    C10InputCardState {
        id: card
        context: root.context
        Component.onCompleted: start()
        onRunRequested: decoded => root.runRequested(decoded)
    }

    Label { text: "Build your P&L report"; font.pixelSize: 16; font.weight: Font.Bold; color: AppColors.textPrimary }
    RowLayout {
        width: parent.width
        spacing: 10
        RavOzeCardDropdown {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Measure"; options: card.measureOptions; value: card.measure
            onChosen: key => card.measure = key
        }
        RavOzeCardDropdown {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Cut"; options: card.cutOptions; value: card.cut
            onChosen: key => card.cut = key
        }
    }
    RavOzeCardDropdown {
        width: parent.width
        label: "Period"; options: card.periodOptions; value: card.period
        onChosen: key => card.period = key
    }
    RowLayout {
        visible: card.period === "custom"
        width: parent.width
        spacing: 10
        RavOzeDateChip {
            objectName: "c10From"
            Layout.fillWidth: true
            prefix: "From "; dateText: card.fromText
            onClicked: { picker.isFrom = true; picker.openOn(card.pickerDate(true)) }
        }
        RavOzeDateChip {
            objectName: "c10To"
            Layout.fillWidth: true
            prefix: "To "; dateText: card.toText
            onClicked: { picker.isFrom = false; picker.openOn(card.pickerDate(false)) }
        }
    }
    RavOzeCardDropdown {
        width: parent.width
        label: "Sort"; options: card.sortOptions; value: card.sort
        onChosen: key => card.sort = key
    }
    Repeater {
        model: [
            { name: "groupFilter", label: "Group filter (optional)", hint: "e.g. Admin" },
            { name: "ledgerSearch", label: "Ledger search (optional)", hint: "e.g. Salary" },
            { name: "narrationSearch", label: "Narration search (optional)", hint: "e.g. advance" }
        ]
        delegate: ColumnLayout {
            id: filter
            required property var modelData
            width: root.width - 2 * root.inner
            spacing: 2
            Label { text: filter.modelData.label; font.pixelSize: 12; color: AppColors.textSecondary }
            TextField {
                objectName: "c10_" + filter.modelData.name
                Layout.fillWidth: true
                placeholderText: filter.modelData.hint
                onTextEdited: card[filter.modelData.name] = text
            }
        }
    }
    RavOzeRunButton {
        objectName: "c10Run"
        width: parent.width
        text: "Run P&L Movement"
        onClicked: card.run()
    }

    StockDatePickerDialog {
        id: picker
        property bool isFrom: true
        parent: Overlay.overlay
        onPicked: day => card.pickDate(isFrom, day)
    }
}
