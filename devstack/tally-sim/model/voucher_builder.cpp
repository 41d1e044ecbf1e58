#include "voucher_builder.h"

#include "sim_rng.h"

#include <set>

namespace zuvo::sim {

namespace {

constexpr const char *kDeliveryTerms[] = {"Door Delivery", "Ex-Godown", "Courier", "Transport Paid"};
constexpr const char *kSalesmen[] = {"Ravi", "Anita", "Suresh", "Farhan"};

Paise lineAmount(Milli qty, Paise rate)
{
    return (qty * rate + 500) / 1000;
}

class VoucherBuilder
{
public:
    VoucherBuilder(const SampleCompany &company, uint32_t index, int version)
        : c(company), m(company.masters()), rng(company.spec().seed ^ 0x56434852ULL, index)
    {
        v.index = index;
        v.version = version;
        v.type = company.voucherType(index);
        v.day = company.voucherDay(index);
        v.guid = company.voucherGuid(index);
        v.number = company.voucherNumber(index);
        v.masterId = m.lastMasterId + 1 + index;
    }

    Voucher build()
    {
        switch (v.type) {
        case VType::Sales:
            trade(true, false, true);
            break;
        case VType::Purchase:
            trade(false, true, true);
            break;
        case VType::CreditNote:
            trade(true, true, true);
            break;
        case VType::DebitNote:
            trade(false, false, true);
            break;
        case VType::SalesOrder:
            trade(true, false, false);
            break;
        case VType::PurchaseOrder:
            trade(false, true, false);
            break;
        case VType::DeliveryNote:
            trade(true, false, false);
            break;
        case VType::ReceiptNote:
            trade(false, true, false);
            break;
        case VType::Receipt:
            receipt();
            break;
        case VType::Payment:
            payment();
            break;
        case VType::Contra:
            contra();
            break;
        case VType::Journal:
            journal();
            break;
        case VType::StockJournal:
            stockJournal();
            break;
        case VType::Count:
            break;
        }
        return std::move(v);
    }

private:
    template <typename T> const T &pick(const std::vector<T> &list)
    {
        return list[rng.below(static_cast<uint32_t>(list.size()))];
    }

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
            if (c.voucherType(v.index - back) == type && !c.bornCancelled(v.index - back))
                return v.index - back;
        return std::nullopt;
    }

    Milli quantity(const ItemM &item, bool bulk)
    {
        const bool fractional = m.units[item.unit].decimals > 0;
        // Bulk buying outruns the sales, so an item's stock over all godowns stays positive.
        Milli q = (bulk ? rng.range(15, 50) : rng.range(1, 12)) * 1000;
        if (fractional && rng.percent(30))
            q += 500;
        return q + v.version * 1000;
    }

    // Goods come in at the two stores and leave mostly from the shop, which runs negative until a
    // transfer stocks it.
    int godownFor(bool inward)
    {
        const uint32_t p = rng.below(100);
        if (inward)
            return p < 50 ? 0 : p < 95 ? 1 : 2;
        return p < 45 ? 0 : p < 75 ? 1 : 2;
    }

