/*
 * Holds the state behind the stock calculation screen, starts its asynchronous work and turns the
 * outcome into display text. Loading the company supplies the GUID, books start and voucher type
 * lists that runContext copies into each run; without a GUID the runs refuse to start. Outcomes
 * arrive in runScreenTask callbacks, which store them and emit changed so that bound properties
 * are read again. Both local runs write the same results and total, the server comparison reads
 * the results when its reply arrives, and the export needs both to be present. A busy flag keeps
 * each kind of run from overlapping itself.
 */
#include "screens/analysis/stock_calculation_screen_state.h"

#include "platform/plugin_channels.h"
#include "reports/stock/stock_row_reader.h"
#include "screens/analysis/stock_calculation_valuation.h"
#include "screens/analysis/stock_screen_texts.h"
#include "services/api/ask_zuvo_api.h"
#include "services/api/stock_api.h"
#include "services/session/secure_storage.h"
#include "utils/clock.h"
#include "utils/date_utils.h"
#include "utils/period_label.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"

#include <QFile>
#include <QSaveFile>
#include <cmath>

namespace zuvo {

namespace {

// Absent and null members both give an empty text; a value that is not text is given in its JSON
// form.
QString metaMemberText(const Json &data, const char *key)
{
    const auto it = data.find(key);
    if (it == data.end() || it->is_null())
        return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>())
                           : QString::fromUtf8(json::dump(*it));
}

QDate todayOnClock()
{
    return Clock::instance().now().date();
}

} // namespace

// What _loadCompany managed to read. An unset field means the load did not get that far, which
// applyCompany must tell apart from a list that was read and is empty. An error can therefore
// stand beside fields that are filled.
struct StockCalculationScreenState::CompanyContext
{
    std::optional<QString> guid;
    std::optional<QString> name;
    std::optional<QString> booksStart;
    std::optional<QStringList> lists[4]; // Debit Note, Credit Note, Purchase, Sales
    std::exception_ptr error;
};

StockCalculationScreenState::Ports StockCalculationScreenState::defaultPorts()
{
    return Ports{
        [] { return SecureStorage::getSelectedCompanyGuid(); },
        [](QString guid) { return AskZuvoApi::instance().getCompanyMeta(std::move(guid)); },
        defaultStockReadQuery(),
        [](QString guid, QString asOn) {
            return StockApi::instance().getStockClosing(std::move(guid), std::move(asOn));
        },
        StockExportPorts::defaults(),
    };
}

// A state copies its ports once, in its constructor, so an override has to be installed before the
// state is built; one that exists already keeps its own.
void StockCalculationScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

// Books start and as-on date begin at the bounds of the financial year around today's date, taken
// from Clock, so both hold a usable date before the company has loaded.
StockCalculationScreenState::StockCalculationScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts)),
      m_booksStartYmd(getFyStartDateString(todayOnClock())), m_asOnDate(getFyEndDate(todayOnClock()))
{
}

