// Every route of the root application and every tab of both shells loads in the real QML engine,
// over the local stand-ins with a synced simulator company, without one QML warning or error and
// with every button, its popups' and dialogs' too, reading as written (no Material capitals); the
// Sales panel answers a catalogue question whose party opens its drill-down; and Home's "Add Voucher"
// opens the voucher form, where a journal is posted into the simulator. With
// ZUVO_SCREENSHOT_DIR set (scripts/screenshots) the answer step also takes its picture.

#include "config/app_config.h"
#include "config/ask_zuvo_settings.h"
#include "decks/home_outstanding_card_state.h"
#include "decks/home_usp_ports.h"
#include "decks/onb_deck_hosts.h"
#include "decks/onb_deck_launcher.h"
#include "decks/onb_fmt.h"
#include "decks/onb_home_ports.h"
#include "decks/onb_home_screen_state.h"
#include "decks/onb_preload.h"
#include "decks/onb_swipe_outstanding.h"
#include "platform/preferences_store.h"
#include "screens/ask/panel/ask_session.h"
#include "screens/main/app_navigator.h"
#include "screens/onboarding/onboarding_flow_state.h"
#include "screens/onboarding/steps/sample_dashboard_step_state.h"
#include "screens/theme/theme_mode_notifier.h"
#include "screens/vouchers/add_voucher_screen_state.h"
#include "screens/vouchers/mobile/mobile_add_voucher_screen_state.h"
#include "screens/vouchers/mobile/mobile_add_voucher_wizard_screen_state.h"
#include "screens/vouchers/mobile/mobile_form_header_state.h"
#include "services/session/secure_storage.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_ports.h"
#include "services/sync/sync_service.h"
#include "state/app_state.h"
#include "support/fake_clock.h"
#include "support/fast_animations.h"
#include "support/model_sim_process.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QCoroSignal>
#include <QDir>
#include <QFont>
#include <QQmlError>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <iostream>
#include <mutex>

namespace zuvo::test {

namespace {

// Collects every warning and error of QML: what the engine reports, and what QML code writes
// through the console. Anything else is passed on as before.
class QmlWarningTrap
{
public:
    // Engine warnings arrive in batches through the signal. Printing is switched off because it
    // would send the same text through the message handler as well, and the warning would then be
    // recorded twice.
    explicit QmlWarningTrap(QQmlEngine &engine) : m_engine(engine)
    {
        engine.setOutputWarningsToStandardError(false);
        // Undone when the trap goes: the engine outlives the test.
        m_connection =
            QObject::connect(&engine, &QQmlEngine::warnings, &engine, [this](const QList<QQmlError> &errors) {
                for (const QQmlError &e : errors)
                    record(e.toString());
            });
        // The instance pointer is set before the handler is installed, since a message may come in
        // as soon as the handler is active. Until the install call returns, m_previous is still
        // null; handle() tests for that, so such a message is recorded but not forwarded.
        s_trap = this;
        m_previous = qInstallMessageHandler(&QmlWarningTrap::handle);
    }
    ~QmlWarningTrap()
    {
        // The old handler goes back first and the pointer is cleared after it, the reverse of the
        // constructor's order.
        qInstallMessageHandler(m_previous);
        s_trap = nullptr;
        QObject::disconnect(m_connection);
        m_engine.setOutputWarningsToStandardError(true);
    }
    // The messages since the last call.
    QStringList take()
    {
        // Each call empties the list, so a message is blamed on the step that ran since the
        // previous call. Callers that ignore the result use it to drop what earlier steps said.
        // The lock is needed because Qt may call a message handler from any thread.
        std::lock_guard lock(m_mutex);
        return std::exchange(m_messages, {});
    }

private:
    void record(const QString &message)
    {
        std::lock_guard lock(m_mutex);
        m_messages << message;
    }
    // Decides by severity first, then by origin. A console.log is a debug message and is dropped;
    // a console.warn passes on its category or its .qml file. A warning from a category such as
    // "qt.quick.layouts" counts by its prefix, and one with no useful category still counts if its
    // text holds something like "Main.qml:12".
    static bool fromQml(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtDebugMsg || type == QtInfoMsg)
            return false;
        // The application's own hook repeats what the engine reported, which is caught above.
        if (message.startsWith(QLatin1String("UI error:")))
            return false;
        // Category and file may both be null in a message context, for example where file details
        // are compiled out. The tests on the text below then still have a chance to recognise the
        // message.
        const QLatin1String category(context.category ? context.category : "");
        const QLatin1String file(context.file ? context.file : "");
        return category == QLatin1String("qml") || category == QLatin1String("js") ||
               category.startsWith(QLatin1String("qt.qml")) ||
               category.startsWith(QLatin1String("qt.quick")) || file.endsWith(QLatin1String(".qml")) ||
               message.contains(QLatin1String(".qml:")) || message.startsWith(QLatin1String("QML ")) ||
               message.startsWith(QLatin1String("QQmlComponent")) ||
               message.startsWith(QLatin1String("QQmlContext"));
    }
    // Qt takes a plain function pointer here, so the handler is static and reaches the trap
    // through s_trap. A recorded message is still forwarded to the previous handler and so also
    // appears in the test's log.
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (s_trap && fromQml(type, context, message))
            s_trap->record(message);
        if (s_trap && s_trap->m_previous)
            s_trap->m_previous(type, context, message);
    }

    // One trap at a time: a second one would take over this pointer, and its destructor would
    // clear it while the first is still in use.
    static inline QmlWarningTrap *s_trap = nullptr;
    QQmlEngine &m_engine;
    QMetaObject::Connection m_connection;
    // The handler that was active before the trap; it receives every message while the trap is in
    // place and is reinstalled at the end.
    QtMessageHandler m_previous = nullptr;
    std::mutex m_mutex;
    QStringList m_messages;
};

