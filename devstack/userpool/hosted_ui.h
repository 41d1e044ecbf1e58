#pragma once
// The hosted sign-in page: /oauth2/authorize checks the client, the redirect address, the state and
// the S256 challenge, then approves the configured user of the provider (or asks for one in a small
// form) and sends the browser back with a one-time code; /oauth2/token trades that code for tokens
// when the code verifier matches (the ID token carrying the request's nonce), and renews ID tokens
// with the refresh token. The OpenID discovery document names these addresses.

#include "pool_settings.h"
#include "pool_store.h"
#include "pool_tokens.h"

#include <httplib.h>

namespace zuvo::userpool {

class HostedUi
{
public:
    HostedUi(PoolStore &store, PoolTokens &tokens, const PoolSettings &settings);

    void authorize(const httplib::Request &request, httplib::Response &response);
    void approve(const httplib::Request &request, httplib::Response &response); // the form's answer
    void token(const httplib::Request &request, httplib::Response &response);
    // The discovery document for the pool's issuer, whose page and keys are served at `baseUrl`.
    Json discovery(const std::string &baseUrl) const;

private:
    struct Grant
    {
        std::string sub;
        std::string redirectUri;
        std::string challenge;
        qint64 expiresAt = 0;
        std::string nonce; // echoed in the ID token
    };
    struct AuthorizeRequest
    {
        std::string redirectUri, state, challenge, provider, nonce;
    };

    // Checks what /oauth2/authorize was given; answers the page itself when the redirect address
    // cannot be trusted, or the browser back with an error; nullopt then.
    std::optional<AuthorizeRequest> checkRequest(const httplib::Params &params,
                                                 httplib::Response &response) const;
    void sendBack(const AuthorizeRequest &request, const HostedUser &who, httplib::Response &response);
    PoolUser &federatedUser(const std::string &provider, const HostedUser &who);

    PoolStore &m_store;
    PoolTokens &m_tokens;
    const PoolSettings &m_settings;
    std::map<std::string, Grant> m_grants; // by code
};

} // namespace zuvo::userpool
