// The headline sentences that the plain table writes, one small function per voice.

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/headline_voice.h"
#include "reports/sql_fmt.h"

#include <QSet>
#include <algorithm>
#include <map>

namespace zuvo {

namespace {

QString abbr(double x)
{
    return SqlFmt::moneyAbbr(x);
}

QString n_(qint64 n)
{
    return QString::number(n);
}

// The plural ending for a count. Zero takes the "s" too, so the sentences read "1 voucher", "0
// vouchers" and "3 vouchers"; irregular words such as "entries" and "parties" are spelled out
// where they are used.
QString s_(qint64 n)
{
    return n == 1 ? QString() : QStringLiteral("s");
}

// Tests the exact, case-sensitive column name against the frame's columns. The writers call it
// before they lean on an optional column, so that a hidden one changes or drops the sentence.
bool visible(const PlainTableFrame &f, const char *column)
{
    return f.cols.contains(QLatin1String(column));
}

// Adds the column's magnitudes without skipping total rows, so callers must pass rows that have
// none, or the total counts twice.
double sumOf(const Json &rows, const QString &column)
{
    double total = 0;
    for (const Json &row : rows)
        total += magnitude(row, column);
    return total;
}

// Rounds each row before adding, so the result is a sum of whole counts: rows of 1.4 and 1.4 give
// 1 + 1 = 2, where rounding the sum 2.8 would give 3.
qint64 roundedSum(const Json &rows, const QString &column)
{
    qint64 total = 0;
    for (const Json &row : rows)
        total += roundHalfAway(_num(row, column));
    return total;
}

// Counts different non-blank texts after trimming. " Sales" and "Sales" are one entry, "Sales" and
// "sales" are two, and blank cells add nothing, so the result can be smaller than the row count or
// even zero.
qsizetype distinctTexts(const Json &rows, const QString &column)
{
    QSet<QString> seen;
    for (const Json &row : rows) {
        const QString text = cellText(row, column).trimmed();
        if (!text.isEmpty())
            seen.insert(text);
    }
    return seen.size();
}

// The first row with the greatest key; none for no rows.
template <typename Key> std::optional<Json> firstGreatest(const Json &rows, Key key)
{
    std::optional<Json> best;
    double bestKey = 0;
    // The test on best takes the first row whatever its key, so rows whose keys are zero or
    // negative still yield a winner. The strict comparison keeps the earlier row on a tie: keys 5,
    // 9, 9 return the second row.
    for (const Json &row : rows)
        if (!best || key(row) > bestKey) {
            best = row;
            bestKey = key(row);
        }
    return best;
}

// The column a measured sentence talks about, with its total and its leading row. top stays unset
// when no column was found, and the label and amount are filled only along with it, so readers
// must test top first.
struct Measure
{
    QString column; // empty: none
    double total = 0;
    std::optional<Json> top;
    QString topLabel;
    QString topAmount;
};

// Picks the measure in steps: the first charted column if it is among the frame's columns, else
// the first value column. The two returns voices may then replace that pick with a column that
// holds the returned amount.
Measure measureOf(const QString &voice, const PlainTableFrame &f)
{
    Measure m;
    const QStringList &y = f.result.ui.y;
    if (!y.isEmpty() && f.cols.contains(y.front()))
        m.column = y.front();
    else if (!f.valueColumns.isEmpty())
        m.column = f.valueColumns.front();
    // The column picked so far may be sales rather than returns, so these voices look for a name
    // that starts with "return" and is not a count, a quantity, a voucher column or a percentage.
    // From "Return Vouchers", "Return %", "Returns" the loop takes "Returns". If nothing matches,
    // the earlier pick stands.
    if (voice == QStringLiteral("returns_items") || voice == QStringLiteral("returns_parties"))
        for (const QString &col : f.cols) {
            const QString lower = col.toLower();
            if (lower.startsWith(QLatin1String("return")) && lower != QStringLiteral("returned") &&
                !lower.contains(QLatin1String("count")) && !lower.contains(QLatin1String("qty")) &&
                !lower.contains(QLatin1String("voucher")) && !lower.contains(QLatin1Char('%'))) {
                m.column = col;
                break;
            }
        }
    // Leaving here with top unset is the signal that makes measuredSentence return an empty
    // sentence.
    if (m.column.isEmpty())
        return m;
    m.total = sumOf(f.dataRows, m.column);
    m.top = firstGreatest(f.dataRows, [&m](const Json &row) { return magnitude(row, m.column); });
    if (m.top) {
        m.topLabel = headlineLabel(cellText(*m.top, f.labelColumn), f.labelColumn);
        m.topAmount = abbr(magnitude(*m.top, m.column));
    }
    return m;
}

// Names the line with the greatest change and, when the direction column is shown, tallies the up,
// down and flat lines. The caller has already made sure that the Change column is visible.
QString bsYoy(const PlainTableFrame &f)
{
    const QString change = QStringLiteral("Change");
    const QString dirColumn = visible(f, "Change Dir") ? QStringLiteral("Change Dir") : QString();
    qint64 ups = 0, downs = 0, flats = 0;
    // Each comparison adds 1 or 0. The match is exact, so a row with any other direction text
    // enters none of the three tallies.
    for (const Json &row : f.dataRows) {
        const QString dir = cellText(row, dirColumn);
        ups += dir == QStringLiteral("up");
        downs += dir == QStringLiteral("down");
        flats += dir == QStringLiteral("flat");
    }
    const std::optional<Json> top =
        firstGreatest(f.dataRows, [&change](const Json &row) { return magnitude(row, change); });
    // The compare date is formatted only when it has the eight characters of a yyyymmdd date;
    // otherwise the sentence falls back to plain words instead of formatting a partial value.
    const OptionalText &compareTo = f.decoded.builtin.compareToDate;
    const QString since =
        compareTo && compareTo->size() == 8 ? SqlFmt::date(*compareTo) : QStringLiteral("the compare date");
    // If even the greatest change is under half a paisa, the other lines are too, so one test on
    // the top row is enough to call the whole sheet flat.
    if (!top || magnitude(*top, change) < 0.005)
        return QStringLiteral("Nothing has moved since ") + since + QStringLiteral(" · every line is flat.");
    const QString direction = dirColumn.isEmpty() || cellText(*top, dirColumn) != QStringLiteral("down")
                                  ? QStringLiteral("up")
                                  : QStringLiteral("down");
    QString text = QStringLiteral("The biggest move since ") + since + QStringLiteral(" is ") +
                   headlineLabel(cellText(*top, f.labelColumn), f.labelColumn) + QStringLiteral(" · ") +
                   direction + QLatin1Char(' ') + abbr(magnitude(*top, change));
    if (!dirColumn.isEmpty())
        text += QStringLiteral(" (") + n_(ups) + QStringLiteral(" up · ") + n_(downs) +
                QStringLiteral(" down · ") + n_(flats) + QStringLiteral(" flat)");
    return text + QLatin1Char('.');
}

// The amount, followed by its share of gross when that share is above 0.005. A zero or missing
// percentage therefore leaves no empty "(0% of gross)" behind.
QString returnLine(const Json &row)
{
    QString line = abbr(magnitude(row, QStringLiteral("Returns")));
    if (magnitude(row, QStringLiteral("Return %")) > 0.005)
        line += QStringLiteral(" (") + SqlFmt::pct(_num(row, QStringLiteral("Return %"))) +
                QStringLiteral(" of gross)");
    return line;
}

QString returnsSummary(const PlainTableFrame &f)
{
    std::optional<Json> sales, purchase;
    // Rows are matched by their direction text, not by position, so the sentence puts sales before
    // purchases whatever the row order. If a direction occurs twice, the later row is the one
    // used.
    for (const Json &row : f.dataRows) {
        const QString direction = cellText(row, QStringLiteral("Direction"));
        if (direction == QStringLiteral("Sales"))
            sales = row;
        else if (direction == QStringLiteral("Purchase"))
            purchase = row;
    }
    QStringList parts;
    if (sales)
        parts << QStringLiteral("customers sent back ") + returnLine(*sales);
    if (purchase)
        parts << QStringLiteral("you returned ") + returnLine(*purchase) + QStringLiteral(" to suppliers");
    // This exit also protects the next step: with at least one part the text is not empty, so its
    // first character exists. Either part can open the sentence, which is why the capital is set
    // after joining: purchases alone give "You returned … to suppliers."
    if (parts.isEmpty())
        return {};
    QString text = parts.join(QStringLiteral("; "));
    text[0] = text[0].toUpper();
    return text + QLatin1Char('.');
}

// Needs both the deducted and the deposited column, and gives no sentence if one is hidden, since
// it states the two amounts together.
QString tdsSummary(const PlainTableFrame &f)
{
    if (!visible(f, "Deducted") || !visible(f, "Deposited"))
        return {};
    double payable = 0, drSide = 0;
    // Credit and debit balances are kept apart and not netted. Balances of 500 Cr and 200 Dr read
    // as 500 still payable and 200 on the debit side, not as 300 payable.
    for (const Json &row : f.dataRows) {
        const QString side = cellText(row, QStringLiteral("Side"));
        const double balance = magnitude(row, QStringLiteral("Balance Now"));
        payable += side == QStringLiteral("Cr") ? balance : 0;
        drSide += side == QStringLiteral("Dr") ? balance : 0;
    }
    QString text = QStringLiteral("You deducted ") + abbr(sumOf(f.dataRows, QStringLiteral("Deducted"))) +
                   QStringLiteral(" and deposited ") + abbr(sumOf(f.dataRows, QStringLiteral("Deposited"))) +
                   QStringLiteral(" in this window · ") +
                   (payable > 0.005 ? abbr(payable) + QStringLiteral(" still sits payable")
                                    : QStringLiteral("nothing sits payable"));
    if (drSide > 0.005)
        text += QStringLiteral(" (and ") + abbr(drSide) + QStringLiteral(" rides Dr-side · advances/excess)");
    return text + QLatin1Char('.');
}

// Takes the amounts from the result's own total row, because the pending figure is cumulative and
// adding the monthly values would count the same dues again. n is still the number of data rows,
// so the total row is not counted as a month.
QString tdsChallan(const PlainTableFrame &f, qint64 n)
{
    if (!visible(f, "Deducted"))
        return {};
    std::optional<Json> totalRow;
    // The search runs over the full result rows, not over dataRows. If several rows carry a total
    // label the last one wins, and without one there is no sentence.
    for (const Json &row : f.result.rows)
        if (_isTotalLabel(row, f.labelColumn))
            totalRow = row;
    if (!totalRow)
        return {};
    // A pending value of 0.005 or less, negative ones included, is worded as fully covered.
    const double pending = _num(*totalRow, QStringLiteral("Pending (cum.)"));
    return QStringLiteral("Across ") + n_(n) + QStringLiteral(" month") + s_(n) +
           QStringLiteral(" you deducted ") + abbr(magnitude(*totalRow, QStringLiteral("Deducted"))) +
           QStringLiteral(" and deposited ") +
           abbr(magnitude(*totalRow, QStringLiteral("Deposited / Adjusted"))) + QStringLiteral(" · ") +
           (pending > 0.005 ? abbr(pending) + QStringLiteral(" pending on this window's deductions")
                            : QStringLiteral("deposits covered everything, including any opening dues")) +
           QLatin1Char('.');
}

// Ranks the voucher types by Gross, or by the first value column when Gross is hidden, and names
// the two largest.
QString daybookTypes(const PlainTableFrame &f)
{
    const QString measure = visible(f, "Gross")         ? QStringLiteral("Gross")
                            : !f.valueColumns.isEmpty() ? f.valueColumns.front()
                                                        : QString();
    if (measure.isEmpty())
        return {};
    // Sorts a copy, so the frame's rows keep their order. The stable sort leaves types with equal
    // amounts in the order they came in.
    std::vector<Json> rows(f.dataRows.begin(), f.dataRows.end());
    std::stable_sort(rows.begin(), rows.end(), [&measure](const Json &a, const Json &b) {
        return magnitude(a, measure) > magnitude(b, measure);
    });
    const double total = sumOf(f.dataRows, measure);
    const auto label = [&](const Json &row) {
        return headlineLabel(cellText(row, f.labelColumn), f.labelColumn);
    };
    // The single-type case must leave before the general sentence, which reads rows[1]. The empty
    // case has already been turned away by plainTableVoiceSentence, so rows[0] exists here.
    if (rows.size() == 1)
        return QStringLiteral("One kind of voucher was entered this window · ") + label(rows[0]) +
               QStringLiteral(", ") + abbr(total) + QLatin1Char('.');
    return abbr(total) + QStringLiteral(" of vouchers were entered across ") + n_(qint64(rows.size())) +
           QStringLiteral(" types this window · ") + label(rows[0]) + QStringLiteral(" (") +
           abbr(magnitude(rows[0], measure)) + QStringLiteral(") and ") + label(rows[1]) +
           QStringLiteral(" (") + abbr(magnitude(rows[1], measure)) +
           QStringLiteral(") were the bulk of it.");
}

// Counts its own rows instead of taking n: rows whose Type is a total label are dropped first, so
// that they add neither to the voucher count, nor to the gross, nor to the number of types.
QString daybookList(const PlainTableFrame &f)
{
    Json vouchers = Json::array();
    for (const Json &row : f.dataRows)
        if (!_isTotalLabel(row, QStringLiteral("Type")))
            vouchers.push_back(row);
    const qint64 k = qint64(vouchers.size());
    const qint64 t = distinctTexts(vouchers, QStringLiteral("Type"));
    return n_(k) + QStringLiteral(" voucher") + (k == 1 ? QStringLiteral(" is") : QStringLiteral("s are")) +
           QStringLiteral(" dated this window · ") + abbr(sumOf(vouchers, QStringLiteral("Gross"))) +
           QStringLiteral(" of gross activity across ") + n_(t) + QStringLiteral(" voucher type") + s_(t) +
           QStringLiteral(". Newest-first, each voucher's narration on its row.");
}

// The net is shown without a sign and the closing word carries the direction. With 500 in and 800
// out it reads "net 300 paid out"; equal sides count as received.
QString daybookCashbank(const PlainTableFrame &f, qint64 n)
{
    const double in = sumOf(f.dataRows, QStringLiteral("Money In"));
    const double out = sumOf(f.dataRows, QStringLiteral("Money Out"));
    return abbr(in) + QStringLiteral(" came into cash & bank and ") + abbr(out) +
           QStringLiteral(" went out this window across ") + n_(n) + QStringLiteral(" account") + s_(n) +
           QStringLiteral(" · net ") + abbr(std::abs(in - out)) + QLatin1Char(' ') +
           (in - out >= 0 ? QStringLiteral("received") : QStringLiteral("paid out")) + QLatin1Char('.');
}

// The number of parties comes from distinct names rather than from rows, so a party that appears
// once for sales and again for receipts counts once, while the amounts of both rows are added.
QString daybookParty(const PlainTableFrame &f)
{
    const qint64 p = distinctTexts(f.dataRows, QStringLiteral("Party"));
    return abbr(sumOf(f.dataRows, QStringLiteral("Gross"))) +
           QStringLiteral(" of billing and settlement ran through ") + n_(p) +
           (p == 1 ? QStringLiteral(" party") : QStringLiteral(" parties")) +
           QStringLiteral(
               " this window · sales, purchases, receipts and payments, each party grouped by what it was.");
}

// Ranks ledgers by the larger of their two sides, so one with 700 debit and 900 credit competes
// with 900, not with 1600. A hidden column counts as zero for every row.
QString daybookLedgers(const PlainTableFrame &f, qint64 n)
{
    const bool hasDebit = visible(f, "Debit"), hasCredit = visible(f, "Credit");
    const auto debit = [&](const Json &row) {
        return hasDebit ? magnitude(row, QStringLiteral("Debit")) : 0.0;
    };
    const auto credit = [&](const Json &row) {
        return hasCredit ? magnitude(row, QStringLiteral("Credit")) : 0.0;
    };
    const auto amount = [&](const Json &row) { return std::max(debit(row), credit(row)); };
    // Only the credits are added up, because in double-entry books the debits come to the same
    // total and adding both would double the day's entries.
    double credits = 0;
    for (const Json &row : f.dataRows)
        credits += credit(row);
    const std::optional<Json> busiest = firstGreatest(f.dataRows, amount);
    if (!busiest)
        return {};
    return n_(n) + QStringLiteral(" ledger") + s_(n) + QStringLiteral(" moved this window · ") +
           headlineLabel(cellText(*busiest, f.labelColumn), f.labelColumn) +
           QStringLiteral(" saw the most action (") + abbr(amount(*busiest)) +
           QStringLiteral("). Every posting hits two ledgers, so the day's entries total ") + abbr(credits) +
           QStringLiteral(" on each side.");
}

// Sorts the events into three groups, ignoring case. Whatever is neither NEW nor DELETED counts as
// edited, a blank event included, so the three counts add up to n. Groups with a zero count are
// left out of the sentence.
QString auditFeed(const PlainTableFrame &f, qint64 n)
{
    qint64 entered = 0, edited = 0, deleted = 0;
    for (const Json &row : f.dataRows) {
        const QString event = cellText(row, QStringLiteral("Event")).toUpper();
        entered += event == QStringLiteral("NEW");
        deleted += event == QStringLiteral("DELETED");
        edited += event != QStringLiteral("NEW") && event != QStringLiteral("DELETED");
    }
    QStringList parts;
    if (entered)
        parts << n_(entered) + QStringLiteral(" entered");
    if (edited)
        parts << n_(edited) + QStringLiteral(" edited");
    if (deleted)
        parts << n_(deleted) + QStringLiteral(" deleted");
    const QString events = parts.isEmpty() ? QStringLiteral("No changes") : parts.join(QStringLiteral(" · "));
    return events + QStringLiteral(" · ") + n_(n) + QStringLiteral(" voucher event") + s_(n) +
           QStringLiteral(" arrived in Tally this window. The \"is my accountant entering data?\" check.");
}

// Reads the first row as the most backdated entry and does not sort, so the rows must arrive with
// the greatest "Days Back" on top. It also needs at least one row, which the n check in
// plainTableVoiceSentence provides.
QString auditBackdated(const PlainTableFrame &f, qint64 n)
{
    const Json &first = f.dataRows.front();
    const qint64 days = roundHalfAway(_num(first, QStringLiteral("Days Back")));
    // A voucher can lack a number; the sentence then says "the top one" so that it still has a
    // subject.
    const QString number = cellText(first, QStringLiteral("Vch No")).trimmed();
    return n_(n) + QStringLiteral(" entr") + (n == 1 ? QStringLiteral("y was") : QStringLiteral("ies were")) +
           QStringLiteral(" booked well after their voucher date this window · ") +
           (number.isEmpty() ? QStringLiteral("the top one") : number) +
           QStringLiteral(" is the furthest back (") + n_(days) + QStringLiteral(" day") + s_(days) +
           QStringLiteral(", ") + abbr(magnitude(first, QStringLiteral("Amount"))) +
           QStringLiteral("). Leads to review, not verdicts.");
}

QString auditDeleted(const PlainTableFrame &f, qint64 n)
{
    return n_(n) + QStringLiteral(" voucher") + (n == 1 ? QStringLiteral(" was") : QStringLiteral("s were")) +
           QStringLiteral(" deleted from Tally this window · ") +
           abbr(sumOf(f.dataRows, QStringLiteral("Amount"))) +
           QStringLiteral(" of value. The full before-image is kept in this app; nothing is lost.");
}

// A row is one changed field, not one voucher. Three changes on voucher 12 and one on voucher 15
// read as "4 field changes across 2 vouchers". The critical remark is added only when at least one
// row carries that exact flag.
QString auditAltered(const PlainTableFrame &f, qint64 n)
{
    const qint64 v = distinctTexts(f.dataRows, QStringLiteral("Vch No"));
    qint64 critical = 0;
    for (const Json &row : f.dataRows)
        critical += cellText(row, QStringLiteral("Flag")) == QStringLiteral("CRITICAL");
    QString text = n_(n) + QStringLiteral(" field change") + s_(n) + QStringLiteral(" across ") + n_(v) +
                   QStringLiteral(" voucher") + s_(v) + QStringLiteral(" this window");
    if (critical >= 1)
        text += QStringLiteral(" · ") + n_(critical) +
                QStringLiteral(" touch the date, party, amount or number (flagged CRITICAL)");
    return text + QStringLiteral(". Old and new shown side by side.");
}

// A row is one day, and the three columns hold counts per day. The last sentence depends on the
// window's totals: 5 entered and 0 deleted gives the "Watch for" wording, while at least one of
// both gives the stronger cue.
QString auditHeatmap(const PlainTableFrame &f, qint64 n)
{
    const qint64 e = roundedSum(f.dataRows, QStringLiteral("Entered"));
    const qint64 a = roundedSum(f.dataRows, QStringLiteral("Altered"));
    const qint64 d = roundedSum(f.dataRows, QStringLiteral("Deleted"));
    return QStringLiteral("Over ") + n_(n) + QStringLiteral(" working day") + s_(n) +
           QStringLiteral(" this window: ") + n_(e) + QStringLiteral(" entered, ") + n_(a) +
           QStringLiteral(" altered, ") + n_(d) + QStringLiteral(" deleted. ") +
           (d < 1 || e < 1 ? QStringLiteral("Watch for days that mix deletes with fresh entries.")
                           : QStringLiteral("Days that mix a delete with a fresh entry are the classic "
                                            "delete-and-re-enter cue."));
}

// The word "voucher" follows three numbers, so its plural is taken from their sum: 1 new, 0 edited
// and 0 deleted ends in "voucher", 1 new and 1 edited in "vouchers".
QString auditRuns(const PlainTableFrame &f, qint64 n)
{
    const qint64 fresh = roundedSum(f.dataRows, QStringLiteral("New"));
    const qint64 edited = roundedSum(f.dataRows, QStringLiteral("Edited"));
    const qint64 deleted = roundedSum(f.dataRows, QStringLiteral("Deleted"));
    return n_(n) + QStringLiteral(" sync") + s_(n) + QStringLiteral(" ran this window · ") + n_(fresh) +
           QStringLiteral(" new, ") + n_(edited) + QStringLiteral(" edited and ") + n_(deleted) +
           QStringLiteral(" deleted voucher") + s_(fresh + edited + deleted) +
           QStringLiteral(" seen across them.");
}

// Each row is a customer, valued by last year's sales. When that column is hidden all values are
// zero, and the first row is then named as the biggest.
QString inactiveCustomers(const PlainTableFrame &f, qint64 n)
{
    const QString measure = QStringLiteral("Last FY Sales");
    const bool has = visible(f, "Last FY Sales");
    const auto value = [&](const Json &row) { return has ? magnitude(row, measure) : 0.0; };
    double total = 0;
    for (const Json &row : f.dataRows)
        total += value(row);
    // Dereferenced without a test: firstGreatest is empty only for no rows, and the n check in
    // plainTableVoiceSentence rules that out.
    const Json biggest = *firstGreatest(f.dataRows, value);
    // The name can sit under either of two columns, so the row itself is asked which one it has.
    // The label is then shortened by the "Party" rules in both cases.
    const QString nameColumn =
        hasKey(biggest, QStringLiteral("Party")) ? QStringLiteral("Party") : QStringLiteral("Customer");
    return n_(n) + QStringLiteral(" customer") + s_(n) + QStringLiteral(" who bought ") + abbr(total) +
           QStringLiteral(" last FY ") + (n == 1 ? QStringLiteral("has") : QStringLiteral("have")) +
           QStringLiteral(" gone quiet this FY · ") +
           headlineLabel(cellText(biggest, nameColumn), QStringLiteral("Party")) +
           QStringLiteral(" was the biggest at ") + abbr(value(biggest)) +
           QStringLiteral(". Leads to call, not verdicts.");
}

// Needs exactly one value column and a known single total. With several value columns the total
// and the best month could refer to different figures, so no sentence is written.
QString monthsSentence(const QString &voice, const PlainTableFrame &f, qint64 n)
{
    if (f.valueColumns.size() != 1 || !f.singleTotal)
        return {};
    const QString column = f.valueColumns.front();
    const Json peak =
        *firstGreatest(f.dataRows, [&column](const Json &row) { return magnitude(row, column); });
    // A Month column holds a raw value that has to be formatted for reading; any other label
    // column is already text and is shown as it is.
    const QString month = f.labelColumn == QStringLiteral("Month") ? SqlFmt::month(cell(peak, f.labelColumn))
                                                                   : cellText(peak, f.labelColumn);
    const bool receipts = voice == QStringLiteral("receipts_months");
    return (receipts ? QStringLiteral("You collected ") : QStringLiteral("You paid out ")) +
           abbr(*f.singleTotal) + QStringLiteral(" over ") + n_(n) + QStringLiteral(" month") + s_(n) +
           (receipts ? QStringLiteral(" · the best month was ")
                     : QStringLiteral(" · the heaviest month was ")) +
           month + QStringLiteral(" (") + abbr(magnitude(peak, column)) + QStringLiteral(").");
}

// Serves five voices that share one pattern: a total, a row count and a leader. An unset top means
// no measure column was found, and the sentence stays empty.
QString measuredSentence(const QString &voice, const PlainTableFrame &f, qint64 n)
{
    const Measure m = measureOf(voice, f);
    if (!m.top)
        return {};
    const QString tail = QStringLiteral(" · ") + m.topLabel;
    if (voice == QStringLiteral("items_sales") || voice == QStringLiteral("items_purchase"))
        return (voice == QStringLiteral("items_sales") ? QStringLiteral("You sold ")
                                                       : QStringLiteral("You bought ")) +
               abbr(m.total) + QStringLiteral(" of goods across ") + n_(n) + QStringLiteral(" item") + s_(n) +
               tail + QStringLiteral(" leads at ") + m.topAmount + QLatin1Char('.');
    if (voice == QStringLiteral("returns_items"))
        return abbr(m.total) + QStringLiteral(" of goods came back across ") + n_(n) +
               QStringLiteral(" item") + s_(n) + tail + QStringLiteral(" tops the list (") + m.topAmount +
               QStringLiteral(").");
    if (voice == QStringLiteral("returns_parties"))
        return abbr(m.total) + QStringLiteral(" of goods came back from ") + n_(n) +
               (n == 1 ? QStringLiteral(" party") : QStringLiteral(" parties")) + tail +
               QStringLiteral(" returned the most (") + m.topAmount + QStringLiteral(").");
    // Reached only for tds_194q, the last of the five voices sent here. The ₹50 L line is fixed
    // text and is not tested against the amounts, so the rows must already be limited to suppliers
    // above it.
    return n_(n) + (n == 1 ? QStringLiteral(" supplier has") : QStringLiteral(" suppliers have")) +
           QStringLiteral(" crossed the ₹50 L purchase line · TDS u/s 194Q territory; ") + m.topLabel +
           QStringLiteral(" is the biggest at ") + m.topAmount + QLatin1Char('.');
}

} // namespace

// Chooses the writer for a voice. An empty string means there is no sentence, be it for an unknown
// voice, for no rows or for a needed column that is hidden.
QString plainTableVoiceSentence(const QString &voice, const PlainTableFrame &f)
{
    const qint64 n = qint64(f.dataRows.size());
    // Several writers depend on this exit: they take the front row or dereference firstGreatest
    // without a test of their own, so it has to stay ahead of the dispatch.
    if (n < 1)
        return {};
    if (voice == QStringLiteral("bs_yoy"))
        return visible(f, "Change") ? bsYoy(f) : QString();
    if (voice == QStringLiteral("items_sales") || voice == QStringLiteral("items_purchase") ||
        voice == QStringLiteral("returns_items") || voice == QStringLiteral("returns_parties") ||
        voice == QStringLiteral("tds_194q"))
        return measuredSentence(voice, f, n);
    if (voice == QStringLiteral("returns_summary"))
        return returnsSummary(f);
    if (voice == QStringLiteral("tds_summary"))
        return tdsSummary(f);
    if (voice == QStringLiteral("tds_on_us"))
        return !visible(f, "TDS Suffered (Dr)")
                   ? QString()
                   : QStringLiteral("Others deducted ") +
                         abbr(sumOf(f.dataRows, QStringLiteral("TDS Suffered (Dr)"))) +
                         QStringLiteral(" of TDS on you in this window · ") +
                         abbr(sumOf(f.dataRows, QStringLiteral("Balance Now"))) +
                         QStringLiteral(" sits on the books to adjust or claim.");
    if (voice == QStringLiteral("tds_challan"))
        return tdsChallan(f, n);
    if (voice == QStringLiteral("receipts_months") || voice == QStringLiteral("payments_months"))
        return monthsSentence(voice, f, n);
    using Writer = QString (*)(const PlainTableFrame &, qint64);
    // Built once, on first use. Writers that have no use for the row count are wrapped in lambdas
    // to fit the common signature; these capture nothing, which is what lets them convert to plain
    // function pointers.
    static const std::map<QString, Writer> kWriters = {
        {QStringLiteral("daybook_types"), [](const PlainTableFrame &f, qint64) { return daybookTypes(f); }},
        {QStringLiteral("daybook_list"), [](const PlainTableFrame &f, qint64) { return daybookList(f); }},
        {QStringLiteral("daybook_cashbank"), daybookCashbank},
        {QStringLiteral("daybook_party"), [](const PlainTableFrame &f, qint64) { return daybookParty(f); }},
        {QStringLiteral("daybook_ledgers"), daybookLedgers},
        {QStringLiteral("audit_feed"), auditFeed},
        {QStringLiteral("audit_backdated"), auditBackdated},
        {QStringLiteral("audit_deleted"), auditDeleted},
        {QStringLiteral("audit_altered"), auditAltered},
        {QStringLiteral("audit_heatmap"), auditHeatmap},
        {QStringLiteral("audit_runs"), auditRuns},
        {QStringLiteral("inactive_customers"), inactiveCustomers},
    };
    const auto it = kWriters.find(voice);
    return it == kWriters.end() ? QString() : it->second(f, n);
}

} // namespace zuvo
