/*
 * Builds the display data for two drilldown screens: a ledger statement and a stock item's
 * movement. ledgerView and stockView each take a filled-in record and return one QVariantMap of
 * mostly preformatted strings, so the consumer looks values up by key and does little arithmetic.
 * Both pass through the same helpers for the year label, the group trail and the summary cells,
 * while stockView also folds its rows into months through aggregateStockMonths. Date text is read
 * by parseTallyDate, whose result drives the financial year label. Nothing is kept between calls
 * except the compiled date patterns.
 */
#include "widgets/universal_drilldown/universal_drilldown_views.h"

#include "utils/period_label.h"
#include "widgets/universal_drilldown/universal_drilldown_format.h"

#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace zuvo::drilldown {

namespace {

// Cutting the decimal text instead of taking a remainder keeps the leading zero: 2009 gives "09"
// and 2000 gives "00".
QString twoDigitYear(int year)
{
    return QString::number(year).right(2);
}

// One summary tile. The key names are a contract with whatever reads the map, so renaming one here
// means renaming it there. An omitted second line is still present in the map, as an empty string.
QVariantMap cell(const QString &label, const QString &value, const QString &foot, const QString &second = {},
                 bool highlighted = false)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("value"), value},
            {QStringLiteral("second"), second},
            {QStringLiteral("foot"), foot},
            {QStringLiteral("highlighted"), highlighted}};
}

QVariantMap stat(const QString &label, const QString &value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
}

// Callers may pass an empty string for a detail they lack, and it is dropped here, so no blank
// entry reaches the list. The period label and year label always lead. When the period dates
// cannot be parsed, fyLabel falls back to the period label, and the same text then appears twice.
QVariantList metaOf(const UniversalDrilldownPeriod &period, QStringList extra)
{
    QVariantList meta{period.label, fyLabel(period)};
    for (const QString &e : extra)
        if (!e.isEmpty())
            meta << e;
    return meta;
}

} // namespace

// Names the April to March financial year in which the period starts. The end date has no part in
// choosing the year; it only decides whether the suffix is added. If either date fails to parse,
// the period's own label is returned.
QString fyLabel(const UniversalDrilldownPeriod &period)
{
    const std::optional<QDate> from = parseTallyDate(period.fromDate), to = parseTallyDate(period.toDate);
    if (!from || !to)
        return period.label;
    // January to March belong to the year that began the previous April: a start of 15 Feb 2025
    // gives 2024 and "FY 24-25", while 1 Apr 2025 gives 2025 and "FY 25-26".
    const int start = from->month() <= 3 ? from->year() - 1 : from->year();
    QString label = QStringLiteral("FY ") + twoDigitYear(start) + QLatin1Char('-') + twoDigitYear(start + 1);
    // Only a span from 1 April to 31 March gets the bare label. A period from 1 Apr 2024 to 30 Sep
    // 2024 reads "FY 24-25 (YTD)".
    const bool whole = from->month() == 4 && from->day() == 1 && to->month() == 3 && to->day() == 31;
    return whole ? label : label + QStringLiteral(" (YTD)");
}

// Folds movement rows into one cell per month, newest first. Inward and outward quantities are
// summed, but closing figures are overwritten by each row, so the last row of a month wins and
// movement.rows must already be in date order. Months without a usable row get no cell, even if
// monthEndClosing has an entry for them.
QList<StockMonthCell> aggregateStockMonths(const UniversalStockItemMovement &movement)
{
    QMap<QString, StockMonthCell> cells;
    for (const UniversalStockMovementRow &row : movement.rows) {
        // Rows that carry a balance kind are not movements. Counting them would add their
        // quantities to the month and let them replace its closing figures.
        if (row.kind != UniversalBalanceRowKind::none)
            continue;
        const QString date = row.date.trimmed();
        if (date.size() < 6)
            continue;
        // With a date such as 20240415 the key is 202404. Keys of this shape sort as text in
        // calendar order, which the loop below relies on.
        const QString key = date.left(6);
        StockMonthCell &c = cells[key];
        c.monthKey = key;
        c.inwardQty += row.inwardQty;
        c.outwardQty += row.outwardQty;
        c.closingQty = row.runningQty;
        c.closingValue = row.runningValue;
        // Guards the division when stock runs down to nothing. The rate from the month's previous
        // row then stays: a row closing at 10 units worth 500 sets 50, and a following row that
        // closes at zero leaves it at 50.
        if (std::fabs(c.closingQty) > 0.0001)
            c.closingRate = c.closingValue / c.closingQty;
    }
    QList<StockMonthCell> out;
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        StockMonthCell c = it.value();
        // A supplied month-end figure takes precedence over the running value and rate from the
        // rows. The closing quantity still comes from the last row.
        if (movement.monthEndClosing.contains(c.monthKey)) {
            c.closingValue = movement.monthEndClosing.value(c.monthKey).value;
            c.closingRate = movement.monthEndClosing.value(c.monthKey).rate;
        }
        out.prepend(c); // keys ascend in the map, so the newest month ends first
    }
    return out;
}

