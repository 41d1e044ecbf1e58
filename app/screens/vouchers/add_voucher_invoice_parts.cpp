/*
 * Backs the invoice blocks of the voucher form that QML binds to. The item table and the prompt
 * card forward their calls to the form and pass its changed signal on, holding no voucher data of
 * their own. The details, GST route and charges parts work on the draft through functions handed
 * to them: a setter checks or shapes its input, writes it and then calls edited. They emit no
 * changed after such an edit, so the owner that supplied the functions has to raise it; only the
 * e-way block's open state signals by itself.
 */
#include "screens/vouchers/add_voucher_invoice_parts.h"

#include "screens/vouchers/add_voucher_screen_state.h"
#include "services/voucher_entry/voucher_form_checks.h"

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

namespace {

// How a typed text is filtered before it reaches the draft. A table row needs a shape other than
// Any only when its characters or its length are restricted.
enum class FieldShape
{
    Any,
    Pincode,
    Distance,
    Gstin,
};

// Ties a key to a text member of the draft, so that fields() and setField serve all these texts
// from one table instead of a getter and a setter for each.
struct DetailField
{
    // QML reads and writes the field under this name, so a changed key must change there as well.
    const char *key;
    QString VoucherFields::*member;
    FieldShape shape = FieldShape::Any;
};

// The keys are the draft's own names.
const std::array<DetailField, 26> &detailFields()
{
    // The size has to move with the rows. More than 26 rows do not compile, but fewer do, and the
    // entries left over would hold null members that fields() reads through.
    static const std::array<DetailField, 26> fields{{
        {"buyerName", &VoucherFields::buyerName},
        {"buyerAddress", &VoucherFields::buyerAddress},
        {"buyerGstin", &VoucherFields::buyerGstin},
        {"shipToName", &VoucherFields::shipToName},
        {"shipToAddress", &VoucherFields::shipToAddress},
        {"shipToGstin", &VoucherFields::shipToGstin},
        {"deliveryNote", &VoucherFields::deliveryNote},
        {"dispatchDoc", &VoucherFields::dispatchDoc},
        {"dispatchedThrough", &VoucherFields::dispatchedThrough},
        {"destination", &VoucherFields::destination},
        {"carrierName", &VoucherFields::carrierName},
        {"billOfLadingNo", &VoucherFields::billOfLadingNo},
        {"vehicleNo", &VoucherFields::vehicleNo},
        {"docType", &VoucherFields::docType},
        {"subType", &VoucherFields::subType},
        {"companyGstinText", &VoucherFields::companyGstinText, FieldShape::Gstin},
        {"consignorAddress", &VoucherFields::consignorAddress},
        {"consignorPlace", &VoucherFields::consignorPlace},
        {"consignorPincode", &VoucherFields::consignorPincode, FieldShape::Pincode},
        {"fromState", &VoucherFields::fromState},
        {"consigneeAddress", &VoucherFields::consigneeAddress},
        {"consigneePlace", &VoucherFields::consigneePlace},
        {"consigneePincode", &VoucherFields::consigneePincode, FieldShape::Pincode},
        {"toState", &VoucherFields::toState},
        {"transporterId", &VoucherFields::transporterId},
        {"distance", &VoucherFields::distance, FieldShape::Distance},
    }};
    return fields;
}

// Keeps the characters the shape allows, up to its length.
QString shapedField(const QString &typed, FieldShape shape)
{
    // Characters that fail the test are dropped wherever they stand and the rest close up: a
    // pincode pasted as "560 001" is kept as "560001". Once the limit is reached, further
    // characters are ignored.
    auto keep = [&](auto allowed, int limit) {
        QString out;
        for (const QChar c : typed)
            if (allowed(c) && out.size() < limit)
                out += c;
        return out;
    };
    switch (shape) {
    case FieldShape::Pincode:
        return keep([](QChar c) { return c >= u'0' && c <= u'9'; }, 6);
    case FieldShape::Gstin:
        // isLetterOrNumber also accepts letters and digits of other scripts; the test against 128
        // narrows it to ASCII. Upper and lower case stay as typed.
        return keep([](QChar c) { return c.isLetterOrNumber() && c.unicode() < 128; }, 15);
    case FieldShape::Distance:
        return numberFieldText(typed, 2);
    case FieldShape::Any:
        break;
    }
    return typed;
}

QString slotLedgerName(const std::optional<LedgerRow> &ledger)
{
    // An unset ledger slot reads as an empty text.
    return ledger ? ledger->name : QString();
}

} // namespace

VoucherItemTableState::VoucherItemTableState(AddVoucherScreenState &form) : m_form(form)
{
    // One signal of the form refreshes every property here that notifies through changed. The form
    // is held by reference and must outlive this object.
    connect(&form, &AddVoucherScreenState::changed, this, &VoucherItemTableState::changed);
}

