#include "jwt_verifier.h"

#include "json_limits.h"

#include <algorithm>
#include <chrono>
#include <httplib.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

namespace backend {

struct JwtVerifier::Key
{
    EVP_PKEY *pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

std::string base64UrlDecode(const std::string &text)
{
    std::string s = text;
    std::replace(s.begin(), s.end(), '-', '+');
    std::replace(s.begin(), s.end(), '_', '/');
    while (s.size() % 4)
        s.push_back('=');
    std::string out(s.size() / 4 * 3, '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char *>(out.data()),
                                  reinterpret_cast<const unsigned char *>(s.data()), int(s.size()));
    if (n < 0)
        return {};
    size_t pad = 0;
    for (auto it = s.rbegin(); it != s.rend() && *it == '='; ++it)
        ++pad;
    out.resize(size_t(n) - pad);
    return out;
}

namespace {

EVP_PKEY *rsaKey(const std::string &n64, const std::string &e64)
{
    const std::string n = base64UrlDecode(n64), e = base64UrlDecode(e64);
    if (n.empty() || e.empty())
        return nullptr;
    BIGNUM *bn = BN_bin2bn(reinterpret_cast<const unsigned char *>(n.data()), int(n.size()), nullptr);
    BIGNUM *be = BN_bin2bn(reinterpret_cast<const unsigned char *>(e.data()), int(e.size()), nullptr);
    OSSL_PARAM_BLD *bld = OSSL_PARAM_BLD_new();
    OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_N, bn);
    OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_E, be);
    OSSL_PARAM *params = OSSL_PARAM_BLD_to_param(bld);
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    EVP_PKEY *key = nullptr;
    if (ctx && EVP_PKEY_fromdata_init(ctx) > 0)
        EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_PUBLIC_KEY, params);
    EVP_PKEY_CTX_free(ctx);
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(bld);
    BN_free(bn);
    BN_free(be);
    return key;
}

bool verifySignature(EVP_PKEY *key, const std::string &signedPart, const std::string &signature)
{
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    bool ok =
        EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, key) == 1 &&
        EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char *>(signature.data()), signature.size(),
                         reinterpret_cast<const unsigned char *>(signedPart.data()), signedPart.size()) == 1;
    EVP_MD_CTX_free(ctx);
    return ok;
}

} // namespace

