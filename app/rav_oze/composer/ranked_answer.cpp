/*
 * Turns ranked result rows into one answer: a total, a verdict, and lines on how much the leading
 * rows hold. readList runs first: it parts total rows from body rows, settles whether signs matter
 * and sorts. statsOf then condenses that list for the headline functions, and the other helpers
 * read the list and the stats without changing them. They index into the body by the counts in
 * those stats and count on its sorted order. The share text comes last, because it quotes the
 * finished headline.
 */
#include "rav_oze/composer/ranked_answer.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/family_columns.h"
#include "rav_oze/composer/headline_voice.h"
#include "rav_oze/composer/plain_table_answer.h"
#include "rav_oze/headlines/ranked_headline.h"
#include "reports/sql_fmt.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace ranked_impl {

struct BodyRow
{
    // Points into the result's rows, so the result must outlive the list and its rows must stay
    // put meanwhile.
    const Json *row;
    QString label;
    double value; // signed
    double absolute;
};

// The rows split into body rows and books-total rows, and everything worked out from them.
struct RankedList
{
    QString labelColumn, valueColumn, sideColumn;
    std::vector<BodyRow> body;
    // Empty when no total row was found, which differs from a total row that came to zero: the
    // caption and the caveat about fetched rows depend on that difference.
    std::optional<double> booksTotal;
    std::optional<QString> totalLabel;
    // Decides for the whole list whether sign counts; set it before anything calls rankValue.
    bool mixed = false;
    double rowSum = 0;
    double listTotal = 0;
    double drTotal = 0, crTotal = 0;
    bool twoSided = false;

    // Gives the sort and the sums the same measure. With mixed unset, -500 and -300 rank as 500
    // and 300 and add up to 800; with it set, 900 and -200 keep their signs and add up to 700.
    double rankValue(const BodyRow &row) const { return mixed ? row.value : row.absolute; }
};

RankedList readList(const AskZuvoResult &result, const QStringList &cols)
{
    RankedList list;
    list.labelColumn = labelColumnOf(result.ui, cols);
    list.valueColumn = measureColumnOf(result.ui, cols);
    double booksSum = 0;
    for (const Json &row : result.rows) {
        const double value = _num(row, list.valueColumn);
        if (_isTotalLabel(row, list.labelColumn)) {
            // Several total rows add up, while only the first one's label is kept.
            booksSum += value;
            if (!list.totalLabel)
                list.totalLabel = cellText(row, list.labelColumn);
            // A total row in the body would be ranked as an entry and counted a second time in
            // rowSum.
            continue;
        }
        list.body.push_back({&row, cellText(row, list.labelColumn), value, std::fabs(value) + 0.0});
    }
    std::vector<double> values;
    for (const BodyRow &row : list.body)
        values.push_back(row.value);
    // Has to be settled before the sort and the row sum, since both go through rankValue. The sort
    // is stable, so rows of equal value stay in the order they were fetched.
    list.mixed = rankedHasMixedSigns(values);
    std::stable_sort(list.body.begin(), list.body.end(), [&list](const BodyRow &a, const BodyRow &b) {
        return list.rankValue(a) > list.rankValue(b);
    });
    for (const BodyRow &row : list.body)
        list.rowSum += list.rankValue(row);
    // Tests the label and not the sum, so a books total of zero still counts as one. The sign is
    // dropped under the same condition as for the rows, which keeps shares of the total
    // comparable.
    if (list.totalLabel)
        list.booksTotal = list.mixed ? booksSum : std::fabs(booksSum) + 0.0;
    list.listTotal = list.booksTotal.value_or(list.rowSum);

    // "Side" wins when both columns are present. With neither, sideColumn stays empty, both side
    // totals stay zero and the list is one-sided.
    if (cols.contains(QStringLiteral("Side")))
        list.sideColumn = QStringLiteral("Side");
    else if (cols.contains(QStringLiteral("Net Side")))
        list.sideColumn = QStringLiteral("Net Side");
    if (!list.sideColumn.isEmpty()) {
        // An absent side cell is a side of its own, apart from any text.
        QStringList sides;
        bool absent = false;
        for (const BodyRow &row : list.body) {
            if (!hasKey(*row.row, list.sideColumn) || cell(*row.row, list.sideColumn).is_null())
                absent = true;
            else if (const QString side = cellText(*row.row, list.sideColumn); !sides.contains(side))
                sides << side;
            const QString side = cellText(*row.row, list.sideColumn).trimmed();
            if (side == QStringLiteral("Dr"))
                list.drTotal += row.absolute;
            else if (side == QStringLiteral("Cr"))
                list.crTotal += row.absolute;
        }
        // One distinct text plus an absent cell already makes two: rows with "Dr" and null give 1
        // + 1, so the list is two-sided.
        list.twoSided = sides.size() + (absent ? 1 : 0) >= 2;
    }
    return list;
}

