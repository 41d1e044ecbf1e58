/*
 * Turns a company spec into its full set of masters. Builder runs through fixed steps that read
 * the seed tables, draw amounts from a random stream and append to one MasterData; a shared
 * counter numbers the masters in the order they are made. Links between masters are positions in
 * its vectors, or names for a group's parent, so entries are appended and not moved. Openings are
 * in paise with debits negative and credits positive, and the capital ledger takes up the
 * difference. The MasterData methods at the end derive opening values and purchase rates from the
 * finished tables.
 */
#include "master_data.h"

#include "sim_dates.h"
#include "sim_rng.h"

#include <cstdio>
#include <set>

namespace zuvo::sim {

namespace {

// Master ids of the TDS side: above every voucher slot a company can hold.
constexpr int64_t kTdsMasterIds = 0x40000000;
// The custom groups and ledgers number from here and the TDS ledgers from the block below, so
// either option gives the same ids with or without the other. Both blocks fit in 32 bits, which is
// all that hex8 keeps of an id.
constexpr int64_t kCustomMasterIds = 0x48000000;

// The parent is held by name, so a row may stand before its parent, as Bank Accounts does before
// Current Assets. The ledgers find their group by this name too, so a name changed here must
// change in the ledger calls.
struct GroupSeed
{
    const char *name;
    const char *parent; // "" for primary
    Nature nature;
    bool revenue, gross, billwise;
};

// Tally's predefined groups, plus one of the company's own under Sundry Debtors.
constexpr GroupSeed kGroups[] = {
    {"Bank Accounts", "Current Assets", Nature::Asset, false, false, false},
    {"Bank OD A/c", "Loans (Liability)", Nature::Liability, false, false, false},
    {"Branch / Divisions", "", Nature::Liability, false, false, false},
    {"Capital Account", "", Nature::Liability, false, false, false},
    {"Cash-in-Hand", "Current Assets", Nature::Asset, false, false, false},
    {"Current Assets", "", Nature::Asset, false, false, false},
    {"Current Liabilities", "", Nature::Liability, false, false, false},
    {"Deposits (Asset)", "Current Assets", Nature::Asset, false, false, false},
    {"Direct Expenses", "", Nature::Expense, true, true, false},
    {"Direct Incomes", "", Nature::Income, true, true, false},
    {"Duties & Taxes", "Current Liabilities", Nature::Liability, false, false, false},
    {"Fixed Assets", "", Nature::Asset, false, false, false},
    {"Indirect Expenses", "", Nature::Expense, true, false, false},
    {"Indirect Incomes", "", Nature::Income, true, false, false},
    {"Investments", "", Nature::Asset, false, false, false},
    {"Loans & Advances (Asset)", "Current Assets", Nature::Asset, false, false, false},
    {"Loans (Liability)", "", Nature::Liability, false, false, false},
    {"Misc. Expenses (ASSET)", "", Nature::Asset, false, false, false},
    {"Provisions", "Current Liabilities", Nature::Liability, false, false, false},
    {"Purchase Accounts", "", Nature::Expense, true, true, false},
    {"Reserves & Surplus", "Capital Account", Nature::Liability, false, false, false},
    {"Sales Accounts", "", Nature::Income, true, true, false},
    {"Secured Loans", "Loans (Liability)", Nature::Liability, false, false, false},
    {"Stock-in-Hand", "Current Assets", Nature::Asset, false, false, false},
    {"Sundry Creditors", "Current Liabilities", Nature::Liability, false, false, true},
    {"Sundry Debtors", "Current Assets", Nature::Asset, false, false, true},
    {"Suspense A/c", "", Nature::Liability, false, false, false},
    {"Unsecured Loans", "Loans (Liability)", Nature::Liability, false, false, false},
    {"Retail Customers", "Sundry Debtors", Nature::Asset, false, false, true},
};

struct StateSeed
{
    const char *name;
    const char *code;
    const char *city;
    const char *pin;
};

// The first row is the company's home state: company() takes it, and party() draws from the other
// rows only for parties outside it. Moving it changes which parties count as inter-state.
constexpr StateSeed kStates[] = {
    {"Karnataka", "29", "Bengaluru", "560"}, {"Maharashtra", "27", "Mumbai", "400"},
    {"Tamil Nadu", "33", "Chennai", "600"},  {"Kerala", "32", "Kochi", "682"},
    {"Telangana", "36", "Hyderabad", "500"}, {"Gujarat", "24", "Ahmedabad", "380"},
    {"Delhi", "07", "New Delhi", "110"},
};

// Sixteen first words and ten last words give 160 names, fewer than the parties of a large
// company, so partyName has to number the repeats.
constexpr const char *kPartyFirst[] = {"Sharma",   "Gupta", "Patel", "Reddy", "Iyer",  "Nair",
                                       "Khan",     "Singh", "Mehta", "Rao",   "Joshi", "Das",
                                       "Kulkarni", "Bhat",  "Menon", "Shetty"};
constexpr const char *kPartyLast[] = {"Traders",      "& Sons", "Enterprises", "Stores",    "Agencies",
                                      "Distributors", "Mart",   "Brothers",    "Wholesale", "Retail"};

// The group and unit must match a name in kStockGroups and in units(), for items() looks them up
// by text. The HSN code is text so that a leading zero, as in 07136000, is kept.
struct ItemSeed
{
    const char *name;
    const char *group;
    const char *unit;
    int costRupees;
    int gst;
    const char *hsn;
    const char *hsnText;
};

constexpr ItemSeed kItems[] = {
    {"Basmati Rice", "Grains", "kg", 92, 5, "10063020", "Basmati rice"},
    {"Sona Masoori Rice", "Grains", "kg", 54, 5, "10063090", "Rice, other"},
    {"Toor Dal", "Pulses", "kg", 128, 5, "07136000", "Pigeon peas"},
    {"Moong Dal", "Pulses", "kg", 112, 5, "07133100", "Beans, dried"},
    {"Chana Dal", "Pulses", "kg", 84, 5, "07132000", "Chickpeas"},
    {"Wheat Atta", "Grains", "kg", 38, 5, "11010000", "Wheat flour"},
    {"Sunflower Oil", "Edible Oils", "Ltr", 142, 5, "15121110", "Sunflower oil"},
    {"Groundnut Oil", "Edible Oils", "Ltr", 188, 5, "15081000", "Groundnut oil"},
    {"Turmeric Powder 200g", "Spices", "Nos", 46, 5, "09103030", "Turmeric, ground"},
    {"Chilli Powder 200g", "Spices", "Nos", 58, 5, "09042211", "Chilli, ground"},
    {"Cumin Seeds 100g", "Spices", "Nos", 39, 5, "09093129", "Cumin seeds"},
    {"Garam Masala 100g", "Spices", "Nos", 64, 12, "09109100", "Spice mixtures"},
    {"Marie Biscuits", "Packaged Foods", "Nos", 24, 18, "19053100", "Sweet biscuits"},
    {"Instant Noodles", "Packaged Foods", "Nos", 12, 12, "19023010", "Instant noodles"},
    {"Tomato Ketchup 500g", "Packaged Foods", "Nos", 96, 12, "21032000", "Tomato ketchup"},
    {"Green Tea 100 Bags", "Beverages", "Box", 210, 5, "09021010", "Green tea"},
    {"Filter Coffee 500g", "Beverages", "Nos", 265, 5, "09012110", "Coffee, roasted"},
    {"Bath Soap", "Personal Care", "Nos", 28, 18, "34011110", "Toilet soap"},
    {"Herbal Shampoo 200ml", "Personal Care", "Nos", 118, 18, "33051090", "Shampoo"},
    {"Toothpaste 150g", "Personal Care", "Nos", 74, 18, "33061020", "Toothpaste"},
    {"Detergent Powder", "Home Care", "kg", 86, 18, "34022010", "Washing powder"},
    {"Dishwash Bar", "Home Care", "Nos", 18, 18, "34011190", "Soap bars"},
    {"Agarbatti Pack", "Home Care", "Box", 45, 5, "33074100", "Agarbatti"},
    {"Ghee 1L", "Dairy", "Nos", 540, 12, "04059020", "Ghee"},
};

constexpr const char *kCostingMix[] = {"FIFO", "LIFO", "Avg. Cost"};

struct StockGroupSeed
{
    const char *name;
    const char *parent;
    bool batchwise;
};

// Home Care must stay the last but one row, because realBooks() finds the group of its unitless
// item by that position.
constexpr StockGroupSeed kStockGroups[] = {
    {"Food Grains", "", false},
    {"Grains", "Food Grains", false},
    {"Pulses", "Food Grains", false},
    {"Edible Oils", "", false},
    {"Spices", "", true},
    {"Packaged Foods", "", true},
    {"Beverages", "", false},
    {"Personal Care", "", true},
    {"Home Care", "", false},
    {"Dairy", "", true},
};

// Gives exactly eight digits, zero-padded, from the low 32 bits: 26 becomes 0000001a. Ids that
// differ only above those bits would give the same text.
std::string hex8(uint64_t v)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%08llx", static_cast<unsigned long long>(v & 0xffffffffULL));
    return buf;
}

// A GUID from the spec is used as it stands. Otherwise it is derived from the name and the seed
// alone, so a new name or seed changes the GUID of every master with it.
std::string companyGuid(const CompanySpec &spec)
{
    if (!spec.guid.empty())
        return spec.guid;
    const uint64_t a = hashText(spec.name) ^ mix64(spec.seed);
    const uint64_t b = mix64(a);
    char buf[48];
    // Laid out as a version 4 UUID: the third block starts with a fixed 4, and the fourth sets its
    // top bits to binary 10, so that it runs from 8000 to bfff. That makes 36 characters, within
    // the buffer.
    std::snprintf(
        buf, sizeof buf, "%08llx-%04llx-4%03llx-%04llx-%012llx", static_cast<unsigned long long>(a >> 32),
        static_cast<unsigned long long>((a >> 16) & 0xffff), static_cast<unsigned long long>(a & 0xfff),
        static_cast<unsigned long long>(0x8000 | ((b >> 48) & 0x3fff)),
        static_cast<unsigned long long>(b & 0xffffffffffffULL));
    return buf;
}

std::string letters(SimRng &rng, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>('A' + rng.below(26));
    return s;
}

std::string digits(SimRng &rng, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>('0' + rng.below(10));
    return s;
}

// Ten characters in the shape of an Indian PAN: five letters, four digits, one letter. The fourth
// letter is fixed as P, the mark of an individual.
std::string pan(SimRng &rng)
{
    return letters(rng, 3) + "P" + letters(rng, 1) + digits(rng, 4) + letters(rng, 1);
}

// Works once per object: the steps add to m_data and advance m_rng and m_nextId, and build() then
// moves the result out. A draw or a master added in the middle shifts what comes after it from the
// same stream or counter.
class Builder
{
public:
    Builder(const CompanySpec &spec) : m_spec(spec), m_rng(spec.seed, 0x4d415354) {}

