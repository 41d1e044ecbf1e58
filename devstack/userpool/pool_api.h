#pragma once
// The pool's JSON API: one operation per "X-Amz-Target", answering {status, body}.

#include "pool_settings.h"
#include "pool_store.h"
#include "pool_tokens.h"
#include "srp_server.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>

namespace zuvo::userpool {

class PoolApi
{
public:
    PoolApi(PoolStore &store, PoolTokens &tokens, const PoolSettings &settings);

    // operation: the target's last part ("InitiateAuth"); client: the caller's address. Holds the
    // store's lock while it runs.
    std::pair<int, Json> handle(const std::string &operation, const Json &body,
                                const std::string &client = {});

    // For --seed-user: a confirmed password user.
    void seedUser(const std::string &email, const std::string &password, const std::string &name);

private:
    struct Challenge
    {
        std::string sub; // empty: a stand-in challenge for a user who does not exist
        std::string username;
        std::string largeAHex;
        std::unique_ptr<SrpServer> server;
        qint64 expiresAt = 0;
        quint64 serial = 0;      // the order challenges were made in
        std::string client;      // the address that asked for it
        std::string pretendName; // the name asked for, on a stand-in challenge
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
    Json changePassword(const Json &body);
    Json revokeToken(const Json &body);

    void checkClient(const Json &body) const;
    // Sign-in starts per user and per caller address within a sliding minute.
    void throttle(const std::string &username);
    void keepChallenge(std::string block, Challenge challenge);
    // Past `cap` challenges in the scope, the oldest of the sender holding the most there goes.
    void makeRoom(const std::function<bool(const Challenge &)> &inScope, size_t cap);
    PasswordTries &pretendTries(const std::string &name);
    // What a user who does not exist is answered, alike to a known one.
    Json pretendChallenge(const std::string &username, const std::string &largeA);
    Json pretendDelivery(const std::string &username);
    std::string pretendHex(const std::string &purpose, const std::string &username, int bytes) const;
    // The password user the body names; nullptr for an unknown one when existence errors are prevented.
    PoolUser *knownUser(const Json &body);
    Json sendCode(std::map<std::string, IssuedCode> &codes, const PoolUser &user, qint64 lifetime);
    void takeCode(std::map<std::string, IssuedCode> &codes, const PoolUser &user, const std::string &code);
    void setPassword(PoolUser &user, const std::string &password);
    // Counts a wrong password; past the allowed attempts the user is locked for a doubling while.
    static void countFailure(PasswordTries &tries, qint64 now);

    PoolStore &m_store;
    PoolTokens &m_tokens;
    const PoolSettings &m_settings;
    std::map<std::string, Challenge> m_challenges;             // by secret block
    std::map<std::string, std::deque<qint64>> m_starts;        // sign-in starts by "user:" / "addr:" key
    std::map<std::string, std::vector<qint64>> m_pretendSends; // codes "sent" to unknown users
    std::map<std::string, PasswordTries> m_pretendTries;       // wrong answers for unknown names
    std::string m_client;                                      // the address of the call being handled
    quint64 m_serial = 0;
    std::string m_pretendKey;
};

} // namespace zuvo::userpool
