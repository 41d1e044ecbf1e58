/*
 * Turns a collections snapshot into the texts, fractions and row maps that a QML page draws for a
 * cover, a party list and a chase order. The free functions derive the window end, late sums,
 * nearing bills and buckets from the snapshot; the state methods add what is open and how many
 * rows are revealed. A read goes through the swipe under one cache key, and the cards are then
 * rebuilt from shown() when asked for. The toggles and paging calls change only view state and
 * emit changed(), so the page reads the cards again.
 */
#include "decks/onb_swipe_collections.h"

#include "decks/onb_deck_hosts.h"
#include "decks/onb_fmt.h"
#include "decks/onb_preload.h"
#include "decks/onb_slot_read.h"
#include "services/api/api_exception.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/screen_task.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

// onbReveal treats a list showing at most this many rows as not expanded, so it offers no "show
// less" for it.
constexpr int kFirstRows = 5;
// Kept as a 64-bit value because 28 days are 2,419,200,000 ms, more than a signed 32-bit int can
// hold.
constexpr qint64 kChaseDayMs = 24LL * 60 * 60 * 1000;

QString plural(qint64 count, const char *one, const char *many)
{
    return OnbFmt::count(double(count)) + QLatin1Char(' ') + QString::fromLatin1(count == 1 ? one : many);
}

// An empty list sums to 0, which onbChaseBuckets relies on to leave out parties with nothing
// nearing.
double sumOf(const QList<OnbChaseBill> &bills)
{
    double sum = 0.0;
    for (const OnbChaseBill &b : bills)
        sum += b.amount;
    return sum;
}

// Turns a share into a whole layout weight out of 1000. The floor of 1 keeps a tiny share visible:
// 0.0004 rounds to 0 and is raised to 1, while 0.75 gives 750.
int weight(double share)
{
    return std::clamp(int(std::lround(share * 1000)), 1, 1000);
}

QString standingLabel(OnbBillStanding standing)
{
    switch (standing) {
    case OnbBillStanding::veryLate:
        return QStringLiteral("Past twice his time");
    case OnbBillStanding::late:
        return QStringLiteral("Past his time");
    case OnbBillStanding::dueNow:
        // Leaves the switch so that the last return serves this case and also ends the function
        // for a value outside the enum.
        break;
    }
    return QStringLiteral("Due now, inside his time");
}

// The page's colour names: QML maps them onto the palette.
QString standingTone(OnbBillStanding standing)
{
    switch (standing) {
    case OnbBillStanding::veryLate:
        return QStringLiteral("warn");
    case OnbBillStanding::late:
        return QStringLiteral("warnSoft");
    case OnbBillStanding::dueNow:
        break;
    }
    return QStringLiteral("income");
}

} // namespace

// Raises the key's limit by ten but never past the list's size: a limit of 5 with 12 rows becomes
// 12, not 15. A negative total is taken as 0, since std::clamp needs its upper bound to be no
// lower than its lower one.
void OnbRevealLimits::loadMore(const QString &key, int total)
{
    m_limits[key] = std::clamp(limitFor(key) + 10, 0, std::max(total, 0));
}

// The total is the length of the full list, not of the rows already cut to the limit; otherwise
// onbReveal would find nothing left to load.
QVariantMap OnbRevealLimits::row(const QString &key, int total) const
{
    const OnbReveal r = onbReveal(limitFor(key), total);
    return {{QStringLiteral("key"), key},
            {QStringLiteral("total"), total},
            {QStringLiteral("drawn"), r.drawn},
            {QStringLiteral("loadText"), r.loadText},
            {QStringLiteral("showLess"), r.showLess}};
}

// Adds fixed 24-hour days to the snapshot's own moment, not to the present time, so books that end
// in the past get the window that follows them.
QDateTime onbChaseWindowEnd(const OnbCollectionsSnapshot &s)
{
    return s.asOf.addMSecs(s.days * kChaseDayMs);
}

