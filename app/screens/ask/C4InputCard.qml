pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The ageing card: side, view, party, clock, as-on date and the overdue threshold.
RavOzeCardFrame {
    id: root
    objectName: "c4InputCard"
    property var context: ({})
    readonly property alias cardState: card
    signal runRequested(var decoded)

    C4InputCardState {
        id: card
        context: root.context
        Component.onCompleted: start()
        onRunRequested: decoded => root.runRequested(decoded)
    }

    Label { text: "Build your ageing report"; font.pixelSize: 16; font.weight: Font.Bold; color: AppColors.textPrimary }
    Label {
        width: parent.width
        wrapMode: Text.Wrap
        text: "Age one specific debtor or creditor · or all parties · into day buckets or bill-by-bill."
        font.pixelSize: 13
        color: AppColors.textSecondary
    }
    RowLayout {
        width: parent.width
        spacing: 10
        RavOzeCardDropdown {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Side"; options: card.sideOptions; value: card.side
            onChosen: key => card._onSideChanged(key)
        }
        RavOzeCardDropdown {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "View"; options: card.viewOptions; value: card.view
            onChosen: key => card.view = key
        }
    }
    Label { text: "Party"; font.pixelSize: 12; color: AppColors.textSecondary }
    AbstractButton {
        objectName: "c4PartyBox"
        width: parent.width
        implicitHeight: 56
        onClicked: if (!card.loading) partySheet.open()
        background: Rectangle { radius: 10; color: AppColors.current.answerChip }
        contentItem: RowLayout {
            spacing: 10
            MaterialIcon {
                Layout.leftMargin: 12
                name: card.partyName === "" ? "group" : "person"
                size: 22
                color: AppColors.textSecondary
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label { objectName: "c4PartyFirst"; Layout.fillWidth: true; elide: Text.ElideRight; text: card.partyFirstLine; color: AppColors.textPrimary }
                Label { objectName: "c4PartySecond"; Layout.fillWidth: true; elide: Text.ElideRight; text: card.partySecondLine; font.pixelSize: 12; color: AppColors.textSecondary }
            }
            BusyIndicator { visible: card.loading && card.partyName === ""; running: visible; Layout.preferredWidth: 22; Layout.preferredHeight: 22 }
            MaterialIcon { visible: !card.loading && card.partyName === ""; name: "arrow_drop_down"; size: 24; color: AppColors.textSecondary; Layout.rightMargin: 8 }
            ToolButton {
                objectName: "c4PartyClear"
                visible: card.partyName !== ""
                contentItem: MaterialIcon { name: "close"; size: 18; color: AppColors.textSecondary }
                onClicked: card.clearParty()
            }
        }
    }
    RowLayout {
        width: parent.width
        spacing: 10
        RavOzeCardDropdown {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            label: "Age by"; options: card.ageByOptions; value: card.ageBy
            onChosen: key => card.ageBy = key
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 4
            Label { text: "As on"; font.pixelSize: 12; color: AppColors.textSecondary }
            RavOzeDateChip {
                objectName: "c4AsOn"
                Layout.fillWidth: true
                implicitHeight: 48
                dateText: card.asOnText
                onClicked: picker.openOn(card.pickerDate())
            }
        }
    }
    SwitchDelegate {
        objectName: "c4OverdueOnly"
        width: parent.width
        padding: 0
        text: "Only overdue bills"
        checked: card.overdueOnly
        onToggled: card.overdueOnly = checked
    }
    Label {
        visible: !card.overdueOnly
        text: "Show every open bill"
        font.pixelSize: 13
        color: AppColors.textSecondary
    }
    RowLayout {
        visible: card.overdueOnly
        spacing: 8
        Label { text: "More than"; color: AppColors.textSecondary }
        TextField {
            objectName: "c4Days"
            Layout.preferredWidth: 64
            horizontalAlignment: Text.AlignHCenter
            inputMethodHints: Qt.ImhDigitsOnly
            text: card.daysText
            onTextEdited: card.daysText = text
        }
        Label { text: "days past due"; color: AppColors.textSecondary }
    }
    RavOzeRunButton {
        objectName: "c4Run"
        width: parent.width
        text: "Run ageing report"
        onClicked: card.run()
    }

    RavOzePartyPickerSheet {
        id: partySheet
        parent: Overlay.overlay
        parties: card.partyRows
        selectedParty: card.partyName
        noun: card.noun
        onPartyChosen: party => card.chooseParty(party)
        onAllPartiesChosen: card.clearParty()
    }
    StockDatePickerDialog {
        id: picker
        parent: Overlay.overlay
        onPicked: day => card.pickAsOn(day)
    }
}
