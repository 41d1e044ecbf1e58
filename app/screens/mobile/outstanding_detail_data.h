#pragma once
// The receivables and payables detail's records and rules, plain C++: how a ledger row's numbers,
// whole numbers and dates are read, the parties, groups and top lists a reply gives, the ageing
// buckets and their chart, and the days filter's list.

#include "models/api/book_records.h"
#include "models/api/chart_records.h"
#include "utils/json.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zuvo {

struct PaymentDueParty
{
    QString ledgerName;
    double amount = 0; // never negative
    int daysOverdue = 0;
    std::optional<QDate> oldestBillDate;
    bool otherSide = false; // its balance stands on the other side: a debtor in advance
};

struct TopVendorParty
{
    QString ledgerName;
    double amount = 0;
};

struct TopPayingParty
{
    QString ledgerName;
    double amount = 0;
    double sharePercent = 0;
    int daysOverdue = 0;
};

struct GroupOutstanding
{
    QString groupName;
    double amount = 0; // never negative
    int ledgerCount = 0;
    double sharePercent = 0;
};

// What one load of the ledger rows gives.
struct OutstandingLoad
{
    double total = 0;               // signed
    QList<PaymentDueParty> parties; // every party with a balance, largest first: the ledger-wise list
    // Those that owe, in the same order: the lists of dues, the largest balances and the ageing by
    // parties leave out a party in advance.
    QList<PaymentDueParty> owing;
    QList<GroupOutstanding> groups;
    QList<TopPayingParty> topPaying;
    QList<TopVendorParty> topVendors;
    AgeingBuckets buckets;
    ReportChartData chart;
};

namespace outstanding {

double _asDouble(const Json &value);
int _asInt(const Json &value);
std::optional<QDate> _parseTallyDate(const Json &value);
// "Apr 2024"
QString _formatMonthYear(const QDate &date);

AgeingBuckets _buildBucketsFromParties(const QList<PaymentDueParty> &parties);
ReportChartData _buildAgingChart(const AgeingBuckets &buckets, ReportChartType type);
// The rows of a ledger reply and the ageing buckets (empty when that call failed) made into
// everything the screen shows.
OutstandingLoad fromRows(const Json &rows, AgeingBuckets buckets, ReportChartType type);

// The parties at or past `days` (all when none), most days first.
QList<PaymentDueParty> dayWise(const QList<PaymentDueParty> &parties, std::optional<int> days);
// "#6B7280" below 30 (or the dark grey), amber from 30, orange from 60, red from 90.
QString daysColor(int days, bool dark);
// "FY24-25"
QString yearLabel(int startYear);
// "₹" and the short amount with its unit: ₹1.25 L.
QString amountText(double amount);
// The same, and for a balance on the other side that side as Tally writes it: "₹2.29 L Cr" for a
// debtor in advance, "… Dr" for a creditor.
QString sidedAmountText(double amount, bool otherSide, bool receivable);
// A custom days entry that counts: a whole number above 0.
std::optional<int> customDays(const QString &text);

} // namespace outstanding

} // namespace zuvo
