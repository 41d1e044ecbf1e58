// The drills of the cash-flow statement: one party's payments and what each was against, the
// ledgers behind one head, the own-account transfers, and the money month by month.
#include "reports/cash_flow/cash_flow_drills.h"

#include "reports/cash_flow/cash_flow_cells.h"
#include "reports/cash_flow/cash_flow_core.h"
#include "reports/cash_flow/cash_flow_natures.h"
#include "reports/cash_flow/cash_flow_report.h"
#include "reports/cash_flow/cash_flow_sql.h"
#include "reports/payments/payment_receipt_report.h"
#include "reports/report_helpers.h"
#include "reports/sql_fmt.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace zuvo {

using namespace reports;
using namespace cash_flow;
using cash_flow_cells::bindText;
using cash_flow_cells::number;
using cash_flow_cells::s;
using cash_flow_cells::text;
using cash_flow_cells::window;

namespace {

// One row of the bucket table. headIn and headOut are alternative titles for the same bucket,
// picked by the direction of the money, and noun names what the drill's rows stand for. The
// strings are literals, so the pointers stay valid for the whole run.
struct BucketKey
{
    const char *key, *headIn, *headOut, *noun;
};
// The first field is matched exactly, case included, against the bucket key of the request. Taxes
// and salaries carry the same title both ways, so their direction changes which legs are taken but
// not the heading.
const BucketKey kBucketKeys[] = {
    {"suppliers", "Refunds from suppliers", "Payments to suppliers", "suppliers"},
    {"collections", "Collections from customers", "Refunds to customers", "customers"},
    {"taxes", "Taxes paid \u00B7 GST, TDS, duty", "Taxes paid \u00B7 GST, TDS, duty", "tax heads"},
    {"salaries", "Salaries & wages paid", "Salaries & wages paid", "ledgers"},
};
// The fallback for a key that the table does not hold, an empty one included. Its own key is not
// compared with anything.
const BucketKey kOtherBucket = {"", "Other receipts", "Other payments", "parties"};

// Returns a reference to one of the namespace-scope constants above, so callers may hold it
// freely. An unknown bucket is not an error: it yields the "Other receipts" and "Other payments"
// pair.
const BucketKey &bucketKey(const QString &bucket)
{
    for (const BucketKey &k : kBucketKeys)
        if (bucket == QLatin1String(k.key))
            return k;
    return kOtherBucket;
}

// One party leg of the party-vouchers view while its allocations are walked.
struct PartyLeg
{
    // Bill names in the order the allocations were read, joined with commas for the "Against
    // bills" column.
    QStringList bills;
    // Two running sums of absolute allocation amounts: advance takes the "Advance" rows, tied
    // takes "Agst Ref" and "New Ref". What the two leave uncovered is worked out later as the
    // on-account part.
    double advance = 0, tied = 0;
    // Raised when a source line's head starts with "GST ". Such heads are kept out of natures, so
    // tax shows up as a suffix instead of competing with the goods or expenses.
    bool gst = false;
    CfSums natures;
    bool namedBill = false;
};

// Builds the "For" cell from the most telling facts available: the heads of the source lines
// first, then a pure advance, then the number of bills, and last the on-account wording. The order
// matters, because a leg with known heads also has a tied amount and would otherwise stop at the
// bill count.
QString forText(const PartyLeg &p)
{
    // Heads below 100 are left out of the wording so that small lines don't crowd it. With 5,000
    // for purchases, 900 for freight and 40 for rounding, the text names the first two, without an
    // ellipsis, because the third is not in heavy.
    std::vector<std::pair<QString, double>> heavy;
    for (const auto &entry : p.natures.largestFirst())
        if (entry.second >= 100)
            heavy.push_back(entry);
    if (!heavy.empty()) {
        QString t = heavy[0].first;
        if (heavy.size() > 1)
            t += QStringLiteral(", ") + heavy[1].first;
        if (heavy.size() > 2)
            t += QStringLiteral(", \u2026");
        if (p.gst)
            t += QStringLiteral(" + GST");
        return t;
    }
    // An advance is named here when nothing is tied. A leg with both an advance and a tied bill
    // goes on to the bill wording below.
    if (p.advance > 0.005 && !(p.tied > 0.005))
        return QStringLiteral("Advance \u00B7 no bill yet");
    if (p.tied > 0.005) {
        // Money can be tied by rows whose bill name is blank. The list of bills is then empty, and
        // a count would read "Against 0 bills".
        if (!p.namedBill)
            return QStringLiteral("Against unnamed bills");
        const qsizetype n = p.bills.size();
        return QStringLiteral("Against %1 bill%2").arg(n).arg(n == 1 ? QString() : QStringLiteral("s"));
    }
    return QStringLiteral("On account \u00B7 not yet tied");
}

} // namespace

