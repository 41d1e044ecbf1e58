/*
 * Turns one item's stock lines into a walk over whole vouchers. The constructor flattens the
 * entry, sorts the lines by voucher id and gathers them by voucher guid; run then hands each group
 * to step, which picks the lines that reach the caller's callback. The sorted refs point into the
 * entry and m_types refers to the caller's lists, so both must outlive the walk. m_ended and
 * m_currentFy carry over between step calls, so one object serves one pass, driven by run or by
 * direct step calls in voucher order.
 */
#include "screens/analysis/stock_voucher_walk.h"

#include "reports/stock/stock_data_exception.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

StockVoucherWalk::StockVoucherWalk(const StockDirectoryEntry &entry, StockVoucherTypeLists types, Mode mode)
    : m_types(types), m_mode(mode)
{
    for (const auto &[godown, batches] : entry)
        for (const auto &[batchKey, lines] : batches)
            for (const StockTransaction &t : lines)
                m_lines.push_back({&t, &godown, &batchKey});
    // Equal keys (a null key reads as 0) keep the order the movement query gave.
    std::stable_sort(m_lines.begin(), m_lines.end(),
                     [](const Ref &a, const Ref &b) { return a.txn->voucherId < b.txn->voucherId; });

    // A guid gets its group number when first met in sorted order, so lines of one voucher need
    // not be adjacent. Guids A, B, A give groups 0, 1, 0 and sizes 2, 1.
    QHash<QString, int> groupOfGuid;
    groupOfGuid.reserve(qsizetype(m_lines.size()));
    m_groupOf.reserve(m_lines.size());
    std::vector<int> sizes;
    for (const Ref &r : m_lines) {
        auto it = groupOfGuid.find(r.txn->voucherGuid);
        if (it == groupOfGuid.end()) {
            it = groupOfGuid.insert(r.txn->voucherGuid, int(sizes.size()));
            sizes.push_back(0);
        }
        ++sizes[size_t(*it)];
        m_groupOf.push_back(*it);
    }
    // The starts are running sums with one extra end entry: sizes 2, 1 give 0, 2, 3, so group g
    // spans start g up to start g + 1.
    m_groupStart.assign(sizes.size() + 1, 0);
    for (size_t g = 0; g < sizes.size(); ++g)
        m_groupStart[g + 1] = m_groupStart[g] + sizes[g];
    // Each group's next free slot moves on as its lines are placed, in sorted order. Groups 0, 1,
    // 0 fill m_members with 0, 2, 1.
    std::vector<int> fill(m_groupStart.begin(), m_groupStart.end() - 1);
    m_members.resize(m_lines.size());
    for (size_t i = 0; i < m_lines.size(); ++i)
        m_members[size_t(fill[size_t(m_groupOf[i])]++)] = int(i);
}

const StockVoucherWalk::TypeFlags &StockVoucherWalk::flagsOf(const QString &type)
{
    // The reference points into m_flags and a later insert can invalidate it, which is why step
    // takes a copy.
    const auto it = m_flags.constFind(type);
    if (it != m_flags.constEnd())
        return *it;
    TypeFlags f;
    const QString lower = type.toLower();
    // Orders match any type name containing the words, in any case; the other flags need the exact
    // name.
    f.order = lower.contains(QLatin1String("purchase order")) || lower.contains(QLatin1String("sales order"));
    f.physical = type == QLatin1String("Physical Stock");
    f.purchase = m_types.purchase.contains(type);
    f.sales = m_types.sales.contains(type);
    f.debitNote = m_types.debitNote.contains(type);
    f.creditNote = m_types.creditNote.contains(type);
    return *m_flags.insert(type, f);
}

StockVoucherWalk::StockVoucherWalk(StockVoucherTypeLists types, Mode mode) : m_types(types), m_mode(mode) {}

void StockVoucherWalk::run(const QString &asOnDate, const YearChange &yearChange, const LineStep &lineStep)
{
    // Groups are numbered in the order of their first sorted line, the order the walk takes them.
    std::vector<Ref> voucher;
    // Writing g + 1 < size also covers a walk built without an entry, where m_groupStart is empty
    // and size - 1 would wrap round.
    for (size_t g = 0; g + 1 < m_groupStart.size() && !m_ended; ++g) {
        voucher.clear();
        for (int k = m_groupStart[g]; k < m_groupStart[g + 1]; ++k)
            voucher.push_back(m_lines[size_t(m_members[size_t(k)])]);
        step(voucher, asOnDate, yearChange, lineStep);
    }
}

void StockVoucherWalk::step(const std::vector<Ref> &voucher, const QString &asOnDate,
                            const YearChange &yearChange, const LineStep &lineStep)
{
    if (m_ended || voucher.empty())
        return;
    const bool full = m_mode == Mode::Full;
    // The first line's type and date decide for the whole voucher.
    const StockTransaction &l = *voucher.front().txn;
    const TypeFlags flags = flagsOf(l.voucherType);
    // Tested before the date, so an order dated past the as-on date does not end the walk.
    if (flags.order)
        return;
    if (l.voucherDate > asOnDate) {
        m_ended = true;
        return;
    }
    // The first voucher only records its year. A later change is announced before that voucher's
    // lines, with one call even when years are skipped.
    if (full) {
        const QString fy = getFinancialYearStartDate(l.voucherDate);
        if (fy != m_currentFy && !m_currentFy.isEmpty())
            yearChange(fy);
        m_currentFy = fy;
    }
    // Physical Stock yields no lines, but comes after the checks above, so it can still end the
    // walk or change the year.
    if (flags.physical)
        return;
    const bool listed = flags.purchase || flags.sales || flags.debitNote || flags.creditNote;
    const bool note = flags.debitNote || flags.creditNote;
    for (const Ref &m : voucher) {
        const StockTransaction &t = *m.txn;
        if (full) {
            // The sync stores an untracked line's number as empty text: that tracks nothing.
            const bool tracked =
                !t.trackingNumber.trimmed().isEmpty() &&
                !t.trackingNumber.contains(QLatin1String("not applicable"), Qt::CaseInsensitive);
            // A tracked line is dropped only for the four listed kinds; under another type it
            // still counts.
            if (tracked && listed)
                continue;
            if (note && t.quantity == 0 && t.amount == 0)
                continue;
        }
        lineStep(Line{t, *m.godown, *m.batchKey, std::abs(t.amount), flags.debitNote, flags.creditNote});
    }
}

QString StockVoucherWalk::getFinancialYearStartDate(const QString &date)
{
    // isDigit also accepts digits of other scripts, hence the limit to ASCII. The day part is not
    // examined.
    bool digits = date.size() >= 6;
    for (int i = 0; digits && i < 6; ++i)
        digits = date[i].isDigit() && date[i].unicode() < 128;
    if (!digits)
        throw StockDataException("A voucher date the stock valuation cannot read: \"" + date.toStdString() +
                                 "\"");
    const int year = QStringView(date).left(4).toInt();
    const int month = QStringView(date).mid(4, 2).toInt();
    // 20240215 gives 20230401, while 20240401 gives 20240401.
    return QString::number(month >= 4 ? year : year - 1) + QStringLiteral("0401");
}

QString StockVoucherWalk::openingGodown(const BatchAllocation &a)
{
    return a.godown_name.isEmpty() ? QStringLiteral("Main Location") : a.godown_name;
}

double StockVoucherWalk::openingQuantity(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

} // namespace zuvo
