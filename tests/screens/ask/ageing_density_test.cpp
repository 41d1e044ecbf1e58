// The party ageing report in density mode: the default cap, the capped rows, the footer and its
// button, the party-by-band matrix, and the page choosing the matrix or the ranked-risk list by
// the width the body gets.
#include "screens/ask/answer_page_support.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/bodies/rav_oze_ageing_density.h"
#include "support/age_band_block.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace ageing_density_test {

using Density = RavOzeAgeingDensity;
// The amount column under the name party() gives it. The density functions take the column as an
// argument, and an empty QString stands for a reply that has none.
const QString kOut = QStringLiteral("Receivable Outstanding");
const char *kFifo = "Payment-adjusted FIFO";

// Only the name, amount and view vary between rows. Bills stays at 3, which the matrix test reads
// back.
Json party(const std::string &name, double amount, const char *view = kFifo)
{
    return {{"Party", name},
            {"Receivable Outstanding", amount},
            {"Bills", 3},
            {"Oldest Days", 95},
            {"View", view}};
}

// Names run P1, P2 and so on in input order and nothing is sorted, so a case lists its amounts
// largest first when rank matters.
std::vector<Json> parties(const std::vector<double> &amounts)
{
    std::vector<Json> rows;
    for (std::size_t i = 0; i < amounts.size(); ++i)
        rows.push_back(party("P" + std::to_string(i + 1), amounts[i]));
    return rows;
}

// Both lists follow the band order not due, 0-30, 31-60, 61-90, 91-120, 120+. The sums cover the
// whole view, while partyBuckets maps a party's name to its own six amounts. The arguments change
// places on the way to dueDateBandBlock, which takes the sums first.
Json bandBlock(Json partyBuckets, Json sums = {100, 50, 0, 0, 30, -4})
{
    return dueDateBandBlock(std::move(sums), std::move(partyBuckets));
}

} // namespace ageing_density_test

using namespace ageing_density_test;

TEST(AgeingDensityTest, TheDefaultCapIsTheFewestPartiesHoldingSeventyEightPerCent)
{
    // In the first case 50 of 100 is short of 78% and 50 + 30 passes it, so the cap is 2. Fifteen
    // parties of 7 would need 12 to reach 81.9 of 105, so the ceiling of ten decides. With only
    // zeros there is no share to reach, and the cap is the party count, again at most ten.
    const struct
    {
        std::vector<double> amounts;
        QString column;
        int cap;
    } cases[] = {{{50, 30, 10, 10}, kOut, 2},  {{-50, 30, 10, 10}, kOut, 2}, // magnitudes
                 {{95, 5}, kOut, 1},           {std::vector<double>(15, 7), kOut, 10},
                 {{0, 0, 0}, kOut, 3},         {std::vector<double>(12, 0), kOut, 10},
                 {{10, 10, 10}, QString(), 3}, {{}, kOut, 0}};
    for (const auto &c : cases) {
        // Calling front() on an empty vector is undefined, so the case without parties prints 0
        // instead.
        SCOPED_TRACE(testing::Message() << c.amounts.size() << " parties, first "
                                        << (c.amounts.empty() ? 0 : c.amounts.front()));
        EXPECT_EQ(Density::_ageingDefaultCap(parties(c.amounts), c.column), c.cap);
    }
}

