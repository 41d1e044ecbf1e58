/*
 * Reads a company's sales for a chosen window and shapes them into the maps and texts a QML page
 * shows. OnbSalesSwipe knows how to read; OnbSalesSwipeState holds the user's choices, which are
 * of two kinds. The window and the comparison are part of the read, so changing them reloads
 * through the deck; the sort, the row counts and the selected point only rearrange the snapshot
 * already in and just emit changed(). The deck's first read goes through the preload cache, while
 * later ones call the loader directly with the current choices.
 */
#include "decks/onb_swipe_sales.h"

#include "decks/onb_chart.h"
#include "decks/onb_chart_item.h"
#include "decks/onb_fmt.h"
#include "decks/onb_preload.h"
#include "utils/clock.h"

#include <algorithm>
#include <stdexcept>

namespace zuvo {

namespace {

// The order is that of the chips: pickChip() indexes this array and kindIndex() searches it.
// custom must stay at index 4, which kindIndex() returns as a plain number.
constexpr OnbPeriodKind kKinds[] = {OnbPeriodKind::thisFy, OnbPeriodKind::lastFy, OnbPeriodKind::last3Months,
                                    OnbPeriodKind::last12Months, OnbPeriodKind::custom};

OnbRankKind rankKindNamed(const QString &kind)
{
    if (kind == QLatin1String("item"))
        return OnbRankKind::item;
    if (kind == QLatin1String("ledger"))
        return OnbRankKind::ledger;
    return OnbRankKind::party;
}

QString rankKindName(OnbRankKind kind)
{
    switch (kind) {
    case OnbRankKind::item:
        return QStringLiteral("item");
    case OnbRankKind::ledger:
        return QStringLiteral("ledger");
    case OnbRankKind::party:
        break;
    }
    return QStringLiteral("party");
}

// Reads the default window without a comparison. The window is worked out from the clock when the
// loader runs, not when it is made. Both parameters are values, because the coroutine outlives the
// call that started it.
QCoro::Task<std::optional<OnbSalesSnapshot>> readDefaultWindow(OnbSalesSwipe::Load load, QString guid)
{
    const OnbPeriod period = OnbPeriod::build(OnbPeriod::defaultKind(Clock::instance().now()));
    QCoro::Task<OnbSalesSnapshot> read = load(std::move(guid), false, period);
    OnbSalesSnapshot s = co_await std::move(read);
    co_return std::optional<OnbSalesSnapshot>(std::move(s));
}

// An empty result from the cache becomes an exception, so the deck handles it as a failed read.
QCoro::Task<OnbSalesSnapshot> sharedFirstRead(QCoro::Task<std::optional<OnbSalesSnapshot>> read)
{
    std::optional<OnbSalesSnapshot> s = co_await std::move(read);
    if (!s)
        throw std::runtime_error("the sales read gave nothing");
    OnbSalesSnapshot copy = std::move(*s);
    co_return copy;
}

} // namespace

OnbSalesSwipe::OnbSalesSwipe(std::shared_ptr<const OnbSalesRepository> repository, QString companyGuid,
                             QObject *parent)
    : OnbSalesSwipe(
          [repository](QString guid, bool compare, OnbPeriod period) {
              return repository->load(std::move(guid), compare, std::move(period));
          },
          std::move(companyGuid), parent)
{
}

OnbSalesSwipe::OnbSalesSwipe(Load load, QString companyGuid, QObject *parent)
    : QObject(parent), m_load(std::move(load)), m_companyGuid(std::move(companyGuid))
{
}

QCoro::Task<OnbSalesSnapshot> OnbSalesSwipe::load(bool compare, OnbPeriod period) const
{
    return m_load(m_companyGuid, compare, std::move(period));
}

// The key carries only the GUID, which is enough because what is stored under it is the default
// window without comparison. A read with other choices must not go through this key, or it would
// be taken for the default one. The loader captures copies, so it does not depend on this object's
// lifetime.
QCoro::Task<std::optional<OnbSalesSnapshot>> OnbSalesSwipe::firstRead() const
{
    const Load load = m_load;
    const QString guid = m_companyGuid;
    OnbPreload::Load<OnbSalesSnapshot> loader = [load, guid]() { return readDefaultWindow(load, guid); };
    return OnbPreload::once<OnbSalesSnapshot>(QStringLiteral("sales:") + guid, std::move(loader));
}

OnbSalesSwipeState::OnbSalesSwipeState(QObject *parent) : QObject(parent) {}

// Sets the kind to the same default that readDefaultWindow() uses, so that the chip and the window
// text agree with the figures of the first read.
void OnbSalesSwipeState::beforeFirstRead()
{
    m_kind = OnbPeriod::defaultKind(Clock::instance().now());
}

// Custom dates win over the chip's kind. Otherwise the window is built from the clock at each
// call, so it can move on when the day changes while the page is open.
OnbPeriod OnbSalesSwipeState::period() const
{
    return m_custom ? *m_custom : OnbPeriod::build(m_kind, Clock::instance().now());
}

void OnbSalesSwipeState::clearView()
{
    m_shown.clear();
    m_selected.reset();
}

QCoro::Task<OnbSalesSnapshot> OnbSalesSwipeState::read(bool first) const
{
    // A failed read shows as the failure view, or as the note over the last figures.
    return first ? sharedFirstRead(swipe()->firstRead()) : swipe()->load(m_compare, period());
}

// Passes the snapshot on unchanged, but keeps the end of the books aside: ceiling() needs it even
// while no snapshot is shown.
std::optional<OnbSalesSnapshot> OnbSalesSwipeState::shape(OnbSalesSnapshot snapshot)
{
    m_booksEnd = snapshot.booksEndYmd;
    return snapshot;
}

const std::optional<OnbSalesSnapshot> &OnbSalesSwipeState::shown() const
{
    return m_deck.reads().shown();
}

QString OnbSalesSwipeState::phase() const
{
    if (const auto &s = shown())
        return s->vouchers != 0 ? QStringLiteral("data") : QStringLiteral("empty");
    return m_deck.reads().idlePhase();
}

int OnbSalesSwipeState::kindIndex() const
{
    if (m_custom)
        return 4;
    return int(std::find(std::begin(kKinds), std::end(kKinds), m_kind) - std::begin(kKinds));
}

// period() describes the window asked for, which after a failed reload is not the one on screen.
// last() is dereferenced unchecked, so a refresh note must come only when an earlier snapshot
// exists.
QString OnbSalesSwipeState::windowText() const
{
    // After a failed reload the figures are still the last snapshot's: the button names its window.
    const OnbPeriod p = !refreshNote().isEmpty() ? m_deck.reads().last()->period : period();
    return OnbFmt::window(p.fromYmd, p.toYmd);
}

QString OnbSalesSwipeState::refreshNote() const
{
    return m_deck.reads().refreshNote();
}

QString OnbSalesSwipeState::primaryKey() const
{
    return QStringLiteral("sales-primary-%1").arg(m_deck.reads().shownGeneration());
}

void OnbSalesSwipeState::pickChip(int index)
{
    if (index < 0 || index >= int(std::size(kKinds)))
        return;
    const OnbPeriodKind kind = kKinds[index];
    // Choosing custom only asks for the date sheet. The kind, the window and the figures stay as
    // they are until applyDates(), so a cancelled sheet leaves nothing to undo.
    if (kind == OnbPeriodKind::custom) {
        pickDates();
        return;
    }
    // Tapping the active chip does not read again. With custom dates in force the same kind does
    // count as a change, because m_kind still holds the chip chosen before them.
    if (kind == m_kind && !m_custom)
        return;
    m_kind = kind;
    // Has to be cleared before the reload, since period() prefers the custom dates and would read
    // them again.
    m_custom.reset();
    m_deck.reload(false);
}

// The latest day that can be picked: the end of the books if it is known, valid and before today,
// otherwise today.
QDate OnbSalesSwipeState::ceiling() const
{
    const QDate today = Clock::instance().now().date();
    if (m_booksEnd.size() == 8) {
        const QDate end = OnbPeriod::parseYmd(m_booksEnd);
        if (end.isValid() && end < today)
            return end;
    }
    return today;
}

void OnbSalesSwipeState::pickDates()
{
    const QDate top = ceiling();
    const OnbPeriod p = period();
    // The current window may run past the ceiling, as a financial year still in progress does, so
    // a later date is pulled back to it and the sheet opens within its own limit.
    const auto pulled = [&](const QString &ymd) {
        const QDate d = OnbPeriod::parseYmd(ymd);
        return d > top ? top : d;
    };
    emit dateSheetRequested(QDate(2000, 1, 1), pulled(p.fromYmd), pulled(p.toYmd), top, top);
}

void OnbSalesSwipeState::applyDates(QDate from, QDate to)
{
    if (!from.isValid() || !to.isValid())
        return;
    m_custom = OnbPeriod::custom(from, to);
    m_deck.reload(false);
}

void OnbSalesSwipeState::toggleCompare()
{
    // The comparison figures come with the snapshot, so the switch needs a new read and not just a
    // redraw.
    m_compare = !m_compare;
    m_deck.reload(false);
}

void OnbSalesSwipeState::retry()
{
    m_deck.reload(false);
}

void OnbSalesSwipeState::select(int index)
{
    // A negative index means no selection. Other values are stored unchecked and tested against
    // the series where they are used. Choosing the selected point again changes nothing and emits
    // nothing, so it does not switch the selection off.
    const std::optional<int> next = index < 0 ? std::nullopt : std::optional<int>(index);
    if (next == m_selected)
        return;
    m_selected = next;
    emit changed();
}

void OnbSalesSwipeState::chartTapped(int index)
{
    select(index);
}

void OnbSalesSwipeState::setSort(int index)
{
    const RankSort sort = index == 1 ? RankSort::oldest : RankSort::biggest;
    if (sort == m_sort)
        return;
    m_sort = sort;
    emit changed();
}

QList<OnbRankedRow> OnbSalesSwipeState::rowsOf(OnbRankKind kind, const OnbSalesSnapshot &s) const
{
    switch (kind) {
    case OnbRankKind::item:
        return sorted(s.rankedItemsMerged());
    case OnbRankKind::ledger:
        return sorted(s.ledgers);
    case OnbRankKind::party:
        break;
    }
    return sorted(s.parties);
}

void OnbSalesSwipeState::revealMore(const QString &kindName)
{
    const auto &s = shown();
    if (!s)
        return;
    const OnbRankKind kind = rankKindNamed(kindName);
    const int n = int(rowsOf(kind, *s).size());
    const int now = shownFor(kind);
    // With 14 rows the count goes 3, 10, 14. The cap is the length of the very list the card
    // shows, merged items included.
    m_shown[int(kind)] = std::min(n, now == 3 ? 10 : now + 10);
    emit changed();
}

void OnbSalesSwipeState::collapse(const QString &kindName)
{
    m_shown[int(rankKindNamed(kindName))] = 3;
    emit changed();
}

QList<OnbRankedRow> OnbSalesSwipeState::sorted(QList<OnbRankedRow> rows) const
{
    if (m_sort == RankSort::biggest)
        return rows;
    std::stable_sort(rows.begin(), rows.end(), [](const OnbRankedRow &a, const OnbRankedRow &b) {
        // Rows with a date come first, the longest ago at the top; equal dates and undated rows go
        // by larger value. The dates are compared as text, which matches calendar order as long as
        // they are fixed-width year, month and day. The list is the method's own copy, so the
        // snapshot keeps its order.
        const bool aDated = !a.lastYmd.isEmpty(), bDated = !b.lastYmd.isEmpty();
        if (aDated != bDated)
            return aDated;
        if (aDated && a.lastYmd != b.lastYmd)
            return a.lastYmd < b.lastYmd;
        return a.value > b.value;
    });
    return rows;
}

QString OnbSalesSwipeState::capitalised(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

QString OnbSalesSwipeState::bucketWord(const OnbSalesSnapshot &s) const
{
    switch (s.period.bucketWhen(m_compare)) {
    case OnbBucket::month:
        return QStringLiteral("month");
    case OnbBucket::week:
        return QStringLiteral("week");
    case OnbBucket::day:
        break;
    }
    return QStringLiteral("day");
}

QString OnbSalesSwipeState::readoutText(const OnbSalesSnapshot &s) const
{
    // The selection may be missing or lie beyond a newer, shorter series; both cases give the hint
    // instead of a reading.
    if (!m_selected || *m_selected < 0 || *m_selected >= s.series.size())
        return QStringLiteral("Tap the chart to read a ") + bucketWord(s);
    const OnbPoint &p = s.series[*m_selected];
    QString text = onbChartReadout(s.series, s.compareSeries, *m_selected);
    if (p.partial)
        text += QStringLiteral("  ·  so far");
    if (p.projected)
        text += QStringLiteral("  ·  on pace for ") + OnbFmt::flow(*p.projected);
    return text;
}

QString OnbSalesSwipeState::paceLine(const OnbSalesSnapshot &s) const
{
    // Only the last point is looked at, as the line speaks of a period still running. Missing day
    // counts would read as 0.
    if (s.series.isEmpty() || !s.series.last().projected)
        return QString();
    const OnbPoint &p = s.series.last();
    return p.label + QStringLiteral(" is ") + OnbFmt::count(p.elapsedDays.value_or(0)) +
           QStringLiteral(" of ") + OnbFmt::count(p.totalDays.value_or(0)) +
           QStringLiteral(" days. The dashed outline is the pace it is running at, not money billed.");
}

QVariantMap OnbSalesSwipeState::summary() const
{
    const auto &shownSnapshot = shown();
    if (!shownSnapshot)
        return {};
    const OnbSalesSnapshot &s = *shownSnapshot;
    QVariantMap m;
    m[QStringLiteral("hero")] = OnbFmt::flow(s.net);
    // Net sales of 120 after 100 give 20 percent. With nothing to compare, the value is an invalid
    // QVariant, which differs from a change of 0 and avoids the division by zero.
    m[QStringLiteral("delta")] =
        s.compareNet != 0 ? QVariant((s.net - s.compareNet) / s.compareNet * 100) : QVariant();
    m[QStringLiteral("compareLabel")] = s.period.compareLabel;
    m[QStringLiteral("nothingToCompare")] =
        s.compareNet == 0
            ? QStringLiteral("Nothing in ") + s.period.compareLabel + QStringLiteral(" to compare against.")
            : QString();
    m[QStringLiteral("compareLine")] =
        s.compareNet != 0
            ? capitalised(s.period.compareLabel) + QStringLiteral(" was ") + OnbFmt::flow(s.compareNet)
            : QString();

    // One unit is chosen from all four amounts and used for each line of the statement, so the
    // column can be added up by eye instead of mixing scales.
    const OnbUnit unit = OnbFmt::unitFor({s.gross, s.returns, s.net, s.invoiceValue});
    const auto row = [&](const QString &label, const QString &note, const QString &value, bool strong) {
        return QVariantMap{{QStringLiteral("label"), label},
                           {QStringLiteral("note"), note},
                           {QStringLiteral("value"), value},
                           {QStringLiteral("strong"), strong}};
    };
    const QString notes = s.creditNotes >= 1
                              ? OnbFmt::count(double(s.creditNotes)) +
                                    (s.creditNotes == 1 ? QStringLiteral(" note") : QStringLiteral(" notes"))
                              : QString();
    m[QStringLiteral("statement")] = QVariantList{
        row(QStringLiteral("Gross sales"), QString(), OnbFmt::inUnit(unit, s.gross), false),
        row(QStringLiteral("Less: sales returns"), notes,
            s.returns > 0 ? QStringLiteral("(") + OnbFmt::inUnit(unit, s.returns) + QStringLiteral(")")
                          : QStringLiteral("—"),
            false),
        row(QStringLiteral("Net sales"), QString(), OnbFmt::inUnit(unit, s.net), true),
        row(QStringLiteral("Invoice value"), QStringLiteral("incl GST"), OnbFmt::inUnit(unit, s.invoiceValue),
            false)};

    QVariantList slices;
    if (const auto best = s.bestMonth())
        slices.append(
            QVariantMap{{QStringLiteral("label"), QStringLiteral("Best ") + bucketWord(s)},
                        {QStringLiteral("figure"), OnbFmt::flow(best->value)},
                        {QStringLiteral("detail"),
                         s.period.bucket == OnbBucket::month ? OnbFmt::month(best->key) : best->label}});
    if (s.biggestBill)
        slices.append(QVariantMap{{QStringLiteral("label"), QStringLiteral("Biggest bill")},
                                  {QStringLiteral("figure"), OnbFmt::flow(s.biggestBill->amount)},
                                  {QStringLiteral("detail"), s.biggestBill->party + QLatin1Char('\n') +
                                                                 OnbFmt::date(s.biggestBill->dateYmd)}});
    m[QStringLiteral("slices")] = slices;

    const bool pointSelected = m_selected && *m_selected >= 0 && *m_selected < s.series.size();
    m[QStringLiteral("readout")] = readoutText(s);
    m[QStringLiteral("readoutMetric")] = pointSelected;
    // Changes with each shown generation and each selected point, -1 standing for none, so a new
    // reading can be told from a redrawn one.
    m[QStringLiteral("readoutKey")] = QStringLiteral("sales-readout-%1-%2")
                                          .arg(m_deck.reads().shownGeneration())
                                          .arg(m_selected.value_or(-1));
    m[QStringLiteral("pace")] = paceLine(s);
    return m;
}

QVariantMap OnbSalesSwipeState::chart() const
{
    const auto &s = shown();
    if (!s || s->series.size() < 2)
        return {{QStringLiteral("visible"), false}};
    return {{QStringLiteral("visible"), true},
            {QStringLiteral("points"), onbPointsToVariant(s->series)},
            {QStringLiteral("compare"), onbPointsToVariant(s->compareSeries)},
            {QStringLiteral("forceLine"), s->period.isLineWhen(m_compare)},
            {QStringLiteral("selected"), m_selected.value_or(-1)}};
}

QVariantMap OnbSalesSwipeState::rankedCard(const QString &emptyText, const QString &footnote,
                                           const QString &kicker, OnbRankKind kind, const QString &noun,
                                           const OnbSalesSnapshot &s) const
{
    const QList<OnbRankedRow> rows = rowsOf(kind, s);
    // Only the item ranking can contain ledger names, for sales billed without an item; those rows
    // are marked below so that they do not pass for items.
    const QStringList marks = kind == OnbRankKind::item ? s.noItemLedgerNames() : QStringList();
    const int n = int(rows.size());
    const int shownRows = std::clamp(shownFor(kind), 0, n);
    // Shares are measured against the rows on display, not against total sales: 60, 30 and 10 give
    // 0.6, 0.3 and 0.1. Revealing more rows raises the sum and lowers the shares already there.
    double sum = 0;
    for (int i = 0; i < shownRows; ++i)
        sum += rows[i].value;
    const bool datesKnown =
        std::any_of(rows.begin(), rows.end(), [](const OnbRankedRow &r) { return !r.lastYmd.isEmpty(); });

    QVariantList top;
    for (int i = 0; i < shownRows; ++i) {
        const OnbRankedRow &r = rows[i];
        top.append(QVariantMap{
            {QStringLiteral("name"), marks.contains(r.name) ? r.name + QStringLiteral(" · no item") : r.name},
            {QStringLiteral("value"), r.value},
            {QStringLiteral("text"), OnbFmt::flow(r.value)},
            {QStringLiteral("share"), sum > 0 ? r.value / sum : 0.0}});
    }
    QString more;
    if (shownRows < n) {
        const bool beyondThree = shownRows > 3;
        // With 14 rows and 3 shown, min(14, 10) - 0 gives "Show top 10"; with 10 shown, min(14,
        // 20) - 10 gives "Load 4 more". The steps have to match those in revealMore(), or the
        // button would promise a different number.
        const QString step =
            OnbFmt::count(std::min(n, beyondThree ? shownRows + 10 : 10) - (beyondThree ? shownRows : 0));
        more = beyondThree ? QStringLiteral("Load ") + step + QStringLiteral(" more")
                           : QStringLiteral("Show top ") + step;
    }
    return {{QStringLiteral("kind"), rankKindName(kind)},
            {QStringLiteral("kicker"), kicker},
            {QStringLiteral("showSort"), n >= 2 && datesKnown},
            {QStringLiteral("rows"), top},
            {QStringLiteral("more"), more},
            {QStringLiteral("showLess"), shownRows > 3},
            {QStringLiteral("basis"), n > 3 ? QStringLiteral("Showing ") + OnbFmt::count(shownRows) +
                                                  QStringLiteral(" of ") + OnbFmt::count(n) +
                                                  QLatin1Char(' ') + noun + QLatin1Char('.')
                                            : QString()},
            {QStringLiteral("empty"), top.isEmpty() ? emptyText : QString()},
            {QStringLiteral("footnote"), footnote}};
}

QString OnbSalesSwipeState::concentrationLine(const OnbSalesSnapshot &s) const
{
    const QList<OnbRankedRow> rows = sorted(s.parties);
    // Net sales are the divisor at the end, so a period whose returns cancel or exceed its sales
    // gets no sentence. The rows are sorted and counted as on the party card, so "These 3" are the
    // three shown there.
    if (rows.isEmpty() || !(s.net > 0))
        return QString();
    if (rows.size() == 1)
        return rows[0].name + QStringLiteral(" is your only customer in this period.");
    const int n = int(rows.size());
    const int k = std::clamp(shownFor(OnbRankKind::party), 1, n);
    double sum = 0;
    for (int i = 0; i < k; ++i)
        sum += rows[i].value;
    return QStringLiteral("These %1 of ").arg(k) + OnbFmt::count(n) + QStringLiteral(" customers are ") +
           OnbFmt::pct(sum / s.net * 100) + QStringLiteral(" of your sales.");
}

QString OnbSalesSwipeState::coverageLine(const OnbSalesSnapshot &s) const
{
    if (!s.hasItemLines)
        return QString();
    // The larger case is tested first, because then the ledgers stand in the ranking itself and
    // the text says so. A smaller amount is only mentioned, and one under 1 not at all.
    if (s.noItemIsMaterial())
        return OnbFmt::flow(s.noItemTotal) +
               QStringLiteral(" of these sales carry no item line and are shown by ledger.");
    if (std::abs(s.noItemTotal) >= 1)
        return QStringLiteral("A further ") + OnbFmt::flow(s.noItemTotal) +
               QStringLiteral(" was billed without an item line.");
    return QString();
}

QVariantMap OnbSalesSwipeState::partiesCard() const
{
    const auto &s = shown();
    if (!s)
        return {};
    return rankedCard(QStringLiteral("No customer is named on these sales."), concentrationLine(*s),
                      QStringLiteral("Who bought the most"), OnbRankKind::party, QStringLiteral("customers"),
                      *s);
}

QVariantMap OnbSalesSwipeState::itemsCard() const
{
    const auto &s = shown();
    if (!s || !s->itemsCardWorthShowing())
        return {{QStringLiteral("visible"), false}};
    // Without item lines the card ranks sales ledgers under another heading, so it still shows
    // where the sales came from. With them, the noun follows the ranking, which may mix items and
    // ledgers.
    QVariantMap card =
        !s->hasItemLines
            ? rankedCard(
                  QStringLiteral("No sales ledger carries a figure for this period."),
                  QStringLiteral("These books record no stock items for this period, so this ranks your "
                                 "sales ledgers instead."),
                  QStringLiteral("Where the sales came from"), OnbRankKind::ledger,
                  QStringLiteral("sales ledgers"), *s)
            : rankedCard(
                  QStringLiteral("No item lines on these sales."), coverageLine(*s),
                  QStringLiteral("What sold the most"), OnbRankKind::item,
                  s->noItemIsMaterial() ? QStringLiteral("items and ledgers") : QStringLiteral("items"), *s);
    card[QStringLiteral("visible")] = true;
    return card;
}

QString OnbSalesSwipeState::emptyText() const
{
    const auto &s = shown();
    if (!s)
        return QString();
    // Takes the window from the snapshot and not from period(), so the sentence names the dates
    // that were really read, even if another choice has been made since.
    const QString window = OnbFmt::window(s->period.fromYmd, s->period.toYmd);
    if (!s->booksEndYmd.isEmpty())
        return QStringLiteral("No sales recorded between ") + window +
               QStringLiteral(".\n\nThese books end on ") + OnbFmt::date(s->booksEndYmd) +
               QStringLiteral(" — the last sync did not reach this period yet.");
    return QStringLiteral("No sales recorded between ") + window + QStringLiteral(". Try a wider period.");
}

} // namespace zuvo
