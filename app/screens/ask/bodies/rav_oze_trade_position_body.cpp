/*
 * Builds the comparison of collection and payment times from the position block of the answer, and
 * opens one side of it as a follow-up report. The day figures are rounded once, and the headline,
 * gauges and closing sentence all use those rounded values, so they cannot disagree. Small lambdas
 * shape the gauges, the two sides and the reconciliation lines, reading the block by key. The
 * follow-up does not use the block: it reworks the binds of the current answer and keeps the
 * screen's dates.
 */
#include "screens/ask/bodies/rav_oze_trade_position_body.h"

#include "rav_oze/theme/onb_theme.h"
#include "reports/sql_fmt.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

const QString kAdverse = QStringLiteral("#991b1b");
constexpr double kCent = 0.005; // below half a paisa counts as nothing

QString dayWord(long long n)
{
    return n == 1 ? QStringLiteral("day") : QStringLiteral("days");
}

// Compares whole days. Collecting in 45 and paying in 60 gives 15, so suppliers finance the trade;
// collecting in 31 and paying in 30 gives -1, which is negated so the sentence reads "1 day more".
// Only an exact tie reaches the last line.
QString clockSentence(long long collect, long long pay)
{
    const long long d = pay - collect;
    if (d >= 1)
        return QStringLiteral("Suppliers give you %1 %2 more than you give customers, so on average they "
                              "finance your trade.")
            .arg(d)
            .arg(dayWord(d));
    if (d < 0)
        return QStringLiteral("You give customers %1 %2 more than your suppliers give you, so on average you "
                              "finance the trade.")
            .arg(-d)
            .arg(dayWord(-d));
    return QStringLiteral("You collect and pay on the same clock.");
}

} // namespace