TEST(AgeingDensityTest, TheFooterSaysHowMuchShowsAndItsButtonAddsTenUpToAll)
{
    // With no cap given the footer starts from the default, here 2 parties holding 80 of 100. The
    // next cap would be 12 but is held to the 4 parties there are, so the button offers 2.
    RavOzeDensityFooter f =
        Density::_ageingDensityFooter(parties({50, 30, 10, 10}), kOut, std::nullopt, false);
    EXPECT_EQ(f.text,
              "Showing the top 2 · about 80% of what's owed · 2 more. Tap a party for a detailed analysis.");
    EXPECT_EQ(f.button, "Load next 2 parties");
    EXPECT_EQ(f.next, 4);
    f = Density::_ageingDensityFooter(parties({50, 30, 10, 10}), kOut, std::nullopt, true);
    EXPECT_TRUE(f.text.contains("of what's to pay"));

    const std::vector<Json> many = parties(std::vector<double>(23, 5));
    // Each step passes the previous next back in as the cap: 10 by default, then 20, then 23
    // because 30 exceeds the party count. Once the cap covers everyone the button text is empty
    // and next is 0.
    const struct
    {
        std::optional<int> cap;
        const char *button;
        int next;
    } steps[] = {{std::nullopt, "Load next 10 parties", 20}, {20, "Load next 3 parties", 23}, {23, "", 0}};
    for (const auto &s : steps) {
        f = Density::_ageingDensityFooter(many, kOut, s.cap, false);
        EXPECT_EQ(f.button, s.button);
        EXPECT_EQ(f.next, s.next);
    }
    // f still holds the footer from the loop's last step, where the cap was 23.
    EXPECT_EQ(f.text, "Showing all 23 parties. Tap a party for a detailed analysis.");
    // No outstanding column: every party shows.
    EXPECT_EQ(Density::_ageingDensityFooter(many, QString(), std::nullopt, false).text,
              "Showing all 23 parties. Tap a party for a detailed analysis.");
}

TEST(AgeingDensityTest, TotalRowsAreNeverPartiesAndStayInTheCappedRows)
{
    // One total row stands between parties and one at the end, with different capitals, so neither
    // position nor letter case may decide what counts as a total.
    Json rows = Json::array(
        {party("A", 50), party("Total debtors", 100), party("B", 30), party("C", 20), party("total", 100)});
    const std::vector<Json> ps = Density::_ageingPartyRows(rows);
    ASSERT_EQ(ps.size(), 3u);
    EXPECT_EQ(ps[2]["Party"], "C");
    // The cap counts parties alone: A uses it up, B and C drop out, and both total rows stay in
    // their original order.
    const Json capped = Density::_ageingCappedRows(rows, 1);
    ASSERT_EQ(capped.size(), 3u);
    EXPECT_EQ(capped[0]["Party"], "A");
    EXPECT_EQ(capped[1]["Party"], "Total debtors");
    EXPECT_EQ(capped[2]["Party"], "total");
}

TEST(AgeingDensityTest, TheMatrixHasAColumnPerBandWithMoneyAndTintsEachCellByItsShare)
{
    ComposedAnswer answer;
    AskZuvoResult result;
    AskZuvoDecoded decoded;
    Json rows = Json::array({party("A", 100), party("B", 80), party("Total debtors", 180)});
    result.rows = rows;
    const Json block = bandBlock({{"A", {0, 60, 5, 0, 40, 0}}}); // B has no entry
    result.meta = {{"age_bands", block}};
    // The inputs must see later changes to result, because the last check empties result.meta and
    // reuses this same object.
    RavOzeBodyInputs in{answer, result, decoded};
    in.viewRows = rows;
    in.bodyRows = rows;
    in.density = true;

    const QVariantMap m = Density::_ageingDesktopMatrix(in, block);
    QStringList headers;
    for (const QVariant &c : m["columns"].toList())
        headers << c.toMap()["header"].toString();
    // 31-60 has money for A but none in the view's total; 120+ is negative.
    EXPECT_EQ(headers, (QStringList{"Party", "Total", "Not due", "0-30", "91-120", "Bills", "Oldest"}));
    const QVariantList matrix = m["rows"].toList();
    ASSERT_EQ(matrix.size(), 2); // the default cap over 100, 80 is 2; never the total row
    const QVariantList a = matrix[0].toMap()["cells"].toList();
    EXPECT_EQ(a[0].toMap()["text"].toString(), "—");
    // Cells cover only the shown bands, so index 1 is 0-30 and index 2 is 91-120. Opacity is 0.12
    // plus 0.28 times the amount over 60, the largest cell: 60 gives 0.40 and 40 gives about
    // 0.307.
    EXPECT_DOUBLE_EQ(a[1].toMap()["opacity"].toDouble(), 0.40);
    EXPECT_FALSE(a[1].toMap()["red"].toBool());
    EXPECT_NEAR(a[2].toMap()["opacity"].toDouble(), 40.0 / 60 * 0.28 + 0.12, 1e-9);
    EXPECT_TRUE(a[2].toMap()["red"].toBool());
    EXPECT_EQ(a[2].toMap()["fill"].toString(), "#f2caca"); // the flip band, palest red
    for (const QVariant &cell : matrix[1].toMap()["cells"].toList())
        EXPECT_EQ(cell.toMap()["text"].toString(), "—");
    EXPECT_EQ(matrix[0].toMap()["bills"].toString(), "3");

    // The limit of 700 is inclusive, and 699.5 shows that the width is not rounded up before the
    // comparison.
    const std::pair<double, bool> widths[] = {{700, true}, {699.5, false}, {1280, true}};
    for (const auto &[width, matrixShows] : widths) {
        in.width = width;
        EXPECT_EQ(Density::matrixBody(in).has_value(), matrixShows) << width;
    }
    in.width = 1280;
    in.density = false;
    EXPECT_FALSE(Density::matrixBody(in));
    // Density goes back on so that the missing band block is the only reason left for having no
    // matrix.
    in.density = true;
    result.meta = Json::object();
    EXPECT_FALSE(Density::matrixBody(in));
}

