// The desktop settings page over the backend stand-in and the local store: the company drop-down,
// business types (of synced companies only), the free-form switch, signing out, and the shell's Settings tab.

#include "config/deployment_settings.h"
#include "config/free_form_ai.h"
#include "database/database_helper.h"
#include "platform/credential_store.h"
#include "platform/preferences_store.h"
#include "screens/main/app_navigator.h"
#include "screens/main/app_startup.h"
#include "screens/main/app_state_init.h"
#include "services/api/session_port.h"
#include "services/session/secure_storage.h"
#include "services/sync/background_sync_service.h"
#include "settings_fixture.h"
#include "state/app_state.h"
#include "support/closed_port.h"
#include "support/log_capture.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

class DesktopSettingsScreen : public test::SettingsTest
{
protected:
    QString a() const { return world->accountA; }
    QString guid() const { return world->companyGuid; }
};

TEST_F(DesktopSettingsScreen, TheDropDownListsTheWorkspacesCompaniesAndChoosingOneStoresIt)
{
    signInAs(world->owner, a());
    addLocalCompany(guid(), a(), "Sample Books", "12 MG Road, Pune");
    addLocalCompany("other-co", a(), "Other Traders");
    addLocalCompany("foreign-co", world->accountB, "Not Ours");
    zuvo::waitFor(SecureStorage::saveCompanyGuid("other-co"));
    auto *page = openPage();
    ASSERT_NE(page, nullptr);

    // Newest first, with the address where the row has one, and only this workspace's rows.
    const QVariantList companies = page->companies();
    ASSERT_EQ(companies.size(), 2);
    EXPECT_EQ(companies[0].toMap()["guid"], "other-co");
    EXPECT_EQ(companies[0].toMap()["address"], "");
    EXPECT_EQ(companies[1].toMap()["address"], "12 MG Road, Pune");
    EXPECT_EQ(page->selectedIndex(), 0);
    EXPECT_TRUE(shows("settingsCompanyCombo"));
    EXPECT_FALSE(shows("settingsNoCompanies"));

    page->selectCompany(guid());
    ASSERT_TRUE(until([&] { return storedCompanyGuid() == guid() && !page->loading(); }));
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(page->selectedIndex(), 1) << "the reload shows the stored choice";
    EXPECT_TRUE(snacks.saw("success: Selected: Sample Books")) << snacks.shown.join('\n').toStdString();
}

TEST_F(DesktopSettingsScreen, AStoredGuidWithoutARowShowsTheFirstRowAndStaysStored)
{
    signInAs(world->owner, a());
    PreferencesStore::instance().setValue("selected_company_guid", "vanished");
    addLocalCompany(guid(), a(), "Sample Books");
    addLocalCompany("second", a(), "Second Co");
    auto *page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->selectedIndex(), 0);
    EXPECT_EQ(h.item("settingsCompanyCombo")->property("currentText").toString(), "Second Co");
    EXPECT_EQ(storedCompanyGuid(), "vanished");
}

TEST_F(DesktopSettingsScreen, WithoutRowsTheEmptyNotesShowAndDeletingAsksForACompany)
{
    signInAs(world->owner, a());
    PreferencesStore::instance().setValue("selected_company_guid", "vanished");
    auto *page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(shows("settingsNoCompanies"));
    EXPECT_FALSE(shows("settingsCompanyCombo"));
    EXPECT_TRUE(zuvo::test::waitUntil(
        [&] { return h.visibleTexts().contains("No companies in this workspace yet."); },
        std::chrono::seconds(60)));
    ASSERT_TRUE(page->selectedCompany().has_value()) << "a stored GUID and no rows give an empty row";
    EXPECT_TRUE(page->selectedCompany()->isEmpty());
    page->deleteCloudData();
    EXPECT_TRUE(snacks.saw("error: Please select a company first")) << snacks.shown.join('\n').toStdString();
}

