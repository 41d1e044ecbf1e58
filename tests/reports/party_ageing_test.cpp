// The ageing computations and views without the books: the FIFO queue, credit periods, bill rows
// under each age rule, the condensed views and the unmatched-money shaping.
#include "books_fixture.h"
#include "rav_oze/audit_query_service.h"
#include "reports/ageing/fifo_aging.h"
#include "reports/ageing/fifo_fold.h"

#include <map>

namespace zuvo::test {

using Ageing = zuvo::PartyAgeingReport;

namespace {

// Only the strict eight-digit form is read. Any other text gives an invalid QDate instead of an
// error, so a mistyped case shows up as a failed comparison.
QDate ymd(const char *text)
{
    return QDate::fromString(QLatin1String(text), QStringLiteral("yyyyMMdd"));
}

// Builds one ledger line with the sign the queue expects for a receivable: below zero raises a
// charge, above zero settles one. The voucher number and guid come from the id, so a slice can be
// traced to its line: id 2 shows up as V2.
Json move(qint64 id, const char *date, double amount, const char *bill = nullptr)
{
    Json row{{"id", id},
             {"date", date},
             {"amount", amount},
             {"voucher_number", "V" + std::to_string(id)},
             {"voucher_guid", "g" + std::to_string(id)}};
    // The key is left out, not set to null, when no bill is named, so the slice takes its voucher
    // number as reference.
    if (bill)
        row["bill_name"] = bill;
    return row;
}

// Flattens the slices in the order they are held, so one list comparison checks reference, open
// amount, date and sequence. Ten significant digits keep floating-point dust out of the text.
QStringList sliceTexts(const PartyAging &p)
{
    QStringList out;
    for (const AgingSlice &s : p.slices)
        out << s.reference + QLatin1Char('=') + QString::number(s.amount, 'g', 10) + QLatin1Char('@') +
                   s.date.toString(QStringLiteral("yyyyMMdd"));
    return out;
}

} // namespace

// One party's opening and movements with the result expected from them. The inputs carry the
// ledger sign, but outstanding and the slice amounts are turned round: an opening of -1000 is 1000
// outstanding. Outstanding goes below zero when the party has paid ahead.
struct FifoCase
{
    const char *name;
    double opening; // oriented: below zero is owed
    Json rows;
    double outstanding, unapplied;
    QStringList slices;
};

class FifoAgingCompute : public ::testing::TestWithParam<FifoCase>
{
};

// The rows go in exactly as listed, so a case can also prove that the queue does its own ordering.
TEST_P(FifoAgingCompute, SettlementsEatTheOldestOpenCharge)
{
    const FifoCase &c = GetParam();
    const PartyAging p = FifoAging::compute(ymd("20240630"), QStringLiteral("Sundry Debtors"),
                                            QStringLiteral("Party"), c.rows, c.opening);
    // The tolerance has to stay this tight: one case expects 0.005 outstanding with no slice
    // listed, and another expects exactly nil after a layer's last 0.00004 is dropped. A tolerance
    // of a paisa could not tell them apart.
    EXPECT_NEAR(p.outstanding, c.outstanding, 1e-9);
    EXPECT_NEAR(p.unappliedCredit, c.unapplied, 1e-9);
    EXPECT_EQ(sliceTexts(p), c.slices);
}

// PartReceipt: 150 clears V1's 100, then takes 50 of V2's 200, leaving 150 dated 10 April.
// SameDateByLineId: B has the lower id, so the receipt of 50 clears it although A is listed first.
// An opening balance is dated the day before the first movement (1 June gives 31 May), or the
// as-on date when there is none. In the last case the July line is ignored, so 300 less 100 leaves
// 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, FifoAgingCompute,
    ::testing::Values(
        FifoCase{"OpeningOnly", -1000, Json::array(), 1000, 0, {"Opening balance=1000@20240630"}},
        FifoCase{
            "PartReceipt",
            0,
            Json::array({move(1, "20240401", -100), move(2, "20240410", -200), move(3, "20240420", 150)}),
            150,
            0,
            {"V2=150@20240410"}},
        FifoCase{"ResidueBelowAPaisaStillCounts",
                 0,
                 Json::array({move(1, "20240401", -100), move(2, "20240402", 99.995)}),
                 100 - 99.995,
                 0,
                 {}},
        FifoCase{"ALayerWithinATenthOfAPaisaIsCleared",
                 0,
                 Json::array({move(1, "20240401", -100.00004), move(2, "20240402", 100)}),
                 0,
                 0,
                 {}},
        FifoCase{"ReceiptWithNothingOpen", 0, Json::array({move(1, "20240401", 500)}), -500, 500, {}},
        FifoCase{"ALaterBillAbsorbsUnappliedMoney",
                 0,
                 Json::array({move(1, "20240401", 500), move(2, "20240405", -300)}),
                 -200,
                 200,
                 {}},
        FifoCase{"CreditOpeningStartsAsUnapplied",
                 800,
                 Json::array({move(1, "20240501", -1500, "J/1")}),
                 700,
                 0,
                 {"J/1=700@20240501"}},
        FifoCase{"SameDateByLineId",
                 0,
                 Json::array({move(2, "20240401", -100, "A"), move(1, "20240401", -50, "B"),
                              move(3, "20240410", 50)}),
                 100,
                 0,
                 {"A=100@20240401"}},
        FifoCase{"MovementsAfterTheDateAreLeftOut",
                 -300,
                 Json::array({move(1, "20240601", 100), move(2, "20240701", -900)}),
                 200,
                 0,
                 {"Opening balance=200@20240531"}}),
    [](const auto &info) { return std::string(info.param.name); });

