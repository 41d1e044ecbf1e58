// The lists a user opens from a cash-flow answer: payments by nature, the ledgers of one nature, the
// parties of one bucket, month by month, own-account transfers, one party's payments and the
// vouchers of one head.

#include "rav_oze/composer/cash_flow_answer.h"
#include "rav_oze/composer/cash_flow_frame.h"
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/meta_family.h"
#include "reports/sql_fmt.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace cf_lists_impl {

// A name cell of the first row as text; "—" when the row lacks it.
QString nameCell(const Json &row, const char *column)
{
    // A cell of spaces also gives the dash; other text is returned as it is, not trimmed.
    const QString text = cellText(row, QString::fromUtf8(column));
    return text.trimmed().isEmpty() ? QStringLiteral("—") : text;
}

// A count from the meta, or the number of body rows when the key is absent.
qint64 countOr(const Json &meta, const char *key, std::size_t rows)
{
    // A count of 0 in the meta is kept even when there are rows, because the test is for the key
    // and not for its value.
    return metaHas(meta, key) ? metaWhole(meta, key) : qint64(rows);
}

} // namespace cf_lists_impl

// Explains what the money out was for. It picks and sorts the rows itself, so the biggest nature
// is found whatever order the rows arrive in, while the block for the view still carries them in
// their original order.
ComposedAnswer _cfNatureShape(const AskZuvoResult &result, const ComposeContext &ctx)
{
    using namespace cf_lists_impl;
    const Json &meta = result.meta;
    const double out = metaNum(meta, "out_total"), residue = metaNum(meta, "out_resid");
    std::vector<const Json *> paid;
    if (result.rows.is_array())
        for (const Json &row : result.rows)
            if (cellText(row, QStringLiteral("Section")) == QStringLiteral("MONEY OUT") &&
                !cfFlagCell(row, "TOTAL") && !cfFlagCell(row, "Less"))
                paid.push_back(&row);
    // Largest first, and stable, so of two equal amounts the earlier row is named as the biggest.
    // Sorting pointers leaves result.rows untouched.
    std::stable_sort(paid.begin(), paid.end(), [](const Json *a, const Json *b) {
        return _num(*a, QStringLiteral("Amount")) > _num(*b, QStringLiteral("Amount"));
    });
    // The cases are tried in order: nothing paid, then too much without a bill, then the biggest
    // nature. With 100000 paid out, a residue of 30000 passes the 25% limit and leads the
    // headline, while 25000 does not and the biggest nature is named. The list is tested for being
    // empty before front() is used, which is undefined on an empty vector.
    QString verdict;
    if (out < 0.01)
        verdict = QStringLiteral("Nothing was paid out in this window.");
    else if (residue > out * 25 / 100)
        verdict = moneyShort(residue) +
                  QStringLiteral(" of your payments can't be tied to a bill yet · mostly advances and "
                                 "on-account. The rest is booked by nature.");
    else if (!paid.empty())
        verdict = QStringLiteral("Of the ") + moneyShort(out) +
                  QStringLiteral(" you paid out, the biggest is ") + nameCell(*paid.front(), "Nature") +
                  QStringLiteral(" at ") + moneyShort(_num(*paid.front(), QStringLiteral("Amount"))) +
                  QStringLiteral(". Payments through parties are tied to their bills' booking.");
    else
        verdict =
            QStringLiteral("Everything was booked straight · nothing routed through supplier accounts.");
    ComposedAnswer a = cfAnswer(result, ctx, "nature", QStringLiteral("Payments & receipts by nature"),
                                verdict, {"Nature", false, "Amount"});
    a.hero = SqlFmt::money(out);
    a.heroUnit = QStringLiteral("paid out · here's what it was for");
    a.heroValue = out;
    a.kpis = {cfKpi("Paid out", out), cfKpi("Came in", metaNum(meta, "in_total"))};
    return a;
}

