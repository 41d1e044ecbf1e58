// The ask panel's views offscreen over a scripted model: the empty panel and its chips, answers
// collapsing and expanding, "Try again", the history screen with clear-all, and the copy control.
// With ZUVO_SCREENSHOT_DIR set (scripts/screenshots) it also takes the panel's pictures.
#include "ask_panel_fixture.h"
#include "platform/preferences_store.h"
#include "rav_oze/ask_history.h"
#include "support/qml_harness.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTest>

namespace zuvo::test {

namespace {

// A stand-in answer view: the title and a few rows, and the digest reported as a real view does;
// its run is out while the page's answersLoading holds.
const QByteArray kPanelQml = R"(
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Zuvo
Rectangle {
    id: page
    property bool dark: false
    property bool answersLoading: false
    Material.theme: dark ? Material.Dark : Material.Light
    Material.primary: Material.Blue
    Material.accent: "#1A6FD8"
    color: AppColors.background
    width: 760; height: 900
    Component.onCompleted: AppBrightness.syncBrightness(dark)
    AskTabPanel {
        objectName: "panelUnderTest"
        anchors.fill: parent
        capabilityId: "C1"
        context: ({ companyGuid: "guid-sample", companyName: "Sample Books", fyStartYmd: "20250401",
                    referenceYmd: "20250716", dataEndYmd: "20260331" })
        answerBuilder: Component {
            ColumnLayout {
                property string title
                property var decoded
                property bool embedded
                property string eventId
                signal digested(string digest)
                signal retitled(string title)
                property QtObject screenState: QtObject { property bool loading: page.answersLoading }
                spacing: 4
                Component.onCompleted: Qt.callLater(() => digested("Mehta Textiles, Shah Traders, Patel & Sons"))
                Label { text: "₹18,42,300"; font.pixelSize: 24; font.weight: Font.Bold; color: AppColors.textPrimary }
                Label { text: "Mehta Textiles leads with 31% of sales."; color: AppColors.textPrimary }
                Repeater {
                    model: [["Mehta Textiles", "₹5,71,100"], ["Shah Traders", "₹4,02,650"], ["Patel & Sons", "₹2,88,900"]]
                    delegate: RowLayout {
                        required property var modelData
                        Layout.fillWidth: true
                        Label { Layout.fillWidth: true; text: modelData[0]; color: AppColors.textPrimary }
                        Label { text: modelData[1]; color: AppColors.textPrimary }
                    }
                }
            }
        }
    }
}
)";

// Knobs default to an empty object, so a test that needs some answer but no particular one can
// call this bare. The result goes to `model.push` before the question it is meant to answer is
// asked.
Json answerReply(const Json &knobs = Json::object())
{
    return modelOk(Json{{"intent", "answer"}, {"knobs", knobs}});
}

} // namespace

