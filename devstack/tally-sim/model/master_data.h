#pragma once
// The masters of a generated sample company: account groups, ledgers, units, stock groups, stock
// items, godowns and voucher types, with Tally's GUIDs and alteration numbers. Everything follows from
// the company spec (name, seed, size); nothing here depends on the clock.

#include <cstdint>
#include <string>
#include <vector>

namespace zuvo::sim {

using Paise = int64_t; // amounts in paise, signed as Tally signs them: debit negative, credit positive
using Milli = int64_t; // quantities in thousandths of the unit

// The forms in which Tally writes its books. The realistic mix is on by default; each form has its
// switch so a test can pin one.
struct SimForms
{
    // Half the item invoices in the invoice view: party and tax lines in LEDGERENTRIES.LIST, the
    // sales or purchase ledger's share inside each stock line (INVENTORYENTRIES.LIST) as
    // ACCOUNTINGALLOCATIONS.LIST.
    bool invoiceView = true;
    // "&#4; Not Applicable" where Tally writes it in voucher lines, and a raw U+0004 in class names.
    bool reservedMarks = true;
    // User-defined fields inside the batch lines of invoices with several stock lines, equal values.
    bool batchUdfs = true;
    // Empty LEDGERCLOSINGVALUES.LIST scaffolds after a ledger's closing values.
    bool emptyClosings = true;
    // VOUCHERNUMBERSERIES.LIST with a prefix per financial year (sales numbered "S/24-25/7").
    bool numberingSeries = true;
    // Master counters in the reply's description (DESC/CMPINFO/STOCKITEM and the like).
    bool headerCounters = true;
    // As Tally's export files: masters and vouchers without MASTERID.
    bool fileExport = false;
    // Masters and vouchers in the form of Tally's Export Data replies, which name their company:
    // IMPORTDATA with REQUESTDESC/STATICVARIABLES/SVCURRENTCOMPANY, each record in a TALLYMESSAGE of
    // its own, and a last TALLYMESSAGE with the company's REMOTECMPINFO.LIST.
    bool exportData = false;
    // With exportData: all records in one TALLYMESSAGE, as some exports write them.
    bool oneMessage = false;

