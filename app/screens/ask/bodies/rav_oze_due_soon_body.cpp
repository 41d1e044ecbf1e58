/*
 * Builds the list of bills that fall due soon. `dueSoonBody` decides from the question's binds and
 * the first result row whether the answer is such a list, and `_dueSoonB3Body` then turns the open
 * rows of the chosen view into texts, sorted by time left. Ages count up past the due date, so a
 * bill still to fall due has a negative age, and both the sort and `dueIn` depend on that sign.
 */
#include "screens/ask/bodies/rav_oze_due_soon_body.h"

#include "rav_oze/renderer/rav_oze_age_band_rules.h"
#include "rav_oze/renderer/rav_oze_renderer.h"
#include "reports/sql_fmt.h"
#include "screens/ask/bodies/rav_oze_body_rows.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

using Rows = RavOzeBodyRows;
using Bands = RavOzeAgeBandRules;

} // namespace

// The days left are the age with its sign turned: −3 gives "3 days" and near, −2.5 rounds to 3 as
// well, and −4 gives "4 days" and not near. Zero or a positive age reads "today" and is near.
std::pair<QString, bool> RavOzeDueSoonBody::dueIn(double ageDays)
{
    const qint64 d = std::llround(-ageDays); // halves away from zero
    return {d > 0 ? Rows::count(d, QStringLiteral("day"), QStringLiteral("days")) : QStringLiteral("today"),
            d <= kSoon};
}

QVariantMap RavOzeDueSoonBody::_dueSoonB3Body(const RavOzeBodyInputs &in)
{
    // One column name serves both the choice of open rows and the amounts, so the list and its
    // total speak of the same money.
    const QString column = RavOzeScreenReaders::_ageingOutCol(in.result);
    std::vector<Json> bills = Rows::openRows(in.viewRows, column);
    // With no open bill the model is an empty map, without title or closing line.
    if (bills.empty())
        return {};
    // The higher age comes first, which for negative ages means the sooner date: −1 goes before
    // −5. The sort is stable, so bills of equal age keep the order of the view's rows.
    std::stable_sort(bills.begin(), bills.end(),
                     [](const Json &a, const Json &b) { return Bands::ageOf(a) > Bands::ageOf(b); });
    double total = 0;
    QVariantList rows;
    for (const Json &row : bills) {
        const double amount = Bands::amountOf(row, column);
        // The raw amounts are added and formatted once at the end, so rounding in the row texts
        // doesn't build up in the total.
        total += amount;
        // A missing party shows a dash and makes the row not tappable, since there would be no
        // name to open.
        const QString party = Rows::text(row, "Party"), no = Rows::text(row, "Bill No.");
        const auto [due, near] = dueIn(Bands::ageOf(row));
        rows.append(QVariantMap{
            {QStringLiteral("party"), party.isEmpty() ? QStringLiteral("—") : party},
            {QStringLiteral("tappable"), !party.isEmpty()},
            {QStringLiteral("amount"), SqlFmt::money(amount)},
            {QStringLiteral("bill"), QStringLiteral("Bill ") + (no.isEmpty() ? QStringLiteral("—") : no)},
            {QStringLiteral("guid"), Rows::text(row, "voucher_guid")},
            {QStringLiteral("billDate"), Rows::dateOrDash(Rows::text(row, "Bill Date"))},
            {QStringLiteral("dueDate"), Rows::dateOrDash(Rows::text(row, "Due Date"))},
            {QStringLiteral("dueIn"), due},
            {QStringLiteral("near"), near}});
    }
    const QString n = QString::number(in.ageingDays);
    return {
        {QStringLiteral("title"), QStringLiteral("Due in the next ") + n + QStringLiteral(" days")},
        {QStringLiteral("note"), QStringLiteral("Soonest first")},
        {QStringLiteral("explain"),
         Rows::payables(in) ? QStringLiteral("The full window, soonest first. Plan the outflow before the "
                                             "dates arrive.")
                            : QStringLiteral("The full window, soonest first. A reminder before the due date "
                                             "is the cheapest collection there is.")},
        {QStringLiteral("rows"), rows},
        {QStringLiteral("closing"),
         QStringLiteral("All ") +
             Rows::count(qint64(bills.size()), QStringLiteral("bill"), QStringLiteral("bills")) +
             QStringLiteral(" · due within ") + n + QStringLiteral(" days")},
        {QStringLiteral("total"), SqlFmt::money(total)},
        {QStringLiteral("footnote"), QStringLiteral("Showing every bill in the window · nothing hidden")}};
}

std::optional<RavOzeCustomBody> RavOzeDueSoonBody::dueSoonBody(const RavOzeBodyInputs &in)
{
    // The array and empty tests must stand before `front()`, which is undefined on an empty array.
    // Only the first row is asked for "Bill No."; it speaks for the whole result.
    const Json &rows = in.result.rows;
    if (in.answer.kind == QLatin1String("empty") || in.bind("_ageing_rule") != QLatin1String("due_soon") ||
        in.bind("_c4x_analysis") == QLatin1String("forecast") || !rows.is_array() || rows.empty() ||
        !rows.front().is_object() || !rows.front().contains("Bill No."))
        return std::nullopt;
    // The rule accepts the answer before the open rows are known. If none is open the body is
    // still returned, with an empty model, and no later rule is tried.
    return RavOzeCustomBody{QStringLiteral("RavOzeDueSoonBody"), _dueSoonB3Body(in)};
}

} // namespace zuvo
