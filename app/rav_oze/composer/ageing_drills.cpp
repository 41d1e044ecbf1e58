/*
 * Builds follow-up requests for built-in reports out of binds, a report key, a scope and a title.
 * The two ageing drills start from new binds, while the item-sales drill copies those of the
 * question it came from.
 */
#include "rav_oze/composer/ageing_drills.h"

namespace zuvo {

namespace {

// A fresh question of a built-in report: the plain table view, no entities, no dates.
AskZuvoDecoded builtinDrill(Json binds, const QString &reportKey, const QString &scope, const QString &title)
{
    AskZuvoDecoded drill;
    drill.kind = AskZuvoKind::builtin;
    drill.binds = std::move(binds);
    drill.builtin.reportKey = reportKey;
    drill.builtin.entityKey = scope;
    drill.builtin.title = title;
    return drill;
}

std::string sideText(bool receivables)
{
    return receivables ? "receivables" : "payables";
}

} // namespace

AskZuvoDecoded overNinetyCallListDrill(bool receivables, const QString &title)
{
    // The "over" rule with 90 days is what `_ageing` sends to the call list when the rows have
    // party-list columns.
    const Json binds = {{"_ageing_side", sideText(receivables)},
                        {"_ageing_detail", "party"},
                        {"_ageing_rule", "over"},
                        {"_ageing_days", 90}};
    return builtinDrill(binds, QStringLiteral("party_ageing_outstanding"), {}, title);
}

AskZuvoDecoded otherSideDrill(bool receivables)
{
    // The side is flipped here, so callers pass the side they are on. No rule is set, so the list
    // isn't cut by age.
    const Json binds = {{"_ageing_side", sideText(!receivables)}, {"_ageing_detail", "party"}};
    return builtinDrill(binds, QStringLiteral("party_ageing_outstanding"), {}, {});
}

AskZuvoDecoded partyItemSalesDrill(const AskZuvoDecoded &decoded, const QString &party)
{
    // Binds that aren't an object are replaced by an empty one.
    const Json binds = decoded.binds.is_object() ? decoded.binds : Json::object();
    return builtinDrill(binds, QStringLiteral("party_item_sales"), QStringLiteral("party"),
                        party + QStringLiteral(" · items bought"));
}

} // namespace zuvo