RankedHeadlineStats statsOf(const RankedList &list, const ComposeContext &ctx)
{
    RankedHeadlineStats s;
    s.count = qint64(list.body.size());
    // A total that would round to 0.00 gives way to the row sum: with a books total of 0 and rows
    // adding up to 800, the headline gets 800.
    s.total = std::fabs(list.listTotal) >= 0.005 ? list.listTotal : list.rowSum;
    if (!list.body.empty()) {
        const BodyRow &top = list.body.front();
        s.topLabel = top.label;
        // Magnitudes go into the stats even for a signed list; the side travels separately in
        // topSide.
        s.topValue = top.absolute;
        if (!list.sideColumn.isEmpty())
            s.topSide = cellText(*top.row, list.sideColumn).trimmed();
    }
    if (list.body.size() >= 2) {
        s.secondLabel = list.body[1].label;
        s.secondValue = list.body[1].absolute;
    }
    s.drTotal = list.drTotal;
    s.crTotal = list.crTotal;
    s.twoSided = list.twoSided;
    s.labelColumn = list.labelColumn;
    s.asOn = SqlFmt::date(ctx.toYmd);
    s.allZero = s.count >= 1 && s.topValue < 1;
    return s;
}

// The fallback wording when no voiced or degenerate headline applies. It needs at least one row,
// and it names a second as soon as the count is not 1, so the caller deals with an empty list
// first.
QString genericVerdict(const RankedList &list, const RankedHeadlineStats &s, const QString &singular,
                       const QString &measure)
{
    const QString first = headlineLabel(s.topLabel, list.labelColumn);
    const QString second = headlineLabel(s.secondLabel, list.labelColumn);
    if (s.count == 1)
        return first + QStringLiteral(" is your only ") + singular + QStringLiteral(" here · ") +
               SqlFmt::moneyAbbr(s.topValue) + QLatin1Char('.');
    // Shares need a positive total to divide by: 400 out of 1000 reads as 40%. At or below 0.01
    // the sentence falls back to plain amounts.
    if (list.listTotal > 0.01)
        return first + QStringLiteral(" is your biggest ") + singular + QStringLiteral(" with ") +
               SqlFmt::moneyAbbr(s.topValue) + QStringLiteral(", ") +
               SqlFmt::pct(s.topValue / list.listTotal * 100) + QStringLiteral(" of the ") + measure +
               QStringLiteral(".\nNext is ") + second + QStringLiteral(" at ") +
               SqlFmt::pct(s.secondValue / list.listTotal * 100) + QLatin1Char('.');
    return first + QStringLiteral(" is your biggest ") + singular + QStringLiteral(" at ") +
           SqlFmt::moneyAbbr(s.topValue) + QStringLiteral(".\nNext is ") + second + QStringLiteral(" at ") +
           SqlFmt::moneyAbbr(s.secondValue) + QLatin1Char('.');
}

QStringList caveats(const RankedList &list, const QString &singular, const QString &plural,
                    const QString &measure)
{
    QStringList notes;
    if (list.mixed) {
        QStringList names;
        qsizetype n = 0;
        // The counter runs on past three while the names stop there. With 900, -20, -50, -70 and
        // -400 it reaches 4, three names are listed and "and others" is added. Values between -1
        // and 0 are not counted.
        for (const BodyRow &row : list.body)
            if (row.value <= -1 && ++n <= 3)
                names << row.label;
        if (n > 0)
            notes << QString::number(n) + QLatin1Char(' ') + (n == 1 ? singular : plural) +
                         (n == 1 ? QStringLiteral(" is") : QStringLiteral(" are")) +
                         QStringLiteral(" net negative here — returns came to more than the ") + measure +
                         QStringLiteral(" in this window. ") + names.join(QStringLiteral(", ")) +
                         (n > 3 ? QStringLiteral(" and others") : QString()) +
                         QStringLiteral(". They reduce the total rather than adding to it.");
    }
    if (list.labelColumn == QStringLiteral("State")) {
        QStringList outside;
        // Blank labels and a lone dash mean no state was recorded, so they are not reported as
        // foreign ones.
        for (const BodyRow &row : list.body)
            if (!row.label.trimmed().isEmpty() && row.label.trimmed() != QStringLiteral("—") &&
                !isIndianState(row.label))
                outside << row.label;
        if (!outside.isEmpty())
            notes << outside.join(QStringLiteral(", ")) +
                         (outside.size() == 1 ? QStringLiteral(" is") : QStringLiteral(" are")) +
                         QStringLiteral(" not an Indian state · shown as recorded in the party master. Worth "
                                        "checking those party entries.");
    }
    if (!list.booksTotal)
        notes << QStringLiteral(
            "No books total returned for this list · the total above sums only the rows fetched.");
    return notes;
}

