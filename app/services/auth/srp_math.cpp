/*
 * Supplies the numbers, hashes and text formats of the password-verifier sign-in. padHex fixes the
 * byte form of a number, hexHash digests those bytes and fromHex reads the digest back as a
 * number, which is how k, u and x are made. derivedKey then shrinks the premaster secret to a
 * short key, and claimSignature signs the challenge with it. Both sides of an exchange must agree
 * on each byte, so a change in padding or order makes the signatures differ.
 */
#include "services/auth/srp_math.h"

#include "utils/tally_dates.h"

#include <QLocale>
#include <QStringList>
#include <cctype>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace zuvo {

namespace {
QByteArray hmacSha256(const QByteArray &key, const QByteArray &message)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.constData(), int(key.size()),
              reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size()), out,
              &length))
        throw SrpError("HMAC failed");
    return QByteArray(reinterpret_cast<const char *>(out), int(length));
}

// The digits are checked first because QByteArray::fromHex skips invalid characters and would
// quietly return other bytes.
QByteArray hexBytes(const QByteArray &hex)
{
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            throw SrpError("Not a hexadecimal number");
    return QByteArray::fromHex(hex);
}
} // namespace

SrpMath::Big SrpMath::newBig()
{
    Big out(BN_new());
    if (!out)
        throw SrpError("Out of memory");
    return out;
}

SrpMath::Ctx SrpMath::newCtx()
{
    Ctx out(BN_CTX_new());
    if (!out)
        throw SrpError("Out of memory");
    return out;
}

const BIGNUM &SrpMath::N()
{
    static const Big prime(BN_get_rfc3526_prime_3072(nullptr));
    return *prime;
}

const BIGNUM &SrpMath::g()
{
    static const Big two = [] {
        Big b = newBig();
        BN_set_word(b.get(), 2);
        return b;
    }();
    return *two;
}

const BIGNUM &SrpMath::k()
{
    // Computed on first use and kept, since N and g are fixed.
    static const Big multiplier = fromHex(hexHash(padHex(N()) + padHex(g())));
    return *multiplier;
}

// Accepts 1 to 2048 digits, which is up to 8192 bits. A sign or "0x" prefix is refused by the
// digit check, so the result is never negative.
SrpMath::Big SrpMath::fromHex(const QByteArray &hex)
{
    if (hex.isEmpty() || hex.size() > 2048)
        throw SrpError("Not a hexadecimal number");
    for (char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            throw SrpError("Not a hexadecimal number");
    BIGNUM *raw = nullptr;
    if (!BN_hex2bn(&raw, hex.constData()))
        throw SrpError("Not a hexadecimal number");
    return Big(raw);
}

QByteArray SrpMath::toHex(const BIGNUM &value)
{
    char *raw = BN_bn2hex(&value);
    if (!raw)
        throw SrpError("Out of memory");
    QByteArray out(raw);
    OPENSSL_free(raw);
    out = out.toLower();
    if (out == "0")
        return out;
    // BN_bn2hex writes whole bytes, so 15 arrives as "0F" and leaves as "f". Zero has returned
    // above, otherwise this loop would strip it to nothing.
    while (out.startsWith('0'))
        out.remove(0, 1);
    return out;
}

// Gives whole bytes whose top bit is clear, as a signed big-endian number would be written: 15
// becomes "0f", 127 stays "7f" and 128 becomes "0080". Hashing the shorter form would give a
// different result for about half of all numbers.
QByteArray SrpMath::padHex(const BIGNUM &value)
{
    QByteArray hex = toHex(value);
    if (hex.size() % 2 == 1)
        hex.prepend('0');
    else if (QByteArray("89abcdef").contains(hex.at(0)))
        hex.prepend("00");
    return hex;
}

QByteArray SrpMath::hash(const QByteArray &bytes)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char *>(bytes.constData()), size_t(bytes.size()), digest);
    return QByteArray(reinterpret_cast<const char *>(digest), SHA256_DIGEST_LENGTH).toHex();
}

QByteArray SrpMath::hexHash(const QByteArray &hex)
{
    return hash(hexBytes(hex));
}

