/*
 * Turns the item's QML inputs into a scene: a setter that sees a real change stores it and reports
 * through changed(), and buildScene() reads the stored kind and height together with the item's
 * points.
 */
#include "widgets/charts/sales_purchase_combo_item.h"

#include "widgets/charts/sales_purchase_combo_model.h"

namespace zuvo {

void SalesPurchaseComboItem::setChartType(const QString &type)
{
    if (m_chartType == type)
        return;
    m_chartType = type;
    changed();
}

void SalesPurchaseComboItem::setChartHeight(double height)
{
    if (qFuzzyCompare(m_chartHeight, height))
        return;
    m_chartHeight = height;
    changed();
}

void SalesPurchaseComboItem::changed()
{
    emit inputChanged();
    inputsChanged();
}

ChartScene SalesPurchaseComboItem::buildScene() const
{
    SalesPurchaseChartData d;
    // A missing key reads as an empty label or 0, so an incomplete entry still keeps its position.
    for (const QVariant &v : points()) {
        const QVariantMap m = v.toMap();
        d.points.append({m.value(QStringLiteral("label")).toString(),
                         m.value(QStringLiteral("sales")).toDouble(),
                         m.value(QStringLiteral("purchase")).toDouble()});
    }
    return SalesPurchaseComboModel::build(d, m_chartHeight, reportChartTypeFromName(m_chartType), dark());
}

} // namespace zuvo
