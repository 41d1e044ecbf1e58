#pragma once
// What the command-line clients share before their own work: refusals printed as they are, one
// line of output, and signing in as a user of the local stack with its workspace selected.

#include <QString>
#include <cstdio>
#include <stdexcept>

namespace zuvo::headless {

// Failures the user can act on: the message is printed as it is.
class Refusal : public std::runtime_error
{
public:
    explicit Refusal(const QString &message) : std::runtime_error(message.toStdString()) {}
};

void say(std::FILE *stream, const QString &text);

// Refuses to go on without the settings of the user pool, the backend and the cloud database: the
// run would only fail later with a network error that hides the cause.
void requireStackSettings();
// The first line of the file, which must not be empty.
QString readPassword(const QString &path);
// Signs in as the program's sign-in form does; the tokens and the user record go to the credential
// store (in memory for these programs).
void signIn(const QString &email, const QString &password);
// Selects the workspace with that id, or the user's only one when `wanted` is empty.
void selectWorkspace(const QString &wanted);

} // namespace zuvo::headless
