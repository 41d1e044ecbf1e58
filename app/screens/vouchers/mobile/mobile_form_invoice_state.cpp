/*
 * Edits the invoice side of the draft, which is its item lines, the amount without a stock item
 * and the extra ledger lines, and builds the subtitles from them. The two row models work on the
 * draft's own lists and ask the form's totals for what they cannot tell from a line alone. A field
 * edit checks the row, writes to the draft, refreshes that row and then calls m_form.touch().
 * Stock is picked in two steps: openStockSheet() gives the sheet the line to fill, and pickStock()
 * later reads that line back and passes it to takeStock().
 */
#include "screens/vouchers/mobile/mobile_form_invoice_state.h"

#include "screens/vouchers/mobile/mobile_form_core.h"
#include "screens/vouchers/mobile/mobile_stock_sheet_state.h"
#include "services/voucher_entry/voucher_totals.h"

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

// The callbacks hold the form by reference and call totals() each time, so their answers follow
// the draft as it stands, and the form must outlive the models. The charges callback is true for
// lines that are not on the party's side, the ones whose GST-base flag setChargeSide() leaves
// alone.
MobileFormInvoiceState::MobileFormInvoiceState(MobileFormCore &form, MobileStockSheetState &stockSheet)
    : m_form(form), m_stockSheet(stockSheet),
      m_items(
          &form.draft.itemLines, &form.masters.godowns,
          [&form](const ItemLine &line) { return form.totals().lineRate(line); }, this),
      m_charges(
          &form.draft.chargeLines, [&form](const ChargeLine &c) { return !form.totals().onPartySide(c); },
          this)
{
}

// Lines with no stock item picked yet are left out: three cards with two items picked count as 2.
int MobileFormInvoiceState::stockLineCount() const
{
    int n = 0;
    for (const ItemLine &line : m_form.draft.itemLines)
        n += line.hasStockItem() ? 1 : 0;
    return n;
}

QString MobileFormInvoiceState::itemsSubtitle() const
{
    return QString::number(stockLineCount()) + u" · "_s +
           rupeeText(groupedMoney(m_form.totals().subtotalItems()));
}

QString MobileFormInvoiceState::byItemSubtitle() const
{
    const int n = stockLineCount();
    if (n == 0)
        return u"Pick stock items with qty & rate"_s;
    return QString::number(n) + u" item(s) · "_s + rupeeText(groupedMoney(m_form.totals().subtotalItems()));
}

QString MobileFormInvoiceState::byAmountSubtitle() const
{
    const double amount = m_form.draft.directAmount();
    // An amount of zero shows the prompt, just like an empty field.
    return amount > 0 ? rupeeText(groupedMoney(amount)) : u"Enter taxable amount (no stock item)"_s;
}

bool MobileFormInvoiceState::canDuplicate() const
{
    return !m_form.draft.itemLines.isEmpty();
}

QStringList MobileFormInvoiceState::godownNames() const
{
    QStringList names;
    for (const GodownRow &g : m_form.masters.godowns)
        names << g.name;
    return names;
}

QString MobileFormInvoiceState::godownLabel() const
{
    return m_form.masters.godowns.isEmpty() ? u"No godown synced"_s : u"Godown"_s;
}

QString MobileFormInvoiceState::directAmountText() const
{
    return m_form.draft.directAmountText;
}

QString MobileFormInvoiceState::chargesHint() const
{
    return m_form.totals().isSalesType()
               ? u"Cr for extra credits (freight, packing, split sales) or Dr for deductions (TDS withheld, discount, advance)."_s
               : u"Dr for extra debits (freight, expenses) or Cr for deductions (discount received, refund)."_s;
}

QString MobileFormInvoiceState::ledgersSubtitle() const
{
    const QList<ChargeLine> &lines = m_form.draft.chargeLines;
    if (lines.isEmpty())
        return u"Freight, TDS, discount, split sales…"_s;
    // A row counts as filled only with both a ledger and an amount above 0. Three rows that have
    // ledgers but no amounts read "3 row(s) · tap to fill"; once one of them gets an amount, the
    // text is "1 ledger(s) added".
    int filled = 0;
    for (const ChargeLine &c : lines)
        filled += c.ledger && c.amount() > 0 ? 1 : 0;
    if (filled == 0)
        return QString::number(lines.size()) + u" row(s) · tap to fill"_s;
    return QString::number(filled) + u" ledger(s) added"_s;
}

void MobileFormInvoiceState::addItem()
{
    m_items.append(ItemLine());
    m_form.touch();
}

void MobileFormInvoiceState::duplicateItem()
{
    if (m_form.draft.itemLines.isEmpty())
        return;
    m_items.append(m_form.draft.itemLines.last());
    m_form.touch();
}

void MobileFormInvoiceState::removeItem(int row)
{
    // The last remaining item card cannot be removed.
    if (m_form.draft.itemLines.size() < 2)
        return;
    m_items.remove(row);
    m_form.touch();
}

QString MobileFormInvoiceState::setQuantity(int row, const QString &typed)
{
    QList<ItemLine> &lines = m_form.draft.itemLines;
    if (row < 0 || row >= lines.size())
        return QString();
    lines[row].quantityText = numberFieldText(typed, VoucherEntryPolicy::kQuantityDecimals);
    m_items.touched(row);
    m_form.touch();
    return lines[row].quantityText;
}

