// The day book over "db-co" of tests/fixtures/books/daybook_audit.sql (worked in daybook_audit.md):
// the day range and its label, the latest pick, the gross rule, the base type, the money groups, the
// empty day, the view pick and the posting rule of the movement views.
#include "books_fixture.h"
#include "rav_oze/composer/compose_answer.h"
#include "reports/daybook/daybook_report.h"

namespace zuvo::test {

namespace {

// The fixture is loaded under this key and runDay() asks with it; the two must agree for the
// report to find any vouchers.
const QString kDayCo = QStringLiteral("db-co");

// A null from or to leaves that date unset in the spec, which is how the cases below reach the
// report's own fallbacks.
AskZuvoDecoded dayQuestion(Json binds, const char *from, const char *to)
{
    AskZuvoDecoded d = question(QStringLiteral("daybook"), std::move(binds));
    if (from)
        d.builtin.fromDate = QLatin1String(from);
    if (to)
        d.builtin.toDate = QLatin1String(to);
    return d;
}

// windowEnd is the end of the books' window and not the end of the question; it decides the day
// when the question has no dates.
AskZuvoResult runDay(const AskZuvoDecoded &d, const QString &windowEnd = QStringLiteral("20250331"))
{
    return zuvo::waitFor(fixtureEngine().run(d, kDayCo, windowEnd, QStringLiteral("20240401")));
}

// Gives the first match, or nullptr. The pointer leads into r.rows, so r must outlive it. A row
// without the column compares as null and does not match a text.
const Json *dayRowWhere(const AskZuvoResult &r, const char *column, const char *value)
{
    for (const Json &row : r.rows)
        if (row.value(column, Json()) == Json(value))
            return &row;
    return nullptr;
}

// The fixture is loaded before each test, not once for the whole suite; one of the tests drops a
// table.
class DaybookReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loadBooksSql(QString::fromUtf8(readFixture(QStringLiteral("books/daybook_audit.sql"))), kDayCo);
    }
};

} // namespace

