/*
 * Converts values between the forms that records, writers and the server use. The parsing
 * functions report unusable input as no value instead of throwing; requireSafeSchema is the one
 * that throws. schemaName only builds a name and does not check it, so a caller must pass the
 * result through the identifier check before placing it in SQL. textArray and asOneStatement do
 * their own quoting.
 */
#include "services/cloud/cloud_text.h"

#include "models/tally/company_guid.h"
#include "models/tally/record_json.h"

#include <QRegularExpression>
#include <stdexcept>

namespace zuvo {

std::optional<QString> CloudText::cleanValue(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    QString out = *text;
    // Both markers go before the trim, so "Cash " followed by U+0004 ends as "Cash". A text made
    // only of markers gives an empty text, not a missing one.
    out.remove(QChar(4));
    out.remove(QStringLiteral("&#4;"));
    return out.trimmed();
}

std::optional<qint64> CloudText::parseInt(const CloudValue &value)
{
    if (value.isInteger()) {
        const qint64 n = value.toText().toLongLong();
        // Zero counts as absent only for integer values; the text "0" takes the path below and
        // gives 0.
        return n == 0 ? std::nullopt : std::optional<qint64>(n);
    }
    if (!value.isText())
        return std::nullopt;
    const QString t = value.toText();
    if (t.isEmpty() || t == QLatin1String("null"))
        return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The date is counted from 1 January: "20240231" adds one month and 30 days and gives 2 March
// 2024, and day 00 gives the last day of the month before.
std::optional<QDate> CloudText::parseTallyDate(const std::optional<QString> &text)
{
    if (!text || text->size() != 8)
        return std::nullopt;
    bool oky = false, okm = false, okd = false;
    const int y = text->left(4).toInt(&oky);
    const int m = text->mid(4, 2).toInt(&okm);
    const int d = text->mid(6, 2).toInt(&okd);
    if (!oky || !okm || !okd)
        return std::nullopt;
    // Month and day may overflow into the next month or year.
    return QDate(y, 1, 1).addMonths(m - 1).addDays(d - 1);
}

// Only the shape is checked, so "2024-13-99" gives "20241399". Surrounding spaces are ignored for
// the match, but a text that does not match comes back untrimmed.
QString CloudText::normaliseYmd(const QString &text)
{
    static const QRegularExpression hyphenated(QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})$)"));
    const auto m = hyphenated.match(text.trimmed());
    if (m.hasMatch())
        return m.captured(1) + m.captured(2) + m.captured(3);
    return text;
}

QString CloudText::schemaName(const QString &companyGuid)
{
    // The server folds the unquoted name to lower case: two spellings must never name one schema
    // while their rows compare apart, so the name comes from the one spelling.
    QString s = CompanyGuid::canonical(companyGuid).value_or(companyGuid.toLower());
    s.replace(QLatin1Char('-'), QLatin1Char('_'));
    return QStringLiteral("company_") + s;
}

bool CloudText::isSafeIdentifier(const QString &name)
{
    static const QRegularExpression safe(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    return safe.match(name).hasMatch();
}

void CloudText::requireSafeSchema(const QString &schema)
{
    if (!isSafeIdentifier(schema))
        throw std::invalid_argument(("Unsafe company schema name: " + schema).toStdString());
}

QString CloudText::localStamp()
{
    return record_json::localTimestamp();
}

QString CloudText::textArray(const QStringList &values)
{
    QString out = QStringLiteral("{");
    for (qsizetype i = 0; i < values.size(); ++i) {
        QString v = values[i];
        // Backslashes must be doubled first, or those added before quotes would be doubled too.
        // The element a"b becomes "a\"b", and an empty list gives {}.
        v.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('"'), QStringLiteral("\\\""));
        if (i)
            out += QLatin1Char(',');
        out += QLatin1Char('"') + v + QLatin1Char('"');
    }
    return out + QLatin1Char('}');
}

QString CloudText::asOneStatement(const QStringList &statements)
{
    // Each text is a string literal of the block (quotes doubled), so whatever dollar quotes it
    // holds are its own.
    QString out = QStringLiteral("DO $one$ BEGIN ");
    // Each text is taken by value because replace edits it in place: SELECT 'a' is sent as EXECUTE
    // 'SELECT ''a'''.
    for (QString sql : statements)
        out += QStringLiteral("EXECUTE '") + sql.replace(QLatin1Char('\''), QStringLiteral("''")) +
               QStringLiteral("'; ");
    return out + QStringLiteral("END $one$");
}

} // namespace zuvo