// Here amounts are already turned to the report's side: above zero is an open bill, below zero is
// a credit. This is the opposite of the sign used by the movement rows above.
struct CreditsCase
{
    const char *name;
    std::vector<AgingSlice> slices; // a bill-wise party's items as the bill-wise fold lists them
    QStringList open;
    // Whether any credit was used against a bill, which the function reports through its
    // out-parameter.
    bool setOff;
};

// The slice is filled by position: date, due date, amount, reference, voucher guid and a flag.
// Reordering the struct's fields would break this, and agedParty below fills it the same way.
AgingSlice item(const char *ref, const char *date, double amount)
{
    return AgingSlice{ymd(date), std::nullopt, amount, QString::fromLatin1(ref), std::nullopt, false};
}

class BillWiseCredits : public ::testing::TestWithParam<CreditsCase>
{
};

// Tally's outstanding: what a party owes is its balance, and its unmatched money pays its oldest
// bills; a list of only the bills above nil stood above the balance.
TEST_P(BillWiseCredits, CreditsSettleTheOldestBillsSoTheRestAddsUpToTheBalance)
{
    const CreditsCase &c = GetParam();
    PartyAging p;
    p.slices = c.slices;
    // The balance is the signed sum of the items, so credits already lower it; the open list is
    // held against this figure at the end.
    for (const AgingSlice &s : c.slices)
        p.outstanding += s.amount;
    // The flag starts as the opposite of what is expected, so the call has to write it in both
    // cases. If it were left untouched, the check below would fail.
    bool setOff = !c.setOff;
    const std::vector<AgingSlice> open = FifoAging::openAfterCredits(p, &setOff);
    // The open slices are wrapped in a party only so that sliceTexts can print them.
    PartyAging rest;
    rest.slices = open;
    EXPECT_EQ(sliceTexts(rest), c.open);
    EXPECT_EQ(setOff, c.setOff);
    double sum = 0;
    for (const AgingSlice &s : open)
        sum += s.amount;
    // What stays open has to equal the balance, and a party whose credits exceed its bills must
    // have nothing open, hence the floor at nil.
    EXPECT_NEAR(sum, std::max(p.outstanding, 0.0), 0.005);
}

// In the second case the receipt of 120 pays A's 100 first although A is listed last, then 20 of
// B's 50, leaving 30. The credit's own date does not matter: one dated before the bill and one
// dated after both settle it. For bills of one date the listed order decides, so 15 clears X's 10
// and leaves 5 of Y's 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, BillWiseCredits,
    ::testing::Values(CreditsCase{"NoCredit",
                                  {item("A", "20240401", 100), item("B", "20240501", 50)},
                                  {"A=100@20240401", "B=50@20240501"},
                                  false},
                      CreditsCase{"AnOnAccountReceiptPaysTheOldestBillFirstWhereverItIsListed",
                                  {item("B", "20240501", 50), item("On Account / Opening", "20240601", -120),
                                   item("A", "20240401", 100)},
                                  {"B=30@20240501"},
                                  true},
                      CreditsCase{"AnOverpaidBillSettlesTheNextOldest",
                                  {item("A", "20240401", -20), item("B", "20240501", 50)},
                                  {"B=30@20240501"},
                                  true},
                      CreditsCase{"ACreditThatCoversEveryBillLeavesNone",
                                  {item("A", "20240401", 40), item("Adv", "20240301", -40)},
                                  {},
                                  true},
                      CreditsCase{"BillsOfOneDateKeepTheirOrder",
                                  {item("X", "20240401", 10), item("Y", "20240401", 10),
                                   item("Adv", "20240402", -15)},
                                  {"Y=5@20240401"},
                                  true}),
    [](const auto &info) { return std::string(info.param.name); });

// Three charges with no receipt, so each layer stays whole and only its date, due date, reference
// and guid are under test. The reference falls back from bill name to voucher number, then voucher
// type, then a fixed text.
TEST(FifoAgingLayers, ABillDateAndCreditPeriodDateTheLayerAndNamesFallBackInOrder)
{
    Json rows =
        Json::array({move(1, "20240410", -100), move(2, "20240411", -100), move(3, "20240412", -100)});
    // The bill date replaces the voucher date of 10 April, and the credit period counts from it: 1
    // April plus 30 days is 1 May.
    rows[0]["bill_date"] = "20240401";
    rows[0]["bill_credit_period"] = "30 Days";
    rows[0]["bill_name"] = "  INV-7 ";
    rows[1]["bill_date"] = "2024-04-02"; // not a yyyymmdd text: the voucher date stands
    // A number of blanks counts as missing, so the voucher type is used next.
    rows[1]["voucher_number"] = " ";
    rows[1]["voucher_type"] = "Journal";
    // Without a number, a type or a bill name only the fixed wording is left, and without a guid
    // the slice holds no value instead of an empty string.
    rows[2].erase("voucher_number");
    rows[2].erase("voucher_guid");
    const PartyAging p =
        FifoAging::compute(ymd("20240630"), QStringLiteral("G"), QStringLiteral("P"), rows, 0);
    // This has to stop the test on failure, as the lines below index the slices.
    ASSERT_EQ(p.slices.size(), 3u);
    EXPECT_EQ(p.slices[0].date, ymd("20240401"));
    EXPECT_EQ(p.slices[0].dueDate, ymd("20240501"));
    EXPECT_EQ(p.slices[0].reference, QStringLiteral("INV-7"));
    EXPECT_EQ(p.slices[0].voucherGuid, QStringLiteral("g1"));
    EXPECT_EQ(p.slices[1].date, ymd("20240411"));
    EXPECT_EQ(p.slices[1].reference, QStringLiteral("Journal"));
    EXPECT_EQ(p.slices[2].reference, QStringLiteral("Debit voucher"));
    EXPECT_EQ(p.slices[2].voucherGuid, std::nullopt);
    EXPECT_FALSE(p.slices[2].dueDate);
}

