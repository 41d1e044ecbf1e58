/*
 * Does the server's side of a Secure Remote Password sign-in with OpenSSL big numbers.
 * makeVerifier turns a password into a salt and verifier to store, and matches repeats that
 * calculation under the stored salt. For a challenge, an SrpServer is built from the stored
 * verifier, gives out B and later works out the signature to expect. The same object has to serve
 * both steps, since its random b is held nowhere else.
 */
#include "srp_server.h"

#include <openssl/crypto.h>

namespace zuvo {

SrpVerifier SrpServer::makeVerifier(const QString &poolName, const QString &userId, const QString &password)
{
    const SrpMath::Ctx ctx = SrpMath::newCtx();
    const SrpMath::Big salt = SrpMath::random(16);
    // x mixes in the pool name and user ID, so matches needs the same two values or the right
    // password fails.
    const SrpMath::Big x = SrpMath::computeX(*salt, poolName, userId, password);
    SrpMath::Big v = SrpMath::newBig();
    BN_mod_exp(v.get(), &SrpMath::g(), x.get(), &SrpMath::N(), ctx.get());
    return {SrpMath::toHex(*salt), SrpMath::toHex(*v)};
}

bool SrpServer::matches(const SrpVerifier &stored, const QString &poolName, const QString &userId,
                        const QString &password)
{
    const SrpMath::Ctx ctx = SrpMath::newCtx();
    const SrpMath::Big salt = SrpMath::fromHex(stored.saltHex);
    const SrpMath::Big x = SrpMath::computeX(*salt, poolName, userId, password);
    SrpMath::Big v = SrpMath::newBig();
    BN_mod_exp(v.get(), &SrpMath::g(), x.get(), &SrpMath::N(), ctx.get());
    const QByteArray computed = SrpMath::toHex(*v);
    // Sizes are compared first because CRYPTO_memcmp reads the same number of bytes from both
    // buffers.
    return computed.size() == stored.verifierHex.size() &&
           CRYPTO_memcmp(computed.constData(), stored.verifierHex.constData(), size_t(computed.size())) == 0;
}

SrpServer::SrpServer(const QByteArray &verifierHex) : m_verifier(SrpMath::fromHex(verifierHex))
{
    const SrpMath::Ctx ctx = SrpMath::newCtx();
    const BIGNUM &n = SrpMath::N();
    // Draws another b in the rare case that B comes to 0 mod N, which SRP does not allow.
    do {
        m_b = SrpMath::random(32);
        SrpMath::Big kv = SrpMath::newBig(), gb = SrpMath::newBig();
        m_largeB = SrpMath::newBig();
        BN_mod_mul(kv.get(), &SrpMath::k(), m_verifier.get(), &n, ctx.get());
        BN_mod_exp(gb.get(), &SrpMath::g(), m_b.get(), &n, ctx.get());
        BN_mod_add(m_largeB.get(), kv.get(), gb.get(), &n, ctx.get());
    } while (BN_is_zero(m_largeB.get()));
}

QByteArray SrpServer::largeBHex() const
{
    return SrpMath::toHex(*m_largeB);
}

QByteArray SrpServer::expectedSignature(const QByteArray &largeAHex, const QString &poolName,
                                        const QString &userId, const QByteArray &secretBlockBase64,
                                        const QString &timestamp) const
{
    const SrpMath::Ctx ctx = SrpMath::newCtx();
    const BIGNUM &n = SrpMath::N();
    const SrpMath::Big largeA = SrpMath::fromHex(largeAHex);
    // If A were a multiple of N, S would be 0 whatever the password.
    if (SrpMath::isZeroModN(*largeA))
        throw SrpError("Unusable SRP_A");
    const SrpMath::Big u = SrpMath::computeU(*largeA, *m_largeB);

    // S = (A * v^u) ^ b mod N
    SrpMath::Big vu = SrpMath::newBig(), base = SrpMath::newBig(), premaster = SrpMath::newBig();
    // The client reaches the same S from its side: with A = g^a and v = g^x, this is g^(b(a +
    // ux)).
    BN_mod_exp(vu.get(), m_verifier.get(), u.get(), &n, ctx.get());
    BN_mod_mul(base.get(), largeA.get(), vu.get(), &n, ctx.get());
    BN_mod_exp(premaster.get(), base.get(), m_b.get(), &n, ctx.get());

    const QByteArray key = SrpMath::derivedKey(*premaster, *u);
    return SrpMath::claimSignature(key, poolName, userId, secretBlockBase64, timestamp);
}

} // namespace zuvo
