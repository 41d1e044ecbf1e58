// The capability page: where the ask panel goes at each width and that the router's seed is asked
// once, the no-adapter panel, the section heading, and the user's own questions with the add
// dialog and delete.
#include "ask_panel_fixture.h"
#include "platform/preferences_store.h"
#include "rav_oze/rav_oze_custom_store.h"
#include "screens/ask/rav_oze_capability_page_state.h"
#include "support/qml_harness.h"
#include "support/screen_probe.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace zuvo::test {

namespace capability_page_test {

// Runs the event loop until `done()` holds or the cap is reached. It doesn't report which of the
// two happened, so callers check the condition again afterwards. A condition that already holds
// returns at once.
void settleFor(const std::function<bool()> &done, int capMs = 30000)
{
    QDeadlineTimer cap(capMs);
    while (!done() && !cap.hasExpired()) {
        // A short nested loop is used instead of a sleep, since timers and queued signals are
        // delivered only while a loop runs. The condition is looked at about every 2 ms.
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

class CapabilityPageTest : public AskPanelTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the store is only touched in
        // between. The added questions are removed on both sides: here so that leftovers can't add
        // tiles to a page, and in `TearDown` so that later tests don't see them.
        AskPanelTest::SetUp();
        PreferencesStore::instance().remove(RavOzeCustomStore::kKey);
    }
    void TearDown() override
    {
        PreferencesStore::instance().remove(RavOzeCustomStore::kKey);
        AskPanelTest::TearDown();
    }
    // Loads the real screen with its properties set from the start, as a route would give them,
    // and returns null if it does not load. A test may call it more than once; `warnings` is not
    // emptied between calls, so a later check also covers the earlier pages.
    RavOzeCapabilityPageState *open(const char *capability, int width, const QString &seed = {},
                                    bool askOpen = true)
    {
        // Collecting starts before the load, so that warnings raised while the screen is being
        // created are caught too.
        collectWarnings(h, warnings);
        QQuickItem *root = h.load("import QtQuick\nimport Zuvo\nRavOzeCapabilityScreen { }",
                                  {{"capabilityId", QString::fromLatin1(capability)},
                                   {"context", sampleCtx().toVariant()},
                                   {"seedQuestion", seed},
                                   {"askOpen", askOpen}});
        if (!root)
            return nullptr;
        root->window()->resize(width, 900);
        root->setSize(QSizeF(width, 900));
        h.settle(150);
        return root->property("pageState").value<RavOzeCapabilityPageState *>();
    }
    bool shows(const QString &name) { return showsItem(h, name); }
    // Several items may share a name, so hidden ones are passed over and the last visible one is
    // used. The `clicked` signal is invoked without a mouse event, so the item's position and
    // whatever covers it play no part.
    void click(const QString &name)
    {
        QQuickItem *item = nullptr;
        for (QQuickItem *i : h.items(name))
            if (i->isVisible())
                item = i;
        ASSERT_NE(item, nullptr) << name.toStdString();
        QMetaObject::invokeMethod(item, "clicked");
        h.settle(150);
    }
    // Looked up afresh on each call and never kept, because the panel's item comes and goes as the
    // ask area opens and closes. Null means there is no panel at present.
    AskTabPanelState *panel()
    {
        QObject *p = h.find("askTabPanel");
        return p ? p->property("panel").value<AskTabPanelState *>() : nullptr;
    }
    // Minus one stands for no panel, which keeps it apart from a panel that never got the
    // question. The text must match exactly, and two entries with the same text count as two.
    int asked(const QString &question)
    {
        AskTabPanelState *p = panel();
        if (!p)
            return -1;
        int n = 0;
        for (const AskEntry &e : p->session().entries)
            n += e.text == question ? 1 : 0;
        return n;
    }

    QmlHarness h;
    QStringList warnings;
};

QStringList labels(const std::vector<RavOzeCustomQuestion> &list)
{
    QStringList out;
    for (const RavOzeCustomQuestion &q : list)
        out << q.label;
    return out;
}

} // namespace capability_page_test

using namespace capability_page_test;