// The arguments a route is opened with where it needs some; every other route opens bare.
QVariantMap routeArguments(const QString &route, const SimBooksWorld &world)
{
    // The values must name things that exist in the simulator's books, such as the "Cash" ledger
    // or voucher "V-1", because the pages load them for real. A new route that cannot open bare
    // needs an entry here.
    const QString email = world.member();
    const QMap<QString, QVariantMap> arguments = {
        {"login", {{"prefillEmail", email}}},
        {"otpVerification", {{"email", email}}},
        {"forgotPassword", {{"email", email}}},
        {"resetPassword", {{"email", email}}},
        {"accountSelection", {{"signInEmail", email}, {"closeWhenDone", true}}},
        {"reportView", {{"reportType", "trialBalance"}}},
        {"ledgerList", {{"mode", "all"}}},
        {"ledgerDetail",
         {{"companyGuid", world.companyGuid()},
          {"companyName", world.companyName()},
          {"ledgerName", "Cash"},
          {"from", "20240401"},
          {"to", "20250331"}}},
        {"groupDetail",
         {{"companyGuid", world.companyGuid()},
          {"companyName", world.companyName()},
          {"groupName", "Sundry Debtors"},
          {"fromDate", "20240401"},
          {"toDate", "20250331"}}},
        {"voucherDetail",
         {{"companyGuid", world.companyGuid()},
          {"companyName", world.companyName()},
          {"voucherGuid", "V-1"}}},
        {"billWiseDetail",
         {{"companyGuid", world.companyGuid()},
          {"ledgerName", "Cash"},
          {"fromYmd", "20240401"},
          {"toYmd", "20250331"},
          {"fromDate", QDate(2024, 4, 1)},
          {"toDate", QDate(2025, 3, 31)},
          {"ledgerType", "Receivables"}}},
        {"voucherList", {{"kind", "Sales"}}},
        {"billWiseOutstanding", {{"side", "Receivables"}}},
        {"ravOzeCapability", {{"capabilityId", "C1"}}},
        {"metricDetail", {{"metric", "sales"}}},
        {"metricPdfExport",
         {{"metric", "sales"},
          {"companyName", world.companyName()},
          {"valueText", "10.16"},
          {"unitText", "L"},
          {"fromDate", QDateTime(QDate(2024, 4, 1), QTime(0, 0))},
          {"toDate", QDateTime(QDate(2025, 3, 31), QTime(0, 0))}}},
        {"stockItemsExport",
         {{"companyName", world.companyName()},
          {"fileName", "x_stock_items.xlsx"},
          {"items", QVariantList{QVariantMap{{"name", "Ghee 1L"}, {"parent", "Dairy"}}}}}},
        {"outstandingDetail", {{"metric", "receivable"}}},
        {"groupOutstandingDetail",
         {{"groupName", "Sundry Debtors"},
          {"ledgerCount", 3},
          {"amount", 250000.0},
          {"isReceivable", true},
          {"fromDate", "20240401"},
          {"toDate", "20250331"}}},
        {"onbReport",
         {{"title", "Top sellers"},
          {"subtitle", world.companyName()},
          {"page", "sales"},
          {"companyGuid", world.companyGuid()}}},
        {"insightDecks",
         {{"companyGuid", world.companyGuid()},
          {"companyName", world.companyName()},
          {"finishLabel", "Done"}}},
    };
    // A route without an entry yields an empty map, which push() takes as "no arguments".
    return arguments.value(route);
}

// An empty list joins to an empty string, so comparing the result with "" is the check for
// "nothing was said", and a failure prints the messages one per line.
QString joined(const QStringList &messages)
{
    return messages.join(QStringLiteral("\n  "));
}

} // namespace

// The parameter picks the face: true is the phone, false the desktop. The fixtures further down
// derive from this one and reuse its helpers; each is a class of its own because a parameter list
// applies to all tests of a fixture, and most of them run on one face only.
class RouteLoading : public SimBooksTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        SimBooksTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's own SetUp, so it has
        // to be looked for here before the world is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The company list comes in as a user's first sync brings it; the synced company is chosen.
        auto &ports = SyncPorts::instance();
        // Starts from empty ports, so nothing that an earlier test put in place remains beneath
        // the default ones.
        ports = SyncPorts{};
        installDefaultSyncPorts(ports);
        SyncService sync;
        zuvo::waitFor(sync.syncCompany());
        zuvo::waitFor(SecureStorage::saveCompanyGuid(world().companyGuid()));
        Company company;
        company.company_guid = world().companyGuid();
        company.company_name = world().companyName();
        AppState::setCompanies({company});
        // The phone opens the decks by itself for a company seen for the first time: these tests
        // start where that has happened (RouteLoadingDeck starts before).
        zuvo::waitFor(OnbDeckLauncher::markOpened(company.company_guid));
        // Selected last: by now the company is in the list, its guid is stored and its deck is
        // marked as opened, so whatever reacts to the selection finds all three.
        AppState::setSelectedCompany(company);

        // Without the model process the Ask panels have nothing to answer them, so the set-up ends
        // here with the process's own output as the reason.
        ASSERT_TRUE(sim.running()) << sim.output().toStdString();
        sim.serveAskPanels();
        // The splash waits on this clock and so stays put; the books end on this day.
        installFakeClock(QDateTime(QDate(2026, 3, 31), QTime(11, 0)));
        // Created last, so messages from the set-up above are not held against the first screen a
        // test opens.
        trap = std::make_unique<QmlWarningTrap>(h.engine());
    }
    void TearDown() override
    {
        // Loading a bare item takes the application's pages down first, while the clock, the ports
        // and the selected company they read are still in place. The resets below would otherwise
        // reach living pages.
        h.load("import QtQuick\nItem {}");
        trap.reset();
        Clock::setInstance(nullptr);
        AskZuvoSettings::setProviderApiKey({});
        AskSessions::resetForTest();
        SyncPorts::instance() = SyncPorts{};
        AppState::setSelectedCompany(std::nullopt);
        AppState::setCompanies({});
        zuvo::waitFor(SecureStorage::saveCompanyGuid(""));
    }

    // Gives up after 60 seconds and answers false without failing the test; the caller decides
    // with ASSERT_TRUE or EXPECT_TRUE what that means.
    bool until(const std::function<bool()> &done) { return waitUntil(done, std::chrono::seconds(60)); }
    // Loads the root application and shows the shell of the face under test.
    bool openShell()
    {
        // The root component is loaded inside a plain Item, as the harness takes QML source text
        // and the application fills whatever size that item has.
        if (!h.load("import QtQuick\nimport Zuvo\nItem { MyApp { anchors.fill: parent } }"))
            return false;
        // The phone size is set before the shell is opened, so the shell is laid out at 412 by 900
        // from the start and not resized afterwards. Window and root item are both set, to keep
        // them equal.
        if (phone()) {
            h.root()->window()->resize(412, 900);
            h.root()->setSize(QSizeF(412, 900));
        }
        // The shell replaces the first screen instead of being pushed over it. It becomes the
        // bottom of the stack, so a depth of 1 means "back at the shell" for the tests that pop.
        AppNavigator::instance()->replace(QStringLiteral("shell"), {{QStringLiteral("isMobile"), phone()}});
        return until([&] { return h.find(QStringLiteral("appShell")) != nullptr && !stackBusy(); });
    }
    bool phone() const { return GetParam(); }
    bool stackBusy() const
    {
        // A stack that does not exist yet counts as busy. A wait for "not busy" therefore goes on
        // while the application is loading and does not end before there is a page.
        QObject *stack = h.find(QStringLiteral("rootStack"));
        return !stack || stack->property("busy").toBool();
    }
    // Lets the screen on top load what it loads, then hands over what QML said meanwhile.
    QStringList settledWarnings(int ms = 600)
    {
        // The wait for the transition comes before the fixed pause, so the pause is spent on the
        // page that has arrived. If the wait runs out it is not reported here; the caller's own
        // check of the route shows it.
        until([&] { return !stackBusy(); });
        h.settle(ms);
        return trap->take();
    }
    // A press and release at the middle of `item`, as a finger or the mouse gives it.
    static void tap(QQuickItem *item)
    {
        // The assertion leaves only this helper, so a missing item is reported and the test itself
        // goes on. For an item of 100 by 40 the point is (50, 20), mapped to the scene. The click
        // goes through normal hit testing, so an item lying on top would receive it instead,
        // unlike a signal invoked directly.
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre.toPoint());
    }
    // The first item of that name that is on screen.
    QQuickItem *shown(const QString &name) const
    {
        // Several pages on the stack can hold items of the same name, such as "snackBar" or
        // "postButton". Visibility in Qt Quick includes the parents', so the item of a hidden page
        // is passed over, and so is one that has no width yet.
        for (QQuickItem *item : h.items(name))
            if (item->isVisible() && item->width() > 0)
                return item;
        return nullptr;
    }
    QStringList routes() const
    {
        // The names are read from the running application, so a route added there is tested
        // without a list to extend here.
        QStringList names = h.find(QStringLiteral("myApp"))->property("routes").toMap().keys();
        names.sort();
        return names;
    }

    // Every step waits for the page stack's transitions: on a faster clock.
    FastAnimations fast;
    // Declared before the trap, and so destroyed after it: the trap keeps a reference to this
    // harness's engine and uses it in its destructor.
    QmlHarness h{QmlHarness::Engine::Program};
    ModelSimProcess sim{QStringLiteral("route-model-key")};
    std::unique_ptr<QmlWarningTrap> trap;
};

