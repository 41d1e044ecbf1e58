/*
 * Makes a throwaway RSA key, publishes its public half as a key set and signs tokens with the
 * private half. The same key id goes into the key set and the default token header, which is how a
 * verifier pairs them. A token is built from a header and claims, and both can be altered before
 * signing.
 */
#include "support/token_minter.h"

#include "utils/json.h"

#include <QDateTime>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

namespace zuvo::test {

struct TokenMinter::Key
{
    // Owned here; freeing a null key does nothing.
    EVP_PKEY *pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

namespace {

QByteArray b64url(const QByteArray &bytes)
{
    // Token parts and key numbers use the URL alphabet without padding: the bytes 01 00 01 become
    // "AQAB".
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

QByteArray bnParam(EVP_PKEY *key, const char *name)
{
    // Starting from null makes OpenSSL allocate the number, so it must be freed below.
    BIGNUM *bn = nullptr;
    EVP_PKEY_get_bn_param(key, name, &bn);
    QByteArray out(BN_num_bytes(bn), '\0');
    BN_bn2bin(bn, reinterpret_cast<unsigned char *>(out.data()));
    BN_free(bn);
    return out;
}

} // namespace

TokenMinter::TokenMinter(QString kid) : m_key(std::make_unique<Key>()), m_kid(std::move(kid))
{
    m_key->pkey = EVP_RSA_gen(2048);
}

// Defined here because the unique_ptr needs the complete Key type to delete it.
TokenMinter::~TokenMinter() = default;

QByteArray TokenMinter::jwks() const
{
    const Json doc = {
        {"keys", Json::array({{{"kty", "RSA"},
                               {"kid", m_kid.toStdString()},
                               {"alg", "RS256"},
                               {"use", "sig"},
                               {"n", b64url(bnParam(m_key->pkey, OSSL_PKEY_PARAM_RSA_N)).toStdString()},
                               {"e", b64url(bnParam(m_key->pkey, OSSL_PKEY_PARAM_RSA_E)).toStdString()}}})}};
    return json::dump(doc);
}

Json TokenMinter::header() const
{
    return Json{{"alg", "RS256"}, {"kid", m_kid.toStdString()}, {"typ", "JWT"}};
}

Json TokenMinter::idClaims(const QString &email, qint64 expiresInSeconds)
{
    // One clock reading serves both times: with -60, exp falls exactly a minute before iat.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    return Json{{"sub", "sub-" + email.toStdString()},
                {"email", email.toStdString()},
                {"email_verified", true},
                {"iss", kIssuer},
                {"aud", kClientId},
                {"token_use", "id"},
                {"iat", now},
                {"exp", now + expiresInSeconds}};
}

QString TokenMinter::token(const QString &email, qint64 expiresInSeconds) const
{
    return sign(header(), idClaims(email, expiresInSeconds));
}

// Always signs with RSA and SHA-256, whatever alg the given header claims.
QString TokenMinter::sign(const Json &header, const Json &claims) const
{
    const QByteArray signingInput = b64url(json::dump(header)) + '.' + b64url(json::dump(claims));
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    size_t length = 0;
    EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, m_key->pkey);
    // With no output buffer this call only reports the largest signature size; the second call
    // signs and sets the real length, hence the resize.
    EVP_DigestSign(ctx, nullptr, &length, reinterpret_cast<const unsigned char *>(signingInput.data()),
                   size_t(signingInput.size()));
    QByteArray signature(qsizetype(length), '\0');
    EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(signature.data()), &length,
                   reinterpret_cast<const unsigned char *>(signingInput.data()), size_t(signingInput.size()));
    EVP_MD_CTX_free(ctx);
    signature.resize(qsizetype(length));
    return QString::fromLatin1(signingInput + '.' + b64url(signature));
}

} // namespace zuvo::test