TEST_F(DaybookReport, TheDayRangeAndItsLabelComeFromTheSpecOrTheLatestCountedDate)
{
    struct Case
    {
        const char *name;
        const char *pick;
        // nullptr in from or to means that the question does not set that date.
        const char *from;
        const char *to;
        const char *windowEnd;
        const char *title;
        // Expected as the last of the assumptions, whatever their number.
        const char *dayLine;
        qint64 vouchers; // listed, TOTAL row apart
    };
    // Without a from, the range is the single day of the to date. "latest" steps back from the to
    // date to a day with counted vouchers: from 20250112, where the sole voucher is cancelled, to
    // the 11th, and likewise from 20250113, past an optional one. The "LATEST" case also shows
    // that letter case does not matter and that the given from of 20250101 does not widen the
    // range.
    const std::vector<Case> cases = {
        {"one day", "", "20250111", "20250111", "20250331", "Daybook · 11-Jan-2025", "Day: 11-Jan-2025.", 6},
        {"three days", "", "20250110", "20250112", "20250331", "Daybook · 10-Jan-2025 to 12-Jan-2025",
         "Day: 10-Jan-2025 to 12-Jan-2025.", 7},
        {"no from: the reference day", "", nullptr, "20250110", "20250331", "Daybook · 10-Jan-2025",
         "Day: 10-Jan-2025.", 1},
        {"no dates: the window end", "", nullptr, nullptr, "20250110", "Daybook · 10-Jan-2025",
         "Day: 10-Jan-2025.", 1},
        {"latest on the Sunday", "latest", nullptr, "20250112", "20250331", "Daybook · 11-Jan-2025",
         "Day: 11-Jan-2025.", 6},
        {"latest past an optional voucher", "LATEST", "20250101", "20250113", "20250331",
         "Daybook · 11-Jan-2025", "Day: 11-Jan-2025.", 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const AskZuvoResult r =
            runDay(dayQuestion(Json{{"_day_pick", c.pick}}, c.from, c.to), QLatin1String(c.windowEnd));
        ASSERT_FALSE(r.error) << r.error->toStdString();
        EXPECT_EQ(r.ui.title, QString::fromUtf8(c.title));
        // value() returns an empty string when the list is empty, so the check fails cleanly
        // instead of reading out of range.
        EXPECT_EQ(r.assumptions.value(r.assumptions.size() - 1), QString::fromUtf8(c.dayLine));
        ASSERT_FALSE(r.rows.empty());
        EXPECT_EQ(qint64(r.rows.size()) - 1, c.vouchers);
        EXPECT_EQ(r.rows.back()["Type"], "TOTAL");
    }
    // The 10th brings 118, the 11th 1146 and the cancelled 12th nothing, which makes 1264.
    const AskZuvoResult three = runDay(dayQuestion(Json::object(), "20250110", "20250112"));
    EXPECT_EQ(three.rows.back()["Gross"], 1264.0);
    EXPECT_EQ(three.rows[0]["Date"], "11-Jan-2025"); // "Journal" sorts before "Sales"
}

TEST_F(DaybookReport, TheListShowsGrossBaseTypeAndEveryVoucherOfTheDayOrdersIncluded)
{
    const AskZuvoResult r = runDay(dayQuestion(Json{{"_day_view", "list"}}, "20250110", "20250111"));
    // Rows are grouped by base type ahead of date, so a voucher of the 10th stands in the middle.
    // SEZ/1 has the base type Sales beside its own type name. The sales order's 236 is part of the
    // total. "—" marks a voucher without a party, while "<missing>" marks a column that the TOTAL
    // row does not have.
    EXPECT_EQ(project(r.rows, {"Date", "Type", "Voucher Type", "Vch No", "Party", "Gross"}),
              (QStringList{"11-Jan-2025|Journal|Journal|J/1|—|50", "11-Jan-2025|Journal|Journal|J/2|—|40",
                           "11-Jan-2025|Payment|Payment|P/1|—|20",
                           "11-Jan-2025|Receipt|Receipt|R/1|Asha Traders|300",
                           "10-Jan-2025|Sales|Sales|S/1|Asha Traders|118",
                           "11-Jan-2025|Sales|Sales SEZ|SEZ/1|Kaveri Exports|500",
                           "11-Jan-2025|Sales Order|Sales Order|SO/1|Asha Traders|236",
                           "<missing>|TOTAL|<missing>|<missing>|<missing>|1264"}));
    // An empty narration must be present as "": a missing key would come back as null and fail.
    EXPECT_EQ(dayRowWhere(r, "Vch No", "R/1")->value("Narration", Json()), "");
    EXPECT_EQ(dayRowWhere(r, "Vch No", "S/1")->value("voucher_guid", Json()), "db-v-s1");
    EXPECT_EQ(r.ui.x, QStringLiteral("Vch No"));
    EXPECT_EQ(r.ui.valueColumns, QStringList{"Gross"});
    EXPECT_EQ(r.ui.basis, QStringLiteral("Every voucher dated this day, narration on the row"));
    EXPECT_EQ(r.assumptions.size(), 4);
    EXPECT_TRUE(r.assumptions[1].contains(QLatin1String("a \"Sales SEZ\" counts as Sales")));
}

TEST_F(DaybookReport, EachViewOfSaturdayAsWorkedByHand)
{
    struct Case
    {
        // Matched without regard to case, as "CashBank" shows; an unknown name falls back to the
        // list.
        const char *view;
        std::vector<const char *> columns;
        QStringList rows;
        const char *title;
        // The line on excluded vouchers is expected last among these texts, at index texts - 1,
        // with the day line right after it at index texts.
        int texts; // before the day line
    };
    // The summary sorts by count first and gross second: Journal with 2 vouchers and 90 (50 + 40)
    // stands above Sales with 1 and 500. Cash & bank takes accounts by group and not by name, so
    // "Cash Suspense" under Suspense A/c stays out although 40 was posted to it. The party view
    // leaves out the payment and the journals, which have no party, and has no TOTAL row.
    const std::vector<Case> cases = {
        {"summary",
         {"Voucher Type", "Vouchers", "Gross"},
         {"Journal|2|90", "Sales|1|500", "Receipt|1|300", "Sales Order|1|236", "Payment|1|20",
          "TOTAL|6|1146"},
         "Daybook · 11-Jan-2025, by voucher type",
         4},
        {"CashBank",
         {"Account", "Money In", "Money Out", "Net", "Side", "Vouchers"},
         {"HDFC Bank|300|0|300|Dr|1", "Petty Cash Box|0|20|20|Cr|1",
          "TOTAL|300|20|<missing>|<missing>|<missing>"},
         "Cash & bank · 11-Jan-2025",
         2},
        {"party",
         {"Direction", "Party", "Vouchers", "Gross"},
         {"Billed (sales)|Kaveri Exports|1|500", "Paid us (receipts)|Asha Traders|1|300",
          "Sales Order|Asha Traders|1|236"},
         "Who billed, who paid · 11-Jan-2025",
         3},
        {"no such view",
         {"Vch No"},
         {"J/1", "J/2", "P/1", "R/1", "SEZ/1", "SO/1", "<missing>"},
         "Daybook · 11-Jan-2025",
         3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view);
        const AskZuvoResult r = runDay(dayQuestion(Json{{"_day_view", c.view}}, "20250111", "20250111"));
        ASSERT_FALSE(r.error) << r.error->toStdString();
        EXPECT_EQ(project(r.rows, c.columns), c.rows);
        EXPECT_EQ(r.ui.title, QString::fromUtf8(c.title));
        EXPECT_EQ(r.assumptions.size(), c.texts + 1);
        EXPECT_EQ(r.assumptions.value(c.texts - 1),
                  QStringLiteral("Excludes cancelled / optional / deleted vouchers."));
    }
}

// Sales order SO/1 of 236 posts nothing, so Asha Traders shows just the receipt's 300 Cr. What
// remains balances: debits and credits both come to 910. Travel, with 50 debit and 40 credit, nets
// to 10 Dr.
TEST_F(DaybookReport, TheLedgersViewCountsOnlyWhatPosts)
{
    const AskZuvoResult r = runDay(dayQuestion(Json{{"_day_view", "ledgers"}}, "20250111", "20250111"));
    // ASSERT, because rows[7] and rows[0] are read below. This view has no TOTAL row either.
    ASSERT_EQ(r.rows.size(), 8u);
    QStringList got = project(r.rows, {"Ledger", "Group", "Vouchers", "Debit", "Credit", "Net", "Side"});
    // Several ledgers tie on their larger side (500, 300 and 50 occur twice), so the rows are
    // sorted here and the report's own order is checked separately through its last row.
    got.sort();
    EXPECT_EQ(
        got,
        (QStringList{"Asha Traders|Sundry Debtors|1|0|300|300|Cr", "Cash Suspense|Suspense A/c|1|40|0|40|Dr",
                     "HDFC Bank|Bank Accounts|1|300|0|300|Dr", "Kaveri Exports|Sundry Debtors|1|500|0|500|Dr",
                     "Petty Cash Box|Petty Cash|1|0|20|20|Cr", "Sales|Sales Accounts|1|0|500|500|Cr",
                     "Staff Welfare|—|2|20|50|30|Cr", "Travel|Indirect Expenses|2|50|40|10|Dr"}));
    // Largest of debit and credit first.
    EXPECT_EQ(cellText(r.rows[7]["Ledger"]), QStringLiteral("Petty Cash Box"));
    EXPECT_EQ(r.rows[0]["ledger_guid"].is_string(), true);
    EXPECT_EQ(r.ui.valueColumns, (QStringList{"Debit", "Credit", "Net"}));
}

// An empty day is an answer and not an error, and it is the same for all five views: no rows, a
// title that says so, and a hint in place of the usual assumptions.
TEST_F(DaybookReport, ACancelledOnlyDayGivesTheEmptyDayAnswer)
{
    for (const char *view : {"list", "summary", "ledgers", "cashbank", "party"}) {
        SCOPED_TRACE(view);
        const AskZuvoResult r = runDay(dayQuestion(Json{{"_day_view", view}}, "20250112", "20250112"));
        ASSERT_FALSE(r.error);
        EXPECT_TRUE(r.rows.empty());
        EXPECT_EQ(r.ui.title, QStringLiteral("Daybook · 12-Jan-2025 (no entries)"));
        EXPECT_EQ(r.assumptions,
                  (QStringList{"No vouchers are DATED 12-Jan-2025. If work was done today on other dates "
                               "(backdating, edits), the audit-log views see it.",
                               "Day: 12-Jan-2025."}));
    }
    // A title given in the question wins over the "(no entries)" one.
    AskZuvoDecoded titled = dayQuestion(Json::object(), "20250112", "20250112");
    titled.builtin.title = QStringLiteral("Sunday");
    EXPECT_EQ(runDay(titled).ui.title, QStringLiteral("Sunday"));

    // The first counted voucher is dated the 10th, so "latest" up to the 9th finds no day at all.
    // With no day to name, the title has no date and the day line is left out.
    const AskZuvoResult none = runDay(dayQuestion(Json{{"_day_pick", "latest"}}, nullptr, "20250109"));
    EXPECT_TRUE(none.rows.empty());
    EXPECT_EQ(none.ui.title, QStringLiteral("Daybook · empty"));
    EXPECT_EQ(none.assumptions, QStringList{"No vouchers in the books up to the reference date."});
}

TEST_F(DaybookReport, AMissingTableSaysTheDaybookFailed)
{
    // The table is dropped from the local books copy. The default list view needs the ledger
    // entries too, so no other view has to be asked for.
    auto books = zuvo::waitFor(LocalBooksCopy::instance().database());
    zuvo::waitFor(books->execute(QStringLiteral("DROP TABLE voucher_ledger_entries")));
    const AskZuvoResult r = runDay(dayQuestion(Json::object(), "20250111", "20250111"));
    ASSERT_TRUE(r.error);
    // Just the prefix is checked, as the rest of the text comes from the failure itself.
    EXPECT_TRUE(r.error->startsWith(QLatin1String("Daybook failed: "))) << r.error->toStdString();
    EXPECT_TRUE(r.rows.empty());
    EXPECT_TRUE(r.assumptions.isEmpty());
    // A failed run must leave no half-built title or columns behind, so the spec has to equal a
    // default one.
    EXPECT_EQ(r.ui, AskZuvoUiSpec());
}

TEST_F(DaybookReport, EachViewComposesAsAPlainTableWithItsHeadline)
{
    // The fields are filled by position and are all strings, so a swapped pair would still
    // compile.
    const ComposeContext ctx{QStringLiteral("20240401"),
                             QStringLiteral("20250331"),
                             QStringLiteral("20250331"),
                             QStringLiteral("20250331"),
                             QString(),
                             QString()};
    for (const char *view : {"list", "summary", "ledgers", "cashbank", "party"}) {
        SCOPED_TRACE(view);
        const AskZuvoDecoded d = dayQuestion(Json{{"_day_view", view}}, "20250111", "20250111");
        // The same question goes to the run and to the composer, so the composed answer is judged
        // against the view that was asked for.
        const AskZuvoResult r = runDay(d);
        ASSERT_FALSE(r.error);
        const ComposedAnswer a = composeAnswer(r, d, ctx);
        EXPECT_EQ(a.kind, QStringLiteral("table"));
        EXPECT_FALSE(a.headline.isEmpty());
    }
}

} // namespace zuvo::test