std::optional<RavOzeCustomBody> RavOzeTradePositionBody::_tradePositionBody(const RavOzeBodyInputs &in)
{
    const Json &block = in.answer.position;
    // An absent key is read as a null Json instead of throwing, so numberOf decides what a missing
    // figure counts as.
    auto num = [&block](const char *key) { return json::numberOf(block.value(key, Json())); };
    auto whole = [&num](const char *key) { return std::llround(num(key)); };
    const long long collect = whole("recv_avg_days");
    const long long pay = whole("pay_avg_days");
    // The longer of the two clocks fills its gauge and the other is drawn relative to it: 45
    // against 60 fills 0.75. The 1 keeps the division valid when both are zero; each gauge then
    // shows the minimum sliver.
    const double scale = double(std::max({collect, pay, 1LL}));
    const QString income = OnbTheme::base(OnbFamily::income).name();
    const QString expense = OnbTheme::base(OnbFamily::expense).name();
    const double recvOver90 = num("recv_over90");
    const double payOver90 = num("pay_over90");

    auto gauge = [scale](const QString &label, const QString &sub, long long days, const QString &colour) {
        return QVariantMap{{QStringLiteral("label"), label},
                           {QStringLiteral("sub"), sub},
                           {QStringLiteral("days"), QString::number(days) + QStringLiteral("d")},
                           {QStringLiteral("fill"), std::clamp(double(days) / scale, kMinGauge, 1.0)},
                           {QStringLiteral("color"), colour}};
    };
    // The prefix selects the family of keys, so "recv" reads recv_over90, recv_parties,
    // recv_oldest and recv_total. A new side would need all four under its own prefix. The
    // receivables flag is passed into the model and has the same meaning as the one openSide
    // takes.
    auto side = [&](bool receivables, const char *prefix, const QString &colour) {
        const std::string p(prefix);
        const double over90 = num((p + "_over90").c_str());
        const bool tail = over90 > kCent;
        return QVariantMap{
            {QStringLiteral("title"),
             receivables ? QStringLiteral("Owed to you") : QStringLiteral("You owe")},
            {QStringLiteral("sub"), QStringLiteral("%1 parties · oldest %2d")
                                        .arg(whole((p + "_parties").c_str()))
                                        .arg(whole((p + "_oldest").c_str()))},
            {QStringLiteral("amount"), SqlFmt::moneyAbbr(num((p + "_total").c_str()))},
            {QStringLiteral("tail"), tail ? SqlFmt::moneyAbbr(over90) + QStringLiteral(" past 90")
                                          : QStringLiteral("nothing past 90")},
            {QStringLiteral("tailAdverse"), tail},
            {QStringLiteral("color"), colour},
            {QStringLiteral("receivables"), receivables}};
    };
    auto recon = [](const QString &label, const QString &value, const QString &colour, bool strong) {
        return QVariantMap{{QStringLiteral("label"), label},
                           {QStringLiteral("value"), value},
                           {QStringLiteral("color"), colour},
                           {QStringLiteral("strong"), strong}};
    };

    QString note = clockSentence(collect, pay);
    // One side past the threshold is enough to add the warning, and it then names both amounts,
    // even if the other is zero.
    if (recvOver90 > kCent || payOver90 > kCent)
        note += QStringLiteral(" Watch the tails: %1 owed to you and %2 you owe have crossed 90 days.")
                    .arg(SqlFmt::moneyAbbr(recvOver90), SqlFmt::moneyAbbr(payOver90));
    // The net is read from the block, not worked out from the two totals printed above it, so
    // whatever fills the block must keep the three in step. Zero counts as in your favour. The
    // sign is told by label and colour only, as the amount is printed without it.
    const double net = num("net");
    const bool inFavour = net >= 0;

    RavOzeCustomBody body{QStringLiteral("RavOzeTradePositionBody"), {}};
    body.model = {
        {QStringLiteral("clock"),
         QStringLiteral("You wait about %1 days to be paid, and take about %2 days to pay.")
             .arg(collect)
             .arg(pay)},
        {QStringLiteral("gauges"),
         QVariantList{
             gauge(QStringLiteral("You collect in"), QStringLiteral("from customers"), collect, income),
             gauge(QStringLiteral("You pay in"), QStringLiteral("to suppliers"), pay, expense)}},
        {QStringLiteral("note"), note},
        {QStringLiteral("sides"), QVariantList{side(true, "recv", income), side(false, "pay", expense)}},
        {QStringLiteral("recon"),
         QVariantList{
             recon(QStringLiteral("Owed to you"), QStringLiteral("+ ") + SqlFmt::money(num("recv_total")),
                   income, false),
             recon(QStringLiteral("You owe"), QStringLiteral("− ") + SqlFmt::money(num("pay_total")), expense,
                   false),
             recon(inFavour ? QStringLiteral("Net in your favour") : QStringLiteral("Net against you"),
                   SqlFmt::money(std::abs(net)), inFavour ? income : kAdverse, true)}}};
    return body;
}

// Builds a party-wise ageing request from the current answer, changing a copy of its binds so that
// the answer on screen stays as it was.
RavOzeFollowUp RavOzeTradePositionBody::openSide(const RavOzeBodyInputs &in, bool receivables)
{
    const QString title = receivables ? QStringLiteral("Debtors · who owes you (party-wise)")
                                      : QStringLiteral("Creditors · whom you owe (party-wise)");
    // Setting a key needs a JSON object, so binds of any other kind are replaced by an empty one.
    // Existing binds carry over, apart from the two set here and the one erased; erasing a key
    // that is not there does nothing.
    Json binds = in.effective.binds.is_object() ? in.effective.binds : Json::object();
    binds["_ageing_side"] = receivables ? "receivables" : "payables";
    binds["_ageing_detail"] = "party";
    binds.erase("_c4x_analysis");
    AskZuvoBuiltinSpec spec;
    spec.reportKey = QStringLiteral("party_ageing_outstanding");
    spec.fromDate = in.fromYmd;
    spec.toDate = in.toYmd;
    spec.title = title;
    return {title, in.effective.copyWith({.binds = std::move(binds), .builtin = std::move(spec)})};
}

} // namespace zuvo
