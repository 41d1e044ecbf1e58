/*
 * Supplies the phone wizard's search sheet, its line lists with the item editor, and its review
 * page, all working on the one draft and masters the wizard screen owns. Lists are built afresh
 * from that state on each read, and the page answers with row positions. A change to the draft
 * ends in the wizard's touch(), while a change to a sheet's own state only emits that part's
 * changed(). The item editor works on a separate copy, which reaches the draft when it is saved.
 * Totals and tax figures come from the voucher engine under the phone policy.
 */
#include "screens/vouchers/mobile/mobile_add_voucher_wizard_parts.h"

#include "screens/vouchers/mobile/mobile_add_voucher_wizard_screen_state.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_totals.h"
#include "utils/clock.h"
#include "utils/decimal_round.h"
#include "widgets/message_helper.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

namespace {

// The single source of the policy for this code, so lists, totals and review checks cannot work
// from different rules.
const VoucherEntryPolicy &phonePolicy()
{
    return VoucherEntryPolicy::mobileWizard();
}

// The order matters within one sheet opening: all() hands out positions in this list and apply()
// reads the text back by position.
const QStringList &billTypes()
{
    static const QStringList types{u"New Ref"_s, u"Agst Ref"_s, u"On Account"_s, u"Advance"_s};
    return types;
}

// "entry:3" gives 3; -1 for another kind.
int indexedKind(const QString &kind, QStringView prefix)
{
    // The colon in the prefix keeps similar kinds apart: "entryBill:2" does not start with
    // "entry:".
    if (!kind.startsWith(prefix))
        return -1;
    bool ok = false;
    const int i = kind.mid(prefix.size()).toInt(&ok);
    // A tail that is no number, as in "entry:x", gives -1. Callers test for 0 or more, which also
    // turns down a negative index.
    return ok ? i : -1;
}

QVariantMap rowMap(std::initializer_list<std::pair<QString, QVariant>> values)
{
    QVariantMap out;
    for (const auto &[k, v] : values)
        out.insert(k, v);
    return out;
}

// Fixed to English, so the month name does not follow the device's language: 5 April 2024 reads
// 05-Apr-2024.
QString wizardDay(const QDate &date)
{
    return QLocale(QLocale::English).toString(date, u"dd-MMM-yyyy"_s);
}

} // namespace

// ---- The search sheet --------------------------------------------------------------------------

MobileWizardSheet::MobileWizardSheet(MobileAddVoucherWizardScreenState &wizard) : m_wizard(wizard) {}

void MobileWizardSheet::setSearch(const QString &text)
{
    if (m_search == text)
        return;
    m_search = text;
    emit changed();
}

// Lists the choices for the open kind before the search is applied. Each row carries its source,
// the position in the unfiltered list it came from, so filtering cannot shift what apply() stores:
// if only the third ledger is kept, the single row still has source 2.
QList<MobileWizardSheet::Row> MobileWizardSheet::all() const
{
    const WizardDraft &d = m_wizard.m_draft;
    const VoucherMasterSet &m = m_wizard.m_masters;
    const VoucherLedgerRules rules(d, phonePolicy());
    QList<Row> out;
    const auto texts = [&out](const QStringList &options) {
        for (int i = 0; i < options.size(); ++i)
            out.append({options[i], QString(), i});
    };
    // Walks the masters by index because that index becomes the row's source. With partyLine the
    // subtitle also gets the bill-wise mark and the GSTIN, and since matching() searches
    // subtitles, a party can be found by its GSTIN.
    const auto ledgers = [&](const std::function<bool(const LedgerRow &)> &keep, bool partyLine) {
        for (int i = 0; i < m.ledgers.size(); ++i) {
            const LedgerRow &l = m.ledgers[i];
            if (!keep(l))
                continue;
            QString sub = l.parent;
            if (partyLine) {
                if (l.billWise)
                    sub += u" · bill-wise"_s;
                if (const OptText gstin = cleanString(l.gstin))
                    sub += u" · "_s + *gstin;
            }
            out.append({l.name, sub, i});
        }
    };
    const auto any = [](const LedgerRow &) { return true; };
    if (m_kind == u"voucherType") {
        for (int i = 0; i < m.voucherTypes.size(); ++i) {
            const VoucherTypeRow &t = m.voucherTypes[i];
            // Only types of the draft's category are offered, compared without regard to case, so
            // "sales" matches "Sales".
            if (t.primaryType.compare(d.category, Qt::CaseInsensitive) == 0)
                out.append({t.name, t.primaryType + u" · "_s + t.numberingMethod + u" numbering"_s, i});
        }
    } else if (m_kind == u"party") {
        ledgers([&rules](const LedgerRow &l) { return rules.isInvoicePartyLedger(l); }, true);
    } else if (m_kind == u"salesLedger") {
        ledgers([&rules](const LedgerRow &l) { return rules.isInvoiceAccountLedger(l); }, false);
    } else if (m_kind == u"cgst" || m_kind == u"sgst" || m_kind == u"igst") {
        ledgers([&rules](const LedgerRow &l) { return rules.isDutiesAndTaxesLedger(l); }, false);
    } else if (m_kind == u"roundOff") {
        // Round-off is the one ledger field here with no rule, so the whole ledger list is
        // offered.
        ledgers(any, false);
    } else if (m_kind == u"placeOfSupply") {
        texts(placesOfSupply());
    } else if (m_kind == u"gstRegType") {
        texts(phonePolicy().gstRegistrationTypes);
    } else if (m_kind == u"gstRate") {
        texts(phonePolicy().directGstRates);
    } else if (const int e = indexedKind(m_kind, u"entryBill:"); e >= 0) {
        texts(billTypes());
    } else if (const int e = indexedKind(m_kind, u"entry:"); e >= 0 && e < d.entries.size()) {
        // The side of the line decides which ledgers may stand on it, so flipping a line changes
        // what this list offers.
        const bool debit = d.entries[e].isDebit;
        ledgers(
            [&rules, debit](const LedgerRow &l) { return rules.isGenericLedgerAllowedForEntry(l, debit); },
            false);
    } else if (indexedKind(m_kind, u"charge:") >= 0) {
        ledgers([&rules](const LedgerRow &l) { return rules.isChargeLedgerAllowed(l); }, false);
    }
    // A closed sheet has an empty kind, which matches no branch and gives an empty list.
    return out;
}

