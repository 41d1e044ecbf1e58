/*
 * Composes the drill-downs of the customer book and holds the pieces it shares with the main
 * views: the name placeholder and the basic answer builder. A detail name is looked up in a route
 * table, whose function reads the totals from the result's meta, builds a verdict and then sets
 * the hero, kpis and method on the answer. The check for a known detail and the composing call use
 * the same lookup. The figures come ready-made from meta and are not recomputed from the rows.
 */
#include "rav_oze/composer/customer_detail_answer.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/meta_family.h"
#include "reports/sql_fmt.h"

namespace zuvo {

namespace cb_detail_impl {

// What a drill-down works from. It holds only references, so it must not outlive the call, and the
// notes are const here: a drill-down passes them on but adds none.
struct Detail
{
    const AskZuvoResult &result;
    const ComposeContext &ctx;
    const QStringList &notes;

    double num(const char *key) const { return metaNum(result.meta, key); }
    qint64 count(const char *key) const { return metaCount(result.meta, key); }
    QString party() const { return _cbName(cell(result.meta, QStringLiteral("detail_party"))); }
    ComposedAnswer answer(const char *kind, const QString &caption, const QString &verdict, const char *label,
                          const char *value) const
    {
        return cbAnswer(result, ctx, notes, kind, caption, verdict, label, value);
    }
};

// Reports one party's bills that were matched to receipts. With no bills the hero stays unset, as
// an average of zero days would read like instant payment.
ComposedAnswer settlements(const Detail &d)
{
    const qint64 bills = d.count("detail_count");
    const double days = d.num("detail_avg_days");
    const QString verdict =
        bills != 0 ? d.party() + QStringLiteral(" · ") + countText(bills) + QStringLiteral(" matched bill") +
                         sUnlessOne(bills) + QStringLiteral(", ") + moneyShort(d.num("detail_total")) +
                         QStringLiteral(" settled, ") + noDecimals(days) + QStringLiteral(" days on average.")
                   : d.party() + QStringLiteral(" has no bill-matched receipts in this window.");
    ComposedAnswer a =
        d.answer("table", QStringLiteral("Matched bills · ") + countText(bills), verdict, "Bill", "Amount");
    if (bills != 0) {
        a.hero = noDecimals(days);
        a.heroUnit = QStringLiteral("days on average");
        a.heroValue = days;
    }
    return a;
}

// Lists the buyers behind one side of the repeat and one-time split. Only the exact word "onetime"
// selects that side; a missing or different value means repeat.
ComposedAnswer sectionParties(const Detail &d)
{
    const qint64 buyers = d.count("detail_count");
    const double total = d.num("detail_total");
    const bool oneTime =
        metaText(d.result.meta, "detail_section", QStringLiteral("repeat")) == QStringLiteral("onetime");
    const QString word = oneTime ? QStringLiteral("one-time") : QStringLiteral("repeat");
    const QString verdict = buyers != 0
                                ? countText(buyers) + QLatin1Char(' ') + word + QStringLiteral(" buyer") +
                                      sUnlessOne(buyers) + QStringLiteral(" this period · ") +
                                      moneyShort(total) + QStringLiteral(" in sales.")
                                : QStringLiteral("No ") + word + QStringLiteral(" buyers in this window.");
    // Raises just the first letter, so "one-time" becomes "One-time buyers" with the rest of the
    // word unchanged.
    const QString title =
        word.left(1).toUpper() + word.mid(1) + QStringLiteral(" buyers · ") + countText(buyers);
    ComposedAnswer a = d.answer("table", title, verdict, "Party", "Sales");
    if (buyers != 0) {
        a.hero = moneyShort(total);
        a.heroValue = total;
    }
    return a;
}

// Reports one party's bills with what was received and what is open. The verdict tests no bills,
// then money pending, then money received, and each sentence relies on the earlier tests having
// failed.
ComposedAnswer vouchers(const Detail &d)
{
    const qint64 bills = d.count("detail_count"), unbilled = d.count("unbilled_count");
    const double billed = d.num("detail_total"), received = d.num("received_total"),
                 pending = d.num("pending_total");
    const QString party = d.party();
    const QString worth = party + QStringLiteral(" · ") + countText(bills) + QStringLiteral(" bill") +
                          sUnlessOne(bills) + QStringLiteral(" worth ") + moneyShort(billed);
    // With 50,000 billed, 30,000 received and 20,000 pending the sentence gives all three. With
    // nothing pending it says "fully settled" only if something was received; otherwise it makes
    // no claim about payment.
    QString verdict;
    if (bills == 0)
        verdict = party + QStringLiteral(" has no bills in this window.");
    else if (pending > 0.004)
        verdict = worth + QStringLiteral("; ") + moneyShort(received) +
                  QStringLiteral(" received against them, ") + moneyShort(pending) +
                  QStringLiteral(" still pending.");
    else if (received > 0.004)
        verdict = worth + QStringLiteral(", fully settled against their bills.");
    else
        verdict = worth + QStringLiteral(" this period.");
    ComposedAnswer a =
        d.answer("detail", QStringLiteral("Vouchers · ") + countText(bills), verdict, "Vch No", "Amount");
    // Open money is the more pressing figure and takes the hero; the billed total stands in when
    // nothing is pending. Without bills there is no hero.
    if (bills != 0 && pending > 0.004) {
        a.hero = moneyShort(pending);
        a.heroUnit = QStringLiteral("still pending");
        a.heroValue = pending;
    } else if (bills != 0) {
        a.hero = moneyShort(billed);
        a.heroUnit = QStringLiteral("billed");
        a.heroValue = billed;
    }
    // Separate from the verdict: bills without a reference cannot be matched to receipts, so a
    // pending figure of zero does not prove that they were paid.
    if (unbilled > 0)
        a.meaning << countText(unbilled) + QStringLiteral(" bill") +
                         (unbilled == 1 ? QStringLiteral(" carries") : QStringLiteral("s carry")) +
                         QStringLiteral(
                             " no bill reference · receipts against them sit on account, so their pending "
                             "is unknowable bill-wise.");
    a.method = QStringLiteral(
        "One row per sales voucher; Received = receipts matched to that bill (Agst Ref) to date, "
        "capped at the bill; Pending = bill − received. On-account money is not against any "
        "bill.");
    return a;
}

// Sets a party's purchases against the same window last year. The unit, "month" or "quarter", only
// shapes the wording; the figures and rows are expected to be in that unit already.
ComposedAnswer periods(const Detail &d, const QString &unit)
{
    const QString party = d.party();
    const double thisYear = d.num("this_total"), lastYear = d.num("last_total"),
                 outstanding = d.num("outstanding");
    const QString gapLabel = metaText(d.result.meta, "gap_label");
    const double gap = d.num("gap_val");
    // The margin of 0.004 absorbs floating-point noise: 1000.003 against 1000 counts as level,
    // while 1000.01 against 1000 counts as behind.
    const bool behind = lastYear > thisYear + 0.004;
    // Two empty windows are handled first, since they would otherwise be reported as running level
    // at zero.
    QString verdict;
    if (thisYear < 0.004 && lastYear < 0.004)
        verdict = party + QStringLiteral(" has no sales in either window.");
    else if (behind)
        verdict =
            party + QStringLiteral(" has bought ") + moneyShort(thisYear) +
            QStringLiteral(" this year against ") + moneyShort(lastYear) +
            QStringLiteral(" by this time last year") +
            (gapLabel.isEmpty() ? QStringLiteral(".")
                                : QStringLiteral(" · the gap is widest in ") + gapLabel +
                                      QStringLiteral(" (") + moneyShort(gap) + QStringLiteral(" behind)."));
    else if (thisYear > lastYear + 0.004)
        verdict = party + QStringLiteral(" is AHEAD of last year · ") + moneyShort(thisYear) +
                  QStringLiteral(" vs ") + moneyShort(lastYear) + QStringLiteral(" by this time.");
    else
        verdict = party + QStringLiteral(" is running level with last year (") + moneyShort(thisYear) +
                  QStringLiteral(").");
    // Only money owed to the business is added to the sentence. A negative balance appears below
    // as a tile instead.
    if (outstanding > 0.004)
        verdict += QStringLiteral(" Outstanding today: ") + moneyShort(outstanding) + QLatin1Char('.');
    ComposedAnswer a =
        d.answer("detail", party + QStringLiteral(" · ") + unit + QStringLiteral("-wise vs last year"),
                 verdict, "Period", "This Yr");
    a.kpis = {{QStringLiteral("This year"), moneyShort(thisYear), {}},
              {QStringLiteral("Same window last year"), moneyShort(lastYear), {}}};
    // A balance below zero is money held for the party, so the sign is turned: -5,000 shows as an
    // advance of 5,000. A balance within 0.004 of zero gets no tile.
    if (outstanding > 0.004)
        a.kpis.push_back({QStringLiteral("Outstanding now"), moneyShort(outstanding), {}});
    else if (outstanding < -0.004)
        a.kpis.push_back({QStringLiteral("Advance held"), moneyShort(-outstanding), {}});
    // The widest gap is mentioned only when the party is behind overall, so the line cannot
    // contradict a verdict of being ahead or level.
    if (!gapLabel.isEmpty() && behind)
        a.meaning << QStringLiteral("Biggest gap: ") + gapLabel + QStringLiteral(" · ") + moneyShort(gap) +
                         QStringLiteral(" behind the same ") + unit + QStringLiteral(" last year.");
    a.meaning << QStringLiteral(
        "Every deeper cut is a chip below: the bills one by one, bill-wise outstanding, and what "
        "they actually bought.");
    // Set in every case, so a party that bought nothing this year still gets a hero, with zero as
    // its number.
    a.hero = moneyShort(thisYear);
    a.heroUnit = QStringLiteral("bought this year");
    a.heroValue = thisYear;
    a.method =
        QStringLiteral("Each row is one ") + unit + QStringLiteral(": this year against the SAME ") + unit +
        QStringLiteral(" last year · like-for-like, never a partial year against a full one. Outstanding is "
                       "the book balance as on the reference date.");
    return a;
}

// Pairs a detail name with the function that composes it.
struct Route
{
    const char *detail;
    ComposedAnswer (*compose)(const Detail &);
};

// The lambdas capture nothing, which is what lets them convert to plain function pointers. They
// are there to supply the unit that periods needs and the shared signature has no room for.
const Route kRoutes[] = {{"settlements", settlements},
                         {"section_parties", sectionParties},
                         {"vouchers", vouchers},
                         {"months", [](const Detail &d) { return periods(d, QStringLiteral("month")); }},
                         {"quarters", [](const Detail &d) { return periods(d, QStringLiteral("quarter")); }}};

// Matches the name exactly and returns null when it is unknown. The pointer leads into the
// constant table, so callers may keep it but do not own it.
const Route *routeOf(const QString &detail)
{
    for (const Route &route : kRoutes)
        if (detail == QString::fromUtf8(route.detail))
            return &route;
    return nullptr;
}

} // namespace cb_detail_impl

// Trims first, so a name made only of spaces also gets the placeholder and sentences never show a
// gap where a party should be.
QString _cbName(const Json &value)
{
    const QString name = valueText(value).trimmed();
    return name.isEmpty() ? QStringLiteral("(no name on ledger)") : name;
}

// Fills the parts common to all these answers and leaves hero, kpis, meaning and method to the
// caller. The label column alone decides whether share text is built, so a caller that passes it
// should pass the value column too. The rows go to the share text as they came, total lines
// included.
ComposedAnswer cbAnswer(const AskZuvoResult &result, const ComposeContext &ctx, const QStringList &notes,
                        const char *kind, const QString &caption, const QString &verdict,
                        const char *labelColumn, const char *valueColumn)
{
    ComposedAnswer a;
    a.kind = QString::fromUtf8(kind);
    a.caption = caption;
    a.headline = verdict;
    a.notes = notes;
    a.actions = {ComposedAction::shareAction(QStringLiteral("Share on WhatsApp"))};
    if (labelColumn)
        a.shareText = _shareText(ctx, verdict, QString::fromUtf8(labelColumn), result.rows,
                                 QString::fromUtf8(valueColumn));
    return a;
}

// An unknown detail falls back to the month-by-month view, so a caller always gets an answer.
// Callers that want to treat unknown names differently ask cbIsDetail first.
ComposedAnswer _cbDetailAnswer(const QString &detail, const AskZuvoResult &result, const ComposeContext &ctx,
                               const QStringList &notes)
{
    using namespace cb_detail_impl;
    const Detail d{result, ctx, notes};
    const Route *route = routeOf(detail);
    return route ? route->compose(d) : periods(d, QStringLiteral("month"));
}

// Uses the same table as the composing call, so a route added there is recognised here without a
// second list to maintain.
bool cbIsDetail(const QString &detail)
{
    return cb_detail_impl::routeOf(detail) != nullptr;
}

} // namespace zuvo
