// The two AS-3 statements of the cash-flow family: the indirect method, and the statement
// sectioned by activity. Both read the meta only; the rows travel to the cash-flow view unread.

#include "rav_oze/composer/cash_flow_answer.h"
#include "rav_oze/composer/cash_flow_frame.h"
#include "rav_oze/composer/meta_family.h"
#include "reports/sql_fmt.h"

#include <cmath>

namespace zuvo {

namespace cf_statements_impl {

// Chooses one of four sentences from the signs of pl_bt and op_net, so the order of the tests
// matters: stillness first, then profit with cash going out, then the general sentence, and last a
// loss that still made cash. With pl_bt 500000 and op_net -120000 the second applies; with -200000
// and 50000 the last.
QString indirectVerdict(const Json &meta)
{
    const double profit = metaNum(meta, "pl_bt"), op = metaNum(meta, "op_net");
    if (std::fabs(profit) < 0.01 && std::fabs(op) < 0.01)
        return QStringLiteral("Neither profit nor operating cash moved in this window.");
    // Half a paisa on either side of zero counts as zero, so floating-point residue such as -0.001
    // can't turn the verdict into a cash outflow.
    if (profit > 0.005 && op < -0.005) {
        // d_sd is signed by its effect on cash: growing receivables hold cash back and come in
        // negative, so the bracket appears for -90000 and is left out for zero or a positive
        // figure.
        const double receivables = metaNum(meta, "d_sd");
        return QStringLiteral("Profit of ") + moneyShort(profit) + QStringLiteral(" became ") +
               moneyShort(op) +
               QStringLiteral(" of operating cash OUT · the profit is on paper; working capital ate it") +
               (receivables < -0.005
                    ? QStringLiteral(" (receivables alone grew ") + moneyShort(receivables) + QLatin1Char(')')
                    : QString()) +
               QLatin1Char('.');
    }
    // What fails this test is a pl_bt below -0.005 together with an op_net above 0.005; that pair
    // is left for the closing sentence.
    if (profit >= -0.005 || op <= 0.005) {
        // The working capital effect is taken as the gap between cash after and before those
        // changes: cgo 380000 less opbwc 500000 gives -120000, told as absorbed.
        const double workingCapital = metaNum(meta, "cgo") - metaNum(meta, "opbwc");
        return QStringLiteral("Profit of ") + moneyShort(profit) + QStringLiteral(" became ") +
               moneyShort(op) + QStringLiteral(" of operating cash ") +
               (op >= 0 ? QStringLiteral("in") : QStringLiteral("out")) +
               QStringLiteral(" · working capital ") +
               (workingCapital >= 0 ? QStringLiteral("released ") : QStringLiteral("absorbed ")) +
               moneyShort(workingCapital) + QStringLiteral(" on the way.");
    }
    return QStringLiteral("The books show a loss of ") + moneyShort(profit) +
           QStringLiteral(", yet operations generated ") + moneyShort(op) +
           QStringLiteral(" of cash · collections and supplier credit ran ahead of the P&L.");
}

// "brought in" for a figure at or above minus half a paisa, else "used".
QString way(double figure)
{
    return figure >= -0.005 ? QStringLiteral("brought in") : QStringLiteral("used");
}

// Gives the three section totals in one sentence, except when operations used cash and the net did
// not fall; that case says what covered the gap. For op_net -80000, inv_net -20000, fin_net 150000
// and net_increase 50000, it is financing that brought in the money.
QString activityVerdict(const Json &meta)
{
    const double a = metaNum(meta, "op_net"), b = metaNum(meta, "inv_net"), c = metaNum(meta, "fin_net");
    const double net = metaNum(meta, "net_increase");
    const QString direction = net >= 0 ? QStringLiteral("grew") : QStringLiteral("fell");
    // Tests the sections and not the net, and still quotes the closing balance, because a window
    // without movement can hold cash carried in from before.
    if (std::fabs(a) < 0.01 && std::fabs(b) < 0.01 && std::fabs(c) < 0.01)
        return QStringLiteral("No cash moved in this window · nothing to section. Closing stands at ") +
               moneyShort(metaNum(meta, "close_money")) + QLatin1Char('.');
    if (a >= -0.005 || net < -0.005)
        return QStringLiteral("Operations ") + way(a) + QLatin1Char(' ') + moneyShort(a) +
               QStringLiteral("; investing ") + way(b) + QLatin1Char(' ') + moneyShort(b) +
               QStringLiteral("; financing ") + way(c) + QLatin1Char(' ') + moneyShort(c) +
               QStringLiteral(". Net, cash ") + direction + QStringLiteral(" by ") + moneyShort(net) +
               QStringLiteral(" · the same money as the statement, sectioned the AS-3 way.");
    const QString cover = c > 0.005 ? QStringLiteral("financing brought in ") + moneyShort(c)
                                    : QStringLiteral("investing and financing covered it");
    return QStringLiteral("Operations used ") + moneyShort(a) + QStringLiteral(" · ") + cover +
           QStringLiteral(" and cash still ") + direction + QStringLiteral(" by ") + moneyShort(net) +
           QLatin1Char('.');
}

} // namespace cf_statements_impl

// cfAnswer lays down the base answer with the verdict; the steps here then fill in the rest from
// the same meta. The note is appended and leaves those already present, while kpis, hero and
// method are replaced outright.
ComposedAnswer _cfIndirectShape(const AskZuvoResult &result, const ComposeContext &ctx)
{
    using namespace cf_statements_impl;
    const Json &meta = result.meta;
    const double op = metaNum(meta, "op_net"), balancing = std::fabs(metaNum(meta, "balancing"));
    ComposedAnswer a =
        cfAnswer(result, ctx, "indirect", QStringLiteral("AS-3 · indirect method · the statement CAs file"),
                 indirectVerdict(meta), {"Particulars", false, "Amount"});
    // The balancing row is noted once it passes a fifth of operating cash, whatever its sign:
    // against op_net 100000, a balancing of 25000 is noted and exactly 20000 is not. With op_net
    // near nil the share has no meaning, so no note is made.
    if (std::fabs(op) > 0.01 && balancing > std::fabs(op) * 20 / 100)
        a.notes << QStringLiteral("The balancing row \"Other operating adjustments\" is ") +
                       moneyShort(balancing) +
                       QStringLiteral(
                           " · these books carry movements the standard rows don't name; read it before "
                           "quoting A.");
    a.kpis = {cfKpi("Net Profit before Tax", metaNum(meta, "pl_bt")),
              cfKpi("Cash Generated from Operations", metaNum(meta, "cgo")), cfKpi("Operating (A)", op),
              cfKpi("Net increase", metaNum(meta, "net_increase"))};
    a.hero = SqlFmt::money(op);
    a.heroUnit = op >= -0.005 ? QStringLiteral("net cash from operating activities (A)")
                              : QStringLiteral("net cash used in operating activities (A)");
    // hero is formatted from the signed figure while this holds the magnitude, so the direction
    // has to be taken from heroUnit.
    a.heroValue = std::fabs(op);
    const auto money = [&meta](const char *key) { return cfSignedMoney(metaNum(meta, key)); };
    // The A + B + C total is read from net_increase and not added up here, so the sentence holds
    // only while the meta keeps that key equal to the three section nets.
    a.method = QStringLiteral("Net Profit before Tax ") + money("pl_bt") +
               QStringLiteral(" → adjustments → Operating Profit before Working Capital Changes ") +
               money("opbwc") + QStringLiteral(" → WC changes → Cash Generated from Operations ") +
               money("cgo") + QStringLiteral(" → A ") + money("op_net") + QStringLiteral(". A + B + C = ") +
               money("net_increase") + QStringLiteral(", tying opening ") + money("open_money") +
               QStringLiteral(" to closing ") + money("close_money") + QLatin1Char('.');
    return a;
}

// Built on cfAnswer like the indirect shape, but leads with net_increase in place of op_net and
// shows all three sections as tiles.
ComposedAnswer _cfActivityShape(const AskZuvoResult &result, const ComposeContext &ctx)
{
    using namespace cf_statements_impl;
    const Json &meta = result.meta;
    const double net = metaNum(meta, "net_increase");
    ComposedAnswer a = cfAnswer(result, ctx, "activity", QStringLiteral("AS-3 · direct method · CA view"),
                                activityVerdict(meta), {"Particulars", false, "Amount"});
    a.kpis = {cfKpi("Operating (A)", metaNum(meta, "op_net")),
              cfKpi("Investing (B)", metaNum(meta, "inv_net")),
              cfKpi("Financing (C)", metaNum(meta, "fin_net")),
              cfKpi("Closing cash", metaNum(meta, "close_money"))};
    a.hero = SqlFmt::money(net);
    a.heroUnit = net >= -0.005 ? QStringLiteral("net increase in cash and cash equivalents")
                               : QStringLiteral("net decrease in cash and cash equivalents");
    a.heroValue = std::fabs(net);
    const auto money = [&meta](const char *key) { return cfSignedMoney(metaNum(meta, key)); };
    a.method = QStringLiteral("A ") + money("op_net") + QStringLiteral(" + B ") + money("inv_net") +
               QStringLiteral(" + C ") + money("fin_net") + QStringLiteral(" = ") + money("net_increase") +
               QStringLiteral(". Ties to the statement: opening ") + money("open_money") +
               QStringLiteral(" → closing ") + money("close_money") + QLatin1Char('.');
    return a;
}

} // namespace zuvo