// Both rows() and pick() go through this filter, so the position the page shows is the position
// that gets picked. A blank search keeps all rows, and the order of the source list is preserved.
QList<MobileWizardSheet::Row> MobileWizardSheet::matching() const
{
    const QString needle = m_search.trimmed().toLower();
    QList<Row> out;
    for (const Row &r : all())
        if (needle.isEmpty() || r.title.toLower().contains(needle) || r.subtitle.toLower().contains(needle))
            out.append(r);
    return out;
}

QVariantList MobileWizardSheet::rows() const
{
    QVariantList out;
    if (!isOpen())
        return out;
    // The source index is left out of the map: the page answers with the row's position, and
    // pick() finds the source again.
    for (const Row &r : matching())
        out.append(rowMap({{u"title"_s, r.title}, {u"subtitle"_s, r.subtitle}}));
    return out;
}

QString MobileWizardSheet::emptyText() const
{
    return u"Nothing matches \"%1\"."_s.arg(m_search.trimmed().toLower());
}

// The kind is checked before anything is stored, so an unknown kind, or an entry index past the
// last line, leaves the sheet as it was.
void MobileWizardSheet::openFor(const QString &kind)
{
    const WizardDraft &d = m_wizard.m_draft;
    static const QHash<QString, QString> titles{{u"voucherType"_s, u"Voucher type"_s},
                                                {u"party"_s, u"Party ledger"_s},
                                                {u"placeOfSupply"_s, u"Place of supply"_s},
                                                {u"gstRegType"_s, u"GST registration type"_s},
                                                {u"gstRate"_s, u"GST rate"_s},
                                                {u"cgst"_s, u"CGST ledger"_s},
                                                {u"sgst"_s, u"SGST ledger"_s},
                                                {u"igst"_s, u"IGST ledger"_s},
                                                {u"roundOff"_s, u"Round-off ledger"_s}};
    if (kind == u"salesLedger") {
        m_title = m_wizard.display(u"salesLabel"_s);
    } else if (const int e = indexedKind(kind, u"entry:"); e >= 0) {
        // The title needs the line's side, so the index has to be inside the list before it is
        // used.
        if (e >= d.entries.size())
            return;
        m_title = d.entries[e].isDebit ? u"Debit ledger"_s : u"Credit ledger"_s;
    } else if (indexedKind(kind, u"entryBill:") >= 0) {
        m_title = u"Bill type"_s;
    } else if (indexedKind(kind, u"charge:") >= 0) {
        m_title = u"Charge ledger"_s;
    } else if (titles.contains(kind)) {
        m_title = titles.value(kind);
    } else {
        return;
    }
    m_kind = kind;
    m_search.clear();
    // all() reads m_kind, so the kind is set first and taken back when the company has no type of
    // this category. The user then gets a warning instead of an empty sheet.
    if (kind == u"voucherType" && all().isEmpty()) {
        m_kind.clear();
        MessageHelper::showWarning(u"No %1 voucher type found in this company."_s.arg(d.category));
        return;
    }
    emit changed();
}

