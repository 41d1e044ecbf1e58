/*
 * Reads a company's outgoing payments for a chosen window and shapes them into the maps and lists
 * the page binds to. OnbBurnSwipe does the reading: it settles the window, asking for the latest
 * voucher date when the kind needs it, and then loads the snapshot. OnbBurnSwipeState holds the
 * user's choices (window, comparison, open units, selected cell); changing the window or the
 * comparison starts a reload, while opening a unit or selecting a cell just announces a change.
 * The view methods compute their result from the shown snapshot on each call and give an empty or
 * invisible result when there is none.
 */
#include "decks/onb_swipe_burn.h"

#include "decks/onb_burn_charts.h"
#include "decks/onb_burn_rules.h"
#include "decks/onb_fmt.h"
#include "decks/onb_preload.h"
#include "utils/clock.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zuvo {

namespace {

// Eight digits with the year first, so the first six are the month key that lastMonthWindow cuts
// out. An invalid date gives an empty string.
QString burnYmd(QDate date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QDate burnLastOfMonth(QDate date)
{
    return QDate(date.year(), date.month(), date.daysInMonth());
}

// Finds the last complete month as seen from the books, and the month before it for comparison.
// Books that end before the reference move the window back with them, so a company whose entries
// stopped in May is not shown an empty later month.
OnbPeriod lastMonthWindow(const QDateTime &reference, const std::optional<QString> &latestYmd)
{
    QDate r = reference.date();
    if (latestYmd && latestYmd->size() == 8) {
        const QDate latest = OnbPeriod::parseYmd(*latestYmd);
        // A latest date after the reference is ignored, so a voucher dated in the future can't
        // pull the window forward. An absent or malformed date also leaves the reference in
        // charge.
        if (latest.isValid() && QDateTime(latest, QTime(0, 0)) < reference)
            r = latest;
    }
    // A month counts as complete only on its last day. From 15 March 2024 the window is 1 to 29
    // February, compared with January; from 31 March it is March itself, compared with February.
    const QDate first = QDate(r.year(), r.month(), 1).addMonths(r.day() < r.daysInMonth() ? -1 : 0);
    const QDate compareFirst = first.addMonths(-1);
    return OnbPeriod(OnbPeriodKind::custom, burnYmd(first), burnYmd(burnLastOfMonth(first)),
                     QStringLiteral("Last month"), burnYmd(compareFirst),
                     burnYmd(burnLastOfMonth(compareFirst)), OnbFmt::month(burnYmd(compareFirst).left(6)),
                     OnbBucket::day);
}

} // namespace

// Gives each kind its window together with the window it is compared with. The latest voucher date
// matters for lastMonth alone, and the custom period for custom alone.
OnbPeriod onbBurnWindowFor(OnbBurnPeriodKind kind, const QDateTime &reference,
                           const std::optional<OnbPeriod> &custom, const std::optional<QString> &latestYmd)
{
    switch (kind) {
    case OnbBurnPeriodKind::lastMonth:
        return lastMonthWindow(reference, latestYmd);
    case OnbBurnPeriodKind::last3Months: {
        OnbPeriod p = OnbPeriod::build(OnbPeriodKind::last3Months, reference);
        // The comparison covers three calendar months ending the day before the window. For a
        // window from 1 April 2024, before is 31 March; its month start moved back two months is 1
        // January, so the comparison runs from 1 January to 31 March.
        const QDate before = OnbPeriod::parseYmd(p.fromYmd).addDays(-1);
        p.compareFromYmd = burnYmd(QDate(before.year(), before.month(), 1).addMonths(-2));
        p.compareToYmd = burnYmd(before);
        p.compareLabel = QStringLiteral("the 3 months before");
        return p;
    }
    case OnbBurnPeriodKind::thisFy:
        return OnbPeriod::build(OnbPeriodKind::thisFy, reference);
    case OnbBurnPeriodKind::lastFy:
        return OnbPeriod::build(OnbPeriodKind::lastFy, reference);
    case OnbBurnPeriodKind::custom:
        break;
    }
    // With no custom period given, this financial year's dates stand in, but the result is still
    // marked custom and compared by length in days.
    OnbPeriod p = custom ? *custom : OnbPeriod::build(OnbPeriodKind::thisFy, reference);
    const QDate from = OnbPeriod::parseYmd(p.fromYmd);
    // Both ends count, hence the + 1. For 10 to 19 April 2024, n is 10; the comparison ends on 9
    // April and starts 9 days earlier, on 31 March, so it is also 10 days long and touches the
    // window without overlapping it.
    const qint64 n = from.daysTo(OnbPeriod::parseYmd(p.toYmd)) + 1;
    const QDate compareTo = from.addDays(-1);
    p.kind = OnbPeriodKind::custom;
    p.compareToYmd = burnYmd(compareTo);
    p.compareFromYmd = burnYmd(compareTo.addDays(-(n - 1)));
    p.compareLabel = QStringLiteral("the %1 days before").arg(n);
    return p;
}

namespace {

// The order is the order of the chips: pickChip() takes an index into this array and kindIndex()
// gives one back. Custom must stay at index 4, which kindIndex() returns as a literal.
constexpr OnbBurnPeriodKind kBurnKinds[] = {OnbBurnPeriodKind::lastMonth, OnbBurnPeriodKind::last3Months,
                                            OnbBurnPeriodKind::thisFy, OnbBurnPeriodKind::lastFy,
                                            OnbBurnPeriodKind::custom};

// A free coroutine that takes everything by value, so a read under way holds its own copies and
// doesn't depend on the OnbBurnSwipe that started it.
QCoro::Task<OnbBurnRead> readWindow(OnbBurnSwipe::Load load, OnbBurnSwipe::Latest latest, QString guid,
                                    OnbBurnPeriodKind kind, std::optional<OnbPeriod> custom, bool compare)
{
    std::optional<QString> latestYmd;
    // Just this kind pays for the extra query. For the others latestYmd stays empty in the result,
    // and shape() then relies on the snapshot's own date.
    if (kind == OnbBurnPeriodKind::lastMonth) {
        QCoro::Task<std::optional<QString>> ask = latest(guid);
        latestYmd = co_await std::move(ask);
    }
    const OnbPeriod period = onbBurnWindowFor(kind, Clock::instance().now(), custom, latestYmd);
    QCoro::Task<OnbBurnSnapshot> read = load(std::move(guid), compare, period);
    OnbBurnSnapshot snapshot = co_await std::move(read);
    co_return OnbBurnRead{std::move(snapshot), latestYmd};
}

// Wraps a plain read in the optional type that the preload cache works with; a failure passes
// through as the exception it is.
QCoro::Task<std::optional<OnbBurnRead>> optionalRead(QCoro::Task<OnbBurnRead> read)
{
    OnbBurnRead r = co_await std::move(read);
    co_return std::optional<OnbBurnRead>(std::move(r));
}

// Undoes the optional for the page. A read that gave nothing becomes an exception, so the caller
// has one kind of failure to deal with.
QCoro::Task<OnbBurnRead> sharedFirstRead(QCoro::Task<std::optional<OnbBurnRead>> read)
{
    std::optional<OnbBurnRead> r = co_await std::move(read);
    if (!r)
        throw std::runtime_error("the burn read gave nothing");
    OnbBurnRead copy = std::move(*r);
    co_return copy;
}

QString burnSectionKeyOf(OnbBurnSectionId id)
{
    return OnbBurnRules::sectionKey(id);
}

} // namespace

OnbBurnSwipe::OnbBurnSwipe(std::shared_ptr<OnbBurnRepository> repository, QString companyGuid,
                           QObject *parent)
    : OnbBurnSwipe(
          [repository](QString guid, bool compare, OnbPeriod period) {
              return repository->load(std::move(guid), compare, std::move(period));
          },
          [repository](QString guid) { return repository->latestVoucherYmd(std::move(guid)); },
          std::move(companyGuid), parent)
{
}

OnbBurnSwipe::OnbBurnSwipe(Load load, Latest latest, QString companyGuid, QObject *parent)
    : QObject(parent), m_load(std::move(load)), m_latest(std::move(latest)),
      m_companyGuid(std::move(companyGuid))
{
}

// Not a coroutine itself: the members are copied into readWindow() before this returns, so the
// task can outlive this object.
QCoro::Task<OnbBurnRead> OnbBurnSwipe::read(OnbBurnPeriodKind kind, std::optional<OnbPeriod> custom,
                                            bool compare) const
{
    return readWindow(m_load, m_latest, m_companyGuid, kind, std::move(custom), compare);
}

// Goes through the preload cache, so a warm-up and the page's first read can share one result. The
// key holds the company alone, so the read behind it must stay the same for all callers: last
// month, without comparison.
QCoro::Task<std::optional<OnbBurnRead>> OnbBurnSwipe::firstRead() const
{
    // The loader captures these copies and not this, as the cache may call it or keep its task
    // after the object is gone.
    const Load load = m_load;
    const Latest latest = m_latest;
    const QString guid = m_companyGuid;
    OnbPreload::Load<OnbBurnRead> loader = [load, latest, guid]() {
        return optionalRead(
            readWindow(load, latest, guid, OnbBurnPeriodKind::lastMonth, std::nullopt, false));
    };
    return OnbPreload::once<OnbBurnRead>(QStringLiteral("burn:") + guid, std::move(loader));
}

OnbBurnSwipeState::OnbBurnSwipeState(QObject *parent) : QObject(parent) {}

// Open paths and the selected cell refer to the units and cells of one snapshot and mean nothing
// for another. It emits no signal, so the caller has to announce the change.
void OnbBurnSwipeState::clearView()
{
    m_expanded.clear();
    m_selectedCell.reset();
}

// The first read is fixed to last month without comparison, whatever the fields say; later reads
// follow the chosen kind, dates and comparison.
QCoro::Task<OnbBurnRead> OnbBurnSwipeState::read(bool first) const
{
    // A failed read shows as the failure view, or as the note over the last figures.
    return first ? sharedFirstRead(swipe()->firstRead()) : swipe()->read(m_kind, m_custom, m_compare);
}

std::optional<OnbBurnSnapshot> OnbBurnSwipeState::shape(OnbBurnRead read)
{
    // The snapshot's own date is applied second and so wins over the one asked for beforehand.
    // When both are empty, the end known from an earlier read is kept, and ceiling() goes on using
    // it.
    if (read.latestYmd && !read.latestYmd->isEmpty())
        m_booksEnd = *read.latestYmd;
    if (!read.snapshot.latestYmd.isEmpty())
        m_booksEnd = read.snapshot.latestYmd;
    return std::move(read.snapshot);
}

const std::optional<OnbBurnSnapshot> &OnbBurnSwipeState::shown() const
{
    return m_deck.reads().shown();
}

// A shown snapshot decides the phase by itself, so figures on screen stay there while another read
// runs. It is empty when no outflow voucher was counted, not when the total happens to be 0.
QString OnbBurnSwipeState::phase() const
{
    if (const auto &s = shown())
        return s->outflowVouchers != 0 ? QStringLiteral("data") : QStringLiteral("empty");
    return m_deck.reads().idlePhase();
}

int OnbBurnSwipeState::kindIndex() const
{
    if (m_custom)
        return 4;
    return int(std::find(std::begin(kBurnKinds), std::end(kBurnKinds), m_kind) - std::begin(kBurnKinds));
}

QString OnbBurnSwipeState::windowText() const
{
    const auto &s = shown();
    return s ? OnbFmt::window(s->period.fromYmd, s->period.toYmd) : QString();
}

QString OnbBurnSwipeState::refreshNote() const
{
    return m_deck.reads().refreshNote();
}

// The generation makes the key differ from one shown read to the next, while it stays the same
// through changes such as opening a unit.
QString OnbBurnSwipeState::summaryKey() const
{
    return QStringLiteral("burn-summary-%1").arg(m_deck.reads().shownGeneration());
}

QDate OnbBurnSwipeState::ceiling() const
{
    return OnbBurnRules::ceiling(m_booksEnd, Clock::instance().now());
}

void OnbBurnSwipeState::pickChip(int index)
{
    if (index < 0 || index >= int(std::size(kBurnKinds)))
        return;
    const OnbBurnPeriodKind kind = kBurnKinds[index];
    // The custom chip just asks for dates. Kind and period stay as they are until applyDates(), so
    // closing the sheet leaves the current window in place.
    if (kind == OnbBurnPeriodKind::custom) {
        pickDates();
        return;
    }
    // Tapping the chip already in force starts no new read.
    if (kind == m_kind && !m_custom)
        return;
    // read() takes the window from these fields, so they are set before the reload. A custom
    // period left behind would keep kindIndex() on the custom chip.
    m_kind = kind;
    m_custom.reset();
    m_deck.reload(false);
}

void OnbBurnSwipeState::pickDates()
{
    const QDate top = ceiling();
    // Before any read the sheet opens on the ceiling's month up to the ceiling. Later it opens on
    // the last read's window, with both ends clamped to the ceiling.
    QDate from(top.year(), top.month(), 1), to = top;
    if (const auto &last = m_deck.reads().last()) {
        from = OnbBurnRules::clamp(OnbPeriod::parseYmd(last->period.fromYmd), top);
        to = OnbBurnRules::clamp(OnbPeriod::parseYmd(last->period.toYmd), top);
    }
    emit dateSheetRequested(QDate(2000, 1, 1), from, to, top, top);
}

void OnbBurnSwipeState::applyDates(QDate from, QDate to)
{
    // Checked before anything is stored, so an invalid date leaves the present choice untouched.
    if (!from.isValid() || !to.isValid())
        return;
    m_custom = OnbPeriod::custom(from, to);
    m_kind = OnbBurnPeriodKind::custom;
    m_deck.reload(false);
}

// The comparison figures are part of the read and not worked out from the snapshot, so switching
// needs a reload.
void OnbBurnSwipeState::toggleCompare()
{
    m_compare = !m_compare;
    m_deck.reload(false);
}

void OnbBurnSwipeState::retry()
{
    m_deck.reload(false);
}

void OnbBurnSwipeState::toggleUnit(const QString &path)
{
    // remove() tells whether the path was there: an open unit is closed by it, and a closed one is
    // then inserted.
    if (!m_expanded.remove(path))
        m_expanded.insert(path);
    emit changed();
}

void OnbBurnSwipeState::selectCell(int index)
{
    if (m_selectedCell == index)
        return;
    m_selectedCell = index;
    emit changed();
}

void OnbBurnSwipeState::goTo(const QString &sectionKey)
{
    emit goToRequested(sectionKey);
}

// Builds the top card. Without a change to show, delta is an invalid QVariant, which QML sees as
// undefined and can tell from a change of 0.
QVariantMap OnbBurnSwipeState::summary() const
{
    const auto &shownSnapshot = shown();
    if (!shownSnapshot)
        return {};
    const OnbBurnSnapshot &s = *shownSnapshot;
    const std::optional<double> delta = s.deltaPct();
    QVariantMap m;
    m[QStringLiteral("hero")] = OnbFmt::flow(s.totalBurn);
    m[QStringLiteral("delta")] = delta ? QVariant(*delta) : QVariant();
    m[QStringLiteral("compareLabel")] = s.period.compareLabel;
    // Shown just when the user asked for a comparison and none came out. With a change at hand,
    // compareLine is filled instead; with comparison off and no change, both are empty.
    m[QStringLiteral("nothingToCompare")] =
        m_compare && !delta
            ? QStringLiteral("Nothing in ") + s.period.compareLabel + QStringLiteral(" to compare against.")
            : QString();
    m[QStringLiteral("compareLine")] =
        delta ? s.period.compareLabel + QStringLiteral(" was ") + OnbFmt::flow(s.compareTotalBurn)
              : QString();
    m[QStringLiteral("basis")] = OnbBurnRules::basisLine(s);
    const std::optional<QList<OnbBurnSlice>> bar = OnbBurnRules::sectionBar(s);
    m[QStringLiteral("barVisible")] = bar.has_value();
    QVariantList slices;
    if (bar)
        for (const OnbBurnSlice &slice : *bar)
            slices.append(QVariantMap{{QStringLiteral("weight"), slice.weight},
                                      {QStringLiteral("color"), slice.color}});
    m[QStringLiteral("slices")] = slices;
    QVariantList rows;
    for (const OnbBurnSection &section : s.sections)
        rows.append(QVariantMap{{QStringLiteral("key"), burnSectionKeyOf(section.id)},
                                {QStringLiteral("title"), section.title},
                                {QStringLiteral("text"), OnbFmt::flow(section.total)},
                                {QStringLiteral("tone"), OnbBurnRules::tone(section.id)}});
    m[QStringLiteral("rows")] = rows;
    return m;
}

// Builds the running-total line. Fewer than two cells can't make a line, and the check also
// ensures that totals has a last value for the end label.
QVariantMap OnbBurnSwipeState::pace() const
{
    const auto &s = shown();
    if (!s || s->cells.size() < 2)
        return {{QStringLiteral("visible"), false}};
    const QList<double> totals = OnbBurnPace::runningTotals(s->cells);
    const std::optional<QList<double>> compare = OnbBurnPace::compareTotals(*s);
    const std::optional<int> crossing = OnbBurnPace::crossing(totals, compare);
    QVariantList t, c;
    for (double v : totals)
        t.append(v);
    if (compare)
        for (double v : *compare)
            c.append(v);
    // QML gets -1 when the lines don't cross and an empty list when there is no comparison, as
    // neither has an optional type.
    return {{QStringLiteral("visible"), true},
            {QStringLiteral("totals"), t},
            {QStringLiteral("compare"), c},
            {QStringLiteral("crossing"), crossing.value_or(-1)},
            {QStringLiteral("crossingLabel"), OnbBurnPace::crossingLabel(*s, crossing).value_or(QString())},
            {QStringLiteral("endLabel"), OnbFmt::flow(totals.last())},
            {QStringLiteral("text"), OnbBurnPace::text(*s, m_compare)},
            {QStringLiteral("from"), OnbFmt::date(s->period.fromYmd)},
            {QStringLiteral("to"), OnbFmt::date(s->period.toYmd)}};
}

// Builds the heat strip. Opacities and names run parallel to the cells, so one index serves all
// three. Without a largest amount there is nothing to scale against and the strip is hidden.
QVariantMap OnbBurnSwipeState::heat() const
{
    const auto &s = shown();
    const std::optional<double> largest = s ? OnbBurnHeat::largest(s->cells) : std::nullopt;
    if (!largest)
        return {{QStringLiteral("visible"), false}};
    const int shownCell = OnbBurnHeat::shownCell(s->cells, m_selectedCell);
    QVariantList opacities, names;
    for (const OnbBurnCell &c : s->cells) {
        // An opacity of -1 marks a cell for which the rule gives none, which is different from a
        // fully transparent 0.
        opacities.append(OnbBurnHeat::opacity(c.amount, *largest).value_or(-1));
        names.append(OnbBurnHeat::cellName(c, s->cellsAreDays, s->spanDays) + QStringLiteral(": ") +
                     OnbFmt::flow(c.amount));
    }
    // The index is used unchecked, so shownCell() must turn a missing or outdated selection into a
    // valid cell.
    const OnbBurnCell &cell = s->cells[shownCell];
    return {{QStringLiteral("visible"), true},
            {QStringLiteral("opacities"), opacities},
            {QStringLiteral("names"), names},
            {QStringLiteral("shown"), shownCell},
            {QStringLiteral("readout"), OnbBurnHeat::cellName(cell, s->cellsAreDays, s->spanDays) +
                                            QStringLiteral(" · ") + OnbFmt::flow(cell.amount)},
            {QStringLiteral("key"),
             QStringLiteral("burn-day-%1-%2").arg(m_deck.reads().shownGeneration()).arg(shownCell)},
            {QStringLiteral("from"), OnbFmt::date(s->period.fromYmd)},
            {QStringLiteral("to"), OnbFmt::date(s->period.toYmd)}};
}

// Flattens the tree into rows, parent before children, with depth for the indent. An open unit
// with two closed children and a note gives four rows: itself at depth 0, then the children and
// the note at depth 1. A closed unit gives its own row alone.
void OnbBurnSwipeState::unitRows(QVariantList &rows, const OnbBurnUnit &unit, const QString &parentPath,
                                 int depth) const
{
    // The same path is the row's identity in m_expanded and what toggleUnit() must get back. It
    // grows from the section key that where() passes in, so a change in how it is built closes
    // units that were open.
    const QString path = OnbBurnRules::unitPath(parentPath, unit.name);
    const bool open = m_expanded.contains(path);
    rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("unit")},
                            {QStringLiteral("path"), path},
                            {QStringLiteral("name"), unit.name},
                            {QStringLiteral("text"), OnbFmt::flow(unit.amount)},
                            {QStringLiteral("depth"), depth},
                            {QStringLiteral("hasChildren"), !unit.children.isEmpty()},
                            {QStringLiteral("open"), open},
                            {QStringLiteral("flagged"), unit.flagged}});
    if (!open)
        return;
    for (const OnbBurnUnit &child : unit.children)
        unitRows(rows, child, path, depth + 1);
    if (unit.note)
        rows.append(QVariantMap{{QStringLiteral("kind"), QStringLiteral("note")},
                                {QStringLiteral("text"), *unit.note},
                                {QStringLiteral("depth"), depth + 1}});
}