// The titles hold a middle dot, so they are decoded as UTF-8. For "suppliers" with moneyIn true
// the result is "Refunds from suppliers", and with false it is "Payments to suppliers".
QString cash_flow::_cfBucketHead(const QString &bucket, bool moneyIn)
{
    const BucketKey &k = bucketKey(bucket);
    return QString::fromUtf8(moneyIn ? k.headIn : k.headOut);
}

QString cash_flow::_cfBucketNoun(const QString &bucket)
{
    return QString::fromUtf8(bucketKey(bucket).noun);
}

// Reads the bill allocations of one party inside the window, in id order. The arguments are taken
// by value because the coroutine may be suspended in the query, and references to a caller's
// temporaries could be gone by then.
QCoro::Task<Json> CashFlowReport::_cfPartyVba(QString companyGuid, QString from, QString party, QString to)
{
    // The stored ledger name and the bound party go through the same clean expression, so both
    // sides of the comparison are normalised alike. Cleaning one side alone could lose rows whose
    // spelling differs in what clean evens out.
    const QString sql =
        QStringLiteral(
            "SELECT vba.voucher_guid AS voucher_guid, vba.bill_name AS bill_name, vba.bill_type AS "
            "bill_type, vba.amount AS amount FROM voucher_bill_allocations vba JOIN vouchers v ON "
            "v.voucher_guid = vba.voucher_guid AND v.company_guid = vba.company_guid WHERE "
            "vba.company_guid = ? AND %1 = %2 AND v.date BETWEEN ? AND ? AND ")
            .arg(cash_flow_sql::clean("vba.ledger_name"), cash_flow_sql::clean("?")) +
        liveVoucherSql() + QStringLiteral(" ORDER BY vba.id");
    // The order follows the placeholders in the statement: company, party, then the two ends of
    // the date range. BETWEEN includes both ends.
    const Json args = Json::array({s(companyGuid), s(party), s(from), s(to)});
    co_return co_await _cfQuery(sql, args);
}

