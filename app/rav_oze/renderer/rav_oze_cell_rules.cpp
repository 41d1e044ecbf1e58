// Columns and cell texts of answer rows.
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/renderer/rav_oze_renderer.h"
#include "reports/sql_fmt.h"
#include "utils/text_match.h"

#include <cmath>
#include <set>

namespace zuvo {

namespace {

QString crLower(const QString &column)
{
    return column.toLower();
}

// A cell read as text for comparing groups: null and absent read as the empty text.
QString crGroupText(const Json &row, const QString &column)
{
    return cellText(row, column);
}

// Keys come in the JSON object's own iteration order, which becomes the column order in _columns.
// A value that is not an object gives no keys.
QStringList crKeysOf(const Json &row)
{
    QStringList keys;
    if (row.is_object())
        for (auto it = row.begin(); it != row.end(); ++it)
            keys << QString::fromStdString(it.key());
    return keys;
}

// The fallback is static because the function returns a reference, which must stay valid after the
// call.
const Json &crFirstRow(const Json &rows)
{
    static const Json none = Json::object();
    return rows.is_array() && !rows.empty() ? rows.front() : none;
}

} // namespace

// The order of the tests decides. A quantity is not money even if the spec lists it, while a
// listed "Bills" is money although the count test below would refuse it. The spec is matched on
// the exact column name, the other tests on the lower-cased one.
bool RavOzeRenderer::_isMoneyColumn(const QString &column, const AskZuvoUiSpec &spec)
{
    const QString l = crLower(column);
    if (l == QLatin1String("qty") || l == QLatin1String("quantity"))
        return false;
    if (spec.valueColumns.contains(column))
        return true;
    if (l == QLatin1String("vouchers") || l == QLatin1String("bills") || l == QLatin1String("invoices") ||
        l == QLatin1String("count"))
        return false;
    return containsAny(l, {"value", "amount", "sales", "purchase", "receipt", "payment", "gst", "tax", "tcs",
                           "balance", "outstanding", "overdue", "receivable", "payable", "debit", "credit",
                           "net", "inflow", "profit"}) ||
           l.contains(QStringLiteral("₹"));
}

// The leading space in the suffix asks for a whole last word: "Sales Month" passes, "Bimonth" does
// not.
bool RavOzeRenderer::_isPeriodColumn(const QString &column)
{
    const QString l = crLower(column);
    return l == QLatin1String("month") || l == QLatin1String("period") || l == QLatin1String("ym") ||
           l.endsWith(QLatin1String(" month")) || l.endsWith(QLatin1String(" period"));
}

bool RavOzeRenderer::_isDateColumn(const QString &column)
{
    const QString l = crLower(column);
    return l == QLatin1String("date") || l.endsWith(QLatin1String(" date")) ||
           l == QLatin1String("last invoice") || l == QLatin1String("as on");
}

bool RavOzeRenderer::_isLedgerNameColumn(const QString &column)
{
    const QString l = crLower(column);
    return l == QLatin1String("name") || containsAny(l, {"ledger", "party", "customer", "vendor", "debtor",
                                                         "creditor", "supplier", "buyer", "seller"});
}

bool RavOzeRenderer::isPartyGrainColumn(const QString &column)
{
    return containsAny(crLower(column), {"party", "customer", "vendor", "debtor", "creditor", "supplier",
                                         "buyer", "seller", "payer", "payee"});
}

bool RavOzeRenderer::_isSignedDiffColumn(const QString &column)
{
    return containsAny(crLower(column), {"change", "diff", "delta", "growth", "vs"});
}

// The guid suffix is matched in any case, the listed names only as spelled: "Section" is hidden,
// "section" is shown.
bool RavOzeRenderer::_isHidden(const QString &column)
{
    static const QStringList exact = {"View", "Scope", "As On", "Ageing By", "Filter", "Section", "Root"};
    return crLower(column).endsWith(QLatin1String("_guid")) || exact.contains(column);
}

bool RavOzeRenderer::isDrillableGroupLabel(const QString &label)
{
    const QString s = label.trimmed();
    if (s.isEmpty() || s == QStringLiteral("—") || _isTotalLabel(Json(s.toStdString())) ||
        s == QLatin1String("Liabilities + Equity"))
        return false;
    // "Current Assets · Closing Stock" and the like stand inside a head: no group of that name.
    return !s.startsWith(QLatin1String("Difference")) && !s.startsWith(QLatin1String("Other top-level")) &&
           !s.startsWith(QLatin1String("Suspense / Branch")) && !s.contains(QStringLiteral(" \u00B7 "));
}

// Only the first row is asked, so a key that first appears in a later row gets no column.
QStringList RavOzeRenderer::_columns(const Json &rows)
{
    QStringList out;
    for (const QString &key : crKeysOf(crFirstRow(rows)))
        if (!_isHidden(key))
            out << key;
    return out;
}

// Removes "Group" or "Party" when it says the same thing on every row. Three bills of one party
// give one distinct value, so "Party" goes; a second party keeps it. "Party" is considered only
// beside "Bill No.", so a plain party list keeps its names. With no rows the count is 0 and the
// column goes as well.
QStringList RavOzeRenderer::stripWallpaper(const Json &rows, const QStringList &columns)
{
    if (columns.isEmpty())
        return columns;
    const QString key = columns.front();
    QStringList result = columns;
    for (const char *name : {"Group", "Party"}) {
        const QString column = QLatin1String(name);
        if (!result.contains(column))
            continue;
        if (column == QLatin1String("Party") && !columns.contains(QStringLiteral("Bill No.")))
            continue;
        std::set<QString> distinct;
        // Total rows are left out, since their text in this column would count as a second value
        // and keep a column that has only one.
        for (const Json &row : rows)
            if (!_isTotalLabel(cell(row, key)))
                distinct.insert(crGroupText(row, column));
        if (distinct.size() < 2)
            result.removeAll(column);
    }
    return result;
}

// Finds the money columns where at least one number has a fraction above 0.004: 1250.50 lists its
// column, 1250.003 does not. Amounts held as text are not looked at. The result lets _fmtCellIn
// show the whole column with the same decimals.
QStringList RavOzeRenderer::_paiseCols(const Json &rows, const QStringList &columns,
                                       const AskZuvoUiSpec &spec)
{
    QStringList out;
    for (const QString &column : columns) {
        if (!_isMoneyColumn(column, spec) || out.contains(column))
            continue;
        for (const Json &row : rows) {
            const Json &v = cell(row, column);
            if (!v.is_number())
                continue;
            const double a = std::fabs(v.get<double>());
            if (a - std::floor(a) > 0.004) {
                out << column;
                break;
            }
        }
    }
    return out;
}

// Settles once per table what the cells later share: the paise columns, the final column order and
// the column that splits the rows into groups. The paise and ageing tests read the caller's full
// column list, so a column dropped by stripWallpaper does not affect them.
RavOzeRenderer::Prep RavOzeRenderer::_prep(const Json &rows, const QStringList &columns,
                                           const AskZuvoUiSpec &spec)
{
    Prep prep;
    prep.paiseCols = _paiseCols(rows, columns, spec);
    prep.columns = stripWallpaper(rows, columns);
    const bool hasRows = rows.is_array() && !rows.empty();
    prep.billAgeing = hasRows && columns.contains(QStringLiteral("Age Days")) &&
                      columns.contains(QStringLiteral("Bill No."));
    // Bill ageing tables are reordered: other columns first, then the bill columns in fixed order,
    // then the outstanding amount. For example Bill No., Party, Total, Bill Date, Age Days becomes
    // Party, Bill No., Bill Date, Age Days, Total when there are several parties.
    if (prep.billAgeing) {
        static const QStringList billColumns = {"Bill No.", "Bill Date", "Due Date", "Age Days"};
        QString outstanding;
        // The first match moves to the end; a further column of this kind stays among the leading
        // ones.
        for (const QString &c : prep.columns)
            if (c.contains(QLatin1String("Outstanding")) || c == QLatin1String("Total")) {
                outstanding = c;
                break;
            }
        QStringList ordered;
        for (const QString &c : prep.columns)
            if (!billColumns.contains(c) && c != outstanding)
                ordered << c;
        for (const QString &c : billColumns)
            if (prep.columns.contains(c))
                ordered << c;
        if (!outstanding.isEmpty())
            ordered << outstanding;
        prep.columns = ordered;
    }
    if (hasRows) {
        const Json &first = rows.front();
        // "Section" is tried before "View", and the first with at least two distinct texts wins.
        // The row is searched, not the column list, because _isHidden keeps both names out of the
        // columns.
        for (const char *name : {"Section", "View"}) {
            const QString column = QLatin1String(name);
            if (!hasKey(first, column))
                continue;
            std::set<QString> distinct;
            for (const Json &row : rows)
                distinct.insert(crGroupText(row, column));
            if (distinct.size() > 1) {
                prep.groupColumn = column;
                break;
            }
        }
    }
    return prep;
}

// Text counts as a number once its commas are removed, so "1,25,000" passes, while "12 Nos" and
// empty text do not.
bool RavOzeRenderer::_looksNumeric(const Json &value)
{
    if (value.is_null())
        return false;
    if (value.is_number())
        return true;
    QString text = valueText(value);
    text.remove(QLatin1Char(','));
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

double RavOzeRenderer::_numOf(const Json &value)
{
    return _num(value);
}

bool RavOzeRenderer::_isTotalRow(const Json &row, const QStringList &columns)
{
    return !columns.isEmpty() && _isTotalLabel(cell(row, columns.front()));
}

QString RavOzeRenderer::_money(double value)
{
    return SqlFmt::_inr(value);
}

// The first matching rule wins, so the order matters: a date or period column is formatted as such
// before its value can be taken for an amount. Text in a money column that is not numeric falls
// through to the end and is shown unchanged.
QString RavOzeRenderer::_fmtCell(const Json &value, const QString &column, const AskZuvoUiSpec &spec)
{
    if (value.is_null())
        return QStringLiteral("—");
    if (_isDateColumn(column))
        return SqlFmt::date(valueText(value));
    if (_isPeriodColumn(column))
        return SqlFmt::month(value);
    if (value.is_string() && SqlFmt::isPeriodKey(valueText(value)))
        return SqlFmt::label(value, column);
    if (_isMoneyColumn(column, spec) && _looksNumeric(value))
        return SqlFmt::money(_numOf(value));
    if (value.is_number())
        return _money(_numOf(value));
    return valueText(value);
}

QString RavOzeRenderer::_fmtCellIn(const Json &value, const QString &column, const AskZuvoUiSpec &spec,
                                   const QStringList &paiseCols)
{
    const QString t = _fmtCell(value, column, spec);
    // Only rupee text without a decimal point is formatted again. In a column that also holds
    // 1250.50, a value that came back as "₹900" goes through moneyFixed, while text with a point
    // stays as it is.
    if (paiseCols.contains(column) && t.startsWith(QStringLiteral("₹")) && !t.contains(QLatin1Char('.')) &&
        _looksNumeric(value))
        return SqlFmt::moneyFixed(_numOf(value));
    return t;
}

// The second field is set only for a signed difference, and _cellInner draws such text semi-bold.
// A value of 500 in "Sales Change" starts with "up ", -500 with "down ".
RavOzeMoneyText RavOzeRenderer::_moneyWithPill(const Json &value, const QString &column,
                                               const AskZuvoUiSpec &spec)
{
    if (value.is_null())
        return {QStringLiteral("—")};
    if (_isMoneyColumn(column, spec) && _looksNumeric(value)) {
        const double n = _numOf(value);
        // Tested before the sign, so a rounding remainder such as -0.004 reads as zero and not as
        // a fall.
        if (std::fabs(n) <= 0.005)
            return {QStringLiteral("₹0.00")};
        if (_isSignedDiffColumn(column))
            return {(n > 0 ? QStringLiteral("up ") : QStringLiteral("down ")) + SqlFmt::money(n), true};
    }
    return {_fmtCell(value, column, spec)};
}

QString RavOzeRenderer::_drCrPill(bool isDr)
{
    return isDr ? QStringLiteral("Dr") : QStringLiteral("Cr");
}

// Matches the exact column name, so "Balance" gives "Side" and "Closing Balance" gives the empty
// string, which _cellInner reads as no side column.
QString RavOzeRenderer::sideColumnOf(const QString &column)
{
    static const std::pair<const char *, const char *> pairs[] = {
        {"Balance", "Side"},        {"Opening", "Op Side"},    {"Movement", "Mov Side"},
        {"Net Amount", "Net Side"}, {"P1 Balance", "P1 Side"}, {"P2 Balance", "P2 Side"},
        {"Change", "Change Dir"}};
    for (const auto &[money, side] : pairs)
        if (column == QLatin1String(money))
            return QLatin1String(side);
    return {};
}

// 1099 is tight and 1100 is not. An infinite or NaN width counts as not tight.
bool RavOzeWidth::isTight(double width)
{
    return std::isfinite(width) && width < 1100;
}

double RavOzeScreenReaders::_numOf(const Json &value)
{
    return _num(value);
}

// Takes the first matching key of the first row, in key order. The empty string means there are no
// rows or no such column.
QString RavOzeScreenReaders::_ageingOutCol(const AskZuvoResult &result)
{
    for (const QString &key : crKeysOf(crFirstRow(result.rows)))
        if (key.contains(QLatin1String("Outstanding")) || key == QLatin1String("Total"))
            return key;
    return {};
}

} // namespace zuvo
