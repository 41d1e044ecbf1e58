// The day book and the audit log over the simulator's synced books: each day's summary against
// the day's vouchers counted on the cloud tables, each cash and bank account's net against the
// simulator's own Balance Sheets of the day before and the day, and the run log and the feed after
// an incremental sync of the test's own changes.
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/sim_books_cells.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <QDate>
#include <QSet>
#include <map>

namespace zuvo::test {

namespace {

// Report and table cells arrive as JSON strings or numbers, so both become text before they are
// compared: a count of 3 gives "3". A missing key gives "null" instead of throwing.
QString dayText(const Json &row, const char *key)
{
    const Json &v = row.value(key, Json());
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString::fromStdString(v.dump());
}

} // namespace

// run() yields the report's side of a check, while days() and balanceSheet() draw on the cloud
// tables and the simulator, so the expected figures do not come from the report itself. Tests call
// refreshBooksCopy() before run().
class DaybookAuditSimBooks : public SimBooksTest
{
protected:
    // An empty day leaves both dates of the spec unset, as the audit log calls do; a given day
    // becomes both ends of the range.
    AskZuvoResult run(const char *key, Json binds, const QString &day = QString()) const
    {
        AskZuvoDecoded d;
        d.builtin.reportKey = QLatin1String(key);
        d.binds = std::move(binds);
        if (!day.isEmpty())
            d.builtin.fromDate = d.builtin.toDate = day;
        AskZuvoBuiltinReports engine(RavOzeDb::instance());
        AskZuvoResult r =
            zuvo::waitFor(engine.run(d, world().companyGuid(), QLatin1String(SimBooksWorld::kBooksTo),
                                     QLatin1String(SimBooksWorld::kBooksFrom)));
        // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
        // A failed result is therefore still handed to the caller.
        EXPECT_FALSE(r.error) << key << ": " << r.error.value_or(QString()).toStdString();
        return r;
    }

    // The world's busiest day, its first and its last day with counted vouchers.
    QStringList days() const
    {
        // Days with equal counts are settled by the earlier date, so the pick is repeatable. The
        // three flags match the filter of the expected counts in the summary test.
        const Json busiest = world().rows(QStringLiteral("SELECT date FROM {s}.vouchers WHERE is_deleted = 0 "
                                                         "AND is_cancelled = 0 AND is_optional = 0 GROUP BY "
                                                         "date ORDER BY count(*) DESC, date LIMIT 1"));
        const Json ends =
            world().rows(QStringLiteral("SELECT min(date) AS a, max(date) AS b FROM {s}.vouchers WHERE "
                                        "is_deleted = 0 AND is_cancelled = 0 AND "
                                        "is_optional = 0"));
        // These may coincide, for instance when the first day is also the busiest; that day is
        // then simply checked twice.
        return {dayText(busiest[0], "date"), dayText(ends[0], "a"), dayText(ends[0], "b")};
    }

