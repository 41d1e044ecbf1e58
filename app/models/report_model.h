#pragma once
// One line of a saved Tally statement (Trial Balance, Profit and Loss, Balance Sheet) for one
// period of one company, as the report sync stores it and the backend's report lines return it.

#include "utils/json.h"

#include <QString>
#include <optional>
#include <stdexcept>

namespace zuvo {

enum class ReportType
{
    balanceSheet,
    profitLoss,
    trialBalance
};

namespace report_type {
// "BalanceSheet", "ProfitLoss", "TrialBalance"; anything else: "Unknown report type: " + text.
ReportType fromDb(const QString &text);
QString toDb(ReportType type);
QString name(ReportType type); // "ReportType.profitLoss"
} // namespace report_type

struct Report
{
    std::optional<qint64> id;
    QString company_guid;
    QString start_date;
    QString end_date;
    ReportType type = ReportType::balanceSheet;
    QString name;
    std::optional<QString> guid;
    std::optional<QString> kind;
    double amount = 0.0;
    double debit = 0.0;
    double credit = 0.0;
    bool is_sub = false;
    std::optional<QString> created_at;
    std::optional<QString> updated_at;

    // Absent or null members read as empty; a member of the wrong type throws JsonTypeError.
    static Report fromMap(const Json &row);
    Json toMap() const;
    QString toString() const;
};

} // namespace zuvo
