#pragma once
// How this stand-in was started: the pool it plays and the hosted sign-in users it approves.

#include <QtGlobal>
#include <map>
#include <string>
#include <vector>

namespace zuvo::userpool {

struct HostedUser
{
    std::string email; // empty: the provider shares no address
    std::string name;
    std::string verified = "true"; // "true", "false" or "none" (no email_verified claim)
};

struct PoolSettings
{
    std::string poolId = "ap-south-1_ZuvoLocal";
    std::string clientId = "zuvo-local-client";
    std::string issuer; // set once the port is known
    qint64 tokenTtl = 3600;
    std::vector<std::string> redirectUris{"zuvolink://callback"};
    std::map<std::string, HostedUser> hostedUsers; // by identity provider
    std::string stateDir;
    // Unknown users answered like known ones by every sign-in, reset and code operation.
    bool preventUserExistenceErrors = false;
    bool testClock = false; // POST /_local/advance-clock moves the pool's clock (tests only)
};

} // namespace zuvo::userpool
