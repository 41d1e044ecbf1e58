// The ageing views' shared vocabulary: band colours by severity, labels and titles on either clock,
// the band block's readers and the grouping of bills into accordion bands.
#include "rav_oze/renderer/rav_oze_age_band_rules.h"
#include "support/age_band_block.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace age_bands_test {

using Rules = RavOzeAgeBandRules;

// Checks the pure rules behind the ageing views, with no view created. Small JSON bills go through
// the age reader and the grouping into bands, and the resulting entries go on to bandHeader for
// their texts. A ready-made band block takes the other path: _ageBandsOf accepts or refuses it,
// and the small readers then take basis, flip index and sums from it. The flip index ties the
// parts together, as it is the first band that counts as old.
Json bill(const char *no, Json age, double amount)
{
    return {
        {"Party", "A"}, {"Bill No.", no}, {"Age Days", std::move(age)}, {"Receivable Outstanding", amount}};
}

// Six sums for six bands; they come back unchanged from _bandSums under "Payment-adjusted FIFO".
Json block()
{
    return dueDateBandBlock({10, 20, 0, 0, 30, 0});
}

} // namespace age_bands_test

using namespace age_bands_test;

// The old bands spread over the red part of the scale, entries 4 to 8, and the last one takes the
// deepest red. With flip 1 and four bands, the three old ones take entries 4, 6 and 8; with two
// old bands only 4 and 8 are used.
TEST(AgeBandsTest, BandsAreColouredGreenBeforeTheFlipAndRedFromIt)
{
    const struct
    {
        int flip, count;
        std::vector<QRgb> colours;
    } cases[] = {
        {4, 6, {0xFF16A34A, 0xFF16A34A, 0xFF4EC97B, 0xFF86EFAC, 0xFFF2CACA, 0xFF991B1B}},
        {1, 4, {0xFF16A34A, 0xFFF2CACA, 0xFFC57373, 0xFF991B1B}},
        // One old band only: it is the deep red.
        {4, 5, {0xFF16A34A, 0xFF16A34A, 0xFF4EC97B, 0xFF86EFAC, 0xFF991B1B}},
    };
    for (const auto &c : cases)
        for (int b = 0; b < c.count; ++b) {
            // Names the row and band in a failure, which the two colour values alone would not.
            SCOPED_TRACE(testing::Message() << "flip " << c.flip << " band " << b);
            EXPECT_EQ(Rules::_ageBandColor(b, c.flip, c.count).rgba(), c.colours[std::size_t(b)]);
        }
    const QRgb scale[] = {0xFF16A34A, 0xFF16A34A, 0xFF4EC97B, 0xFF86EFAC, 0xFFF2CACA,
                          0xFFDC9E9E, 0xFFC57373, 0xFFAF4747, 0xFF991B1B};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(ravOzeAgeScale()[std::size_t(i)].rgba(), scale[i]) << i;
}

TEST(AgeBandsTest, LabelsAndTitlesFollowTheClock)
{
    // Cuts the label at the middle dot; a label without one stays whole.
    EXPECT_EQ(Rules::_shortBandLabel("0-30 · within terms"), "0-30");
    EXPECT_EQ(Rules::_shortBandLabel("91-120"), "91-120");
    AgeBandVocab bill{"bill_date", {"0-30 · within terms", "31-60", "61-90", "90+"}, {}, 3};
    // The first label is deliberately odd: on the due-date clock band 0 reads "Not due yet"
    // whatever its label says.
    AgeBandVocab due{"due_date", {"Whatever", "0-30"}, {}, 1};
    const struct
    {
        // A reference, so bill and due must outlive the table.
        const AgeBandVocab &vocab;
        int band;
        const char *title;
    } cases[] = {{bill, 0, "0-30 · within terms"},
                 {bill, 3, "90+ days since invoice"},
                 {due, 0, "Not due yet"},
                 {due, 1, "0-30 days past due"}};
    for (const auto &c : cases)
        EXPECT_EQ(Rules::_bandTitle(c.vocab, c.band), QString::fromUtf8(c.title));
}