// Walks through the tabs first and then the routes, one at a time from the shell. The checks
// inside the loops are EXPECTs, so a single run lists every screen that complains and not only the
// first.
TEST_P(RouteLoading, EveryRouteAndEveryTabLoadsWithoutAQmlWarning)
{
    const QString face = phone() ? QStringLiteral("phone") : QStringLiteral("desktop");
    ASSERT_TRUE(openShell());
    EXPECT_EQ(joined(settledWarnings()).toStdString(), "") << "the " << face.toStdString() << " shell";

    AppNavigator *nav = AppNavigator::instance();
    QStringList loaded;
    // The shell's state object carries both the tab list and the current index, so the test
    // switches tabs through it and needs no knowledge of how either face draws its navigation.
    QObject *shell = h.find(QStringLiteral("appShell"))->property("shellState").value<QObject *>();
    ASSERT_NE(shell, nullptr);
    const QVariantList tabs = shell->property("destinations").toList();
    ASSERT_FALSE(tabs.isEmpty());
    for (int i = 0; i < tabs.size(); ++i) {
        const QString label = tabs[i].toMap().value(QStringLiteral("label")).toString();
        // The page of a tab is awaited by name after the switch: a tab labelled "Home" is expected
        // to hold an item called "tabSlot_Home".
        shell->setProperty("currentIndex", i);
        EXPECT_TRUE(until([&] { return h.find(QStringLiteral("tabSlot_") + label) != nullptr; }));
        EXPECT_EQ(joined(settledWarnings()).toStdString(), "")
            << face.toStdString() << " tab " << label.toStdString();
        // Runs after the settling above, when the tab's buttons exist; the list names those whose
        // shown text differs from the text they were given.
        EXPECT_EQ(joined(h.buttonsNotAsWritten()).toStdString(), "")
            << face.toStdString() << " tab " << label.toStdString();
        loaded << QStringLiteral("tab ") + label;
    }
    // Back to the first tab, so each route opens over the same shell. What is said during this
    // switch is dropped and does not count against the first route.
    shell->setProperty("currentIndex", 0);
    settledWarnings();

    for (const QString &route : routes()) {
        if (route == QLatin1String("splash") || route == QLatin1String("shell"))
            continue; // the first screen and the shell itself, loaded above
        nav->push(route, routeArguments(route, world()));
        // The route's name is compared as well as the idle stack, so a page that sends the user on
        // to another route at once fails here.
        EXPECT_TRUE(until([&] { return nav->currentRoute() == route && !stackBusy(); }))
            << route.toStdString();
        EXPECT_EQ(joined(settledWarnings()).toStdString(), "")
            << face.toStdString() << " route " << route.toStdString();
        EXPECT_EQ(joined(h.buttonsNotAsWritten()).toStdString(), "")
            << face.toStdString() << " route " << route.toStdString();
        loaded << route;
        // Back to the shell, whatever the screen pushed on its own.
        while (nav->depth() > 1 && until([&] { return !stackBusy(); })) {
            nav->pop();
            // A short turn of the event loop lets the pop take effect before depth and busy are
            // read again.
            h.settle(20);
        }
        EXPECT_EQ(nav->currentRoute(), QStringLiteral("shell")) << "after " << route.toStdString();
        // Closing is checked apart from opening, since bindings that read an object already
        // destroyed complain only when the page goes away.
        EXPECT_EQ(joined(settledWarnings(150)).toStdString(), "")
            << face.toStdString() << " closing " << route.toStdString();
    }
    std::cout << "[ROUTES] " << face.toStdString()
              << " loaded: " << loaded.join(QStringLiteral(", ")).toStdString() << std::endl;
    // Guards against loops that ran over too little. With 40 routes and 5 tabs the list must hold
    // at least 40 - 2 + 5 = 43 entries, the 2 being the splash and the shell, which the route loop
    // skips.
    EXPECT_GE(loaded.size(), routes().size() - 2 + tabs.size());
}

// Runs every test of the fixture once per face. The names end in "Desktop" or "Phone" and can be
// used in a test filter.
INSTANTIATE_TEST_SUITE_P(Faces, RouteLoading, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("Phone") : std::string("Desktop");
                         });

class RouteLoadingAnswer : public RouteLoading
{
};