// Works in two passes. The first gathers the party's legs and its allocations, and finds the
// source lines of the bills it settled. The second walks the legs, giving each its bills, its
// heads and its unexplained rest. The lookups hold pointers into the Json results, which therefore
// have to stay alive and unchanged until the rows are written.
QCoro::Task<AskZuvoResult> CashFlowReport::_cfPartyVouchers(AskZuvoDecoded decoded, QString companyGuid,
                                                            QString from, QString scope, QString to)
{
    const QString party = bindText(decoded, "party");
    const QString partyUpper = party.toUpper();
    // Only the party's own legs are kept as the window's legs are read.
    std::vector<_CfCounterLeg> partyLegs;
    const _CfLegSink keep = [&partyLegs, &partyUpper](const _CfCounterLeg &leg) {
        if (leg.legName.toUpper() == partyUpper)
            partyLegs.push_back(leg);
    };
    co_await _cfWalkLegs(companyGuid, from, scope, to, keep);
    // The sort is stable, so legs of the same date keep the order in which the walk delivered
    // them.
    std::stable_sort(partyLegs.begin(), partyLegs.end(),
                     [](const _CfCounterLeg &a, const _CfCounterLeg &b) { return a.date < b.date; });
    const Json vba = co_await _cfPartyVba(companyGuid, from, party, to);
    QHash<QString, std::vector<const Json *>> byVoucher;
    QSet<QString> bills;
    for (const Json &row : vba) {
        byVoucher[text(row, "voucher_guid")].push_back(&row);
        // Settlements are the rows that point back to an earlier bill, so they alone ask for
        // source lines. The key is the upper-cased party, a bar and the trimmed bill name, and the
        // lookup further down has to build it the same way.
        if (text(row, "bill_type") == QLatin1String("Agst Ref"))
            bills.insert(partyUpper + QLatin1Char('|') + text(row, "bill_name").trimmed());
    }
    const CfRows sourceRows = co_await _cfNewRefSourceLegs(companyGuid, bills);
    const Json &sourceList = *sourceRows;
    QHash<QString, std::vector<const Json *>> sources;
    for (const Json &row : sourceList)
        sources[text(row, "party").toUpper() + QLatin1Char('|') + text(row, "bill").trimmed()].push_back(
            &row);
    const CfRows reservedRows = co_await _cfLedgerReservedMap(companyGuid);
    const Json &reservedList = *reservedRows;
    QHash<QString, QString> byGuid, byName;
    for (const Json &row : reservedList) {
        // The GUID map is the preferred way to a ledger's reserved group, and the name map serves
        // lines without a GUID. insert replaces, so where two ledgers share an upper-cased name
        // the later row stands.
        if (!text(row, "lg").isEmpty())
            byGuid.insert(text(row, "lg"), text(row, "reserved"));
        byName.insert(text(row, "nm").toUpper(), text(row, "reserved"));
    }

    AskZuvoResult r;
    double partyTotal = 0, tiedTotal = 0, advanceTotal = 0, onAccount = 0;
    CfSums natureTotals;
    // A named empty vector, so that the conditional below can bind a reference to either list
    // without copying one or pointing at a temporary.
    const std::vector<const Json *> none;
    for (const _CfCounterLeg &partyLeg : partyLegs) {
        const _CfCounterLeg *leg = &partyLeg;
        const double a = std::fabs(leg->amount);
        PartyLeg p;
        const auto found = byVoucher.constFind(leg->voucherGuid);
        const std::vector<const Json *> &rows = found == byVoucher.constEnd() ? none : *found;
        for (const Json *row : rows) {
            const QString type = text(*row, "bill_type");
            const double x = std::fabs(number(*row, "amount"));
            const QString bill = text(*row, "bill_name").trimmed();
            if (type == QLatin1String("Advance")) {
                p.advance += x;
                continue;
            }
            // Other types add to neither sum, which leaves their money to be counted as on
            // account.
            if (type != QLatin1String("Agst Ref") && type != QLatin1String("New Ref"))
                continue;
            if (!bill.isEmpty()) {
                p.bills << bill;
                p.namedBill = true;
            }
            if (type == QLatin1String("Agst Ref")) {
                const auto src = sources.constFind(partyUpper + QLatin1Char('|') + bill);
                double b = 0;
                if (src != sources.constEnd())
                    for (const Json *line : *src)
                        b += std::fabs(number(*line, "amount"));
                // The threshold guards the division by b below. It also proves that src points at
                // an entry, since b stays zero when the lookup fails.
                if (b > 0.005)
                    for (const Json *line : *src) {
                        const QString guid = text(*line, "leg_guid"), name = text(*line, "leg_name");
                        const QString reserved =
                            !guid.isEmpty() ? byGuid.value(guid) : byName.value(name.toUpper());
                        const QString head = _cfNatureHead(reserved, name, leg->isCredit).second;
                        // Spreads the settled amount over the bill's source lines by size. For 600
                        // against a bill booked as 1,000 of purchases and 180 of GST, b is 1,180
                        // and the weights are about 508.47 and 91.53. They stay unrounded until
                        // they are shown.
                        const double weight = std::fabs(number(*line, "amount")) * x / b;
                        if (head.startsWith(QLatin1String("GST ")))
                            p.gst = true;
                        else
                            p.natures.add(head, weight);
                        // Tax heads are added here although p.natures leaves them out, so wp_top
                        // in the meta can name a GST head.
                        natureTotals.add(head, weight);
                    }
            }
            p.tied += x;
        }
        // The part of the leg that no bill or advance explains. A leg of 1,000 with 600 tied and
        // 300 advance leaves 100. A negative result, where the allocations exceed the leg, is not
        // taken off the on-account sum.
        const double unexplained = _round2(a - _round2(p.tied + p.advance));
        if (unexplained > 0.005)
            onAccount += unexplained;
        r.rows.push_back(Json{{"Date", s(_cfPretty(leg->date))},
                              {"Type", s(leg->voucherType)},
                              {"Vch No", s(leg->voucherNumber)},
                              {"Amount", _round2(a)},
                              {"Against bills", s(!p.bills.isEmpty()  ? p.bills.join(QStringLiteral(", "))
                                                  : p.advance > 0.005 ? QStringLiteral("Advance")
                                                                      : QStringLiteral("\u2014"))},
                              {"For", s(forText(p))},
                              {"voucher_guid", s(leg->voucherGuid)}});
        partyTotal += a;
        tiedTotal += p.tied;
        advanceTotal += p.advance;
    }
    // Taken before the TOTAL row is appended, so that the total does not count itself. An empty
    // result gets no TOTAL row.
    const qint64 count = qint64(r.rows.size());
    if (count > 0)
        r.rows.push_back(
            Json{{"Date", "TOTAL"},
                 {"Type", s(QStringLiteral("%1 payment%2").arg(count).arg(count == 1 ? "" : "s"))},
                 {"Amount", _round2(partyTotal)},
                 {"TOTAL", 1}});
    r.ui =
        cash_flow_cells::spec(decoded, party + QStringLiteral(" \u00B7 payments"), QStringLiteral("payment"),
                              window(QStringLiteral("Every voucher for ") + party +
                                         QStringLiteral(", and what each one was against. "),
                                     from, to),
                              {QStringLiteral("Amount")});
    r.assumptions = _cfAssumptions(decoded, from, to, scope);
    r.meta = Json{{"cf_view", "party_vouchers"},         {"party", s(party)},
                  {"party_total", _round2(partyTotal)},  {"wp_bills", _round2(tiedTotal)},
                  {"wp_advance", _round2(advanceTotal)}, {"wp_onacc", _round2(onAccount)}};
    // The top head exists when at least one settled bill led to source lines. Without this test
    // front() would be called on an empty list, and the two wp_top fields are simply absent then.
    if (!natureTotals.entries().empty()) {
        const auto top = natureTotals.largestFirst().front();
        r.meta["wp_top"] = s(top.first);
        r.meta["wp_top_amt"] = _round2(top.second);
    }
    r.meta["voucher_count"] = count;
    r.meta["from"] = s(from);
    r.meta["to"] = s(to);
    r.meta["scope"] = s(scope);
    co_return r;
}