TEST_F(DesktopSettingsScreen, BusinessTypesAreSetOnTheServerOrOnThisDevice)
{
    signInAs(world->owner, a());
    addLocalCompany(guid(), a(), "Sample Books");
    auto *page = openPage();
    ASSERT_NE(page, nullptr);
    const QString label = "businessTypeLabel_" + guid();
    EXPECT_EQ(textOf(label), "Not set — figures use the trading set");
    // Home on this face keeps Sales, Purchase, Net Profit and Stock whatever the type.
    EXPECT_EQ(textOf("businessTypeNote"),
              "What kind of business is this? It picks which four figures lead the dashboard on the phone.");

    const QString services = companyTypeId(CompanyType::services);
    page->chooseBusinessType(guid(), services);
    ASSERT_TRUE(until([&] { return !snacks.shown.isEmpty(); }));
    EXPECT_EQ(snacks.shown.last(),
              "plain: Sample Books is set to " + companyTypeLabel(CompanyType::services) + ".");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM backend.company_types WHERE company_guid = '%1' AND "
                                   "company_type = '%2'")
                        .arg(guid(), services)),
              1);
    h.settle();
    EXPECT_EQ(textOf(label), companyTypeLabel(CompanyType::services));

    const qsizetype before = snacks.shown.size();
    page->chooseBusinessType(guid(), services); // the type already set
    h.settle(200); // no snack may come: a turn of the loop for a wrong one to show
    EXPECT_EQ(snacks.shown.size(), before);

    // The backend is down: the type is kept on this device.
    const test::ClosedPort down;
    DeploymentSettings::setOverride(settings::kBackendUrl, down.url());
    page->chooseBusinessType(guid(), companyTypeId(CompanyType::retail));
    ASSERT_TRUE(until([&] { return snacks.shown.size() > before; }));
    EXPECT_EQ(snacks.shown.last(),
              "plain: Sample Books is set to " + companyTypeLabel(CompanyType::retail) + " on this device.");
}

TEST_F(DesktopSettingsScreen, BusinessTypesListOnlyCompaniesWhoseBooksAreSynced)
{
    signInAs(world->owner, a());
    addLocalCompany(guid(), a(), "Sample Books");
    // Listed by Tally on this PC and never synced: the cloud does not hold its books.
    addLocalCompany("tally-only", a(), "Gupta & Sons");
    auto *page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->companies().size(), 2) << "the active-company list keeps every local row";
    QStringList listed;
    for (const QVariant &row : page->businessTypes())
        listed << row.toMap().value("guid").toString();
    EXPECT_EQ(listed, QStringList{guid()});
    EXPECT_TRUE(shows("businessTypeRow_" + guid()));
    EXPECT_FALSE(shows("businessTypeRow_tally-only"));
    EXPECT_FALSE(shows("businessTypeEmpty"));

    // Only the never-synced company: the card says why it lists nothing.
    h.load("import QtQuick\nItem {}");
    auto db = zuvo::waitFor(DatabaseHelper::instance().database());
    zuvo::waitFor(db->execute(QStringLiteral("DELETE FROM companies WHERE company_guid = ?"), {guid()}));
    page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->businessTypes().isEmpty());
    EXPECT_EQ(textOf("businessTypeEmpty"), "No company has finished its first sync yet.");

    // The wizard's first sync brings the books while the page is open: its end lists the company.
    auto &status = BackgroundSyncService::instance().status();
    BackgroundSyncStatus running;
    running.running = true;
    status.setValue(running);
    addLocalCompany(guid(), a(), "Sample Books");
    status.setValue(running.copyWith(false, 1.0, true));
    EXPECT_TRUE(until([&] { return page->businessTypes().size() == 1 && !page->loading(); }));
    EXPECT_TRUE(until([&] { return shows("businessTypeRow_" + guid()); }));
    status.setValue(BackgroundSyncStatus{});
}