VoucherItemLinesModel *VoucherItemTableState::itemLines()
{
    // The property is CONSTANT, so bindings do not ask for the model again: the form has to return
    // the same object throughout, and changes to the lines must arrive through the model's own
    // signals.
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

void VoucherItemTableState::typeItemName(int row, const QString &text)
{
    m_form.typeItemName(row, text);
}

void VoucherItemTableState::suggestStockItems(const QString &text)
{
    m_form.suggestStockItems(text);
}

void VoucherItemTableState::chooseStockItem(int row, int suggestion)
{
    m_form.chooseStockItem(row, suggestion);
}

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
    // Also a CONSTANT property: a binding would not notice choices that change later.
    return m_form.directGstChoices();
}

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

// The functions in Form are called without a test for empty ones, so each must be set before a
// method that uses it runs.
VoucherDetailsState::VoucherDetailsState(Form form) : m_form(std::move(form)) {}

QString VoucherDetailsState::gstRegType() const
{
    return m_form.draft().gstRegType;
}

bool VoucherDetailsState::shipSameAsBill() const
{
    return m_form.draft().shipToSameAsBuyer;
}

bool VoucherDetailsState::hasBlDate() const
{
    return m_form.draft().billOfLadingDate.has_value();
}

void VoucherDetailsState::setEwayShown(bool open)
{
    // Emits nothing, unlike setEwayExpanded. A caller that raises no change signal afterwards
    // leaves QML showing the old state.
    m_ewayExpanded = open;
}

QVariantMap VoucherDetailsState::fields() const
{
    // Rebuilt from the draft on each read, so a binding to a single key is evaluated again
    // whenever changed fires, even if another text was edited.
    QVariantMap out;
    for (const DetailField &f : detailFields())
        out.insert(QString::fromLatin1(f.key), m_form.draft().*(f.member));
    return out;
}

QString VoucherDetailsState::setField(const QString &key, const QString &text)
{
    for (const DetailField &f : detailFields()) {
        if (key != QLatin1String(f.key))
            continue;
        // The shaped text is compared, not the typed one: adding a letter to a pincode leaves the
        // draft as it was and counts as no edit.
        const QString kept = shapedField(text, f.shape);
        if (kept != m_form.draft().*(f.member)) {
            m_form.draft().*(f.member) = kept;
            m_form.edited();
        }
        // Returned even when nothing was stored, so that the input can replace rejected characters
        // with the text actually kept.
        return kept;
    }
    // An unknown key stores nothing and hands the text back unchanged.
    return text;
}

void VoucherDetailsState::setGstRegType(const QString &type)
{
    // An empty choice counts as "Regular", so this setter puts no empty type into the draft.
    const QString value = type.isEmpty() ? u"Regular"_s : type;
    if (value == m_form.draft().gstRegType)
        return;
    m_form.draft().gstRegType = value;
    m_form.edited();
}

QStringList VoucherDetailsState::gstRegTypeValues() const
{
    QStringList out = m_form.policy().gstRegistrationTypes;
    // A draft may hold a type that the policy does not list. It is added at the end so that a
    // picker still has an entry for the current value.
    if (!out.contains(m_form.draft().gstRegType))
        out << m_form.draft().gstRegType;
    return out;
}

QStringList VoucherDetailsState::gstRegTypeLabels() const
{
    QStringList out;
    // Follows the order of gstRegTypeValues, so an index into one list fits the other. Only
    // "Unregistered" gets a longer label; the draft keeps the short value.
    for (const QString &v : gstRegTypeValues())
        out << (v == u"Unregistered"_s ? u"Unregistered / Consumer"_s : v);
    return out;
}

void VoucherDetailsState::setShipSameAsBill(bool same)
{
    // There is no early return for an unchanged tick: ticking again copies the bill-to texts anew.
    // Unticking leaves the copied texts in place to be edited.
    m_form.draft().shipToSameAsBuyer = same;
    // Copied at the tick only; later bill-to edits stay on the bill-to side.
    if (same) {
        m_form.draft().shipToName = m_form.draft().buyerName;
        m_form.draft().shipToAddress = m_form.draft().buyerAddress;
        m_form.draft().shipToGstin = m_form.draft().buyerGstin;
    }
    m_form.edited();
}

QString VoucherDetailsState::blDateText() const
{
    if (!m_form.draft().billOfLadingDate)
        return QString();
    const QDate d = *m_form.draft().billOfLadingDate;
    // 5 March 2025 reads "05-03-2025". The year is appended as a plain number, without padding.
    return d.toString(u"dd-MM-"_s) + QString::number(d.year());
}

