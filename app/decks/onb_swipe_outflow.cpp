/*
 * Turns a snapshot of expected payments into the maps and lists the page draws, with the owner's
 * typed amounts laid over the loaded ones. OnbOutflowSwipe reads the snapshot;
 * OnbOutflowSwipeState wraps it through shape() in an OnbOutflowFigures, which the deck holds and
 * from which the cards take their totals. The card getters work everything out again on each call,
 * and the toggles, list limits and typed figures emit changed() so that QML calls them again. Each
 * card getter returns an empty map while there are no figures; the private row builders behind
 * them dereference figures() unchecked, so they may only run after that test.
 */
#include "decks/onb_swipe_outflow.h"

#include "decks/onb_deck_hosts.h"
#include "decks/onb_fmt.h"
#include "decks/onb_preload.h"
#include "decks/onb_slot_read.h"
#include "decks/onb_swipe_collections.h"
#include "utils/log.h"
#include "utils/screen_task.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

QString onbRunwaySpan(const QDateTime &start, const QDateTime &end)
{
    const QDate a = start.date();
    const QDate b = end.date();
    if (a.month() == b.month())
        return QString::number(a.day()) + QChar(0x2013) + OnbFmt::dayMonth(b);
    return OnbFmt::dayMonth(a) + QChar(0x2013) + OnbFmt::dayMonth(b);
}

QString onbRunwayOwnerBasis(const QString &basis)
{
    return basis == QLatin1String("median of recent months") ? QStringLiteral("usual amount") : basis;
}

// Suppliers get a sentence built on the payment habit. For people a non-empty head, in lower case,
// takes the place of the basis, so head "Salary" on 7 Mar reads "7 Mar  ·  salary". Everything
// else shows its basis, and with no text at all the date stands alone without a separator.
QString onbRunwayLineBasis(const OnbOutflowItem &item)
{
    const QString d = OnbFmt::dayMonth(item.date.date());
    if (item.cls == OnbOutflowClass::vendors) {
        if (!item.habitDays)
            return QStringLiteral("Expected ") + d +
                   QStringLiteral(" · new party — placed on your payment pattern");
        return QStringLiteral("Expected ") + d + QStringLiteral(" · you usually pay him in ~") +
               QString::number(*item.habitDays) + QStringLiteral(" days");
    }
    const QString s = item.cls == OnbOutflowClass::people && !item.head.isEmpty()
                          ? item.head.toLower()
                          : onbRunwayOwnerBasis(item.basis);
    return s.isEmpty() ? d : d + QStringLiteral("  ·  ") + s;
}

QString onbRunwayAskTitle(const OnbOutflowItem &item)
{
    return item.name.toLower().contains(QLatin1String("advance tax"))
               ? QStringLiteral("Advance tax for this instalment")
               : QStringLiteral("Your figure for this payment");
}

