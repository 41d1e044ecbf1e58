#pragma once
// The pool's JSON API: one operation per "X-Amz-Target", answering {status, body}.

#include "pool_settings.h"
#include "pool_store.h"
#include "pool_tokens.h"
#include "srp_server.h"

#include <map>
#include <memory>

namespace zuvo::userpool {

class PoolApi
{
public:
    PoolApi(PoolStore &store, PoolTokens &tokens, const PoolSettings &settings);

    // operation: the target's last part ("InitiateAuth"). Holds the store's lock while it runs.
    std::pair<int, Json> handle(const std::string &operation, const Json &body);

    // For --seed-user: a confirmed password user.
    void seedUser(const std::string &email, const std::string &password, const std::string &name);

private:
    struct Challenge
    {
        std::string sub;
        std::string largeAHex;
        std::unique_ptr<SrpServer> server;
        qint64 expiresAt = 0;
    };

    Json initiateAuth(const Json &body);
    Json respondToAuthChallenge(const Json &body);
    Json signUp(const Json &body);
    Json confirmSignUp(const Json &body);
    Json resendConfirmationCode(const Json &body);
    Json forgotPassword(const Json &body);
    Json confirmForgotPassword(const Json &body);
    Json globalSignOut(const Json &body);
    Json getUser(const Json &body);

    void checkClient(const Json &body) const;
    PoolUser &existingUser(const Json &body);
    Json sendCode(std::map<std::string, IssuedCode> &codes, const PoolUser &user, qint64 lifetime);
    void takeCode(std::map<std::string, IssuedCode> &codes, const PoolUser &user, const std::string &code);
    void setPassword(PoolUser &user, const std::string &password);

    PoolStore &m_store;
    PoolTokens &m_tokens;
    const PoolSettings &m_settings;
    std::map<std::string, Challenge> m_challenges; // by secret block
};

} // namespace zuvo::userpool
