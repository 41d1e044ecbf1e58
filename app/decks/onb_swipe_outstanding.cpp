/*
 * Reads a company's outstanding balances in two passes and turns them into the maps, texts and
 * rows a QML page binds to. OnbOutstandingSwipe knows how, for whom and for which side to read;
 * OnbOutstandingSwipeState gets the quick snapshot through its deck, then tookRead() starts the
 * full read and fullArrived() puts that snapshot in front of the quick one. The cards are worked
 * out afresh from shown() and the choices held in the members. User actions change those choices
 * and emit changed(), so the bindings ask again; only retry() goes back to the deck for a new
 * read.
 */
#include "decks/onb_swipe_outstanding.h"

#include "decks/onb_fmt.h"
#include "decks/onb_outstanding_widgets.h"
#include "decks/onb_preload.h"
#include "utils/clock.h"
#include "utils/screen_task.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zuvo {

namespace {

// The clock is asked when the loader runs, not when the page is made, so a later read is as of the
// later moment. The parameters are values because the coroutine outlives the call that started it.
QCoro::Task<std::optional<OnbOutstandingSnapshot>> readAsOfNow(OnbOutstandingSwipe::Load load, QString guid,
                                                               bool full)
{
    QCoro::Task<OnbOutstandingSnapshot> read = load(Clock::instance().now(), std::move(guid), full);
    OnbOutstandingSnapshot s = co_await std::move(read);
    co_return std::optional<OnbOutstandingSnapshot>(std::move(s));
}

// Turns the cache's optional result into the plain snapshot the deck and runScreenTask() work
// with. An empty result becomes an exception, so it is handled as a failed read rather than as an
// empty page.
QCoro::Task<OnbOutstandingSnapshot> present(QCoro::Task<std::optional<OnbOutstandingSnapshot>> read)
{
    std::optional<OnbOutstandingSnapshot> s = co_await std::move(read);
    if (!s)
        throw std::runtime_error("the outstanding read gave nothing");
    OnbOutstandingSnapshot copy = std::move(*s);
    co_return copy;
}

// The full read starts only after the quick one has given a snapshot; if that throws or comes back
// empty, it is skipped. The keys must be built as in OnbOutstandingSwipe::read(), or the page
// would not find what was warmed up.
QCoro::Task<> quickThenFull(OnbOutstandingSwipe::Load load, QString guid, OnbOsSide side)
{
    OnbPreload::Load<OnbOutstandingSnapshot> quick = [load, guid]() {
        return readAsOfNow(load, guid, false);
    };
    const std::optional<OnbOutstandingSnapshot> first =
        co_await OnbPreload::once<OnbOutstandingSnapshot>(onbOsCacheKey(guid, side, false), std::move(quick));
    if (!first)
        co_return;
    OnbPreload::Load<OnbOutstandingSnapshot> full = [load, guid]() { return readAsOfNow(load, guid, true); };
    co_await OnbPreload::once<OnbOutstandingSnapshot>(onbOsCacheKey(guid, side, true), std::move(full));
}

// Catches everything because firstRead() drops the returned task: nobody awaits it, so there is no
// caller to hand an error to.
QCoro::Task<> warmUp(OnbOutstandingSwipe::Load load, QString guid, OnbOsSide side)
{
    try {
        co_await quickThenFull(std::move(load), std::move(guid), side);
    } catch (...) {
        // The page shows a failed quick read itself when it is opened; a failed full read shows nowhere.
    }
}

QString clockLabel(OnbAgeClock clock)
{
    return clock == OnbAgeClock::pastDue ? QStringLiteral("From due date") : QStringLiteral("From bill date");
}

} // namespace

// The lambda holds its own shared_ptr, so a read can go on after the caller has let go of the
// repository. The pointer must not be null, since its side is read right here.
OnbOutstandingSwipe::OnbOutstandingSwipe(std::shared_ptr<const OnbOutstandingRepository> repository,
                                         QString companyGuid, QObject *parent)
    : OnbOutstandingSwipe(
          [repository](QDateTime reference, QString guid, bool full) {
              return repository->load(std::move(reference), std::move(guid), full);
          },
          std::move(companyGuid), repository->side, parent)
{
}