double onbChaseLateOf(const OnbChaseParty &party)
{
    return party.amountFor(OnbBillStanding::late) + party.amountFor(OnbBillStanding::veryLate);
}

// Leftover and due-now bills are passed over, so the result is 0 when no bill is late. The
// "oldest" figure in partyRow differs: it also counts due-now bills.
qint64 onbChaseOldestLateOf(const OnbChaseParty &party)
{
    qint64 oldest = 0;
    for (const OnbChaseBill &b : party.bills) {
        if (!b.leftover && b.standing != OnbBillStanding::dueNow)
            oldest = std::max(oldest, b.waitedDays);
    }
    return oldest;
}

// The party's amount as the list shows it: unbilled and leftover money, late bills, and due-now
// bills expected by the window's end. With 100 late, 20 unbilled, 5 leftover and 50 due after the
// window, it gives 125.
double onbChaseShownTotal(const OnbCollectionsSnapshot &s, const OnbChaseParty &party)
{
    const QDateTime end = onbChaseWindowEnd(s);
    double total = party.unbilledAmount + party.leftoverAmount();
    for (const OnbChaseBill &b : party.bills) {
        // Leftovers already came in through leftoverAmount(); adding them here would count them
        // twice.
        if (b.leftover)
            continue;
        // A late bill counts whatever its expected date; only a due-now bill has to fall inside
        // the window.
        if (b.standing != OnbBillStanding::dueNow || b.expectedOn <= end)
            total += b.amount;
    }
    return total;
}

// Due-now bills expected after the snapshot's moment and up to the window's end, that end
// included. The result is sorted soonest first, and onbChaseBuckets takes its front as the party's
// nearest date.
QList<OnbChaseBill> onbChaseNearingBills(const OnbCollectionsSnapshot &s, const OnbChaseParty &party)
{
    const QDateTime end = onbChaseWindowEnd(s);
    QList<OnbChaseBill> out;
    for (const OnbChaseBill &b : party.billsFor(OnbBillStanding::dueNow)) {
        if (b.expectedOn > s.asOf && b.expectedOn <= end)
            out.append(b);
    }
    std::stable_sort(out.begin(), out.end(), [](const OnbChaseBill &a, const OnbChaseBill &b) {
        return a.expectedOn < b.expectedOn;
    });
    return out;
}

// Sorts parties into late and nearing. The two tests are independent, so a party with both kinds
// of bill appears in both lists, with a separate amount in each.
OnbChaseBuckets onbChaseBuckets(const OnbCollectionsSnapshot &s)
{
    OnbChaseBuckets out;
    for (const OnbChaseParty &p : s.parties) {
        if (onbChaseLateOf(p) > 0.01)
            out.late.append(p);
        const QList<OnbChaseBill> nearing = onbChaseNearingBills(s, p);
        const double amount = sumOf(nearing);
        // An amount above the threshold also proves that the list has a bill, which makes front()
        // valid below.
        if (amount > 0.01)
            out.nearing.append(OnbNearingBucket{amount, nearing.front().expectedOn, p});
    }
    // Largest late amount first, while the nearing list goes by earliest date. Stable sorting
    // keeps equal parties in the snapshot's order, so rows do not swap places between rebuilds.
    std::stable_sort(out.late.begin(), out.late.end(), [](const OnbChaseParty &a, const OnbChaseParty &b) {
        return onbChaseLateOf(a) > onbChaseLateOf(b);
    });
    std::stable_sort(
        out.nearing.begin(), out.nearing.end(),
        [](const OnbNearingBucket &a, const OnbNearingBucket &b) { return a.nearest < b.nearest; });
    return out;
}

