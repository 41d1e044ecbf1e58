/*
 * Answers questions about an item's buying or selling rate from figures already worked out in the
 * result's meta. _rateLensShape picks the view and the side, packs them with the result into a
 * Lens, and hands that to one composer through the table of views. Each composer chooses a
 * sentence by the state of its figures, then adds the main figure and the tiles. Those that offer
 * the rows for sharing finish through _rateWithShare, which needs the headline to be in place
 * already. Nothing is stored between calls.
 */
#include "rav_oze/composer/rate_lens_answer.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/meta_family.h"
#include "reports/sql_fmt.h"
#include "utils/fixed_point.h"

namespace zuvo {

namespace rate_lens_impl {

const QString kEnDash = QStringLiteral("\u2013");

// The shared input of the composers. The first three members are references to the caller's
// arguments, so a Lens is only good for the duration of that call; noun and item are its own
// copies.
struct Lens
{
    const AskZuvoResult &result;
    const ComposeContext &ctx;
    const QStringList &caveats;
    bool buying;
    QString noun; // "purchase" or "sale"
    QString item;

    double num(const char *key) const { return metaNum(result.meta, key); }
    qint64 count(const char *key) const { return metaCount(result.meta, key); }
    QString text(const char *key) const { return metaText(result.meta, key); }