    // The steps depend on each other. company() comes first because stamp() needs its GUID and
    // ledger() its state; groups come before ledgers, and units and stock groups before items,
    // because they are looked up by name. The capital is set when the openings of the other
    // ledgers and the stock are known; the ledgers made after it open at nil and leave the balance
    // as it is.
    MasterData build()
    {
        company();
        groups();
        units();
        godowns();
        stockGroups();
        voucherTypes();
        ledgers();
        items();
        realBooks();
        capitalBalancesTheBooks();
        // Last of all masters, so that nothing before it moves.
        if (!m_spec.roundOffLedger.empty())
            ledger(m_spec.roundOffLedger, "Indirect Expenses", LedgerRole::IndirectExpense);
        // Taken before the optional steps, which jump to far higher ids and then copy this number
        // as their alteration number.
        m_data.lastMasterId = m_nextId - 1;
        if (m_spec.tdsBooks)
            tdsLedgers();
        if (m_spec.customGroups)
            customGroups();
        return std::move(m_data);
    }

private:
    // Needs the company's GUID to be set. The first call gives id 2, which goes into all three
    // fields: the master id, the alteration id and the tail of the GUID.
    template <typename T> void stamp(T &master)
    {
        master.masterId = m_nextId++;
        master.alterId = master.masterId;
        master.guid = objectGuid(m_data.company.guid, master.masterId);
    }

