#include "sample_company.h"

#include "sim_dates.h"
#include "sim_rng.h"

#include <algorithm>
#include <cstdio>
#include <set>

namespace zuvo::sim {

namespace {

// Shares of each voucher type, per thousand vouchers.
constexpr int kTypeWeights[] = {380, 130, 160, 120, 30, 40, 25, 15, 30, 20, 20, 15, 15};
static_assert(std::size(kTypeWeights) == static_cast<size_t>(VType::Count));

constexpr const char *kDeliveryTerms[] = {"Door Delivery", "Ex-Godown", "Courier", "Transport Paid"};
constexpr const char *kSalesmen[] = {"Ravi", "Anita", "Suresh", "Farhan"};

VType typeFor(uint64_t seed, uint32_t index)
{
    if (index < static_cast<uint32_t>(VType::Count))
        return static_cast<VType>(index); // every type appears even in the smallest company
    int pick = static_cast<int>(mix64(seed * 0x9e37 + index) % 1000);
    for (size_t t = 0; t < std::size(kTypeWeights); ++t) {
        if (pick < kTypeWeights[t])
            return static_cast<VType>(t);
        pick -= kTypeWeights[t];
    }
    return VType::Sales;
}

Paise lineAmount(Milli qty, Paise rate)
{
    return (qty * rate + 500) / 1000;
}

} // namespace

const char *voucherTypeName(VType type)
{
    static constexpr const char *kNames[] = {"Sales",          "Purchase",       "Receipt",     "Payment",
                                             "Contra",         "Journal",        "Credit Note", "Debit Note",
                                             "Sales Order",    "Purchase Order", "Delivery Note",
                                             "Receipt Note",   "Stock Journal"};
    return kNames[static_cast<size_t>(type)];
}

bool postsToLedgers(VType type)
{
    return type <= VType::DebitNote;
}

bool movesStock(VType type)
{
    switch (type) {
    case VType::Sales:
    case VType::Purchase:
    case VType::CreditNote:
    case VType::DebitNote:
    case VType::DeliveryNote:
    case VType::ReceiptNote:
    case VType::StockJournal: return true;
    default: return false;
    }
}

bool isInvoice(VType type)
{
    return type == VType::Sales || type == VType::Purchase || type == VType::CreditNote ||
           type == VType::DebitNote;
}

// Builds one voucher from its index: the structure (type, date, party, items, godowns) from the
// index alone, the quantities and amounts also from its version, so an altered voucher keeps its
// shape and its books stay balanced.
class VoucherBuilder
{
public:
    VoucherBuilder(const SampleCompany &company, uint32_t index, int version)
        : c(company), m(company.m_masters), rng(company.m_spec.seed ^ 0x56434852ULL, index)
    {
        v.index = index;
        v.version = version;
        v.type = company.voucherType(index);
        v.day = company.voucherDay(index);
        v.guid = company.voucherGuid(index);
        v.number = company.numberText(index);
        v.masterId = m.lastMasterId + 1 + index;
    }

    Voucher build()
    {
        switch (v.type) {
        case VType::Sales: trade(true, false, true); break;
        case VType::Purchase: trade(false, true, true); break;
        case VType::CreditNote: trade(true, true, true); break;
        case VType::DebitNote: trade(false, false, true); break;
        case VType::SalesOrder: trade(true, false, false); break;
        case VType::PurchaseOrder: trade(false, true, false); break;
        case VType::DeliveryNote: trade(true, false, false); break;
        case VType::ReceiptNote: trade(false, true, false); break;
        case VType::Receipt: receipt(); break;
        case VType::Payment: payment(); break;
        case VType::Contra: contra(); break;
        case VType::Journal: journal(); break;
        case VType::StockJournal: stockJournal(); break;
        case VType::Count: break;
        }
        return std::move(v);
    }

private:
    template <typename T>
    const T &pick(const std::vector<T> &list) { return list[rng.below(static_cast<uint32_t>(list.size()))]; }

    LedgerLine &line(int ledger, Paise amount)
    {
        LedgerLine l;
        l.ledger = ledger;
        l.amount = amount;
        v.ledgers.push_back(std::move(l));
        return v.ledgers.back();
    }

    std::optional<uint32_t> earlier(VType type, uint32_t reach)
    {
        for (uint32_t back = 1; back <= reach && back <= v.index; ++back)
            if (c.voucherType(v.index - back) == type)
                return v.index - back;
        return std::nullopt;
    }