// Decides on the controls under a list. 5 of 12 rows gives "Load 7 more" and no "show less"; 12 of
// 12 gives only "show less"; 5 of 3 gives nothing.
OnbReveal onbReveal(int shown, int total)
{
    OnbReveal r;
    if (shown >= total && shown <= kFirstRows)
        return r;
    r.drawn = true;
    if (shown < total)
        r.loadText = QStringLiteral("Load ") + OnbFmt::count(double(std::min(10, total - shown))) +
                     QStringLiteral(" more");
    r.showLess = shown > kFirstRows;
    return r;
}

// Splits a bar into late and on-time weights: 300 late of 400 gives 750 and 250. Late money above
// the total is held to a share of 1, and a total of 0 or less counts as no late share.
OnbLateSplit onbLateSplit(double late, double shownTotal)
{
    const double share = shownTotal > 0 ? std::clamp(late / shownTotal, 0.0, 1.0) : 0.0;
    OnbLateSplit split;
    // weight() never returns 0, so a side without a share must skip it and keep the struct's
    // initial value; otherwise a sliver would be drawn for it.
    if (share > 0)
        split.late = weight(share);
    if (share < 1)
        split.onTime = weight(1 - share);
    return split;
}

QString onbChaseFullDate(const QDateTime &date)
{
    return OnbFmt::date(date.date().toString(QStringLiteral("yyyyMMdd")));
}

QString onbChaseRef(const OnbChaseBill &bill)
{
    return bill.ref.isEmpty() ? QStringLiteral("Bill Ref NA") : bill.ref;
}

// A nearing bill tells when the money is expected and when it was billed; other bills tell the
// billing date, the due date if there is one, and the days waited.
QString onbChaseBillDetail(const OnbChaseBill &bill, bool nearing)
{
    if (nearing)
        return QStringLiteral("around ") + OnbFmt::dayMonth(bill.expectedOn.date()) +
               QStringLiteral(" · billed ") + OnbFmt::dayMonth(bill.billedOn.date());
    QString text = QStringLiteral("billed ") + OnbFmt::dayMonth(bill.billedOn.date());
    if (bill.dueOn)
        text += QStringLiteral(" · due ") + OnbFmt::dayMonth(bill.dueOn->date());
    return text + QStringLiteral(" · waited ") + QString::number(bill.waitedDays) + QStringLiteral(" d");
}

// Anything up to 0.005 is shown as a dash instead of a zero amount.
QString onbChaseHeroAmount(double amount)
{
    return amount > 0.005 ? OnbFmt::compact(amount) : QStringLiteral("—");
}

// Rethrows the stored error to find its type. An API error gives its own code, a JSON type error
// gives "unreadable", and any other error, or none at all, ends as "failed".
QString onbLoadErrorCode(std::exception_ptr error)
{
    try {
        // std::rethrow_exception must not be given a null pointer, so a null error skips it and
        // falls through to "failed".
        if (error)
            std::rethrow_exception(error);
    } catch (const ApiException &e) {
        return e.code();
    } catch (const JsonTypeError &) {
        return QStringLiteral("unreadable");
    } catch (...) {
    }
    return QStringLiteral("failed");
}

OnbCollectionsSwipe::OnbCollectionsSwipe(QString companyGuid, QObject *parent)
    : OnbCollectionsSwipe(
          [](QString guid) -> std::optional<QCoro::Task<OnbCollectionsSnapshot>> {
              // The loader is looked up when a read starts, not when the swipe is built, so one
              // installed in between is still used. Without a loader the answer is nullopt, not a
              // task.
              if (!onbCollectionsLoader())
                  return std::nullopt;
              // The window of 28 days is also written into cacheKey() and into the cards' "four
              // weeks" texts; all of them have to change together.
              return (*onbCollectionsLoader())(std::move(guid), 28);
          },
          std::move(companyGuid), parent)
{
}

OnbCollectionsSwipe::OnbCollectionsSwipe(Load load, QString companyGuid, QObject *parent)
    : QObject(parent), m_load(std::move(load)), m_companyGuid(std::move(companyGuid))
{
}

