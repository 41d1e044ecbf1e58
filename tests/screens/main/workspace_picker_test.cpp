// The workspace picker that stands in for the workspace selection: choosing, a failed choice, and
// signing in again.

#include "platform/credential_store.h"
#include "screens/main/workspace_entry.h"
#include "screens/main/workspace_picker_state.h"
#include "services/session/secure_storage.h"
#include "utils/clock.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zuvo;

namespace {

// Gives an active owner, so the rows in these tests differ only in id and name.
AccountMembership membership(const char *id, const char *name)
{
    AccountMembership m;
    m.accountId = QString::fromUtf8(id);
    m.accountName = QString::fromUtf8(name);
    m.role = QStringLiteral("owner");
    m.status = QStringLiteral("active");
    return m;
}

// A keyring that is locked: every read, write and removal is refused.
class RefusingCredentialStore : public CredentialStore
{
public:
    // The co_return after the throw is never reached, but it makes the function a coroutine.
    // Without it the exception would leave at the call itself and not where the caller awaits the
    // task.
    QCoro::Task<std::optional<QString>> read(QString) override
    {
        throw CredentialStoreError("The keyring is locked");
        co_return std::nullopt;
    }
    QCoro::Task<> write(QString, QString) override
    {
        throw CredentialStoreError("The keyring is locked");
        co_return;
    }
    QCoro::Task<> remove(QString) override
    {
        throw CredentialStoreError("The keyring is locked");
        co_return;
    }
};

struct PickerRun
{
    // Holds only selections that went through, because a refused one throws before its id is
    // added.
    QList<QString> selectedIds;
    int initCalls = 0;
    int logouts = 0;
    bool selectFails = false;
    bool initFails = false;
};

// Filled by position: select a workspace, fill the state, sign out. The counters let a test see
// how far the picker got before an error.
WorkspacePickerState::Ports pickerPorts(PickerRun &run)
{
    return {
        [&run](AccountMembership m) -> QCoro::Task<> {
            if (run.selectFails)
                throw std::runtime_error("ApiException: HTTP 403 Forbidden");
            run.selectedIds << m.accountId;
            co_return;
        },
        [&run]() -> QCoro::Task<> {
            // Counted before the throw, so a fill that fails still counts as a call.
            ++run.initCalls;
            if (run.initFails)
                throw std::runtime_error("SqliteException: disk I/O error");
            co_return;
        },
        [&run]() -> QCoro::Task<> {
            ++run.logouts;
            co_return;
        },
    };
}

class Picker : public ::testing::Test
{
protected:
    // The ports refer to the fixture's own `run`, so a test can change a flag in its body, after
    // SetUp, and the ports follow it.
    void SetUp() override { WorkspacePickerState::setPortsForTest(pickerPorts(run)); }
    void TearDown() override { WorkspacePickerState::setPortsForTest(std::nullopt); }
    static void spin()
    {
        // The fake ports never wait for a timer, so a fixed 20 turns of the event loop let a whole
        // choice run to its end.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }
    PickerRun run;
};

TEST_F(Picker, ChoosingSelectsTheWorkspaceThenFillsTheStateThenOpensTheShell)
{
    WorkspacePickerState picker;
    picker.setMemberships(WorkspaceEntry::membershipList({membership("w1", "One"), membership("w2", "Two")}));
    QSignalSpy chosen(&picker, &WorkspacePickerState::chosen);
    // With two workspaces the valid rows are 0 and 1, so 5 is ignored. Had it started a choice,
    // the ids or the counts below would not match the single choice of row 1, which is "w2".
    picker.choose(5); // not a row
    picker.choose(1);
    spin();
    EXPECT_EQ(run.selectedIds, QList<QString>{"w2"});
    EXPECT_EQ(run.initCalls, 1);
    EXPECT_EQ(chosen.count(), 1);
}

TEST_F(Picker, AFailedSelectionStaysWithTheFriendlyText)
{
    run.selectFails = true;
    WorkspacePickerState picker;
    picker.setMemberships(WorkspaceEntry::membershipList({membership("w1", "One")}));
    QSignalSpy chosen(&picker, &WorkspacePickerState::chosen);
    picker.choose(0);
    spin();
    EXPECT_EQ(chosen.count(), 0);
    // The fill depends on a successful selection and is not tried after a refused one.
    EXPECT_EQ(run.initCalls, 0);
    EXPECT_FALSE(picker.loading());
    EXPECT_TRUE(picker.error().startsWith(QStringLiteral("Couldn’t select the workspace. ")))
        << picker.error().toStdString();
}

TEST_F(Picker, SigningInAgainSignsOutFirst)
{
    WorkspacePickerState picker;
    QSignalSpy out(&picker, &WorkspacePickerState::signedOut);
    picker.signInAgain();
    spin();
    EXPECT_EQ(run.logouts, 1);
    EXPECT_EQ(out.count(), 1);
}

TEST_F(Picker, ASignOutTheKeyringRefusesEndsTheSpinnerAndSaysSo)
{
    WorkspacePickerState::setPortsForTest(std::nullopt); // the real sign-out, over a locked keyring
    CredentialStore::setInstance(std::make_unique<RefusingCredentialStore>());
    WorkspacePickerState picker;
    QSignalSpy out(&picker, &WorkspacePickerState::signedOut);
    // The second round also shows that the first refusal left the picker able to start again: with
    // `loading` stuck, it could not come to rest here.
    for (int attempt = 0; attempt < 2; ++attempt) { // and the user can try again
        picker.signInAgain();
        for (int i = 0; i < 50 && picker.loading(); ++i)
            QCoreApplication::processEvents();
        EXPECT_FALSE(picker.loading());
        EXPECT_EQ(out.count(), 0) << "the session was not cleared, so the picker stays";
        EXPECT_TRUE(picker.error().startsWith(QStringLiteral("Couldn’t sign out. ")))
            << picker.error().toStdString();
    }
}

TEST_F(Picker, AFailedFillAfterTheSelectionEndsTheSpinnerWithTheFriendlyText)
{
    // The selection itself succeeds and only the fill after it throws. `chosen` must still not be
    // sent, since it opens the shell, and the user sees the same opening words as for a refused
    // selection.
    run.initFails = true;
    WorkspacePickerState picker;
    picker.setMemberships(WorkspaceEntry::membershipList({membership("w1", "One")}));
    QSignalSpy chosen(&picker, &WorkspacePickerState::chosen);
    picker.choose(0);
    spin();
    EXPECT_EQ(chosen.count(), 0);
    EXPECT_FALSE(picker.loading());
    EXPECT_TRUE(picker.error().startsWith(QStringLiteral("Couldn’t select the workspace. ")))
        << picker.error().toStdString();
}

// A picker closed while its task waits is never touched again, and what the task threw is logged.
TEST(ScreenTask, AClosedScreenIsNotResumedAndItsErrorIsLogged)
{
    QStringList lines;
    // The sink writes to a local list, so it is removed before the list goes out of scope.
    log::setSink([&lines](const QString &line) { lines << line; });
    WorkspacePickerState::Ports ports;
    ports.logout = []() -> QCoro::Task<> {
        // The sleep suspends the task, which lets the picker be destroyed before the error is
        // thrown.
        co_await Clock::instance().sleep(std::chrono::milliseconds(20));
        throw std::runtime_error("CredentialStoreError: The keyring is locked");
    };
    WorkspacePickerState::setPortsForTest(ports);
    auto picker = std::make_unique<WorkspacePickerState>();
    picker->signInAgain();
    picker.reset();
    // Outlasts the 20 ms sleep, so the task throws while the picker is already gone. The ports and
    // the sink stay in place until then.
    QTest::qWait(100);
    WorkspacePickerState::setPortsForTest(std::nullopt);
    log::setSink(nullptr);
    // Exactly one line: the error is neither lost nor reported twice.
    EXPECT_EQ(lines.filter(QStringLiteral("A closed screen's task failed: ")).size(), 1)
        << lines.join('\n').toStdString();
}

} // namespace