// Blank names are skipped and the rest trimmed, so "Assets", " ", "Cash" becomes "Assets › Cash".
// An empty trail yields a dash, never an empty string, and stockView tests for that dash when it
// builds its band line.
QString breadcrumb(const QStringList &names)
{
    QStringList kept;
    for (const QString &n : names)
        if (!n.trimmed().isEmpty())
            kept << n.trimmed();
    return kept.isEmpty() ? QStringLiteral("—") : kept.join(QStringLiteral(" › "));
}

// Only strips surrounding whitespace. The text is not checked to be a date; that happens in
// parseTallyDate.
QString normalizeDateInput(const QString &text)
{
    return text.trimmed();
}

// Accepts yyyyMMdd, yyyy-MM-dd and dd-MM-yyyy. The length and dash positions make the three
// patterns mutually exclusive, so the order of the tests does not matter. Any other shape,
// including empty text, gives nullopt. A value that merely has an out-of-range day or month is not
// rejected: 20240231 becomes 1 February plus 30 days, which is 2 March 2024. Counting from 1
// January also means addMonths never has to shorten a day.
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
    return QStringLiteral("Generated from Tally data as on ") + _asOnText(dataAsOn) +
           QStringLiteral(
               ". Figures to be verified against source vouchers before reliance. This statement is "
               "computer-generated and does not require signature.");
}

// On mobile the shell takes the full width and 94% of the height. Elsewhere it leaves 64 across
// and 48 down, within fixed limits: a 1000 by 700 window gives 936 by 652, and 2000 by 1200 stops
// at 1300 by 860. The lower limits hold even when the window is smaller than they are.
QSizeF shellSize(QSizeF window, bool mobile)
{
    if (mobile)
        return {window.width(), 0.94 * window.height()};
    return {std::clamp(window.width() - 64, 360.0, 1300.0), std::clamp(window.height() - 48, 420.0, 860.0)};
}

// Flattens a ledger statement into the map its screen reads. The period must be set before the
// call, since it is dereferenced at once. Totals and balances are taken from the statement as
// given and are not recomputed from its rows.
QVariantMap ledgerView(const UniversalLedgerStatement &s)
{
    const UniversalDrilldownPeriod &p = *s.period;
    const QString vouchers = QString::number(s.voucherCount());
    const QString asOfFrom = QStringLiteral("as of ") + _formatTallyDate(p.fromDate);
    const QString asOfTo = QStringLiteral("as of ") + _formatTallyDate(p.toDate);
    // Credits minus debits, so a positive figure is a net credit: credits of 500 against debits of
    // 800 give -300. The footer and the hero both use this one value, which keeps them in
    // agreement.
    const double net = s.totalCredits - s.totalDebits;
    return {
        {QStringLiteral("kind"), QStringLiteral("ledger")},
        {QStringLiteral("companyLabel"), s.companyLabel},
        {QStringLiteral("eyebrow"), QStringLiteral("Ledger Statement")},
        {QStringLiteral("title"), s.ledgerName},
        {QStringLiteral("breadcrumb"), breadcrumb(s.groupPath)},
        {QStringLiteral("meta"),
         metaOf(p, {s.gstin.isEmpty() ? QString() : QStringLiteral("GSTIN ") + s.gstin,
                    s.pan.isEmpty() ? QString() : QStringLiteral("PAN ") + s.pan,
                    vouchers + QStringLiteral(" vouchers")})},
        {QStringLiteral("entityKind"), QStringLiteral("Ledger")},
        {QStringLiteral("entityName"), s.ledgerName},
        {QStringLiteral("periodLabel"), p.label},
        {QStringLiteral("fyLabel"), fyLabel(p)},
        {QStringLiteral("summary"),
         QVariantList{cell(QStringLiteral("Opening Balance"), _formatSignedMoney(s.openingBalance), asOfFrom),
                      cell(QStringLiteral("Total Debits"), _formatMoney(s.totalDebits),
                           vouchers + QStringLiteral(" voucher rows")),
                      cell(QStringLiteral("Total Credits"), _formatMoney(s.totalCredits),
                           vouchers + QStringLiteral(" voucher rows")),
                      cell(QStringLiteral("Closing Balance"), _formatSignedMoney(s.closingBalance), asOfTo,
                           {}, true)}},
        {QStringLiteral("footer"), QStringList{QStringLiteral("Net Movement: ") + _formatSignedMoney(net),
                                               QString::number(s.rows.size()) + QStringLiteral(" rows · ") +
                                                   vouchers + QStringLiteral(" vouchers"),
                                               QStringLiteral("Data as on ") + _asOnText(s.dataAsOn)}},
        {QStringLiteral("hero"),
         QVariantMap{
             {QStringLiteral("caption"), QStringLiteral("CLOSING BALANCE · ") + _formatTallyDate(p.toDate)},
             {QStringLiteral("closing"), _formatSignedMoney(s.closingBalance, true)},
             {QStringLiteral("net"), _formatSignedMoney(net, true) + QStringLiteral(" net movement · ") +
                                         vouchers + QStringLiteral(" vouchers in period")},
             {QStringLiteral("stats"),
              QVariantList{stat(QStringLiteral("Opening"), _formatSignedMoney(s.openingBalance, true)),
                           stat(QStringLiteral("Debits"), _formatCompactMoney(s.totalDebits)),
                           stat(QStringLiteral("Credits"), _formatCompactMoney(s.totalCredits))}}}},
        {QStringLiteral("listMeta"), vouchers + QStringLiteral(" in period · oldest first")},
        {QStringLiteral("rowCount"), qint64(s.rows.size())},
        {QStringLiteral("caveat"), caveatLine(s.dataAsOn)}};
}

