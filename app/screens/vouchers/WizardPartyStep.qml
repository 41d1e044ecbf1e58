pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// The party step: party, place of supply and registration type; the party card; the bill-wise
// reference; the consignee.
ColumnLayout {
    id: root
    required property AddVoucherWizardScreenState wizard
    required property var page
    readonly property WizardPartyState party: wizard.party
    objectName: "wizardPartyStep"
    spacing: 14

    // One read-only column of what came across from the ledger: caption over value.
    component Meta: ColumnLayout {
        id: meta
        required property int column
        readonly property var entry: root.party.meta[column]
        spacing: 2
        WizardText { text: meta.entry.caption; size: 10; weight: Font.DemiBold; spacing: 0.5; color: root.page.muted }
        WizardText {
            objectName: "partyMeta_" + meta.entry.caption
            Layout.fillWidth: true
            text: meta.entry.value
            mono: meta.entry.mono
            size: 13
            elide: Text.ElideRight
        }
    }

    WizardFieldRow {
        Layout.fillWidth: true
        WizardPickerField {
            objectName: "pickParty"
            label: root.party.partyLabel
            value: root.party.partyName !== "" ? root.party.partyName : "Select ledger"
            muted: root.party.partyName === ""
            icon: "search"
            flagged: root.page.bad("party")
            onTapped: root.page.openSheet("Party ledger", root.party.partyChoices(),
                                          function(i) { root.party.pickParty(i) })
        }
        WizardPickerField {
            objectName: "pickPlaceOfSupply"
            label: "Place of supply"
            value: root.party.placeOfSupply !== "" ? root.party.placeOfSupply : "Not set"
            muted: root.party.placeOfSupply === ""
            onTapped: root.page.openStrings("Place of supply", root.party.placesOfSupply(),
                                            function(s) { root.party.setPlaceOfSupply(s) })
        }
        WizardPickerField {
            objectName: "pickGstRegType"
            label: "GST registration type"
            value: root.party.gstRegType
            onTapped: root.page.openStrings("GST registration type", root.party.gstRegTypes(),
                                            function(s) { root.party.setGstRegType(s) })
        }
    }

    WizardCard {
        objectName: "partyCard"
        Layout.fillWidth: true
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            WizardText {
                objectName: "partyCardName"
                Layout.maximumWidth: 360
                text: root.party.partyName !== "" ? root.party.partyName : "No party selected"
                size: 14
                weight: Font.DemiBold
                elide: Text.ElideRight
            }
            WizardBadge {
                objectName: "billWiseBadge"
                visible: root.party.billWise
                text: "BILL-WISE"
                fill: root.page.greenTint
                ink: root.page.green
            }
            WizardBadge { objectName: "regTypeBadge"; text: root.party.regBadge }
            Item { Layout.fillWidth: true }
            WizardText { text: "GSTIN, state and address come from the ledger master"; size: 11; color: root.page.blue }
        }
        WizardFieldRow {
            Layout.fillWidth: true
            Meta { column: 0 }
            Meta { column: 1 }
            Meta { column: 2 }
        }
        WizardFieldRow {
            Layout.fillWidth: true
            WizardTextField { wizard: root.wizard; key: "buyerName"; label: "Buyer name (prints on invoice)" }
            WizardTextField { wizard: root.wizard; key: "buyerAddress"; label: "Buyer address"; lines: 2 }
        }
    }

    WizardCard {
        objectName: "billWiseCard"
        Layout.fillWidth: true
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            MaterialIcon { name: "receipt"; size: 18; color: root.page.muted }
            WizardText { text: "Bill-wise reference"; size: 13; weight: Font.DemiBold }
            Item { Layout.fillWidth: true }
            WizardText {
                objectName: "billWiseNote"
                text: root.party.billWise ? "This ledger is bill-wise in Tally — a reference is mandatory"
                                          : "This ledger is not bill-wise — no reference is sent"
                size: 11
                color: root.party.billWise ? root.page.amber : root.page.muted
            }
        }
        Row {
            spacing: 8
            Repeater {
                model: ["New Ref", "Agst Ref", "On Account", "Advance"]
                delegate: WizardPill {
                    required property string modelData
                    objectName: "billTypePill_" + modelData
                    text: modelData
                    selected: root.party.billType === modelData
                    onTapped: root.party.setBillType(modelData)
                }
            }
        }
        WizardTextField {
            Layout.fillWidth: false
            Layout.preferredWidth: 320
            wizard: root.wizard
            key: "billName"
            errorKey: "billName"
            label: "Reference name"
        }
    }

    WizardCard {
        objectName: "consigneeCard"
        Layout.fillWidth: true
        RowLayout {
            Layout.fillWidth: true
            WizardCheckbox {
                objectName: "shipSameCheck"
                text: "Ship to the same address as billing"
                checked: root.party.shipSame
                onToggled: function(checked) { root.party.setShipSame(checked) }
            }
            Item { Layout.fillWidth: true }
            WizardText { text: "Untick to enter a different consignee"; size: 11; color: root.page.muted }
        }
        WizardFieldRow {
            Layout.fillWidth: true
            WizardTextField { wizard: root.wizard; key: "shipToName"; label: "Consignee name"; editable: !root.party.shipSame }
            WizardTextField {
                wizard: root.wizard
                key: "shipToAddress"
                label: "Consignee address"
                lines: 2
                editable: !root.party.shipSame
            }
            WizardTextField { wizard: root.wizard; key: "shipToGstin"; label: "Consignee GSTIN"; editable: !root.party.shipSame }
        }
    }
}
