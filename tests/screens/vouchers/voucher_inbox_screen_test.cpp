// The desktop inbox page offscreen over the local inbox and a recording queue, backend and Tally:
// counts, cards and the detail sheet, the fetch messages, the progress of a write, and what a closed
// Tally, a Tally that stops answering and a role without the right to sync data give.

#include "screens/desktop/company_preflight_sheet_state.h"
#include "screens/vouchers/mobile/mobile_voucher_inbox_screen_state.h"
#include "services/session/secure_storage.h"
#include "support/fake_clock.h"
#include "support/fast_animations.h"
#include "support/inbox_fakes.h"
#include "support/qml_harness.h"
#include "support/snack_recorder.h"
#include "utils/wait_for.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;
namespace sample = zuvo::test::inbox;
using State = MobileVoucherInboxScreenState;

namespace {

// Text form of the user_id 41 that SetUp saves, so the rows the tests store belong to the user the
// page reads through getUser.
const QString kInboxUser = QStringLiteral("41");

// Searches depth first through the visual children, starting with the item itself, and returns the
// first match or null. Each card repeats the same object names, so a search has to start at one
// card to find that card's own texts.
QQuickItem *findBelow(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findBelow(child, name))
            return found;
    return nullptr;
}

// Runs the page over the real local inbox, with the queue, the backend and Tally replaced through
// ports. Tests steer those through rec, tallyOpen, unloaded and holdPosts, which the ports read
// when they are called, so a value may change after the page is open. Rows have to be stored
// before openPage, because the page lists the inbox as it loads.
class VoucherInboxScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The detail sheet test expects exactly this moment, 15-04-2024 10:05, as the fetched and
        // written time of its row.
        clock = &test::installFakeClock(QDateTime(QDate(2024, 4, 15), QTime(10, 5)));
        const Json user = {{"user_id", 41},
                           {"email", "asha@firm.example"},
                           {"full_name", "Asha Rao"},
                           {"created_at", "2025-01-02T03:04:05.000Z"}};
        // Waits for the save to end, so the page can't ask for the user before there is one.
        zuvo::waitFor(SecureStorage::saveUser(QString::fromUtf8(json::dump(user))));
        State::Ports ports;
        ports.getUser = [] { return SecureStorage::getUser(); };
        // Each service gets newly built ports, yet all of them write into the one shared rec, so a
        // test sees the posts whichever service made them.
        ports.makeService = [this] { return std::make_shared<MobileVoucherInboxService>(fakes()); };
        // Sorts the targets by what the test has set. With Tally open and unloaded holding co-2,
        // the targets co-1 and co-2 give loaded co-1 and missing co-2. With Tally closed every
        // target lands in missing, whatever unloaded holds.
        ports.preflight = [this](std::vector<TargetCompany> targets) -> QCoro::Task<PreflightResult> {
            ++preflights;
            PreflightResult r;
            r.tallyReachable = tallyOpen;
            for (const TargetCompany &t : targets)
                (r.tallyReachable && !unloaded.contains(t.guid) ? r.loaded : r.missing).push_back(t);
            co_return r;
        };
        ports.confirmedMembership = [this]() { return fakes().confirmedMembership(); };
        // The ports are static to the state class and not tied to one page, so they have to be in
        // place before a page is loaded and are taken out again in TearDown.
        State::setPortsForTest(ports);
        // The sheet's own polls find Tally closed; the page's outcome is what the tests decide.
        CompanyPreflightSheetState::setCheckForTest(
            [](std::vector<TargetCompany>) -> QCoro::Task<PreflightResult> { co_return PreflightResult{}; });
    }
    void TearDown() override
    {
        // An empty item takes the page's place before the ports are reset, because the ports
        // capture this fixture and the page should be done with them by then.
        h.load("import QtQuick\nItem {}");
        State::setPortsForTest(std::nullopt);
        CompanyPreflightSheetState::setCheckForTest(std::nullopt);
    }

    // The recording fakes; while holdPosts is set a post waits on the clock.
    MobileVoucherInboxService::Ports fakes()
    {
        MobileVoucherInboxService::Ports ports = sample::recordingPorts(rec);
        auto post = ports.post;
        // Wraps the recording post so that a test can stop a write halfway. The flag is read
        // through the fixture on every round, so clearing it also releases a post that is already
        // waiting.
        ports.post =
            [post,
             this](voucher_writer::SalesVoucherPayload p) -> QCoro::Task<voucher_writer::TallyWriteResult> {
            // The sleep runs on the installed fake clock, so a held post moves on only while
            // something such as until() advances that clock.
            while (holdPosts)
                co_await Clock::instance().sleep(std::chrono::milliseconds(100));
            voucher_writer::TallyWriteResult r = co_await post(std::move(p));
            co_return r;
        };
        return ports;
    }

    // Stores a row of the user with its outcome; one second after the one before.
    void stored(const QString &rid, const char *status = "pending", const char *detail = nullptr)
    {
        auto &inbox = LocalVoucherInboxService::instance();
        // The row has to exist before it can be marked, so saving comes first and is waited for. A
        // status other than success or failed leaves it as saved, and detail is then ignored. For
        // success detail is the Tally id, for failed it is the error text.
        zuvo::waitFor(inbox.saveFetched(sample::claimed(sample::invoiceJson(), rid, kInboxUser)));
        if (QLatin1String(status) == QLatin1String("success"))
            zuvo::waitFor(inbox.markSuccess(rid, QString::fromLatin1(detail)));
        else if (QLatin1String(status) == QLatin1String("failed"))
            zuvo::waitFor(inbox.markFailed(rid, QString::fromLatin1(detail)));
        // Distinct times keep the order of the rows definite. The progress test relies on it when
        // it expects the row it stored first to be posted first.
        clock->advance(std::chrono::seconds(1));
    }

    // Loads the page, waits for its first listing and hands back its state. It returns null when
    // the QML doesn't load, since a fatal gtest assertion can't be used in a function that returns
    // a value; callers check with ASSERT_NE before they go on.
    State *openPage()
    {
        QQuickItem *page = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                                  "MobileVoucherInboxScreen { Material.theme: Material.Light }");
        if (!page)
            return nullptr;
        // The window is sized first and the page then takes the window's size, which gives the
        // cards and buttons a definite layout to be measured in.
        page->window()->resize(900, 1400);
        page->setSize(page->window()->size());
        auto *state = page->property("inboxState").value<State *>();
        until([&] { return !state->loading(); }, "the first listing");
        h.settle();
        return state;
    }

    // Pumps events and the fake clock until the condition holds, then lets the page settle so that
    // its texts show the new state. A timeout is reported as a non-fatal failure, so the test
    // carries on after it.
    void until(const std::function<bool()> &done, const char *what)
    {
        // This limit is real time, unlike the clock being pumped. A condition that never comes
        // true therefore ends after 30 seconds, however far the fake clock has moved.
        QDeadlineTimer deadline(std::chrono::seconds(30));
        try {
            // The pump also stops when the deadline has passed, so its return alone proves
            // nothing. An exception from it is dropped, and done() is asked once more below to
            // tell success from a timeout.
            test::pumpWithFakeClock(
                *clock, [&] { return done() || deadline.hasExpired(); }, std::chrono::milliseconds(50));
        } catch (const std::exception &) {
        }
        if (!done())
            ADD_FAILURE() << "waited in vain for " << what;
        h.settle();
    }

    QString text(const char *name) { return h.item(QString::fromLatin1(name))->property("text").toString(); }
    // Reads a text from one card only. A missing card, a missing item and an invisible item all
    // give "<hidden>", so a test that expects "<hidden>" can't tell these cases apart.
    QString inCard(const QString &rid, const char *name)
    {
        QQuickItem *card = h.item(QStringLiteral("inboxCard_") + rid);
        QQuickItem *item = card ? findBelow(card, QString::fromLatin1(name)) : nullptr;
        return item && item->isVisible() ? item->property("text").toString() : QStringLiteral("<hidden>");
    }

    // Members are built in this order and destroyed in reverse, so fast animations are in force
    // before the harness exists and until after it is gone.
    test::FastAnimations fast;
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    // Points at the clock that SetUp installs and is null until then.
    test::FakeClock *clock = nullptr;
    test::SnackRecorder snacks;
    // Shared between the fixture and the recording ports. It holds the queue to claim from, the
    // replies to give, the role and the remote ids posted.
    std::shared_ptr<sample::Recorded> rec = std::make_shared<sample::Recorded>();
    bool tallyOpen = true;
    // Guids of companies that the pre-flight reports as missing even though Tally is open.
    QSet<QString> unloaded;
    // Counts pre-flight calls, so a test can show that a write was refused before Tally was asked
    // at all.
    int preflights = 0;
    bool holdPosts = false;
};

