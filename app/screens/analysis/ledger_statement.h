#pragma once
// One ledger's statement for a period as the screen and its exports read it: the rows in the order
// received, each with the running balance after it (credit positive, from the opening balance),
// the months in the order of their first row with their totals and closing balance, and the texts
// of amounts, balances, months and date keys. Built in one pass over the rows.

#include "utils/json.h"

#include <QDate>
#include <QString>
#include <vector>

namespace zuvo {

class LedgerStatement
{
public:
    struct Month
    {
        QString key; // yyyymm
        double debit = 0, credit = 0;
        int count = 0;
        double closing = 0;
    };

    LedgerStatement() = default;
    LedgerStatement(double opening, Json rows);

    double opening() const { return m_opening; }
    const std::vector<Json> &rows() const { return m_rows; }
    const std::vector<Month> &months() const { return m_months; }
    // The rows of one month (yyyymm), as indexes into rows(), in order; all rows for an empty key.
    std::vector<int> visible(const QString &month) const;
    double closing() const { return m_rows.empty() ? m_opening : balanceOf(m_rows.back()); }
    double total(const char *key) const;

    // A row member read as a real; missing or not a number counts 0.
    static double amount(const Json &row, const char *key);
    // A row member as text: a text as it is, a number as written, missing as empty.
    static QString text(const Json &row, const char *key);
    static double balanceOf(const Json &row) { return amount(row, "balance"); }

    // ₹1,000.00 Cr, ₹500.00 Dr; no suffix under half a paisa.
    static QString _formatBalance(double balance);
    // Apr 2024 of 202404; "??" for a month that is no number from 1 to 12; a shorter text unchanged.
    static QString _monthName(const QString &key);
    static QString _toYmd(QDate date);
    // yyyymmdd without "-", else ISO 8601; anything else is today.
    static QDate _parseYmd(const QString &text);

private:
    double m_opening = 0;
    std::vector<Json> m_rows;
    std::vector<Month> m_months;
};

} // namespace zuvo
