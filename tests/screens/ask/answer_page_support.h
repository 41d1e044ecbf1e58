/*
 * Gives screen tests one object that opens the answer page over a question and works it as a user
 * would. open() loads the page, sizes it, waits for the run to end and returns the page's state,
 * and the other methods then look up visible items by object name. They are of use only after
 * open() has succeeded, and the same harness serves both, so an instance stands for one page under
 * test.
 */
#pragma once
// The answer page in a harness for screen tests: its QML warnings collected, the page opened over a
// question and waited on, and items found among those shown.

#include "screens/ask/answer_screen_support.h"
#include "support/fast_animations.h"
#include "support/qml_harness.h"
#include "support/screen_probe.h"

#include <QColor>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

namespace zuvo::test {

class AnswerPage
{
public:
    // Hooked up before any page is loaded, so warnings from the first load are in the list too.
    AnswerPage() { collectWarnings(h, warnings); }
    // The page of `title` over the question; null when it did not load.
    RavOzeAnswerScreenState *open(const QString &title, const AskZuvoDecoded &decoded, const RavOzeCtx &ctx,
                                  QSize size = {1000, 900}, int waitMs = 30000,
                                  const QString &questionId = {})
    {
        QQuickItem *root =
            h.load("import QtQuick\nimport Zuvo\nItem { id: w; property var decoded; property var ctx; "
                   "property string t; property string qid\n RavOzeAnswerPage { anchors.fill: parent; "
                   "answerTitle: w.t; questionId: w.qid; decoded: w.decoded; context: w.ctx } }",
                   {{"decoded", QVariant::fromValue(decoded)},
                    {"ctx", ctx.toVariant()},
                    {"t", title},
                    {"qid", questionId}});
        if (!root)
            return nullptr;
        // The window and the root item are sized separately, and the page fills the root item, so
        // both are needed for the layout to match the visible area.
        root->window()->resize(size);
        root->setSize(QSizeF(size));
        auto *screen =
            h.find("ravOzeAnswerScreen")->property("screenState").value<RavOzeAnswerScreenState *>();
        // If no state was found, the wait runs for the whole of waitMs and open() returns null.
        spinUntil([&] { return screen && !screen->loading(); }, waitMs);
        h.settle(100);
        return screen;
    }
    QQuickItem *shown(const QString &name) const
    {
        for (QQuickItem *i : h.items(name))
            if (i->isVisible())
                return i;
        return nullptr;
    }
    int visible(const QString &name) const
    {
        int n = 0;
        for (QQuickItem *i : h.items(name))
            n += i->isVisible() ? 1 : 0;
        return n;
    }
    void click(const QString &name)
    {
        QQuickItem *item = shown(name);
        // A missing item is recorded as a failure with its name and the click is skipped, so the
        // test goes on without touching a null pointer.
        if (!item) {
            ADD_FAILURE() << name.toStdString() << " not shown";
            return;
        }
        const QPointF c = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(item->window(), Qt::LeftButton, {}, c.toPoint());
        h.settle(100);
    }
    // The bodies' "Show all" look: a full-width button over an opaque, outlined box, not flat text.
    void expectOutlinedButton(const QString &name) const
    {
        QQuickItem *button = shown(name);
        ASSERT_NE(button, nullptr) << name.toStdString() << " not shown";
        auto *box = button->property("background").value<QQuickItem *>();
        ASSERT_NE(box, nullptr) << name.toStdString();
        EXPECT_TRUE(box->isVisible()) << name.toStdString();
        // Half a pixel of slack allows for rounding in the layout while still demanding the full
        // width.
        EXPECT_NEAR(box->width(), button->width(), 0.5) << name.toStdString();
        EXPECT_GE(box->height(), 36) << name.toStdString();
        // An alpha of 255 is fully opaque. The border needs only some alpha and a width of at
        // least 1 to count as an outline.
        EXPECT_EQ(box->property("color").value<QColor>().alpha(), 255) << name.toStdString();
        const QObject *border = box->property("border").value<QObject *>();
        ASSERT_NE(border, nullptr) << name.toStdString();
        EXPECT_GE(border->property("width").toReal(), 1) << name.toStdString();
        EXPECT_GT(border->property("color").value<QColor>().alpha(), 0) << name.toStdString();
    }

    // This list and fast come before h, so they are built before the harness and are still there
    // when it is torn down.
    QStringList warnings;

    FastAnimations fast;
    QmlHarness h{QmlHarness::Engine::Program};
};

} // namespace zuvo::test
