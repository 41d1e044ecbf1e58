// The deck's burn figures over the simulator's synced books, read through the stand-in as the
// owner: for each month the sections and the cells each add up to the money out, and a month read
// with compare carries the month before's own figure.
#include "decks/onb_burn_repository.h"
#include "services/api/api_client.h"
#include "support/sim_books_world.h"
#include "utils/date_utils.h"
#include "utils/wait_for.h"

namespace zuvo::test {

class DeckBurnSimBooks : public SimBooksTest
{
};

TEST_F(DeckBurnSimBooks, EachMonthsSectionsAndCellsAddUpAndCompareIsTheMonthBefore)
{
    OnbBurnRepository repo(
        std::make_shared<OnbRemoteDb>(world().companyGuid(), ApiClient::instance().callable()));
    const QString guid = world().companyGuid();
    std::optional<double> previous;
    int months = 0, withMoneyOut = 0;
    for (QDate first(2024, 4, 1); first <= QDate(2026, 3, 1); first = first.addMonths(1), ++months) {
        SCOPED_TRACE(first.toString(Qt::ISODate).toStdString());
        const QDate last = first.addMonths(1).addDays(-1);
        // A one-month window whose comparison window is the month before.
        OnbPeriod period = OnbPeriod::custom(first, last);
        period.compareFromYmd = dateToString(first.addMonths(-1));
        period.compareToYmd = dateToString(first.addDays(-1));
        const OnbBurnSnapshot s = zuvo::waitFor(repo.load(guid, previous.has_value(), period));
        double sections = 0, cells = 0;
        for (const OnbBurnSection &section : s.sections) {
            double units = 0;
            for (const OnbBurnUnit &u : section.units)
                units += u.amount;
            EXPECT_NEAR(units, section.total, 0.01);
            sections += section.total;
        }
        for (const OnbBurnCell &cell : s.cells)
            cells += cell.amount;
        EXPECT_NEAR(sections, s.totalBurn, 0.05);
        EXPECT_NEAR(cells, s.totalBurn, 0.05);
        EXPECT_TRUE(s.cellsAreDays);
        EXPECT_EQ(s.cells.size(), last.day());
        if (previous) {
            ASSERT_TRUE(s.compareTotalBurn.has_value());
            EXPECT_NEAR(*s.compareTotalBurn, *previous, 0.005);
        }
        if (s.outflowVouchers > 0)
            ++withMoneyOut;
        previous = s.outflowVouchers > 0 ? std::optional<double>(s.totalBurn) : std::nullopt;
        EXPECT_EQ(s.latestYmd, QString::fromLatin1(SimBooksWorld::kBooksTo));
    }
    EXPECT_EQ(months, 24);
    EXPECT_GT(withMoneyOut, 20);
}

} // namespace zuvo::test