    void company()
    {
        CompanyProfile &c = m_data.company;
        c.name = m_spec.name;
        c.guid = companyGuid(m_spec);
        c.masterId = 1;
        c.alterId = 1;
        const StateSeed &home = kStates[0];
        c.state = home.name;
        c.city = home.city;
        c.pincode = std::string(home.pin) + digits(m_rng, 3);
        c.pan = pan(m_rng);
        c.gstin = std::string(home.code) + c.pan + "1Z" + digits(m_rng, 1);
        c.email = "accounts@" + std::to_string(m_spec.seed) + ".example.in";
        c.phone = "080-" + digits(m_rng, 8);
        c.website = "www.example.in";
        c.address = {std::to_string(m_rng.range(1, 400)) + ", 2nd Cross", "Gandhi Nagar"};
        c.booksFrom = m_spec.booksFrom;
        const Ymd start = civil(m_spec.booksFrom);
        // Counts months from year 0 to the last month of the books: April 2024 with 12 months
        // gives 24302, which is March 2025, so booksTo is 31 March 2025. A span of one month ends
        // in the month it starts.
        const int monthIndex = start.year * 12 + (start.month - 1) + m_spec.months - 1;
        c.booksTo = dayNumber(monthIndex / 12, monthIndex % 12 + 1,
                              daysInMonth(monthIndex / 12, monthIndex % 12 + 1));
    }

    void groups()
    {
        int sort = 100;
        for (const GroupSeed &g : kGroups) {
            GroupM m;
            m.name = g.name;
            m.reserved = std::string(g.name) == "Retail Customers" ? "" : g.name;
            m.parent = g.parent;
            m.nature = g.nature;
            m.revenue = g.revenue;
            m.affectsGrossProfit = g.gross;
            m.billwise = g.billwise;
            m.sortPosition = sort += 10;
            stamp(m);
            m_data.groups.push_back(std::move(m));
        }
    }