// Sums the window's counter legs by ledger name for one head. Legs are judged by the title that
// _cfBucket gives them, not by the bucket key, so the title in use has to match that function's
// wording exactly.
QCoro::Task<AskZuvoResult> CashFlowReport::_cfBucketParties(AskZuvoDecoded decoded, QString companyGuid,
                                                            QString from, QString scope, QString to)
{
    const QString bucket = _bindString(decoded, QStringLiteral("_cf_bucket"), QStringLiteral("suppliers"));
    const QString direction = _bindString(decoded, QStringLiteral("_cf_direction"), QStringLiteral("out"));
    const bool moneyIn = direction == QLatin1String("in");
    // A title sent with the request wins over the table. This lets a caller open a head for which
    // kBucketKeys has no entry of its own.
    QString head = bindText(decoded, "_cf_bucket_head");
    if (head.isEmpty())
        head = _cfBucketHead(bucket, moneyIn);
    const QString noun = _cfBucketNoun(bucket);
    CfSums sums;
    QHash<QString, qint64> counts;
    QHash<QString, QString> guids;
    double total = 0;
    const _CfLegSink add = [&](const _CfCounterLeg &leg) {
        // For money in, credit legs are wanted, and for money out, debit legs. Legs that run
        // against their voucher are left out of this drill whichever way they point.
        if (leg.isCredit != moneyIn || leg.isAgainst)
            return;
        if (_cfBucket(leg.reserved, leg.legName.toUpper(), moneyIn, leg.grp.toUpper()).head != head)
            return;
        // Legs without a ledger name share one row, so their money still reaches the total.
        const QString key = leg.legName.isEmpty() ? QStringLiteral("(unnamed)") : leg.legName;
        sums.add(key, std::fabs(leg.amount));
        total += std::fabs(leg.amount);
        ++counts[key];
        if (!leg.legGuid.isEmpty())
            guids.insert(key, leg.legGuid);
    };
    co_await _cfWalkLegs(companyGuid, from, scope, to, add);
    total = _round2(total);
    AskZuvoResult r;
    qint64 payments = 0;
    for (const auto &[key, sum] : sums.largestFirst()) {
        payments += counts.value(key);
        // Share is a percentage of the rounded grand total: 250 out of 1,000 gives 25. A zero
        // total gives 0 instead of a division by zero.
        r.rows.push_back(Json{{"Party", s(key)},
                              {"Amount", _round2(sum)},
                              {"Share", total > 0 ? _round2(sum / total * 100) : 0.0},
                              {"Payments", counts.value(key)},
                              {"ledger_guid", s(guids.value(key))}});
    }
    const qint64 parties = qint64(r.rows.size());
    if (parties > 0)
        r.rows.push_back(Json{{"Party", s(QStringLiteral("TOTAL \u00B7 %1 %2").arg(parties).arg(noun))},
                              {"Amount", total},
                              {"Payments", payments},
                              {"TOTAL", 1}});
    r.ui = cash_flow_cells::spec(decoded, head, noun,
                                 head + QStringLiteral(" \u00B7 ") + _prettyDate(from) +
                                     QStringLiteral(" to ") + _prettyDate(to) + QStringLiteral(". Tap a ") +
                                     noun + QStringLiteral(" to see the vouchers \u00B7 never the ledger."),
                                 {QStringLiteral("Amount")});
    r.assumptions = _cfAssumptions(decoded, from, to, scope);
    r.meta = Json{{"cf_view", "bucket_parties"},
                  {"bucket", s(bucket)},
                  {"bucket_head", s(head)},
                  {"direction", s(direction)},
                  {"bucket_total", total},
                  {"party_count", parties},
                  {"noun", s(noun)},
                  {"from", s(from)},
                  {"to", s(to)},
                  {"scope", s(scope)}};
    co_return r;
}

