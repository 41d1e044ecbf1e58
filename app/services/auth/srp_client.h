#pragma once
// The client half of the user pool's password-verifier sign-in: a fresh secret a and its public A
// per attempt, and the password claim that answers the pool's challenge.

#include "services/auth/srp_math.h"

namespace zuvo {

class SrpClient
{
public:
    SrpClient(); // draws the secret exponent

    QByteArray largeAHex() const; // "SRP_A"

    // "PASSWORD_CLAIM_SIGNATURE" for the challenge's SALT, SRP_B and SECRET_BLOCK; throws SrpError
    // when the pool's numbers are unusable (B or u congruent to zero).
    QByteArray passwordClaimSignature(const QString &poolName, const QString &userIdForSrp,
                                      const QString &password, const QByteArray &saltHex,
                                      const QByteArray &largeBHex, const QByteArray &secretBlockBase64,
                                      const QString &timestamp) const;

private:
    SrpMath::Big m_a;
    SrpMath::Big m_largeA;
};

} // namespace zuvo
