#pragma once
// The two accounts of the profit and loss screen worked out from one reply: which column each row
// stands in (a negative amount crosses to the other side), the group rows with their ledgers, the
// footers, and the narrow page's lines. The screen's QML only draws these maps.

#include "utils/json.h"

#include <QVariantMap>
#include <array>

namespace zuvo::pnl_layout {

enum Group
{
    DirectExpenses,
    IndirectExpenses,
    DirectIncomes,
    IndirectIncomes
};
using Expanded = std::array<bool, 4>;

inline constexpr quint32 kProfitGreen = 0xFF16A34A;
inline constexpr quint32 kLossRed = 0xFFDC2626;

// A reply member read as a real: missing or not a number counts 0.
double number(const Json &reply, const char *key);

// Net, gross and whether anything happened in the period.
struct Figures
{
    double net = 0, gross = 0;
    bool inProfit = true, hasActivity = false;
};
Figures figures(const Json &reply);

// {debit: [row], credit: [row], footer: {label, amount, profit}}; a row is a map with "kind"
// ("value", "group", "extra", "grossBf", "net"), "label", "amount" (text), "tone" ("plain",
// "green", "red", "brown"), and for the tappable kinds "group" or "stock" and the group's
// "flag", "expanded" and "ledgers" ([{name, amount}]).
QVariantMap tradingCard(const Json &reply, const Expanded &expanded);
QVariantMap profitLossCard(const Json &reply, const Expanded &expanded);

// The narrow page: {lines: [{label, amount, red}], footer: {label, amount, red}}.
QVariantMap mobileTrading(const Json &reply);
QVariantMap mobileProfitLoss(const Json &reply);

} // namespace zuvo::pnl_layout
