// zuvo-sync as a user runs it: signs in at the user-pool stand-in, selects the workspace at the
// backend stand-in, syncs the simulator's company into the test cluster and leaves the company in
// the local store of the home it ran in. A refused run changes nothing.

#include "sync_cli_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

using SyncCliTest = test::SyncCliFixture;
using test::CliRun;

TEST_F(SyncCliTest, SignsInAndSyncsTheCompanyFullyIntoTheCloudAndTheLocalStore)
{
    const CliRun run = runCli(kPassword);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.right(3000).toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Signed in as ") + m_email));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Workspace Cli Works (") + m_account +
                                 QStringLiteral("), role owner")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("[SYNC 100%] All data synced")));
    EXPECT_TRUE(run.out.contains(m_company + QStringLiteral(": full sync complete in ")))
        << run.out.toStdString();

    expectCloudEqualsBooks();
    EXPECT_GT(count(QStringLiteral("vouchers")), 0);
    EXPECT_EQ(syncProcess(), QStringLiteral("complete"));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM user_data.company_access WHERE company_guid = '%1' AND "
                              "account_id = '%2' AND status = 'active'")
                   .arg(m_guid, m_account)),
        QStringLiteral("1"));
    EXPECT_EQ(localCompanyName(), m_company);
    // Neither the password nor a token is left on the device or in the output.
    EXPECT_EQ(filesHolding(kPassword.toUtf8()), QStringList());
    EXPECT_EQ(filesHolding("eyJ"), QStringList());
    EXPECT_FALSE((run.out + run.err).contains(kPassword));

    // An incremental run after it finds nothing new and still succeeds.
    const CliRun again = runCli(kPassword, {"--incremental", "--company", m_company});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(m_company + QStringLiteral(": incremental sync complete in ")));
    expectCloudEqualsBooks();
}

TEST_F(SyncCliTest, ARefusedRunSaysWhyAndChangesNothing)
{
    struct Case
    {
        const char *what;
        QString password;
        QStringList extra;
        QString message;
        bool signedIn; // a refused sign-in does not even open the local store
    };
    const Case cases[] = {
        {"wrong password",
         QStringLiteral("Wrong2024x"),
         {},
         QStringLiteral("zuvo-sync: sign-in failed: Incorrect email or password."),
         false},
        {"no such company",
         kPassword,
         {"--company", "Nobody & Co"},
         QStringLiteral("zuvo-sync: Tally has no company named \"Nobody & Co\""),
         true},
        {"no such workspace",
         kPassword,
         {"--workspace", "acct-none"},
         QStringLiteral("zuvo-sync: no workspace acct-none"),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun run = runCli(c.password, c.extra);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_EQ(cloudCompanyRows(), 0);
        EXPECT_EQ(localCompanyName(), QString());
        if (!c.signedIn) {
            EXPECT_FALSE(QFile::exists(localDatabase()));
        }
    }
}

} // namespace
