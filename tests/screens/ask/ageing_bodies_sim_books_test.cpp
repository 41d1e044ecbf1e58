// The ageing bodies over the simulator's synced books, served by the backend stand-in through the
// whole answer page: what each body shows is checked against the reply's own rows and meta, worked
// out here from them without the body's code.
#include "reports/sql_fmt.h"
#include "screens/ask/answer_page_support.h"
#include "screens/ask/answer_standin_support.h"

#include <cmath>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace ageing_bodies_sim_books_test {

// Used both to pick rows by their "View" value and as the key of the band sums in the meta, so it
// must match the reply's text exactly.
const char *kSimFifo = "Payment-adjusted FIFO";

// The sign is dropped, so a negative outstanding weighs as much as a positive one.
double simMagnitude(const Json &row, const std::string &column)
{
    return std::abs(json::numberOf(row.value(column, Json())));
}

// The first column named "…Outstanding…" or "Total" of the first row.
std::string simOutColumn(const Json &rows)
{
    // Needs at least one row, since the column is looked up in the first. The name comes back
    // empty when no column fits.
    for (auto it = rows.at(0).begin(); it != rows.at(0).end(); ++it)
        if (it.key().find("Outstanding") != std::string::npos || it.key() == "Total")
            return it.key();
    return {};
}

// Compares only the start, ignoring case and outer spaces, so "Total debtors" is a total too.
bool simIsTotal(const Json &row)
{
    return QString::fromStdString(row.value("Party", "")).trimmed().toUpper().startsWith("TOTAL");
}

// The rows of the FIFO view that are not totals.
std::vector<Json> simFifoRows(const Json &rows)
{
    std::vector<Json> out;
    // A row without a "View" column counts as FIFO, because the default is that very name. The
    // reply's order is kept, and the tests rely on it for the leading parties.
    for (const Json &row : rows)
        if (row.value("View", kSimFifo) == std::string(kSimFifo) && !simIsTotal(row))
            out.push_back(row);
    return out;
}

// Turns a shown amount back into a number: "₹2,700" becomes 2700. Text that is still no number
// after this gives 0.
double simRupees(const QString &money)
{
    QString digits = money;
    digits.remove(QChar(0x20B9)).remove(',');
    return digits.toDouble();
}

class AgeingBodiesSimBooks : public AnswerStandinBooks
{
protected:
    RavOzeAnswerScreenState *open(AnswerPage &page, const AskZuvoDecoded &decoded, QSize size = {1280, 2400})
    {
        RavOzeAnswerScreenState *s = page.open("Ageing", decoded, ctx, size, 120000);
        if (s)
            EXPECT_TRUE(s->message().isEmpty()) << s->message().toStdString();
        return s;
    }
};

} // namespace ageing_bodies_sim_books_test

using namespace ageing_bodies_sim_books_test;

TEST_F(AgeingBodiesSimBooks, ThePartyListsCapMatrixAndStripAreTheReplysFigures)
{
    AnswerPage page;
    RavOzeAnswerScreenState *s = open(page, receivables());
    ASSERT_NE(s, nullptr);
    const AskZuvoResult &r = *s->run()->_result();
    const std::string out = simOutColumn(r.rows);
    const std::vector<Json> parties = simFifoRows(r.rows);
    ASSERT_GT(parties.size(), 3u);

    // The fewest leading parties that hold 78 % of the money, at most ten.
    double all = 0, running = 0;
    for (const Json &p : parties)
        all += simMagnitude(p, out);
    // Adds parties in the reply's order until 78 % is reached. With amounts 50, 20, 10, 10, 10 the
    // target is 78, the running sum goes 50, 70, 80, and the cap is 3. The clamp then keeps it
    // between 1 and 10.
    int cap = 0;
    while (cap < int(parties.size()) && running < 0.78 * all)
        running += simMagnitude(parties[std::size_t(cap++)], out);
    cap = std::clamp(cap, 1, 10);

    ASSERT_EQ(s->bodies()->qml(), "RavOzeAgeingMatrixBody");
    const QVariantList rows = s->bodies()->model()["rows"].toList();
    ASSERT_EQ(rows.size(), cap);
    // The meta holds the sums of each band for the view, and the same bands again for each party.
    // Both lists share one index, so a band's position in one is valid in the other.
    const Json &block = r.meta.at("age_bands");
    const Json &sums = block.at("buckets").at(kSimFifo);
    const Json &byParty = block.at("party_buckets").at(kSimFifo);
    // Positions of the bands that hold money. Sums of 500, 0 and 200 give positions 0 and 2, so
    // the second cell of a row is compared with band 2 and not band 1.
    std::vector<std::size_t> bands;
    for (std::size_t b = 0; b < sums.size(); ++b)
        if (json::numberOf(sums[b]) > 0.005)
            bands.push_back(b);
    for (int i = 0; i < cap; ++i) {
        const QVariantMap row = rows[i].toMap();
        const std::string party = parties[std::size_t(i)].value("Party", "");
        SCOPED_TRACE(party);
        EXPECT_EQ(row["party"].toString().toStdString(), party);
        const QVariantList cells = row["cells"].toList();
        ASSERT_EQ(cells.size(), int(bands.size()));
        for (std::size_t c = 0; c < bands.size(); ++c) {
            // A kept band can still be empty for a single party, and its cell then shows a dash.
            const double v = json::numberOf(byParty.at(party).at(bands[c]));
            EXPECT_EQ(cells[int(c)].toMap()["text"].toString(),
                      v > 0.005 ? SqlFmt::moneyAbbr(v) : QString("—"));
        }
    }

    const QVariantList tiles = s->bodies()->strip()["tiles"].toList();
    // The strip must leave out the same empty bands as the matrix, so that tiles and columns line
    // up.
    ASSERT_EQ(tiles.size(), int(bands.size()));
    for (std::size_t c = 0; c < bands.size(); ++c)
        EXPECT_EQ(tiles[int(c)].toMap()["amount"].toString(),
                  SqlFmt::moneyAbbr(json::numberOf(sums[bands[c]])));
    EXPECT_EQ(page.visible("duesTile"), int(bands.size()));
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
}

