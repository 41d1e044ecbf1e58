/*
 * Connects the home cards to the deck's reads by converting deck snapshots into the smaller
 * structures the cards use. installOnbHomePorts stores callbacks that start a coroutine per
 * request; the coroutine builds a swipe for the company, awaits its read and passes the snapshot
 * to a converter. A read that yields no snapshot yields none for the card either.
 */
#include "decks/onb_home_ports.h"

#include "decks/onb_preload.h"
#include "decks/onb_remote_db.h"
#include "decks/onb_swipe_outstanding.h"
#include "decks/onb_swipe_sales.h"

namespace zuvo {

namespace {

// The texts are taken by value so that the coroutine owns them after its caller has moved on.
QCoro::Task<std::optional<HomeOutstandingSnapshot>> outstandingFor(QString guid, QString side)
{
    // Any side other than "payable" is read as receivable.
    const OnbOsSide which = side == QLatin1String("payable") ? OnbOsSide::payable : OnbOsSide::receivable;
    const OnbOutstandingSwipe swipe(
        std::make_shared<const OnbOutstandingRepository>(OnbRemoteDb::forCompany(guid), which), guid);
    // `swipe` lives in the coroutine's frame, so it outlasts the read awaited below.
    QCoro::Task<std::optional<OnbOutstandingSnapshot>> read = swipe.read(false);
    const std::optional<OnbOutstandingSnapshot> s = co_await std::move(read);
    if (!s)
        co_return std::nullopt;
    co_return onbHomeOutstanding(*s);
}

QCoro::Task<std::optional<HomeSalesSnapshot>> salesFor(QString guid)
{
    const OnbSalesSwipe swipe(std::make_shared<const OnbSalesRepository>(OnbRemoteDb::forCompany(guid)),
                              guid);
    QCoro::Task<std::optional<OnbSalesSnapshot>> read = swipe.firstRead();
    const std::optional<OnbSalesSnapshot> s = co_await std::move(read);
    if (!s)
        co_return std::nullopt;
    co_return onbHomeSales(*s);
}

QList<HomeRankedRow> rows(const QList<OnbRankedRow> &ranked)
{
    QList<HomeRankedRow> out;
    for (const OnbRankedRow &r : ranked)
        out.append({r.name, r.value});
    return out;
}

} // namespace

HomeOutstandingSnapshot onbHomeOutstanding(const OnbOutstandingSnapshot &s)
{
    HomeOutstandingSnapshot out;
    out.asOn = s.asOfYmd;
    out.booksEnd = s.asOfIsBooksEnd;
    out.total = s.total;
    for (const OnbOsParty &p : s.parties)
        out.parties.append({p.name, p.amount, p.oldestDays});
    for (const OnbAgeBucket &b : s.bucketsFor(OnbOsView::afterPayments, s.defaultClock))
        out.buckets.append({b.label, b.amount});
    return out;
}

HomeSalesSnapshot onbHomeSales(const OnbSalesSnapshot &s)
{
    HomeSalesSnapshot out;
    out.periodLabel = s.period.label;
    out.salesTotal = s.net;
    out.salesVouchers = int(s.vouchers);
    out.parties = rows(s.parties);
    out.hasItemLines = s.hasItemLines;
    out.rankedItemsMerged = rows(s.rankedItemsMerged());
    out.noItemLedgerNames = s.noItemLedgerNames();
    // Set only when the books cut the period short; otherwise the field keeps its default.
    if (s.truncatedByBooks())
        out.truncatedAt = s.endYmd;
    return out;
}

void installOnbHomePorts(HomeUspPorts &ports)
{
    // The date argument is left unnamed because it has no influence on the read.
    ports.outstanding = [](QString guid, QString side, QDateTime) {
        return outstandingFor(std::move(guid), std::move(side));
    };
    ports.sales = [](QString guid, QDateTime) { return salesFor(std::move(guid)); };
    ports.forget = [](QString key) { OnbPreload::forget(key); };
    ports.available = true;
}

} // namespace zuvo
