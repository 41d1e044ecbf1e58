// Pictures of the Ask entry screens over the simulator's synced books, light and dark: the router
// (its intro, an ambiguity, a declined question), the Question Bank (the list, a search, no match),
// the capability pages with their cards and panel, the picker sheets and the add dialog.
#include "rav_oze/ask_saved.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/ask_pictures_support.h"
#include "screens/ask/ask_zuvo_router_screen_state.h"
#include "support/qml_harness.h"
#include "support/screen_probe.h"
#include "support/sim_books_world.h"

#include <QDir>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace ask_entry_pictures_test {

// Each picture loads a QML snippet into a themed page, once light and once dark, lets an optional
// callback work it, and saves the window as a PNG in the screenshot folder. The base class
// supplies the synced books, the folder and the run context, which the snippet reads as page.ctx.
// For the router the ports are replaced during the whole test, so it loads that same context and
// opening a capability or the Question Bank does nothing. A QML warning collected on the way fails
// the picture.
class AskEntryPictures : public AskPicturesTest
{
protected:
    void SetUp() override
    {
        AskPicturesTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's SetUp, so it has to
        // be asked about here; going on would install ports with an unfilled context.
        if (IsSkipped() || HasFatalFailure())
            return;
        AskZuvoRouterScreenState::Ports ports = AskZuvoRouterScreenState::defaultPorts();
        // The port captures a copy, so the installed override holds no pointer into the fixture.
        const RavOzeCtx books = ctx;
        ports.loadCtx = [books]() -> QCoro::Task<std::optional<RavOzeCtx>> { co_return books; };
        ports.openCapability = [](QString, RavOzeCtx, QString, AskRouteInfo) {};
        ports.openQuestionBank = [] {};
        AskZuvoRouterScreenState::Override::install(ports);
    }
    void TearDown() override
    {
        // The override is static and would otherwise reach later tests in the same process. This
        // runs after a skipped SetUp too, where there is simply nothing to remove.
        AskZuvoRouterScreenState::Override::install(std::nullopt);
        AskPicturesTest::TearDown();
    }
    // Draws `screen` (a QML element with the page's `ctx` to hand), lets `act` work it, and saves it
    // light and dark.
    void take(const QString &name, QSize size, const QByteArray &screen,
              const std::function<void(QmlHarness &)> &act = {})
    {
        for (const bool dark : {false, true}) {
            // A fresh harness for each theme, so text typed or a sheet opened in the light pass is
            // not there in the dark one. What the callback writes to a store does carry over.
            QmlHarness h{QmlHarness::Engine::Program};
            QStringList warnings;
            collectWarnings(h, warnings);
            QQuickItem *root = h.load(
                QByteArray(
                    "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                    "Rectangle { id: page; property var ctx: ({}); color: AppColors.background; "
                    "Material.theme: ") +
                    (dark ? "Material.Dark" : "Material.Light") + "; Material.accent: \"#1A6FD8\"; " +
                    "Component.onCompleted: AppBrightness.syncBrightness(" + (dark ? "true" : "false") +
                    ")\n" + screen + " }",
                {{"ctx", ctx.toVariant()}});
            // Inside a helper a failed ASSERT leaves only take(); the test goes on to its next
            // picture.
            ASSERT_NE(root, nullptr);
            root->window()->resize(size);
            root->setSize(size);
            // The first settle lets the page finish loading before the callback looks for its
            // items; the one after the callback lets its effect be drawn before the grab.
            h.settle(1500);
            if (act)
                act(h);
            h.settle(800);
            EXPECT_TRUE(h.grab().save(dir + "/" + name + (dark ? "-dark" : "") + ".png"));
            EXPECT_TRUE(warnings.isEmpty())
                << name.toStdString() << ": " << warnings.join("\n").toStdString();
        }
    }
    static QByteArray capability(const char *id, bool askOpen = false)
    {
        // The id is pasted unescaped into a QML string literal, so it must be a plain one such as
        // C4, without quotes or backslashes.
        return QByteArray("RavOzeCapabilityScreen { anchors.fill: parent; capabilityId: \"") + id +
               "\"; context: page.ctx; askOpen: " + (askOpen ? "true" : "false") + " }";
    }
    static QByteArray bank()
    {
        return "RavOzeScreen { anchors.fill: parent; companyGuid: page.ctx.companyGuid; companyName: "
               "page.ctx.companyName; fyStartYmd: \"20250401\"; todayYmd: \"20260331\"; booksSyncedTillYmd: "
               "\"20260331\" }";
    }
    static void type(QmlHarness &h, const char *field, const char *text)
    {
        // Sets the property directly, so no key events are sent; the settle gives the bindings
        // that follow the text time to run.
        h.find(QString::fromLatin1(field))->setProperty("text", QString::fromUtf8(text));
        h.settle(300);
    }
};

const QSize kPhone(420, 860);

} // namespace ask_entry_pictures_test

using namespace ask_entry_pictures_test;

TEST_F(AskEntryPictures, RouterAndQuestionBank)
{
    const QByteArray router = "AskZuvoRouterScreen { anchors.fill: parent }";
    take("ask-router", kPhone, router, [](QmlHarness &) {
        // The callback runs twice, light then dark, and the favourite is a toggle. The light pass
        // adds it and the dark pass finds it there; without the check the dark pass would take it
        // away again.
        if (!AskSavedStore::isFavourite(QStringLiteral("Who owes me the most?")))
            AskSavedStore::toggleFavourite(QStringLiteral("Who owes me the most?"));
    });
    take("ask-router-ambiguous", kPhone, router, [](QmlHarness &h) {
        type(h, "routerInput", "cost due");
        clickItem(h, "routerSend");
    });
    take("ask-router-declined", kPhone, router, [](QmlHarness &h) {
        type(h, "routerInput", "what is the total");
        clickItem(h, "routerSend");
    });
    take("question-bank", kPhone, bank());
    take("question-bank-search", kPhone, bank(), [](QmlHarness &h) { type(h, "bankSearch", "who owes"); });
    take("question-bank-nomatch", kPhone, bank(), [](QmlHarness &h) { type(h, "bankSearch", "x"); });
}

TEST_F(AskEntryPictures, CapabilityPagesSheetsAndTheAddDialog)
{
    take("capability-c4", QSize(480, 1100), capability("C4"));
    take("capability-c1-panel", QSize(1400, 860), capability("C1", true));
    take("capability-c10", QSize(480, 1500), capability("C10"));
    take("capability-c15", QSize(480, 1000), capability("C15"));
    take("picker-party", QSize(480, 900), capability("C4"),
         [](QmlHarness &h) { clickItem(h, "c4PartyBox", 800); });
    take("picker-ledger", QSize(480, 900), capability("C15"),
         [](QmlHarness &h) { clickItem(h, "c15LedgerBox", 1500); });
    // The button sits below the fold.
    take("add-question", QSize(480, 900), capability("C1"), [](QmlHarness &h) {
        // Emits the signal itself, because a simulated click needs the button to be inside the
        // window.
        QMetaObject::invokeMethod(h.find(QStringLiteral("addQuestion")), "clicked");
        h.settle(500);
    });
}

} // namespace zuvo::test
