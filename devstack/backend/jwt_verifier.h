#pragma once
// Checks bearer tokens of the user pool: RS256 signature against the pool's published keys (fetched
// from its JWKS address, again when an unknown key id appears, at most once a minute), the expiry,
// the issuer, and the client: an access token ("token_use" "access") names it in "client_id" and
// the user in "username"; an ID token ("token_use" "id") in "aud", with the e-mail in "email",
// which counts only when "email_verified" is true.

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
    JwtVerifier(std::string jwksUrl, std::string issuer, std::string clientId);
    ~JwtVerifier();

    // The identity in a valid token; nullopt (with the reason) when it is not valid.
    std::optional<Identity> verify(const std::string &token, std::string *reason) const;

    // Test and offline use: keys given directly as a JWKS document.
    void setKeys(const nlohmann::json &jwks) const;

private:
    // Fetches the key set unless it was fetched within the last minute; true when `kid` is known after.
    bool refresh(const std::string &kid) const;
    struct Key;
    std::string m_url, m_issuer, m_clientId;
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