// The path is router, Sales panel, typed question, ranked answer, then a click on the first
// customer. Each step waits for what the next one touches, so an ASSERT ends the test where the
// chain breaks.
TEST_P(RouteLoadingAnswer, TheSalesPanelAnswersACatalogueQuestionAndItsCustomerOpensTheirSalesBills)
{
    ASSERT_TRUE(openShell());
    settledWarnings();
    AppNavigator *nav = AppNavigator::instance();
    nav->push(QStringLiteral("askRouter"));
    ASSERT_TRUE(until([&] {
        // The item is looked up again on every turn of the wait, because it may not exist when the
        // wait begins.
        QQuickItem *intro = h.item(QStringLiteral("routerIntro"));
        return intro && intro->isVisible() && !stackBusy();
    }));
    EXPECT_EQ(joined(settledWarnings()).toStdString(), "");
    const QString pictures = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    // The Sales page, as a question of the router's would open it, on the selected company.
    nav->push(QStringLiteral("ravOzeCapability"), {{QStringLiteral("capabilityId"), QStringLiteral("C1")}});
    ASSERT_TRUE(
        until([&] { return nav->currentRoute() == QLatin1String("ravOzeCapability") && !stackBusy(); }));
    ASSERT_TRUE(until([&] {
        QQuickItem *input = h.item(QStringLiteral("askInput"));
        return input && input->isVisible();
    })) << "the Sales panel offers no input";
    EXPECT_EQ(joined(settledWarnings()).toStdString(), "");

    // The question goes in as a user types it.
    QQuickItem *input = h.item(QStringLiteral("askInput"));
    // Key events go to the item with active focus in the window; without this line the typed text
    // would go elsewhere.
    input->forceActiveFocus();
    // Sends one press and release per character, so the field's own input handling runs, as it
    // would not if its text were set as a property.
    for (const char c : std::string("top 10 customers"))
        QTest::keyClick(input->window(), c);
    QTest::keyClick(input->window(), Qt::Key_Return);
    // The answer screen draws the ranking; a customer opens that customer's sales bills on a new
    // answer screen.
    ASSERT_TRUE(until([&] {
        // The first row of the ranking must exist, be visible and carry a text. An item can be
        // there before its data, and the name read from it below would then be empty.
        QQuickItem *line = h.item(QStringLiteral("rankedLabel_0"));
        return h.find(QStringLiteral("ravOzeAnswerScreen")) && line && line->isVisible() &&
               !line->property("text").toString().isEmpty();
    })) << "no ranked answer; "
        << joined(h.visibleTexts()).toStdString();
    h.settle(400);
    EXPECT_EQ(joined(settledWarnings()).toStdString(), "");

    QQuickItem *party = h.item(QStringLiteral("rankedLabel_0"));
    QString name = party->property("text").toString();
    // The label can carry marks after the name: "Party A › *" becomes "Party A". The bare name is
    // needed for the comparison with the title of the next page.
    name.remove(QStringLiteral(" ›")).remove(QStringLiteral(" *"));
    // The underline is what shows the user that the name can be clicked.
    EXPECT_TRUE(party->property("font").value<QFont>().underline()) << name.toStdString();
    if (!pictures.isEmpty())
        EXPECT_TRUE(h.grab().save(QDir(pictures).filePath(QStringLiteral("ask-panel-answer.png"))));

    // The answer's cards above the ranking can push it below the panel's fold: scroll to it.
    for (QQuickItem *p = party->parentItem(); p; p = p->parentItem())
        if (p->inherits("QQuickFlickable")) {
            auto *content = p->property("contentItem").value<QQuickItem *>();
            const double y = party->mapToItem(content, QPointF(0, 0)).y();
            // Scrolls only when the label ends below the visible part. With contentY 0, a height
            // of 600 and a label of 20 at y 900, 920 is more than 600, so contentY becomes 900 -
            // 300 = 600 and the label stands in the middle of the view.
            if (y + party->height() > p->property("contentY").toDouble() + p->height())
                p->setProperty("contentY", y - p->height() / 2);
            h.settle(100);
            break;
        }
    // Aims 8 pixels in from the left edge, not at the middle: a label can be much wider than the
    // name in it, and the middle would then miss the text.
    const QPointF centre = party->mapToScene(QPointF(8, party->height() / 2));
    QTest::mouseClick(party->window(), Qt::LeftButton, {}, centre.toPoint());
    // The title decides, as the first answer is an answer screen too: only the drill-down is
    // headed with the customer's name followed by " · sales bills".
    ASSERT_TRUE(until([&] {
        QObject *title = h.find(QStringLiteral("answerPageTitle"));
        return nav->currentRoute() == QLatin1String("ravOzeAnswer") && !stackBusy() && title &&
               title->property("text").toString() == name + QStringLiteral(" · sales bills");
    })) << "the customer's sales bills did not open; "
        << joined(h.visibleTexts()).toStdString();
    EXPECT_EQ(joined(settledWarnings()).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Faces, RouteLoadingAnswer, ::testing::Values(false),
                         [](const ::testing::TestParamInfo<bool> &) { return std::string("Desktop"); });

class RouteLoadingAskDoors : public RouteLoading
{
protected:
    // Taps `item` on the shell, waits for `screen` on `route` without a QML warning, and goes back.
    void expectDoor(const QString &item, const QString &route, const QString &screen)
    {
        // The assertions in here leave only this helper, so one missing door does not stop the
        // test from trying the others.
        AppNavigator *nav = AppNavigator::instance();
        QQuickItem *door = nullptr;
        ASSERT_TRUE(until([&] {
            door = h.item(item);
            return door && door->isVisible();
        })) << item.toStdString()
            << " is not shown";
        // Emits the signal directly, with no mouse event, so the door need not be scrolled into
        // view first.
        QMetaObject::invokeMethod(door, "clicked");
        // Route and screen are both required: the route name says where the navigator believes it
        // is, the named object says the page was really built.
        EXPECT_TRUE(until([&] { return nav->currentRoute() == route && h.find(screen) && !stackBusy(); }))
            << item.toStdString() << " did not show " << screen.toStdString();
        EXPECT_EQ(joined(settledWarnings()).toStdString(), "") << item.toStdString();
        nav->pop();
        // The next door is on the shell, so the way back has to be finished before the helper
        // returns.
        EXPECT_TRUE(until([&] { return nav->currentRoute() == QLatin1String("shell") && !stackBusy(); }));
    }
};

TEST_P(RouteLoadingAskDoors, ThePhonesAskButtonAndDashboardCardsOpenTheRouterAndTheQuestionBank)
{
    ASSERT_TRUE(openShell());
    settledWarnings();
    // The floating button and the dashboard card are two ways to the same router, so both name the
    // same route and screen; the third door leads to the question bank.
    expectDoor(QStringLiteral("askZuvoButton"), QStringLiteral("askRouter"),
               QStringLiteral("askZuvoRouterScreen"));
    expectDoor(QStringLiteral("launch_askZuvo"), QStringLiteral("askRouter"),
               QStringLiteral("askZuvoRouterScreen"));
    expectDoor(QStringLiteral("launch_questionBank"), QStringLiteral("questionBank"),
               QStringLiteral("ravOzeScreen"));
}

INSTANTIATE_TEST_SUITE_P(Faces, RouteLoadingAskDoors, ::testing::Values(true),
                         [](const ::testing::TestParamInfo<bool> &) { return std::string("Phone"); });

class RouteLoadingVoucher : public RouteLoading
{
};

// Drives the form partly through its state object and partly through its items, then asks the
// simulator what arrived. The draft's remote id links the two ends.
TEST_P(RouteLoadingVoucher, HomesAddVoucherOpensTheFormAndAJournalPostedThereReachesTally)
{
    ASSERT_TRUE(openShell());
    settledWarnings();
    AppNavigator *nav = AppNavigator::instance();
    ASSERT_TRUE(until([&] { return h.item(QStringLiteral("quickAction_addVoucher")) != nullptr; }));
    QMetaObject::invokeMethod(h.item(QStringLiteral("quickAction_addVoucher")), "tapped");
    ASSERT_TRUE(until([&] { return nav->currentRoute() == QLatin1String("addVoucher") && !stackBusy(); }));
    // The page hands out its C++ state as a property, which lets the test choose rows and amounts
    // without depending on the layout of the form.
    auto *form =
        h.find(QStringLiteral("addVoucherScreen"))->property("formState").value<AddVoucherScreenState *>();
    ASSERT_NE(form, nullptr);
    // The form is read only after loading, as types and ledgers come from the books; an error
    // while loading then stops the test with the form's own text.
    ASSERT_TRUE(until([&] { return !form->loading(); }));
    ASSERT_FALSE(form->hasError()) << form->error().toStdString();
    EXPECT_EQ(form->companyName(), world().companyName());
    EXPECT_EQ(joined(settledWarnings()).toStdString(), "");

    VoucherTypeRowsModel *types = form->types()->voucherTypes();
    for (int i = 0; i < types->rowCount(); ++i)
        if (types->at(i)->name == QLatin1String("Journal"))
            form->types()->selectVoucherType(i);
    ASSERT_EQ(form->types()->selectedTypeText(), "Journal");
    // The first ledger each side offers that keeps no bills, a different one per side.
    VoucherLinesState *lines = form->lines();
    QStringList chosen;
    for (int line = 0; line < 2; ++line) {
        lines->suggestLedgers(line, QString());
        for (int i = 0; i < lines->suggestions()->rowCount(); ++i) {
            const voucher_entry::LedgerRow *l = lines->suggestions()->at(i);
            // Names already taken are passed over, so the second line cannot pick the ledger of
            // the first.
            if (!l->billWise && !chosen.contains(l->name)) {
                lines->chooseEntryLedger(line, i);
                chosen << l->name;
                break;
            }
        }
        // Both lines carry the same amount, so the two sides of the journal balance: 777.77
        // against 777.77.
        lines->setEntryAmount(line, QStringLiteral("777.77"));
    }
    // A line for which no fitting ledger was offered leaves the list short, and this stops the
    // test before an incomplete voucher is posted.
    ASSERT_EQ(chosen.size(), 2);
    form->setNarration(QStringLiteral("journal from the form"));
    h.settle(100);
    // Read before posting, because a successful post replaces the draft and with it the remote id;
    // the voucher in the simulator is found by this old value.
    const QString id = form->remoteId();
    // The spy is connected before the click so that the signal cannot be missed, however early it
    // is sent.
    QSignalSpy posted(form, &AddVoucherScreenState::posted);
    QQuickItem *post = h.item(QStringLiteral("postButton"));
    ASSERT_TRUE(post->isEnabled());
    QMetaObject::invokeMethod(post, "clicked");
    // Waits for either outcome. A rejection ends the wait at once and its message is printed by
    // the next check, where a wait for success alone would run for the full minute.
    ASSERT_TRUE(until([&] { return !posted.isEmpty() || form->result()->hasRejection(); }))
        << joined(h.visibleTexts()).toStdString();
    ASSERT_FALSE(form->result()->hasRejection()) << form->result()->rejectionMessage().toStdString();
    // Exactly one signal: a single click must not post the voucher twice.
    EXPECT_EQ(posted.size(), 1);
    EXPECT_NE(form->remoteId(), id);
    EXPECT_EQ(form->types()->selectedTypeText(), "Journal"); // a fresh draft of the same type
    EXPECT_EQ(joined(settledWarnings()).toStdString(), "");

    Json booked;
    const Json imports = world().simControl("GET", "/_sim/imports");
    // The simulator may hold other imports, so the voucher is picked by its remote id. When none
    // matches, booked stays null and the next check prints the start of the whole list.
    for (const Json &v : imports["imports"])
        if (v["remote_id"] == id.toStdString())
            booked = v;
    ASSERT_FALSE(booked.is_null()) << "the simulator holds no voucher " << id.toStdString() << " (posted to "
                                   << AppConfig::tallyUrl().toStdString()
                                   << "): " << imports.dump().substr(0, 3000);
    QStringList ledgers;
    for (const Json &l : booked["ledger_lines"])
        ledgers << QString::fromStdString(l["ledger"].get<std::string>());
    // Both lists are sorted before they are compared, because the order of the ledger lines is not
    // part of what is tested.
    ledgers.sort();
    chosen.sort();
    EXPECT_EQ(ledgers, chosen) << booked.dump();

    // Sales picked in the panel after the post turns the fresh draft into an invoice.
    int salesRow = -1;
    // The whole name must match, so a type that merely begins with "Sales" is not taken; -1 means
    // the company has no such type.
    for (int i = 0; i < types->rowCount(); ++i)
        if (types->at(i)->name == QLatin1String("Sales"))
            salesRow = i;
    ASSERT_GE(salesRow, 0) << "the company has no Sales type";
    QQuickItem *typeList = shown(QStringLiteral("voucherTypeList"));
    ASSERT_NE(typeList, nullptr);
    // A list view creates only the rows near its visible part. The Sales row may not exist until
    // the list is scrolled to it, which is why it is awaited afterwards and not looked up at once.
    QMetaObject::invokeMethod(typeList, "positionViewAtIndex", Q_ARG(int, salesRow),
                              Q_ARG(int, 4)); // Contain
    QQuickItem *sales = nullptr;
    ASSERT_TRUE(until([&] { return (sales = shown(QStringLiteral("voucherTypeRow_Sales"))) != nullptr; }))
        << "the panel shows no Sales row";
    // A real click this time, so the row must be on screen and be the item that receives the mouse
    // there.
    tap(sales);
    ASSERT_TRUE(until([&] { return form->title() == QLatin1String("Sales Invoice"); }))
        << form->title().toStdString();
    EXPECT_EQ(form->types()->selectedTypeText(), "Sales");
    EXPECT_TRUE(until([&] { return shown(QStringLiteral("addVoucherForm")) != nullptr; }));
    EXPECT_EQ(joined(settledWarnings()).toStdString(), "");
}

// The form's own refusals show on the form: the snack bar on screen is the pushed page's, not the
// covered Home's.
TEST_P(RouteLoadingVoucher, TheFormsRefusalShowsOnTheForm)
{
    ASSERT_TRUE(openShell());
    settledWarnings();
    AppNavigator *nav = AppNavigator::instance();
    // The form is opened directly and nothing is entered, so the first refusal is the missing
    // voucher type.
    nav->push(QStringLiteral("addVoucher"));
    ASSERT_TRUE(until([&] { return nav->currentRoute() == QLatin1String("addVoucher") && !stackBusy(); }));
    auto *form =
        h.find(QStringLiteral("addVoucherScreen"))->property("formState").value<AddVoucherScreenState *>();
    ASSERT_TRUE(until([&] { return !form->loading(); }));
    QQuickItem *post = nullptr;
    // Uses shown() and not item(), here and for the snack bar: only an item of the page on screen
    // counts, not one of the same name on a covered page.
    ASSERT_TRUE(until([&] { return (post = shown(QStringLiteral("postButton"))) != nullptr; }));
    tap(post);
    QQuickItem *bar = nullptr;
    ASSERT_TRUE(until([&] { return (bar = shown(QStringLiteral("snackBar"))) != nullptr; }))
        << "no snack bar on screen; " << joined(h.visibleTexts()).toStdString();
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("Pick a voucher type.")))
        << joined(h.visibleTexts()).toStdString();
    EXPECT_EQ(joined(settledWarnings()).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Faces, RouteLoadingVoucher, ::testing::Values(false),
                         [](const ::testing::TestParamInfo<bool> &) { return std::string("Desktop"); });

