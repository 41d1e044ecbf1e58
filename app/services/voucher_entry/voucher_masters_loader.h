#pragma once
// The load of the selected company's masters for a voucher screen: the rows, the company's name,
// state and GSTIN and the default ledgers, or the one sentence to show. Nothing of a load that
// fails reaches the screen; a screen applies a good one with `applyTo`, which fills only the
// default ledgers still unset, so a second load keeps what the user chose.

#include "database/sqlite_connection.h"
#include "models/api/book_records.h"
#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_entry_policy.h"
#include "services/voucher_entry/voucher_master_rows.h"

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace zuvo::voucher_entry {

struct DefaultLedgers
{
    std::optional<LedgerRow> salesLedger;
    std::optional<LedgerRow> cgstLedger, sgstLedger, igstLedger, roundOffLedger;
};

struct LoadedMasters
{
    QString companyGuid; // the selected company's, as the load read it
    OptText companyName;
    OptText companyState; // trimmed
    OptText companyGstin; // cleaned
    VoucherMasterSet rows;
    DefaultLedgers defaults;

    // Company fields, the GSTIN into a blank e-way field, unset defaults (and, where the screen
    // says so, an unset place of supply); round-off off where the books hold no Round Off ledger.
    void applyTo(VoucherFields &draft, const VoucherEntryPolicy &policy) const;
};

struct MastersLoadResult
{
    std::optional<LoadedMasters> masters;
    QString error; // the sentence to show when there are no masters
};

class VoucherMastersLoader
{
public:
    // What the load reaches outside itself; tests replace single members.
    struct Ports
    {
        std::function<QCoro::Task<std::optional<QString>>()> selectedCompanyGuid;
        std::function<QCoro::Task<VoucherMasters>(QString companyGuid)> fetchMasters;
        std::function<QCoro::Task<std::optional<SqlRow>>(QString companyGuid)> localCompany;

        static Ports real();
    };

    explicit VoucherMastersLoader(Ports ports = Ports::real());

    QCoro::Task<MastersLoadResult> load(VoucherEntryPolicy policy);

    // The rows and company of one reply; throws on a value of the wrong kind.
    static LoadedMasters build(const VoucherMasters &reply, const std::optional<SqlRow> &local,
                               const VoucherEntryPolicy &policy);
    static OptText companyGstin(const Json &company, const std::optional<SqlRow> &local);
    static DefaultLedgers findDefaults(const QList<LedgerRow> &ledgers, const VoucherEntryPolicy &policy);

private:
    Ports m_ports;
};

} // namespace zuvo::voucher_entry
