/*
 * Makes and checks three-part RS256 tokens with a single RSA key. The constructor loads or
 * generates that key and derives the key ID from it; sign puts the ID in the header, verify
 * demands it there, and jwks publishes it beside the public numbers. Both directions use the same
 * unpadded base64url form. The key and its ID stay fixed after construction, and the signer owns
 * the key until its destructor frees it.
 */
#include "token_signer.h"

#include "json_limits.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/sha.h>
#include <stdexcept>

namespace zuvo::userpool {

namespace {
std::string base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

// Returns nullopt on a character outside the URL alphabet; without the abort flag Qt would skip
// such characters and decode the rest. Missing padding is accepted, as base64Url leaves it off.
std::optional<QByteArray> fromBase64Url(const std::string &text)
{
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text),
                                                        QByteArray::Base64UrlEncoding |
                                                            QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

// Gives the number as big-endian bytes without leading zeros, the form a JWK needs: an exponent of
// 65537 becomes the bytes 01 00 01, which jwks shows as "AQAB".
QByteArray bigBytes(EVP_PKEY *key, const char *name)
{
    // Starting from null makes OpenSSL allocate the number, so it has to be freed here.
    BIGNUM *value = nullptr;
    if (!EVP_PKEY_get_bn_param(key, name, &value))
        throw std::runtime_error("cannot read the signing key");
    QByteArray out(BN_num_bytes(value), Qt::Uninitialized);
    BN_bn2bin(value, reinterpret_cast<unsigned char *>(out.data()));
    BN_free(value);
    return out;
}

// Returns null both when the file cannot be opened and when it holds no readable PEM key; the
// constructor then generates one. The caller owns the result.
EVP_PKEY *loadKey(const std::string &path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray pem = file.readAll();
    // The BIO reads straight from pem's memory without copying, so pem must outlive it.
    BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
    EVP_PKEY *key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    return key;
}

void saveKey(EVP_PKEY *key, const std::string &path)
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    char *data = nullptr;
    // data points into the BIO's own buffer, so the BIO is freed only after the file is written.
    const long size = BIO_get_mem_data(bio, &data);
    // QSaveFile writes to a temporary file and replaces the target on commit, so an interrupted
    // save leaves an earlier key file whole. Permissions are narrowed before the key is written.
    QSaveFile file(QString::fromStdString(path));
    if (file.open(QIODevice::WriteOnly)) {
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        file.write(data, size);
        file.commit();
    }
    BIO_free(bio);
}
} // namespace

TokenSigner::TokenSigner(const std::string &keyFile)
{
    if (!keyFile.empty())
        m_key = loadKey(keyFile);
    if (!m_key) {
        m_key = EVP_RSA_gen(2048);
        if (!m_key)
            throw std::runtime_error("cannot make a signing key");
        if (!keyFile.empty())
            saveKey(m_key, keyFile);
    }
    unsigned char digest[SHA256_DIGEST_LENGTH];
    const QByteArray modulus = bigBytes(m_key, OSSL_PKEY_PARAM_RSA_N);
    SHA256(reinterpret_cast<const unsigned char *>(modulus.constData()), size_t(modulus.size()), digest);
    // The ID is the first 12 bytes of the modulus's SHA-256, 16 characters in base64url. It
    // depends on the key alone, so a key reloaded from its file gets the same ID.
    m_kid = base64Url(QByteArray(reinterpret_cast<const char *>(digest), 12));
}

TokenSigner::~TokenSigner()
{
    EVP_PKEY_free(m_key);
}

std::string TokenSigner::sign(const Json &claims) const
{
    const Json header{{"kid", m_kid}, {"alg", "RS256"}};
    const std::string input = base64Url(QByteArray::fromStdString(header.dump())) + '.' +
                              base64Url(QByteArray::fromStdString(claims.dump()));
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    size_t length = 0;
    QByteArray signature;
    // The call with a null buffer only asks for the room needed, 256 bytes for a 2048-bit key; the
    // later call signs and sets the length used. If setup or the size query fails, the signature
    // stays empty and sign throws.
    if (EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, m_key) == 1 &&
        EVP_DigestSign(ctx, nullptr, &length, reinterpret_cast<const unsigned char *>(input.data()),
                       input.size()) == 1) {
        signature.resize(qsizetype(length));
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char *>(signature.data()), &length,
                       reinterpret_cast<const unsigned char *>(input.data()), input.size());
        signature.resize(qsizetype(length));
    }
    EVP_MD_CTX_free(ctx);
    if (signature.isEmpty())
        throw std::runtime_error("signing failed");
    return input + '.' + base64Url(signature);
}

std::optional<Json> TokenSigner::verify(const std::string &jwt) const
{
    const size_t first = jwt.find('.');
    // A missing first dot is carried on as npos, so one test covers both dots. For "a.b.c", first
    // is 1 and second is 3, and a third dot is refused.
    const size_t second = first == std::string::npos ? first : jwt.find('.', first + 1);
    if (second == std::string::npos || jwt.find('.', second + 1) != std::string::npos)
        return std::nullopt;
    const auto header = fromBase64Url(jwt.substr(0, first));
    const auto payload = fromBase64Url(jwt.substr(first + 1, second - first - 1));
    const auto signature = fromBase64Url(jwt.substr(second + 1));
    if (!header || !payload || !signature)
        return std::nullopt;
    // The header is measured before it is parsed, as nothing has vouched for it yet; an empty
    // answer means it is within the limits.
    if (!standin::jsonLimitBreach(header->toStdString(), standin::JsonLimits{16 * 1024, 8, 100, 100, 1000})
             .empty())
        return std::nullopt;
    try {
        const Json head = Json::parse(header->toStdString());
        // The algorithm is fixed here rather than taken from the token, and a token naming another
        // key stops before any RSA work. A field of the wrong type throws and is refused below.
        if (!head.is_object() || head.value("alg", "") != "RS256" || head.value("kid", "") != m_kid)
            return std::nullopt;
    } catch (const std::exception &) {
        return std::nullopt;
    }
    EVP_MD_CTX *ctx = EVP_MD_CTX_new();
    const bool valid = EVP_DigestVerifyInit(ctx, nullptr, EVP_sha256(), nullptr, m_key) == 1 &&
                       EVP_DigestVerify(ctx, reinterpret_cast<const unsigned char *>(signature->constData()),
                                        size_t(signature->size()),
                                        reinterpret_cast<const unsigned char *>(jwt.data()), second) == 1;
    EVP_MD_CTX_free(ctx);
    if (!valid)
        return std::nullopt;
    try {
        // The claims are parsed only after the signature holds; a payload such as an array is
        // still refused.
        Json claims = Json::parse(payload->toStdString());
        return claims.is_object() ? std::optional<Json>(claims) : std::nullopt;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

Json TokenSigner::jwks() const
{
    return Json{{"keys", Json::array({{{"alg", "RS256"},
                                       {"e", base64Url(bigBytes(m_key, OSSL_PKEY_PARAM_RSA_E))},
                                       {"kid", m_kid},
                                       {"kty", "RSA"},
                                       {"n", base64Url(bigBytes(m_key, OSSL_PKEY_PARAM_RSA_N))},
                                       {"use", "sig"}}})}};
}

} // namespace zuvo::userpool
