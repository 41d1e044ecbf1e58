/*
 * Composes the answers of the business pulse, where the figures come ready-made in the result's
 * metadata and the code decides how to word them. _businessPulse packs its arguments into a Pulse,
 * reads the view name from the metadata and hands over to the matching view, with the daily sales
 * view as the default. A view works out its verdict first, because the same sentence becomes both
 * the headline and the opening of the share text. It then starts the answer through Pulse::answer
 * and adds the hero figure, method, tiles and notes.
 */
#include "rav_oze/composer/pulse_answer.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/meta_family.h"
#include "reports/sql_fmt.h"

#include <cmath>

namespace zuvo {

namespace pulse_impl {

// What a view needs to compose its answer. The members are references, so a Pulse must not outlive
// the call that built it.
struct Pulse
{
    const AskZuvoResult &result;
    const ComposeContext &ctx;
    const QStringList &cols;
    const QStringList &caveats;

    double num(const char *key) const { return metaNum(result.meta, key); }
    qint64 count(const char *key) const { return metaCount(result.meta, key); }
    QString text(const char *key, const QString &fallback = {}) const
    {
        return metaText(result.meta, key, fallback);
    }

    // Starts an answer with the parts the views have in common: kind, caption, headline and one
    // share action. The rest keeps its defaults until the view fills it in.
    ComposedAnswer answer(const char *kind, const QString &caption, const QString &verdict,
                          const char *shareLabel) const
    {
        ComposedAnswer a;
        a.kind = QString::fromUtf8(kind);
        a.caption = caption;
        a.headline = verdict;
        a.actions = {ComposedAction::shareAction(QString::fromUtf8(shareLabel))};
        return a;
    }
};

// A figure counts once it reaches half a paisa.
bool present(double amount)
{
    return std::fabs(amount) >= 0.005;
}

// The month's sales to date. The verdict goes through its cases from the least data to the most,
// and the order matters because later cases rely on the earlier ones having been ruled out.
ComposedAnswer daily(const Pulse &p)
{
    const double mtd = p.num("mtd"), prev = p.num("prev_mtd"), best = p.num("best_day_value");
    const qint64 active = p.count("active_days"), elapsed = p.count("elapsed_days"),
                 bills = p.count("total_bills");
    const QString bestDay = p.text("best_day_pretty"), lastBill = p.text("last_bill");
    const QString s = sUnlessOne(bills);
    // Last month's figure serves as a yardstick only when it is above half a paisa; otherwise both
    // pace remarks are left out, since any sale would look ahead of zero.
    const bool baseline = prev > 0.005;
    QString verdict;
    // Either sign of an empty month is enough: no active day, or a net figure that comes to
    // nothing. The last bill is mentioned only when its date is known.
    if (active == 0 || !present(mtd)) {
        verdict = lastBill.isEmpty()
                      ? QStringLiteral("No sales billed this month yet.")
                      : QStringLiteral("No sales billed this month yet · your last bill was ") + lastBill +
                            QLatin1Char('.');
    } else if (elapsed <= 3) {
        verdict = QStringLiteral("Early days · ") + moneyShort(mtd) + QStringLiteral(" across ") +
                  countText(bills) + QStringLiteral(" bill") + s + QStringLiteral(" so far this month.");
    } else if (active == 1) {
        verdict = QStringLiteral("One billing day so far this month · ") + bestDay +
                  QStringLiteral(" brought ") + moneyShort(best) + QStringLiteral(" across ") +
                  countText(bills) + QStringLiteral(" bill") + s + QLatin1Char('.');
    } else {
        verdict = moneyShort(mtd) + QStringLiteral(" so far this month · your best day was ") + bestDay +
                  QStringLiteral(" at ") + moneyShort(best) + QLatin1Char('.');
        // Leaves a band of ten percent either way without comment. With 1,00,000 by this date last
        // month, sales above 1,10,000 are running ahead, sales below 90,000 are behind, and
        // anything between adds nothing to the headline.
        if (baseline && mtd > 1.1 * prev)
            verdict += QStringLiteral(" Running ahead of last month's pace (") + moneyShort(prev) +
                       QStringLiteral(" by this date).");
        else if (baseline && mtd < 0.9 * prev)
            verdict += QStringLiteral(" Behind last month's pace (") + moneyShort(prev) +
                       QStringLiteral(" by this date).");
    }
    ComposedAnswer a = p.answer("trend",
                                QStringLiteral("Sales this month · ") + countText(active) +
                                    QStringLiteral(" active day") + sUnlessOne(active),
                                verdict, "Share on WhatsApp");
    // Quiet days are worth a remark from five on: 7 active days out of 12 give "5 of 12 days had
    // no billing", while 8 out of 12 stay silent.
    if (elapsed - active >= 5)
        a.meaning << countText(elapsed - active) + QStringLiteral(" of ") + countText(elapsed) +
                         QStringLiteral(" days had no billing.");
    // Compares directly, without the ten percent band of the headline. At 1,05,000 against
    // 1,00,000 the headline says nothing about pace, but this line says "ahead of".
    if (active > 0 && baseline)
        a.meaning << QStringLiteral("By this date last month you had ") + moneyShort(prev) +
                         QStringLiteral(" · you are ") +
                         (mtd >= prev ? QStringLiteral("ahead of") : QStringLiteral("behind")) +
                         QStringLiteral(" that.");
    a.hero = SqlFmt::money(mtd);
    a.heroUnit = QStringLiteral("so far · ") + p.text("month_label", QStringLiteral("this month"));
    a.heroValue = mtd;
    a.method = QStringLiteral(
        "Each day sums the net invoice value (sales + GST, credit notes netted) of vouchers dated "
        "that day; the TOTAL is month-to-date. Days with no billing are absent, but counted for "
        "the quiet-day story.");
    a.kpis.push_back({QStringLiteral("Month to date"), SqlFmt::money(mtd), {}});
    a.kpis.push_back({QStringLiteral("Bills"), countText(bills), {}});
    // A best day without a positive value gets no tile.
    if (best > 0)
        a.kpis.push_back({QStringLiteral("Best day"), moneyShort(best), bestDay});
    a.kpis.push_back(
        {QStringLiteral("Active days"), countText(active) + QStringLiteral(" of ") + countText(elapsed), {}});
    a.notes = p.caveats;
    // Passes an empty list of rows, so the share text has the verdict but no daily lines to draw
    // on.
    a.shareText = _shareText(p.ctx, verdict, QStringLiteral("Day"), Json::array(), QStringLiteral("Sales"));
    return a;
}

// Lists the vouchers behind a figure. It adds up the rows itself instead of reading a total from
// the metadata, so the headline, the hero and the listed rows agree.
ComposedAnswer vouchers(const Pulse &p)
{
    const QStringList &cols = p.cols;
    const QStringList &values = p.result.ui.valueColumns;
    // Takes the first configured value column if it is visible, else the last visible one. With no
    // columns the index is -1, for which value() returns an empty string where at() would be out
    // of range.
    const QString valueColumn =
        !values.isEmpty() && cols.contains(values.front()) ? values.front() : cols.value(cols.size() - 1);
    // With no visible column there is nothing to list; the rows are left out.
    Json body = Json::array();
    double total = 0;
    // The check for columns has to come first, because front() on an empty list is undefined.
    if (!cols.isEmpty() && p.result.rows.is_array())
        for (const Json &row : p.result.rows)
            if (!_isTotalLabel(row, cols.front())) {
                body.push_back(row);
                total += magnitude(row, valueColumn);
            }
    const qint64 count = qint64(body.size());
    QString verdict;
    if (count == 0) {
        verdict = QStringLiteral("Nothing in this window.");
    } else if (count <= 3) {
        verdict = QStringLiteral("Just ") + countText(count) + QStringLiteral(" · listed in full, ") +
                  moneyShort(total) + QStringLiteral(" in all.");
    } else {
        // Names the first row as the biggest without sorting, so the rows must arrive largest
        // first. More than three rows are certain here, so front() is valid. With a blank party
        // the clause is dropped and the sentence ends after the total.
        const QString party = cellText(body.front(), QStringLiteral("Party"));
        verdict = countText(count) + QStringLiteral(" bills, ") + moneyShort(total) +
                  (party.isEmpty() ? QString()
                                   : QStringLiteral("; biggest was ") + party + QStringLiteral(" at ") +
                                         moneyShort(magnitude(body.front(), valueColumn))) +
                  QLatin1Char('.');
    }
    ComposedAnswer a =
        p.answer("detail", QStringLiteral("Vouchers · ") + countText(count) + QStringLiteral(" listed"),
                 verdict, "Share this list on WhatsApp");
    a.hero = SqlFmt::money(total);
    a.heroUnit = QStringLiteral("total");
    a.heroValue = total;
    a.method =
        QStringLiteral("One row per voucher; the TOTAL ties to the number you opened. Cancelled / optional / "
                       "deleted are excluded.");
    a.notes = p.caveats;
    const QString label = cols.contains(QStringLiteral("Party")) ? QStringLiteral("Party") : cols.value(0);
    a.shareText = _shareText(p.ctx, verdict, label, body, valueColumn);
    return a;
}

// Keeps three kinds of giveaway side by side and does not add them up, since they differ in
// nature. The hero figure is therefore the credit notes alone, not a grand total.
ComposedAnswer giveaways(const Pulse &p)
{
    const double notes = p.num("cn_total"), invoice = p.num("id_total"), ledgers = p.num("dl_total");
    const qint64 noteCount = p.count("cn_count"), kinds = p.count("sections_with_data");
    const QString ns = sUnlessOne(noteCount);
    QString verdict;
    if (kinds == 0) {
        // The wording for credit notes alone says outright that no on-invoice discounts were
        // found, so it needs both other figures to be absent.
        verdict = QStringLiteral("No credit notes or recorded discounts this period.");
    } else if (present(notes) && !present(invoice) && !present(ledgers)) {
        verdict = QStringLiteral("You gave back ") + moneyShort(notes) +
                  QStringLiteral(" in credit notes this year (across ") + countText(noteCount) +
                  QStringLiteral(" note") + ns + QStringLiteral(") · no on-invoice discounts recorded.");
    } else {
        // Collects the other kinds that have a figure. Credit notes of 5,000 and ledgers of 800
        // read "You gave back 5,000 in credit notes this year; discount ledgers 800", followed by
        // the remark that they are separate.
        QStringList parts;
        if (present(invoice))
            parts << QStringLiteral("on-invoice discounts add ") + moneyShort(invoice);
        if (present(ledgers))
            parts << QStringLiteral("discount ledgers ") + moneyShort(ledgers);
        verdict = QStringLiteral("You gave back ") + moneyShort(notes) +
                  QStringLiteral(" in credit notes this year") +
                  (parts.isEmpty() ? QStringLiteral(".")
                                   : QStringLiteral("; ") + parts.join(QStringLiteral(" · ")) +
                                         QStringLiteral(" (kept separate · different things)."));
    }
    ComposedAnswer a = p.answer("table",
                                QStringLiteral("Given away this year · ") + countText(kinds) +
                                    QStringLiteral(" of 3 kinds present"),
                                verdict, "Share on WhatsApp");
    if (present(ledgers))
        a.meaning
            << QStringLiteral("Discount ledgers (") + moneyShort(ledgers) +
                   QStringLiteral(
                       ") are expense-side only · income-side \"Discount Received\" is not a giveaway.");
    // The result's caveats are assigned first and the fixed remark is appended after them; in the
    // opposite order the assignment would wipe it out.
    a.notes = p.caveats;
    a.notes << QStringLiteral(
        "Discounts given by lowering the rate on the bill never show up in the books · only "
        "credit notes, invoice-line discounts and discount ledgers are visible.");
    a.hero = SqlFmt::money(notes);
    a.heroUnit = QStringLiteral("in credit notes");
    a.heroValue = notes;
    a.method = QStringLiteral(
        "Three different natures shown separately, never added: credit notes (returns credited "
        "back), on-invoice line discounts, and expense-side discount ledgers. Income-side "
        "discount-received ledgers are excluded.");
    a.kpis = {{QStringLiteral("Credit notes"), moneyShort(notes),
               countText(noteCount) + QStringLiteral(" note") + ns},
              {QStringLiteral("On-invoice disc."), moneyShort(invoice), {}},
              {QStringLiteral("Discount ledgers"), moneyShort(ledgers), {}}};
    a.shareText =
        _shareText(p.ctx, verdict, QStringLiteral("Particulars"), p.result.rows, QStringLiteral("Amount"));
    return a;
}

// The biggest invoice, the best day and the best month. The verdict needs three months of books
// before it names them, but the hero and the tiles show the figures even with less history.
ComposedAnswer records(const Pulse &p)
{
    const double invoice = p.num("inv_value"), day = p.num("day_value"), month = p.num("mon_value");
    const QString party = p.text("inv_party").isEmpty() ? QStringLiteral("a customer") : p.text("inv_party");
    const QString invoiceDate = p.text("inv_when"), dayDate = p.text("day_when"), tie = p.text("day_tie");
    const QString monthLabel = p.text("mon_when"), recordMonth = p.text("record_month");
    const qint64 history = p.count("history_months");
    // The first six characters of a yyyymmdd date are its year and month: "20250614" gives
    // "202506". A shorter date gives an empty string.
    const QString current = p.ctx.todayYmd.size() >= 6 ? p.ctx.todayYmd.left(6) : QString();
    QString verdict;
    if (history >= 3) {
        const QString onDate = invoiceDate.isEmpty() ? QString() : QStringLiteral(" on ") + invoiceDate;
        const QString invoiceLine =
            !recordMonth.isEmpty() && recordMonth == current
                ? QStringLiteral("This month set a record · best month ever at ") + moneyShort(month) +
                      QStringLiteral(". Biggest-ever invoice: ") + SqlFmt::money(invoice) +
                      QStringLiteral(" to ") + party + onDate + QLatin1Char('.')
                : QStringLiteral("Your biggest-ever invoice: ") + SqlFmt::money(invoice) +
                      QStringLiteral(" to ") + party + onDate + QLatin1Char('.');
        const QString bestDay =
            !tie.isEmpty()
                ? QStringLiteral("Best day (tied): ") + moneyShort(day) + QStringLiteral(" on ") + dayDate +
                      QStringLiteral(" and ") + tie
                : QStringLiteral("Best day: ") + moneyShort(day) +
                      (dayDate.isEmpty() ? QString() : QStringLiteral(" (") + dayDate + QLatin1Char(')'));
        verdict = invoiceLine + QLatin1Char(' ') + bestDay + QStringLiteral("; best month: ") +
                  moneyShort(month) +
                  (monthLabel.isEmpty() ? QString() : QStringLiteral(" (") + monthLabel + QLatin1Char(')')) +
                  QLatin1Char('.');
    } else {
        verdict = QStringLiteral("Early days · ") + countText(history) + QStringLiteral(" month") +
                  sUnlessOne(history) +
                  QStringLiteral(" of books; records will mean more as history builds.");
    }
    ComposedAnswer a = p.answer("table",
                                QStringLiteral("All-time records · ") + countText(history) +
                                    QStringLiteral(" months of books"),
                                verdict, "Share on WhatsApp");
    a.hero = SqlFmt::money(invoice);
    a.heroUnit = QStringLiteral("biggest invoice ever");
    a.heroValue = invoice;
    a.method = QStringLiteral(
        "Three spotlight facts over every synced month · the single biggest invoice, the best "
        "sales day, and the best month. Records are not summed. Each opens the vouchers behind "
        "it.");
    a.kpis = {{QStringLiteral("Biggest invoice"), moneyShort(invoice), invoiceDate},
              {QStringLiteral("Best day"), moneyShort(day), dayDate},
              {QStringLiteral("Best month"), moneyShort(month), monthLabel}};
    a.shareText =
        _shareText(p.ctx, verdict, QStringLiteral("Record"), p.result.rows, QStringLiteral("Value"));
    return a;
}

// Words the change from last month (b) to this month (a) by bill count and average size. The cases
// without bills go first, so the comparisons below have a real baseline on both sides.
QString billSizeVerdict(qint64 a, qint64 b, double avgA, double avgB)
{
    if (a == 0 && b == 0)
        return QStringLiteral("No bills this month or last · nothing to compare yet.");
    if (a == 0)
        return QStringLiteral("No bills yet this month; last month you cut ") + countText(b) +
               QStringLiteral(" averaging ") + moneyShort(avgB) + QLatin1Char('.');
    if (b == 0)
        return QStringLiteral("No last-month baseline · this month: ") + countText(a) +
               QStringLiteral(" bills averaging ") + moneyShort(avgA) + QLatin1Char('.');
    // A change has to pass five percent to count. Against 100 bills last month, 106 is more, 94 is
    // fewer and 103 is neither; the averages are judged the same way.
    const bool more = a > 1.05 * b, fewer = a < 0.95 * b;
    const bool bigger = avgA > 1.05 * avgB, smaller = avgA < 0.95 * avgB;
    // Runs from last month's average to this month's, so the words around it have to say "up from"
    // or "down from".
    const QString from = moneyShort(avgB) + QStringLiteral(" to ") + moneyShort(avgA);
    if (!more && !fewer && !bigger && !smaller)
        return QStringLiteral("Business rhythm unchanged · ") + countText(a) + QStringLiteral(" bills at ") +
               moneyShort(avgA) + QStringLiteral(" average, much like last month.");
    // The cases where both figures moved are tested before those with one. If the single tests
    // came first, a rise in both would be reported as a bigger average and the extra bills would
    // go unsaid.
    if (more && bigger)
        return QStringLiteral("You cut ") + countText(a) + QStringLiteral(" bills averaging ") +
               moneyShort(avgA) + QStringLiteral(" · more bills AND bigger tickets than last month.");
    if (more && smaller)
        return countText(a) +
               QStringLiteral(" bills this month · bills are up, but the average ticket fell from ") + from +
               QLatin1Char('.');
    if (fewer && bigger)
        return QStringLiteral("Fewer but bigger · ") + countText(a) +
               QStringLiteral(" bills, average ticket up from ") + from + QLatin1Char('.');
    if (fewer && smaller)
        return QStringLiteral("Quieter month · ") + countText(a) +
               QStringLiteral(" bills and the average ticket down from ") + from + QLatin1Char('.');
    if (bigger)
        return QStringLiteral("Average bill up from ") + from + QStringLiteral(" across ") + countText(a) +
               QStringLiteral(" bills.");
    if (smaller)
        return QStringLiteral("Average bill down from ") + from + QStringLiteral(" across ") + countText(a) +
               QStringLiteral(" bills.");
    // Only one case is left: the count moved and the average did not. With 120 bills against 100
    // and averages of 1,000 and 1,010, it reads "More bills · 120 vs 100 · at a steady 1,000
    // average."
    return (more ? QStringLiteral("More bills · ") : QStringLiteral("Fewer bills · ")) + countText(a) +
           QStringLiteral(" vs ") + countText(b) + QStringLiteral(" · at a steady ") + moneyShort(avgA) +
           QStringLiteral(" average.");
}

// The suffix a stands for this month and b for last month, in the metadata keys as in the verdict.
// The labels fall back to those words when the metadata gives none.
ComposedAnswer billSize(const Pulse &p)
{
    const qint64 a = p.count("bills_a"), b = p.count("bills_b");
    const double avgA = p.num("avg_a"), avgB = p.num("avg_b");
    const QString labelA = p.text("label_a", QStringLiteral("this month"));
    const QString labelB = p.text("label_b", QStringLiteral("last month"));
    const QString verdict = billSizeVerdict(a, b, avgA, avgB);
    ComposedAnswer out = p.answer("table", QStringLiteral("Average bill size"), verdict, "Share on WhatsApp");
    out.hero = SqlFmt::money(avgA);
    out.heroUnit = QStringLiteral("avg bill · this month");
    out.heroValue = avgA;
    out.method =
        QStringLiteral("Average bill = window sales ÷ window bill count. This month runs to the reference "
                       "date; last month is the previous full calendar month. The two windows are shown side "
                       "by side, never summed.");
    out.kpis = {{labelA + QStringLiteral(" bills"), countText(a), {}},
                {labelA + QStringLiteral(" avg"), moneyShort(avgA), {}},
                {labelB + QStringLiteral(" bills"), countText(b), {}},
                {labelB + QStringLiteral(" avg"), moneyShort(avgB), {}}};
    out.notes = p.caveats;
    out.shareText =
        _shareText(p.ctx, verdict, QStringLiteral("Window"), p.result.rows, QStringLiteral("Avg Bill"));
    return out;
}

// Ties a view name in the metadata to the function that composes it.
struct View
{
    const char *name;
    ComposedAnswer (*compose)(const Pulse &);
};

// A new view has to be entered here to be reached; daily has no entry because it is the fallback.
const View kViews[] = {
    {"bill_size", billSize}, {"records", records}, {"giveaways", giveaways}, {"vouchers", vouchers}};

} // namespace pulse_impl

ComposedAnswer _businessPulse(const AskZuvoResult &result, const ComposeContext &ctx, const QStringList &cols,
                              QStringList caveats)
{
    using namespace pulse_impl;
    const QString view = metaText(result.meta, "pulse_view");
    // The Pulse refers to the local caveats, which live until this function returns. That is long
    // enough, since the view runs to its end before then and hands back its answer by value.
    const Pulse pulse{result, ctx, cols, caveats};
    for (const View &v : kViews)
        if (view == QString::fromUtf8(v.name))
            return v.compose(pulse);
    // A missing or unknown view name ends up here, so the caller still gets an answer.
    return daily(pulse);
}

} // namespace zuvo
