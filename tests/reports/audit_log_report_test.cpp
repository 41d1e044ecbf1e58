// The audit log over the trail of tests/fixtures/books/daybook_audit.sql (worked in
// daybook_audit.md), on a fake clock at Thursday 19 June 2025: the arrival windows, the backdated
// threshold, the baseline, the field-wise alterations, the heatmap, and the empty answers.
#include "books_fixture.h"
#include "rav_oze/composer/compose_answer.h"
#include "reports/audit_log/audit_log_report.h"
#include "support/fake_clock.h"

namespace zuvo::test {

namespace {

// Runs the audit log report over a fixed trail of voucher events and compares its answers with
// rows worked out by hand. SetUp stops the clock at this moment and loads the trail, runAudit()
// asks one question, and project() flattens the chosen columns into one string per row with bars
// between the cells. The windows count back from the clock, so the expected rows hold only while
// it stands here. "au-co" has the busy trail, "au-quiet" a single early run, and "au-none" is not
// among the companies loaded.
const QDateTime kAuditThursday(QDate(2025, 6, 19), QTime(10, 30));

// The period passed here ends in March 2025, yet the expected rows are from June: what limits the
// log is the arrival window taken from the clock.
AskZuvoResult runAudit(Json binds, const QString &company = QStringLiteral("au-co"))
{
    const AskZuvoDecoded d = question(QStringLiteral("audit_log"), std::move(binds));
    return zuvo::waitFor(
        fixtureEngine().run(d, company, QStringLiteral("20250331"), QStringLiteral("20240401")));
}

// These lines are compared whole by more than one test, so a change in the report's wording has to
// be made here too.
const QString kAuditWeekLine = QStringLiteral("Arrival window: last 7 days (sync clock, device time).");
const QString kAuditBaselineOut =
    QStringLiteral("The baseline (first full pull) is excluded · on that run every "
                   "historical voucher looks newly entered.");
const QString kAuditTimesLine =
    QStringLiteral("Times are sync-arrival times (accurate to the sync interval). Tally does "
                   "not export a wall-clock entry time; user attribution needs the Tally Edit "
                   "Log (v2).");

// Shares its name with the report class and hides it within this namespace, so the tests reach the
// report itself as zuvo::AuditLogReport.
class AuditLogReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installFakeClock(kAuditThursday);
        loadBooksSql(QString::fromUtf8(readFixture(QStringLiteral("books/daybook_audit.sql"))),
                     QStringList{"au-co", "au-quiet"});
    }
    // A fake clock left in place would give its date to later tests in the same process.
    void TearDown() override { Clock::setInstance(nullptr); }
};

} // namespace

TEST_F(AuditLogReport, TheWindowsRunFromTheDevicesLocalDate)
{
    struct Case
    {
        QDate today;
        const char *key;
        const char *from;
        const char *label;
        const char *to;
    };
    // Both ends belong to the window: 13 to 19 June makes seven days. An empty key means the week.
    // "yesterday" has to step back over a month's end and onto 29 February in a leap year, and
    // "all" starts at a text that sorts before any later ISO date.
    const std::vector<Case> cases = {
        {QDate(2025, 6, 19), "", "2025-06-13", "last 7 days", "2025-06-19"},
        {QDate(2025, 6, 19), "week", "2025-06-13", "last 7 days", "2025-06-19"},
        {QDate(2025, 6, 19), "today", "2025-06-19", "today", "2025-06-19"},
        {QDate(2025, 7, 1), "yesterday", "2025-06-30", "yesterday", "2025-06-30"},
        {QDate(2024, 3, 1), "yesterday", "2024-02-29", "yesterday", "2024-02-29"},
        {QDate(2025, 6, 19), "month", "2025-06-01", "this month", "2025-06-19"},
        {QDate(2025, 6, 19), "all", "0000-01-01", "all time", "2025-06-19"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " on " + c.today.toString(Qt::ISODate).toStdString());
        // Five past midnight tells the local date from the UTC one: east of Greenwich, UTC is
        // still on the day before at this hour.
        installFakeClock(QDateTime(c.today, QTime(0, 5)));
        const zuvo::AuditLogReport::Window w = zuvo::AuditLogReport::_auditWindow(QLatin1String(c.key));
        EXPECT_EQ(w.from, QLatin1String(c.from));
        EXPECT_EQ(w.label, QLatin1String(c.label));
        EXPECT_EQ(w.to, QLatin1String(c.to));
    }
}

