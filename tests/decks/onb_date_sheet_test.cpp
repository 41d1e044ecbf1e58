// The date sheet's rules: reading a typed date, the presets, Apply's messages and the calendar's
// starting day.
#include "decks/onb_date_sheet.h"
#include "support/qml_harness.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace onb_date_sheet_test {

// Checks the date sheet in two layers: first the state object and its parsing functions with plain
// dates, then the QML sheet driven by real key presses and clicks. Typed text goes into the two
// fields as it is, and a bad or reversed range is reported only when Apply is pressed; the next
// edit clears the message. The presets and the calendar work from the same limits and dates that
// the state is built with. The sheet test repeats the Apply path to show that the messages and the
// chosen range reach the screen.
TEST(OnbDateSheet, TypedDatesReadDayFirstOrAsEightDigits)
{
    const QDate august(2026, 8, 6);
    for (const char *text : {"20260806", "06-08-2026", "6/8/26", "06.08.2026", " 6 8 2026 "})
        EXPECT_EQ(onbParseTypedDate(QString::fromLatin1(text)), august) << text;
    // The year-first form is refused with dashes, though the same order passes as eight bare
    // digits. The others fail on a missing year, a day or month that does not exist, empty text
    // and a trailing letter.
    for (const char *text :
         {"2026-08-06", "06-08", "31-02-2026", "00-08-2026", "06-13-2026", "", "6-8-2026x"})
        EXPECT_FALSE(onbParseTypedDate(QString::fromLatin1(text)).has_value()) << text;
    EXPECT_EQ(onbParseTypedDate(QStringLiteral("29-02-2024")), QDate(2024, 2, 29));
    EXPECT_FALSE(onbParseTypedDate(QStringLiteral("29-02-2025")).has_value());
    // Two-digit years land in the 2000s, so 99 is 2099 and not 1999.
    EXPECT_EQ(onbParseTypedDate(QStringLiteral("1-1-99")), QDate(2099, 1, 1));
    EXPECT_EQ(onbTypedDate(august), QStringLiteral("06-08-2026"));
}

TEST(OnbDateSheet, PresetsFillBothFieldsFromToday)
{
    // Builds a fresh state for each preset, so no result depends on the one before. Presets are
    // picked by index, which makes their order part of what is tested.
    const auto filled = [](QDate today, int preset) {
        OnbDateSheetState s(QDate(2000, 1, 1), today, today, today, today);
        s.applyPreset(OnbDateSheetState::presets(today)[preset]);
        return s.fromText() + QLatin1Char(' ') + s.toText();
    };
    const QDate january(2026, 1, 15);
    // In January the previous month lies in the previous year, so the year has to step back along
    // with the month.
    EXPECT_EQ(filled(january, 1), QStringLiteral("01-12-2025 31-12-2025"));
    EXPECT_EQ(filled(january, 2), QStringLiteral("01-01-2026 15-01-2026"));
    // Six calendar months, with the current one as the last: August to January, from the first day
    // of August up to today.
    EXPECT_EQ(filled(january, 3), QStringLiteral("01-08-2025 15-01-2026"));
    EXPECT_EQ(filled(QDate(2026, 3, 31), 0), QStringLiteral("01-03-2026 31-03-2026"));
    EXPECT_EQ(OnbDateSheetState::presets(january)[0].label, QStringLiteral("This month"));
}

TEST(OnbDateSheet, ApplyChecksTheDatesAndTypingClearsTheMessage)
{
    OnbDateSheetState s(QDate(2000, 1, 1), QDate(2026, 4, 1), QDate(2026, 4, 30), QDate(2026, 5, 10),
                        QDate(2026, 5, 10));
    s.setFromText(QStringLiteral("31-02-2026"));
    EXPECT_FALSE(s.apply().has_value());
    EXPECT_EQ(s.error(), QStringLiteral("Use a date like 06-08-2026."));
    // A readable date, but later than the 30 April in the second field. Typing it only clears the
    // old message; the order of the two dates is checked by apply().
    s.setFromText(QStringLiteral("01-05-2026"));
    EXPECT_FALSE(s.error().has_value());
    EXPECT_FALSE(s.apply().has_value());
    EXPECT_EQ(s.error(), QStringLiteral("The second date cannot be before the first."));
    // Ten characters are kept, the length of a full date, so the overlong input ends up as a valid
    // one.
    s.setToText(QStringLiteral("01-05-2026abc/2026"));
    EXPECT_EQ(s.toText(), QStringLiteral("01-05-2026"));
    const auto range = s.apply();
    ASSERT_TRUE(range.has_value());
    // Both ends fall on the same day, which is a valid range; only a second date before the first
    // is refused.
    EXPECT_EQ(range->first, QDate(2026, 5, 1));
    EXPECT_EQ(range->second, QDate(2026, 5, 1));
}

