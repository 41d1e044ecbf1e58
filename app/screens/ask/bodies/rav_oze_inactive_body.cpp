/*
 * Lists the customers who bought last year and not this year, cut short until the screen asks for
 * all of them. Result rows without the totals are joined by party name to the item profiles in the
 * meta, and each pair becomes one entry. While the list is cut, a footer sums up what is hidden
 * and a button offers the rest.
 */
#include "screens/ask/bodies/rav_oze_inactive_body.h"

#include "rav_oze/renderer/rav_oze_renderer.h"
#include "rav_oze/theme/onb_theme.h"
#include "reports/sql_fmt.h"
#include "screens/ask/rav_oze_answer_ageing.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"

#include <QVariantList>
#include <cmath>

namespace zuvo {

// Returns no value for another report, for the "detail" view, which the register rule draws, or
// when the question already names a party, so that the page goes on to its next rule.
std::optional<RavOzeCustomBody> RavOzeInactiveBody::_inactiveRevBList(const RavOzeBodyInputs &in)
{
    if (in.reportKey != QLatin1String("inactive_customers") ||
        in.meta("pr_view") == QLatin1String("detail") || !in.bind("party").trimmed().isEmpty())
        return std::nullopt;
    // Holds pointers into the result's rows, not copies; they are used only within this call,
    // while the result stays unchanged. Total rows are dropped here so they count neither as
    // customers nor in the hidden sum.
    std::vector<const Json *> rows;
    if (in.result.rows.is_array())
        for (const Json &row : in.result.rows)
            if (!RavOzeAnswerRunState::_isTotalRow(row.value("Party", Json())))
                rows.push_back(&row);
    const int n = int(rows.size());
    if (n == 0)
        return std::nullopt;
    const Json &meta = in.result.meta;
    // A missing or wrongly typed profile block becomes an empty object, so the lookups below need
    // no further test and the entries simply lack an item.
    const Json profiles =
        meta.is_object() && meta.contains("inactive_profiles") && meta.at("inactive_profiles").is_object()
            ? meta.at("inactive_profiles")
            : Json::object();
    // Without the screen's fields the list stays in its short form.
    const bool all = in.fields && in.fields->_inactiveShowAll;
    const int shown = all ? n : std::min(n, kShown);
    // The size of last year's sales without its sign, so sales stored as negative numbers show as
    // positive and add up in the footer.
    auto value = [](const Json &row) {
        return std::abs(RavOzeScreenReaders::_numOf(row.value("Last FY Sales", Json())));
    };

    QVariantList entries;
    // Nothing here sorts: the entries keep the result's order, and the "Sorted by last year's
    // value" text relies on it.
    for (int i = 0; i < shown; ++i) {
        const Json &row = *rows[std::size_t(i)];
        const QString party = RavOzeAnswerAgeing::bindText(row, "Party");
        const std::string key = party.toStdString();
        QString item, items;
        // The join is by the exact party text; a name spelt differently in the profiles gets no
        // item.
        if (profiles.contains(key) && profiles.at(key).is_object()) {
            const Json &p = profiles.at(key);
            // The number serves only to choose between "item" and "items"; the count shown is the
            // profile's own text. Even with an empty count `items` is not empty, which is why it
            // can mark below that a profile was found.
            const double count = RavOzeScreenReaders::_numOf(p.value("items", Json()));
            item = RavOzeAnswerAgeing::bindText(p, "item");
            items = QStringLiteral(" · %1 %2")
                        .arg(RavOzeAnswerAgeing::bindText(p, "items"))
                        .arg(count == 1 ? QStringLiteral("item") : QStringLiteral("items"));
        }
        const QString last = RavOzeAnswerAgeing::bindText(row, "Last Sale");
        entries.push_back(
            QVariantMap{{QStringLiteral("position"), i + 1},
                        {QStringLiteral("party"), party},
                        {QStringLiteral("profile"), !items.isEmpty()},
                        {QStringLiteral("item"), item},
                        {QStringLiteral("items"), items},
                        {QStringLiteral("amount"), SqlFmt::moneyAbbr(value(row))},
                        {QStringLiteral("last"),
                         last.isEmpty() ? QStringLiteral("—") : QStringLiteral("last order ") + last}});
    }
    QString footer, button;
    // With 25 customers and 10 shown, the footer reads "Showing 10 of 25", then the summed value
    // of rows 11 to 25 "in 15 more", and the button "Show all 25". When nothing is hidden both
    // texts stay empty.
    if (!all && shown < n) {
        double hidden = 0;
        for (int i = shown; i < n; ++i)
            hidden += value(*rows[std::size_t(i)]);
        footer = QStringLiteral("Showing %1 of %2 · %3 in %4 more")
                     .arg(shown)
                     .arg(n)
                     .arg(SqlFmt::moneyAbbr(hidden))
                     .arg(n - shown);
        button = QStringLiteral("Show all %1").arg(n);
    }
    return RavOzeCustomBody{
        QStringLiteral("RavOzeInactiveBody"),
        {{QStringLiteral("title"), QStringLiteral("Bought last FY, silent this FY")},
         {QStringLiteral("note"), QStringLiteral("By value")},
         {QStringLiteral("explanation"),
          QStringLiteral("Sorted by last year's value. Tap a customer for their order history.")},
         {QStringLiteral("tappable"), in.partyTap},
         {QStringLiteral("itemColor"), OnbTheme::base(RavOzeFamily::stock).name()},
         {QStringLiteral("entries"), entries},
         {QStringLiteral("footer"), footer},
         {QStringLiteral("button"), button}}};
}

} // namespace zuvo
