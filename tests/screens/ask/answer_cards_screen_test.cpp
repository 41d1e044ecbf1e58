// The answer's cards on screen: the hero settles on the composer's text, the verdict card thanks
// once, the error card copies, the empty card runs last year. Loaded without a QML warning.
#include "screens/ask/answer_screen_support.h"
#include "support/qml_harness.h"
#include "support/screen_probe.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_cards_screen_test {

class AnswerCardsScreenTest : public ::testing::Test
{
protected:
    // Collecting starts before a test loads its page, so warnings raised during loading are caught
    // too.
    void SetUp() override { collectWarnings(h, warnings); }
    // The override is static and would carry over into the next test if it were not cleared.
    void TearDown() override { RavOzeReducedMotion::_setForTests(std::nullopt); }
    // Builds the page, waits for the run to come back and returns the screen's state, or null when
    // the QML does not load. Replies must be set in the fakes before this call, because the run
    // happens inside it.
    RavOzeAnswerScreenState *load(const AskZuvoDecoded &d)
    {
        QQuickItem *root = h.load(
            "import QtQuick\nimport QtQuick.Controls\nimport Zuvo\nPane { id: page; property var decoded; "
            "property var ctx\n RavOzeAnswerScreen { width: page.availableWidth; title: \"Sales by "
            "customer\"; "
            "decoded: page.decoded; context: page.ctx } }",
            {{"decoded", QVariant::fromValue(d)}, {"ctx", januaryCtx().toVariant()}});
        if (!root)
            return nullptr;
        // Clicks are sent to a scene position, so the window has to be large enough to hold the
        // cards that the tests press.
        root->window()->resize(1000, 1400);
        root->setSize(QSizeF(1000, 1400));
        auto *screen =
            h.find("ravOzeAnswerScreen")->property("screenState").value<RavOzeAnswerScreenState *>();
        // The null check keeps the condition from reading a state that was never found; callers
        // then stop at their own null check.
        spinUntil([&] { return screen && !screen->loading(); });
        h.settle(100);
        return screen;
    }
    // An item that exists but is hidden counts as missing, so a null result is how the tests say
    // that a card is not on screen.
    QQuickItem *shown(const QString &name)
    {
        for (QQuickItem *i : h.items(name))
            if (i->isVisible())
                return i;
        return nullptr;
    }
    // Sends a real mouse press to the item's centre, so it goes through hit testing and the item
    // must be reachable, not just present. A failed assert here leaves this helper only; the
    // calling test carries on.
    void click(const QString &name)
    {
        QQuickItem *item = shown(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        const QPointF c = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(item->window(), Qt::LeftButton, {}, c.toPoint());
        h.settle(100);
    }
    // The total row agrees with the parties: 48000 and 21000 make 69000, and 9 and 2 bills make
    // 11. It has no oldest days, as a sum has none.
    static Json parties()
    {
        return Json::array(
            {{{"Party", "Navrang Textiles"}, {"Outstanding", 48000}, {"Bills", 9}, {"Oldest Days", 200}},
             {{"Party", "Mehta Trading Co"}, {"Outstanding", 21000}, {"Bills", 2}, {"Oldest Days", 40}},
             {{"Party", "TOTAL"}, {"Outstanding", 69000}, {"Bills", 11}}});
    }

    // Order matters here. The ports are built from the fakes, and the harness comes last so that
    // it is destroyed first, taking the page down while the fakes, ports and warning list still
    // exist.
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};
    QStringList warnings;
    QmlHarness h{QmlHarness::Engine::Program};
};

} // namespace answer_cards_screen_test

using namespace answer_cards_screen_test;