std::string lowerTrim(std::string s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    const auto e = s.find_last_not_of(" \t\r\n");
    s = b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

JwtVerifier::JwtVerifier(std::string jwksUrl, std::string issuer, std::string clientId, std::string poolUrl)
    : m_url(std::move(jwksUrl)), m_issuer(std::move(issuer)), m_clientId(std::move(clientId)),
      m_poolUrl(std::move(poolUrl))
{
    if (m_poolUrl.empty()) {
        const auto scheme = m_issuer.find("://");
        m_poolUrl = m_issuer.substr(0, m_issuer.find('/', scheme == std::string::npos ? 0 : scheme + 3));
    }
    while (!m_poolUrl.empty() && m_poolUrl.back() == '/')
        m_poolUrl.pop_back();
}
JwtVerifier::~JwtVerifier() = default;

void JwtVerifier::setKeys(const nlohmann::json &jwks) const
{
    std::map<std::string, std::shared_ptr<Key>> keys;
    for (const auto &k : jwks.value("keys", nlohmann::json::array())) {
        if (k.value("kty", "") != "RSA")
            continue;
        auto key = std::make_shared<Key>();
        key->pkey = rsaKey(k.value("n", ""), k.value("e", ""));
        if (key->pkey)
            keys[k.value("kid", "")] = key;
    }
    std::lock_guard lock(m_mutex);
    m_keys = std::move(keys);
}

bool JwtVerifier::refresh(const std::string &kid) const
{
    if (m_url.empty())
        return false;
    const auto known = [&] {
        std::lock_guard lock(m_mutex);
        return m_keys.count(kid) > 0;
    };
    // Unknown key ids are the caller's to choose: they never make this server fetch more than
    // once a minute.
    std::lock_guard refreshing(m_refreshMutex);
    if (known()) // fetched by a call that came first
        return true;
    const auto now = std::chrono::steady_clock::now();
    // A failed fetch may be tried again sooner: the pool may still be starting.
    if (m_refreshed &&
        now - m_lastRefresh < (m_lastFetchOk ? std::chrono::seconds(60) : std::chrono::seconds(5)))
        return false;
    m_refreshed = true;
    m_lastRefresh = now;
    m_lastFetchOk = false;
    const auto slash = m_url.find('/', m_url.find("://") + 3);
    httplib::Client client(m_url.substr(0, slash));
    client.set_connection_timeout(5);
    auto res = client.Get(slash == std::string::npos ? "/" : m_url.substr(slash));
    if (!res || res->status != 200)
        return false;
    try {
        if (!standin::jsonLimitBreach(res->body).empty())
            return false;
        setKeys(nlohmann::json::parse(res->body));
        m_lastFetchOk = true;
    } catch (const std::exception &) {
        return false;
    }
    return known();
}

namespace {

// A member's text, or "" when it is absent or not a text.
std::string textClaim(const nlohmann::json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool namesClient(const nlohmann::json &claims, const char *key, const std::string &clientId)
{
    const auto it = claims.find(key);
    if (it == claims.end())
        return false;
    if (it->is_string())
        return it->get<std::string>() == clientId;
    if (it->is_array())
        for (const auto &v : *it)
            if (v.is_string() && v.get<std::string>() == clientId)
                return true;
    return false;
}

} // namespace

std::optional<Identity> JwtVerifier::verify(const std::string &token, std::string *reason) const
{
    auto fail = [&](const char *why) -> std::optional<Identity> {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    const auto d1 = token.find('.');
    const auto d2 = d1 == std::string::npos ? d1 : token.find('.', d1 + 1);
    if (d2 == std::string::npos)
        return fail("not a JWT");
    nlohmann::json header, claims;
    try {
        const std::string headerText = base64UrlDecode(token.substr(0, d1));
        const std::string claimsText = base64UrlDecode(token.substr(d1 + 1, d2 - d1 - 1));
        const standin::JsonLimits small{16 * 1024, 8, 100, 100, 1000};
        if (!standin::jsonLimitBreach(headerText, small).empty() ||
            !standin::jsonLimitBreach(claimsText, small).empty())
            return fail("unreadable token");
        header = nlohmann::json::parse(headerText);
        claims = nlohmann::json::parse(claimsText);
    } catch (const std::exception &) {
        return fail("unreadable token");
    }
    if (!header.is_object() || !claims.is_object() || textClaim(header, "alg") != "RS256")
        return fail("unsupported algorithm");
    const auto kidIt = header.find("kid");
    if (kidIt != header.end() && !kidIt->is_string())
        return fail("unreadable key id");
    const std::string kid = textClaim(header, "kid");
    std::shared_ptr<Key> key;
    {
        std::lock_guard lock(m_mutex);
        if (auto it = m_keys.find(kid); it != m_keys.end())
            key = it->second;
    }
    if (!key && refresh(kid)) {
        std::lock_guard lock(m_mutex);
        if (auto it = m_keys.find(kid); it != m_keys.end())
            key = it->second;
    }
    if (!key)
        return fail("unknown signing key");
    if (!verifySignature(key->pkey, token.substr(0, d2), base64UrlDecode(token.substr(d2 + 1))))
        return fail("bad signature");
    const auto exp = claims.find("exp");
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    if (exp == claims.end() || !exp->is_number() || exp->get<double>() <= double(now))
        return fail("token expired");
    if (textClaim(claims, "iss") != m_issuer)
        return fail("issued by another pool");
    const std::string use = textClaim(claims, "token_use");
    std::string email;
    if (use == "access") {
        if (!namesClient(claims, "client_id", m_clientId))
            return fail("issued to another client");
        const auto expiresAt = exp->get<double>();
        email = emailOfAccessToken(token, textClaim(claims, "jti"), expiresAt);
        if (email.empty())
            return fail("the pool does not know the token's user");
    } else if (use == "id") {
        if (!namesClient(claims, "aud", m_clientId))
            return fail("issued to another client");
        const auto verified = claims.find("email_verified");
        const bool isVerified =
            verified != claims.end() && ((verified->is_boolean() && verified->get<bool>()) ||
                                         (verified->is_string() && verified->get<std::string>() == "true"));
        if (!isVerified)
            return fail("e-mail not verified");
        email = textClaim(claims, "email");
    } else {
        return fail("not an access or ID token");
    }
    if (email.find('@') == std::string::npos)
        return fail("token names no e-mail");
    Identity id;
    id.email = lowerTrim(email);
    id.subject = textClaim(claims, "sub");
    return id;
}

std::string JwtVerifier::emailOfAccessToken(const std::string &token, const std::string &jti,
                                            double expiresAt) const
{
    const double now = double(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    const std::string key = jti.empty() ? token : jti;
    {
        std::lock_guard lock(m_emailMutex);
        if (auto it = m_emails.find(key); it != m_emails.end() && it->second.second > now)
            return it->second.first;
    }
    httplib::Client client(m_poolUrl);
    client.set_connection_timeout(5);
    client.set_read_timeout(10);
    const httplib::Headers headers{{"X-Amz-Target", "AWSCognitoIdentityProviderService.GetUser"}};
    const auto res = client.Post("/", headers, nlohmann::json{{"AccessToken", token}}.dump(),
                                 "application/x-amz-json-1.1");
    if (!res || res->status != 200 || !standin::jsonLimitBreach(res->body).empty())
        return {};
    std::string email;
    try {
        const auto user = nlohmann::json::parse(res->body);
        for (const auto &attribute : user.value("UserAttributes", nlohmann::json::array()))
            if (attribute.is_object() && textClaim(attribute, "Name") == "email")
                email = textClaim(attribute, "Value");
    } catch (const std::exception &) {
        return {};
    }
    if (email.empty())
        return {};
    std::lock_guard lock(m_emailMutex);
    // Expired entries go once the map grows, so it holds at most the tokens still alive.
    if (m_emails.size() > 10000)
        std::erase_if(m_emails, [now](const auto &entry) { return entry.second.second <= now; });
    m_emails[key] = {email, expiresAt};
    return email;
}

} // namespace backend