// The disabled button alone would not prove that the state refuses, so the last step calls
// writeAll directly and expects an error snack.
TEST_F(VoucherInboxScreen, AnEmptyInboxShowsZeroesAndCannotWrite)
{
    State *state = openPage();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(text("inboxCountPending"), "0");
    EXPECT_EQ(text("inboxCountSuccess"), "0");
    EXPECT_EQ(text("inboxCountFailed"), "0");
    EXPECT_TRUE(h.item("inboxEmptyView")->isVisible());
    EXPECT_TRUE(h.visibleTexts().contains("Nothing in the inbox yet"));
    EXPECT_FALSE(h.item("inboxWriteButton")->isEnabled());
    EXPECT_EQ(h.item("inboxWriteButton")->property("label").toString(), "Write to Tally");
    state->writeAll();
    EXPECT_TRUE(snacks.saw("error: No pending vouchers. Fetch new ones first."));
}

TEST_F(VoucherInboxScreen, CardsShowAmountBadgeDateLineAndOutcome)
{
    stored("rid-ok-1234567", "success", "4711");
    stored("rid-bad-1", "failed", "Ledger Cash not found.");
    stored("rid-bad-2", "failed", "HTTP 500");
    State *state = openPage();
    ASSERT_NE(state, nullptr);
    // The label counts the two failed rows, because a write takes failed vouchers again along with
    // pending ones. The posted row is left out.
    EXPECT_EQ(h.item("inboxWriteButton")->property("label").toString(), "Write to Tally (2)");
    EXPECT_TRUE(h.item("inboxWriteButton")->isEnabled());
    EXPECT_EQ(text("inboxCountFailed"), "2");
    EXPECT_EQ(inCard("rid-ok-1234567", "inboxAmount"), "₹1180.00");
    EXPECT_EQ(inCard("rid-ok-1234567", "inboxBadge"), "SUCCESS");
    EXPECT_EQ(inCard("rid-ok-1234567", "inboxDateLine"), "15-Apr-2024 · 1 Dr · 3 Cr");
    EXPECT_EQ(inCard("rid-ok-1234567", "inboxTallyId"), "Tally ID: 4711");
    EXPECT_EQ(inCard("rid-ok-1234567", "inboxError"), "<hidden>");
    EXPECT_EQ(inCard("rid-bad-1", "inboxBadge"), "FAILED");
    EXPECT_EQ(inCard("rid-bad-1", "inboxError"), "Ledger Cash not found.");
    EXPECT_EQ(inCard("rid-bad-1", "inboxTallyId"), "<hidden>");
    // "Fetch new" and the longer "Write to Tally (2)" share their row equally, on a phone too.
    for (const int width : {900, 412}) {
        // The root item is resized along with the window, as in openPage, and the layout has to
        // settle before widths are read. Half a pixel of difference is allowed between the two
        // buttons.
        h.root()->window()->resize(width, 868);
        h.root()->setSize(h.root()->window()->size());
        h.settle();
        EXPECT_NEAR(h.item("inboxFetchButton")->width(), h.item("inboxWriteButton")->width(), 0.5) << width;
        // With room to spare neither label is cut ("Write to Ta…" in a 600-pixel button).
        if (width == 900)
            for (const char *label : {"inboxFetchButtonLabel", "inboxWriteButtonLabel"})
                EXPECT_FALSE(h.item(label)->property("truncated").toBool()) << label;
    }
}