// This is stricter than for a bill date, where an unreadable text quietly falls back to the
// voucher date. A movement's own date has to be in the eight-digit form, and even an ISO date with
// dashes throws.
TEST(FifoAgingLayers, AMovementDateThatIsNotYyyymmddIsAnError)
{
    const Json rows = Json::array({move(1, "2024-04-10", -100)});
    EXPECT_THROW(FifoAging::compute(ymd("20240630"), QString(), QString(), rows, 0), std::invalid_argument);
}

namespace {

// The opening is in the books' sign, which the tests turn round for payables. Without a credit
// period the key is present but null, unlike the lines from moveOf, which have no such key at all.
Json ledger(const char *name, double opening, const char *creditPeriod = nullptr)
{
    return {{"ledger_name", name},
            {"group_name", "Sundry Debtors"},
            {"opening_balance", opening},
            {"bill_credit_period", creditPeriod ? Json(creditPeriod) : Json()}};
}

// Adds the party name by which the fold sorts lines to their ledgers. No credit period is set on
// the line, so the ledger's applies.
Json moveOf(const char *ledgerName, qint64 id, const char *date, double amount)
{
    Json row = move(id, date, amount);
    row["ledger_name"] = ledgerName;
    return row;
}

// A party as the reports read it: its total, unapplied money and open slices with their due dates.
QString partyText(const PartyAging &p)
{
    // The due dates follow the slices by position, with a dash where there is none. A party with
    // no slices prints two empty lists, which is why its expected text ends in two spaces.
    QStringList dues;
    for (const AgingSlice &s : p.slices)
        dues << (s.dueDate ? s.dueDate->toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("-"));
    return p.ledgerName + QLatin1Char(' ') + QString::number(p.outstanding, 'g', 10) + QLatin1Char('/') +
           QString::number(p.unappliedCredit, 'g', 10) + QLatin1Char(' ') +
           sliceTexts(p).join(QLatin1Char(',')) + QLatin1Char(' ') + dues.join(QLatin1Char(','));
}

} // namespace

// Mixed movements of several ledgers with the parties and balance rows expected from one pass. The
// parties are in partyText's form and leave out those at nil; the totals have a row for each
// ledger, even one with no lines.
struct FoldCase
{
    const char *name;
    // When set, a credit in the books is what is owed, so the signs are turned before ageing.
    bool payables;
    Json ledgers;
    Json rows; // every party's movements together, in date and line order, as the read gives them
    QStringList parties;
    // The total keeps the books' sign: A owes 70 and its total reads -70. The date is a dash when
    // the ledger has no line.
    QStringList totals; // ledger total last_date
};

class FifoPartiesFolding : public ::testing::TestWithParam<FoldCase>
{
};