// On the phone, the voucher form and the wizard leave at once while nothing is entered; with a draft,
// Escape and the back arrow ask "Discard this voucher?" first, and only "Discard" leaves.
class RouteLoadingPhoneVoucher : public RouteLoading
{
};

// Runs the same course for both pages. First an untouched voucher and Escape, which leaves; then a
// draft with a narration, where Escape asks and Keep stays, and the back arrow asks again and
// Discard leaves.
TEST_P(RouteLoadingPhoneVoucher, LeavingAVoucherWithSomethingEnteredAsksFirst)
{
    ASSERT_TRUE(openShell());
    settledWarnings();
    AppNavigator *nav = AppNavigator::instance();
    struct Route
    {
        // The route's name, the object name of its page, and the object name of the control that
        // leaves it.
        const char *route, *page, *backButton;
    };
    for (const Route &r :
         {Route{"mobileAddVoucher", "mobileAddVoucherScreen", "formBackButton"},
          Route{"mobileAddVoucherWizard", "mobileAddVoucherWizardScreen", "wizardCloseButton"}}) {
        // Adds the route's name to each failure below, as both rounds run through the same lines.
        SCOPED_TRACE(r.route);
        const QString route = QString::fromLatin1(r.route);
        const auto onShell = [&] { return nav->currentRoute() == QLatin1String("shell") && !stackBusy(); };
        // Pushes the page and returns its state once it has finished loading, or null if the page
        // did not arrive. Waiting matters for hasContent, which is read right after this call.
        const auto open = [&]() -> QObject * {
            nav->push(route);
            if (!until([&] { return nav->currentRoute() == route && !stackBusy(); }))
                return nullptr;
            QObject *page = h.find(QString::fromLatin1(r.page));
            // The two pages publish their state under different property names, so the property is
            // chosen by route.
            QObject *state = page ? page->property(route == QLatin1String("mobileAddVoucher") ? "formState"
                                                                                              : "wizardState")
                                        .value<QObject *>()
                                  : nullptr;
            if (state)
                until([&] { return !state->property("loading").toBool(); });
            return state;
        };
        const auto dialogShown = [&] {
            QObject *d = h.find(QStringLiteral("discardVoucherDialog"));
            // A popup's "opened" is true only when its opening transition has ended, so its
            // buttons can be tapped as soon as this holds.
            return d && d->property("opened").toBool();
        };
        QQuickWindow *window = h.root()->window();

        QObject *state = open();
        ASSERT_NE(state, nullptr);
        EXPECT_FALSE(state->property("hasContent").toBool());
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(until(onShell)) << "an untouched voucher leaves at once";
        EXPECT_FALSE(dialogShown());

        // The first page was left, so a new one is opened, and its state is fetched again; the
        // earlier pointer belongs to the closed page.
        state = open();
        ASSERT_NE(state, nullptr);
        // The cast tells the form from the wizard: the form keeps the narration in its header
        // state, the wizard takes it by field name. Either entry is enough to make hasContent
        // true.
        if (auto *form = qobject_cast<MobileAddVoucherScreenState *>(state))
            form->header()->setNarration(QStringLiteral("Being cash paid"));
        else
            qobject_cast<MobileAddVoucherWizardScreenState *>(state)->setText(
                QStringLiteral("narration"), QStringLiteral("Being cash paid"));
        h.settle();
        EXPECT_TRUE(state->property("hasContent").toBool());
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(until(dialogShown)) << "Escape asks before the draft is dropped";
        EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("Discard this voucher?")))
            << joined(h.visibleTexts()).toStdString();
        // The dialog lies over the page; the page itself must not have been left yet.
        EXPECT_EQ(nav->currentRoute(), route);
        tap(shown(QStringLiteral("discardVoucherKeep")));
        // Gone, its closing included, before the page takes taps again.
        ASSERT_TRUE(until([&] {
            // Tests "visible" and not "opened": "opened" turns false when the closing transition
            // starts, while "visible" stays true until it ends, and a tap in between could still
            // land on the dialog.
            QObject *d = h.find(QStringLiteral("discardVoucherDialog"));
            return d && !d->property("visible").toBool();
        }));
        EXPECT_EQ(nav->currentRoute(), route) << "Keep editing stays";
        tap(shown(QString::fromLatin1(r.backButton)));
        ASSERT_TRUE(until(dialogShown)) << "the back arrow asks too";
        tap(shown(QStringLiteral("discardVoucherConfirm")));
        ASSERT_TRUE(until(onShell)) << "Discard leaves";
        // Taken once per round and after the page has closed, so it covers opening, dialog and
        // leaving together.
        EXPECT_EQ(joined(settledWarnings()).toStdString(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, RouteLoadingPhoneVoucher, ::testing::Values(true),
                         [](const ::testing::TestParamInfo<bool> &) { return std::string("Phone"); });

// A sign-in that fails says so on the login page itself, not on a host hidden elsewhere.
class RouteLoadingLogin : public RouteLoading
{
};

TEST_P(RouteLoadingLogin, AWrongPasswordShowsItsMessageOnTheLoginPage)
{
    ASSERT_TRUE(openShell());
    settledWarnings();
    AppNavigator *nav = AppNavigator::instance();
    // The login page replaces the shell, and the email is filled in from the route's arguments, so
    // only the password has to be typed.
    nav->replace(QStringLiteral("login"), routeArguments(QStringLiteral("login"), world()));
    QQuickItem *password = nullptr;
    ASSERT_TRUE(until([&] {
        return (password = shown(QStringLiteral("loginPasswordInput"))) != nullptr && !stackBusy();
    })) << joined(h.visibleTexts()).toStdString();
    password->forceActiveFocus();
    for (const char c : std::string("not-the-password-1"))
        QTest::keyClick(password->window(), c);
    tap(shown(QStringLiteral("loginButton")));
    ASSERT_TRUE(until([&] { return shown(QStringLiteral("snackBar")) != nullptr; }))
        << "no message on the login page; " << joined(h.visibleTexts()).toStdString();
    // Only the presence of a text is checked, not its wording; the route below shows that the
    // failed sign-in did not move the user on.
    const QString text = shown(QStringLiteral("snackBarText"))->property("text").toString();
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(nav->currentRoute(), QStringLiteral("login"));
}

INSTANTIATE_TEST_SUITE_P(Faces, RouteLoadingLogin, ::testing::Values(false),
                         [](const ::testing::TestParamInfo<bool> &) { return std::string("Desktop"); });

// The set-up wizard's sample books step while the sample books are still being prepared: a tap on
// a question opens the question bank over the wizard, and back again the step still waits.
class RouteLoadingSampleStep : public RouteLoading
{
protected:
    void TearDown() override
    {
        // The base takes the pages down first; the step's own ports are put back only when no step
        // is left that could still call them.
        RouteLoading::TearDown();
        SampleDashboardStepState::setPortsForTest(std::nullopt);
    }
};

TEST_P(RouteLoadingSampleStep, AQuestionTappedWhileTheSampleBooksArePreparedOpensTheBank)
{
    // The books never come while the test runs: each look at them waits on a signal never sent.
    auto never = std::make_shared<QObject>();
    // Begins with the default ports and replaces only the three that decide whether the books are
    // ready, so the rest of the step works as usual.
    SampleDashboardStepState::Ports ports = SampleDashboardStepState::defaultPorts();
    ports.demoStatus = []() -> QCoro::Task<DemoStatus> {
        DemoStatus status;
        // Every sample company is listed as not ready, so each look finds a total above zero with
        // nothing done, and the step keeps waiting.
        for (const DemoCompany &c : DemoCompany::all())
            status.readiness.append({c.companyGuid, false});
        status.totalCount = status.readiness.size();
        co_return status;
    };
    // Answers at once that the request was accepted, but starts nothing.
    ports.requestSeed = []() -> QCoro::Task<bool> { co_return true; };
    // The wait between two looks ends only when the object's name changes, which the test causes
    // once further down. The lambda holds a share of the object, so the signal's source lives as
    // long as the port.
    ports.pause = [never]() -> QCoro::Task<> { co_await qCoro(never.get(), &QObject::objectNameChanged); };
    // Set before the shell is opened, so the step finds these ports from its first look.
    SampleDashboardStepState::setPortsForTest(ports);

    ASSERT_TRUE(openShell());
    settledWarnings();
    AppNavigator *nav = AppNavigator::instance();
    nav->replace(QStringLiteral("onboarding"),
                 {{QStringLiteral("initialStep"), int(OnboardingFlowState::SampleDashboard)}});
    QQuickItem *question = nullptr;
    ASSERT_TRUE(until([&] {
        return (question = shown(QStringLiteral("sampleQuestion_0"))) != nullptr && !stackBusy();
    })) << joined(h.visibleTexts()).toStdString();
    // Proves the precondition of the test: had the books been ready, the tap would not show what
    // happens while they are prepared.
    ASSERT_TRUE(until([&] { return shown(QStringLiteral("samplePreparing")) != nullptr; }))
        << "the step is not waiting for the sample books";
    tap(question);
    ASSERT_TRUE(until([&] {
        // Either page is accepted: the bank itself or the answer it goes on to.
        return (nav->currentRoute() == QLatin1String("questionBank") ||
                nav->currentRoute() == QLatin1String("ravOzeAnswer")) &&
               !stackBusy();
    })) << "the question opened nothing; "
        << nav->currentRoute().toStdString();
    h.settle(600);
    // Let the step look at the books again while it is covered.
    never->setObjectName(QStringLiteral("look"));
    h.settle(200);
    nav->pop();
    ASSERT_TRUE(until([&] { return nav->currentRoute() == QLatin1String("onboarding") && !stackBusy(); }));
    question = nullptr;
    ASSERT_TRUE(until([&] { return (question = shown(QStringLiteral("sampleQuestion_1"))) != nullptr; }));
    // The second question is used after the return, to show that the step still reacts to taps and
    // does not just remain on screen.
    tap(question);
    ASSERT_TRUE(until([&] { return nav->currentRoute() != QLatin1String("onboarding") && !stackBusy(); }));
    h.settle(600);
    nav->pop();
    EXPECT_TRUE(until([&] { return nav->currentRoute() == QLatin1String("onboarding") && !stackBusy(); }));
}

INSTANTIATE_TEST_SUITE_P(Faces, RouteLoadingSampleStep, ::testing::Values(false),
                         [](const ::testing::TestParamInfo<bool> &) { return std::string("Desktop"); });

} // namespace zuvo::test