QDate VoucherDetailsState::blDatePickerStart() const
{
    // Without a stored date the picker starts at the draft's own date.
    return m_form.draft().billOfLadingDate.value_or(m_form.draft().date.date());
}

void VoucherDetailsState::setBlDate(const QDate &date)
{
    // An invalid date, such as a default QDate, does not erase the stored one; clearBlDate does
    // that.
    if (!date.isValid())
        return;
    m_form.draft().billOfLadingDate = date;
    m_form.edited();
}

void VoucherDetailsState::clearBlDate()
{
    m_form.draft().billOfLadingDate.reset();
    m_form.edited();
}

QString VoucherDetailsState::ewaySubtitle() const
{
    // A transporter ID and the distance "120" give "Transporter ID | 120 km". The first part says
    // only that an ID is present, not which. Texts of blanks alone count as empty.
    QStringList parts;
    if (!m_form.draft().transporterId.trimmed().isEmpty())
        parts << u"Transporter ID"_s;
    if (!m_form.draft().distance.trimmed().isEmpty())
        parts << m_form.draft().distance.trimmed() + u" km"_s;
    return parts.isEmpty() ? u"Optional for e-way bill generation"_s : parts.join(u" | "_s);
}

QString VoucherDetailsState::ewayProblem() const
{
    // The check is built anew on each read from the draft, masters and policy of that moment, so
    // the message follows the edits. When no field is missing the text is empty.
    const OptText missing =
        VoucherFormChecks(m_form.draft(), m_form.masters(), m_form.policy()).missingEwayRequiredField();
    return missing ? u"E-way bill: enter "_s + *missing + u"."_s : QString();
}

void VoucherDetailsState::setEwayExpanded(bool open)
{
    if (open == m_ewayExpanded)
        return;
    m_ewayExpanded = open;
    // The open state is no part of the draft, so changed is emitted directly and edited is not
    // called.
    emit changed();
}

VoucherGstRouteState::VoucherGstRouteState(Form form) : m_form(std::move(form)) {}

bool VoucherGstRouteState::intraState() const
{
    return m_form.totals().isIntraState();
}

bool VoucherGstRouteState::roundOff() const
{
    return m_form.draft().roundOff;
}

QString VoucherGstRouteState::gstRouteText() const
{
    return m_form.totals().isIntraState() ? u"CGST + SGST"_s : u"IGST"_s;
}

QString VoucherGstRouteState::taxPreviewText() const
{
    // Taken once, so the choice of route and the amounts shown come from the same figures.
    const VoucherTotals t = m_form.totals();
    if (t.isIntraState())
        // The SGST amount always equals the CGST amount.
        return u"CGST "_s + plainMoney(t.cgstTotal()) + u" + SGST "_s + plainMoney(t.sgstTotal());
    return u"IGST "_s + plainMoney(t.igstTotal());
}

QString VoucherGstRouteState::cgstLedgerName() const
{
    return slotLedgerName(m_form.draft().cgstLedger);
}

QString VoucherGstRouteState::sgstLedgerName() const
{
    return slotLedgerName(m_form.draft().sgstLedger);
}

QString VoucherGstRouteState::igstLedgerName() const
{
    return slotLedgerName(m_form.draft().igstLedger);
}

QString VoucherGstRouteState::roundOffLedgerName() const
{
    return slotLedgerName(m_form.draft().roundOffLedger);
}

void VoucherGstRouteState::setRoundOff(bool on)
{
    if (on == m_form.draft().roundOff)
        return;
    m_form.draft().roundOff = on;
    m_form.edited();
}

// The one rule for both listing and choosing: tax slots need a duties and taxes ledger, and the
// round-off slot needs one that the charge rule allows.
bool VoucherGstRouteState::ledgerAllowedForSlot(const QString &slot, const LedgerRow &ledger) const
{
    const VoucherLedgerRules r = m_form.rules();
    if (slot == u"cgst"_s || slot == u"sgst"_s || slot == u"igst"_s)
        return r.isDutiesAndTaxesLedger(ledger);
    if (slot == u"roundOff"_s)
        return r.isChargeLedgerAllowed(ledger);
    // A charge line takes any ledger here. An unknown slot name takes none, so its list stays
    // empty and nothing can be chosen for it.
    return slot == u"charge"_s;
}