// The parties folded from every ledger's movements read together, one row at a time, are those of
// each ledger's own movements aged alone; the balance rows count every line listed.
TEST_P(FifoPartiesFolding, EachPartyAgesAsItsOwnMovementsAlone)
{
    const FoldCase &c = GetParam();
    const QDate asOn = ymd("20240630");
    FifoPartiesFold fold(asOn, c.ledgers, c.payables, QStringLiteral("Sundry Debtors"));
    // Each row is handed over as a copy, because the same rows are read again below to age the
    // parties one by one.
    for (const Json &row : c.rows)
        fold.add(Json(row));
    Json totals = Json::array();
    const std::vector<PartyAging> parties = fold.finish(&totals);
    QStringList got;
    for (const PartyAging &p : parties)
        got << partyText(p);
    // The order counts too: parties come out in the order of the ledgers, not by name or amount.
    EXPECT_EQ(got, c.parties);
    QStringList gotTotals;
    for (const Json &t : totals)
        gotTotals << QString::fromStdString(t["ledger_name"].get<std::string>()) + QLatin1Char(' ') +
                         QString::number(t["total"].get<double>(), 'g', 10) + QLatin1Char(' ') +
                         (t["last_date"].is_null()
                              ? QStringLiteral("-")
                              : QString::fromStdString(t["last_date"].get<std::string>()));
    EXPECT_EQ(gotTotals, c.totals);

    // The same parties from each ledger's rows handed whole to the queue; a line without a credit
    // period takes its name's (the last ledger's of that name).
    std::map<Json, Json> creditPeriodOf;
    // A later ledger of the same name overwrites the earlier one. Both Twins therefore use 15
    // Days, and V2 of 3 April falls due on 18 April for each, although the first Twin has no
    // credit period of its own.
    for (const Json &l : c.ledgers)
        creditPeriodOf[l["ledger_name"]] = l["bill_credit_period"];
    std::vector<PartyAging> alone;
    for (const Json &l : c.ledgers) {
        Json rows = Json::array();
        for (const Json &r : c.rows)
            if (r["ledger_name"] == l["ledger_name"]) {
                // The shared row is const and may belong to two ledgers of one name, so each
                // ledger changes its own copy.
                Json oriented = r;
                // FifoAging::compute reads below zero as a charge, while a creditor's bill is a
                // credit: 500 has to go in as -500. The opening is turned in the same way in the
                // call below.
                if (c.payables)
                    oriented["amount"] = -r["amount"].get<double>();
                // A credit period on the line itself would win; only a line without the key takes
                // the ledger's.
                if (!oriented.contains("bill_credit_period"))
                    oriented["bill_credit_period"] = creditPeriodOf[l["ledger_name"]];
                rows.push_back(oriented);
            }
        const double opening = l["opening_balance"].get<double>();
        PartyAging p = FifoAging::compute(asOn, QStringLiteral("Sundry Debtors"),
                                          QString::fromStdString(l["ledger_name"].get<std::string>()), rows,
                                          c.payables ? -opening : opening);
        // Parties with no balance and no unapplied money are dropped, as the fold does. B goes
        // from 40 to 90 owed, its 90 clears both, and it is not listed.
        if (std::abs(p.outstanding) > 0.01 || p.unappliedCredit > 0.01)
            alone.push_back(std::move(p));
    }
    // Compares the two routes with each other, so the fold has to agree with the one-party queue
    // beyond the hand-written texts.
    EXPECT_EQ(parties, alone);
}

// PayablesTurnTheSigns: 200 opening and a 500 bill make 700 owed, and 800 paid leaves 100
// unapplied. Twins: the first owes 10 from its opening, dated the day before 3 April, plus V2's
// 20; the second starts 5 in credit, so V2 stands at 15. The July line counts in the totals only:
// -10 - 20 - 7 = -37 and 5 - 20 - 7 = -22.
INSTANTIATE_TEST_SUITE_P(
    Cases, FifoPartiesFolding,
    ::testing::Values(
        FoldCase{"InterleavedParties",
                 false,
                 Json::array({ledger("A", 0, "30 Days"), ledger("B", -40), ledger("Quiet", 0)}),
                 Json::array({moveOf("A", 1, "20240401", -100), moveOf("B", 2, "20240401", -50),
                              moveOf("A", 3, "20240402", 30), moveOf("B", 4, "20240405", 90)}),
                 {"A 70/0 V1=70@20240401 20240501"}, // B's money met its opening and its bill
                 {"A -70 20240402", "B 0 20240405", "Quiet 0 -"}},
        // A creditor's bill is a credit; an advance paid ahead stands as unapplied money.
        FoldCase{"PayablesTurnTheSigns",
                 true,
                 Json::array({ledger("S", 200)}),
                 Json::array({moveOf("S", 1, "20240410", 500), moveOf("S", 2, "20240420", -800)}),
                 {"S -100/100  "},
                 {"S -100 20240420"}},
        // Two ledgers under one name each take the name's lines; a line of no party ledger is not
        // counted, and one past the date counts in the balance but not in the queue.
        FoldCase{"OneNameTwoLedgersAndStrayLines",
                 false,
                 Json::array({ledger("Twin", -10), ledger("Twin", 5, "15 Days")}),
                 Json::array({moveOf("Other", 1, "20240401", -999), moveOf("Twin", 2, "20240403", -20),
                              moveOf("Twin", 3, "20240701", -7)}),
                 {"Twin 30/0 Opening balance=10@20240402,V2=20@20240403 -,20240418",
                  "Twin 15/0 V2=15@20240403 20240418"},
                 {"Twin -37 20240701", "Twin -22 20240701"}}),
    [](const auto &info) { return std::string(info.param.name); });

struct CreditPeriodCase
{
    const char *text;
    const char *due; // from the bill date 20240501; empty for none
};

class CreditPeriods : public ::testing::TestWithParam<CreditPeriodCase>
{
};

// The two classes each have their own function for this, and both are held to one table, so a
// change to one alone fails here.
TEST_P(CreditPeriods, BothViewsResolveTheSameDueDate)
{
    const CreditPeriodCase &c = GetParam();
    // An empty text in the table stands for no due date; the first character decides.
    const std::optional<QDate> expected =
        *c.due ? std::optional<QDate>(ymd(c.due)) : std::optional<QDate>(std::nullopt);
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(FifoAging::_resolveDueDate(text, ymd("20240501")), expected);
    EXPECT_EQ(AuditQueryService::_resolveDueDate(text, ymd("20240501")), expected);
}

