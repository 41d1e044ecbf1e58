// The phone's pending-vouchers page over the test cluster: what each card shows for every status,
// cancelling, the silent refresh on the clock's ticks and its failure, the signed-out page, and
// the routes between the page and the voucher form.

#include "config/deployment_settings.h"
#include "platform/app_brightness.h"
#include "screens/main/app_navigator.h"
#include "screens/vouchers/mobile/mobile_pending_vouchers_screen_state.h"
#include "services/session/secure_storage.h"
#include "services/vouchers/cloud_voucher_queue_service.h"
#include "support/closed_port.h"
#include "support/fake_clock.h"
#include "support/fast_animations.h"
#include "support/pg_test_settings.h"
#include "support/qml_harness.h"
#include "support/snack_recorder.h"
#include "support/test_env.h"
#include "support/voucher_queue_fixture.h"
#include "utils/json.h"
#include "utils/wait_for.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFontMetrics>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;
using Fixture = test::VoucherQueueFixture;

namespace {

// Saves the record as JSON text and blocks until it is stored, so a page opened next finds a
// signed-in user. The id goes in as a number; text that is not a number would become 0.
void storeUser(const QString &userId)
{
    const Json user = {{"user_id", userId.toLongLong()},
                       {"email", "asha@firm.example"},
                       {"full_name", "Asha Rao"},
                       {"created_at", "2025-01-02T03:04:05.000Z"}};
    zuvo::waitFor(SecureStorage::saveUser(QString::fromUtf8(json::dump(user))));
}

// Depth-first search that counts the starting item itself and returns the first match or null. It
// follows the visual children, because items a view creates for its rows need not be QObject
// children of the card that shows them.
QQuickItem *walk(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = walk(child, name))
            return found;
    return nullptr;
}

// The same colour with another opacity; the badge and the icon tile are expected to use the status
// colour at 0.14 behind the full-strength text and icon.
QColor tint(const QColor &c, double alpha)
{
    QColor t = c;
    t.setAlphaF(float(alpha));
    return t;
}