    Milli quantity(const ItemM &item, bool bulk)
    {
        const bool fractional = m.units[item.unit].decimals > 0;
        Milli q = (bulk ? rng.range(8, 40) : rng.range(1, 12)) * 1000;
        if (fractional && rng.percent(30))
            q += 500;
        return q + v.version * 1000;
    }

    void batches(InventoryLine &line, const ItemM &item, std::optional<uint32_t> order)
    {
        const int godown = static_cast<int>(rng.below(3));
        const bool split = line.qty >= 4000 && rng.percent(25);
        const Milli first = split ? (line.qty / 2000) * 1000 : line.qty;
        for (int part = 0; part < (split ? 2 : 1); ++part) {
            BatchLine b;
            b.godown = (godown + part) % 3;
            b.batch = item.batchwise ? b.godown % static_cast<int>(item.batches.size()) : -1; // a batch per godown
            b.qty = part == 0 ? first : line.qty - first;
            b.amount = part == 0 ? (line.qty == first ? line.amount : line.amount * first / line.qty)
                                 : line.amount - line.batches[0].amount;
            if (order) {
                b.orderNo = c.numberText(*order);
                b.orderDueDay = c.voucherDay(*order) + 7;
            }
            line.batches.push_back(std::move(b));
        }
    }

    struct Taxes
    {
        Paise taxable = 0, half = 0, igst = 0;
    };

    // Sales, purchases, their returns, orders and notes: item lines, the party, the sales or
    // purchase ledger and the GST lines, signed so that the voucher balances.
    void trade(bool customer, bool inward, bool taxed)
    {
        const int partyIndex = customer ? pick(m.debtors) : pick(m.creditors);
        const LedgerM &party = m.ledgers[partyIndex];
        v.party = partyIndex;
        const bool isOrder = v.type == VType::SalesOrder || v.type == VType::PurchaseOrder;
        std::optional<uint32_t> order;
        if (v.type == VType::Sales && rng.percent(35))
            order = earlier(VType::SalesOrder, 400);
        if (v.type == VType::Purchase && rng.percent(35))
            order = earlier(VType::PurchaseOrder, 400);
        const int lines = static_cast<int>(rng.range(1, v.type == VType::Sales ? 4 : 3));
        std::set<int> used;
        Taxes tax;
        const Paise sign = inward ? -1 : 1; // an inward line is a debit
        for (int n = 0; n < lines; ++n) {
            const int itemIndex = static_cast<int>(rng.below(static_cast<uint32_t>(m.items.size())));
            if (!used.insert(itemIndex).second)
                continue;
            const ItemM &item = m.items[itemIndex];
            InventoryLine inv;
            inv.item = itemIndex;
            inv.inward = inward;
            inv.qty = quantity(item, inward && !customer); // stock comes in bulk and leaves in small lots
            inv.rate = customer ? item.sell : item.cost;
            const Paise amount = lineAmount(inv.qty, inv.rate);
            inv.amount = sign * amount;
            if (isOrder)
                batches(inv, item, v.index);
            else
                batches(inv, item, order);
            if (rng.percent(15))
                inv.udfs.push_back({"ITEMREMARKS", "ItemRemarks", 1030, {"Fragile", "Handle with care"}});
            tax.taxable += amount;
            tax.half += (amount * item.gstRate + 100) / 200;
            tax.igst += (amount * item.gstRate + 50) / 100;
            v.inventory.push_back(std::move(inv));
        }
        const bool inter = party.interState;
        const Paise taxTotal = !taxed ? 0 : inter ? tax.igst : 2 * tax.half;
        const Paise total = tax.taxable + taxTotal;
        LedgerLine &p = line(partyIndex, -sign * total);
        p.party = true;
        if (!isOrder && v.type != VType::DeliveryNote && v.type != VType::ReceiptNote)
            partyBill(p, customer);
        if (customer && rng.percent(20))
            p.udfs.push_back({"COLLECTIONAGENT", "CollectionAgent", 1020, {pick(m.debtors) % 2 ? "Mohan" : "Lata"}});
        line(customer ? m.sales : m.purchase, sign * tax.taxable);
        if (taxed && inter) {
            line(m.igst, sign * tax.igst);
        } else if (taxed) {
            line(m.cgst, sign * tax.half);
            line(m.sgst, sign * tax.half);
        }
        if (v.type == VType::Purchase)
            v.reference = "INV-" + std::to_string(1000 + v.index);
        v.narration = std::string(customer ? "Goods sold to " : "Goods bought from ") + party.name;
        if (v.type == VType::Sales)
            salesExtras(total);
    }

