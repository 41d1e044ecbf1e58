/*
 * Fetches the three reports for each period, parses the replies into rows and hands them all to
 * ReportWriter in one call. syncReports works out the periods from the books start and today, and
 * one failing report does not stop the others. The outcome stays in m_lastWrite, including the
 * reports that could not be fetched, and is replaced by the next run.
 */
#include "services/cloud/report_sync_service.h"

#include "services/cloud/report_writer.h"
#include "services/tally/tally_service.h"
#include "utils/clock.h"
#include "utils/date_utils.h"
#include "utils/log.h"

#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace zuvo {

// Wraps the Tally calls as a Fetch and delegates to the other constructor. The lambda holds tally
// by reference, so tally has to outlive this object, as does cloud. A type other than the first
// two is answered with the Trial Balance.
ReportSyncService::ReportSyncService(TallyService &tally, Parse parse, AwsSyncService &cloud)
    : ReportSyncService(
          [&tally](QString type, QString company, QString from, QString to) -> QCoro::Task<QString> {
              if (type == QLatin1String("BalanceSheet"))
                  return tally.getBalanceSheet(company, from, to);
              if (type == QLatin1String("ProfitLoss"))
                  return tally.getProfitAndLoss(company, from, to);
              return tally.getTrialBalance(company, from, to);
          },
          std::move(parse), cloud)
{
}

ReportSyncService::ReportSyncService(Fetch fetch, Parse parse, AwsSyncService &cloud)
    : m_fetch(std::move(fetch)), m_parse(std::move(parse)), m_cloud(cloud)
{
}

const QStringList &ReportSyncService::types()
{
    static const QStringList t = {QStringLiteral("BalanceSheet"), QStringLiteral("ProfitLoss"),
                                  QStringLiteral("TrialBalance")};
    return t;
}

// The financial year runs from April to March: 2024 gives 1 April 2024 through 1 March 2025.
QList<QDate> ReportSyncService::_fyMonthFirsts(int year)
{
    QList<QDate> out;
    for (int m = 4; m <= 12; ++m)
        out << QDate(year, m, 1);
    for (int m = 1; m <= 3; ++m)
        out << QDate(year + 1, m, 1);
    return out;
}

// Month and day are padded to two digits, so 5 April 2024 is "20240405" and the texts sort in date
// order.
QString ReportSyncService::_ymd(const QDate &date)
{
    return QString::number(date.year()) + QStringLiteral("%1%2")
                                              .arg(date.month(), 2, 10, QLatin1Char('0'))
                                              .arg(date.day(), 2, 10, QLatin1Char('0'));
}

