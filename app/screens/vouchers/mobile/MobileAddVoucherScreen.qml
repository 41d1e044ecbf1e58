pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo

// The phone's one-page voucher form: the company strip, the sentence card, "Voucher details" and,
// by the voucher type, "Ledger entries" or the invoice's five sections; the footer's running totals
// and "Queue for Tally". Its app bar keeps the "Pending" action.
Page {
    id: root
    objectName: "mobileAddVoucherScreen"
    background: Rectangle { color: AppColors.background }
    readonly property alias formState: form
    readonly property bool editing: !form.loading && form.loadError === ""

    MobileAddVoucherScreenState {
        id: form
        onQueued: AppNavigator.replaceTop("pendingVouchers")
    }
    // The back arrow and Escape: a voucher with something entered asks before it is thrown away.
    function leave() {
        if (form.hasContent)
            discardDialog.open()
        else
            AppNavigator.pop()
    }
    MobileDiscardVoucherDialog {
        id: discardDialog
        onDiscarded: AppNavigator.pop()
    }

    header: ToolBar {
        Material.background: AppColors.surface
        Material.foreground: AppColors.textPrimary
        Material.elevation: 2
        RowLayout {
            anchors.fill: parent
            spacing: 0
            ToolButton {
                objectName: "formBackButton"
                visible: AppNavigator.depth > 1
                contentItem: MaterialIcon { name: "arrow_back"; color: AppColors.textPrimary }
                onClicked: root.leave()
            }
            Label {
                objectName: "formTitle"
                Layout.fillWidth: true
                Layout.leftMargin: AppNavigator.depth > 1 ? 4 : 16
                text: form.title
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "openPendingButton"
                contentItem: MaterialIcon { name: "inbox"; color: AppColors.textPrimary }
                ToolTip.visible: hovered
                ToolTip.delay: 350
                ToolTip.text: "Pending"
                onClicked: AppNavigator.push("pendingVouchers")
            }
        }
    }

    BusyIndicator {
        objectName: "formLoading"
        anchors.centerIn: parent
        visible: form.loading
        running: visible
    }

    ColumnLayout {
        objectName: "formError"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: !form.loading && form.loadError !== ""
        MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "error_outline"; size: 40; color: AppColors.dangerFg }
        Label {
            objectName: "formErrorText"
            Layout.fillWidth: true
            text: form.loadError
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            color: AppColors.textPrimary
        }
    }

    Flickable {
        id: scroller
        objectName: "formScroll"
        anchors.fill: parent
        visible: root.editing
        contentHeight: body.implicitHeight + 24
        clip: true
        onMovementStarted: Qt.inputMethod.hide()
        TapHandler { onTapped: scroller.forceActiveFocus() }

        ColumnLayout {
            id: body
            x: 12
            y: 12
            width: scroller.width - 24
            spacing: 10

            RowLayout {
                objectName: "companyStrip"
                spacing: 8
                MaterialIcon { name: form.inventoryMode ? "receipt_long" : "note_add"; size: 18; color: AppColors.accent }
                Label { text: form.companyName; font.weight: Font.DemiBold; color: AppColors.textPrimary; elide: Text.ElideRight }
            }

            MobileFormPromptCard { form: root.formState; onReviewReady: confirmFill.open() }

            MobileFormSection {
                objectName: "section_details"
                badge: "1"
                title: "Voucher details"
                subtitle: form.header.subtitle
                open: form.sectionsOpen.details === true
                onToggled: form.toggleSection("details")
                MobileFormHeaderBlock {
                    form: root.formState
                    onLedgerRequested: function(slot) { ledgerSheet.openFor(slot) }
                    onDateRequested: { datePicker.selected = form.header.date; datePicker.openOn(form.header.date) }
                }
            }

            MobileFormSection {
                objectName: "section_entries"
                visible: !form.inventoryMode
                badge: "2"
                title: "Ledger entries"
                subtitle: form.entries.subtitle
                open: form.sectionsOpen.entries === true
                onToggled: form.toggleSection("entries")
                Repeater {
                    model: form.entries.lines
                    delegate: MobileFormLineCard {
                        form: root.formState
                        onBillsRequested: function(line) { billsDialog.openFor(line) }
                        onLedgerRequested: function(line) { ledgerSheet.openFor("line:" + line) }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Button { objectName: "addDr"; Layout.fillWidth: true; text: "Add Dr"; flat: true; onClicked: form.entries.addLine(true) }
                    Button { objectName: "addCr"; Layout.fillWidth: true; text: "Add Cr"; flat: true; onClicked: form.entries.addLine(false) }
                }
            }

            MobileFormInvoiceSections {
                visible: form.inventoryMode
                form: root.formState
                onLedgerRequested: function(slot) { ledgerSheet.openFor(slot) }
                onStockRequested: function(line) { stockSheet.openFor(line) }
                onLrDateRequested: { lrPicker.selected = form.details.lrPickerStart; lrPicker.openOn(form.details.lrPickerStart) }
            }
        }
    }

    footer: MobileFormFooter { visible: root.editing; form: root.formState }

    MobileFormLedgerSheet { id: ledgerSheet; form: root.formState }
    MobileFormStockSheet { id: stockSheet; form: root.formState }
    MobileFormBillsDialog { id: billsDialog; form: root.formState }
    MobileFormConfirmFillSheet { id: confirmFill; form: root.formState }
    StockDatePickerDialog {
        id: datePicker
        onPicked: function(day) { form.header.setDate(day) }
    }
    StockDatePickerDialog {
        id: lrPicker
        objectName: "lrDatePicker"
        onPicked: function(day) { form.details.setLrDate(day) }
    }
}
