// The answer page on screen: its app bar's height and save star, the RELATED chips unfolding, and
// a crashed run's card with copy, verdict and RELATED. Loaded without a QML warning.
#include "rav_oze/ask_saved.h"
#include "screens/ask/answer_screen_support.h"
#include "support/qml_harness.h"
#include "support/screen_probe.h"

#include <QQmlEngine>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace zuvo::test {

namespace answer_layout_screen_test {

// These tests load the real answer page in a QML harness, over the same kind of faked run the
// state tests use. load() hands the question to the page as properties, waits for the run and
// returns the page's state, after which shown(), count() and click() work on the visible items by
// object name. Warnings gather in one list from before the page loads until the test ends, so a
// binding that breaks after a click is caught as well.
class AnswerLayoutScreenTest : public ::testing::Test
{
protected:
    // The saved questions live in a store that outlasts the fixture, so it is emptied before and
    // after each test. Warnings are hooked up here, ahead of load(), so that those raised while
    // the page is being built count too.
    void SetUp() override
    {
        AskSavedStore::resetForTest();
        collectWarnings(h, warnings);
    }
    void TearDown() override { AskSavedStore::resetForTest(); }
    // Returns null when the QML does not load, which is why callers assert on the result before
    // using it.
    RavOzeAnswerScreenState *load(const QString &title, int width, const RavOzeQuestionList &related = {})
    {
        QQuickItem *root =
            h.load("import QtQuick\nimport Zuvo\nItem { id: w; property var decoded; property var ctx; "
                   "property string t; property var rel\n RavOzeAnswerPage { anchors.fill: parent; "
                   "answerTitle: w.t; decoded: w.decoded; context: w.ctx; related: w.rel } }",
                   {{"decoded", QVariant::fromValue(questionOf("customer_wise_sales"))},
                    {"ctx", januaryCtx().toVariant()},
                    {"t", title},
                    {"rel", QVariant::fromValue(related)}});
        if (!root)
            return nullptr;
        root->window()->resize(width, 900);
        root->setSize(QSizeF(width, 900));
        auto *screen =
            h.find("ravOzeAnswerScreen")->property("screenState").value<RavOzeAnswerScreenState *>();
        // A missing state keeps this wait going until it times out, and null is then returned to
        // the caller.
        spinUntil([&] { return screen && !screen->loading(); });
        h.settle(100);
        return screen;
    }
    // Several items can share an object name and some may be hidden, so this picks the first
    // visible one. A null result means that none is on show, whether the items are hidden or were
    // never created.
    QQuickItem *shown(const QString &name)
    {
        for (QQuickItem *i : h.items(name))
            if (i->isVisible())
                return i;
        return nullptr;
    }
    int count(const QString &name)
    {
        int n = 0;
        for (QQuickItem *i : h.items(name))
            n += i->isVisible() ? 1 : 0;
        return n;
    }
    // The item's centre is mapped to scene coordinates because the click is sent to the window. A
    // failed assertion leaves only this helper, and the calling test carries on.
    void click(QQuickItem *item)
    {
        ASSERT_NE(item, nullptr);
        const QPointF c = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(item->window(), Qt::LeftButton, {}, c.toPoint());
        h.settle(100);
    }

    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};
    QStringList warnings;
    // Declared last so that it is destroyed first, while the fakes and the warnings list still
    // exist.
    QmlHarness h{QmlHarness::Engine::Program};
};

// Six is one more than the five questions shown folded, the smallest list that makes the fold
// appear.
RavOzeQuestionList sixQuestions()
{
    RavOzeQuestionList related;
    for (int i = 1; i <= 6; ++i)
        related.push_back(
            RavOzeQuestion{"Question " + QString::number(i), {}, std::nullopt, {}, std::nullopt});
    return related;
}

} // namespace answer_layout_screen_test

using namespace answer_layout_screen_test;

TEST_F(AnswerLayoutScreenTest, ALongTitleWrapsTheBarAndTheStarSavesTheQuestion)
{
    fakes.attempts = {answered(Json::array({{{"Party", "A"}, {"Sales", 10}}}))};
    const QString title = QString(200, QChar('s'));
    RavOzeAnswerScreenState *s = load(title, 1000, sixQuestions());
    ASSERT_NE(s, nullptr);
    QQuickItem *page =
        h.find("ravOzeAnswerPage") ? qobject_cast<QQuickItem *>(h.find("ravOzeAnswerPage")) : nullptr;
    ASSERT_NE(page, nullptr);
    auto *header = page->property("header").value<QQuickItem *>();
    ASSERT_NE(header, nullptr);
    // At a width of 1000 the estimate is 100 characters a line, so 200 characters need two lines,
    // and two lines give a bar of 82.
    EXPECT_EQ(header->height(), 82);
    click(shown("saveStar"));
    EXPECT_TRUE(AskSavedStore::isFavourite(title));
    // Folded, the six chips are five questions and "+1 more". Unfolded, they are all six questions
    // and the chip that folds them again, which makes seven.
    EXPECT_EQ(count("relatedChip"), 6);
    // The fold control shares its object name with the question chips, so it can only be told
    // apart by its text.
    QQuickItem *more = nullptr;
    for (QQuickItem *c : h.items("relatedChip"))
        if (c->isVisible() && c->property("text").toString() == "+1 more")
            more = c;
    click(more);
    EXPECT_EQ(count("relatedChip"), 7);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

TEST_F(AnswerLayoutScreenTest, ACrashedRunShowsItsErrorWithCopyTheVerdictAndRelated)
{
    auto p = fakes.ports();
    // The co_return is never reached, but it makes the lambda a coroutine. The exception therefore
    // travels inside the returned task and surfaces where the run is awaited, instead of escaping
    // from the call itself.
    p.run = [](RavOzeCtx, AskZuvoDecoded, bool, QString) -> QCoro::Task<RavOzeAwsAttempt> {
        throw std::runtime_error("the rows were not a list");
        co_return RavOzeAwsAttempt{};
    };
    // The throwing port must be installed before load(), because opening the page is what starts
    // the run.
    RavOzeAnswerScreenState::Override::install(p);
    RavOzeAnswerScreenState *s = load("Sales by customer", 1000, sixQuestions());
    ASSERT_NE(s, nullptr);
    ASSERT_NE(shown("answerMessage"), nullptr);
    EXPECT_TRUE(shown("answerMessage")->property("text").toString().startsWith("The report threw: "))
        << shown("answerMessage")->property("text").toString().toStdString();
    EXPECT_NE(shown("copyDetails"), nullptr);
    EXPECT_NE(shown("verdictCard"), nullptr);
    EXPECT_EQ(count("relatedChip"), 6);
    // The parts that need a result must be gone, while the error, the verdict card and the folded
    // RELATED chips checked above stay.
    EXPECT_EQ(shown("answerBody"), nullptr);
    EXPECT_EQ(shown("basisLine"), nullptr);
    EXPECT_EQ(shown("shareRow"), nullptr);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

} // namespace zuvo::test
