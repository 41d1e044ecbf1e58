pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The ageing card's party sheet: all parties, or one debtor or creditor.
RavOzePickerSheet {
    id: root
    objectName: "partyPickerSheet"
    property alias parties: sheet.parties
    property alias selectedParty: sheet.selectedParty
    property alias noun: sheet.noun
    readonly property alias sheetState: sheet
    signal partyChosen(var party)
    signal allPartiesChosen()

    title: sheet.title
    countText: sheet.totalText
    onSearchEdited: text => sheet.search = text
    onAboutToShow: { searchText = ""; sheet.search = "" }

    PartyPickerSheetState { id: sheet }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        ItemDelegate {
            objectName: "pickerAllParties"
            Layout.fillWidth: true
            contentItem: RowLayout {
                spacing: 10
                MaterialIcon { name: "group"; size: 20; color: AppColors.textSecondary }
                Label { Layout.fillWidth: true; text: "All parties"; color: AppColors.textPrimary }
                MaterialIcon { visible: sheet.allPartiesChecked; name: "check"; size: 20; color: AppColors.current.brand }
            }
            onClicked: { root.allPartiesChosen(); root.close() }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: AppColors.divider }
        Label {
            objectName: "pickerEmpty"
            visible: sheet.emptyText !== ""
            Layout.fillWidth: true
            Layout.fillHeight: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: sheet.emptyText
            color: AppColors.textSecondary
        }
        ListView {
            objectName: "pickerList"
            visible: sheet.emptyText === ""
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: sheet.rows
            delegate: RavOzeLedgerRow {
                required property var modelData
                objectName: "pickerRow_" + modelData.party
                width: ListView.view.width
                name: modelData.party
                detail: modelData.detail
                marked: modelData.checked
                onClicked: { root.partyChosen(modelData); root.close() }
            }
        }
    }
}