TEST_F(AgeingBodiesSimBooks, OnePartysBandsAddUpToItsOutstanding)
{
    // Filled from the party list and used after that page is gone, so both are copied out of the
    // block instead of referring to its result.
    QString party;
    double owed = 0;
    {
        AnswerPage list;
        RavOzeAnswerScreenState *s = open(list, receivables());
        ASSERT_NE(s, nullptr);
        const AskZuvoResult &r = *s->run()->_result();
        const Json top = simFifoRows(r.rows).at(0);
        party = QString::fromStdString(top.value("Party", ""));
        owed = simMagnitude(top, simOutColumn(r.rows));
    }
    AnswerPage page;
    RavOzeAnswerScreenState *s =
        open(page, receivables({{"_ageing_detail", "bill"}, {"party", party.toStdString()}}), {900, 2400});
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->bodies()->qml(), "RavOzeAgedBillBody") << party.toStdString();
    double banded = 0;
    // Adds the totals as the cards show them, so the check covers the printed figures and not only
    // the numbers behind them.
    for (const QVariant &band : s->bodies()->model()["bands"].toList())
        banded += simRupees(band.toMap()["total"].toString());
    // Each printed total may be off by its rounding, so one hundredth is allowed for each band:
    // 0.03 for three.
    EXPECT_NEAR(banded, owed, 0.01 * s->bodies()->model()["bands"].toList().size());
    EXPECT_EQ(page.visible("tieBadge"), 1);
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
}

TEST_F(AgeingBodiesSimBooks, TheSpotlightLeadsWithTheReplysLargestBill)
{
    AnswerPage page;
    RavOzeAnswerScreenState *s = open(
        page,
        receivables({{"_ageing_detail", "bill"}, {"_ageing_rule", "all"}, {"_c4x_analysis", "spotlight"}}),
        {900, 2400});
    ASSERT_NE(s, nullptr);
    // The name comes from the run itself here; the test does not set it.
    ASSERT_EQ(s->run()->answer().body, "spotlight");
    const AskZuvoResult &r = *s->run()->_result();
    const std::string out = simOutColumn(r.rows);
    // Searches every FIFO row and does not trust the reply's order, so the first spotlight row is
    // checked against the true maximum.
    double largest = 0;
    for (const Json &row : simFifoRows(r.rows))
        largest = std::max(largest, simMagnitude(row, out));
    ASSERT_GT(largest, 0);
    const QVariantList biggest = s->bodies()->model()["biggest"].toMap()["rows"].toList();
    ASSERT_FALSE(biggest.isEmpty());
    EXPECT_EQ(biggest[0].toMap()["amount"].toString(), SqlFmt::money(largest));
    // At most five bills are listed, and fewer when the reply has fewer.
    EXPECT_EQ(page.visible("spotlightBiggestRow"), std::min<int>(5, int(simFifoRows(r.rows).size())));
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
}

} // namespace zuvo::test
