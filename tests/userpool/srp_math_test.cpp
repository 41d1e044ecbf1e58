// The password-verifier arithmetic: the client's claim matches what the pool expects exactly when
// the password is right, numbers are padded and hashed as the pool does, the key derivation is
// standard HKDF, and the timestamp has the pool's shape.

#include "services/auth/srp_client.h"
#include "services/auth/srp_math.h"
#include "srp_server.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

using namespace zuvo;

namespace {
// Second opinion for SrpMath::derivedKey: OpenSSL's own HKDF with SHA-256, extract then expand,
// cut to 16 bytes. Inputs are raw bytes, so callers decode their hex first.
QByteArray hkdfByOpenSsl(const QByteArray &ikm, const QByteArray &salt, const QByteArray &info)
{
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr);
    QByteArray out(16, '\0');
    // Goes in as the room in the buffer and comes back as the bytes written, so it must equal the
    // size of out.
    size_t length = 16;
    EVP_PKEY_derive_init(ctx);
    EVP_PKEY_CTX_set_hkdf_md(ctx, EVP_sha256());
    // The hash, salt, key and info can only be set after derive_init, and all of them must be in
    // place before EVP_PKEY_derive.
    EVP_PKEY_CTX_set1_hkdf_salt(ctx, reinterpret_cast<const unsigned char *>(salt.constData()),
                                int(salt.size()));
    EVP_PKEY_CTX_set1_hkdf_key(ctx, reinterpret_cast<const unsigned char *>(ikm.constData()),
                               int(ikm.size()));
    EVP_PKEY_CTX_add1_hkdf_info(ctx, reinterpret_cast<const unsigned char *>(info.constData()),
                                int(info.size()));
    EVP_PKEY_derive(ctx, reinterpret_cast<unsigned char *>(out.data()), &length);
    EVP_PKEY_CTX_free(ctx);
    return out;
}

struct Claim
{
    QByteArray saltHex, largeBHex, signature;
};

const QString kPool = QStringLiteral("TestPool");
const QString kUser = QStringLiteral("5f1c0d3e-user");
// Base64, the form in which the claim takes the block; the last test passes one that is not.
const QByteArray kBlock = QByteArray("opaque challenge state").toBase64();
} // namespace

TEST(SrpMath, PadsHexAsThePoolHashesNumbers)
{
    // An odd number of digits gains one zero, then a first byte of 80 or more gains a zero byte,
    // which keeps the number positive when read as signed. So "abc" becomes "0abc" and stops
    // there, since 0a is below 80, while "ff00" becomes "00ff00".
    const struct
    {
        const char *hex, *padded;
    } cases[] = {{"1", "01"}, {"7f", "7f"}, {"80", "0080"}, {"abc", "0abc"}, {"ff00", "00ff00"}, {"0", "00"}};
    for (const auto &c : cases)
        EXPECT_EQ(SrpMath::padHex(*SrpMath::fromHex(c.hex)), QByteArray(c.padded)) << c.hex;
    EXPECT_EQ(SrpMath::padHex(SrpMath::N()).left(4), QByteArray("00ff")); // the prime's top bit is set
    EXPECT_EQ(SrpMath::toHex(SrpMath::g()), QByteArray("2"));
    // The bad digits follow good ones here: a parser that stops at the first bad digit would
    // quietly return 12.
    EXPECT_THROW(SrpMath::fromHex("12zz"), SrpError);
    EXPECT_THROW(SrpMath::fromHex(""), SrpError);
}

TEST(SrpMath, MultiplierIsTheHashOfThePaddedGroup)
{
    // "02" is the generator 2 in padded form, as toHex alone gives "2". The hash goes through
    // fromHex and toHex so that both sides drop leading zeros alike.
    EXPECT_EQ(SrpMath::toHex(SrpMath::k()),
              SrpMath::toHex(*SrpMath::fromHex(SrpMath::hexHash(SrpMath::padHex(SrpMath::N()) + "02"))));
    EXPECT_EQ(BN_num_bits(&SrpMath::N()), 3072);
}

TEST(SrpMath, DerivedKeyIsStandardHkdf)
{
    const auto premaster = SrpMath::random(384);
    const auto u = SrpMath::random(32);
    // The premaster is the key material and u the salt, each padded before decoding. A value with
    // its top bit set therefore brings a leading zero byte into the HMAC, and leaving it out would
    // give another key.
    const QByteArray expected =
        hkdfByOpenSsl(QByteArray::fromHex(SrpMath::padHex(*premaster)),
                      QByteArray::fromHex(SrpMath::padHex(*u)), "Caldera Derived Key");
    EXPECT_EQ(SrpMath::derivedKey(*premaster, *u).toHex(), expected.toHex());
}