QStringList concentration(const RankedList &list, const RankedHeadlineStats &s, const QString &plural,
                          const QString &measure)
{
    QStringList lines;
    // Dr and Cr balances side by side are shares of their sum: against the net they pass 100%.
    const bool sided = list.twoSided && list.drTotal + list.crTotal > 0.01;
    // With 600 Dr and 400 Cr the base is 1000 and the 600 is 60%; against the net of 200 it would
    // be 300%.
    const double base = sided ? list.drTotal + list.crTotal : list.listTotal;
    const QString of =
        sided ? QStringLiteral(" of all Dr and Cr balances") : QStringLiteral(" of the ") + measure;
    // Guards both divisions below; a zero or negative base yields no lines.
    if (base <= 0.01)
        return lines;
    // The count is the body's size, so this check is also what makes the third element valid to
    // read.
    if (s.count >= 3) {
        const double topThree =
            list.rankValue(list.body[0]) + list.rankValue(list.body[1]) + list.rankValue(list.body[2]);
        lines << QStringLiteral("Your top 3 ") + plural + QStringLiteral(" bring ") +
                     SqlFmt::pct(topThree / base * 100) + of + QStringLiteral(" (") +
                     SqlFmt::moneyAbbr(topThree) + QStringLiteral(" of ") + SqlFmt::moneyAbbr(base) +
                     QStringLiteral(").");
    }
    if (s.count >= 2) {
        const double share = s.topValue / base * 100;
        // Only a row holding half or more is singled out: 600 of 1000 gives 60% and passes, 450
        // gives 45% and does not.
        if (share >= 50)
            lines << s.topLabel + QStringLiteral(" alone is ") + SqlFmt::pct(share) +
                         QStringLiteral(" of it.");
    }
    return lines;
}

// The figure, its tag and caption, and the Dr/Cr tiles of a two-sided list.
void figure(ComposedAnswer &a, const RankedList &list, const RankedHeadlineStats &s, const QString &voice,
            const QString &plural, const QString &measure)
{
    const QString count = QString::number(s.count);
    // One-sided lists show the list total and leave here; the rest of the function handles Dr and
    // Cr side by side.
    if (!list.twoSided) {
        a.hero = SqlFmt::moneyAbbr(list.listTotal);
        a.heroValue = list.listTotal;
        // The caption must not claim more than is known. Without a books total it says how many
        // rows were fetched; with "TOTAL (40 ledgers)" it says 40 even if fewer rows arrived; with
        // a total label that has no count it says "all".
        if (!list.booksTotal) {
            QString noun = measure;
            if (!noun.isEmpty())
                noun[0] = noun[0].toUpper();
            a.caption = noun + QStringLiteral(" · top ") + count + QLatin1Char(' ') + plural +
                        QStringLiteral(" fetched");
        } else if (const auto n = rankedBooksCount(list.totalLabel)) {
            a.caption = QStringLiteral("Total ") + measure + QStringLiteral(" · ") + QString::number(*n) +
                        QLatin1Char(' ') + plural;
        } else {
            a.caption = QStringLiteral("Total ") + measure + QStringLiteral(" · all ") + plural;
        }
        return;
    }
    a.caption = count + QLatin1Char(' ') + plural + QStringLiteral(" · Dr and Cr balances shown separately");
    a.kpis = {{QStringLiteral("Dr balances"), SqlFmt::money(list.drTotal), {}},
              {QStringLiteral("Cr balances"), SqlFmt::money(list.crTotal), {}}};
    const bool spend = voice == QStringLiteral("spend");
    // Netting the sides has a meaning only for spending and earning. Other voices keep the two
    // tiles and get no single figure.
    if (!spend && voice != QStringLiteral("earn"))
        return;
    // Expense grows on the Dr side and income on the Cr side, so the subtraction flips. For spend,
    // 600 Dr and 150 Cr give 450 "net spent"; the reverse gives -450, shown as "net recovered"
    // with a heroValue of 450.
    const double net = spend ? list.drTotal - list.crTotal : list.crTotal - list.drTotal;
    a.hero = SqlFmt::moneyAbbr(net);
    a.heroValue = std::fabs(net) + 0.0;
    if (spend)
        a.heroUnit = net >= 0 ? QStringLiteral("net spent") : QStringLiteral("net recovered");
    else
        a.heroUnit = net >= 0 ? QStringLiteral("net earned") : QStringLiteral("net reversed");
    a.caption = (spend ? QStringLiteral("Total expense · ") : QStringLiteral("Total income · ")) + count +
                QStringLiteral(" heads · both sides shown");
}

} // namespace ranked_impl

