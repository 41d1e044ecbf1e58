/*
 * Turns a result's voucher rows into the model of a register: a total line, a list of cards and an
 * optional button for the rest. Rows are filtered and sorted first, then one pass settles both the
 * total and the money format, and only then are the cards built, because each card's amount uses
 * that format. The helpers trim cell text and choose the noun. Whether the list is expanded is
 * read from the inputs' fields and not changed here.
 */
#include "screens/ask/bodies/rav_oze_register_body.h"

#include "rav_oze/renderer/rav_oze_renderer.h"
#include "reports/sql_fmt.h"
#include "screens/ask/bodies/rav_oze_profile_body.h"
#include "screens/ask/rav_oze_answer_ageing.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace register_body_impl {

QString text(const Json &row, const char *key)
{
    return RavOzeAnswerAgeing::bindText(row, key).trimmed();
}

// A noun from the meta wins. Without one the type must match exactly, case included, and any other
// type falls back to the generic word.
QString nounOf(const QString &meta, const QString &type)
{
    if (!meta.trimmed().isEmpty())
        return meta.trimmed();
    if (type == QLatin1String("Receipt"))
        return QStringLiteral("receipt");
    if (type == QLatin1String("Payment"))
        return QStringLiteral("payment");
    return QStringLiteral("voucher");
}

} // namespace register_body_impl

std::optional<RavOzeCustomBody> RavOzeRegisterBody::_prRegisterBody(const RavOzeBodyInputs &in)
{
    using namespace register_body_impl;
    // Any other view yields no body at all, unlike a matching view without entries, which still
    // yields a body carrying the empty message.
    if (in.meta("pr_view") != QLatin1String("detail"))
        return std::nullopt;
    const QString valueCol =
        in.meta("pr_value_col").isEmpty() ? QStringLiteral("Value") : in.meta("pr_value_col");
    const QString type = in.meta("pr_type");
    const QString noun = nounOf(in.meta("pr_noun"), type);
    const std::string col = valueCol.toStdString();

    // These point into in.result.rows, so the rows are not copied and must stay in place until the
    // cards are built. A row without a voucher_guid has nothing to open, so it is left out of the
    // list, the count and the total alike.
    std::vector<const Json *> entries;
    if (in.result.rows.is_array())
        for (const Json &row : in.result.rows)
            if (!RavOzeAnswerAgeing::bindText(row, "voucher_guid").isEmpty())
                entries.push_back(&row);
    // Dates are compared as text, so the order is chronological only for cells that sort that way
    // as strings, as 2024-03-09 and 2024-03-10 do. Entries of one date keep the result's order.
    std::stable_sort(entries.begin(), entries.end(), [](const Json *a, const Json *b) {
        return RavOzeAnswerAgeing::bindText(*a, "Date") > RavOzeAnswerAgeing::bindText(*b, "Date");
    });
    // The sign is dropped, so a row of -500 shows as 500 and adds 500 to the total.
    auto value = [&col](const Json &row) {
        return std::abs(RavOzeScreenReaders::_numOf(row.value(col, Json())));
    };
    // One value with a fraction above 0.004 switches every amount and the total to the fixed
    // format: with 100 and 250.50, both cards use it. The small margin keeps floating-point noise
    // from triggering it.
    double total = 0;
    bool paise = false;
    for (const Json *row : entries) {
        const double v = value(*row);
        total += v;
        paise = paise || v - std::floor(v) > 0.004;
    }
    auto fmt = [paise](double amount) { return paise ? SqlFmt::moneyFixed(amount) : SqlFmt::money(amount); };
    const int c = int(entries.size());
    // Missing fields mean the collapsed list. With 30 entries 12 cards are built and the button
    // offers all 30; with exactly 12 there is no button. The total covers hidden entries too, so
    // expanding leaves it unchanged.
    const bool all = in.fields && in.fields->_prShowAll;
    const int shown = all ? c : std::min(c, kShown);
    // With a party bound, the ledger is left blank on each card.
    const bool withLedger = in.bind("party").trimmed().isEmpty();

    QVariantList cards;
    for (int i = 0; i < shown; ++i) {
        const Json &row = *entries[std::size_t(i)];
        const QString number = text(row, "Voucher No");
        const QString own = text(row, "Type");
        // The row's own type heads its card; the type from the meta only fills in when the cell is
        // blank.
        const QString t = own.isEmpty() ? type : own;
        QStringList lines;
        if (const QString note = text(row, "Note"); !note.isEmpty())
            lines << note;
        const QString qty = text(row, "Qty");
        // A quantity that reads as zero is skipped, while any other is shown with its original
        // text, not the parsed number.
        if (!qty.isEmpty() && RavOzeScreenReaders::_numOf(Json(qty.toStdString())) != 0)
            lines << QStringLiteral("Qty: ") + qty;
        if (const QString bills = text(row, "Bills"); !bills.isEmpty())
            lines << QStringLiteral("Against: ") + bills;
        if (const QString ref = text(row, "Bank Ref"); !ref.isEmpty())
            lines << QStringLiteral("Ref: ") + ref;
        QVariantMap card = RavOzeProfileBody::dateTile(RavOzeAnswerAgeing::bindText(row, "Date"), true);
        card.insert({{QStringLiteral("guid"), RavOzeAnswerAgeing::bindText(row, "voucher_guid")},
                     {QStringLiteral("head"), number.isEmpty()
                                                  ? t + QStringLiteral(" entry ›")
                                                  : t + QLatin1Char(' ') + number + QStringLiteral(" ›")},
                     {QStringLiteral("amount"), fmt(value(row))},
                     {QStringLiteral("ledger"), withLedger ? text(row, "Ledger") : QString()},
                     {QStringLiteral("lines"), lines}});
        cards.push_back(card);
    }
    const QString totalText = fmt(total);
    return RavOzeCustomBody{
        QStringLiteral("RavOzeRegisterBody"),
        {{QStringLiteral("totalLead"),
          QStringLiteral("Total %1s · %2 voucher%3").arg(noun).arg(c).arg(c == 1 ? "" : "s")},
         {QStringLiteral("total"), totalText},
         {QStringLiteral("totalNote"),
          QStringLiteral("%1 = the sum of %2 %3 %4 below. Each entry opens its voucher.")
              .arg(totalText)
              .arg(c)
              .arg(noun)
              .arg(c == 1 ? QStringLiteral("entry") : QStringLiteral("entries"))},
         {QStringLiteral("title"), type + QStringLiteral(" entries")},
         {QStringLiteral("note"), QStringLiteral("Newest first")},
         {QStringLiteral("empty"),
          c == 0 ? QStringLiteral("No entries in this window. The books have nothing to "
                                  "show here, which is an honest answer, not an error.")
                 : QString()},
         {QStringLiteral("entries"), cards},
         {QStringLiteral("button"),
          !all && c > kShown ? QStringLiteral("Show all %1 entries").arg(c) : QString()}}};
}

} // namespace zuvo
