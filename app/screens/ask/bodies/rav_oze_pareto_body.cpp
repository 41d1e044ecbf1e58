/*
 * Builds the concentration answer from two sources: the headline figures k, n, total, topk and
 * share come ready-made from the answer's position block, while the ranked rows come from the
 * parties in the view. _paretoConcentrationBody joins them into one model of texts, colours and
 * bar sizes, and paretoBody wraps that model for the screen. The payables side picks both the
 * wording and the colour family, so the two stay in step.
 */
#include "screens/ask/bodies/rav_oze_pareto_body.h"

#include "rav_oze/renderer/rav_oze_age_band_rules.h"
#include "rav_oze/renderer/rav_oze_renderer.h"
#include "rav_oze/theme/onb_theme.h"
#include "reports/sql_fmt.h"
#include "screens/ask/bodies/rav_oze_ageing_density.h"
#include "screens/ask/bodies/rav_oze_body_rows.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

using Bands = RavOzeAgeBandRules;
using Rows = RavOzeBodyRows;

// A figure absent from the block counts as 0, so a partly filled position still gives a body.
double paretoNumber(const Json &block, const char *key)
{
    const auto it = block.find(key);
    return it != block.end() ? RavOzeScreenReaders::_numOf(*it) : 0.0;
}

// The phrases are cut to fit the sentences put together in _paretoConcentrationBody, so a change
// to one has to be read in each sentence that uses it.
struct ParetoWords
{
    RavOzeFamily family;
    QString plural, singular, sharePhrase, wholePhrase, verb, verbDone;
};

ParetoWords wordsFor(bool payables)
{
    if (payables)
        return {RavOzeFamily::expense,      QStringLiteral("suppliers"),
                QStringLiteral("supplier"), QStringLiteral("of what you owe"),
                QStringLiteral("you owe"),  QStringLiteral("Settle"),
                QStringLiteral("settled")};
    return {RavOzeFamily::income,          QStringLiteral("customers"),
            QStringLiteral("customer"),    QStringLiteral("of what you're owed"),
            QStringLiteral("owed to you"), QStringLiteral("Chase"),
            QStringLiteral("chased")};
}

} // namespace

