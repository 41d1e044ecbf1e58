#pragma once
// What the balance sheet's single-date, comparison and bank views share: the sums by root and the
// notes they write the same way.

#include "reports/statements/balance_sheet_fetch.h"

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace zuvo::statements {

// The signed balance per root name, in order of first appearance.
std::vector<std::pair<QString, double>> sumsByRoot(const std::vector<_BsRow> &rows);

// "3 voucher lines (₹1,200.00 Cr) carry no ledger_guid · matched by ledger name<suffix>."
QString nameMatchedNote(const _BsFetchResult &f, const QString &suffix);
QString placementNote();
// The group filter's and the ledger search's notes, each when set.
QStringList filterNotes(const QString &groupFilter, const QString &ledgerSearch);
// "2 duplicate ledger name(s) found[ in <where>] (likely repeated imports) · ...".
QString duplicatesNote(int count, const QString &where);

// The statement's lines that stand inside a head, and the opening balances' difference.
const char *bsClosingStockLine();
const char *bsPlOpeningLine();
const char *bsPlCurrentLine();
const char *bsPlTransferredLine();
const char *bsOpeningDifferenceLine();
// How the closing stock and the Profit & Loss A/c were worked out.
QStringList figuresNotes(const _BsStatementFigures &f, const QString &periodStart, const QString &asOn);

} // namespace zuvo::statements
