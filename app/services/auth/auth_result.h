#pragma once
// Pieces of the result maps and user records that both sign-in paths answer.

#include "utils/json.h"

#include <QString>
#include <optional>

namespace zuvo {

class AuthResult
{
public:
    // {"success": false, "message": message}; a missing message reads as null.
    static Json failure(const std::optional<QString> &message);
    static Json success(const QString &message);

    // The same "sub" always gives the same non-negative number.
    static qint64 userId(const QString &sub);
};

} // namespace zuvo