// A bare number is days: 45 from 1 May gives 15 June. Months count as 30 days each, so 3 months is
// 90 days and gives 30 July, not 1 August. Eight digits are a date, not a count of days. Blanks
// around the text and letter case do not matter. A day past the month's end rolls on: 30-Feb-24
// becomes 1 March 2024. A text with neither a number nor a date gives none.
INSTANTIATE_TEST_SUITE_P(
    Texts, CreditPeriods,
    ::testing::Values(CreditPeriodCase{"30 Days", "20240531"}, CreditPeriodCase{" 2 Weeks ", "20240515"},
                      CreditPeriodCase{"3 months", "20240730"}, CreditPeriodCase{"1 Year", "20250501"},
                      CreditPeriodCase{"45", "20240615"}, CreditPeriodCase{"20240531", "20240531"},
                      CreditPeriodCase{"31-May-24", "20240531"}, CreditPeriodCase{"31/may/2024", "20240531"},
                      CreditPeriodCase{"5 Jun 99", "19990605"}, CreditPeriodCase{"2024-05-31", "20240531"},
                      CreditPeriodCase{"30-Feb-24", "20240301"}, CreditPeriodCase{"Net", ""},
                      CreditPeriodCase{"", ""}));

TEST(CreditPeriods, ADateIsNeverReadAsDaysAndMonthWordsAreTheirFirstThreeLetters)
{
    // A parser that took the leading number would read these two as 2024 days and 31 days and push
    // the due date far out.
    EXPECT_EQ(FifoAging::_parseCreditPeriodDays(QStringLiteral("2024-05-31")), std::nullopt);
    EXPECT_EQ(FifoAging::_parseCreditPeriodDays(QStringLiteral("31-May-24")), std::nullopt);
    EXPECT_EQ(FifoAging::_parseCreditPeriodDays(QStringLiteral("2 weeks")), 14);
    EXPECT_EQ(AuditQueryService::_monthNumber(QStringLiteral(" September")), 9);
    EXPECT_EQ(AuditQueryService::_monthNumber(QStringLiteral("Sept")), 9);
    // Two letters could be June or July, so fewer than three give no month.
    EXPECT_EQ(AuditQueryService::_monthNumber(QStringLiteral("ju")), std::nullopt);
    // Unlike the text 30-Feb-24 in a credit period, an impossible ISO date is refused here and not
    // rolled on to March.
    EXPECT_EQ(AuditQueryService::_parseTallyDate(Json("2024-02-30")), std::nullopt);
    EXPECT_EQ(AuditQueryService::_parseTallyDate(Json(nullptr)), std::nullopt);
}

// Four bill rows of three ledgers: a plain bill, a bill with no readable date, money on account
// against that same ledger, and a ledger with money only. They are listed out of name order, so
// the sort is tested as well.
TEST(BillWiseRows, RowsBecomeItemsPerPartyWithTheirDateFallbacks)
{
    const Json rows = Json::array({
        {{"ledger_name", "beta"},
         {"group_name", nullptr},
         {"reference_name", "B/1"},
         {"bill_date", "20240410"},
         {"outstanding", -500},
         {"bill_voucher_guid", "vg"},
         {"is_recon", 0}},
        {{"ledger_name", "Zed"},
         {"group_name", "North"},
         {"reference_name", "  "},
         {"bill_date", nullptr},
         {"first_transaction_date", nullptr},
         {"last_transaction_date", "bad"},
         {"outstanding", -200},
         {"bill_credit_period", "2024-06-30"},
         {"is_recon", 0}},
        {{"ledger_name", "Zed"},
         {"group_name", "North"},
         {"reference_name", "On Account / Opening"},
         {"last_transaction_date", "20240601"},
         {"outstanding", 50},
         {"bill_voucher_guid", "x"},
         {"is_recon", 1}},
        {{"ledger_name", "Adv"},
         {"reference_name", "On Account / Opening"},
         {"outstanding", 900},
         {"is_recon", 1}},
    });
    const std::vector<PartyAging> parties = AuditQueryService::_billWisePartiesFromRows(
        rows, ymd("20240630"), true, QStringLiteral("Sundry Debtors"));
    ASSERT_EQ(parties.size(), 2u);                           // "Adv" is in advance
    EXPECT_EQ(parties[0].ledgerName, QStringLiteral("Zed")); // character codes: capitals first
    EXPECT_EQ(parties[0].groupName, QStringLiteral("North"));
    // The rows' signs are turned round: Zed's bill of -200 becomes 200 owed and its 50 on account
    // takes off 50, leaving 150.
    EXPECT_DOUBLE_EQ(parties[0].outstanding, 150);
    ASSERT_EQ(parties[0].slices.size(), 2u);
    // A reference of blanks gets a fixed name, so the row is never without one.
    EXPECT_EQ(parties[0].slices[0].reference, QStringLiteral("Bill reference"));
    EXPECT_EQ(parties[0].slices[0].date, ymd("20240630")); // no readable date: the as-on date
    // The credit period of this row is itself a date, so it is the due date as it stands and
    // nothing is added to the bill date.
    EXPECT_EQ(parties[0].slices[0].dueDate, ymd("20240630"));
    EXPECT_EQ(parties[0].slices[1].voucherGuid, std::nullopt); // reconciliation rows name no voucher
    EXPECT_DOUBLE_EQ(parties[0].slices[1].amount, -50);
    // A null group takes the group name passed in by the caller.
    EXPECT_EQ(parties[1].groupName, QStringLiteral("Sundry Debtors"));
    EXPECT_EQ(parties[1].slices[0].voucherGuid, QStringLiteral("vg"));

    // Asked for, the party in advance comes apart at its balance below zero: Tally's bills
    // outstanding lists it ledger wise on the other side.
    std::vector<PartyAging> otherSide;
    // The extra argument must not change the main list: it still holds two parties, and the third
    // goes only to the list passed in.
    EXPECT_EQ(AuditQueryService::_billWisePartiesFromRows(rows, ymd("20240630"), true,
                                                          QStringLiteral("Sundry Debtors"), &otherSide)
                  .size(),
              2u);
    ASSERT_EQ(otherSide.size(), 1u);
    EXPECT_EQ(otherSide[0].ledgerName, QStringLiteral("Adv"));
    EXPECT_DOUBLE_EQ(otherSide[0].outstanding, -900);
}

