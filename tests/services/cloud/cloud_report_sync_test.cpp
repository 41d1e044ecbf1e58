/*
 * Checks which periods are derived from a company's start date and how report lines end up in the
 * reports table of its schema. The sync tests give ReportSyncService a made-up fetch and parse, so
 * the requests stay in memory while the rows go to a real PostgreSQL schema. Results are read back
 * with SQL or found in the captured log lines. The clock is faked before a sync runs, because the
 * periods depend on today. One test goes round that service and hands Report records straight to
 * the cloud service.
 */
#include "models/report_model.h"
#include "services/cloud/cloud_test_support.h"
#include "services/cloud/report_sync_service.h"
#include "utils/wait_for.h"

#include <stdexcept>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Keeps the order of _buildPeriods, which the check of the last entry below relies on.
QStringList periodTexts(const QDate &start, const QDate &today)
{
    QStringList out;
    for (const auto &p : ReportSyncService::_buildPeriods(start, today))
        out << ReportSyncService::_ymd(p.from) + QLatin1Char('-') + ReportSyncService::_ymd(p.to);
    return out;
}

TEST(CloudReportPeriods, YearsSinceTheBooksStartAndMonthsOfThePreviousAndCurrentYear)
{
    const QStringList periods = periodTexts(QDate(2022, 4, 1), QDate(2024, 6, 15));
    // Three years beginning in April (2022, 2023, 2024), the twelve months from April 2023 to
    // March 2024, and April to June 2024: 3 + 12 + 3 = 18.
    EXPECT_EQ(periods.size(), 18);
    for (const char *year : {"20220401-20230331", "20230401-20240331", "20240401-20250331"})
        EXPECT_TRUE(periods.contains(QString::fromLatin1(year))) << year;
    EXPECT_TRUE(periods.contains(QStringLiteral("20230401-20230430")));
    EXPECT_TRUE(periods.contains(QStringLiteral("20240601-20240630")));
    EXPECT_FALSE(periods.contains(QStringLiteral("20240701-20240731")));

    // A start inside a month cuts both the first month and the first year: they begin on 10
    // October, not on the 1st, and still end on their usual last days.
    QStringList short_ = periodTexts(QDate(2023, 10, 10), QDate(2023, 11, 5));
    EXPECT_EQ(short_.last(), QStringLiteral("20231101-20231130")); // by from; equal froms in any order
    // The first month and the year both begin on 20231010, so their order is not fixed; sorting
    // the texts makes the comparison exact.
    short_.sort();
    EXPECT_EQ(short_, (QStringList{QStringLiteral("20231010-20231031"), QStringLiteral("20231010-20240331"),
                                   QStringLiteral("20231101-20231130")}));
    EXPECT_EQ(ReportSyncService::_tryParse(QStringLiteral("2022-04-01")), QDate(2022, 4, 1));
    EXPECT_EQ(ReportSyncService::_tryParse(QStringLiteral("20220401")), QDate(2022, 4, 1));
    EXPECT_EQ(ReportSyncService::_tryParse(QStringLiteral("01/04/2022")), std::nullopt);
}

class CloudReportSync : public CloudDbTest
{
};

TEST_F(CloudReportSync, WritesEachLineOnceAndAFailedReportCostsOnlyItself)
{
    // With this day and the start 2023-10-10 the sync covers one year and two months, the same
    // three periods as in the short case above.
    installFakeClock(QDateTime(QDate(2023, 11, 5), QTime(9, 0)));
    int requests = 0;
    QStringList asked; // "from-to" of each request
    ReportSyncService::Fetch fetch = [&](QString type, QString, QString from,
                                         QString to) -> QCoro::Task<QString> {
        ++requests;
        asked << from + QLatin1Char('-') + to;
        // Counted and recorded before it fails, so this request is still among the nine below.
        if (type == QLatin1String("ProfitLoss") && from == QLatin1String("20231101"))
            throw std::runtime_error("Tally timed out");
        co_return type;
    };
    ReportSyncService::Parse parse = [](const QString &, const QString &) {
        std::vector<ReportSyncService::Line> lines;
        for (int i = 0; i < 40; ++i)
            lines.push_back({QStringLiteral("Line %1").arg(i % 39), double(i), 0.0, double(i), i == 0});
        return lines; // "Line 0" twice: the later one is kept
    };
    ReportSyncService sync(fetch, parse, *service);
    const int lines =
        zuvo::waitFor(sync.syncReports(companyGuid, QStringLiteral("Acme"), QStringLiteral("2023-10-10")));
    // Three periods times three report types.
    EXPECT_EQ(requests, 9);
    // The running year and month are asked as on today, never as on their future ends (a
    // post-dated voucher is not in the books yet); they are stored under their own ends.
    EXPECT_TRUE(asked.contains(QStringLiteral("20231010-20231105"))) << asked.join(' ').toStdString();
    EXPECT_TRUE(asked.contains(QStringLiteral("20231101-20231105"))) << asked.join(' ').toStdString();
    EXPECT_FALSE(asked.join(' ').contains(QLatin1String("-20240331")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(DISTINCT type) FROM %1.reports WHERE end_date = '20240331'")
                         .arg(schema)),
              QStringLiteral("3"));
    // Eight reports succeed with 40 parsed lines each. The returned number counts the repeated
    // name, so it is 320, while the table holds 8 * 39 = 312 rows.
    EXPECT_EQ(lines, 8 * 40);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1.reports").arg(schema)), QString::number(8 * 39));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT amount || '/' || is_sub FROM %1.reports WHERE name = 'Line 0' LIMIT 1")
                   .arg(schema)),
        QStringLiteral("39/0"));
    // The message names the period by its own end, 30 November, although the request asked only up
    // to the 5th.
    EXPECT_EQ(
        logLines
            .filter(QStringLiteral("Report sync: ProfitLoss 2023-11-01..2023-11-30 failed — Tally timed out"))
            .size(),
        1);
    EXPECT_EQ(
        logLines
            .filter(QStringLiteral("Report sync: saved 320 report lines across 3 periods x 3 types for Acme"))
            .size(),
        1);

    // An unreadable start date is no error for the caller: the sync returns 0 and leaves one log
    // line.
    EXPECT_EQ(
        zuvo::waitFor(sync.syncReports(companyGuid, QStringLiteral("Acme"), QStringLiteral("10/10/2023"))),
        0);
    EXPECT_EQ(
        logLines.filter(QStringLiteral("Report sync: bad starting_from \"10/10/2023\" — skipped")).size(), 1);
}

