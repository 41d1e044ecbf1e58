#pragma once
// The user pool's secure-remote-password arithmetic (SRP-6a over the 3072-bit group of RFC 3526,
// g = 2, SHA-256), shared by the sign-in client and the local user-pool stand-in so both sides
// compute every value the same way.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <openssl/bn.h>
#include <stdexcept>

namespace zuvo {

class SrpError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class SrpMath
{
public:
    struct BigFree
    {
        void operator()(BIGNUM *bn) const { BN_clear_free(bn); }
    };
    using Big = std::unique_ptr<BIGNUM, BigFree>;
    struct CtxFree
    {
        void operator()(BN_CTX *ctx) const { BN_CTX_free(ctx); }
    };
    using Ctx = std::unique_ptr<BN_CTX, CtxFree>;

    static Big newBig(); // zero
    static Ctx newCtx();

    static const BIGNUM &N();
    static const BIGNUM &g();
    static const BIGNUM &k(); // H(pad(N) | pad(g))

    static Big fromHex(const QByteArray &hex);    // throws SrpError on anything but hex digits
    static QByteArray toHex(const BIGNUM &value); // lower case, no padding
    // Even length, with a leading "00" when the top bit is set, as the pool hashes numbers.
    static QByteArray padHex(const BIGNUM &value);
    static QByteArray hash(const QByteArray &bytes);  // SHA-256, lower-case hex
    static QByteArray hexHash(const QByteArray &hex); // SHA-256 of the bytes the hex spells
    static Big random(int bytes);
    static bool isZeroModN(const BIGNUM &value); // a public value that would let anyone pass

    static Big computeU(const BIGNUM &largeA, const BIGNUM &largeB);
    // x = H(pad(salt) | H(poolName | userId | ":" | password))
    static Big computeX(const BIGNUM &salt, const QString &poolName, const QString &userId,
                        const QString &password);
    // The 16-byte key from the premaster secret: HKDF-SHA256 with info "Caldera Derived Key".
    static QByteArray derivedKey(const BIGNUM &premaster, const BIGNUM &u);
    // Base64 of HMAC(key, poolName | userId | secret block | timestamp).
    static QByteArray claimSignature(const QByteArray &key, const QString &poolName, const QString &userId,
                                     const QByteArray &secretBlockBase64, const QString &timestamp);

    // "Tue Dec 5 09:04:02 UTC 2026": English names, day unpadded, time in UTC.
    static QString timestamp(const QDateTime &when);
    static bool isTimestamp(const QString &text);

    // A pool id "region_name" signs with its name part.
    static QString poolName(const QString &poolId);
};

} // namespace zuvo