// One party whose items are aged (from their date, no due dates) 91, 90, 10 (a credit), 0 and -5.
std::vector<PartyAging> agedParty()
{
    // Ages are turned into dates by counting back from the as-on date, so an age of -5 gives an
    // item dated five days after it.
    const QDate asOn = ymd("20240630");
    PartyAging p;
    p.ledgerName = QStringLiteral("Asha Traders");
    p.groupName = QStringLiteral("Sundry Debtors");
    // The ages sit on the edges the rules divide at: 91 and 90 around a limit of 90, and 0 and -5
    // for items not yet overdue. The credit of 300 is there to be left out by the rules, and
    // brings the party's total to 100.
    for (const auto &[ref, age, amount] : std::vector<std::tuple<const char *, int, double>>{
             {"A91", 91, 100}, {"A90", 90, 100}, {"C10", 10, -300}, {"A0", 0, 100}, {"Am5", -5, 100}})
        p.slices.push_back(
            {asOn.addDays(-age), std::nullopt, amount, QLatin1String(ref), std::nullopt, false});
    return {p};
}

QStringList billNos(const Json &rows)
{
    QStringList out;
    for (const Json &r : rows)
        out << QString::fromStdString(r["Bill No."].get<std::string>());
    return out;
}

struct RuleCase
{
    const char *rule;
    // The number of days the rule compares with. The rules "within" and "all" do not need it and
    // pass nil.
    qint64 n;
    QStringList bills;
    const char *label;
};

class AgeingRules : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(AgeingRules, EachRuleListsTheAgesItNamesAndCreditsOnlyUnderAll)
{
    const RuleCase &c = GetParam();
    // The basis is the due date, but these items have none, so they age from their own date.
    const Json rows = Ageing::_ageingBillRows(agedParty(), ymd("20240630"), QStringLiteral("due_date"), c.n,
                                              {}, {}, {}, QStringLiteral("Receivable Outstanding"),
                                              QLatin1String(c.rule), QStringLiteral("Payment-adjusted FIFO"));
    EXPECT_EQ(billNos(rows), c.bills);
    EXPECT_EQ(Ageing::_ageRuleLabel(QLatin1String(c.rule), c.n), QLatin1String(c.label));
}

// "over" leaves out an age of exactly 90 and "at_least" keeps it. "recent_over" takes ages above 0
// and up to 90, so only A90 passes. "due_soon" and "within" take what is not yet overdue, ages 0
// and -5. C10 is 10 days old and would fit "under" and "recent_over", but as a credit it is listed
// only under "all", marked Cr.
INSTANTIATE_TEST_SUITE_P(
    Rules, AgeingRules,
    ::testing::Values(RuleCase{"over", 90, {"A91"}, "over 90 days"},
                      RuleCase{"at_least", 90, {"A91", "A90"}, "at least 90 days"},
                      RuleCase{"under", 90, {"A0", "Am5"}, "under 90 days"},
                      RuleCase{"due_soon", 7, {"A0", "Am5"}, "falling due in the next 7 days"},
                      RuleCase{"recent_over", 90, {"A90"}, "turned overdue in the last 90 days"},
                      RuleCase{"within", 0, {"A0", "Am5"}, "inside the agreed credit period"},
                      RuleCase{"all", 0, {"A91", "A90", "C10 · Cr", "A0", "Am5"}, "all open"}));

TEST(AgeingBillRows, ScopeAndExclusionsCompareNamesIgnoringCase)
{
    // The rule is "all", so nothing is lost to the age filter and the count shows the scope alone:
    // five rows when the party is in, none when it is out.
    const auto rows = [](const QSet<QString> &exclude, const QString &single, const QSet<QString> &set) {
        return Ageing::_ageingBillRows(agedParty(), ymd("20240630"), QStringLiteral("bill_date"), 0, exclude,
                                       single, set, QStringLiteral("Receivable Outstanding"),
                                       QStringLiteral("all"), QStringLiteral("Tally bill-wise"))
            .size();
    };
    EXPECT_EQ(rows({QStringLiteral("asha traders")}, {}, {}), 0u);
    // A single name is trimmed and compared without case. The sets are passed in lower case here,
    // and a name in them that matches no party does no harm.
    EXPECT_EQ(rows({}, QStringLiteral(" ASHA traders "), {}), 5u);
    EXPECT_EQ(rows({}, QStringLiteral("Bharat"), {}), 0u);
    EXPECT_EQ(rows({}, {}, {QStringLiteral("asha traders"), QStringLiteral("bharat")}), 5u);
    const Json total = Ageing::_ageingTotalRow(
        Ageing::_ageingBillRows(agedParty(), ymd("20240630"), QStringLiteral("bill_date"), 0, {}, {}, {},
                                QStringLiteral("Receivable Outstanding"), QStringLiteral("all"),
                                QStringLiteral("V")),
        QStringLiteral("Receivable Outstanding"), QStringLiteral("V"));
    // The credit is netted in the amount, 400 less 300, yet counted among the 5 bills. The columns
    // that have no total hold empty texts, so the row keeps the same columns as the bill rows.
    EXPECT_EQ(total, (Json{{"View", "V"},
                           {"Party", "TOTAL"},
                           {"Receivable Outstanding", 100.0},
                           {"Group", ""},
                           {"Bill No.", "5 bills"},
                           {"Bill Date", ""},
                           {"Due Date", ""},
                           {"Age Days", ""}}));
}

