/*
 * Reduces a decoded question to a short voice key, which other composers compare with literals to
 * choose their headline sentence. ravOzeHeadlineVoice looks at the report key first and then at
 * the binds or builtin settings of that report, with a helper for the three reports that need more
 * than one lookup. An empty voice means that no special wording applies. The keys are a contract
 * with the code that reads them, so renaming one here means renaming it there too. headlineLabel
 * and stockVoiceSentence write the text itself.
 */
#include "rav_oze/composer/headline_voice.h"

#include "rav_oze/composer/compose_helpers.h"
#include "reports/sql_fmt.h"

#include <cmath>
#include <utility>

namespace zuvo {

namespace {

using Pairs = std::initializer_list<std::pair<const char *, const char *>>;

// The voice of the first matching key, else the fallback.
QString pick(const QString &value, Pairs pairs, const QString &fallback = {})
{
    // Matches whole values and is case-sensitive, so "Loans" and "Loans & Advances" cannot be
    // confused and the order of such pairs does not matter. The list is only borrowed for the call
    // and must not be stored.
    for (const auto &[key, voice] : pairs)
        if (value == QLatin1String(key))
            return QLatin1String(voice);
    return fallback;
}

// No voice when the question has no payment/receipt settings, or when its grouping is neither
// cash_bank nor month.
QString paymentReceiptVoice(const AskZuvoDecoded &decoded)
{
    if (!decoded.builtin.paymentReceipt)
        return {};
    const AskZuvoPaymentReceiptSpec &spec = *decoded.builtin.paymentReceipt;
    // Ranking is tested before grouping, so a ranked question that is also grouped by month keeps
    // the rank voice. Types other than "receipt" fall to payments_rank.
    if (spec.view == QStringLiteral("rank"))
        return spec.type == QStringLiteral("receipt") ? QStringLiteral("receipts_rank")
                                                      : QStringLiteral("payments_rank");
    if (spec.groupBy == QStringLiteral("cash_bank"))
        return QStringLiteral("flow_accounts");
    // A type that is neither receipt nor payment means both directions, and flow_months is the
    // voice whose in-and-out sentence covers both.
    if (spec.groupBy == QStringLiteral("month"))
        return pick(spec.type, {{"receipt", "receipts_months"}, {"payment", "payments_months"}},
                    QStringLiteral("flow_months"));
    return {};
}

// Several filters can be set at once, so the order of these tests is the priority: comparison
// date, zero balances, activity, reversals, ledger search, movement sort, group, and last the
// view. Moving a test changes which headline a combined question gets.
QString balanceSheetVoice(const AskZuvoDecoded &decoded)
{
    const Json &b = decoded.binds;
    if (decoded.builtin.compareToDate && !decoded.builtin.compareToDate->isEmpty())
        return QStringLiteral("bs_yoy");
    if (bindText(b, "_bs_zero_only") == QStringLiteral("true"))
        return QStringLiteral("zero_balance");
    const QString activity = pick(bindText(b, "_bs_activity"),
                                  {{"dormant", "dormant"}, {"new", "new_ledgers"}, {"settled", "settled"}});
    if (!activity.isEmpty())
        return activity;
    if (bindText(b, "_bs_reversals_only") == QStringLiteral("true")) {
        const QString group = bindText(b, "_bs_group_filter");
        // Matches by prefix, unlike the exact group table further down, so "Cash-in-Hand" gives
        // contra_cash. Groups outside these three prefixes, or no group at all, share the general
        // reversals voice.
        if (group.startsWith(QLatin1String("Sundry Debtors")))
            return QStringLiteral("contra_debtors");
        if (group.startsWith(QLatin1String("Sundry Creditors")))
            return QStringLiteral("contra_creditors");
        if (group.startsWith(QLatin1String("Cash")))
            return QStringLiteral("contra_cash");
        return QStringLiteral("reversals");
    }
    // Stands before the sort and group tests, so searching for one ledger within "Sundry Debtors"
    // gives single_ledger and not debtors_book.
    if (!bindText(b, "_bs_ledger_search").isEmpty())
        return QStringLiteral("single_ledger");
    if (bindText(b, "_bs_sort") == QStringLiteral("movement"))
        return QStringLiteral("movers");
    // A group that is not in this table gives an empty result and falls through to the view below.
    const QString group = pick(bindText(b, "_bs_group_filter"), {{"Bank Accounts", "bank"},
                                                                 {"Bank OD", "bank_od"},
                                                                 {"Cash-in-Hand", "cash"},
                                                                 {"Sundry Debtors", "debtors_book"},
                                                                 {"Sundry Creditors", "creditors_book"},
                                                                 {"Duties & Taxes", "taxes"},
                                                                 {"Loans", "loans_taken"},
                                                                 {"Loans & Advances", "loans_given"},
                                                                 {"Fixed Assets", "fixed_assets"},
                                                                 {"Capital", "capital"},
                                                                 {"Suspense", "suspense"},
                                                                 {"Deposits", "deposits"},
                                                                 {"Provisions", "provisions"},
                                                                 {"Investments", "investments"},
                                                                 {"Branch", "branch"},
                                                                 {"Misc. Expenses", "misc_asset"},
                                                                 {"Stock-in-Hand", "stock_book"}});
    if (!group.isEmpty())
        return group;
    const QString view = bindText(b, "_bs_view");
    if (!bindText(b, "_bs_side").isEmpty() && view.isEmpty())
        return {};
    return pick(view, {{"group", "groups_overview"}, {"ledger", "top_balances"}});
}

// The measure outranks the dimension: expenses by month give "spend", not a flow voice.
QString plMovementVoice(const Json &binds)
{
    const QString measure = bindText(binds, "_pl_measure");
    if (measure == QStringLiteral("expenses"))
        return QStringLiteral("spend");
    if (measure == QStringLiteral("incomes"))
        return QStringLiteral("earn");
    const QString dim = bindText(binds, "_pl_dim");
    if (dim == QStringLiteral("group"))
        return QStringLiteral("pl_groups");
    // The dimension is carried inside the key, so "month" becomes "pl_flow_month". The in-and-out
    // answer cuts the 8-character prefix off again to find its opening words, so the prefix must
    // stay the same in both places.
    return dim.isEmpty() ? QString() : QStringLiteral("pl_flow_") + dim;
}

} // namespace

// Reports with a single voice are settled by the table; the rest choose by a view bind.
QString ravOzeHeadlineVoice(const AskZuvoDecoded &decoded)
{
    const QString key = decoded.builtin.reportKey;
    const Json &b = decoded.binds;
    const QString fixed = pick(key, {{"ledger_wise_sales", "booking_sales"},
                                     {"ledger_wise_purchase", "booking_purchase"},
                                     {"item_wise_sales", "items_sales"},
                                     {"item_wise_purchase", "items_purchase"},
                                     {"returns_summary", "returns_summary"},
                                     {"returns_by_item", "returns_items"},
                                     {"returns_by_party", "returns_parties"},
                                     {"inactive_customers", "inactive_customers"}});
    if (!fixed.isEmpty())
        return fixed;
    if (key == QStringLiteral("pl_movement"))
        return plMovementVoice(b);
    if (key == QStringLiteral("payment_receipt_line_fact"))
        return paymentReceiptVoice(decoded);
    // Has no fallback, unlike the stock, daybook and audit lookups below: an unknown or missing
    // view leaves this report without a voice.
    if (key == QStringLiteral("tds_check"))
        return pick(bindText(b, "_tds_view"), {{"register", "deductee"},
                                               {"summary", "tds_summary"},
                                               {"challan", "tds_challan"},
                                               {"q194q", "tds_194q"},
                                               {"on_us", "tds_on_us"}});
    // The fallback is the plain total, which is also the voice that stockVoiceSentence can word
    // from the closing figure alone.
    if (key == QStringLiteral("stock_valuation"))
        return pick(bindText(b, "_stock_view"), {{"item", "stock_items"}, {"both", "stock_both"}},
                    QStringLiteral("stock_total"));
    if (key == QStringLiteral("inactive_parties"))
        return bindText(b, "_quiet_view") == QStringLiteral("journey") ? QStringLiteral("quiet_journey")
                                                                       : QStringLiteral("quiet_parties");
    if (key == QStringLiteral("daybook"))
        return pick(bindText(b, "_day_view"),
                    {{"summary", "daybook_types"},
                     {"ledgers", "daybook_ledgers"},
                     {"cashbank", "daybook_cashbank"},
                     {"party", "daybook_party"}},
                    QStringLiteral("daybook_list"));
    if (key == QStringLiteral("audit_log"))
        return pick(bindText(b, "_audit_view"),
                    {{"backdated", "audit_backdated"},
                     {"deleted", "audit_deleted"},
                     {"altered", "audit_altered"},
                     {"heatmap", "audit_heatmap"},
                     {"runs", "audit_runs"}},
                    QStringLiteral("audit_feed"));
    if (key == QStringLiteral("balance_sheet"))
        return balanceSheetVoice(decoded);
    return {};
}

QString headlineLabel(const QString &label, const QString &kind)
{
    const QString trimmed = label.trimmed();
    if (!trimmed.isEmpty() && trimmed != QStringLiteral("—"))
        return trimmed;
    const QString noun = kind.trimmed().isEmpty() ? QStringLiteral("name") : kind.toLower();
    return QStringLiteral("(no ") + noun + QStringLiteral(" recorded)");
}

// Returns an empty string when it has no sentence for the voice, as with stock_items, or when a
// column it needs is not visible.
QString stockVoiceSentence(const QString &voice, const Json &row, const QStringList &cols,
                           const ComposeContext &ctx)
{
    const auto abbr = [](double x) { return SqlFmt::moneyAbbr(x); };
    const double closing = magnitude(row, QStringLiteral("Closing Stock"));
    // Both sentences quote the closing value, so without that column neither can be written.
    if (!cols.contains(QStringLiteral("Closing Stock")))
        return {};
    if (voice == QStringLiteral("stock_total"))
        return QStringLiteral("Your stock is worth ") + abbr(closing) + QStringLiteral(" as on ") +
               SqlFmt::date(ctx.toYmd) +
               QStringLiteral(" · each item valued on its own costing method, the P&L-screen number.");
    if (voice != QStringLiteral("stock_both") || !cols.contains(QStringLiteral("Opening Stock")))
        return {};
    const double opening = magnitude(row, QStringLiteral("Opening Stock"));
    const double diff = closing - opening;
    // Differences under 0.005, half of the smallest two-decimal step, count as unchanged, which
    // absorbs floating-point residue. Opening 500000 and closing 450000 give -50000, worded as
    // "down" with the sign removed, since the word already carries the direction.
    const QString change = std::abs(diff) < 0.005 ? QStringLiteral("unchanged")
                           : diff > 0             ? QStringLiteral("up ") + abbr(diff)
                                                  : QStringLiteral("down ") + abbr(std::abs(diff));
    return QStringLiteral("Stock moved from ") + abbr(opening) + QStringLiteral(" at FY start to ") +
           abbr(closing) + QStringLiteral(" now · ") + change + QLatin1Char('.');
}

} // namespace zuvo
