#pragma once
// Small readers and writers that every cash-flow view uses: a cell as text, a row's money, and the
// result frame of a view.

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_helpers.h"

namespace zuvo::cash_flow_cells {

// A cell as text: empty for a missing or null cell, a number in its text form.
inline QString text(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return QString();
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : json::textForm(*it);
}

inline double number(const Json &row, const char *key)
{
    return reports::_cellNumber(row.value(key, Json()));
}

using reports::s;

// A bind as text, trimmed, case kept; empty when missing.
inline QString bindText(const AskZuvoDecoded &decoded, const char *key)
{
    const auto it = decoded.binds.find(key);
    if (it == decoded.binds.end() || it->is_null())
        return QString();
    return (it->is_string() ? QString::fromStdString(it->get<std::string>()) : json::textForm(*it)).trimmed();
}

// "<lead><from> to <to>." with both dates written out.
inline QString window(const QString &lead, const QString &from, const QString &to)
{
    return lead + reports::_prettyDate(from) + QStringLiteral(" to ") + reports::_prettyDate(to) +
           QStringLiteral(".");
}

// The name words of the bucket and nature tables.
inline const QStringList &salaryWords()
{
    static const QStringList words = {
        QStringLiteral("SALAR"), QStringLiteral("SALARY"),  QStringLiteral("WAGE"),
        QStringLiteral("WAGES"), QStringLiteral("PAYROLL"), QStringLiteral("BONUS"),
        QStringLiteral("ESI"),   QStringLiteral("EPF"),     QStringLiteral("PF")};
    return words;
}
inline const QStringList &gstWords()
{
    static const QStringList words = {QStringLiteral("GST"), QStringLiteral("CGST"), QStringLiteral("SGST"),
                                      QStringLiteral("IGST")};
    return words;
}

// How a view's table is laid out: its own title unless the question carries one.
inline AskZuvoUiSpec spec(const AskZuvoDecoded &decoded, const QString &title, const QString &rowNoun,
                          const QString &basis, QStringList moneyColumns)
{
    AskZuvoUiSpec ui;
    ui.format = QStringLiteral("table");
    ui.title = reports::spec0(decoded).value_or(title);
    ui.rowNoun = rowNoun;
    ui.family = QStringLiteral("cash_flow");
    ui.basis = basis;
    ui.valueColumns = std::move(moneyColumns);
    return ui;
}

} // namespace zuvo::cash_flow_cells
