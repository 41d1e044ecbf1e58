#pragma once
// The answer views' openers of the drill-down: a tapped ledger, stock item or voucher of an answer
// opens its drill-down over the financial year to date of the run context, from "Question Bank".
// They stand here, above the assistant's floor, because the drill-down's entry points do.

#include "rav_oze/renderer/rav_oze_renderer.h"

#include <QObject>
#include <QVariantMap>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class RavOzeDrillOpener : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static RavOzeDrillOpener *instance();
    static RavOzeDrillOpener *create(QQmlEngine *, QJSEngine *);

    // Each starts the drill-down and returns at once; a second call opens a second one.
    static void _openLedger(const RavOzeCtx &ctx, const QString &name, const QString &guid = {});
    static void _openStockItem(const RavOzeCtx &ctx, const QString &name, const QString &guid = {});
    static void _openVoucher(const RavOzeCtx &ctx, const QString &voucherGuid);
    static void openLedgerByName(const RavOzeCtx &ctx, const QString &name);
    // A drill-down tap of a cell; false for any other tap.
    static bool open(const RavOzeCtx &ctx, const RavOzeCellTap &tap);

    // QML's door: a request of RavOzeRenderer::drillRequest (its "kind" picks the drill-down).
    Q_INVOKABLE bool openRequest(const QVariantMap &request);

private:
    RavOzeDrillOpener() = default;
};

} // namespace zuvo
