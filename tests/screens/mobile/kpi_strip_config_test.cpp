// The KPI strip: its stored list and the refused sample values, the entries it shows, the figures'
// text, and a failed entry that keeps its last value while the others update.

#include "dashboard_fakes.h"
#include "platform/preferences_store.h"
#include "screens/main/app_date_range.h"
#include "support/log_capture.h"
#include "utils/wait_for.h"
#include "widgets/kpi_config.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Follows the KPI strip from its stored preference text to the rows shown. Tests write raw JSON
// under kpi_configs, build a dashboard state and compare its entries as flat strings. The first
// test only loads the stored list; the next two select a company and complete the component, which
// starts reads against the fakes. The range is set before each test because the rows' sub labels
// are made from it.
class KpiStripConfig : public ::testing::Test
{
protected:
    void SetUp() override { AppDateRange::setRange({QDate(2024, 4, 1), QDate(2025, 3, 31)}); }
    // Writes the text as it stands, past KpiConfig's own JSON, so that mistyped and broken lists
    // can be stored too.
    static void store(const char *json)
    {
        PreferencesStore::instance().setValue("kpi_configs", QString::fromUtf8(json));
    }
    // One entry becomes id, value, sub and order between bars. Empty fields keep their bars: an
    // entry with nothing but the stock id gives "stock|||0".
    static QStringList strip(const QList<KpiConfig> &configs)
    {
        QStringList out;
        for (const KpiConfig &c : configs)
            out << QStringLiteral("%1|%2|%3|%4").arg(c.metricId, c.value, c.sub).arg(c.displayOrder);
        return out;
    }
    DashboardFakes fakes;
};

TEST_F(KpiStripConfig, TheStoredListDecidesTheStrip)
{
    const QString range = "01 Apr 24 to 31 Mar 25";
    // What is owed and the stock are balances: their rows say the date, not the range.
    const QString asOn = "as on 31-03-2025";
    struct Case
    {
        const char *name;
        const char *stored; // nullptr: nothing stored
        QStringList strip;
        bool stillStored;
    };
    // Kept entries stay in stored order and are renumbered from 0; the missing ones follow in the
    // order payable, receipts, payments, stock. An appended payable carries the as-on date, while
    // the payable of the full default list says Total. Of the stored lists here only the one with
    // the refused sample value is deleted; unreadable ones give the defaults but stay in the
    // preferences.
    const QList<Case> cases{
        {"nothing stored",
         nullptr,
         {"payable|--|Total|0", "receipts|--|" + range + "|1", "payments|--|" + range + "|2",
          "stock|--|" + asOn + "|3"},
         false},
        {"stock and payments kept, the rest appended",
         R"([{"metricId":"stock","value":"1.00 L","sub":"x"},{"metricId":"payments","value":"5 ","sub":"y"}])",
         {"stock|1.00 L|x|0", "payments|5 |y|1", "payable|--|" + asOn + "|2", "receipts|--|" + range + "|3"},
         true},
        {"sales and unknown ids dropped",
         R"([{"metricId":"sales"},{"metricId":"umbrellas"},{"metricId":"stock"}])",
         {"stock|||0", "payable|--|" + asOn + "|1", "receipts|--|" + range + "|2",
          "payments|--|" + range + "|3"},
         true},
        {"a refused sample value discards the list",
         R"([{"metricId":"stock","value":"87.2 L"}])",
         {"payable|--|Total|0", "receipts|--|" + range + "|1", "payments|--|" + range + "|2",
          "stock|--|" + asOn + "|3"},
         false},
        {"a mistyped value gives the defaults and stays stored",
         R"([{"metricId":"stock","value":12}])",
         {"payable|--|Total|0", "receipts|--|" + range + "|1", "payments|--|" + range + "|2",
          "stock|--|" + asOn + "|3"},
         true},
        {"text that is no JSON",
         "not json",
         {"payable|--|Total|0", "receipts|--|" + range + "|1", "payments|--|" + range + "|2",
          "stock|--|" + asOn + "|3"},
         true},
    };
    for (const Case &c : cases) {
        // A case may leave its list stored, and the first one needs the key to be absent.
        PreferencesStore::instance().remove("kpi_configs");
        if (c.stored)
            store(c.stored);
        DashboardScreenState s; // no company: nothing is fetched
        // Called directly, as the component is never completed here and would not load by itself.
        zuvo::waitFor(s.loadKpiConfigs());
        EXPECT_FALSE(s.kpiLoading()) << c.name;
        EXPECT_EQ(strip(s.kpiConfigs()), c.strip) << c.name;
        EXPECT_EQ(PreferencesStore::instance().contains("kpi_configs"), c.stillStored) << c.name;
    }
}