void VoucherGstRouteState::suggestSlotLedgers(const QString &slot, const QString &text)
{
    // Lowered once before the loop, because matchesLowered is given the query in lower case. An
    // empty query filters nothing and lists the first ledgers the slot allows.
    const QString q = text.trimmed().toLower();
    QList<LedgerRow> out;
    for (const LedgerRow &l : m_form.ledgers()) {
        if (!ledgerAllowedForSlot(slot, l) || (!q.isEmpty() && !l.matchesLowered(q)))
            continue;
        out.append(l);
        // Tested right after the append, so the list stops at exactly the limit and later ledgers
        // are not examined. Matches keep the order of the ledger list and are not ranked.
        if (out.size() == VoucherLinesState::kSuggestionLimit)
            break;
    }
    // All slots share this one model. Suggesting for another slot replaces the rows, so a
    // suggestion index is valid only for the latest list.
    m_suggestions.setRows(std::move(out));
}

void VoucherGstRouteState::chooseSlotLedger(const QString &slot, int row, int suggestion)
{
    const LedgerRow *l = m_suggestions.at(suggestion);
    // The rows may have been listed for a different slot, so the rule is applied again before the
    // ledger is stored. A null row is turned away too.
    if (!l || !ledgerAllowedForSlot(slot, *l))
        return;
    if (slot == u"cgst"_s)
        m_form.draft().cgstLedger = *l;
    else if (slot == u"sgst"_s)
        m_form.draft().sgstLedger = *l;
    else if (slot == u"igst"_s)
        m_form.draft().igstLedger = *l;
    else if (slot == u"roundOff"_s)
        m_form.draft().roundOffLedger = *l;
    else if (!m_form.chargeLedger(row, *l))
        return;
    // Reached only once a ledger has been stored; a charge row that chargeLedger refuses returns
    // before this. The row argument plays no part for the other slots.
    m_form.edited();
}

// The model and this object work on the same list, which is not owned here and must outlive both.
// The function given to the model is true for a charge that is off the party side. It captures
// this object and reads m_form, which is declared before m_rows and therefore ready first.
VoucherChargesState::VoucherChargesState(Form form, QList<ChargeLine> *charges)
    : m_form(std::move(form)), m_charges(charges),
      m_rows(
          charges, [this](const ChargeLine &charge) { return !m_form.totals().onPartySide(charge); }, this)
{
}

// The pointer leads into the list's own storage, so use it at once: adding or removing a charge,
// or replacing the list, can leave it dangling. A row out of range gives null.
ChargeLine *VoucherChargesState::chargeAt(int row)
{
    return row >= 0 && row < m_charges->size() ? &(*m_charges)[row] : nullptr;
}

void VoucherChargesState::resetRows()
{
    m_rows.reset();
}

void VoucherChargesState::touched(int row)
{
    m_rows.touched(row);
}

QString VoucherChargesState::chargesHint() const
{
    // The two sides swap with the voucher type: a credit adds to a sales bill, while a debit adds
    // to the others.
    return m_form.totals().isSalesType()
               ? u"Cr for extra credits (freight, packing, split sales) or Dr for deductions (TDS withheld, "
                 u"discount, advance)."_s
               : u"Dr for extra debits (freight, expenses) or Cr for deductions (discount received, refund)."_s;
}

void VoucherChargesState::addCharge(bool isDebit)
{
    m_rows.append(isDebit);
    m_form.edited();
}

void VoucherChargesState::removeCharge(int row)
{
    // A row out of range neither reaches the model nor counts as an edit.
    if (!chargeAt(row))
        return;
    m_rows.remove(row);
    m_form.edited();
}

void VoucherChargesState::setChargeSide(int row, bool isDebit)
{
    ChargeLine *c = chargeAt(row);
    if (!c || c->isDebit == isDebit)
        return;
    c->isDebit = isDebit;
    // Tested after the switch, because the answer depends on the new side. A charge that lands on
    // the party side loses its taxable tick, and switching back does not restore it.
    if (m_form.totals().onPartySide(*c))
        c->includeInTaxable = false;
    m_rows.touched(row);
    m_form.edited();
}

void VoucherChargesState::setChargeAmount(int row, const QString &text)
{
    ChargeLine *c = chargeAt(row);
    // Shaped before the comparison, so a keystroke that the filter drops neither touches the row
    // nor counts as an edit.
    const QString kept = numberFieldText(text, VoucherEntryPolicy::kChargeDecimals);
    if (!c || kept == c->amountText)
        return;
    c->amountText = kept;
    m_rows.touched(row);
    m_form.edited();
}

void VoucherChargesState::setChargeIncluded(int row, bool included)
{
    ChargeLine *c = chargeAt(row);
    if (!c || c->includeInTaxable == included)
        return;
    c->includeInTaxable = included;
    m_rows.touched(row);
    m_form.edited();
}

VoucherPromptCardState::VoucherPromptCardState(AddVoucherScreenState &form) : m_form(form)
{
    // Refreshes prompt and promptStatus; the review property has a notify signal of its own. As in
    // the item table, the form must outlive this object.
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
