#pragma once
// Our client of the user pool's JSON API: each operation is one POST naming its target, answered
// with a JSON object, or refused with an error code that becomes CognitoClientException.

#include "services/auth/cognito_storage.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QUrl>
#include <memory>

namespace zuvo {

class CognitoUser;

class CognitoUserPool
{
public:
    using Attributes = QList<QPair<QString, QString>>;

    CognitoUserPool(QString poolId, QString clientId, QUrl endpoint, std::shared_ptr<CognitoStorage> storage);

    const QString &poolId() const { return m_poolId; }
    const QString &clientId() const { return m_clientId; }
    QString poolName() const;
    CognitoStorage &storage() { return *m_storage; }

    // "AWSCognitoIdentityProviderService." + operation; throws CognitoClientException on a refusal.
    QCoro::Task<Json> request(QString operation, Json body);

    QCoro::Task<> signUp(QString username, QString password, Attributes attributes);

    // The user whose tokens are cached from the last sign-in, if any.
    QCoro::Task<std::shared_ptr<CognitoUser>> currentUser();

    QString lastUserKey() const;
    QString userKey(const QString &username, const char *item) const;

private:
    QString m_poolId;
    QString m_clientId;
    QUrl m_endpoint;
    std::shared_ptr<CognitoStorage> m_storage;
};

} // namespace zuvo
