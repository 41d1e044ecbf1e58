#pragma once
// What the Ask screens' picture tests share: they run only with ZUVO_SCREENSHOT_DIR set, over the
// simulator's synced books, asked as on the day those books end.

#include "rav_oze/rav_oze_ctx.h"
#include "screens/ask/answer_screen_support.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"

#include <QDir>
#include <gtest/gtest.h>

namespace zuvo::test {

class AskPicturesTest : public SimBooksTest
{
protected:
    void SetUp() override
    {
        dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
        if (dir.isEmpty())
            GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
        SimBooksTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        QDir().mkpath(dir);
        ctx = RavOzeCtx{world().companyGuid(), world().companyName(), QStringLiteral("20250401"),
                        QStringLiteral("20260331"), QStringLiteral("20260331")};
    }

    // Draws the answer screen over a question, lets `act` work it, and saves it light and dark.
    void takeAnswer(const QString &name, QSize size, const QString &title, const AskZuvoDecoded &d,
                    const std::function<void(QmlHarness &, RavOzeAnswerScreenState &)> &act,
                    bool expectAnswer)
    {
        for (const bool dark : {false, true}) {
            QmlHarness h{QmlHarness::Engine::Program};
            QQuickItem *root = h.load(
                QByteArray(
                    "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                    "Pane { id: page; Material.theme: ") +
                    (dark ? "Material.Dark" : "Material.Light") +
                    "; padding: 24; property var decoded; property var ctx; property string title; "
                    "property string qid\n"
                    " RavOzeAnswerScreen { width: page.availableWidth; title: page.title; decoded: "
                    "page.decoded; questionId: page.qid; "
                    "context: page.ctx } }",
                {{"decoded", QVariant::fromValue(d)},
                 {"ctx", ctx.toVariant()},
                 {"title", title},
                 {"qid", questionId}});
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

    QString dir;
    RavOzeCtx ctx;
    QString questionId; // the catalogue's id, for a report that has no id of its own
};

} // namespace zuvo::test
