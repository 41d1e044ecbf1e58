pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zuvo

// The dispatch step: the transport block's fields, then the e-way bill's, each e-way field flagged
// by its own key.
ColumnLayout {
    id: root
    required property AddVoucherWizardScreenState wizard
    required property var page
    objectName: "wizardDispatchStep"
    spacing: 14

    component Eway: WizardTextField {
        wizard: root.wizard
        errorKey: key
    }

    WizardCard {
        objectName: "dispatchCard"
        Layout.fillWidth: true
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            MaterialIcon { name: "inventory_2"; size: 18; color: root.page.muted }
            WizardText { text: "Dispatch"; size: 13; weight: Font.DemiBold }
            Item { Layout.fillWidth: true }
            WizardText {
                text: "Vehicle number also fills e-way Part-B — transport mode is set to Road automatically"
                size: 11
                color: root.page.muted
            }
        }
        WizardFieldRow {
            Layout.fillWidth: true
            WizardTextField { wizard: root.wizard; key: "deliveryNote"; label: "Delivery note no." }
            WizardTextField { wizard: root.wizard; key: "dispatchDoc"; label: "Dispatch doc no." }
            WizardTextField { wizard: root.wizard; key: "dispatchedThrough"; label: "Dispatched through" }
        }
        WizardFieldRow {
            Layout.fillWidth: true
            WizardTextField { wizard: root.wizard; key: "destination"; label: "Destination" }
            WizardTextField { wizard: root.wizard; key: "carrierName"; label: "Carrier name" }
            WizardTextField { wizard: root.wizard; key: "billOfLadingNo"; label: "Bill of lading no." }
        }
        WizardFieldRow {
            Layout.fillWidth: true
            WizardPickerField {
                objectName: "pickBlDate"
                label: "Bill of lading date"
                value: root.wizard.dispatch.blDateText
                muted: !root.wizard.dispatch.hasBlDate
                icon: "calendar_today"
                onTapped: root.page.openDate(root.wizard.dispatch.blPickerStart,
                                             function(day) { root.wizard.dispatch.setBlDate(day) })
            }
            WizardTextField { wizard: root.wizard; key: "vehicleNo"; label: "Vehicle number" }
            Item {}
        }
    }

    WizardCard {
        objectName: "ewayCard"
        Layout.fillWidth: true
        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            MaterialIcon { name: "local_shipping"; size: 18; color: root.page.muted }
            WizardText { text: "E-way bill details"; size: 13; weight: Font.DemiBold }
            WizardBadge {
                objectName: "ewayRequiredBadge"
                visible: root.wizard.dispatch.ewayRequired
                text: "REQUIRED ABOVE 50,000"
                fill: root.page.amberTint
                ink: root.page.amber
            }
            Item { Layout.fillWidth: true }
            WizardText { text: "Leave the whole block empty and no e-way data is sent"; size: 11; color: root.page.muted }
        }
        WizardFieldRow {
            Layout.fillWidth: true
            Eway { key: "eway:docType"; label: "Document type" }
            Eway { key: "eway:subType"; label: "Sub type" }
            Eway { key: "eway:companyGstin"; label: "Company GSTIN" }
            Item {}
        }
        WizardFieldRow {
            Layout.fillWidth: true
            Eway { key: "eway:consignorAddress"; label: "Consignor address"; lines: 2 }
            Eway { key: "eway:consignorPlace"; label: "Consignor place" }
            Eway { key: "eway:consignorPincode"; label: "Consignor pincode"; numeric: true }
            Eway { key: "eway:fromState"; label: "Shipped from state" }
        }
        WizardFieldRow {
            Layout.fillWidth: true
            Eway { key: "eway:consigneeAddress"; label: "Consignee address"; lines: 2 }
            Eway { key: "eway:consigneePlace"; label: "Consignee place" }
            Eway { key: "eway:consigneePincode"; label: "Consignee pincode"; numeric: true }
            Eway { key: "eway:toState"; label: "Shipped to state" }
        }
        WizardFieldRow {
            Layout.fillWidth: true
            Eway { key: "eway:transporterId"; label: "Transporter ID / GSTIN" }
            Eway { key: "eway:distance"; label: "Distance (km)"; numeric: true }
            Item {}
            Item {}
        }
    }
}