    void partyBill(LedgerLine &p, bool customer)
    {
        BillRef bill;
        bill.amount = p.amount;
        bill.day = v.day;
        bill.creditDays = m.ledgers[p.ledger].creditDays;
        const bool isReturn = v.type == VType::CreditNote || v.type == VType::DebitNote;
        std::optional<uint32_t> against;
        if (isReturn)
            against = earlier(customer ? VType::Sales : VType::Purchase, 200);
        if (against) {
            bill.type = "Agst Ref";
            bill.name = customer ? c.numberText(*against) : "INV-" + std::to_string(1000 + *against);
        } else {
            bill.type = "New Ref";
            bill.name = v.type == VType::Purchase ? "INV-" + std::to_string(1000 + v.index) : v.number;
        }
        p.bills.push_back(std::move(bill));
    }

    void salesExtras(Paise total)
    {
        if (rng.percent(50)) {
            v.udfs.push_back({"DELIVERYTERMS", "DeliveryTerms", 1010, {kDeliveryTerms[rng.below(4)]}});
            v.udfs.push_back({"SALESMANNAME", "SalesmanName", 1011, {kSalesmen[rng.below(4)]}});
        }
        if (rng.percent(10))
            v.udfs.push_back({"VCHREMARKS", "", 1012, {"Checked"}});
        if (total >= 5000000) { // e-way bills from fifty thousand rupees
            if (rng.percent(15))
                v.ewayBills.push_back({"3" + std::to_string(10000000000ULL + v.index * 7ULL), v.day, true});
            v.ewayBills.push_back({"1" + std::to_string(10000000000ULL + v.index * 13ULL), v.day, false});
        }
    }

    BankRef bankRef()
    {
        const bool cheque = rng.percent(40);
        return {cheque ? std::to_string(100000 + rng.below(900000)) : "UTR" + std::to_string(v.masterId),
                cheque ? "Cheque" : "e-Fund Transfer", v.day};
    }

    int cashOrBank(LedgerLine **bankLine, Paise amount)
    {
        const bool cash = rng.percent(25);
        const int ledger = cash ? m.cash : pick(m.banks);
        LedgerLine &l = line(ledger, amount);
        if (!cash)
            l.bank = bankRef();
        if (bankLine)
            *bankLine = &v.ledgers.back();
        return ledger;
    }

    // The party's bill and amount of an earlier invoice (its first version, so that altering the
    // invoice never changes the voucher that settles it).
    std::pair<int, BillRef> settlement(VType invoiceType, const std::vector<int> &parties)
    {
        BillRef bill;
        bill.day = v.day;
        const auto invoice = earlier(invoiceType, 300);
        if (!invoice) {
            bill.type = "On Account";
            bill.amount = rng.range(1000, 40000) * 100;
            return {pick(parties), bill};
        }
        const Voucher original = c.build(*invoice, 0);
        const LedgerLine &partyLine = original.ledgers.front();
        bill.type = "Agst Ref";
        bill.name = partyLine.bills.empty() ? original.number : partyLine.bills.front().name;
        bill.amount = std::llabs(partyLine.amount);
        if (rng.percent(30))
            bill.amount = bill.amount / 2;
        return {partyLine.ledger, bill};
    }

    void receipt()
    {
        auto [party, bill] = settlement(VType::Sales, m.debtors);
        bill.amount += v.version * 10000;
        v.party = party;
        cashOrBank(nullptr, -bill.amount);
        LedgerLine &p = line(party, bill.amount);
        p.party = true;
        p.bills.push_back(bill);
        v.narration = "Received from " + m.ledgers[party].name;
    }

    void payment()
    {
        if (rng.percent(60)) {
            auto [party, bill] = settlement(VType::Purchase, m.creditors);
            bill.amount += v.version * 10000;
            v.party = party;
            LedgerLine &p = line(party, -bill.amount);
            p.party = true;
            bill.amount = -bill.amount;
            p.bills.push_back(bill);
            cashOrBank(nullptr, -p.amount);
            v.narration = "Paid to " + m.ledgers[party].name;
        } else {
            const int expense = pick(m.indirectExpenses);
            const Paise amount = rng.range(500, 25000) * 100 + v.version * 10000;
            line(expense, -amount);
            cashOrBank(nullptr, amount);
            v.narration = "Paid towards " + m.ledgers[expense].name;
        }
    }

