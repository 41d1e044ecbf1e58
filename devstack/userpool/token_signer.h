#pragma once
// Signs the pool's tokens as RS256 JWTs with one RSA key, publishes the key set and checks tokens
// it signed. The key is kept in a file when one is given, so tokens outlive a restart.

#include "utils/json.h"

#include <memory>
#include <optional>
#include <string>

struct evp_pkey_st;

namespace zuvo::userpool {

class TokenSigner
{
public:
    // Loads the key from keyFile, or makes one (and saves it there, readable by the owner only).
    explicit TokenSigner(const std::string &keyFile = {});
    ~TokenSigner();

    std::string sign(const Json &claims) const;
    // The claims of a token this signer made whose signature holds; expiry is the caller's.
    std::optional<Json> verify(const std::string &jwt) const;
    Json jwks() const;
    const std::string &keyId() const { return m_kid; }

private:
    evp_pkey_st *m_key = nullptr;
    std::string m_kid;
};

} // namespace zuvo::userpool