TEST_F(KpiStripConfig, FiguresAreShortAmountsAndOneFailureKeepsItsOldValue)
{
    LogCapture log;
    store(
        R"([{"metricId":"payable","value":"--","sub":"Total"},{"metricId":"receipts","value":"3.00 K","sub":"old"},)"
        R"({"metricId":"payments","value":"--","sub":"Total"},{"metricId":"stock","value":"--","sub":"Total"}])");
    // The amounts cover the short forms: 250,000 / 100,000 = 2.50 L, 12.5e5 / 100,000 = 12.50 L,
    // and 950 stays whole with an empty unit, which leaves the space after it.
    fakes.books["k"].values = {{"payable", -250000}, {"receipts", 1}, {"payments", 950}};
    // Receipts has a figure too, but its read fails, so a 1 on the strip would mean the failure
    // was ignored.
    fakes.books["k"].failingValues = {"receipts"};
    fakes.books["k"].stock = 12.5e5;
    DashboardFakes::select(DashboardFakes::company("k", "Kpi Works"));
    DashboardScreenState s;
    s.componentComplete();
    // The stored payable is "--", so 2.50 L proves that a fetched figure has replaced it.
    ASSERT_TRUE(pumpUntil([&] { return !s.kpiConfigs().isEmpty() && s.kpiConfigs()[0].value == "2.50 L"; }));
    pumpUntil([&] { return !s.metricsLoading(); });
    const QString range = "01 Apr 24 to 31 Mar 25", asOn = "as on 31-03-2025";
    // The failed receipts row keeps its old sub along with its old value, so the label never
    // claims a range the figure was not read for.
    EXPECT_EQ(strip(s.kpiConfigs()),
              (QStringList{"payable|2.50 L|" + asOn + "|0", "receipts|3.00 K|old|1",
                           "payments|950 |" + range + "|2", "stock|12.50 L|" + asOn + "|3"}));
    EXPECT_TRUE(s.kpiConfigs()[0].isPositive) << "the bill-wise total is a size";
    EXPECT_FALSE(log.lines
                     .filter("[Dashboard] KPI FAILED metric=receipts guid=k window=20240401..20250331 "
                             "error=metric read refused")
                     .isEmpty())
        << log.lines.join("\n").toStdString();
    // The range's end is the stock's as-on date.
    EXPECT_GE(fakes.count("stockClosing k 20250331"), 1);
    // What is shown is stored.
    pumpTurns(20);
    // The turns pumped before this give a pending save time to land.
    const QList<KpiConfig> stored = zuvo::waitFor(KpiConfigStorage::load());
    EXPECT_EQ(strip(stored), strip(s.kpiConfigs()));
}

// The stock row says it is as on the range's end, and is valued then, as the Closing Stock box is,
// whichever month the books' latest stock snapshot is of.
TEST_F(KpiStripConfig, StockValueIsAsOnTheRangesEnd)
{
    const QDate today = QDate::currentDate();
    const struct
    {
        // One range has ended and one ends nine months ahead. The as-on date is the range's end in
        // both, so a future end is not cut back to today.
        QDate from, to, asOn;
    } cases[] = {{today.addYears(-2), today.addYears(-1), today.addYears(-1)},
                 {today.addMonths(-3), today.addMonths(9), today.addMonths(9)}};
    // Stock is stored first, so entry 0 stays its row whatever is appended after it.
    store(R"([{"metricId":"stock","value":"--","sub":"Total"}])");
    fakes.books["k"].stock = 26.36e5;
    DashboardFakes::select(DashboardFakes::company("k", "Kpi Works"));
    for (const auto &c : cases) {
        const QString asOn = c.asOn.toString(QStringLiteral("yyyyMMdd"));
        SCOPED_TRACE(asOn.toStdString());
        AppDateRange::setRange({c.from, c.to});
        // Drops the earlier range's reads, which would otherwise upset the count of dates below.
        fakes.calls.clear();
        DashboardScreenState s;
        s.componentComplete();
        ASSERT_TRUE(pumpUntil([&] { return fakes.count(QStringLiteral("stockClosing k ") + asOn) >= 1; }))
            << fakes.calls.join(" | ").toStdString();
        pumpUntil([&] { return !s.metricsLoading(); });
        // Both sides count stock reads, the left only those with the expected date. One read for
        // another date makes the right side larger.
        EXPECT_EQ(fakes.calls.filter("stockClosing").filter(asOn).size(),
                  fakes.calls.filter("stockClosing").size())
            << fakes.calls.join(" | ").toStdString();
        const QString says = "as on " + c.asOn.toString(QStringLiteral("dd-MM-yyyy"));
        EXPECT_TRUE(pumpUntil([&] { return !s.kpiConfigs().isEmpty() && s.kpiConfigs()[0].sub == says; }))
            << says.toStdString();
    }
}

TEST_F(KpiStripConfig, EntriesRoundTripThroughTheirJson)
{
    // False and 3 differ from the defaults true and 0, so a key lost on the way through JSON would
    // show.
    const KpiConfig c{"stock", "1.20 Cr", "Total", "up", false, 3};
    EXPECT_EQ(KpiConfig::fromJson(c.toJson()), c);
    const KpiConfig bare = KpiConfig::fromJson(Json::object());
    EXPECT_TRUE(bare.isPositive);
    EXPECT_EQ(bare.displayOrder, 0);
    // A missing key falls back to its default, but a value of the wrong type throws.
    EXPECT_THROW(KpiConfig::fromJson(Json{{"isPositive", "yes"}}), JsonTypeError);
}

} // namespace