QVariantMap RavOzeParetoBody::_paretoConcentrationBody(const RavOzeBodyInputs &in)
{
    // The conditional yields a temporary in either case, a copy of the position or an empty
    // object; binding it to a const reference keeps it alive to the end of the method.
    const Json &p = in.answer.position.is_object() ? in.answer.position : Json::object();
    const qint64 k = std::llround(paretoNumber(p, "k")), n = std::llround(paretoNumber(p, "n"));
    const double total = paretoNumber(p, "total"), topk = paretoNumber(p, "topk"),
                 share = paretoNumber(p, "share");
    // The limits keep rounding in the figures from giving a negative remainder: a share of 100.2
    // leaves 0, not -0.2.
    const double rest = std::max(0.0, total - topk), restShare = std::clamp(100 - share, 0.0, 100.0);
    const ParetoWords w = wordsFor(Rows::payables(in));
    const QString column = RavOzeScreenReaders::_ageingOutCol(in.result);
    const std::vector<Json> parties = RavOzeAgeingDensity::_ageingPartyRows(in.viewRows);
    // Counts the parties in the view, whereas n is the answer's own figure. The sentences about
    // "the other" parties use n - k; the rows and the button use this count.
    const int count = int(parties.size());
    // Taken from the first row, so the bars depend on the parties coming biggest first; a larger
    // one further down would be capped at a full bar.
    const double biggest = parties.empty() ? 0.0 : Bands::amountOf(parties.front(), column);
    const bool all = in.fields && in.fields->_paretoShowAll;
    // Holding k between 0 and count keeps the loop inside the party rows even when the answer's k
    // exceeds them.
    const int shown = all ? count : int(std::clamp<qint64>(k, 0, count));
    const QString kText = QString::number(k), others = QString::number(n - k);

    QVariantList rows;
    for (int i = 0; i < shown; ++i) {
        const Json &row = parties[std::size_t(i)];
        const double amount = Bands::amountOf(row, column);
        // With a biggest of 500, an amount of 125 fills 0.25 of the bar, while 5 would fill 0.01
        // and is raised to kMinBar. The share is measured against the total instead, and reads as
        // 0 when the total is 0.005 or less.
        rows.append(QVariantMap{
            {QStringLiteral("rank"), i + 1},
            {QStringLiteral("party"), Rows::text(row, "Party")},
            {QStringLiteral("amount"), SqlFmt::moneyAbbr(amount)},
            {QStringLiteral("fill"), biggest > 0 ? std::clamp(amount / biggest, kMinBar, 1.0) : kMinBar},
            {QStringLiteral("color"), OnbTheme::shade(w.family, i, count).name()},
            {QStringLiteral("share"), SqlFmt::pct(total > 0.005 ? amount / total * 100 : 0.0)},
            {QStringLiteral("phrase"), w.sharePhrase}});
    }
    // The two bar parts are whole-number weights in tenths of a percent: a share of 72.4 gives 724
    // and 276. A part of 0.5 percent or less gets weight 0, though its text still names the
    // percentage.
    const QVariantMap split{
        {QStringLiteral("top"), share > 0.5 ? std::llround(share * 10) : 0},
        {QStringLiteral("rest"), restShare > 0.5 ? std::llround(restShare * 10) : 0},
        {QStringLiteral("topColor"), OnbTheme::base(w.family).name()},
        {QStringLiteral("restColor"), OnbTheme::shade(w.family, 4, 5).name()},
        {QStringLiteral("left"), QStringLiteral("Top ") + kText + QLatin1Char(' ') + w.plural +
                                     QStringLiteral(" · ") + SqlFmt::pct(share)},
        {QStringLiteral("right"),
         QStringLiteral("The other ") + others + QStringLiteral(" · ") + SqlFmt::pct(restShare)}};
    // The button counts rows of the view: k = 3 of 11 parties offers "Show the other 8". It is
    // blank once all are shown or when k already covers them.
    return {{QStringLiteral("split"), split},
            {QStringLiteral("heading"), QStringLiteral("Your top ") + kText},
            {QStringLiteral("note"), QStringLiteral("Biggest first")},
            {QStringLiteral("explain"),
             QStringLiteral("The bar sizes each ") + w.singular +
                 QStringLiteral(" against the biggest. The number is their share of the total.")},
            {QStringLiteral("rows"), rows},
            {QStringLiteral("summary"), QStringLiteral("These ") + kText + QLatin1Char(' ') + w.plural +
                                            QStringLiteral(" = ") + SqlFmt::pct(share) +
                                            QStringLiteral(" of everything ") + w.wholePhrase},
            {QStringLiteral("detail"),
             QStringLiteral("That's ") + SqlFmt::moneyAbbr(topk) + QStringLiteral(" of ") +
                 SqlFmt::moneyAbbr(total) + QStringLiteral(". The other ") + others + QLatin1Char(' ') +
                 w.plural + QStringLiteral(" share the remaining ") + SqlFmt::moneyAbbr(rest) +
                 QStringLiteral(". ") + w.verb + QStringLiteral(" these ") + kText +
                 QStringLiteral(" and you've ") + w.verbDone + QStringLiteral(" almost all of it.")},
            {QStringLiteral("button"), !all && k < count
                                           ? QStringLiteral("Show the other ") + QString::number(count - k) +
                                                 QLatin1Char(' ') + w.plural
                                           : QString()}};
}

std::optional<RavOzeCustomBody> RavOzeParetoBody::paretoBody(const RavOzeBodyInputs &in)
{
    return RavOzeCustomBody{QStringLiteral("RavOzeParetoBody"), _paretoConcentrationBody(in)};
}

} // namespace zuvo
