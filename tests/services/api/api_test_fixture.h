#pragma once
// Shared set-up of the client tests: a scripted server as the backend, a token script for the
// sign-in layer, and a fresh session seam per test.

#include "config/deployment_settings.h"
#include "platform/preferences_store.h"
#include "services/api/session_port.h"
#include "support/scripted_http_server.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace zuvo::test {

class ApiTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SessionPort::reset();
        DeploymentSettings::setOverride(settings::kBackendUrl, server.origin());
        SessionPort::instance().freshAccessToken = [this]() -> QCoro::Task<std::optional<QString>> {
            if (tokens.isEmpty())
                co_return std::nullopt;
            co_return tokens.size() == 1 ? tokens.first() : tokens.takeFirst();
        };
    }
    void TearDown() override { SessionPort::reset(); }

    void signIn(const QString &email = QStringLiteral("Asha@Example.com "),
                const QString &account = QStringLiteral("acc-1"))
    {
        tokens = {QStringLiteral("tok-1")};
        PreferencesStore::instance().setValue(QStringLiteral("user_data"),
                                              QStringLiteral("{\"email\":\"%1\"}").arg(email));
        if (!account.isEmpty())
            PreferencesStore::instance().setValue(QStringLiteral("selected_account_id"), account);
    }

    QByteArray lastBody() const
    {
        return server.requests().isEmpty() ? QByteArray() : server.requests().last().body;
    }

    ScriptedHttpServer server;
    QStringList tokens; // what the sign-in layer yields, one per lookup; the last one repeats
};

} // namespace zuvo::test
