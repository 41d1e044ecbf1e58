#pragma once
// The signed-in user as the sign-in step stored it.

#include "utils/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace zuvo {

class User
{
public:
    // Throws JsonTypeError (or std::invalid_argument for a date) on a malformed record.
    static User fromJson(const Json &json);
    Json toJson() const;

    qint64 userId = 0;
    QString email;
    QString fullName;
    std::optional<QString> phone;
    bool isVerified = false;
    QDateTime createdAt;
    std::optional<QDateTime> lastLogin;
};

} // namespace zuvo