OnbOutstandingSwipe::OnbOutstandingSwipe(Load load, QString companyGuid, OnbOsSide side, QObject *parent)
    : QObject(parent), m_load(std::move(load)), m_companyGuid(std::move(companyGuid)), m_side(side)
{
}

// The loader captures copies of the load function and the GUID instead of this object, so the page
// description may be destroyed while a read is running. Quick and full have separate keys and do
// not replace each other.
QCoro::Task<std::optional<OnbOutstandingSnapshot>> OnbOutstandingSwipe::read(bool full) const
{
    const Load load = m_load;
    const QString guid = m_companyGuid;
    OnbPreload::Load<OnbOutstandingSnapshot> loader = [load, guid, full]() {
        return readAsOfNow(load, guid, full);
    };
    return OnbPreload::once<OnbOutstandingSnapshot>(onbOsCacheKey(guid, m_side, full), std::move(loader));
}

void OnbOutstandingSwipe::firstRead() const
{
    // The task is dropped on purpose: a QCoro task starts at once and runs to its end unawaited,
    // here on its own copies of the arguments.
    warmUp(m_load, m_companyGuid, m_side);
}

OnbOutstandingSwipeState::OnbOutstandingSwipeState(QObject *parent) : QObject(parent) {}

// Puts view choices back to their start. Dropping m_full is what lets new figures appear: shown()
// prefers it, so one left from the previous read would hide the new quick snapshot.
void OnbOutstandingSwipeState::clearView()
{
    m_partiesShown = 3;
    m_clock.reset();
    m_view = OnbOsView::afterPayments;
    m_selected.reset();
    m_full.reset();
}

// The flag is ignored: a first read and a reload both ask for the quick snapshot. A swipe must be
// set, as it is dereferenced unchecked.
QCoro::Task<OnbOutstandingSnapshot> OnbOutstandingSwipeState::read(bool) const
{
    return present(swipe()->read(false));
}

std::optional<OnbOutstandingSnapshot> OnbOutstandingSwipeState::shape(OnbOutstandingSnapshot quick)
{
    return quick;
}

void OnbOutstandingSwipeState::tookRead()
{
    // Noted before the read starts and compared when it ends. If the deck has begun another read
    // meanwhile, the late snapshot is dropped; otherwise it would land in m_full and cover the
    // newer figures.
    const int generation = m_deck.reads().generation();
    runScreenTask<OnbOutstandingSwipeState, OnbOutstandingSnapshot>(
        this, nullptr, present(swipe()->read(true)),
        [generation](OnbOutstandingSwipeState &s, OnbOutstandingSnapshot snapshot) {
            if (generation == s.m_deck.reads().generation())
                s.fullArrived(std::move(snapshot));
        },
        // The quick snapshot stays on screen; the full read only adds Tally's bill-wise view.
        [](OnbOutstandingSwipeState &, ScreenTaskError) {});
}

void OnbOutstandingSwipeState::fullArrived(OnbOutstandingSnapshot snapshot)
{
    // A kept row count holds only for the number of bills it was chosen for. If it was set at 12
    // bills and the full snapshot has 15, the entry is erased and the breakdown returns to its
    // default length; with 12 again, it stays.
    for (const OnbOsParty &p : snapshot.parties) {
        const auto kept = m_billsShown.find(p.name);
        if (kept != m_billsShown.end() && kept->second != p.bills.size())
            m_billsShown.erase(kept);
    }
    m_full = std::move(snapshot);
    emit changed();
}

// Empty while neither read is in. The result is a reference into this object or the deck, so it
// must not be held across a reload or the arrival of the full read.
const std::optional<OnbOutstandingSnapshot> &OnbOutstandingSwipeState::shown() const
{
    return m_full ? m_full : m_deck.reads().shown();
}

QString OnbOutstandingSwipeState::phase() const
{
    if (!shown())
        return m_deck.reads().idlePhase();
    return shown()->isEmpty() ? QStringLiteral("empty") : QStringLiteral("data");
}

