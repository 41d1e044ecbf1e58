#pragma once
// A request the user pool refused, with the pool's error code ("NotAuthorizedException") and its
// message (empty when the pool sent none).

#include <QString>
#include <stdexcept>

namespace zuvo {

class CognitoClientException : public std::runtime_error
{
public:
    CognitoClientException(QString code, QString message)
        : std::runtime_error((code + QStringLiteral(": ") + message).toStdString()), code(std::move(code)),
          message(std::move(message))
    {
    }

    QString code;
    QString message;
};

} // namespace zuvo