// Holds the company and the window length, so that snapshots of another company do not share an
// entry. retry() forgets this same key.
QString OnbCollectionsSwipe::cacheKey() const
{
    return QStringLiteral("collect:") + m_companyGuid + QStringLiteral(":28");
}

QCoro::Task<std::optional<OnbCollectionsSnapshot>> OnbCollectionsSwipe::read() const
{
    return onbSlotRead<OnbCollectionsSnapshot>(m_load, m_companyGuid, cacheKey());
}

// Starts the same read() that the page uses later, under the same key, and hands the task over
// without waiting for a result.
void OnbCollectionsSwipe::firstRead() const
{
    onbSlotWarm<OnbCollectionsSnapshot>(read());
}

OnbCollectionsSwipeState::OnbCollectionsSwipeState(QObject *parent) : QObject(parent) {}

// The flag is ignored: a first and a repeated read take the same path, which is why retry() has to
// drop the cached entry itself. A swipe must be set before this is called.
QCoro::Task<std::optional<OnbCollectionsSnapshot>> OnbCollectionsSwipeState::read(bool) const
{
    return swipe()->read();
}

// The snapshot needs no reshaping here; an empty optional passes through as it is.
std::optional<OnbCollectionsSnapshot>
OnbCollectionsSwipeState::shape(std::optional<OnbCollectionsSnapshot> read)
{
    return read;
}

void OnbCollectionsSwipeState::readFailed(ScreenTaskError error)
{
    log::line("[DECK] ", QStringLiteral("collections not read: ") + onbLoadErrorCode(error));
}

// A snapshot on screen wins over the state of the reads, so the page stays on "data" during a
// reload for as long as shown() holds one.
QString OnbCollectionsSwipeState::phase() const
{
    return shown() ? QStringLiteral("data") : m_deck.reads().idlePhase();
}

void OnbCollectionsSwipeState::retry()
{
    if (!swipe())
        return;
    // Must come before the reload, which could otherwise be answered from the entry being retried.
    OnbPreload::forget(swipe()->cacheKey());
    m_deck.reload();
}

int OnbCollectionsSwipeState::limitFor(const QString &key) const
{
    return m_limits.limitFor(key);
}

void OnbCollectionsSwipeState::loadMore(const QString &key, int total)
{
    m_limits.loadMore(key, total);
    emit changed();
}

void OnbCollectionsSwipeState::showLess(const QString &key)
{
    m_limits.showLess(key);
    emit changed();
}

namespace {

// Keeps at most one key open: the open key closes, and another key replaces it. An empty optional
// equals no key, not even an empty string.
void toggle(std::optional<QString> &open, const QString &key)
{
    if (open == key)
        open.reset();
    else
        open = key;
}

} // namespace

void OnbCollectionsSwipeState::toggleParty(const QString &name)
{
    toggle(m_openParty, name);
    emit changed();
}

void OnbCollectionsSwipeState::toggleJunk(const QString &name)
{
    toggle(m_openJunk, name);
    emit changed();
}

void OnbCollectionsSwipeState::toggleGroup(const QString &key)
{
    toggle(m_openGroup, key);
    // An open row belongs to the group being left, so it is cleared; a group opened again starts
    // with its rows closed.
    m_openChaseRow.reset();
    emit changed();
}

void OnbCollectionsSwipeState::toggleChaseRow(const QString &key)
{
    toggle(m_openChaseRow, key);
    emit changed();
}

QVariantMap OnbCollectionsSwipeState::revealRow(const QString &key, int total) const
{
    return m_limits.row(key, total);
}

