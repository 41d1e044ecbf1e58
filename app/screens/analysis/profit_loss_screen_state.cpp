/*
 * Loads the two accounts for one period in two steps, the company row first and then the backend's
 * reply, and works out the label and the picker's months in between. A load takes a new m_seq, and
 * a result carrying an older number leaves the screen's state alone. The user's picks and changes
 * of the global window both go through _applyPeriod, which stores the range and label and then
 * starts a load. start() has to run for the window to be followed, and stop() ends that and drops
 * the load in progress.
 */
#include "screens/analysis/profit_loss_screen_state.h"

#include "database/database_helper.h"
#include "screens/analysis/stock_screen_texts.h"
#include "screens/main/app_startup.h"
#include "services/api/pnl_api.h"
#include "services/session/demo_mode.h"
#include "utils/clock.h"
#include "utils/date_utils.h"
#include "utils/period_label.h"
#include "utils/ports_override.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <stdexcept>

namespace zuvo {

namespace {

QDate today()
{
    return Clock::instance().now().date();
}

// Clears *ok when the column is missing or not text and never sets it back, so one flag covers
// several reads in a row.
QString rowText(const SqlRow &row, const char *key, bool *ok)
{
    const QVariant v = row.value(QString::fromLatin1(key));
    *ok = *ok && v.typeId() == QMetaType::QString;
    return v.toString();
}

int digits(const QString &text, qsizetype from, qsizetype count, bool *ok)
{
    const int n = QStringView(text).mid(from, count).toInt(ok);
    return *ok ? n : 0;
}

} // namespace

ProfitLossScreenState::Ports ProfitLossScreenState::defaultPorts()
{
    return Ports{
        [] { return DatabaseHelper::instance().getSelectedCompanyByGuid(); },
        []() -> QCoro::Task<bool> {
            const std::optional<DemoCompany> demo = DemoMode::isActiveNotifier().value();
            if (!demo)
                co_return false;
            // The row has to exist before true is returned, because _readCompany then looks the
            // company up again.
            co_await DemoMode::ensureLocalRow(*demo);
            co_return true;
        },
        [](QString guid, QString from, QString to) {
            return PnlApi::instance().getProfitLossDetailed(std::move(guid), std::move(from), std::move(to));
        },
        [](std::exception_ptr error) { AppStartup::instance()->zoneError(error); },
    };
}

void ProfitLossScreenState::setPortsForTest(std::optional<Ports> ports)
{
    // Reaches only screens built afterwards, since the constructor puts the ports of that moment
    // into m_ports.
    PortsOverride<Ports>::install(std::move(ports));
}

ProfitLossScreenState::ProfitLossScreenState(QObject *parent)
    : QObject(parent), m_ports(PortsOverride<Ports>::current(&defaultPorts)),
      m_booksFrom(getCurrentFyStartDate())
{
    // m_label stays empty here, which lets companyRead see that nothing has named the period yet.
    const DateRange window = AppDateRange::notifier().value();
    m_start = window.start;
    m_end = window.end;
}

void ProfitLossScreenState::setLoading(bool loading)
{
    // m_loading is true from construction, so the first load passes through here without a signal.
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

void ProfitLossScreenState::setWindowWidth(int width)
{
    if (m_windowWidth == width)
        return;
    m_windowWidth = width;
    emit changed();
}

QString ProfitLossScreenState::periodLine() const
{
    return formatDisplayDate(QDateTime(m_start, QTime())) + QStringLiteral(" — ") +
           formatDisplayDate(QDateTime(m_end, QTime()));
}

void ProfitLossScreenState::start()
{
    // A second connection would make one change of the window arrive twice.
    if (m_started)
        return;
    m_started = true;
    m_window = connect(&AppDateRange::notifier(), &ValueNotifierBase::changed, this,
                       &ProfitLossScreenState::_onAppDateRangeChanged);
    _loadData();
}

void ProfitLossScreenState::stop()
{
    m_closed = true;
    disconnect(m_window);
    ++m_seq; // a reply still on its way is dropped
}

// Without a local row, the active sample company gets its row written and the lookup is tried once
// more; with no sample company the result is empty. Ports comes by value so that the coroutine
// keeps its own callbacks while it is suspended.
QCoro::Task<std::optional<SqlRow>> ProfitLossScreenState::_readCompany(Ports ports)
{
    std::optional<SqlRow> row = co_await ports.selectedCompany();
    if (row)
        co_return row;
    const bool demo = co_await ports.ensureDemoRow();
    if (!demo)
        co_return std::nullopt;
    row = co_await ports.selectedCompany();
    co_return row;
}

void ProfitLossScreenState::_loadData()
{
    // Both steps carry this one number, so a newer load overtakes this one whether it is still
    // reading the company or already waiting for the backend.
    const quint64 seq = ++m_seq;
    setLoading(true);
    runScreenTask<ProfitLossScreenState, std::optional<SqlRow>>(
        this, nullptr, _readCompany(m_ports),
        [seq](ProfitLossScreenState &s, std::optional<SqlRow> row) { s.companyRead(seq, std::move(row)); },
        [seq](ProfitLossScreenState &s, ScreenTaskError e) { s.failed(seq, e); });
}

void ProfitLossScreenState::companyRead(quint64 seq, std::optional<SqlRow> row)
{
    if (seq != m_seq)
        return;
    // With no company row the load just ends: name, reply, months and period stay as they were.
    if (!row) {
        setLoading(false);
        return;
    }
    // All three columns are checked before the first is stored, so an incomplete row changes none
    // of the company fields.
    bool ok = true;
    const QString guid = rowText(*row, "company_guid", &ok);
    const QString name = rowText(*row, "company_name", &ok);
    const QString from = rowText(*row, "starting_from", &ok);
    if (!ok) {
        failed(seq, std::make_exception_ptr(std::runtime_error("The company row is incomplete")));
        return;
    }
    m_companyGuid = guid;
    m_companyName = name;
    // The dashes go because _buildAvailableMonths reads year and month by position: "2023-04-01"
    // becomes "20230401".
    m_booksFrom = QString(from).remove(QLatin1Char('-'));
    // Only the first company row that is complete may move the period; later loads keep the one
    // picked here or taken from the window.
    if (!m_firstLoadDone) {
        m_firstLoadDone = true;
        const std::optional<QDate> end = _parseYmdDate(row->value(QStringLiteral("ending_at")));
        // Books whose last day has already begun open on the financial year of that day, while an
        // end still ahead keeps the current period. The range is set directly, so the global
        // window does not hear of it.
        if (end && end->startOfDay() <= Clock::instance().now()) {
            m_start = getFyStartDate(*end);
            m_end = getFyEndDate(*end);
            m_label = _fyLabelForDate(*end);
        }
    }
    _buildAvailableMonths();
    // Still empty only when no pick, window change or ending date has named the period.
    if (m_label.isEmpty())
        m_label = _labelForRange(m_start, m_end);
    // Shows the company's name and the period before the figures arrive.
    emit changed();
    runScreenTask<ProfitLossScreenState, Json>(
        this, nullptr, m_ports.profitLoss(guid, dateToString(m_start), dateToString(m_end)),
        [seq](ProfitLossScreenState &s, Json reply) {
            if (seq != s.m_seq)
                return;
            // Whatever else the backend sends is stored as an empty object, so m_reply always is
            // an object for the layout code.
            s.m_reply = reply.is_object() ? std::move(reply) : Json::object();
            // Set directly instead of through setLoading, so that the new reply and the end of
            // loading go out under one signal.
            s.m_loading = false;
            emit s.changed();
            emit s.loaded();
        },
        [seq](ProfitLossScreenState &s, ScreenTaskError e) { s.failed(seq, e); });
}

void ProfitLossScreenState::failed(quint64 seq, std::exception_ptr error)
{
    // Reported before the check on seq, so the error of an overtaken or stopped load still gets
    // here; only the flag and the snack bar are kept for the latest load.
    if (m_ports.uncaught)
        m_ports.uncaught(error);
    if (seq != m_seq)
        return;
    setLoading(false);
    MessageHelper::replaceWith(SnackBarQueue::Plain,
                               UserMessages::friendly(error, QStringLiteral("load Profit & Loss")),
                               std::chrono::seconds(6));
}

void ProfitLossScreenState::_applyPeriod(QDate start, QDate end, QString label, bool shareWithApp)
{
    // The range must be stored before AppDateRange::set. The window's signal leads back to
    // _onAppDateRangeChanged, which then finds its own range and returns; in the other order one
    // pick would load twice.
    m_start = start;
    m_end = end;
    m_label = std::move(label);
    emit changed();
    if (shareWithApp)
        AppDateRange::set(start, end);
    _loadData();
}

void ProfitLossScreenState::_onAppDateRangeChanged()
{
    if (m_closed)
        return;
    const DateRange window = AppDateRange::notifier().value();
    if (window.start == m_start && window.end == m_end)
        return;
    // This range came from the window, so false keeps it from being written back there.
    _applyPeriod(window.start, window.end, _labelForRange(window.start, window.end), false);
}

void ProfitLossScreenState::onCurrentFy()
{
    const QDate t = today();
    _applyPeriod(getFyStartDate(t), getFyEndDate(t), _fyLabelForDate(t));
}

void ProfitLossScreenState::onLastFy()
{
    // If the current year starts on 1 April 2025, start is 1 April 2024 and the label is "FY
    // 2024-25".
    const QDate start = getFyStartDate(today()).addYears(-1);
    _applyPeriod(start, getFyEndDate(start), _fyLabelForYear(start.year()));
}

void ProfitLossScreenState::onMonthPicked(const QString &monthEnd)
{
    // Only the year and month are read and the range is rebuilt from them: "20240229" gives 1
    // February 2024, and one month on less a day is 29 February 2024.
    bool ok = true;
    const int y = digits(monthEnd, 0, 4, &ok);
    const int m = digits(monthEnd, 4, 2, &ok);
    // A year that is not a number comes back from digits as 0, and QDate has no year 0, so the
    // date is invalid and the pick is ignored.
    const QDate first(y, m, 1);
    if (!ok || !first.isValid())
        return;
    _applyPeriod(first, first.addMonths(1).addDays(-1), _monthLabel(monthEnd));
}

void ProfitLossScreenState::_buildAvailableMonths()
{
    // Stays the lower limit when m_booksFrom has fewer than six characters or its month is not 1
    // to 12.
    QDate lower = QDate::fromString(getCurrentFyStartDate(), QStringLiteral("yyyyMMdd"));
    if (m_booksFrom.size() >= 6) {
        bool ok = true;
        const int y = digits(m_booksFrom, 0, 4, &ok);
        const int m = digits(m_booksFrom, 4, 2, &ok);
        if (ok && m >= 1 && m <= 12)
            lower = QDate(y, m, 1);
    }
    m_months.clear();
    const QDate t = today();
    // Lists month ends from the newest back. With books from 15 January 2024 and today 10 March
    // 2024 that is 20240331, 20240229, 20240131; the running month is listed by its last day
    // although that is still ahead.
    for (QDate month(t.year(), t.month(), 1); month >= lower; month = month.addMonths(-1))
        m_months << dateToString(month.addMonths(1).addDays(-1));
}

QVariantMap ProfitLossScreenState::pickerContent() const
{
    const QDate t = today();
    const int fy = getFyStartDate(t).year();
    // A pill is selected by comparing label texts. _labelForRange produces the same texts for a
    // range that came from the window, so that range is marked as well.
    const QString current = _fyLabelForYear(fy), previous = _fyLabelForYear(fy - 1);
    const QVariantList fullYear{
        QVariantMap{{QStringLiteral("label"), QStringLiteral("Current FY (") + current + QLatin1Char(')')},
                    {QStringLiteral("action"), QStringLiteral("currentFy")},
                    {QStringLiteral("selected"), m_label == current}},
        QVariantMap{{QStringLiteral("label"), QStringLiteral("Last FY (") + previous + QLatin1Char(')')},
                    {QStringLiteral("action"), QStringLiteral("lastFy")},
                    {QStringLiteral("selected"), m_label == previous}}};
    // yyyymmdd texts sort as their dates do, so a plain text comparison is enough. With fy 2025
    // the cut-off is "20240401", which leaves the months of the current and the last financial
    // year.
    const QString cutOff = QStringLiteral("%1").arg(fy - 1, 4, 10, QLatin1Char('0')) + QStringLiteral("0401");
    QVariantList sections;
    QString sectionLabel;
    QVariantList months;
    const auto close = [&] {
        if (!months.isEmpty())
            sections.append(
                QVariantMap{{QStringLiteral("label"), sectionLabel}, {QStringLiteral("months"), months}});
        months.clear();
    };
    // Works because m_months runs in date order: the months of one financial year stand together,
    // and a new label means that the section before is complete.
    for (const QString &month : m_months) {
        if (month < cutOff)
            continue;
        const QString label = _fyLabelOfYmd(month);
        if (label != sectionLabel) {
            // Must come before the new label is stored, since close reads sectionLabel by
            // reference. On the first month there is nothing to close and it appends nothing.
            close();
            sectionLabel = label;
        }
        const QString pill = _monthLabel(month);
        months.append(QVariantMap{{QStringLiteral("label"), pill},
                                  {QStringLiteral("month"), month},
                                  {QStringLiteral("selected"), pill == m_label}});
    }
    // No further label follows the last section, so it is closed here.
    close();
    return {{QStringLiteral("fullYear"), fullYear}, {QStringLiteral("sections"), sections}};
}

QString ProfitLossScreenState::_fyLabelForYear(int startYear)
{
    // Two padded digits keep the turn of a century readable: 1999 gives "FY 1999-00".
    return QStringLiteral("FY ") + QString::number(startYear) + QLatin1Char('-') +
           QStringLiteral("%1").arg((startYear + 1) % 100, 2, 10, QLatin1Char('0'));
}

QString ProfitLossScreenState::_fyLabelForDate(QDate date)
{
    return _fyLabelForYear(getFyStartDate(date).year());
}

QString ProfitLossScreenState::_fyLabelOfYmd(const QString &ymd)
{
    bool ok = true;
    const int y = digits(ymd, 0, 4, &ok);
    ok = true;
    const int m = digits(ymd, 4, 2, &ok);
    // January to March belong to the year that began the April before: "20240229" gives "FY
    // 2023-24", "20240401" gives "FY 2024-25".
    return _fyLabelForYear(m < 4 ? y - 1 : y);
}

QString ProfitLossScreenState::_monthLabel(const QString &ymd)
{
    if (ymd.size() != 8)
        return ymd;
    bool ok = true;
    const int m = digits(ymd, 4, 2, &ok);
    // An impossible month leaves just a space and the year, so "20241301" gives " 2024".
    if (m < 1 || m > 12)
        return QLatin1Char(' ') + ymd.left(4);
    return stock_texts::_formatMonthLabel(ymd);
}

std::optional<QDate> ProfitLossScreenState::_parseYmdDate(const QVariant &value)
{
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (text.contains(QLatin1Char('-'))) {
        // The first ten characters are enough for a plain date and for one with a time behind it;
        // the whole text is tried only when they are not a date.
        QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        if (!d.isValid())
            d = QDateTime::fromString(text, Qt::ISODate).date();
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    if (text.size() < 8)
        return std::nullopt;
    bool ok = true;
    const int y = digits(text, 0, 4, &ok);
    const int m = digits(text, 4, 2, &ok);
    const int d = digits(text, 6, 2, &ok);
    const QDate date(y, m, d);
    // ok speaks only for the day, the last part read. A year or month that failed is 0 and makes
    // the date itself invalid.
    return ok && date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

QString ProfitLossScreenState::_labelForRange(QDate start, QDate end)
{
    // The year is tested first, then the month; 1 April 2024 to 31 March 2025 gives "FY 2024-25".
    if (start.month() == 4 && start.day() == 1 && end == QDate(start.year() + 1, 3, 31))
        return _fyLabelForYear(start.year());
    if (start.day() == 1 && end == start.addMonths(1).addDays(-1))
        return _monthLabel(dateToString(end));
    return formatDisplayDate(QDateTime(start, QTime())) + QStringLiteral(" — ") +
           formatDisplayDate(QDateTime(end, QTime()));
}

} // namespace zuvo