void MobileWizardSheet::dismiss()
{
    m_kind.clear();
    m_search.clear();
    emit changed();
}

void MobileWizardSheet::pick(int row)
{
    // Has to be built while the search text is still set, since the row counts within the filtered
    // list.
    const QList<Row> rows = matching();
    if (row < 0 || row >= rows.size())
        return;
    // apply() reads m_kind to know which field to fill, so the kind is cleared only afterwards.
    // The wizard's touch() comes last, when both draft and sheet are settled.
    apply(rows[row].source);
    m_kind.clear();
    m_search.clear();
    m_wizard.touch();
}

// Writes the choice into the field named by m_kind. Master rows are read with value(), which gives
// a default row instead of failing when the index is out of range. Ledger fields and charges keep
// a copy of the whole row, an entry only the GUID, and a party goes through the wizard, which
// applies more than the ledger itself.
void MobileWizardSheet::apply(int source)
{
    WizardDraft &d = m_wizard.m_draft;
    const VoucherMasterSet &m = m_wizard.m_masters;
    const auto ledger = [&m, source] { return m.ledgers.value(source); };
    if (m_kind == u"voucherType")
        d.voucherType = m.voucherTypes.value(source);
    else if (m_kind == u"party")
        m_wizard.applyPartyLedger(ledger());
    else if (m_kind == u"salesLedger")
        d.salesLedger = ledger();
    else if (m_kind == u"cgst")
        d.cgstLedger = ledger();
    else if (m_kind == u"sgst")
        d.sgstLedger = ledger();
    else if (m_kind == u"igst")
        d.igstLedger = ledger();
    else if (m_kind == u"roundOff")
        d.roundOffLedger = ledger();
    else if (m_kind == u"placeOfSupply")
        d.placeOfSupply = placesOfSupply().value(source);
    else if (m_kind == u"gstRegType")
        d.gstRegType = phonePolicy().gstRegistrationTypes.value(source);
    else if (m_kind == u"gstRate")
        d.directGstRate = readNumber(phonePolicy().directGstRates.value(source));
    else if (const int e = indexedKind(m_kind, u"entryBill:"); e >= 0 && e < d.entries.size())
        d.entries[e].billType = billTypes().value(source);
    else if (const int e = indexedKind(m_kind, u"entry:"); e >= 0 && e < d.entries.size())
        d.entries[e].ledgerGuid = ledger().ledgerGuid;
    else if (const int c = indexedKind(m_kind, u"charge:"); c >= 0 && c < d.chargeLines.size())
        d.chargeLines[c].ledger = ledger();
}

// ---- Lines -------------------------------------------------------------------------------------

MobileWizardLines::MobileWizardLines(MobileAddVoucherWizardScreenState &wizard) : m_wizard(wizard) {}

QVariantList MobileWizardLines::entries() const
{
    const WizardDraft &d = m_wizard.m_draft;
    QVariantList out;
    for (const SingleBillEntryModel &e : d.entries) {
        // An entry holds only the GUID, so name and bill-wise flag are looked up on each read.
        // With no match the name is empty and the flag false.
        const std::optional<LedgerRow> ledger = ledgerByGuid(m_wizard.m_masters.ledgers, e.ledgerGuid);
        // The removable flag follows the rule of removeEntry: with two lines none can go, with
        // three any one can.
        out.append(rowMap({{u"debit"_s, e.isDebit},
                           {u"ledger"_s, ledger ? ledger->name : QString()},
                           {u"billWise"_s, ledger && ledger->billWise},
                           {u"billType"_s, e.billType},
                           {u"billName"_s, e.billName},
                           {u"amount"_s, e.amountText},
                           {u"removable"_s, d.entries.size() > 2}}));
    }
    return out;
}

QVariantList MobileWizardLines::items() const
{
    const WizardDraft &d = m_wizard.m_draft;
    // Built once for the whole loop, because a line's GST rate is asked of the voucher as a whole.
    const VoucherTotals totals(d, phonePolicy());
    QVariantList out;
    for (int i = 0; i < d.itemLines.size(); ++i) {
        const ItemLine &l = d.itemLines[i];
        const std::optional<GodownRow> godown = godownByGuid(m_wizard.m_masters.godowns, l.godownGuid);
        // An HSN of blanks only counts as none, the same test the review check uses.
        const QString meta = (l.hsn.trimmed().isEmpty() ? u"no HSN"_s : u"HSN "_s + l.hsn) + u"  ·  "_s +
                             (l.unit.isEmpty() ? u"—"_s : l.unit) + u"  ·  GST "_s +
                             VoucherWizardSteps::rateText(totals.lineRate(l));
        // Step flags are kept per field, with keys such as "item:2:qty" for the third line. Any
        // one of the four marks the whole card.
        bool flagged = false;
        for (const char *part : {"stock", "qty", "rate", "godown"})
            flagged = flagged || m_wizard.flagged(u"item:%1:%2"_s.arg(i).arg(QLatin1String(part)));
        out.append(rowMap({{u"name"_s, l.stockItemName},
                           {u"meta"_s, meta},
                           {u"qtyRate"_s, VoucherWizardSteps::quantityText(l.quantity()) + u" × "_s +
                                              QString::number(l.rate(), 'f', 2)},
                           {u"amount"_s, money(VoucherTotals::lineValue(l))},
                           {u"godown"_s, godown ? godown->name : u"Select godown"_s},
                           {u"noGodown"_s, l.godownGuid.isEmpty()},
                           {u"flagged"_s, flagged}}));
    }
    return out;
}