QString MobileFormInvoiceState::setRate(int row, const QString &typed)
{
    QList<ItemLine> &lines = m_form.draft.itemLines;
    if (row < 0 || row >= lines.size())
        return QString();
    lines[row].rateText = numberFieldText(typed, VoucherEntryPolicy::kQuantityDecimals);
    m_items.touched(row);
    m_form.touch();
    return lines[row].rateText;
}

void MobileFormInvoiceState::setGodown(int row, int godown)
{
    QList<ItemLine> &lines = m_form.draft.itemLines;
    const QList<GodownRow> &godowns = m_form.masters.godowns;
    // The godown comes as an index into the same list, in the same order, as godownNames(). The
    // line stores the guid, so it does not depend on that order afterwards.
    if (row < 0 || row >= lines.size() || godown < 0 || godown >= godowns.size())
        return;
    lines[row].godownGuid = godowns[godown].godownGuid;
    m_items.touched(row);
    m_form.touch();
}

void MobileFormInvoiceState::openStockSheet(int row)
{
    m_stockSheet.open(row, m_form.masters.stockItems);
}

void MobileFormInvoiceState::pickStock(int shownRow)
{
    // Two different indexes meet here: shownRow is a position in the sheet, while
    // m_stockSheet.line() is the draft line the sheet was opened for. A position with no stock
    // behind it changes nothing.
    if (const StockRow *stock = m_stockSheet.at(shownRow))
        takeStock(m_stockSheet.line(), *stock);
}

void MobileFormInvoiceState::takeStock(int row, const StockRow &stock)
{
    QList<ItemLine> &lines = m_form.draft.itemLines;
    if (row < 0 || row >= lines.size())
        return;
    ItemLine &line = lines[row];
    takeStockItem(line, stock);
    // Runs after takeStockItem(), so it sees the rate as that call left it. With an MRP of 250 a
    // rate of 0 becomes "250.00", while a rate of 240 stays.
    if (stock.mrpRate > 0 && line.rate() == 0)
        line.rateText = QString::number(stock.mrpRate, 'f', 2);
    // With two or more godowns the choice is left to the user, and a godown already set is kept.
    if (line.godownGuid.isEmpty() && m_form.masters.godowns.size() == 1)
        line.godownGuid = m_form.masters.godowns.first().godownGuid;
    m_items.touched(row);
    m_form.touch();
}

QString MobileFormInvoiceState::setDirectAmount(const QString &typed)
{
    const QString kept = numberFieldText(typed, m_form.policy.amountDecimals);
    // Typing that leaves the kept text as it was does not touch the form. The kept text is
    // returned either way, so the field can drop what was refused.
    if (kept != m_form.draft.directAmountText) {
        m_form.draft.directAmountText = kept;
        m_form.touch();
    }
    return kept;
}

void MobileFormInvoiceState::addCharge(bool isDebit)
{
    m_charges.append(isDebit);
    m_form.touch();
}

void MobileFormInvoiceState::removeCharge(int row)
{
    m_charges.remove(row);
    m_form.touch();
}

void MobileFormInvoiceState::setChargeSide(int row, bool isDebit)
{
    QList<ChargeLine> &lines = m_form.draft.chargeLines;
    if (row < 0 || row >= lines.size())
        return;
    lines[row].isDebit = isDebit;
    // Moved to the party's side it is a deduction, which is never part of the GST base.
    if (m_form.totals().onPartySide(lines[row]))
        lines[row].includeInTaxable = false;
    m_charges.touched(row);
    m_form.touch();
}

QString MobileFormInvoiceState::setChargeAmount(int row, const QString &typed)
{
    QList<ChargeLine> &lines = m_form.draft.chargeLines;
    if (row < 0 || row >= lines.size())
        return QString();
    lines[row].amountText = numberFieldText(typed, m_form.policy.amountDecimals);
    m_charges.touched(row);
    m_form.touch();
    return lines[row].amountText;
}

void MobileFormInvoiceState::setChargeIncluded(int row, bool included)
{
    QList<ChargeLine> &lines = m_form.draft.chargeLines;
    if (row < 0 || row >= lines.size())
        return;
    lines[row].includeInTaxable = included;
    m_charges.touched(row);
    m_form.touch();
}

// Refreshes the row but, unlike the other charge setters, does not call m_form.touch(), so that is
// left to the caller.
void MobileFormInvoiceState::setChargeLedger(int row, const LedgerRow &ledger)
{
    QList<ChargeLine> &lines = m_form.draft.chargeLines;
    if (row < 0 || row >= lines.size())
        return;
    lines[row].ledger = ledger;
    m_charges.touched(row);
}

void MobileFormInvoiceState::reset()
{
    m_items.reset();
    m_charges.reset();
}

// The rate shown on an item card comes from the form's totals, so it can change without any edit
// to the item itself. The charge rows are not refreshed here.
void MobileFormInvoiceState::touchedAll()
{
    m_items.touchedAll();
}

} // namespace zuvo