    // The common start of each composer here. The caveats are copied in first, so notes a composer
    // appends come after them.
    ComposedAnswer answer(const QString &caption, const QString &verdict) const
    {
        ComposedAnswer a;
        a.kind = QStringLiteral("rate_margin");
        a.caption = caption;
        a.headline = verdict;
        a.notes = caveats;
        a.actions = {ComposedAction::shareAction(QStringLiteral("Share on WhatsApp"))};
        return a;
    }
    // Last step for an answer whose rows can be shared. The column names are decoded as UTF-8
    // because one of them contains a rupee sign, and they must match the keys of the rows exactly.
    ComposedAnswer shared(ComposedAnswer a, const char *label, const char *value) const
    {
        return _rateWithShare(std::move(a), result, ctx, QString::fromUtf8(label), QString::fromUtf8(value));
    }
};

// Used when the meta reports no transactions. It shows a dash and sets no numeric value, so a
// missing rate is not mistaken for a rate of zero.
ComposedAnswer nothingTraded(const Lens &l)
{
    ComposedAnswer a = l.answer(QStringLiteral("No ") + l.noun + QStringLiteral(" found"),
                                QStringLiteral("No ") + l.noun + QStringLiteral(" of ") +
                                    (l.item.isEmpty() ? QStringLiteral("this item") : l.item) +
                                    QStringLiteral(" recorded in this period."));
    a.hero = QStringLiteral("—");
    a.heroUnit = QStringLiteral("no ") + l.noun + QStringLiteral(" in this period");
    return a;
}

// Reports the latest rate, and with more than one line also how far the rate moved across the
// bills.
ComposedAnswer lastRate(const Lens &l)
{
    const QString rate = _rateUnit(l.text("unit"), l.num("last_rate"));
    const QString party = l.text("last_party");
    const QString date = SqlFmt::date(l.text("last_date"));
    const qint64 lines = l.count("lines_shown");
    const double low = l.num("rate_min"), high = l.num("rate_max");
    // Both ends must be positive before a range is shown; this also keeps the division by low
    // further down from dividing by zero.
    const bool range = low > 0 && high > 0;
    const QString span = SqlFmt::money(low) + kEnDash + SqlFmt::money(high);
    QString verdict;
    QStringList meaning;
    if (lines > 1) {
        verdict = QStringLiteral("You last ") +
                  (l.buying ? QStringLiteral("bought") : QStringLiteral("sold")) + QStringLiteral(" **") +
                  l.item + QStringLiteral(" at ") + rate + QStringLiteral("**") +
                  (party.isEmpty() ? QString() : QStringLiteral(" · to ") + party) + QStringLiteral(" on ") +
                  date + QLatin1Char('.');
        // The spread is judged by ratio, not by amount: 40 to 70 is 1.75 and counts as varying a
        // lot, 40 to 55 is 1.375 and counts as held. Exactly 1.5 is still held.
        if (range && high / low > 1.5)
            meaning << QStringLiteral("Across these ") + countText(lines) +
                           QStringLiteral(" bills the rate ran ") + span +
                           QStringLiteral(" · it varies a lot by party and lot.");
        else if (range)
            meaning << QStringLiteral("The rate has held near ") + rate +
                           QStringLiteral(" across the strip (") + span + QStringLiteral(").");
    } else {
        verdict = l.item + QStringLiteral(" has traded once on the ") +
                  (l.buying ? QStringLiteral("buy") : QStringLiteral("sell")) + QStringLiteral(" side · ") +
                  rate + (party.isEmpty() ? QString() : QStringLiteral(", to ") + party) +
                  QStringLiteral(" on ") + date + QLatin1Char('.');
    }
    ComposedAnswer a =
        l.answer(QStringLiteral("Last ") + l.noun + QStringLiteral(" rate · ") + l.item, verdict);
    a.hero = rate;
    // Without a date the unit names the kind of trade instead, so the figure is not followed by a
    // bare "on".
    a.heroUnit = date.isEmpty() ? QStringLiteral("last ") + l.noun : QStringLiteral("on ") + date;
    a.heroValue = l.num("last_rate");
    a.meaning = meaning;
    a.kpis.push_back({QStringLiteral("Last rate"), rate, {}});
    // Depends on the range alone and not on the number of lines, so the tile can appear even where
    // the sentence above says nothing about a range.
    if (range)
        a.kpis.push_back({QStringLiteral("Range"), span, {}});
    a.kpis.push_back({QStringLiteral("Lines shown"), countText(lines), {}});
    return l.shared(std::move(a), "Party", "Value");
}

// Leaves the main figure unset, since one rate over kilograms and pieces would mean nothing; the
// rows per unit carry the answer. If the meta does not name the units, the text says "two units".
ComposedAnswer mixedUnits(const Lens &l)
{
    ComposedAnswer a =
        l.answer(l.item + QStringLiteral(" · mixed units"),
                 l.item + (l.buying ? QStringLiteral(" is bought") : QStringLiteral(" sells")) +
                     QStringLiteral(" in ") + metaText(l.result.meta, "units", QStringLiteral("two units")) +
                     QStringLiteral(" · you can't average a rate across them. Here is the split per "
                                    "unit; pick one to see its trend."));
    a.notes << QStringLiteral("Rates are never averaged across units (E-3).");
    return l.shared(std::move(a), "Unit", "Value");
}

ComposedAnswer rateTrend(const Lens &l)
{
    // Checked before any average is read, because the sentences below assume that one unit applies
    // to the whole window.
    if (l.text("rate_state") == QStringLiteral("mixed_unit"))
        return mixedUnits(l);
    const QString unit = l.text("unit");
    const qint64 months = l.count("months_n");
    const QString latest = _rateUnit(unit, l.num("last_avg"));
    const double drift = l.num("drift_pct");
    QString verdict;
    // The comparison sets three recent months against the three before, so with one or two months
    // the drift is left out of the sentence, and the tiles for it are left out below.
    if (months <= 2) {
        // The plural ending follows the count: 1 gives "Only 1 month", 2 gives "Only 2 months".
        verdict = QStringLiteral("Only ") + countText(months) + QStringLiteral(" month") +
                  sUnlessOne(months) + QStringLiteral(" of ") + l.item + QLatin1Char(' ') + l.noun +
                  QStringLiteral("s in this window · too short to call a trend. Latest month averaged ") +
                  latest + QLatin1Char('.');
    } else if (drift < -2 || drift > 2) {
        // Drift is a percentage with a dead band of 2 either way, and the limits themselves belong
        // to it: 2.4 reads as firming up, -2.4 as drifting down, and 2.0 or -2.0 as steady.
        verdict = QStringLiteral("Your ") + l.item + QLatin1Char(' ') +
                  (l.buying ? QStringLiteral("buying rate") : QStringLiteral("realisation")) +
                  (drift < -2 ? QStringLiteral(" is **drifting down** · ")
                              : QStringLiteral(" is **firming up** · ")) +
                  SqlFmt::money(l.num("recent_avg")) + QStringLiteral(" average these 3 months vs ") +
                  SqlFmt::money(l.num("prior_avg")) + QStringLiteral(" the 3 before.");
    } else {
        verdict = QStringLiteral("Your ") + l.item + QStringLiteral(" rate has held **steady** · around ") +
                  latest + QStringLiteral(" across ") + countText(months) + QStringLiteral(" months.");
    }
    ComposedAnswer a =
        l.answer(l.item + QStringLiteral(" · ") + l.noun + QStringLiteral(" rate trend"), verdict);
    a.hero = latest;
    a.heroUnit = QStringLiteral("latest month");
    a.heroValue = l.num("last_avg");
    // The line appears only when a month is named; a null cell means that no month stood out.
    if (!cell(l.result.meta, QStringLiteral("volatile_month")).is_null())
        a.meaning << l.text("volatile_month") +
                         QStringLiteral(
                             " sat more than 20% off the average · worth a look at what moved that month.");
    a.kpis.push_back({QStringLiteral("Latest month"), latest, {}});
    if (months > 2) {
        a.kpis.push_back({QStringLiteral("Recent 3-mo"), _rateUnit(unit, l.num("recent_avg")), {}});
        // A plus sign is added by hand for zero and above, while a negative number brings its own
        // minus: 2.4 shows as "+2.4%" and -2.4 as "-2.4%".
        a.kpis.push_back({QStringLiteral("Drift"),
                          (drift >= 0 ? QStringLiteral("+") : QString()) + fixed_point::toFixed(drift, 1) +
                              QLatin1Char('%'),
                          {}});
    }
    a.kpis.push_back({QStringLiteral("Months"), countText(months), {}});
    return l.shared(std::move(a), "Month", "Value");
}

// Appended to both views that compare buying with selling, so that their figures are not read as a
// stock valuation.
const QString kIndicative =
    QStringLiteral("Indicative · average-rate compare, not FIFO valuation · mixed-unit items skipped.");

// Compares selling with buying rates item by item. The order of the cases matters: no pairs, then
// none below, then some below.
ComposedAnswer belowBuy(const Lens &l)
{
    const qint64 below = l.count("below_count"), thin = l.count("thin_count");
    const qint64 oneSided = l.count("one_sided"), paired = l.count("paired");
    const QString worst = l.text("worst_item");
    QString verdict, hero;
    std::optional<double> value;
    // Comes first because below is also zero when nothing could be matched, and the next case
    // would then claim that every matched item sells above its buying rate.
    if (paired == 0) {
        verdict = QStringLiteral(
            "No item has both a buy and a sell entry this period · there is nothing to compare on "
            "rate.");
        hero = QStringLiteral("—");
    } else if (below <= 0) {
        // Items on a thin spread are still above the buying rate, so they soften the good news
        // without changing the count of 0. The verb follows the number: "1 item runs", "3 items
        // run".
        verdict = thin <= 0 ? QStringLiteral("Every matched item sells above its buying rate.")
                            : QStringLiteral("Nothing sells below your buying rate, but ") + countText(thin) +
                                  QStringLiteral(" item") + sUnlessOne(thin) + QStringLiteral(" run") +
                                  (thin == 1 ? QStringLiteral("s") : QString()) +
                                  QStringLiteral(" on a thin spread · worth watching.");
        hero = QStringLiteral("0");
    } else {
        const QString worstUnit = l.text("worst_unit").trimmed();
        // The worst item is an optional tail: without its name the whole clause is dropped, and
        // without its unit only the slash and unit are. The bold markers close before the sales
        // value, so the count stands out.
        verdict = QStringLiteral("**") + countText(below) + QStringLiteral(" item") + sUnlessOne(below) +
                  (below == 1 ? QStringLiteral(" is") : QStringLiteral(" are")) +
                  QStringLiteral(" selling below your buying rate** · ") +
                  SqlFmt::moneyAbbr(l.num("below_value")) + QStringLiteral(" of such sales") +
                  (worst.isEmpty() ? QString()
                                   : QStringLiteral("; ") + worst + QStringLiteral(" is worst at ") +
                                         SqlFmt::money(l.num("worst_under")) +
                                         (worstUnit.isEmpty() ? QString() : QLatin1Char('/') + worstUnit) +
                                         QStringLiteral(" under")) +
                  QLatin1Char('.');
        hero = countText(below);
        // Set only in this case. With nothing matched or nothing below, heroValue stays empty
        // although hero shows a dash or "0".
        value = double(below);
    }
    ComposedAnswer a = l.answer(
        QStringLiteral("Sell vs buy · ") + countText(paired) + QStringLiteral(" matched items"), verdict);
    a.hero = hero;
    a.heroValue = value;
    // Tests the pairs and not the count below, so "0 items below buy rate" is kept apart from
    // having nothing to compare.
    a.heroUnit = paired != 0 ? QStringLiteral("item") + sUnlessOne(below) + QStringLiteral(" below buy rate")
                             : QStringLiteral("nothing to compare");
    if (oneSided > 0)
        a.meaning << countText(oneSided) + QStringLiteral(" item") + sUnlessOne(oneSided) +
                         QStringLiteral(
                             " skipped · only one side traded (bought-not-sold or sold-not-bought).");
    a.kpis = {{QStringLiteral("Below buy"), countText(below), {}},
              {QStringLiteral("Thin spread"), countText(thin), {}},
              {QStringLiteral("Healthy"), countText(l.count("healthy_count")), {}}};
    a.notes << kIndicative;
    return l.shared(std::move(a), "Item", "Qty Sold");
}

// Ranks items by what they earn between buying and selling. The ranked flag records whether there
// is a top item worth showing as the figure.
ComposedAnswer spreadRank(const Lens &l)
{
    const qint64 items = l.count("item_count"), negatives = l.count("neg_count");
    const QString s = sUnlessOne(items);
    const QString top = l.text("top_item"), topUnit = l.text("top_unit").trimmed();
    const QString perUnit = SqlFmt::money(l.num("top_perunit"));
    const double spread = l.num("top_spread");
    const QString signedSpread = _rateSignedRs(spread);
    // A spread of exactly zero counts as earning, so the wording changes only for a real loss.
    const bool earning = spread >= 0;
    QString verdict;
    bool ranked = true;
    if (items == 0) {
        verdict = QStringLiteral("No item has both a buy and a sell entry to earn a spread on.");
        // Switches the figure to a dash below, so that the top spread is not presented as a result
        // where there is none to rank.
        ranked = false;
    } else if (metaFlag(l.result.meta, "all_zero")) {
        // Has to follow the empty case, since it speaks of items that trade on both sides, and
        // precede the ranked ones, which would praise a spread of zero.
        verdict = countText(items) + QStringLiteral(" item") + s +
                  QStringLiteral(" trade on both sides, but none clears a measurable spread this period.");
        ranked = false;
    } else if (items == 1) {
        // A lone item cannot be the widest of several, so the sentence says what it does: at a
        // spread of -1200 it "loses" and sits "under" the buying rate, at 1200 it "earns" and sits
        // "over" it.
        verdict = top + QStringLiteral(" is the only item you both buy and sell · it ") +
                  (earning ? QStringLiteral("earns") : QStringLiteral("loses")) + QLatin1Char(' ') +
                  signedSpread + QStringLiteral(" (") + perUnit + QLatin1Char('/') + topUnit +
                  QLatin1Char(' ') + (earning ? QStringLiteral("over") : QStringLiteral("under")) +
                  QStringLiteral(" buy).");
    } else {
        verdict = QStringLiteral("**") + top + QStringLiteral(" earns you the widest spread** · ") +
                  signedSpread + QStringLiteral(" on ") + SqlFmt::count(l.num("top_qty")) + QLatin1Char(' ') +
                  topUnit + QStringLiteral(" (") + perUnit + QLatin1Char('/') + topUnit +
                  QStringLiteral(" over buy).");
        // Items at a loss are mentioned here with a pointer to the view that lists them; the verb
        // follows the count.
        if (negatives > 0)
            verdict += QLatin1Char(' ') + countText(negatives) + QStringLiteral(" item") +
                       sUnlessOne(negatives) +
                       (negatives == 1 ? QStringLiteral(" is") : QStringLiteral(" are")) +
                       QStringLiteral(" underwater · see 'Items selling below buying rate'.");
    }
    ComposedAnswer a =
        l.answer(countText(items) + QStringLiteral(" item") + s + QStringLiteral(" · spread ₹"), verdict);
    if (ranked) {
        a.hero = signedSpread;
        a.heroUnit = earning ? QStringLiteral("widest spread") : QStringLiteral("top (underwater)");
        a.heroValue = spread;
    } else {
        a.hero = QStringLiteral("—");
        a.heroUnit = QStringLiteral("nothing to compare");
    }
    // The name can be missing when nothing was ranked, and an empty tile would say nothing.
    if (!top.isEmpty())
        a.kpis.push_back({QStringLiteral("Widest"), top, {}});
    a.kpis.push_back({QStringLiteral("Net spread"), _rateSignedRs(l.num("total_spread")), {}});
    if (negatives > 0)
        a.kpis.push_back({QStringLiteral("Underwater"), countText(negatives), {}});
    a.notes << kIndicative;
    return l.shared(std::move(a), "Item", "Spread ₹");
}

// Describes the individual bill lines. The average rate leads when they share one unit, the total
// value otherwise.
ComposedAnswer allLines(const Lens &l)
{
    const qint64 lines = l.count("lines_n");
    // Value and quantity are shown as magnitudes, so the sign a side of the books carries does not
    // reach the text.
    const double value = std::fabs(l.num("lines_value")), qty = std::fabs(l.num("lines_qty"));
    const QString unit = l.text("lines_unit").trimmed();
    const bool single = metaFlag(l.result.meta, "single_unit");
    const Json &monthCell = cell(l.result.meta, QStringLiteral("lines_month"));
    // The month carries its own trailing blank, so it can be dropped into a sentence or left out
    // without a separate check for spacing.
    const QString month = monthCell.is_null() ? QString() : valueText(monthCell) + QLatin1Char(' ');
    const QString avg = _rateUnit(unit, l.num("lines_avg"));
    // The blank before each comma is how these sentences are written.
    QString verdict;
    // Tested before the unit: up to three lines are short enough to read in full, so the sentence
    // quotes no average. The figure and tiles below still follow the unit.
    if (lines <= 3)
        verdict = QStringLiteral("Just ") + countText(lines) + QLatin1Char(' ') + l.noun +
                  QStringLiteral(" line") + sUnlessOne(lines) + QStringLiteral(" of ") + l.item +
                  QLatin1Char(' ') + (month.isEmpty() ? QString() : QStringLiteral("in ") + month) +
                  QStringLiteral(", listed in full.");
    else if (single)
        verdict = countText(lines) + QLatin1Char(' ') + l.noun + QStringLiteral(" lines of ") + l.item +
                  QLatin1Char(' ') + month + QStringLiteral(", ") + SqlFmt::moneyAbbr(value) +
                  QStringLiteral(" over ") + SqlFmt::count(qty) + QLatin1Char(' ') + unit +
                  QStringLiteral(", averaging ") + SqlFmt::money(l.num("lines_avg")) + QLatin1Char('.');
    else
        verdict = countText(lines) + QLatin1Char(' ') + l.noun + QStringLiteral(" lines of ") + l.item +
                  QLatin1Char(' ') + month + QStringLiteral(", ") + SqlFmt::moneyAbbr(value) +
                  QStringLiteral(" in all (mixed units, so no single average rate).");
    ComposedAnswer a = l.answer(l.item + QStringLiteral(" · ") + l.noun + QStringLiteral(" lines"), verdict);
    if (single) {
        a.hero = avg;
        a.heroUnit = QStringLiteral("average rate");
        a.heroValue = l.num("lines_avg");
    } else {
        a.hero = SqlFmt::moneyAbbr(value);
        a.heroUnit = QStringLiteral("total value");
        a.heroValue = value;
    }
    a.kpis.push_back({QStringLiteral("Lines"), countText(lines), {}});
    // Quantities in different units cannot be added up meaningfully, so this tile and the average
    // need a single unit.
    if (single)
        a.kpis.push_back({QStringLiteral("Qty"), SqlFmt::count(qty) + QLatin1Char(' ') + unit, {}});
    a.kpis.push_back({QStringLiteral("Value"), SqlFmt::money(value), {}});
    if (single)
        a.kpis.push_back({QStringLiteral("Avg rate"), avg, {}});
    return l.shared(std::move(a), "Party", "Value");
}

// The fallback for a view name that is not in the table: it states the row count, or 0 if the rows
// are not an array.
ComposedAnswer rowsOnly(const Lens &l)
{
    const QString rows = countText(l.result.rows.is_array() ? qint64(l.result.rows.size()) : 0);
    return l.answer(rows + QStringLiteral(" rows"),
                    QStringLiteral("Rate & margin · ") + rows + QStringLiteral(" rows."));
}

struct View
{
    const char *name;
    ComposedAnswer (*compose)(const Lens &);
};

// Maps the view name from the meta or the binds to its composer. A new view needs a function with
// this signature and a row here; names must stay distinct, because the first match wins.
const View kViews[] = {{"last_rate", lastRate},
                       {"rate_trend", rateTrend},
                       {"below_buy", belowBuy},
                       {"spread_rank", spreadRank},
                       {"lines", allLines}};

} // namespace rate_lens_impl

// Writes an amount per unit, so "kg" adds "/kg". A blank unit adds no slash and leaves the plain
// amount.
QString _rateUnit(const QString &unit, double amount)
{
    const QString u = unit.trimmed();
    return SqlFmt::money(amount) + (u.isEmpty() ? QString() : QLatin1Char('/') + u);
}

// Puts the typographic minus in front and formats the magnitude, so the sign appears once and
// looks the same whatever the formatter does with negatives. Zero gets no sign.
QString _rateSignedRs(double amount)
{
    return (amount < 0 ? QStringLiteral("\u2212") : QString()) + SqlFmt::moneyAbbr(std::fabs(amount));
}

// Strips the method, recommendation and position that this kind of answer does not show, then
// builds the share text from the headline, which must therefore be set before the call.
ComposedAnswer _rateWithShare(ComposedAnswer answer, const AskZuvoResult &result, const ComposeContext &ctx,
                              const QString &labelColumn, const QString &valueColumn)
{
    answer.method.clear();
    clearReco(answer);
    answer.position = Json::object();
    // The emptiness test has to come before front(), which must not be called on an empty array.
    // Only the first row is checked for the column; if it is absent the share text is left empty.
    const bool labelled =
        result.rows.is_array() && !result.rows.empty() && hasKey(result.rows.front(), labelColumn);
    answer.shareText =
        labelled ? _shareText(ctx, answer.headline, labelColumn, result.rows, valueColumn) : QString();
    return answer;
}

ComposedAnswer _rateLensShape(const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                              const ComposeContext &ctx, QStringList caveats)
{
    using namespace rate_lens_impl;
    const Json &meta = result.meta;
    // The result's meta has the first say, then the decoded question's binds, then the default:
    // with neither key present the view is "last_rate" and the side below is "sales".
    const QString view =
        metaText(meta, "rate_view", metaText(decoded.binds, "_rate_view", QStringLiteral("last_rate")));
    // Only the exact word "purchase" means buying; any other value is treated as selling.
    const bool buying =
        metaText(meta, "rate_side", metaText(decoded.binds, "_rate_side", QStringLiteral("sales"))) ==
        QStringLiteral("purchase");
    // Filled by position, so the order here must follow the member order of Lens.
    const Lens lens{result,
                    ctx,
                    caveats,
                    buying,
                    buying ? QStringLiteral("purchase") : QStringLiteral("sale"),
                    metaText(meta, "rate_item")};
    // Comes before the table lookup because each view would otherwise try to word rates that do
    // not exist.
    if (metaText(meta, "rate_state") == QStringLiteral("no_txn"))
        return nothingTraded(lens);
    for (const View &v : kViews)
        if (view == QString::fromUtf8(v.name))
            return v.compose(lens);
    return rowsOnly(lens);
}

} // namespace zuvo
