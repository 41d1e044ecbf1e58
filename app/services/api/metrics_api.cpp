/*
 * Turns backend replies on sales, purchase, profit, receipts and payments into the values, chart
 * series and lists that reports show. Each query makes one request for a company and a period.
 * Single figures are shortened for display, while chart points keep their full numbers and have
 * month labels brought to one form. The metric is a lower-case name that selects the wording and,
 * for single values, also the backend method and the member read.
 */
#include "services/api/metrics_api.h"

#include "models/api/api_reading.h"
#include "services/api/api_client.h"
#include "utils/amount_formatter.h"
#include "utils/tally_dates.h"

#include <QRegularExpression>
#include <cmath>

namespace zuvo {

namespace {

Json period(const QString &guid, const QString &from, const QString &to)
{
    return Json{
        {"companyGuid", guid.toStdString()}, {"fromDate", from.toStdString()}, {"toDate", to.toStdString()}};
}

Json metricPeriod(const QString &guid, const QString &metric, const QString &from, const QString &to)
{
    return Json{{"companyGuid", guid.toStdString()},
                {"metric", metric.toStdString()},
                {"fromDate", from.toStdString()},
                {"toDate", to.toStdString()}};
}

// Shared by every metric's trend, so those charts are told apart by title and label, not by
// colour.
constexpr quint32 kLegendColour = 0xFF1A6FD8;

} // namespace

MetricsApi &MetricsApi::instance()
{
    static MetricsApi api;
    return api;
}

// The match is exact and case-sensitive: sales is covered, Sales is not. The methods below do not
// call this, and an unlisted name gets the sales wording there.
bool MetricsApi::covers(const QString &metric)
{
    return QStringList{QStringLiteral("sales"), QStringLiteral("purchase"), QStringLiteral("profit"),
                       QStringLiteral("receipts"), QStringLiteral("payments")}
        .contains(metric);
}

QString MetricsApi::metricLabel(const QString &metric)
{
    if (metric == QLatin1String("purchase"))
        return QStringLiteral("Net Purchase");
    if (metric == QLatin1String("profit"))
        return QStringLiteral("Gross Profit");
    if (metric == QLatin1String("receipts"))
        return QStringLiteral("Receipts");
    if (metric == QLatin1String("payments"))
        return QStringLiteral("Payments");
    return QStringLiteral("Net Sales");
}

QCoro::Task<ReportValue> MetricsApi::getValue(QString companyGuid, QString metric, QString fromDate,
                                              QString toDate)
{
    double number = 0;
    // These three come from the profit and loss reply, where the metric's name is also the
    // member's, except that profit is read from gross_profit. Any other metric, receipts and
    // payments included, is asked of getMetricValue.
    if (metric == QLatin1String("sales") || metric == QLatin1String("purchase") ||
        metric == QLatin1String("profit")) {
        const Json data = co_await ApiClient::instance().rpc(QStringLiteral("getProfitLossDetailed"),
                                                             period(companyGuid, fromDate, toDate));
        number = api::strictNumber(data,
                                   metric == QLatin1String("profit") ? "gross_profit" : metric.toStdString());
    } else {
        const Json data = co_await ApiClient::instance().rpc(
            QStringLiteral("getMetricValue"), metricPeriod(companyGuid, metric, fromDate, toDate));
        number = api::strictNumber(data, "value");
    }
    const ShortAmount shortForm = AmountFormatter::format(number);
    // The last field is true from zero up and false below it: 0 gives true, -250 gives false. NaN
    // gives false as well.
    co_return ReportValue{shortForm.value, shortForm.unit, metricLabel(metric), QString(),
                          !std::isnan(number) && number >= 0};
}

// Brings a point's label to year and month as six digits. Apr 2024 fits the second pattern, month
// 4 is padded to 04 and the result is 202404; 202404 itself comes back unchanged. A label that
// fits neither pattern, or whose letters give no month number, is returned trimmed but otherwise
// as it came.
QString MetricsApi::_normaliseTrendLabel(const Json &label)
{
    const QString text = api::textOf(label).trimmed();
    // Static, so each pattern is built once and not for every point. This one checks for six
    // digits only, not for a month between 01 and 12.
    static const QRegularExpression yyyymm(QStringLiteral("^\\d{6}$"));
    static const QRegularExpression monthYear(QStringLiteral("^([A-Za-z]{3})\\s+(\\d{4})$"));
    if (yyyymm.match(text).hasMatch())
        return text;
    const auto m = monthYear.match(text);
    if (m.hasMatch()) {
        if (const std::optional<int> month = tally_dates::monthNumber(m.captured(1)))
            return m.captured(2) + QStringLiteral("%1").arg(*month, 2, 10, QLatin1Char('0'));
    }
    return text;
}

QCoro::Task<ReportChartData> MetricsApi::getTrend(ReportChartType chartType, QString companyGuid,
                                                  QString metric, QString fromDate, QString toDate)
{
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("getMetricTrend"),
                                                         metricPeriod(companyGuid, metric, fromDate, toDate));
    ReportChartData chart;
    // A point without a label passes a null on, because at() would throw on the missing key.
    for (const Json &p : api::listOfMaps(data, "points"))
        chart.points.append({_normaliseTrendLabel(p.contains("label") ? p.at("label") : Json()),
                             api::strictNumber(p, "value")});
    chart.chartType = chartType;
    // The title is worded apart from metricLabel: purchase gives Purchase Trend over a legend
    // reading Net Purchase. Both fall back to sales, so a new metric needs a branch in each and an
    // entry in covers.
    if (metric == QLatin1String("purchase"))
        chart.title = QStringLiteral("Purchase Trend");
    else if (metric == QLatin1String("profit"))
        chart.title = QStringLiteral("Profit Trend");
    else if (metric == QLatin1String("receipts"))
        chart.title = QStringLiteral("Receipts Trend");
    else if (metric == QLatin1String("payments"))
        chart.title = QStringLiteral("Payments Trend");
    else
        chart.title = QStringLiteral("Sales Trend");
    chart.legend = {ChartLegendItem{metricLabel(metric), kLegendColour}};
    co_return chart;
}

