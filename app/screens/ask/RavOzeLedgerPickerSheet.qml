pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The ledger card's sheet: any ledger of the company, searched on the backend.
RavOzePickerSheet {
    id: root
    objectName: "ledgerPickerSheet"
    property string companyGuid
    readonly property alias sheetState: lens
    signal ledgerChosen(var ledger)

    title: "Pick a ledger"
    searchHint: "Search any ledger by name…"
    onSearchEdited: text => lens._onQueryChanged(text)
    onAboutToShow: { searchText = ""; lens.start() }

    LedgerLensPickerState { id: lens; companyGuid: root.companyGuid }

    BusyIndicator {
        anchors.centerIn: parent
        visible: lens.loading
        running: visible
    }
    Label {
        objectName: "pickerEmpty"
        anchors.fill: parent
        visible: !lens.loading && lens.emptyText !== ""
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: lens.emptyText
        color: AppColors.textSecondary
    }
    ListView {
        objectName: "pickerList"
        anchors.fill: parent
        visible: !lens.loading && lens.emptyText === ""
        clip: true
        model: lens.items
        delegate: RavOzeLedgerRow {
            required property var modelData
            objectName: "pickerRow_" + modelData.party
            width: ListView.view.width
            name: modelData.party
            detail: modelData.detail
            onClicked: { root.ledgerChosen(modelData); root.close() }
        }
    }
}
