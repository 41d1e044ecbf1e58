#include "screens/mobile/outstanding_detail_data.h"

#include "reports/ageing/outstanding_figure.h"
#include "utils/amount_formatter.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace zuvo::outstanding {

namespace {

QString jsonText(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

QString textOf(const Json &row, const char *key)
{
    return row.is_object() && row.contains(key) && row[key].is_string()
               ? QString::fromStdString(row[key].get<std::string>())
               : QString();
}

const Json &member(const Json &row, const char *key)
{
    static const Json none;
    return row.is_object() && row.contains(key) ? row[key] : none;
}

const QStringList kCanonical{QStringLiteral("0-30"), QStringLiteral("31-60"), QStringLiteral("61-90"),
                             QStringLiteral("91-180"), QStringLiteral("180+")};

QString pointLabel(const QString &key)
{
    if (key == QLatin1String("0-30"))
        return QString::fromUtf8("0–30");
    if (key == QLatin1String("31-60"))
        return QStringLiteral("30-60");
    if (key == QLatin1String("61-90"))
        return QStringLiteral("60-90");
    if (key == QLatin1String("91-180"))
        return QStringLiteral("90-180");
    if (key == QLatin1String("180+"))
        return QStringLiteral(">180");
    if (key == QLatin1String("undated"))
        return QStringLiteral("Undated");
    return key;
}

double amountOf(const AgeingBuckets &buckets, const QString &key)
{
    for (const auto &[k, v] : buckets)
        if (k == key)
            return v;
    return 0;
}

} // namespace

double _asDouble(const Json &value)
{
    return json::numberOf(value);
}

int _asInt(const Json &value)
{
    if (value.is_null())
        return 0;
    if (value.is_number_integer())
        return int(value.get<qint64>());
    if (value.is_number())
        return int(std::round(value.get<double>())); // halves away from zero
    bool ok = false;
    const int v = jsonText(value).trimmed().toInt(&ok);
    return ok ? v : 0;
}

std::optional<QDate> _parseTallyDate(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    const QString text = jsonText(value).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    if (text.size() == 8 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) {
        const QDate d(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
        return d.isValid() ? std::optional(d) : std::nullopt;
    }
    QDate d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid())
        d = QDateTime::fromString(text, Qt::ISODate).date();
    return d.isValid() ? std::optional(d) : std::nullopt;
}

QString _formatMonthYear(const QDate &date)
{
    return QLocale::c().toString(date, QStringLiteral("MMM yyyy"));
}

AgeingBuckets _buildBucketsFromParties(const QList<PaymentDueParty> &parties)
{
    AgeingBuckets out;
    for (const QString &key : kCanonical)
        out.append({key, 0.0});
    for (const PaymentDueParty &p : parties) {
        const int d = p.daysOverdue;
        const int slot = d <= 30 ? 0 : d <= 60 ? 1 : d <= 90 ? 2 : d <= 180 ? 3 : 4;
        out[slot].second += p.amount;
    }
    return out;
}

ReportChartData _buildAgingChart(const AgeingBuckets &buckets, ReportChartType type)
{
    QStringList keys = kCanonical;
    if (std::abs(amountOf(buckets, QStringLiteral("undated"))) > 0)
        keys << QStringLiteral("undated");
    for (const auto &[k, v] : buckets)
        if (!kCanonical.contains(k) && k != QLatin1String("undated"))
            keys << k;
    ReportChartData chart;
    for (const QString &key : keys)
        chart.points << ChartDataPoint{pointLabel(key), std::abs(amountOf(buckets, key))};
    chart.chartType = type;
    chart.title = QStringLiteral("Aging Analysis");
    chart.legend = {ChartLegendItem{QStringLiteral("Outstanding Amount"), 0xFFE53935}};
    return chart;
}

OutstandingLoad fromRows(const Json &rows, AgeingBuckets buckets, ReportChartType type)
{
    OutstandingLoad out;
    QList<QPair<QString, QPair<double, int>>> groups; // in first-seen order
    out.total = outstanding_figure::total(rows);
    for (const Json &row : rows.is_array() ? rows : Json::array()) {
        const double signedAmount = _asDouble(member(row, "outstanding"));
        out.parties << PaymentDueParty{
            textOf(row, "ledger_name"), std::abs(signedAmount), _asInt(member(row, "days_overdue")),
            _parseTallyDate(member(row, "oldest_bill_date")), signedAmount < -0.005};
        const QString group = textOf(row, "group_name");
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto &g) { return g.first == group; });
        if (it == groups.end()) {
            groups.append({group, {0.0, 0}});
            it = groups.end() - 1;
        }
        it->second.first += signedAmount;
        it->second.second += 1;
    }
    std::stable_sort(out.parties.begin(), out.parties.end(),
                     [](const PaymentDueParty &a, const PaymentDueParty &b) { return a.amount > b.amount; });
    double groupsTotal = 0;
    for (const auto &g : groups)
        groupsTotal += std::abs(g.second.first);
    for (const auto &g : groups) {
        const double amount = std::abs(g.second.first);
        out.groups << GroupOutstanding{g.first, amount, g.second.second,
                                       groupsTotal > 0 ? amount / groupsTotal * 100 : 0};
    }
    std::stable_sort(
        out.groups.begin(), out.groups.end(),
        [](const GroupOutstanding &a, const GroupOutstanding &b) { return a.amount > b.amount; });
    for (const PaymentDueParty &p : out.parties)
        if (!p.otherSide)
            out.owing << p;
    double partiesTotal = 0;
    for (const PaymentDueParty &p : out.owing)
        partiesTotal += p.amount;
    for (const PaymentDueParty &p : out.owing.mid(0, 10)) {
        out.topPaying << TopPayingParty{p.ledgerName, p.amount,
                                        partiesTotal > 0 ? p.amount / partiesTotal * 100 : 0, p.daysOverdue};
        out.topVendors << TopVendorParty{p.ledgerName, p.amount};
    }
    const bool bucketsEmpty =
        std::all_of(buckets.begin(), buckets.end(), [](const auto &b) { return std::abs(b.second) <= 0.01; });
    const bool partiesOwe = std::any_of(out.owing.begin(), out.owing.end(),
                                        [](const PaymentDueParty &p) { return p.amount > 0.01; });
    if (bucketsEmpty && partiesOwe)
        buckets = _buildBucketsFromParties(out.owing);
    out.buckets = buckets;
    out.chart = _buildAgingChart(buckets, type);
    return out;
}