QVariantList MobileWizardLines::charges() const
{
    const WizardDraft &d = m_wizard.m_draft;
    const VoucherTotals totals(d, phonePolicy());
    QVariantList out;
    for (const ChargeLine &c : d.chargeLines) {
        // The chip names the side the charge is posted on, so a purchase's freight reads "Adds (Dr)".
        const QString side =
            (totals.onPartySide(c) ? u"Reduces"_s : u"Adds"_s) + (c.isDebit ? u" (Dr)"_s : u" (Cr)"_s);
        out.append(rowMap({{u"ledger"_s, c.ledger ? c.ledger->name : QString()},
                           {u"side"_s, side},
                           {u"inGst"_s, c.includeInTaxable},
                           {u"gst"_s, c.includeInTaxable ? u"IN GST BASE"_s : u"OUTSIDE GST"_s},
                           {u"amount"_s, c.amountText}}));
    }
    return out;
}

// Gives one row per tax rate, marked as bucket and carrying its base, followed by four total rows
// without a base. The page tells the two kinds apart by these keys.
QVariantList MobileWizardLines::taxRows() const
{
    const WizardDraft &d = m_wizard.m_draft;
    const VoucherTotals totals(d, phonePolicy());
    QVariantList out;
    for (const TaxRateRow &r : totals.rateRows())
        out.append(rowMap({{u"label"_s, VoucherWizardSteps::rateText(r.rate)},
                           {u"base"_s, money(r.taxable)},
                           {u"value"_s, money(r.tax)},
                           {u"bucket"_s, true}}));
    const auto total = [&out](const QString &label, double value, bool strong) {
        out.append(rowMap({{u"label"_s, label}, {u"value"_s, money(value)}, {u"strong"_s, strong}}));
    };
    total(u"Taxable value"_s, totals.taxableTotal(), false);
    // The label follows the supply: within one state the tax is CGST plus SGST, otherwise IGST.
    // The figure is the full GST in both cases.
    total(totals.isIntraState() ? u"CGST + SGST"_s : u"IGST"_s, totals.gstTotal(), false);
    total(u"Invoice total"_s, totals.roundedTotal(), true);
    total(u"Round off"_s, totals.roundOffDelta(), false);
    return out;
}

void MobileWizardLines::addEntry(bool debit)
{
    m_wizard.m_draft.entries.append(SingleBillEntryModel(debit));
    m_wizard.touch();
}

void MobileWizardLines::removeEntry(int index)
{
    auto &entries = m_wizard.m_draft.entries;
    // A ledger voucher needs at least a debit and a credit line, so the list never shrinks below
    // two here. The bounds test must come before removeAt, which does not accept an index outside
    // the list.
    if (entries.size() <= 2 || index < 0 || index >= entries.size())
        return;
    entries.removeAt(index);
    m_wizard.touch();
}

void MobileWizardLines::flipEntry(int index)
{
    auto &entries = m_wizard.m_draft.entries;
    if (index < 0 || index >= entries.size())
        return;
    entries[index].isDebit = !entries[index].isDebit;
    m_wizard.touch();
}

// Unlike ledger lines, items may be removed down to none; the review then reads "No items".
void MobileWizardLines::removeItem(int index)
{
    auto &lines = m_wizard.m_draft.itemLines;
    if (index < 0 || index >= lines.size())
        return;
    lines.removeAt(index);
    m_wizard.touch();
}

// A sales voucher starts the charge on credit and a purchase on debit, which charges() shows as
// "Adds (Cr)" and "Adds (Dr)".
void MobileWizardLines::addCharge()
{
    // A new charge starts off the party's side: it adds to the invoice.
    m_wizard.m_draft.chargeLines.append(
        ChargeLine(!VoucherTotals(m_wizard.m_draft, phonePolicy()).isSalesType()));
    m_wizard.touch();
    // The charge must be in the list before its sheet opens, because the kind names it by
    // position: with two charges already there, the new one is "charge:2". Dismissing the sheet
    // keeps the line, without a ledger.
    m_wizard.m_sheet.openFor(u"charge:%1"_s.arg(m_wizard.m_draft.chargeLines.size() - 1));
}

