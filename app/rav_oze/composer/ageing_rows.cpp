/*
 * Reads views, amounts, bucket names and dates out of result rows, so that the ageing answers read
 * them alike. ageingViewRows is the common filter: the FIFO and heat-map readers go through it and
 * so leave out total lines too. Date texts pass through _ymdToDate, on which both moving a date
 * and counting a bill's days rest. Text that does not read as a date gives no value or comes back
 * unchanged, so callers must handle a missing day count.
 */
#include "rav_oze/composer/ageing_rows.h"

#include "rav_oze/composer/ageing_answer.h"
#include "rav_oze/composer/compose_helpers.h"
#include "reports/ageing/ageing_dates.h"
#include "utils/date_utils.h"

#include <QRegularExpression>

namespace zuvo {

QString _cOutCol(const QStringList &cols)
{
    // Column order decides, not the kind of name: "Amount" standing before "Outstanding" wins.
    for (const QString &col : cols)
        if (col.contains(QLatin1String("Outstanding")) || col == QStringLiteral("Amount") ||
            col == QStringLiteral("Total"))
            return col;
    // With no columns the index is -1, for which value() gives an empty string.
    return cols.value(cols.size() - 1);
}

Json ageingViewRows(const Json &rows, const QString &view)
{
    Json out = Json::array();
    if (!rows.is_array())
        return out;
    for (const Json &row : rows)
        if (cellText(row, QStringLiteral("View")) == view && !_isTotalLabel(row, QStringLiteral("Party")))
            out.push_back(row);
    return out;
}

Json _fifoBillRows(const AskZuvoResult &result)
{
    return ageingViewRows(result.rows, ageing_dates::kFifoView);
}

double _absSum(const Json &rows, const QString &column)
{
    double sum = 0;
    if (rows.is_array())
        for (const Json &row : rows)
            sum += magnitude(row, column);
    return sum;
}

bool _hasTerms(const Json &row)
{
    return !cellText(row, QStringLiteral("Terms")).trimmed().isEmpty();
}

bool _isAgeBucketColumn(const QString &name)
{
    // Only the start is anchored, so "181-365" and "1-2 yr" both match. The pattern is built once
    // and kept between calls.
    static const QRegularExpression range(QStringLiteral("^[0-9]+-[0-9]+"));
    return range.match(name).hasMatch() || name.startsWith(QLatin1Char('>')) ||
           name.endsWith(QLatin1String("yr")) || name.contains(QLatin1String("Not due"));
}

Json _heatMapRows(const Json &rows)
{
    Json out = Json::array();
    for (const Json &row : ageingViewRows(rows, ageing_dates::kFifoView))
        if (cell(row, QStringLiteral("Age Days")).is_number())
            out.push_back(row);
    return out;
}

qint64 wholeNumberBind(const Json &binds, const char *key)
{
    const Json &value = cell(binds, QLatin1String(key));
    if (value.is_number())
        return roundHalfAway(value.get<double>());
    // Only whole-number text parses: the text "12.5" gives 0, while the number 12.5 is rounded
    // above.
    bool ok = false;
    const qint64 whole = valueText(value).trimmed().toLongLong(&ok);
    return ok ? whole : 0;
}

std::optional<QDate> _ymdToDate(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    if (digits.size() < 8)
        return std::nullopt;
    const int year = digits.left(4).toInt(), month = digits.mid(4, 2).toInt(), day = digits.mid(6, 2).toInt();
    // Counting from 1 January lets overflow carry: 20240231 becomes 1 February plus 30 days, 2
    // March 2024. Digits are taken year first.
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

QString _addDaysYmd(const QString &ymd, qint64 days)
{
    const std::optional<QDate> date = _ymdToDate(ymd);
    return date ? dateToString(date->addDays(days)) : ymd;
}

QString billAgeReference(const ComposeContext &ctx)
{
    // Texts of eight digits sort as dates do. The length check matters because an empty text would
    // sort before any date and be chosen.
    return ctx.booksEndYmd.size() == 8 && ctx.booksEndYmd < ctx.toYmd ? ctx.booksEndYmd : ctx.toYmd;
}

std::optional<qint64> daysSinceBill(const Json &row, const QString &reference)
{
    const auto billed = _ymdToDate(cellText(row, QStringLiteral("Bill Date")));
    const auto until = _ymdToDate(reference);
    if (!billed || !until)
        return std::nullopt;
    return billed->daysTo(*until);
}

ComposedAnswer ageingAnswerShell(const QString &shareLabel)
{
    ComposedAnswer answer;
    answer.kind = QStringLiteral("ageing");
    answer.method = kAgeingMethod;
    answer.actions = {ComposedAction::shareAction(shareLabel)};
    return answer;
}

QString ageingSideNoun(bool receivables)
{
    return receivables ? QStringLiteral("customers") : QStringLiteral("suppliers");
}

} // namespace zuvo
