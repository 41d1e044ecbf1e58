#pragma once
// Checks bearer tokens of the user pool: RS256 signature against the pool's published keys (fetched
// from its JWKS address, again when an unknown key id appears, at most once a minute), the expiry,
// the issuer, and the client: an access token ("token_use" "access") names it in "client_id"; an ID
// token ("token_use" "id") in "aud", with the e-mail in "email", which counts only when
// "email_verified" is true. An access token names the user only by "sub" and "username" (the pool's
// own user name, not an e-mail): its e-mail comes from the pool's record of the user (GetUser with
// that token, which also refuses a token the pool has revoked), kept until the token expires.

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace backend {

struct Identity
{
    std::string email; // trimmed, lower-case
    std::string subject;
};

class JwtVerifier
{
public:
    // `poolUrl` is the pool's API address; empty: the issuer's origin, as the pool's own is.
    JwtVerifier(std::string jwksUrl, std::string issuer, std::string clientId, std::string poolUrl = {});
    ~JwtVerifier();

    // The identity in a valid token; nullopt (with the reason) when it is not valid.
    std::optional<Identity> verify(const std::string &token, std::string *reason) const;

    // Test and offline use: keys given directly as a JWKS document.
    void setKeys(const nlohmann::json &jwks) const;

private:
    // Fetches the key set unless it was fetched within the last minute; true when `kid` is known after.
    bool refresh(const std::string &kid) const;
    // The e-mail the pool holds for the user of an access token; "" when the pool refuses it.
    std::string emailOfAccessToken(const std::string &token, const std::string &jti, double expiresAt) const;
    struct Key;
    std::string m_url, m_issuer, m_clientId, m_poolUrl;
    mutable std::mutex m_emailMutex;
    mutable std::map<std::string, std::pair<std::string, double>> m_emails; // by token id: e-mail, expiry
    mutable std::mutex m_mutex;
    mutable std::mutex m_refreshMutex;
    mutable std::chrono::steady_clock::time_point m_lastRefresh{};
    mutable bool m_refreshed = false;
    mutable bool m_lastFetchOk = false;
    mutable std::map<std::string, std::shared_ptr<Key>> m_keys;
};

std::string base64UrlDecode(const std::string &text);
// Trimmed and lower-cased, the way e-mails are compared.
std::string lowerTrim(std::string text);

} // namespace backend