TEST_F(CloudReportSync, ReportRecordsReplaceTheLinesOfTheirPeriod)
{
    // Company, period and type are fixed here, so both calls below address the same set of rows.
    // The sign picks the column: -1250.5 becomes a debit of 1250.5 and a credit of 0.
    auto line = [&](const char *name, double amount, bool sub) {
        Report r;
        r.company_guid = companyGuid;
        r.start_date = QStringLiteral("20240401");
        r.end_date = QStringLiteral("20250331");
        r.type = ReportType::trialBalance;
        r.name = QString::fromUtf8(name);
        r.amount = amount;
        r.debit = amount < 0 ? -amount : 0.0;
        r.credit = amount > 0 ? amount : 0.0;
        r.is_sub = sub;
        return r;
    };
    zuvo::waitFor(
        service->syncReportModels({line("Capital Account", 500000, false), line("Cash", -1250.5, true)}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1.reports").arg(schema)), QStringLiteral("2"));
    EXPECT_EQ(
        scalar(
            QStringLiteral("SELECT amount || '/' || is_sub FROM %1.reports WHERE name = 'Cash'").arg(schema)),
        QStringLiteral("-1250.5/1"));

    // The same period again without "Cash": it no longer exists in Tally, so it goes.
    const auto result = zuvo::waitFor(service->syncReportModels({line("Capital Account", 600000, false)}));
    // A row removed because its line is gone does not count as lost.
    EXPECT_EQ(result.lost, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1.reports").arg(schema)), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT amount FROM %1.reports").arg(schema)), QStringLiteral("600000"));
}

TEST_F(CloudReportSync, BalanceSheetHeadsCarryTheirGroupsSide)
{
    installFakeClock(QDateTime(QDate(2024, 5, 5), QTime(9, 0)));
    // Tally's Balance Sheet of a year with a loss: Fixed Assets written down past their cost stand
    // in credit, the Profit & Loss A/c in debit.
    zuvo::waitFor(service->readyCompanySchema(companyGuid));
    // The sides come from these rows, so they must be in place before the sync. Deemed positive
    // and not revenue gives Assets, neither flag gives Liabilities, and a revenue group gets no
    // side.
    scalar(QStringLiteral(
               "INSERT INTO %1.groups (group_guid, company_guid, name, is_deemed_positive, is_revenue) "
               "VALUES ('g1', $1, 'Fixed Assets', 1, 0), ('g2', $1, 'Capital Account', 0, 0), "
               "('g3', $1, 'Sales Accounts', 0, 1), ('g4', $1, 'Sundry Debtors', 1, 0) RETURNING 1")
               .arg(schema),
           {CloudValue(companyGuid)});
    ReportSyncService::Fetch fetch = [](QString type, QString, QString, QString) -> QCoro::Task<QString> {
        co_return type;
    };
    ReportSyncService::Parse parse = [](const QString &, const QString &) {
        // Fixed Assets is positive like Capital Account, so a side taken from the sign would put
        // both under the same one. The Profit & Loss A/c has no group row and therefore no kind.
        return std::vector<ReportSyncService::Line>{{QStringLiteral("Capital Account"), 1000.0},
                                                    {QStringLiteral("Fixed Assets"), 250.0},
                                                    {QStringLiteral("Sundry Debtors"), -90.0, 0, 0, true},
                                                    {QStringLiteral("Sales Accounts"), 50.0},
                                                    {QStringLiteral("Profit & Loss A/c"), -400.0}};
    };
    ReportSyncService sync(fetch, parse, *service);
    // Must stop the test here: with no rows stored, the loop over the other two report types would
    // pass without checking anything.
    ASSERT_GT(
        zuvo::waitFor(sync.syncReports(companyGuid, QStringLiteral("Acme"), QStringLiteral("2024-04-01"))),
        0);
    // DISTINCT folds the same head of several periods into one row, so a head whose kind differed
    // between periods would show up twice.
    const auto kinds = [&](const char *type) {
        return query(
            QStringLiteral("SELECT DISTINCT name, COALESCE(kind, '-') FROM %1.reports WHERE type = $1 "
                           "ORDER BY 1")
                .arg(schema),
            {CloudValue(type)});
    };
    EXPECT_EQ(kinds("BalanceSheet"),
              (std::vector<QStringList>{{"Capital Account", "Liabilities"},
                                        {"Fixed Assets", "Assets"},
                                        {"Profit & Loss A/c", "-"},
                                        {"Sales Accounts", "-"},
                                        {"Sundry Debtors", "-"}})); // a ledger's line under its head
    for (const char *type : {"ProfitLoss", "TrialBalance"})
        for (const QStringList &row : kinds(type))
            EXPECT_EQ(row.value(1), "-") << type << " " << row.value(0).toStdString();
}

} // namespace
