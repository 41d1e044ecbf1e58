pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The comparison card: a period and the ledgers or groups to compare; it does not run yet.
RavOzeCardFrame {
    id: root
    objectName: "f7InputCard"
    property var context: ({})
    readonly property alias cardState: card

    F7InputCardState {
        id: card
        context: root.context
        Component.onCompleted: start()
        onPickerReady: (offered, current) => f7Sheet.openWith(offered, current)
    }

    Label { text: "Compare incomes & expenses"; font.pixelSize: 16; font.weight: Font.Bold; color: AppColors.textPrimary }
    Label {
        width: parent.width
        wrapMode: Text.Wrap
        text: "Pick any ledgers or groups under the four P&L roots and compare their movements side-by-side."
        font.pixelSize: 13
        color: AppColors.textSecondary
    }
    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: card.periodChips
            delegate: RavOzeToggleChip {
                required property var modelData
                objectName: "f7Period_" + modelData.key
                text: modelData.label
                selected: card.period === modelData.key
                busy: card.loading
                onClicked: card.choosePeriod(modelData.key)
            }
        }
    }
    RowLayout {
        visible: card.period === "custom"
        width: parent.width
        spacing: 10
        RavOzeDateChip {
            Layout.fillWidth: true
            prefix: "From "; dateText: card.fromText
            onClicked: { picker.isFrom = true; picker.openOn(card.pickerDate(true)) }
        }
        RavOzeDateChip {
            Layout.fillWidth: true
            prefix: "To "; dateText: card.toText
            onClicked: { picker.isFrom = false; picker.openOn(card.pickerDate(false)) }
        }
    }
    AbstractButton {
        objectName: "f7AddPicks"
        visible: card.picks.length === 0
        width: parent.width
        implicitHeight: 48
        enabled: !card.loading
        onClicked: card._openPicker()
        background: Rectangle {
            radius: 10
            color: "transparent"
            border.color: AppColors.current.answerBorder
        }
        contentItem: RowLayout {
            spacing: 8
            Item { Layout.fillWidth: true }
            MaterialIcon { name: "add"; size: 20; color: AppColors.textSecondary }
            Label { text: card.loading ? "Loading picks…" : "Add ledgers or groups"; color: AppColors.textSecondary }
            Item { Layout.fillWidth: true }
        }
    }
    Flow {
        visible: card.picks.length > 0
        width: parent.width
        spacing: 6
        Repeater {
            model: card.picks
            delegate: RavOzeToggleChip {
                required property var modelData
                text: modelData.name
                selected: true
            }
        }
        RavOzeToggleChip {
            text: "+ Add"
            busy: card.loading
            onClicked: card._openPicker()
        }
    }
    RavOzeRunButton {
        objectName: "f7Run"
        width: parent.width
        enabled: false
        text: "Comparison · coming soon"
    }

    RavOzeF7PickerSheet {
        id: f7Sheet
        parent: Overlay.overlay
        onPicksChosen: picks => card.takePicks(picks)
    }
    StockDatePickerDialog {
        id: picker
        property bool isFrom: true
        parent: Overlay.overlay
        onPicked: day => card.pickDate(isFrom, day)
    }
}