    void units()
    {
        const std::pair<const char *, const char *> seeds[] = {
            {"Nos", "Numbers"}, {"kg", "Kilograms"}, {"Ltr", "Litres"}, {"Box", "Boxes"}};
        for (const auto &[name, formal] : seeds) {
            UnitM u;
            u.name = name;
            u.formal = formal;
            u.decimals = std::string(name) == "kg" || std::string(name) == "Ltr" ? 3 : 0;
            stamp(u);
            m_data.units.push_back(std::move(u));
        }
    }

    void godowns()
    {
        // The number is the parent's position in this list, so Cold Room lies in Peenya Warehouse.
        // items() puts opening stock in the first three at most, which leaves Cold Room empty when
        // the books begin.
        const std::pair<const char *, int> seeds[] = {
            {"Main Location", -1}, {"Peenya Warehouse", -1}, {"Jayanagar Shop", -1}, {"Cold Room", 1}};
        for (const auto &[name, parent] : seeds) {
            GodownM g;
            g.name = name;
            g.parent = parent;
            stamp(g);
            m_data.godowns.push_back(std::move(g));
        }
    }

    void stockGroups()
    {
        for (const StockGroupSeed &s : kStockGroups) {
            StockGroupM g;
            g.name = s.name;
            g.parent = s.parent;
            g.batchwise = s.batchwise;
            stamp(g);
            m_data.stockGroups.push_back(std::move(g));
        }
    }

    void voucherTypes()
    {
        struct Seed
        {
            const char *name, *prefix, *suffix;
            bool deemedPositive, stock, taxInvoice, accounting;
        };
        const Seed seeds[] = {
            {"Attendance", "", "", false, false, false, false},
            {"Contra", "C/", "", false, false, false, true},
            {"Credit Note", "CN/", "", false, true, false, true},
            {"Debit Note", "DN/", "", true, true, false, true},
            {"Delivery Note", "DL/", "", true, true, false, false},
            {"Job Work In Order", "", "", false, true, false, false},
            {"Job Work Out Order", "", "", false, true, false, false},
            {"Journal", "J/", "", false, false, false, true},
            {"Material In", "", "", false, true, false, false},
            {"Material Out", "", "", false, true, false, false},
            {"Memorandum", "", "", false, false, false, false},
            {"Payment", "P/", "", false, false, false, true},
            {"Payroll", "", "", false, false, false, true},
            {"Physical Stock", "", "", false, true, false, false},
            {"Purchase", "", "", false, true, false, true},
            {"Purchase Order", "PO/", "", false, true, false, false},
            {"Receipt", "R/", "", true, false, false, true},
            {"Receipt Note", "GRN/", "", false, true, false, false},
            {"Rejections In", "", "", false, true, false, false},
            {"Rejections Out", "", "", false, true, false, false},
            {"Reversing Journal", "", "", false, false, false, true},
            {"Sales", "S/", "/FY", true, true, true, true},
            {"Sales Order", "SO/", "", true, true, false, false},
            {"Stock Journal", "SJ/", "", false, true, false, false},
        };
        for (const Seed &s : seeds) {
            VoucherTypeM t;
            t.name = s.name;
            t.parent = s.name;
            t.prefix = s.prefix;
            t.suffix = s.suffix;
            t.deemedPositive = s.deemedPositive;
            t.affectsStock = s.stock;
            t.taxInvoice = s.taxInvoice;
            t.accounting = s.accounting;
            stamp(t);
            m_data.voucherTypes.push_back(std::move(t));
        }
    }

    // Returns the ledger's position, which the callers keep as its handle; it stays valid because
    // ledgers are only appended. A reference to a ledger may not outlive the next call, since the
    // vector can grow. A group name that is not found leaves -1 as the group.
    int ledger(const std::string &name, const char *group, LedgerRole role, Paise opening = 0)
    {
        LedgerM l;
        l.name = name;
        l.group = m_data.groupIndex(group);
        l.role = role;
        l.opening = opening;
        l.state = m_data.company.state;
        stamp(l);
        m_data.ledgers.push_back(std::move(l));
        return static_cast<int>(m_data.ledgers.size()) - 1;
    }