TEST(AgeingBands, EachUpperBoundBelongsToItsBand)
{
    // Both sides of the edges are tried: 30 is still 0-30 and 31 starts the next band. An item due
    // today, age 0, is not due yet, so the band labelled 0-30 really begins at 1.
    const std::vector<std::pair<qint64, const char *>> cases = {
        {-5, "Not due"}, {0, "Not due"},   {1, "0-30"},     {30, "0-30"},    {31, "31-60"},  {90, "61-90"},
        {91, "91-120"},  {365, "181-365"}, {366, "1-2 yr"}, {730, "1-2 yr"}, {731, "> 2 yr"}};
    for (const auto &[age, label] : cases)
        EXPECT_EQ(Ageing::_ageingBandLabel(age), QLatin1String(label)) << age;
    // The bucket enum has to put its edge where the labels do: 730 days is still in the second
    // year.
    EXPECT_EQ(textForm(agingBucketFor(730)), QStringLiteral("AgingBucket.b366_730"));
}

// A bill row with just the columns the condensed views are tested on, so the dates are left out.
Json billRow(const char *party, double amount, qint64 age)
{
    return Json{
        {"View", "V"},     {"Party", party}, {"Receivable Outstanding", amount}, {"Group", "Sundry Debtors"},
        {"Bill No.", "B"}, {"Age Days", age}};
}

// The average weighs each age by its amount: (1000 x 100 + 3000 x 20) / 4000 = 40 days, where a
// plain mean would give 60. Only the bill aged 100 counts towards Overdue 90+. The row without a
// party name is not listed.
TEST(AgeingViews, PartyRowsWeighTheirAgesByAmount)
{
    const Json rows = Json::array({billRow("Asha", 1000, 100), billRow("Asha", 3000, 20),
                                   billRow("Tiny", 0.01, 50), billRow("", 500, 10)});
    const Json party =
        Ageing::_ageingPartyRowsForView(rows, QStringLiteral("V"), QStringLiteral("Receivable Outstanding"));
    ASSERT_EQ(party.size(), 2u);
    EXPECT_EQ(party[0], (Json{{"View", "V"},
                              {"Party", "Asha"},
                              {"Receivable Outstanding", 4000.0},
                              {"Bills", 2},
                              {"Oldest Days", 100},
                              {"Overdue 90+", 1000.0},
                              {"Group", "Sundry Debtors"},
                              {"Avg Days", 40}}));
    // Tiny stays in the list, but 0.01 is too little to divide by, so its average is 0 and not 50.
    EXPECT_EQ(party[1]["Avg Days"], 0);
}

TEST(AgeingViews, BucketsAddSignedAmountsSoTheirTotalIsTheSummaryAmount)
{
    // Bills of 600 aged 91 and 400 aged 90, and money on account of 300 dated 75 days back.
    const Json rows = Json::array({billRow("Gopal", 600, 91), billRow("Gopal", 400, 90),
                                   billRow("Gopal", -300, 75), billRow("Gopal", 0.005, 5)});
    const QString col = QStringLiteral("Receivable Outstanding");
    const Json bucket = Ageing::_ageingBucketRow(rows, QStringLiteral("V"), QStringLiteral("Gopal"),
                                                 QStringLiteral("due date"), QStringLiteral("20240630"), col,
                                                 QStringLiteral("all open"));
    // Money on account falls in the band of its own age and lowers it: at 75 days the 300 comes
    // off the 400 aged 90, leaving 100 in 61-90, and the 600 aged 91 stays whole.
    EXPECT_DOUBLE_EQ(bucket["91-120"].get<double>(), 600);
    EXPECT_DOUBLE_EQ(bucket["61-90"].get<double>(), 100);
    EXPECT_DOUBLE_EQ(bucket["Total"].get<double>(), 700);
    // Three and not four: the row of 0.005 is too small to count as a bill.
    EXPECT_EQ(bucket["Bills"], 3);
    EXPECT_EQ(bucket["Parties"], 1);
    const Json summary = Ageing::_ageingSummaryRow(rows, QStringLiteral("V"), QStringLiteral("due date"),
                                                   QStringLiteral("20240630"), col,
                                                   QStringLiteral("all open"), QStringLiteral("Gopal"));
    EXPECT_NEAR(summary[col.toStdString()].get<double>(), bucket["Total"].get<double>(), 0.01);
}

