// The stock screens on a phone's width (412 points) over the simulator's synced books, at the default
// and the Extra Large text: every item's name reads whole ("Agarbatti Pack", never "Agarb…"), in the
// stock calculation's rows and in every level of the stock summary, and the calculation's total is
// Tally's own stock summary for the day. Pictures are taken when ZUVO_SCREENSHOT_DIR names a folder.
#include "screens/analysis/stock_calculation_screen_state.h"
#include "screens/analysis/stock_summary_screen_state.h"
#include "screens/theme/font_scale_notifier.h"
#include "stock_fixture_company.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QQuickItem>
#include <QSet>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

constexpr int kPhoneWidth = 412, kPhoneHeight = 868;

struct TextSize
{
    const char *name;
    double scale;
};

class StockNamesOnAPhone : public SimBooksTest, public ::testing::WithParamInterface<TextSize>
{
protected:
    void SetUp() override
    {
        SimBooksTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        installFakeClock(QDateTime(QDate(2026, 3, 31), QTime(11, 0)));
        zuvo::waitFor(FontScaleNotifier::instance()->setScale(GetParam().scale));
        const QString guid = world().companyGuid(), name = world().companyName();
        auto calculation = StockCalculationScreenState::defaultPorts();
        calculation.selectedCompanyGuid = [guid]() -> QCoro::Task<std::optional<QString>> {
            const std::optional<QString> copy = guid; // co_return would move from the capture
            co_return copy;
        };
        StockCalculationScreenState::setPortsForTest(calculation);
        auto summary = StockSummaryScreenState::defaultPorts();
        summary.selectedCompany = [guid, name]() -> QCoro::Task<std::optional<SqlRow>> {
            const std::optional<SqlRow> row = SqlRow{{"company_guid", guid}, {"company_name", name}};
            co_return row;
        };
        StockSummaryScreenState::setPortsForTest(summary);
    }
    void TearDown() override
    {
        h.load("import QtQuick\nItem {}");
        StockCalculationScreenState::setPortsForTest(std::nullopt);
        StockSummaryScreenState::setPortsForTest(std::nullopt);
        FontScaleNotifier::instance()->resetForTest();
        Clock::setInstance(nullptr);
    }
    // The page at the route's text scale, as the root's stack gives it.
    QQuickItem *open(const char *screen)
    {
        QQuickItem *page = h.load(QByteArray("import QtQuick\nimport Zuvo\n") + screen +
                                  " { font.pixelSize: Math.round(14 * FontScaleNotifier.textScale) }");
        if (page)
            resizeScreen(page, kPhoneWidth, kPhoneHeight);
        return page;
    }
    // The names shown by the visible labels of that name, each drawn whole or failing the test.
    QStringList wholeNames(const char *label)
    {
        h.settle(100);
        QStringList names;
        for (QQuickItem *name : h.items(QString::fromLatin1(label))) {
            if (!name->isVisible())
                continue;
            const QString text = name->property("text").toString();
            names << text;
            EXPECT_FALSE(name->property("truncated").toBool())
                << text.toStdString() << " is cut at " << name->width() << " points";
        }
        return names;
    }
    void picture(const QString &file)
    {
        const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        h.settle(300);
        EXPECT_TRUE(h.grab().save(QDir(dir).filePath(file + QLatin1Char('-') + GetParam().name + ".png")));
    }
    // Every level under the one shown, its item names checked.
    void walk(StockSummaryScreenState &s, QStringList &seen)
    {
        const QStringList names = wholeNames("stockSummaryNarrowName");
        if (names.contains(QStringLiteral("Agarbatti Pack")))
            picture(QStringLiteral("stock-summary-phone"));
        seen << names;
        for (const StockGroupRecord &g : s._currentSubGroups()) {
            s.drillInto(g.value(QStringLiteral("name")));
            walk(s, seen);
            s.goUp();
        }
    }
    QmlHarness h{QmlHarness::Engine::Program};
};

TEST_P(StockNamesOnAPhone, CalculationRowsShowEveryNameWholeAndTallysTotal)
{
    QQuickItem *page = open("StockCalculationScreen");
    ASSERT_NE(page, nullptr);
    auto *calc = page->property("calcState").value<StockCalculationScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !calc->loading(); }));
    calc->setAsOnDate(QDate(2026, 3, 31));
    calc->calculate();
    ASSERT_TRUE(settleUntil([&] { return !calc->calculating(); }));
    ASSERT_TRUE(calc->totalClosingValue());
    EXPECT_NEAR(*calc->totalClosingValue(), world().closingStockValue(QStringLiteral("20260331")), 0.01);

    // The list builds the rows in view: the page is scrolled through them.
    QQuickItem *body = h.item("stockCalcBody");
    ASSERT_TRUE(body);
    QSet<QString> seen;
    for (double y = 0;; y += kPhoneHeight / 2.0) {
        body->setProperty("contentY", y);
        for (const QString &name : wholeNames("stockCalcRowName"))
            seen << name;
        if (y >= body->property("contentHeight").toDouble() - body->height())
            break;
    }
    QSet<QString> items;
    for (const auto &row : calc->items()->rows())
        items << row.name;
    EXPECT_EQ(seen, items);
    EXPECT_TRUE(items.contains(QStringLiteral("Agarbatti Pack")));
    // The first rows under the controls, where "Agarbatti Pack" stands.
    body->setProperty("contentY", 0);
    h.settle(50);
    body->setProperty("contentY", h.item("stockCalcRows")->property("y").toDouble() - 160);
    picture(QStringLiteral("stock-calculation-phone"));
}

TEST_P(StockNamesOnAPhone, SummaryLevelsShowEveryNameWhole)
{
    QQuickItem *page = open("StockSummaryScreen");
    ASSERT_NE(page, nullptr);
    auto *summary = page->property("summaryState").value<StockSummaryScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !summary->loading(); }));
    ASSERT_EQ(summary->error(), "");
    QStringList seen;
    walk(*summary, seen);
    EXPECT_TRUE(seen.contains(QStringLiteral("Agarbatti Pack"))) << seen.join(", ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(TextSizes, StockNamesOnAPhone,
                         ::testing::Values(TextSize{"default", 1.0}, TextSize{"extra_large", 1.3}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

} // namespace zuvo::test
