#pragma once
// The pool's ID, access and refresh tokens for a user, and the check of an access token.

#include "pool_settings.h"
#include "pool_store.h"
#include "token_signer.h"

namespace zuvo::userpool {

class PoolTokens
{
public:
    PoolTokens(PoolStore &store, const TokenSigner &signer, const PoolSettings &settings);

    // {"AccessToken", "ExpiresIn", "IdToken", "TokenType"} plus "RefreshToken" for a new sign-in;
    // a renewal keeps the sign-in session of its refresh token. A hosted sign-in's `nonce` is
    // echoed in the ID token.
    Json issue(const PoolUser &user, const PoolSession *renewing = nullptr, const std::string &nonce = {});

    // The name the pool's tokens give a user: a pool that signs in by e-mail names a password user
    // by its `sub`, a federated one by "<Provider>_<id>".
    static const std::string &tokenUsername(const PoolUser &user);

    // The user of a valid, unexpired, unrevoked access token; throws NotAuthorizedException.
    PoolUser &userOfAccessToken(const std::string &accessToken);

    // The session behind a refresh token, or nullptr when it is unknown or revoked.
    const PoolSession *sessionOf(const std::string &refreshToken) const;

    static std::string digest(const std::string &text);
    static std::string randomToken(int bytes);
    // The pool's clock in seconds. Under test it stands still (freezeClock) and moves only by
    // advanceClock, so every time limit is checked exactly.
    static qint64 now();
    static void freezeClock();
    static void advanceClock(qint64 seconds);

private:
    PoolStore &m_store;
    const TokenSigner &m_signer;
    const PoolSettings &m_settings;
};

} // namespace zuvo::userpool