bool OnbOutstandingSwipeState::payable() const
{
    return swipe() && swipe()->side() == OnbOsSide::payable;
}

QString OnbOutstandingSwipeState::who() const
{
    return payable() ? QStringLiteral("suppliers") : QStringLiteral("customers");
}

QString OnbOutstandingSwipeState::whoOne() const
{
    return payable() ? QStringLiteral("supplier") : QStringLiteral("customer");
}

QString OnbOutstandingSwipeState::kicker() const
{
    return payable() ? QStringLiteral("What you owe suppliers") : QStringLiteral("What customers owe you");
}

QString OnbOutstandingSwipeState::emptyText() const
{
    const auto &s = shown();
    if (!s)
        return QString();
    return QStringLiteral("Nothing is outstanding as on ") + OnbFmt::date(s->asOfYmd) +
           QStringLiteral(". Every bill has been settled.");
}

// The bill-wise view needs receivables and a full snapshot, so the list can grow from one entry to
// two when the full read arrives. Its order is the index that pickView() takes.
QList<OnbOsView> OnbOutstandingSwipeState::viewsFor() const
{
    const auto &s = shown();
    if (payable() || !s || !s->full)
        return {OnbOsView::afterPayments};
    return {OnbOsView::afterPayments, OnbOsView::tallyBillWise};
}

// A chosen view that is not on offer falls back here without m_view being changed, so the cards
// must ask this method, not the member.
OnbOsView OnbOutstandingSwipeState::viewFor() const
{
    return viewsFor().contains(m_view) ? m_view : OnbOsView::afterPayments;
}

// The user's clock counts only while the snapshot offers it; otherwise the snapshot's default
// applies. The answer without a snapshot, sinceBill, is one termsCaveat() depends on.
OnbAgeClock OnbOutstandingSwipeState::clockFor() const
{
    const auto &s = shown();
    if (!s)
        return OnbAgeClock::sinceBill;
    return m_clock && s->offeredClocks.contains(*m_clock) ? *m_clock : s->defaultClock;
}

QList<OnbOsParty> OnbOutstandingSwipeState::sortedParties() const
{
    const auto &s = shown();
    if (!s)
        return {};
    QList<OnbOsParty> parties = s->parties;
    if (m_sort == PartySort::oldest)
        std::stable_sort(parties.begin(), parties.end(), [](const OnbOsParty &a, const OnbOsParty &b) {
            // A negative oldestDays means the age is unknown, and such parties go last. Days 40,
            // 90, -1 and 40 with amounts 500, 100, 900 and 700 come out as 90, 40 (700), 40 (500),
            // -1. Full ties keep the snapshot's order, as the sort is stable.
            const bool aKnown = a.oldestDays >= 0, bKnown = b.oldestDays >= 0;
            if (aKnown != bKnown)
                return aKnown;
            if (a.oldestDays != b.oldestDays)
                return a.oldestDays > b.oldestDays;
            return a.amount > b.amount;
        });
    return parties;
}

// The number for the button text, with two meanings: up to 3 rows shown it is the new total ("Show
// top"), beyond that the rows to be added ("Load more"). Of 25 rows, 3 shown gives 10, 10 shown
// gives 10, and 20 shown gives 5.
int OnbOutstandingSwipeState::nextReveal(int shown, int total)
{
    return shown <= 3 ? std::min(total, 10) : std::min(total, shown + 10) - shown;
}

