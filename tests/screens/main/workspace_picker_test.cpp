// The workspace picker that stands in for the workspace selection: choosing, a failed choice, and
// signing in again.

#include "screens/main/workspace_entry.h"
#include "screens/main/workspace_picker_state.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zuvo;

namespace {

AccountMembership membership(const char *id, const char *name)
{
    AccountMembership m;
    m.accountId = QString::fromUtf8(id);
    m.accountName = QString::fromUtf8(name);
    m.role = QStringLiteral("owner");
    m.status = QStringLiteral("active");
    return m;
}

struct PickerRun
{
    QList<QString> selectedIds;
    int initCalls = 0;
    int logouts = 0;
    bool selectFails = false;
};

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
            ++run.initCalls;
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
    void SetUp() override { WorkspacePickerState::setPortsForTest(pickerPorts(run)); }
    void TearDown() override { WorkspacePickerState::setPortsForTest(std::nullopt); }
    static void spin()
    {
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

} // namespace
