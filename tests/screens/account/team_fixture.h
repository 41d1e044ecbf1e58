#pragma once
// The workspace screens over the backend stand-in: workspaces and members written straight into
// the test database, the app calling as a signed-in user with a test-signed token, every snack bar
// recorded, and the stand-in's log read to tell which methods it answered.

#include "models/account/account_membership.h"
#include "support/backend_process.h"
#include "support/qml_harness.h"
#include "support/scripted_http_server.h"
#include "support/snack_recorder.h"
#include "support/token_minter.h"
#include "utils/json.h"

#include <QQuickItem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace zuvo::test {

class TeamScreenTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // An address of this test alone.
    QString email(const char *local) const;
    // A new workspace with its owner; returns its id.
    QString workspace(const QString &name, const QString &ownerEmail);
    // A member row; `permissions` as stored (JSON text), `inviteStatus` the invitation e-mail outcome.
    void member(const QString &account, const QString &email, const QString &role,
                const QString &status = QStringLiteral("active"),
                const QString &permissions = QStringLiteral("{}"),
                const QString &inviteStatus = QStringLiteral("not_sent"));
    void exec(const QString &sql, const std::vector<QString> &params);
    // The stored row of a member: {role, status, permissions}, or null.
    Json row(const QString &account, const QString &email);
    QString accountName(const QString &account);

    // The app calls as `email`; with an account, that workspace is loaded and selected.
    void signInAs(const QString &email, const QString &account = {});
    // How often the stand-in answered `method` for this test's users so far; first waits until a fresh
    // sentinel call shows in its log, so nothing sent before is still on its way.
    int served(const QString &method);

    // Loads a screen document (imports added) with its properties.
    QQuickItem *open(const QByteArray &qml, const QVariantMap &properties = {});
    // The named item inside `within` (the whole window when null).
    QQuickItem *find(const QString &objectName, QQuickItem *within = nullptr) const;
    // A visible item, or an open dialog, of that name.
    bool shows(const QString &objectName, QQuickItem *within = nullptr) const;
    // Emits the button's clicked(), as a tap does.
    void press(const QString &objectName, QQuickItem *within = nullptr);
    void until(const std::function<bool()> &done, const char *what);

    QmlHarness h{QmlHarness::Engine::Program};
    std::unique_ptr<SnackRecorder> snacks;
    QString suffix;

    static inline std::unique_ptr<TokenMinter> minter;
    static inline std::unique_ptr<ScriptedHttpServer> jwks;
    static inline std::unique_ptr<BackendProcess> backend;
    static inline QString skipReason;
};

} // namespace zuvo::test