// Builds rows only up to the key's limit, so callers pass the full list here and give its full
// size to revealRow under the same key. With withDue false, as for leftovers, the due date is left
// out and the nearing flag has no effect.
QVariantList OnbCollectionsSwipeState::billRows(const QString &key, const QList<OnbChaseBill> &bills,
                                                bool nearing, bool withDue) const
{
    QVariantList rows;
    const int limit = limitFor(key);
    for (qsizetype i = 0; i < bills.size() && i < limit; ++i) {
        const OnbChaseBill &b = bills[i];
        QString detail;
        if (withDue) {
            detail = onbChaseBillDetail(b, nearing);
        } else {
            detail = QStringLiteral("billed ") + OnbFmt::dayMonth(b.billedOn.date()) +
                     QStringLiteral(" · waited ") + QString::number(b.waitedDays) + QStringLiteral(" d");
        }
        rows.append(QVariantMap{{QStringLiteral("ref"), onbChaseRef(b)},
                                {QStringLiteral("detail"), detail},
                                {QStringLiteral("amount"), OnbFmt::compact(b.amount)}});
    }
    return rows;
}

// Without a snapshot the map is empty. With one it has a title and basis, then either an "empty"
// text or two "rows", and the page can tell the cases apart by those keys.
QVariantMap OnbCollectionsSwipeState::cover() const
{
    if (!shown())
        return {};
    const OnbCollectionsSnapshot &s = *shown();
    const QString end = onbChaseFullDate(onbChaseWindowEnd(s));
    QVariantMap card{
        {QStringLiteral("title"), QStringLiteral("Your Estimated collections in next 4 weeks")},
        {QStringLiteral("basis"),
         QStringLiteral("to ") + end + QStringLiteral(" · each party against his own settled habit")}};
    if (s.booksEnd)
        card.insert(QStringLiteral("booksEnd"),
                    QStringLiteral("Your books run to ") + onbChaseFullDate(*s.booksEnd) +
                        QStringLiteral(", so this is the four weeks after that date, "
                                       "not after today."));
    // Written as a negated comparison so that a NaN total also takes the empty branch.
    if (!(s.openTotal() > 0)) {
        card.insert(QStringLiteral("empty"), QStringLiteral("No customer bill is open at this date. Nothing "
                                                            "reaches its time inside these four weeks."));
        return card;
    }
    const OnbChaseBuckets buckets = onbChaseBuckets(s);
    double late = 0.0;
    for (const OnbChaseParty &p : buckets.late)
        late += onbChaseLateOf(p);
    double nearing = 0.0;
    for (const OnbNearingBucket &b : buckets.nearing)
        nearing += b.amount;
    const QString lateNote = buckets.late.isEmpty() ? QStringLiteral("No one has crossed his own trend.")
                                                    : plural(buckets.late.size(), "party", "parties") +
                                                          QStringLiteral(" · chase below");
    const QString nearNote =
        buckets.nearing.isEmpty()
            ? QStringLiteral("Nothing reaches its usual time inside these four weeks.")
            : plural(buckets.nearing.size(), "party", "parties") + QStringLiteral(" · by ") + end;
    card.insert(QStringLiteral("rows"),
                QVariantList{QVariantMap{{QStringLiteral("tone"), QStringLiteral("warn")},
                                         {QStringLiteral("label"),
                                          QStringLiteral("Bills O/s beyond their usual payment trend")},
                                         {QStringLiteral("note"), lateNote},
                                         {QStringLiteral("amount"), onbChaseHeroAmount(late)}},
                             QVariantMap{{QStringLiteral("tone"), QStringLiteral("income")},
                                         {QStringLiteral("label"),
                                          QStringLiteral("Bills nearing their usual payment time")},
                                         {QStringLiteral("note"), nearNote},
                                         {QStringLiteral("amount"), onbChaseHeroAmount(nearing)}}});
    return card;
}

