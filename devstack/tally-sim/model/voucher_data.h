#pragma once
// One generated voucher with its ledger, bill, bank, inventory and batch lines.

#include "master_data.h"

#include <optional>
#include <string>
#include <vector>

namespace zuvo::sim {

enum class VType : uint8_t
{
    Sales,
    Purchase,
    Receipt,
    Payment,
    Contra,
    Journal,
    CreditNote,
    DebitNote,
    SalesOrder,
    PurchaseOrder,
    DeliveryNote,
    ReceiptNote,
    StockJournal,
    Count
};

const char *voucherTypeName(VType type);
bool postsToLedgers(VType type); // orders and notes carry ledger lines that the books leave out
bool movesStock(VType type);
bool isInvoice(VType type);

struct BillRef
{
    std::string name, type; // "New Ref", "Agst Ref", "On Account"
    int day = 0;
    int creditDays = 0;
    Paise amount = 0;
};

struct BankRef
{
    std::string instrument, transactionType;
    int day = 0;
};

struct LedgerLine
{
    int ledger = 0;
    Paise amount = 0;
    bool party = false;
    std::vector<BillRef> bills;
    std::optional<BankRef> bank;
    std::vector<Udf> udfs;
};

struct BatchLine
{
    int godown = 0;
    int batch = -1; // index into the item's batches, -1 for "Primary Batch"
    int destinationGodown = -1;
    Milli qty = 0;
    Paise amount = 0;
    std::string orderNo;
    int orderDueDay = -1;
    std::vector<Udf> udfs;
};

struct InventoryLine
{
    int item = 0;
    Milli qty = 0;
    Paise rate = 0;
    Paise amount = 0; // signed like the ledger lines: an inward line is a debit
    bool inward = false;
    std::vector<BatchLine> batches;
    std::vector<Udf> udfs;
    // In the invoice view: the sales or purchase ledger's share of this line, a posting of the voucher.
    std::optional<LedgerLine> allocation;
};

struct EwayBill
{
    std::string number;
    int day = 0;
    bool cancelled = false;
};

struct Voucher
{
    uint32_t index = 0;
    VType type = VType::Sales;
    std::string typeName; // an imported voucher's type outside VType; empty: the type's own name
    int day = 0;
    int version = 0;
    std::string guid, number, narration, reference;
    int64_t masterId = 0, alterId = 0;
    int party = -1;
    std::vector<LedgerLine> ledgers;
    std::vector<InventoryLine> inventory;
    std::vector<EwayBill> ewayBills;
    std::vector<Udf> udfs;
    bool invoiceView = false; // written in the invoice view (see SimForms)
    bool cancelled = false;   // kept with its number, date and narration; Tally drops its postings
    bool optional = false;    // ISOPTIONAL: keeps its lines, posts nothing to the books
    bool deleted = false;     // a tombstone: identity, date, type and number only
};

} // namespace zuvo::sim
