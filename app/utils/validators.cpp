/*
 * Checks form fields and returns the message of the first rule that fails, or nullopt when the
 * value passes. Each validator deals with a missing or empty value first, which is what allows the
 * later checks to dereference it. Values are not trimmed, so a lone space counts as filled in.
 */
#include "utils/validators.h"

#include <QRegularExpression>

namespace zuvo {

namespace {
bool empty(const Validators::Text &value)
{
    // The order matters: the text is looked at only once it is known to be there.
    return !value || value->isEmpty();
}

// Compares code units within an ASCII range, so "É" does not count as an uppercase letter.
bool hasCharIn(const QString &text, char from, char to)
{
    for (QChar c : text)
        if (c.unicode() >= uchar(from) && c.unicode() <= uchar(to))
            return true;
    return false;
}
} // namespace

bool Validators::isEmailAddress(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^(?:[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(?:\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*)"
        R"(|"(?:[^"\\\r\n]|\\.)*"))"
        R"(@(?:(?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?\.)+[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)"
        R"(|\[(?:(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\.){3}(?:25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\])"
        R"(|\[IPv6:[0-9A-Fa-f:.]+\])$)"));
    return text.size() <= 254 && re.match(text).hasMatch();
}

std::optional<QString> Validators::validateEmail(const Text &value)
{
    if (empty(value))
        return QStringLiteral("Email is required");
    if (!isEmailAddress(*value))
        return QStringLiteral("Please enter a valid email");
    return std::nullopt;
}

std::optional<QString> Validators::validatePassword(const Text &value)
{
    if (empty(value))
        return QStringLiteral("Password is required");
    // One message at a time, in this order: "abc" is told about its length, "abcdefgh" about the
    // uppercase letter.
    if (value->size() < 8)
        return QStringLiteral("Password must be at least 8 characters");
    if (!hasCharIn(*value, 'A', 'Z'))
        return QStringLiteral("Password must contain an uppercase letter");
    if (!hasCharIn(*value, 'a', 'z'))
        return QStringLiteral("Password must contain a lowercase letter");
    if (!hasCharIn(*value, '0', '9'))
        return QStringLiteral("Password must contain a number");
    return std::nullopt;
}

std::optional<QString> Validators::validateConfirmPassword(const Text &value, const QString &password)
{
    if (empty(value))
        return QStringLiteral("Please confirm your password");
    // An exact, case-sensitive comparison; the strength of the password is left to
    // validatePassword.
    if (*value != password)
        return QStringLiteral("Passwords do not match");
    return std::nullopt;
}

std::optional<QString> Validators::validatePhone(const Text &value)
{
    if (empty(value))
        return std::nullopt; // optional field
    if (value->size() < 10)
        return QStringLiteral("Phone must be at least 10 digits");
    return std::nullopt;
}

std::optional<QString> Validators::validateName(const Text &value)
{
    if (empty(value))
        return QStringLiteral("Name is required");
    if (value->size() < 2)
        return QStringLiteral("Name must be at least 2 characters");
    return std::nullopt;
}

} // namespace zuvo