// Drives the page against a real test database, with just the ledger and type names faked. A test
// stores a user, enqueues vouchers, opens the page and then compares three views of the same row:
// the state object, the card and the database column.
class PendingVouchersScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping here leaves out the test body but TearDown still runs, so it may not rely on
        // the clock, the user or the company being set.
        if (!fx.start())
            GTEST_SKIP() << "no test PostgreSQL (ZUVO_TEST_PG_DSN)";
        clock = &test::installFakeClock();
        // A fresh user and company for each test keep its rows apart from those of other tests,
        // which is what makes exact row counts possible.
        user = Fixture::newUserId();
        company = fx.newCompanyGuid();
        // The cards' names come from the company's masters, here a fixed list.
        MobilePendingVouchersScreenState::Ports ports = MobilePendingVouchersScreenState::defaultPorts();
        // The lambda holds this fixture's address, so the override must be gone before the fixture
        // is; TearDown sees to that.
        ports.masterNames = [this](QString guid) -> QCoro::Task<QHash<QString, QString>> {
            // Counted before the check below, so that a failed read counts as well.
            ++nameReads;
            // Any other company fails, which the title test uses to get a card without names.
            if (guid != company)
                throw std::runtime_error("no masters");
            co_return QHash<QString, QString>{{"vt-journal", "Journal"}, {"vt-sales", "Sales"},
                                              {"vt-receipt", "Receipt"}, {"led-a", "Office Rent"},
                                              {"led-b", "Cash"},         {"led-party", "Mehta Mart"},
                                              {"led-bank", "HDFC Bank"}, {"led-asha", "Asha Stores"}};
        };
        MobilePendingVouchersScreenState::setPortsForTest(ports);
    }
    void TearDown() override
    {
        // The order matters: the page goes first, then the ports it used, and the database fixture
        // last, so that nothing on screen outlives what it reads from.
        h.load("import QtQuick\nItem {}");
        MobilePendingVouchersScreenState::setPortsForTest(std::nullopt);
        fx.finish();
    }

    // The page on its own in a phone-sized window tall enough for every card.
    MobilePendingVouchersScreenState *openPage()
    {
        // Returns the page's state object, or null if the QML does not load, which callers assert
        // on. The rows must be enqueued beforehand to be in the first listing.
        QQuickItem *page = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                                  "MobilePendingVouchersScreen { Material.theme: Material.Light }");
        if (!page)
            return nullptr;
        // inCard() finds just the cards that exist as items, and a QML list view creates them only
        // for rows in or near its visible area, hence the height.
        page->window()->resize(480, 1800);
        page->setSize(page->window()->size());
        auto *state = page->property("pendingState").value<MobilePendingVouchersScreenState *>();
        // Loading also ends without a user, so a return from here does not mean that rows were
        // listed; tests that need them check the error or the row count.
        until([&] { return !state->loading(); }, "the first listing");
        h.settle();
        return state;
    }

    // Pumps the fake clock until the condition holds or 30 real seconds pass. The condition is
    // asked again at the end, because the pump may also stop at the deadline or on an exception; a
    // miss does not stop the test.
    void until(const std::function<bool()> &done, const char *what)
    {
        QDeadlineTimer deadline(std::chrono::seconds(30));
        try {
            test::pumpWithFakeClock(
                *clock, [&] { return done() || deadline.hasExpired(); }, std::chrono::milliseconds(50));
        } catch (const std::exception &) {
        }
        if (!done())
            ADD_FAILURE() << "waited in vain for " << what;
    }

    // One tick of the page's refresh timer.
    void tick() { clock->advance(MobilePendingVouchersScreenState::kRefreshInterval); }

    // The parts have the same names in each card, so the card is found first by its remote id and
    // the part within it. Null means the card or the part does not exist, while a hidden part is
    // still returned.
    QQuickItem *inCard(const QString &remoteId, const char *name)
    {
        QQuickItem *card = h.item(QStringLiteral("pendingCard_") + remoteId);
        return card ? walk(card, QString::fromLatin1(name)) : nullptr;
    }
    // Reads the state's rows, not the screen, so it can change before the card is redrawn; tests
    // settle before they look at the card. A row that is not listed gives an empty string.
    QString statusOf(MobilePendingVouchersScreenState *state, const QString &remoteId)
    {
        const PendingVoucherRow *row = state->rows()->find(remoteId);
        return row ? row->status : QString();
    }

    // First among the members, so it is destroyed last, after the harness and its engine.
    Fixture fx;
    test::FastAnimations fast;
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    test::FakeClock *clock = nullptr;
    test::SnackRecorder snacks;
    QString user;
    QString company;
    // Counts calls of the masterNames port, failed ones included.
    int nameReads = 0;
};

// One row of the table: what to store for a status and what the card must then show.
struct StatusCase
{
    const char *status;
    const char *badge;
    QColor colour;
    const char *icon;
    // Whether the cancel button must be visible.
    bool cancel;
    const char *extra; // assignments behind the service
    // An empty text here or in failureText means that the box must be hidden, so neither may be
    // null.
    const char *tallyIdText;
    const char *failureText;
};

