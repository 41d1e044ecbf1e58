#pragma once
// The phone dashboard's small texts and dates: company names without their legal suffix, the ages
// of the last sync, the range in its three written forms and the financial-year reference.

#include "models/company_model.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace zuvo::dashboard {

// "Select company" for an empty name; otherwise the name without " Pvt. Ltd." and its kind.
QString shortCompanyName(const QString &name);
// "just now", "5 minutes ago", "yesterday", "3 days ago", "2 months ago", "1 year ago".
QString relativeSince(const QDateTime &when, const QDateTime &now);
QString tallyDate(QDate date); // 20240401
QString fmtDate(QDate date);   // 01-04-2024
// "01 Apr 24 to 31 Mar 25".
QString periodSubLabel(QDate start, QDate end);
// A balance's line, "as on 31-03-2026": what is owed as on the range's end or today while that end
// is to come (as its figure is read), the stock as on the range's end (as Tally's P&L values it).
enum class Balance
{
    owed,
    stock
};
QString balanceAsOnLabel(Balance balance, QDate rangeEnd);
// The company's year end when it lies in the past, else now.
QDate fyReferenceDate(const std::optional<Company> &company, const QDateTime &now);
// The company's year end read from its text (ISO with "-", or yyyymmdd); none when unreadable.
std::optional<QDate> parseCompanyDate(const QString &text);

} // namespace zuvo::dashboard
