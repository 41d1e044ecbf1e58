/*
 * Turns ledger rows fetched from the backend into picker items. Both listings await the same
 * runner call with a different scope, then pass the rows through _pickerItems, which decides which
 * rows survive and which group they show.
 */
#include "rav_oze/audit_query_service.h"

#include "rav_oze/rav_oze_aws_runner.h"

namespace zuvo {

std::vector<PartyPickerItem> AuditQueryService::_pickerItems(const Json &rows, const QString &fallbackGroup)
{
    std::vector<PartyPickerItem> items;
    for (const Json &row : rows) {
        const auto name = row.find("ledger_name");
        const QString party =
            (name == row.end() || name->is_null() ? QString() : json::textForm(*name)).trimmed();
        // A missing, null or blank name skips the row, which keeps the party of every item
        // non-empty.
        if (party.isEmpty())
            continue;
        const auto groupIt = row.find("group_name");
        const QString group =
            (groupIt == row.end() || groupIt->is_null() ? QString() : json::textForm(*groupIt)).trimmed();
        // The group falls back in the same three cases: missing, null or blank.
        items.push_back(
            {party, group.isEmpty() ? fallbackGroup : group, json::number(row, "closing_balance")});
    }
    return items;
}

QCoro::Task<std::vector<PartyPickerItem>> AuditQueryService::listPartyLedgerNames(QString companyGuid,
                                                                                  QString side)
{
    // The match is exact, so any other text, including "Payables" with a capital, lists
    // receivables.
    const bool payables = side == QStringLiteral("payables");
    const QString scope = payables ? QStringLiteral("payables") : QStringLiteral("receivables");
    const QString fallback = payables ? QStringLiteral("Sundry Creditors") : QStringLiteral("Sundry Debtors");
    const Json rows = co_await RavOzeAwsRunner::instance().listLedgers(companyGuid, scope);
    co_return _pickerItems(rows, fallback);
}

QCoro::Task<std::vector<PartyPickerItem>> AuditQueryService::listAllLedgerNames(QString companyGuid,
                                                                                QString query)
{
    const Json rows =
        co_await RavOzeAwsRunner::instance().listLedgers(companyGuid, QStringLiteral("all"), query, 400);
    // With no fallback group here, an item's group can be empty, unlike in the party listing.
    co_return _pickerItems(rows, QString());
}

} // namespace zuvo