TEST_F(PendingVouchersScreen, EachStatusHasItsBadgeColourIconAndOnlyQueuedCanBeCancelled)
{
    // Queued and fetched share colour and icon; the badge text and the cancel button are what tell
    // them apart.
    const StatusCase cases[] = {
        {"queued", "QUEUED", QColor(0xFF, 0x98, 0x00), "schedule", true, "", "", ""},
        {"fetched", "FETCHED", QColor(0xFF, 0x98, 0x00), "schedule", false, "claimed_by = 'win-1'", "", ""},
        {"posting", "POSTING", QColor(0x21, 0x96, 0xF3), "cloud_sync", false, "", "", ""},
        {"posted", "POSTED", QColor(0x4C, 0xAF, 0x50), "check_circle", false, "tally_voucher_id = '4711'",
         "Tally ID: 4711", ""},
        {"failed", "FAILED", QColor(0xF4, 0x43, 0x36), "error", false, "error_message = 'Ledger missing'", "",
         "Ledger missing"},
        {"cancelled", "CANCELLED", QColor(0x9E, 0x9E, 0x9E), "cancel", false, "", "", ""},
    };
    storeUser(user);
    // Runs parallel to the cases: ids[i] belongs to cases[i] in the checks below.
    std::vector<QString> ids;
    for (const StatusCase &c : cases) {
        // The status name doubles as the narration, so the narration check below also proves that
        // the card belongs to the case being looked at.
        ids.push_back(fx.enqueue(company, user, Fixture::journal(100.0, QString::fromLatin1(c.status))));
        // Enqueueing already leaves a voucher queued; the other statuses are written straight to
        // the database.
        if (QLatin1String(c.status) != QLatin1String("queued"))
            fx.setStatus(company, ids.back(), QString::fromLatin1(c.status), QString::fromLatin1(c.extra));
    }
    // A posted voucher without an id and a failed one without a reason show no box.
    const QString bare = fx.enqueue(company, user, Fixture::journal(5));
    // No further assignments, so the failed row has no error message, and its journal was made
    // without a narration.
    fx.setStatus(company, bare, QStringLiteral("failed"));

    MobilePendingVouchersScreenState *state = openPage();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->error().toStdString(), "");
    // Six cases and the bare voucher. The ASSERT keeps the loop from looking into cards that are
    // not there.
    ASSERT_EQ(state->rows()->rowCount(), 7);
    // Metrics of the icon font itself, used to check that the icon's character has a glyph there
    // and would not be drawn as an empty box.
    const QFontMetrics icons{QFont(QStringLiteral("Material Icons"))};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const StatusCase &c = cases[i];
        SCOPED_TRACE(c.status);
        QQuickItem *badge = inCard(ids[i], "pendingBadge");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->property("text").toString(), QString::fromLatin1(c.badge));
        EXPECT_EQ(badge->property("textColour").value<QColor>(), c.colour);
        EXPECT_EQ(badge->property("color").value<QColor>(), tint(c.colour, 0.14));
        EXPECT_EQ(inCard(ids[i], "pendingIconTile")->property("color").value<QColor>(), tint(c.colour, 0.14));
        QQuickItem *icon = inCard(ids[i], "pendingStatusIcon");
        EXPECT_EQ(icon->property("name").toString(), QString::fromLatin1(c.icon));
        EXPECT_EQ(icon->property("color").value<QColor>(), c.colour);
        const QString glyph = icon->property("text").toString();
        // Must hold before at(0) below, which may not be called on an empty string.
        ASSERT_FALSE(glyph.isEmpty());
        EXPECT_TRUE(icons.inFont(glyph.at(0)));
        EXPECT_EQ(inCard(ids[i], "pendingCancelButton")->isVisible(), c.cancel);
        EXPECT_EQ(inCard(ids[i], "pendingAmount")->property("text").toString(), QStringLiteral("₹ 100.00"));
        EXPECT_EQ(inCard(ids[i], "pendingEntries")->property("text").toString(),
                  QStringLiteral("1 Dr • 1 Cr"));
        EXPECT_EQ(inCard(ids[i], "pendingNarration")->property("text").toString(),
                  QString::fromLatin1(c.status));
        QQuickItem *tallyId = inCard(ids[i], "pendingTallyId");
        // The first character decides: "" expects a hidden box, "Tally ID: 4711" a visible one.
        EXPECT_EQ(tallyId->isVisible(), *c.tallyIdText != 0);
        if (*c.tallyIdText)
            EXPECT_TRUE(h.visibleTexts().contains(QString::fromLatin1(c.tallyIdText)));
        EXPECT_EQ(inCard(ids[i], "pendingFailure")->isVisible(), *c.failureText != 0);
    }
    EXPECT_FALSE(inCard(bare, "pendingFailure")->isVisible());
    EXPECT_FALSE(inCard(bare, "pendingNarration")->isVisible());
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("Ledger missing")));
    EXPECT_TRUE(h.visibleTexts().contains(QStringLiteral("05-Apr-2025")));
}

