#pragma once
// The PKCE challenge of a code verifier (S256), shared by the hosted sign-in and the user-pool
// stand-in that checks it.

#include <QByteArray>
#include <QString>

namespace zuvo::pkce {

// base64url without padding of the SHA-256 of the verifier's ASCII bytes.
QString s256Challenge(const QString &verifier);
QString base64UrlNoPad(const QByteArray &bytes);

} // namespace zuvo::pkce
