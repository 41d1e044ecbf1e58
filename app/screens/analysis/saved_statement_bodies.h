#pragma once
// The bodies of the saved statements, worked out from the visible lines: the Trial Balance's Dr/Cr
// split and totals, the two Profit and Loss sides with their closing line, and the Balance Sheet's
// panels, each with its money texts, tones and difference text. The QML forms only lay them out.
// Tones: "red" (debit), "green" (credit), "muted" and "plain"; Balance Sheet rows: "pl", "first"
// or "plain".

#include "models/report_model.h"

#include <QList>
#include <QVariantMap>

namespace zuvo::saved_bodies {

inline constexpr int kNarrowBelow = 600;

// Magnitudes are rounded to nine decimals before a threshold compares them, so 0.005 stored as
// 0.0050000001 still counts as 0.005.
double pastNoise(double magnitude);
QString money(double value); // "₹12,34,567.89"

// {rows: [{name, kind, debitText, debitTone, creditText, creditTone, balanceText, tag, tagTone,
//   mDebitText, mDebitTone, mCreditText, mCreditTone}], totalDebit, totalCredit, mTotalDebit,
//   mTotalCredit, warning ("" or the sentence)}
QVariantMap trialBalance(const QList<Report> &lines);

// {left: [{name, kind, amount}], right: [...], leftTotal, rightTotal}; the closing line carries the
// company and period.
QVariantMap profitLossWide(const QList<Report> &lines, const QString &companyGuid, const QString &startDate,
                           const QString &endDate);
// {netLabel, netText, netTone, income: [{name, amount}], expenses: [...]}
QVariantMap profitLossNarrow(const QList<Report> &lines);

// {liabilities: {title, rows: [{name, amount, style}], total}, assets: {...}, warning}; each line on the
// side its kind names ("Assets" or "Liabilities"), amounts on that side's own sign ("-₹…" against it).
QVariantMap balanceSheet(const QList<Report> &lines);

} // namespace zuvo::saved_bodies
