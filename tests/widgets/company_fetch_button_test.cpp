// The company fetch card over the real local store, with the backend's company list faked: the
// message by count, the workspace's rows replaced and the companies that left purged, a second
// tap while busy, a failure, and the card on the phone's no-company tab.

#include "database/database_helper.h"
#include "platform/preferences_store.h"
#include "services/session/secure_storage.h"
#include "state/app_state.h"
#include "support/qml_harness.h"
#include "support/snack_recorder.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"
#include "widgets/company_fetch_button_state.h"

#include <QCoroFuture>
#include <QPromise>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Starting from Json::array() makes a count of 0 an empty list and not a null value. The guids run
// from cloud-1 to cloud-n, which the row checks rely on.
Json cloudCompanies(int n)
{
    Json list = Json::array();
    for (int i = 1; i <= n; ++i)
        list.push_back({{"company_guid", "cloud-" + std::to_string(i)},
                        {"company_name", "Cloud Co " + std::to_string(i)},
                        {"starting_from", "20240401"}});
    return list;
}

class CompanyFetchButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Rows inserted under the account ws1 belong to the selected workspace; rows under another
        // account must survive a fetch.
        PreferencesStore::instance().setValue("selected_account_id", "ws1");
        // Only the company list is replaced. The other ports keep their defaults, so a fetch still
        // writes to the real local store.
        auto ports = CompanyFetchButtonState::defaultPorts();
        // The coroutine reads the fixture through the captured this, also after a suspension, so
        // the port and the fixture must outlive a pending call. TearDown takes the port out again.
        ports.listMyCompanies = [this]() -> QCoro::Task<Json> {
            // Counted before the gate, so a call that is still held back shows up in the count as
            // well.
            ++calls;
            if (gate) {
                QFuture<void> answered = gate->future();
                co_await answered;
            }
            if (fail)
                throw std::runtime_error("ApiException: HTTP 503 backend_unavailable");
            co_return cloud;
        };
        CompanyFetchButtonState::setPortsForTest(ports);
    }
    void TearDown() override { CompanyFetchButtonState::setPortsForTest(std::nullopt); }

    // Every row gets master_id 1 and a name made from its guid, so the guid and the account are
    // all that tell the rows apart.
    static void insertLocal(const QString &guid, const QString &account)
    {
        auto db = zuvo::waitFor(DatabaseHelper::instance().database());
        zuvo::waitFor(db->execute("INSERT INTO companies (company_guid, account_id, master_id, company_name, "
                                  "starting_from, ending_at, created_at) VALUES (?, ?, 1, ?, '20240401', "
                                  "'20250331', '1')",
                                  {guid, account, guid + " Co"}));
    }
    // Ordering by guid lets the tests compare whole lists, whatever order the rows were written
    // in.
    static QStringList localGuids()
    {
        auto db = zuvo::waitFor(DatabaseHelper::instance().database());
        QStringList out;
        for (const SqlRow &row :
             zuvo::waitFor(db->query("SELECT company_guid FROM companies ORDER BY company_guid")))
            out << row.value("company_guid").toString();
        return out;
    }
    static void waitIdle(CompanyFetchButtonState &button)
    {
        zuvo::test::waitUntil([&] { return !button.busy(); }, std::chrono::seconds(30));
    }

    // The port reads these fields when it is called, so a test can change the cloud list between
    // two fetches of the same button.
    Json cloud = Json::array();
    bool fail = false;
    int calls = 0;
    std::unique_ptr<QPromise<void>> gate; // the backend answers once it finishes
    test::SnackRecorder snacks;
};

TEST_F(CompanyFetchButton, TheMessageCountsTheCloudList)
{
    const std::vector<std::pair<int, QString>> cases = {
        {3, "3 companies loaded from cloud"},
        {1, "1 company loaded from cloud"},
        {0,
         "No company has finished its first sync yet. Run a full sync from the desktop app to see it here."},
    };
    // Each round has a new button, but the snack recorder is shared and keeps growing, so the last
    // entry is the one to compare. For an empty list, value() gives an empty string and the check
    // fails without an invalid read.
    for (const auto &[n, message] : cases) {
        cloud = cloudCompanies(n);
        CompanyFetchButtonState button;
        QSignalSpy fetched(&button, &CompanyFetchButtonState::fetched);
        button.fetchFromCloud();
        waitIdle(button);
        EXPECT_EQ(fetched.count(), 1);
        EXPECT_EQ(snacks.shown.value(snacks.shown.size() - 1), "plain: " + message) << n;
    }
}