TEST_F(VoucherInboxScreen, TheDetailSheetShowsThePairsAndCopiesTheRemoteId)
{
    stored("rid-bad-1", "failed", "HTTP 500");
    State *state = openPage();
    ASSERT_NE(state, nullptr);
    // The two lists are flattened to "label=value" strings, so one comparison checks the labels,
    // the values and their order.
    const QVariantMap d = state->detail("rid-bad-1");
    QStringList pairs;
    for (const QVariant &p : d.value("pairs").toList() + d.value("guids").toList())
        pairs << p.toMap().value("label").toString() + "=" + p.toMap().value("value").toString();
    // Fetched and Written are equal because stored() marks the row before it advances the clock.
    EXPECT_EQ(pairs, QStringList({"Total=₹1180.00", "Date=15-Apr-2024", "Fetched=15-04-2024 10:05",
                                  "Written=15-04-2024 10:05", "Company guid=co-1", "Remote id=rid-bad-1",
                                  "Voucher type guid=vt-sales", "Party ledger guid=l-party"}));
    EXPECT_EQ(d.value("error").toString(), "HTTP 500");

    // A function declared in QML with an untyped parameter takes a QVariant, so the id is wrapped
    // in one for the call to find it.
    QMetaObject::invokeMethod(h.root()->findChild<QObject *>("voucherInboxDetailSheet"), "show",
                              Q_ARG(QVariant, QVariant(QStringLiteral("rid-bad-1"))));
    h.settle(300);
    EXPECT_TRUE(h.visibleTexts().contains("Tally error"));
    EXPECT_TRUE(h.visibleTexts().contains("Voucher detail"));
    state->copyRemoteId("rid-bad-1");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "rid-bad-1");
    EXPECT_TRUE(snacks.saw("plain: Copied"));
}

