#pragma once
// Where the cloud database is and how to reach it. Host, user, password and certificate authority
// are deployment settings; port and database fall back to 5432 and "postgres".

#include <QString>

namespace zuvo {

struct CloudDbSettings
{
    QString host;
    QString port = QStringLiteral("5432");
    QString database = QStringLiteral("postgres");
    QString user;
    QString password;
    QString caFile; // empty: the system's trusted authorities
    int connectTimeoutSeconds = 30;
    int statementTimeoutSeconds = 120;

    // Fails with CloudDbException naming the missing setting (never its value).
    static CloudDbSettings fromDeployment();

    // Takes the host, its addresses and the user name out of a client error text before it is
    // logged or raised.
    QString sanitize(const QString &clientText) const;
};

} // namespace zuvo
