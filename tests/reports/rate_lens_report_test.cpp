// The rate lens over the companies of tests/fixtures/books/rate_lens.sql (worked in rate_lens.md):
// the entry and the item resolution, the last rate and the line detail, the trend, and the pairing
// of both sides with its below-buy and spread-ranking views, each case a window holding its items.
#include "books_fixture.h"
#include "rav_oze/composer/compose_answer.h"
#include "reports/rate_lens/rate_lens_report.h"

#include <cmath>

namespace zuvo::test {

namespace {

// The company that most tests ask. Of the other two, rl-old has its last priced line on 31 March
// 2024 and rl-none has no priced line at all.
const QString kRl = QStringLiteral("rl-co");

// Fills the books copy from the fixture's text. Only the pieces that hold an INSERT are run, so
// anything else in the file is passed over.
void loadRateLensBooks()
{
    const QString text = QString::fromUtf8(readFixture(QStringLiteral("books/rate_lens.sql")));
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    // The text is captured by value, so the job has its own copy and does not lean on a local of
    // this function.
    auto job = db->withConnection<int>([text](SqliteConnection &c) {
        // A statement ends at a semicolon followed by a line break. A value in the fixture that
        // held the two together would be cut in half.
        for (const QString &statement : text.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (statement.contains(QLatin1String("INSERT")))
                c.execute(statement);
        // Comes after the inserts, because the marking works on vouchers that are already in the
        // tables. A company added to the fixture has to be added here too.
        for (const char *company : {"rl-co", "rl-old", "rl-none"})
            books_copy_store::markPostingVouchers(c, QLatin1String(company));
        return 0;
    });
    zuvo::waitFor(std::move(job));
}

// Builds a rate question. A date left null stays unset in the question, and the year that
// runRate() passes then applies; a date that is given wins over that year, which is how the tests
// reach windows in 2022.
AskZuvoDecoded rateQuestion(Json binds, const char *from = nullptr, const char *to = nullptr)
{
    AskZuvoDecoded d = question(QStringLiteral("rate_lens"), std::move(binds));
    if (from)
        d.builtin.fromDate = QLatin1String(from);
    if (to)
        d.builtin.toDate = QLatin1String(to);
    return d;
}

// Takes a decoded question and not just binds, so a test can run a result's follow-up chip exactly
// as the report built it.
AskZuvoResult runRate(const AskZuvoDecoded &d, const QString &company = kRl)
{
    return zuvo::waitFor(
        fixtureEngine().run(d, company, QStringLiteral("20250331"), QStringLiteral("20240401")));
}

// Keeps the order of the chips, so comparing the list also checks which one comes first.
QStringList labels(const AskZuvoResult &r)
{
    QStringList out;
    for (const AskZuvoRelated &chip : r.related)
        out << chip.label;
    return out;
}

// Tells a bind that was removed from one that is there but empty, which matters for the chips that
// must drop a bind.
QString bindOf(const AskZuvoDecoded &d, const char *key)
{
    return d.binds.contains(key) ? cellText(d.binds[key]) : QStringLiteral("<missing>");
}

} // namespace

// Has the same name as the report class and hides it within this namespace, so the tests that call
// the report's static methods write zuvo::RateLensReport in full.
class RateLensReport : public ::testing::Test
{
protected:
    void SetUp() override { loadRateLensBooks(); }
};

// The entry and the item resolution: which view, side and item each question reaches.
struct EntryCase
{
    // Serves as the test's name, so it may hold only letters and digits and must be unique in its
    // list.
    const char *name;
    Json binds;
    // Expected texts of the result's meta. A state of "<missing>" means that the item had lines to
    // show, because the state is set only for special answers such as "no_txn".
    const char *view, *side, *item, *state;
};

class RateLensEntry : public RateLensReport, public ::testing::WithParamInterface<EntryCase>
{
};

// The view, the side and the item are settled one after the other, and the meta tells what each
// became. Checking all four together shows that a bind for one does not disturb the others.
TEST_P(RateLensEntry, PicksViewSideAndItem)
{
    const EntryCase &c = GetParam();
    const AskZuvoResult r = runRate(rateQuestion(c.binds));
    ASSERT_FALSE(r.error) << r.error->toStdString();
    EXPECT_EQ(metaText(r, "rate_view"), QLatin1String(c.view));
    EXPECT_EQ(metaText(r, "rate_side"), QLatin1String(c.side));
    EXPECT_EQ(metaText(r, "rate_item"), QLatin1String(c.item));
    EXPECT_EQ(metaText(r, "rate_state"), QLatin1String(c.state));
}

// The view must match in its exact case, so "Rate_Trend" falls back to the last rate, while the
// side is trimmed and read without case, so " Purchase " works. The detail "lines" wins over
// whatever view is given. An item bind that is present but empty leads to the top item even beside
// a party; a party without an item bind is taken as the item's name, and "Kaveri Traders" then
// finds no lines.
INSTANTIATE_TEST_SUITE_P(
    RateLensReport, RateLensEntry,
    ::testing::Values(EntryCase{"NoRateBindIsTheTopItemsLastSale", Json::object(), "last_rate", "sales",
                                "Alpha Rice", "<missing>"},
                      EntryCase{"AnotherCaseOfTheViewAnswersLastRate", Json{{"_rate_view", "Rate_Trend"}},
                                "last_rate", "sales", "Alpha Rice", "<missing>"},
                      EntryCase{"APaddedPurchaseSelectsThePurchaseSide", Json{{"_rate_side", " Purchase "}},
                                "last_rate", "purchase", "Alpha Rice", "<missing>"},
                      EntryCase{"TheLinesDetailBeatsBelowBuy",
                                Json{{"_rate_view", "below_buy"}, {"_rate_detail", "lines"}}, "lines",
                                "sales", "Alpha Rice", "<missing>"},
                      EntryCase{"AnEmptyItemBindTakesTheTopItem",
                                Json{{"party", "Kaveri Traders"}, {"_rate_item", ""}}, "last_rate", "sales",
                                "Alpha Rice", "<missing>"},
                      EntryCase{"APartyBindIsTakenAsTheItem", Json{{"party", "Kaveri Traders"}}, "last_rate",
                                "sales", "Kaveri Traders", "no_txn"},
                      EntryCase{"TheSubGroupsSalesCount", Json{{"_rate_item", "Kappa Jowar"}}, "last_rate",
                                "sales", "Kappa Jowar", "<missing>"}),
    [](const auto &info) { return std::string(info.param.name); });

// The item bind wins over the party, and a named item is taken as it stands, without a look at
// whether the books have it. "Item A" is therefore answered with a note and not replaced by the
// top item.
TEST_F(RateLensReport, ANamedItemRunsNoResolvingQuery)
{
    const AskZuvoResult r =
        runRate(rateQuestion(Json{{"_rate_item", "Item A"}, {"party", "Kaveri Traders"}}));
    EXPECT_EQ(metaText(r, "rate_item"), QStringLiteral("Item A"));
    EXPECT_EQ(metaText(r, "rate_state"), QStringLiteral("no_txn"));
    EXPECT_EQ(r.rows,
              Json::array({Json{{"Item", "Item A"}, {"Note", "No sale of \"Item A\" in this period"}}}));
    // the last priced date, then the line query of the item; no top-item query
    ASSERT_EQ(fixtureEngine().lastQueries().size(), 2u);
    // Argument 5 of the line query is the item. The position belongs to this query alone: in the
    // top-item query the same position holds the start date.
    EXPECT_EQ(fixtureEngine().lastQueries()[1].args[5], "Item A");
}

// One question without lines on its side, and the chip that should lead to the other side.
struct NoDataCase
{
    const char *name;
    Json binds;
    // The other side as the meta names it, then the label, the title and the side bind of the
    // single chip.
    const char *otherSide, *label, *title, *chipSide;
};

class RateLensNoData : public RateLensReport, public ::testing::WithParamInterface<NoDataCase>
{
};

// An item without lines on the side asked for, but with some on the other, is not a dead end: the
// answer carries exactly one chip, which asks for the last rate on the side that has them.
TEST_P(RateLensNoData, OffersTheOtherSide)
{
    const NoDataCase &c = GetParam();
    const AskZuvoResult r = runRate(rateQuestion(c.binds));
    EXPECT_EQ(metaText(r, "rate_state"), QStringLiteral("no_txn"));
    EXPECT_EQ(metaText(r, "rate_other_side"), QLatin1String(c.otherSide));
    // Has to be fatal, since the lines below read the first chip.
    ASSERT_EQ(r.related.size(), 1u);
    EXPECT_EQ(r.related[0].label, QString::fromUtf8(c.label));
    EXPECT_EQ(r.related[0].decoded.builtin.title, QString::fromUtf8(c.title));
    EXPECT_EQ(bindOf(r.related[0].decoded, "_rate_side"), QLatin1String(c.chipSide));
    EXPECT_EQ(bindOf(r.related[0].decoded, "_rate_view"), QStringLiteral("last_rate"));
    // The detail and the month of the first question are removed. Had they stayed, the chip would
    // open a line list of one month, in which the other side may have nothing.
    EXPECT_EQ(bindOf(r.related[0].decoded, "_rate_detail"), QStringLiteral("<missing>"));
    EXPECT_EQ(bindOf(r.related[0].decoded, "_rate_month"), QStringLiteral("<missing>"));
}

// Omega Bran is asked on the default sales side and has only purchases. Eta Dal is asked on the
// purchase side with the detail "lines" and the month 202406, so the second case is the one that
// shows both binds being dropped from the chip.
INSTANTIATE_TEST_SUITE_P(RateLensReport, RateLensNoData,
                         ::testing::Values(NoDataCase{"BoughtNeverSold", Json{{"_rate_item", "Omega Bran"}},
                                                      "purchase", "Try the purchase side of Omega Bran",
                                                      "Omega Bran \u00B7 last purchase rate", "purchase"},
                                           NoDataCase{"SoldNeverBought",
                                                      Json{{"_rate_item", "Eta Dal"},
                                                           {"_rate_side", "purchase"},
                                                           {"_rate_detail", "lines"},
                                                           {"_rate_month", "202406"}},
                                                      "sales", "Try the sales side of Eta Dal",
                                                      "Eta Dal \u00B7 last sale rate", "sales"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The year asked for starts on 1 April 2024, one day after the last priced line, so the start
// moves back to twelve months before that line while the end stays. The day is held to 28 at most,
// which turns 31 March 2024 into 28 March 2023.
TEST_F(RateLensReport, APeriodAfterTheLastPricedLineWidensToItsTwelveMonths)
{
    const AskZuvoResult r = runRate(rateQuestion(Json::object()), QStringLiteral("rl-old"));
    ASSERT_FALSE(r.assumptions.isEmpty());
    EXPECT_EQ(r.assumptions[0],
              QStringLiteral("The chosen period has no stock transactions (the books' last priced line is "
                             "31-Mar-2024) \u00B7 showing the last 12 months of data instead (28-Mar-2023 to "
                             "31-Mar-2025)."));
    EXPECT_EQ(metaText(r, "rate_item"), QStringLiteral("Old Wheat"));
    // the order of 1 May 2024 neither stops the widening nor counts as the last sale
    EXPECT_EQ(metaText(r, "last_date"), QStringLiteral("20240331"));
    // The second query finds the top item, and its argument 5 is the start date, so the widened
    // period is already in force when the item is chosen.
    EXPECT_EQ(fixtureEngine().lastQueries()[1].args[5], "20230328");
    // the chips carry the note
    ASSERT_FALSE(r.related.empty());
    EXPECT_EQ(r.related[0].decoded.assumptions.value(0), r.assumptions[0]);
}

// The last priced line falls on the last day of this window. Both ends count as inside, so nothing
// is widened and no note appears.
TEST_F(RateLensReport, APeriodHoldingTheLastPricedLineStays)
{
    const AskZuvoResult r =
        runRate(rateQuestion(Json::object(), "20240301", "20240331"), QStringLiteral("rl-old"));
    EXPECT_TRUE(r.assumptions.filter(QStringLiteral("no stock transactions")).isEmpty());
    EXPECT_EQ(metaText(r, "lines_shown"), QStringLiteral("2"));
}

// Without a priced line there is no date to widen to and no top item to fall back on. The answer
// is still a proper result with one row, a dash for the item, and it has no chip because there is
// no item to offer on the other side.
TEST_F(RateLensReport, BooksWithoutAPricedLineWidenNothingAndHaveNoItem)
{
    const AskZuvoResult r = runRate(rateQuestion(Json::object()), QStringLiteral("rl-none"));
    EXPECT_EQ(r.rows,
              Json::array({Json{{"Item", "\u2014"}, {"Note", "No sale of this item in this period"}}}));
    EXPECT_TRUE(r.related.empty());
    EXPECT_EQ(r.assumptions,
              QStringList({QStringLiteral(
                  "No priced sale lines for this item between 01-Apr-2024 and 31-Mar-2025.")}));
    EXPECT_EQ(r.ui.family, QStringLiteral("rate_margin"));
    EXPECT_EQ(r.ui.title, QStringLiteral("Rate & margin"));
}

// The failure must come back as a result and not as an exception. It keeps the title and the
// family, so the answer can still be shown under its heading, but drops rows, assumptions, chips
// and meta, so nothing half worked out is left in it.
TEST_F(RateLensReport, AStoreWithoutTheBooksTablesGivesTheFailureResult)
{
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    zuvo::waitFor(db->execute(QStringLiteral("DROP TABLE voucher_inventory_entries")));
    AskZuvoDecoded d = rateQuestion(Json{{"_rate_view", "spread_rank"}});
    d.builtin.title = QStringLiteral("My rates");
    const AskZuvoResult r = runRate(d);
    ASSERT_TRUE(r.error);
    EXPECT_TRUE(r.error->startsWith(QLatin1String("Rate lens failed: "))) << r.error->toStdString();
    // SQLite's own wording, which shows that the cause is passed on behind the fixed opening.
    EXPECT_TRUE(r.error->contains(QLatin1String("no such table"))) << r.error->toStdString();
    EXPECT_TRUE(r.rows.empty());
    EXPECT_TRUE(r.assumptions.isEmpty());
    EXPECT_TRUE(r.related.empty());
    EXPECT_EQ(r.meta, Json::object());
    EXPECT_EQ(r.ui.title, QStringLiteral("My rates"));
    EXPECT_EQ(r.ui.family, QStringLiteral("rate_margin"));
}

TEST(RateLensHelpers, MonthsDatesAndRupees)
{
    using R = zuvo::RateLensReport;
    // Both end months count, so April 2024 to March 2025 is 12 and two days of one month are 1. A
    // start after the end would give a negative count and is held at 1; a date too short to hold a
    // month gives 0.
    EXPECT_EQ(R::_rateMonthsBetween(QStringLiteral("20240401"), QStringLiteral("20250331")), 12);
    EXPECT_EQ(R::_rateMonthsBetween(QStringLiteral("20240410"), QStringLiteral("20240420")), 1);
    EXPECT_EQ(R::_rateMonthsBetween(QStringLiteral("20250401"), QStringLiteral("20240331")), 1);
    EXPECT_EQ(R::_rateMonthsBetween(QStringLiteral("2024"), QStringLiteral("20240331")), 0);
    // Goes back twelve months and caps the day at 28, a day that every month has. The 31st becomes
    // the 28th, and the 15th below stays as it is.
    EXPECT_EQ(R::_rateYmdMinusMonths(QStringLiteral("20240331")), QStringLiteral("20230328"));
    EXPECT_EQ(R::_rateYmdMinusMonths(QStringLiteral("20240115")), QStringLiteral("20230115"));
    // Letters in the place of the month are an error and are not read as zero.
    EXPECT_THROW(R::_rateYmdMinusMonths(QStringLiteral("2024AB15")), std::exception);
    // Whole rupees with Indian grouping, the last three digits first and then pairs. Rounding
    // comes before grouping, so 999.5 turns into 1,000 and gets its comma.
    EXPECT_EQ(R::_rateRs(1234567.4), QStringLiteral("\u20B912,34,567"));
    EXPECT_EQ(R::_rateRs(999.5), QStringLiteral("\u20B91,000"));
    // A text that is not a six-digit month is given back unchanged.
    EXPECT_EQ(R::_rateMonthLabel(QStringLiteral("202404")), QStringLiteral("Apr-2024"));
    EXPECT_EQ(R::_rateMonthLabel(QStringLiteral("2024")), QStringLiteral("2024"));
}

// The last rate and the line detail.
TEST_F(RateLensReport, TheLastRateShowsTheFifteenLatestLines)
{
    const AskZuvoResult r = runRate(rateQuestion(Json::object()));
    // Alpha Rice has 20 sale lines in this year, as the line detail shows; this view stops at 15,
    // the latest first.
    ASSERT_EQ(r.rows.size(), 15u);
    EXPECT_EQ(metaText(r, "lines_shown"), QStringLiteral("15"));
    // two lines of 25 Nov: the later row first
    EXPECT_EQ(r.rows[0]["voucher_guid"], "rl-co-v9020");
    EXPECT_EQ(r.rows[1]["voucher_guid"], "rl-co-v9019");
    EXPECT_EQ(project(r.rows, {"Date", "Party", "Qty", "Unit", "Rate", "Value"})[0],
              QStringLiteral("25-Nov-2024|Asha Traders|10|Nos|150|1500"));
    // The last rate is that of the first row, so it depends on the order checked above.
    EXPECT_EQ(metaText(r, "last_rate"), QStringLiteral("150"));
    EXPECT_EQ(metaText(r, "last_date"), QStringLiteral("20241125"));
    EXPECT_EQ(metaText(r, "rate_min"), QStringLiteral("100"));
    EXPECT_EQ(metaText(r, "rate_max"), QStringLiteral("150"));
    EXPECT_EQ(labels(r), QStringList({QStringLiteral("12 months of Alpha Rice's rate trend"),
                                      QStringLiteral("All sale lines of Alpha Rice"),
                                      QStringLiteral("Where you earn your spread \u00B7 item-wise")}));
    EXPECT_EQ(r.related[0].decoded.builtin.title,
              QStringLiteral("Alpha Rice \u00B7 is the sales rate rising or falling?"));
    EXPECT_EQ(bindOf(r.related[1].decoded, "_rate_detail"), QStringLiteral("lines"));
    // The ranking covers all items, so its chip must not carry the item on. The two chips before
    // it stay with Alpha Rice.
    EXPECT_EQ(bindOf(r.related[2].decoded, "_rate_item"), QStringLiteral("<missing>"));
}

// One question for the line detail with its rows and the figures that the meta gives for all of
// its lines.
struct LinesCase
{
    const char *name;
    Json binds;
    QStringList rows; // Date|Party|Qty|Unit|Rate|Value, the TOTAL row last
    // Meta values as text. The average is the total value over the total quantity, and the month
    // is given as a label such as "Apr-2024".
    const char *linesN, *value, *avg, *singleUnit, *month;
};

class RateLensLines : public RateLensReport, public ::testing::WithParamInterface<LinesCase>
{
};

// Each case is asked with the detail "lines" added to its own binds, so the list below names only
// what differs.
TEST_P(RateLensLines, ListEveryLineAndTheirTotal)
{
    const LinesCase &c = GetParam();
    Json binds = c.binds;
    binds["_rate_detail"] = "lines";
    const AskZuvoResult r = runRate(rateQuestion(binds));
    QStringList rows = project(r.rows, {"Date", "Party", "Qty", "Unit", "Rate", "Value"});
    // A case that gives a single row wants just the total compared, which keeps the twenty lines
    // of Alpha Rice out of the list. A case with one line would need two rows here, the line and
    // its total.
    if (c.rows.size() == 1) // only the TOTAL row is compared
        rows = rows.mid(rows.size() - 1);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(metaText(r, "lines_n"), QLatin1String(c.linesN));
    EXPECT_EQ(metaText(r, "lines_value"), QLatin1String(c.value));
    EXPECT_EQ(metaText(r, "lines_avg"), QLatin1String(c.avg));
    EXPECT_EQ(metaText(r, "single_unit"), QLatin1String(c.singleUnit));
    EXPECT_EQ(metaText(r, "lines_month"), QLatin1String(c.month));
}

// Averages are weighted by quantity. Beta Oil's credit note has -2 and -100, whose quotient is
// again 50, and it brings the total down to 400 over 8. Gamma Salt's line with quantity 0 has no
// rate of its own, but its 300 counts in 1900 / 15 = 126.67. Delta Sugar is sold in Nos and Box,
// so its total row leaves out quantity, unit and rate, while the meta still gives 2200 / 12 =
// 183.33 with single_unit false to tell that it mixes units. A month that is not six digits is
// ignored.
INSTANTIATE_TEST_SUITE_P(
    RateLensReport, RateLensLines,
    ::testing::Values(LinesCase{"AllTwentyLines",
                                Json::object(),
                                {QStringLiteral("TOTAL|20 lines|200|Nos|112.5|22500")},
                                "20",
                                "22500",
                                "112.5",
                                "true",
                                "<missing>"},
                      LinesCase{"OneMonth",
                                Json{{"_rate_month", "202404"}},
                                {QStringLiteral("24-Apr-2024|Asha Traders|10|Nos|100|1000"),
                                 QStringLiteral("12-Apr-2024|Asha Traders|10|Nos|100|1000"),
                                 QStringLiteral("03-Apr-2024|Asha Traders|10|Nos|100|1000"),
                                 QStringLiteral("TOTAL|3 lines|30|Nos|100|3000")},
                                "3",
                                "3000",
                                "100",
                                "true",
                                "Apr-2024"},
                      LinesCase{"AMonthWithADashIsIgnored",
                                Json{{"_rate_month", "2024-04"}},
                                {QStringLiteral("TOTAL|20 lines|200|Nos|112.5|22500")},
                                "20",
                                "22500",
                                "112.5",
                                "true",
                                "<missing>"},
                      LinesCase{"ACreditNoteIsNegativeWithAPositiveRate",
                                Json{{"_rate_item", "Beta Oil"}},
                                {QStringLiteral("15-May-2024|Asha Traders|-2|Nos|50|-100"),
                                 QStringLiteral("10-May-2024|Asha Traders|10|Nos|50|500"),
                                 QStringLiteral("TOTAL|2 lines|8|Nos|50|400")},
                                "2",
                                "400",
                                "50",
                                "true",
                                "<missing>"},
                      LinesCase{"ALineWithoutANumberHasNoRate",
                                Json{{"_rate_item", "Gamma Salt"}},
                                {QStringLiteral("03-Jun-2024|Asha Traders|0|Nos|null|300"),
                                 QStringLiteral("02-Jun-2024|Asha Traders|5|Nos|120|600"),
                                 QStringLiteral("01-Jun-2024|Bharat Stores|10|Nos|100|1000"),
                                 QStringLiteral("TOTAL|3 lines|15|Nos|126.67|1900")},
                                "3",
                                "1900",
                                "126.67",
                                "true",
                                "<missing>"},
                      LinesCase{"TwoUnitsHaveNoTotalQtyOrRate",
                                Json{{"_rate_item", "Delta Sugar"}},
                                {QStringLiteral("TOTAL|2 lines|null||null|2200")},
                                "2",
                                "2200",
                                "183.33",
                                "false",
                                "<missing>"},
                      LinesCase{"AVoucherWithoutAParty",
                                Json{{"_rate_month", "202406"}},
                                {QStringLiteral("19-Jun-2024|Asha Traders|10|Nos|100|1000"),
                                 QStringLiteral("05-Jun-2024|(no party)|10|Nos|100|1000"),
                                 QStringLiteral("TOTAL|2 lines|20|Nos|100|2000")},
                                "2",
                                "2000",
                                "100",
                                "true",
                                "Jun-2024"}),
    [](const auto &info) { return std::string(info.param.name); });

// The latest line has a value but no quantity. It would pull the lowest rate to 0 if it took part
// in the range, so the range comes from the two lines at 100 and 120.
TEST_F(RateLensReport, TheLineWithoutANumberLeavesTheRateRangeAlone)
{
    const AskZuvoResult r = runRate(rateQuestion(Json{{"_rate_item", "Gamma Salt"}}));
    EXPECT_EQ(metaText(r, "rate_min"), QStringLiteral("100"));
    EXPECT_EQ(metaText(r, "rate_max"), QStringLiteral("120"));
    // The last rate still belongs to that latest line and is given as 0, where its row shows null.
    EXPECT_EQ(metaText(r, "last_rate"), QStringLiteral("0"));
}

// The trend.
struct TrendCase
{
    // One item's trend, again named by a text that ends up in the test's name.
    const char *name;
    const char *item;
    // The months that have an average, oldest first. A month without one is absent from the list,
    // not given as zero.
    QStringList months; // Month=Avg Rate
    // Meta values as text: the averages of the recent and the earlier months, the change between
    // them in percent, whether there are too few months to judge, and the month that stands out,
    // if one does.
    const char *recent, *prior, *drift, *tooThin, *volatileMonth;
};

class RateLensTrend : public RateLensReport, public ::testing::WithParamInterface<TrendCase>
{
};

// The number of months in the meta must equal the number of rows, so a month left out of the list
// is not counted either.
TEST_P(RateLensTrend, MonthlyAveragesAndTheirDrift)
{
    const TrendCase &c = GetParam();
    const AskZuvoResult r = runRate(rateQuestion(Json{{"_rate_view", "rate_trend"}, {"_rate_item", c.item}}));
    EXPECT_EQ(pairs(r.rows, "Month", "Avg Rate"), c.months);
    EXPECT_EQ(metaText(r, "months_n"), QString::number(c.months.size()));
    EXPECT_EQ(metaText(r, "recent_avg"), QLatin1String(c.recent));
    EXPECT_EQ(metaText(r, "prior_avg"), QLatin1String(c.prior));
    EXPECT_EQ(metaText(r, "drift_pct"), QLatin1String(c.drift));
    EXPECT_EQ(metaText(r, "too_thin"), QLatin1String(c.tooThin));
    EXPECT_EQ(metaText(r, "volatile_month"), QLatin1String(c.volatileMonth));
    EXPECT_EQ(r.ui.format, QStringLiteral("line"));
}

// The last three months are compared with those before them. Alpha Rice's September to November
// gives 11500 / 90 = 127.78, weighted by quantity; the plain mean of 100, 100 and 150 would be
// 116.67. Against 100 that is a drift of 27.78 percent. Theta Ghee has only two earlier months,
// and 120 against 100 is 20 percent. Two months are too thin; three are enough, but leave nothing
// earlier, so prior and drift are 0. Iota Tea's May cancels out, has no quantity to divide by and
// is left out.
INSTANTIATE_TEST_SUITE_P(RateLensReport, RateLensTrend,
                         ::testing::Values(TrendCase{"TheEighthMonthIsVolatile",
                                                     "Alpha Rice",
                                                     {"Apr-2024=100", "May-2024=100", "Jun-2024=100",
                                                      "Jul-2024=100", "Aug-2024=100", "Sep-2024=100",
                                                      "Oct-2024=100", "Nov-2024=150"},
                                                     "127.78",
                                                     "100",
                                                     "27.78",
                                                     "false",
                                                     "Nov-2024"},
                                           TrendCase{"TwoMonthsAreTooThin",
                                                     "Eta Dal",
                                                     {"Jun-2024=100", "Jul-2024=110"},
                                                     "105",
                                                     "0",
                                                     "0",
                                                     "true",
                                                     "<missing>"},
                                           TrendCase{"FiveMonthsCompareWithTheFirstTwo",
                                                     "Theta Ghee",
                                                     {"Apr-2024=100", "May-2024=100", "Jun-2024=120",
                                                      "Jul-2024=120", "Aug-2024=120"},
                                                     "120",
                                                     "100",
                                                     "20",
                                                     "false",
                                                     "<missing>"},
                                           TrendCase{"ACancellingMonthIsAbsent",
                                                     "Iota Tea",
                                                     {"Apr-2024=100", "Jun-2024=100", "Jul-2024=100"},
                                                     "100",
                                                     "0",
                                                     "0",
                                                     "false",
                                                     "<missing>"}),
                         [](const auto &info) { return std::string(info.param.name); });

// The first chip promises a count and an average in its label, so the test runs that chip and
// checks that the list behind it holds the same five lines.
TEST_F(RateLensReport, TheTrendsChipsOpenTheLastMonthsLines)
{
    const AskZuvoResult r = runRate(rateQuestion(Json{{"_rate_view", "rate_trend"}}));
    EXPECT_EQ(labels(r), QStringList({QStringLiteral("Nov-2024's 5 sale lines ; avg \u20B9150"),
                                      QStringLiteral("Last sale rate for Alpha Rice \u00B7 who and when"),
                                      QStringLiteral("Items selling below buying rate")}));
    // A reference into the result, which therefore has to stay alive until the chip has been run.
    const AskZuvoDecoded &month = r.related[0].decoded;
    EXPECT_EQ(bindOf(month, "_rate_detail"), QStringLiteral("lines"));
    // The bind carries the month as six digits, while the label shows it as "Nov-2024". The line
    // detail ignores a month in another form, so passing the label on would list every month.
    EXPECT_EQ(bindOf(month, "_rate_month"), QStringLiteral("202411"));
    const AskZuvoResult lines = runRate(month);
    EXPECT_EQ(metaText(lines, "lines_n"), QStringLiteral("5"));
    EXPECT_EQ(metaText(lines, "lines_month"), QStringLiteral("Nov-2024"));
    EXPECT_EQ(metaText(r, "last_month"), QStringLiteral("Nov-2024"));
}

// One average over pieces and boxes, 2200 / 12, would mean nothing, so the trend gives way to one
// row for each unit: 1000 / 10 = 100 for Nos and 1200 / 2 = 600 for Box. With no months to draw,
// the format is a table and not a line.
TEST_F(RateLensReport, TwoUnitsGiveThePerUnitSplit)
{
    const AskZuvoResult r =
        runRate(rateQuestion(Json{{"_rate_view", "rate_trend"}, {"_rate_item", "Delta Sugar"}}));
    EXPECT_EQ(project(r.rows, {"Unit", "Qty", "Avg Rate", "Value"}),
              QStringList({QStringLiteral("Nos|10|100|1000"), QStringLiteral("Box|2|600|1200")}));
    EXPECT_EQ(metaText(r, "rate_state"), QStringLiteral("mixed_unit"));
    EXPECT_EQ(metaText(r, "units"), QStringLiteral("Nos & Box"));
    EXPECT_TRUE(r.related.empty());
    EXPECT_EQ(r.ui.format, QStringLiteral("table"));
}

// One rule has to hold in every view, so each is asked in turn. An order let through would move
// the last date, the total value, the purchase average or the spread, depending on the view that
// counted it.
TEST_F(RateLensReport, OrdersAndNotesWithValuesCountInNoView)
{
    const AskZuvoResult last = runRate(rateQuestion(Json::object()));
    EXPECT_EQ(metaText(last, "last_date"), QStringLiteral("20241125"));
    const AskZuvoResult lines = runRate(rateQuestion(Json{{"_rate_detail", "lines"}}));
    EXPECT_EQ(metaText(lines, "lines_value"), QStringLiteral("22500"));
    const AskZuvoResult bought =
        runRate(rateQuestion(Json{{"_rate_detail", "lines"}, {"_rate_side", "purchase"}}));
    // The purchase side needs its own check, as it has a single line at 80 and any further
    // document would change both the count and the average.
    EXPECT_EQ(metaText(bought, "lines_n"), QStringLiteral("1"));
    EXPECT_EQ(metaText(bought, "lines_avg"), QStringLiteral("80"));
    const AskZuvoResult trend = runRate(rateQuestion(Json{{"_rate_view", "rate_trend"}}));
    EXPECT_EQ(metaText(trend, "last_avg"), QStringLiteral("150"));
    const AskZuvoResult rank = runRate(rateQuestion(Json{{"_rate_view", "spread_rank"}}));
    EXPECT_EQ(metaText(rank, "top_item"), QStringLiteral("Alpha Rice"));
    EXPECT_EQ(metaText(rank, "top_spread"), QStringLiteral("6500")); // 200 Nos at 112.5 against 80
}

// The pairing and the two item-wise views, each window holding its own items.
TEST_F(RateLensReport, BelowBuySectionsAndTheItemsThatCannotBeCompared)
{
    // This window of April 2022 holds only the items made for the comparison. Pair 95 sells at 95
    // against 100 and is below buy; Pair 104 is still thin, while Pair 105 already counts as
    // healthy.
    const AskZuvoResult r = runRate(rateQuestion(Json{{"_rate_view", "below_buy"}}, "20220401", "20220430"));
    EXPECT_EQ(project(r.rows, {"Section", "Item"}),
              QStringList({QStringLiteral("Selling below buy|Pair 95"),
                           QStringLiteral("Thin spread|Pair Neg004"), QStringLiteral("Thin spread|Pair 104"),
                           QStringLiteral("Healthy|Pair 105"), QStringLiteral("Healthy|Pair Nos")}));
    EXPECT_EQ(project(r.rows, {"Avg Sell", "Avg Buy", "Spread", "Spread %", "Qty Sold", "Unit", "Note"})[0],
              QStringLiteral("95|100|-5|-5|10|Nos|"));
    // The whole meta is compared, so an extra or a lost key fails as well. The five paired items
    // are the 1 + 2 + 2 of the sections; the one-sided and the mixed items are only counted. The
    // value sold below buy is 10 pieces at 95, 950.
    EXPECT_EQ(r.meta, (Json{{"rate_view", "below_buy"},
                            {"below_count", 1},
                            {"below_value", 950.0},
                            {"thin_count", 2},
                            {"healthy_count", 2},
                            {"one_sided", 1},
                            {"mixed", 3},
                            {"paired", 5},
                            {"worst_item", "Pair 95"},
                            {"worst_under", 5.0},
                            {"worst_unit", "Nos"}}));
    EXPECT_EQ(labels(r), QStringList({QStringLiteral("Where you earn your spread \u00B7 item-wise"),
                                      QStringLiteral("Pair 95 \u00B7 the sale lines"),
                                      QStringLiteral("Pair 95 \u00B7 the purchase lines")}));
    // Both line chips carry the same item and detail, so the side is what tells the purchase lines
    // from the sale lines.
    EXPECT_EQ(bindOf(r.related[2].decoded, "_rate_side"), QStringLiteral("purchase"));
    EXPECT_EQ(bindOf(r.related[2].decoded, "_rate_detail"), QStringLiteral("lines"));
    EXPECT_EQ(
        r.assumptions.mid(1),
        QStringList({QStringLiteral("1 item traded on only one side (bought-not-sold or sold-not-bought) "
                                    "\u00B7 excluded, nothing to compare."),
                     QStringLiteral("3 items skipped: more than one unit, or a unit mismatch between buy and "
                                    "sell (E-3).")}));
    EXPECT_TRUE(r.assumptions[0].startsWith(
        QStringLiteral("Indicative average-rate compare over 01-Apr-2022 to 30-Apr-2022: ")));
    // the chip opens the worst item's sale lines over the same window
    const AskZuvoResult lines = runRate(r.related[1].decoded);
    // No date is given here. The average of 95 comes out only if the chip brought the window of
    // April 2022 along, since runRate() passes a later year.
    EXPECT_EQ(metaText(lines, "lines_avg"), QStringLiteral("95"));
}

// Ten healthy items are listed and the other two are folded into one row, which makes 11. That row
// gives no average or quantity, as it stands for different items, and its note carries the sum of
// their sales.
TEST_F(RateLensReport, TwelveHealthyItemsShowTenAndTheRest)
{
    const AskZuvoResult r = runRate(rateQuestion(Json{{"_rate_view", "below_buy"}}, "20220501", "20220531"));
    ASSERT_EQ(r.rows.size(), 11u);
    EXPECT_EQ(r.rows[0]["Item"], "Healthy 12");
    EXPECT_EQ(r.rows[9]["Item"], "Healthy 03");
    EXPECT_EQ(project(r.rows, {"Section", "Item", "Avg Sell", "Qty Sold", "Unit", "Note"})[10],
              QStringLiteral("Healthy|Others (2)|null|null||\u20B93,000 of sales, all above buy"));
    EXPECT_EQ(metaText(r, "healthy_count"), QStringLiteral("12"));
    EXPECT_EQ(metaText(r, "one_sided"), QStringLiteral("1"));
    EXPECT_EQ(metaText(r, "mixed"), QStringLiteral("1")); // the blank unit
    // Nothing sells below buy, so there is no worst item, and the two chips that would open its
    // lines are gone too.
    EXPECT_EQ(metaText(r, "worst_item"), QStringLiteral("<missing>"));
    EXPECT_EQ(labels(r), QStringList({QStringLiteral("Where you earn your spread \u00B7 item-wise")}));
}

TEST_F(RateLensReport, TwentyEarningItemsShowFifteenTheRestAndTheTotals)
{
    const AskZuvoResult r =
        runRate(rateQuestion(Json{{"_rate_view", "spread_rank"}}, "20220601", "20220630"));
    const QStringList rows =
        project(r.rows, {"Section", "Item", "Spread \u20B9", "Spread/unit", "Sell Value"});
    // Fifteen items, the row for the rest, the total, two items under water and their total make
    // 20. The check is fatal because the next lines read fixed positions.
    ASSERT_EQ(rows.size(), 20);
    EXPECT_EQ(rows[0], QStringLiteral("Earning a spread|Earn 20|2000|200|3000"));
    EXPECT_EQ(rows[14], QStringLiteral("Earning a spread|Earn 06|600|60|1600"));
    // The spreads go from 100 to 2000 in steps of 100, so the five left out add up to 1500 and all
    // twenty to 21000. The total covers the folded items too, not just the listed ones. The second
    // section shows its losses as positive amounts, 50 + 100 = 150.
    EXPECT_EQ(rows.mid(15),
              QStringList({QStringLiteral("Earning a spread|Others (5)|1500|null|6500"),
                           QStringLiteral("Earning a spread|TOTAL (earning)|21000|null|41000"),
                           QStringLiteral("Underwater (sells under buy)|Under 95|50|5|950"),
                           QStringLiteral("Underwater (sells under buy)|Under 90|100|10|900"),
                           QStringLiteral("Underwater (sells under buy)|TOTAL (underwater)|150|null|1850")}));
    // The overall spread takes the losses off again, 21000 - 150 = 20850, and the item count
    // covers both sections, 20 + 2.
    EXPECT_EQ(r.meta, (Json{{"rate_view", "spread_rank"},
                            {"item_count", 22},
                            {"neg_count", 2},
                            {"total_spread", 20850.0},
                            {"one_sided", 0},
                            {"mixed", 0},
                            {"all_zero", false},
                            {"top_item", "Earn 20"},
                            {"top_spread", 2000.0},
                            {"top_perunit", 200.0},
                            {"top_qty", 10.0},
                            {"top_unit", "Nos"}}));
    EXPECT_EQ(labels(r), QStringList({QStringLiteral("Items selling below buying rate"),
                                      QStringLiteral("Earn 20 \u00B7 the sale lines"),
                                      QStringLiteral("Earn 20 \u00B7 the purchase lines")}));
    EXPECT_EQ(r.assumptions.mid(1),
              QStringList({QStringLiteral("2 items carry a negative spread (sold below buy) "
                                          "\u00B7 they pull the total down.")}));
}

// The sign alone picks the section, so a tiny loss still goes under water and counts as negative.
// The flag all_zero is separate from that: it tells that none of the spreads is worth ranking,
// though the total of -0.01 is not exactly zero.
TEST_F(RateLensReport, SpreadsWithinHalfARupeeAreAllZero)
{
    const AskZuvoResult r =
        runRate(rateQuestion(Json{{"_rate_view", "spread_rank"}}, "20220701", "20220731"));
    EXPECT_EQ(project(r.rows, {"Section", "Item"}),
              QStringList({QStringLiteral("Earning a spread|Zero 004"),
                           QStringLiteral("Earning a spread|TOTAL (earning)"),
                           QStringLiteral("Underwater (sells under buy)|Zero 006"),
                           QStringLiteral("Underwater (sells under buy)|TOTAL (underwater)")}));
    EXPECT_EQ(metaText(r, "neg_count"), QStringLiteral("1"));
    EXPECT_EQ(metaText(r, "all_zero"), QStringLiteral("true"));
    EXPECT_EQ(metaText(r, "total_spread"), QStringLiteral("-0.01"));
}

// Both views answer with one explaining row and not with an empty list. The two rows differ in
// shape: the comparison names a section, "No comparison", while the ranking's row has no section
// at all.
TEST_F(RateLensReport, NoPairedItemGivesTheSingleRowOfEachView)
{
    const AskZuvoResult below =
        runRate(rateQuestion(Json{{"_rate_view", "below_buy"}}, "20220801", "20220831"));
    EXPECT_EQ(project(below.rows, {"Section", "Item", "Avg Sell", "Unit", "Note"}),
              QStringList(
                  {QStringLiteral("No comparison|No item bought and sold|null||Nothing traded on both sides "
                                  "in a shared unit")}));
    EXPECT_EQ(metaText(below, "paired"), QStringLiteral("0"));
    EXPECT_EQ(metaText(below, "worst_item"), QStringLiteral("<missing>"));
    EXPECT_EQ(labels(below), QStringList({QStringLiteral("Where you earn your spread \u00B7 item-wise")}));
    const AskZuvoResult rank =
        runRate(rateQuestion(Json{{"_rate_view", "spread_rank"}}, "20220801", "20220831"));
    EXPECT_EQ(project(rank.rows, {"Section", "Item", "Spread \u20B9", "Unit", "Sell Value"}),
              QStringList({QStringLiteral("<missing>|No item bought and sold|null||null")}));
    EXPECT_EQ(metaText(rank, "item_count"), QStringLiteral("0"));
    // True with no item as well, so a reader has to look at item_count to tell an empty ranking
    // from one with spreads near zero.
    EXPECT_EQ(metaText(rank, "all_zero"), QStringLiteral("true"));
    EXPECT_EQ(metaText(rank, "top_item"), QStringLiteral("<missing>"));
    EXPECT_EQ(labels(rank), QStringList({QStringLiteral("Items selling below buying rate")}));
    EXPECT_EQ(rank.assumptions.mid(1),
              QStringList({QStringLiteral("1 item not ranked (one-sided or mixed-unit).")}));
}

TEST(RateLensPairs, ANegativeBuyingRateCanBeBelowBuyAndHealthy)
{
    // A pair made by hand, so the rule can be tried with a rate that the fixture's books do not
    // need to hold. Fields that are not set here keep their defaults.
    RatePair p;
    p.item = QStringLiteral("Odd");
    p.unit = QStringLiteral("Nos");
    p.avgSell = -10.2;
    p.avgBuy = -10;
    p.spread = -0.2;
    // Called directly, without a company or a query; the two zeros are the counts of one-sided and
    // mixed items. The sections are judged one by one and not as alternatives. With a negative
    // buying rate, a bound above it by a percentage lies lower than the rate itself: 1.05 times
    // -10 is -10.5, so -10.2 is under the buying rate and yet over that bound.
    const AskZuvoResult r = zuvo::RateLensReport::_rateBelowBuy(
        AskZuvoDecoded(), {p}, 0, 0, QStringLiteral("20240401"), QStringLiteral("20250331"));
    EXPECT_EQ(project(r.rows, {"Section", "Item"}),
              QStringList({QStringLiteral("Selling below buy|Odd"), QStringLiteral("Healthy|Odd")}));
}

TEST(RateLensPairs, EachItemIsPairedOneSidedOrMixed)
{
    // Builds a row as the grouped query would give it, one for each item and unit, with the value
    // before the quantity.
    const auto row = [](const char *item, const char *unit, double value, double qty) {
        return Json{{"item", item}, {"unit", unit}, {"value", value}, {"qty", qty}};
    };
    const Json sales = Json::array({row("Nos both", "Nos", 1000, 10), row("Box bought", "Nos", 1000, 10),
                                    row("Two units", "Nos", 1000, 10), row("Two units", "Box", 600, 2),
                                    row("Sold only", "Nos", 500, 5), row("Blank", "", 500, 5)});
    const Json purchases = Json::array({row("Nos both", "Nos", 800, 10), row("Box bought", "Box", 800, 1),
                                        row("Two units", "Nos", 800, 10), row("Blank", "Nos", 400, 5),
                                        row("Cancelled", "Nos", 100, 0), row("Bought only", "Nos", 700, 10)});
    // An item is paired only if each side has one and the same unit. "Two units" is out although
    // both sides have Nos, because its sales also come in Box. "Cancelled" has no sale but counts
    // as mixed and not as one-sided, since its quantity of 0 gives no rate.
    const RatePairing p = zuvo::RateLensReport::_ratePair(sales, purchases);
    ASSERT_EQ(p.paired.size(), 1u);
    EXPECT_EQ(p.paired[0].item, QStringLiteral("Nos both"));
    // Sold at 1000 / 10 = 100 and bought at 800 / 10 = 80, the spread is 20 on each of the 10
    // sold, which is 200, or 25 percent of the buying rate.
    EXPECT_DOUBLE_EQ(p.paired[0].spreadRs, 200);
    EXPECT_DOUBLE_EQ(p.paired[0].spreadPct, 25);
    EXPECT_EQ(p.oneSided, 2); // sold only, bought only
    EXPECT_EQ(p.mixed, 4);    // box bought, two units, blank, cancelled
}

TEST_F(RateLensReport, EachViewComposesAsTheRateFamily)
{
    // Spans three years, so that the windows of 2022 and the year of Alpha Rice both fall within
    // it.
    const ComposeContext ctx{QStringLiteral("20220401"),
                             QStringLiteral("20250331"),
                             QStringLiteral("20250331"),
                             QStringLiteral("20250331"),
                             QString(),
                             QString()};
    // One question for each shape of result, the answer without lines among them, since that one
    // has to come with a headline too. The name is only used to tell which view failed.
    const std::vector<std::pair<const char *, Json>> views = {
        {"last_rate", Json::object()},
        {"lines", Json{{"_rate_detail", "lines"}}},
        {"rate_trend", Json{{"_rate_view", "rate_trend"}}},
        {"below_buy", Json{{"_rate_view", "below_buy"}}},
        {"spread_rank", Json{{"_rate_view", "spread_rank"}}},
        {"no_txn", Json{{"_rate_item", "Omega Bran"}}}};
    for (const auto &[name, binds] : views) {
        // The question is kept, because the composer needs the same one that produced the result.
        const AskZuvoDecoded d = rateQuestion(binds, "20220401", "20250331");
        const AskZuvoResult r = runRate(d);
        ASSERT_FALSE(r.error) << name;
        const ComposedAnswer a = composeAnswer(r, d, ctx);
        EXPECT_EQ(a.kind, QStringLiteral("rate_margin")) << name;
        EXPECT_FALSE(a.caption.isEmpty()) << name;
        EXPECT_FALSE(a.headline.isEmpty()) << name;
    }
}

} // namespace zuvo::test