namespace ageing_density_test {

class AgeingDensityScreenTest : public ::testing::Test
{
protected:
    // Must be declared before ports, which is constructed from it; members are initialised in
    // declaration order.
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};

    // Sets up a single reply and replaces any earlier list, so call it before opening each page. A
    // party's buckets add up to its 1000, and the view's sums are those buckets times n.
    void answerWithParties(int n)
    {
        Json rows = Json::array(), buckets = Json::object();
        for (int i = 0; i < n; ++i) {
            const std::string name = "Party " + std::to_string(i + 1);
            rows.push_back(party(name, 1000));
            // The same party again under another view. The page must count one view only, or 23
            // parties would show as 46.
            rows.push_back(party(name, 1000, "Tally bill-wise"));
            buckets[name] = {200, 300, 0, 0, 500, 0};
        }
        rows.push_back(party("Total debtors", 1000.0 * n));
        fakes.attempts = {
            answered(rows, {{"age_bands", bandBlock(buckets, {200.0 * n, 300.0 * n, 0, 0, 500.0 * n, 0})}},
                     "ranked_risk")};
    }
};

} // namespace ageing_density_test

TEST_F(AgeingDensityScreenTest, AWideBodyShowsTheMatrixWhichGrowsByTenAndANarrowOneTheRankedList)
{
    answerWithParties(23);
    AnswerPage page;
    RavOzeAnswerScreenState *s =
        page.open("Who owes", questionOf("party_ageing_outstanding"), januaryCtx(), {1280, 2600});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->bodies()->qml(), "RavOzeAgeingMatrixBody");
    EXPECT_EQ(page.visible("ageingMatrix"), 1);
    EXPECT_EQ(page.visible("matrixRow"), 10);
    EXPECT_EQ(page.visible("answerBody"), 0);
    EXPECT_EQ(page.shown("densityLoadMore")->property("text").toString(), "Load next 10 parties");
    // Each click adds ten up to the party count: 10, 20, then 23, after which the button
    // disappears.
    page.click("densityLoadMore");
    EXPECT_EQ(page.visible("matrixRow"), 20);
    page.click("densityLoadMore");
    EXPECT_EQ(page.visible("matrixRow"), 23);
    EXPECT_EQ(page.visible("densityLoadMore"), 0);
    EXPECT_EQ(page.shown("densityFooterText")->property("text").toString(),
              "Showing all 23 parties. Tap a party for a detailed analysis.");
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();

    answerWithParties(23);
    AnswerPage phone;
    s = phone.open("Who owes", questionOf("party_ageing_outstanding"), januaryCtx(), {390, 900});
    ASSERT_NE(s, nullptr);
    // At 390 wide the body is under the matrix limit, so no custom body is named and the ordinary
    // answer body draws the list.
    EXPECT_EQ(s->bodies()->qml(), "");
    EXPECT_EQ(phone.visible("answerBody"), 1);
    // The renderer gets the capped parties and the total row.
    EXPECT_EQ(s->body()->rows().count(), 11);
    EXPECT_EQ(phone.shown("densityLoadMore")->property("text").toString(), "Load next 10 parties");
    EXPECT_TRUE(phone.warnings.isEmpty()) << phone.warnings.join("\n").toStdString();
}

} // namespace zuvo::test