std::optional<double> onbRunwayOwnerFigure(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

int onbRunwayFlex(double amount, double base)
{
    // The base must not be 0; categoryBase() guarantees that for the split card. 250 of 2000 gives
    // 125, while 0.4 of 1000 rounds to 0 and is lifted to 1, so a tiny share keeps a segment. An
    // amount of 0 would be lifted too, so the caller must sort that case out first.
    return std::clamp(int(std::lround(amount / base * 1000)), 1, 1000);
}

QString OnbOutflowFigures::keyOf(const OnbOutflowItem &item)
{
    // The ISO text of a QDateTime carries the time to the second as well as the day, so payments
    // of one name share a key only when both agree. QML gets this key in itemRow() and hands it
    // back to askFor() and useFigure(), so all of them depend on the one format.
    return item.name + QLatin1Char('|') + item.date.toString(Qt::ISODate);
}

double OnbOutflowFigures::amt(const OnbOutflowItem &item) const
{
    return m_owner.value(keyOf(item), item.amount);
}

// How far the owner's figures move a total that already counts these items. A payment loaded as
// 5000 and set to 6500 adds 1500; items without a figure add nothing. Adding the difference to a
// snapshot total, instead of summing the items anew, keeps the money in that total that no item
// names.
double OnbOutflowFigures::delta(const QList<OnbOutflowItem> &items) const
{
    double sum = 0.0;
    for (const OnbOutflowItem &item : items) {
        const auto it = m_owner.constFind(keyOf(item));
        if (it != m_owner.constEnd())
            sum += *it - item.amount;
    }
    return sum;
}

double OnbOutflowFigures::heroTotal() const
{
    return m_s.total() + delta(m_s.items);
}

QList<OnbOutflowItem> OnbOutflowFigures::itemsOf(OnbOutflowClass cls) const
{
    QList<OnbOutflowItem> out;
    for (const OnbOutflowItem &item : m_s.items) {
        if (item.cls == cls)
            out.append(item);
    }
    // Sorted by the loaded amount, not by amt(), so a row keeps its place when the owner changes
    // its figure. The stable sort leaves equal amounts in snapshot order.
    std::stable_sort(out.begin(), out.end(),
                     [](const OnbOutflowItem &a, const OnbOutflowItem &b) { return a.amount > b.amount; });
    return out;
}

double OnbOutflowFigures::categoryTotal(OnbOutflowClass cls) const
{
    return m_s.totalFor(cls) + delta(itemsOf(cls));
}

double OnbOutflowFigures::categoryBase() const
{
    const double base = heroTotal();
    // Callers divide by this. With nothing to pay the shares come out as 0 / 1, which is 0
    // percent, instead of a division by zero.
    return base > 0 ? base : 1.0;
}

double OnbOutflowFigures::weekTotal(int week) const
{
    if (week < 0 || week >= m_s.weekTotals.size())
        return 0.0;
    return m_s.weekTotals[week] + delta(m_s.itemsInWeek(week));
}

int OnbOutflowFigures::biggestWeek() const
{
    int leader = 0;
    double lead = 0.0;
    for (int w = 0; w < m_s.weekTotals.size(); ++w) {
        // The strict comparison gives a tie to the earlier week. With no week above 0, or no weeks
        // at all, the answer stays 0, an index weekTotal() accepts even for an empty list.
        if (weekTotal(w) > lead) {
            leader = w;
            lead = weekTotal(w);
        }
    }
    return leader;
}

double OnbOutflowFigures::weekUnnamed(int week) const
{
    if (week < 0 || week >= m_s.weekTotals.size())
        return 0.0;
    // Both terms are loaded amounts without the owner's figures, so editing a named payment leaves
    // this remainder alone. With a week total of 10000 and 7000 named, 3000 stays unnamed even
    // after the owner raises one of the names.
    const double rest = m_s.weekTotals[week] - OnbOutflowSnapshot::namedIn(m_s.itemsInWeek(week));
    return rest > 0 ? rest : 0.0;
}

namespace {

// The order of the rows in the split card and of the groups in a week. Rows send int(cls) as their
// rank and toggleClass() uses that rank as an index here, so each enumerator's value must equal
// its position in this array.
const OnbOutflowClass kClasses[] = {OnbOutflowClass::locked, OnbOutflowClass::people,
                                    OnbOutflowClass::vendors};

QString classCaption(OnbOutflowClass cls)
{
    // Suppliers leave the switch and take the final return, which also gives the function a result
    // for a value outside the enumerators. With no default label, a compiler that checks switches
    // can point out a newly added class.
    switch (cls) {
    case OnbOutflowClass::locked:
        return QStringLiteral("Fixed dates commitments - EMI and tax due dates.");
    case OnbOutflowClass::people:
        return QStringLiteral("Your monthly commitments, on your usual pay day.");
    case OnbOutflowClass::vendors:
        break;
    }
    return QStringLiteral("Based on when you actually pay each supplier.");
}

QString classNoItem(OnbOutflowClass cls)
{
    switch (cls) {
    case OnbOutflowClass::locked:
        return QStringLiteral(
            "Nothing found. Your books show no instalment or statutory due landing in these four "
            "weeks. That is not the same as owing nothing: a due your books have not recorded yet "
            "cannot be here.");
    case OnbOutflowClass::people:
        return QStringLiteral(
            "Nothing is placed here for these four weeks. If your books do run a monthly payroll, "
            "this is a gap on our side, not a month you are not paying anyone. It is being looked "
            "at.");
    case OnbOutflowClass::vendors:
        break;
    }
    return QStringLiteral(
        "No supplier bill is dated into these four weeks. Either the bills are settled or their "
        "parties have no payment record for us to read a habit from.");
}

QString ymdOf(const QDateTime &date)
{
    // OnbFmt::date is given the day as yyyyMMdd text, so the QDateTime is first written in that
    // form.
    return OnbFmt::date(date.date().toString(QStringLiteral("yyyyMMdd")));
}

} // namespace

OnbOutflowSwipe::OnbOutflowSwipe(QString companyGuid, QObject *parent)
    : OnbOutflowSwipe([](QString guid) { return OnbOutflowHost::take(std::move(guid)); },
                      std::move(companyGuid), parent)
{
}

OnbOutflowSwipe::OnbOutflowSwipe(Load load, QString companyGuid, QObject *parent)
    : QObject(parent), m_load(std::move(load)), m_companyGuid(std::move(companyGuid))
{
}

QString OnbOutflowSwipe::cacheKey() const
{
    // The prefix keeps this entry apart from the Collections page's, which is cached for the same
    // company. read() and retry() must use the same key, or retry() would forget the wrong entry.
    return QStringLiteral("runway:") + m_companyGuid + QStringLiteral(":28");
}

QCoro::Task<std::optional<OnbOutflowSnapshot>> OnbOutflowSwipe::read() const
{
    return onbSlotRead<OnbOutflowSnapshot>(m_load, m_companyGuid, cacheKey());
}

void OnbOutflowSwipe::firstRead() const
{
    // Nothing is returned to the caller; the page's own read goes through the same cache key and
    // can pick up what this one loaded.
    onbSlotWarm<OnbOutflowSnapshot>(read());
}

OnbOutflowSwipeState::OnbOutflowSwipeState(QObject *parent) : QObject(parent) {}

QCoro::Task<std::optional<OnbOutflowSnapshot>> OnbOutflowSwipeState::read(bool) const
{
    // The flag is ignored: a first read and a reload take the same route through the cache. A
    // swipe must be set by the time this runs.
    return swipe()->read();
}

std::optional<OnbOutflowFigures> OnbOutflowSwipeState::shape(std::optional<OnbOutflowSnapshot> read)
{
    // A read without a snapshot stays without figures. Otherwise a new OnbOutflowFigures starts
    // with no owner figures, so everything the owner typed is gone after a reload.
    std::optional<OnbOutflowFigures> figures;
    if (read)
        figures.emplace(std::move(*read));
    return figures;
}

void OnbOutflowSwipeState::readFailed(ScreenTaskError error)
{
    // This only writes the log line; what the page shows for a failure comes from phase(), through
    // idlePhase().
    log::line("[DECK] ", QStringLiteral("outflow not read: ") + onbLoadErrorCode(error));
}

QString OnbOutflowSwipeState::phase() const
{
    // Without figures the deck's read state names the phase. A snapshot that loaded but holds
    // nothing does have figures, and so is told apart here as "empty".
    if (!figures())
        return m_deck.reads().idlePhase();
    return figures()->snapshot().isEmpty() ? QStringLiteral("empty") : QStringLiteral("data");
}

QString OnbOutflowSwipeState::emptyText() const
{
    if (!figures())
        return {};
    return QStringLiteral("Nothing is due in the four weeks after ") + ymdOf(figures()->snapshot().asOf) +
           QStringLiteral(". No booked bill, no instalment, no statutory date.");
}

void OnbOutflowSwipeState::retry()
{
    if (!swipe())
        return;
    // The cache entry has to go before the reload, since read() goes through the cache and could
    // otherwise be handed the old result again. The open class, open week and list limits are not
    // reset here.
    OnbPreload::forget(swipe()->cacheKey());
    m_deck.reload();
}

void OnbOutflowSwipeState::toggleRules()
{
    m_rulesOpen = !m_rulesOpen;
    emit changed();
}

void OnbOutflowSwipeState::toggleClass(int rank)
{
    // The rank comes from QML, so it is clamped into the array: 7 opens the last class, -1 the
    // first. The upper bound 2 must follow the length of kClasses.
    const OnbOutflowClass cls = kClasses[std::clamp(rank, 0, 2)];
    // An empty optional equals no class, so a tap with nothing open opens one. A tap on the open
    // class closes it, and a tap on another moves the opening there, so at most one is open.
    m_openClass = m_openClass == cls ? std::nullopt : std::optional<OnbOutflowClass>(cls);
    emit changed();
}

void OnbOutflowSwipeState::toggleWeek(int week)
{
    // The week is not clamped because it is never used as an index here: weekCard() only compares
    // it with the rows it draws, so an unknown week just leaves them all closed.
    m_openWeek = m_openWeek == week ? std::nullopt : std::optional<int>(week);
    emit changed();
}

int OnbOutflowSwipeState::limitFor(const QString &key) const
{
    // One set of limits serves both cards. Category lists use the class text as key and week lists
    // use week and rank, such as "2|1", so expanding a list in one card does not lengthen its
    // counterpart in the other.
    return m_limits.limitFor(key);
}

void OnbOutflowSwipeState::loadMore(const QString &key, int total)
{
    m_limits.loadMore(key, total);
    emit changed();
}

void OnbOutflowSwipeState::showLess(const QString &key)
{
    m_limits.showLess(key);
    emit changed();
}

QVariantMap OnbOutflowSwipeState::revealRow(const QString &key, int total) const
{
    return m_limits.row(key, total);
}

// The pointer leads into the snapshot held by the deck, so use it at once and do not keep it
// across a reload. Where several payments share a key, the first one is returned.
const OnbOutflowItem *OnbOutflowSwipeState::itemFor(const QString &itemKey) const
{
    if (!figures())
        return nullptr;
    for (const OnbOutflowItem &item : figures()->snapshot().items) {
        if (OnbOutflowFigures::keyOf(item) == itemKey)
            return &item;
    }
    return nullptr;
}

QVariantMap OnbOutflowSwipeState::askFor(const QString &itemKey) const
{
    const OnbOutflowItem *item = itemFor(itemKey);
    if (!item)
        return {};
    return {{QStringLiteral("key"), itemKey},
            {QStringLiteral("title"), onbRunwayAskTitle(*item)},
            {QStringLiteral("prefill"), QString::number(std::llround(figures()->amt(*item)))},
            {QStringLiteral("hint"), QStringLiteral("suggested ") + OnbFmt::money(item->amount)}};
}

void OnbOutflowSwipeState::useFigure(const QString &itemKey, const QString &text)
{
    const OnbOutflowItem *item = itemFor(itemKey);
    const std::optional<double> figure = onbRunwayOwnerFigure(text);
    // An unknown key or unreadable text leaves the figures as they were and sends no signal. Past
    // this test shown() surely holds a value, because the item was found in it.
    if (!item || !figure)
        return;
    // Stored beside the snapshot under the item's key; the item's own amount stays as loaded,
    // which delta() needs for its subtraction. Accepting the suggested amount unchanged still
    // counts as an owner's figure, and the row then says "your figure · edit".
    m_deck.reads().shown()->setOwnerFigure(*item, *figure);
    emit changed();
}

QVariantMap OnbOutflowSwipeState::totalCard() const
{
    if (!figures())
        return {};
    const OnbOutflowSnapshot &s = figures()->snapshot();
    return {
        {QStringLiteral("hero"), OnbFmt::compact(figures()->heroTotal())},
        {QStringLiteral("basis"), ymdOf(s.weekStart(0)) + QStringLiteral(" to ") +
                                      ymdOf(s.asOf.addMSecs(s.days * 24LL * 60 * 60 * 1000)) +
                                      QStringLiteral(" · expected payments use booked dates, statutory dates "
                                                     "and your payment patterns.")},
        {QStringLiteral("rulesOpen"), m_rulesOpen},
        {QStringLiteral("rulesHint"),
         m_rulesOpen ? QStringLiteral("Collapse date rules") : QStringLiteral("Expand date rules")}};
}

QVariantMap OnbOutflowSwipeState::itemRow(const OnbOutflowItem &item) const
{
    QVariantMap row{{QStringLiteral("key"), OnbOutflowFigures::keyOf(item)},
                    {QStringLiteral("name"), item.name},
                    {QStringLiteral("basis"), onbRunwayLineBasis(item)},
                    {QStringLiteral("day"), OnbFmt::dayMonth(item.date.date())},
                    {QStringLiteral("amount"), OnbFmt::compact(figures()->amt(item))}};
    // Only payments marked askOwner get an action; for the others the key is left out of the map
    // altogether.
    if (item.askOwner)
        row.insert(QStringLiteral("action"), figures()->hasOwnerFigure(item)
                                                 ? QStringLiteral("your figure · edit")
                                                 : QStringLiteral("set amount"));
    return row;
}

QVariantMap OnbOutflowSwipeState::classDetail(OnbOutflowClass cls) const
{
    const OnbOutflowSnapshot &s = figures()->snapshot();
    const QList<OnbOutflowItem> items = figures()->itemsOf(cls);
    // The same key sets the row limit here and goes into the reveal row, so loading more from that
    // row lengthens this very list.
    const QString key = onbRunwayClassText(cls);
    QVariantList rows;
    for (qsizetype i = 0; i < items.size() && i < limitFor(key); ++i)
        rows.append(itemRow(items[i]));
    QVariantMap detail{{QStringLiteral("caption"), classCaption(cls)},
                       {QStringLiteral("rows"), rows},
                       {QStringLiteral("reveal"), revealRow(key, int(items.size()))}};
    if (items.isEmpty())
        detail.insert(QStringLiteral("noItem"), classNoItem(cls));
    // Only the supplier class has money without names behind it. The sentence on the number of
    // suppliers is left out when the count is 0, so the text never speaks of 0 suppliers.
    if (cls == OnbOutflowClass::vendors && s.unnamed() > 0) {
        QString line = OnbFmt::compact(s.unnamed()) + QStringLiteral(" more sits behind the names above. ");
        if (s.tradeParties > 0)
            line += QString::number(s.tradeParties) +
                    QStringLiteral(
                        " suppliers have money in these four weeks and only the biggest are listed, so "
                        "the rest are in here, ");
        line += QStringLiteral(
                    "along with purchases you have not raised yet and the running costs your books pay "
                    "every week. The names plus this figure are the whole ") +
                OnbFmt::compact(s.totalFor(OnbOutflowClass::vendors)) + QStringLiteral(".");
        detail.insert(QStringLiteral("unnamed"), line);
    }
    return detail;
}

QVariantMap OnbOutflowSwipeState::splitCard() const
{
    if (!figures())
        return {};
    const double base = figures()->categoryBase();
    QVariantList rows;
    for (OnbOutflowClass cls : kClasses) {
        const double amount = figures()->categoryTotal(cls);
        const bool open = m_openClass == cls;
        // With 1200 of a base of 4800 the row shows 25% and a flex of 250. Each percentage is
        // rounded by itself, so three equal shares read 33% each and add up to 99. A class without
        // money gets flex 0 here, as onbRunwayFlex() would return 1.
        QVariantMap row{{QStringLiteral("rank"), int(cls)},
                        {QStringLiteral("label"), onbRunwayClassLabel(cls)},
                        {QStringLiteral("amount"), OnbFmt::compact(amount)},
                        {QStringLiteral("percent"), QString::number(std::lround(amount / base * 100)) + u'%'},
                        {QStringLiteral("flex"), amount > 0 ? onbRunwayFlex(amount, base) : 0},
                        {QStringLiteral("open"), open},
                        {QStringLiteral("accessibleName"),
                         onbRunwayClassLabel(cls) + QStringLiteral(", ") + OnbFmt::compact(amount) +
                             QStringLiteral(", ") + QString::number(std::lround(amount / base * 100)) +
                             QStringLiteral(" percent")},
                        {QStringLiteral("accessibleHint"), open ? QStringLiteral("Collapse category details")
                                                                : QStringLiteral("Expand category details")}};
        // The detail is built for the open class alone; closed rows carry no such key.
        if (open)
            row.insert(QStringLiteral("detail"), classDetail(cls));
        rows.append(row);
    }
    return {{QStringLiteral("sources"), QString::number(rows.size()) + QStringLiteral(" sources")},
            {QStringLiteral("rows"), rows}};
}

QVariantList OnbOutflowSwipeState::weekGroups(int week) const
{
    const QList<OnbOutflowItem> inWeek = figures()->snapshot().itemsInWeek(week);
    QVariantList groups;
    for (OnbOutflowClass cls : kClasses) {
        QList<OnbOutflowItem> items;
        for (const OnbOutflowItem &item : inWeek) {
            if (item.cls == cls)
                items.append(item);
        }
        // A class without a named payment gets no group. A week that holds only unnamed supplier
        // money therefore returns an empty list, which weekCard() answers with a line of
        // explanation.
        if (items.isEmpty())
            continue;
        std::stable_sort(items.begin(), items.end(), [](const OnbOutflowItem &a, const OnbOutflowItem &b) {
            return a.amount > b.amount;
        });
        double amount = 0.0;
        // Summed over all the group's items, not just the rows within the limit, so the amount
        // stays the same when more rows are loaded.
        for (const OnbOutflowItem &item : items)
            amount += figures()->amt(item);
        const QString key = QString::number(week) + u'|' + QString::number(int(cls));
        QVariantList rows;
        for (qsizetype i = 0; i < items.size() && i < limitFor(key); ++i)
            rows.append(itemRow(items[i]));
        QVariantMap group{{QStringLiteral("rank"), int(cls)},
                          {QStringLiteral("label"), onbRunwayClassLabel(cls)},
                          {QStringLiteral("rows"), rows},
                          {QStringLiteral("reveal"), revealRow(key, int(items.size()))}};
        if (cls == OnbOutflowClass::vendors) {
            const double unnamed = figures()->weekUnnamed(week);
            // The group's amount covers names and remainder: named payments of 4500, owner's
            // figures included, with 1500 unnamed show 6000. That is why the amount goes into the
            // map only after this block.
            amount += unnamed;
            if (unnamed > 0) {
                // The count belongs to the whole snapshot and not to this week, hence the
                // caption's "in these weeks".
                const qint64 parties = figures()->snapshot().tradeParties;
                group.insert(
                    QStringLiteral("other"),
                    QVariantMap{{QStringLiteral("caption"),
                                 parties > 0
                                     ? QString::number(parties) +
                                           QStringLiteral(" suppliers have money in these weeks; the "
                                                          "biggest are named above, the rest are in here")
                                     : QStringLiteral("placed on the rate you have been paying")},
                                {QStringLiteral("amount"), OnbFmt::compact(unnamed)}});
            }
        }
        group.insert(QStringLiteral("amount"), OnbFmt::compact(amount));
        groups.append(group);
    }
    return groups;
}

QVariantMap OnbOutflowSwipeState::weekCard() const
{
    if (!figures())
        return {};
    const OnbOutflowSnapshot &s = figures()->snapshot();
    const int biggest = figures()->biggestWeek();
    const double lead = figures()->weekTotal(biggest);
    // The largest week fills its bar and the others are measured against it. With no money in any
    // week the scale is 1, which avoids dividing by zero.
    const double scale = lead > 0 ? lead : 1.0;
    QVariantList rows;
    // At most four rows are drawn, though the largest week, and with it the scale, is sought among
    // all week totals.
    for (int w = 0; w < s.weekTotals.size() && w <= 3; ++w) {
        const double total = figures()->weekTotal(w);
        const bool open = m_openWeek == w;
        QVariantMap row{{QStringLiteral("week"), w},
                        {QStringLiteral("span"), onbRunwaySpan(s.weekStart(w), s.weekEnd(w))},
                        {QStringLiteral("fill"), std::clamp(total / scale, 0.02, 1.0)},
                        {QStringLiteral("amount"), OnbFmt::compact(total)},
                        {QStringLiteral("open"), open},
                        {QStringLiteral("accessibleName"), QStringLiteral("Expected payments ") +
                                                               onbRunwaySpan(s.weekStart(w), s.weekEnd(w)) +
                                                               QStringLiteral(", ") + OnbFmt::compact(total)},
                        {QStringLiteral("accessibleHint"), open ? QStringLiteral("Collapse week details")
                                                                : QStringLiteral("Expand week details")}};
        if (open) {
            const QVariantList groups = weekGroups(w);
            row.insert(QStringLiteral("groups"), groups);
            if (groups.isEmpty())
                row.insert(QStringLiteral("nothing"),
                           QStringLiteral("Nothing named lands in this week. What it "
                                          "carries is the smaller supplier money, spread "
                                          "on how you usually pay."));
        }
        rows.append(row);
    }
    return {{QStringLiteral("rows"), rows},
            {QStringLiteral("biggest"),
             QStringLiteral("Your biggest expected payment week is ") +
                 OnbFmt::dayMonth(s.weekStart(biggest).date()) + QStringLiteral(" to ") +
                 OnbFmt::dayMonth(s.weekEnd(biggest).date()) + QStringLiteral(".")}};
}

} // namespace zuvo
