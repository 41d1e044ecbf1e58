/*
 * Gives each settings test a known starting state, fills the server and the local store, and reads
 * the page back. SetUp and TearDown reset the process-wide singletons, so nothing set by one test
 * reaches the next. newUser writes accounts and memberships to the server, addLocalCompany writes
 * to the device, signInAs loads the memberships into AccountService, and openPage then builds the
 * page over all of it. Rows therefore come first, sign-in second and the page last; a later change
 * needs a reload followed by settled().
 */
#include "settings_fixture.h"

#include "config/free_form_ai.h"
#include "database/database_helper.h"
#include "services/api/account_service.h"
#include "services/api/company_type_resolver.h"
#include "services/session/demo_mode.h"
#include "services/session/secure_storage.h"
#include "services/sync/default_sync_ports.h"
#include "services/sync/sync_ports.h"
#include "support/pg_test_settings.h"
#include "support/test_env.h"
#include "support/wait_until.h"
#include "utils/wait_for.h"

#include <QTest>

namespace zuvo::test {

void SettingsTest::SetUp()
{
    StandinTest::SetUp();
    // A skip in the base SetUp only returns from that function, so the derived one has to stop by
    // itself before it uses what the base did not prepare.
    if (IsSkipped())
        return;
    useDsn(pgDsn());
    // Starts from empty ports before installing the defaults, so that a replacement made by an
    // earlier test cannot linger.
    SyncPorts::instance() = SyncPorts{};
    installDefaultSyncPorts(SyncPorts::instance());
    AccountService::instance().selectedAccountNotifier().publish(std::nullopt);
    // The remembered type and the server's row go together; clearing just one would let the other
    // still answer the lookup.
    CompanyTypeResolver::invalidate(world->companyGuid);
    sql(QStringLiteral("DELETE FROM backend.company_types WHERE company_guid = '%1'")
            .arg(world->companyGuid));
}

void SettingsTest::TearDown()
{
    // An empty item takes the page's place first, so the page is not on show while the singletons
    // it uses are reset.
    h.load("import QtQuick\nItem {}");
    SyncPorts::instance() = SyncPorts{};
    DemoMode::resetForTest();
    FreeFormAi::instance()->resetForTest();
    AccountService::instance().selectedAccountNotifier().publish(std::nullopt);
    StandinTest::TearDown();
}

void SettingsTest::signInAs(const QString &email, const QString &account)
{
    actAs(email, account);
    zuvo::waitFor(AccountService::instance().loadAccounts());
}

void SettingsTest::addLocalCompany(const QString &guid, const QString &account, const QString &name,
                                   const QString &address)
{
    auto db = zuvo::waitFor(DatabaseHelper::instance().database());
    // Counts across all tests in the process. The second row gets "00000002" and the tenth
    // "00000010"; unpadded, "10" would sort before "2".
    static int created = 0;
    zuvo::waitFor(db->execute(
        QStringLiteral(
            "INSERT INTO companies (company_guid, account_id, master_id, company_name, starting_from, "
            "ending_at, address, created_at) VALUES (?, ?, 1, ?, '20240401', '20250331', ?, ?)"),
        {guid, account, name, address.isEmpty() ? QVariant() : QVariant(address),
         // Zero-padded, so that the text order of created_at is the order they were made in.
         QStringLiteral("%1").arg(++created, 8, 10, QLatin1Char('0'))}));
}

QStringList SettingsTest::localGuids()
{
    auto db = zuvo::waitFor(DatabaseHelper::instance().database());
    QStringList out;
    for (const SqlRow &row :
         zuvo::waitFor(db->query(QStringLiteral("SELECT company_guid FROM companies ORDER BY company_guid"))))
        out << row.value(QStringLiteral("company_guid")).toString();
    return out;
}

QString SettingsTest::storedCompanyGuid()
{
    return zuvo::waitFor(SecureStorage::getSelectedCompanyGuid()).value_or(QString());
}

QString SettingsTest::newUser(const QString &name, const std::vector<Membership> &memberships)
{
    const QString email = name + QLatin1Char('-') + world->suffix + QStringLiteral("@example.com");
    // An empty list writes nothing, yet the e-mail returned can still be used to sign in as a
    // member of no workspace.
    for (const Membership &m : memberships) {
        // An account that already exists keeps its name and owner. A new one gets this user as
        // owner_email whatever the membership's role is.
        sql(QStringLiteral(
                "INSERT INTO user_data.accounts (account_id, account_name, owner_email) VALUES ($1, "
                "$2, $3) ON CONFLICT (account_id) DO NOTHING"),
            {m.account, QStringLiteral("Workspace ") + m.account.left(12), email});
        // Empty permissions are stored as NULL rather than as an empty string, which is not valid
        // JSON.
        sql(QStringLiteral("INSERT INTO user_data.account_members (account_id, user_email, role, status, "
                           "permissions) VALUES ($1, $2, $3, 'active', $4)"),
            {m.account, email, m.role,
             m.permissions.isEmpty() ? std::nullopt : std::optional(m.permissions)});
    }
    return email;
}

DesktopSettingsScreenState *SettingsTest::openPage(int width, int height)
{
    const QByteArray qml = "import Zuvo\nDesktopSettingsScreen { width: " + QByteArray::number(width) +
                           "; height: " + QByteArray::number(height) + " }";
    // Null stands for a failed load, a missing state object and a page that never settled alike,
    // so callers assert on it before going on.
    if (!h.load(qml))
        return nullptr;
    auto *page = h.root()->property("settingsState").value<DesktopSettingsScreenState *>();
    return page && settled(page) ? page : nullptr;
}

bool SettingsTest::until(const std::function<bool()> &done)
{
    return waitUntil(done, std::chrono::seconds(30));
}

bool SettingsTest::settled(DesktopSettingsScreenState *page)
{
    // Flags that are already down count as settled, so call this once the reload has begun.
    const bool done = until([page] { return !page->loading() && !page->loadingTypes(); });
    h.settle(80); // the content is built and the fade has begun
    return done;
}

bool SettingsTest::shows(const QString &objectName)
{
    // isVisible() is also false when a parent is hidden, and an item that does not exist counts as
    // not shown.
    QQuickItem *item = h.item(objectName);
    return item && item->isVisible();
}

QString SettingsTest::textOf(const QString &objectName)
{
    QQuickItem *item = h.item(objectName);
    // The marker tells an absent item from one with empty text, and names it in the failure
    // message.
    return item ? item->property("text").toString() : QStringLiteral("<missing ") + objectName + '>';
}

} // namespace zuvo::test
