#pragma once
// Checks bearer tokens of the user pool: RS256 signature against the pool's published keys (fetched
// from its JWKS address, again when an unknown key id appears) and the expiry.

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <mutex>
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
    explicit JwtVerifier(std::string jwksUrl);
    ~JwtVerifier();

    // The identity in a valid token; nullopt (with the reason) when it is not valid.
    std::optional<Identity> verify(const std::string &token, std::string *reason) const;

    // Test and offline use: keys given directly as a JWKS document.
    void setKeys(const nlohmann::json &jwks) const;

private:
    bool refresh() const;
    struct Key;
    std::string m_url;
    mutable std::mutex m_mutex;
    mutable std::map<std::string, std::shared_ptr<Key>> m_keys;
};

std::string base64UrlDecode(const std::string &text);
// Trimmed and lower-cased, the way e-mails are compared.
std::string lowerTrim(std::string text);

} // namespace backend
