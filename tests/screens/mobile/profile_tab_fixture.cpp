/*
 * Gives a test the surroundings the Profile tab needs: a fake clock, rows and schemas in the test
 * cluster, a signed-in member and the loaded page. Workspaces and companies are made first, then
 * signIn, then openTab, since the tab loads its data as it opens. The makers note their ids in
 * m_accounts and m_companies, from which TearDown deletes them. Two kinds of time meet here: until
 * moves the fake clock for the tab's timers, while settle waits for animations that run in real
 * time.
 */
#include "profile_tab_fixture.h"

#include "config/free_form_ai.h"
#include "platform/app_brightness.h"
#include "platform/preferences_store.h"
#include "screens/main/app_navigator.h"
#include "screens/theme/font_scale_notifier.h"
#include "screens/theme/theme_mode_notifier.h"
#include "services/api/account_service.h"
#include "services/cloud/company_schema_ddl.h"
#include "services/session/demo_mode.h"
#include "services/session/secure_storage.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_ports.h"
#include "state/app_state.h"
#include "support/pg_test_settings.h"
#include "support/test_env.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QUuid>

namespace zuvo::test {

namespace {
QString profileUniqueTag()
{
    // Id128 gives 32 hex digits without braces or dashes. The first 12 come before the version
    // digit, so they are all random, and they can be cut into the GUID that newCloudCompany
    // builds.
    return QUuid::createUuid().toString(QUuid::Id128).left(12);
}
} // namespace

void ProfileTabTest::SetUp()
{
    StandinTest::SetUp();
    // A skip in the base does not end this function by itself. Returning here leaves clock null
    // and m_savedPorts empty.
    if (IsSkipped())
        return;
    clock = &installFakeClock();
    useDsn(pgDsn());
    // The tab asks the backend for the membership before a company's cloud data goes.
    m_savedPorts = SyncPorts::instance();
    // This writes over the shared instance, so the copy has to be taken before it; TearDown puts
    // that copy back.
    installDefaultSyncPorts(SyncPorts::instance());
    AppBrightness::set(AppBrightness::Light);
    FontScaleNotifier::instance()->resetForTest();
    ThemeModeNotifier::instance()->resetForTest();
    FreeFormAi::instance()->resetForTest();
    DemoMode::resetForTest();
    AccountService::instance().selectedAccountNotifier().publish(std::nullopt);
    AppState::setCompanies({});
    AppState::setSelectedCompany(std::nullopt);

    AppNavigator *nav = AppNavigator::instance();
    // The lambda captures this and the connection has no context object, so it would outlive the
    // fixture. The handle is kept for TearDown to disconnect.
    m_connections << QObject::connect(nav, &AppNavigator::pushRequested,
                                      [this](const QString &r, const QVariantMap &p) {
                                          // The verb with its route and the properties are
                                          // appended together, so the same index in both lists
                                          // describes one request.
                                          routes << QStringLiteral("push ") + r;
                                          routeProperties << p;
                                      });
    m_connections << QObject::connect(nav, &AppNavigator::replaceRequested,
                                      [this](const QString &r, const QVariantMap &p) {
                                          routes << QStringLiteral("replace ") + r;
                                          routeProperties << p;
                                      });
}

void ProfileTabTest::TearDown()
{
    // Work the tab handed to the services still ends within this test's local store.
    if (tab)
        until([&] { return tab->idle(); }, "the tab's loads");
    h.load("import QtQuick\nItem {}"); // the tab goes before what it stands on
    settle(2);
    // The pointer came from the page just replaced.
    tab = nullptr;
    for (const auto &c : m_connections)
        QObject::disconnect(c);
    if (m_savedPorts)
        SyncPorts::instance() = *m_savedPorts;
    for (const QString &guid : m_companies) {
        // This must build the same name as newCloudCompany does; with IF EXISTS, a different
        // spelling would drop nothing and report nothing.
        const QString schema = QStringLiteral("company_") + QString(guid).replace('-', '_');
        sql(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(schema));
        // PostgreSQL refuses to drop a role that still holds privileges on an object, so the
        // role's statements come after the schema is gone.
        for (const QString &s : CompanySchemaDdl::dropReaderRole(schema))
            sql(s);
        sql(QStringLiteral("DELETE FROM user_data.companies WHERE company_guid = $1"), {guid});
        sql(QStringLiteral("DELETE FROM backend.company_types WHERE company_guid = $1"), {guid});
    }
    for (const QString &account : m_accounts) {
        sql(QStringLiteral("DELETE FROM user_data.account_members WHERE account_id = $1"), {account});
        sql(QStringLiteral("DELETE FROM user_data.accounts WHERE account_id = $1"), {account});
    }
    // The companies fetched here are gone with their schemas: none stays listed or selected.
    AppState::setSelectedCompany(std::nullopt);
    AppState::setCompanies({});
    FreeFormAi::instance()->resetForTest();
    DemoMode::resetForTest();
    StandinTest::TearDown();
}

QString ProfileTabTest::email(const char *local)
{
    return QStringLiteral("%1-%2@firm.example").arg(QLatin1String(local), profileUniqueTag());
}

QString ProfileTabTest::newWorkspace(const QString &name, const QString &owner)
{
    const QString id = QStringLiteral("acc-") + profileUniqueTag();
    sql(QStringLiteral(
            "INSERT INTO user_data.accounts (account_id, account_name, owner_email) VALUES ($1, $2, $3)"),
        {id, name, owner});
    // The owner stands in two places: as owner_email on the account and as a member with the role
    // "owner".
    addMember(id, owner, QStringLiteral("owner"));
    m_accounts << id;
    return id;
}

void ProfileTabTest::addMember(const QString &account, const QString &member, const QString &role)
{
    sql(QStringLiteral("INSERT INTO user_data.account_members (account_id, user_email, role, status) VALUES "
                       "($1, $2, $3, 'active')"),
        {account, member, role});
}

QString ProfileTabTest::newCloudCompany(const QString &account, const QString &name)
{
    const QString tag = profileUniqueTag();
    // The tag 1a2b3c4d5e6f becomes 1a2b3c4d-0000-4000-8000-000000005e6f: its first eight digits
    // lead, and its last four are padded with zeros to twelve.
    const QString guid =
        QStringLiteral("%1-0000-4000-8000-%2").arg(tag.left(8), tag.right(4).rightJustified(12, '0'));
    const QString schema = QStringLiteral("company_") + QString(guid).replace('-', '_');
    sql(QStringLiteral(
            "INSERT INTO user_data.companies (company_guid, master_id, company_name, starting_from, "
            "ending_at, account_id, sync_process) VALUES ($1, 1, $2, '20240401', '20250331', $3, "
            "'complete')"),
        {guid, name, account});
    // A name cannot be bound as a parameter, so it goes into the text. It holds just letters,
    // digits and underscores after the dashes are replaced, and so needs no quotes. No tables are
    // made in it.
    sql(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(schema));
    m_companies << guid;
    return guid;
}

bool ProfileTabTest::schemaExists(const QString &companyGuid)
{
    const QString schema = QStringLiteral("company_") + QString(companyGuid).replace('-', '_');
    // PostgreSQL folds unquoted names to lower case, so a GUID with capitals must be lowered
    // before it is compared with the catalogue.
    return count(QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = '%1'")
                     .arg(schema.toLower())) == 1;
}

Json ProfileTabTest::userRecord(const QString &address, const QString &fullName, bool verified)
{
    return Json{{"user_id", 41},
                {"email", address.toStdString()},
                {"full_name", fullName.toStdString()},
                {"is_verified", verified},
                {"created_at", "2025-01-02T03:04:05.000Z"}};
}

void ProfileTabTest::signIn(const QString &member, const QString &account, const std::optional<Json> &user)
{
    actAs(member, account);
    // Without a record the stored one is removed, so a test that signs in several times does not
    // see the user of its previous case.
    if (user)
        zuvo::waitFor(SecureStorage::saveUser(QString::fromStdString(user->dump())));
    else
        PreferencesStore::instance().remove(QStringLiteral("user_data"));
}

MobileProfileTabState *ProfileTabTest::openTab()
{
    QQuickItem *page = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                              "MobileProfileTab { Material.theme: Material.Light }");
    if (!page)
        return nullptr;
    page->window()->resize(480, 2600); // every card within reach of a click
    page->setSize(page->window()->size());
    // Each call loads a new page and points tab at its state; a state pointer from an earlier call
    // belongs to the earlier page.
    tab = page->property("profileState").value<MobileProfileTabState *>();
    until([&] { return !tab->loading() && !tab->companyCards()->loadingTypes() && tab->idle(); },
          "the first load");
    // The fade runs on the fake clock, so one step of its full length ends it without real
    // waiting.
    clock->advance(MobileProfileTabState::kFadeDuration);
    settle();
    return tab;
}

