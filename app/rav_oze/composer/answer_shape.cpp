/*
 * Chooses the name of the answer shape for a result. _visibleCols lists the column names of the
 * first row, and _shapeOf tests the display settings and such a list in a fixed order: named
 * family, telling columns, format, then the fallback in otherFormatShape. The first match wins, so
 * moving a test changes the outcome for results that fit several.
 */
#include "rav_oze/composer/answer_shape.h"

namespace zuvo {

namespace {

// Matching is case-sensitive with lower-case needles, so callers pass text already in lower case.
bool containsAny(const QString &text, std::initializer_list<const char *> needles)
{
    for (const char *needle : needles)
        if (text.contains(QLatin1String(needle)))
            return true;
    return false;
}

// Short words must match in full, while the phrases may stand anywhere: nature and nature of
// payment match, type of goods does not.
bool isKind(const QString &text)
{
    return text == QStringLiteral("type") || text == QStringLiteral("kind") ||
           text == QStringLiteral("nature") ||
           containsAny(text, {"voucher type", "voucher kind", "nature of"});
}

QString otherFormatShape(const QStringList &cols)
{
    if (cols.contains(QStringLiteral("Component")))
        return QStringLiteral("breakdown");
    if (cols.contains(QStringLiteral("Voucher No.")))
        return QStringLiteral("detail");
    return _hasInOutPair(cols) ? QStringLiteral("in_out") : QStringLiteral("table");
}

} // namespace

QStringList _visibleCols(const Json &rows)
{
    QStringList cols;
    if (!rows.is_array() || rows.empty() || !rows.front().is_object())
        return cols;
    // Only the first row is read, so a column that appears just in later rows is missed. Order
    // matters, because _rankOrTable may fall back on the first name.
    for (const auto &[key, value] : rows.front().items()) {
        const QString name = QString::fromStdString(key);
        if (!name.toLower().endsWith(QLatin1String("_guid")))
            cols << name;
    }
    return cols;
}

QString _shapeOf(const AskZuvoUiSpec &ui, const QStringList &cols)
{
    for (const char *family : {"ledger_lens", "pulse", "rate_margin", "customer_book", "cash_flow"})
        if (ui.family == QLatin1String(family))
            return ui.family;
    const auto has = [&cols](const char *name) { return cols.contains(QLatin1String(name)); };
    if (has("Ageing By") || has("0-30") || has("Oldest Days"))
        return QStringLiteral("ageing");
    // Age Days alone is not enough; without a column that mentions Outstanding the tests go on.
    if (has("Age Days"))
        for (const QString &col : cols)
            if (col.contains(QLatin1String("Outstanding")))
                return QStringLiteral("ageing");
    if (has("Section"))
        return ui.rowNoun.trimmed().toLower() == QStringLiteral("bank account") ? QStringLiteral("bank")
                                                                                : QStringLiteral("statement");
    const QString &format = ui.format;
    if (format == QStringLiteral("line"))
        return QStringLiteral("trend");
    if (format == QStringLiteral("compare") || format == QStringLiteral("compare_table"))
        return QStringLiteral("compare");
    if (format == QStringLiteral("kpi"))
        return QStringLiteral("kpi");
    if (format == QStringLiteral("in_out_summary"))
        return QStringLiteral("in_out");
    if (format == QStringLiteral("grouped_bar") || format == QStringLiteral("stacked_bar"))
        return _hasInOutPair(cols) ? QStringLiteral("in_out") : QStringLiteral("table");
    if (format == QStringLiteral("bar") || format == QStringLiteral("ranked_bar"))
        return _rankOrTable(ui, cols);
    return otherFormatShape(cols);
}

QString _rankOrTable(const AskZuvoUiSpec &ui, const QStringList &cols)
{
    // The x setting goes before the first column; with neither, the label stays empty and the noun
    // decides. An x of Voucher Type gives a table, whereas Party with the noun bill gives ranked.
    QString label;
    if (ui.x && !ui.x->trimmed().isEmpty())
        label = ui.x->trimmed().toLower();
    else if (!cols.isEmpty())
        label = cols.front().trimmed().toLower();
    const QString noun = ui.rowNoun.trimmed().toLower();
    return isKind(label) || isKind(noun) ? QStringLiteral("table") : QStringLiteral("ranked");
}

bool _hasInOutPair(const QStringList &cols)
{
    // Both sides are needed, though in any columns: Receipts and Payments give true, Credit Limit
    // alone gives false.
    bool in = false, out = false;
    for (const QString &col : cols) {
        const QString lower = col.toLower();
        in = in || containsAny(lower, {"credit", "receipt", "income"});
        out = out || containsAny(lower, {"debit", "payment", "expense"});
    }
    return in && out;
}

} // namespace zuvo
