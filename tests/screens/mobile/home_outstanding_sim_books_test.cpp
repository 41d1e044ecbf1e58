// Home's receivables card and its Key Metrics' payables and stock value in the phone window, over
// the backend stand-in and the simulator company synced into the test cluster: for each range they
// show what the Reports tab shows for it, never 0, and after a change of range the Key Metrics rows
// carry the new range's figures and the date each balance is taken as on. Each figure names the date
// it is owed as on, and is Tally's own outstanding for that date.

#include "decks/home_outstanding_card_state.h"
#include "decks/onb_fmt.h"
#include "decks/onb_home_ports.h"
#include "reports/ageing/outstanding_figure.h"
#include "screens/main/app_date_range.h"
#include "screens/mobile/dashboard_fakes.h"
#include "screens/mobile/dashboard_ports.h"
#include "screens/mobile/dashboard_texts.h"
#include "screens/mobile/reports_overview_screen_state.h"
#include "state/app_state.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"
#include "utils/amount_formatter.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

namespace zuvo::test {
namespace {

class HomeOutstandingSimBooks : public SelectedSimBooksTest
{
protected:
    void SetUp() override
    {
        SelectedSimBooksTest::SetUp();
        DashboardPorts::instance() = DashboardPorts::real();
    }
    // The Reports tab's receivables and payables for the range, as their cards show them.
    static QMap<QString, QString> reportsFigures(const DateRange &range)
    {
        AppDateRange::setRange(range);
        ReportsOverviewScreenState tab;
        tab.start();
        pumpUntil([&] { return tab.loaded().size() == ReportsOverviewScreenState::visibleMetrics().size(); });
        QMap<QString, QString> out;
        for (const QVariant &f : tab.figures()) {
            const QVariantMap card = f.toMap();
            if (card["loaded"].toBool())
                out[card["metric"].toString()] = card["value"].toString() + ' ' + card["unit"].toString();
        }
        return out;
    }
    static QString textOf(QmlHarness &h, const QString &name, const char *under = nullptr)
    {
        QQuickItem *root = under ? h.item(QString::fromLatin1(under)) : nullptr;
        const QList<QQuickItem *> found = h.items(name, root);
        return found.isEmpty() ? QString() : found.first()->property("text").toString();
    }
};

// The Key Metrics' Payables and Stock Value are balances on one date, not a range's movement: each
// row says "as on" the date its figure is read for, as Home's boxes do (what is owed as on the range's
// end or today while that end is to come, the stock as on the range's end), for two years that ended
// and the one under way.
TEST_F(HomeOutstandingSimBooks, ReceivablesPayablesAndStockAreTheReportsTabsAsOnTheirDates)
{
    const QDate today = QDate::currentDate();
    const QDate yearStart(today.month() >= 4 ? today.year() : today.year() - 1, 4, 1);
    const DateRange ranges[] = {{QDate(2024, 4, 1), QDate(2025, 3, 31)},
                                {QDate(2025, 4, 1), QDate(2026, 3, 31)},
                                {yearStart, yearStart.addYears(1).addDays(-1)}};
    std::vector<QMap<QString, QString>> reports;
    for (const DateRange &range : ranges) {
        reports.push_back(reportsFigures(range));
        for (const char *metric : {"receivable", "payable", "stock"})
            ASSERT_TRUE(reports.back().contains(metric)) << metric;
    }

    AppDateRange::setRange(ranges[0]);
    QmlHarness h{QmlHarness::Engine::Program};
    ASSERT_NE(h.load("import QtQuick\nItem {}"), nullptr);
    h.root()->window()->resize(412, 868);
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nDashboardScreen { anchors.fill: parent }"), nullptr);
    const auto shown = [&] {
        return QStringList{textOf(h, "metricValue", "metricCard_receivables") + ' ' +
                               textOf(h, "metricUnit", "metricCard_receivables"),
                           textOf(h, "kpiValue_payable"), textOf(h, "kpiSubtitle_payable"),
                           textOf(h, "kpiValue_stock"), textOf(h, "kpiSubtitle_stock")};
    };
    for (size_t i = 0; i < std::size(ranges); ++i) {
        const DateRange &range = ranges[i];
        SCOPED_TRACE(dashboard::periodSubLabel(range.start, range.end).toStdString());
        AppDateRange::setRange(range);
        const QStringList expected{reports[i]["receivable"], reports[i]["payable"],
                                   "as on " + dashboard::fmtDate(outstanding_figure::asOn(range.end)),
                                   reports[i]["stock"], "as on " + dashboard::fmtDate(range.end)};
        pumpUntil([&] { return shown() == expected; });
        EXPECT_EQ(shown(), expected);
        if (const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QQuickItem *rows = h.item("kpiSection");
            QQuickItem *page = h.item("dashboardPage");
            ASSERT_TRUE(rows && page);
            const QQuickItem *content = page->property("contentItem").value<QQuickItem *>();
            page->setProperty("contentY", rows->mapToItem(content, QPointF(0, 0)).y() - 80);
            h.settle(600);
            EXPECT_TRUE(h.grab().save(dir + QStringLiteral("/home-key-metrics-%1.png").arg(i)));
        }
        for (const char *metric : {"receivable", "payable", "stock"})
            EXPECT_NE(reports[i][metric].left(1), "0") << metric;
    }
    // The year under way: what is owed is today's, the stock the year's end's.
    EXPECT_EQ(outstanding_figure::asOn(ranges[2].end), today);
}

// Home's Receivables box (for a range that ended) and its money card (as on today, or the books'
// end) stood side by side with two figures and no date: each says the date it is as on, and each is
// Tally's own Sundry Debtors total for that date.
TEST_F(HomeOutstandingSimBooks, ReceivablesBoxAndMoneyCardEachSayTheirDateAndAreTallysForIt)
{
    const HomeUspPorts saved = HomeUspPorts::instance();
    const auto restore = qScopeGuard([&] { HomeUspPorts::instance() = saved; });
    installOnbHomePorts(HomeUspPorts::instance());
    // Tally's Trial Balance as on a date: what customers owe, debit negative in its rows.
    const auto owed = [&](const QDate &date) {
        double sum = 0;
        for (const auto &[name, closing] :
             world().tallyGroupBalances("Sundry Debtors", date.toString(QStringLiteral("yyyyMMdd"))))
            sum += closing;
        return -sum;
    };
    const DateRange range{QDate(2024, 4, 1), QDate(2025, 3, 31)};
    AppDateRange::setRange(range);
    QmlHarness h{QmlHarness::Engine::Program};
    ASSERT_NE(h.load("import QtQuick\nItem {}"), nullptr);
    h.root()->window()->resize(412, 868);
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nDashboardScreen { anchors.fill: parent }"), nullptr);

    const QDate boxDate = outstanding_figure::asOn(range.end);
    const ShortAmount tallyThen = AmountFormatter::format(owed(boxDate));
    pumpUntil([&] { return !textOf(h, "metricBasis", "metricCard_receivables").isEmpty(); });
    EXPECT_EQ(textOf(h, "metricBasis", "metricCard_receivables"), "as on " + dashboard::fmtDate(boxDate));
    EXPECT_EQ(textOf(h, "metricValue", "metricCard_receivables"), tallyThen.value);
    EXPECT_EQ(textOf(h, "metricUnit", "metricCard_receivables"), tallyThen.unit);
    EXPECT_EQ(textOf(h, "metricBasis", "metricCard_closing_stock"), "as on " + dashboard::fmtDate(range.end));

    HomeOutstandingCardState *card = nullptr;
    pumpUntil([&] {
        QQuickItem *shown = h.item("homeOutstandingCard");
        card = shown ? shown->findChild<HomeOutstandingCardState *>() : nullptr;
        return card && card->phase() != QLatin1String("loading");
    });
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->phase(), QString("answer"));
    const QString asOn = card->snapshot()->asOn;
    const double tallyOnCard = owed(QDate::fromString(asOn, QStringLiteral("yyyyMMdd")));
    EXPECT_NEAR(card->snapshot()->total, tallyOnCard, 0.01) << asOn.toStdString();
    ASSERT_NE(h.item("homeOsHero"), nullptr);
    EXPECT_EQ(h.item("homeOsHero")->property("text_").toString(), OnbFmt::compact(tallyOnCard));
    EXPECT_TRUE(textOf(h, "homeOsCountLine").contains("as on " + OnbFmt::date(asOn)))
        << textOf(h, "homeOsCountLine").toStdString();
}

} // namespace
} // namespace zuvo::test