// Each test follows one order: `load()` the page, push the scripted replies, ask through the state
// or a tap, `settleIdle()`, then check items by object name. A numeric suffix on a thread item's
// name is the entry's index. Questions are entries too, so the first answer is `_1` and the second
// is `_3`.
class AskTabPanelViewTest : public AskPanelTest
{
protected:
    // Gives back null when the QML does not load, which is why the tests assert on the result
    // before using it. The state is read from the panel item's `panel` property, so it can only be
    // had once the page exists.
    AskTabPanelState *load(bool dark = false)
    {
        QQuickItem *root = h.load(kPanelQml, {{"dark", dark}});
        if (!root)
            return nullptr;
        // The window and the root item are both set to 760 by 900, the size the QML declares, so
        // the layout and the scene positions that `click()` works out belong to the same geometry.
        root->window()->resize(760, 900);
        root->setSize(QSizeF(760, 900));
        auto *state = h.find("panelUnderTest")->property("panel").value<AskTabPanelState *>();
        AskFamilyAdapter adapter = c1AskAdapter();
        // Replaces the adapter's own loading with a coroutine that awaits nothing, so the sample
        // parties are there at once and no data source is needed. The lambda captures nothing.
        // Keep it so: a coroutine's frame does not own its lambda's captures, and `adapter` is a
        // local that ends with this method.
        adapter.loadContext = [](RavOzeCtx) -> QCoro::Task<C4PartyUniverse> { co_return sampleUniverse(); };
        state->setAdapter(adapter);
        h.settle();
        return state;
    }
    // Sends a real mouse click to the window, so the item on top at that point receives it and a
    // covered target would not. The ASSERT macros return from this helper alone: the calling test
    // carries on with a failure recorded against the name.
    void click(const QString &name)
    {
        QQuickItem *target = h.item(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        ASSERT_TRUE(target->isVisible()) << name.toStdString();
        // The click is given in window coordinates, so the item's own centre is mapped to the
        // scene first. An item of 40 by 20 whose corner sits at (100, 50) in the scene is clicked
        // at (120, 60).
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(target->window(), Qt::LeftButton, {}, centre.toPoint());
        h.settle(5);
    }
    // The height is checked as well because an item can be visible and still be squeezed to
    // nothing by its layout. A name that finds no item also counts as not shown, so a false result
    // does not tell hidden from absent.
    bool shown(const QString &name) const
    {
        QQuickItem *i = h.item(name);
        return i && i->isVisible() && i->height() > 0;
    }
    // Waits for the state first and the view second, since the entries that set the thread
    // scrolling come from the state's run. A tap needs the view at rest, because `click()` works
    // out its position once, before the mouse event is sent.
    void settleIdle(AskTabPanelState *state)
    {
        idle(*state);
        h.settle(400); // the thread's scroll animation ends
    }

    // Googletest builds a new fixture for each test, so no page carries over. As a member of the
    // derived class, the harness is destroyed before the base fixture's own members are.
    QmlHarness h;
};

// Starts with no thread stored, so the intro and four chips take the panel. A tap on a chip must
// then do everything a typed question does.
TEST_F(AskTabPanelViewTest, EmptyPanelOffersTheIntroAndItsSuggestions)
{
    AskTabPanelState *state = load();
    ASSERT_TRUE(state);
    EXPECT_TRUE(shown("askEmptyState"));
    EXPECT_EQ(h.item("askIntro")->property("text").toString(),
              QStringLiteral("Ask about sales in your words."));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(shown(QStringLiteral("askSuggestion_%1").arg(i)));
    EXPECT_EQ(h.item("askSuggestion_2")->property("text").toString(),
              QStringLiteral("Mehta Textiles ne kya kharida"));
    EXPECT_FALSE(shown("askMemory"));
    // Nothing has been typed yet, so there is nothing to send.
    EXPECT_FALSE(h.item("askSend")->isEnabled());

    // The reply is queued before the tap because the chip asks its question at once, with no
    // further step in the input box.
    model.push(answerReply({{"top_n", 10}}));
    click("askSuggestion_0");
    settleIdle(state);
    EXPECT_FALSE(shown("askEmptyState"));
    EXPECT_EQ(model.calls(), 1);
    EXPECT_TRUE(shown("askMemory"));
    // The question and its answer are two entries in the thread but count as one remembered
    // exchange.
    EXPECT_EQ(h.item("askMemoryText")->property("text").toString(), QStringLiteral("Remembers 1 of 10"));
}

// Two questions leave four entries: question 0, answer 1, question 2, answer 3. Only the older
// answer, 1, may collapse.
TEST_F(AskTabPanelViewTest, ASecondAnswerCollapsesTheFirstUntilTapped)
{
    AskTabPanelState *state = load();
    ASSERT_TRUE(state);
    model.push(answerReply({{"top_n", 10}}));
    model.push(answerReply({{"view", "by_item"}}));
    state->ask(QStringLiteral("top 10 customers"));
    settleIdle(state);
    EXPECT_TRUE(shown("askAnswerTitle_1"));
    state->ask(QStringLiteral("top items"));
    settleIdle(state);
    EXPECT_TRUE(shown("askCollapsed_1"));
    EXPECT_FALSE(shown("askAnswerTitle_1"));
    EXPECT_TRUE(shown("askAnswerTitle_3"));
    state->entries(); // the view reads the same model
    click("askCollapsed_1");
    // Opening the older answer must not close the newest one; both titles are on screen from here
    // on.
    EXPECT_TRUE(shown("askAnswerTitle_1"));
    EXPECT_TRUE(shown("askAnswerTitle_3"));
    // The answer view reported its digest, which the next question's prompt carries.
    EXPECT_EQ(state->session().entries[3].answerDigest,
              QStringLiteral("Mehta Textiles, Shah Traders, Patel & Sons"));
}

// Keeps two kinds of waiting apart: the state being busy with the model, and the answer view still
// loading its own data. The time line depends on the second as well.
TEST_F(AskTabPanelViewTest, AnsweredInShowsOnceTheAnswerHasDrawn)
{
    AskTabPanelState *state = load();
    ASSERT_TRUE(state);
    QQuickItem *page = h.item("panelUnderTest")->parentItem();
    page->setProperty("answersLoading", true);
    model.push(answerReply({{"top_n", 10}}));
    state->ask(QStringLiteral("top 10 customers"));
    settleIdle(state);
    // Asserted first so that the missing time line below can't be explained by an answer that
    // never arrived.
    ASSERT_TRUE(shown("askAnswerTitle_1"));
    EXPECT_FALSE(shown("askMeta_1")) << "the answer is still loading";
    page->setProperty("answersLoading", false);
    h.settle(5);
    ASSERT_TRUE(shown("askMeta_1"));
    // Only the start of the text is compared, since the time that follows differs from run to run.
    EXPECT_TRUE(h.item("askMeta_1")->property("text").toString().startsWith(QStringLiteral("Answered in ")));
}

TEST_F(AskTabPanelViewTest, TryAgainShowsOnlyOnTheLastEntryAndNeverWhileBusy)
{
    AskTabPanelState *state = load();
    ASSERT_TRUE(state);
    // Plain text with no JSON object in it can't be read as an answer, so the entry ends in a
    // failure that offers a retry.
    model.push(modelText("no object here"));
    state->ask(QStringLiteral("top customers"));
    settleIdle(state);
    EXPECT_TRUE(shown("askRetry_1"));
    // The second argument holds the reply back. `click()` settles only briefly after the tap, so
    // the panel is still busy for the checks on the busy row and the stop button.
    model.push(answerReply(), 400);
    click("askRetry_1");
    EXPECT_TRUE(state->busy());
    EXPECT_FALSE(shown("askRetry_1"));
    EXPECT_TRUE(shown("askBusyRow"));
    EXPECT_TRUE(shown("askStopButton"));
    click("askStopButton");
    EXPECT_FALSE(state->busy());
    EXPECT_FALSE(shown("askRetry_1"));
    // A retry adds to the thread instead of replacing the failed entry: question 0, failure 1,
    // question asked again 2, stopped reply 3. The control therefore moves from `_1` to `_3`.
    EXPECT_TRUE(shown("askRetry_3"));
}

TEST_F(AskTabPanelViewTest, HistoryRowsAndClearAll)
{
    // Builds one stored turn. The knobs stay unset unless asked for, as only an answer turn has
    // any. The turns are stamped at nearly the same moment, so their order rests on their place in
    // the list.
    const auto turn = [](const char *kind, const char *text, const char *title = "", bool knobs = false) {
        AskTurnRecord r;
        r.kind = QLatin1String(kind);
        r.text = QString::fromUtf8(text);
        r.title = QString::fromUtf8(title);
        if (knobs)
            r.knobs = Json{{"intent", "answer"}, {"knobs", Json::object()}};
        r.ts = QDateTime::currentMSecsSinceEpoch();
        return r;
    };
    // Saved before `load()`, under the same company guid and capability as the page's context, so
    // that the panel finds the thread when it opens. The five turns make three questions: one
    // clarified, one answered and one left without a reply.
    AskThreadStore::save(
        "guid-sample", "C1",
        {turn("user", "june ki sales"), turn("clarify", "Which June?"), turn("user", "top 10 customers"),
         turn("answer", "", "Sales by customer · top 10", true), turn("user", "state wise sales")});
    AskTabPanelState *state = load();
    ASSERT_TRUE(state);
    model.push(answerReply());
    state->ask(QStringLiteral("top items"));
    settleIdle(state);
    click("askHistoryButton");
    h.settle(500); // the page slides in
    ASSERT_TRUE(shown("askHistoryPage"));
    // Rows run from newest to oldest, one per question: row 0 is the question just asked, then the
    // three stored ones in reverse. With no knobs in the reply, its dates run from the context's
    // `fyStartYmd` to its `referenceYmd`.
    EXPECT_EQ(h.item("askHistorySummary_0")->property("text").toString(),
              QStringLiteral("Sales by customer · 01 Apr 2025 to 16 Jul 2025"));
    EXPECT_EQ(h.item("askHistorySummary_1")->property("text").toString(),
              QStringLiteral("no reply recorded"));
    EXPECT_EQ(h.item("askHistorySummary_2")->property("text").toString(),
              QStringLiteral("Sales by customer · top 10"));
    // Row 2 was answered and kept its knobs, so it offers a replay. Row 3 ended in a clarification
    // and offers the question for editing instead.
    EXPECT_EQ(h.item("askHistoryIcon_2")->property("name").toString(), QStringLiteral("replay"));
    EXPECT_EQ(h.item("askHistorySummary_3")->property("text").toString(),
              QStringLiteral("needed a clarification"));
    EXPECT_EQ(h.item("askHistoryIcon_3")->property("name").toString(), QStringLiteral("edit"));

    click("askClearAll");
    h.settle(400);
    // The dialog is a popup and not an item in the scene, so it is looked up with `find`. Its
    // `opened` property turns true only when the opening transition is over, hence the settle
    // before this check.
    ASSERT_TRUE(h.find("askClearDialog")->property("opened").toBool());
    click("askClearKeep");
    h.settle(400);
    // Keeping leaves all four rows: three from the store and one asked in this test.
    EXPECT_EQ(state->historyPage()->history()->rowCount(), 4);
    click("askClearAll");
    h.settle(400);
    click("askClearConfirm");
    h.settle(800);
    // Clearing has to reach three places: the rows on the history page, the stored thread and the
    // entries the open panel holds. Missing the last would leave the old thread on screen behind
    // an empty history.
    EXPECT_EQ(state->historyPage()->history()->rowCount(), 0);
    EXPECT_TRUE(shown("askHistoryEmpty"));
    EXPECT_TRUE(AskThreadStore::load("guid-sample", "C1").empty());
    EXPECT_FALSE(state->hasEntries());
}

TEST_F(AskTabPanelViewTest, TheCopyControlCopiesOnceWhileItShowsTheCheck)
{
    AskTabPanelState *state = load();
    ASSERT_TRUE(state);
    // August lies wholly after the reference date of 16 July 2025, so the answer falls back to 1
    // April to 16 July and carries a note. That gives the copied text its second line.
    model.push(modelOk(Json{{"intent", "answer"}, {"knobs", {{"from", "20250801"}, {"to", "20250831"}}}}));
    state->ask(QStringLiteral("august sales"));
    settleIdle(state);
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A known text goes in first, so that a tap which copies nothing would fail the comparison
    // below.
    clipboard->setText(QStringLiteral("before"));
    click("askCopy_1");
    EXPECT_EQ(clipboard->text(),
              QStringLiteral("Sales by customer · 01 Apr 2025 to 16 Jul 2025\n"
                             "Window clamped to today — the books have nothing beyond it."));
    // Acts as a marker: if the second tap copied again, it would overwrite this text with the
    // answer's.
    clipboard->setText(QStringLiteral("again"));
    click("askCopy_1");
    EXPECT_EQ(clipboard->text(), QStringLiteral("again"));
    EXPECT_FALSE(h.item("askCopy_1")->isEnabled());
}

// The pictures: the empty panel; a thread with a question, an answer, a clarification and a drift
// card; the busy row; the history page; the clear-all dialog. Light and dark.
TEST_F(AskTabPanelViewTest, Pictures)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    // Without the variable the test is reported as skipped, so an ordinary run writes no files.
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    for (const bool dark : {false, true}) {
        // The sessions in memory and the stored thread both outlive a harness. Unless both are
        // dropped, the dark pass would open on the thread of the light one and its first picture
        // would not be of an empty panel.
        AskSessions::resetForTest();
        PreferencesStore::instance().remove(AskThreadStore::_key("guid-sample", "C1"));
        const QString tone = dark ? QStringLiteral("dark") : QStringLiteral("light");
        // Each pass has a harness of its own, because `dark` is given as the page loads. The
        // fixture's `h` stays unused here, so its helpers `click()` and `settleIdle()` don't
        // apply.
        QmlHarness pictures;
        QQuickItem *root = pictures.load(kPanelQml, {{"dark", dark}});
        ASSERT_TRUE(root);
        root->window()->resize(760, 900);
        root->setSize(QSizeF(760, 900));
        auto *state = pictures.find("panelUnderTest")->property("panel").value<AskTabPanelState *>();
        AskFamilyAdapter adapter = c1AskAdapter();
        adapter.loadContext = [](RavOzeCtx) -> QCoro::Task<C4PartyUniverse> { co_return sampleUniverse(); };
        state->setAdapter(adapter);
        pictures.settle(300);
        pictures.grab().save(dir + QStringLiteral("/ask_panel_empty_%1.png").arg(tone));

        model.push(answerReply({{"top_n", 10}}));
        state->ask(QStringLiteral("top 10 customers"));
        idle(*state);
        model.push(answerReply({{"parties", {"Mehta Textiles", "Shah Traders"}}}));
        state->ask(QStringLiteral("mehta aur shah ne kya kharida"));
        idle(*state);
        model.push(
            modelOk(Json{{"intent", "out_of_scope"}, {"out_of_scope_reason", "That is about money owed."}}));
        state->ask(QStringLiteral("which debtors are overdue outstanding ageing"));
        idle(*state);
        pictures.settle(600);
        pictures.grab().save(dir + QStringLiteral("/ask_panel_thread_%1.png").arg(tone));

        // The delay of 5000 far outlasts the settle of 600, so the picture is taken while the
        // question is still running. `stop()` then ends that run before the history page is
        // opened.
        model.push(answerReply(), 5000);
        state->ask(QStringLiteral("top items this month"));
        pictures.settle(600);
        pictures.grab().save(dir + QStringLiteral("/ask_panel_busy_%1.png").arg(tone));
        state->stop();

        // `click()` looks in the fixture's own harness, so the button's `clicked` signal is
        // invoked directly on the one used here.
        QMetaObject::invokeMethod(pictures.find("askHistoryButton"), "clicked");
        pictures.settle(600);
        pictures.grab().save(dir + QStringLiteral("/ask_panel_history_%1.png").arg(tone));
        QMetaObject::invokeMethod(pictures.find("askClearAll"), "clicked");
        pictures.settle(600);
        pictures.grab().save(dir + QStringLiteral("/ask_panel_clear_all_%1.png").arg(tone));
    }
}

} // namespace zuvo::test
