/*
 * Runs one drill-down dialog from a list of requests and an index into it. A load starts in
 * loadCurrent, which raises the generation number, publishes the loading status and starts a
 * coroutine on the service; the outcome comes back through setLoaded or setFailed, which drop it
 * if the generation has moved on. Nothing awaits these coroutines, so the ones that call back into
 * the dialog hold it through a QPointer and test it after waiting. Picker answers arrive at
 * applyEntity and applyPeriod, which rewrite the current entry in place and load again.
 */
#include "widgets/universal_drilldown/universal_drilldown_dialog_state.h"

#include "database/local_books_copy.h"
#include "rav_oze/rav_oze_db.h"
#include "services/exporters/pdf/voucher_ledger_pdf_service.h"
#include "utils/log.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"
#include "widgets/universal_drilldown/drilldown_ledger_rows_model.h"
#include "widgets/universal_drilldown/drilldown_stock_rows_model.h"
#include "widgets/universal_drilldown/universal_drilldown_pickers.h"
#include "widgets/universal_drilldown/universal_drilldown_service.h"
#include "widgets/universal_drilldown/universal_drilldown_share.h"
#include "widgets/universal_drilldown/universal_drilldown_views.h"
#include "widgets/universal_drilldown/voucher/universal_voucher_modal_entry.h"