TEST_F(PendingVouchersScreen, AnInvoiceOfItemsAloneShowsZeroAndAFetchedOneCannotBeCancelled)
{
    storeUser(user);
    // This payload carries items but no ledger entries, which is why the amount is zero and both
    // entry counts are 0.
    const QString id = fx.enqueue(company, user, Fixture::itemsOnlyInvoice());
    fx.setStatus(company, id, QStringLiteral("fetched"));
    MobilePendingVouchersScreenState *state = openPage();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(inCard(id, "pendingAmount")->property("text").toString(), QStringLiteral("₹ 0.00"));
    EXPECT_EQ(inCard(id, "pendingEntries")->property("text").toString(), QStringLiteral("0 Dr • 0 Cr"));
    EXPECT_EQ(inCard(id, "pendingBadge")->property("text").toString(), QStringLiteral("FETCHED"));
    EXPECT_FALSE(inCard(id, "pendingCancelButton")->isVisible());

    // Cancelling what is not queued asks nothing of the queue.
    state->cancel(id);
    h.settle();
    // Neither a success nor a refusal is announced, because the page already knows that the
    // voucher is fetched. The next test covers the other case, where the list is out of date.
    EXPECT_TRUE(snacks.shown.isEmpty());
    EXPECT_EQ(fx.column(company, id, QStringLiteral("status")), QStringLiteral("fetched"));
}

