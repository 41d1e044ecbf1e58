/*
 * Computes the client side of one SRP exchange. The constructor draws the secret and derives A,
 * largeAHex hands A out for the first message, and passwordClaimSignature combines the same secret
 * with the pool's reply. Both steps must use the same object, because another one holds a
 * different secret and its signature would not fit the A already sent.
 */
#include "services/auth/srp_client.h"

namespace zuvo {

SrpClient::SrpClient()
{
    const SrpMath::Ctx ctx = SrpMath::newCtx();
    // A zero A would let anyone pass; draw again in that (practically impossible) case.
    do {
        m_a = SrpMath::random(128);
        // The 128 bytes drawn are 1024 bits, below the 3072-bit N, so this reduction leaves the
        // value as it is.
        BN_mod(m_a.get(), m_a.get(), &SrpMath::N(), ctx.get());
        m_largeA = SrpMath::newBig();
        BN_mod_exp(m_largeA.get(), &SrpMath::g(), m_a.get(), &SrpMath::N(), ctx.get());
    } while (BN_is_zero(m_largeA.get()));
}

QByteArray SrpClient::largeAHex() const
{
    return SrpMath::toHex(*m_largeA);
}

QByteArray SrpClient::passwordClaimSignature(const QString &poolName, const QString &userIdForSrp,
                                             const QString &password, const QByteArray &saltHex,
                                             const QByteArray &largeBHex, const QByteArray &secretBlockBase64,
                                             const QString &timestamp) const
{
    const SrpMath::Ctx ctx = SrpMath::newCtx();
    const BIGNUM &n = SrpMath::N();
    const SrpMath::Big largeB = SrpMath::fromHex(largeBHex);
    if (SrpMath::isZeroModN(*largeB))
        throw SrpError("The pool sent an unusable B");
    const SrpMath::Big u = SrpMath::computeU(*m_largeA, *largeB);
    if (BN_is_zero(u.get()))
        throw SrpError("The pool sent an unusable B");

    const SrpMath::Big salt = SrpMath::fromHex(saltHex);
    const SrpMath::Big x = SrpMath::computeX(*salt, poolName, userIdForSrp, password);

    // S = (B - k * g^x) ^ (a + u * x) mod N
    SrpMath::Big gx = SrpMath::newBig(), kgx = SrpMath::newBig(), base = SrpMath::newBig(),
                 exponent = SrpMath::newBig(), premaster = SrpMath::newBig();
    BN_mod_exp(gx.get(), &SrpMath::g(), x.get(), &n, ctx.get());
    BN_mod_mul(kgx.get(), &SrpMath::k(), gx.get(), &n, ctx.get());
    // BN_mod_sub brings a negative difference back into range: with N 23, B 5 and kgx 9, the base
    // is 19.
    BN_mod_sub(base.get(), largeB.get(), kgx.get(), &n, ctx.get());
    // The exponent is not reduced modulo N, because powers repeat with the order of the group,
    // which is not N.
    BN_mul(exponent.get(), u.get(), x.get(), ctx.get());
    BN_add(exponent.get(), exponent.get(), m_a.get());
    BN_mod_exp(premaster.get(), base.get(), exponent.get(), &n, ctx.get());

    // The signature covers the timestamp, so the text sent with it must be exactly the one passed
    // here.
    const QByteArray key = SrpMath::derivedKey(*premaster, *u);
    return SrpMath::claimSignature(key, poolName, userIdForSrp, secretBlockBase64, timestamp);
}

} // namespace zuvo