TEST_F(CompanyFetchButton, TheWorkspacesRowsFollowTheCloudAndTheLeaversArePurged)
{
    insertLocal("old-1", "ws1");
    insertLocal("other-ws", "ws2");
    // The company that is about to leave is also the selected one, so the purge has a selection to
    // move.
    zuvo::waitFor(SecureStorage::saveCompanyGuid("old-1"));
    const int versionBefore = SecureStorage::companiesListVersionNotifier().value();
    cloud = cloudCompanies(2);
    CompanyFetchButtonState button;
    button.fetchFromCloud();
    waitIdle(button);
    EXPECT_EQ(localGuids(), (QStringList{"cloud-1", "cloud-2", "other-ws"}));
    EXPECT_NE(zuvo::waitFor(SecureStorage::getSelectedCompanyGuid()).value_or(""), "old-1")
        << "the purge moves the selection off a company that left";
    EXPECT_GT(SecureStorage::companiesListVersionNotifier().value(), versionBefore);

    // None left in the cloud: every row of the workspace goes.
    cloud = Json::array();
    // The same button fetches again. This time cloud-1 and cloud-2 are the ones that leave, and
    // only the row of ws2 may remain.
    button.fetchFromCloud();
    waitIdle(button);
    EXPECT_EQ(localGuids(), QStringList{"other-ws"});
    ASSERT_FALSE(snacks.shown.isEmpty());
    EXPECT_TRUE(snacks.shown.last().startsWith("plain: No company has finished its first sync yet."));
}

TEST_F(CompanyFetchButton, ASecondTapWhileBusyDoesNothing)
{
    cloud = cloudCompanies(3);
    gate = std::make_unique<QPromise<void>>();
    // The unfinished promise holds the first fetch at the gate, so the second tap surely arrives
    // while the button is busy. Without it, the first fetch could be over before the second began.
    // Finishing the gate lets the one call answer.
    gate->start();
    CompanyFetchButtonState button;
    QSignalSpy fetched(&button, &CompanyFetchButtonState::fetched);
    button.fetchFromCloud();
    EXPECT_TRUE(button.busy());
    button.fetchFromCloud();
    gate->finish();
    waitIdle(button);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fetched.count(), 1);
    EXPECT_FALSE(button.busy());
}

TEST_F(CompanyFetchButton, AFailedFetchLeavesTheRowsAndSaysWhy)
{
    insertLocal("old-1", "ws1");
    fail = true;
    CompanyFetchButtonState button;
    QSignalSpy fetched(&button, &CompanyFetchButtonState::fetched);
    button.fetchFromCloud();
    waitIdle(button);
    // The fetched signal stands for success only, and the old row must survive a failure. Of the
    // message just the fixed start is compared, since the reason follows it.
    EXPECT_EQ(fetched.count(), 0);
    EXPECT_EQ(localGuids(), QStringList{"old-1"});
    ASSERT_FALSE(snacks.shown.isEmpty());
    EXPECT_TRUE(snacks.shown.last().startsWith("error: Couldn’t load companies from cloud. "))
        << snacks.shown.last().toStdString();
}

TEST_F(CompanyFetchButton, OnThePhonesNoCompanyTabTheFetchedCompaniesReachTheShell)
{
    cloud = cloudCompanies(3);
    test::QmlHarness h{test::QmlHarness::Engine::Program};
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nItem { width: 412; height: 868\n"
                     " AppShell { objectName: \"shell\"; anchors.fill: parent; isMobile: true } }"),
              nullptr);
    h.settle();
    ASSERT_NE(h.find("noCompanyState"), nullptr);
    // The card's title reads whole on a phone's width.
    ASSERT_NE(h.item("companyFetchTitle"), nullptr);
    EXPECT_FALSE(h.item("companyFetchTitle")->property("truncated").toBool());
    QQuickItem *tap = h.item("companyFetchTap");
    ASSERT_NE(tap, nullptr);
    // The mouse click needs window coordinates, so the middle of the tap area is mapped from the
    // item to the scene.
    const QPointF centre = tap->mapToScene(QPointF(tap->width() / 2, tap->height() / 2));
    QTest::mouseClick(tap->window(), Qt::LeftButton, {}, centre.toPoint());
    (void)zuvo::test::waitUntil([&] { return AppState::companies().size() >= 3; }, std::chrono::seconds(60));
    h.settle();
    // The wait ends at three or more companies and its result is dropped; this exact comparison
    // decides, and fails both on a timeout and on a surplus company.
    EXPECT_EQ(AppState::companies().size(), 3);
}

} // namespace