TEST_F(VoucherInboxScreen, FetchMessagesSayWhatCameAndWhatWasKnown)
{
    stored("rid-1");
    stored("rid-2");
    State *state = openPage();
    ASSERT_NE(state, nullptr);
    // Two of these five are already stored. Known rows are not added twice, so the pending count
    // below is 2 + 3 = 5 and not 7.
    for (const char *rid : {"rid-1", "rid-2", "rid-3", "rid-4", "rid-5"})
        rec->queue.push_back(sample::claimed(sample::invoiceJson(), rid, kInboxUser));
    state->fetch();
    until([&] { return !state->fetching(); }, "the fetch");
    EXPECT_EQ(text("inboxMessage"), "Fetched 5 voucher(s) from cloud (2 already known).");
    EXPECT_TRUE(snacks.saw("success: Fetched 5 new voucher(s)"));
    EXPECT_EQ(text("inboxCountPending"), "5");

    // Cleared so that the empty list expected below speaks of the second fetch alone: finding
    // nothing new changes the message but shows no snack.
    snacks.shown.clear();
    state->fetch();
    until([&] { return !state->fetching(); }, "the second fetch");
    EXPECT_EQ(text("inboxMessage"), "Nothing new. Queue is up to date.");
    EXPECT_TRUE(snacks.shown.isEmpty());

    // The failing claim has to be reported in both places, the message box and an error snack.
    rec->claimFails = true;
    state->fetch();
    until([&] { return !state->fetching(); }, "the failing fetch");
    EXPECT_EQ(text("inboxMessage"), "Cloud fetch failed: could not connect to server");
    EXPECT_TRUE(snacks.saw("error: Cloud fetch failed: could not connect to server"));
}

