#pragma once
// The SQL pieces that the ageing computations and drills share, over the books copy. Every value
// is bound: ?1 the company GUID, ?2 the root group name ("Sundry Debtors" or "Sundry Creditors"),
// ?3 the as-on date (yyyymmdd). Ledger names are matched by GUID or by their text without carriage
// returns and line feeds, trimmed, through two equi-joins so that the books' indexes serve them.

#include <QString>

namespace zuvo::ageing_sql {

// A name without carriage returns and line feeds, trimmed.
QString clean(const QString &expr);
// "tree(guid)" of the root group and "party" of its ledgers (ledger_guid, ledger_name, group_name,
// opening_balance, ledger_cp, clean). Strict flags count a missing flag as deleted.
QString partyCtes(bool strictFlags);
// Joins the vouchers alias `v` to the GUID expression when the voucher is live up to ?3 and posts to
// the books.
QString liveJoin(const QString &voucherGuid);
// `name` (with "line_names"): the ledger lines of the party ledgers on live vouchers (id, ledger_guid,
// clean, amount, the extra `columns` written as "e.column, ", date, voucher_guid, voucher_number,
// voucher_type).
QString partyLinesCte(const QString &name, const QString &columns);
// `select` over `from` ("table alias", holding ledger_guid and clean) joined to each party it names by
// GUID or by cleaned name, as one UNION.
QString byParty(const QString &select, const QString &from);
// "entries": bill allocations of the party ledgers on live vouchers, and their opening bills
// (ledger_name, group_name, ref, bill_type, bill_date, own_cp, ledger_cp, txn_date, voucher_guid,
// amount, bill_amt, pay_amt).
QString entriesCte();
// "totals": per party ledger its opening balance plus its lines on live vouchers
// (ledger_name, group_name, total, last_date).
QString totalsCte();

// "vt(name, root)": every voucher type of the company ?1 with its root's label (the root's reserved
// name, else its name), walking down from the types without a parent.
QString voucherRootsCte();
// The root label of the vouchers alias `v`, or its own type name when the tree does not hold it.
QString rootOf(const QString &alias);

} // namespace zuvo::ageing_sql
