// The answer screen on screen, over scripted runs: the controls, the custom-days dialog and its
// error, and a party card opening its bill drawer at phone width. Loaded without a QML warning.
#include "screens/ask/answer_screen_support.h"
#include "support/log_capture.h"
#include "support/qml_harness.h"
#include "support/screen_probe.h"

#include <QDir>
#include <QQmlEngine>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_screen_view_test {

// Loads the real QML screen over the scripted runner. The tests act through items found by object
// name and check the requests recorded in fakes as well as what is shown.
class AnswerScreenViewTest : public ::testing::Test
{
protected:
    // `padding` around the screen: 0 gives it the page's whole width.
    RavOzeAnswerScreenState *load(const AskZuvoDecoded &d, int width, bool embedded = false, int padding = 12)
    {
        // Collecting starts before the load, so that warnings raised while the screen is being
        // built are caught too.
        collectWarnings(h, warnings);
        QQuickItem *root = h.load(
            "import QtQuick\nimport QtQuick.Controls\nimport Zuvo\nPane { id: page; property var decoded; "
            "property var ctx; property bool embedded; property int pad; padding: pad\n RavOzeAnswerScreen { "
            "width: page.availableWidth; title: \"Receivables by party\"; embedded: page.embedded; "
            "decoded: page.decoded; context: page.ctx } }",
            {{"decoded", QVariant::fromValue(d)},
             {"ctx", januaryCtx().toVariant()},
             {"embedded", embedded},
             {"pad", padding}});
        // A page that failed to load returns null, which the tests assert on before they go
        // further.
        if (!root)
            return nullptr;
        // Window and root get the same size, since the layouts under test depend on the width.
        root->window()->resize(width, 900);
        root->setSize(QSizeF(width, 900));
        auto *screen =
            h.find("ravOzeAnswerScreen")->property("screenState").value<RavOzeAnswerScreenState *>();
        // The screen starts its first run by itself once loaded. The wait covers that run, and the
        // settling after it gives the items time to be laid out.
        spinUntil([&] { return screen && !screen->loading(); });
        h.settle(100);
        return screen;
    }
    void click(const QString &name) { clickItem(h, name); }
    bool shows(const QString &name) { return showsItem(h, name); }

    // The order matters at the end: the harness with its screen goes first, then the override,
    // then the fakes they call.
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};
    QmlHarness h{QmlHarness::Engine::Program};
    QStringList warnings;
};

// The total row adds up the two parties: 48000 + 21000 = 69000 and 9 + 2 = 11. The first party has
// nine bills, one more than a drawer lists.
Json partyRows()
{
    return Json::array(
        {{{"Party", "Navrang Textiles"}, {"Outstanding", 48000}, {"Bills", 9}, {"Oldest Days", 200}},
         {{"Party", "Mehta Trading Co"}, {"Outstanding", 21000}, {"Bills", 2}, {"Oldest Days", 40}},
         {{"Party", "TOTAL"}, {"Outstanding", 69000}, {"Bills", 11}}});
}

} // namespace answer_screen_view_test

using namespace answer_screen_view_test;

