#include "models/api/chart_records.h"

#include <array>

namespace zuvo {

namespace {
struct TypeName
{
    ReportChartType type;
    const char *name;
};
constexpr std::array<TypeName, 11> kTypeNames{{
    {ReportChartType::bar, "bar"},
    {ReportChartType::line, "line"},
    {ReportChartType::area, "area"},
    {ReportChartType::pie, "pie"},
    {ReportChartType::horizontalBar, "horizontalBar"},
    {ReportChartType::scatter, "scatter"},
    {ReportChartType::stepLine, "stepLine"},
    {ReportChartType::rangeLine, "rangeLine"},
    {ReportChartType::gradientBar, "gradientBar"},
    {ReportChartType::lollipop, "lollipop"},
    {ReportChartType::candlestick, "candlestick"},
}};
} // namespace

QList<ReportChartType> allReportChartTypes()
{
    QList<ReportChartType> out;
    for (const TypeName &t : kTypeNames)
        out.append(t.type);
    return out;
}

QString reportChartTypeName(ReportChartType type)
{
    for (const TypeName &t : kTypeNames)
        if (t.type == type)
            return QString::fromLatin1(t.name);
    return QStringLiteral("bar");
}

QString reportChartTypeSelectorName(ReportChartType type)
{
    return reportChartTypeName(type).toUpper();
}

ReportChartType reportChartTypeFromName(const QString &name)
{
    for (const TypeName &t : kTypeNames)
        if (name == QLatin1String(t.name))
            return t.type;
    return ReportChartType::bar;
}

} // namespace zuvo
