#pragma once
// An invoice by names for Tally's "Invoice Voucher View": the stock lines, the party, the dispatch
// and the e-way bill details that the writer turns into an import envelope.

#include "services/vouchers/tally_voucher_records.h"

#include <QStringList>

namespace zuvo::voucher_writer {

struct InventoryItem
{
    QString stockItemName;
    QString ledgerName; // the sales or purchase ledger the line is accounted to
    QString godownName;
    double quantity = 0; // quantity, rate and amount positive; the invoice's side gives the sign
    double rate = 0;
    double amount = 0;
    QString unit;
    std::optional<QString> hsnCode;
};

struct PartyDetails
{
    std::optional<QString> buyerName;
    QStringList buyerAddress;
    std::optional<QString> buyerGstin;
    std::optional<QString> consigneeName;
    QStringList consigneeAddress;
    std::optional<QString> consigneeGstin;
    std::optional<QString> consigneeState;
    std::optional<QString> placeOfSupply;
    QString gstRegistrationType; // "Regular"
};

struct DispatchDetails
{
    std::optional<QString> deliveryNoteNo;
    std::optional<QString> dispatchDocNo;
    std::optional<QString> dispatchedThrough;
    std::optional<QString> destination;
    std::optional<QString> carrierName;
    std::optional<QString> billOfLadingNo;
    std::optional<QString> billOfLadingDate; // YYYYMMDD
    std::optional<QString> motorVehicleNo;
};

struct EwayBillDetails
{
    QStringList consignorAddress;
    QStringList consigneeAddress;
    std::optional<QString> documentType;
    std::optional<QString> consigneePincode;
    std::optional<QString> ewayBillNumber;
    std::optional<QString> subType;
    std::optional<QString> consignorPlace;
    std::optional<QString> consignorPincode;
    std::optional<QString> consigneePlace;
    std::optional<QString> shippedFromState;
    std::optional<QString> shippedToState;
    std::optional<QString> documentDate; // YYYYMMDD
    std::optional<QString> transporterId;
    std::optional<QString> transporterName;
    std::optional<QString> transportMode;
    std::optional<QString> vehicleNumber;
    std::optional<QString> vehicleType;
    std::optional<QString> distance;

    static bool _hasText(const std::optional<QString> &value);
    bool hasTransportDetails() const;
    bool hasAny() const;
};

struct SalesVoucherPayload
{
    QString companyName;
    std::optional<QString> companyState;
    std::optional<QString> companyGstin;
    QString voucherType;
    bool isSales = true; // false: the stock lines are bought (debited)
    QString date;        // YYYYMMDD
    std::optional<QString> voucherNumber;
    std::optional<QString> narration;
    std::optional<QString> reference;
    QString partyLedgerName; // may be empty
    std::optional<QString> partyGstin;
    QString remoteId;
    QList<LedgerEntry> ledgerEntries;
    QList<InventoryItem> items;
    std::optional<PartyDetails> party;
    std::optional<DispatchDetails> dispatch;
    std::optional<EwayBillDetails> eway;
};

} // namespace zuvo::voucher_writer
