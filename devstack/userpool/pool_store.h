#pragma once
// Everything the pool remembers: users with their attributes, password verifiers and confirmed
// flag, the codes it sent, and the sign-in sessions behind its refresh tokens. Saved to the state
// folder after every change when one is given (verifiers and token digests only, never a password
// or a token). Callers hold `mutex` for a whole operation.

#include "utils/json.h"

#include <QtGlobal>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace zuvo::userpool {

// Wrong passwords in a row, and the lock they earned.
struct PasswordTries
{
    int failures = 0;
    qint64 lockedUntil = 0; // no sign-in before this second
};

struct PoolUser
{
    std::string sub;
    std::string username;             // the e-mail for a password user, "Google_<n>" for a hosted one
    std::string provider;             // empty for a password user
    Json attributes = Json::object(); // name -> text, in the order they were set
    std::string saltHex;
    std::string verifierHex;
    bool confirmed = false;
    PasswordTries tries;
};

struct IssuedCode
{
    std::string code;
    qint64 expiresAt = 0;
    int failures = 0;
};

struct PoolSession
{
    std::string sub;
    std::string originJti;
    qint64 authTime = 0;
};

class PoolStore
{
public:
    explicit PoolStore(std::string stateDir);

    std::mutex mutex;

    PoolUser *find(const std::string &usernameOrSub); // e-mails compared case-insensitively
    PoolUser &add(PoolUser user);

    std::map<std::string, IssuedCode> confirmationCodes;  // by sub
    std::map<std::string, IssuedCode> resetCodes;         // by sub
    std::map<std::string, std::vector<qint64>> codeSends; // by sub: when codes went out

    std::map<std::string, PoolSession> sessions; // by digest of the refresh token
    std::set<std::string> revokedOrigins;        // sign-in sessions ended by a global sign-out

    void save() const;

private:
    void load();
    std::string m_file;
    std::deque<PoolUser> m_users; // references stay valid as users are added
};

} // namespace zuvo::userpool
