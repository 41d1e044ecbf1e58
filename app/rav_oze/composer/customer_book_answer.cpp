/*
 * Turns a customer-book result into a composed answer: a verdict sentence, a hero figure, up to
 * three example rows and notes. The entry point picks the drill-down or view from the decoded
 * binds first and the result's meta second, adds the window notes, then hands over to the
 * drill-down code or to one of the view functions through a name table. Views take their totals
 * and counts from meta and use the rows only for examples or a first-sale date. They share one
 * notes list, which is copied into the answer when it is created, so a note has to be added before
 * that point.
 */
#include "rav_oze/composer/customer_book_answer.h"

#include "rav_oze/composer/compose_answer.h"
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/customer_detail_answer.h"
#include "rav_oze/composer/meta_family.h"
#include "reports/sql_fmt.h"

#include <algorithm>

namespace zuvo {

namespace customer_book_impl {

// "y" for one party, "ies" for more.
QString partyEnding(qint64 count, const char *one, const char *many)
{
    // Zero takes the plural too. Callers may pack the verb into the ending: "y is" and "ies are"
    // give "1 party is" and "4 parties are".
    return QString::fromUtf8(count == 1 ? one : many);
}

// What a view function works from, made afresh for each call. It owns only the vector of row
// pointers; the rest are references to the caller's objects, so a Book must not outlive the call
// that made it.
struct Book
{
    const AskZuvoResult &result;
    const ComposeContext &ctx;
    // A non-const reference, so views can add notes although they receive the Book as const. The
    // additions land in the caller's list.
    QStringList &notes;
    // Points into result.rows, so the result must stay alive and unchanged while these are in use.
    std::vector<const Json *> rows; // the data rows

