/*
 * Works out the bars and gauges for revenue, expense and profit as finished values for QML. Bars
 * and the first two gauges are measured against the largest of the three magnitudes, and both
 * lists are empty when that is not above zero. The typed functions do the arithmetic; barsFor and
 * gaugesFor pass three numbers through them and repack each result as a map. Nothing is stored
 * between calls.
 */
#include "widgets/charts/profit_overview_rules.h"

#include "utils/amount_formatter.h"

#include <QQmlEngine>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

const QColor kBlue(0x2D, 0x8B, 0xE0);
const QColor kRed(0xEF, 0x44, 0x44);
const QColor kGreen(0x16, 0xA3, 0x4A);
const QColor kAmber(0xF5, 0x9E, 0x0B);

double top(const RevenueExpenseProfitData &d)
{
    return std::max({std::abs(d.revenue), std::abs(d.expense), std::abs(d.profit)});
}

double share(double part, double whole)
{
    // The sign is dropped, so a loss of 200 against a whole of 1000 still fills 0.2.
    return whole > 0 ? std::clamp(std::abs(part) / whole, 0.0, 1.0) : 0.0;
}

QString percentText(double fill)
{
    return QString::number(std::round(fill * 100), 'f', 0) + QLatin1Char('%');
}

} // namespace

ProfitOverviewRules *ProfitOverviewRules::create(QQmlEngine *, QJSEngine *)
{
    auto *rules = new ProfitOverviewRules;
    // The QML engine's garbage collector now owns the object, so C++ code must not delete it.
    QQmlEngine::setObjectOwnership(rules, QQmlEngine::JavaScriptOwnership);
    return rules;
}

QList<ProfitBar> ProfitOverviewRules::bars(const RevenueExpenseProfitData &d)
{
    const double t = top(d);
    if (!(t > 0))
        return {};
    // The profit keeps its sign: a gross loss of 227.66 read "228", like a gain, on the screen and
    // in the PDF made from it.
    const auto bar = [t](const char *label, QColor color, double amount) {
        // Revenue 1000, expense 600 and profit -200 give heights 100, 60 and 20, the last in
        // amber.
        return ProfitBar{QLatin1String(label), color, share(amount, t) * kBarArea,
                         AmountFormatter::shortSigned(amount)};
    };
    return {bar("Revenue", kBlue, d.revenue), bar("Expense", kRed, d.expense),
            bar("Profit", d.profit >= 0 ? kGreen : kAmber, d.profit)};
}

double ProfitOverviewRules::margin(const RevenueExpenseProfitData &d)
{
    // Dividing by the magnitude leaves the sign to the profit alone: -50 on a revenue of 200 is
    // -25.
    const double r = std::abs(d.revenue);
    return r > 0 ? d.profit / r * 100 : 0;
}

QList<ProfitGauge> ProfitOverviewRules::gauges(const RevenueExpenseProfitData &d)
{
    const double t = top(d);
    if (!(t > 0))
        return {};
    const double r = std::abs(d.revenue), e = std::abs(d.expense), m = margin(d);
    // The ring stops at full while the amount text keeps the real figure: a margin of -150 fills
    // 1, reads "100%" in the centre and "-150.0%" as its amount.
    const double marginFill = std::clamp(std::abs(m) / 100, 0.0, 1.0);
    return {
        {QStringLiteral("Revenue"), kGreen, share(r, t), percentText(share(r, t)),
         AmountFormatter::shortSpaced(r)},
        {QStringLiteral("Expense"), kRed, share(e, t), percentText(share(e, t)),
         AmountFormatter::shortSpaced(e)},
        {QStringLiteral("Margin"), kBlue, marginFill, percentText(marginFill),
         QString::number(m, 'f', 1) + QLatin1Char('%')},
    };
}

QVariantList ProfitOverviewRules::barsFor(double revenue, double expense, double profit)
{
    QVariantList out;
    // The braces fill the record by position, so the order revenue, expense, profit matters.
    for (const ProfitBar &b : bars({revenue, expense, profit}))
        out.append(QVariantMap{{QStringLiteral("label"), b.label},
                               {QStringLiteral("color"), b.color},
                               {QStringLiteral("height"), b.height},
                               {QStringLiteral("amountText"), b.amountText}});
    return out;
}

QVariantList ProfitOverviewRules::gaugesFor(double revenue, double expense, double profit)
{
    QVariantList out;
    for (const ProfitGauge &g : gauges({revenue, expense, profit}))
        out.append(QVariantMap{{QStringLiteral("label"), g.label},
                               {QStringLiteral("color"), g.color},
                               {QStringLiteral("fill"), g.fill},
                               {QStringLiteral("centreText"), g.centreText},
                               {QStringLiteral("amountText"), g.amountText}});
    return out;
}

} // namespace zuvo
