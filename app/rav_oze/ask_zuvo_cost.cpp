/*
 * Prices a model call from three token counts and formats the result. The rates are dollars per
 * million tokens, and the sum is turned into rupees at one fixed rate.
 */
#include "rav_oze/ask_zuvo_cost.h"

namespace zuvo {

namespace {
constexpr double kAskCostCached = 0.0028;
constexpr double kAskCostInput = 0.14;
constexpr double kAskCostOutput = 0.28;
constexpr double kAskCostRupeesPerDollar = 89;
} // namespace

// The three counts must not overlap: cached tokens included in otherInputTokens too would be
// charged twice. With 0 cached, 10,000 other input and 1,000 output tokens the sum is 0.0014 +
// 0.00028 dollars, times 89, or 0.14952 rupees.
double AskZuvoCost::inr(qint64 cachedTokens, qint64 otherInputTokens, qint64 outputTokens)
{
    return (double(cachedTokens) / 1'000'000 * kAskCostCached +
            double(otherInputTokens) / 1'000'000 * kAskCostInput +
            double(outputTokens) / 1'000'000 * kAskCostOutput) *
           kAskCostRupeesPerDollar;
}

QString AskZuvoCost::inrLabel(qint64 cachedTokens, qint64 otherInputTokens, qint64 outputTokens)
{
    const double cost = inr(cachedTokens, otherInputTokens, outputTokens);
    if (cost == 0)
        return QStringLiteral("₹0");
    // 0.14952 gets three decimals and shows as ₹0.150. One cached token costs more than zero, so
    // it shows as ₹0.0000 and not as ₹0.
    const int decimals = cost < 0.01 ? 4 : cost < 1 ? 3 : 2;
    return QStringLiteral("₹") + QString::number(cost, 'f', decimals);
}

} // namespace zuvo