// Names the first body row as the biggest without sorting, so the rows have to arrive largest
// first. The hero figure and the base of the percentage are nature_total from the meta, not a sum
// of the rows.
ComposedAnswer _cfNatureLedgersShape(const AskZuvoResult &result, const ComposeContext &ctx)
{
    using namespace cf_lists_impl;
    const Json &meta = result.meta;
    const double total = metaNum(meta, "nature_total");
    const std::vector<const Json *> body = cfBodyRows(result);
    const qint64 count = countOr(meta, "ledger_count", body.size());
    QString verdict = QStringLiteral("No ledgers under this head in the window.");
    if (!body.empty()) {
        // The share is worked out against the whole head: 30000 of a total of 120000 gives 25. A
        // total of 0 or less gives 0, which avoids a division by zero.
        const double amount = _num(*body.front(), QStringLiteral("Amount"));
        verdict = nameCell(*body.front(), "Ledger") + QStringLiteral(" is the biggest · ") +
                  moneyShort(amount) + QStringLiteral(", ") +
                  SqlFmt::pct(total > 0 ? amount / total * 100 : 0) +
                  QStringLiteral(" of this head. Every ledger below has its own story.");
    }
    // The share text gets the rows here, total lines included, because result.rows is passed on
    // and not the filtered body.
    ComposedAnswer a =
        cfAnswer(result, ctx, "nature_ledgers",
                 metaText(meta, "nature", QStringLiteral("Nature")) + QStringLiteral(" · ledger-wise"),
                 verdict, {"Ledger", true, "Amount"});
    a.hero = SqlFmt::money(total);
    a.heroUnit = QStringLiteral("across ") + countText(count) + QStringLiteral(" ledger") + sUnlessOne(count);
    a.heroValue = total;
    return a;
}

// Says who took the most from one bucket. Like the ledger list it does not sort: the first body
// row is the leader and the rows after it are taken as the next largest, so row order decides the
// wording.
ComposedAnswer _cfBucketPartiesShape(const AskZuvoResult &result, const ComposeContext &ctx)
{
    using namespace cf_lists_impl;
    const Json &meta = result.meta;
    const std::vector<const Json *> body = cfBodyRows(result);
    const QString noun = metaText(meta, "noun", QStringLiteral("parties"));
    const qint64 count = countOr(meta, "party_count", body.size());
    QString verdict = QStringLiteral("No ") + noun + QStringLiteral(" in this window.");
    if (!body.empty()) {
        const double lead = _num(*body.front(), QStringLiteral("Amount"));
        double nextThree = 0;
        // Adds up to three rows after the leader and stops early in a short list. The phrase about
        // the next three also needs at least four rows, or it would speak of parties that are not
        // there. A lead of 50000 against 20000, 15000 and 10000 beats their 45000, so the phrase
        // is added.
        for (std::size_t i = 1; i < body.size() && i <= 3; ++i)
            nextThree += _num(*body[i], QStringLiteral("Amount"));
        verdict =
            QStringLiteral("You paid ") + countText(count) + QLatin1Char(' ') + noun +
            QStringLiteral(" this window · ") + nameCell(*body.front(), "Party") + QStringLiteral(" took ") +
            moneyShort(lead) +
            (lead > nextThree && body.size() >= 4 ? QStringLiteral(", more than the next three together.")
                                                  : QStringLiteral("."));
    }
    ComposedAnswer a =
        cfAnswer(result, ctx, "bucket_parties", metaText(meta, "bucket_head", QStringLiteral("Parties")),
                 verdict, {"Party", true, "Amount"});
    const double total = metaNum(meta, "bucket_total");
    a.hero = SqlFmt::money(total);
    a.heroUnit = QStringLiteral("to ") + countText(count) + QLatin1Char(' ') + noun;
    a.heroValue = total;
    return a;
}

