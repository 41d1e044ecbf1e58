#include "widgets/universal_drilldown/universal_drilldown_views.h"

#include "utils/period_label.h"
#include "widgets/universal_drilldown/voucher/voucher_detail_service.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace zuvo::drilldown {

namespace {

QString twoDigitYear(int year)
{
    return QString::number(year).right(2);
}

QString kindName(UniversalBalanceRowKind kind)
{
    switch (kind) {
    case UniversalBalanceRowKind::opening:
        return QStringLiteral("opening");
    case UniversalBalanceRowKind::closing:
        return QStringLiteral("closing");
    default:
        return QStringLiteral("none");
    }
}

QString dateText(const QString &ymd)
{
    return VoucherDetailService::dMY(ymd);
}

QString monthLabel(const QString &key)
{
    const QDate d(key.left(4).toInt(), key.mid(4, 2).toInt(), 1);
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("MMM yyyy")) : key;
}

QString number(double value)
{
    QString text = QString::number(value, 'f', 3);
    while (text.contains(QLatin1Char('.')) &&
           (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QVariantMap cell(const QString &label, const QString &value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

QVariantList metaOf(const UniversalDrilldownPeriod &period, QStringList extra)
{
    QVariantList meta{period.label, fyLabel(period)};
    for (const QString &e : extra)
        if (!e.isEmpty())
            meta << e;
    return meta;
}

} // namespace

QString fyLabel(const UniversalDrilldownPeriod &period)
{
    const std::optional<QDate> from = parseTallyDate(period.fromDate), to = parseTallyDate(period.toDate);
    if (!from || !to)
        return period.label;
    const int start = from->month() <= 3 ? from->year() - 1 : from->year();
    QString label = QStringLiteral("FY ") + twoDigitYear(start) + QLatin1Char('-') + twoDigitYear(start + 1);
    const bool whole = from->month() == 4 && from->day() == 1 && to->month() == 3 && to->day() == 31;
    return whole ? label : label + QStringLiteral(" (YTD)");
}

QList<StockMonthCell> aggregateStockMonths(const UniversalStockItemMovement &movement)
{
    QMap<QString, StockMonthCell> cells;
    for (const UniversalStockMovementRow &row : movement.rows) {
        if (row.kind != UniversalBalanceRowKind::none)
            continue;
        const QString date = row.date.trimmed();
        if (date.size() < 6)
            continue;
        const QString key = date.left(6);
        StockMonthCell &c = cells[key];
        c.monthKey = key;
        c.inwardQty += row.inwardQty;
        c.outwardQty += row.outwardQty;
        c.closingQty = row.runningQty;
        c.closingValue = row.runningValue;
        if (std::fabs(c.closingQty) > 0.0001)
            c.closingRate = c.closingValue / c.closingQty;
    }
    QList<StockMonthCell> out;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        StockMonthCell c = it.value();
        if (movement.monthEndClosing.contains(c.monthKey)) {
            c.closingValue = movement.monthEndClosing.value(c.monthKey).value;
            c.closingRate = movement.monthEndClosing.value(c.monthKey).rate;
        }
        out.prepend(c); // keys ascend in the map, so the newest month ends first
    }
    return out;
}

QString breadcrumb(const QStringList &names)
{
    QStringList kept;
    for (const QString &n : names)
        if (!n.trimmed().isEmpty())
            kept << n.trimmed();
    return kept.isEmpty() ? QStringLiteral("—") : kept.join(QStringLiteral(" › "));
}

QString normalizeDateInput(const QString &text)
{
    return text.trimmed();
}

std::optional<QDate> parseTallyDate(const QString &text)
{
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    static const QRegularExpression dmy(QStringLiteral("^(\\d{2})-(\\d{2})-(\\d{4})$"));
    const QString t = text.trimmed();
    int y = 0, m = 0, d = 0;
    if (const auto c = compact.match(t); c.hasMatch()) {
        y = c.captured(1).toInt(), m = c.captured(2).toInt(), d = c.captured(3).toInt();
    } else if (const auto i = iso.match(t); i.hasMatch()) {
        y = i.captured(1).toInt(), m = i.captured(2).toInt(), d = i.captured(3).toInt();
    } else if (const auto e = dmy.match(t); e.hasMatch()) {
        d = e.captured(1).toInt(), m = e.captured(2).toInt(), y = e.captured(3).toInt();
    } else {
        return std::nullopt;
    }
    // As a calendar builds it: months and days beyond their range roll into the next ones.
    return QDate(y, 1, 1).addMonths(m - 1).addDays(d - 1);
}

QString caveatLine(const QDateTime &dataAsOn)
{
    const QDateTime ist = dataAsOn.toTimeZone(QTimeZone(QByteArrayLiteral("Asia/Kolkata")));
    return QStringLiteral("Generated from Tally data as on ") + formatDisplayDateTime(ist) +
           QStringLiteral(
               " IST. Figures to be verified against source vouchers before reliance. This statement is "
               "computer-generated and does not require signature.");
}

QSizeF shellSize(QSizeF window, bool mobile)
{
    if (mobile)
        return {window.width(), 0.94 * window.height()};
    return {std::clamp(window.width() - 64, 360.0, 1300.0), std::clamp(window.height() - 48, 420.0, 860.0)};
}

QString money(double amount)
{
    return VoucherDetailService::inr(amount);
}

QString balanceText(double balance)
{
    return VoucherDetailService::inr(std::fabs(balance)) +
           (balance < 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"));
}

QString quantityText(double qty, const QString &unit)
{
    return unit.isEmpty() ? number(qty) : number(qty) + QLatin1Char(' ') + unit;
}

QVariantMap ledgerView(const UniversalLedgerStatement &s)
{
    QVariantList rows;
    for (const UniversalLedgerRow &r : s.rows) {
        const bool voucher = r.kind == UniversalBalanceRowKind::none;
        rows << QVariantMap{
            {QStringLiteral("kind"), kindName(r.kind)},
            {QStringLiteral("voucherGuid"), r.voucherGuid.value_or(QString())},
            {QStringLiteral("date"), dateText(r.date)},
            {QStringLiteral("voucherType"), r.voucherType},
            {QStringLiteral("voucherNumber"), r.voucherNumber},
            {QStringLiteral("narration"), r.narration},
            {QStringLiteral("debit"), voucher && r.debit != 0 ? money(r.debit) : QString()},
            {QStringLiteral("credit"), voucher && r.credit != 0 ? money(r.credit) : QString()},
            {QStringLiteral("balance"), balanceText(r.balance)}};
    }
    const UniversalDrilldownPeriod &p = *s.period;
    return {{QStringLiteral("kind"), QStringLiteral("ledger")},
            {QStringLiteral("companyLabel"), s.companyLabel},
            {QStringLiteral("eyebrow"), QStringLiteral("Ledger Statement")},
            {QStringLiteral("title"), s.ledgerName},
            {QStringLiteral("breadcrumb"), breadcrumb(s.groupPath)},
            {QStringLiteral("meta"),
             metaOf(p, {s.gstin.isEmpty() ? QString() : QStringLiteral("GSTIN ") + s.gstin,
                        s.pan.isEmpty() ? QString() : QStringLiteral("PAN ") + s.pan,
                        QString::number(s.voucherCount()) + QStringLiteral(" vouchers")})},
            {QStringLiteral("entityKind"), QStringLiteral("Ledger")},
            {QStringLiteral("entityName"), s.ledgerName},
            {QStringLiteral("periodLabel"), p.label},
            {QStringLiteral("fyLabel"), fyLabel(p)},
            {QStringLiteral("summary"),
             QVariantList{cell(QStringLiteral("Opening"), balanceText(s.openingBalance)),
                          cell(QStringLiteral("Debits"), money(s.totalDebits)),
                          cell(QStringLiteral("Credits"), money(s.totalCredits)),
                          cell(QStringLiteral("Closing"), balanceText(s.closingBalance))}},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("footer"), QStringLiteral("Closing balance as on ") + dateText(p.toDate) +
                                           QStringLiteral(": ") + balanceText(s.closingBalance)},
            {QStringLiteral("caveat"), caveatLine(s.dataAsOn)}};
}

QVariantMap stockView(const UniversalStockItemMovement &m)
{
    QVariantList rows;
    for (const UniversalStockMovementRow &r : m.rows) {
        const bool line = r.kind == UniversalBalanceRowKind::none;
        rows << QVariantMap{
            {QStringLiteral("kind"), kindName(r.kind)},
            {QStringLiteral("voucherGuid"), r.voucherGuid.value_or(QString())},
            {QStringLiteral("date"), dateText(r.date)},
            {QStringLiteral("monthKey"), r.date.trimmed().size() >= 6 ? r.date.trimmed().left(6) : QString()},
            {QStringLiteral("voucherType"), r.voucherType},
            {QStringLiteral("voucherNumber"), r.voucherNumber},
            {QStringLiteral("godown"), r.godownLabel},
            {QStringLiteral("batch"), r.batchLabel},
            {QStringLiteral("inward"), r.inward},
            {QStringLiteral("inwardQty"), line && r.inward ? number(r.inwardQty) : QString()},
            {QStringLiteral("outwardQty"), line && !r.inward ? number(r.outwardQty) : QString()},
            {QStringLiteral("rate"), money(r.rate)},
            {QStringLiteral("value"), money(r.value)},
            {QStringLiteral("runningQty"), quantityText(r.runningQty, m.unit)},
            {QStringLiteral("runningValue"), money(r.runningValue)}};
    }
    QVariantList months;
    for (const StockMonthCell &c : aggregateStockMonths(m))
        months << QVariantMap{{QStringLiteral("monthKey"), c.monthKey},
                              {QStringLiteral("label"), monthLabel(c.monthKey)},
                              {QStringLiteral("inward"), quantityText(c.inwardQty, m.unit)},
                              {QStringLiteral("outward"), quantityText(c.outwardQty, m.unit)},
                              {QStringLiteral("closingQty"), quantityText(c.closingQty, m.unit)},
                              {QStringLiteral("closingValue"), money(c.closingValue)},
                              {QStringLiteral("closingRate"), money(c.closingRate)}};
    const UniversalDrilldownPeriod &p = *m.period;
    QStringList extra{m.unit.isEmpty() ? QString() : QStringLiteral("Unit ") + m.unit,
                      m.hsnCode.isEmpty() ? QString() : QStringLiteral("HSN ") + m.hsnCode, m.gstRateLabel,
                      m.valuationMethod, QString::number(m.movementCount()) + QStringLiteral(" movements")};
    return {{QStringLiteral("kind"), QStringLiteral("stock")},
            {QStringLiteral("companyLabel"), m.companyLabel},
            {QStringLiteral("eyebrow"), QStringLiteral("Stock Item Movement")},
            {QStringLiteral("title"), m.stockItemName},
            {QStringLiteral("breadcrumb"), breadcrumb(m.groupPath)},
            {QStringLiteral("meta"), metaOf(p, extra)},
            {QStringLiteral("entityKind"), QStringLiteral("Item")},
            {QStringLiteral("entityName"), m.stockItemName},
            {QStringLiteral("periodLabel"), p.label},
            {QStringLiteral("fyLabel"), fyLabel(p)},
            {QStringLiteral("unit"), m.unit},
            {QStringLiteral("summary"),
             QVariantList{cell(QStringLiteral("Opening"), quantityText(m.openingQty, m.unit) +
                                                              QStringLiteral(" · ") + money(m.openingValue)),
                          cell(QStringLiteral("Inward"), quantityText(m.inwardQty, m.unit) +
                                                             QStringLiteral(" · ") + money(m.inwardValue)),
                          cell(QStringLiteral("Outward"), quantityText(m.outwardQty, m.unit) +
                                                              QStringLiteral(" · ") + money(m.outwardValue)),
                          cell(QStringLiteral("Closing"), quantityText(m.closingQty, m.unit) +
                                                              QStringLiteral(" · ") + money(m.closingValue)),
                          cell(QStringLiteral("Closing rate"), money(m.closingRate)),
                          cell(QStringLiteral("Godowns"), QString::number(m.godownCount))}},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("movementCount"), m.movementCount()},
            {QStringLiteral("months"), months},
            {QStringLiteral("caveats"), m.caveats},
            {QStringLiteral("caveat"), caveatLine(m.dataAsOn)}};
}

} // namespace zuvo::drilldown