void ProfileTabTest::until(const std::function<bool()> &done, const char *what)
{
    QDeadlineTimer deadline(std::chrono::seconds(30));
    try {
        // The predicate also turns true at the deadline, which is 30 seconds of real time, so a
        // condition that is not met ends the pumping too.
        pumpWithFakeClock(
            *clock, [&] { return done() || deadline.hasExpired(); }, std::chrono::milliseconds(50));
    } catch (const std::exception &) {
    }
    // The condition is asked again here, so it must bear repeated calls. ADD_FAILURE records the
    // failure but does not stop the test.
    if (!done())
        ADD_FAILURE() << "waited in vain for " << what;
}

void ProfileTabTest::settle(int rounds)
{
    // Sheets, dialogs and the cards' Behaviors move on Qt's own animation time; the tab's timers are
    // on the fake clock, which moves by less than the shortest message's time. Each round lets
    // what the last one started begin, then waits for the Behaviors to reach their values; two
    // rounds in a row that found everything still are the end.
    int still = 0;
    for (int i = 0; i < rounds && still < 2; ++i) {
        // A page at rest counts 1, then 2, and the loop ends after two rounds; a round that finds
        // movement starts the count again at 0. With settle(1) there is a single round.
        still = h.atRest() && h.behaviorsAtRest() ? still + 1 : 0;
        h.settle();
        EXPECT_TRUE(waitUntil([&] { return h.behaviorsAtRest(); }, std::chrono::seconds(30)))
            << "a card's animation never ended";
    }
    h.waitForRest();
}

QString ProfileTabTest::textOf(const QString &objectName) const
{
    QObject *o = h.find(objectName);
    // A missing object gives a text that names it, so a failed comparison tells it apart from an
    // empty label.
    return o ? o->property("text").toString() : QStringLiteral("<no %1>").arg(objectName);
}

bool ProfileTabTest::shown(const QString &objectName) const
{
    QQuickItem *i = item(objectName);
    // isVisible is also false when a parent is hidden, and a missing item counts as not shown.
    return i && i->isVisible();
}

bool ProfileTabTest::opened(const QString &objectName) const
{
    QObject *popup = h.find(objectName);
    return popup && popup->property("opened").toBool();
}

void ProfileTabTest::click(const QString &objectName)
{
    QQuickItem *target = item(objectName);
    // A failed ASSERT leaves click alone; the calling test goes on.
    ASSERT_NE(target, nullptr) << objectName.toStdString();
    ASSERT_TRUE(target->isVisible()) << objectName.toStdString();
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    // The event goes to the window at that point, so an item lying on top would receive it instead
    // of the target.
    QTest::mouseClick(target->window(), Qt::LeftButton, {}, centre.toPoint());
    settle();
}

} // namespace zuvo::test
