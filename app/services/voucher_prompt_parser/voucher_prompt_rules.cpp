/*
 * Holds the fixed knowledge that links a recognised phrase to the limits on a voucher: rows that
 * tie phrases to a voucher type, with a ledger policy for each slot and a stock policy. groupsOf
 * turns a policy from such a row into ledger group names, while ruleFor finds a row by the name of
 * its type instead of by phrase. The lists are built on first use in function-local statics, so
 * the returned references stay valid and the data does not change afterwards.
 */
#include "services/voucher_prompt_parser/voucher_prompt_rules.h"

#include "services/voucher_entry/voucher_master_rows.h"

#include <array>

namespace zuvo::prompt_rules {

namespace {

// Decodes each literal as UTF-8 and keeps the given order. Nothing is trimmed, case-folded or
// deduplicated, so what is typed in the tables is exactly what comes out.
QStringList promptWords(std::initializer_list<const char *> words)
{
    QStringList out;
    for (const char *w : words)
        out.append(QString::fromUtf8(w));
    return out;
}

} // namespace

// Specific phrases have to stand above the rows whose general words they contain. "sales return"
// must meet Credit Note before Sales with "sale", "order received" must meet Sales Order before
// Receipt with "received", and "salary payment" must meet Payroll before Payment. A new row goes
// above the rows whose words occur in its phrases.
const std::vector<Rule> &table()
{
    // After the type and its phrases come party, counter, line and stock, in the order of Rule's
    // fields. The first three share one enum, so swapping two of them still compiles. Purchase and
    // Debit Note use salesParty too, whose groups take in creditors as well as debtors, cash and
    // bank.
    static const std::vector<Rule> rows = {
        {QStringLiteral("Credit Note"),
         promptWords(
             {"credit note", "sales return", "sale return", "return from customer", "price reduction sale"}),
         salesParty, none, salesAccounts, stockOptional},
        {QStringLiteral("Debit Note"),
         promptWords({"debit note", "purchase return", "return to supplier", "price reduction purchase"}),
         salesParty, none, purchaseAccounts, stockOptional},
        {QStringLiteral("Receipt Note"),
         promptWords({"receipt note", "grn", "goods receipt note", "received goods"}), creditorsOnly, none,
         none, stockRequired},
        {QStringLiteral("Delivery Note"), promptWords({"delivery note", "delivery challan", "dispatch note"}),
         debtorsOnly, none, none, stockRequired},
        {QStringLiteral("Rejection In"),
         promptWords({"rejection in", "customer rejection", "goods returned by customer"}), debtorsOnly, none,
         none, stockRequired},
        {QStringLiteral("Rejection Out"),
         promptWords({"rejection out", "supplier rejection", "goods returned to supplier"}), creditorsOnly,
         none, none, stockRequired},
        {QStringLiteral("Sales Order"), promptWords({"sales order", "customer order", "order received"}),
         debtorsOnly, none, none, stockRequired},
        {QStringLiteral("Purchase Order"), promptWords({"purchase order", "supplier order", "order placed"}),
         creditorsOnly, none, none, stockRequired},
        {QStringLiteral("Stock Journal"),
         promptWords({"stock journal", "stock transfer", "manufacturing journal"}), none, none,
         directExpenses, stockRequired},
        {QStringLiteral("Physical Stock"),
         promptWords({"physical stock", "stock count", "stock verification"}), none, none, none,
         stockRequired},
        {QStringLiteral("Material In"),
         promptWords({"material in", "job work in", "material received from job work"}), debtorsCreditors,
         none, none, stockRequired},
        {QStringLiteral("Material Out"),
         promptWords({"material out", "job work out", "material sent for job work"}), debtorsCreditors, none,
         none, stockRequired},
        {QStringLiteral("Reversing Journal"),
         promptWords({"reversing journal", "reverse journal", "auto reverse"}), nonCashBank, nonCashBank,
         none, stockNone},
        {QStringLiteral("Memorandum"), promptWords({"memorandum", "memo voucher", "suspense memo"}), any, any,
         none, stockNone},
        {QStringLiteral("Attendance"), promptWords({"attendance", "leave entry", "production type"}), none,
         none, none, stockNone},
        {QStringLiteral("Payroll"), promptWords({"payroll", "salary voucher", "salary payment"}),
         payrollDebit, payrollCredit, none, stockNone},
        {QStringLiteral("Contra"),
         promptWords({"contra", "cash deposit", "cash withdrawal", "bank transfer", "fund transfer"}),
         cashBank, cashBank, none, stockNone},
        {QStringLiteral("Sales"),
         promptWords({"sold", "sell", "sale", "salse", "sales", "sales invoice", "invoice to", "billed",
                      "bill to", "becha", "bechi"}),
         salesParty, none, salesAccounts, stockOptional},
        {QStringLiteral("Purchase"),
         promptWords(
             {"purchase", "purchse", "purchased", "bought", "buy", "purchase invoice", "kharida", "kharidi"}),
         salesParty, none, purchaseAccounts, stockOptional},
        {QStringLiteral("Receipt"),
         promptWords({"received", "receive", "recieved", "got", "collected", "receipt", "liya", "mila"}),
         nonCashBank, cashBank, none, stockNone},
        {QStringLiteral("Payment"),
         promptWords({"paid", "pay", "payment", "pyment", "gave", "given", "sent", "diya", "diye"}),
         nonCashBank, cashBank, none, stockNone},
        {QStringLiteral("Journal"), promptWords({"journal", "adjustment", "provision", "jv", "depreciation"}),
         nonCashBank, nonCashBank, none, stockNone},
    };
    return rows;
}

// Both names go through normaliseMaster, so spelling differences that it evens out do not prevent
// a match. An absent type is looked up as empty text, which is no row's type, and ends at the
// fallback just as an unknown name does.
const Rule &ruleFor(const std::optional<QString> &primaryType)
{
    // The fallback leaves party and counter open to any ledger, but gives no line ledger and no
    // stock.
    static const Rule fallback{QStringLiteral("Voucher"), {}, any, any, none, stockNone};
    const QString wanted = voucher_entry::normaliseMaster(primaryType.value_or(QString()));
    for (const Rule &rule : table())
        if (voucher_entry::normaliseMaster(rule.type) == wanted)
            return rule;
    return fallback;
}

const QStringList &cashBankGroups()
{
    static const QStringList groups =
        promptWords({"Cash-in-Hand", "Bank Accounts", "Bank OCC A/c", "Bank OD A/c"});
    return groups;
}

// An empty list is ambiguous: none, any and nonCashBank all return one. A caller has to look at
// the policy itself before reading an empty list as "no group is allowed".
const QStringList &groupsOf(LedgerPolicy policy)
{
    // A list's position is the policy's enum value: cashBank is 3 and gets the fourth list,
    // payrollCredit is 12 and gets the last. A policy inserted into the enum needs its list at the
    // same position. Too few lists still compile, because std::array fills the rest with empty
    // ones.
    static const std::array<QStringList, kPolicyCount> groups = {
        QStringList(),
        QStringList(),
        QStringList(),
        cashBankGroups(),
        promptWords({"Sundry Debtors", "Sundry Creditors", "Branch / Divisions", "Branch/Divisions",
                     "Cash-in-Hand", "Bank Accounts", "Bank OCC A/c", "Bank OD A/c"}),
        promptWords({"Sales Accounts"}),
        promptWords({"Purchase Accounts"}),
        promptWords({"Sundry Debtors"}),
        promptWords({"Sundry Creditors"}),
        promptWords({"Sundry Debtors", "Sundry Creditors"}),
        promptWords({"Direct Expenses"}),
        promptWords({"Indirect Expenses", "Duties & Taxes", "Loans & Advances (Asset)", "Current Assets"}),
        promptWords({"Cash-in-Hand", "Bank Accounts", "Bank OCC A/c", "Bank OD A/c", "Current Liabilities",
                     "Provisions"}),
    };
    // The index is not range-checked. kPolicyCount is 13, one past the last list, and is a size
    // rather than a policy to pass in.
    return groups[policy];
}

} // namespace zuvo::prompt_rules