QVariantMap OnbOutstandingSwipeState::totalCard() const
{
    const auto &s = shown();
    if (!s)
        return {};
    const int n = int(s->parties.size());
    QVariantMap m;
    m[QStringLiteral("hero")] = OnbFmt::compact(s->total);
    m[QStringLiteral("total")] = s->total;
    m[QStringLiteral("basis")] = OnbFmt::money(s->total) + QStringLiteral(" · ") + OnbFmt::count(n) +
                                 QLatin1Char(' ') + (n == 1 ? whoOne() : who()) +
                                 QStringLiteral(" · as on ") + OnbFmt::date(s->asOfYmd);
    m[QStringLiteral("booksEnd")] =
        s->asOfIsBooksEnd ? QStringLiteral("Your books run to ") + OnbFmt::date(s->booksEndYmd) +
                                QStringLiteral(", so this is your position on that date.")
                          : QString();
    // The threshold keeps a tiny remainder of floating-point sums from counting as a balance. The
    // credit texts are set only when this is true, so a reader of the map must look at "credit"
    // first.
    const bool credit = !payable() && s->otherSideTotal > 0.005;
    m[QStringLiteral("credit")] = credit;
    if (credit) {
        QVariantList parties;
        for (int i = 0; i < std::min<qsizetype>(OnbCreditSide::kListed, s->otherSideParties.size()); ++i)
            parties.append(
                QVariantMap{{QStringLiteral("name"), s->otherSideParties[i].name},
                            {QStringLiteral("text"), OnbFmt::compact(s->otherSideParties[i].amount)}});
        m[QStringLiteral("creditTotal")] = OnbFmt::compact(s->otherSideTotal);
        m[QStringLiteral("creditParties")] = parties;
        m[QStringLiteral("creditMore")] = OnbCreditSide::moreLine(int(s->otherSideParties.size()));
    }
    return m;
}

// A party opens only if its bills explain its balance to within 0.01. For a balance of 1,000,
// bills of 600 and 400 open; 600 and 300 do not, as the breakdown's total would contradict the
// row.
bool OnbOutstandingSwipeState::canOpen(const OnbOsParty &party) const
{
    return !party.bills.isEmpty() && std::abs(party.billsTotal() - party.amount) <= 0.01;
}

QVariantMap OnbOutstandingSwipeState::breakdown(const OnbOsParty &party) const
{
    const OnbAgeClock clock = clockFor();
    const QList<OnbOsBill> bills = OnbOsBillBreakdown::ordered(party.bills, clock);
    const int n = int(bills.size());
    // The stored pair is the rows to list and the bill count it was set for; only the first is
    // needed here. Without an entry, listed() gets nullopt.
    const auto kept = m_billsShown.find(party.name);
    const int listed = OnbOsBillBreakdown::listed(
        kept != m_billsShown.end() ? std::optional<int>(kept->first) : std::nullopt, n);
    double total = 0;
    for (const OnbOsBill &b : bills)
        total += b.amount;
    QVariantList lines;
    // showBills() stores the menu's number as it comes, so this loop relies on listed() for a
    // result no larger than n.
    for (int i = 0; i < listed; ++i)
        lines.append(QVariantMap{{QStringLiteral("reference"), bills[i].reference},
                                 {QStringLiteral("note"), OnbFmt::date(bills[i].dateYmd) +
                                                              OnbOsBillBreakdown::ageNote(bills[i], clock)},
                                 {QStringLiteral("text"), OnbFmt::money(bills[i].amount)}});
    return {{QStringLiteral("header"), OnbOsBillBreakdown::header(n)},
            {QStringLiteral("total"), OnbFmt::money(total)},
            {QStringLiteral("bills"), lines},
            {QStringLiteral("count"), n},
            {QStringLiteral("listed"), listed},
            {QStringLiteral("controls"), OnbOsBillBreakdown::controlsShown(listed, n)},
            {QStringLiteral("more"), OnbOsBillBreakdown::loadMore(listed, n)},
            {QStringLiteral("caption"), OnbOsBillBreakdown::caption(listed, n, clock)}};
}

QVariantMap OnbOutstandingSwipeState::rankRow(int position, const OnbOsParty &party, double largest,
                                              bool withBills) const
{
    // Opening needs both matching bills and the user's tap. A party whose bills stop adding up in
    // a newer snapshot therefore closes, though its name stays in m_opened. The share below is
    // relative to the largest amount passed in: 250 against 1,000 gives 0.25, and a largest of 0
    // gives 0 instead of a division by zero.
    const bool open = withBills && canOpen(party);
    const bool opened = open && m_opened.contains(party.name);
    QVariantMap row{{QStringLiteral("position"), position},
                    {QStringLiteral("name"), party.name},
                    {QStringLiteral("text"), OnbFmt::compact(party.amount)},
                    {QStringLiteral("share"), largest > 0 ? party.amount / largest : 0.0},
                    {QStringLiteral("canOpen"), open},
                    {QStringLiteral("opened"), opened}};
    if (opened)
        row[QStringLiteral("breakdown")] = breakdown(party);
    return row;
}

