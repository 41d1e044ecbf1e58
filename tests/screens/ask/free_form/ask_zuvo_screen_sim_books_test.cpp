// The free-form chat offscreen over model-sim with its local script, the backend stand-in and the
// simulator's synced books: the screen opens without a warning, "Top 10 debtors" draws ranked bars,
// and the closing stock comes through the stock lane; a chip reads as its suggestion is written;
// with a display, the pictures of each view.

#include "platform/app_brightness.h"
#include "screens/ask/free_form/ask_zuvo_screen_state.h"
#include "services/ask_zuvo/free_form_pipeline_fixture.h"
#include "support/posted_events.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"
#include "support/wait_until.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQuickTest/quicktest.h>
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
        harness = std::make_unique<zuvo::test::QmlHarness>();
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