TEST_F(DesktopSettingsScreen, TheFreeFormSwitchShowsItsCardAtOnceAndARestartLoadsIt)
{
    signInAs(world->owner, a());
    auto *page = openPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(shows("freeFormOpenCard"));
    QQuickItem *toggle = h.item("freeFormSwitch");
    ASSERT_NE(toggle, nullptr);
    QMetaObject::invokeMethod(toggle, "toggle");
    QMetaObject::invokeMethod(toggle, "toggled");
    EXPECT_TRUE(FreeFormAi::instance()->enabled());
    h.settle();
    EXPECT_TRUE(shows("freeFormOpenCard"));
    EXPECT_TRUE(textOf("freeFormSubtitle").startsWith("On — answers are written by the AI"));
    EXPECT_TRUE(PreferencesStore::instance().flag(FreeFormAi::kPreferenceKey));

    FreeFormAi::instance()->resetForTest(); // a new run starts switched off; its start-up loads it
    zuvo::waitFor(AppStartup::runRemainingSteps());
    EXPECT_TRUE(FreeFormAi::instance()->enabled());

    // A store that fails still switches for this run.
    auto failing = std::make_unique<MemoryPreferencesStore>();
    failing->failing = true;
    PreferencesStore::setInstance(std::move(failing));
    zuvo::waitFor(FreeFormAi::instance()->set(false));
    EXPECT_FALSE(FreeFormAi::instance()->enabled());
    h.settle();
    EXPECT_FALSE(shows("freeFormOpenCard"));
    zuvo::waitFor(FreeFormAi::instance()->load());
    EXPECT_FALSE(FreeFormAi::instance()->enabled()) << "an unreadable switch is off";
}

// The whole application: the shell's third tab is this page, and signing out from it.
class DesktopSettingsInApp : public DesktopSettingsScreen
{
protected:
    QQuickItem *openSettingsTab()
    {
        if (!h.load("import QtQuick\nimport Zuvo\nItem { MyApp { anchors.fill: parent } }"))
            return nullptr;
        AppNavigator::instance()->replace("shell", {{"isMobile", false}});
        if (!until([&] { return h.find("appShell"); }))
            return nullptr;
        QMetaObject::invokeMethod(h.find("tab_Settings"), "clicked");
        QQuickItem *settings = nullptr;
        until([&] {
            settings = h.item("desktopSettingsScreen");
            auto *s = settings ? settings->property("settingsState").value<DesktopSettingsScreenState *>()
                               : nullptr;
            return s && !s->loading() && settings->isVisible();
        });
        return settings;
    }
    // Signs in as the app keeps a session: the token in the credential store, read through the
    // app's own token source, so that signing out ends it as it does for a user.
    void signInKeepingTheSession(const QString &email)
    {
        signInAs(email, a());
        SessionPort::reset();
        zuvo::waitFor(SecureStorage::saveToken(minter->token(email)));
    }
    void tapSignOut()
    {
        QObject *card = h.find("signOutCard");
        ASSERT_NE(card, nullptr);
        QMetaObject::invokeMethod(card, "tapped");
        ASSERT_TRUE(until([&] { return shows("dangerDialogTitle"); }));
    }
};