namespace zuvo::test {

// The phone's Home tab over the synced books with the deck's own reads behind its money cards:
// the company new to the device opens its deck by itself, "Your business at a glance" opens it
// again, "Done" closes it and choosing the company again opens nothing; "Money to collect" shows
// the deck's receivables total, opens the Receivables page full-screen, and its Refresh reads again.
class RouteLoadingDeck : public RouteLoading
{
protected:
    void SetUp() override
    {
        RouteLoading::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The ports are kept before the next line changes them in place, so that TearDown can
        // restore them.
        saved = HomeUspPorts::instance();
        installOnbHomePorts(HomeUspPorts::instance());
        // Reads cached by an earlier test would otherwise be served to this one.
        OnbPreload::resetForTest();
        // Must come after the base's SetUp, which marked the company as opened; emptying the list
        // makes it new to the device again.
        PreferencesStore::instance().setValue(OnbDeckLauncher::kOpenedKey, QStringList());
    }
    void TearDown() override
    {
        // The base removes the pages before the ports and caches they read are reset.
        RouteLoading::TearDown();
        HomeUspPorts::instance() = saved;
        OnbPreload::resetForTest();
        OnbPreload::visibleKey.reset();
        OnbOutflowHost::resetForTest();
    }
    // Does nothing unless the picture folder is set, and then leaves the theme mode reset. For
    // "onb-report" it writes "onb-report.png" and "onb-report-dark.png".
    void save(const char *name)
    {
        const QString pictures = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
        if (pictures.isEmpty())
            return;
        // Light, then dark as "<name>-dark.png".
        for (const bool dark : {false, true}) {
            zuvo::waitFor(ThemeModeNotifier::instance()->setMode(dark ? ThemeModeNotifier::Dark
                                                                      : ThemeModeNotifier::Light));
            h.settle(600);
            const QString file =
                QString::fromLatin1(name) + (dark ? QStringLiteral("-dark.png") : QStringLiteral(".png"));
            EXPECT_TRUE(h.grab().save(QDir(pictures).filePath(file))) << name;
        }
        ThemeModeNotifier::instance()->resetForTest();
    }
    bool deckShown() const
    {
        // The route alone is not enough: the deck's screen must have been built and the transition
        // be over before its state is read.
        return AppNavigator::instance()->currentRoute() == QLatin1String("insightDecks") &&
               h.find(QStringLiteral("onbHomeScreen")) && !stackBusy();
    }
    // The last page's forward control, "Done", back to the shell.
    void closeWithDone()
    {
        auto *screen =
            h.find(QStringLiteral("onbHomeScreen"))->property("screenState").value<OnbHomeScreenState *>();
        ASSERT_TRUE(screen && screen->deck());
        // Jumps straight to the last page instead of turning the pages one by one; the pause lets
        // the page change finish before the label is read.
        screen->deck()->go(5);
        h.settle(500);
        EXPECT_EQ(h.item(QStringLiteral("deckForwardText"))->property("text").toString(),
                  QStringLiteral("Done"));
        QQuickItem *done = h.item(QStringLiteral("deckForward"));
        ASSERT_TRUE(done);
        QTest::mouseClick(done->window(), Qt::LeftButton, {},
                          done->mapToScene(QPointF(done->width() / 2, done->height() / 2)).toPoint());
        ASSERT_TRUE(until([&] {
            return AppNavigator::instance()->currentRoute() == QLatin1String("shell") && !stackBusy();
        }));
        // Waits for the shell to settle and drops the messages, so the next check covers only its
        // own step.
        settledWarnings();
    }
    QString receivablesKey() const
    {
        // Has to be spelled exactly like the key the preload stores under, for a guid G1
        // "os:G1:OnbOsSide.receivable"; with any other spelling the lookups in the test find no
        // entry.
        return QStringLiteral("os:") + world().companyGuid() + QStringLiteral(":OnbOsSide.receivable");
    }