// Takes its counts and balances from the meta and does not work them out from the month rows. The
// null view passed to cfAnswer means the plain table draws the answer and no position block is
// attached.
ComposedAnswer _cfMonthsShape(const AskZuvoResult &result, const ComposeContext &ctx)
{
    using namespace cf_lists_impl;
    const Json &meta = result.meta;
    const qint64 higher = metaWhole(meta, "months_higher"), months = metaWhole(meta, "months_total");
    // These balances have cash above zero and an overdraft below it, the reverse of opening_net
    // and closing_net in the identity answer, so they are not negated here.
    const double closing = metaNum(meta, "latest_closing"), opening = metaNum(meta, "first_opening");
    // Adds the OD/CC wording to a balance below -0.005. With an opening of 5000 and a closing of
    // -20000, only the closing gets it, and the sentence about running on the OD follows.
    const auto drawn = [](double figure) {
        return moneyShort(figure) + (figure < -0.005 ? QStringLiteral(" drawn on OD/CC") : QString());
    };
    // A window without months is handled first, since a count of "0 of 0" would tell the reader
    // nothing.
    const QString verdict =
        months == 0 ? QStringLiteral("No months in this window.")
                    : countText(higher) + QStringLiteral(" of ") + countText(months) +
                          QStringLiteral(" month") + sUnlessOne(months) +
                          QStringLiteral(" ended higher than they began. Closing ") + drawn(closing) +
                          QStringLiteral(", from ") + drawn(opening) + QStringLiteral(" at the start.") +
                          (closing < -0.005 ? QStringLiteral(" You are running on the OD.") : QString());
    ComposedAnswer a = cfAnswer(result, ctx, nullptr, QStringLiteral("Cash flow month by month"), verdict,
                                {"Month", true, "Closing"});
    a.hero = SqlFmt::money(closing);
    // The limit mirrors the one in the verdict, so label and headline agree on whether the balance
    // is drawn.
    a.heroUnit = closing >= -0.005 ? QStringLiteral("latest closing")
                                   : QStringLiteral("latest closing · drawn on OD/CC (borrowed, not yours)");
    // Holds only the size of the balance; the unit text above tells whether it is drawn.
    a.heroValue = std::fabs(closing);
    return a;
}

// Amount and count come from the same meta keys as the identity answer's remark on transfers, so a
// change to their meaning affects both answers.
ComposedAnswer _cfTransfersShape(const AskZuvoResult &result, const ComposeContext &ctx)
{
    using namespace cf_lists_impl;
    const Json &meta = result.meta;
    const double amount = metaNum(meta, "transfers_amt");
    const qint64 entries = metaWhole(meta, "transfers_n");
    // No entries has its own sentence, and the ending is split so that 1 gives "entry" and 2 gives
    // "entries".
    const QString verdict = entries == 0 ? QStringLiteral("No own-account transfers in this window.")
                                         : moneyShort(amount) +
                                               QStringLiteral(" moved between your own cash & bank in ") +
                                               countText(entries) + QStringLiteral(" entr") +
                                               (entries == 1 ? QStringLiteral("y") : QStringLiteral("ies")) +
                                               QStringLiteral(" · internal, not part of the cash flow.");
    ComposedAnswer a = cfAnswer(result, ctx, nullptr, QStringLiteral("Own-account transfers · cash ↔ bank"),
                                verdict, {"From", true, "Amount"});
    a.hero = SqlFmt::money(amount);
    a.heroUnit = QStringLiteral("moved between your own accounts");
    a.heroValue = amount;
    return a;
}

