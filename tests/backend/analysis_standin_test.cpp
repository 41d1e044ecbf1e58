// The four books methods the desktop analysis screens read, on the stand-in over the small seeded
// company: the members the screens read, the engine's rules behind particulars and bills, the
// further expense groups, the untrimmed search, and the membership check on each.
#include "support/standin_fixture.h"

using namespace zuvo;
using namespace zuvo::test;

namespace {

// Adds the row check shared by the two group-detail tests. Tests below that alter the seeded books
// put the rows back themselves, so the figures the other tests expect still hold.
class AnalysisStandinTest : public StandinTest
{
protected:
    // One expected row: the group to ask for, the ledger to find in the reply, and its figures.
    // The balances are signed, with a debit negative, while the debit and credit totals are both
    // positive.
    struct GroupLedger
    {
        const char *group, *ledger;
        double opening, debit, credit, closing;
    };
    // The group detail's four figures of one ledger over the period.
    void expectGroupLedger(const GroupLedger &c, const char *from, const char *to)
    {
        // The callers loop over several rows, so the trace tells which group and ledger a failure
        // belongs to.
        SCOPED_TRACE(std::string(c.group) + " / " + c.ledger);
        const StandinWorld &w = *world;
        const Json reply = call(w.viewer, w.accountA, QStringLiteral("getLedgersForGroup"),
                                company(Json{{"groupName", c.group}, {"fromDate", from}, {"toDate", to}}));
        // Stays null when the ledger is not listed. Otherwise it points into reply, which lives
        // until the end of this method.
        const Json *row = nullptr;
        for (const Json &r : reply["ledgers"])
            if (r["ledger_name"] == c.ledger)
                row = &r;
        // A failed ASSERT leaves only this helper, so the caller's loop still goes on to its next
        // row.
        ASSERT_NE(row, nullptr);
        EXPECT_DOUBLE_EQ((*row)["opening_balance"].get<double>(), c.opening);
        EXPECT_DOUBLE_EQ((*row)["debit_total"].get<double>(), c.debit);
        EXPECT_DOUBLE_EQ((*row)["credit_total"].get<double>(), c.credit);
        EXPECT_DOUBLE_EQ((*row)["closing_balance"].get<double>(), c.closing);
    }
};

TEST_F(AnalysisStandinTest, ProfitAndLossCarriesTheMembersTheScreenReads)
{
    const StandinWorld &w = *world;
    const Json pl = call(w.viewer, w.accountA, QStringLiteral("getProfitLossDetailed"),
                         company(Json{{"fromDate", "20240401"}, {"toDate", "20240531"}}));
    for (const char *key :
         {"opening_stock", "closing_stock", "direct_expenses_total", "indirect_incomes_total"})
        EXPECT_TRUE(pl[key].is_number()) << key;
    // The whole array is compared, so a further ledger or an additional member in the row would
    // fail as well.
    EXPECT_EQ(pl["direct_expenses"], Json::parse(R"([{"ledger_name":"Freight","closing_balance":500.0}])"));
    EXPECT_EQ(pl["extra_expenses"], Json::array()) << "no further expense group";

    // A primary group of expense nature of its own goes to the extra rows and into the net profit. The
    // ledger's move is an alteration, with a new alter id as Tally gives it, so the engine's copy of
    // the books takes it.
    sql(QStringLiteral(
            "INSERT INTO %1.groups (group_guid, company_guid, name, parent, parent_guid, is_revenue, "
            "is_deemed_positive) VALUES ('g-x', '%2', 'Staff Welfare', '', '', 1, 1)")
            .arg(w.schema, w.companyGuid));
    // Both the parent's name and its guid are changed, so the ledger does not point at two
    // different groups.
    sql(QStringLiteral("UPDATE %1.ledgers SET parent = 'Staff Welfare', parent_guid = 'g-x', alter_id = "
                       "COALESCE(alter_id, 0) + 100 WHERE name = 'Rent'")
            .arg(w.schema));
    const Json extra = call(w.viewer, w.accountA, QStringLiteral("getProfitLossDetailed"),
                            company(Json{{"fromDate", "20240401"}, {"toDate", "20240531"}}));
    // The reply is already held in extra, so the books can be put back before it is checked. The
    // way back raises alter_id by another 100 instead of lowering it, which makes it a new
    // alteration too.
    sql(QStringLiteral("UPDATE %1.ledgers SET parent = 'Indirect Expenses', parent_guid = 'g6', alter_id = "
                       "COALESCE(alter_id, 0) + 100 WHERE name = 'Rent'")
            .arg(w.schema));
    // The group goes only after Rent has left it, so the ledger never names a missing parent.
    sql(QStringLiteral("DELETE FROM %1.groups WHERE group_guid = 'g-x'").arg(w.schema));
    EXPECT_EQ(extra["extra_expenses"], Json::parse(R"([{"name":"Staff Welfare","total":1000.0}])"));
    // Rent was the only ledger with a figure here, so moving it leaves an empty array, not a
    // missing member.
    EXPECT_EQ(extra["indirect_expenses"], Json::array());
    // The 1000 of rent only changes its heading from indirect to extra expenses, so the profit
    // must equal the one read before the move.
    EXPECT_DOUBLE_EQ(extra["net_profit"].get<double>(), pl["net_profit"].get<double>())
        << "the rent still comes off the net profit";
}

TEST_F(AnalysisStandinTest, LedgerNamesCarryTheirGroupBalanceAndVoucherCount)
{
    const StandinWorld &w = *world;
    // "cas" finding "Cash" shows that the search ignores case and accepts part of a name.
    const Json cash =
        call(w.viewer, w.accountA, QStringLiteral("getLedgerNames"), company(Json{{"searchQuery", "cas"}}));
    ASSERT_EQ(cash["ledgers"].size(), 1u);
    const Json &row = cash["ledgers"][0];
    EXPECT_EQ(row["ledger_name"], "Cash");
    EXPECT_EQ(row["group_name"], "Cash-in-Hand");
    EXPECT_TRUE(row["closing_balance"].is_number());
    EXPECT_EQ(row["voucher_count"], 4);
    // With the leading space kept, nothing matches; a trimmed search would find Cash again.
    EXPECT_EQ(call(w.viewer, w.accountA, QStringLiteral("getLedgerNames"),
                   company(Json{{"searchQuery", " cas"}}))["ledgers"]
                  .size(),
              0u)
        << "the search is not trimmed";
    // Acme Traders sits in Sundry Debtors, so finding it under Current Assets shows that the group
    // filter also takes in subgroups.
    const Json acme = call(w.viewer, w.accountA, QStringLiteral("getLedgerNames"),
                           company(Json{{"selectedGroup", "Current Assets"}, {"searchQuery", "acme"}}));
    ASSERT_EQ(acme["ledgers"].size(), 1u);
    EXPECT_EQ(acme["ledgers"][0]["voucher_count"], 2) << "the cancelled sale does not count";
    // The quote has to be matched as plain text. Read as SQL, the condition would hold for every
    // ledger and the list would not be empty.
    EXPECT_EQ(call(w.viewer, w.accountA, QStringLiteral("getLedgerNames"),
                   company(Json{{"searchQuery", "' OR 1=1 --"}}))["ledgers"]
                  .size(),
              0u);
}

TEST_F(AnalysisStandinTest, LedgerVouchersNameTheirOtherSideByTheEngineRule)
{
    const StandinWorld &w = *world;
    const Json acme =
        call(w.viewer, w.accountA, QStringLiteral("getLedgerVouchers"),
             company(Json{{"ledgerName", "Acme Traders"}, {"fromDate", "20240401"}, {"toDate", "20240531"}}));
    // ASSERT rather than EXPECT, because the lines below index both vouchers.
    ASSERT_EQ(acme["vouchers"].size(), 2u);
    const Json &sale = acme["vouchers"][0];
    EXPECT_EQ(sale["voucher_guid"], "v1");
    // Sales takes 10000 of the 11800, which leaves 1800 for the other counter entry; the larger
    // one gives the name while the count still says 2.
    EXPECT_EQ(sale["particulars"], "Sales") << "the counter ledger of the largest amount";
    EXPECT_EQ(sale["particulars_count"], 2);
    EXPECT_DOUBLE_EQ(sale["debit"].get<double>(), 11800);
    EXPECT_EQ(acme["vouchers"][1]["particulars"], "Cash");
    EXPECT_EQ(acme["vouchers"][1]["particulars_count"], 1);
}

// A sale of two items credits Sales once per item line; the statement, as Tally's, lists the voucher
// once with what it moved on the ledger, to the paisa.
TEST_F(AnalysisStandinTest, LedgerVouchersListEachVoucherOnceWithItsNetAmount)
{
    const StandinWorld &w = *world;
    // The existing line is cut down before the second one is inserted; in the other order this
    // update would match both Sales lines. The two parts, 7545.53 and 2454.47, add up to the
    // seeded 10000, so the voucher stays balanced.
    sql(QStringLiteral("UPDATE %1.voucher_ledger_entries SET amount = 7545.53 WHERE voucher_guid = 'v1' AND "
                       "ledger_name = 'Sales'")
            .arg(w.schema));
    sql(QStringLiteral(
            "INSERT INTO %1.voucher_ledger_entries (voucher_guid, company_guid, ledger_name, amount) "
            "VALUES ('v1', '%2', 'Sales', 2454.47)")
            .arg(w.schema, w.companyGuid));
    const Json sales =
        call(w.viewer, w.accountA, QStringLiteral("getLedgerVouchers"),
             company(Json{{"ledgerName", "Sales"}, {"fromDate", "20240401"}, {"toDate", "20240531"}}));
    // The added line is found by its amount, so it must go before the update below. Once both
    // Sales lines read 10000, this delete would match neither and the extra line would remain.
    sql(QStringLiteral("DELETE FROM %1.voucher_ledger_entries WHERE voucher_guid = 'v1' AND ledger_name = "
                       "'Sales' AND amount = 2454.47")
            .arg(w.schema));
    sql(QStringLiteral("UPDATE %1.voucher_ledger_entries SET amount = 10000 WHERE voucher_guid = 'v1' AND "
                       "ledger_name = 'Sales'")
            .arg(w.schema));
    int rowsOfV1 = 0;
    for (const Json &row : sales["vouchers"]) {
        if (row["voucher_guid"] != "v1")
            continue;
        ++rowsOfV1;
        // Compared exactly, not with EXPECT_DOUBLE_EQ as elsewhere: the sum of the two parts must
        // come out as 10000 without a floating-point residue.
        EXPECT_EQ(row["credit"].get<double>(), 10000.0);
        EXPECT_EQ(row["amount"].get<double>(), 10000.0);
        EXPECT_EQ(row["debit"].get<double>(), 0.0);
        EXPECT_EQ(row["particulars"], "Acme Traders");
    }
    // Without this count the loop would also pass when v1 is missing from the list altogether.
    EXPECT_EQ(rowsOfV1, 1);
}

TEST_F(AnalysisStandinTest, BillWiseDetailIsTheEnginesBillWiseView)
{
    const StandinWorld &w = *world;
    const Json bills = call(w.viewer, w.accountA, QStringLiteral("getBillWiseDetail"),
                            company(Json{{"ledgerName", "Acme Traders"},
                                         {"fromDate", "20240401"},
                                         {"toDate", "20240630"},
                                         {"ledgerType", "Receivables"}}));
    ASSERT_GE(bills["bills"].size(), 1u);
    double sum = 0;
    for (const Json &b : bills["bills"]) {
        for (const char *key : {"reference_name", "bill_date", "total_bill_amount", "total_payment_amount",
                                "payment_count", "outstanding", "total_outstanding", "bill_count"})
            EXPECT_TRUE(b.contains(key)) << key;
        sum += b["outstanding"].get<double>();
    }
    const Json &first = bills["bills"][0];
    EXPECT_EQ(first["reference_name"], "INV-1");
    // The sale of 11800 less the 5000 received leaves 6800. The group detail shows the same
    // balance as -6800, because there a debit is negative.
    EXPECT_DOUBLE_EQ(first["outstanding"].get<double>(), 6800) << "positive for what the debtor owes";
    EXPECT_EQ(first["payment_count"], 1);
    // The total on the first row covers all the bills returned, not just its own.
    EXPECT_DOUBLE_EQ(first["total_outstanding"].get<double>(), sum);
    EXPECT_FALSE(first.contains("pending_amount"));
}

// A party's ledger-wise row comes from the same engine computation as its bill-wise detail.
TEST_F(AnalysisStandinTest, BillWiseLedgersAreTheEnginesPartiesOfTheGroup)
{
    const StandinWorld &w = *world;
    const Json period = {{"fromDate", "20240401"}, {"toDate", "20240630"}};
    Json params = period;
    params["groupName"] = "Sundry Debtors";
    const Json ledgers =
        call(w.viewer, w.accountA, QStringLiteral("getBillWiseOutstandingLedgers"), company(params));
    ASSERT_EQ(ledgers["ledgers"].size(), 1u);
    const Json &acme = ledgers["ledgers"][0];
    EXPECT_EQ(acme["ledger_name"], "Acme Traders");
    EXPECT_EQ(acme["group_name"], "Sundry Debtors");
    EXPECT_DOUBLE_EQ(acme["outstanding"].get<double>(), 6800);
    EXPECT_EQ(acme["transaction_count"], 2) << "the cancelled sale does not count";
    EXPECT_EQ(acme["oldest_bill_date"], "20240410");
    // Counted from the bill date to the end of the period: 20 days left in April after the 10th,
    // 31 in May and 30 in June make 81.
    EXPECT_EQ(acme["days_overdue"], 81);
    // Only the group name changes from here on; the period stays, so the empty results come from
    // the group and not from the dates.
    params["groupName"] = "Sundry Creditors";
    EXPECT_EQ(call(w.viewer, w.accountA, QStringLiteral("getBillWiseOutstandingLedgers"),
                   company(params))["ledgers"],
              Json::array());
    params["groupName"] = "Indirect Expenses";
    EXPECT_EQ(call(w.viewer, w.accountA, QStringLiteral("getBillWiseOutstandingLedgers"),
                   company(params))["ledgers"],
              Json::array())
        << "a group under neither side";
}

// The party of a voucher: its party ledger, else its lines of the side asked for, in line order.
TEST_F(AnalysisStandinTest, VouchersOfATypeNameTheirPartiesBySide)
{
    const StandinWorld &w = *world;
    // Each use sends a new request, so it sees the updates made between the expectations. A null
    // side leaves partySide out, and the vouchers are returned by value because the reply is a
    // temporary.
    const auto parties = [&](const char *side) {
        Json params = {{"voucherType", "Payment"}, {"fromDate", "20240401"}, {"toDate", "20240430"}};
        if (side)
            params["partySide"] = side;
        return call(w.viewer, w.accountA, QStringLiteral("getVouchersOfType"), company(params))["vouchers"];
    };
    ASSERT_EQ(parties(nullptr).size(), 1u);
    EXPECT_EQ(parties(nullptr)[0]["party_names"], "Cash");
    // With the party ledger cleared, the names have to come from the voucher's lines: Freight is
    // the debit and Cash the credit. While it was set, the answer was simply "Cash".
    sql(QStringLiteral("UPDATE %1.vouchers SET party_ledger_name = NULL WHERE voucher_guid = 'v3'")
            .arg(w.schema));
    EXPECT_EQ(parties("D")[0]["party_names"], "Freight");
    EXPECT_EQ(parties("C")[0]["party_names"], "Cash");
    EXPECT_EQ(parties("ALL")[0]["party_names"], "Freight, Cash");
    sql(QStringLiteral("UPDATE %1.vouchers SET party_ledger_name = 'Cash' WHERE voucher_guid = 'v3'")
            .arg(w.schema));
    // An unknown side is refused, not treated as if none had been given.
    EXPECT_EQ(failCode(w.viewer, w.accountA, QStringLiteral("getVouchersOfType"),
                       company(Json{{"voucherType", "Payment"}, {"partySide", "X"}})),
              "invalid_params");
}

// The group detail's four figures per ledger, in Tally's sign (negative is a debit): the opening
// moved by what was posted before the period, the period's debits and credits apart, and the
// closing; a cancelled voucher moves nothing.
TEST_F(AnalysisStandinTest, LedgersOfAGroupCarryTheirOpeningMovementAndClosing)
{
    // Within one year the closing is the opening less debits plus credits: Cash gives 26500 - 5000
    // + 1000 = 22500, and Acme Traders -11800 + 5000 = -6800. The same Cash figures must come back
    // under its own group and under the parent group.
    for (const GroupLedger &c : {GroupLedger{"Cash-in-Hand", "Cash", 26500, 5000, 1000, 22500},
                                 GroupLedger{"Current Assets", "Acme Traders", -11800, 0, 5000, -6800},
                                 GroupLedger{"Current Assets", "Cash", 26500, 5000, 1000, 22500}})
        expectGroupLedger(c, "20240501", "20240531");
}

// Over more than one financial year an expense ledger closes with the period end's year alone, as
// Tally's ledger does (its earlier years went to the Profit & Loss A/c); cash carries every year.
TEST_F(AnalysisStandinTest, LedgersOfAGroupCloseOnTheYearOfThePeriodsEnd)
{
    const StandinWorld &w = *world;
    // Adds a payment in the following financial year for the length of this test. The destructor
    // takes it out again on every way out of the test, an exception included.
    struct SecondYear
    {
        const StandinWorld &w;
        SecondYear(const StandinWorld &world) : w(world)
        {
            sql(QStringLiteral(
                    "INSERT INTO %1.vouchers (voucher_guid, company_guid, master_id, date, voucher_type, "
                    "voucher_type_guid, voucher_number, party_ledger_name, is_cancelled) VALUES "
                    "('v-fy2', '%2', 90, '20250610', 'Payment', 'vt-pay', '90', 'Cash', 0)")
                    .arg(w.schema, w.companyGuid));
            // The two lines cancel out: -700 debits Rent and 700 credits Cash.
            sql(QStringLiteral(
                    "INSERT INTO %1.voucher_ledger_entries (voucher_guid, company_guid, ledger_name, "
                    "amount) VALUES ('v-fy2', '%2', 'Rent', -700), ('v-fy2', '%2', 'Cash', 700)")
                    .arg(w.schema, w.companyGuid));
        }
        ~SecondYear()
        {
            // The entries are deleted before the voucher they belong to.
            for (const char *table : {"voucher_ledger_entries", "vouchers"})
                sql(QStringLiteral("DELETE FROM %1.%2 WHERE voucher_guid = 'v-fy2'")
                        .arg(w.schema, QLatin1String(table)));
        }
    } secondYear(w);
    // Rent shows debits of 1000 + 700 = 1700 over the whole period but closes at -700, the second
    // year's part alone. Cash carries on through both years: 20000 - 5000 + 8200 = 23200.
    for (const GroupLedger &c : {GroupLedger{"Indirect Expenses", "Rent", 0, 1700, 0, -700},
                                 GroupLedger{"Cash-in-Hand", "Cash", 20000, 5000, 8200, 23200}})
        expectGroupLedger(c, "20240401", "20250630");
}

TEST_F(AnalysisStandinTest, AnOutsiderIsRefusedEachMethod)
{
    const StandinWorld &w = *world;
    const Json params =
        company(Json{{"ledgerName", "Cash"}, {"fromDate", "20240401"}, {"toDate", "20240531"}});
    // The outsider asks for the same account that the viewer reads in the other tests, so the
    // refusal turns on the user and not on the account.
    for (const char *method :
         {"getProfitLossDetailed", "getLedgerNames", "getLedgerVouchers", "getBillWiseDetail"})
        EXPECT_EQ(failCode(w.outsider, w.accountA, QString::fromLatin1(method), params), "forbidden")
            << method;
}

} // namespace