// Lists the vouchers that moved money between own accounts. The walk's counter legs are discarded,
// and the rows are built from the transfer legs and voucher headers in its returned result.
QCoro::Task<AskZuvoResult> CashFlowReport::_cfTransfers(AskZuvoDecoded decoded, QString companyGuid,
                                                        QString from, QString scope, QString to)
{
    const _CfLegSink none = [](const _CfCounterLeg &) {};
    const _CfProcessed processed = co_await _cfWalkLegs(companyGuid, from, scope, to, none, true);
    std::vector<QString> order;
    QHash<QString, std::vector<const Json *>> groups;
    for (const Json &row : processed.transferLegs) {
        const QString guid = text(row, "voucher_guid");
        // Skips legs whose voucher has no header in transferVouchers. The check also protects the
        // header lookup below, because subscripting a const Json object with a missing key is
        // undefined.
        if (!processed.transferVouchers.contains(guid.toStdString()))
            continue;
        auto &lines = groups[guid];
        // The first line of a voucher records its place in order, since a QHash keeps no insertion
        // order of its own.
        if (lines.empty())
            order.push_back(guid);
        lines.push_back(&row);
    }
    // Each GUID in order has at least one line in its group, so front() has something to return.
    // Vouchers of one date stay in the order they were met.
    std::stable_sort(order.begin(), order.end(), [&groups](const QString &a, const QString &b) {
        return text(*groups[a].front(), "date") < text(*groups[b].front(), "date");
    });
    AskZuvoResult r;
    double total = 0;
    for (const QString &guid : order) {
        const Json &h = processed.transferVouchers[guid.toStdString()];
        QStringList fromNames, toNames;
        double amount = 0;
        for (const Json *line : groups[guid]) {
            const double a = number(*line, "amount");
            const QString name = text(*line, "leg_name");
            // Positive amounts name the account the money left and negative ones the account it
            // reached. Names are listed once each, however many lines the voucher has.
            if (a > 0 && !fromNames.contains(name))
                fromNames << name;
            if (a < 0) {
                if (!toNames.contains(name))
                    toNames << name;
                // Only the receiving side is summed, since adding both sides would double the
                // transfer. Moving 500 from cash to bank has lines of 500 and -500 and counts as
                // 500.
                amount += std::fabs(a);
            }
        }
        const double rounded = _round2(amount);
        // The rounded figure is what gets added, so the TOTAL row agrees with the amounts shown
        // above it.
        total += rounded;
        r.rows.push_back(
            Json{{"Date", s(_cfPretty(text(h, "date")))},
                 {"Type", s(text(h, "voucher_type"))},
                 {"Vch No", s(text(h, "voucher_number"))},
                 {"From",
                  s(fromNames.isEmpty() ? QStringLiteral("\u2014") : fromNames.join(QStringLiteral(", ")))},
                 {"To", s(toNames.isEmpty() ? QStringLiteral("\u2014") : toNames.join(QStringLiteral(", ")))},
                 {"Amount", rounded},
                 {"voucher_guid", s(guid)}});
    }
    total = _round2(total);
    if (!r.rows.empty())
        r.rows.push_back(Json{{"Date", "TOTAL"}, {"Amount", total}, {"TOTAL", 1}});
    r.ui = cash_flow_cells::spec(
        decoded, QStringLiteral("Own-account transfers \u00B7 cash \u2194 bank"), QStringLiteral("transfer"),
        window(QStringLiteral("Money moved between your own cash & bank accounts \u00B7 "
                              "internal, not counted in the cash flow. "),
               from, to),
        {QStringLiteral("Amount")});
    r.assumptions = _cfAssumptions(decoded, from, to, scope);
    r.meta = Json{{"cf_view", "transfers"},
                  {"transfers_amt", total},
                  {"transfers_n", processed.transfersCount},
                  {"from", s(from)},
                  {"to", s(to)},
                  {"scope", s(scope)}};
    co_return r;
}

