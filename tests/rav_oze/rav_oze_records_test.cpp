// The run context's period getters, `_b`, copyWith, the text form of values, the age bands and
// the pincode lookup.

#include "models/ask/ask_zuvo_pincode_db.h"
#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/rav_oze_question.h"
#include "reports/ageing/rav_oze_age_bands.h"
#include "support/test_env.h"
#include "utils/wait_for.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zuvo {
namespace {

// A reference date and the seven dates expected from it. All are strings filled by position, so a
// new row has to keep the order of the fields below.
struct GetterCase
{
    const char *reference;
    const char *thisWeek, *lastWeekStart, *lastWeekEnd, *thisMonth, *lastMonthStart, *lastMonthEnd,
        *yesterday;
};

class RavOzeCtxTest : public ::testing::TestWithParam<GetterCase>
{
};

TEST_P(RavOzeCtxTest, GettersFollowTheReferenceDate)
{
    const GetterCase &c = GetParam();
    // The year start is the same for each row, even where it lies after the reference, as with
    // 20250105. The seven getters checked here must therefore work from the reference alone.
    RavOzeCtx ctx{"g", "Co", "20250401", QString::fromLatin1(c.reference), ""};
    // Weeks run from Monday to Sunday. Sunday 5 January 2025 still belongs to the week that began
    // on 30 December 2024, so last week is 23 to 29 December.
    EXPECT_EQ(ctx.thisWeekStartYmd(), c.thisWeek);
    EXPECT_EQ(ctx.lastWeekStartYmd(), c.lastWeekStart);
    EXPECT_EQ(ctx.lastWeekEndYmd(), c.lastWeekEnd);
    EXPECT_EQ(ctx.thisMonthStartYmd(), c.thisMonth);
    EXPECT_EQ(ctx.lastMonthStartYmd(), c.lastMonthStart);
    EXPECT_EQ(ctx.lastMonthEndYmd(), c.lastMonthEnd);
    EXPECT_EQ(ctx.yesterdayYmd(), c.yesterday);
}

INSTANTIATE_TEST_SUITE_P(References, RavOzeCtxTest,
                         ::testing::Values(
                             // A Wednesday.
                             GetterCase{"20250716", "20250714", "20250707", "20250713", "20250701",
                                        "20250601", "20250630", "20250715"},
                             // A Sunday, across the year end.
                             GetterCase{"20250105", "20241230", "20241223", "20241229", "20250101",
                                        "20241201", "20241231", "20250104"},
                             // A leap year's first of March (a Friday).
                             GetterCase{"20240301", "20240226", "20240219", "20240225", "20240301",
                                        "20240201", "20240229", "20240229"},
                             // A Monday is its own week start.
                             GetterCase{"20250714", "20250714", "20250707", "20250713", "20250701",
                                        "20250601", "20250630", "20250713"}));

TEST(RavOzeCtxFyTest, PreviousFinancialYearAndStrictReference)
{
    RavOzeCtx ctx{"g", "Co", "20250401", "20250716", ""};
    // Both dates come from the year start and not from the reference: 20250401 gives a previous
    // year that starts on 20240401 and ends on 20250331.
    EXPECT_EQ(ctx.prevFyStartYmd(), "20240401");
    EXPECT_EQ(ctx.prevFyEndYmd(), "20250331");
    ctx.referenceYmd = QStringLiteral("2025071");
    // A reference of seven characters, or one with letters in it, throws instead of giving a date
    // that looks plausible.
    EXPECT_THROW(ctx.thisWeekStartYmd(), std::invalid_argument);
    ctx.referenceYmd = QStringLiteral("2025ab16");
    EXPECT_THROW(ctx.yesterdayYmd(), std::invalid_argument);
    ctx.fyStartYmd = QStringLiteral("abcd0401");
    // The year start is read less strictly than the reference: a year that is not a number counts
    // as 0 and is not padded, so "0" followed by "0331" gives five characters and no exception.
    EXPECT_EQ(ctx.prevFyEndYmd(), "00331");
}

TEST(AskRecordsTest, BuilderDefaultsAndCopies)
{
    const AskZuvoDecoded d = _b(QStringLiteral("stock_valuation"), {.binds = Json{{"_stock_view", "total"}}});
    EXPECT_EQ(d.builtin.reportKey, "stock_valuation");
    // These are optional values, so the test is whether they are present at all; a present but
    // empty text would count as set.
    EXPECT_FALSE(d.builtin.fromDate || d.builtin.toDate || d.builtin.topN || d.builtin.paymentReceipt);
    EXPECT_TRUE(d.builtin.title.isEmpty() && d.ui.basis.isEmpty() && d.builtin.entityKey.isEmpty());
    EXPECT_EQ(d.ui.format, "table");
    EXPECT_EQ(d.copyWith(), d);

    AskZuvoBuiltinSpec spec = d.builtin;
    spec.fromDate = QStringLiteral("20240401");
    spec.compareLabel1 = QStringLiteral("This");
    spec.topN = 10;
    spec.paymentReceipt =
        AskZuvoPaymentReceiptSpec{"receipt", "summary", "month", "", "desc", "", "Sundry Debtors"};
    const AskZuvoBuiltinSpec taxable = spec.copyWith({.valueBasis = QStringLiteral("taxable")});
    EXPECT_EQ(taxable.valueBasis, "taxable");
    // Putting the one changed field back must give the original again, which shows that copyWith
    // carried over the dates, labels, limit and payment spec set above.
    EXPECT_EQ(taxable.copyWith({.valueBasis = spec.valueBasis}), spec);
    // Passing an empty optional clears the date, while leaving the argument out keeps it. The two
    // must stay distinct, or a caller could never remove a date.
    EXPECT_EQ(spec.copyWith({.fromDate = OptionalText()}).fromDate, std::nullopt);
    EXPECT_EQ(spec.paymentReceipt->copyWith(QStringLiteral("class_group")).counterpartyGroup,
              "Sundry Debtors");

    AskZuvoDecoded changed = d.copyWith({.binds = Json{{"party", "A"}}});
    EXPECT_EQ(d.binds, (Json{{"_stock_view", "total"}})); // the original keeps its binds
    EXPECT_EQ(changed.builtin, d.builtin);
    EXPECT_EQ(textForm(AskZuvoKind::builtin), "AskZuvoKind.builtin");
    EXPECT_EQ(textForm(RavOzeFamily::expense), "RavOzeFamily.expense");
}

TEST(JsonTextFormTest, QuotesEveryValueKind)
{
    // A whole number held as a double keeps its ".0", so 25 and 25.0 remain distinguishable.
    // Despite the test's name, strings come out without quotation marks, also inside lists and
    // objects.
    const std::pair<Json, const char *> cases[] = {
        {Json("A"), "A"},        {Json(25), "25"},
        {Json(25.0), "25.0"},    {Json(0.1), "0.1"},
        {Json(-2.5), "-2.5"},    {Json(true), "true"},
        {Json(nullptr), "null"}, {Json::array({"B", "C"}), "[B, C]"},
        {Json::array(), "[]"},   {Json{{"a", 1}, {"b", Json::array({2.0})}}, "{a: 1, b: [2.0]}"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(json::textForm(value), QString::fromUtf8(expected)) << value.dump();
}

// Terms in days with the band edges, labels and flip index they must lead to. In these rows the
// flip is the first band that starts at 90 days or later and not before the terms end: for 45 days
// that is "90-120" at index 3, for 100 days "100-120" at index 1.
struct BandCase
{
    int terms;
    std::vector<int> edges;
    QStringList labels;
    int flip;
};

class RavOzeAgeBandsTest : public ::testing::TestWithParam<BandCase>
{
};

TEST_P(RavOzeAgeBandsTest, BillDateBandsFitTheTerms)
{
    const BandCase &c = GetParam();
    EXPECT_EQ(RavOzeAgeBands::dynamicEdges(c.terms), c.edges);
    const AgeBandVocab v = RavOzeAgeBands::vocabFor(QStringLiteral("bill_date"), c.terms);
    EXPECT_EQ(v.labels, c.labels);
    EXPECT_EQ(v.flipIndex, c.flip);
    // The outer bands are open, the first downwards and the last upwards, so very small and very
    // large ages still find a place.
    EXPECT_EQ(v.ranges.front().first, AgeBandVocab::kNoLowerLimit);
    EXPECT_FALSE(v.ranges.back().second);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, RavOzeAgeBandsTest,
    ::testing::Values(
        BandCase{7, {7, 30, 45, 90}, {"0-7 · within terms", "7-30", "30-45", "45-90", "90+"}, 4},
        BandCase{30, {30, 45, 60, 90}, {"0-30 · within terms", "30-45", "45-60", "60-90", "90+"}, 4},
        BandCase{45, {45, 60, 90, 120}, {"0-45 · within terms", "45-60", "60-90", "90-120", "120+"}, 3},
        BandCase{60, {60, 90, 120, 180}, {"0-60 · within terms", "60-90", "90-120", "120-180", "180+"}, 2},
        BandCase{
            100, {100, 120, 180, 365}, {"0-100 · within terms", "100-120", "120-180", "180-365", "365+"}, 1},
        BandCase{180, {180, 365, 730}, {"0-180 · within terms", "180-365", "365-730", "730+"}, 1}));

TEST(RavOzeAgeBandsEdgeTest, ClampsTermsAndPlacesAges)
{
    // Terms are clamped for the edges: 3 days gives the same as 7, and 400 the same as 180.
    EXPECT_EQ(RavOzeAgeBands::dynamicEdges(3), RavOzeAgeBands::dynamicEdges(7));
    EXPECT_EQ(RavOzeAgeBands::dynamicEdges(400), RavOzeAgeBands::dynamicEdges(180));
    // The flip index still follows the 400 days passed in. The bands start at 180, 365 and 730,
    // and only the last begins beyond 400, hence 3, where terms of 180 give 1.
    EXPECT_EQ(RavOzeAgeBands::vocabFor(QStringLiteral("bill_date"), 400).flipIndex, 3);

    const AgeBandVocab bill = RavOzeAgeBands::vocabFor(QStringLiteral("bill_date"), 30);
    // Neighbouring labels share an edge, "0-30" and "30-45", but an age on the edge belongs to the
    // lower band.
    EXPECT_EQ(bill.indexFor(30), 0);
    EXPECT_EQ(bill.indexFor(31), 1);

    const AgeBandVocab due = RavOzeAgeBands::vocabFor(QStringLiteral("due_date"), 30);
    EXPECT_EQ(due.labels, (QStringList{"Not due", "0-30", "31-60", "61-90", "91-120", "120+"}));
    EXPECT_EQ(due.flipIndex, 4);
    // Age 0 and below is "Not due", so "0-30" really holds 1 to 30. The limits are whole days:
    // 30.5 lies between 30 and 31, fits no band, and ends up in the last one.
    const std::pair<double, int> ages[] = {{0, 0}, {-5, 0}, {30, 1}, {121, 5}, {5000, 5}, {30.5, 5}};
    for (const auto &[age, band] : ages)
        EXPECT_EQ(due.indexFor(age), band) << age;

    EXPECT_FALSE(RavOzeAgeBands::_parseYmd(QStringLiteral("2025-04-01")));
    EXPECT_FALSE(RavOzeAgeBands::_parseYmd(QStringLiteral("20251301")));
    // A day past the month's end rolls over instead of being refused: February 2025 has 28 days,
    // so the 31st becomes 3 March. A thirteenth month and a date with dashes give nothing.
    EXPECT_EQ(RavOzeAgeBands::_parseYmd(QStringLiteral("20250231")), QDate(2025, 3, 3));
}

TEST(RavOzeAgeBandsMetaTest, MeasuresTermsAndTalliesBands)
{
    // Terms of 28, 30 and 31 days: the median 30.
    const Json fifo = Json::array({
        {{"Party", "A"},
         {"Bill Date", "20250101"},
         {"Due Date", "20250129"},
         {"Age Days", 10},
         {"Amount", 1000}},
        {{"Party", "A"},
         {"Bill Date", "20250101"},
         {"Due Date", "20250131"},
         {"Age Days", "100"},
         {"Amount", "-250"}},
        {{"Party", "B"},
         {"Bill Date", 20250101},
         {"Due Date", 20250201},
         {"Age Days", 40},
         {"Amount", 0.004}},
    });
    const Json meta = RavOzeAgeBands::buildMeta(QStringLiteral("bill_date"), QStringLiteral("Amount"), fifo,
                                                Json::array())["age_bands"];
    EXPECT_EQ(meta["terms"], 30);
    EXPECT_EQ(meta["terms_measured"], true);
    EXPECT_EQ(meta["flip_index"], 4);
    // With terms of 30 the edges are 30, 45, 60 and 90. A's ages of 10 and 100 fall in the first
    // and last bands. B's 40 would fall in the second, but its amount of 0.004 is too small to
    // count, so it adds neither a sum nor a count. Ages and amounts given as text are read as
    // numbers.
    EXPECT_EQ(meta["buckets"]["Payment-adjusted FIFO"], Json::array({1000.0, 0.0, 0.0, 0.0, -250.0}));
    EXPECT_EQ(meta["counts"]["Payment-adjusted FIFO"], Json::array({1, 0, 0, 0, 1}));
    EXPECT_EQ(meta["party_buckets"]["Payment-adjusted FIFO"]["A"],
              Json::array({1000.0, 0.0, 0.0, 0.0, -250.0}));
    EXPECT_FALSE(meta["party_buckets"]["Payment-adjusted FIFO"].contains("B"));
    // Null stands for the missing upper limit, since the range is handed on as JSON.
    EXPECT_EQ(meta["ranges"].back(), Json::array({91, nullptr}));

    const Json same = Json::array({{{"Bill Date", "20250101"}, {"Due Date", "20250101"}}});
    // A bill due on its own date says nothing about credit terms, so no typical value results. The
    // metadata then assumes 30 days and marks them as not measured.
    EXPECT_FALSE(RavOzeAgeBands::typicalTermsDays(same));
    const Json assumed = RavOzeAgeBands::buildMeta("due_date", "Amount", same, Json::array())["age_bands"];
    EXPECT_EQ(assumed["terms"], 30);
    EXPECT_EQ(assumed["terms_measured"], false);
}

class PincodeTest : public ::testing::Test
{
protected:
    // Another test of the program may have loaded the real asset already.
    void SetUp() override { AskZuvoPincodeDb::resetForTest(); }
    // The database is shared by the whole program, so a later test would otherwise still see this
    // test's small table.
    void TearDown() override { AskZuvoPincodeDb::resetForTest(); }
    void loadFrom(const QByteArray &content)
    {
        QFile file(dir.filePath("pins.json"));
        // A failure here marks the test as failed but only leaves this helper; the calling test
        // goes on with its own checks.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        // Closing writes out what is still buffered, and it has to happen before the loader opens
        // the same path.
        file.close();
        AskZuvoPincodeDb::setAssetPath(file.fileName());
        zuvo::waitFor(AskZuvoPincodeDb::ensureLoaded());
    }
    QTemporaryDir dir;
};

TEST_F(PincodeTest, ReadsCityAndStateAndFallsBackToThePrefix)
{
    // An entry reads "City|State". Without the bar the text is the state alone, and a value that
    // is not text, such as 7, is converted and treated the same way.
    loadFrom(R"({"110001": "New Delhi|Delhi", "110002": "Delhi", "400001": "Mumbai|", "560001": 7})");
    EXPECT_EQ(pincodeCity("110001"), "New Delhi");
    EXPECT_EQ(pincodeState(" 110001 "), "Delhi");
    EXPECT_EQ(pincodeCity("110002"), std::nullopt);
    EXPECT_EQ(pincodeState("110002"), "Delhi");
    EXPECT_EQ(pincodeCity("400001"), "Mumbai");
    EXPECT_EQ(pincodeState("400001"), "Maharashtra"); // empty state: the prefix decides
    EXPECT_EQ(pincodeState("560001"), "7");
    EXPECT_EQ(pincodeState("4"), std::nullopt);
    // Codes missing from the table are resolved by prefix: 83 leads to Jharkhand, while 99 belongs
    // to no state and a single digit is too short.
    EXPECT_EQ(pincodeState("990001"), std::nullopt);
    EXPECT_EQ(pincodeState("830001"), "Jharkhand");
}

TEST_F(PincodeTest, AMissingOrBrokenAssetCountsAsEmpty)
{
    AskZuvoPincodeDb::setAssetPath(dir.filePath("missing.json"));
    zuvo::waitFor(AskZuvoPincodeDb::ensureLoaded());
    // Loading a missing file still completes, with an empty table. The state can be told from the
    // prefix, but the city has no such fallback.
    EXPECT_EQ(pincodeState("400050"), "Maharashtra");
    EXPECT_EQ(pincodeCity("400050"), std::nullopt);
    // The first load has finished by now, so the state is reset before the second asset is tried.
    // That one is valid JSON but a list instead of an object.
    AskZuvoPincodeDb::resetForTest();
    loadFrom("[1, 2]");
    EXPECT_EQ(pincodeCity("110001"), std::nullopt);
}

TEST_F(PincodeTest, TheBundledAssetIsRead)
{
    // No path is set, so this reads the default asset that the reset in SetUp brings back. The
    // first test maps 560001 to 7, so leftovers from it would show here.
    zuvo::waitFor(AskZuvoPincodeDb::ensureLoaded());
    EXPECT_EQ(pincodeCity("560001"), "Bengaluru");
    EXPECT_EQ(pincodeState("560001"), "Karnataka");
}

} // namespace
} // namespace zuvo