QString OnbOutstandingSwipeState::concentrationLine(const QList<OnbOsParty> &sorted) const
{
    const auto &s = shown();
    const int n = int(sorted.size());
    if (!s || n == 0)
        return QString();
    if (n == 1)
        return sorted[0].name + (payable() ? QStringLiteral(" is the only supplier you owe anything to.")
                                           : QStringLiteral(" is the only customer who owes you anything."));
    // Takes the same first rows as the card, in the same order, so the caller must pass the sorted
    // list. Amounts of 50, 30 and 10 out of a total of 120 give 75 percent. The lower bound of 1
    // keeps the sentence from speaking of no parties.
    const int j = std::clamp(m_partiesShown, 1, n);
    double top = 0;
    for (int i = 0; i < j; ++i)
        top += sorted[i].amount;
    return QStringLiteral("These %1 of ").arg(j) + OnbFmt::count(n) + QLatin1Char(' ') + who() +
           QStringLiteral(" are ") + OnbFmt::pct(top / s->total * 100) + QStringLiteral(" of what ") +
           (payable() ? QStringLiteral("you owe") : QStringLiteral("you are owed")) + QLatin1Char('.');
}

QVariantMap OnbOutstandingSwipeState::partiesCard() const
{
    const auto &s = shown();
    if (!s)
        return {};
    const QList<OnbOsParty> sorted = sortedParties();
    const int n = int(sorted.size());
    // The stored count is not tied to the list's length: 20 chosen with 12 parties shows 12, and
    // an empty list shows 0.
    const int k = std::clamp(m_partiesShown, 0, n);
    // Sought among the displayed rows only, since in the oldest order the biggest party may be
    // further down. Revealing more rows can therefore lower the shares already shown.
    double largest = 0;
    for (int i = 0; i < k; ++i)
        largest = std::max(largest, sorted[i].amount);
    QVariantList rows;
    for (int i = 0; i < k; ++i)
        rows.append(rankRow(i, sorted[i], largest, true));
    const bool agesKnown = std::any_of(s->parties.begin(), s->parties.end(),
                                       [](const OnbOsParty &p) { return p.oldestDays >= 0; });
    QString more;
    if (k < n)
        more = k <= 3 ? QStringLiteral("Show top ") + OnbFmt::count(nextReveal(k, n))
                      : QStringLiteral("Load ") + OnbFmt::count(nextReveal(k, n)) + QStringLiteral(" more");
    return {{QStringLiteral("kicker"),
             payable() ? QStringLiteral("Who you owe the most") : QStringLiteral("Who owes the most")},
            {QStringLiteral("showSort"), n > 1 && agesKnown},
            {QStringLiteral("sortIndex"), m_sort == PartySort::oldest ? 1 : 0},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("total"), n},
            {QStringLiteral("shown"), k},
            {QStringLiteral("empty"), rows.isEmpty() ? QStringLiteral("No ") + whoOne() +
                                                           QStringLiteral(" carries a balance on this date.")
                                                     : QString()},
            {QStringLiteral("more"), more},
            {QStringLiteral("showLess"), k > 3},
            {QStringLiteral("basis"), n > 3 ? QStringLiteral("Showing ") + OnbFmt::count(k) +
                                                  QStringLiteral(" of ") + OnbFmt::count(n) +
                                                  QLatin1Char(' ') + who() + QLatin1Char('.')
                                            : QString()},
            {QStringLiteral("concentration"), rows.isEmpty() ? QString() : concentrationLine(sorted)}};
}

