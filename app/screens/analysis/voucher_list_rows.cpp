/*
 * Stateless helpers over the loaded rows: they read fields tolerantly, filter, sum and format. A
 * row that is no object, or lacks a field, yields empty text or 0 instead of throwing, so one odd
 * row cannot break the list.
 */
#include "screens/analysis/voucher_list_rows.h"

#include "utils/amount_formatter.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace zuvo::voucher_list {

QString text(const Json &row, const char *key)
{
    if (!row.is_object())
        return {};
    const auto it = row.find(key);
    // A voucher number stored as a JSON number also reads as empty, since only strings are taken.
    return it != row.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

double amountOf(const Json &row)
{
    if (!row.is_object())
        return 0;
    const auto it = row.find("amount");
    return it == row.end() ? 0 : json::numberOf(*it);
}

Json filtered(const Json &rows, const Filter &filter)
{
    const QString query = filter.search.trimmed().toLower();
    Json out = Json::array();
    if (!rows.is_array())
        return out;
    for (const Json &row : rows) {
        const bool found = query.isEmpty() || text(row, "voucher_number").toLower().contains(query) ||
                           text(row, "party_names").toLower().contains(query);
        const double amount = amountOf(row);
        // Bounds compare the signed amount: a minimum of 100 drops -500, and a row without an
        // amount is tested as 0.
        if (found && (!filter.min || amount >= *filter.min) && (!filter.max || amount <= *filter.max))
            out.push_back(row);
    }
    return out;
}

double total(const Json &rows)
{
    double sum = 0;
    for (const Json &row : rows)
        sum += amountOf(row);
    return sum;
}

QString _formatAmount(double amount)
{
    // formatIndian keeps the sign of a value that rounds to 0.00; the list shows it unsigned.
    if (std::abs(amount) < 0.005)
        amount = 0;
    return QStringLiteral("₹") + AmountFormatter::formatIndian(amount);
}

std::optional<double> parseBound(const QString &text)
{
    // Commas go wherever they stand, so "1,00,000" reads as 100000.
    const QString cleaned = QString(text).remove(QLatin1Char(',')).trimmed();
    if (cleaned.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = cleaned.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString boundText(const std::optional<double> &bound)
{
    // A bound of 1499.5 shows as "1500", while the filter keeps comparing with 1499.5.
    return bound ? QString::number(std::round(*bound), 'f', 0) : QString();
}

double _measureNoColWidth(const Json &rows)
{
    QString widest = QStringLiteral("No.");
    if (rows.is_array())
        for (const Json &row : rows) {
            // Length is counted in characters, so only one text needs measuring.
            const QString number = text(row, "voucher_number");
            if (number.size() > widest.size())
                widest = number;
        }
    QFont font;
    font.setPointSizeF(13);
    font.setBold(true);
    const double width = QFontMetricsF(font).horizontalAdvance(widest) + 14;
    return std::clamp(width, 48.0, 150.0);
}

} // namespace zuvo::voucher_list
