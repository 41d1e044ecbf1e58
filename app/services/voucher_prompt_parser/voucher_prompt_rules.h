#pragma once
// The prompt parser's table: which phrases name which Tally primary type, and which ledgers each of
// that type's slots may hold.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zuvo::prompt_rules {

enum LedgerPolicy
{
    none,
    any,
    nonCashBank,
    cashBank,
    salesParty,
    salesAccounts,
    purchaseAccounts,
    debtorsOnly,
    creditorsOnly,
    debtorsCreditors,
    directExpenses,
    payrollDebit,
    payrollCredit,
    kPolicyCount
};

enum StockPolicy
{
    stockNone,
    stockOptional,
    stockRequired
};

struct Rule
{
    QString type;
    QStringList phrases;
    LedgerPolicy party, counter, line;
    StockPolicy stock;
};

// In the order the phrases are tried: the first row that matches wins.
const std::vector<Rule> &table();
// The row of a primary type, else the fallback "Voucher".
const Rule &ruleFor(const std::optional<QString> &primaryType);
// The groups a policy allows, for the policies that list groups.
const QStringList &groupsOf(LedgerPolicy policy);
const QStringList &cashBankGroups();

} // namespace zuvo::prompt_rules