TEST_F(AuditLogReport, TheFeedListsTheWeeksArrivalsWithTheirFlags)
{
    const AskZuvoResult r = runAudit(Json::object());
    ASSERT_FALSE(r.error) << r.error->toStdString();
    // Newest arrival first. S/11 arrived on 16 June dated 27 May, 20 days back, and is flagged;
    // S/12 is 2 days back, which is not more than the default of 2, so its flag stays empty.
    EXPECT_EQ(project(r.rows, {"Seen At", "Event", "Vch No", "Party", "Amount", "Dated", "Flag"}),
              (QStringList{"2025-06-19 10:15|EDITED|J/3|—|450|10-Jun-2025|DATE SHIFTED",
                           "2025-06-18 19:30|NEW|S/15|Asha Traders|300|18-Jun-2025|",
                           "2025-06-18 19:30|NEW|S/14|Asha Traders|200|18-Jun-2025|",
                           "2025-06-18 19:30|NEW|S/13|Asha Traders|100|18-Jun-2025|",
                           "2025-06-18 19:30|DELETED|R/2|—|250|16-Jun-2025|",
                           "2025-06-18 19:30|DELETED|S/6|Asha Traders|700|15-Jun-2025|",
                           "2025-06-16 18:00|EDITED|S/5|Asha Traders|1200|10-Jun-2025|",
                           "2025-06-16 18:00|NEW|S/12|Bharat Stores|800|14-Jun-2025|",
                           "2025-06-16 18:00|NEW|S/11|Asha Traders|5000|27-May-2025|BACKDATED 20d"}));
    EXPECT_EQ(r.ui.title, QStringLiteral("Work done · last 7 days"));
    EXPECT_EQ(r.ui.x, QStringLiteral("Vch No"));
    // The size is asserted first, and the first line is left unchecked; the three after it must
    // come in this order.
    ASSERT_EQ(r.assumptions.size(), 4);
    EXPECT_EQ(r.assumptions.mid(1), (QStringList{kAuditBaselineOut, kAuditTimesLine, kAuditWeekLine}));

    // At 30 days the 20 of S/11, the last row, no longer pass. The entry stays in the feed and
    // loses only its flag.
    const AskZuvoResult lenient = runAudit(Json{{"_audit_bd_days", 30}});
    EXPECT_EQ(cellText(lenient.rows.back()["Flag"]), QString());
}

