pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The ledger sheet of a picker: a search over the ledgers its slot allows; a tap picks one.
Drawer {
    id: root
    required property AddVoucherScreenState form
    required property Item page
    objectName: "ledgerSheet"
    font.capitalization: Font.MixedCase
    edge: Qt.BottomEdge
    width: parent ? parent.width : 800
    height: (parent ? parent.height : 600) * 0.8
    Material.theme: AppBrightness.dark ? Material.Dark : Material.Light
    Material.foreground: AppColors.textPrimary
    Material.background: AppColors.surface
    background: Rectangle {
        color: AppColors.surface
        radius: 20
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 20; color: parent.color }
    }

    function openSheet() {
        search.text = ""
        open()
        search.forceActiveFocus()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8
        Rectangle { Layout.alignment: Qt.AlignHCenter; width: 40; height: 4; radius: 2; color: AppColors.divider }
        Label { text: root.form.ledgerSheet.sheetTitle; font.pixelSize: 16; font.weight: Font.DemiBold; color: AppColors.textPrimary }
        TextField {
            id: search
            objectName: "ledgerSheetSearch"
            Layout.fillWidth: true
            placeholderText: "Search ledger"
            onTextEdited: root.form.ledgerSheet.searchSheet(text)
        }
        Label {
            objectName: "noMatchingLedgers"
            visible: sheetList.count === 0
            Layout.alignment: Qt.AlignHCenter
            text: "No matching ledgers"
            color: AppColors.textSecondary
        }
        ListView {
            id: sheetList
            objectName: "ledgerSheetList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: root.form.ledgerSheet.sheetMatches
            delegate: ItemDelegate {
                id: match
                required property int index
                required property string name
                required property string parentGroup
                required property bool billWise
                objectName: "sheetLedger_" + name
                width: ListView.view.width
                contentItem: RowLayout {
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label { text: match.name; color: AppColors.textPrimary; Layout.fillWidth: true; elide: Text.ElideRight }
                        Label { text: match.parentGroup; font.pixelSize: 11; color: AppColors.textSecondary; Layout.fillWidth: true; elide: Text.ElideRight }
                    }
                    VoucherSmallPill { visible: match.billWise; text: "Bill-wise"; colour: root.page.debitColour }
                }
                onClicked: {
                    root.form.ledgerSheet.pickSheetLedger(match.index)
                    root.close()
                }
            }
        }
    }
}