// One section per standing that has bills, the latest first. Due-now bills expected after the
// window are removed to match onbChaseShownTotal, so a section's fill is a share of the same
// money.
QVariantList OnbCollectionsSwipeState::detailSections(const OnbCollectionsSnapshot &s,
                                                      const OnbChaseParty &party, double shownTotal) const
{
    QVariantList sections;
    const QDateTime end = onbChaseWindowEnd(s);
    int index = 0;
    for (OnbBillStanding standing :
         {OnbBillStanding::veryLate, OnbBillStanding::late, OnbBillStanding::dueNow}) {
        QList<OnbChaseBill> listed = party.billsFor(standing);
        if (standing == OnbBillStanding::dueNow)
            listed.removeIf([&](const OnbChaseBill &b) { return b.expectedOn > end; });
        // The index moves on before the empty check, so a standing keeps its number and its paging
        // limit when others have no bills: due now is "name|2" even if it is the only section.
        const QString key = party.name + QLatin1Char('|') + QString::number(index++);
        if (listed.isEmpty())
            continue;
        const double amount = sumOf(listed);
        sections.append(QVariantMap{
            {QStringLiteral("label"), standingLabel(standing)},
            {QStringLiteral("tone"), standingTone(standing)},
            {QStringLiteral("amount"), OnbFmt::compact(amount)},
            {QStringLiteral("fill"), shownTotal > 0 ? std::clamp(amount / shownTotal, 0.01, 1.0) : 0.0},
            {QStringLiteral("bills"), billRows(key, listed, false, true)},
            {QStringLiteral("reveal"), revealRow(key, int(listed.size()))}});
    }
    return sections;
}

// A row for the party list, with the detail fields added only when the party is open. scale is the
// amount that fills the bar and must be above 0: 200 against 800 gives 0.25, and 4 against 800 is
// raised from 0.005 to 0.015.
QVariantMap OnbCollectionsSwipeState::partyRow(const OnbCollectionsSnapshot &s, const OnbChaseParty &party,
                                               double scale) const
{
    const double shownTotal = onbChaseShownTotal(s, party);
    const bool open = m_openParty == party.name;
    QVariantMap row{{QStringLiteral("name"), party.name},
                    {QStringLiteral("amount"), OnbFmt::compact(shownTotal)},
                    {QStringLiteral("open"), open},
                    {QStringLiteral("fill"), std::clamp(shownTotal / scale, 0.015, 1.0)}};
    // A closed row stops here, which saves building sections and bills nobody sees; their keys are
    // then missing from the map, not empty.
    if (!open)
        return row;
    const double late = onbChaseLateOf(party);
    qint64 oldest = 0;
    for (const OnbChaseBill &b : party.bills) {
        if (!b.leftover)
            oldest = std::max(oldest, b.waitedDays);
    }
    const QString habit = QString::number(party.habitDays) + QStringLiteral(" d");
    // A "book" prefix marks a habit taken from the whole book's median instead of the party's own
    // bills.
    row.insert(QStringLiteral("paysIn"),
               (party.habitIsBookMedian ? QStringLiteral("book ~") : QStringLiteral("~")) + habit);
    row.insert(QStringLiteral("late"), late > 0.01 ? OnbFmt::compact(late) : QStringLiteral("—"));
    row.insert(QStringLiteral("lateWarn"), late > 0.01);
    row.insert(QStringLiteral("oldest"), QString::number(oldest) + QStringLiteral(" d"));
    const OnbLateSplit split = onbLateSplit(late, shownTotal);
    row.insert(QStringLiteral("splitLate"), split.late);
    row.insert(QStringLiteral("splitOnTime"), split.onTime);
    row.insert(QStringLiteral("fifo"), party.fifoImputed);
    row.insert(QStringLiteral("sections"), detailSections(s, party, shownTotal));
    if (party.unbilledAmount > 0.01)
        row.insert(QStringLiteral("unbilled"), OnbFmt::compact(party.unbilledAmount));
    if (party.leftoverAmount() > 0.01) {
        QList<OnbChaseBill> leftovers = party.leftovers();
        std::stable_sort(leftovers.begin(), leftovers.end(),
                         [](const OnbChaseBill &a, const OnbChaseBill &b) { return a.amount > b.amount; });
        const QString key = QStringLiteral("junk|") + party.name;
        // Kept apart from the open party: toggleParty leaves m_openJunk alone, so closing and
        // reopening a party brings its leftovers back as they were.
        const bool junkOpen = m_openJunk == party.name;
        row.insert(QStringLiteral("junk"),
                   QVariantMap{{QStringLiteral("caption"), plural(leftovers.size(), "bill", "bills") +
                                                               QStringLiteral(" · write-off material")},
                               {QStringLiteral("amount"), OnbFmt::compact(party.leftoverAmount())},
                               {QStringLiteral("open"), junkOpen},
                               {QStringLiteral("bills"),
                                junkOpen ? billRows(key, leftovers, false, false) : QVariantList()},
                               {QStringLiteral("reveal"), revealRow(key, int(leftovers.size()))}});
    }
    return row;
}