void MobileWizardLines::removeCharge(int index)
{
    auto &charges = m_wizard.m_draft.chargeLines;
    if (index < 0 || index >= charges.size())
        return;
    charges.removeAt(index);
    m_wizard.touch();
}

void MobileWizardLines::flipChargeSide(int index)
{
    auto &charges = m_wizard.m_draft.chargeLines;
    if (index < 0 || index >= charges.size())
        return;
    // Only the posting side changes; the amount text stays as typed, and the chip switches between
    // "Adds" and "Reduces".
    charges[index].isDebit = !charges[index].isDebit;
    m_wizard.touch();
}

void MobileWizardLines::flipChargeGst(int index)
{
    auto &charges = m_wizard.m_draft.chargeLines;
    if (index < 0 || index >= charges.size())
        return;
    // Moves the charge into or out of the value GST is worked out on, so the tax and the invoice
    // total can change with it.
    charges[index].includeInTaxable = !charges[index].includeInTaxable;
    m_wizard.touch();
}

QString MobileWizardLines::stockMeta(const StockRow &row) const
{
    const VoucherTotals totals(m_wizard.m_draft, phonePolicy());
    // Shows the rate that would apply to this voucher: an item with CGST 9 and SGST 9 shows 18
    // within the state, and its own IGST rate outside it.
    const double rate = totals.isIntraState() ? row.cgstRate + row.sgstRate : row.igstRate;
    QString meta = row.unit.isEmpty() ? u"no unit"_s : row.unit;
    meta += u"  ·  HSN "_s + row.hsn.value_or(u"—"_s);
    return meta + u"  ·  GST "_s + VoucherWizardSteps::rateText(rate);
}

// Used for the list shown and again for the row picked, so positions agree. The search looks in
// the item's name and HSN, and an empty search gives the whole item master.
QList<StockRow> MobileWizardLines::sheetMatches() const
{
    const QString needle = m_sheet.search.trimmed().toLower();
    QList<StockRow> out;
    for (const StockRow &s : m_wizard.m_masters.stockItems)
        if (needle.isEmpty() || s.name.toLower().contains(needle) ||
            s.hsn.value_or(QString()).toLower().contains(needle))
            out.append(s);
    return out;
}

// The amount is worked out from the texts in the sheet while the user types, before any line
// exists: quantity 2 at rate 150 shows 300. An index of 0 or more means an existing line is being
// edited.
QVariantMap MobileWizardLines::itemSheet() const
{
    const ItemSheet &s = m_sheet;
    const bool editing = s.index >= 0;
    const std::optional<GodownRow> godown = godownByGuid(m_wizard.m_masters.godowns, s.godownGuid);
    return rowMap(
        {{u"open"_s, s.open},
         {u"editing"_s, editing},
         {u"title"_s, editing ? u"Edit item"_s : u"Add item"_s},
         {u"saveText"_s, editing ? u"Save item"_s : u"Add item"_s},
         {u"picked"_s, s.stock.has_value()},
         {u"name"_s, s.stock ? s.stock->name : QString()},
         {u"meta"_s, s.stock ? stockMeta(*s.stock) : QString()},
         {u"quantityLabel"_s,
          s.stock && !s.stock->unit.isEmpty() ? u"Quantity ("_s + s.stock->unit + u')' : u"Quantity"_s},
         {u"search"_s, s.search},
         {u"quantity"_s, s.quantity},
         {u"rate"_s, s.rate},
         {u"godown"_s, godown ? godown->name : QString()},
         {u"amount"_s, money(readNumber(s.quantity) * readNumber(s.rate))}});
}

QVariantList MobileWizardLines::itemSheetStock() const
{
    QVariantList out;
    // The stock list is shown only until an item is picked; changeItemSheetStock brings it back.
    if (!m_sheet.open || m_sheet.stock)
        return out;
    for (const StockRow &s : sheetMatches())
        out.append(rowMap({{u"title"_s, s.name}, {u"subtitle"_s, stockMeta(s)}}));
    return out;
}

QVariantList MobileWizardLines::godowns() const
{
    QVariantList out;
    for (const GodownRow &g : m_wizard.m_masters.godowns)
        out.append(rowMap({{u"guid"_s, g.godownGuid}, {u"name"_s, g.name}}));
    return out;
}

