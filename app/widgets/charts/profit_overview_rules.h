#pragma once
// The arithmetic of the revenue, expense and profit bars and rings: heights, fills, colours and
// texts, worked out here so the QML only lays them out.

#include "models/api/chart_records.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

struct ProfitBar
{
    QString label;
    QColor color;
    double height = 0; // of 100
    QString amountText;
};

struct ProfitGauge
{
    QString label;
    QColor color;
    double fill = 0; // 0 … 1
    QString centreText;
    QString amountText;
};

class ProfitOverviewRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ProfitOverviewRules *create(QQmlEngine *, QJSEngine *);

    static constexpr double kBarArea = 100;

    // Revenue, Expense and Profit; none when every amount is 0.
    static QList<ProfitBar> bars(const RevenueExpenseProfitData &data);
    // Revenue, Expense and Margin; none when every amount is 0.
    static QList<ProfitGauge> gauges(const RevenueExpenseProfitData &data);
    // profit / |revenue| x 100, 0 without revenue.
    static double margin(const RevenueExpenseProfitData &data);

    // [{label, color, height, amountText}] and [{label, color, fill, centreText, amountText}].
    Q_INVOKABLE static QVariantList barsFor(double revenue, double expense, double profit);
    Q_INVOKABLE static QVariantList gaugesFor(double revenue, double expense, double profit);

private:
    ProfitOverviewRules() = default;
};

} // namespace zuvo
