/*
 * Supplies the fixed look of each dashboard metric and finds a metric by its name. buildInfos
 * fills one table on first use, and reportMetricInfo returns references into it that stay valid
 * until the program ends. Tile colours stay outside the table because they depend on the
 * brightness at the time of the call. The icons are SVG text, which svgImageAddress turns into
 * something an image element can load.
 */
#include "widgets/report_metric.h"

#include "platform/app_brightness.h"

namespace zuvo {

namespace {
// Both values go in through one arg call, which replaces the markers in a single pass, so text
// inserted for the first is not scanned again for the second.
QString outlineIcon(const char *stroke, const char *drawing)
{
    return QStringLiteral(
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" )"
               R"(fill="none" stroke="%1" stroke-width="2" stroke-linecap="round" )"
               R"(stroke-linejoin="round">%2</svg>)")
        .arg(QLatin1String(stroke), QLatin1String(drawing));
}

// Shared by the purchase and GST rows; a change here alters both icons.
const char *kReceipt = R"(<path d="M4 2v20l4-2 4 2 4-2 4 2V2l-4 2-4-2-4 2Z"/>)"
                       R"(<line x1="8" y1="10" x2="16" y2="10"/><line x1="8" y1="14" x2="12" y2="14"/>)";

// The row order is part of the contract: reportMetricInfo uses the enum's value as the index, so a
// new metric needs its row at the matching position, or the rows after it answer for the wrong
// metric.
QList<ReportMetricInfo> buildInfos()
{
    // An empty third argument marks a metric without a backend key, as for receivables, payables,
    // GST and stock. The accent carries its alpha in the top byte (0xFF, opaque) and is set apart
    // from the icon's stroke colour, so a new colour has to be given in both places.
    const auto info = [](const char *name, const char *label, const char *key, const char *catalogue,
                         QRgb accent, QString icon) {
        return ReportMetricInfo{QLatin1String(name),      QLatin1String(label),     QLatin1String(key),
                                QLatin1String(catalogue), QColor::fromRgba(accent), std::move(icon)};
    };
    return {
        info("sales", "Net Sales", "sales", "net_sales", 0xFF2D8BE0,
             outlineIcon("#2D8BE0",
                         R"(<line x1="12" y1="20" x2="12" y2="10"/>)"
                         R"(<line x1="18" y1="20" x2="18" y2="4"/><line x1="6" y1="20" x2="6" y2="16"/>)")),
        info("purchase", "Net Purchase", "purchase", "net_purchase", 0xFFF59E0B,
             outlineIcon("#F59E0B", kReceipt)),
        info("profit", "Gross Profit", "profit", "gross_profit", 0xFF16A34A,
             outlineIcon("#16A34A", R"(<circle cx="12" cy="12" r="10"/><polyline points="16 12 12 8 8 12"/>)"
                                    R"(<line x1="12" y1="16" x2="12" y2="8"/>)")),
        info("receivable", "Receivables", "", "receivables", 0xFF16A34A,
             outlineIcon("#16A34A",
                         R"(<path d="M17 21v-2a4 4 0 0 0-4-4H5a4 4 0 0 0-4 4v2"/>)"
                         R"(<path d="M23 21v-2a4 4 0 0 0-3-3.87"/><path d="M16 3.13a4 4 0 0 1 0 7.75"/>)"
                         R"(<circle cx="9" cy="7" r="4"/>)")),
        info("payable", "Payables", "", "payables", 0xFFEF4444,
             outlineIcon("#EF4444",
                         R"(<path d="M3 21h18"/><path d="M5 21V5a2 2 0 0 1 2-2h6a2 2 0 0 1 2 2v16"/>)"
                         R"(<path d="M15 21V11a2 2 0 0 1 2-2h2a2 2 0 0 1 2 2v10"/>)"
                         R"(<line x1="9" y1="7" x2="11" y2="7"/><line x1="9" y1="11" x2="11" y2="11"/>)")),
        info("receipts", "Receipts", "receipts", "receipts", 0xFF16A34A,
             outlineIcon("#16A34A", R"(<polyline points="23 6 13.5 15.5 8.5 10.5 1 18"/>)"
                                    R"(<polyline points="17 6 23 6 23 12"/>)")),
        info("payments", "Payments", "payments", "payments", 0xFFEF4444,
             outlineIcon("#F59E0B", R"(<rect x="1" y="4" width="22" height="16" rx="2" ry="2"/>)"
                                    R"(<line x1="1" y1="10" x2="23" y2="10"/>)")),
        info("gst", "GST", "", "gst", 0xFFF59E0B, outlineIcon("#F59E0B", kReceipt)),
        info("stock", "Stock", "", "stock", 0xFF8B5CF6,
             outlineIcon("#8B5CF6",
                         R"(<path d="M21 16V8a2 2 0 0 0-1-1.73l-7-4a2 2 0 0 0-2 0l-7 4A2 2 0 0 0 3 8v8a2 )"
                         R"(2 0 0 0 1 1.73l7 4a2 2 0 0 0 2 0l7-4A2 2 0 0 0 21 16z"/>)"
                         R"(<polyline points="3.27 6.96 12 12.01 20.73 6.96"/>)")),
    };
}
} // namespace