TEST_F(PendingVouchersScreen, CancelGivesCancelledOrSaysTheDesktopHasItAndShowsTheNewStatus)
{
    storeUser(user);
    // Two queued vouchers: the first is cancelled successfully, the second is lost to the desktop.
    const QString mine = fx.enqueue(company, user, Fixture::journal(10));
    const QString claimed = fx.enqueue(company, user, Fixture::journal(20));
    MobilePendingVouchersScreenState *state = openPage();
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(inCard(mine, "pendingCancelButton")->isVisible());

    QQuickItem *button = inCard(mine, "pendingCancelButton");
    QTest::mouseClick(button->window(), Qt::LeftButton, {},
                      button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    // The row's status changes through the listing that follows the cancel, so waiting for it
    // covers both steps.
    until([&] { return statusOf(state, mine) == QLatin1String("cancelled"); }, "the cancel and its refresh");
    EXPECT_EQ(snacks.shown, QStringList{QStringLiteral("success: Cancelled.")});
    EXPECT_EQ(fx.column(company, mine, QStringLiteral("status")), QStringLiteral("cancelled"));
    h.settle();
    // The card's parts are looked up again instead of reusing the button pointer, as the refresh
    // may have rebuilt the card.
    EXPECT_EQ(inCard(mine, "pendingBadge")->property("text").toString(), QStringLiteral("CANCELLED"));
    EXPECT_EQ(inCard(mine, "pendingBadge")->property("textColour").value<QColor>(), QColor(0x9E, 0x9E, 0x9E));
    EXPECT_FALSE(inCard(mine, "pendingCancelButton")->isVisible());

    // The desktop claims it a moment before the tap: the list still shows it queued.
    CloudVoucherQueueService desktop;
    // A second service object plays the desktop and claims what this user still has queued. The
    // first voucher is already cancelled, so the claim is about the second.
    zuvo::waitFor(desktop.fetchQueuedAndMarkFetched(QStringLiteral("win-7"), user));
    zuvo::waitFor(desktop.resetForTest());
    // The page must still be out of date here. Had it refreshed, the cancel would stop at the
    // page, as for a fetched voucher, and the refusal by the queue would not be reached.
    ASSERT_EQ(statusOf(state, claimed), QStringLiteral("queued"));
    state->cancel(claimed);
    // A refused cancel refreshes the list too, so the real status appears without waiting for a
    // tick.
    until([&] { return statusOf(state, claimed) == QLatin1String("fetched"); },
          "the refused cancel's refresh");
    // The recorder still holds the earlier success, hence last() and not the whole list.
    EXPECT_EQ(snacks.shown.last(), QStringLiteral("error: Could not cancel — it may already be posting."));
    h.settle();
    EXPECT_EQ(inCard(claimed, "pendingBadge")->property("text").toString(), QStringLiteral("FETCHED"));
    EXPECT_FALSE(inCard(claimed, "pendingCancelButton")->isVisible());
}

TEST_F(PendingVouchersScreen, TicksRefreshSilentlyAndALostDatabaseShowsTheErrorUntilATickSucceeds)
{
    storeUser(user);
    const QString first = fx.enqueue(company, user, Fixture::journal(1));
    MobilePendingVouchersScreenState *state = openPage();
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->rows()->rowCount(), 1);
    // Stays true once loading has been seen at any change signal. Looking at loading() after the
    // wait would miss a spinner that came and went.
    bool spinnerShown = false;
    QObject::connect(state, &MobilePendingVouchersScreenState::changed, state,
                     [&] { spinnerShown = spinnerShown || state->loading(); });

    // Put in another company on purpose: the listing goes by user, so both vouchers appear, the
    // newest first.
    const QString second = fx.enqueue(fx.newCompanyGuid(), user, Fixture::journal(2));
    tick();
    until([&] { return state->rows()->rowCount() == 2; }, "the tick's listing");
    EXPECT_EQ(state->rows()->rows().front().remote_id, second);
    EXPECT_FALSE(spinnerShown);

    // The database stops answering: the next tick turns the list into the error view.
    const test::ClosedPort dead;
    // The shared service is reset along with the port, so that the next tick goes to the closed
    // port instead of the working database.
    zuvo::waitFor(CloudVoucherQueueService::instance().resetForTest());
    DeploymentSettings::setOverride(settings::kPgPort, dead.portText());
    tick();
    until([&] { return !state->error().isEmpty(); }, "the failed tick");
    // Compared by its beginning alone, since the rest may depend on how the connection failed.
    EXPECT_TRUE(state->error().startsWith(QStringLiteral("Couldn’t load this.")))
        << state->error().toStdString();
    EXPECT_FALSE(spinnerShown);
    h.settle();
    EXPECT_TRUE(h.item(QStringLiteral("pendingErrorView"))->isVisible());
    EXPECT_FALSE(h.item(QStringLiteral("pendingList"))->isVisible());
    EXPECT_EQ(h.item(QStringLiteral("pendingErrorText"))->property("text").toString(), state->error());
    EXPECT_EQ(state->rows()->rowCount(), 2); // kept, hidden

    // Points the settings back at the test cluster. No retry is pressed: the next tick alone has
    // to clear the error.
    test::useDsn(test::pgDsn());
    tick();
    until([&] { return state->error().isEmpty(); }, "the good tick");
    h.settle();
    EXPECT_TRUE(h.item(QStringLiteral("pendingList"))->isVisible());
    EXPECT_EQ(state->rows()->rowCount(), 2);
    // Shows that the first voucher's card exists again, not merely its row in the state.
    EXPECT_NE(inCard(first, "pendingBadge"), nullptr);
}

TEST_F(PendingVouchersScreen, WithoutAStoredUserThePageAsksForALoginAndNeverReads)
{
    // Counts how often the page asks for the list.
    int reads = 0;
    MobilePendingVouchersScreenState::Ports ports = MobilePendingVouchersScreenState::defaultPorts();
    // Still passes on to the real service, so a read that should not happen would return the
    // voucher queued below. This override replaces the ports from SetUp before the page is opened.
    ports.listForUser = [&reads](QString userId) -> QCoro::Task<std::vector<PendingVoucherRow>> {
        ++reads;
        co_return co_await CloudVoucherQueueService::instance().listForUser(userId);
    };
    MobilePendingVouchersScreenState::setPortsForTest(ports);
    // Gives the reader something to find, so that an empty page could not be mistaken for the
    // login message.
    fx.enqueue(company, user, Fixture::journal(1));
    MobilePendingVouchersScreenState *state = openPage();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->error(), QStringLiteral("Please login first."));
    // Besides the opening itself, both an explicit refresh and a tick are tried; each has to stop
    // at the missing user.
    state->refresh();
    tick();
    h.settle();
    EXPECT_EQ(reads, 0);
    EXPECT_FALSE(state->loading());
    EXPECT_TRUE(h.item(QStringLiteral("pendingErrorView"))->isVisible());
    EXPECT_EQ(h.item(QStringLiteral("pendingErrorText"))->property("text").toString(),
              QStringLiteral("Please login first."));
}

