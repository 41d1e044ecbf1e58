/*
 * Turns the rows of the customer_item_profile report into one of two models, chosen by the
 * "profile_view" metadata: items with their share of the spend, or bills with the items on each.
 * _profileDrillBody drops the total rows first, because both views add up the remaining rows
 * themselves. The item view needs that sum before it can build an entry, as each share is measured
 * against it. The bill view takes its column and wording from a Kind and finds each bill's items
 * in the "bill_items" metadata by voucher guid.
 */
#include "screens/ask/bodies/rav_oze_profile_body.h"

#include "rav_oze/renderer/rav_oze_renderer.h"
#include "rav_oze/theme/onb_theme.h"
#include "reports/sql_fmt.h"
#include "screens/ask/rav_oze_answer_ageing.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace profile_body_impl {

// What sets one kind of bill view apart: the row column that holds the amount, and the texts
// around it. The noun is a plural used for any count.
struct Kind
{
    const char *column, *title, *explanation, *noun;
};

const Kind kSales{"Sales", "Sales timeline", "Each sale, its amount, and the items on that bill.", "bills"};
const Kind kPurchase{"Purchase", "Purchase timeline",
                     "Each purchase, its amount, and the items on that bill.", "bills"};
const Kind kCredit{"Returned", "Credit notes", "Each credit note, its amount, and the goods sent back.",
                   "notes"};

QString text(const Json &row, const char *key)
{
    return RavOzeAnswerAgeing::bindText(row, key);
}

// The sign is dropped, so a figure stored as negative adds to the totals like a positive one.
double amount(const Json &row, const char *key)
{
    return std::abs(RavOzeScreenReaders::_numOf(row.is_object() ? row.value(key, Json()) : Json()));
}

// With a total of 1000, a value of 250 gives a share of 25 and a fill of 0.25. The fill never goes
// below 0.02, so an item with a tiny share keeps a visible bar; with a total of 0.005 or less the
// share is 0.
QVariantMap itemEntry(const Json &row, double total)
{
    const double value = amount(row, "Taxable Value");
    const double share = total > 0.005 ? value / total * 100 : 0;
    // Keeps only the text before the first comma.
    const QString unit = text(row, "Unit").section(QLatin1Char(','), 0, 0);
    QString detail = RavOzeProfileBody::qtyText(RavOzeScreenReaders::_numOf(row.value("Qty", Json())));
    if (!unit.isEmpty())
        detail += QLatin1Char(' ') + unit;
    // A missing, zero or negative rate leaves the rate out of the detail; a rate without a unit is
    // shown without the slash.
    const double rate = RavOzeScreenReaders::_numOf(row.value("Avg Rate", Json()));
    if (rate > 0)
        detail += QStringLiteral(" · @ ") + SqlFmt::money(rate) +
                  (unit.isEmpty() ? QString() : QLatin1Char('/') + unit);
    const QString last = text(row, "Last Sale");
    if (!last.isEmpty())
        detail += QStringLiteral(" · last bought ") + last;
    const QString name = text(row, "Item");
    return {{QStringLiteral("name"), name.isEmpty() ? QStringLiteral("—") : name},
            {QStringLiteral("value"), SqlFmt::money(value)},
            {QStringLiteral("detail"), detail},
            {QStringLiteral("fill"), std::clamp(share / 100, 0.02, 1.0)},
            {QStringLiteral("share"), SqlFmt::pct(share)}};
}

// The items are looked up under the row's voucher guid. A bill with no guid, or none listed under
// it, still gets its entry, with an empty list of lines. billItems has to be an object, which the
// caller ensures.
QVariantMap billEntry(const Json &row, const Kind &kind, const Json &billItems)
{
    const QString guid = text(row, "voucher_guid");
    QVariantList lines;
    const std::string key = guid.toStdString();
    if (!guid.isEmpty() && billItems.contains(key) && billItems.at(key).is_array())
        for (const Json &line : billItems.at(key))
            lines.push_back(QVariantMap{{QStringLiteral("item"), text(line, "item")},
                                        {QStringLiteral("qty"), text(line, "qty")},
                                        {QStringLiteral("value"), SqlFmt::money(amount(line, "val"))}});
    const QString number = text(row, "Bill No.");
    QVariantMap entry = RavOzeProfileBody::dateTile(text(row, "ymd"), false);
    entry.insert({{QStringLiteral("number"), number.isEmpty() ? QStringLiteral("—") : number},
                  {QStringLiteral("guid"), guid},
                  {QStringLiteral("amount"), SqlFmt::money(amount(row, kind.column))},
                  {QStringLiteral("lines"), lines}});
    return entry;
}

} // namespace profile_body_impl

QString RavOzeProfileBody::qtyText(double qty)
{
    // A fractional quantity gets three decimals, so 2.5 reads "2.500"; a whole one is formatted as
    // a count.
    if (qty != std::trunc(qty))
        return QString::number(qty, 'f', 3);
    return SqlFmt::count(qty);
}