// Flattens a stock item's movement into the map its screen reads; as with ledgerView, the period
// must be set. Summary, total and band figures come from the record's own totals, while the months
// are derived from its rows, and nothing here reconciles the two.
QVariantMap stockView(const UniversalStockItemMovement &m)
{
    const UniversalDrilldownPeriod &p = *m.period;
    const QString unit = m.unit;
    const QString moves = QString::number(m.movementCount()) + QStringLiteral(" movements");
    auto qty = [&unit](double q) { return _formatQty(unit, q); };

    // Assembled by hand instead of through metaOf, so the period label comes last and the
    // financial year is left out; that goes under its own key. The unit, valuation, movement count
    // and godown count are added every time, the other details only when known.
    QStringList meta{QStringLiteral("Unit · ") + (unit.isEmpty() ? QStringLiteral("—") : unit)};
    if (!m.hsnCode.isEmpty())
        meta << QStringLiteral("HSN ") + m.hsnCode;
    if (!m.gstRateLabel.isEmpty())
        meta << m.gstRateLabel;
    if (!m.costingMethod.isEmpty())
        meta << QStringLiteral("Costing · ") + _shortValuation(m.costingMethod);
    meta << _valuationPill(m.valuationMethod) << moves
         << QString::number(m.godownCount) + QStringLiteral(" godowns") << p.label;

    // Valuation is stated even when missing, as "Not declared", whereas costing and tax are simply
    // left out if empty.
    QStringList facts;
    if (!m.costingMethod.isEmpty())
        facts << QStringLiteral("Costing: ") + m.costingMethod;
    facts << QStringLiteral("Valuation: ") +
                 (m.valuationMethod.isEmpty() ? QStringLiteral("Not declared") : m.valuationMethod);
    if (!m.gstRateLabel.isEmpty())
        facts << QStringLiteral("Tax: ") + m.gstRateLabel;

    // Drops the dash that breadcrumb returns for an empty group path, as well as empty parts. With
    // no path, unit Nos and HSN 8471, the line reads "Nos · HSN 8471".
    QStringList bandLine;
    for (const QString &part : {breadcrumb(m.groupPath), unit,
                                m.hsnCode.isEmpty() ? QString() : QStringLiteral("HSN ") + m.hsnCode})
        if (!part.isEmpty() && part != QStringLiteral("—"))
            bandLine << part;

    // Keeps the newest-first order of aggregateStockMonths. Outward is muted within the same
    // 0.0001 tolerance used there, so a tiny floating-point remainder counts as no outward
    // movement.
    QVariantList months;
    for (const StockMonthCell &c : aggregateStockMonths(m))
        months << QVariantMap{{QStringLiteral("monthKey"), c.monthKey},
                              {QStringLiteral("label"), _monthLabel(c.monthKey)},
                              {QStringLiteral("closingQty"), qty(c.closingQty)},
                              {QStringLiteral("inward"), qty(c.inwardQty)},
                              {QStringLiteral("outward"), qty(c.outwardQty)},
                              {QStringLiteral("outwardMuted"), std::fabs(c.outwardQty) <= 0.0001},
                              {QStringLiteral("rate"), _formatRate(c.closingRate)},
                              {QStringLiteral("closingValue"),
                               QStringLiteral("Closing value ") + _formatMoney(c.closingValue)}};

    auto heroStat = [&](const QString &label, double q, double v, bool highlighted) {
        return QVariantMap{{QStringLiteral("label"), label},
                           {QStringLiteral("qty"), qty(q)},
                           {QStringLiteral("value"), _formatCompactMoney(v)},
                           {QStringLiteral("highlighted"), highlighted}};
    };
    const QString openingFoot = QStringLiteral("@ ") + _formatRate(m.openingRate) + QStringLiteral(" · ") +
                                _formatTallyDate(p.fromDate);
    const QString closingFoot = QStringLiteral("@ ") + _formatRate(m.closingRate) + QStringLiteral(" · ") +
                                _formatTallyDate(p.toDate);
    return {{QStringLiteral("kind"), QStringLiteral("stock")},
            {QStringLiteral("companyLabel"), m.companyLabel},
            {QStringLiteral("eyebrow"), QStringLiteral("Stock Item Movement")},
            {QStringLiteral("title"), m.stockItemName},
            {QStringLiteral("breadcrumb"), breadcrumb(m.groupPath)},
            {QStringLiteral("meta"), meta},
            {QStringLiteral("entityKind"), QStringLiteral("Stock Item")},
            {QStringLiteral("entityName"), m.stockItemName},
            {QStringLiteral("periodLabel"), p.label},
            {QStringLiteral("fyLabel"), fyLabel(p)},
            {QStringLiteral("unit"), unit},
            {QStringLiteral("facts"), facts.join(QStringLiteral(" · "))},
            {QStringLiteral("summary"), QVariantList{cell(QStringLiteral("Opening Stock"), qty(m.openingQty),
                                                          openingFoot, _formatMoney(m.openingValue)),
                                                     cell(QStringLiteral("Total Inward"), qty(m.inwardQty),
                                                          moves, _formatMoney(m.inwardValue)),
                                                     cell(QStringLiteral("Total Outward"), qty(m.outwardQty),
                                                          moves, _formatMoney(m.outwardValue)),
                                                     cell(QStringLiteral("Closing Stock"), qty(m.closingQty),
                                                          closingFoot, _formatMoney(m.closingValue), true)}},
            {QStringLiteral("hasRows"), !m.rows.isEmpty()},
            {QStringLiteral("total"),
             QVariantMap{{QStringLiteral("inward"), qty(m.inwardQty)},
                         {QStringLiteral("outward"), qty(m.outwardQty)},
                         {QStringLiteral("amount"), _formatDenseAmountForWidth(m.inwardValue, 140)},
                         {QStringLiteral("qty"), qty(m.closingQty)},
                         {QStringLiteral("value"), _formatDenseAmountForWidth(m.closingValue, 145)}}},
            {QStringLiteral("movementCount"), m.movementCount()},
            {QStringLiteral("months"), months},
            {QStringLiteral("caveats"), m.caveats},
            {QStringLiteral("health"), m.caveats.join(QLatin1Char(' '))},
            {QStringLiteral("band"),
             QVariantMap{
                 {QStringLiteral("line"), bandLine.join(QStringLiteral(" · "))},
                 {QStringLiteral("caption"),
                  QStringLiteral("Closing stock · as on ") + _formatTallyDate(p.toDate)},
                 {QStringLiteral("closing"), qty(m.closingQty)},
                 {QStringLiteral("rate"), _formatRate(m.closingRate)},
                 {QStringLiteral("value"), _formatMoney(m.closingValue)},
                 {QStringLiteral("stats"),
                  QVariantList{heroStat(QStringLiteral("Opening"), m.openingQty, m.openingValue, false),
                               heroStat(QStringLiteral("Inward"), m.inwardQty, m.inwardValue, false),
                               heroStat(QStringLiteral("Outward"), m.outwardQty, m.outwardValue, false),
                               heroStat(QStringLiteral("Closing"), m.closingQty, m.closingValue, true)}}}},
            {QStringLiteral("caveat"), QStringLiteral("Generated from inventory rows in Tally data as on ") +
                                           _asOnText(m.dataAsOn) +
                                           QStringLiteral(". Batch/godown lines are shown to the precision "
                                                          "available in the local schema.")}};
}

} // namespace zuvo::drilldown
