// The feedback bar and the answer's verdict card over a real reason sheet: a sheet swiped away
// still records "inaccurate" with no reason or note, and after the thanks neither thumb reacts.
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/ask_reason_sheet.h"
#include "support/qml_harness.h"

#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace feedback_bar_test {

// The page pairs a feedback bar with a sheet host. Setting v drives the bar's verdictState, and
// got collects every verdict the bar emits as note, reason, verdict.
class FeedbackBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(
            h.load("import QtQuick\nimport Zuvo\nItem { id: page; anchors.fill: parent; property string v; "
                   "property var got: []\n"
                   " AskFeedbackBar { objectName: \"bar\"; verdictState: page.v; onVerdict: (note, reason, "
                   "verdict) => page.got = page.got.concat([[note, reason, verdict]]) }\n"
                   " AskReasonSheetHost { anchors.fill: parent } }"),
            nullptr);
    }
    // The sheet has to be open already, so a thumb or the verdict card must be pressed first. A
    // failed assertion here leaves only this helper, and the calling test runs on.
    void swipeTheSheetAway()
    {
        h.settle(700); // the sheet's rise
        QObject *sheet = h.find("askReasonSheet");
        ASSERT_NE(sheet, nullptr);
        QMetaObject::invokeMethod(sheet, "close"); // what a drag down or a tap outside does
        h.settle(300);
    }
    // The centre of the item is mapped to scene coordinates and pressed with a simulated mouse
    // event, so the click takes the normal input path instead of calling a handler directly.
    void click(const QString &name)
    {
        QQuickItem *item = h.item(name);
        ASSERT_NE(item, nullptr) << name.toStdString();
        const QPointF c = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(item->window(), Qt::LeftButton, {}, c.toPoint());
        h.settle(100);
    }
    QVariantList got() { return h.root()->property("got").toList(); }

    QmlHarness h{QmlHarness::Engine::Program};
};

} // namespace feedback_bar_test

using namespace feedback_bar_test;

TEST_F(FeedbackBarTest, ASwipedAwaySheetRecordsInaccurateWithNoReasonOrNote)
{
    click("feedbackDown");
    swipeTheSheetAway();
    // The verdict may come after the sheet has closed, so the test waits for it; the size check
    // then makes sure that it was recorded just once.
    spinUntil([&] { return !got().isEmpty(); });
    ASSERT_EQ(got().size(), 1);
    EXPECT_EQ(got()[0].toStringList(), (QStringList{"", "", "inaccurate"}));
}

// The chosen verdict's thumb is filled; the other, and both before a verdict, are outlined.
TEST_F(FeedbackBarTest, TheChosenThumbIsFilledAndTheOthersOutlined)
{
    const struct
    {
        const char *verdict, *up, *down;
    } cases[] = {{"", "thumb_up_off_alt", "thumb_down_off_alt"},
                 {"helpful", "thumb_up", "thumb_down_off_alt"},
                 {"inaccurate", "thumb_up_off_alt", "thumb_down"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.verdict);
        // The verdict is set from outside, as a stored one would be, so the icons are checked
        // without any click or sheet.
        h.root()->setProperty("v", QString::fromLatin1(c.verdict));
        h.settle(50);
        EXPECT_EQ(h.find("feedbackUpIcon")->property("name").toString(), c.up);
        EXPECT_EQ(h.find("feedbackDownIcon")->property("name").toString(), c.down);
        // Every name draws a glyph of the icon font.
        EXPECT_NE(h.find("feedbackUpIcon")->property("text").toString(), "");
        EXPECT_NE(h.find("feedbackDownIcon")->property("text").toString(), "");
    }
}

TEST_F(FeedbackBarTest, AfterTheThanksNeitherThumbReacts)
{
    h.root()->setProperty("v", "helpful");
    h.settle(50);
    click("feedbackUp");
    click("feedbackDown");
    // This is as long as the wait for the sheet's rise, so a sheet that a thumb had opened would
    // be there to find.
    h.settle(700);
    EXPECT_EQ(h.find("askReasonSheet"), nullptr);
    EXPECT_TRUE(got().isEmpty());
}

// The state object isn't wired to the bar; its question shows up in the sheet host of the
// fixture's page, which is why the same swipe helper works here.
TEST_F(FeedbackBarTest, TheVerdictCardRecordsASwipedAwaySheetToo)
{
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports(fakes);
    fakes.attempts = {answered(Json::array({{{"Party", "A"}, {"Sales", 10}}}))};
    RavOzeAnswerScreenState s;
    s.setCtx(januaryCtx());
    s.setTitle("Sales by customer");
    s.setDecoded(questionOf("customer_wise_sales"));
    s.start();
    // The card is used only once the answer has loaded.
    spinUntil([&] { return !s.loading(); });
    s.cards()->sayInaccurate();
    EXPECT_TRUE(s.cards()->asking());
    swipeTheSheetAway();
    spinUntil([&] { return !fakes.verdicts.empty(); });
    ASSERT_EQ(fakes.verdicts.size(), 1u);
    // The first entry is dropped, and the rest has the same order as the bar's verdict: note,
    // reason, verdict.
    EXPECT_EQ(fakes.verdicts[0].mid(1), (QStringList{"", "", "inaccurate"}));
    EXPECT_EQ(s.cards()->verdictLook(), "inaccurate");
    // Dismissing the sheet also ends the asking state, so the card isn't left waiting for a
    // reason.
    EXPECT_FALSE(s.cards()->asking());
}

} // namespace zuvo::test