QVariantMap RavOzeProfileBody::dateTile(const QString &ymd, bool atLeast)
{
    QString day, month, year;
    // With atLeast, a longer text whose first eight characters are the date also passes; without
    // it the length has to be exactly 8. From "20240315" come day "15" and year "2024".
    if (atLeast ? ymd.size() >= 8 : ymd.size() == 8) {
        day = ymd.mid(6, 2);
        const QStringList parts = SqlFmt::date(ymd).split(QLatin1Char('-'));
        // The month is the middle part of the formatted date, so it goes blank if SqlFmt::date
        // stops giving three parts joined by hyphens.
        month = parts.size() == 3 ? parts[1].toUpper() : QString();
        year = ymd.left(4);
    }
    return {{QStringLiteral("day"), day}, {QStringLiteral("month"), month}, {QStringLiteral("year"), year}};
}

bool RavOzeProfileBody::firstColumnTotal(const Json &row)
{
    // The check for an empty row has to come first, as begin() of one has no value to read.
    if (!row.is_object() || row.empty())
        return false;
    return RavOzeAnswerRunState::_isTotalRow(row.begin().value());
}

std::optional<RavOzeCustomBody> RavOzeProfileBody::_profileDrillBody(const RavOzeBodyInputs &in)
{
    using namespace profile_body_impl;
    // None here, as for the period view below, means that this body does not take on the answer.
    if (in.reportKey != QLatin1String("customer_item_profile") ||
        in.meta("pr_view") == QLatin1String("detail"))
        return std::nullopt;
    const QString view = in.meta("profile_view").isEmpty() ? QStringLiteral("item") : in.meta("profile_view");
    if (view == QLatin1String("period"))
        return std::nullopt;
    const QString kindText = in.meta("profile_kind");
    // Has to stay a reference to one of the three constants: the segment further down is shown by
    // comparing its address with kSales, which a copy would never match. Any unknown kind counts
    // as sales.
    const Kind &kind = kindText == QLatin1String("purchase")      ? kPurchase
                       : kindText == QLatin1String("credit_note") ? kCredit
                                                                  : kSales;
    std::vector<Json> rows;
    if (in.result.rows.is_array())
        for (const Json &row : in.result.rows)
            if (!firstColumnTotal(row))
                rows.push_back(row);
    // An unknown view falls through to the item layout, but with no segment marked as chosen.
    const QString chosen = view == QLatin1String("item") || view == QLatin1String("bill") ? view : QString();
    RavOzeCustomBody body{QStringLiteral("RavOzeProfileBody"), {}};

    if (view != QLatin1String("bill")) {
        double total = 0;
        for (const Json &row : rows)
            total += amount(row, "Taxable Value");
        QVariantList items;
        for (const Json &row : rows)
            items.push_back(itemEntry(row, total));
        const int n = int(rows.size());
        body.model = {
            {QStringLiteral("view"), QStringLiteral("item")},
            {QStringLiteral("segment"),
             QVariantMap{{QStringLiteral("show"), true}, {QStringLiteral("chosen"), chosen}}},
            {QStringLiteral("title"), QStringLiteral("Items bought")},
            {QStringLiteral("note"), QStringLiteral("By value")},
            {QStringLiteral("explanation"),
             QStringLiteral("Rate = what they last paid you (value ÷ quantity).")},
            {QStringLiteral("items"), items},
            {QStringLiteral("footer"), QStringLiteral("%1 %2 · %3 in all")
                                           .arg(n)
                                           .arg(n == 1 ? QStringLiteral("item") : QStringLiteral("items"))
                                           .arg(SqlFmt::money(total))},
            {QStringLiteral("barColor"), OnbTheme::base(RavOzeFamily::stock).name()}};
        return body;
    }

    const Json &meta = in.result.meta;
    // Anything but an object becomes an empty one, so the lookup in billEntry finds nothing and
    // the bills appear without lines.
    const Json billItems =
        meta.is_object() && meta.contains("bill_items") && meta.at("bill_items").is_object()
            ? meta.at("bill_items")
            : Json::object();
    // Sums every bill, not just those shown, so the footer's amount stays the same when the list
    // is expanded.
    double total = 0;
    for (const Json &row : rows)
        total += amount(row, kind.column);
    const int n = int(rows.size());
    const bool all = in.fields && in.fields->_profileShowAll;
    // Of 10 bills the first 6 are shown, the footer says "Showing 6 of 10" and the button offers
    // all 10. The rows are not sorted here, so "Newest first" depends on the order they arrive in.
    const int shown = all ? n : std::min(n, kBillsShown);
    QVariantList bills;
    for (int i = 0; i < shown; ++i)
        bills.push_back(billEntry(rows[std::size_t(i)], kind, billItems));
    body.model = {{QStringLiteral("view"), QStringLiteral("bill")},
                  {QStringLiteral("segment"), QVariantMap{{QStringLiteral("show"), &kind == &kSales},
                                                          {QStringLiteral("chosen"), chosen}}},
                  {QStringLiteral("title"), QString::fromUtf8(kind.title)},
                  {QStringLiteral("note"), QStringLiteral("Newest first")},
                  {QStringLiteral("explanation"), QString::fromUtf8(kind.explanation)},
                  {QStringLiteral("bills"), bills},
                  {QStringLiteral("footer"), QStringLiteral("Showing %1 of %2 %3 · %4 in all")
                                                 .arg(shown)
                                                 .arg(n)
                                                 .arg(QLatin1String(kind.noun))
                                                 .arg(SqlFmt::money(total))},
                  {QStringLiteral("button"),
                   !all && shown < n ? QStringLiteral("Show all %1 %2").arg(n).arg(QLatin1String(kind.noun))
                                     : QString()}};
    return body;
}

} // namespace zuvo
