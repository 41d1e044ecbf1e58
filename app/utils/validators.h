#pragma once
// Field checks of the sign-in and sign-up forms: the message to show under the field, or none when
// the value is acceptable. Nothing is trimmed, and lengths count characters of any kind.

#include <QString>
#include <optional>

namespace zuvo {

class Validators
{
public:
    using Text = std::optional<QString>;

    static std::optional<QString> validateEmail(const Text &value);
    static std::optional<QString> validatePassword(const Text &value);
    static std::optional<QString> validateConfirmPassword(const Text &value, const QString &password);
    static std::optional<QString> validatePhone(const Text &value);
    static std::optional<QString> validateName(const Text &value);

    // Address syntax: dot-atoms or a quoted string, "@", then a domain of two or more labels or an
    // address literal in brackets.
    static bool isEmailAddress(const QString &text);
};

} // namespace zuvo
