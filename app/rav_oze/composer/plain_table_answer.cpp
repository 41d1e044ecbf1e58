/*
 * Composes a generic table answer: it picks the value columns that are present, drops total rows,
 * counts and sums what is left, then writes the caption, headline and share text. The headline
 * voice both selects the sentence and, for the daybook list, replaces the hero figure and caption.
 */
#include "rav_oze/composer/plain_table_answer.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/headline_voice.h"
#include "reports/sql_fmt.h"

namespace zuvo {

// Follows the order of the UI spec, not of cols: a spec of B, A, X with cols A, B gives B, A. The
// first entry later serves as the share column.
QStringList visibleValueColumns(const AskZuvoUiSpec &ui, const QStringList &cols)
{
    QStringList out;
    for (const QString &col : ui.valueColumns)
        if (cols.contains(col))
            out << col;
    return out;
}

ComposedAnswer _plainTable(const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                           const ComposeContext &ctx, const QStringList &cols, QStringList notes)
{
    const QStringList valueColumns = visibleValueColumns(result.ui, cols);
    QString noun = result.ui.rowNoun.trimmed();
    if (noun.isEmpty())
        noun = result.ui.x.value_or(QString());
    if (noun.isEmpty())
        noun = QStringLiteral("row");
    noun = noun.toLower();
    const QString labelColumn = cols.value(0);
    Json dataRows = Json::array();
    // Total rows are left out before counting and summing, otherwise their amounts would be added
    // twice.
    for (const Json &row : result.rows)
        if (!_isTotalLabel(row, labelColumn))
            dataRows.push_back(row);
    const qint64 n = qint64(dataRows.size());
    const QString voice = ravOzeHeadlineVoice(decoded);

    std::optional<double> columnTotal;
    // A total is made only when there is exactly one value column; with none or several, the hero
    // stays unset and the caption gives just the row count.
    if (valueColumns.size() == 1) {
        double sum = 0;
        for (const Json &row : dataRows)
            sum += magnitude(row, valueColumns.front());
        columnTotal = sum;
    }

    ComposedAnswer answer;
    answer.kind = QStringLiteral("table");
    answer.caption = QString::number(n) + QLatin1Char(' ') + _plural(noun);
    if (columnTotal) {
        answer.caption = QStringLiteral("Total ") + _measureNoun(valueColumns.front()) +
                         QStringLiteral(" · ") + answer.caption;
        answer.heroValue = columnTotal;
    }
    // Overrides the hero and caption set above with the Gross sum, and also skips rows whose Type
    // is a total label. The frame below still receives the original columnTotal.
    if (columnTotal && voice == QStringLiteral("daybook_list")) {
        double gross = 0;
        qint64 vouchers = 0;
        for (const Json &row : dataRows)
            if (!_isTotalLabel(row, QStringLiteral("Type"))) {
                gross += magnitude(row, QStringLiteral("Gross"));
                ++vouchers;
            }
        answer.heroValue = gross;
        answer.caption = QStringLiteral("Total gross · ") + QString::number(vouchers) +
                         QStringLiteral(" voucher") + (vouchers == 1 ? QString() : QStringLiteral("s"));
    }
    if (answer.heroValue)
        answer.hero = SqlFmt::moneyAbbr(*answer.heroValue);
    const PlainTableFrame frame{result, decoded, cols, valueColumns, labelColumn, dataRows, columnTotal};
    answer.headline = plainTableVoiceSentence(voice, frame);
    answer.notes = std::move(notes);
    answer.actions = {ComposedAction::shareAction(QStringLiteral("Share on WhatsApp"))};
    // Without a value column the last column is shared; if cols is empty too, value(-1) returns an
    // empty string instead of failing.
    const QString valueColumn = !valueColumns.isEmpty() ? valueColumns.front() : cols.value(cols.size() - 1);
    answer.shareText = _shareText(ctx, answer.headline, labelColumn, result.rows, valueColumn);
    return answer;
}

} // namespace zuvo