TEST_F(AuditLogReport, TheBackdatedRegisterTakesNewEntriesPastTheThreshold)
{
    struct Case
    {
        const char *name;
        Json binds;
        QStringList rows;
    };
    // The threshold is exclusive: 2 days pass a limit of 1 but not one of 2. Rows rank by days
    // times amount, so S/11 (20 × 5000 = 100000) comes before S/12 (2 × 800 = 1600), and in the
    // last case B/1 (418 × 900 = 376200) and B/2 (378 × 400 = 151200) come before S/11.
    const std::vector<Case> cases = {
        {"default: more than 2 days",
         Json{{"_audit_view", "backdated"}},
         {"2025-06-16|27-May-2025|20|S/11|5000|MEDIUM"}},
        {"30 days", Json{{"_audit_view", "backdated"}, {"_audit_bd_days", 30}}, {}},
        {"1 day takes the 2-day entry too",
         Json{{"_audit_view", "backdated"}, {"_audit_bd_days", 1}},
         {"2025-06-16|27-May-2025|20|S/11|5000|MEDIUM", "2025-06-16|14-Jun-2025|2|S/12|800|LOW"}},
        {"the baseline included, all time",
         Json{{"_audit_view", "backdated"}, {"_audit_window", "all"}, {"_audit_baseline", "include"}},
         {"2025-06-02|10-Apr-2024|418|B/1|900|HIGH", "2025-06-02|20-May-2024|378|B/2|400|HIGH",
          "2025-06-16|27-May-2025|20|S/11|5000|MEDIUM"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AskZuvoResult r = runAudit(c.binds);
        ASSERT_FALSE(r.error) << r.error->toStdString();
        EXPECT_EQ(project(r.rows, {"Entered On", "Dated", "Days Back", "Vch No", "Amount", "Severity"}),
                  c.rows);
    }
    // The basis line must quote the limit that was asked, 5, and not the default.
    const AskZuvoResult r = runAudit(Json{{"_audit_view", "backdated"}, {"_audit_bd_days", 5}});
    EXPECT_EQ(r.ui.basis, QStringLiteral("Entered > 5 days after their voucher date · ranked by days × ₹"));
    EXPECT_EQ(r.ui.title, QStringLiteral("Backdated entries · last 7 days"));
}

TEST_F(AuditLogReport, TheBaselineIsHiddenUnlessIncludedButItsRunIsListed)
{
    const AskZuvoResult hidden = runAudit(Json{{"_audit_window", "all"}});
    // Runs 2 to 5 brought 1, 3, 5 and 1 events, 10 together; the baseline's three new vouchers
    // make the 13 below.
    EXPECT_EQ(hidden.rows.size(), 10u); // events 4 to 13
    const AskZuvoResult shown = runAudit(Json{{"_audit_window", "all"}, {"_audit_baseline", "include"}});
    EXPECT_EQ(shown.rows.size(), 13u);
    // value() gives an empty string if the line is missing, so a short list fails the comparison
    // instead of reading past its end.
    EXPECT_EQ(shown.assumptions.value(1),
              QStringLiteral("Baseline pull INCLUDED · historical vouchers show as NEW."));

    // No baseline bind is given, yet run 1 is listed and marked in its note. A failed run stays in
    // the list too, with the one edit it brought.
    const AskZuvoResult runs = runAudit(Json{{"_audit_view", "runs"}, {"_audit_window", "all"}});
    EXPECT_EQ(project(runs.rows, {"Run", "Started", "Status", "New", "Edited", "Deleted", "Note"}),
              (QStringList{"5|2025-06-19 10:15|failed|0|1|0|", "4|2025-06-18 19:30|completed|3|0|2|",
                           "3|2025-06-16 18:00|completed|2|1|0|", "2|2025-06-12 23:30|completed|1|0|0|",
                           "1|2025-06-02 09:00|completed|3|0|0|BASELINE"}));
    EXPECT_EQ(runs.ui.title, QStringLiteral("Sync run log"));
    EXPECT_EQ(
        runs.assumptions,
        (QStringList{"The run log mirrors the sync log (synctime.md) at voucher grain: one row per sync, "
                     "with the vouchers it found new, edited and deleted.",
                     "Arrival window: all time (sync clock, device time)."}));
    // The run of 23:30 on the 12th is on the 12th, outside the week.
    const AskZuvoResult week = runAudit(Json{{"_audit_view", "runs"}});
    EXPECT_EQ(project(week.rows, {"Run"}), (QStringList{"5", "4", "3"}));
}

// A run is the baseline by its mark, not by starting from alteration 0: an incremental run into a
// copy that held no voucher starts there too, and what it brought shows in every view. A run
// recorded before the mark was kept is still told by its alteration number.
TEST_F(AuditLogReport, AnIncrementalRunFromAlterationZeroIsNoBaseline)
{
    auto books = zuvo::waitFor(LocalBooksCopy::instance().database());
    // Marks the run that was told by its alteration number so far; the count below must stay at 10
    // either way.
    zuvo::waitFor(
        books->execute(QStringLiteral("UPDATE sync_runs SET is_baseline = 1 WHERE sync_run_id = 1")));
    EXPECT_EQ(runAudit(Json{{"_audit_window", "all"}}).rows.size(), 10u); // the marked baseline stays out
    // Until this mark is set to 0, run 6 passes for a baseline and its voucher is left out, which
    // is why "au-quiet" has an empty feed in the other tests.
    zuvo::waitFor(
        books->execute(QStringLiteral("UPDATE sync_runs SET is_baseline = 0 WHERE sync_run_id = 6")));
    struct Case
    {
        const char *view;
        std::vector<const char *> columns;
        QStringList rows;
    };
    // One voucher seen from four sides. It arrived on 17 June and is 167 days back, so it is dated
    // 1 January; the empty note in the run log shows that the run is no longer taken for the
    // baseline.
    const std::vector<Case> cases = {
        {"feed", {"Event", "Vch No", "Flag"}, {"NEW|Q/1|BACKDATED 167d"}},
        {"backdated", {"Entered On", "Vch No", "Days Back"}, {"2025-06-17|Q/1|167"}},
        {"heatmap", {"Work Day", "Entered", "Backdated", "Backdated Value"}, {"2025-06-17|1|1|75"}},
        {"runs", {"Run", "New", "Note"}, {"6|1|"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view);
        const AskZuvoResult r = runAudit(Json{{"_audit_view", c.view}}, QStringLiteral("au-quiet"));
        ASSERT_FALSE(r.error) << r.error->toStdString();
        EXPECT_EQ(project(r.rows, c.columns), c.rows);
    }
}

TEST_F(AuditLogReport, AlterationsGiveOneRowPerChangedField)
{
    const AskZuvoResult r = runAudit(Json{{"_audit_view", "altered"}});
    ASSERT_FALSE(r.error) << r.error->toStdString();
    // S/5 is one event in the feed but gives two rows here, one for the amount and one for the
    // narration. Date and amount changes are critical, a narration change carries no flag. Dates
    // appear as stored, without the feed's formatting.
    EXPECT_EQ(project(r.rows, {"Altered On", "Vch No", "Field", "Old", "New", "Flag"}),
              (QStringList{"2025-06-19|J/3|date|20250612|20250610|CRITICAL",
                           "2025-06-16|S/5|gross_amount|1000|1200|CRITICAL",
                           "2025-06-16|S/5|narration|Old note|New note|"}));
    EXPECT_EQ(r.ui.title, QStringLiteral("Alterations · old vs new (last 7 days)"));
    EXPECT_FALSE(r.ui.x.value_or(QString()).isEmpty());
    // Old and New hold dates, amounts and text by turns, so no column may be offered as a value.
    EXPECT_TRUE(r.ui.valueColumns.isEmpty());
    EXPECT_EQ(r.assumptions.size(), 5);
}

TEST_F(AuditLogReport, TheDeletedRegisterAndTheHeatmap)
{
    const AskZuvoResult deleted = runAudit(Json{{"_audit_view", "deleted"}});
    // The rows come from what was kept of the voucher before its removal, down to the narration.
    // S/6 leads here, while the feed puts R/2 first.
    EXPECT_EQ(project(deleted.rows, {"Detected On", "Dated", "Vch No", "Party", "Amount", "Last Narration"}),
              (QStringList{"2025-06-18|15-Jun-2025|S/6|Asha Traders|700|Duplicate bill",
                           "2025-06-18|16-Jun-2025|R/2|—|250|Wrong party"}));
    EXPECT_EQ(deleted.ui.basis, QStringLiteral("Removed from Tally · full before-image retained"));

    const AskZuvoResult heat = runAudit(Json{{"_audit_view", "heatmap"}});
    // Only days with arrivals get a row, so 17 June is absent. On the 16th two vouchers were
    // entered but one counts as backdated: S/11 with its 5000, as S/12 is within the default
    // limit.
    EXPECT_EQ(
        project(heat.rows, {"Work Day", "Entered", "Altered", "Deleted", "Backdated", "Backdated Value"}),
        (QStringList{"2025-06-19|0|1|0|0|0", "2025-06-18|3|0|2|0|0", "2025-06-16|2|1|0|1|5000"}));
    EXPECT_EQ(heat.ui.title, QStringLiteral("Data-entry heatmap · last 7 days"));
}

TEST_F(AuditLogReport, QuietAndUnrecordedCompaniesGiveTheirOwnAnswers)
{
    // With nothing recorded at all, the title says so and a single line replaces the usual notes
    // on baseline, times and window.
    const AskZuvoResult none = runAudit(Json::object(), QStringLiteral("au-none"));
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.ui.title, QStringLiteral("Audit log · not recording yet"));
    EXPECT_EQ(none.assumptions.size(), 1);

    // This company has a run on record, but its only voucher counts as baseline. The answer is an
    // empty window, not a missing log.
    const AskZuvoResult feed = runAudit(Json::object(), QStringLiteral("au-quiet"));
    EXPECT_TRUE(feed.rows.empty());
    EXPECT_EQ(feed.ui.title, QStringLiteral("Work done · last 7 days (nothing arrived)"));
    EXPECT_EQ(
        feed.assumptions,
        (QStringList{"No vouchers were entered, edited or deleted in Tally in this window (as seen by the "
                     "syncs that ran).",
                     kAuditBaselineOut, kAuditTimesLine, kAuditWeekLine}));
    // The other views keep their usual title when empty; the "nothing arrived" suffix belongs to
    // the feed.
    for (const char *view : {"backdated", "deleted", "altered", "heatmap"}) {
        SCOPED_TRACE(view);
        const AskZuvoResult r = runAudit(Json{{"_audit_view", view}}, QStringLiteral("au-quiet"));
        ASSERT_FALSE(r.error);
        EXPECT_TRUE(r.rows.empty());
        EXPECT_EQ(r.assumptions.back(), kAuditWeekLine);
        EXPECT_FALSE(r.ui.title.contains(QLatin1String("nothing arrived")));
    }
}

TEST_F(AuditLogReport, AStoreWithoutTheTrailSaysTheAuditLogFailed)
{
    auto books = zuvo::waitFor(LocalBooksCopy::instance().database());
    // Makes the report's query fail inside the store, to check that the failure comes back as an
    // error in the result.
    zuvo::waitFor(books->execute(QStringLiteral("DROP TABLE voucher_audit_events")));
    const AskZuvoResult r = runAudit(Json::object());
    // The error is read through the optional below, so the test has to stop here if there is none.
    ASSERT_TRUE(r.error);
    EXPECT_TRUE(r.error->startsWith(QLatin1String("Audit log failed: "))) << r.error->toStdString();
    EXPECT_TRUE(r.rows.empty());
    EXPECT_TRUE(r.assumptions.isEmpty());
}

TEST_F(AuditLogReport, EachViewComposesAsAPlainTableWithItsHeadline)
{
    const ComposeContext ctx{QStringLiteral("20240401"),
                             QStringLiteral("20250331"),
                             QStringLiteral("20250331"),
                             QStringLiteral("20250331"),
                             QString(),
                             QString()};
    for (const char *view : {"feed", "runs", "backdated", "deleted", "altered", "heatmap"}) {
        SCOPED_TRACE(view);
        // Built here and not through runAudit(), because composeAnswer() needs the question as
        // well as its result.
        AskZuvoDecoded d = question(QStringLiteral("audit_log"), Json{{"_audit_view", view}});
        const AskZuvoResult r = zuvo::waitFor(fixtureEngine().run(
            d, QStringLiteral("au-co"), QStringLiteral("20250331"), QStringLiteral("20240401")));
        ASSERT_FALSE(r.error);
        const ComposedAnswer a = composeAnswer(r, d, ctx);
        // Holds for the heatmap too: it is composed as a table, not as a chart.
        EXPECT_EQ(a.kind, QStringLiteral("table"));
        EXPECT_FALSE(a.headline.isEmpty());
    }
}

} // namespace zuvo::test
