/*
 * Builds sample payloads from a company's masters without touching the network or keeping any
 * state, so the same masters, n and date give the same voucher. Both builders choose their rows
 * with pick() and return nullopt as soon as a row they need is missing. The number n sets the
 * amounts and the narration, and the two sides are made to balance from the same figures.
 */
#include "sample_vouchers.h"

namespace zuvo::vouchercli {

namespace {

QString field(const Json &row, const char *key)
{
    // A missing key and a value that is not text, such as null, both read as empty, so pick()
    // passes over a row without a usable GUID.
    const auto it = row.find(key);
    return it != row.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The first row whose parent (or name) is one of the given names, else the first row with a GUID
// when `anyAsLast`.
const Json *pick(const Json &rows, const char *guidKey, std::initializer_list<const char *> parents,
                 bool anyAsLast, const QString &notGuid = QString())
{
    // The names form the outer loop, so an earlier name wins wherever its row stands: a ledger
    // under "Indirect Expenses" at the end of the list beats one under "Direct Expenses" at its
    // start. The pointer returned points into rows and is good only as long as they are.
    for (const char *wanted : parents)
        for (const Json &row : rows)
            if (!field(row, guidKey).isEmpty() && field(row, guidKey) != notGuid &&
                (field(row, "parent").compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0 ||
                 field(row, "name").compare(QLatin1String(wanted), Qt::CaseInsensitive) == 0))
                return &row;
    if (anyAsLast)
        for (const Json &row : rows)
            if (!field(row, guidKey).isEmpty() && field(row, guidKey) != notGuid)
                return &row;
    return nullptr;
}

} // namespace

std::optional<VoucherQueuePayload> sampleJournal(const VoucherMasters &masters, int n, const QString &date)
{
    const Json *type = pick(masters.voucherTypes, "voucher_type_guid", {"Journal"}, true);
    const Json *debit = pick(masters.ledgers, "ledger_guid", {"Indirect Expenses", "Direct Expenses"}, true);
    if (!type || !debit)
        return std::nullopt;
    // Leaves out the ledger already chosen for the debit, so the voucher never has one ledger on
    // both sides. With a single ledger this finds nothing and no journal is made.
    const Json *credit = pick(masters.ledgers, "ledger_guid", {"Cash-in-Hand", "Bank Accounts"}, true,
                              field(*debit, "ledger_guid"));
    if (!credit)
        return std::nullopt;
    // Gives 1000 for n = 0, 1250 for n = 1 and 1500 for n = 2. Both lines use it, so the journal
    // balances.
    const double amount = 1000.0 + 250.0 * n;
    VoucherQueuePayload p;
    p.voucher_type_guid = field(*type, "voucher_type_guid");
    p.date = date;
    p.narration = QStringLiteral("Sample journal %1 from zuvo-vouchers").arg(n + 1);
    p.entries = {{field(*debit, "ledger_guid"), true, amount, {}},
                 {field(*credit, "ledger_guid"), false, amount, {}}};
    return p;
}

std::optional<VoucherQueuePayload> sampleInvoice(const VoucherMasters &masters, int n, const QString &date)
{
    // No fallback for the voucher type or the sales ledger, since any other row would not make a
    // sales invoice; any stock item and godown with a GUID will do.
    const Json *type = pick(masters.voucherTypes, "voucher_type_guid", {"Sales"}, false);
    const Json *item = pick(masters.stockItems, "stock_item_guid", {}, true);
    const Json *godown = pick(masters.godowns, "godown_guid", {}, true);
    const Json *sales = pick(masters.ledgers, "ledger_guid", {"Sales Accounts"}, false);
    if (!type || !item || !godown || !sales)
        return std::nullopt;
    const Json *party = pick(masters.ledgers, "ledger_guid", {"Sundry Debtors", "Cash-in-Hand"}, true,
                             field(*sales, "ledger_guid"));
    if (!party)
        return std::nullopt;
    // The quantity cycles through 1, 2 and 3 while the rate keeps rising. For n = 1 that is 2 at
    // 125, so the party line carries 250.
    const double qty = 1.0 + n % 3;
    const double rate = 120.0 + 5.0 * n;
    VoucherQueuePayload p;
    p.voucher_type_guid = field(*type, "voucher_type_guid");
    p.date = date;
    p.narration = QStringLiteral("Sample sales invoice %1 from zuvo-vouchers").arg(n + 1);
    p.party_ledger_guid = field(*party, "ledger_guid");
    p.entries = {{field(*party, "ledger_guid"), true, qty * rate, {}}};
    p.sales_ledger_guid = field(*sales, "ledger_guid");
    p.items = {{field(*item, "stock_item_guid"), field(*godown, "godown_guid"), qty, rate}};
    return p;
}

} // namespace zuvo::vouchercli