TEST_F(DesktopSettingsInApp, SignOutAsksThenEndsOnTheLoginScreenAlone)
{
    test::LogCapture logs;
    signInKeepingTheSession(world->owner);
    addLocalCompany(guid(), a(), "Sample Books");
    zuvo::waitFor(SecureStorage::saveCompanyGuid(guid()));
    ASSERT_NE(openSettingsTab(), nullptr);

    // Dismissed: nobody is signed out.
    tapSignOut();
    EXPECT_EQ(textOf("dangerDialogTitle"), "Sign Out?");
    EXPECT_EQ(textOf("dangerDialogMessage"), "Are you sure you want to log out of your account?");
    QTest::mouseClick(h.root()->window(), Qt::LeftButton, {}, QPoint(5, 5)); // beside the dialog
    ASSERT_TRUE(until([&] { return !shows("dangerDialogTitle"); }));
    h.settle(100); // a turn of the loop for a wrong sign-out to begin
    EXPECT_EQ(AppNavigator::instance()->currentRoute(), "shell");
    EXPECT_TRUE(PreferencesStore::instance().contains("selected_account_id"));

    tapSignOut();
    QMetaObject::invokeMethod(h.find("dangerDialogConfirm"), "clicked");
    ASSERT_TRUE(until([] { return AppNavigator::instance()->currentRoute() == "login"; }));
    EXPECT_EQ(AppNavigator::instance()->depth(), 1);
    EXPECT_FALSE(PreferencesStore::instance().contains("selected_account_id"));
    EXPECT_FALSE(PreferencesStore::instance().contains("user_data"));

    // The cleared selection reloads the page once more; signed out, that reload reaches the
    // backend as nobody and brings no workspace back.
    ASSERT_TRUE(until([&] { return logs.lines.join('\n').contains("Settings: synced companies not read"); }))
        << logs.lines.join('\n').toStdString();
    EXPECT_FALSE(PreferencesStore::instance().contains("selected_account_id"));
}

// Signed out and in again, the shell opens the first local row (the saved company went with the
// session); the strip above it must not call the books below it up to date when it speaks of the
// company synced before.
TEST_F(DesktopSettingsInApp, AfterASignOutAndInTheSyncStripSpeaksOnlyOfTheCompanyShown)
{
    struct ClearStatus
    {
        ~ClearStatus() { BackgroundSyncService::instance().status().publish(BackgroundSyncStatus{}); }
    } clearStatus;
    const auto stripLine = [&] {
        QQuickItem *strip = h.item("syncProgressStrip");
        return strip && strip->isVisible()
                   ? strip->property("stripState").value<QObject *>()->property("line").toString()
                   : QString();
    };
    signInKeepingTheSession(world->owner);
    const QString neverSynced = QUuid::createUuid().toString(QUuid::WithoutBraces);
    addLocalCompany(neverSynced, a(), "Sharma Traders");
    addLocalCompany(guid(), a(), "Gupta & Sons");
    zuvo::waitFor(SecureStorage::saveCompanyGuid(guid()));
    zuvo::waitFor(initializeAppStateForSelectedAccount());
    ASSERT_EQ(AppState::selectedCompany()->company_guid, guid());
    ASSERT_NE(openSettingsTab(), nullptr);
    BackgroundSyncStatus synced;
    synced.completed = true;
    synced.percent = 1.0;
    synced.companyName = QStringLiteral("Gupta & Sons");
    synced.companyGuid = guid();
    BackgroundSyncService::instance().status().publish(synced);
    ASSERT_TRUE(until([&] { return stripLine() == "Gupta & Sons is up to date"; }))
        << stripLine().toStdString();

    tapSignOut();
    QMetaObject::invokeMethod(h.find("dangerDialogConfirm"), "clicked");
    ASSERT_TRUE(until([] { return AppNavigator::instance()->currentRoute() == "login"; }));

    signInKeepingTheSession(world->owner);
    zuvo::waitFor(initializeAppStateForSelectedAccount());
    AppNavigator::instance()->replace("shell", {{"isMobile", false}});
    ASSERT_TRUE(until([&] { return h.find("appShell") && h.item("syncProgressStripSlot"); }));
    h.settle();
    ASSERT_TRUE(AppState::selectedCompany().has_value());
    EXPECT_EQ(AppState::selectedCompany()->company_guid, neverSynced) << "the first local row";
    EXPECT_EQ(stripLine(), QString()) << "over Sharma Traders";
    EXPECT_FALSE(h.visibleTexts().contains(QStringLiteral("Gupta & Sons is up to date")));

    // Picking the synced company again brings its line back.
    for (const Company &company : AppState::companies())
        if (company.company_guid == guid())
            AppState::setSelectedCompany(company);
    ASSERT_TRUE(until([&] { return stripLine() == "Gupta & Sons is up to date"; }))
        << stripLine().toStdString();
}

} // namespace
