/*
 * Builds the GST answer from the values in result.meta; the result rows are not read here.
 * _gstBooks collects the notes, wraps its inputs in a Gst, and lets two flags and then the
 * gst_view text choose one composing function. That function starts from Gst::answer, which copies
 * the notes in, and adds the hero figure and, where there are figures to show, the meanings and
 * the share text. Payable and credit are reported as separate figures, with the net given beside
 * them and not in their place.
 */
#include "rav_oze/composer/gst_books_answer.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/meta_family.h"
#include "reports/sql_fmt.h"

#include <QDate>
#include <algorithm>

namespace zuvo {

namespace gst_books_impl {

// Serves twice: as the first note when meta has no caveat text, and in the share text, where it is
// used whatever meta says.
const QString kCaveat = QStringLiteral("Books-side estimate · portal (GSTR-2B) reconciliation not included.");

// Holds references only, and the notes list is a local of _gstBooks, so a Gst must not outlive
// that call. What the composing functions return has its own copy of the notes.
struct Gst
{
    const AskZuvoResult &result;
    const ComposeContext &ctx;
    const QStringList &notes;

    double num(const char *key) const { return metaNum(result.meta, key); }
    qint64 count(const char *key) const { return metaCount(result.meta, key); }
    QString text(const char *key, const QString &fallback = {}) const
    {
        return metaText(result.meta, key, fallback);
    }
    bool flag(const char *key) const { return metaFlag(result.meta, key); }
    // A list value item by item as text; anything else is no list.
    QStringList list(const char *key) const
    {
        QStringList items;
        const Json &value = cell(result.meta, QString::fromUtf8(key));
        if (value.is_array())
            for (const Json &item : value)
                items << valueText(item);
        return items;
    }
    // Fills only the parts every view has. Hero, method, meanings and share text stay at their
    // defaults until the composing function sets them.
    ComposedAnswer answer(const char *kind, const QString &caption, const QString &verdict) const
    {
        ComposedAnswer a;
        a.kind = QString::fromUtf8(kind);
        a.caption = caption;
        a.headline = verdict;
        a.notes = notes;
        return a;
    }
};

// The share text's own lines, then the caveat and the closing line.
QString shareLines(QStringList lines)
{
    lines << kCaveat << QStringLiteral("From the Tally books");
    return lines.join(QLatin1Char('\n'));
}

// Assigns the action list instead of appending, so an action added before this call would be lost.
// Answers with no figures to pass on skip this call and offer no share button.
void addShare(ComposedAnswer &a, const QStringList &lines)
{
    a.actions = {ComposedAction::shareAction(QStringLiteral("Share on WhatsApp"))};
    a.shareText = shareLines(lines);
}

// The ledgers exist but had no postings in the window. The text says how many ledgers there are,
// so that the zero is not taken for missing GST set-up, and points to the standing position, which
// a quiet window does not clear.
ComposedAnswer noMovement(const Gst &g)
{
    const qint64 ledgers = g.count("gst_ledger_count");
    const QString booksEnd = g.ctx.booksEndYmd;
    ComposedAnswer a =
        g.answer("kpi", QStringLiteral("GST · from the books"),
                 QStringLiteral("No GST was posted between ") + g.text("window_from") +
                     QStringLiteral(" and ") + g.text("window_to") + QStringLiteral(" · the books carry ") +
                     countText(ledgers) + QStringLiteral(" GST ledger") + sUnlessOne(ledgers) +
                     QStringLiteral(", but nothing moved on them in this window.") +
                     (booksEnd.size() == 8 ? QStringLiteral(" The books have entries only up to ") +
                                                 SqlFmt::date(booksEnd) + QLatin1Char('.')
                                           : QString()) +
                     QStringLiteral(" See \"GST payable right now\" for the standing position."));
    a.hero = QStringLiteral("₹0");
    a.heroUnit = QStringLiteral("GST movement in this window");
    a.method =
        QStringLiteral("Movement is read off the Duties & Taxes ledgers whose name mentions GST; nothing was "
                       "posted to them in this window.");
    return a;
}

// Shows a dash as the hero, not ₹0, because no ledger was found to measure; a zero would read as a
// balance.
ComposedAnswer noLedgers(const Gst &g)
{
    ComposedAnswer a =
        g.answer("kpi", QStringLiteral("GST · from the books"),
                 QStringLiteral("These books carry no GST ledgers · either the company is not registered "
                                "under GST, or GST is kept under a different group. Nothing to show on "
                                "the GST position."));
    a.hero = QStringLiteral("—");
    a.heroUnit = QStringLiteral("no GST ledgers");
    a.method = QStringLiteral(
        "GST ledgers are looked for inside the Duties & Taxes group tree by name; none were found "
        "here.");
    return a;
}

// Two separate sources decide the wording: net_side in meta names the side printed after the net
// figure, while comparing payable with credit picks the verdict and the hero.
ComposedAnswer position(const Gst &g)
{
    const double payable = g.num("payable_total"), credit = g.num("itc_total"), net = g.num("net");
    // A missing net_side counts as "Cr", and a value other than "Cr" reads as credit in hand.
    const QString side = g.text("net_side", QStringLiteral("Cr")) == QStringLiteral("Cr")
                             ? QStringLiteral("payable")
                             : QStringLiteral("credit in hand");
    const QString date = SqlFmt::date(g.text("as_on", g.ctx.toYmd));
    // The larger side is the yardstick for both tests below, so a position with one empty side is
    // still measured against a real amount.
    const double larger = payable >= credit ? payable : credit;
    const bool zero = larger <= 0.01;
    // Roughly square means the net is at most 5% of the larger side. Payable 100000 against credit
    // 96000 with net 4000 gives 400000 <= 500000, so it qualifies; credit 90000 with net 10000
    // gives 1000000 and does not. The zero case is ruled out first, since 0 <= 0 would pass as
    // well.
    const bool roughly = !zero && net * 100 <= larger * 5;
    // Strictly greater, so equal sides count as the credit side for the hero; the figure is the
    // same either way.
    const bool payableSide = payable > credit;
    QString verdict;
    if (zero)
        verdict =
            QStringLiteral(
                "Your GST ledgers are on the books but net to nothing right now · no GST payable and no "
                "input credit in hand as on ") +
            date + QLatin1Char('.');
    else if (roughly)
        verdict = QStringLiteral("Your GST roughly squares off · ") + moneyShort(payable) +
                  QStringLiteral(" payable against ") + moneyShort(credit) +
                  QStringLiteral(" input credit in hand (net ") + moneyShort(net) + QLatin1Char(' ') + side +
                  QStringLiteral(" if set off today).");
    else if (payableSide)
        verdict = QStringLiteral("Books show ") + moneyShort(payable) +
                  QStringLiteral(" GST payable against ") + moneyShort(credit) +
                  QStringLiteral(" input credit in hand · net ") + moneyShort(net) +
                  QStringLiteral(" payable if set off today.");
    else
        verdict = QStringLiteral("Nothing to pay by the books · you're carrying ") + moneyShort(net) +
                  QStringLiteral(" of GST credit (payable ") + moneyShort(payable) +
                  QStringLiteral(", credit ") + moneyShort(credit) + QStringLiteral(").");
    ComposedAnswer a = g.answer("statement", QStringLiteral("GST position · as on ") + date, verdict);
    const QStringList heads = g.list("heads_present");
    // "All of it" needs an amount to refer to, so a single head with a zero position is listed
    // under "Heads present" instead.
    if (heads.size() == 1 && !zero)
        a.meaning << QStringLiteral("All of it sits in ") + heads.front() + QLatin1Char('.');
    else if (!heads.isEmpty())
        a.meaning << QStringLiteral("Heads present: ") + heads.join(QStringLiteral(", ")) + QLatin1Char('.');
    const qint64 unclassified = g.count("unclassified");
    // Tells the reader why an "Other GST" head appears, and that its amounts are already in the
    // totals; nothing is added to the figures here.
    if (unclassified > 0)
        a.meaning << countText(unclassified) + QStringLiteral(" GST-tree ledger") + sUnlessOne(unclassified) +
                         QStringLiteral(
                             " didn't fit a head · shown under \"Other GST\", counted in the totals (never "
                             "dropped).");
    a.meaning << QStringLiteral(
        "The two sides are shown separately and never netted · the net line is \"if set off "
        "today\", as per books.");
    a.kpis = {{QStringLiteral("Payable (Cr)"), SqlFmt::money(payable), {}},
              {QStringLiteral("Credit in hand (Dr)"), SqlFmt::money(credit), {}},
              {QStringLiteral("Net if set off today"),
               zero ? QStringLiteral("₹0") : SqlFmt::money(net) + QLatin1Char(' ') + side,
               {}}};
    // The hero is the larger gross side, not the net: payable 50000 against credit 30000 shows
    // 50000 as GST payable, and the net of 20000 stays in the third figure below.
    const double shown = payableSide ? payable : credit;
    a.hero = moneyShort(shown);
    a.heroValue = shown;
    a.heroUnit = payableSide ? QStringLiteral("GST payable") : QStringLiteral("GST credit in hand");
    a.method = QStringLiteral(
        "Per GST head, the closing balance of its ledgers (opening + every posting to date). Cr = "
        "output tax you owe; Dr = input credit in hand. GST ledgers are the Duties & Taxes "
        "ledgers whose name mentions GST (TDS / TCS / VAT / CST / Excise excluded).");
    addShare(a, {QStringLiteral("GST position · as on ") + date,
                 QStringLiteral("Payable ") + SqlFmt::money(payable) + QStringLiteral(" · Credit in hand ") +
                     SqlFmt::money(credit),
                 QStringLiteral("Net ") + SqlFmt::money(net) + QLatin1Char(' ') + side +
                     QStringLiteral(" if set off today")});
    return a;
}

ComposedAnswer entries(const Gst &g)
{
    const QString scope = g.text("scope", QStringLiteral("GST entries"));
    // Returns before the totals are read, with a hero of 0 entries and no share text.
    if (g.flag("gst_detail_empty")) {
        ComposedAnswer a =
            g.answer("table", QStringLiteral("GST entries"),
                     QStringLiteral("No GST entries for ") + scope + QStringLiteral(" in this window."));
        a.hero = QStringLiteral("0");
        a.heroUnit = QStringLiteral("entries");
        return a;
    }
    // The noun is built from a stem, giving "1 entry" but "0 entries" and "2 entries", and is used
    // in both the caption and the verdict.
    const qint64 count = g.count("entry_count");
    const QString entry =
        QStringLiteral(" entr") + (count == 1 ? QStringLiteral("y") : QStringLiteral("ies"));
    const double cr = g.num("cr_total"), dr = g.num("dr_total");
    ComposedAnswer a = g.answer(
        "table", countText(count) + QStringLiteral(" GST") + entry + QStringLiteral(" · ") + scope,
        QStringLiteral("GST entries for ") + scope + QStringLiteral(" · ") + countText(count) + entry +
            (cr > 0.01 ? QStringLiteral(", ") + SqlFmt::moneyAbbr(cr) + QStringLiteral(" to what you owe")
                       : QString()) +
            (dr > 0.01 ? QStringLiteral(", ") + SqlFmt::moneyAbbr(dr) + QStringLiteral(" to your credit")
                       : QString()) +
            QLatin1Char('.'));
    // The hero takes the larger of the two totals and not their sum, in keeping with the rule that
    // Cr and Dr are never combined: Cr 1200 and Dr 500 show 1200. In the verdict a side of 0.01 or
    // less is left out altogether.
    const double larger = std::max(cr, dr);
    a.hero = SqlFmt::moneyAbbr(larger);
    a.heroValue = larger;
    a.heroUnit = QStringLiteral("in these entries");
    a.method = QStringLiteral("The entries behind this head / month / side, straight from the books.");
    a.meaning << QStringLiteral(
        "Each row is one voucher line on a GST ledger · tap it to open the voucher. Cr and Dr "
        "totals are shown separately, never netted.");
    addShare(a, {QStringLiteral("GST entries · ") + scope,
                 countText(count) + QStringLiteral(" entries · Cr ") + SqlFmt::money(cr) +
                     QStringLiteral(" · Dr ") + SqlFmt::money(dr)});
    return a;
}

// Accepts only ASCII 0 to 9, and rejects empty text, which all_of alone would let through.
bool allDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// The latest month counts as partial when the books, or else the window, stop before its last day.
bool partialMonth(const QString &ym, const ComposeContext &ctx)
{
    // Expects yyyymm. Other text, an empty latest_ym included, means "not partial", so the month
    // is shown without a remark instead of a wrong one.
    if (ym.size() != 6 || !allDigits(ym))
        return false;
    const int month = ym.right(2).toInt();
    // Six digits can still hold a month such as 13, which has no length to compare with.
    if (month < 1 || month > 12)
        return false;
    // Taking the length from the calendar handles leap years: 202402 has 29 days and 202302 has
    // 28.
    const int days = QDate(ym.left(4).toInt(), month, 1).daysInMonth();
    // The date must be yyyymmdd and lie in the same month. For 202406, with 30 days, 20240618 cuts
    // the month short, 20240630 does not, and 20240705 fails the prefix test because June is over
    // by then.
    const auto cutBy = [&ym, days](const QString &date) {
        return date.size() == 8 && date.startsWith(ym) && allDigits(date.right(2)) &&
               date.right(2).toInt() < days;
    };
    // One cut is enough. Books that run to 20240630 still give a partial June when the window ends
    // on 20240615.
    return cutBy(ctx.booksEndYmd) || cutBy(ctx.toYmd);
}

// The headline, hero and share text speak of the latest month only; totals over the whole window
// appear just in the refund remark.
ComposedAnswer monthly(const Gst &g)
{
    const qint64 months = g.count("months_count");
    const QString latest = g.text("latest_month");
    const double charged = g.num("latest_charged"), claimed = g.num("latest_claimed"),
                 paid = g.num("latest_paid");
    const bool partial = partialMonth(g.text("latest_ym"), g.ctx);
    // Empty for a full month, so both verdicts below can append it without a test.
    const QString clause =
        partial ? QStringLiteral(" (") + latest + QStringLiteral(" is a partial month on the books)")
                : QString();
    QString verdict;
    // With several months the sentence addresses the reader in full, with one it is shorter, and
    // without a latest month name it gives no amounts.
    if (months > 1)
        verdict = latest + QStringLiteral(": you charged ") + moneyShort(charged) +
                  QStringLiteral(", claimed ") + moneyShort(claimed) + QStringLiteral(", and paid ") +
                  moneyShort(paid) + QStringLiteral(" by challan") + clause + QLatin1Char('.');
    else if (!latest.isEmpty())
        verdict = latest + QStringLiteral(": charged ") + moneyShort(charged) + QStringLiteral(", claimed ") +
                  moneyShort(claimed) + QStringLiteral(", paid ") + moneyShort(paid) +
                  QStringLiteral(" by challan") + clause + QLatin1Char('.');
    else
        verdict = QStringLiteral("One month of GST movement on the books.");
    ComposedAnswer a = g.answer("table",
                                countText(months) + QStringLiteral(" month") + sUnlessOne(months) +
                                    QStringLiteral(" · charged / claimed / paid"),
                                verdict);
    if (g.flag("refund_position"))
        a.meaning << QStringLiteral("Across the window you claimed more input GST (") +
                         moneyShort(g.num("total_claimed")) + QStringLiteral(") than you charged (") +
                         moneyShort(g.num("total_charged")) +
                         QStringLiteral(") · a credit-accumulation / refund position by the books.");
    const QStringList unpaid = g.list("months_no_challan");
    // Names at most three months so the remark stays short: five unpaid months give the first
    // three and "+2 more". The verb follows the full count, so one month "shows" and several
    // "show".
    if (!unpaid.isEmpty())
        a.meaning << (unpaid.size() <= 3
                          ? unpaid.join(QStringLiteral(", "))
                          : unpaid.mid(0, 3).join(QStringLiteral(", ")) + QStringLiteral(" +") +
                                countText(unpaid.size() - 3) + QStringLiteral(" more")) +
                         (unpaid.size() == 1 ? QStringLiteral(" shows") : QStringLiteral(" show")) +
                         QStringLiteral(
                             " GST charged but no challan payment (and no set-off entry) in the books · "
                             "worth checking against the portal.");
    if (g.flag("has_jv"))
        a.meaning << QStringLiteral(
            "The Adjusted (JV) column carries set-off and reclassification journals on GST ledgers "
            "· kept separate so they never inflate charged, claimed or paid.");
    a.hero = moneyShort(charged);
    a.heroValue = charged;
    a.heroUnit = latest.isEmpty() ? QStringLiteral("charged")
                                  : QStringLiteral("charged in ") + latest +
                                        (partial ? QStringLiteral(" (partial)") : QString());
    a.method = QStringLiteral(
        "Charged = net output GST on sales entries; Claimed = net input GST on purchase entries; "
        "Paid = GST paid on challans (Payment vouchers). Months are shown side by side · they "
        "are not ranked.");
    addShare(a, {QStringLiteral("GST month by month") +
                     (latest.isEmpty() ? QString() : QStringLiteral(" · latest ") + latest),
                 QStringLiteral("Charged ") + SqlFmt::money(charged) + QStringLiteral(" · Claimed ") +
                     SqlFmt::money(claimed) + QStringLiteral(" · Paid ") + SqlFmt::money(paid)});
    return a;
}

// Pairs a gst_view value with the function that composes it.
struct View
{
    const char *name;
    ComposedAnswer (*compose)(const Gst &);
};

// A new view needs a row here and a function with the same signature. The standing position has no
// row because it is what remains when no name matches.
const View kViews[] = {{"monthly", monthly}, {"detail", entries}};

} // namespace gst_books_impl

ComposedAnswer _gstBooks(const AskZuvoResult &result, const ComposeContext &ctx)
{
    using namespace gst_books_impl;
    QStringList notes{metaText(result.meta, "caveat", kCaveat)};
    // Both dates are yyyymmdd text, so once each is known to have 8 characters, comparing them as
    // text orders them by date: "20250331" is later than "20250318".
    if (ctx.booksEndYmd.size() == 8 && ctx.toYmd.size() == 8 && ctx.toYmd > ctx.booksEndYmd)
        notes << QStringLiteral("Your books have entries only up to ") + SqlFmt::date(ctx.booksEndYmd) +
                     QStringLiteral(" · this position is as of that sync, not today.");
    // Built after the notes are complete, so every view, the empty ones included, carries the same
    // notes.
    const Gst gst{result, ctx, notes};
    // The two flags come before the view: without movement or ledgers, the other views would print
    // sentences around missing figures. If both flags are set, the no-movement answer wins.
    if (gst.flag("gst_no_movement"))
        return noMovement(gst);
    if (gst.flag("gst_no_ledgers"))
        return noLedgers(gst);
    const QString view = metaText(result.meta, "gst_view", QStringLiteral("position"));
    for (const View &v : kViews)
        if (view == QString::fromUtf8(v.name))
            return v.compose(gst);
    // Reached for "position", for a missing gst_view and for a name that is not in the table.
    return position(gst);
}

} // namespace zuvo
