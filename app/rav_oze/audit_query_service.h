#pragma once
// The party and ledger pickers of the Ask screens and adapters, listed from the backend.

#include "utils/json.h"

#include <QCoroTask>
#include <QString>
#include <vector>

namespace zuvo {

struct PartyPickerItem
{
    QString party; // never empty
    QString group; // the picker's fallback group when the row has none
    double amount = 0;
    bool operator==(const PartyPickerItem &) const = default;
};

class AuditQueryService
{
public:
    // Debtors, or creditors for the side "payables".
    static QCoro::Task<std::vector<PartyPickerItem>> listPartyLedgerNames(QString companyGuid, QString side);
    static QCoro::Task<std::vector<PartyPickerItem>> listAllLedgerNames(QString companyGuid, QString query);

    // One item per row in the backend's order; rows without a name are left out. A balance that
    // is present but not a number fails the list (JsonTypeError).
    static std::vector<PartyPickerItem> _pickerItems(const Json &rows, const QString &fallbackGroup);
};

} // namespace zuvo