    void batches(InventoryLine &line, const ItemM &item, std::optional<uint32_t> order)
    {
        const int godown = godownFor(line.inward);
        const bool split = line.qty >= 4000 && rng.percent(25);
        const Milli first = split ? (line.qty / 2000) * 1000 : line.qty;
        for (int part = 0; part < (split ? 2 : 1); ++part) {
            BatchLine b;
            b.godown = (godown + part) % 3;
            b.batch =
                item.batchwise ? b.godown % static_cast<int>(item.batches.size()) : -1; // a batch per godown
            b.qty = part == 0 ? first : line.qty - first;
            b.amount = part == 0 ? (line.qty == first ? line.amount : line.amount * first / line.qty)
                                 : line.amount - line.batches[0].amount;
            if (order) {
                b.orderNo = c.voucherNumber(*order);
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
            Paise amount = 0;
            if (item.noUnit) { // an amount and no quantity
                amount = (inward && !customer ? rng.range(4000, 12000) : rng.range(300, 1500)) * 100 +
                         v.version * 10000;
            } else {
                inv.qty = quantity(item, inward && !customer); // stock comes in bulk, leaves in small lots
                inv.rate = customer ? item.sell : m.purchaseRate(itemIndex, v.day);
                amount = lineAmount(inv.qty, inv.rate);
            }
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
            p.udfs.push_back(
                {"COLLECTIONAGENT", "CollectionAgent", 1020, {pick(m.debtors) % 2 ? "Mohan" : "Lata"}});
        const int book = customer ? m.sales : m.purchase;
        const SimForms &forms = c.spec().forms;
        // Chosen by the index, not the random stream, so every form gives the same books.
        v.invoiceView = forms.invoiceView && taxed && !v.inventory.empty() && v.index % 2 == 0;
        if (v.invoiceView) {
            for (InventoryLine &inv : v.inventory) {
                LedgerLine share;
                share.ledger = book;
                share.amount = inv.amount;
                inv.allocation = std::move(share);
            }
        } else {
            line(book, sign * tax.taxable);
        }
        if (forms.batchUdfs && taxed && v.inventory.size() >= 2 && v.index % 3 == 0)
            for (InventoryLine &inv : v.inventory)
                for (BatchLine &b : inv.batches)
                    b.udfs.push_back({"BATCHQC", "BatchQC", 1040, {"Passed"}});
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
            bill.name = customer ? c.voucherNumber(*against) : "INV-" + std::to_string(1000 + *against);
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
        const bool cash = rng.percent(25) && amount < 0 && !c.isPostDated(v.index); // cash comes in only
        return cashOrBank(bankLine, amount, cash);
    }

    int cashOrBank(LedgerLine **bankLine, Paise amount, bool cash, int bank = -1)
    {
        const int ledger = cash ? m.cash : bank >= 0 ? bank : pick(m.banks);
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
        const Voucher original = c.voucherAt(*invoice, 0);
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
        if (v.index >= static_cast<uint32_t>(VType::Count) && rng.percent(8)) { // scrap sold, a direct income
            const Paise amount = rng.range(500, 5000) * 100 + v.version * 10000;
            cashOrBank(nullptr, -amount);
            line(m.scrapSales, amount);
            v.narration = "Scrap sold";
            return;
        }
        auto [party, bill] = settlement(VType::Sales, m.debtors);
        bill.amount += v.version * 10000;
        v.party = party;
        cashOrBank(nullptr, -bill.amount);
        LedgerLine &p = line(party, bill.amount);
        p.party = true;
        p.bills.push_back(bill);
        v.narration = "Received from " + m.ledgers[party].name;
    }

    // Suppliers are paid by bank, a quarter of them from the overdrawn cash-credit account;
    // expenses by cash only when the cash in hand allows it (SampleCompany::cashPlan).
    void payment()
    {
        const SampleCompany::CashPlan plan = c.cashPlan(v.index);
        if (plan.partyPayment) {
            auto [party, bill] = settlement(VType::Purchase, m.creditors);
            bill.amount += v.version * 10000;
            v.party = party;
            LedgerLine &p = line(party, -bill.amount);
            p.party = true;
            bill.amount = -bill.amount;
            p.bills.push_back(bill);
            cashOrBank(nullptr, -p.amount, false, rng.percent(25) ? m.overdraft : -1);
            v.narration = "Paid to " + m.ledgers[party].name;
        } else {
            const int expense = rng.percent(15) ? m.directExpenses.front() : pick(m.indirectExpenses);
            const Paise amount = plan.amount + v.version * 10000;
            line(expense, -amount);
            cashOrBank(nullptr, amount, plan.cash);
            v.narration = "Paid towards " + m.ledgers[expense].name;
        }
    }

    void contra()
    {
        // A deposit only while enough cash stays in hand (SampleCompany::cashPlan).
        const SampleCompany::CashPlan plan = c.cashPlan(v.index);
        const Paise amount = plan.amount + v.version * 10000;
        const bool deposit = plan.cash;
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
            line(m.accumulatedDepreciation, amount);
            v.narration = "Depreciation for the month";
        }
    }

    void stockJournal()
    {
        // An item with a unit, moved from a store, mostly to the shop.
        const size_t stocked = m.items.size() - (m.items.back().noUnit ? 1 : 0);
        const int itemIndex = static_cast<int>(rng.below(static_cast<uint32_t>(stocked)));
        const ItemM &item = m.items[itemIndex];
        const int from = static_cast<int>(rng.below(2));
        const int to = rng.percent(70) ? 2 : 1 - from;
        const int batch = item.batchwise ? from % static_cast<int>(item.batches.size()) : -1;
        const Milli qty = quantity(item, true);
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

} // namespace

Voucher buildVoucher(const SampleCompany &company, uint32_t index, int version)
{
    return VoucherBuilder(company, index, version).build();
}

} // namespace zuvo::sim
