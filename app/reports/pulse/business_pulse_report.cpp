// The business pulse: day-by-day sales against last month, what was given away, the all-time
// records, the bill size this month against last, and the voucher list behind each figure. Every
// sales figure is a voucher's invoice value: its sales and tax lines with the books' sign, so credit
// notes against sales net in.
#include "reports/pulse/business_pulse_report.h"

#include "reports/report_helpers.h"
#include "utils/tally_dates.h"

#include <QDate>
#include <cmath>
#include <stdexcept>

namespace zuvo {

using namespace reports;

namespace {

// Stands in for the party in the records view and in voucher lists when the voucher carries no
// party name.
const char *const kNoName = "(no name on ledger)";
// Dates are compared as eight-digit text, so these two bounds enclose any yyyymmdd value. Passing
// both to _writePulseSalesCtes gives an all-time window without a second form of the SQL.
const char *const kAllFrom = "00000000";
const char *const kAllTo = "99999999";

// A missing key and a null cell both come back as an empty string, so callers test isEmpty() and
// need not care which it was. A cell that is not a string goes through json::textForm.
QString pulseText(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return QString();
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : json::textForm(*it);
}

// Reads a cell that may be absent: a missing key is passed on as a null Json, so the conversion in
// _cellNumber decides what an empty cell is worth.
double pulseNumber(const Json &row, const char *key)
{
    return _cellNumber(row.value(key, Json()));
}

// Counterpart of pulseNumber for whole counts. It goes through _toInt so that bill counts stay
// integers in the rows and meta.
qint64 pulseCount(const Json &row, const char *key)
{
    return _toInt(row.value(key, Json()));
}

// Parses yyyymmdd, and also a bare yyyymm, which is read as the first of the month: "202402" gives
// 1 February 2024. Characters after the eighth are ignored. A bad year or month, or a day the
// month lacks such as "20240231", throws std::invalid_argument, which _businessPulse turns into a
// failed result.
QDate pulseDate(const QString &ymd)
{
    bool okY = false, okM = false, okD = false;
    const int y = ymd.left(4).toInt(&okY), m = ymd.mid(4, 2).toInt(&okM), d = ymd.mid(6, 2).toInt(&okD);
    // The day falls back to 1 only when it does not parse as a number. A day of "00" does parse,
    // and is then rejected by isValid().
    const QDate date(y, m, okD ? d : 1);
    if (!okY || !okM || !date.isValid())
        throw std::invalid_argument(("not a date: " + ymd).toStdString());
    return date;
}

// Zero padding keeps the text at eight characters, 5 March 2024 becoming "20240305". The SQL
// BETWEEN and the std::min in _pulseDaily both need this, because they order dates as plain text.
QString pulseYmd(const QDate &d)
{
    return QStringLiteral("%1%2%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

// The live-voucher test for statements bound with plain "?" placeholders.
QString pulseLive()
{
    // The alias is fixed to v, so any statement that splices this in must call its vouchers table
    // v. The text is expected to bring no placeholder of its own: the argument lists below count
    // only the "?" written out in each statement.
    return liveVoucherSql(QStringLiteral("v"));
}

// The credit-note types: reserved name "Credit Note" and their child types, live only; one "?" each
// for the company.
const char *const kPulseCreditTypes =
    "cnT(guid, name) AS (SELECT voucher_type_guid, name FROM voucher_types WHERE company_guid = ? AND "
    "COALESCE(is_deleted, 0) = 0 AND reserved_name = 'Credit Note' UNION SELECT t.voucher_type_guid, t.name "
    "FROM voucher_types t JOIN cnT c ON t.parent_guid = c.guid WHERE t.company_guid = ? AND "
    "COALESCE(t.is_deleted, 0) = 0 AND t.voucher_type_guid <> c.guid)";
// Matches on the type's guid first. The type name is consulted only for vouchers with a null or
// empty type guid, so a voucher that does have a guid is not pulled in by a matching name. It
// reads cnT, so kPulseCreditTypes must stand earlier in the same statement.
const char *const kInCreditTypes =
    "(v.voucher_type_guid IN (SELECT guid FROM cnT) OR (COALESCE(v.voucher_type_guid, '') = '' AND "
    "v.voucher_type IN (SELECT name FROM cnT)))";

// The expense-side discount ledgers; one "?" each for the company, three in all.
const char *const kPulseDiscountLedgers =
    "WITH RECURSIVE expG(guid) AS (SELECT group_guid FROM groups WHERE company_guid = ? AND "
    "COALESCE(is_deleted, 0) = 0 AND reserved_name IN ('Direct Expenses', 'Indirect Expenses') UNION SELECT "
    "g.group_guid FROM groups g JOIN expG x ON g.parent_guid = x.guid WHERE g.company_guid = ? AND "
    "COALESCE(g.is_deleted, 0) = 0 AND g.group_guid <> x.guid), dl(name) AS (SELECT name FROM ledgers WHERE "
    "company_guid = ? AND COALESCE(is_deleted, 0) = 0 AND parent_guid IN (SELECT guid FROM expG) AND "
    "lower(name) LIKE '%discount%') ";

// Binds are positional, so the values must be listed in the order their "?" appear in the SQL
// text. A company guid used three times is listed three times.
Json arr(std::initializer_list<QString> values)
{
    Json out = Json::array();
    for (const QString &v : values)
        out.push_back(json::str(v));
    return out;
}

// Extends an argument list begun by _writePulseSalesCtes. Call it in the same order as the SQL
// pieces are appended, or later values land on the wrong placeholders.
void appendArgs(Json &args, std::initializer_list<QString> values)
{
    for (const QString &v : values)
        args.push_back(json::str(v));
}

// Sets what the pulse results share, above all the family. The y columns default to none, and the
// daily view is the one caller that passes some, since it alone is drawn as a line. The format is
// left alone here.
AskZuvoUiSpec pulseUi(const QString &title, const char *noun, const char *basis, const char *x,
                      QStringList values, QStringList y = {})
{
    AskZuvoUiSpec ui;
    ui.title = title;
    ui.rowNoun = QLatin1String(noun);
    ui.family = QStringLiteral("pulse");
    ui.basis = QLatin1String(basis);
    ui.x = QLatin1String(x);
    ui.valueColumns = std::move(values);
    ui.y = std::move(y);
    return ui;
}

// A title carried by the question wins. This is how the titles set by _pulseDrill survive into the
// voucher list that the link opens.
QString titleOr(const AskZuvoDecoded &decoded, const QString &fallback)
{
    return decoded.builtin.title.isEmpty() ? fallback : decoded.builtin.title;
}

// Expects days in ascending date order, as the query in _pulseDaily sorts them: last_day is simply
// the date of the final row, and the line is plotted in the order given.
AskZuvoResult pulseDailyResult(const AskZuvoDecoded &decoded, const QString &from, const QString &to,
                               const Json &days, double prevMtd, const std::optional<QString> &lastBill)
{
    const QString monthLabel = BusinessPulseReport::_pulseMonthLabel(from);
    // The best value starts at -1, not 0, so a day whose sales net to exactly 0 can still be the
    // best day. The negative start also marks that no day was seen, which the meta below turns
    // into 0.
    double sales = 0, bestValue = -1;
    qint64 bills = 0;
    QString bestDay, lastDay;
    Json rows = Json::array();
    for (const Json &day : days) {
        const QString date = pulseText(day, "day");
        const double value = pulseNumber(day, "sales");
        const qint64 n = pulseCount(day, "bills");
        sales += value;
        bills += n;
        // A strict comparison keeps the earliest of equal days: with 500, 900 and 900 the second
        // day stays the best.
        if (value > bestValue) {
            bestValue = value;
            bestDay = date;
        }
        lastDay = date;
        rows.push_back(Json{{"Day", json::str(_prettyDate(date))}, {"Sales", value}, {"Bills", n}});
    }
    // Adding up doubles can leave stray fractions, so the sum is rounded once, before it goes to
    // both the TOTAL row and meta, and the two agree.
    sales = _round2(sales);
    rows.push_back(Json{{"Day", "TOTAL"}, {"Sales", sales}, {"Bills", bills}});

    AskZuvoResult r;
    r.rows = rows;
    r.ui = pulseUi(titleOr(decoded, QStringLiteral("Day-by-day sales · ") + monthLabel), "day",
                   "invoice value (with GST) · business dates · month to date", "Day",
                   {QStringLiteral("Sales")}, {QStringLiteral("Sales")});
    // The test is on days and not on rows, because rows holds the TOTAL line even when nothing was
    // billed. With no days there is no line to draw, so the result falls back to a table.
    r.ui.format = days.empty() ? QStringLiteral("table") : QStringLiteral("line");
    r.meta = Json::object();
    r.meta["pulse_view"] = "daily";
    r.meta["mtd"] = sales;
    // Counts the days that have a row, while elapsed_days counts calendar days. The gap between
    // them is the quiet days: 12 active out of 20 elapsed leaves 8.
    r.meta["active_days"] = qint64(days.size());
    r.meta["elapsed_days"] = BusinessPulseReport::_pulseDaysInclusive(from, to);
    r.meta["prev_mtd"] = prevMtd;
    r.meta["month_label"] = json::str(monthLabel);
    r.meta["best_day"] = json::str(bestDay);
    r.meta["best_day_pretty"] = json::str(bestDay.isEmpty() ? QString() : _prettyDate(bestDay));
    // With no days the marker -1 is still in place and must not reach the reader as an amount.
    r.meta["best_day_value"] = bestValue < 0 ? 0.0 : bestValue;
    r.meta["last_day"] = json::str(lastDay);
    r.meta["total_bills"] = bills;
    // Filled by _pulseDaily only when the window had no sales, so the key is absent, not empty, in
    // the normal case.
    if (lastBill)
        r.meta["last_bill"] = json::str(*lastBill);
    // The link covers a single day, with the best day as both ends of the window. It is left out
    // when the best day nets to zero.
    if (!bestDay.isEmpty() && bestValue > 0) {
        const QString pretty = _prettyDate(bestDay);
        r.related.push_back(
            {QStringLiteral("The ") + pretty + QStringLiteral(" bills"),
             BusinessPulseReport::_pulseDrill(bestDay, QStringLiteral("Bills of ") + pretty, bestDay)});
    }
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("Each day is the net invoice value (sales + GST, credit notes netted) of "
                                    "vouchers DATED that day · ties "
                                    "to the monthly sales trend and the P&L. Days with no billing are absent "
                                    "rows, counted in the quiet-day "
                                    "story via meta. Cancelled / optional / deleted excluded.");
    return r;
}

// Lays out three sections, each closed by its own TOTAL, with no grand total over them. cn and id
// come from aggregate queries and hold one row at most, while ledgers holds one row for each
// discount ledger.
AskZuvoResult pulseGiveawaysResult(const AskZuvoDecoded &decoded, const QString &from, const QString &to,
                                   const Json &cn, const Json &id, const Json &ledgers)
{
    const double cnAmount = cn.empty() ? 0 : pulseNumber(cn[0], "amount");
    const qint64 cnCount = cn.empty() ? 0 : pulseCount(cn[0], "n");
    const double idAmount = id.empty() ? 0 : pulseNumber(id[0], "amount");
    const qint64 idCount = id.empty() ? 0 : pulseCount(id[0], "n");
    double dlAmount = 0;
    qint64 dlCount = 0;

    AskZuvoResult r;
    // Appends to r.rows through the captured reference, so the order of the calls is the order on
    // screen. Passing nullopt leaves the Note key out of the row altogether, which is how the
    // TOTAL rows are written.
    const auto row = [&r](const char *section, const QString &particulars, double amount, qint64 count,
                          const std::optional<QString> &note) {
        Json out{{"Section", section},
                 {"Particulars", json::str(particulars)},
                 {"Amount", amount},
                 {"Count", count}};
        if (note)
            out["Note"] = json::str(*note);
        r.rows.push_back(std::move(out));
    };
    row("Credit notes", QStringLiteral("Sales credit notes"), cnAmount, cnCount,
        QStringLiteral("returns credited back to customers"));
    row("Credit notes", QStringLiteral("TOTAL"), cnAmount, cnCount, std::nullopt);
    // Amounts arrive rounded to two decimals, so anything under 0.005 in size is zero. The note
    // then explains why the figure is empty instead of leaving a bare 0.
    row("On-invoice discounts", QStringLiteral("On-invoice line discounts"), idAmount, idCount,
        std::abs(idAmount) >= 0.005
            ? QStringLiteral("discount column on invoice lines")
            : QStringLiteral(
                  "none recorded · discounts given by lowering the bill rate never show up in the books"));
    row("On-invoice discounts", QStringLiteral("TOTAL"), idAmount, idCount, std::nullopt);
    for (const Json &ledger : ledgers) {
        const double amount = pulseNumber(ledger, "amount");
        const qint64 n = pulseCount(ledger, "n");
        dlAmount += amount;
        dlCount += n;
        row("Discount ledgers (expense side)", pulseText(ledger, "ledger"), amount, n,
            QStringLiteral("expense-side discount ledger"));
    }
    dlAmount = _round2(dlAmount);
    // Without this row the section would consist of a lone TOTAL of 0 when the company has no
    // matching ledger with an amount in the window.
    if (ledgers.empty())
        row("Discount ledgers (expense side)", QStringLiteral("No expense-side discount ledgers"), 0.0, 0,
            QStringLiteral("income-side \"Discount Received\" is not a giveaway"));
    row("Discount ledgers (expense side)", QStringLiteral("TOTAL"), dlAmount, dlCount, std::nullopt);

    r.ui = pulseUi(titleOr(decoded, QStringLiteral("What you gave away")), "giveaway",
                   "credit notes, on-invoice discounts and discount ledgers are different things · shown "
                   "separately, never added",
                   "Particulars", {QStringLiteral("Amount")});
    // Counts how many of the three sections hold a real amount, from 0 to 3. Credit notes of 1200,
    // no invoice discounts and ledger discounts of 300 give 2. The absolute value lets a negative
    // net amount count as data.
    const int withData = int(std::abs(cnAmount) >= 0.005) + int(std::abs(idAmount) >= 0.005) +
                         int(std::abs(dlAmount) >= 0.005);
    r.meta = Json{{"pulse_view", "giveaways"}, {"cn_total", cnAmount},          {"cn_count", cnCount},
                  {"id_total", idAmount},      {"id_count", idCount},           {"dl_total", dlAmount},
                  {"dl_count", dlCount},       {"sections_with_data", withData}};
    // Offered on the count and not on the amount, so credit notes that net to zero can still be
    // opened. The kind "credit_notes" must match the branch in _pulseVouchers.
    if (cnCount > 0)
        r.related.push_back(
            {QStringLiteral("Credit-note vouchers"),
             BusinessPulseReport::_pulseDrill(from,
                                              QStringLiteral("Credit notes · ") + _prettyDate(from) +
                                                  QStringLiteral(" to ") + _prettyDate(to),
                                              to, QStringLiteral("credit_notes"))});
    // The kind "discount_ledger" selects the matching branch in _pulseVouchers. An unknown kind
    // would not fail there but would list sales instead.
    if (std::abs(dlAmount) >= 0.005)
        r.related.push_back({QStringLiteral("Discount-ledger entries"),
                             BusinessPulseReport::_pulseDrill(from, QStringLiteral("Discount-ledger entries"),
                                                              to, QStringLiteral("discount_ledger"))});
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral(
        "Three different natures, never summed into one number. Credit notes tie to the sales-returns fact; "
        "on-invoice discounts read the invoice discount column; discount ledgers are expense-side only "
        "(income-side \"Discount Received\" is not a giveaway · names nominate, the group tree classifies). "
        "Discounts given by lowering the rate on the bill never appear in the books at all.");
    return r;
}

// Each argument lists its best row first. days may hold two rows, the second serving only to
// detect a tie, and history holds the count of months that have sales.
AskZuvoResult pulseRecordsResult(const AskZuvoDecoded &decoded, const Json &biggest, const Json &days,
                                 const Json &months, const Json &history)
{
    // A missing row is replaced by an empty object, not by null, because looking up a key with
    // value() needs an object. The fields then read as absent, and the rows below show a dash.
    const Json inv = biggest.empty() ? Json::object() : biggest[0];
    const Json day = days.empty() ? Json::object() : days[0];
    const Json mon = months.empty() ? Json::object() : months[0];
    const QString invDate = pulseText(inv, "vdate"), invParty = pulseText(inv, "party");
    const QString dayKey = pulseText(day, "day"), monKey = pulseText(mon, "mon");
    const qint64 dayBills = pulseCount(day, "n");
    const double invValue = pulseNumber(inv, "inv"), dayValue = pulseNumber(day, "s"),
                 monValue = pulseNumber(mon, "s");
    // Names the second best day when it sold the same as the best one. If 5 March and 10 April
    // both made 50000, the earlier is the record because of the query's order, and the tie holds
    // 10 April. The query returns two days, so a third equal day is not reported.
    QString tie;
    if (days.size() == 2 && std::abs(pulseNumber(days[0], "s") - pulseNumber(days[1], "s")) < 0.005)
        tie = _prettyDate(pulseText(days[1], "day"));
    const qint64 historyMonths = history.empty() ? 0 : pulseCount(history[0], "n");
    const QString dayPretty = dayKey.isEmpty() ? QString() : _prettyDate(dayKey);
    const QString monLabel = monKey.isEmpty() ? QString() : BusinessPulseReport::_pulseMonthLabel(monKey);
    const QString dash = QStringLiteral("—");

    AskZuvoResult r;
    // The three rows are written even when the books hold no sales, so the table keeps its shape.
    // Only the invoice row carries a voucher_guid, as the other two stand for many vouchers. For
    // the best day, the Party column is reused for its number of bills.
    r.rows = Json::array(
        {Json{{"Record", "Biggest invoice"},
              {"When", json::str(invDate.isEmpty() ? dash : _prettyDate(invDate))},
              {"Value", invValue},
              {"Party", json::str(invParty.isEmpty() ? QLatin1String(kNoName) : invParty)},
              {"voucher_guid", json::str(pulseText(inv, "vg"))}},
         Json{{"Record", "Best sales day"},
              {"When", json::str(dayPretty.isEmpty() ? dash : dayPretty)},
              {"Value", dayValue},
              {"Party",
               json::str(dayBills < 1 ? dash : QString::number(dayBills) + QStringLiteral(" bills"))}},
         Json{{"Record", "Best month"},
              {"When", json::str(monLabel.isEmpty() ? dash : monLabel)},
              {"Value", monValue},
              {"Party", json::str(dash)}}});
    r.ui = pulseUi(titleOr(decoded, QStringLiteral("Your records")), "record",
                   "all-time, from your synced books", "Record", {QStringLiteral("Value")});
    r.meta = Json::object();
    r.meta["pulse_view"] = "records";
    r.meta["history_months"] = historyMonths;
    r.meta["inv_value"] = invValue;
    r.meta["inv_party"] = json::str(invParty);
    r.meta["inv_when"] = json::str(invDate.isEmpty() ? QString() : _prettyDate(invDate));
    r.meta["day_value"] = dayValue;
    r.meta["day_when"] = json::str(dayPretty);
    r.meta["day_bills"] = dayBills;
    r.meta["day_tie"] = json::str(tie);
    r.meta["mon_value"] = monValue;
    r.meta["mon_when"] = json::str(monLabel);
    r.meta["record_month"] = json::str(monKey);
    if (!dayKey.isEmpty() && dayValue > 0)
        r.related.push_back(
            {QStringLiteral("The ") + dayPretty + QStringLiteral(" bills"),
             BusinessPulseReport::_pulseDrill(dayKey, QStringLiteral("The bills of your best day"), dayKey)});
    if (!monKey.isEmpty() && monValue > 0) {
        // The month key has six digits, so a day is added to make a full date for the window.
        // "202402" opens 20240201 to 20240229.
        const QString start = monKey + QStringLiteral("01");
        r.related.push_back(
            {monLabel + QStringLiteral(" bills"),
             BusinessPulseReport::_pulseDrill(start, monLabel + QStringLiteral(" · the best month"),
                                              BusinessPulseReport::_pulseMonthEnd(start))});
    }
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("Records span every synced month (") + QString::number(historyMonths) +
                         QStringLiteral(
                             " in the books) · no date window. Biggest invoice opens its voucher; best day "
                             "/ month open their bill lists. Cancelled / optional / deleted excluded.");
    return r;
}

// Side a is the current window and side b the whole previous month. Either may be empty, in which
// case its figures are 0 and the percentages may turn into dashes.
AskZuvoResult pulseBillSizeResult(const AskZuvoDecoded &decoded, const QString &from, const QString &to,
                                  const QString &lastStart, const QString &lastEnd, const Json &a,
                                  const Json &b)
{
    const qint64 billsA = a.empty() ? 0 : pulseCount(a[0], "bills"),
                 billsB = b.empty() ? 0 : pulseCount(b[0], "bills");
    const double salesA = a.empty() ? 0 : pulseNumber(a[0], "sales"),
                 salesB = b.empty() ? 0 : pulseNumber(b[0], "sales");
    // The zero check avoids dividing by no bills. Sales of 10000 over 3 bills give 3333.33.
    const double avgA = billsA ? _round2(salesA / double(billsA)) : 0.0;
    const double avgB = billsB ? _round2(salesB / double(billsB)) : 0.0;
    const QString labelA = BusinessPulseReport::_pulseMonthLabel(from) + QStringLiteral(" (so far)");
    const QString labelB = BusinessPulseReport::_pulseMonthLabel(lastStart);

    AskZuvoResult r;
    // The Change row is the current window minus the previous month, so a positive figure means
    // growth. It subtracts the averages already rounded above, so the three rows agree to the last
    // decimal shown.
    r.rows = Json::array(
        {Json{{"Window", json::str(labelA)},
              {"Bills", billsA},
              {"Sales", salesA},
              {"Avg Bill", avgA},
              {"Note", ""}},
         Json{{"Window", json::str(labelB)},
              {"Bills", billsB},
              {"Sales", salesB},
              {"Avg Bill", avgB},
              {"Note", ""}},
         Json{{"Window", "Change"},
              {"Bills", billsA - billsB},
              {"Sales", _round2(salesA - salesB)},
              {"Avg Bill", _round2(avgA - avgB)},
              {"Note", json::str(QStringLiteral("bills ") +
                                 BusinessPulseReport::_pulsePct(double(billsA), double(billsB)) +
                                 QStringLiteral(" · avg ") + BusinessPulseReport::_pulsePct(avgA, avgB))}}});
    r.ui = pulseUi(titleOr(decoded, QStringLiteral("Average bill size")), "window",
                   "invoice value (with GST) · this month vs last full month", "Window",
                   {QStringLiteral("Sales"), QStringLiteral("Avg Bill")});
    r.meta = Json{{"pulse_view", "bill_size"},
                  {"bills_a", billsA},
                  {"bills_b", billsB},
                  {"avg_a", avgA},
                  {"avg_b", avgB},
                  {"sales_a", salesA},
                  {"sales_b", salesB},
                  {"label_a", json::str(labelA)},
                  {"label_b", json::str(labelB)}};
    // The two links reuse the exact windows behind the figures, so the lists opened cover the same
    // dates as the row they explain.
    r.related.push_back({QStringLiteral("This month's bills"),
                         BusinessPulseReport::_pulseDrill(from, QStringLiteral("Bills · ") + labelA, to)});
    r.related.push_back(
        {labelB + QStringLiteral(" bills"),
         BusinessPulseReport::_pulseDrill(lastStart, QStringLiteral("Bills · ") + labelB, lastEnd)});
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("Avg Bill = window sales ÷ window bill count. \"This month\" runs to the "
                                    "reference date; \"last month\" is "
                                    "the previous full calendar month. Windows are never summed. Cancelled / "
                                    "optional / deleted excluded.");
    return r;
}

// Turns found vouchers into display rows and closes them with a TOTAL, which is written even when
// nothing was found. With ledgerAsParty the party column holds a ledger name, so a blank stays
// blank and is not labelled as a missing party.
Json pulseVoucherRows(const Json &found, bool ledgerAsParty)
{
    Json rows = Json::array();
    double total = 0;
    for (const Json &v : found) {
        const QString party = pulseText(v, "party");
        const double amount = pulseNumber(v, "amount");
        total += amount;
        rows.push_back(
            Json{{"Date", json::str(_prettyDate(pulseText(v, "vdate")))},
                 {"Vch No", json::str(pulseText(v, "vno"))},
                 {"Party", json::str(party.isEmpty() && !ledgerAsParty ? QLatin1String(kNoName) : party)},
                 {"Amount", amount},
                 {"voucher_guid", json::str(pulseText(v, "vg"))}});
    }
    // The TOTAL row has no voucher_guid, as there is no single voucher for it to open. Rounding
    // happens once, on the finished sum.
    rows.push_back(Json{{"Date", "TOTAL"}, {"Amount", _round2(total)}});
    return rows;
}

} // namespace

// Works on the text alone and checks nothing, so a malformed date passes through and is caught
// only where pulseDate parses it.
QString BusinessPulseReport::_pulseMonthStart(const QString &ymd)
{
    return ymd.left(6) + QStringLiteral("01");
}

// Steps to the first of the next month and back one day, which handles month lengths and leap
// years: 20240215 goes by way of 20240301 to 20240229. Only the first six digits matter, so a day
// invalid for the month does no harm.
QString BusinessPulseReport::_pulseMonthEnd(const QString &ymd)
{
    const QDate first = pulseDate(ymd.left(6) + QStringLiteral("01"));
    return pulseYmd(first.addMonths(1).addDays(-1));
}

// Starting from the first of the month keeps addMonths from having to shorten the day, and the
// year rolls back by itself: 20240115 gives 20231201.
QString BusinessPulseReport::_pulsePrevMonthStart(const QString &ymd)
{
    return pulseYmd(pulseDate(ymd.left(6) + QStringLiteral("01")).addMonths(-1));
}

// Needs just the first six digits, so it accepts a month key as well as a full date. It does not
// throw on a bad month but shows the digits instead, "202413" giving "13-2024".
QString BusinessPulseReport::_pulseMonthLabel(const QString &ymd)
{
    bool ok = false;
    const int m = ymd.mid(4, 2).toInt(&ok);
    const QString month = ok && m >= 1 && m <= 12 ? tally_dates::monthAbbreviation(m) : ymd.mid(4, 2);
    return month + QLatin1Char('-') + ymd.left(4);
}

// Both ends count, hence the + 1: 20240201 to 20240215 is 14 days apart and gives 15. If from is
// later than to, the result is zero or negative.
qint64 BusinessPulseReport::_pulseDaysInclusive(const QString &from, const QString &to)
{
    return pulseDate(from).daysTo(pulseDate(to)) + 1;
}

// An earlier figure of practically zero has no meaningful percentage, so a dash is returned in
// place of a division by zero.
QString BusinessPulseReport::_pulsePct(double current, double earlier)
{
    if (std::abs(earlier) < 0.005)
        return QStringLiteral("—");
    // Dividing by the absolute value keeps the sign equal to the direction of change even from a
    // negative base: from -200 to 100 is +150.0%, and from 100 to 120 is +20.0%.
    const double pct = (current - earlier) / std::abs(earlier) * 100.0;
    return (pct >= 0 ? QStringLiteral("+") : QString()) + QString::number(pct, 'f', 1) + QLatin1Char('%');
}

// The window's sales, found from the window's vouchers (a voucher with a line on a sales ledger):
// starting from every sales line of the books made a month's pulse read the whole history.
void BusinessPulseReport::_writePulseSalesCtes(QString &sql, Json &args, const QString &companyGuid,
                                               const QString &from, const QString &to)
{
    // Yields sv, one row per voucher with at least one line on a ledger in the sales group tree.
    // Its inv adds sales and tax lines only: lines of 1000 sales, 180 tax and -1180 party give
    // 1180. A voucher with tax but no sales line is dropped by the HAVING. UNION discards repeated
    // groups, so a loop in the group tree still ends. The text stops without a comma, so callers
    // may add either a SELECT or a comma and further CTEs.
    sql +=
        QStringLiteral(
            "WITH RECURSIVE mainGrp(guid) AS (SELECT group_guid FROM groups WHERE company_guid = ? AND "
            "COALESCE(is_deleted, 0) = 0 AND (name = ? OR reserved_name = ?) UNION SELECT g.group_guid FROM "
            "groups g JOIN mainGrp m ON g.parent_guid = m.guid WHERE g.company_guid = ? AND "
            "COALESCE(g.is_deleted, 0) = 0 AND g.group_guid <> m.guid), "
            "taxGrp(guid) AS (SELECT group_guid FROM groups WHERE company_guid = ? AND COALESCE(is_deleted, "
            "0) = 0 AND (name = 'Duties & Taxes' OR reserved_name = 'Duties & Taxes') UNION SELECT "
            "g.group_guid FROM groups g JOIN taxGrp t ON g.parent_guid = t.guid WHERE g.company_guid = ? AND "
            "COALESCE(g.is_deleted, 0) = 0 AND g.group_guid <> t.guid), "
            "sv AS MATERIALIZED (SELECT v.voucher_guid AS vg, v.date AS vdate, COALESCE(v.party_ledger_name, "
            "'') AS party, ROUND(COALESCE(SUM(CASE WHEN l.parent_guid IN (SELECT guid FROM mainGrp) OR "
            "l.parent_guid IN (SELECT guid FROM taxGrp) THEN e.amount END), 0), 2) AS inv FROM vouchers v "
            "JOIN voucher_ledger_entries e ON e.company_guid = v.company_guid AND e.voucher_guid = "
            "v.voucher_guid LEFT JOIN ledgers l ON l.company_guid = e.company_guid AND l.name = "
            "e.ledger_name WHERE v.company_guid = ? AND %1 AND v.date BETWEEN ? AND ? GROUP BY "
            "v.voucher_guid HAVING MAX(l.parent_guid IN (SELECT guid FROM mainGrp)) = 1) ")
            .arg(pulseLive());
    const QString sales = QStringLiteral("Sales Accounts");
    // Nine values for nine placeholders: four for mainGrp, two for taxGrp, then company, from and
    // to for sv. Adding a "?" to the text above means adding its value here at the same position,
    // or the later binds shift.
    appendArgs(args,
               {companyGuid, sales, sales, companyGuid, companyGuid, companyGuid, companyGuid, from, to});
}

// Builds a ready question that leads back into _businessPulse and, through the _pulse_detail bind,
// on to _pulseVouchers. An empty kind is left out of the binds, and the receiver then reads it as
// "sales".
AskZuvoDecoded BusinessPulseReport::_pulseDrill(const QString &from, const QString &title, const QString &to,
                                                const QString &kind)
{
    AskZuvoDecoded d;
    d.binds = Json{{"_pulse_detail", "vouchers"}};
    if (!kind.isEmpty())
        d.binds["_pulse_kind"] = json::str(kind);
    d.builtin.reportKey = QStringLiteral("business_pulse");
    d.builtin.fromDate = from;
    d.builtin.toDate = to;
    d.builtin.title = title;
    return d;
}

// Picks one view from the binds and runs it. A failure anywhere below, from opening the database
// to a date that will not parse, comes back as a result with an error text, not as an exception.
QCoro::Task<AskZuvoResult> BusinessPulseReport::_businessPulse(AskZuvoDecoded decoded, QString companyGuid,
                                                               QString toYmd, QString fromYmd)
{
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        auto db = co_await m_context.books().database();
        const QString view = _bindString(decoded, QStringLiteral("_pulse_view"), QStringLiteral("daily"));
        // Detail is tested before the view, so a drill link gets its voucher list whatever view is
        // set. An unrecognised view falls through to the daily one.
        if (_bindString(decoded, QStringLiteral("_pulse_detail"), QString()) == QLatin1String("vouchers"))
            r = co_await _pulseVouchers(db, decoded, companyGuid, toYmd);
        else if (view == QLatin1String("bill_size"))
            r = co_await _pulseBillSize(db, decoded, companyGuid, toYmd);
        else if (view == QLatin1String("records"))
            r = co_await _pulseRecords(db, decoded, companyGuid);
        else if (view == QLatin1String("giveaways"))
            r = co_await _pulseGiveaways(db, decoded, companyGuid, toYmd, fromYmd);
        else
            r = co_await _pulseDaily(db, decoded, companyGuid, toYmd);
    } catch (...) {
        // The exception is stored and dealt with after the handler. decoded was passed to the
        // views by value, so its title is still there for the failed result.
        failure = std::current_exception();
    }
    if (failure)
        co_return failedResult(titleOr(decoded, QStringLiteral("Business Pulse")), QStringLiteral("table"),
                               QStringLiteral("Business Pulse failed: ") + errorOf(failure));
    co_return r;
}

QCoro::Task<AskZuvoResult> BusinessPulseReport::_pulseDaily(std::shared_ptr<LocalDatabase> db,
                                                            AskZuvoDecoded decoded, QString companyGuid,
                                                            QString toYmd)
{
    // Dates in the question win when _validYmd accepts them, otherwise the caller's reference date
    // is used. The start then defaults to the first of the month in which the window ends.
    const QString to = _validYmd(decoded.builtin.toDate).value_or(toYmd);
    const QString from = _validYmd(decoded.builtin.fromDate).value_or(_pulseMonthStart(to));
    const QString monthLabel = _pulseMonthLabel(from);

    QString daySql;
    Json dayArgs = Json::array();
    _writePulseSalesCtes(daySql, dayArgs, companyGuid, from, to);
    daySql +=
        QStringLiteral("SELECT substr(vdate, 1, 8) AS day, ROUND(SUM(inv), 2) AS sales, COUNT(*) AS bills "
                       "FROM sv GROUP BY 1 ORDER BY 1");
    const Json days = co_await m_context.query(db, daySql, dayArgs);

    const QString prevStart = _pulsePrevMonthStart(from);
    // Compares with the same stretch of the previous month. For a window ending 20240315 the end
    // is 20240215. For 20240331 the text "20240231" is no real date, and the smaller of it and the
    // month end gives 20240229. Comparing as text works because both have eight digits.
    const QString prevEnd = std::min(QString(prevStart.left(6) + to.mid(6, 2)), _pulseMonthEnd(prevStart));
    QString prevSql;
    Json prevArgs = Json::array();
    _writePulseSalesCtes(prevSql, prevArgs, companyGuid, prevStart, prevEnd);
    prevSql += QStringLiteral("SELECT ROUND(SUM(inv), 2) AS sales FROM sv");
    const Json prev = co_await m_context.query(db, prevSql, prevArgs);
    // A SUM over no vouchers is null, not 0, so the value goes through pulseNumber like any other
    // cell that may be empty.
    const double prevMtd = prev.empty() ? 0 : pulseNumber(prev[0], "sales");

    std::optional<QString> lastBill;
    // This looks through the whole history for the latest sales voucher, so it is run only when
    // the window is empty and the reader needs to know when billing last took place.
    if (days.empty()) {
        QString lastSql;
        Json lastArgs = Json::array();
        _writePulseSalesCtes(lastSql, lastArgs, companyGuid, QLatin1String(kAllFrom), QLatin1String(kAllTo));
        lastSql += QStringLiteral("SELECT MAX(vdate) AS d FROM sv");
        const Json last = co_await m_context.query(db, lastSql, lastArgs);
        // MAX over no rows yields one row with a null, which pulseText reads as empty. lastBill
        // then stays unset and the key is left out of meta.
        const QString date = last.empty() ? QString() : pulseText(last[0], "d");
        if (!date.isEmpty())
            lastBill = _prettyDate(date);
    }
    co_return pulseDailyResult(decoded, from, to, days, prevMtd, lastBill);
}

QCoro::Task<AskZuvoResult> BusinessPulseReport::_pulseGiveaways(std::shared_ptr<LocalDatabase> db,
                                                                AskZuvoDecoded decoded, QString companyGuid,
                                                                QString toYmd, QString fromYmd)
{
    const QString to = _validYmd(decoded.builtin.toDate).value_or(toYmd);
    // Unlike the other dated views, the start falls back to the caller's fromYmd and not to the
    // start of the month.
    const QString from = _validYmd(decoded.builtin.fromDate).value_or(fromYmd);

    QString cnSql;
    Json cnArgs = Json::array();
    _writePulseSalesCtes(cnSql, cnArgs, companyGuid, from, to);
    // Continues the WITH list by a comma, as kPulseCreditTypes has no WITH of its own. Only
    // mainGrp is used from the shared part, so the amount covers sales lines without tax. Those
    // lines are negative on a credit note, hence the minus: a sales line of -1000 with tax of -180
    // is reported as 1000.
    cnSql += QStringLiteral(", ") + QLatin1String(kPulseCreditTypes) +
             QStringLiteral(
                 " SELECT ROUND(-COALESCE(SUM(e.amount), 0), 2) AS amount, COUNT(DISTINCT "
                 "v.voucher_guid) AS n FROM vouchers v JOIN voucher_ledger_entries e ON "
                 "e.company_guid = v.company_guid AND e.voucher_guid = v.voucher_guid JOIN ledgers l ON "
                 "l.company_guid = e.company_guid AND l.name = e.ledger_name WHERE v.company_guid = ? "
                 "AND ") +
             QLatin1String(kInCreditTypes) + QStringLiteral(" AND ") + pulseLive() +
             QStringLiteral(" AND v.date BETWEEN ? AND ? AND l.parent_guid IN (SELECT guid FROM mainGrp)");
    // Follows the nine shared values: two for the recursive credit-note types, then company, from
    // and to for the outer query.
    appendArgs(cnArgs, {companyGuid, companyGuid, companyGuid, from, to});
    const Json cn = co_await m_context.query(db, cnSql, cnArgs);

    // Lines of live vouchers only, so the count and the amount describe the same discounts.
    const QString idSql =
        QStringLiteral(
            "SELECT ROUND(COALESCE((SELECT SUM(i.discount) FROM voucher_inventory_entries i JOIN "
            "vouchers v ON v.company_guid = i.company_guid AND v.voucher_guid = i.voucher_guid WHERE "
            "i.company_guid = ? AND %1 AND v.date BETWEEN ? AND ?), 0) + COALESCE((SELECT "
            "SUM(v.discount) FROM vouchers v WHERE v.company_guid = ? AND %1 AND v.date BETWEEN ? AND "
            "?), 0), 2) AS amount, (SELECT COUNT(*) FROM voucher_inventory_entries i JOIN vouchers v ON "
            "v.company_guid = i.company_guid AND v.voucher_guid = i.voucher_guid WHERE i.company_guid "
            "= ? AND COALESCE(i.discount, 0) <> 0 AND %1 AND v.date BETWEEN ? AND ?) AS n")
            .arg(pulseLive());
    // Three groups of company, from and to, one for each subquery: the discounts on inventory
    // lines, the discounts on the vouchers themselves, and the count of discounted lines.
    const Json idArgs = arr({companyGuid, from, to, companyGuid, from, to, companyGuid, from, to});
    const Json id = co_await m_context.query(db, idSql, idArgs);

    // Adds up just the negative amounts with their sign turned, so a positive line on the same
    // ledger does not reduce the figure: lines of -500 and 200 give 500. Ledgers at 0.01 or below
    // are dropped. The arg() applies to the second literal alone, not to the shared prefix.
    const QString dlSql =
        QLatin1String(kPulseDiscountLedgers) +
        QStringLiteral(
            "SELECT e.ledger_name AS ledger, ROUND(SUM(CASE WHEN e.amount < 0 THEN -e.amount ELSE 0 "
            "END), 2) AS amount, COUNT(DISTINCT v.voucher_guid) AS n FROM vouchers v JOIN "
            "voucher_ledger_entries e ON e.company_guid = v.company_guid AND e.voucher_guid = "
            "v.voucher_guid WHERE v.company_guid = ? AND %1 AND v.date BETWEEN ? AND ? AND "
            "e.ledger_name IN (SELECT name FROM dl) GROUP BY e.ledger_name HAVING ROUND(SUM(CASE WHEN "
            "e.amount < 0 THEN -e.amount ELSE 0 END), 2) > 0.01 ORDER BY amount DESC")
            .arg(pulseLive());
    // The first three values belong to kPulseDiscountLedgers, the last three to the query that
    // follows it.
    const Json dlArgs = arr({companyGuid, companyGuid, companyGuid, companyGuid, from, to});
    const Json ledgers = co_await m_context.query(db, dlSql, dlArgs);

    co_return pulseGiveawaysResult(decoded, from, to, cn, id, ledgers);
}

// Takes no window from the question: the bounds are the all-time ones, so dates set there have no
// effect on the records.
QCoro::Task<AskZuvoResult> BusinessPulseReport::_pulseRecords(std::shared_ptr<LocalDatabase> db,
                                                              AskZuvoDecoded decoded, QString companyGuid)
{
    QString prefix;
    Json prefixArgs = Json::array();
    _writePulseSalesCtes(prefix, prefixArgs, companyGuid, QLatin1String(kAllFrom), QLatin1String(kAllTo));
    // One statement: the all-time sales are found once and feed all four records.
    const QString sql =
        prefix +
        QStringLiteral("SELECT 'b' AS part, vg, vdate AS w, party, inv AS s, NULL AS n FROM (SELECT "
                       "vg, vdate, party, inv FROM sv ORDER BY inv DESC, vdate LIMIT 1) "
                       "UNION ALL SELECT 'd', NULL, day, NULL, s, n FROM (SELECT substr(vdate, 1, 8) "
                       "AS day, ROUND(SUM(inv), 2) AS s, COUNT(*) AS n FROM sv GROUP BY 1 ORDER BY s "
                       "DESC, day LIMIT 2) "
                       "UNION ALL SELECT 'm', NULL, mon, NULL, s, NULL FROM (SELECT substr(vdate, 1, 6) "
                       "AS mon, ROUND(SUM(inv), 2) AS s FROM sv GROUP BY 1 ORDER BY s DESC, mon LIMIT 1) "
                       "UNION ALL SELECT 'h', NULL, NULL, NULL, NULL, COUNT(DISTINCT substr(vdate, 1, 6)) "
                       "FROM sv ORDER BY part, s DESC, w");
    // The part column tells the four kinds of row apart in one result. The final ORDER BY matters,
    // because the sorting inside the subqueries does not bind the order after UNION ALL: it puts
    // the higher of the two best days first and, when they are equal, the earlier date.
    const Json rows = co_await m_context.query(db, sql, prefixArgs);
    Json biggest = Json::array(), days = Json::array(), months = Json::array(), history = Json::array();
    // Splits the rows back into four lists and restores the column names pulseRecordsResult reads.
    // The columns w and s mean different things by part: w is a date for 'b' and 'd', a six-digit
    // month for 'm' and null for 'h'.
    for (const Json &row : rows) {
        const std::string part = pulseText(row, "part").toStdString();
        const Json w = row.value("w", Json()), s = row.value("s", Json()), n = row.value("n", Json());
        if (part == "b")
            biggest.push_back(Json{{"vg", row.value("vg", Json())},
                                   {"vdate", w},
                                   {"party", row.value("party", Json())},
                                   {"inv", s}});
        else if (part == "d")
            days.push_back(Json{{"day", w}, {"s", s}, {"n", n}});
        else if (part == "m")
            months.push_back(Json{{"mon", w}, {"s", s}});
        else if (part == "h")
            history.push_back(Json{{"n", n}});
    }
    co_return pulseRecordsResult(decoded, biggest, days, months, history);
}

QCoro::Task<AskZuvoResult> BusinessPulseReport::_pulseBillSize(std::shared_ptr<LocalDatabase> db,
                                                               AskZuvoDecoded decoded, QString companyGuid,
                                                               QString toYmd)
{
    const QString to = _validYmd(decoded.builtin.toDate).value_or(toYmd);
    const QString from = _validYmd(decoded.builtin.fromDate).value_or(_pulseMonthStart(to));
    const QString lastStart = _pulsePrevMonthStart(from);
    // The previous month is taken whole, unlike in _pulseDaily, where it is cut at the same day.
    // Averages can be compared across windows of different length, which totals cannot.
    const QString lastEnd = _pulseMonthEnd(lastStart);

    QString thisSql, lastSql;
    Json thisArgs = Json::array(), lastArgs = Json::array();
    _writePulseSalesCtes(thisSql, thisArgs, companyGuid, from, to);
    _writePulseSalesCtes(lastSql, lastArgs, companyGuid, lastStart, lastEnd);
    // Both windows share this ending, so they are measured the same way. COALESCE turns the null
    // sum of an empty window into 0.
    const QString tail =
        QStringLiteral("SELECT COUNT(*) AS bills, ROUND(COALESCE(SUM(inv), 0), 2) AS sales FROM sv");
    thisSql += tail;
    lastSql += tail;
    const Json a = co_await m_context.query(db, thisSql, thisArgs);
    const Json b = co_await m_context.query(db, lastSql, lastArgs);

    co_return pulseBillSizeResult(decoded, from, to, lastStart, lastEnd, a, b);
}

AskZuvoResult BusinessPulseReport::_pulseDetailResult(const AskZuvoDecoded &decoded, const Json &rows,
                                                      const QString &title, const QString &basis)
{
    AskZuvoResult r;
    r.rows = rows;
    r.ui = pulseUi(title, "voucher", "", "Vch No", {QStringLiteral("Amount")});
    // Set after pulseUi, which takes a plain C string, whereas the basis of a voucher list is a
    // QString chosen at run time.
    r.ui.basis = basis;
    r.meta = Json{{"pulse_view", "vouchers"}};
    r.assumptions = decoded.assumptions;
    r.assumptions << QStringLiteral("One row per voucher; the TOTAL ties to the number you opened. Cancelled "
                                    "/ optional / deleted excluded.");
    return r;
}

QCoro::Task<AskZuvoResult> BusinessPulseReport::_pulseVouchers(std::shared_ptr<LocalDatabase> db,
                                                               AskZuvoDecoded decoded, QString companyGuid,
                                                               QString toYmd)
{
    const QString to = _validYmd(decoded.builtin.toDate).value_or(toYmd);
    const QString from = _validYmd(decoded.builtin.fromDate).value_or(_pulseMonthStart(to));
    const QString title = titleOr(decoded, QStringLiteral("Vouchers"));
    // The values tested below are the ones _pulseDrill puts in the binds. A missing or unknown
    // kind ends in the last branch and lists sales vouchers.
    const QString kind = _bindString(decoded, QStringLiteral("_pulse_kind"), QStringLiteral("sales"));

    QString sql, basis;
    Json args = Json::array();
    bool ledgerAsParty = false;
    if (kind == QLatin1String("credit_notes")) {
        // Repeats the conditions of the credit-note figure in _pulseGiveaways, this time grouped
        // by voucher. Change the filters in both places or the list and the figure it explains
        // will drift apart.
        _writePulseSalesCtes(sql, args, companyGuid, from, to);
        sql += QStringLiteral(", ") + QLatin1String(kPulseCreditTypes) +
               QStringLiteral(
                   " SELECT v.voucher_guid AS vg, v.date AS vdate, v.voucher_number AS vno, "
                   "v.party_ledger_name AS party, ROUND(-SUM(e.amount), 2) AS amount FROM vouchers v JOIN "
                   "voucher_ledger_entries e ON e.company_guid = v.company_guid AND e.voucher_guid = "
                   "v.voucher_guid JOIN ledgers l ON l.company_guid = e.company_guid AND l.name = "
                   "e.ledger_name WHERE v.company_guid = ? AND ") +
               QLatin1String(kInCreditTypes) + QStringLiteral(" AND ") + pulseLive() +
               QStringLiteral(
                   " AND v.date BETWEEN ? AND ? AND l.parent_guid IN (SELECT guid FROM mainGrp) GROUP BY "
                   "v.voucher_guid ORDER BY amount DESC LIMIT 1000");
        // Same five values in the same order as for the credit-note figure: two for the types,
        // then company, from and to.
        appendArgs(args, {companyGuid, companyGuid, companyGuid, from, to});
        basis = QStringLiteral("credit notes credited back this period");
    } else if (kind == QLatin1String("discount_ledger")) {
        // Uses the same ledger set and the same negative-amounts rule as the giveaways section.
        // The ledger name is selected under the name party, so pulseVoucherRows can show it
        // without a special column.
        sql = QLatin1String(kPulseDiscountLedgers) +
              QStringLiteral(
                  "SELECT v.voucher_guid AS vg, v.date AS vdate, v.voucher_number AS vno, e.ledger_name AS "
                  "party, ROUND(SUM(CASE WHEN e.amount < 0 THEN -e.amount ELSE 0 END), 2) AS amount FROM "
                  "vouchers v JOIN voucher_ledger_entries e ON e.company_guid = v.company_guid AND "
                  "e.voucher_guid = v.voucher_guid WHERE v.company_guid = ? AND %1 AND v.date BETWEEN ? AND "
                  "? AND e.ledger_name IN (SELECT name FROM dl) GROUP BY v.voucher_guid, e.ledger_name "
                  "HAVING ROUND(SUM(CASE WHEN e.amount < 0 THEN -e.amount ELSE 0 END), 2) > 0.01 ORDER BY "
                  "amount DESC LIMIT 1000")
                  .arg(pulseLive());
        args = arr({companyGuid, companyGuid, companyGuid, companyGuid, from, to});
        basis = QStringLiteral("money given away through expense-side discount ledgers");
        ledgerAsParty = true;
    } else if (kind == QLatin1String("invoice_discounts")) {
        // Adds the discounts on a voucher's inventory lines to the one on the voucher itself:
        // lines of 50 and 30 with 20 on the voucher give 100. The EXISTS test lets in vouchers
        // whose discount sits on the lines alone. No shared CTEs are used, so three values are
        // enough.
        sql = QStringLiteral(
                  "SELECT v.voucher_guid AS vg, v.date AS vdate, v.voucher_number AS vno, "
                  "v.party_ledger_name AS party, ROUND(COALESCE((SELECT SUM(i.discount) FROM "
                  "voucher_inventory_entries i WHERE i.company_guid = v.company_guid AND i.voucher_guid = "
                  "v.voucher_guid), 0) + COALESCE(v.discount, 0), 2) AS amount FROM vouchers v WHERE "
                  "v.company_guid = ? AND %1 AND v.date BETWEEN ? AND ? AND (COALESCE(v.discount, 0) <> 0 "
                  "OR EXISTS (SELECT 1 FROM voucher_inventory_entries i WHERE i.company_guid = "
                  "v.company_guid AND i.voucher_guid = v.voucher_guid AND COALESCE(i.discount, 0) <> 0)) "
                  "ORDER BY amount DESC LIMIT 1000")
                  .arg(pulseLive());
        args = arr({companyGuid, from, to});
    } else {
        _writePulseSalesCtes(sql, args, companyGuid, from, to);
        // sv carries no voucher number, so it is looked up by guid for the rows listed. That
        // lookup's company placeholder comes after the nine shared ones, which is why its value is
        // appended last.
        sql += QStringLiteral(
            "SELECT sv.vg, sv.vdate, (SELECT v.voucher_number FROM vouchers v WHERE v.company_guid = "
            "? AND v.voucher_guid = sv.vg LIMIT 1) AS vno, sv.party, sv.inv AS amount FROM sv ORDER "
            "BY sv.inv DESC LIMIT 1000");
        appendArgs(args, {companyGuid});
        basis = QStringLiteral("invoice value (with GST) · business dates");
    }
    const Json found = co_await m_context.query(db, sql, args);
    // This basis depends on whether anything was found, so it can be set only after the query. The
    // other kinds set theirs in their own branch.
    if (kind == QLatin1String("invoice_discounts"))
        basis = found.empty() ? QStringLiteral("no on-invoice discounts recorded in this window")
                              : QStringLiteral("on-invoice discounts recorded in this window");

    const Json rows = pulseVoucherRows(found, ledgerAsParty);
    co_return _pulseDetailResult(decoded, rows, title, basis);
}

} // namespace zuvo
