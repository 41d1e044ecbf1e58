#pragma once
// One notification of the signed-in user, as the backend lists it.

#include "utils/json.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace zuvo {

struct AppNotification
{
    qint64 id = 0;
    QString kind;
    QString title;
    QString body;
    QString companyGuid;
    bool read = false;
    std::optional<QDateTime> createdAt;

    // Nothing when the id is neither an integer nor a text holding one.
    static std::optional<AppNotification> tryFrom(const Json &map);
    AppNotification markedRead() const
    {
        AppNotification copy = *this;
        copy.read = true;
        return copy;
    }
    bool operator==(const AppNotification &) const = default;
};

} // namespace zuvo
