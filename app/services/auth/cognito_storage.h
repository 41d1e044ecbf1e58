#pragma once
// Where the user-pool client keeps its cached tokens and last user: the secure credential store.

#include <QCoroTask>
#include <QString>
#include <optional>

namespace zuvo {

class CognitoStorage
{
public:
    virtual ~CognitoStorage() = default;

    virtual QCoro::Task<std::optional<QString>> getItem(QString key);
    virtual QCoro::Task<> setItem(QString key, QString value);
    virtual QCoro::Task<> removeItem(QString key);
};

} // namespace zuvo