TEST_F(VoucherInboxScreen, AWriteShowsItsProgressAndThenItsCounts)
{
    // Sixteen characters long, so the progress text has something to shorten: it shows the first
    // eight, 01234567, and an ellipsis.
    stored("0123456789abcdef");
    stored("rid-2");
    stored("rid-3");
    State *state = openPage();
    ASSERT_NE(state, nullptr);
    // Set before the write starts, or the posts could be over before the progress is looked at.
    holdPosts = true;
    state->writeAll();
    until([&] { return state->hasProgress(); }, "the first post");
    EXPECT_TRUE(h.item("inboxProgressStrip")->isVisible());
    EXPECT_EQ(text("inboxProgressText"), "Posting 1/3 · 01234567…");
    EXPECT_EQ(h.item("inboxWriteButton")->property("label").toString(), "Writing…");
    EXPECT_FALSE(h.item("inboxFetchButton")->isEnabled());
    // The waiting post sees this at its next 100 ms check, and the pumping in the next line is
    // what brings that check about.
    holdPosts = false;
    until([&] { return !state->writing(); }, "the write");
    EXPECT_FALSE(h.item("inboxProgressStrip")->isVisible());
    EXPECT_EQ(text("inboxMessage"), "Posted 3, failed 0.");
    EXPECT_TRUE(snacks.saw("success: Posted 3 voucher(s) to Tally"));
    EXPECT_EQ(text("inboxCountSuccess"), "3");
    EXPECT_EQ(inCard("rid-2", "inboxTallyId"), "Tally ID: T-2");
}

TEST_F(VoucherInboxScreen, AClosedTallyStopsTheWriteBeforeItStarts)
{
    stored("rid-1");
    stored("rid-2", "failed", "HTTP 500");
    State *state = openPage();
    ASSERT_NE(state, nullptr);
    // Closed only after the page has opened, so the refusal comes from the pre-flight of this
    // write.
    tallyOpen = false;
    state->writeAll();
    // The counter rises at the start of the pre-flight, before its result has reached the page, so
    // the wait also needs the snack.
    until([&] { return preflights == 1 && !snacks.shown.isEmpty(); }, "the pre-flight");
    EXPECT_EQ(snacks.shown,
              QStringList({"error: Tally is not reachable on port 9000. Start Tally and try again."}));
    EXPECT_FALSE(h.item("inboxProgressStrip")->isVisible());
    EXPECT_TRUE(rec->posted.isEmpty());
    // Both rows keep the status they had, and canWrite stays true, so the user can start Tally and
    // press again.
    EXPECT_EQ(text("inboxCountPending"), "1");
    EXPECT_EQ(text("inboxCountFailed"), "1");
    EXPECT_TRUE(state->canWrite());
}

TEST_F(VoucherInboxScreen, ATallyThatStopsAnsweringLeavesEveryVoucherForTheNextWrite)
{
    stored("rid-1");
    stored("rid-2");
    stored("rid-3", "failed", "HTTP 500");
    State *state = openPage();
    ASSERT_NE(state, nullptr);
    // One network failure for each of the three rows. All three are still posted, so one failure
    // doesn't end the run.
    for (int i = 0; i < 3; ++i)
        rec->replies.push_back(sample::failure("Network error: Connection refused"));
    state->writeAll();
    until([&] { return rec->posted.size() == 3 && !state->writing(); }, "the write");
    // An unreachable Tally is counted apart from a rejected voucher. The rows keep their status,
    // two pending and one failed, and so stay in line for the next write.
    EXPECT_EQ(text("inboxMessage"), "Posted 0, failed 0, Tally unreachable on 3 (will retry).");
    EXPECT_TRUE(snacks.shown.isEmpty());
    EXPECT_EQ(text("inboxCountPending"), "2");
    EXPECT_EQ(text("inboxCountFailed"), "1");
}

TEST_F(VoucherInboxScreen, ARoleThatMayNotSyncDataCannotWrite)
{
    stored("rid-1");
    State *state = openPage();
    ASSERT_NE(state, nullptr);
    // The role changes after the page has opened, which shows that the write asks for the
    // membership when it is pressed.
    rec->role = QStringLiteral("viewer");
    state->writeAll();
    until([&] { return !snacks.shown.isEmpty(); }, "the refusal");
    // Fatal on purpose, because the next lines index the list. Only the start and the end of the
    // message are compared.
    ASSERT_EQ(snacks.shown.size(), 1);
    EXPECT_TRUE(snacks.shown[0].startsWith("error: ")) << snacks.shown[0].toStdString();
    EXPECT_TRUE(snacks.shown[0].endsWith("cannot write vouchers to Tally in this account."));
    // Zero shows that the role is checked before the pre-flight, so Tally isn't asked for a write
    // that will be refused.
    EXPECT_EQ(preflights, 0);
    EXPECT_TRUE(rec->posted.isEmpty());
}

