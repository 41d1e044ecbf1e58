// The free-form chat offscreen over model-sim with its local script, the backend stand-in and the
// simulator's synced books: the screen opens without a warning, "Top 10 debtors" draws ranked bars,
// and the closing stock comes through the stock lane; a chip reads as its suggestion is written;
// what the window reads for each kind of answer (balances, money, months, a period, chips); with a
// display, the pictures of each view.

#include "platform/app_brightness.h"
#include "rav_oze/free_form/ask_zuvo_ui_builder.h"
#include "screens/ask/free_form/ask_zuvo_screen_state.h"
#include "services/ask_zuvo/free_form_pipeline_fixture.h"
#include "support/posted_events.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"
#include "support/wait_until.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QtQuickTest/quicktest.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace zuvo::free_form::pipeline_test {
namespace {

QByteArray screenQml(bool dark)
{
    return QByteArray(
               "import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\nItem { Material.theme: ") +
           (dark ? "Material.Dark" : "Material.Light") +
           "; Material.accent: \"#1A6FD8\"\nAskZuvoScreen { objectName: \"screen\"; anchors.fill: parent } }";
}

class AskZuvoScreenSimBooks : public zuvo::test::SelectedSimBooksTest
{
protected:
    static void SetUpTestSuite() { sim = std::make_unique<zuvo::test::ModelSimProcess>(); }
    static void TearDownTestSuite() { sim.reset(); }

    void SetUp() override
    {
        SelectedSimBooksTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(sim->running()) << sim->output().toStdString();
        useModelSim(*sim);
        // The screen reads the selected company from the local store, as after the device listed them;
        // other tests clear that store.
        world().storeCompaniesLocally();
    }
    void TearDown() override
    {
        harness.reset();
        AppBrightness::set(AppBrightness::Light);
        SelectedSimBooksTest::TearDown();
    }

    AskZuvoScreenState *open(bool dark = false, QSize size = QSize(1000, 820))
    {
        AppBrightness::set(dark ? AppBrightness::Dark : AppBrightness::Light);
        harness = std::make_unique<zuvo::test::QmlHarness>(zuvo::test::QmlHarness::Engine::Program);
        if (!harness->load(screenQml(dark)))
            return nullptr;
        harness->root()->window()->resize(size);
        harness->root()->setSize(QSizeF(size));
        auto *state = harness->root()->findChild<AskZuvoScreenState *>();
        if (state)
            zuvo::test::waitUntil([state] { return state->companyGuid().has_value(); },
                                  std::chrono::seconds(30));
        return state;
    }
    void ask(AskZuvoScreenState *state, const QString &question)
    {
        state->setComposerText(question);
        state->submit(); // busy at once
        EXPECT_TRUE(zuvo::test::waitUntil([state] { return !state->busy(); }, std::chrono::seconds(60)))
            << question.toStdString();
        // The list scrolls to the end a turn later (Qt.callLater), then lays out the new answer.
        zuvo::test::runPostedEvents();
        QQuickItem *list = harness->item(QStringLiteral("askZuvoMessages"));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(QQuickTest::qWaitForPolish(list->window(), 30000)) << "the list never laid out";
        EXPECT_TRUE(zuvo::test::waitUntil([list] { return list->property("atYEnd").toBool(); },
                                          std::chrono::seconds(30)));
    }
    const AskZuvoMsg &last(AskZuvoScreenState *state) const { return state->messages()->messages().back(); }

