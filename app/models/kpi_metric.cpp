/*
 * Builds the dashboard's catalogue of headline figures and looks entries up by id. The theme's
 * colours come in as an argument, while the stroke colour and shape of an icon are fixed here. The
 * caller owns the returned list and passes it back to findMetricById(); toMap() then exposes an
 * entry by string keys.
 */
#include "models/kpi_metric.h"

namespace zuvo {

namespace {
// Outline icons: no fill, stroked in the row's colour, width 2, round caps and joins.
QString icon(const char *stroke, const char *drawing)
{
    // The two-argument arg() fills both places in one pass, so a percent sign inside the drawing
    // is not taken for another place marker. The SVG quotes need no escaping because the pieces
    // are raw strings.
    return QStringLiteral(
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" )"
               R"(fill="none" stroke="%1" stroke-width="2" stroke-linecap="round" )"
               R"(stroke-linejoin="round">%2</svg>)")
        .arg(QLatin1String(stroke), QLatin1String(drawing));
}

} // namespace

// Nothing is cached: a call makes a new list, so a change of tile colours takes effect only in a
// list built afterwards.
QList<KpiMetric> buildKpiMetrics(const KpiTileColors &tiles)
{
    return {
        {QStringLiteral("sales"), QStringLiteral("Net Sales"),
         icon("#2D8BE0", R"(<line x1="12" y1="20" x2="12" y2="10"/><line x1="18" y1="20" x2="18" y2="4"/>)"
                         R"(<line x1="6" y1="20" x2="6" y2="16"/>)"),
         tiles.blue},
        {QStringLiteral("purchase"), QStringLiteral("Net Purchase"),
         icon("#F59E0B", R"(<path d="M4 2v20l4-2 4 2 4-2 4 2V2l-4 2-4-2-4 2Z"/>)"
                         R"(<line x1="8" y1="10" x2="16" y2="10"/><line x1="8" y1="14" x2="12" y2="14"/>)"),
         tiles.amber},
        {QStringLiteral("receivable"), QStringLiteral("Receivables"),
         icon("#16A34A", R"(<path d="M17 21v-2a4 4 0 0 0-4-4H5a4 4 0 0 0-4 4v2"/>)"
                         R"(<path d="M23 21v-2a4 4 0 0 0-3-3.87"/><path d="M16 3.13a4 4 0 0 1 0 7.75"/>)"
                         R"(<circle cx="9" cy="7" r="4"/>)"),
         tiles.green},
        {QStringLiteral("payable"), QStringLiteral("Payables"),
         icon("#EF4444", R"(<path d="M3 21h18"/><path d="M5 21V5a2 2 0 0 1 2-2h6a2 2 0 0 1 2 2v16"/>)"
                         R"(<path d="M15 21V11a2 2 0 0 1 2-2h2a2 2 0 0 1 2 2v10"/>)"
                         R"(<line x1="9" y1="7" x2="11" y2="7"/><line x1="9" y1="11" x2="11" y2="11"/>)"
                         R"(<line x1="9" y1="15" x2="11" y2="15"/>)"),
         tiles.red},
        {QStringLiteral("receipts"), QStringLiteral("Receipts"),
         icon("#16A34A",
              R"(<polyline points="23 6 13.5 15.5 8.5 10.5 1 18"/><polyline points="17 6 23 6 23 12"/>)"),
         tiles.green},
        {QStringLiteral("payments"), QStringLiteral("Payments"),
         icon("#F59E0B", R"(<rect x="1" y="4" width="22" height="16" rx="2" ry="2"/>)"
                         R"(<line x1="1" y1="10" x2="23" y2="10"/>)"),
         tiles.red},
        {QStringLiteral("stock"), QStringLiteral("Stock Value"),
         icon("#8B5CF6",
              R"(<path d="M21 16V8a2 2 0 0 0-1-1.73l-7-4a2 2 0 0 0-2 0l-7 4A2 2 0 0 0 3 8v8a2 2 0 0 0 )"
              R"(1 1.73l7 4a2 2 0 0 0 2 0l7-4A2 2 0 0 0 21 16z"/>)"),
         tiles.purple},
    };
}

// The background is stored as a QColor inside the QVariant, not as text, whereas the icon goes out
// as the SVG source itself.
QVariantMap KpiMetric::toMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("iconBg"), iconBg}};
}

// A linear search that compares ids exactly, so "Sales" does not find "sales". The result is a
// copy and stays valid after the list is gone.
std::optional<KpiMetric> findMetricById(const QList<KpiMetric> &metrics, const QString &id)
{
    for (const KpiMetric &m : metrics)
        if (m.id == id)
            return m;
    return std::nullopt;
}

} // namespace zuvo