// An index inside the list opens that line for editing, and any other value, such as -1, opens a
// blank sheet for a new one.
void MobileWizardLines::openItemSheet(int index)
{
    const WizardDraft &d = m_wizard.m_draft;
    const QList<GodownRow> &godowns = m_wizard.m_masters.godowns;
    // Filled as a fresh local and then assigned whole, so nothing typed in an earlier opening
    // carries over.
    ItemSheet s;
    s.open = true;
    if (index >= 0 && index < d.itemLines.size()) {
        const ItemLine &line = d.itemLines[index];
        s.index = index;
        // The line keeps only the item's GUID and copied details, so the master row is looked up
        // again. If it is not found, the sheet opens on the stock list.
        s.stock = stockByGuid(m_wizard.m_masters.stockItems, line.stockItemGuid);
        s.godownGuid = line.godownGuid;
        // A quantity or rate of zero is left blank rather than shown as 0, and a later item pick
        // can then fill it.
        if (line.quantity() > 0)
            s.quantity = VoucherWizardSteps::quantityText(line.quantity());
        if (line.rate() > 0)
            s.rate = QString::number(line.rate(), 'f', 2);
    }
    // With a single godown there is nothing to choose, so it is filled in. With two or more the
    // field stays empty until the user picks one.
    if (s.godownGuid.isEmpty() && godowns.size() == 1)
        s.godownGuid = godowns.first().godownGuid;
    m_sheet = s;
    emit changed();
}

void MobileWizardLines::setItemSheetSearch(const QString &text)
{
    m_sheet.search = text;
    emit changed();
}

void MobileWizardLines::pickItemSheetStock(int row)
{
    const QList<StockRow> rows = sheetMatches();
    if (row < 0 || row >= rows.size())
        return;
    m_sheet.stock = rows[row];
    // The item's MRP only fills a blank rate. A rate already in the field, typed or left from an
    // earlier pick, stays.
    if (m_sheet.rate.trimmed().isEmpty() && rows[row].mrpRate > 0)
        m_sheet.rate = QString::number(rows[row].mrpRate, 'f', 2);
    if (m_sheet.quantity.trimmed().isEmpty())
        m_sheet.quantity = u"1"_s;
    emit changed();
}

// Quantity, rate and godown are kept, so only the item is chosen again, and the cleared search
// shows the whole list.
void MobileWizardLines::changeItemSheetStock()
{
    m_sheet.stock.reset();
    m_sheet.search.clear();
    emit changed();
}

void MobileWizardLines::setItemSheetGodown(const QString &guid)
{
    m_sheet.godownGuid = guid;
    emit changed();
}

void MobileWizardLines::setItemSheetText(const QString &which, const QString &text)
{
    // Typed text is passed through numberFieldText before it is kept, so the amount in itemSheet()
    // is worked out from the kept text and not from the raw input.
    if (which == u"quantity")
        m_sheet.quantity = numberFieldText(text, 3);
    else if (which == u"rate")
        m_sheet.rate = numberFieldText(text, 3);
    emit changed();
}

// Returns false with the sheet still open and its texts kept when something is missing, and true
// once the line is in the draft.
bool MobileWizardLines::saveItemSheet()
{
    const ItemSheet &s = m_sheet;
    // The first problem in this order is the one shown. The godown must be found in the masters,
    // so a GUID that matches none is refused like an empty one. Writing !(x > 0) turns down zero,
    // negative numbers and NaN together.
    const char *problem = !s.stock                                                  ? "Item is required."
                          : !godownByGuid(m_wizard.m_masters.godowns, s.godownGuid) ? "Godown is required."
                          : !(readNumber(s.quantity) > 0)                           ? "Quantity is required."
                          : !(readNumber(s.rate) > 0)                               ? "Rate is required."
                                                                                    : nullptr;
    if (problem) {
        MessageHelper::showError(QString::fromUtf8(problem));
        return false;
    }
    WizardDraft &d = m_wizard.m_draft;
    // The index is tested against the list again at this point; if that line is no longer there,
    // the sheet's content is appended as a new line.
    const bool editing = s.index >= 0 && s.index < d.itemLines.size();
    // An edit starts from the existing line, so anything the sheet does not set is carried over.
    ItemLine line = editing ? d.itemLines[s.index] : ItemLine();
    // Name, unit, HSN and tax rates are copied from the master into the line, so the totals can be
    // worked out from the draft alone.
    line.stockItemGuid = s.stock->stockItemGuid;
    line.stockItemName = s.stock->name;
    line.unit = s.stock->unit;
    line.hsn = s.stock->hsn.value_or(QString());
    line.cgstRate = s.stock->cgstRate;
    line.sgstRate = s.stock->sgstRate;
    line.igstRate = s.stock->igstRate;
    line.godownGuid = s.godownGuid;
    line.quantityText = s.quantity.trimmed();
    line.rateText = s.rate.trimmed();
    if (editing)
        d.itemLines[s.index] = line;
    else
        d.itemLines.append(line);
    // s refers to m_sheet itself, so this reset has to follow the last use of s.
    m_sheet = ItemSheet();
    m_wizard.touch();
    return true;
}