    void ledgers()
    {
        MasterData &d = m_data;
        d.profitLoss = ledger("Profit & Loss A/c", "", LedgerRole::ProfitLoss);
        d.cash = ledger("Cash", "Cash-in-Hand", LedgerRole::Cash, -m_rng.range(20000, 90000) * 100);
        for (const char *bank : {"HDFC Bank", "State Bank of India"}) {
            const int b = ledger(bank, "Bank Accounts", LedgerRole::Bank, -m_rng.range(300000, 900000) * 100);
            d.ledgers[b].ifsc =
                std::string(bank)[0] == 'H' ? "HDFC000" + digits(m_rng, 4) : "SBIN000" + digits(m_rng, 4);
            d.ledgers[b].accountHolder = d.company.name;
            d.banks.push_back(b);
        }
        d.capital = ledger("Owner's Capital", "Capital Account", LedgerRole::Capital);
        d.sales = ledger("Sales Account", "Sales Accounts", LedgerRole::Sales);
        d.purchase = ledger("Purchase Account", "Purchase Accounts", LedgerRole::Purchase);
        d.cgst = ledger("CGST", "Duties & Taxes", LedgerRole::Cgst);
        d.sgst = ledger("SGST", "Duties & Taxes", LedgerRole::Sgst);
        d.igst = ledger("IGST", "Duties & Taxes", LedgerRole::Igst);
        d.directExpenses.push_back(ledger("Freight Inward", "Direct Expenses", LedgerRole::DirectExpense));
        for (const char *e : {"Rent", "Electricity Charges", "Salaries", "Telephone Charges",
                              "Office Expenses", "Depreciation"})
            d.indirectExpenses.push_back(ledger(e, "Indirect Expenses", LedgerRole::IndirectExpense));
        for (const char *e : {"Discount Received", "Interest Received"})
            d.indirectIncomes.push_back(ledger(e, "Indirect Incomes", LedgerRole::IndirectIncome));
        for (const char *e : {"Furniture & Fixtures", "Computers"})
            d.fixedAssets.push_back(
                ledger(e, "Fixed Assets", LedgerRole::FixedAsset, -m_rng.range(100000, 400000) * 100));
        d.provisions.push_back(ledger("Outstanding Expenses", "Provisions", LedgerRole::Provision));
        parties();
    }

    // The first two numbers get fixed names and draw nothing. They go to debtors, because
    // parties() numbers the debtors from 0 and makes at least 16.
    std::string partyName(int n)
    {
        // A few names that make the escaping and the character set of every reply matter.
        if (n == 0)
            return "Raj's Kirana <Wholesale>";
        if (n == 1)
            return "श्री गणेश ट्रेडर्स";
        std::string base = std::string(kPartyFirst[m_rng.below(std::size(kPartyFirst))]) + " " +
                           kPartyLast[m_rng.below(std::size(kPartyLast))];
        std::string name = base;
        // insert() fails on a name already given, so the second Sharma Traders becomes Sharma
        // Traders 2 and the third Sharma Traders 3.
        for (int k = 2; !m_names.insert(name).second; ++k)
            name = base + " " + std::to_string(k);
        return name;
    }

    // Makes the ledger first and then fills it in through a reference, which holds because nothing
    // after that adds another ledger. The number n runs on from debtors to creditors and appears
    // in bill names and mail addresses, so these differ from party to party.
    void party(bool debtor, int n)
    {
        // About 70 in 100 parties are in the home state. The others draw from row 1 on, so they
        // can't land on the home state by chance.
        const StateSeed &state = kStates[m_rng.percent(70) ? 0 : 1 + m_rng.below(std::size(kStates) - 1)];
        const char *group =
            debtor ? (n % 5 == 4 ? "Retail Customers" : "Sundry Debtors") : "Sundry Creditors";
        const int index = ledger(partyName(n), group, debtor ? LedgerRole::Debtor : LedgerRole::Creditor);
        LedgerM &l = m_data.ledgers[index];
        l.state = state.name;
        l.interState = l.state != m_data.company.state;
        l.pan = pan(m_rng);
        if (!m_rng.percent(15))
            l.gstin = std::string(state.code) + l.pan + "1Z" + digits(m_rng, 1);
        l.pincode = std::string(state.pin) + digits(m_rng, 3);
        l.address = {std::to_string(m_rng.range(1, 999)) + ", Main Road", std::string(state.city)};
        if (m_rng.percent(60))
            l.email = "orders" + std::to_string(n) + "@example.com";
        l.phone = "0" + digits(m_rng, 10);
        l.mobile = "9" + digits(m_rng, 9);
        l.contact = std::string(kPartyFirst[m_rng.below(std::size(kPartyFirst))]) + " ji";
        l.creditDays = debtor ? 15 * static_cast<int>(m_rng.range(1, 4)) : 30;
        l.creditLimit = debtor ? m_rng.range(1, 10) * 5000000 : 0;
        const int bills = static_cast<int>(m_rng.range(0, 2));
        for (int b = 0; b < bills; ++b) {
            OpeningBill bill;
            bill.name = (debtor ? "OB/" : "OPB/") + std::to_string(n) + "/" + std::to_string(b + 1);
            bill.day = m_spec.booksFrom - static_cast<int>(m_rng.range(5, 120));
            bill.amount = (debtor ? -1 : 1) * m_rng.range(5000, 90000) * 100;
            // The ledger's opening is the sum of its bills and nothing else, so bill-wise and
            // ledger balances agree: a debtor with bills of 5,000 and 7,000 rupees opens at
            // -1,200,000 paise. With no bills it opens at nil.
            l.opening += bill.amount;
            l.bills.push_back(bill);
        }
        if (debtor && m_rng.percent(50))
            l.udfs.push_back(
                {"CUSTOMERCATEGORY", "CustomerCategory", 1101, {n % 3 == 0 ? "Key Account" : "Regular"}});
        (debtor ? m_data.debtors : m_data.creditors).push_back(index);
    }