// Splits what one party was paid into bills, advance and on account, all read from the meta, and
// words the headline by which of them are present.
ComposedAnswer _cfPartyVouchersShape(const AskZuvoResult &result, const ComposeContext &ctx)
{
    using namespace cf_lists_impl;
    const Json &meta = result.meta;
    const QString party = metaText(meta, "party");
    const double total = metaNum(meta, "party_total"), bills = metaNum(meta, "wp_bills");
    const double advance = metaNum(meta, "wp_advance"), onAccount = metaNum(meta, "wp_onacc");
    const QString top = metaText(meta, "wp_top");
    const double topAmount = metaNum(meta, "wp_top_amt");
    const qint64 payments = metaWhole(meta, "voucher_count");
    // The bills sentence is used when something went against bills or when there is no advance; an
    // advance with no bills gets a sentence of its own. With 70000 against bills and 30000 in
    // advance, the text opens with 70000 and then adds the 30000 as not yet against any bill.
    // Optional clauses at or below 0.01 drop out, and the full stop is added after them so that it
    // closes the sentence whichever ones remain.
    QString verdict;
    if (payments == 0)
        verdict = QStringLiteral("No vouchers for ") + party + QStringLiteral(" in this window.");
    else if (advance <= 0.01 || bills > 0.01)
        verdict =
            moneyShort(bills) + QStringLiteral(" went against bills") +
            (!top.isEmpty() && topAmount > 0.01
                 ? QStringLiteral(" · mostly ") + top.toLower() + QStringLiteral(" (") +
                       moneyShort(topAmount) + QLatin1Char(')')
                 : QString()) +
            (advance > 0.01 ? QStringLiteral(", and ") + moneyShort(advance) +
                                  QStringLiteral(" is advance · not yet against any bill")
                            : QString()) +
            (onAccount > 0.01 ? QStringLiteral(", ") + moneyShort(onAccount) + QStringLiteral(" on account")
                              : QString()) +
            QLatin1Char('.');
    else
        verdict = QStringLiteral("All ") + moneyShort(total) + QStringLiteral(" to ") + party +
                  QStringLiteral(" is advance · not yet against any bill.");
    ComposedAnswer a = cfAnswer(result, ctx, nullptr, party + QStringLiteral(" · payments"), verdict,
                                {"Vch No", true, "Amount"});
    // The bills KPI is shown even at zero, while the other two appear only above 0.01, the same
    // limit the headline uses for its clauses.
    a.kpis = {cfKpi("Against bills", bills)};
    if (advance > 0.01)
        a.kpis.push_back(cfKpi("Advance · no bill yet", advance));
    if (onAccount > 0.01)
        a.kpis.push_back(cfKpi("On account", onAccount));
    a.hero = SqlFmt::money(total);
    a.heroUnit =
        QStringLiteral("across ") + countText(payments) + QStringLiteral(" payment") + sUnlessOne(payments);
    a.heroValue = total;
    return a;
}

// Lists the vouchers of one head, which may be a ledger or a whole nature. Its figure is
// nature_total, and the share text takes the "This head's share" column where the other lists use
// "Amount" or "Closing".
ComposedAnswer _cfVoucherListShape(const AskZuvoResult &result, const ComposeContext &ctx)
{
    using namespace cf_lists_impl;
    const Json &meta = result.meta;
    const double share = metaNum(meta, "nature_total");
    const qint64 vouchers = metaWhole(meta, "voucher_count");
    const QString verdict = vouchers == 0 ? QStringLiteral("No vouchers for this head in the window.")
                                          : moneyShort(share) + QStringLiteral(" across ") +
                                                countText(vouchers) + QStringLiteral(" voucher") +
                                                sUnlessOne(vouchers) + QStringLiteral(" for this head.");
    // The narrowest name wins: the ledger, then the nature, then the plain word "Nature". The
    // inner call is evaluated first and handed to the outer one as its fallback.
    const QString head = metaText(meta, "ledger", metaText(meta, "nature", QStringLiteral("Nature")));
    ComposedAnswer a = cfAnswer(result, ctx, nullptr, head + QStringLiteral(" · vouchers"), verdict,
                                {"Vch No", true, "This head's share"});
    a.hero = SqlFmt::money(share);
    a.heroUnit = QStringLiteral("this head's share");
    a.heroValue = share;
    return a;
}

} // namespace zuvo