// Called only after ageingCard() has checked for a snapshot, which is why s is used unchecked
// below; viewGapLine() has the same precondition. The total quoted follows the view in force.
QString OnbOutstandingSwipeState::ageingBasis() const
{
    const auto &s = shown();
    const QString phrase = clockFor() == OnbAgeClock::pastDue ? QStringLiteral("each bill's due date")
                                                              : QStringLiteral("each bill's date");
    if (viewFor() == OnbOsView::tallyBillWise)
        return QStringLiteral("Counted from ") + phrase +
               QStringLiteral(", on the bills still open in Tally. They add up to ") +
               OnbFmt::compact(s->billWiseTotal) + QLatin1Char('.');
    // What a supplier's bills are settled by is a payment.
    return QStringLiteral("Counted from ") + phrase + QStringLiteral(". Every ") +
           (payable() ? QStringLiteral("payment") : QStringLiteral("receipt")) +
           QStringLiteral(" is set against the oldest bill first, so these add up to the ") +
           OnbFmt::compact(s->total) + QStringLiteral(" above.");
}

QString OnbOutstandingSwipeState::viewGapLine() const
{
    const auto &s = shown();
    if (payable() || !s->full)
        return QString();
    // Positive when Tally's open bills exceed the ledger total. Bills of 1,200 against 1,000 owed
    // give 200, and the bill-wise text says 200 MORE; bills of 900 give -100, and the sign is
    // turned to say 100 LESS. A gap under 1 gets no line.
    const double d = s->billWiseTotal - s->total;
    if (std::abs(d) < 1)
        return QString();
    const QString billWise = OnbFmt::compact(s->billWiseTotal);
    if (viewFor() == OnbOsView::afterPayments)
        return d >= 0 ? QStringLiteral("Tally's open bills add up to ") + billWise +
                            QStringLiteral(" — more than is actually owed, because some receipts were never "
                                           "matched to a bill.")
                      : QStringLiteral("Tally's open bills account for only ") + billWise +
                            QStringLiteral(" of this. The rest is not set against any bill reference.");
    return d >= 0
               ? QStringLiteral("This is ") + OnbFmt::compact(d) + QStringLiteral(" MORE than the ") +
                     OnbFmt::compact(s->total) +
                     QStringLiteral(" actually owed: receipts entered on account never closed the bills they "
                                    "paid, so those references are still open.")
               : QStringLiteral("This is ") + OnbFmt::compact(-d) + QStringLiteral(" LESS than the ") +
                     OnbFmt::compact(s->total) +
                     QStringLiteral(
                         " owed, because that much is not set against any bill reference in Tally.");
}

QString OnbOutstandingSwipeState::termsCaveat() const
{
    const auto &s = shown();
    // The clock test must come first: without a snapshot clockFor() returns sinceBill, and the ||
    // stops before s is dereferenced. With bills of 1,000, of which 800 have terms, 200 is left
    // over and the line appears.
    if (clockFor() != OnbAgeClock::pastDue || !(std::max(0.0, s->billWiseTotal - s->termedValue) > 0.005))
        return QString();
    return OnbFmt::compact(s->untermedValue()) +
           QStringLiteral(
               " of this has no credit period set in Tally, so its due date is taken as the bill date "
               "and it reads later than it is.");
}

QVariantMap OnbOutstandingSwipeState::bracketDrill(const QList<OnbAgeBucket> &buckets) const
{
    // The selection is a bare position that survives the arrival of the full snapshot, so it is
    // checked against the buckets passed in.
    if (!m_selected || *m_selected < 0 || *m_selected >= buckets.size() ||
        buckets[*m_selected].parties.isEmpty())
        return {{QStringLiteral("visible"), false}};
    const QList<OnbOsParty> &parties = buckets[*m_selected].parties;
    const int l = int(parties.size());
    const int k = std::clamp(m_bracketRows, 0, l);
    double largest = 0;
    for (int i = 0; i < k; ++i)
        largest = std::max(largest, parties[i].amount);
    QVariantList rows;
    // Without bills, so a party opened in the main list does not open here as well.
    for (int i = 0; i < k; ++i)
        rows.append(rankRow(i, parties[i], largest, false));
    QString more;
    if (k < l)
        more = k <= 3 ? QStringLiteral("Show top ") + OnbFmt::count(nextReveal(k, l))
                      : QStringLiteral("Load ") + OnbFmt::count(nextReveal(k, l)) + QStringLiteral(" more");
    return {{QStringLiteral("visible"), true},
            {QStringLiteral("title"),
             l == 1 ? QStringLiteral("The one ") + whoOne() + QStringLiteral(" in this bracket:")
                    : QStringLiteral("The ") + who() + QStringLiteral(" in this bracket, biggest first:")},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("more"), more},
            {QStringLiteral("showLess"), k > 3},
            {QStringLiteral("basis"),
             l > 3 ? QStringLiteral("Showing ") + OnbFmt::count(k) + QStringLiteral(" of ") +
                         OnbFmt::count(l) + QLatin1Char(' ') + who() + QStringLiteral(" in this bracket.")
                   : QString()}};
}

