/*
 * Splits the voucher form's state into five smaller objects, one for each part of the page: item
 * table, details, GST route, charges and prompt card. Each method is a single call on the shared
 * AddVoucherScreenState, which holds the draft, applies the limits and decides whether anything
 * changed. Data flows down through the setters and back up through the form's changed signal,
 * which each part repeats as its own. An edit made through one part can thus refresh the others,
 * and no part holds a value that could go stale.
 */
#include "screens/home/add_voucher_invoice_parts.h"

#include "screens/home/add_voucher_screen_state.h"

namespace zuvo {

// The form is held by reference and must outlive this object. Its signal is relayed without
// filtering, so an edit to the charges also makes the item table's bindings read again.
VoucherItemTableState::VoucherItemTableState(AddVoucherScreenState &form) : m_form(form)
{
    connect(&form, &AddVoucherScreenState::changed, this, &VoucherItemTableState::changed);
}

VoucherItemLinesModel *VoucherItemTableState::itemLines()
{
    return m_form.itemLines();
}

VoucherStockMatchesModel *VoucherItemTableState::stockSuggestions()
{
    return m_form.stockSuggestions();
}

QStringList VoucherItemTableState::godownNames() const
{
    return m_form.godownNames();
}

bool VoucherItemTableState::canRemoveItemLine() const
{
    return m_form.canRemoveItemLine();
}

bool VoucherItemTableState::canDuplicateItemLine() const
{
    return m_form.canDuplicateItemLine();
}

// Returns the text cut to what a quantity may hold and stores nothing; setItemQuantity() applies
// the same rule when it stores.
QString VoucherItemTableState::quantityFieldText(const QString &typed) const
{
    return m_form.quantityFieldText(typed);
}

void VoucherItemTableState::addItemLine()
{
    m_form.addItemLine();
}

void VoucherItemTableState::duplicateLastItemLine()
{
    m_form.duplicateLastItemLine();
}

// With a single line left the form ignores this, so the table keeps one row.
void VoucherItemTableState::removeLastItemLine()
{
    m_form.removeLastItemLine();
}

void VoucherItemTableState::removeItemLine(int row)
{
    m_form.removeItemLine(row);
}

void VoucherItemTableState::setItemQuantity(int row, const QString &text)
{
    m_form.setItemQuantity(row, text);
}

void VoucherItemTableState::setItemRate(int row, const QString &text)
{
    m_form.setItemRate(row, text);
}

// Changing the name away from the chosen stock item unlinks it, which also clears the line's
// godown, HSN, unit and tax rates in the form.
void VoucherItemTableState::typeItemName(int row, const QString &text)
{
    m_form.typeItemName(row, text);
}

void VoucherItemTableState::suggestStockItems(const QString &text)
{
    m_form.suggestStockItems(text);
}

// The suggestion is a row of the list last filled by suggestStockItems(), not a position among all
// stock items, so the list must not be refilled between showing and choosing.
void VoucherItemTableState::chooseStockItem(int row, int suggestion)
{
    m_form.chooseStockItem(row, suggestion);
}

// The godown is a position in godownNames(); the form ignores it on a line without a chosen stock
// item.
void VoucherItemTableState::setItemGodown(int row, int godown)
{
    m_form.setItemGodown(row, godown);
}

QString VoucherItemTableState::directAmountText() const
{
    return m_form.directAmountText();
}

QStringList VoucherItemTableState::directGstChoices() const
{
    return m_form.directGstChoices();
}

// Gives -1 when the draft's rate matches none of directGstChoices().
int VoucherItemTableState::directGstIndex() const
{
    return m_form.directGstIndex();
}

bool VoucherItemTableState::directPreviewShown() const
{
    return m_form.directPreviewShown();
}

QString VoucherItemTableState::directAmountPreview() const
{
    return m_form.directAmountPreview();
}

bool VoucherItemTableState::directGstShown() const
{
    return m_form.directGstShown();
}

QString VoucherItemTableState::directGstLabel() const
{
    return m_form.directGstLabel();
}

QString VoucherItemTableState::directGstAmount() const
{
    return m_form.directGstAmount();
}

QString VoucherItemTableState::directLineTotal() const
{
    return m_form.directLineTotal();
}

void VoucherItemTableState::setDirectAmount(const QString &text)
{
    m_form.setDirectAmount(text);
}

void VoucherItemTableState::setDirectGstChoice(int index)
{
    m_form.setDirectGstChoice(index);
}

VoucherDetailsState::VoucherDetailsState(AddVoucherScreenState &form) : m_form(form)
{
    connect(&form, &AddVoucherScreenState::changed, this, &VoucherDetailsState::changed);
}

QVariantMap VoucherDetailsState::fields() const
{
    return m_form.fields();
}

// Returns the text the form kept, which can be shorter than what was typed; a field that goes on
// showing the typed text would differ from the draft.
QString VoucherDetailsState::setField(const QString &key, const QString &text)
{
    return m_form.setField(key, text);
}

QString VoucherDetailsState::gstRegType() const
{
    return m_form.gstRegType();
}

void VoucherDetailsState::setGstRegType(const QString &type)
{
    m_form.setGstRegType(type);
}

QStringList VoucherDetailsState::gstRegTypeValues() const
{
    return m_form.gstRegTypeValues();
}

// Runs parallel to gstRegTypeValues(), with the same length and order, so an index picked here
// finds the value to hand to setGstRegType().
QStringList VoucherDetailsState::gstRegTypeLabels() const
{
    return m_form.gstRegTypeLabels();
}

bool VoucherDetailsState::shipSameAsBill() const
{
    return m_form.shipSameAsBill();
}

void VoucherDetailsState::setShipSameAsBill(bool same)
{
    m_form.setShipSameAsBill(same);
}

bool VoucherDetailsState::hasBlDate() const
{
    return m_form.hasBlDate();
}

QString VoucherDetailsState::blDateText() const
{
    return m_form.blDateText();
}

QDate VoucherDetailsState::blDatePickerStart() const
{
    return m_form.blDatePickerStart();
}

void VoucherDetailsState::setBlDate(const QDate &date)
{
    m_form.setBlDate(date);
}

void VoucherDetailsState::clearBlDate()
{
    m_form.clearBlDate();
}

QString VoucherDetailsState::ewaySubtitle() const
{
    return m_form.ewaySubtitle();
}

QString VoucherDetailsState::ewayProblem() const
{
    return m_form.ewayProblem();
}

bool VoucherDetailsState::ewayExpanded() const
{
    return m_form.ewayExpanded();
}

void VoucherDetailsState::setEwayExpanded(bool open)
{
    m_form.setEwayExpanded(open);
}

VoucherGstRouteState::VoucherGstRouteState(AddVoucherScreenState &form) : m_form(form)
{
    connect(&form, &AddVoucherScreenState::changed, this, &VoucherGstRouteState::changed);
}

QString VoucherGstRouteState::gstRouteText() const
{
    return m_form.gstRouteText();
}

QString VoucherGstRouteState::taxPreviewText() const
{
    return m_form.taxPreviewText();
}

bool VoucherGstRouteState::intraState() const
{
    return m_form.isIntraState();
}

QString VoucherGstRouteState::cgstLedgerName() const
{
    return m_form.cgstLedgerName();
}

QString VoucherGstRouteState::sgstLedgerName() const
{
    return m_form.sgstLedgerName();
}

QString VoucherGstRouteState::igstLedgerName() const
{
    return m_form.igstLedgerName();
}

bool VoucherGstRouteState::roundOff() const
{
    return m_form.roundOff();
}

void VoucherGstRouteState::setRoundOff(bool on)
{
    m_form.setRoundOff(on);
}

QString VoucherGstRouteState::roundOffLedgerName() const
{
    return m_form.roundOffLedgerName();
}

// One list serves all the ledger slots, so suggestSlotLedgers() must fill it for a slot before a
// row of it is chosen for that slot.
VoucherLedgerMatchesModel *VoucherGstRouteState::slotSuggestions()
{
    return m_form.slotSuggestions();
}

void VoucherGstRouteState::suggestSlotLedgers(const QString &slot, const QString &text)
{
    m_form.suggestSlotLedgers(slot, text);
}

// The row matters only for the "charge" slot, where it names the charge line; the tax and
// round-off slots ignore it.
void VoucherGstRouteState::chooseSlotLedger(const QString &slot, int row, int suggestion)
{
    m_form.chooseSlotLedger(slot, row, suggestion);
}

VoucherChargesState::VoucherChargesState(AddVoucherScreenState &form) : m_form(form)
{
    connect(&form, &AddVoucherScreenState::changed, this, &VoucherChargesState::changed);
}

VoucherChargeLinesModel *VoucherChargesState::chargeLines()
{
    return m_form.chargeLines();
}

QString VoucherChargesState::chargesHint() const
{
    return m_form.chargesHint();
}

void VoucherChargesState::addCharge(bool isDebit)
{
    m_form.addCharge(isDebit);
}

void VoucherChargesState::removeCharge(int row)
{
    m_form.removeCharge(row);
}

// Moving a charge to the party side also takes it out of the taxable value, so the included flag
// can change along with the side.
void VoucherChargesState::setChargeSide(int row, bool isDebit)
{
    m_form.setChargeSide(row, isDebit);
}

void VoucherChargesState::setChargeAmount(int row, const QString &text)
{
    m_form.setChargeAmount(row, text);
}

void VoucherChargesState::setChargeIncluded(int row, bool included)
{
    m_form.setChargeIncluded(row, included);
}

VoucherPromptCardState::VoucherPromptCardState(AddVoucherScreenState &form) : m_form(form)
{
    connect(&form, &AddVoucherScreenState::changed, this, &VoucherPromptCardState::changed);
}

QString VoucherPromptCardState::prompt() const
{
    return m_form.promptText();
}

void VoucherPromptCardState::setPrompt(const QString &text)
{
    m_form.setPrompt(text);
}

QString VoucherPromptCardState::promptStatus() const
{
    return m_form.promptStatus();
}

VoucherPromptReview *VoucherPromptCardState::review() const
{
    return m_form.review();
}

void VoucherPromptCardState::clearPrompt()
{
    m_form.clearPrompt();
}

void VoucherPromptCardState::runPromptFill()
{
    m_form.runPromptFill();
}

void VoucherPromptCardState::confirmReplace(bool replace)
{
    m_form.confirmReplace(replace);
}

void VoucherPromptCardState::finishReview(bool apply)
{
    m_form.finishReview(apply);
}

void VoucherPromptCardState::fillWorkingEwaySample()
{
    m_form.fillWorkingEwaySample();
}

} // namespace zuvo
