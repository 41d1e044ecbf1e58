/*
 * Hashes a PKCE verifier and writes bytes as URL-safe Base64 without padding.
 */
#include "services/auth/pkce.h"

#include <openssl/sha.h>

namespace zuvo::pkce {

QString base64UrlNoPad(const QByteArray &bytes)
{
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString s256Challenge(const QString &verifier)
{
    const QByteArray ascii = verifier.toLatin1();
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char *>(ascii.constData()), size_t(ascii.size()), digest);
    // The digest is passed as raw bytes, not hex: 32 bytes give a challenge of 43 characters.
    return base64UrlNoPad(QByteArray(reinterpret_cast<const char *>(digest), SHA256_DIGEST_LENGTH));
}

} // namespace zuvo::pkce
