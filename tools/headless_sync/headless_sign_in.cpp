/*
 * Takes a command-line client from its settings to a signed-in user with a workspace, one blocking
 * step at a time. A step either completes or throws a Refusal with text meant for the user.
 * signIn() has to come before selectWorkspace(), which lists the memberships of the signed-in
 * user. The steps pass nothing to each other directly: the token and user record go to
 * SecureStorage, and the chosen workspace to AccountService.
 */
#include "headless_sign_in.h"

#include "config/deployment_settings.h"
#include "services/api/account_service.h"
#include "services/auth/auth_service.h"
#include "services/session/secure_storage.h"
#include "utils/json.h"
#include "utils/wait_for.h"

#include <QFile>
#include <QStringList>
#include <optional>

namespace zuvo::headless {

void say(std::FILE *stream, const QString &text)
{
    // Text and newline go out in one write, and the flush makes the line appear at once, also when
    // the output is a pipe, and keeps it in step with lines on the other stream.
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}

void requireStackSettings()
{
    // All the missing keys are collected before the throw, so one run tells the user everything
    // that has to be added.
    QStringList missing;
    for (const char *key :
         {settings::kUserPoolEndpoint, settings::kUserPoolId, settings::kUserPoolClientId,
          settings::kBackendUrl, settings::kPgHost, settings::kPgUser, settings::kPgPassword})
        if (!DeploymentSettings::has(key))
            missing << QString::fromLatin1(key);
    if (!missing.isEmpty())
        throw Refusal(QStringLiteral("the deployment settings (the environment, or the file ZUVO_SETTINGS "
                                     "names) lack ") +
                      missing.join(QStringLiteral(", ")));
}

QString readPassword(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Refusal(QStringLiteral("cannot read the password file ") + path + QStringLiteral(": ") +
                      file.errorString());
    QByteArray line = file.readLine();
    // Only line endings are cut, so a file saved with CR LF works, while spaces stay because they
    // may belong to the password.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    // A blank first line counts as empty too, even when more lines follow it.
    if (line.isEmpty())
        throw Refusal(QStringLiteral("the password file ") + path + QStringLiteral(" is empty"));
    return QString::fromUtf8(line);
}

void signIn(const QString &email, const QString &password)
{
    AuthService::init();
    const Json result = zuvo::waitFor(AuthService::login(email, password));
    // A rejected login comes back as a result without the success flag, not as an exception; its
    // own message is used when it has one.
    if (!json::flag(result, "success")) {
        const QString reason = json::text(result, "message");
        throw Refusal(QStringLiteral("sign-in failed: ") +
                      (reason.isEmpty() ? QStringLiteral("Login failed. Please try again.") : reason));
    }
    // The token is asked for separately after the login, and a missing or empty one is refused
    // before anything is stored.
    const std::optional<QString> token = zuvo::waitFor(AuthService::getAccessToken());
    if (!token || token->isEmpty())
        throw Refusal(QStringLiteral("sign-in failed: the user pool gave no access token"));
    zuvo::waitFor(SecureStorage::saveToken(*token));
    zuvo::waitFor(SecureStorage::saveUser(QString::fromUtf8(json::dump(json::object(result, "user")))));
    say(stdout, QStringLiteral("Signed in as ") + email.trimmed());
}

void selectWorkspace(const QString &wanted)
{
    AccountService &accounts = AccountService::instance();
    const QList<AccountMembership> all = zuvo::waitFor(accounts.loadAccounts());
    QStringList ids;
    for (const AccountMembership &m : all)
        ids << m.accountId;
    // An id that was asked for must match exactly. With none asked for, a membership is taken only
    // when it is the single one; with two, nothing is chosen and the refusal lists both ids.
    std::optional<AccountMembership> chosen;
    for (const AccountMembership &m : all)
        if (m.accountId == wanted || (wanted.isEmpty() && all.size() == 1))
            chosen = m;
    if (!chosen) {
        // Checked first, because a user without memberships would otherwise be told to pass an id
        // that cannot exist.
        if (all.isEmpty())
            throw Refusal(QStringLiteral("the user belongs to no workspace"));
        if (wanted.isEmpty())
            throw Refusal(QStringLiteral("the user belongs to several workspaces; pass --workspace ID (") +
                          ids.join(QStringLiteral(", ")) + QStringLiteral(")"));
        throw Refusal(QStringLiteral("no workspace ") + wanted + QStringLiteral(" (the user's: ") +
                      ids.join(QStringLiteral(", ")) + QStringLiteral(")"));
    }
    zuvo::waitFor(accounts.selectAccount(*chosen));
    say(stdout, QStringLiteral("Workspace ") + chosen->accountName + QStringLiteral(" (") +
                    chosen->accountId + QStringLiteral("), role ") + chosen->role);
}

} // namespace zuvo::headless
