/*
 * Sets out one party's reconciliation: open bills less the money not set against them gives what
 * is actually due. _reconcileWorksheet sorts the result rows into untracked bills and money, takes
 * the tracked open bills from the metadata, and builds the sum and the two lists that open beneath
 * it. Only when there is both money and a tracked bill does it run RavOzeReconcileMatching and add
 * the suggested pairings and the steps to apply them.
 */
#include "screens/ask/bodies/rav_oze_reconcile_worksheet.h"

#include "rav_oze/renderer/rav_oze_renderer.h"
#include "rav_oze/theme/onb_theme.h"
#include "reports/sql_fmt.h"
#include "screens/ask/bodies/rav_oze_on_account_body.h"
#include "screens/ask/bodies/rav_oze_reconcile_matching.h"
#include "screens/ask/rav_oze_answer_ageing.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"

#include <QVariantList>
#include <cmath>

namespace zuvo {

namespace reconcile_worksheet_impl {

struct Item
{
    QString ref, what, date, guid;
    double amount = 0;
};

// Filled by position in the two constants below, so the order of these fields must match theirs.
struct Words
{
    QString verb, result, party, money, matching, pairing, step;
};

const Words kCustomer{"Received", "due", "customer", "received", "receipts", "Receipt", "receipt"};
const Words kSupplier{"Paid", "payable", "supplier", "paid", "payments", "Payment", "payment"};

QString text(const Json &row, const char *key)
{
    return RavOzeAnswerAgeing::bindText(row, key);
}

QString plural(int n, const char *word)
{
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(word)).arg(n == 1 ? "" : "s");
}

// Without a date the lead stands alone, with no trailing separator.
QString dated(const QString &lead, const QString &date)
{
    return date.isEmpty() ? lead : lead + QStringLiteral(" · ") + SqlFmt::date(date);
}

QVariantMap rawRow(const QString &title, const QString &sub, double amount, const QString &guid)
{
    return {{QStringLiteral("title"), title},
            {QStringLiteral("sub"), sub},
            {QStringLiteral("amount"), SqlFmt::money(amount)},
            {QStringLiteral("guid"), guid}};
}

// The role tells how to colour the value: the name of a colour, the word "link", or empty for
// none.
QVariantMap eqRow(const QString &label, const QString &sub, const QString &value, const QString &role)
{
    return {{QStringLiteral("label"), label},
            {QStringLiteral("sub"), sub},
            {QStringLiteral("value"), value},
            {QStringLiteral("role"), role}};
}

QVariantMap disclosure(const char *key, const QString &title, const QString &sub, bool open,
                       QVariantList rows)
{
    return {{QStringLiteral("key"), QLatin1String(key)},
            {QStringLiteral("title"), title},
            {QStringLiteral("sub"), sub},
            {QStringLiteral("open"), open},
            {QStringLiteral("rows"), rows}};
}

} // namespace reconcile_worksheet_impl

QString RavOzeReconcileWorksheet::signedMoney(double amount)
{
    // An amount of -1500 becomes a minus sign, a space and the money text of 1500. Anything from
    // -0.005 up goes to SqlFmt::money as it is, so a rounding remainder gets no minus sign here.
    if (amount < -0.005)
        return QStringLiteral("− ") + SqlFmt::money(std::abs(amount));
    return SqlFmt::money(amount);
}

