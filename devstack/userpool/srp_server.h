#pragma once
// The pool's half of the password-verifier sign-in, for the local user-pool stand-in: the stored
// salt and verifier of a password, the public B of one challenge and the claim it expects back.

#include "services/auth/srp_math.h"

namespace zuvo {

struct SrpVerifier
{
    QByteArray saltHex;
    QByteArray verifierHex;
};

class SrpServer
{
public:
    static SrpVerifier makeVerifier(const QString &poolName, const QString &userId, const QString &password);
    // Whether `password` gives the stored verifier under its salt (compared in constant time).
    static bool matches(const SrpVerifier &stored, const QString &poolName, const QString &userId,
                        const QString &password);

    explicit SrpServer(const QByteArray &verifierHex); // draws b and computes B = k v + g^b

    QByteArray largeBHex() const; // "SRP_B"

    // The signature a client that knows the password sends for this challenge; throws SrpError
    // when the client's A is unusable (congruent to zero).
    QByteArray expectedSignature(const QByteArray &largeAHex, const QString &poolName, const QString &userId,
                                 const QByteArray &secretBlockBase64, const QString &timestamp) const;

private:
    SrpMath::Big m_verifier;
    SrpMath::Big m_b;
    SrpMath::Big m_largeB;
};

} // namespace zuvo