// The draft needs no undoing, because the sheet only ever held a copy.
void MobileWizardLines::cancelItemSheet()
{
    m_sheet = ItemSheet();
    emit changed();
}

// ---- Review ------------------------------------------------------------------------------------

MobileWizardReview::MobileWizardReview(MobileAddVoucherWizardScreenState &wizard) : m_wizard(wizard) {}

QString MobileWizardReview::dateText(const QDate &date) const
{
    return wizardDay(date);
}

bool MobileWizardReview::ewayRequired() const
{
    // The qualified name is needed: inside the class the member of the same name hides the
    // engine's function.
    return voucher_entry::ewayRequired(m_wizard.m_draft, phonePolicy());
}

QVariantMap MobileWizardReview::totalCard() const
{
    const WizardDraft &d = m_wizard.m_draft;
    const auto row = [](const QString &label, double value) {
        return rowMap({{u"label"_s, label}, {u"value"_s, money(value)}});
    };
    if (m_wizard.inventoryMode()) {
        const VoucherTotals t(d, phonePolicy());
        return rowMap(
            {{u"label"_s, u"INVOICE TOTAL"_s},
             {u"subtotal"_s, money(t.subtotalItems())},
             {u"amount"_s, money(t.roundedTotal())},
             {u"rows"_s, QVariantList{row(u"Taxable value"_s, t.taxableTotal()),
                                      row(t.isIntraState() ? u"CGST + SGST"_s : u"IGST"_s, t.gstTotal()),
                                      row(u"Round off"_s, t.roundOffDelta())}}});
    }
    // The debit total stands for the voucher amount. It equals the credit total when the voucher
    // balances, and both are listed below it so a difference can be seen.
    const LedgerLineTotals t = ledgerLineTotals(d.entries);
    return rowMap({{u"label"_s, u"VOUCHER TOTAL"_s},
                   {u"amount"_s, money(t.dr)},
                   {u"rows"_s, QVariantList{row(u"Debit total"_s, t.dr), row(u"Credit total"_s, t.cr)}}});
}

QVariantList MobileWizardReview::sections() const
{
    const WizardDraft &d = m_wizard.m_draft;
    QVariantList out;
    const auto add = [&out](const QString &title, const QString &text) {
        // The step number is the count of sections added so far, so the third section leads to
        // step 2. Sections therefore have to be added in the order of the wizard's steps, with
        // none left out.
        out.append(rowMap({{u"title"_s, title}, {u"text"_s, text}, {u"step"_s, int(out.size())}}));
    };
    const QString type = d.voucherType ? d.voucherType->name : u"—"_s;
    const QString date = dateText(d.date.date());
    // A ledger voucher ends after two sections, steps 0 and 1, as the party, tax and dispatch
    // details belong to invoices.
    if (!m_wizard.inventoryMode()) {
        add(u"Voucher basics"_s, type + u'\n' + date);
        QStringList lines;
        for (const SingleBillEntryModel &e : d.entries) {
            const std::optional<LedgerRow> l = ledgerByGuid(m_wizard.m_masters.ledgers, e.ledgerGuid);
            lines << (e.isDebit ? u"Dr"_s : u"Cr"_s) + u"  "_s + (l ? l->name : u"—"_s) + u"  "_s +
                         money(e.amount());
        }
        add(u"Ledger lines"_s, lines.join(u'\n'));
        return out;
    }
    const VoucherTotals t(d, phonePolicy());
    const QString ref = d.reference.trimmed();
    add(u"Voucher basics"_s, type + u'\n' + date + (ref.isEmpty() ? QString() : u"  ·  Ref "_s + ref));
    // cleanString decides whether there is a GSTIN to show; without one, or without a party, the
    // text reads "no GSTIN".
    add(u"Party & billing"_s,
        (d.partyLedger ? d.partyLedger->name : u"—"_s) + u'\n' +
            (d.partyLedger ? cleanString(d.partyLedger->gstin).value_or(u"no GSTIN"_s) : u"no GSTIN"_s) +
            u"  ·  "_s + d.placeOfSupply.value_or(u"—"_s));
    QString items;
    // In amount-only mode the item lines are not listed, even if the draft still holds some. The
    // amount and the rate in force stand in their place.
    if (d.amountOnly) {
        items = u"Amount only — "_s + money(d.directAmount()) + u" at "_s +
                VoucherWizardSteps::rateText(t.effectiveDirectGstRate());
    } else {
        QStringList lines;
        // A line for which no item was chosen has no name and is passed over, so a list of only
        // such lines also reads "No items".
        for (const ItemLine &l : d.itemLines)
            if (!l.stockItemName.isEmpty())
                lines << l.stockItemName + u"  "_s + VoucherWizardSteps::quantityText(l.quantity()) +
                             u" × "_s + QString::number(l.rate(), 'f', 2) + u" = "_s +
                             money(VoucherTotals::lineValue(l));
        items = lines.isEmpty() ? u"No items"_s : lines.join(u'\n');
    }
    add(u"Items & amount"_s, items);
    QString taxes = (t.isIntraState() ? u"CGST + SGST"_s : u"IGST"_s) + u" on "_s + money(t.taxableTotal()) +
                    u" = "_s + money(t.gstTotal());
    // Charges are given as a count only; their amounts are on the charge cards.
    if (!d.chargeLines.isEmpty())
        taxes += u'\n' + QString::number(d.chargeLines.size()) + u" charge line(s)"_s;
    add(u"Taxes & charges"_s, taxes);
    // Blank fields are dropped before joining, so no stray separators appear: a carrier and a
    // distance of 120 give the carrier, a dot and "120 km".
    QStringList parts;
    if (!d.dispatchedThrough.trimmed().isEmpty())
        parts << d.dispatchedThrough.trimmed();
    if (!d.vehicleNo.trimmed().isEmpty())
        parts << d.vehicleNo.trimmed();
    if (!d.distance.trimmed().isEmpty())
        parts << d.distance.trimmed() + u" km"_s;
    if (!hasEwayBillInput(d, phonePolicy()))
        parts << u"E-way block empty"_s;
    add(u"Dispatch & e-way"_s, parts.join(u"  ·  "_s));
    return out;
}

