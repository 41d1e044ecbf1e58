/*
 * Answers the on-account question in one of two shapes: the reconcile worksheet when the "party"
 * bind holds text, otherwise a short list of parties built from the "onacc_rows" metadata.
 * openWorksheet leads from the list to the worksheet by setting that same bind in the follow-up
 * question. The wording for suppliers or customers hangs on the "_ageing_side" bind, which
 * openWorksheet carries along with the other binds, so the worksheet speaks of the same side as
 * the list.
 */
#include "screens/ask/bodies/rav_oze_on_account_body.h"

#include "rav_oze/renderer/rav_oze_renderer.h"
#include "reports/sql_fmt.h"
#include "screens/ask/bodies/rav_oze_reconcile_worksheet.h"
#include "screens/ask/rav_oze_answer_ageing.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"

#include <QVariantList>
#include <cmath>

namespace zuvo {

namespace on_account_body_impl {

// A row that is no object, or that lacks the key, is read as a null Json, so one odd row does not
// stop the list.
double num(const Json &row, const char *key)
{
    return RavOzeScreenReaders::_numOf(row.is_object() ? row.value(key, Json()) : Json());
}

QVariantMap figure(const QString &label, const QString &value, bool none = false)
{
    return {
        {QStringLiteral("label"), label}, {QStringLiteral("value"), value}, {QStringLiteral("none"), none}};
}

} // namespace on_account_body_impl

bool RavOzeOnAccountBody::payables(const RavOzeBodyInputs &in)
{
    return in.bind("_ageing_side") == QLatin1String("payables");
}

std::optional<RavOzeCustomBody> RavOzeOnAccountBody::_onAccountBody(const RavOzeBodyInputs &in)
{
    // Trimmed, so a party bind of nothing but spaces still gives the list.
    if (!in.bind("party").trimmed().isEmpty())
        return RavOzeReconcileWorksheet::_reconcileWorksheet(in);
    return _onAccountPartyList(in);
}

std::optional<RavOzeCustomBody> RavOzeOnAccountBody::_onAccountPartyList(const RavOzeBodyInputs &in)
{
    using namespace on_account_body_impl;
    const Json &meta = in.result.meta;
    if (!meta.is_object() || !meta.contains("onacc_rows") || !meta.at("onacc_rows").is_array() ||
        meta.at("onacc_rows").empty())
        return std::nullopt;
    // Nothing is sorted here: the positions, the cut after kShown and the "Most unmatched first"
    // note all rely on the order in which the rows arrive.
    const Json &rows = meta.at("onacc_rows");
    const bool suppliers = payables(in);
    const QString noun = suppliers ? QStringLiteral("suppliers") : QStringLiteral("customers");
    const int n = int(rows.size());
    const bool all = in.fields && in.fields->_onAccountShowAll;
    // With 12 parties 5 are shown, with 3 all 3; once the show-all flag is set the cut is gone,
    // and with it the footer and button.
    const int shown = all ? n : std::min(n, kShown);

    QVariantList entries;
    for (int i = 0; i < shown; ++i) {
        const Json &row = rows.at(i);
        const double open = num(row, "open_with_untracked");
        const double unset = num(row, "money_unset");
        // Amounts of 0.005 or less count as nothing: an open amount of 0.004 reads "None open"
        // with the none flag set, and unset money of that size becomes a dash.
        entries.push_back(QVariantMap{
            {QStringLiteral("position"), i + 1},
            {QStringLiteral("party"), RavOzeAnswerAgeing::bindText(row, "party")},
            {QStringLiteral("open"),
             open > 0.005 ? figure(QStringLiteral("OPEN BILLS"), SqlFmt::moneyAbbr(open))
                          : figure(QStringLiteral("OPEN BILLS"), QStringLiteral("None open"), true)},
            {QStringLiteral("unset"),
             figure(suppliers ? QStringLiteral("PAID, NOT SET") : QStringLiteral("RECEIVED, NOT SET"),
                    unset > 0.005 ? SqlFmt::moneyAbbr(unset) : QStringLiteral("—"))}});
    }
    QString footer, button;
    if (!all && shown < n) {
        // Adds up "unmatched" over the rows left out only. With 12 parties and 5 shown, the footer
        // speaks of 7 more.
        double hidden = 0;
        for (int i = shown; i < n; ++i)
            hidden += num(rows.at(i), "unmatched");
        footer = QStringLiteral("Top %1 shown · %2 more add up to %3 to reconcile")
                     .arg(shown)
                     .arg(n - shown)
                     .arg(SqlFmt::moneyAbbr(hidden));
        button = QStringLiteral("Show all %1 %2").arg(n).arg(noun);
    }
    return RavOzeCustomBody{
        QStringLiteral("RavOzeOnAccountList"),
        {{QStringLiteral("title"), QStringLiteral("%1 %2").arg(n).arg(noun)},
         {QStringLiteral("note"), QStringLiteral("Most unmatched first")},
         {QStringLiteral("explanation"),
          suppliers
              ? QStringLiteral("For each supplier: bills still open, and money paid that hasn't been set "
                               "against them. Tap to reconcile.")
              : QStringLiteral("For each customer: bills still open, and money received that hasn't been "
                               "set against them. Tap to reconcile.")},
         {QStringLiteral("entries"), entries},
         {QStringLiteral("footer"), footer},
         {QStringLiteral("button"), button}}};
}

RavOzeFollowUp RavOzeOnAccountBody::openWorksheet(const RavOzeBodyInputs &in, const QString &party)
{
    const QString title = party + QStringLiteral(" · reconcile");
    // Works on a copy, since the inputs are const, and starts from an empty object when there are
    // no binds, because a key can only be set on an object.
    Json binds = in.effective.binds.is_object() ? in.effective.binds : Json::object();
    binds["party"] = party.toStdString();
    AskZuvoBuiltinSpec spec;
    spec.reportKey = QStringLiteral("party_ageing_outstanding");
    spec.entityKey = QStringLiteral("party");
    spec.fromDate = in.fromYmd;
    spec.toDate = in.toYmd;
    spec.title = title;
    return {title, in.effective.copyWith({.binds = std::move(binds), .builtin = std::move(spec)})};
}

} // namespace zuvo
