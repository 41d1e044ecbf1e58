/*
 * Turns a tap or a QML request into a call of one of the universal drill-down entry points.
 * openRequest rebuilds a run context and a tap from the map and hands them to open, which picks
 * the ledger, stock item or voucher opener by kind. The class holds no state; its single instance
 * serves QML and stands as the object behind voucher drill-downs.
 */
#include "widgets/rav_oze_drills/rav_oze_drill_opener.h"

#include "widgets/universal_drilldown/universal_drilldown.h"

#include <QJSEngine>

namespace zuvo {

namespace {

// A blank guid becomes no guid, so that the drill-down is not asked to look for an empty one; the
// name is passed along in either case.
std::optional<QString> optionalGuid(const QString &guid)
{
    const QString g = guid.trimmed();
    return g.isEmpty() ? std::nullopt : std::optional<QString>(g);
}

UniversalDrilldownPeriodRef periodOf(const RavOzeCtx &ctx)
{
    const RavOzeDrillPeriod p = RavOzeRenderer::_drillPeriod(ctx);
    return std::make_shared<const UniversalDrilldownPeriod>(
        UniversalDrilldownPeriod{p.fromDate, p.toDate, p.label});
}

} // namespace

RavOzeDrillOpener *RavOzeDrillOpener::instance()
{
    static RavOzeDrillOpener *one = [] {
        auto *o = new RavOzeDrillOpener;
        // The QML engine would otherwise own the singleton returned by create and delete it at
        // teardown, leaving the static pointer dangling.
        QJSEngine::setObjectOwnership(o, QJSEngine::CppOwnership);
        return o;
    }();
    return one;
}

RavOzeDrillOpener *RavOzeDrillOpener::create(QQmlEngine *, QJSEngine *)
{
    return instance();
}

void RavOzeDrillOpener::_openLedger(const RavOzeCtx &ctx, const QString &name, const QString &guid)
{
    showUniversalLedgerDrilldown(
        {ctx.companyGuid, ctx.companyName, optionalGuid(guid), name, periodOf(ctx), RavOzeRenderer::kOrigin});
}

void RavOzeDrillOpener::_openStockItem(const RavOzeCtx &ctx, const QString &name, const QString &guid)
{
    showUniversalStockItemDrilldown(
        {ctx.companyGuid, ctx.companyName, optionalGuid(guid), name, periodOf(ctx), RavOzeRenderer::kOrigin});
}

void RavOzeDrillOpener::_openVoucher(const RavOzeCtx &ctx, const QString &voucherGuid)
{
    // Unlike the other two, a voucher has no name to fall back on and no period: its guid goes on
    // exactly as given.
    showUniversalVoucherDrilldown(QPointer<QObject>(instance()),
                                  {ctx.companyGuid, ctx.companyName, voucherGuid, RavOzeRenderer::kOrigin});
}

void RavOzeDrillOpener::openLedgerByName(const RavOzeCtx &ctx, const QString &name)
{
    _openLedger(ctx, name);
}

bool RavOzeDrillOpener::open(const RavOzeCtx &ctx, const RavOzeCellTap &tap)
{
    switch (tap.kind) {
    case RavOzeCellTap::Kind::ledger:
        _openLedger(ctx, tap.text, tap.guid);
        return true;
    case RavOzeCellTap::Kind::stockItem:
        _openStockItem(ctx, tap.text, tap.guid);
        return true;
    case RavOzeCellTap::Kind::voucher:
        _openVoucher(ctx, tap.guid);
        return true;
    // Other kinds of tap are left to the caller; true means a drill-down was started, not that it
    // found its data.
    default:
        return false;
    }
}

bool RavOzeDrillOpener::openRequest(const QVariantMap &r)
{
    const QString kind = r.value("kind").toString();
    RavOzeCtx ctx;
    ctx.companyGuid = r.value("companyGuid").toString();
    ctx.companyName = r.value("companyLabel").toString();
    // The request's dates take the places of the year start and the reference day, from which
    // periodOf has the period derived. A missing key reads as an empty string.
    ctx.fyStartYmd = r.value("fromDate").toString();
    ctx.referenceYmd = r.value("toDate").toString();
    const QString name = r.value("name").toString(), guid = r.value("guid").toString();
    if (kind == QLatin1String("ledger"))
        return open(ctx, {RavOzeCellTap::Kind::ledger, name, guid});
    if (kind == QLatin1String("stock_item"))
        return open(ctx, {RavOzeCellTap::Kind::stockItem, name, guid});
    if (kind == QLatin1String("voucher"))
        return open(ctx, {RavOzeCellTap::Kind::voucher, {}, r.value("voucherGuid").toString()});
    return false;
}

} // namespace zuvo