QVariantMap OnbOutstandingSwipeState::ageingCard() const
{
    const auto &s = shown();
    if (!s)
        return {};
    const OnbOsView view = viewFor();
    const OnbAgeClock clock = clockFor();
    const QList<OnbAgeBucket> buckets = s->bucketsFor(view, clock);
    QStringList viewLabels;
    for (OnbOsView v : viewsFor())
        viewLabels << (v == OnbOsView::afterPayments ? QStringLiteral("Ledger")
                                                     : QStringLiteral("Bill-wise"));
    QStringList clockLabels;
    for (OnbAgeClock c : s->offeredClocks)
        clockLabels << clockLabel(c);
    QVariantMap m{{QStringLiteral("views"), viewLabels},
                  {QStringLiteral("viewIndex"), int(viewsFor().indexOf(view))},
                  {QStringLiteral("clocks"), s->offeredClocks.size() >= 2 ? clockLabels : QStringList()},
                  {QStringLiteral("clockIndex"), int(s->offeredClocks.indexOf(clock))},
                  {QStringLiteral("empty"), buckets.isEmpty()}};
    // Without buckets the map ends here: bars, readout, drill and text lines are missing from it,
    // not empty.
    if (buckets.isEmpty())
        return m;
    QVariantList bars;
    for (const OnbAgeBarRow &r : OnbAgeBars::rows(swipe()->side(), buckets, m_selected))
        bars.append(QVariantMap{{QStringLiteral("label"), r.label},
                                {QStringLiteral("text"), r.amountText},
                                {QStringLiteral("color"), r.color},
                                {QStringLiteral("fill"), r.fill},
                                {QStringLiteral("barEmpty"), r.empty},
                                {QStringLiteral("selected"), r.selected},
                                {QStringLiteral("accessibleName"), r.accessibleName},
                                {QStringLiteral("accessibleHint"), r.accessibleHint}});
    m[QStringLiteral("bars")] = bars;
    const bool readout = m_selected && *m_selected >= 0 && *m_selected < buckets.size();
    m[QStringLiteral("readout")] = readout;
    if (readout) {
        const OnbAgeBucket &b = buckets[*m_selected];
        m[QStringLiteral("readoutLabel")] = OnbAgeReadout::labelLine(buckets, *m_selected, clock);
        m[QStringLiteral("readoutAmount")] = OnbFmt::money(b.amount);
        m[QStringLiteral("readoutCount")] = OnbAgeReadout::countText(b.count);
    }
    // Changes with the view, the clock or the selected bracket and stays equal through other
    // updates, so a new readout can be told from a redrawn one.
    m[QStringLiteral("readoutKey")] =
        QStringLiteral("age-readout-%1-%2-%3")
            .arg(int(view))
            .arg(int(clock))
            .arg(m_selected ? QString::number(*m_selected) : QStringLiteral("none"));
    m[QStringLiteral("drill")] = bracketDrill(buckets);
    m[QStringLiteral("basis")] = ageingBasis();
    m[QStringLiteral("gap")] = viewGapLine();
    m[QStringLiteral("terms")] = termsCaveat();
    return m;
}

void OnbOutstandingSwipeState::retry()
{
    m_deck.reload();
}

void OnbOutstandingSwipeState::setSort(int index)
{
    const PartySort sort = index == 1 ? PartySort::oldest : PartySort::biggest;
    if (sort == m_sort)
        return;
    m_sort = sort;
    emit changed();
}

