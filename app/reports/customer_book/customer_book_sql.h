#pragma once
// What a sale and a customer are, written once for every customer view: the sales voucher types
// (`sales_vt`), the revenue groups (`revGrp`), one row per sale voucher (`per_voucher`) and, for the
// bill-matched views, the receipt types and the bills paired with their receipts. Only fixed texts
// and numbered marks enter the SQL; the company and the dates are bound.

#include "models/ask/ask_zuvo_decoded.h"

#include <QString>

namespace zuvo::customer_book_sql {

// The value basis of a question: its per_voucher column and its label.
struct Basis
{
    bool taxable = false;
    const char *column() const { return taxable ? "taxable_val" : "invoice_val"; }
    QString label() const;
};
Basis basisOf(const AskZuvoDecoded &decoded);

// "WITH RECURSIVE sales_vt, revGrp, per_voucher": the company binds ?1 to ?5; with `windowed`,
// per_voucher keeps only the sales dated ?6 to ?7. With `partyMark`, it keeps only the vouchers whose
// customer can be the party bound there: those naming it and those naming no party at all.
QString salesCtes(bool windowed = false, int partyMark = 0);
// "WITH RECURSIVE sales_vt, revGrp" alone (the company ?1 to ?4), for a count of sale vouchers.
QString saleTypeCtes();
// The voucher `alias` is a live sale: of a sales type or, in a company without one, typed "Sales".
QString isSale(const char *alias);

// "<cte>(guid)": the company's live voucher types named or reserved-named `name` and their
// descendants, the company bound as ?<seed> and ?<child>.
QString typeTree(const char *cte, const char *name, int seed, int child);

// "<cte>(guid)": the company's live groups named or reserved-named `name` and all below them.
QString groupTree(const char *cte, const char *name, int seed, int child);
// A sale's "invoice_val" (its party lines) and "taxable_val" (its lines on ledgers under revGrp), as
// aggregates over the voucher lines `entries`.
QString saleValues(const char *entries);

// "WITH RECURSIVE sales_vt, receipt_vt, bills, receipts, pairs": the company binds ?1 to ?6.
QString billPairCtes();

// The company GUID `times` times, as the shared expressions bind it.
Json companyArgs(const QString &companyGuid, int times);

} // namespace zuvo::customer_book_sql