// Tests 720, the narrowest width at which both sides show; the next test takes 719.
TEST_F(CapabilityPageTest, FromTheRouterAtSevenTwentyTheListAndPanelSitSideBySideAndTheSeedIsAskedOnce)
{
    const QString seed = QStringLiteral("top 10 customers this year");
    RavOzeCapabilityPageState *page = open("C1", 720, seed);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->askWrap(720), "split");
    EXPECT_TRUE(shows("capabilityList"));
    EXPECT_TRUE(shows("capabilityAskArea"));
    // `panel()` comes first in the condition, since the panel may not exist yet in the early
    // rounds and the later calls would use a null pointer.
    settleFor([&] { return panel() && asked(seed) == 1 && !panel()->busy(); });
    EXPECT_EQ(asked(seed), 1);
    // The seed is emptied once taken, so that a panel opened again finds nothing to ask.
    EXPECT_EQ(page->seedQuestion(), "") << "the panel took the seed";
    // Kept to compare after closing and reopening. The entry count alone would miss a question
    // sent to the model again without a new entry.
    const int calls = model.calls();
    click("capabilityAskClose");
    EXPECT_FALSE(shows("capabilityAskArea"));
    EXPECT_EQ(h.find("capabilityAskToggleText")->property("text").toString(), "Ask Zuvo");
    click("capabilityAskToggle");
    settleFor([&] { return panel() != nullptr; });
    h.settle(200);
    EXPECT_EQ(asked(seed), 1) << "the same conversation, not asked again";
    EXPECT_EQ(model.calls(), calls);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

