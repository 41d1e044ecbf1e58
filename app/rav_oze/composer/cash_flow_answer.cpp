/*
 * Turns a cash-flow result into a composed answer, choosing the composer by the view name in the
 * meta. _cashFlowShape looks the name up in kViews and uses the identity answer when nothing
 * matches. The identity and bridge composers follow one path: read the totals from the meta, have
 * a verdict function write the headline, pass it to cfAnswer for the common frame, then fill in
 * KPIs, hero figure and method. The helpers for flags, body rows and signed money also serve the
 * list composers.
 */
#include "rav_oze/composer/cash_flow_answer.h"

#include "rav_oze/composer/cash_flow_frame.h"
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/meta_family.h"
#include "reports/sql_fmt.h"

#include <cmath>

namespace zuvo {

namespace cash_flow_impl {

// The starting amount of 0 is also the bar a row must beat, so an amount of 0 with an empty head
// means no money-out row qualified.
struct TopHead
{
    QString head;
    double amount = 0;
};

// The biggest money-out head, an earlier row winning a tie; only an amount above 0 counts.
TopHead topMoneyOut(const AskZuvoResult &result)
{
    TopHead top;
    if (!result.rows.is_array())
        return top;
    for (const Json &row : result.rows) {
        // Flagged rows are skipped, since a total line would otherwise beat the heads it adds up.
        if (cellText(row, QStringLiteral("Section")) != QStringLiteral("MONEY OUT") ||
            cfFlagCell(row, "TOTAL") || cfFlagCell(row, "Less"))
            continue;
        const double amount = _num(row, QStringLiteral("Amount"));
        if (amount > top.amount)
            top = {cellText(row, QStringLiteral("Head")), amount};
    }
    return top;
}

// Writes the headline from the first case that fits, so the order matters: idle windows come
// first, then a drawn OD with little own cash, then growth or fall. An idle window without
// transfers reads as no movement even when an OD is drawn.
QString identityVerdict(const Json &meta, const ComposeContext &ctx, const QString &asOnDate)
{
    // The _net figures have cash below zero, so they are negated to make change positive when cash
    // grew: opening_net -2000 and closing_net -5000 become 2000 and 5000, a change of 3000.
    const double openCash = -metaNum(meta, "opening_net"), closeCash = -metaNum(meta, "closing_net");
    const double in = metaNum(meta, "in_total"), out = metaNum(meta, "out_total");
    const double own = metaNum(meta, "own_cash"), od = metaNum(meta, "od_used");
    const double transfers = metaNum(meta, "transfers_amt");
    const double change = closeCash - openCash;
    // The totals are floating point, so less than 0.01 counts as nothing. Both sides are tested on
    // their own because equal amounts in and out are still movement.
    const bool idle = std::fabs(in) < 0.01 && std::fabs(out) < 0.01;
    // The synced-till date is the end of the books when the context has one, otherwise the as-on
    // date of the answer.
    const QString booksDate = ctx.booksEndYmd.isEmpty() ? asOnDate : SqlFmt::date(ctx.booksEndYmd);
    if (idle && std::fabs(transfers) < 0.01)
        return QStringLiteral("No cash moved in this window · your balance is unchanged at ") +
               moneyShort(closeCash) + QStringLiteral(". Books synced till ") + booksDate + QLatin1Char('.');
    if (idle && transfers > 0.01)
        return QStringLiteral("No money came in or went out · ") + moneyShort(transfers) +
               QStringLiteral(" moved between your own accounts, which doesn't change your total.");
    // Own cash under 5% of the OD makes the borrowing the main message: with 100000 drawn the
    // limit is 5000, so own cash of 4000 lands here and 5000 does not. It is tested before the
    // change in cash, so a rise does not hide that the balance is borrowed.
    if (od > 0.01 && own < od * 5 / 100)
        return QStringLiteral("You are ") + moneyShort(od) +
               QStringLiteral(
                   " drawn on your bank CC/OD · borrowed money, not cash in hand. Your own cash is ") +
               moneyShort(own) + QLatin1Char('.');
    if (change >= 0)
        return QStringLiteral("Cash grew by ") + moneyShort(change) + QStringLiteral(". You started with ") +
               moneyShort(openCash) + QStringLiteral(", ") + moneyShort(in) + QStringLiteral(" came in, ") +
               moneyShort(out) + QStringLiteral(" went out · you have ") + moneyShort(closeCash) +
               QStringLiteral(" now.");
    return QStringLiteral("Cash went down by ") + moneyShort(change) + QStringLiteral(" · you paid ") +
           moneyShort(out) + QStringLiteral(" but received ") + moneyShort(in) +
           QStringLiteral(". Closing balance: ") + moneyShort(closeCash) + QLatin1Char('.');
}

// Sets profit beside the cash movement and picks a sentence by case. The d_ figures are signed by
// their effect on cash: below zero the item held cash back, above zero it released some. That is
// why d_sd of -30000 reads as money sitting with customers, and a positive d_sc as credit from
// suppliers.
QString bridgeVerdict(const Json &meta)
{
    const double profit = metaNum(meta, "profit"), moved = metaNum(meta, "cash_moved");
    const double receivables = metaNum(meta, "d_sd"), stock = metaNum(meta, "d_stock");
    const double payables = metaNum(meta, "d_sc");
    if (std::fabs(profit) < 0.01 && std::fabs(moved) < 0.01)
        return QStringLiteral("Neither profit nor cash moved in this window.");
    if (profit > 0.005 && moved < profit) {
        // With a profit of 100000, a movement of 40000 reads "grew only" and one of -20000 reads
        // "FELL by"; anything closer to zero than 0.005 reads as no movement.
        const QString movement = moved >= 0.005    ? QStringLiteral("grew only ") + moneyShort(moved)
                                 : moved <= -0.005 ? QStringLiteral("FELL by ") + moneyShort(moved)
                                                   : QStringLiteral("did not move");
        // Both reasons can hold at once and are joined with a comma. With neither, the text points
        // to the lines below and names no cause.
        QStringList reasons;
        if (receivables < -0.005)
            reasons << moneyShort(receivables) + QStringLiteral(" is sitting with customers (udhaar)");
        if (stock < -0.005)
            reasons << QStringLiteral("stock took ") + moneyShort(stock);
        const QString why = reasons.isEmpty() ? QStringLiteral("The gap is in the book movements below")
                                              : reasons.join(QStringLiteral(", "));
        // Supplier credit is kept out of the reasons because it eased the gap and did not cause
        // it.
        const QString suppliers = payables > 0.005
                                      ? QStringLiteral(" · while suppliers financed ") + moneyShort(payables)
                                      : QString();
        return QStringLiteral("Profit was ") + moneyShort(profit) + QStringLiteral(" but cash ") + movement +
               QStringLiteral(". ") + why + suppliers + QLatin1Char('.');
    }
    if (profit <= 0.005 && moved > 0.005) {
        const QString books = profit >= -0.005 ? QStringLiteral("no profit")
                                               : QStringLiteral("a loss of ") + moneyShort(profit);
        // One cause is named here, with collections ahead of supplier credit, so when both are
        // above 0.005 the suppliers are not mentioned.
        const QString cause = receivables > 0.005 ? QStringLiteral("old dues were collected")
                              : payables > 0.005  ? QStringLiteral("suppliers financed you")
                                                  : QStringLiteral("the book movements below explain it");
        return QStringLiteral("The books show ") + books + QStringLiteral(", yet cash grew ") +
               moneyShort(moved) + QStringLiteral(" · ") + cause + QLatin1Char('.');
    }
    return QStringLiteral("Profit ") + moneyShort(profit) + QStringLiteral(" and cash moved ") +
           moneyShort(moved) + (moved >= 0 ? QStringLiteral(" up") : QStringLiteral(" down")) +
           QStringLiteral(" · close together; little got stuck on the way.");
}

// Ties a view name to a composer of this exact signature. The identity answer takes a third
// argument, the as-on date, and so stays outside the table.
struct View
{
    const char *name;
    ComposedAnswer (*compose)(const AskZuvoResult &, const ComposeContext &);
};

// Names are compared whole and case-sensitively, so the order of entries does not matter while
// each name is unique. A view without an entry is shown as the identity answer.
const View kViews[] = {{"nature", _cfNatureShape},
                       {"nature_ledgers", _cfNatureLedgersShape},
                       {"bucket_parties", _cfBucketPartiesShape},
                       {"months", _cfMonthsShape},
                       {"transfers", _cfTransfersShape},
                       {"party_vouchers", _cfPartyVouchersShape},
                       {"nature_vouchers", _cfVoucherListShape},
                       {"activity", _cfActivityShape},
                       {"indirect", _cfIndirectShape},
                       {"bridge", _cfBridgeShape}};

} // namespace cash_flow_impl

bool cfFlagCell(const Json &row, const char *column)
{
    // The type is tested first because get<double>() throws on text or null. A text "1" or a
    // boolean true does not count as a flag.
    const Json &value = cell(row, QString::fromUtf8(column));
    return value.is_number() && value.get<double>() == 1;
}

// The pointers lead into result.rows, so the result must outlive the vector and its rows must not
// change meanwhile. Rows that are not an array give an empty vector.
std::vector<const Json *> cfBodyRows(const AskZuvoResult &result)
{
    std::vector<const Json *> body;
    if (result.rows.is_array())
        for (const Json &row : result.rows)
            if (!cfFlagCell(row, "TOTAL"))
                body.push_back(&row);
    return body;
}

// Figures from -0.005 up to 0 count as rounding and get no brackets, so -0.001 is not shown as
// overdrawn.
QString cfSignedMoney(double figure)
{
    // An outflow or an overdrawn balance keeps its sign, in brackets as the statement prints it.
    return figure < -0.005 ? QLatin1Char('(') + SqlFmt::money(figure) + QLatin1Char(')')
                           : SqlFmt::money(figure);
}

ComposedKpi cfKpi(const char *label, double figure)
{
    return {QString::fromUtf8(label), cfSignedMoney(figure), {}};
}

// Fills the common part of an answer; the caller adds the hero figure, KPIs and method to what it
// returns. A null view sets the kind to "table" and leaves body and position as they were created.
ComposedAnswer cfAnswer(const AskZuvoResult &result, const ComposeContext &ctx, const char *view,
                        const QString &caption, const QString &verdict, const CfShare &share)
{
    ComposedAnswer a;
    a.kind = view ? QStringLiteral("cash_flow") : QStringLiteral("table");
    a.caption = caption;
    a.headline = verdict;
    a.actions = {ComposedAction::shareAction(QStringLiteral("Share on WhatsApp"))};
    // Without withRows the share text is given an empty array, so it has no rows to list.
    a.shareText =
        _shareText(ctx, verdict, QString::fromUtf8(share.labelColumn),
                   share.withRows ? result.rows : Json::array(), QString::fromUtf8(share.valueColumn));
    if (view) {
        a.body = QStringLiteral("cash_flow");
        a.position = Json::object();
        a.position["view"] = view;
        // The rows go in whole, total and "Less" lines included; cfBodyRows and topMoneyOut filter
        // for their own use and do not change them.
        a.position["rows"] = result.rows;
        a.position["meta"] = result.meta;
    }
    return a;
}

ComposedAnswer _cfIdentityShape(const AskZuvoResult &result, const ComposeContext &ctx, const QString &asOn)
{
    using namespace cash_flow_impl;
    const Json &meta = result.meta;
    const double openCash = -metaNum(meta, "opening_net"),
                 closeCash = std::fabs(metaNum(meta, "closing_net"));
    const double in = metaNum(meta, "in_total"), out = metaNum(meta, "out_total");
    const double own = metaNum(meta, "own_cash"), od = metaNum(meta, "od_used");
    const double transfers = metaNum(meta, "transfers_amt");
    const qint64 contras = metaWhole(meta, "transfers_n");
    const bool idle = std::fabs(in) < 0.01 && std::fabs(out) < 0.01;
    const QString asOnDate = SqlFmt::date(asOn);
    const QString verdict = identityVerdict(meta, ctx, asOnDate);
    ComposedAnswer a =
        cfAnswer(result, ctx, "identity", QStringLiteral("Cash & bank movement · to ") + asOnDate, verdict,
                 {"Head", false, "Amount"});
    const TopHead top = topMoneyOut(result);
    // The test for out above 0 also guards the division below. A head must pass 60% of money out:
    // 70000 of 100000 qualifies and is given as 70, while 60000 does not.
    if (out > 0 && top.amount > out * 60 / 100)
        a.meaning << QStringLiteral("Most of your money out (") + moneyShort(top.amount) +
                         QStringLiteral(", ") + SqlFmt::pct(top.amount / out * 100) +
                         QStringLiteral(") went to ") + top.head + QLatin1Char('.');
    const double opening = std::fabs(openCash);
    // Little movement means in and out together are under 5% of an opening balance above 1, or
    // each is under 100000. With an opening of 10000000, 200000 each way makes 400000, below the
    // limit of 500000, so the remark appears.
    if (!idle && ((opening > 1 && in + out < opening * 5 / 100) || (in < 100000 && out < 100000)))
        a.meaning << QStringLiteral("Very little cash moved this period · ") + moneyShort(in) +
                         QStringLiteral(" in, ") + moneyShort(out) + QStringLiteral(" out.");
    if (transfers > 0.01)
        a.meaning << moneyShort(transfers) + QStringLiteral(" moved between your own cash & bank in ") +
                         QString::number(contras) + QStringLiteral(" contra entr") +
                         (contras == 1 ? QStringLiteral("y") : QStringLiteral("ies")) +
                         QStringLiteral(" · not counted above.");
    a.kpis = {cfKpi("Money in", in), cfKpi("Money out", out)};
    // With an OD in use, own money and borrowed money get a KPI each in place of one closing
    // balance, so that netting does not hide the debt.
    if (od <= 0.01) {
        a.kpis.push_back(cfKpi("Closing balance", closeCash));
    } else {
        a.kpis.push_back(cfKpi("Money you have", own));
        a.kpis.push_back(cfKpi("OD / CC used · owed to bank", od));
    }
    a.hero = SqlFmt::money(closeCash);
    a.heroUnit = QStringLiteral("closing balance · cash + bank, as on ") + asOnDate;
    a.heroValue = closeCash;
    a.method =
        QStringLiteral("Opening ") + SqlFmt::money(opening) + QStringLiteral(" + money in ") +
        SqlFmt::money(in) + QStringLiteral(" − money out ") + SqlFmt::money(out) +
        QStringLiteral(" = closing ") + SqlFmt::money(closeCash) +
        QStringLiteral(". Money you have (Dr) and OD/CC used (Cr) are shown separately, never netted.");
    return a;
}

ComposedAnswer _cfBridgeShape(const AskZuvoResult &result, const ComposeContext &ctx)
{
    using namespace cash_flow_impl;
    const Json &meta = result.meta;
    const double profit = metaNum(meta, "profit"), moved = metaNum(meta, "cash_moved");
    const double receivables = metaNum(meta, "d_sd"), payables = metaNum(meta, "d_sc");
    ComposedAnswer a = cfAnswer(result, ctx, "bridge", QStringLiteral("Profit vs cash · why they differ"),
                                bridgeVerdict(meta), {"Line", false, "Amount"});
    a.kpis = {cfKpi("Profit (as per books)", profit), cfKpi("Cash moved", moved)};
    // The label already says the money is stuck, so the minus sign is dropped: -30000 is shown as
    // 30000 and gets no brackets from cfKpi.
    if (receivables < -0.005)
        a.kpis.push_back(cfKpi("Stuck with customers", std::fabs(receivables)));
    if (payables > 0.005)
        a.kpis.push_back(cfKpi("Suppliers financed", payables));
    a.hero = SqlFmt::money(moved);
    a.heroUnit = QStringLiteral("cash ") +
                 (moved >= -0.005 ? QStringLiteral("moved up") : QStringLiteral("went down")) +
                 QStringLiteral(" · profit was ") + moneyShort(profit);
    a.heroValue = std::fabs(moved);
    a.method =
        QStringLiteral("Every line is a book movement of the period; together they sum EXACTLY to the cash "
                       "movement (") +
        SqlFmt::money(metaNum(meta, "open_money")) + QStringLiteral(" → ") +
        SqlFmt::money(metaNum(meta, "close_money")) + QStringLiteral("). Stock at ledger book value.");
    return a;
}

ComposedAnswer _cashFlowShape(const AskZuvoResult &result, const ComposeContext &ctx)
{
    using namespace cash_flow_impl;
    const QString view = metaText(result.meta, "cf_view", QStringLiteral("identity"));
    for (const View &v : kViews)
        if (view == QString::fromUtf8(v.name))
            return v.compose(result, ctx);
    // Reached for "identity" and for a name that kViews lacks. The as-on date is the meta's "to",
    // with the end of the context's period as the fallback.
    return _cfIdentityShape(result, ctx, metaText(result.meta, "to", ctx.toYmd));
}

} // namespace zuvo
