#pragma once
// The answer screen's pictures: a question drawn through the whole screen over the simulator's
// books, worked by the test, and saved light and dark.

#include "screens/ask/answer_screen_support.h"
#include "screens/ask/ask_pictures_support.h"
#include "support/qml_harness.h"

#include <QTest>
#include <functional>

namespace zuvo::test {

class AnswerControlsPictures : public AskPicturesTest
{
protected:
    // Draws the screen over a question, lets `act` work it, and saves it light and dark.
    void take(const QString &name, QSize size, const QString &title, const AskZuvoDecoded &d,
              const std::function<void(QmlHarness &, RavOzeAnswerScreenState &)> &act)
    {
        for (const bool dark : {false, true}) {
            QmlHarness h;
            QQuickItem *root = h.load(
                QByteArray(
                    "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                    "Pane { id: page; Material.theme: ") +
                    (dark ? "Material.Dark" : "Material.Light") +
                    "; padding: 24; property var decoded; property var ctx; property string title\n"
                    " RavOzeAnswerScreen { width: page.availableWidth; title: page.title; decoded: "
                    "page.decoded; "
                    "context: page.ctx } }",
                {{"decoded", QVariant::fromValue(d)}, {"ctx", ctx.toVariant()}, {"title", title}});
            ASSERT_NE(root, nullptr);
            root->window()->resize(size);
            root->setSize(size);
            auto *s =
                h.find("ravOzeAnswerScreen")->property("screenState").value<RavOzeAnswerScreenState *>();
            ASSERT_NE(s, nullptr);
            spinUntil([&] { return !s->loading(); }, 120000);
            if (expectAnswer)
                ASSERT_TRUE(s->message().isEmpty()) << s->message().toStdString();
            h.settle(200);
            act(h, *s);
            h.settle(600);
            EXPECT_TRUE(h.grab().save(dir + "/" + name + (dark ? "-dark" : "") + ".png"));
        }
    }
    static void click(QmlHarness &h, const QString &name)
    {
        for (QQuickItem *i : h.items(name))
            if (i->isVisible()) {
                const QPointF c = i->mapToScene(QPointF(i->width() / 2, i->height() / 2));
                QTest::mouseClick(i->window(), Qt::LeftButton, {}, c.toPoint());
                h.settle(200);
                return;
            }
        ADD_FAILURE() << name.toStdString() << " not shown";
    }
    AskZuvoDecoded ageing(Json extra = Json::object()) const
    {
        Json binds{{"_ageing_side", "receivables"}, {"_ageing_detail", "party"}};
        binds.update(extra);
        return questionOf("party_ageing_outstanding", binds, QString("20250401"), QString("20260331"));
    }

    bool expectAnswer = true; // false for the pictures of a failed run
};

} // namespace zuvo::test