    void parties()
    {
        // The parties grow with the vouchers up to a cap: 10,000 vouchers give 16 + 25 = 41
        // debtors and 6 + 5 = 11 creditors.
        const int debtors = static_cast<int>(std::min<uint32_t>(16 + m_spec.vouchers / 400, 600));
        const int creditors = static_cast<int>(std::min<uint32_t>(6 + m_spec.vouchers / 2000, 120));
        for (int n = 0; n < debtors; ++n)
            party(true, n);
        for (int n = 0; n < creditors; ++n)
            party(false, debtors + n);
    }

    void items()
    {
        // The 24 seeds are used once and then again as further grades: 10,000 vouchers give 26
        // items, and numbers 24 and 25 are Basmati Rice and Sona Masoori Rice of Grade B. The cap
        // of 120 ends at Grade E.
        const size_t count = std::min<size_t>(std::size(kItems) + m_spec.vouchers / 5000, 120);
        for (size_t n = 0; n < count; ++n) {
            const ItemSeed &s = kItems[n % std::size(kItems)];
            ItemM item;
            item.name = s.name;
            if (n >= std::size(kItems))
                item.name += " - Grade " + std::string(1, static_cast<char>('B' + n / std::size(kItems) - 1));
            for (size_t g = 0; g < m_data.stockGroups.size(); ++g)
                if (m_data.stockGroups[g].name == s.group)
                    item.group = static_cast<int>(g);
            for (size_t u = 0; u < m_data.units.size(); ++u)
                if (m_data.units[u].name == s.unit)
                    item.unit = static_cast<int>(u);
            // Whole paise for half a unit too: every stock line, opening and closing at cost is then
            // an exact amount, so any costing method values the stock at cost to the paisa.
            item.cost = s.costRupees * 100 + m_rng.range(0, 49) * 2;
            // Integer division drops the fraction of a paisa: a cost of 9210 at 10 percent sells
            // at 10131, and the MRP adds a tenth of that to make 11144.
            item.sell = item.cost + item.cost * m_rng.range(8, 25) / 100;
            item.mrp = item.sell + item.sell / 10;
            item.gstRate = s.gst;
            item.hsn = s.hsn;
            item.hsnDescription = s.hsnText;
            item.description = std::string(s.name) + " (" + s.unit + ")";
            item.batchwise = m_data.stockGroups[item.group].batchwise;
            if (m_spec.costingMix)
                item.costing = kCostingMix[n % 3];
            item.perishable = item.batchwise && std::string(s.group) != "Personal Care";
            if (item.batchwise) {
                for (int b = 0; b < 3; ++b) {
                    item.batches.push_back("L" + std::to_string(100 + n) + "-" + static_cast<char>('A' + b));
                    item.batchMfgDays.push_back(m_spec.booksFrom - 60 + 90 * b);
                }
            }
            const int godowns = 1 + static_cast<int>(m_rng.below(3));
            for (int g = 0; g < godowns; ++g) {
                const bool fractional = m_data.units[item.unit].decimals > 0;
                OpeningBatch open;
                open.godown = g;
                open.batch = item.batchwise ? g % 3 : -1;
                // In thousandths of a unit: 200500 is 200.5 kg. At a cost of 9210 paise that is
                // 1846605 paise exactly, because the cost is even. Units without decimals skip the
                // extra draw.
                open.qty = m_rng.range(150, 600) * 1000 + (fractional ? m_rng.range(0, 1) * 500 : 0);
                item.openings.push_back(open);
            }
            if (n % 4 == 0)
                item.udfs.push_back(
                    {"BRANDNAME", "BrandName", 1201, {n % 8 == 0 ? "Zuvo Select" : "House Brand"}});
            stamp(item);
            m_data.items.push_back(std::move(item));
        }
    }

