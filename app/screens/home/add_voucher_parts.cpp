/*
 * Passes the calls of six QML-facing objects on to one shared AddVoucherScreenState. The parts
 * hold no draft data, only a reference to that form, so an action taken through one part can show
 * up in what another reads. Control goes down as a plain call, and news comes back through the
 * form's changed signal, which each constructor ties to the part's own. Range checks, parsing and
 * state changes are therefore left to the form.
 */
#include "screens/home/add_voucher_parts.h"

#include "screens/home/add_voucher_screen_state.h"

namespace zuvo {

// Keeps a reference, not a copy, so the form must outlive the part. No QObject parent is set here,
// which leaves the part's lifetime to whoever creates it.
VoucherTypePanelState::VoucherTypePanelState(AddVoucherScreenState &form) : m_form(form)
{
    // Signal to signal: one change in the form re-evaluates every binding on this part's NOTIFY
    // properties, whichever value moved. Without it QML would keep the values it read first. The
    // form's QObject base must already be constructed at this point.
    connect(&form, &AddVoucherScreenState::changed, this, &VoucherTypePanelState::changed);
}

QString VoucherTypePanelState::primaryTypeText() const
{
    return m_form.primaryTypeText();
}

QString VoucherTypePanelState::selectedTypeText() const
{
    return m_form.selectedTypeText();
}

int VoucherTypePanelState::voucherTypeCount() const
{
    return m_form.voucherTypeCount();
}

QString VoucherTypePanelState::invoiceModeText() const
{
    return m_form.invoiceModeText();
}

QString VoucherTypePanelState::godownText() const
{
    return m_form.godownText();
}

QString VoucherTypePanelState::panelWarning() const
{
    return m_form.panelWarning();
}

VoucherTypeRowsModel *VoucherTypePanelState::voucherTypes()
{
    // The property is CONSTANT, so QML does not expect another pointer later. The form has to keep
    // the same model and change its rows in place.
    return m_form.voucherTypes();
}

void VoucherTypePanelState::selectVoucherType(int row)
{
    m_form.selectVoucherType(row);
}

VoucherLinesState::VoucherLinesState(AddVoucherScreenState &form) : m_form(form)
{
    connect(&form, &AddVoucherScreenState::changed, this, &VoucherLinesState::changed);
}

QString VoucherLinesState::drTotalText() const
{
    return m_form.drTotalText();
}

QString VoucherLinesState::crTotalText() const
{
    return m_form.crTotalText();
}

QString VoucherLinesState::diffText() const
{
    return m_form.diffText();
}

bool VoucherLinesState::balanced() const
{
    // Read from the form on each call, like the totals and the difference, so no copy here can go
    // stale against them.
    return m_form.balanced();
}

VoucherEntryLinesModel *VoucherLinesState::entries()
{
    return m_form.entries();
}

VoucherLedgerMatchesModel *VoucherLinesState::suggestions()
{
    return m_form.suggestions();
}

QString VoucherLinesState::amountFieldText(const QString &typed) const
{
    // Returns the text to keep and stores nothing in this part; the field has to apply the result
    // itself.
    return m_form.amountFieldText(typed);
}

void VoucherLinesState::addEntry(bool isDebit)
{
    m_form.addEntry(isDebit);
}

void VoucherLinesState::removeEntry(int row)
{
    m_form.removeEntry(row);
}

void VoucherLinesState::setEntryAmount(int row, const QString &text)
{
    m_form.setEntryAmount(row, text);
}

void VoucherLinesState::typeEntryLedger(int row, const QString &text)
{
    m_form.typeEntryLedger(row, text);
}

void VoucherLinesState::suggestLedgers(int row, const QString &text)
{
    m_form.suggestLedgers(row, text);
}

void VoucherLinesState::chooseEntryLedger(int row, int suggestion)
{
    // Takes two indexes: row is the entry line, suggestion a position in the suggestions model.
    // That position only has meaning for the list suggestLedgers() last filled.
    m_form.chooseEntryLedger(row, suggestion);
}

VoucherBillDialogState::VoucherBillDialogState(AddVoucherScreenState &form) : m_form(form)
{
    connect(&form, &AddVoucherScreenState::changed, this, &VoucherBillDialogState::changed);
}

QStringList VoucherBillDialogState::billTypes()
{
    // Static, as the list depends on no draft; this is why its property can be CONSTANT.
    return AddVoucherScreenState::billTypes();
}

QString VoucherBillDialogState::billDialogTitle() const
{
    return m_form.billDialogTitle();
}

QString VoucherBillDialogState::billLineText() const
{
    return m_form.billLineText();
}

QString VoucherBillDialogState::billRemainingText() const
{
    return m_form.billRemainingText();
}

bool VoucherBillDialogState::billRemainingSettled() const
{
    return m_form.billRemainingSettled();
}

VoucherBillRowsModel *VoucherBillDialogState::bills()
{
    return m_form.bills();
}

void VoucherBillDialogState::openBills(int row)
{
    // The one bill call that names an entry line. Those that follow pass at most a bill index, so
    // the form must remember the line, and this has to come first.
    m_form.openBills(row);
}

void VoucherBillDialogState::addBill()
{
    m_form.addBill();
}

void VoucherBillDialogState::removeBill(int bill)
{
    m_form.removeBill(bill);
}

void VoucherBillDialogState::setBillType(int bill, const QString &type)
{
    m_form.setBillType(bill, type);
}

void VoucherBillDialogState::setBillName(int bill, const QString &name)
{
    m_form.setBillName(bill, name);
}

void VoucherBillDialogState::setBillAmount(int bill, const QString &text)
{
    m_form.setBillAmount(bill, text);
}

void VoucherBillDialogState::billsDone()
{
    m_form.billsDone();
}

VoucherLedgerSheetState::VoucherLedgerSheetState(AddVoucherScreenState &form) : m_form(form)
{
    connect(&form, &AddVoucherScreenState::changed, this, &VoucherLedgerSheetState::changed);
}

QString VoucherLedgerSheetState::sheetTitle() const
{
    return m_form.sheetTitle();
}

VoucherLedgerMatchesModel *VoucherLedgerSheetState::sheetMatches()
{
    return m_form.sheetMatches();
}

void VoucherLedgerSheetState::openLedgerSheet(const QString &slot)
{
    m_form.openLedgerSheet(slot);
}

void VoucherLedgerSheetState::searchSheet(const QString &text)
{
    m_form.searchSheet(text);
}

void VoucherLedgerSheetState::pickSheetLedger(int match)
{
    // Passes no slot, only the index in sheetMatches. Whether the party or the account ledger is
    // meant rests on the earlier openLedgerSheet() call.
    m_form.pickSheetLedger(match);
}

VoucherInvoiceState::VoucherInvoiceState(AddVoucherScreenState &form) : m_form(form)
{
    connect(&form, &AddVoucherScreenState::changed, this, &VoucherInvoiceState::changed);
}

QStringList VoucherInvoiceState::invoiceTotals() const
{
    // A flat list with each label followed by its amount, to be read in steps of two. With all
    // four pairs "TOTAL" is at index 6 and its amount at 7; without "Round" they move to 4 and 5.
    return m_form.invoiceTotals();
}

QString VoucherInvoiceState::partyLedgerName() const
{
    return m_form.partyLedgerName();
}

bool VoucherInvoiceState::partyBillWise() const
{
    return m_form.partyBillWise();
}

QString VoucherInvoiceState::accountLedgerName() const
{
    return m_form.accountLedgerName();
}

bool VoucherInvoiceState::accountBillWise() const
{
    return m_form.accountBillWise();
}

QString VoucherInvoiceState::accountLedgerLabel() const
{
    return m_form.accountLedgerLabel();
}

QString VoucherInvoiceState::billRefType() const
{
    return m_form.billRefType();
}

void VoucherInvoiceState::setBillRefType(const QString &type)
{
    // Emits nothing itself: bindings on billRefType refresh only when the form signals changed.
    // The other setters of this part work the same way.
    m_form.setBillRefType(type);
}

QString VoucherInvoiceState::billRefName() const
{
    return m_form.billRefName();
}

void VoucherInvoiceState::setBillRefName(const QString &text)
{
    m_form.setBillRefName(text);
}

bool VoucherInvoiceState::billRefNameEdited() const
{
    return m_form.billRefNameEdited();
}

QString VoucherInvoiceState::placeOfSupply() const
{
    return m_form.placeOfSupply();
}

void VoucherInvoiceState::setPlaceOfSupply(const QString &state)
{
    m_form.setPlaceOfSupply(state);
}

QStringList VoucherInvoiceState::placeOfSupplyOptions() const
{
    return m_form.placeOfSupplyOptions();
}

const QStringList &VoucherInvoiceState::placesOfSupply()
{
    // Hands on a reference, so the form's list must outlast the call. If the form's function
    // returned by value, this would dangle.
    return AddVoucherScreenState::placesOfSupply();
}

void VoucherInvoiceState::resetBillRefName()
{
    m_form.resetBillRefName();
}

VoucherPostResultState::VoucherPostResultState(AddVoucherScreenState &form) : m_form(form)
{
    connect(&form, &AddVoucherScreenState::changed, this, &VoucherPostResultState::changed);
}

bool VoucherPostResultState::posting() const
{
    return m_form.posting();
}

bool VoucherPostResultState::canPost() const
{
    return m_form.canPost();
}

QString VoucherPostResultState::postButtonText() const
{
    return m_form.postButtonText();
}

bool VoucherPostResultState::hasRejection() const
{
    return m_form.hasRejection();
}

QString VoucherPostResultState::rejectionMessage() const
{
    return m_form.rejectionMessage();
}

QString VoucherPostResultState::responseText() const
{
    return m_form.responseText();
}

QString VoucherPostResultState::requestText() const
{
    return m_form.requestText();
}

void VoucherPostResultState::post()
{
    // Returns no result. The outcome is read from posting(), hasRejection() and the texts once
    // changed arrives.
    m_form.post();
}

void VoucherPostResultState::copyText(const QString &text)
{
    // The caller supplies the text, so one method can serve the request, the reply or the
    // rejection message.
    m_form.copyText(text);
}

} // namespace zuvo
