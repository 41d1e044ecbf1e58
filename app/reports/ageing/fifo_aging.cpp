/*
 * Ages a party by running its movements, oldest first, through a queue of open charges. compute
 * drops what lies after the as-on date, sorts the rest and feeds FifoQueue, where add puts a
 * charge at the back or lets a settlement eat from the front, and finish turns what is left into a
 * PartyAging. The queue and the unapplied credit are the state between these calls; add does not
 * sort, so the rows must reach it in date order. openAfterCredits applies the same oldest-first
 * idea to the slices of a party already built.
 */
#include "reports/ageing/fifo_aging.h"

#include "reports/ageing/ageing_dates.h"
#include "reports/ageing/fifo_fold.h"

#include <algorithm>
#include <stdexcept>

namespace zuvo {

namespace {

using ageing_dates::numberAt;
using ageing_dates::textAt;

// A movement's own date; a text that is not yyyymmdd is an error of the books.
QDate movementDate(const Json &row, const QString &ledgerName)
{
    const QString text = textAt(row, "date");
    const std::optional<QDate> d = ageing_dates::rolledYmd(text);
    if (!d)
        throw std::invalid_argument("a movement of " + ledgerName.toStdString() + " has the date \"" +
                                    text.toStdString() + "\", which is not a yyyymmdd text");
    return *d;
}

// Breaks ties within a day. A missing or null id, or a text that is no number, counts as 0.
qint64 idOf(const Json &row)
{
    const auto it = row.find("id");
    if (it == row.end() || it->is_null())
        return 0;
    if (it->is_number())
        return it->get<qint64>();
    return textAt(row, "id").toLongLong();
}

} // namespace

QString textForm(AgingBucket bucket)
{
    // Indexed by the enum's value, so the names must keep the order of AgingBucket.
    static const char *const kNames[] = {"b0_30",    "b31_60",   "b61_90",   "b91_120",
                                         "b121_180", "b181_365", "b366_730", "bOver730"};
    return QStringLiteral("AgingBucket.") + QLatin1String(kNames[int(bucket)]);
}

// Upper bounds are inclusive: 30 days is b0_30 and 31 is b31_60. A negative age, from a date still
// ahead, also falls in b0_30.
AgingBucket agingBucketFor(int age)
{
    if (age <= 30)
        return AgingBucket::b0_30;
    if (age <= 60)
        return AgingBucket::b31_60;
    if (age <= 90)
        return AgingBucket::b61_90;
    if (age <= 120)
        return AgingBucket::b91_120;
    if (age <= 180)
        return AgingBucket::b121_180;
    if (age <= 365)
        return AgingBucket::b181_365;
    if (age <= 730)
        return AgingBucket::b366_730;
    return AgingBucket::bOver730;
}

// Sums the credits, then takes them off the bills from the oldest on. Bills of 100 and 50 with a
// credit of -120 leave only 30 on the second bill. Credit beyond all bills is not returned; the
// result is then empty.
std::vector<AgingSlice> FifoAging::openAfterCredits(const PartyAging &party, bool *setOff)
{
    std::vector<AgingSlice> open;
    double credit = 0;
    for (const AgingSlice &s : party.slices) {
        // A positive crumb up to 0.005 takes the other branch and lowers the credit, so the sum
        // stays the same.
        if (s.amount > 0.005)
            open.push_back(s);
        else
            credit -= s.amount;
    }
    std::stable_sort(open.begin(), open.end(),
                     [](const AgingSlice &a, const AgingSlice &b) { return a.date < b.date; });
    // Has to be read before the loop below uses the credit up.
    if (setOff)
        *setOff = credit > 0.005;
    std::vector<AgingSlice> out;
    for (AgingSlice &s : open) {
        const double settled = std::min(credit, s.amount);
        credit -= settled;
        s.amount -= settled;
        if (s.amount > 0.005)
            out.push_back(std::move(s));
    }
    return out;
}

PartyAging FifoAging::compute(QDate asOn, const QString &groupName, const QString &ledgerName,
                              const Json &rows, double openingBalance)
{
    // Texts in yyyymmdd form sort as their dates do, so both the cut-off and the sort compare
    // plain strings.
    const QString asOnText = ageing_dates::ymdText(asOn);
    // Each row's sort key is read once: a party may have thousands of movements.
    struct Keyed
    {
        QString date;
        qint64 id;
        // Points into `rows`, which therefore has to stay unchanged until the queue has read it.
        const Json *row;
    };
    std::vector<Keyed> keyed;
    for (const Json &row : rows)
        if (QString date = textAt(row, "date"); date <= asOnText)
            keyed.push_back({std::move(date), idOf(row), &row});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.date != b.date)
            return a.date < b.date;
        return a.id < b.id;
    });
    FifoQueue party(asOn, groupName, ledgerName, openingBalance);
    for (const Keyed &k : keyed)
        party.add(*k.row);
    return party.finish();
}

// Group name comes before ledger name, and both are QString, so swapping them would compile
// without complaint.
FifoQueue::FifoQueue(QDate asOn, QString groupName, QString ledgerName, double openingBalance)
    : m_asOn(asOn), m_groupName(std::move(groupName)), m_ledgerName(std::move(ledgerName)),
      m_opening(openingBalance)
{
}

