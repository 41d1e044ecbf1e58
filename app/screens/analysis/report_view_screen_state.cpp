/*
 * Shows one saved statement of the selected company. _init loads the company, its stored periods
 * and the default period's lines in one task; picking another period afterwards loads only lines.
 * Both raise m_generation, and a result is used only while its number is still the current one.
 * The maps for the views are built on request from m_visible, the lines without their sub-lines.
 */
#include "screens/analysis/report_view_screen_state.h"

#include "screens/analysis/saved_statement_bodies.h"
#include "services/api/reports_api.h"
#include "services/session/secure_storage.h"
#include "utils/clock.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"

namespace zuvo {

namespace {

// Collects what _init loads away from the screen, so a failure halfway leaves the screen's own
// fields untouched. hasCompany false means no company row was found and the rest is empty.
struct StatementLoad
{
    bool hasCompany = false;
    QString guid, name;
    QList<ReportPeriod> periods;
    std::optional<ReportPeriod> selected;
    std::vector<Report> lines;
};

QString periodText(const Json &entry, const char *key)
{
    const auto it = entry.find(key);
    // One entry without a text date fails the whole load instead of being left out of the list.
    if (it == entry.end() || !it->is_string())
        throw JsonTypeError(key, "text", it == entry.end() ? "nothing" : it->type_name());
    return QString::fromStdString(it->get<std::string>());
}

// Ports and type come by value: the coroutine has to keep its own copies across the awaits.
QCoro::Task<StatementLoad> loadStatement(ReportViewScreenState::Ports ports, QString type)
{
    StatementLoad out;
    const std::optional<SqlRow> company = co_await ports.selectedCompany();
    if (!company)
        co_return out;
    out.hasCompany = true;
    out.guid = company->value(QStringLiteral("company_guid")).toString();
    out.name = company->value(QStringLiteral("company_name")).toString();
    // The stored periods as ReportsApi lists them (its reply's "periods").
    const Json list = co_await ports.periods(out.guid, type);
    // A reply that is not an array counts as no stored periods; nothing is selected then and no
    // lines are requested.
    if (list.is_array())
        for (const Json &entry : list)
            out.periods << ReportPeriod(periodText(entry, "start_date"), periodText(entry, "end_date"));
    out.selected = report_period::defaultPeriod(out.periods);
    if (out.selected)
        out.lines = co_await ports.lines(out.guid, type, out.selected->startText(), out.selected->endText());
    co_return out;
}

// Takes the vector by value so that the lines it keeps can be moved out instead of copied.
QList<Report> visibleOf(std::vector<Report> lines)
{
    QList<Report> out;
    for (Report &r : lines)
        if (!r.is_sub)
            out << std::move(r);
    return out;
}

} // namespace

ReportViewScreenState::Ports ReportViewScreenState::defaultPorts()
{
    return Ports{
        [] { return DatabaseHelper::instance().getSelectedCompanyByGuid(); },
        [](QString guid, QString type) {
            return ReportsApi::instance().getReportPeriods(std::move(guid), std::move(type));
        },
        [](QString guid, QString type, QString from, QString to) {
            return ReportsApi::instance().getReportLines(std::move(guid), std::move(type), std::move(from),
                                                         std::move(to));
        },
        [](std::exception_ptr e) { UserMessages::showError(e, QStringLiteral("load this statement")); },
    };
}

void ReportViewScreenState::setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

ReportViewScreenState::ReportViewScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts))
{
    // The company is followed from construction on, but the first load waits for _init or a change
    // of company.
    m_notifier = connect(&SecureStorage::selectedCompanyGuidNotifier(), &ValueNotifierBase::changed, this,
                         &ReportViewScreenState::_onCompanyChanged);
}

ReportViewScreenState::~ReportViewScreenState()
{
    disconnect(m_notifier);
}

QString ReportViewScreenState::reportType() const
{
    switch (m_type) {
    case ReportType::profitLoss:
        return QStringLiteral("profitLoss");
    case ReportType::balanceSheet:
        return QStringLiteral("balanceSheet");
    case ReportType::trialBalance:
        break;
    }
    return QStringLiteral("trialBalance");
}

void ReportViewScreenState::setReportType(const QString &type)
{
    // Text that names neither of the other two reports selects the trial balance.
    const ReportType t = type == QLatin1String("profitLoss")     ? ReportType::profitLoss
                         : type == QLatin1String("balanceSheet") ? ReportType::balanceSheet
                                                                 : ReportType::trialBalance;
    if (t == m_type)
        return;
    // Only the type changes here. m_visible keeps its lines until a load brings those of the new
    // type.
    m_type = t;
    emit changed();
}

void ReportViewScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

QString ReportViewScreenState::title() const
{
    switch (m_type) {
    case ReportType::profitLoss:
        return QStringLiteral("P&L");
    case ReportType::balanceSheet:
        return QStringLiteral("Balance Sheet");
    case ReportType::trialBalance:
        break;
    }
    return QStringLiteral("Trial Balance");
}

QString ReportViewScreenState::emptyText() const
{
    return QStringLiteral("No saved ") + title() +
           QStringLiteral(" yet.\nSync the company to pull it from Tally.");
}

