pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The desktop one-page voucher form: top bar, context strip, the voucher type panel (right of the
// form from 1180 wide, above it in compact form below that), the numbered sections of the chosen
// mode, the rejected-voucher block and the sticky footer with the totals and "Post to Tally".
Page {
    id: root
    objectName: "addVoucherScreen"
    background: Rectangle { color: AppColors.background }

    AddVoucherScreenState { id: form }
    readonly property alias formState: form
    readonly property bool wide: width >= 1180

    readonly property color debitColour: AppColors.current.brand
    readonly property color creditColour: AppColors.current.voucherCredit
    readonly property color amberColour: AppColors.current.voucherAmber
    readonly property color redColour: AppColors.current.voucherDanger
    readonly property color successColour: AppColors.successFg
    readonly property color errorColour: AppColors.dangerFg

    function tint(colour, alpha) {
        return Qt.rgba(colour.r, colour.g, colour.b, alpha)
    }

    BusyIndicator {
        objectName: "addVoucherSpinner"
        anchors.centerIn: parent
        visible: form.loading
        running: visible
    }

    ColumnLayout {
        objectName: "addVoucherErrorState"
        anchors.centerIn: parent
        visible: form.hasError
        spacing: 12
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "error_outline"; color: root.errorColour; size: 40 }
        Label {
            objectName: "addVoucherErrorText"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 520
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: form.error.length > 0 ? form.error : "Unknown error"
            color: AppColors.textPrimary
        }
        Button {
            objectName: "addVoucherRetry"
            Layout.alignment: Qt.AlignHCenter
            text: "Retry"
            onClicked: form.retry()
        }
    }

    ColumnLayout {
        objectName: "addVoucherForm"
        anchors.fill: parent
        visible: !form.loading && !form.hasError
        spacing: 0

        VoucherFormTopBar { Layout.fillWidth: true; form: form }
        VoucherFormContextStrip {
            Layout.fillWidth: true
            form: form
            onPickDate: datePicker.openOn(form.date)
        }
        VoucherPromptCard {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 8
            form: form
            page: root
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: AppColors.divider }

        VoucherTypePanel {
            objectName: "voucherTypePanelCompact"
            visible: !root.wide
            compact: true
            form: form
            Layout.fillWidth: true
            Layout.preferredHeight: 230
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0
            VoucherFormMainScroll {
                objectName: "voucherMainScroll"
                Layout.fillWidth: true
                Layout.fillHeight: true
                form: form
                page: root
                onOpenBills: function(row) { form.billDialog.openBills(row); billDialog.open() }
                onOpenSheet: function(slot) { form.ledgerSheet.openLedgerSheet(slot); ledgerSheet.openSheet() }
                onShowRaw: function(title, text) { rawDialog.show(title, text) }
                onPickBlDate: blDatePicker.openOn(form.details.blDatePickerStart)
            }
            Rectangle { visible: root.wide; Layout.fillHeight: true; width: 1; color: AppColors.divider }
            VoucherTypePanel {
                objectName: "voucherTypePanelWide"
                visible: root.wide
                compact: false
                form: form
                Layout.preferredWidth: 284
                Layout.fillHeight: true
            }
        }
    }

    footer: VoucherFormFooter {
        visible: !form.loading && !form.hasError
        // The page sizes only a footer shown at its last layout; this one appears after loading.
        width: root.width
        form: form
        page: root
    }

    StockDatePickerDialog {
        id: datePicker
        onPicked: function(day) { form.setDate(day) }
    }
    VoucherBillDialog { id: billDialog; form: form; page: root }
    VoucherRawTextDialog { id: rawDialog; form: form }
    VoucherLedgerSheet { id: ledgerSheet; form: form; page: root }
    StockDatePickerDialog {
        id: blDatePicker
        objectName: "blDatePicker"
        onPicked: function(day) { form.details.setBlDate(day) }
    }
    VoucherReplaceDraftDialog { id: replaceDialog; form: form }
    VoucherPromptReviewDialog { id: reviewDialog; form: form }
    Connections {
        target: form.prompt
        function onConfirmReplaceRequested() { replaceDialog.open() }
        function onReviewRequested() { reviewDialog.open() }
    }
}
