#pragma once
// The phone's Profile tab on its own in a phone-sized window, over the backend stand-in, the test
// cluster and a fresh local store: each test makes its own workspaces, members and companies,
// signs in as one of them, and reads what the tab shows, says and opens.

#include "screens/mobile/mobile_profile_tab_state.h"
#include "services/sync/sync_ports.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/standin_fixture.h"
#include "utils/json.h"

#include <QVariantMap>
#include <functional>
#include <memory>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace zuvo::test {

class ProfileTabTest : public StandinTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A unique address for this test.
    static QString email(const char *local);
    // A workspace of its own, with `owner` as its active owner; gives its id.
    QString newWorkspace(const QString &name, const QString &owner);
    void addMember(const QString &account, const QString &member, const QString &role);
    // A fully synced company of the workspace in the cloud, with a schema of its own; gives its GUID.
    QString newCloudCompany(const QString &account, const QString &name);
    bool schemaExists(const QString &companyGuid);

    // Signs in as `member` with `account` selected (none when empty); `user` is the stored record
    // (none: nothing stored).
    void signIn(const QString &member, const QString &account, const std::optional<Json> &user);
    static Json userRecord(const QString &email, const QString &fullName, bool verified);

    // The tab, after its first load and its first pass over business types, faded in.
    MobileProfileTabState *openTab();
    // Runs the event loop and the fake clock until `done`, failing the test after a while.
    void until(const std::function<bool()> &done, const char *what);
    void settle(int rounds = 6);

    QQuickItem *item(const QString &objectName) const { return h.item(objectName); }
    QString textOf(const QString &objectName) const;
    bool shown(const QString &objectName) const;
    // Whether the sheet or dialog of that name is open.
    bool opened(const QString &objectName) const;
    // A real mouse click on the middle of the item.
    void click(const QString &objectName);

    // What the tab asked of the navigator: "push accountSettings", "replace login", … in order.
    QStringList routes;
    QList<QVariantMap> routeProperties;

    QmlHarness h;
    FakeClock *clock = nullptr;
    MobileProfileTabState *tab = nullptr;

private:
    std::optional<SyncPorts> m_savedPorts;
    QStringList m_accounts;
    QStringList m_companies;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace zuvo::test
