#pragma once
// The desktop settings page over the backend stand-in, the test cluster and the local store: the
// stand-in's workspace A (owner, viewer) with its synced company, local company rows written by
// the test, and the page loaded offscreen with its snack bars recorded.

#include "screens/desktop/desktop_settings_screen_state.h"
#include "support/qml_harness.h"
#include "support/snack_recorder.h"
#include "support/standin_fixture.h"

#include <QString>
#include <functional>

namespace zuvo::test {

class SettingsTest : public StandinTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Signs in as `email` in `account` and loads the memberships, as the login leaves them.
    void signInAs(const QString &email, const QString &account);
    static void addLocalCompany(const QString &guid, const QString &account, const QString &name,
                                const QString &address = QString());
    static QStringList localGuids();
    static QString storedCompanyGuid();
    // A user of its own with these memberships ({account id, role, permissions JSON or empty}); the
    // accounts are made when missing. Gives the user's e-mail.
    struct Membership
    {
        QString account, role, permissions;
    };
    QString newUser(const QString &name, const std::vector<Membership> &memberships);

    // Loads the page and waits for its first load and type lookups to end.
    DesktopSettingsScreenState *openPage(int width = 1000, int height = 2600);
    // Whether `done` came true within a ceiling well past what a loaded machine takes (the page's
    // loads go through the stand-in, which on a busy machine takes seconds).
    bool until(const std::function<bool()> &done);
    // Waits for the page's reload and type lookups after an action.
    bool settled(DesktopSettingsScreenState *page);
    bool shows(const QString &objectName);
    QString textOf(const QString &objectName);

    QmlHarness h{QmlHarness::Engine::Program};
    SnackRecorder snacks;
};

} // namespace zuvo::test
