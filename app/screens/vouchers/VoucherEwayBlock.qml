pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The e-way bill details: required once any of them is typed (document type, sub type and company
// GSTIN have defaults and do not count).
ColumnLayout {
    id: root
    required property AddVoucherScreenState form
    objectName: "ewayBlock"
    Layout.fillWidth: true
    spacing: 8

    component SubHead: Label {
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: AppColors.textPrimary
        Layout.topMargin: 4
    }

    Rectangle {
        objectName: "ewayProblem"
        visible: root.form.details.ewayProblem.length > 0
        Layout.fillWidth: true
        implicitHeight: problem.implicitHeight + 14
        radius: 6
        color: AppColors.current.voucherEwayFill
        border.color: AppColors.current.voucherEwayBorder
        RowLayout {
            id: problem
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 6
            MaterialIcon { name: "warning"; size: 16; color: AppColors.current.voucherAmber }
            Label { text: root.form.details.ewayProblem; color: AppColors.textPrimary; font.pixelSize: 12; wrapMode: Text.WordWrap; Layout.fillWidth: true }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        VoucherFormField { form: root.form; key: "docType"; label: "Document type (required)" }
        VoucherFormField { form: root.form; key: "subType"; label: "Sub type (required)" }
    }
    VoucherFormField { form: root.form; key: "companyGstinText"; label: "Company GSTIN (required)" }
    SubHead { text: "Consignor" }
    VoucherFormField { form: root.form; key: "consignorAddress"; label: "Consignor address (required)"; lines: 2 }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        VoucherFormField { form: root.form; key: "consignorPlace"; label: "Consignor place (required)" }
        VoucherFormField { form: root.form; key: "consignorPincode"; label: "Consignor pincode (required)"; inputHints: Qt.ImhDigitsOnly }
    }
    VoucherFormField { form: root.form; key: "fromState"; label: "Shipped from state (required)" }
    SubHead { text: "Consignee" }
    VoucherFormField { form: root.form; key: "consigneeAddress"; label: "Consignee address (required)"; lines: 2 }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        VoucherFormField { form: root.form; key: "consigneePlace"; label: "Consignee place (required)" }
        VoucherFormField { form: root.form; key: "consigneePincode"; label: "Consignee pincode (required)"; inputHints: Qt.ImhDigitsOnly }
    }
    VoucherFormField { form: root.form; key: "toState"; label: "Shipped to state (required)" }
    SubHead { text: "Transporter" }
    RowLayout {
        Layout.fillWidth: true
        spacing: 10
        VoucherFormField { form: root.form; key: "transporterId"; label: "Transporter ID / GSTIN (required)" }
        VoucherFormField { form: root.form; key: "distance"; label: "Distance km (required)"; inputHints: Qt.ImhFormattedNumbersOnly }
    }
}