    static inline std::unique_ptr<zuvo::test::ModelSimProcess> sim;
    std::unique_ptr<zuvo::test::QmlHarness> harness;
};

TEST_F(AskZuvoScreenSimBooks, DebtorsAsBarsAndTheClosingStockAsAFigure)
{
    AskZuvoScreenState *state = open();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->companyLabel(), world().companyName());
    EXPECT_TRUE(harness->visibleTexts().contains(QStringLiteral("Ask Zuvo anything about your Tally data")));
    // The way back draws from the icon font: a text arrow had no glyph in the app's fonts.
    QQuickItem *back = harness->item(QStringLiteral("askZuvoBack"));
    ASSERT_TRUE(back && back->isVisible());
    QObject *arrow = back->property("contentItem").value<QObject *>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->property("name").toString(), "arrow_back");

    ask(state, QStringLiteral("Top 10 debtors"));
    ASSERT_EQ(last(state).role, AskZuvoRole::answer) << last(state).text.toStdString();
    EXPECT_EQ(last(state).rows.size(), 10u);
    const QStringList texts = harness->visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("Assumptions")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Related")));
    // The export menu opens from the card's right-hand corner and stays inside the window.
    QQuickItem *exportButton = harness->item(QStringLiteral("askZuvoExport"));
    ASSERT_NE(exportButton, nullptr);
    QMetaObject::invokeMethod(exportButton, "clicked");
    QObject *popup = nullptr;
    for (QObject *c : exportButton->children())
        if (c->inherits("QQuickPopup"))
            popup = c;
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(
        zuvo::test::waitUntil([&] { return popup->property("opened").toBool(); }, std::chrono::seconds(30)));
    QQuickItem *menu = harness->item(QStringLiteral("askZuvoExportPdf"));
    ASSERT_TRUE(menu && menu->isVisible()) << "the export menu did not open";
    const QRectF shown(menu->mapToScene(QPointF(0, 0)), menu->size());
    EXPECT_LE(shown.right(), menu->window()->width()) << "the menu runs off the window";

    const double total = world().closingStockValue(QStringLiteral("20250331"));
    ask(state, QStringLiteral("Closing stock value as on 31-03-2025"));
    ASSERT_EQ(last(state).role, AskZuvoRole::answer) << last(state).text.toStdString();
    EXPECT_NEAR(json::numberOf(last(state).rows[0]["Closing Stock"]), total, 0.01);
    EXPECT_FALSE(harness->items(QStringLiteral("askZuvoKpiCard")).isEmpty());
}

// What the window reads for an answer over the simulator's books, as Tally shows the same books.
struct WindowRead
{
    const char *name;
    const char *question;
    std::function<void(const zuvo::test::SimBooksWorld &books, const QStringList &texts,
                       zuvo::test::QmlHarness &window)>
        check;
};

class AskZuvoScreenReads : public AskZuvoScreenSimBooks, public ::testing::WithParamInterface<WindowRead>
{
};

bool anyMatches(const QStringList &texts, const QString &pattern)
{
    const QRegularExpression re(pattern);
    return std::any_of(texts.begin(), texts.end(), [&](const QString &t) { return re.match(t).hasMatch(); });
}

TEST_P(AskZuvoScreenReads, AsTallyShowsTheBooks)
{
    AskZuvoScreenState *state = open(false, QSize(1000, 1400));
    ASSERT_NE(state, nullptr);
    ask(state, QLatin1String(GetParam().question));
    const QStringList texts = harness->visibleTexts();
    SCOPED_TRACE(texts.join(QLatin1String(" | ")).toStdString());
    GetParam().check(world(), texts, *harness);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AskZuvoScreenReads,
    ::testing::Values(
        // A debtor owes: its balance is a debit, in rupees and paise, as Tally's Balance Sheet has it.
        WindowRead{
            "DebtorsReadDrToThePaisa", "Top 10 debtors",
            [](const zuvo::test::SimBooksWorld &books, const QStringList &texts, zuvo::test::QmlHarness &) {
                std::vector<double> owed;
                for (const auto &[name, closing] : books.tallyGroupBalances(
                         QStringLiteral("Sundry Debtors"), zuvo::test::SimBooksWorld::kBooksTo))
                    if (closing < 0)
                        owed.push_back(-closing);
                std::sort(owed.rbegin(), owed.rend());
                ASSERT_GE(owed.size(), 10u);
                for (size_t i = 0; i < 10; ++i)
                    EXPECT_TRUE(texts.contains(AskZuvoUiBuilder::_money(owed[i]) + QStringLiteral(" Dr")))
                        << AskZuvoUiBuilder::_money(owed[i]).toStdString();
                EXPECT_FALSE(anyMatches(texts, QStringLiteral("\\d Cr$")));
            }},
        // Money has two decimals: "6,38,760.9" read as a tenth of a rupee.
        WindowRead{
            "ATotalHasRupeesAndPaise", "Total sales in FY 2024-25",
            [](const zuvo::test::SimBooksWorld &books, const QStringList &texts, zuvo::test::QmlHarness &) {
                double sales = 0;
                for (const TallyReportLine &line :
                     books.statement(QStringLiteral("ProfitLoss"), QStringLiteral("20240401"),
                                     QStringLiteral("20250331")))
                    if (!line.isSub && line.name == QLatin1String("Sales Accounts"))
                        sales = line.amount;
                ASSERT_GT(sales, 0);
                EXPECT_TRUE(anyMatches(
                    texts, QLatin1Char('^') + QRegularExpression::escape(AskZuvoUiBuilder::_money(sales)) +
                               QStringLiteral("( Cr)?$")))
                    << AskZuvoUiBuilder::_money(sales).toStdString();
            }},
        // A month axis reads in months, never as the year-month key.
        WindowRead{"AMonthAxisReadsInMonths", "Monthly sales in FY 2024-25",
                   [](const zuvo::test::SimBooksWorld &, const QStringList &texts, zuvo::test::QmlHarness &) {
                       EXPECT_TRUE(texts.contains(QStringLiteral("Apr 2024")));
                       EXPECT_FALSE(anyMatches(texts, QStringLiteral("^20\\d\\d-?(0[1-9]|1[0-2])$")));
                   }},
        // An answer over no named period says which it covers.
        WindowRead{"SalesByRegionSaysItsPeriod", "Sales by region",
                   [](const zuvo::test::SimBooksWorld &, const QStringList &texts, zuvo::test::QmlHarness &) {
                       EXPECT_TRUE(anyMatches(texts, QStringLiteral("^• Period: \\S")));
                   }},
        // A suggestion reads as written: no "&" taken for a mnemonic, no capitals.
        WindowRead{
            "AChipReadsAsWritten", "What is the colour of the sky",
            [](const zuvo::test::SimBooksWorld &, const QStringList &, zuvo::test::QmlHarness &window) {
                QStringList chips;
                for (QQuickItem *chip : window.items(QStringLiteral("askZuvoChipText")))
                    chips << chip->property("text").toString();
                EXPECT_TRUE(chips.contains(QStringLiteral("Show me the Profit & Loss")))
                    << chips.join(QLatin1String(" | ")).toStdString();
                EXPECT_EQ(window.buttonsNotAsWritten(), QStringList());
            }}),
    [](const ::testing::TestParamInfo<WindowRead> &info) { return std::string(info.param.name); });

