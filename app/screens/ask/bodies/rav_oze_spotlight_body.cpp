/*
 * Shows the same set of open bills twice, once ranked by amount and once by age, so a bill that is
 * both large and old appears in both lists. The amount column and the choice of clock are settled
 * once and handed to both lists, which keeps their figures and wording consistent. Rows are built
 * by one shared helper that expects its input already sorted, and the entry point only wraps the
 * sections in a named body.
 */
#include "screens/ask/bodies/rav_oze_spotlight_body.h"

#include "rav_oze/renderer/rav_oze_age_band_rules.h"
#include "rav_oze/renderer/rav_oze_renderer.h"
#include "reports/sql_fmt.h"
#include "screens/ask/bodies/rav_oze_body_rows.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

using Bands = RavOzeAgeBandRules;
using Rows = RavOzeBodyRows;

// Takes the first n of bills that the caller has already sorted, or all of them when there are
// fewer; the rank is simply the position in that order, starting at 1. A blank bill number or
// party becomes a dash, while a blank guid is passed on as it is.
QVariantList spotlightEntries(const std::vector<Json> &bills, std::size_t n, const QString &column,
                              bool billClock)
{
    QVariantList rows;
    for (std::size_t i = 0; i < bills.size() && i < n; ++i) {
        const Json &row = bills[i];
        const auto [age, color] = RavOzeSpotlightBody::ageText(Bands::ageOf(row), billClock);
        const QString no = Rows::text(row, "Bill No."), party = Rows::text(row, "Party");
        rows.append(QVariantMap{{QStringLiteral("rank"), int(i) + 1},
                                {QStringLiteral("bill"), no.isEmpty() ? QStringLiteral("—") : no},
                                {QStringLiteral("guid"), Rows::text(row, "voucher_guid")},
                                {QStringLiteral("party"), party.isEmpty() ? QStringLiteral("—") : party},
                                {QStringLiteral("amount"), SqlFmt::money(Bands::amountOf(row, column))},
                                {QStringLiteral("age"), age},
                                {QStringLiteral("ageColor"), color}});
    }
    return rows;
}

} // namespace

// The age is rounded to whole days before any test, so 90.4 counts as 90 and keeps the normal
// tone, while 91 turns red. On the bill clock the text is always an age. On the due clock a
// positive number is days overdue, and zero or less means not yet overdue: -12 reads "due in 12d",
// in green.
std::pair<QString, QString> RavOzeSpotlightBody::ageText(double age, bool billClock)
{
    const qint64 a = std::llround(age);
    const QString tone = a > kOld ? QStringLiteral("#991B1B") : QStringLiteral("#1A1A2E");
    if (billClock)
        return {QString::number(a) + QStringLiteral("d old"), tone};
    if (a > 0)
        return {QString::number(a) + QStringLiteral("d"), tone};
    return {QStringLiteral("due in ") + QString::number(-a) + QStringLiteral("d"), QStringLiteral("#16A34A")};
}

QVariantMap RavOzeSpotlightBody::_oldestBillSections(const RavOzeBodyInputs &in, bool hasToggle)
{
    const QString column = RavOzeScreenReaders::_ageingOutCol(in.result);
    // With no open bills the whole map is empty, hasToggle included, so a reader of the model must
    // cope with every key being absent.
    const std::vector<Json> bills = Rows::openRows(in.viewRows, column);
    if (bills.empty())
        return {};
    const bool billClock = Rows::billClock(in);
    const int t = int(bills.size());
    // Each order gets its own copy, since one sort would disturb the other. Both sorts are stable,
    // so bills equal in amount or in age stay in the order openRows gave them.
    std::vector<Json> biggest = bills, oldest = bills;
    std::stable_sort(biggest.begin(), biggest.end(), [&](const Json &a, const Json &b) {
        return Bands::amountOf(a, column) > Bands::amountOf(b, column);
    });
    std::stable_sort(oldest.begin(), oldest.end(),
                     [](const Json &a, const Json &b) { return Bands::ageOf(a) > Bands::ageOf(b); });
    // Starts at 8 when there are no fields, and the clamp holds a count that has grown past the
    // list: with 30 bills and a stored 48, 30 are shown, the "more" text is empty and the line
    // reads "Showing 30 of 30".
    const int shown = std::clamp(in.fields ? in.fields->_oldestShown : 8, 0, t);
    const QString tShown = QString::number(t);
    return {
        {QStringLiteral("biggest"),
         QVariantMap{{QStringLiteral("title"), QStringLiteral("Biggest open bills")},
                     {QStringLiteral("badge"), QStringLiteral("TOP 5 BY VALUE")},
                     {QStringLiteral("explain"),
                      QStringLiteral("The bills that matter most by size, highest first. Age = ") +
                          (billClock ? QStringLiteral("days since the invoice")
                                     : QStringLiteral("days past due (bill date where none)")) +
                          QStringLiteral(" (one clock).")},
                     {QStringLiteral("rows"), spotlightEntries(biggest, kBiggest, column, billClock)}}},
        {QStringLiteral("oldest"),
         QVariantMap{
             {QStringLiteral("title"), QStringLiteral("All open bills")},
             {QStringLiteral("badge"), QStringLiteral("OLDEST FIRST")},
             {QStringLiteral("explain"),
              QStringLiteral("Every open bill, oldest to newest. Tiny old remnants are usually round-offs, "
                             "short-deducted TDS or rate differences.")},
             {QStringLiteral("rows"), spotlightEntries(oldest, std::size_t(shown), column, billClock)},
             {QStringLiteral("more"),
              shown < t ? QStringLiteral("Show more of the ") + tShown + QStringLiteral(" open bills")
                        : QString()}}},
        {QStringLiteral("showing"), QStringLiteral("Showing ") + QString::number(shown) +
                                        QStringLiteral(" of ") + tShown + QStringLiteral(" · oldest first")},
        {QStringLiteral("hasToggle"), hasToggle}};
}

std::optional<RavOzeCustomBody> RavOzeSpotlightBody::spotlightBody(const RavOzeBodyInputs &in)
{
    // A body is returned even when there are no bills; its model is then empty.
    return RavOzeCustomBody{QStringLiteral("RavOzeSpotlightBody"),
                            _oldestBillSections(in, in.hasAgeingToggle)};
}

} // namespace zuvo
