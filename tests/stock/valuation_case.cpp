/*
 * Loads the valuation cases from a JSON fixture and turns each into the inputs of a valuation and
 * a check of its result. A case keeps its own piece of the JSON, and the accessors build fresh
 * values from it on each call, so cases share no state. Openings travel inside the item, while
 * movements become rows up to the closing date. The result then comes back to be compared godown
 * by godown.
 */
#include "valuation_case.h"

#include "support/test_env.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// The value has to be a JSON string; null or a number throws, which is why the batch of a movement
// is handled separately.
QString qtext(const Json &v)
{
    return QString::fromStdString(v.get<std::string>());
}

} // namespace

std::vector<ValuationCase> loadValuationCases()
{
    QFile file(test::fixturePath(QStringLiteral("stock/valuation_cases.json")));
    if (!file.open(QIODevice::ReadOnly))
        return {}; // gtest then reports the table's suites as never instantiated
    const Json table = Json::parse(file.readAll().toStdString());
    std::vector<ValuationCase> out;
    for (const Json &c : table["cases"])
        out.push_back({c["name"].get<std::string>(), c});
    return out;
}

StockItemInfo ValuationCase::item() const
{
    const Json &i = data["item"];
    StockItemInfo item;
    item.itemName = qtext(i["name"]);
    item.stockItemGuid = qtext(i["guid"]);
    item.costingMethod = qtext(i["costing"]);
    item.unit = qtext(i["unit"]);
    for (const Json &o : data["openings"]) {
        BatchAllocation a;
        a.godown_name = qtext(o["godown"]);
        a.batch_name = qtext(o["batch"]);
        a.amount = o["value"].get<double>();
        // The quantity becomes text, as an allocation holds it. QString::number keeps six
        // significant digits, so the openings in the table must fit within them.
        a.actual_qty = a.billed_qty = QString::number(o["qty"].get<double>());
        a.tracking_number = QStringLiteral("Not Applicable");
        item.openingAllocations.append(a);
    }
    return item;
}

QString ValuationCase::asOn() const
{
    return qtext(data["asOn"]);
}

QString ValuationCase::booksStart() const
{
    return qtext(data["booksStart"]);
}

QStringList ValuationCase::types(const char *list) const
{
    QStringList out;
    for (const Json &t : data["types"][list])
        out << qtext(t);
    return out;
}

// Dates are compared as text, which gives calendar order as long as they share one fixed-width
// form. A line dated on the closing date itself is kept.
Json ValuationCase::movementRows() const
{
    std::vector<std::pair<std::string, Json>> dated;
    const std::string asOn = data["asOn"];
    for (const Json &l : data["lines"]) {
        if (l["date"].get<std::string>() > asOn)
            continue;
        dated.emplace_back(l["date"], Json{{"stock_item_guid", data["item"]["guid"]},
                                           {"voucher_guid", l["voucher"]},
                                           {"voucher_id", l["key"]},
                                           {"voucher_date", l["date"]},
                                           {"voucher_number", l["number"]},
                                           {"godown_name", l["godown"]},
                                           {"voucher_type", l["type"]},
                                           {"stock", l["qty"]},
                                           {"rate", 0},
                                           {"amount", l["amount"]},
                                           {"is_inward", l["inward"].get<bool>() ? 1 : 0},
                                           {"batch_name", l["batch"].is_null() ? Json("") : l["batch"]},
                                           {"destination_godown", ""},
                                           {"tracking_number", l["tracking"]}});
    }
    // Compares dates only, and the stable sort leaves the lines of one day in the order of the
    // table.
    std::stable_sort(dated.begin(), dated.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    Json rows = Json::array();
    for (auto &[date, row] : dated)
        rows.push_back(std::move(row));
    return rows;
}

void ValuationCase::expectMatches(const AverageCostResult &result) const
{
    const Json &expected = data["expected"];
    SCOPED_TRACE(data["worked"].get<std::string>());
    EXPECT_EQ(result.stockItemGuid, qtext(data["item"]["guid"]));
    QStringList got;
    for (const auto &[godown, g] : result.godowns)
        got << godown;
    QStringList want;
    for (auto it = expected.begin(); it != expected.end(); ++it)
        want << QString::fromStdString(it.key());
    // Both lists are sorted so that only the set of godowns matters, not the order either side
    // keeps them in.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    // A godown missing from the result ends the check here, before its lookup is dereferenced
    // below.
    ASSERT_EQ(got, want);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const GodownAverageCost &g = *result.godowns.find(QString::fromStdString(it.key()));
        EXPECT_NEAR(g.closingQty, it.value()["qty"].get<double>(), 1e-9) << it.key();
        // Values must agree once rounded to hundredths: 12.336 and 12.344 both become 1234 and
        // match.
        EXPECT_EQ(std::llround(g.closingValue * 100), std::llround(it.value()["value"].get<double>() * 100))
            << it.key() << ": " << g.closingValue;
    }
}

} // namespace zuvo::test
