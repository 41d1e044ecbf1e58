/*
 * Joins requests for a drill-down to the on-screen layers that draw it. A request becomes an
 * entry, then a dialog state, and present offers that to the layers by signal if a live one has
 * registered. The coroutine that made the dialog keeps charge of it: it waits for the close and
 * then deletes it. showLedger and showStockItem build their requests from a map and drop the
 * returned task, so they come back without waiting.
 */
#include "widgets/universal_drilldown/universal_drilldown.h"

#include "utils/log.h"
#include "widgets/universal_drilldown/universal_drilldown_dialog_state.h"
#include "widgets/universal_drilldown/voucher/universal_voucher_modal_entry.h"

#include <QCoroSignal>
#include <QQmlEngine>

namespace zuvo {

namespace {

// A key missing from the map gives an empty text, not a failure.
UniversalDrilldownPeriodRef periodOf(const QVariantMap &r)
{
    return std::make_shared<const UniversalDrilldownPeriod>(UniversalDrilldownPeriod{
        r.value(QStringLiteral("fromDate")).toString(), r.value(QStringLiteral("toDate")).toString(),
        r.value(QStringLiteral("periodLabel")).toString()});
}

QString field(const QVariantMap &r, const char *key)
{
    return r.value(QLatin1String(key)).toString();
}

} // namespace

UniversalDrilldown *UniversalDrilldown::instance()
{
    static UniversalDrilldown *one = [] {
        auto *d = new UniversalDrilldown;
        // Set once, before any engine can see the object, so that no engine deletes the instance
        // the C++ code shares.
        QJSEngine::setObjectOwnership(d, QJSEngine::CppOwnership);
        return d;
    }();
    return one;
}

UniversalDrilldown *UniversalDrilldown::create(QQmlEngine *, QJSEngine *)
{
    return instance();
}

void UniversalDrilldown::registerLayer(QObject *layer)
{
    m_layers.append(QPointer<QObject>(layer));
}

void UniversalDrilldown::unregisterLayer(QObject *layer)
{
    m_layers.removeAll(QPointer<QObject>(layer));
}

bool UniversalDrilldown::hasLayer() const
{
    // A layer destroyed without unregistering leaves a null pointer in the list, so the entries
    // are tested rather than the list's size.
    return std::any_of(m_layers.begin(), m_layers.end(),
                       [](const QPointer<QObject> &l) { return !l.isNull(); });
}

bool UniversalDrilldown::present(UniversalDrilldownDialogState *dialog)
{
    // On false nothing has been emitted, and the caller still has to dispose of the dialog.
    if (!hasLayer())
        return false;
    // Fixed before the signal, so the JavaScript garbage collector cannot claim an object without
    // a parent while C++ still uses it.
    QJSEngine::setObjectOwnership(dialog, QJSEngine::CppOwnership);
    emit dialogRequested(dialog);
    return true;
}

bool UniversalDrilldown::present(VoucherModalState *modal)
{
    if (!hasLayer())
        return false;
    QJSEngine::setObjectOwnership(modal, QJSEngine::CppOwnership);
    emit voucherModalRequested(modal);
    return true;
}

void UniversalDrilldown::showLedger(const QVariantMap &r)
{
    // An empty guid is passed on as no value at all, so the request can tell a missing one from a
    // real one.
    const QString guid = field(r, "guid");
    showUniversalLedgerDrilldown({field(r, "companyGuid"), field(r, "companyLabel"),
                                  guid.isEmpty() ? std::nullopt : std::optional<QString>(guid),
                                  field(r, "name"), periodOf(r), field(r, "originText")});
}

void UniversalDrilldown::showStockItem(const QVariantMap &r)
{
    const QString guid = field(r, "guid");
    showUniversalStockItemDrilldown({field(r, "companyGuid"), field(r, "companyLabel"),
                                     guid.isEmpty() ? std::nullopt : std::optional<QString>(guid),
                                     field(r, "name"), periodOf(r), field(r, "originText")});
}

void UniversalDrilldown::showVoucher(const QVariantMap &r)
{
    showUniversalVoucherDrilldown(QPointer<QObject>(this), {field(r, "companyGuid"), field(r, "companyLabel"),
                                                            field(r, "voucherGuid"), field(r, "originText")});
}

QCoro::Task<> showUniversalDrilldown(UniversalDrilldownEntry entry)
{
    auto *dialog = new UniversalDrilldownDialogState(std::move(entry), nullptr);
    // The dialog may be destroyed during the signal or the wait; the guard then turns null, where
    // the plain pointer would dangle.
    QPointer<UniversalDrilldownDialogState> guard(dialog);
    if (!UniversalDrilldown::instance()->present(dialog)) {
        log::line(log::kDrilldown, QStringLiteral("no drill-down layer on screen; nothing opened"));
        // Deleted at once, because present refused before emitting and nobody else has seen the
        // dialog.
        delete dialog;
        co_return;
    }
    // A dialog not shown once the signal returns is not waited for, as its closed signal might
    // never come.
    if (guard && guard->shown())
        co_await qCoro(guard.data(), &UniversalDrilldownDialogState::closed);
    // The coroutine can resume from inside the dialog's own closed signal, so deletion is left to
    // the event loop.
    if (guard)
        guard->deleteLater();
}

QCoro::Task<> showUniversalLedgerDrilldown(UniversalLedgerRequest request)
{
    // Not a coroutine itself: it hands on the inner task, which ends when the dialog is done.
    return showUniversalDrilldown(UniversalDrilldownEntry::ledger(std::move(request)));
}

QCoro::Task<> showUniversalStockItemDrilldown(UniversalStockItemRequest request)
{
    return showUniversalDrilldown(UniversalDrilldownEntry::stock(std::move(request)));
}

} // namespace zuvo
