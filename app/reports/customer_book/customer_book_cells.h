#pragma once
// The cell readers and the table frame that every customer-book view writes its rows with.

#include "models/ask/ask_zuvo_result.h"
#include "reports/report_helpers.h"

namespace zuvo::customer_book_cells {

// A cell as text: empty for a missing or null cell, a number in its text form.
inline QString cbText(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return QString();
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : json::textForm(*it);
}

// A cell read leniently as a number (null 0, a text without its commas).
inline double cbNumber(const Json &row, const char *key)
{
    return reports::_cellNumber(row.value(key, Json()));
}

inline qint64 cbCount(const Json &row, const char *key)
{
    return reports::_toInt(row.value(key, Json()));
}

// The row's customer as shown: its name, or a placeholder for a ledger without one.
inline std::string partyLabel(const Json &row)
{
    const QString party = cbText(row, "Party");
    return party.trimmed().isEmpty() ? std::string("(no name on ledger)") : party.toStdString();
}

// A view's table: its own title unless the question carries one, keyed by the customer.
inline AskZuvoUiSpec tableSpec(const AskZuvoDecoded &decoded, const QString &title, const QString &basis,
                               QStringList moneyColumns, const QString &sort)
{
    AskZuvoUiSpec ui;
    ui.format = QStringLiteral("table");
    ui.title = reports::spec0(decoded).value_or(title);
    ui.rowNoun = QStringLiteral("customer");
    ui.family = QStringLiteral("customer_book");
    ui.basis = basis;
    ui.x = QStringLiteral("Party");
    ui.valueColumns = std::move(moneyColumns);
    ui.sort = sort;
    return ui;
}

} // namespace zuvo::customer_book_cells