    // Each cash or bank ledger's line in the simulator's Balance Sheet as on a date (books' sign).
    std::map<QString, double> balanceSheet(const QString &asOn) const
    {
        // Sub lines that share a name are added together and other lines are skipped. A ledger
        // without a line gets no key, so callers ask count() before at().
        std::map<QString, double> out;
        for (const TallyReportLine &line : world().statement(
                 QStringLiteral("BalanceSheet"), QString::fromLatin1(SimBooksWorld::kBooksFrom), asOn))
            if (line.isSub)
                out[line.name] += line.amount;
        return out;
    }
};

TEST_F(DaybookAuditSimBooks, EachDaysSummaryCountsTheDaysVouchersByBaseType)
{
    world().refreshBooksCopy();
    for (const QString &day : days()) {
        SCOPED_TRACE(day.toStdString());
        // The type tree walked up to its root on the cloud's own tables.
        const Json counted = world().rows(
            QStringLiteral(
                "WITH RECURSIVE up(guid, root, depth) AS (SELECT voucher_type_guid, parent_guid, 0 FROM "
                "{s}.voucher_types UNION ALL SELECT up.guid, t.parent_guid, up.depth + 1 FROM up JOIN "
                "{s}.voucher_types t ON t.voucher_type_guid = up.root WHERE COALESCE(t.parent_guid, '') "
                "<> '' AND up.depth < 20), roots AS (SELECT DISTINCT ON (up.guid) up.guid, COALESCE(r.name, "
                "t.name) AS base FROM up JOIN {s}.voucher_types t ON t.voucher_type_guid = up.guid LEFT "
                "JOIN {s}.voucher_types r ON r.voucher_type_guid = up.root ORDER BY up.guid, up.depth DESC) "
                "SELECT COALESCE(roots.base, v.voucher_type) AS base, count(*) AS n FROM {s}.vouchers v "
                "LEFT JOIN roots ON roots.guid = v.voucher_type_guid WHERE v.date = $1 AND v.is_deleted = 0 "
                "AND v.is_cancelled = 0 AND v.is_optional = 0 GROUP BY 1"),
            {day});
        std::map<QString, qint64> expected;
        for (const Json &row : counted)
            expected[dayText(row, "base")] = dayText(row, "n").toLongLong();
        // days() picks dates that have counted vouchers, so an empty map means the query went
        // wrong; without this check two empty maps would compare as equal.
        ASSERT_FALSE(expected.empty());
        std::map<QString, qint64> got;
        for (const Json &row : run("daybook", Json{{"_day_view", "summary"}}, day).rows)
            if (dayText(row, "Voucher Type") != QLatin1String("TOTAL"))
                got[dayText(row, "Voucher Type")] = qint64(cell(row["Vouchers"]));
        // Whole maps are compared, so a type that is missing from the report fails just as an
        // extra one does.
        EXPECT_EQ(got, expected);
    }
}

TEST_F(DaybookAuditSimBooks, EachAccountsNetIsItsBalanceSheetMoveOverTheDay)
{
    world().refreshBooksCopy();
    int accounts = 0;
    for (const QString &day : days()) {
        SCOPED_TRACE(day.toStdString());
        // Going through QDate carries the step over month and year ends: 20240401 gives 20240331.
        const QString before = QDate::fromString(day, QStringLiteral("yyyyMMdd"))
                                   .addDays(-1)
                                   .toString(QStringLiteral("yyyyMMdd"));
        // Fixed-width yyyyMMdd text sorts in date order, so a plain string comparison is enough. A
        // day equal to kBooksFrom is skipped too.
        if (before < QLatin1String(SimBooksWorld::kBooksFrom))
            continue; // no Balance Sheet before the books begin
        const std::map<QString, double> was = balanceSheet(before), is = balanceSheet(day);
        for (const Json &row : run("daybook", Json{{"_day_view", "cashbank"}}, day).rows) {
            const QString account = dayText(row, "Account");
            if (account == QLatin1String("TOTAL"))
                continue;
            // Net carries no sign of its own; Side holds the direction. The Balance Sheet shows
            // debit as negative, so 300 Dr becomes -300 and 20 Cr stays 20.
            const double net = cell(row["Net"]) * (dayText(row, "Side") == QLatin1String("Dr") ? -1 : 1);
            // An account absent from one sheet counts as zero there, so one that first appears on
            // this day has its whole balance as the move.
            const double moved =
                (is.count(account) ? is.at(account) : 0) - (was.count(account) ? was.at(account) : 0);
            EXPECT_NEAR(net, moved, 0.01) << account.toStdString();
            ++accounts;
        }
    }
    // Fails the test if all the days were skipped or had no cash or bank rows, when the loop would
    // have compared nothing.
    EXPECT_GT(accounts, 0);
}

TEST_F(DaybookAuditSimBooks, AfterAnIncrementalSyncTheRunLogAndTodaysFeedShowItsChanges)
{
    // The guids go into a set, so a voucher that was both altered and added would count once. The
    // checks below use the set's size rather than a fixed six.
    const QSet<QString> changed = [&] {
        QSet<QString> guids;
        for (const auto &[what, key] : {std::pair{"alter", "altered"}, std::pair{"add", "added"}}) {
            const Json reply = world().changeBooks(what, {{"count", 3}, {"salt", 77}});
            for (const Json &v : reply[key])
                guids.insert(QString::fromStdString(v["guid"].get<std::string>()));
        }
        return guids;
    }();
    // The sync has to follow the changes and precede the refresh, since the reports below are
    // expected to show this very run.
    world().syncIncremental();
    world().refreshBooksCopy();

    const Json newest =
        world().rows(QStringLiteral("SELECT id, vouchers_new, vouchers_edited, vouchers_deleted FROM "
                                    "{s}.sync_runs ORDER BY id DESC LIMIT 1"));
    const AskZuvoResult runs = run("audit_log", Json{{"_audit_view", "runs"}, {"_audit_window", "all"}});
    ASSERT_FALSE(runs.rows.empty());
    const Json &top = runs.rows[0];
    EXPECT_EQ(dayText(top, "Run"), dayText(newest[0], "id"));
    EXPECT_EQ(dayText(top, "Status"), QStringLiteral("completed"));
    EXPECT_EQ(dayText(top, "New"), dayText(newest[0], "vouchers_new"));
    EXPECT_EQ(dayText(top, "Edited"), dayText(newest[0], "vouchers_edited"));
    EXPECT_EQ(dayText(top, "Deleted"), dayText(newest[0], "vouchers_deleted"));
    // Three altered and three added vouchers, all distinct, make New + Edited equal 6.
    EXPECT_EQ(cell(top["New"]) + cell(top["Edited"]), double(changed.size()));
    // The newest run is on top, so the baseline is looked for in the last row.
    EXPECT_EQ(runs.rows.back().value("Note", Json()), "BASELINE");

    // Today's feed holds this run's changes, and of other runs only those that also ran today.
    const Json today = world().rows(QStringLiteral("SELECT e.voucher_guid FROM {s}.voucher_audit_events e "
                                                   "JOIN {s}.sync_runs r ON r.id = e.sync_run_id WHERE "
                                                   "r.from_alter_id > 0 AND left(e.seen_at, 10) = $1"),
                                    {QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))});
    QSet<QString> expected;
    for (const Json &row : today)
        expected.insert(dayText(row, "voucher_guid"));
    // subtract() changes the set it is called on, hence the copy. Nothing left over means that all
    // the test's changes are among today's events.
    EXPECT_TRUE(QSet<QString>(changed).subtract(expected).isEmpty());
    QSet<QString> feed;
    for (const Json &row : run("audit_log", Json{{"_audit_window", "today"}}).rows)
        feed.insert(dayText(row, "voucher_guid"));
    // Both sides are sets, so several events of one voucher count once. Equality also rules out
    // feed rows from other days.
    EXPECT_EQ(feed, expected);
}

} // namespace zuvo::test
