#pragma once
// The voucher writers: headers into vouchers, and the ledger, inventory, batch and bill lines into
// their tables. Every voucher of a call has all four kinds of lines replaced, so a voucher edited in
// Tally to have fewer kinds of lines loses the old ones.

#include "models/tally/voucher.h"
#include "services/cloud/cloud_batch_writer.h"
#include "services/cloud/cloud_database.h"
#include "services/cloud/udf_catalogue.h"

#include <vector>

namespace zuvo {

struct VoucherPayload
{
    CloudRow voucher;
    std::vector<CloudRow> ledgerEntries;
    std::vector<CloudRow> inventoryEntries;
    std::vector<CloudRow> batchAllocations;
    std::vector<CloudRow> billAllocations;
    std::vector<CloudRow> udfValues;
};

class VoucherWriter
{
public:
    // The field values' catalogue entries go to the catalogue, for flushUdfDescriptions.
    // linkOwn false: the caller runs a whole linking pass right after, which links these rows too.
    // sliceVouchers > 0: written that many vouchers at a time, each slice's rows made only when it is
    // written, so the rows held do not grow with the call; a slice written stays written when a later
    // one fails. 0: the whole call is one slice.
    static QCoro::Task<CloudWriteResult> syncVoucherModels(CloudDatabase &db, UdfCatalogue &catalogue,
                                                           std::vector<Voucher> vouchers, QString companyGuid,
                                                           bool linkOwn = true, int sliceVouchers = 0);
    static VoucherPayload _voucherToPayload(const Voucher &voucher, const QString &companyGuid);

    static QCoro::Task<CloudWriteResult> syncVouchers(CloudDatabase &db, std::vector<CloudRow> rows,
                                                      CompanySchema schema);
    // The same after readying the company's schema.
    static QCoro::Task<CloudWriteResult> syncVouchers(CloudDatabase &db, std::vector<CloudRow> rows,
                                                      QString companyGuid);
    enum class Lines
    {
        Ledger,
        Inventory,
        Batch,
        Bill
    };
    // Replaces the lines of every voucher in voucherGuids and of every voucher the rows name.
    static QCoro::Task<CloudWriteResult> syncLines(CloudDatabase &db, Lines lines, std::vector<CloudRow> rows,
                                                   CompanySchema schema, QStringList voucherGuids);
    static QCoro::Task<CloudWriteResult> syncLines(CloudDatabase &db, Lines lines, std::vector<CloudRow> rows,
                                                   QString companyGuid, QStringList voucherGuids);

    static const CloudInsertSpec &headerSpec();
    static const CloudInsertSpec &lineSpec(Lines lines);
};

} // namespace zuvo
