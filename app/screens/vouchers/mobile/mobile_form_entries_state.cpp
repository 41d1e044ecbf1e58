/*
 * Edits the Dr and Cr lines of the draft, and the bill allocations of one line at a time. Both row
 * models work on the form's own entry list, so an edit is in the draft as soon as it is written,
 * and the signals after it only refresh what is shown. Bill editing starts with openBills(), which
 * picks the line and fixes the amount to allocate. The bill methods then report through changed(),
 * and billsDone() passes the result on to the line card and the form.
 */
#include "screens/vouchers/mobile/mobile_form_entries_state.h"

#include "screens/vouchers/mobile/mobile_form_core.h"
#include "services/voucher_entry/voucher_totals.h"

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

// The models are given addresses of the form's members, so the form must outlive this object.
MobileFormEntriesState::MobileFormEntriesState(MobileFormCore &form)
    : m_form(form), m_lines(&form.draft.entries, &form.lineOpen, &form.masters.ledgers, this),
      m_bills(&form.draft.entries, this)
{
}

QString MobileFormEntriesState::subtitle() const
{
    const QList<EntryModel> &entries = m_form.draft.entries;
    int dr = 0;
    for (const EntryModel &e : entries)
        dr += e.isDebit ? 1 : 0;
    const QString counts =
        QString::number(dr) + u" Dr / "_s + QString::number(entries.size() - dr) + u" Cr"_s;
    const LedgerLineTotals t = ledgerLineTotals(entries);
    // The difference loses its sign here, so the text does not tell which side is larger. With
    // three lines, one of them a debit, the counts read "1 Dr / 2 Cr".
    if (t.balanced())
        return u"Balanced · "_s + counts + u" · "_s + rupeeText(groupedMoney(t.dr));
    return u"Diff "_s + rupeeText(groupedMoney(std::abs(t.diff()))) + u" · "_s + counts;
}

void MobileFormEntriesState::addLine(bool isDebit)
{
    m_lines.append(isDebit);
    m_form.touch();
}

void MobileFormEntriesState::removeLine(int row)
{
    // The form never holds fewer than two lines.
    if (m_form.draft.entries.size() <= 2)
        return;
    m_lines.remove(row);
    m_form.touch();
}

void MobileFormEntriesState::toggleLine(int row)
{
    if (row < 0 || row >= m_form.lineOpen.size())
        return;
    // Whether a card is open is kept in the form but is no part of the draft, so only the row is
    // refreshed.
    m_form.lineOpen[row] = !m_form.lineOpen[row];
    m_lines.touched(row);
}

QString MobileFormEntriesState::setAmount(int row, const QString &typed)
{
    QList<EntryModel> &entries = m_form.draft.entries;
    if (row < 0 || row >= entries.size())
        return QString();
    const QString kept = numberFieldText(typed, m_form.policy.amountDecimals);
    if (kept != entries[row].amountText) {
        entries[row].amountText = kept;
        m_lines.touched(row);
        m_form.touch();
    }
    return kept;
}

void MobileFormEntriesState::setLedger(int row, const QString &guid)
{
    QList<EntryModel> &entries = m_form.draft.entries;
    if (row < 0 || row >= entries.size())
        return;
    // The line's bills stay: they are still sent if the ledger is no longer bill-wise.
    entries[row].ledgerGuid = guid;
    // A guid that is not among the masters is still stored, and the line then keeps its earlier
    // name.
    if (const auto ledger = ledgerByGuid(m_form.masters.ledgers, guid))
        entries[row].ledgerName = ledger->name;
    m_lines.touched(row);
}

QString MobileFormEntriesState::billsSummary() const
{
    return u"Line: "_s + QString::number(m_billLineAmount, 'f', 2) + u" · Remaining: "_s +
           QString::number(billsRemaining(), 'f', 2);
}

QStringList MobileFormEntriesState::billTypes()
{
    return {u"New Ref"_s, u"Agst Ref"_s, u"Advance"_s, u"On Account"_s};
}

// The result is negative once the bills exceed the line: 1000 with bills of 600 and 500 leaves
// -100, and addBill() then leaves the new amount unset. With no line shown it is the whole line
// amount.
double MobileFormEntriesState::billsRemaining() const
{
    double billed = 0;
    if (const QList<BillModel> *bills = m_bills.bills())
        for (const BillModel &bill : *bills)
            billed += bill.amount();
    return m_billLineAmount - billed;
}

void MobileFormEntriesState::openBills(int row)
{
    const QList<EntryModel> &entries = m_form.draft.entries;
    if (row < 0 || row >= entries.size())
        return;
    m_billLineAmount = entries[row].amount();
    m_bills.showLine(row);
    // billsSummary() needs both the amount and the shown line's bills, so the signal waits until
    // both are set.
    emit changed();
}

void MobileFormEntriesState::addBill()
{
    if (!m_bills.bills())
        return;
    BillModel bill;
    const double remaining = billsRemaining();
    if (remaining > 0)
        bill.amountText = QString::number(remaining, 'f', 2);
    m_bills.append(bill);
    emit changed();
}

void MobileFormEntriesState::removeBill(int bill)
{
    m_bills.remove(bill);
    emit changed();
}

// The type does not enter the remaining amount, so only the bill's row is refreshed.
void MobileFormEntriesState::setBillType(int bill, const QString &type)
{
    QList<BillModel> *bills = m_bills.bills();
    if (!bills || bill < 0 || bill >= bills->size() || !billTypes().contains(type))
        return;
    (*bills)[bill].billType = type;
    m_bills.touched(bill);
}

void MobileFormEntriesState::setBillName(int bill, const QString &name)
{
    QList<BillModel> *bills = m_bills.bills();
    if (!bills || bill < 0 || bill >= bills->size())
        return;
    (*bills)[bill].name = name;
}

QString MobileFormEntriesState::setBillAmount(int bill, const QString &typed)
{
    QList<BillModel> *bills = m_bills.bills();
    if (!bills || bill < 0 || bill >= bills->size())
        return QString();
    const QString kept = numberFieldText(typed, m_form.policy.amountDecimals);
    (*bills)[bill].amountText = kept;
    emit changed();
    return kept;
}

// Until this call the bill edits have not reached m_form.touch().
void MobileFormEntriesState::billsDone()
{
    m_lines.touched(m_bills.line());
    m_form.touch();
}

void MobileFormEntriesState::reset()
{
    m_lines.reset();
}

} // namespace zuvo
