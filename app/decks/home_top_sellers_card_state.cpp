/*
 * Holds the state of the top sellers card: load() starts one asynchronous sales read, and the
 * getters derive everything shown from the single snapshot it stores. The snapshot carries both
 * the client and the item ranking, so choice() picks between them afresh on each call and
 * ranked(), title(), rows() and basis() follow it. Loading and failed flags sit beside the
 * snapshot and phase() folds all three into one word. A request counter ties each reply to the
 * load() that asked for it.
 */
#include "decks/home_top_sellers_card_state.h"

#include "decks/onb_fmt.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QPointer>
#include <algorithm>

namespace zuvo {

QString HomeTopSellersCardState::companyTypeText() const
{
    return m_companyType ? companyTypeId(*m_companyType) : QString();
}

void HomeTopSellersCardState::setCompanyTypeText(const QString &id)
{
    // An empty id clears the type, which leaves the lens choice to the books alone.
    const std::optional<CompanyType> type =
        id.isEmpty() ? std::nullopt : companyTypeFromId(std::optional<QString>(id));
    // Two absent types compare equal, so clearing twice emits nothing. A changed type needs no new
    // read, because the stored snapshot already holds both rankings.
    if (type == m_companyType)
        return;
    m_companyType = type;
    emit changed();
}

void HomeTopSellersCardState::load()
{
    const quint64 request = ++m_request;
    m_loading = true;
    m_failed = false;
    m_snapshot.reset();
    // Emitted before the read starts, with the old snapshot already gone, so the card turns to
    // loading instead of keeping stale rows.
    emit changed();
    // The lambda captures nothing and takes its state as parameters: these are copied into the
    // coroutine's frame, while captures would vanish with the temporary lambda at the first
    // suspension.
    [](QPointer<HomeTopSellersCardState> self, QString guid, quint64 request) -> QCoro::Task<> {
        std::optional<HomeSalesSnapshot> snapshot;
        QString failure;
        try {
            snapshot = co_await HomeUspPorts::instance().sales(guid, Clock::instance().now());
        } catch (const std::exception &e) {
            failure = log::redactedWhat(e);
        }
        // The card may be destroyed or loaded again during the await, so the pointer is tested
        // before any member is touched. If load() ran twice, the reply to request 1 finds
        // m_request at 2 and is dropped, leaving the flags to the later reply.
        if (!self || self->m_request != request)
            co_return;
        if (!failure.isEmpty())
            log::line(QStringLiteral("HomeTopSellersCard: ") + failure);
        self->m_loading = false;
        self->m_failed = !failure.isEmpty();
        self->m_snapshot = snapshot;
        emit self->changed();
    }(this, m_companyGuid, request);
}

void HomeTopSellersCardState::retry()
{
    // The key is dropped before load(), or the new read could be answered from the cache.
    HomeUspPorts::instance().forget(home_usp::salesKey(m_companyGuid));
    load();
}

std::optional<TopSellerChoice> HomeTopSellersCardState::choice() const
{
    if (!m_snapshot)
        return std::nullopt;
    // Recomputed from the snapshot and the type on each call, so there is no stored lens to keep
    // in step.
    return resolveTopSellerLens(m_snapshot->hasItemLines, m_companyType);
}

QString HomeTopSellersCardState::title() const
{
    const auto c = choice();
    // Without a snapshot the lens is undecided, hence a title that names neither clients nor
    // items.
    if (!c)
        return QStringLiteral("What earns the most");
    return c->lens == TopSellerLens::clients ? QStringLiteral("Top clients")
                                             : QStringLiteral("Top selling items");
}

QList<HomeRankedRow> HomeTopSellersCardState::ranked() const
{
    const auto c = choice();
    if (!c)
        return {};
    return c->lens == TopSellerLens::clients ? m_snapshot->parties : m_snapshot->rankedItemsMerged;
}

QString HomeTopSellersCardState::phase() const
{
    // Tested first because load() clears the snapshot, and the last check would otherwise report a
    // read in progress as empty.
    if (m_loading)
        return QStringLiteral("loading");
    if (m_failed)
        return QStringLiteral("failed");
    if (!m_snapshot || m_snapshot->salesVouchers == 0 || ranked().isEmpty())
        return QStringLiteral("empty");
    return QStringLiteral("answer");
}

QString HomeTopSellersCardState::message() const
{
    if (m_failed)
        return QStringLiteral("Couldn't read your sales.");
    if (!m_snapshot || m_snapshot->salesVouchers == 0)
        return QStringLiteral("No sales in this period.");
    // choice() has a value here, since the check above has already returned for a missing
    // snapshot.
    if (ranked().isEmpty())
        return choice()->lens == TopSellerLens::clients
                   ? QStringLiteral("No customer is named on these sales.")
                   : QStringLiteral("No item lines on these sales.");
    return {};
}

QVariantList HomeTopSellersCardState::rows() const
{
    const QList<HomeRankedRow> all = ranked();
    // mid() stops at the end of the list, so fewer than three ranked rows are simply all shown.
    const QList<HomeRankedRow> shown = all.mid(0, 3);
    double top = 0;
    // Shares are measured against the largest shown row, not against total sales: 400, 300 and 100
    // give 1, 0.75 and 0.25. Starting from 0 means that rows without a positive value leave top at
    // 0, and the division below is then skipped.
    for (const HomeRankedRow &r : shown)
        top = std::max(top, r.value);
    const bool items = choice() && choice()->lens == TopSellerLens::items;
    QVariantList out;
    for (int i = 0; i < shown.size(); ++i) {
        // The snapshot is read only when items is true, which implies that choice() found one.
        const bool noItem = items && m_snapshot->noItemLedgerNames.contains(shown[i].name);
        out.append(QVariantMap{
            {QStringLiteral("position"), i + 1},
            {QStringLiteral("label"), shown[i].name + (noItem ? QStringLiteral(" · no item") : QString())},
            {QStringLiteral("value"), OnbFmt::flow(shown[i].value)},
            {QStringLiteral("share"), top > 0 ? shown[i].value / top : 0.0}});
    }
    return out;
}

QString HomeTopSellersCardState::basis() const
{
    const auto c = choice();
    if (!c || phase() != QLatin1String("answer"))
        return {};
    const QList<HomeRankedRow> all = ranked();
    // The full count goes along with the three rows so that the sentence can tell a shortened list
    // from a complete one.
    return basisSentence(*m_snapshot, *c, all.mid(0, 3), all.size());
}

QString HomeTopSellersCardState::basisSentence(const HomeSalesSnapshot &snapshot,
                                               const TopSellerChoice &choice,
                                               const QList<HomeRankedRow> &shown, qsizetype ranked)
{
    const QString word =
        choice.lens == TopSellerLens::clients ? QStringLiteral("clients") : QStringLiteral("items");
    // With 3 rows shown of 12 items the text opens with "Top 3 of" and the count; when nothing is
    // left out it is just the count and the word.
    QString text = shown.size() < ranked ? QStringLiteral("Top %1 of ").arg(shown.size()) +
                                               OnbFmt::count(ranked) + QLatin1Char(' ') + word
                                         : OnbFmt::count(ranked) + QLatin1Char(' ') + word;
    // Guards the division: rows of 400, 300 and 100 against sales of 1600 give 50 percent, while a
    // total of zero or less leaves the share out.
    if (snapshot.salesTotal > 0) {
        double sum = 0;
        for (const HomeRankedRow &r : shown)
            sum += r.value;
        const double share = sum / snapshot.salesTotal * 100;
        if (share > 0)
            text += QStringLiteral("  ·  ") + OnbFmt::pct(share) + QStringLiteral(" of sales");
    }
    text += QLatin1Char('.');
    if (choice.fellBack)
        text += QStringLiteral(" These books record no stock items, so this ranks ") + word +
                QStringLiteral(" instead.");
    if (snapshot.truncatedAt)
        text += QStringLiteral(" Sales to ") + OnbFmt::date(*snapshot.truncatedAt) + QLatin1Char('.');
    return text;
}

} // namespace zuvo