QVariantMap OnbCollectionsSwipeState::partyCard() const
{
    if (!shown())
        return {};
    const OnbCollectionsSnapshot &s = *shown();
    QVariantMap card{{QStringLiteral("kicker"), QStringLiteral("Whom to chase")}};
    if (!(s.openTotal() > 0)) {
        card.insert(QStringLiteral("empty"),
                    QStringLiteral("No customer bill is open at this date. Nothing to chase."));
        return card;
    }
    QList<OnbChaseParty> listed;
    for (const OnbChaseParty &p : s.parties) {
        // Parties whose shown total is practically zero get no row, though the basis line below
        // still counts all the snapshot's parties.
        if (onbChaseShownTotal(s, p) > 0.005)
            listed.append(p);
    }
    // The first listed party sets the full bar, and a larger one further down is held at 1 by the
    // clamp in partyRow. The 1.0 avoids calling front() on an empty list.
    const double scale = listed.isEmpty() ? 1.0 : onbChaseShownTotal(s, listed.front());
    QVariantList rows;
    const int limit = limitFor(QStringLiteral("parties"));
    for (qsizetype i = 0; i < listed.size() && i < limit; ++i)
        rows.append(partyRow(s, listed[i], scale));
    card.insert(QStringLiteral("caption"),
                QStringLiteral("Each debtor on his own clock, from bills he has settled."));
    card.insert(QStringLiteral("rows"), rows);
    card.insert(QStringLiteral("reveal"), revealRow(QStringLiteral("parties"), int(listed.size())));
    card.insert(QStringLiteral("basis"),
                OnbFmt::count(double(s.billsOpen())) + QStringLiteral(" open bills across ") +
                    OnbFmt::count(double(s.parties.size())) + QStringLiteral(" parties as at ") +
                    onbChaseFullDate(s.asOf) + QStringLiteral("."));
    return card;
}

QVariantMap OnbCollectionsSwipeState::chaseRow(const QString &group, const OnbChaseParty &party,
                                               double amount, const QList<OnbChaseBill> &bills,
                                               const QString &note, bool nearing) const
{
    // The group is part of the key because a party can be in both groups; with the name alone,
    // opening one row would open the other too.
    const QString key = group + QLatin1Char('|') + party.name;
    const bool open = m_openChaseRow == key;
    // The prefix gives the row's bills a paging limit of their own, apart from the group's limit
    // on its parties.
    const QString billsKey = QStringLiteral("bills|") + key;
    return {{QStringLiteral("key"), key},
            {QStringLiteral("name"), party.name},
            {QStringLiteral("note"), note},
            {QStringLiteral("amount"), OnbFmt::compact(amount)},
            {QStringLiteral("open"), open},
            {QStringLiteral("fifo"), party.fifoImputed},
            {QStringLiteral("bills"), open ? billRows(billsKey, bills, nearing, true) : QVariantList()},
            {QStringLiteral("reveal"), revealRow(billsKey, int(bills.size()))}};
}