    void contra()
    {
        const Paise amount = rng.range(50, 500) * 100000 + v.version * 10000;
        const bool deposit = rng.percent(60);
        const int bank = pick(m.banks);
        LedgerLine &b = line(bank, deposit ? -amount : amount);
        b.bank = bankRef();
        line(m.cash, deposit ? amount : -amount);
        v.narration = deposit ? "Cash deposited" : "Cash withdrawn";
    }

    void journal()
    {
        const Paise amount = rng.range(1000, 30000) * 100 + v.version * 10000;
        if (rng.percent(50)) {
            line(pick(m.indirectExpenses), -amount);
            line(pick(m.provisions), amount);
            v.narration = "Expense provided for";
        } else {
            line(m.indirectExpenses.back(), -amount); // depreciation
            line(pick(m.fixedAssets), amount);
            v.narration = "Depreciation for the month";
        }
    }

    void stockJournal()
    {
        const int itemIndex = static_cast<int>(rng.below(static_cast<uint32_t>(m.items.size())));
        const ItemM &item = m.items[itemIndex];
        const int from = static_cast<int>(rng.below(3));
        const int to = (from + 1 + static_cast<int>(rng.below(2))) % 3;
        const int batch = item.batchwise ? from % static_cast<int>(item.batches.size()) : -1;
        const Milli qty = quantity(item, false);
        const Paise value = lineAmount(qty, item.cost);
        for (const bool inward : {false, true}) {
            InventoryLine inv;
            inv.item = itemIndex;
            inv.inward = inward;
            inv.qty = qty;
            inv.rate = item.cost;
            inv.amount = inward ? -value : value;
            BatchLine b;
            b.godown = inward ? to : from;
            b.batch = batch;
            b.qty = qty;
            b.amount = inv.amount;
            if (!inward)
                b.destinationGodown = to;
            inv.batches.push_back(std::move(b));
            v.inventory.push_back(std::move(inv));
        }
        v.narration = "Transfer to " + m.godowns[to].name;
    }