TEST(AgeBandsTest, AgesReadNumericTextAndAnythingElseAsZero)
{
    // Grouping commas are dropped before reading, so "1,204" gives 1204; empty text, words and
    // null give 0 and not an error.
    const std::pair<Json, double> cases[] = {
        {"1,204", 1204}, {12.5, 12.5}, {"", 0}, {"soon", 0}, {nullptr, 0}};
    for (const auto &[cell, days] : cases)
        EXPECT_DOUBLE_EQ(Rules::ageOf({{"Age Days", cell}}), days) << cell.dump();
    // A row without the age cell reads like one with an empty cell.
    EXPECT_DOUBLE_EQ(Rules::ageOf(Json::object()), 0);
}

TEST(AgeBandsTest, AccordionBandsListOldestFirstWithTheirBillsOldestFirst)
{
    EXPECT_TRUE(Rules::_accordionBands({}, "due_date").empty());
    // On the due-date clock -5 falls into band 0, 40 and 55 into band 2, and 100 into band 4.
    // Bands 1 and 3 get no bill and so no entry.
    const std::vector<Json> rows{bill("B1", 40, 100), bill("B2", 100, 200), bill("B3", -5, 300),
                                 bill("B4", 55, 50)};
    const std::vector<RavOzeBandEntry> bands = Rules::_accordionBands(rows, "due_date");
    ASSERT_EQ(bands.size(), 3u);
    // index is the band's own number, not its place in the list, so it can skip values.
    EXPECT_EQ(bands[0].index, 4);
    EXPECT_EQ(bands[1].index, 2);
    EXPECT_EQ(bands[2].index, 0);
    ASSERT_EQ(bands[1].rows.size(), 2u);
    // B4 at 55 days moves ahead of B1 at 40, against the input order.
    EXPECT_EQ(bands[1].rows[0]["Bill No."], "B4");

    const QVariantMap old = Rules::bandHeader(bands[0], "Receivable Outstanding", "1 bill", true);
    EXPECT_EQ(old["title"].toString(), "91-120 days past due");
    EXPECT_EQ(old["sub"].toString(), "oldest is 100 days");
    EXPECT_EQ(old["total"].toString(), "₹200");
    EXPECT_TRUE(old["overdue"].toBool());
    const QVariantMap young = Rules::bandHeader(bands[2], "Receivable Outstanding", "1 bill", false);
    EXPECT_EQ(young["title"].toString(), "Not due yet");
    // A band of negative ages has no "oldest is" text, since its bills are not due yet.
    EXPECT_EQ(young["sub"].toString(), "due dates still ahead");
    EXPECT_FALSE(young["overdue"].toBool());

    // All in one band: one entry.
    EXPECT_EQ(Rules::_accordionBands({bill("X", 5, 1), bill("Y", 6, 1)}, "due_date").size(), 1u);
}

TEST(AgeBandsTest, ABlockMissingAKeyTheViewsReadCountsAsNone)
{
    AskZuvoResult result;
    result.meta = {{"age_bands", block()}};
    const std::optional<Json> b = Rules::_ageBandsOf(result);
    ASSERT_TRUE(b);
    EXPECT_EQ(Rules::_bandBasis(*b), "due_date");
    EXPECT_EQ(Rules::_bandFlipIndex(*b), 4);
    EXPECT_EQ(Rules::_bandSums(*b, "Payment-adjusted FIFO"), (std::vector<double>{10, 20, 0, 0, 30, 0}));
    // A method name without sums gives an empty vector, which callers can tell from a row of
    // zeros.
    EXPECT_TRUE(Rules::_bandSums(*b, "Tally bill-wise").empty());

    // A null value means that the key is removed; any other value replaces the good one with a
    // wrong shape or type, such as the text "4" for the number 4.
    const std::pair<const char *, Json> broken[] = {
        {"labels", nullptr},       {"labels", "Not due"},
        {"ranges", nullptr},       {"ranges", Json::array({{1, 2}})},
        {"flip_index", "4"},       {"buckets", Json::array()},
        {"party_buckets", nullptr}};
    for (const auto &[key, value] : broken) {
        // A fresh copy for each row, so that exactly one key is wrong at a time.
        Json bad = block();
        if (value.is_null())
            bad.erase(key);
        else
            bad[key] = value;
        result.meta = {{"age_bands", bad}};
        EXPECT_FALSE(Rules::_ageBandsOf(result)) << key << " " << value.dump();
    }
    // The block itself may be of the wrong type or absent; both count as no bands.
    result.meta = {{"age_bands", "six"}};
    EXPECT_FALSE(Rules::_ageBandsOf(result));
    result.meta = Json::object();
    EXPECT_FALSE(Rules::_ageBandsOf(result));
}

} // namespace zuvo::test