    // What real books hold and the plain sample lacked, from a stream of its own so that every
    // earlier master keeps its values: the Profit & Loss A/c carrying the profit of the years closed
    // before the books begin, a cash-credit account that stays overdrawn, depreciation written off
    // the fixed assets beyond the cost of one of them, a direct income, and an item kept without a
    // unit.
    void realBooks()
    {
        SimRng rng(m_spec.seed, 0x5245414c);
        MasterData &d = m_data;
        d.ledgers[d.profitLoss].opening = rng.range(200000, 800000) * 100;
        // A credit opening on a bank ledger means money owed to the bank. The ledger goes into
        // d.overdraft and not into d.banks, so code that takes its bank from that list, as
        // bankVoucher does, does not use it.
        d.overdraft =
            ledger("Canara Bank CC", "Bank Accounts", LedgerRole::Bank, rng.range(150000, 400000) * 100);
        d.ledgers[d.overdraft].ifsc = "CNRB000" + digits(rng, 4);
        d.ledgers[d.overdraft].accountHolder = d.company.name;
        // Asset openings are debits, so the sign is turned to get the cost; 0 stands for no asset
        // seen yet. With assets of 150,000 and 300,000 rupees the depreciation lies between
        // 160,000 and 200,000, more than the cheaper one cost.
        Paise cheapest = 0;
        for (int asset : d.fixedAssets)
            cheapest =
                cheapest == 0 ? -d.ledgers[asset].opening : std::min(cheapest, -d.ledgers[asset].opening);
        d.accumulatedDepreciation = ledger("Accumulated Depreciation", "Fixed Assets", LedgerRole::FixedAsset,
                                           cheapest + rng.range(10000, 50000) * 100);
        d.scrapSales = ledger("Scrap Sales", "Direct Incomes", LedgerRole::IndirectIncome);

        ItemM item;
        item.name = "Gift Hamper Assorted";
        item.description = "Festive gift hamper (no unit)";
        item.group = static_cast<int>(d.stockGroups.size()) - 2; // Home Care
        item.unit = 0;
        item.noUnit = true;
        item.cost = 0;
        item.gstRate = 12;
        item.hsn = "21069099";
        item.hsnDescription = "Food preparations";
        // Without a quantity and a cost the value cannot be worked out, so it is given outright
        // and itemOpeningValue returns it as it is.
        item.openingValue = rng.range(20000, 60000) * 100;
        item.openings.push_back({0, -1, 0});
        stamp(item);
        d.items.push_back(std::move(item));
    }

    // The TDS side's ledgers take master ids from a block no voucher reaches, and the last master's
    // alteration number, so every voucher keeps its GUID and the company its alteration count.
    void tdsLedgers()
    {
        m_nextId = kTdsMasterIds;
        MasterData::Tds &t = m_data.tds;
        t.contractorTds = ledger("TDS Payable - 194C Contractor", "Duties & Taxes", LedgerRole::Provision);
        t.professionalTds = ledger("TDS on Professional Fees", "Duties & Taxes", LedgerRole::Provision);
        t.purchaseTds = ledger("TDS Payable - 194Q Purchase", "Duties & Taxes", LedgerRole::Provision);
        t.receivable = ledger("TDS Receivable", "Loans & Advances (Asset)", LedgerRole::FixedAsset);
        t.contractLabour = ledger("Contract Labour", "Direct Expenses", LedgerRole::DirectExpense);
        t.professionalFees = ledger("Professional Fees", "Indirect Expenses", LedgerRole::IndirectExpense);
        t.contractorA = ledger("Om Sai Labour Contractors", "Sundry Creditors", LedgerRole::Creditor);
        t.contractorB = ledger("Balaji Construction Works", "Sundry Creditors", LedgerRole::Creditor);
        t.consultant = ledger("Kapoor & Associates", "Sundry Creditors", LedgerRole::Creditor);
        t.bulkSupplier = ledger("Annapurna Agro Mills", "Sundry Creditors", LedgerRole::Creditor);
        for (int l : {t.contractorA, t.contractorB, t.consultant, t.bulkSupplier})
            m_data.ledgers[l].creditDays = 30;
        // Relies on the ledgers above lying side by side, from contractorTds as the first to
        // bulkSupplier as the last; one added after it would keep the huge number that stamp()
        // gave.
        for (int l = t.contractorTds; l <= t.bulkSupplier; ++l)
            m_data.ledgers[l].alterId = m_data.lastMasterId;
    }