void OnbOutstandingSwipeState::toggleParty(const QString &name)
{
    // remove() tells whether the name was there, so one call both tests and closes. Closing also
    // forgets the row count, and reopening starts at the default length.
    if (!m_opened.remove(name))
        m_opened.insert(name);
    else
        m_billsShown.remove(name);
    emit changed();
}

void OnbOutstandingSwipeState::revealParties()
{
    const int n = int(sortedParties().size());
    // With 25 parties the count goes 3, 10, 20, 25. The cap keeps the stored number from running
    // past the list.
    m_partiesShown = m_partiesShown == 3 ? std::min(n, 10) : std::min(n, m_partiesShown + 10);
    emit changed();
}

void OnbOutstandingSwipeState::showParties(int count)
{
    // "All" is stored as today's number of parties, not as a marker, so a full snapshot with more
    // parties does not show the additional ones by itself.
    m_partiesShown = count < 0 ? int(sortedParties().size()) : count;
    emit changed();
}

void OnbOutstandingSwipeState::collapseParties()
{
    m_partiesShown = 3;
    emit changed();
}

void OnbOutstandingSwipeState::pickView(int index)
{
    const QList<OnbOsView> views = viewsFor();
    if (index < 0 || index >= views.size())
        return;
    m_view = views[index];
    // The position belongs to the buckets of the view just left; kept, it could point at another
    // bracket. pickClock() resets it for the same reason.
    m_selected.reset();
    m_bracketRows = 3;
    emit changed();
}

void OnbOutstandingSwipeState::pickClock(int index)
{
    const auto &s = shown();
    if (!s || index < 0 || index >= s->offeredClocks.size())
        return;
    m_clock = s->offeredClocks[index];
    m_selected.reset();
    m_bracketRows = 3;
    emit changed();
}

void OnbOutstandingSwipeState::tapBracket(int position)
{
    // The position is not checked here; the methods that use m_selected test it against their
    // buckets.
    m_selected = OnbAgeBars::tapped(position, m_selected);
    m_bracketRows = 3;
    emit changed();
}

void OnbOutstandingSwipeState::revealBracket()
{
    const auto &s = shown();
    if (!s || !m_selected)
        return;
    // Computed again for the view and clock in force, because the cap is the size of the bracket
    // on display. With 14 parties, 3 rows become 10, then 14.
    const QList<OnbAgeBucket> buckets = s->bucketsFor(viewFor(), clockFor());
    if (*m_selected < 0 || *m_selected >= buckets.size())
        return;
    const int l = int(buckets[*m_selected].parties.size());
    const int k = std::clamp(m_bracketRows, 0, l);
    m_bracketRows = k == 3 ? std::min(l, 10) : std::min(l, k + 10);
    emit changed();
}

void OnbOutstandingSwipeState::collapseBracket()
{
    m_bracketRows = 3;
    emit changed();
}

void OnbOutstandingSwipeState::loadMoreBills(const QString &name)
{
    const auto &s = shown();
    if (!s)
        return;
    for (const OnbOsParty &p : s->parties)
        if (p.name == name) {
            // Goes on from the length actually listed, so the first press builds on the default
            // one. The present bill count is stored beside it, for fullArrived() to judge later
            // whether the choice still holds. An unknown name changes nothing.
            const auto kept = m_billsShown.find(name);
            const int listed = OnbOsBillBreakdown::listed(
                kept != m_billsShown.end() ? std::optional<int>(kept->first) : std::nullopt,
                int(p.bills.size()));
            m_billsShown[name] = {OnbOsBillBreakdown::afterLoadMore(listed), int(p.bills.size())};
            emit changed();
            return;
        }
}

void OnbOutstandingSwipeState::showBills(const QString &name, int count)
{
    const auto &s = shown();
    if (!s)
        return;
    for (const OnbOsParty &p : s->parties)
        if (p.name == name) {
            const int n = int(p.bills.size());
            // A negative count means all and is stored as n. Other numbers go in unchecked, and
            // the methods that use them pass them through listed() first.
            m_billsShown[name] = {count < 0 ? n : count, n};
            emit changed();
            return;
        }
}

} // namespace zuvo