// A party in scope gets a row in each view even when that view has no bills for it, so a name that
// was asked for does not vanish.
TEST(AgeingViews, BucketRowsByPartyFollowTheNamesInScopeAndGiveAnEmptyPartyZeros)
{
    // Only the first view has bills; the empty array passed as the second makes the bill-wise rows
    // come from the names in scope alone.
    const Json fifo = Json::array({billRow("Zed", 100, 5), billRow("Asha", 200, 40)});
    const Json rows = Ageing::_ageingBucketRowsByParty(
        fifo, Json::array(), QStringLiteral("due date"), QStringLiteral("20240630"),
        QStringLiteral("Receivable Outstanding"), {QStringLiteral(" asha "), QStringLiteral("Nobody")},
        QStringLiteral("all open"));
    QStringList scopes;
    for (const Json &r : rows)
        scopes << QString::fromStdString(r["View"].get<std::string>() + ":" + r["Scope"].get<std::string>());
    // Where bills exist the party keeps their spelling, Asha; in the view without bills the asked
    // name is used, only trimmed. Zed appears from its bills although it is not among the names.
    // Within a view the names sort without regard to case.
    EXPECT_EQ(scopes,
              (QStringList{"Payment-adjusted FIFO:Asha", "Payment-adjusted FIFO:Nobody",
                           "Payment-adjusted FIFO:Zed", "Tally bill-wise:asha", "Tally bill-wise:Nobody"}));
    EXPECT_EQ(rows[1]["Parties"], 0);
    EXPECT_EQ(rows[1]["Bills"], 0);
    EXPECT_DOUBLE_EQ(rows[1]["Total"].get<double>(), 0);
}

// One unmatched item as the reader groups it: above zero is money held for the party, below zero
// is an amount owed. The bill date is null, so the item's date has to come from its first
// transaction.
Json unmatched(const char *ledger, const char *ref, double amount, int residue, int advance = 0, int bill = 0)
{
    return Json{{"ledger_name", ledger},     {"ref", ref},
                {"outstanding", amount},     {"bill_date", nullptr},
                {"first_txn", "2025-03-01"}, {"has_advance", advance},
                {"has_bill", bill},          {"voucher_n", 1},
                {"voucher_guid", "vg"},      {"is_residue", residue}};
}

// The limit of a thousand is per party and includes the edge: 999 is dropped and 1000 stays.
// Parties are listed by amount, largest first, with the total last.
TEST(AgeingUnmatchedMoney, PartiesUnderAThousandAreLeftOutAndEachItemIsNamed)
{
    const Json rows = Json::array({
        unmatched("Kiran", "Unallocated balance", 5000, 1),
        unmatched("Small", "Unallocated balance", 999, 1),
        unmatched("Edge", "R/1", 1000, 0),
        unmatched("Edge", "OPEN/1", -250, 0, 0, 1),
        unmatched("Hari", "ADV/1", 1200, 0, 1, 0),
        unmatched("Over", "INV/9", 1500, 0, 0, 1),
        unmatched("Asha", "Unallocated balance", -1062, 1),
    });
    const AskZuvoResult r =
        Ageing::_onAccountResult(rows, question(QStringLiteral("party_ageing_outstanding")), ymd("20250331"),
                                 false, QStringLiteral("20250331"));
    // Edge shows its full 1000, as the open bill of 250 is not netted against it. Asha's untracked
    // -1062 is shown without its sign, and the total adds these shown amounts.
    EXPECT_EQ(pairs(r.rows, "Party", "To reconcile"),
              (QStringList{"Kiran=5000", "Over=1500", "Hari=1200", "Asha=1062", "Edge=1000", "TOTAL=9762"}));
    // The wording follows the flags and the sign: a residue above zero is money on account, one
    // below zero is untracked bills or opening. Otherwise an advance flag or a bill flag decides,
    // and money with neither is a receipt not set against a bill.
    EXPECT_EQ(pairs(r.rows, "Party", "What it is"),
              (QStringList{"Kiran=\"Receipts on account · unallocated\"", "Over=\"Received beyond the bill\"",
                           "Hari=\"Advance received, unadjusted\"",
                           "Asha=\"Bills / opening not tracked bill-wise\"",
                           "Edge=\"Receipt not set against a bill\"", "TOTAL=null"}));
    // The dashed first transaction date comes out in the eight-digit form, and the age runs from
    // it to the as-on date: 1 March to 31 March is 30 days.
    EXPECT_EQ(r.rows[4]["Date"], "20250301");
    EXPECT_EQ(r.rows[4]["Age Days"], 30);
    EXPECT_EQ(r.rows[4]["voucher_guid"], "vg");
    // One entry for each listed party and none for the total, in the same order as the rows, so
    // index 4 is Edge in both.
    ASSERT_EQ(r.meta["onacc_rows"].size(), 5u);
    EXPECT_EQ(r.meta["onacc_rows"][0], (Json{{"party", "Kiran"},
                                             {"unmatched", 5000.0},
                                             {"open_bills", 0.0},
                                             {"money_unset", 5000.0},
                                             {"open_with_untracked", 0.0}}));
    // The bill that was kept out of Edge's amount is reported here instead, as a positive 250.
    EXPECT_EQ(r.meta["onacc_rows"][4]["open_bills"], 250.0);
    EXPECT_FALSE(r.meta.contains("onacc_open_bill_rows"));
}

} // namespace zuvo::test