namespace zuvo {

namespace {

using Loaded = std::variant<UniversalLedgerStatement, UniversalStockItemMovement>;

// The parameters are taken by value because the coroutine outlives the call that starts it:
// references would dangle after the first wait, and the shared pointer keeps the service alive if
// the dialog goes first. The two callbacks let this free function reach the dialog's private
// setLoaded and setFailed.
QCoro::Task<>
runLoad(QPointer<UniversalDrilldownDialogState> state, quint64 generation,
        std::shared_ptr<UniversalDrilldownService> service, UniversalDrilldownEntry entry,
        std::function<void(UniversalDrilldownDialogState &, quint64, Loaded)> done,
        std::function<void(UniversalDrilldownDialogState &, quint64, std::exception_ptr)> failed)
{
    // The outcome is held until after the try block, so one test of the dialog serves success and
    // failure alike, and an exception thrown by a callback is not taken for a failed load.
    std::optional<Loaded> result;
    std::exception_ptr error;
    try {
        if (entry.isLedger()) {
            UniversalLedgerStatement s =
                co_await service->loadLedgerStatement(std::get<UniversalLedgerRequest>(entry.request));
            result.emplace(std::move(s));
        } else {
            UniversalStockItemMovement m =
                co_await service->loadStockItemMovement(std::get<UniversalStockItemRequest>(entry.request));
            result.emplace(std::move(m));
        }
    } catch (...) {
        error = std::current_exception();
    }
    // The QPointer is null once the dialog is destroyed. A dialog that is closed but still exists
    // passes this test and takes the result.
    if (!state) {
        if (error)
            log::line(log::kDrilldown,
                      QStringLiteral("a closed drill-down's load failed: ") + log::errorText(error));
        co_return;
    }
    if (error)
        failed(*state, generation, error);
    else
        done(*state, generation, std::move(*result));
}

// Fetches the options before making the picker, so the picker opens with its list filled and a
// failed fetch opens none. The company and kind are those of the entry that was current at the
// call.
QCoro::Task<> loadFirstOptions(QPointer<UniversalDrilldownDialogState> state,
                               std::shared_ptr<UniversalDrilldownService> service, QString companyGuid,
                               bool ledger)
{
    QList<UniversalEntityOption> options;
    std::exception_ptr error;
    try {
        if (ledger)
            options = co_await service->loadLedgerOptions(companyGuid);
        else
            options = co_await service->loadStockItemOptions(companyGuid);
    } catch (...) {
        error = std::current_exception();
    }
    // Stricter than the test in runLoad: a dialog that was closed during the wait but still exists
    // must not bring up a picker.
    if (!state || !state->shown()) {
        if (error)
            log::line(log::kDrilldown,
                      QStringLiteral("options for a closed drill-down failed: ") + log::errorText(error));
        co_return;
    }
    if (error) {
        log::line(log::kDrilldown, QStringLiteral("first options failed: ") + log::errorText(error));
        UserMessages::showError(error, QStringLiteral("load the list"));
        co_return;
    }
    // Both answers remove the picker with deleteLater, because it is still inside its own signal
    // when they run and a direct delete would destroy the sender. The picker is announced after
    // the connections are made, so an answer given while that signal is handled is not lost.
    auto *picker = new DrilldownEntityPickerState(service, companyGuid, options, ledger, state.data());
    QObject::connect(picker, &DrilldownEntityPickerState::chosen, state.data(),
                     [state, picker](const QString &guid, const QString &name) {
                         if (state)
                             state->applyEntity(guid, name);
                         picker->deleteLater();
                     });
    QObject::connect(picker, &DrilldownEntityPickerState::cancelled, picker, &QObject::deleteLater);
    emit state->entityPickerRequested(picker);
}

// Works on its own copy of the statement, since the dialog may load something else or be destroyed
// while the PDF is built. Nothing here touches the dialog.
QCoro::Task<> shareStatement(UniversalLedgerStatement statement)
{
    MessageHelper::replaceWith(SnackBarQueue::Plain, QStringLiteral("Preparing PDF…"),
                               std::chrono::seconds(1));
    std::optional<VlPdfDoc> doc;
    try {
        // The inner try keeps a failed refresh from ending the build; a failure of the build
        // itself goes to the outer handler.
        try {
            co_await LocalBooksCopy::instance().ensureFresh(statement.companyGuid);
        } catch (const std::exception &error) {
            // The statement is built from the copy as it stands.
            log::line(log::kDrilldown, QStringLiteral("books copy not refreshed for the PDF: ") +
                                           log::redact(QString::fromUtf8(error.what())));
        }
        VoucherLedgerPdf pdf(RavOzeDb::instance(), VoucherLedgerPdf::backendCompanyRow());
        doc = co_await pdf.ledgerStatementPdf(statement.companyGuid, statement.period->fromDate,
                                              statement.ledgerName, statement.period->toDate);
    } catch (const std::exception &error) {
        log::line(log::kDrilldown, QStringLiteral("ledger statement PDF failed: ") +
                                       log::redact(QString::fromUtf8(error.what())));
        // co_await is not allowed inside a catch handler, so a failure leaves the block as an
        // empty doc and is handed on below with its text.
        doc.reset();
    }
    const QString failure = QStringLiteral("Could not build the statement from the synced books.");
    co_await shareBuiltPdf(std::move(doc), failure);
}

} // namespace

// The generic lambda works for both kinds because the two request types spell this field alike;
// the label, period and origin getters rest on the same agreement.
QString UniversalDrilldownEntry::companyGuid() const
{
    return std::visit([](const auto &r) { return r.companyGuid; }, request);
}

QString UniversalDrilldownEntry::companyLabel() const
{
    return std::visit([](const auto &r) { return r.companyLabel; }, request);
}

// The entity fields are named differently in the two requests, so the kind is tested before
// std::get, which throws on the wrong one. An absent guid reads as an empty string.
QString UniversalDrilldownEntry::entityGuid() const
{
    if (isLedger())
        return std::get<UniversalLedgerRequest>(request).ledgerGuid.value_or(QString());
    return std::get<UniversalStockItemRequest>(request).stockItemGuid.value_or(QString());
}

QString UniversalDrilldownEntry::entityName() const
{
    if (isLedger())
        return std::get<UniversalLedgerRequest>(request).ledgerName;
    return std::get<UniversalStockItemRequest>(request).stockItemName;
}

UniversalDrilldownPeriodRef UniversalDrilldownEntry::period() const
{
    return std::visit([](const auto &r) { return r.period; }, request);
}

QString UniversalDrilldownEntry::originText() const
{
    return std::visit([](const auto &r) { return r.originText; }, request);
}

// The braces fill the request by position, so they must follow the field order of the two structs:
// most fields are strings, and a swap would still compile. A guid that was absent comes out
// present but empty, because entityGuid() has already turned it into an empty string.
UniversalDrilldownEntry UniversalDrilldownEntry::with(const QString &guid, const QString &name,
                                                      UniversalDrilldownPeriodRef period) const
{
    if (isLedger())
        return ledger({companyGuid(), companyLabel(), guid, name, std::move(period), originText()});
    return stock({companyGuid(), companyLabel(), guid, name, std::move(period), originText()});
}

UniversalDrilldownDialogState::UniversalDrilldownDialogState(
    UniversalDrilldownEntry opening, std::shared_ptr<UniversalDrilldownService> service, QObject *parent)
    : QObject(parent), m_service(service ? std::move(service) : std::make_shared<UniversalDrilldownService>())
{
    // The entry must be in place before the load, which reads current() at index 0. The load
    // begins inside the constructor, so its first changed signal goes out before a caller can
    // connect.
    m_history.push_back(std::move(opening));
    loadCurrent();
}

// Rebuilds a request from the result so that current() has an entry to return. The result carries
// no entity guid, and a movement no company guid either, so those fields stay absent or empty.
UniversalDrilldownDialogState::UniversalDrilldownDialogState(Loaded loaded, QObject *parent)
    : QObject(parent), m_service(std::make_shared<UniversalDrilldownService>())
{
    if (const auto *s = std::get_if<UniversalLedgerStatement>(&loaded)) {
        m_history.push_back(UniversalDrilldownEntry::ledger(
            {s->companyGuid, s->companyLabel, std::nullopt, s->ledgerName, s->period, QString()}));
    } else {
        const auto &m = std::get<UniversalStockItemMovement>(loaded);
        m_history.push_back(UniversalDrilldownEntry::stock(
            {QString(), m.companyLabel, std::nullopt, m.stockItemName, m.period, QString()}));
    }
    // No load has run, so m_generation is still 0 and the result passes the generation test in
    // setLoaded. The move comes last because the entry above is read from the same object.
    setLoaded(m_generation, std::move(loaded));
}

UniversalDrilldownDialogState::~UniversalDrilldownDialogState() = default;

QString UniversalDrilldownDialogState::originText() const
{
    return current().originText();
}

void UniversalDrilldownDialogState::loadCurrent()
{
    // The number ties a result to its load: if load 2 starts while load 1 is waiting, m_generation
    // is 2 and the result that arrives with 1 is dropped.
    const quint64 generation = ++m_generation;
    ++m_loadsStarted;
    m_status = QStringLiteral("loading");
    m_error.clear();
    m_view.clear();
    emit changed();
    // A QCoro task runs at once up to its first suspension and may even deliver its result inside
    // this call, so the loading state is set and announced before it starts.
    runLoad(QPointer<UniversalDrilldownDialogState>(this), generation, m_service, current(),
            &UniversalDrilldownDialogState::setLoaded, &UniversalDrilldownDialogState::setFailed);
}

void UniversalDrilldownDialogState::setLoaded(quint64 generation, Loaded result)
{
    if (generation != m_generation)
        return; // a newer load is under way
    m_statement.reset();
    m_movement.reset();
    // The views may still hold the last load's rows until they rebuild.
    for (QObject *old : std::exchange(m_rowModels, {}))
        old->deleteLater();
    // Notes the model in m_rowModels so the next result can dispose of it, and wraps it as a
    // QObject pointer that QML can take out of the map.
    auto rowsOf = [this](QAbstractListModel *model) {
        m_rowModels << model;
        return QVariant::fromValue<QObject *>(model);
    };
    // The view and its row models are built from the statement before it is moved into
    // m_statement; after the move its rows would be gone. The stock branch keeps the same order.
    if (auto *s = std::get_if<UniversalLedgerStatement>(&result)) {
        m_view = drilldown::ledgerView(*s);
        m_view.insert(QStringLiteral("rows"), rowsOf(new DrilldownLedgerRowsModel(s->rows, this)));
        m_statement = std::move(*s);
        m_status = QStringLiteral("ledger");
    } else {
        auto &m = std::get<UniversalStockItemMovement>(result);
        m_view = drilldown::stockView(m);
        m_view.insert(QStringLiteral("rows"),
                      rowsOf(new DrilldownStockRowsModel(m.rows, m.unit, false, this)));
        m_view.insert(QStringLiteral("phoneRows"),
                      rowsOf(new DrilldownStockRowsModel(m.rows, m.unit, true, this)));
        m_movement = std::move(m);
        m_status = QStringLiteral("stock");
    }
    // The properties other than shown share this one signal, so it goes out once status, view and
    // result agree.
    emit changed();
}

// The view stays empty, as loadCurrent left it, and a failure of a superseded load is dropped
// without a log line.
void UniversalDrilldownDialogState::setFailed(quint64 generation, std::exception_ptr error)
{
    if (generation != m_generation)
        return;
    log::line(log::kDrilldown, QStringLiteral("load failed: ") + log::errorText(error));
    m_status = QStringLiteral("error");
    m_error = UserMessages::friendly(error, QStringLiteral("open this breakdown"));
    emit changed();
}

void UniversalDrilldownDialogState::retry()
{
    loadCurrent();
}

void UniversalDrilldownDialogState::goBack()
{
    if (m_index <= 0)
        return;
    --m_index;
    loadCurrent();
}

// The size is made signed before 1 is taken off, so the comparison stays signed. With one entry
// the limit is 0, index 0 meets it and no load starts.
void UniversalDrilldownDialogState::goForward()
{
    if (m_index >= qsizetype(m_history.size()) - 1)
        return;
    ++m_index;
    loadCurrent();
}

// Overwrites the current slot and leaves the index and the list's length alone. The entry comes by
// value because callers build it from current(), which refers to that very slot.
void UniversalDrilldownDialogState::replaceEntry(UniversalDrilldownEntry entry)
{
    m_history[size_t(m_index)] = std::move(entry);
    loadCurrent();
}

// Changes nothing itself: the request goes out with the present dates, and the answer returns
// through applyPeriod.
void UniversalDrilldownDialogState::changePeriod()
{
    const UniversalDrilldownPeriodRef period = current().period();
    emit periodPickerRequested(period->fromDate, period->toDate);
}

void UniversalDrilldownDialogState::applyPeriod(const QString &fromDate, const QString &toDate,
                                                const QString &label)
{
    // An answer that comes after the dialog has closed is ignored, so it starts no load.
    if (!m_shown)
        return;
    const UniversalDrilldownEntry &now = current();
    // Makes a new period object, because the old one is const and may be shared with results
    // already loaded.
    replaceEntry(now.with(
        now.entityGuid(), now.entityName(),
        std::make_shared<const UniversalDrilldownPeriod>(UniversalDrilldownPeriod{fromDate, toDate, label})));
}

void UniversalDrilldownDialogState::changeEntity()
{
    loadFirstOptions(QPointer<UniversalDrilldownDialogState>(this), m_service, current().companyGuid(),
                     current().isLedger());
}

void UniversalDrilldownDialogState::applyEntity(const QString &guid, const QString &name)
{
    if (!m_shown)
        return;
    const UniversalDrilldownEntry &now = current();
    replaceEntry(now.with(guid, name, now.period()));
}

void UniversalDrilldownDialogState::openVoucher(const QString &voucherGuid)
{
    // A guid of spaces counts as missing. The trimming serves this test alone; the guid is passed
    // on as it came.
    if (voucherGuid.trimmed().isEmpty()) {
        MessageHelper::replaceWithPlain(QStringLiteral("This row has no voucher reference to open."));
        return;
    }
    const UniversalDrilldownEntry &now = current();
    showUniversalVoucherDrilldown(QPointer<QObject>(this),
                                  {now.companyGuid(), now.companyLabel(), voucherGuid, now.originText()});
}

void UniversalDrilldownDialogState::shareLedgerStatementPdf()
{
    // A stock item leaves m_statement empty, so the call then does nothing.
    if (m_statement)
        shareStatement(*m_statement);
}

void UniversalDrilldownDialogState::close()
{
    if (!m_shown)
        return;
    // Cleared before the signals, so a handler that calls close() again returns at once and closed
    // is emitted a single time.
    m_shown = false;
    emit shownChanged();
    emit closed();
}

} // namespace zuvo
