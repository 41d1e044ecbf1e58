#pragma once
// The ledger writers: one row per ledger in ledgers, and its contacts, opening bills, mailing
// details, GST registrations and closing values in five child tables. Every ledger of the call
// loses its earlier child rows first, so a re-sent ledger never keeps stale or doubled lines.

#include "models/tally/ledger.h"
#include "services/cloud/cloud_batch_writer.h"
#include "services/cloud/cloud_database.h"

#include <vector>

namespace zuvo {

class LedgerWriter
{
public:
    static QCoro::Task<CloudWriteResult> syncLedgerModels(CloudDatabase &db, std::vector<Ledger> ledgers,
                                                          QString companyGuid);
    static CloudRow _ledgerToMap(const Ledger &ledger, const QString &companyGuid);

    static QCoro::Task<CloudWriteResult> syncLedgers(CloudDatabase &db, std::vector<CloudRow> rows,
                                                     CompanySchema schema);
    // Child writers: the rows of every ledger in parentGuids (and of every ledger the rows name) are
    // replaced.
    enum class Child
    {
        Contacts,
        BillAllocations,
        MailingDetails,
        GstRegistrations,
        ClosingBalances
    };
    static QCoro::Task<CloudWriteResult> syncChildren(CloudDatabase &db, Child child,
                                                      std::vector<CloudRow> rows, CompanySchema schema,
                                                      QStringList parentGuids);

    static const CloudInsertSpec &ledgerSpec();
    static const CloudInsertSpec &childSpec(Child child);
};

} // namespace zuvo