// A chip shows its suggestion as written: an "&" is no mnemonic and no letter is upper-cased.
TEST(AskZuvoChips, ReadAsTheSuggestionIsWritten)
{
    const QStringList suggestions = {QStringLiteral("Show me the Profit & Loss"),
                                     QStringLiteral("Sales & purchase by month"),
                                     QStringLiteral("Top 5 debtors")};
    zuvo::test::QmlHarness h{zuvo::test::QmlHarness::Engine::Program};
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { AskZuvoBubble { width: 700; index: 1; "
                     "role: \"clarification\"; text: \"Which one did you mean?\"; view: ({}); "
                     "assumptions: []; related: []; chat: null; options: [] } }"),
              nullptr);
    h.root()->childItems().first()->setProperty("options", suggestions);
    h.settle();
    QStringList shown;
    for (QQuickItem *chip : h.items(QStringLiteral("askZuvoChipText")))
        shown << chip->property("text").toString();
    EXPECT_EQ(shown, suggestions);
    EXPECT_EQ(h.buttonsNotAsWritten(), QStringList());
}

TEST_F(AskZuvoScreenSimBooks, Pictures)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    const struct
    {
        const char *file;
        const char *question; // none: the introduction
        QSize size;
    } pictures[] = {
        {"ask-zuvo-intro", nullptr, QSize(1000, 820)},
        {"ask-zuvo-bars", "Top 10 debtors", QSize(1000, 1100)},
        {"ask-zuvo-line", "Monthly sales in FY 2024-25", QSize(1000, 900)},
        {"ask-zuvo-pie", "Sales share by customer in FY 2024-25", QSize(1000, 900)},
        {"ask-zuvo-table", "Closing stock value with quantity", QSize(1000, 1000)},
        {"ask-zuvo-kpi", "Closing stock value as on 31-03-2025", QSize(1000, 820)},
        {"ask-zuvo-clarify", "outstanding", QSize(1000, 820)},
        {"ask-zuvo-total", "Total sales in FY 2024-25", QSize(1000, 820)},
        {"ask-zuvo-region", "Sales by region", QSize(1000, 1000)},
        {"ask-zuvo-suggestions", "What is the colour of the sky", QSize(1000, 820)},
        {"ask-zuvo-phone", "Top 10 debtors", QSize(390, 844)},
    };
    for (bool dark : {false, true})
        for (const auto &p : pictures) {
            SCOPED_TRACE(p.file);
            AskZuvoScreenState *state = open(dark, p.size);
            ASSERT_NE(state, nullptr);
            if (p.question)
                ask(state, QLatin1String(p.question));
            QTest::qWait(400); // pictures only: the page's animations end
            const QString name = QLatin1String(p.file) + (dark ? QStringLiteral("-dark") : QString());
            EXPECT_TRUE(harness->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
        }
}

} // namespace
} // namespace zuvo::free_form::pipeline_test