    const SampleCompany &c;
    const MasterData &m;
    SimRng rng;
    Voucher v;
};

SampleCompany::SampleCompany(CompanySpec spec) : m_spec(std::move(spec)), m_masters(buildMasters(m_spec))
{
    m_days = m_masters.company.booksTo - m_masters.company.booksFrom + 1;
    m_types.resize(m_spec.vouchers);
    m_numbers.resize(m_spec.vouchers);
    std::array<uint32_t, static_cast<size_t>(VType::Count)> next{};
    int fy = -1;
    for (uint32_t i = 0; i < m_spec.vouchers; ++i) {
        const int start = financialYearStart(voucherDay(i));
        if (start != fy) {
            fy = start;
            next.fill(1);
        }
        const VType t = typeFor(m_spec.seed, i);
        m_types[i] = static_cast<uint8_t>(t);
        m_numbers[i] = next[static_cast<size_t>(t)]++;
    }
    for (size_t i = 0; i < m_masters.items.size(); ++i)
        m_itemByGuid.emplace(m_masters.items[i].guid, static_cast<int>(i));
    m_lastAlterId = m_masters.lastMasterId + m_spec.vouchers;
}

int SampleCompany::voucherDay(uint32_t index) const
{
    return m_masters.company.booksFrom +
           static_cast<int>(uint64_t(index) * uint64_t(m_days) / std::max<uint32_t>(m_spec.vouchers, 1));
}

std::string SampleCompany::voucherGuid(uint32_t index) const
{
    return objectGuid(m_masters.company.guid, m_masters.lastMasterId + 1 + index);
}

std::string SampleCompany::numberText(uint32_t index) const
{
    const VType t = voucherType(index);
    std::string prefix, suffix;
    for (const VoucherTypeM &vt : m_masters.voucherTypes) {
        if (vt.name == voucherTypeName(t)) {
            prefix = vt.prefix;
            suffix = vt.suffix == "/FY" ? "/" + fyLabel(voucherDay(index)) : vt.suffix;
        }
    }
    return prefix + std::to_string(m_numbers[index]) + suffix;
}

int SampleCompany::versionOf(uint32_t index) const
{
    std::shared_lock lock(m_mutex);
    const auto it = m_altered.find(index);
    return it == m_altered.end() ? 0 : it->second.version;
}

int64_t SampleCompany::voucherAlterId(uint32_t index) const
{
    std::shared_lock lock(m_mutex);
    const auto it = m_altered.find(index);
    return it == m_altered.end() ? m_masters.lastMasterId + 1 + index : it->second.alterId;
}

Voucher SampleCompany::build(uint32_t index, int version) const
{
    Voucher v = VoucherBuilder(*this, index, version).build();
    v.alterId = version == 0 ? m_masters.lastMasterId + 1 + index : voucherAlterId(index);
    return v;
}

Voucher SampleCompany::voucher(uint32_t index) const
{
    return build(index, versionOf(index));
}

std::pair<uint32_t, uint32_t> SampleCompany::indexRange(int fromDay, int toDay) const
{
    const auto first = [&](int day) {
        uint32_t lo = 0, hi = m_spec.vouchers;
        while (lo < hi) {
            const uint32_t mid = lo + (hi - lo) / 2;
            if (voucherDay(mid) < day)
                lo = mid + 1;
            else
                hi = mid;
        }
        return lo;
    };
    if (toDay < fromDay)
        return {0, 0};
    return {first(fromDay), first(toDay + 1)};
}

std::optional<uint32_t> SampleCompany::voucherIndexOfGuid(std::string_view guid) const
{
    const std::string &company = m_masters.company.guid;
    if (guid.size() != company.size() + 9 || guid.substr(0, company.size()) != company ||
        guid[company.size()] != '-')
        return std::nullopt;
    int64_t id = 0;
    for (char ch : guid.substr(company.size() + 1)) {
        const int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
        if (d < 0)
            return std::nullopt;
        id = id * 16 + d;
    }
    const int64_t index = id - m_masters.lastMasterId - 1;
    if (index < 0 || index >= int64_t(m_spec.vouchers))
        return std::nullopt;
    return static_cast<uint32_t>(index);
}

std::optional<int> SampleCompany::itemIndexOfGuid(std::string_view guid) const
{
    const auto it = m_itemByGuid.find(std::string(guid));
    if (it == m_itemByGuid.end())
        return std::nullopt;
    return it->second;
}

int64_t SampleCompany::lastAlterId() const
{
    std::shared_lock lock(m_mutex);
    return m_lastAlterId;
}

std::vector<uint32_t> SampleCompany::alter(uint32_t count, uint64_t salt)
{
    std::vector<uint32_t> chosen;
    std::set<uint32_t> seen;
    SimRng rng(m_spec.seed ^ mix64(salt), 0x414c54);
    const uint32_t n = m_spec.vouchers;
    for (uint32_t tries = 0; chosen.size() < count && n > 0 && tries < count * 50 + 100; ++tries) {
        const uint32_t index = rng.below(n);
        if (postsToLedgers(voucherType(index)) && seen.insert(index).second)
            chosen.push_back(index);
    }
    std::sort(chosen.begin(), chosen.end());

    // Same lock order as totals(): the build lock first, then the alteration map.
    std::lock_guard build(m_totalsBuild);
    std::unique_lock lock(m_mutex);
    std::shared_ptr<BookTotals> totals;
    if (m_totals)
        totals = std::make_shared<BookTotals>(*m_totals);
    for (uint32_t index : chosen) {
        Alteration &a = m_altered[index];
        const int before = a.version;
        a.version = before + 1;
        a.alterId = ++m_lastAlterId;
        if (totals) {
            totals->add(VoucherBuilder(*this, index, before).build(), m_masters, -1);
            totals->add(VoucherBuilder(*this, index, a.version).build(), m_masters, 1);
        }
    }
    if (totals)
        m_totals = totals;
    return chosen;
}

std::shared_ptr<const BookTotals> SampleCompany::totals() const
{
    std::lock_guard build(m_totalsBuild);
    if (!m_totals) {
        auto totals = std::make_shared<BookTotals>(m_masters);
        for (uint32_t i = 0; i < m_spec.vouchers; ++i)
            totals->add(voucher(i), m_masters, 1);
        m_totals = totals;
    }
    return m_totals;
}

} // namespace zuvo::sim