QList<PaymentDueParty> dayWise(const QList<PaymentDueParty> &parties, std::optional<int> days)
{
    QList<PaymentDueParty> out;
    for (const PaymentDueParty &p : parties)
        if (!days || p.daysOverdue >= *days)
            out << p;
    std::stable_sort(out.begin(), out.end(), [](const PaymentDueParty &a, const PaymentDueParty &b) {
        return a.daysOverdue > b.daysOverdue;
    });
    return out;
}

QString daysColor(int days, bool dark)
{
    if (days >= 90)
        return QStringLiteral("#EF4444");
    if (days >= 60)
        return QStringLiteral("#E67E22");
    if (days >= 30)
        return QStringLiteral("#F59E0B");
    return dark ? QStringLiteral("#8A8A9A") : QStringLiteral("#6B7280");
}

QString yearLabel(int startYear)
{
    return QStringLiteral("FY") + QString::number(startYear).mid(2) + QLatin1Char('-') +
           QString::number(startYear + 1).mid(2);
}

std::optional<int> customDays(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v > 0 ? std::optional(v) : std::nullopt;
}

QString amountText(double amount)
{
    return QString::fromUtf8("₹") + AmountFormatter::shortSpaced(amount);
}

QString sidedAmountText(double amount, bool otherSide, bool receivable)
{
    if (!otherSide)
        return amountText(amount);
    return amountText(amount) + (receivable ? QStringLiteral(" Cr") : QStringLiteral(" Dr"));
}

} // namespace zuvo::outstanding