TEST_F(AnswerScreenViewTest, TheControlsCardMovesTheWindowAndRunsAgain)
{
    fakes.attempts = {answered(partyRows())};
    RavOzeAnswerScreenState *s = load(questionOf("customer_wise_sales"), 1000);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(shows("preset_this_fy"));
    EXPECT_TRUE(shows("basis_taxable"));
    EXPECT_FALSE(shows("runReport"));
    // Choosing custom only brings out the date chips and the run button. The count of runs stays
    // at 1, because the dates are not settled yet.
    click("preset_custom");
    EXPECT_TRUE(shows("dateChip_From"));
    EXPECT_TRUE(shows("runReport"));
    EXPECT_EQ(fakes.runs.size(), 1u);
    // A preset needs no further input and runs at once. The context's year began on 1 April 2024,
    // so the last one starts on 1 April 2023.
    click("preset_last_fy");
    spinUntil([&] { return !s->loading(); });
    ASSERT_EQ(fakes.runs.size(), 2u);
    EXPECT_EQ(fakes.runs[1].decoded.builtin.fromDate, "20230401");
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

TEST_F(AnswerScreenViewTest, TheCustomDaysDialogKeepsAWrongNumberWithItsError)
{
    fakes.attempts = {answered(partyRows())};
    RavOzeAnswerScreenState *s =
        load(questionOf("party_ageing_outstanding", {{"_ageing_rule", "over"}, {"_ageing_days", 45}}), 1000);
    ASSERT_NE(s, nullptr);
    click("days_custom");
    QObject *field = h.find("customValueField");
    ASSERT_NE(field, nullptr);
    // The dialog opens with the 45 days of the question, not with an empty field.
    EXPECT_EQ(field->property("text").toString(), "45");
    // 0 is refused: the error shows and no request goes out. The same field object is filled again
    // below, so the dialog has to stay open.
    field->setProperty("text", "0");
    click("customValueApply");
    EXPECT_TRUE(shows("customValueError"));
    EXPECT_EQ(h.find("customValueError")->property("text").toString(), RavOzeAnswerAgeingState::kDaysError);
    EXPECT_EQ(fakes.runs.size(), 1u);
    field->setProperty("text", "75");
    click("customValueApply");
    spinUntil([&] { return !s->loading(); });
    ASSERT_EQ(fakes.runs.size(), 2u);
    // The accepted number travels as a bind of the second request.
    EXPECT_EQ(fakes.runs[1].decoded.binds["_ageing_days"], 75);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

TEST_F(AnswerScreenViewTest, APartyCardAtPhoneWidthOpensItsBills)
{
    fakes.attempts = {answered(partyRows())};
    RavOzeAnswerScreenState *s = load(questionOf("party_ageing_outstanding"), 600);
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->drawers()->drawerActive());
    // Nine bills for the party on the first card, so the drawer has more than it lists.
    Json bills = Json::array();
    for (int i = 0; i < 9; ++i)
        bills.push_back({{"Party", "Navrang Textiles"},
                         {"Bill No.", "INV-" + std::to_string(i)},
                         {"Age Days", 10 * i},
                         {"Outstanding", 1000}});
    // The script is replaced after the screen's own run, so the next request, the drawer's, is
    // answered with bills instead of parties.
    fakes.attempts = {answered(bills)};
    QQuickItem *card = nullptr;
    // The cards share one object name and some may be hidden, so the first visible one is picked
    // by hand.
    for (QQuickItem *c : h.items("recordCard"))
        if (c->isVisible() && !card)
            card = c;
    ASSERT_NE(card, nullptr);
    // The click lands in the middle of the card's width, 12 points below its top edge, in the
    // scene coordinates that mouseClick expects.
    const QPointF c = card->mapToScene(QPointF(card->width() / 2, 12));
    QTest::mouseClick(card->window(), Qt::LeftButton, {}, c.toPoint());
    spinUntil([&] { return shows("billDrawerHeader"); });
    EXPECT_EQ(h.find("billDrawerHeader")->property("text").toString(), "9 open bills");
    int lines = 0;
    for (QQuickItem *l : h.items("billDrawerLine"))
        lines += l->isVisible() ? 1 : 0;
    // The header counts all nine bills, but only eight lines are visible.
    EXPECT_EQ(lines, 8);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

// One width, on a page or embedded, with the layout expected there.
struct FrameCase
{
    bool embedded;
    int width;
    double margin; // each side of the blocks, inside the screen
    bool framed;
};

class AnswerScreenFrameTest : public AnswerScreenViewTest, public ::testing::WithParamInterface<FrameCase>
{
};

// Embedded, the blocks stretch to the screen's width less a margin that widens from 700 points; the
// renderer's card comes at the same width. On its page the scrolling list keeps its own margins.
TEST_P(AnswerScreenFrameTest, TheBlocksStretchBetweenTheMarginsOfTheirWidth)
{
    const FrameCase c = GetParam();
    fakes.attempts = {answered(partyRows())};
    // Padding 0 lets the screen take the page's whole width, so the margins measured below are its
    // own.
    ASSERT_NE(load(questionOf("customer_wise_sales"), c.width, c.embedded, 0), nullptr);
    auto *screen = qobject_cast<QQuickItem *>(h.find("ravOzeAnswerScreen"));
    ASSERT_DOUBLE_EQ(screen->width(), c.width);
    auto *frame = qobject_cast<QQuickItem *>(h.find("rendererFrame"));
    ASSERT_TRUE(frame && frame->isVisible());
    EXPECT_EQ(frame->property("framed").toBool(), c.framed);
    for (const char *name : {"rendererFrame", "basisLine", "verdictCard"}) {
        auto *block = qobject_cast<QQuickItem *>(h.find(name));
        ASSERT_NE(block, nullptr) << name;
        // A block may be hidden for this answer and has no place to check then. The frame was
        // asserted visible above, so at least one block is measured.
        if (!block->isVisible())
            continue;
        EXPECT_DOUBLE_EQ(block->mapToItem(screen, QPointF(0, 0)).x(), c.margin) << name;
        // The margin is taken off on both sides: 700 less 2 × 16 leaves 668, and 699 less 2 × 4
        // leaves 691.
        EXPECT_DOUBLE_EQ(block->width(), c.width - 2 * c.margin) << name;
    }
    // Pictures are saved only when the variable names a folder, one for each embedded width, such
    // as answer-embedded-700.png.
    const QString pictures = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    if (!pictures.isEmpty() && c.embedded)
        h.grab().save(QDir(pictures).filePath(QStringLiteral("answer-embedded-%1.png").arg(c.width)));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

// 699 and 700 stand on either side of the change. Embedded, both the margin and the card change
// there; on a page the margin stays 0 and only the card does.
INSTANTIATE_TEST_SUITE_P(Widths, AnswerScreenFrameTest,
                         ::testing::Values(FrameCase{true, 699, 4, false}, FrameCase{true, 700, 16, true},
                                           FrameCase{false, 700, 0, true}, FrameCase{false, 699, 0, false}));

} // namespace zuvo::test