    // One form of everything: the ALL- lists only, no markers, scaffolds, series or counters.
    static SimForms plain() { return {false, false, false, false, false, false, false}; }
};

struct CompanySpec
{
    std::string name;
    uint64_t seed = 1;
    uint32_t vouchers = 1000;
    int booksFrom = 0; // day number of the first day of the books (a 1 April)
    int months = 24;   // months of vouchers from booksFrom
    std::string guid;  // a fixed company GUID; empty: derived from the name and the seed
    SimForms forms;
    // Stock items take "FIFO", "LIFO" and "Avg. Cost" in turn (else all "Avg. Cost"), as real books
    // mix them.
    bool costingMix = true;
    // One more ledger of this name under "Indirect Expenses", with no balance and no vouchers (a
    // round-off ledger the sample companies lack); empty: none.
    std::string roundOffLedger;
    // A few cheques entered long ago and dated after the books' last month (SampleCompany::
    // isPostDated). Off until the sync fetches vouchers dated after the current month.
    bool postDated = false;
    // A TDS side of the books (tds_books.h): its ledgers and vouchers come after everything else, so
    // no other master, voucher or figure moves.
    bool tdsBooks = false;
    // Primary groups of the company's own under Primary (custom_group_books.h): an income and an
    // expense group that affect the gross profit, and two that do not, one with a sub-group. Their
    // masters and vouchers come after everything else, as the TDS side's do.
    bool customGroups = false;
};

// A user-defined field as Tally writes it: <UDF:TAG.LIST DESC="`desc`" INDEX="n"> with one child per value.
struct Udf
{
    std::string tag;  // "DELIVERYTERMS"
    std::string desc; // "DeliveryTerms"; empty writes no DESC attribute
    int index = 0;
    std::vector<std::string> values;
};

struct MasterIds
{
    std::string guid;
    int64_t masterId = 0;
    int64_t alterId = 0;
};

enum class Nature
{
    Asset,
    Liability,
    Income,
    Expense
};

struct GroupM : MasterIds
{
    std::string name, reserved, parent; // parent empty for a primary group
    Nature nature = Nature::Asset;
    bool revenue = false, affectsGrossProfit = false, billwise = false, subledger = false;
    int sortPosition = 0;
};

enum class LedgerRole
{
    Cash,
    Bank,
    Capital,
    Sales,
    Purchase,
    Cgst,
    Sgst,
    Igst,
    DirectExpense,
    IndirectExpense,
    IndirectIncome,
    Debtor,
    Creditor,
    FixedAsset,
    Provision,
    ProfitLoss
};

struct OpeningBill
{
    std::string name;
    int day = 0;
    Paise amount = 0;
};

struct LedgerM : MasterIds
{
    std::string name;
    int group = 0;
    LedgerRole role = LedgerRole::Cash;
    Paise opening = 0;
    std::vector<OpeningBill> bills;
    std::string state, gstin, pan, email, phone, mobile, contact, pincode, ifsc, accountHolder;
    std::vector<std::string> address;
    int creditDays = 0;
    Paise creditLimit = 0;
    bool interState = false;
    std::vector<Udf> udfs;
};

struct UnitM : MasterIds
{
    std::string name, formal;
    int decimals = 0;
};

struct StockGroupM : MasterIds
{
    std::string name, parent;
    bool batchwise = false;
    std::string hsn;
    int gstRate = 0;
};

struct OpeningBatch
{
    int godown = 0;
    int batch = -1; // index into ItemM::batches, -1 for "Primary Batch"
    Milli qty = 0;
};

struct ItemM : MasterIds
{
    std::string name, description;
    int group = 0, unit = 0;
    Paise cost = 0, sell = 0, mrp = 0; // per unit
    int gstRate = 0;
    std::string hsn, hsnDescription;
    bool batchwise = false, perishable = false;
    // An item kept without a unit (BASEUNITS "Not Applicable"): its lines carry amounts and no
    // quantity, and its stock is valued by amounts alone. `unit` still names a unit, never written.
    bool noUnit = false;
    Paise openingValue = 0; // such an item's opening stock, which has no quantity
    std::string costing = "Avg. Cost";
    std::vector<std::string> batches;
    std::vector<int> batchMfgDays;
    std::vector<OpeningBatch> openings;
    std::vector<Udf> udfs;
};

struct GodownM : MasterIds
{
    std::string name;
    int parent = -1;
};

struct VoucherTypeM : MasterIds
{
    std::string name, parent, prefix, suffix;
    bool deemedPositive = false, affectsStock = false, taxInvoice = false, accounting = true;
};

struct CompanyProfile : MasterIds
{
    std::string name, state, city, pincode, email, phone, gstin, pan, website;
    std::vector<std::string> address;
    int booksFrom = 0, booksTo = 0;
};

struct MasterData
{
    CompanyProfile company;
    std::vector<GroupM> groups;
    std::vector<UnitM> units;
    std::vector<GodownM> godowns;
    std::vector<StockGroupM> stockGroups;
    std::vector<VoucherTypeM> voucherTypes;
    std::vector<LedgerM> ledgers;
    std::vector<ItemM> items;

    int cash = 0, capital = 0, sales = 0, purchase = 0, cgst = 0, sgst = 0, igst = 0, profitLoss = 0;
    // A cash-credit account under Bank Accounts that stays overdrawn, the depreciation written off
    // the fixed assets (a credit under Fixed Assets) and a direct income.
    int overdraft = -1, accumulatedDepreciation = -1, scrapSales = -1;
    // The TDS side's ledgers; -1 without one.
    struct Tds
    {
        int contractorTds = -1, professionalTds = -1, purchaseTds = -1, receivable = -1;
        int contractLabour = -1, professionalFees = -1;
        int contractorA = -1, contractorB = -1, consultant = -1, bulkSupplier = -1;
    } tds;
    // The custom primary groups' ledgers; -1 without them.
    struct Custom
    {
        int jobWork = -1, interest = -1, commission = -1, factoryPower = -1, officeUpkeep = -1;
    } custom;
    std::vector<int> banks, debtors, creditors, indirectExpenses, indirectIncomes, fixedAssets, provisions,
        directExpenses;
    int64_t lastMasterId = 0;

    int groupIndex(const std::string &name) const;
    Paise openingStockValue() const;
    Paise itemOpeningValue(int item) const;
    Milli itemOpeningQty(int item) const;
    // What the item costs to buy on that day: its cost rate moved by a few percent a month, whole
    // paise per half unit, so the books hold each item bought at changing rates.
    Paise purchaseRate(int item, int day) const;
    std::string batchName(int item, int batch) const;
};

MasterData buildMasters(const CompanySpec &spec);

// "5d6b...-0000002a": the company GUID and the object's master id, as Tally forms GUIDs.
std::string objectGuid(const std::string &companyGuid, int64_t masterId);

} // namespace zuvo::sim