// Takes all the group's rows and cuts them to the limit only when open, so the caption and the
// reveal row still count the full list.
QVariantMap OnbCollectionsSwipeState::chaseGroup(const QString &key, const QString &label,
                                                 const QString &tone, const QString &emptyText, double total,
                                                 const QVariantList &rows) const
{
    // A group that has lost its rows shows as closed and cannot be tapped, even while m_openGroup
    // still names it.
    const bool open = m_openGroup == key && !rows.isEmpty();
    QVariantList shown;
    if (open)
        shown = rows.mid(0, limitFor(key));
    return {{QStringLiteral("key"), key},
            {QStringLiteral("label"), label},
            {QStringLiteral("tone"), tone},
            {QStringLiteral("caption"), rows.isEmpty() ? emptyText : plural(rows.size(), "party", "parties")},
            {QStringLiteral("total"), total > 0.01 ? OnbFmt::compact(total) : QStringLiteral("—")},
            {QStringLiteral("tappable"), !rows.isEmpty()},
            {QStringLiteral("open"), open},
            {QStringLiteral("rows"), shown},
            {QStringLiteral("reveal"), revealRow(key, int(rows.size()))}};
}

// Gives an empty map both without a snapshot and with nothing open; the explanation for nothing
// open comes from cover() and partyCard().
QVariantMap OnbCollectionsSwipeState::chaseCard() const
{
    if (!shown() || !(shown()->openTotal() > 0))
        return {};
    const OnbCollectionsSnapshot &s = *shown();
    const OnbChaseBuckets buckets = onbChaseBuckets(s);
    QVariantList lateRows;
    double lateTotal = 0.0;
    for (const OnbChaseParty &p : buckets.late) {
        QList<OnbChaseBill> bills;
        for (const OnbChaseBill &b : p.bills) {
            // The same test as in onbChaseOldestLateOf, so the "oldest" days in the note belong to
            // one of the bills listed under the row.
            if (!b.leftover && b.standing != OnbBillStanding::dueNow)
                bills.append(b);
        }
        const QString note = QStringLiteral("usually ~") + QString::number(p.habitDays) +
                             QStringLiteral(" d · oldest ") + QString::number(onbChaseOldestLateOf(p)) +
                             QStringLiteral(" d");
        lateRows.append(chaseRow(QStringLiteral("chase-first"), p, onbChaseLateOf(p), bills, note, false));
        lateTotal += onbChaseLateOf(p);
    }
    QVariantList nearRows;
    double nearTotal = 0.0;
    for (const OnbNearingBucket &b : buckets.nearing) {
        const QString note = QStringLiteral("usually ~") + QString::number(b.p.habitDays) +
                             QStringLiteral(" d · around ") + OnbFmt::dayMonth(b.nearest.date());
        // Passes the nearing flag as true, so these bills read "around" a date, while the late
        // rows above show due date and days waited.
        nearRows.append(
            chaseRow(QStringLiteral("nearing"), b.p, b.amount, onbChaseNearingBills(s, b.p), note, true));
        nearTotal += b.amount;
    }
    QVariantMap card{
        {QStringLiteral("title"), QStringLiteral("Chase order")},
        {QStringLiteral("caption"),
         QStringLiteral("Ranked by each party's own settled habit, never by invoice terms.")},
        {QStringLiteral("groups"),
         QVariantList{chaseGroup(QStringLiteral("chase-first"),
                                 QStringLiteral("Bills O/s beyond their usual payment trend · chase first"),
                                 QStringLiteral("warn"), QStringLiteral("No one has crossed his own trend."),
                                 lateTotal, lateRows),
                      chaseGroup(QStringLiteral("nearing"),
                                 QStringLiteral("Bills nearing their usual payment time"),
                                 QStringLiteral("income"),
                                 QStringLiteral("Nothing reaches its usual time inside these four weeks."),
                                 nearTotal, nearRows)}}};
    // Explains why the two groups can add up to less than the open money; it is left out when
    // practically nothing lies past the window.
    if (s.beyondWindow() > 0.01)
        card.insert(
            QStringLiteral("beyond"),
            QStringLiteral("The rest of the open money reaches its usual time after these four weeks."));
    return card;
}

} // namespace zuvo