// Reads the count only at the start of the label and only as a whole number, so "TOTAL
// (40ledgers)" gives nothing. A number too large for 64 bits also gives nothing, through the ok
// flag.
std::optional<qint64> rankedBooksCount(const std::optional<QString> &label)
{
    static const QRegularExpression re(QStringLiteral("^\\s*TOTAL\\s*\\(\\s*(\\d+)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    if (!label)
        return std::nullopt;
    const auto m = re.match(*label);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 n = m.captured(1).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString _singular(const QString &noun)
{
    // Drops a single trailing "s", so "ledgers" becomes "ledger"; the length check keeps a lone
    // "s" from turning into an empty noun.
    return noun.size() > 1 && noun.endsWith(QLatin1Char('s')) ? noun.chopped(1) : noun;
}

ComposedAnswer _ranked(const AskZuvoResult &result, const AskZuvoDecoded &decoded, const ComposeContext &ctx,
                       const QStringList &cols, QStringList notes)
{
    using namespace ranked_impl;
    // Nothing to label or measure the rows by.
    if (cols.isEmpty())
        return _plainTable(result, decoded, ctx, cols, std::move(notes));
    const RankedList list = readList(result, cols);
    const QString entity = result.ui.rowNoun.trimmed();
    // A result that names no row noun is described by its label column, in lower case.
    const QString noun = entity.isEmpty() ? list.labelColumn.toLower() : entity;
    const QString singular = _singular(noun), plural = _plural(noun);
    const QString measure = _measureNoun(list.valueColumn);
    const RankedHeadlineStats stats = statsOf(list, ctx);
    const QString voice = ravOzeHeadlineVoice(decoded);

    ComposedAnswer a;
    a.kind = QStringLiteral("ranked");
    // From here the headline is filled by the first source that has one: the voice, the degenerate
    // lead, the empty-list sentence, then the generic verdict. The empty-list step has to stay
    // ahead of the generic one, which reads the top row.
    a.headline = rankedHeadline(voice, stats).value_or(QString());
    if (a.headline.isEmpty())
        a.headline = rankedDegenerateLead(stats, singular, plural).value_or(QString());
    if (a.headline.isEmpty() && stats.count == 0)
        a.headline = QStringLiteral("Nothing is booked under this lens in this window.");
    if (a.headline.isEmpty())
        a.headline = genericVerdict(list, stats, singular, measure);
    notes << caveats(list, singular, plural, measure);
    a.meaning = concentration(list, stats, plural, measure);
    figure(a, list, stats, voice, plural, measure);
    a.method = QStringLiteral("Every voucher in the window is summed against its ") + singular +
               QStringLiteral("; cancelled, optional and deleted entries are left out. Bars rank the totals; "
                              "the share % is each row against the overall total.");
    a.notes = std::move(notes);
    a.actions = {ComposedAction::shareAction(QStringLiteral("Share this list on WhatsApp"))};
    // Rebuilt from the body so that the shared list follows the ranking and leaves the total rows
    // out.
    Json sorted = Json::array();
    for (const BodyRow &row : list.body)
        sorted.push_back(*row.row);
    a.shareText = _shareText(ctx, a.headline, list.labelColumn, sorted, list.valueColumn);
    return a;
}

} // namespace zuvo