// Takes eight digits or an ISO date, and of the latter reads the first ten characters, so
// "2024-04-01T00:00:00" is accepted. A date that does not exist, such as "20240231", gives
// nullopt.
std::optional<QDate> ReportSyncService::_tryParse(const QString &text)
{
    static const QRegularExpression compact(QStringLiteral(R"(^\d{8}$)"));
    const QString t = text.trimmed();
    QDate d;
    if (compact.match(t).hasMatch())
        d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    else
        d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// With a start of 15 June 2023 and today 10 May 2024 this gives two years, 15 June 2023 to 31
// March 2024 and 1 April 2024 to 31 March 2025, and twelve months, from 15-30 June 2023 to the
// whole of May 2024. Periods are cut at the books start but keep an end that lies after today.
std::vector<ReportSyncService::_Period> ReportSyncService::_buildPeriods(const QDate &start,
                                                                         const QDate &today)
{
    std::map<QString, _Period> stored;
    auto offer = [&](QDate from, QDate to) {
        if (from > today || to < start)
            return;
        if (from < start)
            from = start;
        if (to < from)
            return;
        // Keyed by both dates, so equal periods are kept once: for books starting on 1 March, the
        // first year and its March are the same period.
        stored[_ymd(from) + QLatin1Char('|') + _ymd(to)] = {from, to};
    };
    const int a = getFyStartDate(start).year();
    const int b = getFyStartDate(today).year();
    for (int y = a; y <= b; ++y)
        offer(QDate(y, 4, 1), QDate(y + 1, 3, 31));
    for (int y = b - 1; y <= b; ++y)
        for (const QDate &m : _fyMonthFirsts(y))
            offer(m, QDate(m.year(), m.month(), m.daysInMonth()));
    std::vector<_Period> out;
    for (const auto &[key, p] : stored)
        out.push_back(p);
    // The map already orders equal starts by their end, and the stable sort keeps that, so April
    // comes before the year that begins with it.
    std::stable_sort(out.begin(), out.end(),
                     [](const _Period &x, const _Period &y) { return x.from < y.from; });
    return out;
}

QCoro::Task<int> ReportSyncService::syncReports(QString companyGuid, QString companyName, QString booksStart)
{
    // Cleared first, so that after a start date that does not parse, or an exception, lastWrite
    // does not show the previous run.
    m_lastWrite = {};
    const auto start = _tryParse(booksStart);
    if (!start) {
        log::line(QStringLiteral("Report sync: bad starting_from \"") + booksStart +
                  QStringLiteral("\" — skipped"));
        co_return 0;
    }
    // Read once, so a run that passes midnight keeps the same today for all its periods.
    const QDateTime now = Clock::instance().now();
    const QString stamp = CloudText::localStamp();
    const std::vector<_Period> periods = _buildPeriods(*start, now.date());
    // Tally keeps each head of the Balance Sheet on its group's side, whatever its balance (a fixed
    // asset written down past its cost, a loss): the line carries the side as its kind. Without the
    // groups the lines go as Tally gave them.
    std::map<QString, QString> sides;
    try {
        sides = co_await m_cloud.getGroupSideByNameMap(companyGuid);
    } catch (const std::exception &e) {
        log::line(QStringLiteral("Report sync: the groups' sides were not read — ") +
                  QString::fromUtf8(e.what()));
    }
    std::vector<CloudRow> rows;
    QStringList unfetched; // reports whose stored lines stay as they were
    for (const _Period &p : periods) {
        const QString from = _ymd(p.from);
        // On 10 May 2024 the May report is fetched up to 20240510 but stored under the end date
        // 20240531.
        const QString to = _ymd(p.to);
        // Tally is asked as on today for a period still running: a post-dated voucher is not yet in
        // the books. The period keeps its own end, so each sync replaces the same stored period.
        const QString asOn = _ymd(std::min(p.to, now.date()));
        const QStringList reportTypes = types(); // a local: see utils/coro.h
        for (const QString &type : reportTypes) {
            std::exception_ptr failure;
            try {
                const QString reply = co_await m_fetch(type, companyName, from, asOn);
                const bool sheet = type == QLatin1String("BalanceSheet");
                // The parse finishes before the first row is added, so a reply it rejects leaves
                // no partial report. That matters because the writer deletes the stored lines of
                // any type and period it finds among the rows.
                for (const Line &line : m_parse(reply, type)) {
                    // Sides apply to the main lines of the Balance Sheet; sub-lines, other reports
                    // and names without a known side get a null kind.
                    const auto side = sheet && !line.isSub ? sides.find(line.name) : sides.end();
                    const CloudValue kind = side == sides.end() ? CloudValue() : CloudValue(side->second);
                    rows.push_back({{QStringLiteral("company_guid"), companyGuid},
                                    {QStringLiteral("start_date"), from},
                                    {QStringLiteral("end_date"), to},
                                    {QStringLiteral("type"), type},
                                    {QStringLiteral("name"), line.name},
                                    {QStringLiteral("guid"), CloudValue()},
                                    {QStringLiteral("kind"), kind},
                                    {QStringLiteral("amount"), line.amount},
                                    {QStringLiteral("debit"), line.debit},
                                    {QStringLiteral("credit"), line.credit},
                                    {QStringLiteral("is_sub"), CloudValue::flag(line.isSub)},
                                    {QStringLiteral("created_at"), stamp},
                                    {QStringLiteral("updated_at"), stamp}});
                }
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure) {
                QString why;
                try {
                    std::rethrow_exception(failure);
                } catch (const std::exception &e) {
                    why = QString::fromUtf8(e.what());
                } catch (...) {
                    why = QStringLiteral("unknown error");
                }
                const QString report = type + QLatin1Char(' ') + p.from.toString(Qt::ISODate) +
                                       QStringLiteral("..") + p.to.toString(Qt::ISODate);
                log::line(QStringLiteral("Report sync: ") + report + QStringLiteral(" failed — ") + why);
                // An entry reads like "TrialBalance 2024-04-01..2024-04-30: " followed by the
                // error text.
                unfetched << report + QStringLiteral(": ") + why;
            }
        }
    }
    // Counted before the rows are moved away. This is also the return value, so it covers lines
    // built, including those the cloud did not store.
    const int lines = int(rows.size());
    CloudWriteResult written = co_await ReportWriter::syncReportRows(m_cloud, std::move(rows));
    written.unfetched = unfetched;
    m_lastWrite = written;
    QString tail;
    if (written.lost > 0)
        tail = QStringLiteral(" (%1 not stored)").arg(written.lost);
    log::line(QStringLiteral("Report sync: saved %1 report lines across %2 periods x 3 types for ")
                  .arg(lines)
                  .arg(periods.size()) +
              companyName + tail);
    co_return lines;
}

} // namespace zuvo
