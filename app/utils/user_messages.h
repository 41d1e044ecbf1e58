#pragma once
// One plain sentence for any error a user sees, optionally saying what they were doing:
// "Couldn’t load accounts. Please check your connection and try again."

#include <QString>
#include <exception>

namespace zuvo {

class UserMessages
{
public:
    // `whileDoing` is a lower-case verb phrase in the caller's words ("load accounts"); empty means
    // none. Never throws.
    static QString friendly(const QString &errorText, const QString &whileDoing = {});
    static QString friendly(const std::exception &error, const QString &whileDoing = {});
    static QString friendly(std::exception_ptr error, const QString &whileDoing = {});
    static QString friendly(std::nullptr_t, const QString &whileDoing = {});
    static QString friendly(const char *errorText, const QString &whileDoing = {});

    // Hides the snack bar that is showing and shows the friendly text in the default snack bar of
    // the top snack-bar host; does nothing without a host. Defined in widgets/message_helper.cpp,
    // beside the snack bars.
    static void showError(const QString &errorText, const QString &whileDoing = {});
    static void showError(std::exception_ptr error, const QString &whileDoing = {});

    // The string form of an error: what() of a standard exception, empty for none or anything else.
    static QString errorText(std::exception_ptr error);
};

} // namespace zuvo