QCoro::Task<SalesPurchaseChartData> MetricsApi::getSalesPurchaseTrend(QString companyGuid, QString fromDate,
                                                                      QString toDate)
{
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("getSalesPurchaseTrend"),
                                                         period(companyGuid, fromDate, toDate));
    SalesPurchaseChartData chart;
    // One point carries both series, so sales and purchase share a label.
    for (const Json &p : api::listOfMaps(data, "points"))
        chart.points.append({_normaliseTrendLabel(p.contains("label") ? p.at("label") : Json()),
                             api::strictNumber(p, "sales"), api::strictNumber(p, "purchase")});
    chart.title = QStringLiteral("Sales vs Purchase");
    co_return chart;
}

QCoro::Task<RevenueExpenseProfitData> MetricsApi::getRevenueExpenseProfit(QString companyGuid,
                                                                          QString fromDate, QString toDate)
{
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("getProfitLossDetailed"),
                                                         period(companyGuid, fromDate, toDate));
    // Profit is the backend's gross_profit, not sales less purchase worked out here, so the three
    // figures need not balance.
    co_return RevenueExpenseProfitData{api::strictNumber(data, "sales"), api::strictNumber(data, "purchase"),
                                       api::strictNumber(data, "gross_profit")};
}

QCoro::Task<QList<TopSellingItem>> MetricsApi::getTopItems(QString companyGuid, QString metric,
                                                           QString fromDate, QString toDate)
{
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("getTopItems"),
                                                         metricPeriod(companyGuid, metric, fromDate, toDate));
    QList<TopSellingItem> items;
    // The last two fields are the same for every item, unset and true. units is read as a whole
    // number, revenue as one that may have a fraction.
    for (const Json &i : api::listOfMaps(data, "items"))
        items.append({api::strictInteger(i, "rank"), api::text(i, "name"), api::strictInteger(i, "units"),
                      api::strictNumber(i, "revenue"), std::nullopt, true});
    co_return items;
}

QCoro::Task<Json> MetricsApi::getLedgersForGroup(QString companyGuid, QString groupName, QString fromDate,
                                                 QString toDate)
{
    const Json params = Json{{"companyGuid", companyGuid.toStdString()},
                             {"groupName", groupName.toStdString()},
                             {"fromDate", fromDate.toStdString()},
                             {"toDate", toDate.toStdString()}};
    const Json data = co_await ApiClient::instance().rpc(QStringLiteral("getLedgersForGroup"), params);
    // Rows stay as JSON and are not converted to a record type.
    co_return api::listOfMaps(data, "ledgers");
}

} // namespace zuvo