    double num(const char *key) const { return metaNum(result.meta, key); }
    qint64 count(const char *key) const { return metaCount(result.meta, key); }
    bool flag(const char *key) const { return metaFlag(result.meta, key); }
    // A blank name comes back as the placeholder from _cbName, so the text is never empty and can
    // go straight into a sentence.
    QString name(const char *key) const { return _cbName(cell(result.meta, QString::fromUtf8(key))); }
    static QString label(const Json *row) { return _cbName(cell(*row, QStringLiteral("Party"))); }
    static QString money(const Json *row, const char *column)
    {
        return moneyShort(_num(*row, QString::fromUtf8(column)));
    }
    // The first three data rows, one line each.
    template <typename Line> void rowLines(QStringList &out, Line line) const
    {
        // Stops at the end of the data when there are fewer than three rows, so an empty result
        // adds no lines.
        for (std::size_t i = 0; i < rows.size() && i < 3; ++i)
            out << line(rows[i]);
    }
    // Copies the notes as they stand now. A view must finish adding notes before it calls this,
    // while hero, meaning and kpis are set on the returned answer afterwards.
    ComposedAnswer answer(const QString &caption, const QString &verdict, const char *label,
                          const char *value) const
    {
        return cbAnswer(result, ctx, notes, "table", caption, verdict, label, value);
    }
};

// Chooses the sentence by the count in meta: none, exactly one, or several. Only the last case
// adds example lines, since with one customer the verdict already says everything.
ComposedAnswer newCustomers(const Book &b)
{
    const qint64 count = b.count("new_count");
    const double value = b.num("new_value"), topValue = b.num("top_new_value");
    const QString top = b.name("top_new_party");
    QString verdict;
    QStringList lines;
    if (count == 0) {
        // Zero new customers has two meanings. With sales in the window all of them came from
        // known customers; without sales there is nothing to judge, so the text must not claim
        // loyalty.
        verdict = b.flag("window_has_sales")
                      ? QStringLiteral(
                            "No new faces this period · every rupee came from customers you already had.")
                      : QStringLiteral("No sales recorded in this period yet.");
    } else if (count == 1) {
        // The count comes from meta and the date from the rows, so the rows may be empty even when
        // the count is one. The date is then left out of the sentence.
        const QString firstSale =
            b.rows.empty() ? QString() : cellText(*b.rows.front(), QStringLiteral("First Sale"));
        // Amounts up to 0.004 are treated as nil, here and in the other views, so that rounding
        // dust is not printed as money. The sales part is dropped in that case.
        verdict = QStringLiteral("One new customer: ") + top +
                  (topValue > 0.004 ? QStringLiteral(" · ") + moneyShort(topValue) +
                                          QStringLiteral(" of first-time business")
                                    : QString()) +
                  (firstSale.isEmpty() ? QStringLiteral(".")
                                       : QStringLiteral(", first sale ") + firstSale + QLatin1Char('.'));
    } else {
        verdict = countText(count) + QStringLiteral(" new customers this period · ") + moneyShort(value) +
                  QStringLiteral(" of first-time business, led by ") + top + QLatin1Char('.');
        // The first test also keeps the division away from zero. With 100,000 of new business, a
        // leader at 70,000 gives 0.7 and earns this line, while one at 50,000 gives 0.5 and does
        // not.
        if (value > 0.004 && topValue / value > 0.6)
            lines << top + QStringLiteral(" alone is most of it (") + moneyShort(topValue) +
                         QStringLiteral(").");
        b.rowLines(lines, [](const Json *row) {
            return Book::label(row) + QStringLiteral(" · ") + Book::money(row, "Sales") +
                   QStringLiteral(", first sale ") + cellText(*row, QStringLiteral("First Sale")) +
                   QLatin1Char('.');
        });
    }
    ComposedAnswer a = b.answer(count == 1 ? QStringLiteral("New customer") : QStringLiteral("New customers"),
                                verdict, "Party", "Sales");
    // The hero is the count in all three cases, zero included, with heroValue holding the same
    // figure as a number.
    a.hero = countText(count);
    a.heroUnit = count == 1 ? QStringLiteral("new customer") : QStringLiteral("new customers");
    a.heroValue = double(count);
    a.meaning = lines;
    return a;
}

// Compares this year's buying with the same window last year. The checks run from "cannot compare"
// to "can compare": books that stop too early, then no sales last year, then nobody down, and only
// then the real decline.
ComposedAnswer declining(const Book &b)
{
    const qint64 count = b.count("decline_count"), lastBuyers = b.count("last_year_buyers");
    const ComposeContext &ctx = b.ctx;
    // Books that end before the window starts would show every buyer as down.
    if (ctx.booksEndYmd.size() == 8 && ctx.fromYmd.size() == 8 && ctx.booksEndYmd < ctx.fromYmd &&
        count > 0) {
        // Both dates are eight-character year-month-day strings, so comparing them as text gives
        // date order: "20240331" sorts before "20240401". The length checks keep a missing date
        // from passing as an early one. Null columns mean that no share text is built for this
        // warning.
        ComposedAnswer a = cbAnswer(
            b.result, ctx, b.notes, "table", QStringLiteral("Year-on-year"),
            QStringLiteral("Your books end ") + SqlFmt::date(ctx.booksEndYmd) +
                QStringLiteral(" · this year's window (from ") + SqlFmt::date(ctx.fromYmd) +
                QStringLiteral(
                    ") has no entries yet, so every buyer would show as \"down\". Re-sync from Tally, or "
                    "compare completed periods instead."),
            nullptr, nullptr);
        a.hero = QStringLiteral("—");
        a.heroUnit = QStringLiteral("no entries in this year's window");
        return a;
    }
    const bool hadLastYear = b.flag("had_last_year");
    const double total = b.num("decline_total"), topDrop = b.num("top_drop_value");
    const QString top = b.name("top_drop_party");
    QString verdict, hero;
    QStringList lines;
    // Without a baseline a zero decline count would read as good news, so this has to be tested
    // before the count.
    if (!hadLastYear) {
        b.notes << QStringLiteral(
            "The books have no sales in the prior-year window, so there is no baseline to measure "
            "a decline against.");
        verdict = QStringLiteral("Last year has no sales to compare against · check back next year.");
    } else if (count == 0) {
        verdict =
            QStringLiteral("Nobody who bought last year has cut back · every regular is holding or growing.");
    } else {
        hero = moneyShort(total);
        // One customer is named outright. Several get the leader sentence when they are only part
        // of last year's buyers, and the "across the board" sentence when they are all of them: 4
        // of 10 names the leader, 10 of 10 does not.
        if (count == 1) {
            verdict = QStringLiteral("Only ") + top + QStringLiteral(" has cut back · ") +
                      moneyShort(topDrop) + QStringLiteral(" less than last year.");
        } else if (count < lastBuyers || lastBuyers <= 0) {
            // This branch also takes a last-year buyer count of zero or less, which would
            // otherwise produce a line such as "5 of 0 buyers".
            const QString window = metaText(b.result.meta, "same_window");
            // Trimmed so that a blank value counts as absent and the sentence about a big buyer is
            // skipped.
            const QString whale = metaText(b.result.meta, "whale").trimmed();
            verdict = countText(count) + QStringLiteral(" customers are buying less · ") + moneyShort(total) +
                      QStringLiteral(" below the same ") +
                      (window.isEmpty() ? QStringLiteral("period") : window + QStringLiteral(" window")) +
                      QStringLiteral(" last year; ") + top + QStringLiteral(" leads the drop (") +
                      moneyShort(topDrop) + QStringLiteral(" down).") +
                      (whale.isEmpty() ? QString()
                                       : QStringLiteral(" And ") + whale +
                                             QStringLiteral(" is one of your biggest buyers."));
        } else {
            // The blank before the semicolon is how this sentence is written.
            verdict = countText(count) + QStringLiteral(" customers are down ") + moneyShort(total) +
                      QStringLiteral(" below last year ; this is across the board: ") + countText(count) +
                      QStringLiteral(" of ") + countText(lastBuyers) + QStringLiteral(" buyers are down.");
        }
        // Each line gives the drop and both like-for-like figures, then the full last year
        // separately, so the larger full-year amount is not mistaken for the base of the drop.
        b.rowLines(lines, [](const Json *row) {
            return Book::label(row) + QStringLiteral(" · ") + Book::money(row, "Down by") +
                   QStringLiteral(" down (") + Book::money(row, "This Yr") + QStringLiteral(" vs ") +
                   Book::money(row, "Last Yr (same period)") + QStringLiteral(" same period; full last FY ") +
                   Book::money(row, "Full Last FY") + QStringLiteral(").");
        });
        lines << QStringLiteral(
            "Tap any customer for their month-by-month story · bills, outstanding and items are "
            "chips inside.");
    }
    ComposedAnswer a =
        b.answer(hadLastYear ? QStringLiteral("Customers buying less") : QStringLiteral("Year-on-year"),
                 verdict, "Party", "Down by");
    a.hero = hero;
    // The hero text is set only when there is a decline to show. Unit and number follow it, so the
    // other cases carry no figure with a caption but no value.
    if (!hero.isEmpty()) {
        a.heroUnit = QStringLiteral("less than last year");
        a.heroValue = total;
    }
    a.meaning = lines;
    return a;
}

// Splits sales between repeat and one-time buyers. The number of customers is looked at first,
// because a percentage split says nothing about one buyer or none; the share decides the wording
// only when both groups are present.
ComposedAnswer repeatShare(const Book &b)
{
    // A percentage from 0 to 100, not a fraction: it is compared with 70 and 40 below and printed
    // with a percent sign.
    const double share = b.num("repeat_value_share");
    const qint64 repeat = b.count("repeat_count"), once = b.count("onetime_count"),
                 total = b.count("total_customers");
    const QString p = noDecimals(share);
    // The defaults suit the cases with several buyers. The branches below replace only what does
    // not fit, so a new branch must check hero, tag and value together.
    QString verdict, hero = p + QLatin1Char('%'), tag = QStringLiteral("from repeat buyers");
    std::optional<double> value = share;
    if (total > 1) {
        // The three bands are chosen by the unrounded share: 72 leads with the repeat buyers, 55
        // gives a balanced sentence, and 20 says that most sales are one-time.
        if (once != 0 && repeat != 0) {
            if (share >= 70)
                verdict = p + QStringLiteral("% of your sales come from repeat buyers · ") +
                          countText(repeat) + QStringLiteral(" came back, ") + countText(once) +
                          QStringLiteral(" bought once.");
            else if (share >= 40)
                verdict = QStringLiteral("Repeat buyers bring ") + p +
                          QStringLiteral("% of sales; one-timers the rest · ") + countText(repeat) +
                          QStringLiteral(" vs ") + countText(once) + QStringLiteral(" customers.");
            else
                verdict = QStringLiteral("Most of your sales are one-time buyers · ") + countText(once) +
                          QStringLiteral(" bought once and haven't returned; repeaters brought only ") +
                          moneyShort(b.num("repeat_value")) + QLatin1Char('.');
        } else if (once != 0) {
            // With no repeat buyers the hero and its number are set to zero outright rather than
            // taken from the share in meta.
            verdict = QStringLiteral("Every buyer this period bought just once · ") + countText(once) +
                      QStringLiteral(" one-time buyers, none came back.");
            hero = QStringLiteral("0%");
            value = 0.0;
        } else {
            verdict = QStringLiteral("Every buyer this period is a repeat customer · ") + countText(repeat) +
                      QStringLiteral(" came back, none bought just once.");
        }
    } else if (total == 1) {
        // A lone buyer would make the split 0 or 100 percent, so the hero counts buyers instead.
        // The number is cleared because it would otherwise still hold the share.
        verdict = QStringLiteral("Everything this period came from one buyer · ") + b.name("top_party") +
                  QLatin1Char('.');
        hero = QStringLiteral("1");
        tag = QStringLiteral("buyer, in total");
        value.reset();
    } else {
        verdict = QStringLiteral("No buyers recorded in this period yet.");
        hero = QStringLiteral("—");
        tag = QStringLiteral("no buyers in this period");
        value.reset();
    }
    ComposedAnswer a = b.answer(QStringLiteral("Repeat vs one-time"), verdict, "Party", "Sales");
    a.hero = hero;
    a.heroUnit = tag;
    a.heroValue = value;
    // The two tiles are added only where a split exists. With several customers of a single kind
    // both tiles still appear, the other one showing that group's own figures.
    if (total > 1)
        a.kpis = {{QStringLiteral("Repeat"), moneyShort(b.num("repeat_value")),
                   countText(repeat) + QStringLiteral(" buyer") + sUnlessOne(repeat)},
                  {QStringLiteral("One-time"), moneyShort(b.num("onetime_value")),
                   countText(once) + QStringLiteral(" buyer") + sUnlessOne(once)}};
    return a;
}

// Reports on parties with a credit limit. Having no limits at all is tested before the breaches,
// since "nobody is over" would mislead where nothing has been set.
ComposedAnswer creditLimits(const Book &b)
{
    const qint64 limits = b.count("limits_set_count"), breaches = b.count("breach_count");
    // Belongs to the number of limits and serves the last branch only. The breach sentence works
    // out its own ending from the breach count.
    const QString y = partyEnding(limits, "y", "ies");
    QString verdict, hero;
    std::optional<double> value;
    QStringList lines;
    if (limits == 0) {
        hero = QStringLiteral("—");
        verdict = QStringLiteral(
            "No credit limits are set in your Tally masters · set them on party ledgers and this "
            "answer fills in.");
    } else if (breaches != 0) {
        hero = countText(breaches);
        value = double(breaches);
        // The same count drives noun and verb: 1 gives "1 party is past", 4 gives "4 parties are
        // past".
        verdict = countText(breaches) + QStringLiteral(" part") + partyEnding(breaches, "y is", "ies are") +
                  QStringLiteral(" past their credit limit · ") + moneyShort(b.num("breach_total")) +
                  QStringLiteral(" over, combined; ") + b.name("top_over_party") +
                  QStringLiteral(" is furthest over (") + moneyShort(b.num("top_over_value")) +
                  QStringLiteral(").");
        b.rowLines(lines, [](const Json *row) {
            return Book::label(row) + QStringLiteral(" · ") + Book::money(row, "Outstanding") +
                   QStringLiteral(" outstanding vs ") + Book::money(row, "Credit Limit") +
                   QStringLiteral(" limit (") + Book::money(row, "Over by") + QStringLiteral(" over).");
        });
    } else {
        // No breach is a real result, so the hero is a zero with a number behind it, unlike the
        // dash used when no limits exist.
        hero = QStringLiteral("0");
        value = 0.0;
        // Being inside a limit means something only if a limited party owes money. With 12 limits
        // and no balances the sentence says that none carries outstanding.
        verdict = b.count("limited_with_outstanding") != 0
                      ? QStringLiteral("All ") + countText(limits) + QStringLiteral(" part") + y +
                            QStringLiteral(" with limits are inside them.")
                      : QStringLiteral("Limits are set on ") + countText(limits) + QStringLiteral(" part") +
                            y + QStringLiteral("; none carries outstanding right now.");
    }
    ComposedAnswer a = b.answer(QStringLiteral("Credit limits"), verdict, "Party", "Over by");
    a.hero = hero;
    a.heroValue = value;
    a.heroUnit = breaches >= 1 ? QStringLiteral("over limit") : QString();
    a.meaning = lines;
    return a;
}

// Maps the trend word to the caller's phrase. The match is exact, and any other word gives an
// empty string that can be appended harmlessly. A null steady phrase means that a steady trend is
// left unmentioned.
QString trendWords(const QString &trend, const char *faster, const char *slower, const char *steady)
{
    if (trend == QStringLiteral("Faster"))
        return QString::fromUtf8(faster);
    if (trend == QStringLiteral("Slower"))
        return QString::fromUtf8(slower);
    return steady && trend == QStringLiteral("Steady") ? QString::fromUtf8(steady) : QString();
}

// Reports how long customers take to pay, in three steps of evidence: no matched receipts, fewer
// than ten matched bills, or enough to average. Only the last one names parties and trends.
ComposedAnswer daysToPay(const Book &b)
{
    // Added before the branching, so the basis of the figures is stated even when no average can
    // be given.
    b.notes << QStringLiteral(
        "Bill-matched receipts only (Agst Ref ↔ New Ref); on-account and advance receipts are "
        "excluded.");
    const qint64 shown = b.count("pairs_shown");
    QString verdict, hero, tag;
    std::optional<double> value;
    QStringList lines;
    // Either sign is enough: bill-wise entry is flagged as off, or no receipt was matched to a
    // bill.
    if (b.flag("billwise_off") || b.count("all_pairs") == 0) {
        hero = QStringLiteral("—");
        tag = QStringLiteral("no bill-matched receipts");
        verdict = QStringLiteral(
            "Your books don't carry bill-matched receipts (bill-wise off or receipts on account) · "
            "this needs bill-wise entry in Tally.");
    } else if (shown < 10) {
        // The hero is the number of bills here, not of days, so the unit has to say so. Nine
        // matched bills end up here; ten go on to the average.
        hero = countText(shown);
        value = double(shown);
        tag = QStringLiteral("bills matched · too few to average");
        verdict = QStringLiteral("Only ") + countText(shown) + QStringLiteral(" bill") + sUnlessOne(shown) +
                  QStringLiteral(" could be matched to receipts · too few to average honestly.");
    } else {
        const double average = b.num("overall_avg_days");
        hero = noDecimals(average);
        value = average;
        tag = QStringLiteral("days on average");
        // The trend phrases begin with a space and the full stop comes after them, so the sentence
        // closes properly when no phrase applies. The null argument leaves a steady trend unsaid
        // for the slowest party.
        verdict =
            QStringLiteral("Your customers take ") + hero +
            QStringLiteral(" days on average to clear a bill · ") + b.name("slowest_party") +
            QStringLiteral(" is slowest at ") + noDecimals(b.num("slowest_days")) + QStringLiteral(" days") +
            trendWords(metaText(b.result.meta, "slowest_trend"), " though their recent bills settled faster",
                       " and their recent bills are settling even slower", nullptr) +
            QLatin1Char('.') +
            (b.flag("improving")
                 ? QStringLiteral(" The trend is improving: recent bills are clearing faster.")
                 : QString());
        // Unlike the verdict, these lines do mention a steady trend. The bill count is read as a
        // double and rounded to a whole number for display.
        b.rowLines(lines, [](const Json *row) {
            return Book::label(row) + QStringLiteral(" · ") +
                   noDecimals(_num(*row, QStringLiteral("Avg Days"))) + QStringLiteral(" days over ") +
                   QString::number(wholeRounded(_num(*row, QStringLiteral("Bills Matched")))) +
                   QStringLiteral(" bills") +
                   trendWords(cellText(*row, QStringLiteral("Trend")), " · recent bills settled faster",
                              " · recent bills settling slower", " · steady") +
                   QLatin1Char('.');
        });
        // Tells the reader why some parties are missing from the list, and is skipped when none
        // were left out.
        const qint64 thin = b.count("thin_parties");
        if (thin > 0)
            lines << countText(thin) + QStringLiteral(" more part") + partyEnding(thin, "y", "ies") +
                         QStringLiteral(
                             " had fewer than 3 matched bills · too thin to average, so they are left out.");
        // This goes into the notes, not the lines, because it limits how far the trends can be
        // relied on. It must come before the answer is created below, or it would be lost.
        const qint64 unsettled = b.count("unsettled_recent_parties");
        if (unsettled > 0)
            b.notes << QStringLiteral(
                           "Trends are only claimed for parties whose recent bills are all settled · ") +
                           countText(unsettled) + QStringLiteral(" part") +
                           partyEnding(unsettled, "y has", "ies have") +
                           QStringLiteral(
                               " recent bills still unpaid, so their speed may read better than it is.");
    }
    ComposedAnswer a = b.answer(QStringLiteral("Days to pay"), verdict, "Party", "Matched Value");
    a.hero = hero;
    a.heroUnit = tag;
    a.heroValue = value;
    a.meaning = lines;
    return a;
}

// Used when the view name matches nothing in the table. It states only the number of data rows,
// total lines not counted, and with null columns it builds no share text.
ComposedAnswer fallback(const Book &b)
{
    const qint64 rows = qint64(b.rows.size());
    return cbAnswer(b.result, b.ctx, b.notes, "table", QStringLiteral("Customer book"),
                    countText(rows) + QStringLiteral(" row") + sUnlessOne(rows) +
                        QStringLiteral(" in this window."),
                    nullptr, nullptr);
}

// Pairs a view name with the function that composes it. Plain function pointers are enough, since
// a view gets everything it needs from the Book.
struct View
{
    const char *name;
    ComposedAnswer (*compose)(const Book &);
};

// Names are compared exactly, including case. A new view needs a function above and an entry here;
// without the entry its name ends in the fallback.
const View kViews[] = {{"new_customers", newCustomers},
                       {"declining", declining},
                       {"repeat_share", repeatShare},
                       {"credit_limit", creditLimits},
                       {"days_to_pay", daysToPay}};

// A piece of the books-end note's wording, used to recognise that note in the list. If the wording
// changes, this has to change with it, or the note could appear twice.
const QString kBooksEndMark = QStringLiteral("entries only up to");

} // namespace customer_book_impl

// Gives pointers to the rows that stand for real entries. A result whose rows are not an array
// gives an empty list, and the pointers are good only as long as the result itself.
std::vector<const Json *> _cbDataRows(const AskZuvoResult &result)
{
    std::vector<const Json *> rows;
    if (!result.rows.is_array())
        return rows;
    for (const Json &row : result.rows) {
        QString key;
        // The first of these columns that the row has decides, even if its cell is blank; the
        // later ones are then not looked at. A row with none of them keeps an empty key and counts
        // as data.
        for (const char *column : {"Party", "Bill", "Date"})
            if (hasKey(row, QString::fromUtf8(column))) {
                key = cellText(row, QString::fromUtf8(column)).trimmed();
                break;
            }
        // "Total" is matched in any case and only at the start, so "total (12)" is dropped.
        // "Others (" must match exactly, bracket included, so a party called "Others" stays in.
        if (!key.toUpper().startsWith(QString::fromUtf8("TOTAL")) &&
            !key.startsWith(QString::fromUtf8("Others (")))
            rows.push_back(&row);
    }
    return rows;
}

// Takes the notes by value, which gives this call its own list that the views can extend without
// touching the caller's.
ComposedAnswer _customerBook(const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                             const ComposeContext &ctx, QStringList notes)
{
    using namespace customer_book_impl;
    // A choice in the decoded binds wins over the one recorded in the result's meta.
    const QString detail = metaText(decoded.binds, "_cb_detail", metaText(result.meta, "cb_detail"));
    // The default covers only a missing view name. A name that is present but unknown is kept and
    // leads to the fallback instead.
    const QString view = metaText(decoded.binds, "_cb_view",
                                  metaText(result.meta, "cb_view", QStringLiteral("new_customers")));
    // Checked before adding the window notes, so that a caller who already supplied the books-end
    // note does not get it a second time.
    const bool noted = std::any_of(notes.cbegin(), notes.cend(),
                                   [](const QString &note) { return note.contains(kBooksEndMark); });
    // The window's own notes for a shape without the period line hold just the books-end note.
    if (ctx.toYmd.size() == 8 && !noted)
        notes << windowNotes(ctx, QStringLiteral("statement"));
    // A drill-down comes before any view. A detail name that is not in the route table is ignored
    // here, and the view is composed as usual.
    if (cbIsDetail(detail))
        return _cbDetailAnswer(detail, result, ctx, notes);
    // The Book refers to the local notes, so it is made after the window notes are in and used
    // only until this function returns.
    const Book book{result, ctx, notes, _cbDataRows(result)};
    for (const View &v : kViews)
        if (view == QString::fromUtf8(v.name))
            return v.compose(book);
    return fallback(book);
}

} // namespace zuvo