    HomeUspPorts saved;
};

TEST_P(RouteLoadingDeck, TheGlanceCardOpensTheDeckAndTheMoneyCardShowsTheDecksReceivables)
{
    ASSERT_TRUE(openShell());
    settledWarnings();
    AppNavigator *nav = AppNavigator::instance();

    // The company is new to this device: its deck opens by itself, and "Done" closes it.
    ASSERT_TRUE(until([&] { return deckShown(); })) << "the deck did not open by itself";
    EXPECT_EQ(joined(settledWarnings()).toStdString(), "") << "the deck screen";
    closeWithDone();

    // "Your business at a glance" opens it again.
    QQuickItem *glance = nullptr;
    ASSERT_TRUE(until([&] { return (glance = h.item(QStringLiteral("launch_insightDecks"))) != nullptr; }));
    QMetaObject::invokeMethod(glance, "clicked");
    ASSERT_TRUE(until([&] { return deckShown(); }));
    closeWithDone();

    // Choosing the company again opens nothing by itself.
    const std::optional<Company> company = AppState::selectedCompany();
    AppState::setSelectedCompany(std::nullopt);
    // A pause between the two changes lets the application react to the cleared selection before
    // the company comes back.
    h.settle(100);
    AppState::setSelectedCompany(company);
    // Nothing can be awaited when nothing should happen, so the deck is given 400 ms to appear
    // before the route is checked.
    h.settle(400);
    EXPECT_EQ(nav->currentRoute(), QStringLiteral("shell"));
    settledWarnings();

    // "Money to collect": the deck's receivables total, read once for the deck and the card.
    HomeOutstandingCardState *card = nullptr;
    ASSERT_TRUE(until([&] {
        QObject *item = h.find(QStringLiteral("homeOutstandingCard"));
        // Item and state are fetched anew on each turn, since the card may be built or rebuilt
        // while the test waits.
        card = item ? item->property("cardState").value<HomeOutstandingCardState *>() : nullptr;
        return card && card->phase() != QLatin1String("loading");
    }));
    ASSERT_EQ(card->phase(), QStringLiteral("answer")) << card->message().toStdString();
    // The card's own read is taken from the preload, and the total in it is formatted the way the
    // card formats it. The figure is thus compared with its source and not with a fixed number.
    const auto entry = OnbPreload::futureFor(receivablesKey());
    // The value is typed only by the cast below, so it must be present and finished first.
    ASSERT_TRUE(entry && entry->done && entry->value.has_value());
    const double total = std::any_cast<OnbOutstandingSnapshot>(entry->value).total;
    EXPECT_EQ(card->title(), QStringLiteral("Money to collect"));
    EXPECT_EQ(h.item(QStringLiteral("homeOsHero"))->property("text").toString(), OnbFmt::compact(total));
    EXPECT_EQ(joined(settledWarnings()).toStdString(), "") << "the money cards";
    // Scrolls the dashboard for the picture so that the strip begins 150 pixels below the top: a
    // strip at y 900 gives a contentY of 750.
    if (QQuickItem *strip = h.item(QStringLiteral("homeUspStrip")))
        if (QObject *page = h.find(QStringLiteral("dashboardPage")))
            page->setProperty(
                "contentY",
                strip->mapToItem(page->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y() -
                    150);
    save("mobile-dashboard-money");

    // The Refresh link drops the deck's three keys and reads again.
    QQuickItem *refresh = h.item(QStringLiteral("homeUspRefresh"));
    ASSERT_TRUE(refresh);
    QMetaObject::invokeMethod(refresh, "clicked");
    // The signal runs its handler before invokeMethod returns, so the old entry must already be
    // gone from the cache here, even though the new read has yet to finish.
    EXPECT_NE(OnbPreload::futureFor(receivablesKey()), entry);
    ASSERT_TRUE(until([&] {
        const auto again = OnbPreload::futureFor(receivablesKey());
        // Comparing with the old entry keeps the wait from being met by the finished read that was
        // there before the refresh.
        return again && again != entry && again->done;
    }));

    // A tap opens the Receivables page under the card's title.
    ASSERT_TRUE(until([&] {
        QObject *item = h.find(QStringLiteral("homeOutstandingCard"));
        card = item ? item->property("cardState").value<HomeOutstandingCardState *>() : nullptr;
        return card && card->phase() == QLatin1String("answer");
    }));
    QMetaObject::invokeMethod(h.find(QStringLiteral("homeOutstandingCard")), "tapped");
    ASSERT_TRUE(until([&] {
        return nav->currentRoute() == QLatin1String("onbReport") &&
               h.find(QStringLiteral("onbReportScreen")) && !stackBusy();
    }));
    EXPECT_EQ(h.item(QStringLiteral("onbBarTitle"))->property("text").toString(),
              QStringLiteral("Money to collect"));
    QQuickItem *page = h.item(QStringLiteral("onbOutstandingPage"));
    ASSERT_TRUE(page);
    auto *os = page->property("osState").value<OnbOutstandingSwipeState *>();
    ASSERT_TRUE(os && os->swipe());
    // The page serves both sides, so the side is checked: the collecting card must open
    // receivables.
    EXPECT_EQ(os->swipe()->side(), OnbOsSide::receivable);
    ASSERT_TRUE(until([&] { return os->phase() != QLatin1String("loading"); }));
    // The page's state has its own word for success: "data" here, where the card on the dashboard
    // says "answer".
    EXPECT_EQ(os->phase(), QStringLiteral("data"));
    EXPECT_EQ(joined(settledWarnings()).toStdString(), "") << "the report screen";
    save("onb-report");
    nav->pop();
    EXPECT_TRUE(until([&] { return nav->currentRoute() == QLatin1String("shell") && !stackBusy(); }));
}

INSTANTIATE_TEST_SUITE_P(Faces, RouteLoadingDeck, ::testing::Values(true),
                         [](const ::testing::TestParamInfo<bool> &) { return std::string("Phone"); });

} // namespace zuvo::test
