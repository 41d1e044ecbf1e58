/*
 * Converts account memberships between the C++ record and the variants QML handles, and shows
 * short messages on the current snack bar host. Both message functions go through hideThenShow, so
 * they differ just in the kind they pass.
 */
#include "screens/account/account_screen_kit.h"

#include "utils/json.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

namespace zuvo::account_screens {

QVariantMap membershipView(const AccountMembership &m)
{
    return {{QStringLiteral("accountId"), m.accountId},
            {QStringLiteral("accountName"), m.accountName},
            {QStringLiteral("roleLabel"), m.roleLabel()},
            {QStringLiteral("roleSummary"), m.roleSummary()},
            {QStringLiteral("accessLine"), m.simpleAccessLine()},
            {QStringLiteral("canRename"), m.canManageWorkspace()},
            {QStringLiteral("canDelete"), m.canDeleteWorkspace()}};
}

// A map without a membership key is parsed as the record itself, so callers can pass either shape.
AccountMembership membershipFromEntry(const QVariant &entry)
{
    const QVariantMap map = entry.toMap();
    const QVariant record =
        map.contains(QStringLiteral("membership")) ? map.value(QStringLiteral("membership")) : entry;
    return AccountMembership::fromJson(json::fromVariant(record));
}

namespace {
void hideThenShow(SnackBarQueue::Kind kind, const QString &text)
{
    // With no current host the message is dropped, not kept for later.
    if (SnackBarQueue *host = MessageHelper::instance()->currentHost()) {
        // Hiding first keeps the new text from waiting behind the one on display.
        host->hideCurrent();
        host->enqueue(kind, text);
    }
}
} // namespace

void showInfo(const QString &text)
{
    // Information uses the Success kind.
    hideThenShow(SnackBarQueue::Success, text);
}

void showError(const QString &text)
{
    hideThenShow(SnackBarQueue::Error, text);
}

} // namespace zuvo::account_screens
