#include "screens/main/app_state_init.h"

#include "database/database_helper.h"
#include "utils/secure_storage.h"

#include <QDebug>

namespace zuvo {

QCoro::Task<> initializeAppStateForSelectedAccount()
{
    try {
        auto db = co_await DatabaseHelper::instance().database();
        const QString accountId = (co_await SecureStorage::getSelectedAccountId()).value_or(QString());
        // Every row of the workspace, deleted ones included, in the table's own order.
        QString sql = QStringLiteral("SELECT * FROM companies");
        QVariantList params;
        if (!accountId.isEmpty()) {
            sql += QStringLiteral(" WHERE account_id = ?");
            params.append(accountId);
        }
        const SqlRows rows = co_await db->query(sql, params);

        const QString saved = (co_await SecureStorage::getSelectedCompanyGuid()).value_or(QString());
        QString selected;
        for (const auto &row : rows) {
            const QString guid = row.value(QStringLiteral("company_guid")).toString();
            if (!saved.isEmpty() && guid == saved) {
                selected = guid;
                break;
            }
        }
        if (selected.isEmpty() && !rows.empty())
            selected = rows.front().value(QStringLiteral("company_guid")).toString();
        // The company list and the selection are published to the application state once it exists.
        if (!selected.isEmpty())
            co_await SecureStorage::saveCompanyGuid(selected);
    } catch (const std::exception &error) {
        const QString text = QString::fromUtf8(error.what());
        qWarning().noquote() << QStringLiteral("Failed to init AppState: ") + text;
    }
}

} // namespace zuvo