TEST_F(AnswerCardsScreenTest, TheHeroStartsAtItsOwnTextWhenItHasNothingToCount)
{
    // This state is never started; it is there to supply the cards object that the hero needs.
    RavOzeAnswerScreenState screen;
    const struct
    {
        const char *name;
        bool reduced;
        QVariant value;
    } cases[] = {{"zero", false, 0.0}, {"reduced motion", true, 1234000.0}, {"no value", false, QVariant()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the item is created, so the hero meets the chosen setting from the start.
        RavOzeReducedMotion::_setForTests(c.reduced);
        QmlHarness local{QmlHarness::Engine::Program};
        QQuickItem *root =
            local.load("import QtQuick\nimport Zuvo\nItem { id: page; property var cards; property var v\n"
                       " RavOzeHeroNumber { objectName: \"hero\"; cards: page.cards; text: \"₹12.34 L\"; "
                       "value: page.v } }",
                       {{"cards", QVariant::fromValue(screen.cards())}, {"v", c.value}});
        ASSERT_NE(root, nullptr);
        QObject *hero = local.find("hero");
        // Zero, reduced motion and a missing value each have to give the finished text straight
        // away, with no count running.
        EXPECT_EQ(hero->property("shownText").toString(), "₹12.34 L");
        EXPECT_FALSE(hero->property("counting").toBool());
    }
    // With motion allowed and a value that isn't zero, the count does run. It must end on the
    // given text, not on the number 1234000 that it counted towards.
    RavOzeReducedMotion::_setForTests(false);
    QmlHarness local{QmlHarness::Engine::Program};
    local.load(
        "import QtQuick\nimport Zuvo\nItem { id: page; property var cards\n"
        " RavOzeHeroNumber { objectName: \"hero\"; cards: page.cards; text: \"₹12.34 L\"; value: 1234000 } }",
        {{"cards", QVariant::fromValue(screen.cards())}});
    QObject *hero = local.find("hero");
    EXPECT_TRUE(hero->property("counting").toBool());
    spinUntil([&] { return !hero->property("counting").toBool(); });
    EXPECT_EQ(hero->property("shownText").toString(), "₹12.34 L");
}

TEST_F(AnswerCardsScreenTest, YesCorrectThanksOnceAndSendsTheRunsEvent)
{
    fakes.attempts = {answered(parties())};
    RavOzeAnswerScreenState *s = load(questionOf("party_ageing_outstanding"));
    ASSERT_NE(s, nullptr);
    EXPECT_NE(shown("headlineCard"), nullptr);
    click("verdict_helpful");
    ASSERT_EQ(fakes.verdicts.size(), 1u);
    // The fourth field of a recorded verdict is its word.
    EXPECT_EQ(fakes.verdicts[0][3], "helpful");
    ASSERT_NE(shown("verdictThanks"), nullptr);
    EXPECT_EQ(shown("verdictThanks")->property("text").toString(), "Thanks — noted as correct.");
    // The button goes away with the vote, so a second click has nothing to hit.
    EXPECT_EQ(shown("verdict_helpful"), nullptr);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

TEST_F(AnswerCardsScreenTest, TheErrorCardCopiesTheWholeMessage)
{
    AskZuvoResult r;
    // One character over the limit: the card shows 500 and an ellipsis, while the clipboard must
    // get all 501.
    r.error = QString(501, QChar('e'));
    fakes.attempts = {{r, std::nullopt, std::nullopt}};
    RavOzeAnswerScreenState *s = load(questionOf("customer_wise_sales"));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(shown("answerMessage"), nullptr);
    EXPECT_EQ(shown("answerMessage")->property("text").toString(), QString(500, QChar('e')) + "…");
    click("copyDetails");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), *r.error);
    // A failed answer can still be judged, but it has no headline figure to show.
    EXPECT_NE(shown("verdictCard"), nullptr);
    EXPECT_EQ(shown("headlineCard"), nullptr);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

TEST_F(AnswerCardsScreenTest, TheEmptyCardsTryLastFyRunsLastYear)
{
    fakes.attempts = {answered(Json::array())};
    RavOzeAnswerScreenState *s = load(questionOf("customer_wise_sales"));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(shown("emptyText"), nullptr);
    // With no period chosen, the window runs from the start of the financial year to the context's
    // day in January.
    EXPECT_EQ(shown("emptyText")->property("text").toString(),
              "No matching records for 01-Apr-2024 to 15-Jan-2025.");
    click("tryLastFy");
    spinUntil([&] { return !s->loading(); });
    // The first run is the page's own and the second comes from the button, starting one year
    // earlier.
    ASSERT_EQ(fakes.runs.size(), 2u);
    EXPECT_EQ(fakes.runs[1].decoded.builtin.fromDate, "20230401");
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

} // namespace zuvo::test