// Builds the list of remarks with a pass or fail mark for each. It stops nothing itself, and a
// remark that does not apply to the voucher is left out.
QVariantList MobileWizardReview::checks() const
{
    const WizardDraft &d = m_wizard.m_draft;
    QVariantList out;
    const auto check = [&out](const QString &label, bool ok) {
        out.append(rowMap({{u"label"_s, label}, {u"ok"_s, ok}}));
    };
    if (m_wizard.inventoryMode()) {
        const VoucherTotals t(d, phonePolicy());
        const OptText gstin = d.partyLedger ? cleanString(d.partyLedger->gstin) : std::nullopt;
        // Length is the whole test: 14 or 16 characters, an empty GSTIN or no party at all gives
        // the failing row.
        if (gstin && gstin->size() == 15)
            check(u"Party GSTIN valid — 15 characters"_s, true);
        else
            check(u"Party GSTIN missing or not 15 characters"_s, false);
        // Asked only for a bill-wise party. A missing name still passes when the bill type is On
        // Account, since such an amount is not tied to a named bill.
        if (d.partyLedger && d.partyLedger->billWise) {
            const QString name = d.billName.trimmed();
            if (!name.isEmpty())
                check(u"Bill-wise reference set — "_s + d.billType + u' ' + name, true);
            else
                check(u"Bill-wise reference name missing"_s, d.billType == QLatin1String(kOnAccount));
        }
        // Gathers the items that lack an HSN or a GST rate above zero into one row, and adds no
        // row when there are none. Lines without a stock item are skipped.
        QStringList lacking;
        for (const ItemLine &l : d.itemLines)
            if (l.hasStockItem() && (l.hsn.trimmed().isEmpty() || !(t.lineRate(l) > 0)))
                lacking << (l.stockItemName.isEmpty() ? u"?"_s : l.stockItemName);
        if (!lacking.isEmpty())
            check(u"No HSN or GST rate in the item master: "_s + lacking.join(u", "_s) +
                      u" — Tally will treat this invoice as GST-incomplete"_s,
                  false);
        // A voucher that needs no e-way bill gets no row about it, rather than a passing one.
        if (ewayRequired()) {
            if (hasEwayBillInput(d, phonePolicy()))
                check(u"E-way details filled — generate the bill on the portal"_s, true);
            else
                check(u"E-way details missing — required above 50,000"_s, false);
        }
    } else {
        const LedgerLineTotals t = ledgerLineTotals(d.entries);
        check(t.balanced() ? u"Debit and Credit totals match"_s : u"Debit and Credit totals do not match"_s,
              t.balanced());
    }
    // Added in both modes: a voucher dated ahead of the current time is marked as failing.
    check(u"Voucher date "_s + dateText(d.date.date()), !datedAhead(d.date, Clock::instance().now()));
    return out;
}

} // namespace zuvo