    // Groups a company makes under Primary, with their nature and whether they affect the gross
    // profit; a sub-group takes its primary's flags, as Tally gives them. Ids and alteration numbers
    // as the TDS side's, so nothing else moves.
    void customGroups()
    {
        m_nextId = kCustomMasterIds;
        struct Seed
        {
            const char *name, *parent;
            Nature nature;
            bool gross;
        };
        const Seed seeds[] = {
            {"Job Work Income", "", Nature::Income, true},
            {"Interest & Commission", "", Nature::Income, false},
            {"Commission Earned", "Interest & Commission", Nature::Income, false},
            {"Factory Overheads", "", Nature::Expense, true},
            {"Administrative Overheads", "", Nature::Expense, false},
        };
        // The predefined groups end at 390, so the company's own take 400 to 440 and sort after
        // them.
        int sort = m_data.groups.back().sortPosition;
        for (const Seed &s : seeds) {
            GroupM g;
            g.name = s.name;
            g.parent = s.parent;
            g.nature = s.nature;
            g.revenue = true;
            g.affectsGrossProfit = s.gross;
            g.sortPosition = sort += 10;
            stamp(g);
            // Must follow stamp(), which would otherwise overwrite it with the high master id.
            g.alterId = m_data.lastMasterId;
            m_data.groups.push_back(std::move(g));
        }
        MasterData::Custom &c = m_data.custom;
        // The groups must be in m_data by now, since ledger() looks them up by name. Setting
        // jobWork is also what makes buildCustomGroupVouchers write its vouchers.
        c.jobWork = ledger("Job Work Charges", "Job Work Income", LedgerRole::IndirectIncome);
        c.interest = ledger("Interest on Deposits", "Interest & Commission", LedgerRole::IndirectIncome);
        c.commission = ledger("Commission Received", "Commission Earned", LedgerRole::IndirectIncome);
        c.factoryPower = ledger("Factory Power & Fuel", "Factory Overheads", LedgerRole::DirectExpense);
        c.officeUpkeep = ledger("Office Upkeep", "Administrative Overheads", LedgerRole::IndirectExpense);
        for (int l = c.jobWork; l <= c.officeUpkeep; ++l)
            m_data.ledgers[l].alterId = m_data.lastMasterId;
    }

    // Tally's openings balance only when the capital takes up the difference, stock included.
    void capitalBalancesTheBooks()
    {
        Paise sum = 0;
        for (const LedgerM &l : m_data.ledgers)
            sum += l.opening;
        // Holds for one call only, as the sum takes in the capital's own opening, which is still
        // nil. Stock is a debit that has no ledger balance, so the ledgers must add up to its
        // value in credit: with stock of 500 and other ledgers at -300 the capital opens at 800.
        m_data.ledgers[m_data.capital].opening = m_data.openingStockValue() - sum;
    }

    const CompanySpec &m_spec;
    SimRng m_rng;
    MasterData m_data;
    int64_t m_nextId = 2; // 1 is the company itself
    std::set<std::string> m_names;
};

} // namespace

std::string objectGuid(const std::string &companyGuid, int64_t masterId)
{
    return companyGuid + "-" + hex8(static_cast<uint64_t>(masterId));
}

int MasterData::groupIndex(const std::string &name) const
{
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].name == name)
            return static_cast<int>(i);
    return -1;
}

Paise MasterData::openingStockValue() const
{
    Paise value = 0;
    for (size_t i = 0; i < items.size(); ++i)
        value += itemOpeningValue(static_cast<int>(i));
    return value;
}

Paise MasterData::itemOpeningValue(int item) const
{
    const ItemM &it = items[item];
    if (it.noUnit)
        return it.openingValue;
    Paise value = 0;
    // Quantity in thousandths times paise per unit, hence the division by 1000. It is done per
    // line; with the even costs that items() gives and quantities in half units nothing is cut
    // off, so splitting stock over godowns does not change the value.
    for (const OpeningBatch &b : it.openings)
        value += b.qty * it.cost / 1000;
    return value;
}

Milli MasterData::itemOpeningQty(int item) const
{
    Milli qty = 0;
    for (const OpeningBatch &b : items[item].openings)
        qty += b.qty;
    return qty;
}

// Draws nothing, so an item has one rate for the whole of a month, however often it is asked. Item
// 0 seven months in gives 35 % 19 - 6 = 10 percent, so a cost of 9210 becomes 10131 and then
// 10130. The day must not lie before the books' first month, or the remainder can turn negative
// and leave the range.
Paise MasterData::purchaseRate(int item, int day) const
{
    const ItemM &it = items[item];
    const Ymd at = civil(day), start = civil(company.booksFrom);
    const int months = (at.year - start.year) * 12 + at.month - start.month;
    const int percent = static_cast<int>((months * 5 + item * 7) % 19) - 6; // -6% .. +12%
    const Paise rate = it.cost + it.cost * percent / 100;
    // Down to an even number of paise, so that half a unit still costs whole paise.
    return rate - rate % 2;
}

// A negative number stands for no batch. Any other must be a position in the item's batches, which
// has three entries for a batchwise item and none for the rest.
std::string MasterData::batchName(int item, int batch) const
{
    return batch < 0 ? "Primary Batch" : items[item].batches[batch];
}

MasterData buildMasters(const CompanySpec &spec)
{
    return Builder(spec).build();
}

} // namespace zuvo::sim
