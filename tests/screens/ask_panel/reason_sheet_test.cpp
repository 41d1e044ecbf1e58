// "What was off?": what the sheet hands back (the trimmed note and one reason, or none when it is
// skipped or swiped away), and the feedback bar's verdict after it.
#include "screens/ask/ask_feedback_bar_state.h"
#include "screens/ask/ask_reason_sheet.h"
#include "support/qml_harness.h"
#include "utils/wait_for.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace reason_sheet_test {

// Send with nothing usable entered still yields a record, of two empty strings, which keeps it
// apart from the empty optional that a skip gives. A note of two spaces is trimmed down to
// nothing, while the space inside "March is missing" stays.
TEST(ReasonSheetTest, SendGivesTheTrimmedNoteAndTheReason)
{
    AskReasonSheetState sheet;
    sheet.setNote("  ");
    sheet.send();
    ASSERT_TRUE(sheet.result());
    EXPECT_EQ(*sheet.result(), (AskReasonRecord{"", ""}));

    AskReasonSheetState picked;
    picked.toggle("wrong_period");
    picked.setNote("  March is missing ");
    picked.send();
    EXPECT_EQ(*picked.result(), (AskReasonRecord{"March is missing", "wrong_period"}));
}

// Toggling the selected key clears it, and toggling another key replaces it. So wrong_number twice
// leaves "", and wrong_number followed by too_slow leaves too_slow alone.
TEST(ReasonSheetTest, OneReasonAtMostAndASecondTapClearsIt)
{
    AskReasonSheetState sheet;
    sheet.toggle("wrong_number");
    sheet.toggle("wrong_number");
    EXPECT_EQ(sheet.selected(), "");
    sheet.toggle("wrong_number");
    sheet.toggle("too_slow");
    EXPECT_EQ(sheet.selected(), "too_slow");
    // Pins the length of the list and its last entry, so a reason added to the sheet has to be
    // added here as well and must go before "Something else".
    ASSERT_EQ(sheet.reasons().size(), 8);
    EXPECT_EQ(sheet.reasons().last().toMap().value("label").toString(), "Something else");
}

TEST(ReasonSheetTest, SkipOrDismissGivesNoneAndTheFirstEndStands)
{
    AskReasonSheetState skipped;
    skipped.skip();
    EXPECT_FALSE(skipped.result());
    AskReasonSheetState swiped;
    swiped.toggle("other");
    swiped.dismiss();
    EXPECT_FALSE(swiped.result());
    AskReasonSheetState sent;
    sent.send();
    // The result is fixed by whichever end comes first. If this later dismiss overwrote it, a sent
    // reason would be lost as the sheet closes.
    sent.dismiss(); // the sheet closing after Send
    EXPECT_TRUE(sent.result());
}

// No AskReasonSheetHost is loaded here, so nobody could answer. The task has to finish by itself
// with no value, or a caller awaiting it would stay suspended.
TEST(ReasonSheetTest, NoHostOnScreenGivesNone)
{
    EXPECT_FALSE(zuvo::waitFor(showAskReasonSheet()).has_value());
}

class ReasonSheetTestOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(harness.load("import QtQuick\nimport Zuvo\nItem { anchors.fill: parent\n"
                               "AskReasonSheetHost { anchors.fill: parent } }"),
                  nullptr);
    }
    // Call this after something has asked for the sheet, since it does not ask itself. A non-null
    // Send button is the sign that the sheet is up.
    QQuickItem *open()
    {
        harness.settle(700); // the sheet's rise
        return harness.item("reasonSend");
    }
    // Raises the control's clicked signal directly, with no mouse event, so the position of the
    // control plays no part. The assertion leaves this helper alone; the calling test runs on
    // after it fails.
    void click(const QString &name)
    {
        QObject *button = harness.find(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        QMetaObject::invokeMethod(button, "clicked");
        harness.settle(100);
    }
    QmlHarness harness;
};

TEST_F(ReasonSheetTestOnScreen, ChipNoteAndSend)
{
    // The task is held while the test works the sheet, and is awaited once the sheet has ended.
    // Awaiting it here would block before anything could be clicked.
    auto task = showAskReasonSheet();
    ASSERT_NE(open(), nullptr);
    click("reason_rows_missing");
    click("reason_too_slow");
    EXPECT_EQ(
        harness.find("askReasonSheet")->property("sheetState").value<AskReasonSheetState *>()->selected(),
        "too_slow");
    QQuickItem *note = harness.item("reasonNote");
    note->setProperty("text", QString(400, QLatin1Char('a')));
    note->forceActiveFocus();
    // The cursor goes to the middle so that a field which accepts a key and cuts off its tail is
    // caught too. Its length would still be 400, but the b and c would show up in the record's
    // note checked at the end.
    note->setProperty("cursorPosition", 200);
    harness.settle();
    QTest::keyClick(harness.root()->window(), Qt::Key_B);
    QTest::keyClick(harness.root()->window(), Qt::Key_C);
    harness.settle();
    EXPECT_EQ(note->property("text").toString().size(), 400) << "a 401st character cannot be typed";
    click("reasonSend");
    const std::optional<AskReasonRecord> record = zuvo::waitFor(std::move(task));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->reason, "too_slow");
    EXPECT_EQ(record->note, QString(400, QLatin1Char('a')));
}

TEST_F(ReasonSheetTestOnScreen, ASwipeDownGivesNone)
{
    auto task = showAskReasonSheet();
    ASSERT_NE(open(), nullptr);
    click("reason_other");
    QObject *sheet = harness.find("askReasonSheet");
    ASSERT_NE(sheet, nullptr);
    QMetaObject::invokeMethod(sheet, "close"); // what a drag down or a tap outside does
    EXPECT_FALSE(zuvo::waitFor(std::move(task)).has_value());
}

TEST_F(ReasonSheetTestOnScreen, TheBarReportsInaccurateEvenWhenSkipped)
{
    AskFeedbackBarState bar;
    QSignalSpy verdicts(&bar, &AskFeedbackBarState::verdict);
    bar.down();
    ASSERT_NE(open(), nullptr);
    click("reasonSkip");
    // The verdict may already have arrived while click was settling. QSignalSpy::wait looks for a
    // new signal, so the count is checked first.
    ASSERT_TRUE(verdicts.size() == 1 || verdicts.wait(30000));
    EXPECT_EQ(verdicts.front(), (QList<QVariant>{"", "", "inaccurate"}));

    // A thumbs-up asks for no reason: its verdict is read straight after the call, with no wait
    // and no sheet.
    bar.up();
    EXPECT_EQ(verdicts.last(), (QList<QVariant>{"", "", "helpful"}));
}

} // namespace reason_sheet_test

} // namespace zuvo::test
