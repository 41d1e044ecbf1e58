// The cash-flow report's dispatch and its default view: money in and out by head, where each money
// account stands, and opening + in − out = closing held to the paisa by a gap line.
#include "reports/cash_flow/cash_flow_report.h"

#include "reports/cash_flow/cash_flow_cells.h"
#include "reports/cash_flow/cash_flow_core.h"
#include "reports/report_helpers.h"

#include <cmath>

namespace zuvo {

using namespace reports;
using namespace cash_flow;
using cash_flow_cells::number;
using cash_flow_cells::s;
using cash_flow_cells::text;

// The parameters are taken by value so that they live in the coroutine frame and stay valid after
// each suspension; a reference to a caller's temporary could dangle at the first co_await.
QCoro::Task<AskZuvoResult> CashFlowReport::_cashFlow(AskZuvoDecoded decoded, QString companyGuid,
                                                     QString toYmd, QString fromYmd)
{
    // The two ends fall back separately: a window whose decoded start is missing or fails
    // _validYmd still keeps its decoded end, and the other way round.
    const QString from = _validYmd(decoded.builtin.fromDate).value_or(fromYmd);
    const QString to = _validYmd(decoded.builtin.toDate).value_or(toYmd);
    const QString view = _bindString(decoded, QStringLiteral("_cf_view"), QStringLiteral("identity"));
    const QString scope = _bindString(decoded, QStringLiteral("_cf_scope"), QStringLiteral("cash_bank"));
    if (view == QLatin1String("months"))
        co_return co_await _cfMonths(decoded, companyGuid, from, scope, to);
    if (view == QLatin1String("transfers"))
        co_return co_await _cfTransfers(decoded, companyGuid, from, scope, to);
    if (view == QLatin1String("bucket_parties"))
        co_return co_await _cfBucketParties(decoded, companyGuid, from, scope, to);
    if (view == QLatin1String("party_vouchers"))
        co_return co_await _cfPartyVouchers(decoded, companyGuid, from, scope, to);
    // Three views share one coroutine, so the view name is passed on to tell them apart.
    if (view == QLatin1String("nature") || view == QLatin1String("nature_ledgers") ||
        view == QLatin1String("nature_vouchers"))
        co_return co_await _cfNature(decoded, companyGuid, from, scope, to, view);
    if (view == QLatin1String("activity"))
        co_return co_await _cfActivity(decoded, companyGuid, from, scope, to);
    if (view == QLatin1String("indirect"))
        co_return co_await _cfIndirect(decoded, companyGuid, from, scope, to);
    if (view == QLatin1String("bridge"))
        co_return co_await _cfBridge(decoded, companyGuid, from, scope, to);
    // Reached for "identity", which is the default binding, and also for a view name that matches
    // none of the tests above.
    co_return co_await _cfIdentity(decoded, companyGuid, from, scope, to);
}

QStringList CashFlowReport::_cfAssumptions(const AskZuvoDecoded &decoded, const QString &from,
                                           const QString &to, const QString &scope)
{
    // Starts from a copy of the question's own assumptions, so those come first and the report's
    // standing notes follow them.
    QStringList out = decoded.assumptions;
    out << QStringLiteral("Actual money moved through ") + _cfScopeLabel(scope) +
               QStringLiteral(" between ") + _prettyDate(from) + QStringLiteral(" and ") + _prettyDate(to) +
               QStringLiteral(". Credit (udhaar) sales and purchases are not counted until money moves.")
        << QStringLiteral("Transfers between your own cash & bank are internal \u00B7 excluded from the flow "
                          "and reported separately.")
        << QStringLiteral(
               "Sign convention: on a cash/bank ledger a debit is money in and a credit is money out. "
               "Deleted, cancelled and optional vouchers are excluded.")
        << QStringLiteral("There is no post-dated flag in this data; future-dated vouchers inside the window "
                          "are included.");
    return out;
}

namespace {

// One section of the identity view while its legs are summed.
struct IdentitySection
{
    // Sums of legs that run with the voucher, keyed by bucket head.
    CfSums heads;
    // Sums of the legs that run against their voucher, held as positive amounts and negated only
    // when the rows are written.
    CfSums less;
    QHash<QString, QString> glosses;
    // Heads minus less, unrounded while legs are added. The gap line is not added here; it goes
    // into the rounded copy that _cfIdentity passes to writeSection.
    double total = 0;
};

// `total` comes from the caller because it is already rounded and may include the gap line, which
// section.total does not. Shares are taken of this net figure, so they can pass 100 when there are
// less rows: a head of 1000 with 100 less gives a total of 900 and a share of 111.11.
void writeSection(Json &rows, const char *name, const IdentitySection &section, double total,
                  const char *totalHead)
{
    for (const auto &[head, sum] : section.heads.largestFirst()) {
        // A head below half a paisa would print as 0.00, so it gets no row, though its amount is
        // still within the total.
        if (std::fabs(sum) < 0.005)
            continue;
        rows.push_back(Json{{"Section", name},
                            {"Head", s(head)},
                            {"Gloss", s(section.glosses.value(head))},
                            {"Amount", _round2(sum)},
                            {"Share", total > 0 ? _round2(sum / total * 100) : 0.0}});
    }
    // Negated so that the Amount column adds up to the total row. These rows keep first-seen order
    // and carry a null share, as they are deductions and not a part of the money moved.
    for (const auto &[label, sum] : section.less.entries())
        rows.push_back(Json{{"Section", name},
                            {"Head", s(label)},
                            {"Gloss", ""},
                            {"Amount", _round2(-sum)},
                            {"Share", nullptr},
                            {"Less", 1}});
    rows.push_back(Json{{"Section", name}, {"Head", totalHead}, {"Amount", total}, {"TOTAL", 1}});
}

// The voucher's net direction picks the section, not the leg's own sign. A payment of 900 made of
// a 1000 expense debit and a 100 TDS credit stays wholly in `out`: head 1000, less 100, total 900.
// Sending the credit to `in` would show money that never arrived.
void addToIdentity(const _CfCounterLeg &leg, IdentitySection &in, IdentitySection &out)
{
    IdentitySection &section = leg.voucherIn ? in : out;
    const double amount = std::fabs(leg.amount);
    if (leg.isAgainst) {
        section.less.add(_cfLessLabel(leg.legName.toUpper()), amount);
        section.total -= amount;
        return;
    }
    const _CfBucket bucket = _cfBucket(leg.reserved, leg.legName.toUpper(), leg.voucherIn, leg.grp.toUpper());
    section.heads.add(bucket.head, amount);
    // insert replaces an earlier value, so when legs of one head bring different glosses the last
    // one read is shown.
    section.glosses.insert(bucket.head, bucket.gloss);
    section.total += amount;
}

// Takes the books' sign, where a positive closing is a credit and so money owed. The root group
// only refines the wording: a credit on a bank account is an overdraft, and a debit on an OD
// account means it is in credit with the bank.
QString sideWord(double closing, const QString &root)
{
    if (std::fabs(closing) <= 0.005)
        return QStringLiteral("nil");
    if (closing > 0.005)
        return root == QLatin1String("Bank Accounts") ? QStringLiteral("overdrawn (owed)")
                                                      : QStringLiteral("owed");
    return root == QLatin1String("Bank OD A/c") ? QStringLiteral("yours (OD in credit)")
                                                : QStringLiteral("yours");
}

} // namespace

QCoro::Task<AskZuvoResult> CashFlowReport::_cfIdentity(AskZuvoDecoded decoded, QString companyGuid,
                                                       QString from, QString scope, QString to)
{
    IdentitySection in, out;
    // The sink holds references to `in` and `out`, which live in this coroutine's frame; the walk
    // is awaited to its end before they are read.
    const _CfLegSink add = [&in, &out](const _CfCounterLeg &leg) { addToIdentity(leg, in, out); };
    const _CfProcessed processed = co_await _cfWalkLegs(companyGuid, from, scope, to, add);
    const Json balances = co_await _cfBalances(companyGuid, from, scope, to);

    double openingSum = 0, closingSum = 0, ownCash = 0, odUsed = 0;
    // Debit and credit accounts are collected apart so that each group can be followed by its own
    // total, with the accounts inside it still in the order of `balances`.
    Json dr = Json::array(), cr = Json::array();
    for (const Json &b : balances) {
        const double opening = number(b, "opening"), closing = number(b, "closing");
        openingSum += opening;
        closingSum += closing;
        // The two sums are not netted: closings of -500 and 200 give ownCash 500 and odUsed 200,
        // while closingSum is -300.
        if (closing < -0.005)
            ownCash += -closing;
        else if (closing > 0.005)
            odUsed += closing;
        // An account within half a paisa of zero is listed with the debits under the word "nil"
        // and enters neither total.
        const bool credit = closing > 0.005;
        (credit ? cr : dr)
            .push_back(Json{{"Section", "WHERE IT STANDS"},
                            {"Account", s(text(b, "ledger"))},
                            {"Balance", std::fabs(closing)},
                            {"Side", credit ? "Cr" : "Dr"},
                            {"SideWord", s(sideWord(closing, text(b, "root")))},
                            {"ledger_guid", s(text(b, "ledger_guid"))}});
    }
    const double openingNet = _round2(openingSum), closingNet = _round2(closingSum);

    double inTotal = _round2(in.total), outTotal = _round2(out.total);
    // Negated because money held is a debit and therefore negative here: an opening of -1000 and a
    // closing of -1500 mean 500 came in.
    const double moneyNet = _round2(-_round2(closingNet - openingNet));
    // What the balances say moved, less what the legs explain. With moneyNet 500, in 800 and out
    // 350 the gap is 50; it becomes "Other receipts", in rises to 850, and 850 - 350 matches 500
    // again.
    const double gap = _round2(moneyNet - _round2(inTotal - outTotal));
    const QString everythingElse = QStringLiteral("everything else \u00B7 never hidden");
    // Both sides are rounded to 2 decimals, so a real difference is at least 0.01 and the 0.005
    // limit filters only floating-point noise.
    if (std::fabs(gap) > 0.005) {
        IdentitySection &section = gap > 0 ? in : out;
        const QString head = gap > 0 ? QStringLiteral("Other receipts") : QStringLiteral("Other payments");
        section.heads.add(head, std::fabs(gap));
        section.glosses.insert(head, everythingElse);
        if (gap > 0)
            inTotal = _round2(inTotal + gap);
        else
            outTotal = _round2(outTotal + std::fabs(gap));
    }

    AskZuvoResult r;
    // Must come after the gap is settled, since both the gap's row and the shares depend on the
    // adjusted totals.
    writeSection(r.rows, "MONEY IN", in, inTotal, "Total money in");
    writeSection(r.rows, "MONEY OUT", out, outTotal, "Total money out");
    ownCash = _round2(ownCash);
    odUsed = _round2(odUsed);
    for (const Json &row : dr)
        r.rows.push_back(row);
    r.rows.push_back(Json{{"Section", "WHERE IT STANDS"},
                          {"Account", "TOTAL \u00B7 money you have"},
                          {"Balance", ownCash},
                          {"Side", "Dr"},
                          {"TOTAL", 1}});
    for (const Json &row : cr)
        r.rows.push_back(row);
    r.rows.push_back(Json{{"Section", "WHERE IT STANDS"},
                          {"Account", "TOTAL \u00B7 OD / CC used (borrowed, not yours)"},
                          {"Balance", odUsed},
                          {"Side", "Cr"},
                          {"TOTAL", 1}});
    r.ui = cash_flow_cells::spec(
        decoded, QStringLiteral("Cash flow"), QStringLiteral("head"),
        QStringLiteral("Actual money moved through ") + _cfScopeLabel(scope) +
            QStringLiteral(". Credit (udhaar) sales and purchases are not counted until "
                           "money moves. Transfers between your own cash & bank are not "
                           "counted."),
        {QStringLiteral("Amount"), QStringLiteral("Balance")});
    r.assumptions = _cfAssumptions(decoded, from, to, scope);
    // in_total and out_total include the gap line, so closing_net equals opening_net - (in_total -
    // out_total) in the books' sign. Transfers are given apart because they are in neither total.
    r.meta = Json{{"cf_view", "identity"},
                  {"opening_net", openingNet},
                  {"closing_net", closingNet},
                  {"in_total", inTotal},
                  {"out_total", outTotal},
                  {"own_cash", ownCash},
                  {"od_used", odUsed},
                  {"money_net", moneyNet},
                  {"transfers_amt", processed.transfersAmount},
                  {"transfers_n", processed.transfersCount},
                  {"from", s(from)},
                  {"to", s(to)},
                  {"scope", s(scope)},
                  {"data_end", s(processed.dataEnd)}};
    co_return r;
}

} // namespace zuvo