// Gathers receipts and payments per month, then chains the balances: the opening comes from the
// books once, and each later opening is the closing before it.
QCoro::Task<AskZuvoResult> CashFlowReport::_cfMonths(AskZuvoDecoded decoded, QString companyGuid,
                                                     QString from, QString scope, QString to)
{
    QHash<QString, double> moneyIn, moneyOut;
    const _CfLegSink add = [&moneyIn, &moneyOut](const _CfCounterLeg &leg) {
        // The first six characters of a yyyyMMdd date, so 20240405 falls under 202404. The keys
        // have to look like those of _monthKeysBetween, or a month would find no money.
        const QString month = leg.date.left(6);
        // A leg against its voucher reduces the voucher's own side instead of adding to the other
        // one. A receipt with legs of 1,000 and 50 against puts 950 into money in.
        const double amount = leg.isAgainst ? -std::fabs(leg.amount) : std::fabs(leg.amount);
        (leg.voucherIn ? moneyIn : moneyOut)[month] += amount;
    };
    co_await _cfWalkLegs(companyGuid, from, scope, to, add);
    const Json openings = co_await _cfBalances(companyGuid, from, scope, from);
    double opening = 0;
    for (const Json &b : openings)
        opening += number(b, "opening");
    // The stored sign is the reverse of the displayed one: a summed opening of -5,000 becomes a
    // balance of 5,000, and a positive sum becomes an overdrawn one.
    double balance = _round2(-_round2(opening));
    // Shows the size of the balance and marks a negative one with "OD" in place of a minus sign.
    // Within half a hundredth of zero there is no mark.
    const auto moneyText = [](double b) {
        return SqlFmt::money(std::fabs(b)) + (b < -0.005 ? QStringLiteral(" OD") : QString());
    };
    AskZuvoResult r;
    const QStringList months = PaymentReceiptReport::_monthKeysBetween(from, to);
    qint64 higher = 0;
    const double firstOpening = months.isEmpty() ? 0.0 : balance;
    double latest = 0;
    for (const QString &m : months) {
        // Both sums are rounded before they enter the chain, so the shown figures add up: 5,000
        // with 1,200.50 in and 700 out closes at 5,500.50. A month without legs reads as zero and
        // still gets its row.
        const double in = _round2(moneyIn.value(m)), out = _round2(moneyOut.value(m));
        const double closing = _round2(balance + in - out);
        r.rows.push_back(Json{{"Month", s(m.left(4) + QLatin1Char('-') + m.mid(4, 2))},
                              {"Opening", s(moneyText(balance))},
                              {"Money in", in},
                              {"Money out", out},
                              {"Closing", s(moneyText(closing))}});
        // The small margin keeps floating-point noise from counting an unchanged month as a higher
        // one.
        if (closing > balance + 0.005)
            ++higher;
        balance = closing;
        latest = closing;
    }
    r.ui =
        cash_flow_cells::spec(decoded, QStringLiteral("Cash flow month by month"), QStringLiteral("month"),
                              QStringLiteral("Openings chain \u00B7 each month's closing is the next month's "
                                             "opening. ") +
                                  _cfScopeLabel(scope) + QStringLiteral(", ") + _prettyDate(from) +
                                  QStringLiteral(" to ") + _prettyDate(to) + QStringLiteral("."),
                              {QStringLiteral("Opening"), QStringLiteral("Money in"),
                               QStringLiteral("Money out"), QStringLiteral("Closing")});
    r.assumptions = _cfAssumptions(decoded, from, to, scope);
    r.meta = Json{{"cf_view", "months"},
                  {"months_higher", higher},
                  {"months_total", qint64(months.size())},
                  {"latest_closing", latest},
                  {"first_opening", firstOpening},
                  {"from", s(from)},
                  {"to", s(to)},
                  {"scope", s(scope)}};
    co_return r;
}

} // namespace zuvo
