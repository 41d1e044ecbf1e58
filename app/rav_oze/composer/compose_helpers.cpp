/*
 * Reads result rows and binds without failing on absent data, and builds the texts the composers
 * share. The text and number readers look up through cell, which answers a missing column with a
 * shared null, so the callers need no presence test of their own. _shareText puts these readers to
 * work on the message to be sent; the bind functions return changed copies of a question and leave
 * the given one as it was.
 */
#include "rav_oze/composer/compose_helpers.h"

#include "reports/sql_fmt.h"
#include "utils/json.h"

#include <cmath>

namespace zuvo {

namespace {

// Lives as long as the program, so cell can hand out a reference to it.
const Json kNull;

} // namespace

// The reference points into row, or at kNull, so row must outlive its use; one taken from a
// temporary row would dangle. A row that isn't an object reads as if the column were absent.
const Json &cell(const Json &row, const QString &column)
{
    if (!row.is_object())
        return kNull;
    const auto it = row.find(column.toStdString());
    return it == row.end() ? kNull : *it;
}

// Tells a key holding null from a missing one, which cell can't.
bool hasKey(const Json &row, const QString &column)
{
    return row.is_object() && row.contains(column.toStdString());
}

QString valueText(const Json &value)
{
    if (value.is_null())
        return {};
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return json::textForm(value);
}

QString cellText(const Json &row, const QString &column)
{
    return valueText(cell(row, column));
}

double _num(const Json &value)
{
    return json::numberOf(value);
}

double _num(const Json &row, const QString &column)
{
    return _num(cell(row, column));
}

double magnitude(const Json &row, const QString &column)
{
    return std::fabs(_num(row, column)) + 0.0;
}

// Halves go away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. The rounded value must
// fit qint64 for the cast to be defined.
qint64 roundHalfAway(double value)
{
    return static_cast<qint64>(std::round(value));
}

// Tests the start of the trimmed label in any letter case: " Total tax" passes, "Grand total" does
// not.
bool _isTotalLabel(const Json &value)
{
    return valueText(value).trimmed().toUpper().startsWith(QLatin1String("TOTAL"));
}

bool _isTotalLabel(const Json &row, const QString &column)
{
    return _isTotalLabel(cell(row, column));
}

QString _measureNoun(const QString &column)
{
    const QString lower = column.toLower();
    // The first match wins, so "Sales Receipt" gives "sales". The first entry names std::pair so
    // that the element type of the list can be deduced; the bare braces after it rely on that.
    for (const auto &[needle, noun] : {std::pair{"sales", "sales"},
                                       {"purchase", "purchases"},
                                       {"receipt", "receipts"},
                                       {"payment", "payments"},
                                       {"outstanding", "outstanding"},
                                       {"balance", "balance"}})
        if (lower.contains(QLatin1String(needle)))
            return QLatin1String(noun);
    return lower;
}

// Adds a plain s: "invoice" gives "invoices". An empty word, or one already ending in a small s
// such as "sales", comes back unchanged.
QString _plural(const QString &word)
{
    if (word.isEmpty() || word.endsWith(QLatin1Char('s')))
        return word;
    return word + QLatin1Char('s');
}

// Matches the whole name after trimming and upper-casing, so former names and the AND and &
// spellings need entries of their own; "Odisha " passes, "Odisha East" does not.
bool isIndianState(const QString &name)
{
    static const QStringList kStates = {"ANDHRA PRADESH",
                                        "ARUNACHAL PRADESH",
                                        "ASSAM",
                                        "BIHAR",
                                        "CHHATTISGARH",
                                        "GOA",
                                        "GUJARAT",
                                        "HARYANA",
                                        "HIMACHAL PRADESH",
                                        "JHARKHAND",
                                        "KARNATAKA",
                                        "KERALA",
                                        "MADHYA PRADESH",
                                        "MAHARASHTRA",
                                        "MANIPUR",
                                        "MEGHALAYA",
                                        "MIZORAM",
                                        "NAGALAND",
                                        "ODISHA",
                                        "ORISSA",
                                        "PUNJAB",
                                        "RAJASTHAN",
                                        "SIKKIM",
                                        "TAMIL NADU",
                                        "TAMILNADU",
                                        "TELANGANA",
                                        "TRIPURA",
                                        "UTTAR PRADESH",
                                        "UTTARAKHAND",
                                        "UTTARANCHAL",
                                        "WEST BENGAL",
                                        "ANDAMAN AND NICOBAR ISLANDS",
                                        "ANDAMAN & NICOBAR ISLANDS",
                                        "CHANDIGARH",
                                        "DADRA AND NAGAR HAVELI AND DAMAN AND DIU",
                                        "DADRA & NAGAR HAVELI",
                                        "DAMAN AND DIU",
                                        "DAMAN & DIU",
                                        "DELHI",
                                        "NEW DELHI",
                                        "JAMMU AND KASHMIR",
                                        "JAMMU & KASHMIR",
                                        "LADAKH",
                                        "LAKSHADWEEP",
                                        "PUDUCHERRY",
                                        "PONDICHERRY"};
    const QString key = name.trimmed().toUpper();
    return !key.isEmpty() && key != QStringLiteral("—") && kStates.contains(key);
}

// Asks for a value of at least 1 and another of at most -1, so residue around zero doesn't count:
// 500 with -0.4 is not mixed, 500 with -20 is. An empty list is not mixed.
bool rankedHasMixedSigns(const std::vector<double> &values)
{
    bool positive = false, negative = false;
    for (const double v : values) {
        positive = positive || v >= 1;
        negative = negative || v <= -1;
        if (positive && negative)
            return true;
    }
    return false;
}

QString _shareText(const ComposeContext &ctx, const QString &summary, const QString &labelColumn,
                   const Json &rows, const QString &valueColumn, const LabelFmt &labelFmt)
{
    QStringList lines;
    if (!ctx.title.isEmpty())
        lines << ctx.title;
    if (!summary.isEmpty())
        lines << summary;
    lines << QString();
    // ranked numbers the printed lines, at most five, and total counts the rows passed; that is
    // why the loop skips on after the fifth line and doesn't stop there.
    qsizetype ranked = 0, total = 0;
    for (const Json &row : rows) {
        ++total;
        if (ranked == 5 || _isTotalLabel(row, labelColumn))
            continue;
        // labelFmt is given the raw cell and not its text; when it is unset the cell's own text is
        // used.
        QString label = (labelFmt ? labelFmt(cell(row, labelColumn)) : cellText(row, labelColumn)).trimmed();
        if (label.isEmpty() || label == QStringLiteral("—"))
            label = QStringLiteral("(not recorded)");
        ++ranked;
        lines << QString::number(ranked) + QStringLiteral(". ") + label + QStringLiteral(" · ") +
                     SqlFmt::money(_num(row, valueColumn));
    }
    if (total > 5)
        lines << QStringLiteral("…and ") + QString::number(total - ranked) + QStringLiteral(" more.");
    lines << QString();
    QString window = SqlFmt::window(ctx.fromYmd, ctx.toYmd, ctx.todayYmd);
    if (!ctx.basisLabel.isEmpty())
        window = ctx.basisLabel + QStringLiteral(" · ") + window;
    lines << window << QStringLiteral("From the Tally books");
    return lines.join(QLatin1Char('\n'));
}

QString bindText(const Json &binds, const char *key)
{
    return binds.is_object() ? valueText(cell(binds, QLatin1String(key))).trimmed() : QString();
}

AskZuvoDecoded withBinds(const AskZuvoDecoded &decoded, Json binds)
{
    AskZuvoDecoded::Changes changes;
    changes.binds = std::move(binds);
    return decoded.copyWith(changes);
}

AskZuvoDecoded withoutBind(const AskZuvoDecoded &decoded, const char *key)
{
    // Works on a copy; binds that aren't an object become an empty one, since erasing by key
    // throws on other types. A key that isn't there leaves the copy as it is.
    Json binds = decoded.binds.is_object() ? decoded.binds : Json::object();
    binds.erase(key);
    return withBinds(decoded, binds);
}

} // namespace zuvo