TEST_F(VoucherInboxScreen, AMissingCompanyOpensTheSheetAndItsOutcomeDecidesTheWrite)
{
    stored("rid-1");
    rec->queue.clear();
    // Saved directly and not through stored(), because this row belongs to a second company, co-2.
    // The row above belongs to the sample's default company, co-1.
    zuvo::waitFor(LocalVoucherInboxService::instance().saveFetched(
        sample::claimed(sample::invoiceJson(), "rid-2", kInboxUser, "co-2")));
    State *state = openPage();
    ASSERT_NE(state, nullptr);
    unloaded = {"co-2"};
    QVariantList asked;
    // Keeps only the missing companies from the signal. A list that is not empty also tells the
    // waits below that the sheet was asked for.
    QObject::connect(state, &State::preflightRequested,
                     [&](const QVariantList &, const QVariantList &missing) { asked = missing; });
    state->writeAll();
    until([&] { return !asked.isEmpty(); }, "the sheet");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].toMap().value("guid").toString(), "co-2");
    QObject *sheet = h.root()->findChild<QObject *>("companyPreflightSheet");
    ASSERT_NE(sheet, nullptr);

    // Dismissing the sheet writes nothing and says nothing; the next press may ask again.
    state->preflightDismissed();
    EXPECT_TRUE(rec->posted.isEmpty());
    EXPECT_TRUE(snacks.shown.isEmpty());

    // Emptied before each press, or the wait would be satisfied at once by the answer to the press
    // before.
    asked.clear();
    state->writeAll();
    until([&] { return !asked.isEmpty(); }, "the sheet again");
    // An empty list of ready companies ends the write with an error, unlike a dismissal, which
    // stays silent.
    state->preflightFinished({}, false);
    EXPECT_TRUE(snacks.saw("error: No companies are ready in Tally. Nothing to post."));

    asked.clear();
    state->writeAll();
    until([&] { return !asked.isEmpty(); }, "the sheet a third time");
    // Only co-1 is ready, so rid-1 is posted while rid-2 of co-2 is held back and stays the one
    // pending row.
    state->preflightFinished({"co-1"}, false);
    until([&] { return !state->writing() && !rec->posted.isEmpty(); }, "the write");
    EXPECT_EQ(rec->posted, QStringList({"rid-1"}));
    EXPECT_EQ(text("inboxCountPending"), "1");
}

TEST_F(VoucherInboxScreen, PicturesOfTheInboxAndADetail)
{
    const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
    // An ordinary run has no folder set and skips here, before any row is stored.
    if (dir.isEmpty())
        GTEST_SKIP() << "set ZUVO_SCREENSHOT_DIR to take the pictures";
    QDir().mkpath(dir);
    stored("5f0c2a9e-posted", "success", "4711");
    stored("9b1d7c44-failed", "failed", "Ledger 3c9e-41aa not found.");
    stored("c2e8a1f0-pending");
    State *state = openPage();
    ASSERT_NE(state, nullptr);
    h.root()->window()->resize(900, 820);
    h.root()->setSize(h.root()->window()->size());
    state->fetch(); // nothing queued: the message box shows
    until([&] { return !state->fetching(); }, "the fetch");
    QTest::qWait(400); // pictures only: the page's animations end
    EXPECT_TRUE(h.grab().save(dir + QStringLiteral("/voucher-inbox.png")));
    QMetaObject::invokeMethod(h.root()->findChild<QObject *>("voucherInboxDetailSheet"), "show",
                              Q_ARG(QVariant, QVariant(QStringLiteral("9b1d7c44-failed"))));
    QTest::qWait(600); // pictures only: the sheet's opening ends
    EXPECT_TRUE(h.grab().save(dir + QStringLiteral("/voucher-inbox-detail.png")));
}

} // namespace
