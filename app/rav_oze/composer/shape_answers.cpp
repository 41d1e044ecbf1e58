// The single figure, the voucher list, the balance sheet and the bank balances.

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/headline_voice.h"
#include "rav_oze/composer/plain_table_answer.h"
#include "reports/sql_fmt.h"

namespace zuvo {

namespace {

// Nothing here trims the rows. Reaching this count just switches on the capped wording, so 199
// vouchers read as a complete list and exactly 200 as a cut one. The headline and the note spell
// out 200 as text, so they must change together with this number.
constexpr qint64 kDetailCap = 200;

QString money(double x)
{
    return SqlFmt::money(x);
}

// With no columns at all, value(0) gives an empty string rather than failing, so callers get an
// empty column name.
QString firstVisibleOr(const QString &preferred, const QStringList &cols)
{
    return cols.contains(preferred) ? preferred : cols.value(0);
}

} // namespace

// Turns the first row into one big figure. The caller must pass at least one row, because front()
// is taken without a check.
ComposedAnswer _kpiShape(const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                         const ComposeContext &ctx, const QStringList &cols, QStringList notes)
{
    const Json &row = result.rows.front();
    QString column;
    // The column is chosen in three steps: the first declared KPI column if it is visible, else
    // the first visible column whose number isn't zero, else the last column. With nothing
    // declared and a row of A = 0, B = 12, C = 5, the figure is B; if all three were 0 it would be
    // C.
    const QStringList &kpiColumns = result.ui.kpiColumns;
    if (!kpiColumns.isEmpty() && cols.contains(kpiColumns.front()))
        column = kpiColumns.front();
    for (qsizetype i = 0; column.isEmpty() && i < cols.size(); ++i)
        if (_num(row, cols[i]) != 0)
            column = cols[i];
    if (column.isEmpty())
        column = cols.value(cols.size() - 1);
    // Money or count is decided by the column, not by the number. A column is money when it is
    // declared as a value column or its name holds "value" or "amount" in any case, so "Bill
    // Amount" is money, while an undeclared "Bills" is formatted as a count.
    const QString lower = column.toLower();
    const bool isMoney = result.ui.valueColumns.contains(column) || lower.contains(QLatin1String("value")) ||
                         lower.contains(QLatin1String("amount"));

    ComposedAnswer answer;
    answer.kind = QStringLiteral("kpi");
    answer.caption = column;
    answer.hero = isMoney ? money(_num(row, column)) : SqlFmt::count(_num(row, column));
    answer.headline = stockVoiceSentence(ravOzeHeadlineVoice(decoded), row, cols, ctx);
    answer.notes = std::move(notes);
    answer.actions = {ComposedAction::shareAction(QStringLiteral("Share on WhatsApp"))};
    answer.shareText = _shareText(ctx, column + QStringLiteral(": ") + cellText(row, column), cols.value(0),
                                  result.rows, column);
    return answer;
}

// Lists vouchers with their sum. The sum, the count and the shared text all come from the same
// filtered rows, so they agree with each other.
ComposedAnswer _detail(const AskZuvoResult &result, const ComposeContext &ctx, const QStringList &cols,
                       QStringList notes)
{
    const QStringList &valueColumns = result.ui.valueColumns;
    // A declared value column counts only if it is visible; otherwise the last column is taken to
    // hold the amounts.
    const QString valueColumn = !valueColumns.isEmpty() && cols.contains(valueColumns.front())
                                    ? valueColumns.front()
                                    : cols.value(cols.size() - 1);
    Json dataRows = Json::array();
    double total = 0;
    // Total rows are dropped before adding up, or the sum would double: rows of 100 and 50 with a
    // total row of 150 must give 150, not 300. They would also inflate the voucher count.
    for (const Json &row : result.rows)
        if (!_isTotalLabel(row, cols.value(0))) {
            dataRows.push_back(row);
            total += magnitude(row, valueColumn);
        }
    const qint64 count = qint64(dataRows.size());
    const bool capped = count >= kDetailCap;

    ComposedAnswer answer;
    answer.kind = QStringLiteral("detail");
    answer.caption = QStringLiteral("Vouchers · ") + QString::number(count) + QStringLiteral(" listed");
    // The hero is the sum of the listed rows, so for a capped list it is not the total of the
    // whole window. The note added below tells the reader so.
    answer.hero = SqlFmt::moneyAbbr(total);
    answer.heroValue = total;
    answer.method =
        QStringLiteral("One row per voucher; the value is the party-line amount of that invoice (what "
                       "the customer/supplier account was hit with).");
    answer.headline = QString::number(count) + QStringLiteral(" vouchers worth ") + SqlFmt::moneyAbbr(total) +
                      QStringLiteral(" in this window") +
                      (capped ? QStringLiteral(" · showing the biggest 200") : QString()) + QLatin1Char('.');
    answer.notes = std::move(notes);
    if (capped)
        answer.notes << QStringLiteral(
            "The list is capped at 200 vouchers · the total above covers only what is "
            "listed.");
    answer.actions = {ComposedAction::shareAction(QStringLiteral("Share this list on WhatsApp"))};
    // Share lines are labelled by the party when that column is visible, otherwise by the first
    // column.
    answer.shareText = _shareText(ctx, answer.headline, firstVisibleOr(QStringLiteral("Party"), cols),
                                  dataRows, valueColumn);
    return answer;
}

namespace {

// What one side of the balance sheet adds up to and its largest line. sideTotal stays empty when
// no total row was found, which the headline choice must tell apart from a total of zero.
struct SideTotals
{
    std::optional<double> sideTotal;
    double biggest = 0;
    QString biggestLabel;
};

// Reads the total from the sheet's own total row instead of adding the lines. Rows of Fixed Assets
// 600, Cash 400 and TOTAL 1000 give a total of 1000 with Fixed Assets as the biggest at 600.
SideTotals sideTotals(const Json &rows, const QString &labelColumn, const QString &valueColumn)
{
    SideTotals out;
    for (const Json &row : rows) {
        const QString label = cellText(row, labelColumn).trimmed();
        const double value = magnitude(row, valueColumn);
        // The total row must be caught before the comparison, or it would win as the biggest line
        // itself. If several labels start with TOTAL, the last one read is kept.
        if (label.toUpper().startsWith(QLatin1String("TOTAL")))
            out.sideTotal = value;
        else if (value > out.biggest) {
            // The comparison is strict and starts from 0, so the first of two equal lines is kept,
            // and rows with nothing above 0 leave the label empty.
            out.biggest = value;
            out.biggestLabel = label;
        }
    }
    return out;
}

} // namespace

// Builds the balance sheet answer from the labels in its rows: it first collects the two grand
// totals and the gap marker, then picks the headline that the totals found can support.
ComposedAnswer _statement(const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                          const ComposeContext &ctx, const QStringList &cols, QStringList notes)
{
    const QString labelColumn = firstVisibleOr(QStringLiteral("Line"), cols);
    // "Balance" is preferred, then "P1 Balance", then the last column. The same column feeds the
    // totals, the biggest line and the shared text.
    const QString valueColumn = cols.contains(QStringLiteral("Balance"))      ? QStringLiteral("Balance")
                                : cols.contains(QStringLiteral("P1 Balance")) ? QStringLiteral("P1 Balance")
                                                                              : cols.value(cols.size() - 1);
    std::optional<double> assets, liabilities;
    bool gap = false;
    for (const Json &row : result.rows) {
        const QString label = cellText(row, labelColumn);
        const QString upper = label.toUpper(), lower = label.toLower();
        // Assets need the exact label, while the other side is matched by its opening words, so
        // text after "Liabilities + Equity" does no harm. Both stay empty when their row is
        // absent, for example when one side alone was asked for.
        if (upper == QStringLiteral("TOTAL ASSETS"))
            assets = magnitude(row, valueColumn);
        if (upper.startsWith(QLatin1String("LIABILITIES + EQUITY")))
            liabilities = magnitude(row, valueColumn);
        // Either wording marks a sheet whose two sides don't tie, and switches on the explaining
        // note at the end.
        if (lower.contains(QLatin1String("profit & stock not yet linked")) ||
            lower.contains(QLatin1String("difference")))
            gap = true;
    }
    // The bind says which side was asked for. With any other value, or none, sides stays empty and
    // the single-side headlines below are passed over.
    const QString side = bindText(decoded.binds, "_bs_side");
    SideTotals sides;
    if (side == QStringLiteral("assets") || side == QStringLiteral("liabilities") ||
        side == QStringLiteral("equity"))
        sides = sideTotals(result.rows, labelColumn, valueColumn);
    // The biggest line's share of its side, 600 of 1000 giving 60. A missing or near-zero total
    // gives 0 and so avoids a division by zero.
    const double pct =
        sides.sideTotal && *sides.sideTotal > 0.005 ? sides.biggest / *sides.sideTotal * 100 : 0;
    // A share under 1 percent is left out of the sentence altogether, brackets included.
    const QString share =
        pct >= 1 ? QStringLiteral(" (") + SqlFmt::pct(pct) + QStringLiteral(" of it)") : QString();
    const QString date = SqlFmt::date(ctx.toYmd);

    ComposedAnswer answer;
    std::optional<double> figure;
    // Order matters here: when both grand totals were found, the two-sided sentence wins even if a
    // side was asked for. Each later branch needs its side's total, so dereferencing sideTotal
    // inside it can't hit an empty value.
    if (assets && liabilities) {
        answer.headline = QStringLiteral("Your books show ") + SqlFmt::moneyAbbr(*assets) +
                          QStringLiteral(" of assets against ") + SqlFmt::moneyAbbr(*liabilities) +
                          QStringLiteral(" of liabilities + capital as on ") + date + QLatin1Char('.');
        figure = assets;
        answer.heroUnit = QStringLiteral("total assets");
    } else if (side == QStringLiteral("assets") && sides.sideTotal) {
        answer.headline = QStringLiteral("What you own adds up to ") + SqlFmt::moneyAbbr(*sides.sideTotal) +
                          QStringLiteral(" as on ") + date + QStringLiteral(" · ") + sides.biggestLabel +
                          QStringLiteral(" is the biggest block") + share + QLatin1Char('.');
        figure = sides.sideTotal;
        answer.heroUnit = QStringLiteral("asset side");
    } else if (side == QStringLiteral("liabilities") && sides.sideTotal) {
        answer.headline = QStringLiteral("The business owes ") + SqlFmt::moneyAbbr(*sides.sideTotal) +
                          QStringLiteral(" as on ") + date + QStringLiteral(" · ") + sides.biggestLabel +
                          QStringLiteral(" is the biggest chunk") + share + QLatin1Char('.');
        figure = sides.sideTotal;
        answer.heroUnit = QStringLiteral("liability side");
    } else if (side == QStringLiteral("equity") && sides.sideTotal) {
        // The equity sentence names no biggest line; it uses the space to say what the figure
        // leaves out.
        answer.headline =
            QStringLiteral("Capital, reserves & book P&L together stand at ") +
            SqlFmt::moneyAbbr(*sides.sideTotal) + QStringLiteral(" as on ") + date +
            QStringLiteral(" · this year's profit and closing stock aren't added in yet (deferred "
                           "by design).");
        figure = sides.sideTotal;
        answer.heroUnit = QStringLiteral("capital + reserves (book)");
    } else {
        // Reached when no side total or full pair was found. If the assets row alone was there, it
        // still supplies the figure; otherwise figure, hero and unit all stay empty.
        answer.headline = QStringLiteral("Balance position as on ") + date +
                          QStringLiteral(" · grouped the way Tally groups it.");
        figure = assets;
        answer.heroUnit = assets ? QStringLiteral("total assets") : QString();
    }
    answer.kind = QStringLiteral("statement");
    answer.caption = QStringLiteral("Balance Sheet · as on ") + date;
    answer.hero = figure ? SqlFmt::moneyAbbr(*figure) : QString();
    answer.heroValue = figure;
    answer.method =
        QStringLiteral("Each line is the opening balance plus every movement up to the date shown, "
                       "grouped the way Tally groups it (nearest primary group wins).");
    // Each tile depends on its own total, so a sheet with one grand total shows one tile.
    if (assets)
        answer.kpis.push_back({QStringLiteral("Assets"), money(*assets), {}});
    if (liabilities)
        answer.kpis.push_back({QStringLiteral("Liabilities + capital"), money(*liabilities), {}});
    answer.notes = std::move(notes);
    if (gap)
        answer.notes << QStringLiteral(
            "The two sides are not expected to tie yet · this year's profit and closing "
            "stock are not linked into capital (deferred by design; the difference line "
            "shows the gap).");
    answer.actions = {ComposedAction::shareAction(QStringLiteral("Share this on WhatsApp"))};
    answer.shareText = _shareText(ctx, answer.headline, labelColumn, result.rows, valueColumn);
    return answer;
}

} // namespace zuvo
