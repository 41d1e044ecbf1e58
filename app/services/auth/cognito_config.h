#pragma once
// Addresses of the user pool's hosted sign-in page, from the hosted sign-in domain setting.

#include <QString>
#include <QUrl>

namespace zuvo {

class CognitoConfig
{
public:
    static QUrl authorizeUrl(); // "https://" + domain + "/oauth2/authorize"
    static QUrl tokenUrl();     // "https://" + domain + "/oauth2/token"
    static QString clientId();  // the user pool's app client id

    // The domain is a host name; a local stand-in may be named with its "http://" address instead.
    static QString origin();
};

} // namespace zuvo