QVariantList OnbBurnSwipeState::where() const
{
    const auto &s = shown();
    if (!s)
        return {};
    QVariantList sections;
    for (const OnbBurnSection &section : s->sections) {
        QVariantList units; // each a unit's rows: its own, then its open children's and its note
        for (const OnbBurnUnit &unit : section.units) {
            QVariantList rows;
            unitRows(rows, unit, burnSectionKeyOf(section.id), 0);
            // The explicit QVariant keeps each unit's rows as one nested element. Appending the
            // list directly would merge its rows into units, and the grouping would be lost.
            units.append(QVariant(rows));
        }
        sections.append(QVariantMap{
            {QStringLiteral("key"), burnSectionKeyOf(section.id)},
            {QStringLiteral("title"), section.title},
            {QStringLiteral("tag"), OnbFmt::flow(section.total)},
            {QStringLiteral("tone"), OnbBurnRules::tone(section.id)},
            {QStringLiteral("units"), units},
            {QStringLiteral("concentration"),
             section.id == OnbBurnSectionId::operating ? OnbBurnRules::concentration(section) : QString()}});
    }
    return sections;
}

QString OnbBurnSwipeState::whereBasis() const
{
    const auto &s = shown();
    if (!s)
        return QString();
    return QStringLiteral("Payments out of Cash, Bank & OD ledgers, ") +
           OnbFmt::window(s->period.fromYmd, s->period.toYmd) +
           QStringLiteral(". Every name is from your own Tally.");
}

// Uses the exact format, where the summary's hero formats the same total with flow().
QString OnbBurnSwipeState::totalMoney() const
{
    const auto &s = shown();
    return s ? OnbFmt::flowExact(s->totalBurn) : QString();
}

// Gives a text for any shown snapshot, even one with payments, so phase() decides whether it is
// the one to show.
QString OnbBurnSwipeState::emptyText() const
{
    const auto &s = shown();
    return s ? OnbBurnRules::emptyText(*s) : QString();
}

} // namespace zuvo