TEST(SrpMath, TimestampHasThePoolsShape)
{
    const struct
    {
        QDateTime when;
        const char *text;
    } cases[] = {
        {QDateTime(QDate(2026, 12, 5), QTime(9, 4, 2), Qt::UTC), "Sat Dec 5 09:04:02 UTC 2026"},
        {QDateTime(QDate(2025, 6, 15), QTime(23, 59, 59), Qt::UTC), "Sun Jun 15 23:59:59 UTC 2025"},
        // Local times are written in UTC: 00:30 in Kolkata is 19:00 the day before.
        {QDateTime(QDate(2026, 1, 1), QTime(0, 30), Qt::OffsetFromUTC, 19800),
         "Wed Dec 31 19:00:00 UTC 2025"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SrpMath::timestamp(c.when), QString::fromLatin1(c.text));
        EXPECT_TRUE(SrpMath::isTimestamp(QString::fromLatin1(c.text))) << c.text;
    }
    // Each string breaks one rule: a padded day, an unpadded hour, a weekday that does not fit the
    // date (5 December 2026 is a Saturday), a zone other than UTC, the ISO form, and nothing at
    // all.
    for (const char *bad :
         {"Sat Dec 05 09:04:02 UTC 2026", "Sat Dec 5 9:04:02 UTC 2026", "Fri Dec 5 09:04:02 UTC 2026",
          "Sat Dec 5 09:04:02 GMT 2026", "2026-12-05T09:04:02Z", ""})
        EXPECT_FALSE(SrpMath::isTimestamp(QString::fromLatin1(bad))) << bad;
}

TEST(SrpMath, PoolNameIsThePartAfterTheRegion)
{
    EXPECT_EQ(SrpMath::poolName("ap-south-1_AbC123"), QStringLiteral("AbC123"));
    // Without an underscore the whole string is the name.
    EXPECT_EQ(SrpMath::poolName("NoRegion"), QStringLiteral("NoRegion"));
}

TEST(SrpExchange, ClaimMatchesOnlyForTheRightPassword)
{
    // The server side is built from the verifier alone, while the client gets the password and the
    // salt. They can only agree if the password and salt lead back to that verifier.
    const SrpVerifier stored = SrpServer::makeVerifier(kPool, kUser, QStringLiteral("Corr3ctHorse"));
    const QString timestamp = SrpMath::timestamp(QDateTime::currentDateTimeUtc());
    for (int round = 0; round < 3; ++round) { // fresh secrets each time, leading zero bytes included
        const SrpClient client;
        const SrpServer server(stored.verifierHex);
        const QByteArray expected =
            server.expectedSignature(client.largeAHex(), kPool, kUser, kBlock, timestamp);
        EXPECT_EQ(client.passwordClaimSignature(kPool, kUser, "Corr3ctHorse", stored.saltHex,
                                                server.largeBHex(), kBlock, timestamp),
                  expected);
        // Only the case of the first letter differs, so folding the password's case anywhere would
        // fail here.
        EXPECT_NE(client.passwordClaimSignature(kPool, kUser, "corr3ctHorse", stored.saltHex,
                                                server.largeBHex(), kBlock, timestamp),
                  expected);
        // The claim is bound to the user, the block and the time.
        EXPECT_NE(client.passwordClaimSignature(kPool, "other", "Corr3ctHorse", stored.saltHex,
                                                server.largeBHex(), kBlock, timestamp),
                  expected);
        EXPECT_NE(client.passwordClaimSignature(kPool, kUser, "Corr3ctHorse", stored.saltHex,
                                                server.largeBHex(), QByteArray("another").toBase64(),
                                                timestamp),
                  expected);
    }
}

// With a client value that is a multiple of N, the server's shared secret becomes 0 whatever the
// verifier is, so a claim could be computed without the password. N stands beside zero because it
// is 0 only after reduction: comparing the raw value with zero would let it through.
TEST(SrpExchange, RefusesPublicValuesThatLetAnyonePass)
{
    const SrpVerifier stored = SrpServer::makeVerifier(kPool, kUser, QStringLiteral("pw"));
    const SrpClient client;
    const SrpServer server(stored.verifierHex);
    const QByteArray zero("0");
    const QByteArray n = SrpMath::toHex(SrpMath::N());
    for (const QByteArray &bad : {zero, n}) {
        EXPECT_THROW(client.passwordClaimSignature(kPool, kUser, "pw", stored.saltHex, bad, kBlock, "t"),
                     SrpError);
        EXPECT_THROW(server.expectedSignature(bad, kPool, kUser, kBlock, "t"), SrpError);
    }
    // The server's value is a good one here, but the block is not Base64. Qt's lenient decoding
    // skips such characters and would leave an empty block to be signed.
    EXPECT_THROW(
        client.passwordClaimSignature(kPool, kUser, "pw", stored.saltHex, server.largeBHex(), "**", "t"),
        SrpError);
}
