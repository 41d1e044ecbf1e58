// The simulator's opt-in costing mix, read back by the app's own request and parser.
#include "sample_company.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "services/tally/tally_requests.h"
#include "sim_books.h"
#include "sim_dates.h"
#include "xml_writer.h"

#include <gtest/gtest.h>
#include <map>

namespace zuvo::test {

namespace {

// Counts the items of a small simulated company by costing method. An item without a method is
// counted under the empty text, so it would show up as an extra entry in the map.
std::map<std::string, int> methodsOf(bool mix)
{
    sim::CompanySpec spec;
    spec.name = "Mix Traders";
    spec.seed = 3;
    spec.vouchers = 50;
    spec.booksFrom = sim::dayNumber(2024, 4, 1);
    spec.costingMix = mix;
    sim::SimBooks books;
    books.add(std::make_shared<sim::SampleCompany>(spec));
    sim::StringSink sink;
    books.answer(TallyRequests::stockItems(QStringLiteral("Mix Traders"), 0).toStdString(), sink);
    std::map<std::string, int> counts;
    for (const StockItem &item : TallyXmlParser::parseStockItems(QString::fromStdString(sink.text)))
        ++counts[item.costing_method.value_or(QString()).toStdString()];
    return counts;
}

} // namespace

TEST(TallySimCostingMix, ItemsTakeTheThreeMethodsInTurnOnlyWhenAsked)
{
    const auto plain = methodsOf(false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain.begin()->first, "Avg. Cost");
    const auto mixed = methodsOf(true);
    // Stops the test here if a method is missing, before the lookups below throw.
    ASSERT_EQ(mixed.size(), 3u);
    EXPECT_GT(mixed.at("FIFO"), 0);
    EXPECT_GT(mixed.at("LIFO"), 0);
    EXPECT_GT(mixed.at("Avg. Cost"), 0);
    // Taking the methods in turn keeps their counts level, so FIFO can lead by one item at most,
    // when the last round is incomplete.
    EXPECT_LE(mixed.at("FIFO") - mixed.at("Avg. Cost"), 1);
}

} // namespace zuvo::test