std::optional<RavOzeCustomBody> RavOzeReconcileWorksheet::_reconcileWorksheet(const RavOzeBodyInputs &in)
{
    using namespace reconcile_worksheet_impl;
    // Picks all the wording for the side in one place, by the same test that the party list uses.
    const Words &w = RavOzeOnAccountBody::payables(in) ? kSupplier : kCustomer;
    std::vector<Item> untracked, money;
    if (in.result.rows.is_array())
        for (const Json &row : in.result.rows) {
            // The sign is dropped: whether a row adds to the bills or to the money is decided by
            // its "What it is" text below.
            const double amount = std::abs(RavOzeScreenReaders::_numOf(row.value("To reconcile", Json())));
            // Total rows would count everything twice, and amounts of 0.005 or less would only add
            // empty lines.
            if (RavOzeAnswerRunState::_isTotalRow(row.value("Party", Json())) || amount <= 0.005)
                continue;
            // Removing the hyphens turns "2024-03-15" into "20240315", a form whose text order is
            // also date order, which the matching relies on to take the oldest money first. A row
            // whose description starts with "Bills / opening" is an untracked bill; any other is
            // money.
            Item item{text(row, "Bill / Ref"), text(row, "What it is"),
                      text(row, "Date").remove(QLatin1Char('-')), text(row, "voucher_guid"), amount};
            (item.what.startsWith(QLatin1String("Bills / opening")) ? untracked : money).push_back(item);
        }
    const Json &meta = in.result.meta;
    // Falls back to an empty array, so without this metadata the sum rests on the untracked rows
    // alone.
    const Json openRows = meta.is_object() && meta.contains("onacc_open_bill_rows") &&
                                  meta.at("onacc_open_bill_rows").is_array()
                              ? meta.at("onacc_open_bill_rows")
                              : Json::array();

    double openTotal = 0, untrackedTotal = 0, unset = 0;
    std::vector<RavOzeReconcileMatching::Bill> bills;
    QVariantList billRows;
    // These bills go both into the list and into the matching. They keep the order they arrive in,
    // and the matching takes that order as oldest first.
    for (const Json &bill : openRows) {
        const double amount = RavOzeScreenReaders::_numOf(bill.value("amount", Json()));
        openTotal += amount;
        bills.push_back({text(bill, "ref"), amount});
        const QString date = text(bill, "date");
        billRows.push_back(rawRow(text(bill, "ref"), date.isEmpty() ? QString() : SqlFmt::date(date), amount,
                                  text(bill, "voucher_guid")));
    }
    // Untracked bills count in the total and appear in the list, but are not handed to the
    // matching, so no money is suggested against them.
    for (const Item &u : untracked) {
        untrackedTotal += u.amount;
        billRows.push_back(rawRow(u.ref, u.what, u.amount, u.guid));
    }
    std::vector<RavOzeReconcileMatching::Money> items;
    QVariantList moneyRows;
    // items and money are filled in step, so an index in one is valid in the other; the pairings
    // rely on this to find their way back.
    for (const Item &m : money) {
        unset += m.amount;
        items.push_back({m.date, m.amount});
        moneyRows.push_back(rawRow(m.ref, dated(m.what, m.date), m.amount, m.guid));
    }
    const double entered = openTotal + untrackedTotal;
    // Open bills of 1000 and untracked ones of 200, less 300 not set, leave 900. If the money were
    // 1500, the result would be -300 and show with a minus sign.
    const double due = entered - unset;
    const int billCount = int(bills.size() + untracked.size());
    const QString dueText = signedMoney(due);
    const QString income = OnbTheme::base(OnbFamily::income).name();

    RavOzeCustomBody body{QStringLiteral("RavOzeReconcileWorksheet"), {}};
    // The counts and sums in the equation and in the two disclosures come from the same variables,
    // so they agree. Without screen fields both disclosures start closed.
    body.model = {
        {QStringLiteral("eq"),
         QVariantList{
             eqRow(QStringLiteral("Open bills in Tally"),
                   plural(billCount, "bill") + QStringLiteral(", as entered"), SqlFmt::money(entered),
                   QString()),
             eqRow(QStringLiteral("− ") + w.verb + QStringLiteral(", not set against bills"),
                   plural(int(money.size()), "item"), SqlFmt::money(unset), income),
             eqRow(QStringLiteral("= Actually ") + w.result, QString(), dueText, QStringLiteral("link"))}},
        {QStringLiteral("check"),
         QStringLiteral("✓ matches the ") + w.party + QStringLiteral("'s ledger balance")},
        {QStringLiteral("income"), income},
        {QStringLiteral("disclosures"),
         QVariantList{
             disclosure("unset", QStringLiteral("Money ") + w.money + QStringLiteral(", not set"),
                        plural(int(money.size()), "item") + QStringLiteral(" · ") + SqlFmt::money(unset),
                        in.fields && in.fields->_recoUnsetOpen, moneyRows),
             disclosure("bills", QStringLiteral("All open bills"),
                        plural(billCount, "bill") + QStringLiteral(" · ") + SqlFmt::money(entered),
                        in.fields && in.fields->_recoBillsOpen, billRows)}},
        {QStringLiteral("footnote"),
         QStringLiteral("Suggested matching only · the app never posts to Tally. FIFO "
                        "reflects Tally's own bill-settlement order.")}};

    // With no money or no tracked bill there is nothing to pair, and the model goes out without
    // its "matching" and "howto" entries.
    if (items.empty() || bills.empty())
        return body;
    const RavOzeReconcileMatching::Result r = RavOzeReconcileMatching::match(bills, items);
    QVariantList pairings;
    for (const RavOzeReconcileMatching::Pairing &p : r.pairings) {
        // The pairing holds only an index; the date and full amount come from the money item. That
        // amount can exceed the sum of its clearances when part of it is left as an advance.
        const Item &m = money[std::size_t(p.money)];
        QVariantList clearances;
        for (const RavOzeReconcileMatching::Clearance &c : p.clearances)
            clearances.push_back(QVariantMap{
                {QStringLiteral("text"), QStringLiteral("Bill ") + c.ref},
                {QStringLiteral("amount"), SqlFmt::money(c.amount)},
                {QStringLiteral("chip"), p.exact ? QStringLiteral("exact") : QStringLiteral("FIFO")},
                {QStringLiteral("highlight"), p.exact}});
        pairings.push_back(
            QVariantMap{{QStringLiteral("header"), dated(w.pairing, m.date)},
                        {QStringLiteral("amount"), SqlFmt::money(m.amount)},
                        {QStringLiteral("caption"),
                         p.exact ? QStringLiteral("CLEARS") : QStringLiteral("CLEARS, OLDEST FIRST")},
                        {QStringLiteral("clearances"), clearances}});
    }
    // Untracked bills are in billCount but can't be cleared by the matching, so they always
    // remain: 4 tracked and 1 untracked with 3 cleared leave 2.
    const int remain = billCount - r.clearedBills;
    // The advance line uses the same 0.01 limit as the matching, so a remainder too small to count
    // there is not reported here either.
    body.model[QStringLiteral("matching")] = QVariantMap{
        {QStringLiteral("note"),
         QStringLiteral("Exact-amount ") + w.matching +
             QStringLiteral(" pair first; the rest apply to the oldest open bills (FIFO, same as "
                            "Tally). Use it as your worksheet, then set them the same way in Tally.")},
        {QStringLiteral("pairings"), pairings},
        {QStringLiteral("summary"),
         QStringLiteral("Once set this way: %1 %2, %3 remain (%4)")
             .arg(r.clearedBills)
             .arg(r.clearedBills == 1 ? QStringLiteral("bill clears") : QStringLiteral("bills clear"))
             .arg(remain)
             .arg(dueText)},
        {QStringLiteral("advance"),
         r.advance > 0.01 ? SqlFmt::money(r.advance) + QStringLiteral(" would stay as an advance.")
                          : QStringLiteral("No advance left over · every rupee lands on a bill.")}};
    body.model[QStringLiteral("howto")] = QVariantMap{
        {QStringLiteral("title"), QStringLiteral("How to apply in Tally")},
        {QStringLiteral("lines"),
         QStringLiteral("1. Open the party ledger in Tally and go to the ") + w.step +
             QStringLiteral(
                 " voucher.\n2. In the bill-wise allocation, change On Account to Agst Ref and pick the "
                 "bill(s) shown in the worksheet, oldest first.\n3. Save. The open-bill list and the "
                 "unmatched money reduce together.\n4. Re-sync here · the two views will agree.")}};
    return body;
}

} // namespace zuvo
