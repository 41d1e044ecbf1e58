/*
 * Walks the statement once, copying it character by character while each @name outside quotes
 * turns into $n. The numbers hash remembers which position a name was given, so the value for $n
 * sits at params[n - 1].
 */
#include "services/cloud/pg_named_params.h"

#include <stdexcept>

namespace zuvo {

namespace {
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}
} // namespace

PgNamedParams PgNamedParams::rewrite(const QString &sql, const QHash<QString, CloudValue> &values)
{
    PgNamedParams out;
    QHash<QString, int> numbers;
    QChar quote;
    const qsizetype n = sql.size();
    out.sql.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        // A doubled quote inside a literal closes it and opens it again at once, so 'it''s @x' is
        // still copied whole.
        if (!quote.isNull()) {
            out.sql += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out.sql += c;
            continue;
        }
        if (c == QLatin1Char('@') && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QString name = sql.mid(i + 1, j - i - 1);
            auto it = numbers.constFind(name);
            if (it == numbers.constEnd()) {
                if (!values.contains(name))
                    throw std::invalid_argument("No value for statement parameter @" + name.toStdString());
                out.params.push_back(values.value(name));
                // The size after the push is the 1-based number: "@a, @b, @a" becomes "$1, $2, $1"
                // with two values.
                it = numbers.insert(name, int(out.params.size()));
            }
            out.sql += QLatin1Char('$') + QString::number(*it);
            // The loop's own ++i then lands on the first character after the name.
            i = j - 1;
            continue;
        }
        out.sql += c;
    }
    return out;
}

} // namespace zuvo
