#pragma once
// What the voucher writer takes and gives: one accounting voucher by names, and the outcome of a
// post. LedgerEntry and BillAllocation are the writer's own input records, apart from the Tally
// data model's records of the same names.

#include <QList>
#include <QString>
#include <optional>

namespace zuvo::voucher_writer {

struct BillAllocation
{
    QString name;
    QString billType;  // "New Ref", "Agst Ref", "On Account"
    double amount = 0; // positive; the line's side gives the sign
};

struct LedgerEntry
{
    QString ledgerName;
    bool isDebit = false;
    double amount = 0; // positive; the writer applies the sign
    QList<BillAllocation> billAllocations;
    bool isPartyLedger = false;  // invoice envelope only
    bool isGstTaxLedger = false; // invoice envelope only
};

struct VoucherPayload
{
    QString companyName;
    QString voucherType;
    QString date; // YYYYMMDD
    std::optional<QString> voucherNumber;
    std::optional<QString> narration;
    std::optional<QString> reference;
    std::optional<QString> partyLedgerName;
    std::optional<QString> placeOfSupply;
    QString remoteId;
    QList<LedgerEntry> ledgerEntries;
};

struct TallyWriteResult
{
    bool success = false;
    std::optional<QString> tallyVoucherId;
    std::optional<QString> error; // set whenever success is false
    QString requestXml;           // empty when nothing was sent
    std::optional<QString> responseXml;
    // What the user should know of a voucher that went in: characters Tally cannot read, left out.
    std::optional<QString> warning;
};

} // namespace zuvo::voucher_writer