TEST(OnbDateSheet, TheCalendarStartsInsideItsRange)
{
    const OnbDateSheetState s(QDate(2000, 1, 1), QDate(2026, 4, 1), QDate(2026, 4, 30), QDate(2026, 5, 10),
                              QDate(2026, 5, 10));
    // Text that is no date falls back to the state's second date, 30 April. Dates outside the
    // limits move to the nearer one: 2030 becomes 10 May 2026 and 1990 becomes 1 January 2000.
    EXPECT_EQ(s.calendarStart(QStringLiteral("nonsense")), QDate(2026, 4, 30));
    EXPECT_EQ(s.calendarStart(QStringLiteral("01-01-2030")), QDate(2026, 5, 10));
    EXPECT_EQ(s.calendarStart(QStringLiteral("01-01-1990")), QDate(2000, 1, 1));
    EXPECT_EQ(s.calendarStart(QStringLiteral("02-02-2026")), QDate(2026, 2, 2));
}

// The sheet itself, offscreen: typed into as a user types, Apply pressed, the message read off it.
TEST(OnbDateSheet, TheSheetShowsApplysMessagesAndTypingClearsThem)
{
    zuvo::test::QmlHarness h;
    // The root's range property starts as null and is filled only by the sheet's chosen signal, so
    // it shows whether Apply went through.
    QQuickItem *root = h.load("import QtQuick\nimport QtQuick.Controls\nimport Zuvo\n"
                              "Item { width: 390; height: 800; property var range: null\n"
                              "  OnbDateSheet { objectName: 'sheet'; parent: Overlay.overlay; onChosen: (f, "
                              "t) => range = [f, t] } }");
    ASSERT_TRUE(root);
    QObject *sheet = h.find(QStringLiteral("sheet"));
    ASSERT_TRUE(sheet);
    // The dates go in the same order as in the state's constructor: the lower limit, the two field
    // values, then 10 May twice.
    QMetaObject::invokeMethod(sheet, "show", Q_ARG(QVariant, QDate(2000, 1, 1)),
                              Q_ARG(QVariant, QDate(2026, 4, 1)), Q_ARG(QVariant, QDate(2026, 4, 30)),
                              Q_ARG(QVariant, QDate(2026, 5, 10)), Q_ARG(QVariant, QDate(2026, 5, 10)));
    h.settle(400);
    // Selects the old text, deletes it and sends one key at a time, so the field's own input
    // handling runs as it would for a user. Setting the text property directly would bypass that.
    const auto typeInto = [&](const char *field, const char *text) {
        QQuickItem *input = h.item(QString::fromLatin1(field));
        ASSERT_TRUE(input);
        input->forceActiveFocus();
        QTest::keyClick(input->window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(input->window(), Qt::Key_Backspace);
        for (const char *c = text; *c; ++c)
            QTest::keyClick(input->window(), *c);
    };
    // Clicks the middle of the button, mapped to scene coordinates because the event is sent to
    // the window.
    const auto apply = [&] {
        QQuickItem *button = h.item(QStringLiteral("sheetApply"));
        QTest::mouseClick(button->window(), Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
        h.settle(100);
    };
    // A hidden message reads as empty, so text left behind in an invisible item does not count as
    // shown.
    const auto message = [&] {
        QQuickItem *error = h.item(QStringLiteral("sheetError"));
        return error && error->isVisible() ? error->property("text").toString() : QString();
    };
    EXPECT_EQ(h.item(QStringLiteral("sheetFrom"))->property("text").toString(), QStringLiteral("01-04-2026"));
    typeInto("sheetFrom", "31-02-2026");
    apply();
    EXPECT_EQ(message(), QStringLiteral("Use a date like 06-08-2026."));
    typeInto("sheetFrom", "01-05-2026");
    // Checked before Apply is pressed again, so it is the typing alone that removed the message.
    EXPECT_EQ(message(), QString());
    apply();
    EXPECT_EQ(message(), QStringLiteral("The second date cannot be before the first."));
    // The short form with slashes has to pass through the real field too; it is read as 1 May
    // 2026.
    typeInto("sheetTo", "1/5/26");
    EXPECT_EQ(message(), QString());
    apply();
    const QVariantList range = root->property("range").toList();
    ASSERT_EQ(range.size(), 2);
    EXPECT_EQ(range[0].toDate(), QDate(2026, 5, 1));
    EXPECT_EQ(range[1].toDate(), QDate(2026, 5, 1));
}

} // namespace onb_date_sheet_test