void StockCalculationScreenState::setLoading(bool loading)
{
    // Setting the same value again emits nothing. The flag starts as true, so the first
    // loadCompany call causes no signal here.
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

// Defines one setter for each busy flag, emitting changed only when the flag really changes. The
// runs hand their setter to runScreenTask along with the task, and their own callbacks leave the
// flag alone.
#define ZUVO_BUSY_SETTER(name, member)                                                                       \
    void StockCalculationScreenState::name(bool on)                                                          \
    {                                                                                                        \
        if (member == on)                                                                                    \
            return;                                                                                          \
        member = on;                                                                                         \
        emit changed();                                                                                      \
    }
ZUVO_BUSY_SETTER(setCalculating, m_calculating)
ZUVO_BUSY_SETTER(setGodownWiseRunning, m_godownWiseRunning)
ZUVO_BUSY_SETTER(setApiRunning, m_apiRunning)
ZUVO_BUSY_SETTER(setExporting, m_exporting)
#undef ZUVO_BUSY_SETTER

void StockCalculationScreenState::setAsOnDate(QDate date)
{
    // An invalid date is ignored, so the last good one stays in place for the next run.
    if (!date.isValid() || date == m_asOnDate)
        return;
    m_asOnDate = date;
    emit changed();
}

QString StockCalculationScreenState::asOnText() const
{
    // Qt takes midnight when a valid date comes with an empty time, so the date alone decides the
    // text.
    return formatDisplayDate(QDateTime(m_asOnDate, QTime()));
}

QString StockCalculationScreenState::totalText() const
{
    return m_totalClosingValue ? stock_texts::_fmt(*m_totalClosingValue) : QString();
}

QString StockCalculationScreenState::resultAsOnText() const
{
    return QStringLiteral("as on ") + formatDisplayDate(QDateTime(m_figuresDate, QTime()));
}

QString StockCalculationScreenState::godownWiseTotalText() const
{
    return m_godownWiseTotal ? stock_texts::_fmt(*m_godownWiseTotal) : QString();
}

// With 120 items and 340 ms this reads "Server API Total (120 items, 340ms)". The time is left out
// while it is unknown, and an unknown count shows as 0.
QString StockCalculationScreenState::apiHeaderText() const
{
    QString text = QStringLiteral("Server API Total (%1 items").arg(m_apiItemCount.value_or(0));
    if (m_apiElapsedMs)
        text += QStringLiteral(", %1ms").arg(*m_apiElapsedMs);
    return text + QLatin1Char(')');
}

QString StockCalculationScreenState::apiTotalText() const
{
    return m_apiTotal ? stock_texts::_fmt(*m_apiTotal) : QString();
}

// The check of showApiComparison has to come first, because it proves that both optionals are set
// before they are dereferenced. The server is measured against the godown-wise total, not the
// standard run's. Server 10000.004 against local 10000.00 matches; 10000.02 does not.
bool StockCalculationScreenState::apiMatches() const
{
    return showApiComparison() && std::abs(*m_apiTotal - *m_godownWiseTotal) < 0.01;
}

QString StockCalculationScreenState::apiMatchText() const
{
    if (!showApiComparison())
        return {};
    if (apiMatches())
        return QStringLiteral("✓ Matches local (diff ₹0.00)");
    // Server minus local, so a positive figure means the server values the stock higher.
    return QStringLiteral("Δ vs local: ") + stock_texts::_fmt(*m_apiTotal - *m_godownWiseTotal);
}

// The number here counts all differing items, while apiDiffLines lists ten at most.
QString StockCalculationScreenState::apiDiffCaption() const
{
    if (!showApiComparison() || m_apiDifferences.isEmpty())
        return {};
    return QStringLiteral("Top item differences (%1 differ) — local → API:").arg(m_apiDifferences.size());
}

QVariantList StockCalculationScreenState::apiDiffLines() const
{
    QVariantList lines;
    if (!showApiComparison())
        return lines;
    // The list arrives sorted by size, so its first ten entries are the largest differences.
    for (qsizetype i = 0; i < std::min<qsizetype>(10, m_apiDifferences.size()); ++i) {
        const StockDifference &d = m_apiDifferences[i];
        lines.append(
            QVariantMap{{QStringLiteral("name"), d.name},
                        {QStringLiteral("fromTo"), stock_texts::_fmt(d.local) + QStringLiteral(" → ") +
                                                       stock_texts::_fmt(d.api) + QStringLiteral("   ")},
                        {QStringLiteral("diff"), stock_texts::_fmt(d.diff)}});
    }
    return lines;
}

void StockCalculationScreenState::_snack(const QString &text)
{
    MessageHelper::replaceWithPlain(text);
}

// Static, with the reading function passed in, so this coroutine uses no member of the screen
// while the query is pending.
QCoro::Task<QStringList> StockCalculationScreenState::getAllChildVoucherTypes(StockReadQuery readQuery,
                                                                              QString companyGuid,
                                                                              QString family)
{
    const StockCalculationValuation::ReadStatement statement =
        StockCalculationValuation::childVoucherTypesStatement(companyGuid, family, true);
    const Json rows = co_await readQuery(companyGuid, statement.sql, statement.args);
    QStringList names;
    for (const Json &row : rows)
        names << stock_rows::requiredText(row, "name");
    co_return names;
}

// Works on its own copy of the ports, never on the screen, which may be gone before it ends. With
// no company selected it returns an empty context and no error.
QCoro::Task<StockCalculationScreenState::CompanyContext>
StockCalculationScreenState::_loadCompany(Ports ports)
{
    CompanyContext context;
    // This read stands outside the try block: if it fails, the exception goes to loadCompany's
    // error callback and applyCompany is not run. Failures after it travel inside the context
    // instead.
    const std::optional<QString> guid = co_await ports.selectedCompanyGuid();
    if (!guid || guid->isEmpty())
        co_return context;
    context.guid = guid;
    try {
        const Json meta = co_await ports.companyMeta(*guid);
        context.name = metaMemberText(meta, "company_name");
        // The run contexts use dates without dashes, so "2024-04-01" becomes "20240401".
        context.booksStart = metaMemberText(meta, "starting_from").remove(QLatin1Char('-'));
        // The order must match the pointer array in applyCompany, since the lists are paired by
        // index alone. If the Purchase query fails, the two note lists are kept and the Purchase
        // and Sales lists stay unset.
        const QString families[4] = {QStringLiteral("Debit Note"), QStringLiteral("Credit Note"),
                                     QStringLiteral("Purchase"), QStringLiteral("Sales")};
        for (int i = 0; i < 4; ++i) {
            QStringList names = co_await getAllChildVoucherTypes(ports.readQuery, *guid, families[i]);
            context.lists[i] = std::move(names);
        }
    } catch (...) {
        context.error = std::current_exception(); // what loaded before it stays; the screen says why
    }
    co_return context;
}

void StockCalculationScreenState::loadCompany()
{
    setLoading(true);
    runScreenTask(
        this, _loadCompany(m_ports),
        [](StockCalculationScreenState &s, CompanyContext context) { s.applyCompany(std::move(context)); },
        [](StockCalculationScreenState &, ScreenTaskError e) {
            UserMessages::showError(e, QStringLiteral("load the company data"));
        });
}

void StockCalculationScreenState::applyCompany(CompanyContext context)
{
    // The GUID is taken over even when unset, which makes the runs refuse to start; the other
    // fields replace the current ones only where the load reached them.
    m_companyGuid = context.guid;
    if (context.name)
        m_companyName = context.name;
    if (context.booksStart)
        m_booksStartYmd = *context.booksStart;
    // Same order as the families in _loadCompany; swapping two entries on one side would silently
    // treat one kind of voucher as another.
    QStringList *lists[4] = {&m_context.debitNoteTypes, &m_context.creditNoteTypes, &m_context.purchaseTypes,
                             &m_context.salesTypes};
    for (int i = 0; i < 4; ++i)
        if (context.lists[i])
            *lists[i] = *context.lists[i];
    emit changed();
    // Reported after the signal, so whatever did load is already on the screen when the message
    // comes.
    if (context.error)
        UserMessages::showError(context.error, QStringLiteral("load the company data"));
}

// Puts together a fresh copy for each run, so later changes to the screen's company data do not
// reach a run under way.
StockRunContext StockCalculationScreenState::runContext() const
{
    StockRunContext context = m_context;
    context.companyGuid = m_companyGuid.value_or(QString());
    context.booksStartYmd = m_booksStartYmd;
    context.readQuery = m_ports.readQuery;
    return context;
}

// Serves both local runs, which is why export works after either. It emits nothing: the caller
// does so once it has set everything that belongs to the outcome, so bound views do not see half
// of it.
void StockCalculationScreenState::setFigures(StockFigures figures, QDate asOn)
{
    m_results = std::move(figures.results);
    m_totalClosingValue = figures.total;
    m_figuresDate = asOn;
    m_items.setResults(m_results);
}

void StockCalculationScreenState::calculate()
{
    if (!m_companyGuid || m_calculating)
        return;
    // The flag is set directly rather than through its setter, so that one signal covers both the
    // flag and the cleared figures. Clearing first means that no old total stands there during the
    // run, and none comes back if the run fails.
    m_calculating = true;
    m_totalClosingValue.reset();
    m_results.clear();
    m_items.setResults(m_results);
    emit changed();
    // The date can be changed while the run is pending, so the one it was started with is captured
    // and stored with its figures.
    const QDate asOn = m_asOnDate;
    runScreenTask<StockCalculationScreenState, StockFigures>(
        this, &StockCalculationScreenState::setCalculating, stock_runs::standardRun(runContext(), asOn),
        [asOn](StockCalculationScreenState &s, StockFigures figures) {
            s.setFigures(std::move(figures), asOn);
            emit s.changed();
        },
        [](StockCalculationScreenState &, ScreenTaskError e) {
            UserMessages::showError(e, QStringLiteral("calculate the stock"));
        });
}

void StockCalculationScreenState::calculateGodownWise()
{
    if (!m_companyGuid || m_godownWiseRunning)
        return;
    m_godownWiseRunning = true;
    // Unlike calculate, this clears just its own total. Results already shown stay until new ones
    // replace them, and survive a failure.
    m_godownWiseTotal.reset();
    emit changed();
    const QDate asOn = m_asOnDate;
    runScreenTask<StockCalculationScreenState, StockFigures>(
        this, &StockCalculationScreenState::setGodownWiseRunning,
        stock_runs::godownWiseRun(runContext(), asOn),
        [asOn](StockCalculationScreenState &s, StockFigures figures) {
            // Read before the figures are moved into setFigures, which also makes this total the
            // main one.
            s.m_godownWiseTotal = figures.total;
            s.setFigures(std::move(figures), asOn);
            emit s.changed();
        },
        [](StockCalculationScreenState &, ScreenTaskError e) {
            UserMessages::showError(e, QStringLiteral("calculate the godown stock"));
        });
}

namespace {

struct TimedReply
{
    Json reply;
    qint64 elapsedMs = 0;
};

// Measures from just before the request to the arrival of its reply; a start at 1000 and an end at
// 1340 give 340 ms. The arguments are held by value because the coroutine outlives the call that
// started it.
QCoro::Task<TimedReply> timedStockClosing(std::function<QCoro::Task<Json>(QString, QString)> stockClosing,
                                          QString companyGuid, QString asOnYmd)
{
    const qint64 started = Clock::instance().nowMs();
    Json reply = co_await stockClosing(companyGuid, asOnYmd);
    co_return TimedReply{std::move(reply), Clock::instance().nowMs() - started};
}

} // namespace

void StockCalculationScreenState::calculateViaApi()
{
    if (!m_companyGuid || m_apiRunning)
        return;
    m_apiRunning = true;
    // The old differences are not cleared here, but they no longer show, because showApiComparison
    // is false without a server total.
    m_apiTotal.reset();
    m_apiItemCount.reset();
    m_apiElapsedMs.reset();
    emit changed();
    runScreenTask<StockCalculationScreenState, TimedReply>(
        this, &StockCalculationScreenState::setApiRunning,
        timedStockClosing(m_ports.stockClosing, *m_companyGuid, dateToString(m_asOnDate)),
        [](StockCalculationScreenState &s, TimedReply timed) {
            // The comparison can throw on a malformed reply. It does so before the first
            // assignment, so the cleared total, count and time stay unset instead of being filled
            // in part.
            try {
                // Compared with the figures shown now that the reply is in.
                StockComparison comparison = stock_runs::compareWithServer(timed.reply, s.m_results);
                s.m_apiTotal = comparison.total;
                s.m_apiItemCount = comparison.itemCount;
                s.m_apiElapsedMs = timed.elapsedMs;
                s.m_apiDifferences = std::move(comparison.differences);
                emit s.changed();
            } catch (...) {
                UserMessages::showError(std::current_exception(), QStringLiteral("calculate the stock"));
            }
        },
        [](StockCalculationScreenState &, ScreenTaskError e) {
            UserMessages::showError(e, QStringLiteral("calculate the stock"));
        });
}

void StockCalculationScreenState::exportExcel()
{
    if (m_exporting)
        return;
    // Refuses before the busy flag is raised, so nothing has to be undone.
    if (m_results.isEmpty() || !m_totalClosingValue) {
        _snack(QStringLiteral("Calculate closing stock first, then export."));
        return;
    }
    setExporting(true);
    QByteArray bytes;
    try {
        // The label uses the date of the figures, not the one now picked, so the workbook names
        // the day its values belong to.
        const QString asOnLabel =
            QStringLiteral("As on ") + formatDisplayDate(QDateTime(m_figuresDate, QTime()));
        bytes = StockClosingExporter::buildExcel(asOnLabel, m_companyName.value_or(QString()),
                                                 stock_runs::exportRows(m_results), *m_totalClosingValue);
        // An empty workbook is turned into an exception so that it takes the same path as a failed
        // build and no empty file is offered for saving.
        if (bytes.isEmpty())
            throw std::runtime_error("The workbook came out empty");
    } catch (...) {
        _snack(UserMessages::friendly(std::current_exception(), QStringLiteral("export this report")));
        // No task has been started yet, so the flag must be lowered by hand; otherwise the check
        // at the top would refuse all later exports.
        setExporting(false);
        return;
    }
    // The company's name stays inside the workbook; the proposed name is the date alone.
    const QString fileName =
        QStringLiteral("ClosingStock_") + dateToString(m_figuresDate) + QStringLiteral(".xlsx");
    runScreenTask<StockCalculationScreenState, std::optional<QString>>(
        this, &StockCalculationScreenState::setExporting,
        stock_runs::exportWorkbook(m_ports.exportPorts, bytes, fileName),
        [](StockCalculationScreenState &s, std::optional<QString> path) {
            // A cancelled dialog gives no path and ends without a message.
            if (path)
                s._snack(QStringLiteral("Saved to ") + *path);
        },
        [](StockCalculationScreenState &s, ScreenTaskError e) {
            s._snack(UserMessages::friendly(e, QStringLiteral("export this report")));
        });
}

void StockCalculationScreenState::pickDate()
{
    emit datePickerRequested();
}

} // namespace zuvo