TEST_F(CapabilityPageTest, BelowSevenTwentyTheOpenPanelTakesTheListsPlace)
{
    // One pixel below the limit, so the list and the panel share one place and the toggle swaps
    // them.
    RavOzeCapabilityPageState *page = open("C1", 719);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->askWrap(719), "panel");
    EXPECT_FALSE(shows("capabilityList"));
    EXPECT_TRUE(shows("capabilityAskArea"));
    EXPECT_EQ(h.find("capabilityAskToggleText")->property("text").toString(), "Close");
    click("capabilityAskToggle");
    EXPECT_TRUE(shows("capabilityList"));
    EXPECT_TRUE(shows("premade_0"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

TEST_F(CapabilityPageTest, AReportWithoutAPanelSaysSoAndGoesBackToItsQuestions)
{
    // C5 has no ask adapter, so the ask area opens with a notice and no panel item is created.
    ASSERT_NE(open("C5", 500), nullptr);
    EXPECT_TRUE(shows("capabilityNoAdapter"));
    EXPECT_TRUE(h.visibleTexts().contains("Ask Zuvo does not answer this report yet"));
    EXPECT_EQ(panel(), nullptr);
    click("capabilityBackToReport");
    EXPECT_FALSE(shows("capabilityAskArea"));
    EXPECT_TRUE(shows("premade_0"));
    EXPECT_EQ(h.find("capabilitySection")->property("text").toString(), "PREMADE QUESTIONS");
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

// A stock question brought to the stock page is answered by its ready questions, one tap each.
TEST_F(CapabilityPageTest, AStockQuestionOnTheStockPageListsTheReadyQuestionsThatAnswerIt)
{
    const struct
    {
        const char *question;
        const char *first; // the first ready question offered
    } cases[] = {
        {"closing stock value", "1. What is my closing stock value as on today?"},
        {"What is my closing stock value?", "1. What is my closing stock value as on today?"},
        {"dead stock", "12. Dead stock - which items had no movement at all this FY?"},
        {"batches expire", "26. Which batches expire in the next 90 days?"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.question);
        // The screen is loaded anew for each case, so the matches can only come from this case's
        // seed.
        RavOzeCapabilityPageState *page = open("C5", 500, QString::fromUtf8(c.question));
        ASSERT_NE(page, nullptr);
        const QVariantList matches = page->seedMatches();
        ASSERT_FALSE(matches.isEmpty());
        // The list is capped at `kSeedMatches`; the first entry is compared next because the best
        // match has to lead.
        EXPECT_LE(matches.size(), RavOzeCapabilityPageState::kSeedMatches);
        EXPECT_EQ(matches[0].toMap().value("label").toString(), QString::fromUtf8(c.first));
        EXPECT_TRUE(shows("capabilitySeedHeading"));
        EXPECT_TRUE(shows("capabilitySeedMatch_0"));
        EXPECT_FALSE(h.visibleTexts().contains("Ask Zuvo does not answer this report yet"));
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
    }
    // A question the report cannot match keeps the plain notice.
    RavOzeCapabilityPageState *page = open("C5", 500, QStringLiteral("xyzzy plugh"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->seedMatches().isEmpty());
    EXPECT_TRUE(h.visibleTexts().contains("Ask Zuvo does not answer this report yet"));
    // A page with a panel hands the seed to its panel, never to the list.
    RavOzeCapabilityPageState *sales = open("C1", 500, QStringLiteral("closing stock value"), false);
    ASSERT_NE(sales, nullptr);
    EXPECT_TRUE(sales->seedMatches().isEmpty());
}

TEST_F(CapabilityPageTest, TheLedgerPageHeadsItsQuestionsWithTheBusiestLedger)
{
    // Opened with the ask area closed, so that the input card and the heading are what the page
    // shows.
    ASSERT_NE(open("C15", 800, {}, false), nullptr);
    EXPECT_EQ(h.find("capabilitySection")->property("text").toString(), "OR TRY IT ON THE BUSIEST LEDGER");
    EXPECT_TRUE(shows("c15InputCard"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

TEST_F(CapabilityPageTest, AddedQuestionsTakeTheirLabelAndTopNAndEqualOnesGoAtOneDelete)
{
    // The page state is used on its own, without a screen. It still writes to the shared store, so
    // the counts below rely on `SetUp` having emptied it.
    RavOzeCapabilityPageState page;
    page.setCapabilityId(QStringLiteral("C1"));
    RavOzeCapabilityQuestions *q = page.questions();
    // Underscores become spaces and only the first letter is raised. A key made of nothing but an
    // underscore would leave a blank label, so it comes back as it is.
    EXPECT_EQ(RavOzeCapabilityQuestions::_reportLabel(QStringLiteral("pl_movement")), "Pl movement");
    EXPECT_EQ(RavOzeCapabilityQuestions::_reportLabel(QStringLiteral("_")), "_");
    ASSERT_TRUE(
        q->add(QStringLiteral("customer_wise_sales"), QStringLiteral("10"), QStringLiteral("taxable"), {}));
    // Spaces around the number are dropped, so this is stored as 12. With no label given, one is
    // made from the report, the top N and the measure, leaving out the parts that are empty.
    ASSERT_TRUE(q->add(QStringLiteral("customer_wise_sales"), QStringLiteral(" 12 "), {}, {}));
    // 7.5 is not a whole number, so the question is stored without a top N instead of being
    // refused. The label given is trimmed to "Mine", which makes this question equal to the next
    // one.
    ASSERT_TRUE(
        q->add(QStringLiteral("customer_wise_sales"), QStringLiteral("7.5"), {}, QStringLiteral("  Mine ")));
    ASSERT_TRUE(
        q->add(QStringLiteral("customer_wise_sales"), QStringLiteral("7.5"), {}, QStringLiteral("Mine")));
    const std::vector<RavOzeCustomQuestion> stored = RavOzeCustomStore::forCapability(QStringLiteral("C1"));
    EXPECT_EQ(labels(stored), (QStringList{"Customer wise sales · top 10 · taxable",
                                           "Customer wise sales · top 12", "Mine", "Mine"}));
    EXPECT_EQ(stored[0].topN, 10);
    EXPECT_EQ(stored[1].topN, 12);
    EXPECT_EQ(stored[2].topN, std::nullopt);
    EXPECT_EQ(q->custom().size(), 4);
    // Deletion goes by value and not by position: index 2 picks the first "Mine", and the equal
    // one at index 3 goes with it, taking four questions down to two.
    q->deleteCustom(2);
    EXPECT_EQ(labels(RavOzeCustomStore::forCapability(QStringLiteral("C1"))),
              (QStringList{"Customer wise sales · top 10 · taxable", "Customer wise sales · top 12"}));
    EXPECT_EQ(q->custom().size(), 2);
}

TEST_F(CapabilityPageTest, TheAddDialogsCancelStoresNothingAndAddShowsTheNewTile)
{
    ASSERT_NE(open("C1", 800, {}, false), nullptr);
    click("addQuestion");
    ASSERT_TRUE(shows("addTopN"));
    // A value is typed before cancelling so that the test can show two things: nothing reaches the
    // store, and the text is gone when the dialog is opened again.
    h.find("addTopN")->setProperty("text", "10");
    click("addCancel");
    EXPECT_TRUE(RavOzeCustomStore::forCapability(QStringLiteral("C1")).empty());
    EXPECT_FALSE(shows("custom_0"));
    click("addQuestion");
    EXPECT_EQ(h.find("addTopN")->property("text").toString(), "") << "a fresh dialog";
    h.find("addTopN")->setProperty("text", "5");
    click("addConfirm");
    // The store is asserted before the tile is looked for, so a failure tells a question that was
    // not saved from one that was saved but not drawn.
    ASSERT_EQ(RavOzeCustomStore::forCapability(QStringLiteral("C1")).size(), 1u);
    EXPECT_TRUE(shows("custom_0"));
    EXPECT_TRUE(h.visibleTexts().contains("YOUR QUESTIONS"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

} // namespace zuvo::test