const QList<ReportMetric> &allReportMetrics()
{
    static const QList<ReportMetric> all{
        ReportMetric::sales,      ReportMetric::purchase, ReportMetric::profit,
        ReportMetric::receivable, ReportMetric::payable,  ReportMetric::receipts,
        ReportMetric::payments,   ReportMetric::gst,      ReportMetric::stock};
    return all;
}

const ReportMetricInfo &reportMetricInfo(ReportMetric metric)
{
    // The list is const, so indexing neither copies nor detaches it and the returned reference
    // stays good. There is no range check beyond Qt's debug assertion.
    static const QList<ReportMetricInfo> infos = buildInfos();
    return infos[int(metric)];
}

QColor reportMetricIconBg(ReportMetric metric)
{
    // Read on each call and not cached, so a theme change shows as soon as the caller asks again.
    const bool dark = AppBrightness::isDark();
    // Without a default label compilers can warn about a metric that has no case. fromRgb ignores
    // the top byte, so six-digit values such as 0x1E3A5F are opaque.
    switch (metric) {
    case ReportMetric::sales:
        return QColor::fromRgb(dark ? 0x1E3A5F : 0xEBF5FF);
    case ReportMetric::purchase:
    case ReportMetric::gst:
        return QColor::fromRgb(dark ? 0x4D3A1A : 0xFFFBEB);
    case ReportMetric::profit:
    case ReportMetric::receivable:
    case ReportMetric::receipts:
        return QColor::fromRgb(dark ? 0x1A4D32 : 0xECFDF5);
    case ReportMetric::payable:
    case ReportMetric::payments:
        return QColor::fromRgb(dark ? 0x4D1F1F : 0xFEF2F2);
    case ReportMetric::stock:
        break;
    }
    // Stock leaves the switch by its break and gets its tile colour here.
    return QColor::fromRgb(dark ? 0x2D2150 : 0xF5F3FF);
}

std::optional<ReportMetric> reportMetricByName(const QString &name)
{
    // An exact, case-sensitive match on the route name: "sales" is found, while "Sales" and the
    // label "Net Sales" give nullopt.
    for (ReportMetric metric : allReportMetrics())
        if (reportMetricInfo(metric).name == name)
            return metric;
    return std::nullopt;
}

QString svgImageAddress(const QString &svg)
{
    // Base64 keeps the "#" of the stroke colours out of the address, where it would start a
    // fragment and cut the drawing off. "<svg" becomes "PHN2Zw==".
    return QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(svg.toUtf8().toBase64());
}

} // namespace zuvo