// A card says what the voucher is and whom it is with: the type, then the party ledger, else the
// ledger of the party's side; the names are read once per company, and a company whose masters are
// not read shows its cards without a title.
TEST_F(PendingVouchersScreen, ACardNamesItsVoucherTypeAndParty)
{
    storeUser(user);
    const QString journal = fx.enqueue(company, user, Fixture::journal(100.0));
    VoucherQueuePayload sale = Fixture::itemsOnlyInvoice();
    // A party ledger on the voucher wins over its entries, so led-party gives Mehta Mart.
    sale.party_ledger_guid = QStringLiteral("led-party");
    const QString invoice = fx.enqueue(company, user, sale);
    VoucherQueuePayload receipt = Fixture::journal(50.0);
    receipt.voucher_type_guid = QStringLiteral("vt-receipt");
    // The bank comes first and the customer second, yet the title must name led-asha. Taking
    // simply the first entry, which would suit the journal, gives HDFC Bank here.
    receipt.entries = {{QStringLiteral("led-bank"), true, 50.0, {}},
                       {QStringLiteral("led-asha"), false, 50.0, {}}};
    const QString received = fx.enqueue(company, user, receipt);
    // Its guid is not the one the names port accepts, so that read throws and the card stays
    // untitled.
    const QString elsewhere = fx.enqueue(fx.newCompanyGuid(), user, Fixture::journal(7.0));

    MobilePendingVouchersScreenState *state = openPage();
    ASSERT_NE(state, nullptr);
    const auto titleOf = [&](const QString &id) {
        QQuickItem *title = inCard(id, "pendingTitle");
        return title && title->isVisible() ? title->property("text").toString() : QStringLiteral("<none>");
    };
    // openPage() waits for the rows alone; the names may come later.
    until([&] { return titleOf(journal) != QLatin1String("<none>"); }, "the names");
    h.settle();
    EXPECT_EQ(titleOf(journal), QStringLiteral("Journal · Office Rent"));
    EXPECT_EQ(titleOf(invoice), QStringLiteral("Sales · Mehta Mart"));
    EXPECT_EQ(titleOf(received), QStringLiteral("Receipt · Asha Stores"));
    EXPECT_EQ(titleOf(elsewhere), QStringLiteral("<none>"));
    // Taken just before the tick, so the check does not depend on how many reads the opening took.
    // From 2 reads the tick must lead to 3; asking for both companies again would give 4.
    const int reads = nameReads;
    tick();
    until([&] { return nameReads > reads; }, "the names asked again");
    // Leaves time for a surplus read to show up before the count is compared.
    h.settle();
    EXPECT_EQ(nameReads, reads + 1) << "only the company whose names failed is asked again";
}

TEST_F(PendingVouchersScreen, NoVouchersShowsTheEmptyView)
{
    // With a user stored and nothing enqueued, the page must tell an empty list from being signed
    // out.
    storeUser(user);
    MobilePendingVouchersScreenState *state = openPage();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(h.item(QStringLiteral("pendingEmptyView"))->isVisible());
    const QStringList texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains(QStringLiteral("No vouchers yet")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Tap \"New voucher\" to queue one for Tally.")));
    // The button has to stay within reach on the empty page, because the text above sends the user
    // to it.
    EXPECT_TRUE(h.item(QStringLiteral("newVoucherButton"))->isVisible());
}

} // namespace
