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
        takeAnswer(name, size, title, d, act, expectAnswer);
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