// Turns the opening into the first charge, or into unapplied credit when the party starts in
// advance. It must run before any movement is queued, so that the opening is settled first. An
// opening within 0.01 of zero is neither.
void FifoQueue::open(QDate openingDate)
{
    m_opened = true;
    if (m_opening < -0.01)
        m_queue.push_back(
            {openingDate, std::nullopt, -m_opening, QStringLiteral("Opening balance"), std::nullopt, true});
    else if (m_opening > 0.01)
        m_unapplied = m_opening;
}

// Within the 0.01 tolerance, open charges and unapplied credit do not stand side by side: a charge
// uses up the credit before it is queued, and a settlement leaves credit only once the queue is
// empty.
void FifoQueue::add(const Json &row)
{
    // The opening stands the day before the first movement.
    if (!m_opened)
        open(movementDate(row, m_ledgerName).addDays(-1));
    const double amount = numberAt(row, "amount");
    if (amount < -0.01) {
        double e = -amount;
        // With 80 unapplied, a charge of 100 enters the queue as 20; a charge of 80 or less adds
        // no slice.
        if (m_unapplied > 0.01) {
            const double taken = std::min(m_unapplied, e);
            m_unapplied -= taken;
            e -= taken;
        }
        if (e > 0.01) {
            // The slice ages from its bill date, but its place in the queue follows the movement.
            // The fallback is evaluated in either case, so an unreadable movement date throws even
            // when the bill date is good.
            const QDate date =
                FifoAging::_tryDate(textAt(row, "bill_date")).value_or(movementDate(row, m_ledgerName));
            const auto guid = row.find("voucher_guid");
            m_queue.push_back({date, FifoAging::_resolveDueDate(textAt(row, "bill_credit_period"), date), e,
                               FifoAging::_sourceForDebitLayer(row),
                               guid == row.end() || guid->is_null()
                                   ? std::nullopt
                                   : std::optional<QString>(json::textForm(*guid)),
                               false});
        }
    } else if (amount > 0.01) {
        double d = amount;
        // A settlement of 120 against charges of 100 and 50 removes the first and leaves 30 of the
        // second.
        while (d > 0.01 && !m_queue.empty()) {
            AgingSlice &head = m_queue.front();
            // The small margin makes a settlement that equals the charge remove it, instead of
            // leaving a rounding crumb at the front.
            if (head.amount > d + 0.0001) {
                head.amount -= d;
                d = 0;
            } else {
                d -= head.amount;
                m_queue.pop_front();
            }
        }
        if (d > 0.01)
            m_unapplied += d;
    }
}

// Call it once, after the last add: it moves the slices out and empties the queue.
PartyAging FifoQueue::finish()
{
    // Without movements there is no first date to stand before, so the opening is dated on the
    // as-on date itself.
    if (!m_opened)
        open(m_asOn);
    PartyAging out;
    out.ledgerName = m_ledgerName;
    out.groupName = m_groupName;
    out.unappliedCredit = m_unapplied;
    double sum = 0;
    for (AgingSlice &s : m_queue) {
        // Crumbs count in the balance though they get no slice, so the slices can add up to
        // slightly less than the charges in `outstanding`.
        sum += s.amount;
        if (s.amount > 0.01)
            out.slices.push_back(std::move(s));
    }
    m_queue.clear(); // the open charges move to the party: every party's are held once, not twice
    out.outstanding = sum - m_unapplied;
    return out;
}

// A written date wins and ignores the bill date; otherwise the days are added to it, so 30 days
// from 1 April is 1 May. Text that is neither gives no due date.
std::optional<QDate> FifoAging::_resolveDueDate(const QString &creditPeriod, QDate billDate)
{
    const QString text = creditPeriod.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (const std::optional<QDate> date = _tryCreditPeriodDate(text))
        return date;
    if (const std::optional<int> days = _parseCreditPeriodDays(text))
        return billDate.addDays(*days);
    return std::nullopt;
}

std::optional<QDate> FifoAging::_tryCreditPeriodDate(const QString &text)
{
    // A date written with dashes ("2024-05-31") is a date, not 2024 days.
    return ageing_dates::writtenDate(text.trimmed());
}

std::optional<int> FifoAging::_parseCreditPeriodDays(const QString &text)
{
    const QString t = text.trimmed().toLower();
    // Keeps the digits of a written date from being taken for a number of days.
    if (t.isEmpty() || _tryCreditPeriodDate(t))
        return std::nullopt;
    return ageing_dates::periodDays(t);
}

// Unreadable text gives no value here, where movementDate throws, so add can fall back to the
// movement's date.
std::optional<QDate> FifoAging::_tryDate(const QString &text)
{
    return ageing_dates::strictYmd(text.trimmed());
}

// The first non-blank of the three wins, so a charge without a bill name shows its voucher number,
// and the label is not left empty.
QString FifoAging::_sourceForDebitLayer(const Json &row)
{
    for (const char *key : {"bill_name", "voucher_number", "voucher_type"}) {
        const QString v = textAt(row, key).trimmed();
        if (!v.isEmpty())
            return v;
    }
    return QStringLiteral("Debit voucher");
}

} // namespace zuvo