SrpMath::Big SrpMath::random(int bytes)
{
    QByteArray buffer(bytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(buffer.data()), bytes) != 1)
        throw SrpError("No secure random source");
    Big out(BN_bin2bn(reinterpret_cast<const unsigned char *>(buffer.constData()), bytes, nullptr));
    // BN_bin2bn has made its own copy, so the raw secret is wiped from the buffer, before the null
    // check so that a failure is covered too.
    OPENSSL_cleanse(buffer.data(), size_t(buffer.size()));
    if (!out)
        throw SrpError("Out of memory");
    return out;
}

bool SrpMath::isZeroModN(const BIGNUM &value)
{
    const Ctx ctx = newCtx();
    const Big rest = newBig();
    BN_mod(rest.get(), &value, &N(), ctx.get());
    return BN_is_zero(rest.get());
}

SrpMath::Big SrpMath::computeU(const BIGNUM &largeA, const BIGNUM &largeB)
{
    return fromHex(hexHash(padHex(largeA) + padHex(largeB)));
}

SrpMath::Big SrpMath::computeX(const BIGNUM &salt, const QString &poolName, const QString &userId,
                               const QString &password)
{
    QByteArray secret = (poolName + userId + QLatin1Char(':') + password).toUtf8();
    const QByteArray inner = hash(secret);
    // The joined text contains the password and is wiped once hashed.
    OPENSSL_cleanse(secret.data(), size_t(secret.size()));
    // The inner digest keeps its leading zeros because it is joined as 64 hex digits and not
    // turned into a number first.
    return fromHex(hexHash(padHex(salt) + inner));
}

QByteArray SrpMath::derivedKey(const BIGNUM &premaster, const BIGNUM &u)
{
    // This is HKDF with u as the salt and the premaster as the key material. One block of 32 bytes
    // covers the 16 needed, so the expansion is a single HMAC whose message ends in the counter
    // byte 1.
    const QByteArray prk = hmacSha256(hexBytes(padHex(u)), hexBytes(padHex(premaster)));
    QByteArray info("Caldera Derived Key");
    info.append('\x01');
    return hmacSha256(prk, info).left(16);
}

QByteArray SrpMath::claimSignature(const QByteArray &key, const QString &poolName, const QString &userId,
                                   const QByteArray &secretBlockBase64, const QString &timestamp)
{
    const auto block =
        QByteArray::fromBase64Encoding(secretBlockBase64, QByteArray::AbortOnBase64DecodingErrors);
    if (!block)
        throw SrpError("The secret block is not Base64");
    // The block is signed as decoded bytes, not as the Base64 text it arrived in.
    QByteArray message = poolName.toUtf8() + userId.toUtf8() + *block + timestamp.toUtf8();
    return hmacSha256(key, message).toBase64();
}

// The day has no leading zero while the time fields have two digits, as in "Tue Mar 4 09:05:07 UTC
// 2025". The names do not depend on the user's locale for the weekday, which is indexed from
// Monday as 1.
QString SrpMath::timestamp(const QDateTime &when)
{
    static const char *days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    const QDateTime utc = when.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    return QStringLiteral("%1 %2 %3 %4:%5:%6 UTC %7")
        .arg(QLatin1String(days[d.dayOfWeek() - 1]), tally_dates::monthAbbreviation(d.month()))
        .arg(d.day())
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(d.year());
}

bool SrpMath::isTimestamp(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 6 || parts.at(4) != QLatin1String("UTC"))
        return false;
    const QDateTime parsed = QLocale::c().toDateTime(parts.mid(0, 4).join(' ') + ' ' + parts.at(5),
                                                     QStringLiteral("ddd MMM d HH:mm:ss yyyy"));
    // Writing the parsed time out again and comparing rejects other spellings of the same moment,
    // such as a day written "04".
    return parsed.isValid() && timestamp(QDateTime(parsed.date(), parsed.time(), Qt::UTC)) == text;
}

QString SrpMath::poolName(const QString &poolId)
{
    // Takes what follows the first underscore, so "region_Abc" gives "Abc"; an ID without one is
    // used whole.
    const qsizetype underscore = poolId.indexOf(QLatin1Char('_'));
    return underscore < 0 ? poolId : poolId.mid(underscore + 1);
}

} // namespace zuvo