QString ReportViewScreenState::stripText() const
{
    QString end = m_selected ? m_selected->endDateText() : QString();
    // A period still running was fetched from Tally as on the day of the sync that stored it, never
    // as on its future end: the strip names that day.
    if (m_selected && m_selected->end()) {
        std::optional<QDate> fetched;
        // Finds the newest readable updated_at among the lines shown; lines without one are passed
        // over.
        for (const Report &r : m_visible)
            if (const std::optional<QDate> d =
                    r.updated_at ? ReportPeriod::parse(*r.updated_at) : std::nullopt)
                fetched = fetched ? std::max(*fetched, *d) : *d;
        const QDate today = Clock::instance().now().date();
        // For a period ending 31 March 2026 whose newest line is of 10 June 2025, read on 12 June
        // 2025, this gives 10 June 2025. A stored day ahead of the clock is cut to today, and with
        // no stored day today is used.
        const QDate asAt = std::min(*m_selected->end(), fetched ? std::min(*fetched, today) : today);
        // A period that had already ended by then keeps its own end date. Otherwise a ReportPeriod
        // without a start is built just to borrow its date format.
        if (asAt < *m_selected->end())
            end = ReportPeriod(QString(), asAt.toString(QStringLiteral("yyyyMMdd"))).endDateText();
    }
    return (m_type == ReportType::balanceSheet ? QStringLiteral("As at ") : QStringLiteral("As on ")) + end;
}

QStringList ReportViewScreenState::periodLabels() const
{
    QStringList out;
    for (const ReportPeriod &p : m_periods)
        out << p.label();
    return out;
}

int ReportViewScreenState::selectedIndex() const
{
    // Compares by the two texts, so of two identical periods the first one's index is returned; -1
    // means none is selected.
    return m_selected ? int(m_periods.indexOf(*m_selected)) : -1;
}

QVariantList ReportViewScreenState::sheetSections() const
{
    return report_period::sheetSections(m_periods, m_selected);
}

QVariantMap ReportViewScreenState::body() const
{
    switch (m_type) {
    case ReportType::profitLoss:
        // The profit and loss body also gets the company and the period's raw texts; before a
        // company is loaded they are empty.
        return saved_bodies::profitLossWide(m_visible, m_companyGuid.value_or(QString()),
                                            m_selected ? m_selected->startText() : QString(),
                                            m_selected ? m_selected->endText() : QString());
    case ReportType::balanceSheet:
        return saved_bodies::balanceSheet(m_visible);
    case ReportType::trialBalance:
        break;
    }
    return saved_bodies::trialBalance(m_visible);
}

QVariantMap ReportViewScreenState::narrowBody() const
{
    // Only the profit and loss has a separate narrow layout.
    return m_type == ReportType::profitLoss ? saved_bodies::profitLossNarrow(m_visible) : body();
}

void ReportViewScreenState::failed(int generation, std::exception_ptr e)
{
    // An overtaken load fails silently, so its error cannot end the loading state of the newer
    // one.
    if (generation != m_generation)
        return;
    // With periods and lines already showing, the error goes to the snack port and the lines stay.
    // Otherwise, or when that port is not set, the message is put in m_error.
    if (!m_periods.isEmpty() && !m_visible.isEmpty() && m_ports.snack)
        m_ports.snack(e);
    else
        m_error = UserMessages::friendly(e, QStringLiteral("load this statement"));
    m_loading = false;
    emit changed();
}

void ReportViewScreenState::_init()
{
    // Taken before the task starts and captured by both callbacks, which compare it with the
    // number current when they run.
    const int generation = ++m_generation;
    m_loading = true;
    m_error.clear();
    emit changed();
    runScreenTask(
        this, nullptr, loadStatement(m_ports, report_type::toDb(m_type)),
        [generation](ReportViewScreenState &s, StatementLoad loaded) {
            if (generation != s.m_generation)
                return; // a newer load owns the screen
            s.m_loading = false;
            // Without a company only loading ends; the fields keep what an earlier load put there.
            if (loaded.hasCompany) {
                s.m_companyGuid = loaded.guid;
                s.m_companyName = loaded.name;
                s.m_periods = std::move(loaded.periods);
                s.m_selected = loaded.selected;
                s.m_visible = visibleOf(std::move(loaded.lines));
            }
            emit s.changed();
        },
        [generation](ReportViewScreenState &s, ScreenTaskError e) { s.failed(generation, e); });
}

void ReportViewScreenState::_onPeriodChanged(int index)
{
    // The guid is first set by a successful _init, so before that there is no company to request
    // lines for.
    if (index < 0 || index >= m_periods.size() || !m_companyGuid)
        return;
    // Also overtakes an _init still running, which would otherwise replace the list this index
    // came from.
    const int generation = ++m_generation;
    m_selected = m_periods[index];
    m_loading = true;
    m_error.clear();
    // Sent before the request so that the picked period shows as selected while its lines are on
    // their way.
    emit changed();
    runScreenTask(
        this, nullptr,
        m_ports.lines(*m_companyGuid, report_type::toDb(m_type), m_selected->startText(),
                      m_selected->endText()),
        [generation](ReportViewScreenState &s, std::vector<Report> lines) {
            if (generation != s.m_generation)
                return;
            // Only the lines are replaced; the list of periods stays as _init loaded it.
            s.m_visible = visibleOf(std::move(lines));
            s.m_loading = false;
            emit s.changed();
        },
        [generation](ReportViewScreenState &s, ScreenTaskError e) { s.failed(generation, e); });
}

void ReportViewScreenState::_onCompanyChanged()
{
    // A signal that names the company already loaded starts nothing; for another one the periods
    // are read afresh, because the old list belongs to the old company.
    if (SecureStorage::selectedCompanyGuidNotifier().value() != m_companyGuid)
        _init();
}

} // namespace zuvo
