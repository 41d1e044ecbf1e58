#pragma once
// The party and ledger pickers of the Ask screens and adapters, listed from the backend; and the
// two ageing computations over the books copy: payment-adjusted FIFO and bill-wise by references.

#include "reports/ageing/ageing_query.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace zuvo {

struct PartyPickerItem
{
    QString party; // never empty
    QString group; // the picker's fallback group when the row has none
    double amount = 0;
    bool operator==(const PartyPickerItem &) const = default;
};

// The ageing computations are reached by this name too.
class AuditQueryService : public AgeingQuery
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
