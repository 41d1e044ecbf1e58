// The party ageing report over the hand-worked company with its ageing parties (hand_worked.md,
// "Ageing"): both views, the condensed views, the drills and the notices.
#include "books_fixture.h"
#include "utils/log.h"

namespace zuvo::test {

namespace {

// Runs the report for the given binds as on a date, by default the last day of the financial year.
// Most expected ages below are counted to that default, so changing it would shift them.
AskZuvoResult ageing(Json binds, const QString &to = QStringLiteral("20250331"))
{
    return runReport(question(QStringLiteral("party_ageing_outstanding"), std::move(binds)), to);
}

// "View|Party|Bill No.|amount|Due Date|Age Days" per row.
QStringList billLines(const AskZuvoResult &r, const char *column = "Receivable Outstanding")
{
    // The view is cut to four letters: Paym for the payment-adjusted FIFO rows and Tall for the
    // Tally bill-wise rows. The age is written as JSON, so a number stands bare while the empty
    // text of a total row shows as two quotes. Ten significant digits keep the paise without
    // trailing zeros.
    QStringList out;
    for (const Json &row : r.rows)
        out << QString::fromStdString(row["View"].get<std::string>().substr(0, 4) + "|" +
                                      row["Party"].get<std::string>() + "|" +
                                      row["Bill No."].get<std::string>() + "|") +
                   QString::number(row[column].get<double>(), 'g', 10) + QLatin1Char('|') +
                   QString::fromStdString(row["Due Date"].get<std::string>() + "|" + row["Age Days"].dump());
    return out;
}

// Returns the first match in the given view. A party without a row and a party with a zero amount
// both read as 0, so the Nanda Steel check below holds either way.
double partyAmount(const AskZuvoResult &r, const char *view, const char *party, const char *column)
{
    for (const Json &row : r.rows)
        if (row["View"] == view && row["Party"] == party)
            return row[column].get<double>();
    return 0;
}

} // namespace

// The books are loaded before each test. The tests lean on one another's figures, such as the
// debtors' total of 9653.42, so a changed amount in the company touches several of them.
class PartyAgeingReport : public ::testing::Test
{
protected:
    void SetUp() override { loadHandWorkedBooks(true); }
};

TEST_F(PartyAgeingReport, OnePartysBillsInBothViewsWithTheReconciliationThatTies)
{
    // Gopal has bills of 600 and 400 and a receipt of 300. The FIFO view sets the receipt against
    // the oldest bill, leaving 300 and 400. The bill-wise view keeps both bills whole and lists
    // the receipt as -300 on account. Both come to 700.
    const AskZuvoResult r = ageing({{"party_1", "Gopal Agencies"}});
    ASSERT_FALSE(r.error) << r.error->toStdString();
    // The bill-wise ages count from the due date: 20241230 to 20250331 is 91 days. The FIFO rows
    // for this party have no due date, and their ages of 181 and 120 are longer.
    EXPECT_EQ(billLines(r), (QStringList{
                                "Paym|Gopal Agencies|G/1|300||181",
                                "Paym|Gopal Agencies|G/2|400||120",
                                "Paym|TOTAL|2 bills|700||\"\"",
                                "Tall|Gopal Agencies|G/1|600|20241230|91",
                                "Tall|Gopal Agencies|G/2|400|20241231|90",
                                "Tall|Gopal Agencies|On Account / Opening · Cr|-300||75",
                                "Tall|TOTAL|3 bills|700||\"\"",
                            }));
    // A bill row links to its voucher, while the on-account row, the sixth, carries no
    // voucher_guid.
    EXPECT_EQ(r.rows[0]["voucher_guid"], "v-g1");
    EXPECT_FALSE(r.rows[5].contains("voucher_guid"));
    EXPECT_EQ(r.ui.title, QStringLiteral("Receivables ageing O/S all open for Gopal Agencies"));
    EXPECT_EQ(r.meta["fifo_total"], 700.0);
    EXPECT_EQ(r.meta["tally_total"], 700.0);
    // This stays 0 although the bill-wise view has an on-account row of -300, so the two must not
    // be taken for the same figure.
    EXPECT_EQ(r.meta["on_account"], 0.0);
    // The reconciliation uses the books' sign, with debit negative: journals of -1000 and a
    // receipt of 300 give -700, the same 700 that the views show as a positive receivable.
    EXPECT_EQ(r.meta["reco"]["closing"], -700.0);
    EXPECT_EQ(r.meta["reco"]["movement"], (Json{{"Journal", -1000.0}, {"Receipt", 300.0}}));
    EXPECT_EQ(r.meta["reco_ties"], true);
    QStringList keys;
    // Collects the keys in their written order, so an added or moved entry in the metadata fails
    // the test.
    for (auto it = r.meta.begin(); it != r.meta.end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys,
              (QStringList{"fifo_total", "tally_total", "on_account", "ageing_basis", "reco", "reco_ties"}));
}

TEST_F(PartyAgeingReport, AllDebtorsInBothViewsComeToTheirBalances)
{
    const AskZuvoResult r = ageing(Json::object());
    ASSERT_FALSE(r.error) << r.error->toStdString();
    // The two views spread money over bills differently but must reach the same total, since both
    // start from the same ledgers.
    EXPECT_NEAR(r.meta["fifo_total"].get<double>(), 9653.42, 0.001);
    EXPECT_NEAR(r.meta["tally_total"].get<double>(), 9653.42, 0.001);
    const QStringList lines = billLines(r);
    // Indus's opening bill: the FIFO opening layer, and the bill reference netted by its receipt.
    EXPECT_TRUE(lines.contains(QStringLiteral("Paym|Indus Retail|Opening balance|3000||229")))
        << lines.join('\n').toStdString();
    // From 20240315 to 20250331 is 365 and 16 days, hence 381. The FIFO row for the same 3000 has
    // another age because it is treated as an opening layer.
    EXPECT_TRUE(lines.contains(QStringLiteral("Tall|Indus Retail|OB/1|3000|20240315|381")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Tall|Fatima Foods|F/1|600|20250131|59")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Tall|Jaya Exports|On Account / Opening · Cr|-800||136")));
    // These two parties hold advances, so they owe nothing and must appear in neither view. Their
    // money is listed by the advances drill instead.
    for (const char *advance : {"Hari Stores", "Kiran Textiles"})
        for (const Json &row : r.rows)
            EXPECT_NE(row["Party"], advance);
    EXPECT_EQ(r.ui.x, QStringLiteral("Party"));
    EXPECT_EQ(r.ui.sort, QStringLiteral("View, Party, Age Days DESC"));
    EXPECT_EQ(r.ui.title, QStringLiteral("Receivables ageing O/S all open for all receivables"));
    // The reconciliation is made for a single named party, not for the whole list.
    EXPECT_FALSE(r.meta.contains("reco"));
}

TEST_F(PartyAgeingReport, CreditorsAgeFromPurchaseBillsAndAnOrderBooksNoBill)
{
    // The side decides the name of the amount column too, so payable rows must be read by the
    // Payable key.
    const AskZuvoResult r = ageing({{"_ageing_side", "Payables"}, {"_ageing_detail", "party"}});
    ASSERT_FALSE(r.error) << r.error->toStdString();
    const char *col = "Payable Outstanding";
    EXPECT_DOUBLE_EQ(partyAmount(r, "Payment-adjusted FIFO", "Deccan Supplies", col), 3540);
    EXPECT_DOUBLE_EQ(partyAmount(r, "Tally bill-wise", "Deccan Supplies", col), 3540);
    EXPECT_DOUBLE_EQ(partyAmount(r, "Payment-adjusted FIFO", "Mahesh Metals", col), 1500);
    EXPECT_DOUBLE_EQ(partyAmount(r, "Tally bill-wise", "Mahesh Metals", col), 1500);
    // Nanda Steel was paid in advance and is owed nothing; the advances test finds its 1200.
    EXPECT_DOUBLE_EQ(partyAmount(r, "Payment-adjusted FIFO", "Nanda Steel", col), 0);
    EXPECT_NEAR(r.meta["fifo_total"].get<double>(), 7588.8, 0.001);
    EXPECT_EQ(r.ui.format, QStringLiteral("ranked_risk"));
    EXPECT_EQ(r.ui.title, QStringLiteral("Creditors · whom you owe (party-wise)"));
    EXPECT_TRUE(r.meta.contains("age_bands"));
}

TEST_F(PartyAgeingReport, TheRuleOverListsAgesAboveItsCountOnly)
{
    // Over means strictly above the count. In the bill-wise view G/1 at 91 days stays while G/2 at
    // 90 and the on-account row at 75 drop out, leaving 600. The FIFO ages of 181 and 120 both
    // pass.
    const AskZuvoResult r =
        ageing({{"party_1", "Gopal Agencies"}, {"_ageing_rule", "over"}, {"_ageing_days", 90}});
    EXPECT_EQ(billLines(r),
              (QStringList{"Paym|Gopal Agencies|G/1|300||181", "Paym|Gopal Agencies|G/2|400||120",
                           "Paym|TOTAL|2 bills|700||\"\"", "Tall|Gopal Agencies|G/1|600|20241230|91",
                           "Tall|TOTAL|1 bills|600||\"\""}));
    // A rule that leaves bills out still reconciles the ledger to the party's whole balance.
    const AskZuvoResult older =
        ageing({{"party_1", "Gopal Agencies"}, {"_ageing_rule", "over"}, {"_ageing_days", 150}});
    // Only the FIFO layer of G/1, at 181 days, is older than 150. The total shrinks to 300 while
    // the reconciliation still closes at the full -700, so the rule must not be applied to the
    // ledger side.
    EXPECT_EQ(older.meta["fifo_total"], 300.0);
    EXPECT_EQ(older.meta["reco"]["closing"], -700.0);
    EXPECT_EQ(older.meta["reco_ties"], true);
}

TEST_F(PartyAgeingReport, ThePartyViewCarriesTermsAndTheDueSoonTitle)
{
    // F/1 falls due on 20250131, six days after this as-on date, and so lies within the seven days
    // asked for.
    const AskZuvoResult r =
        ageing({{"_ageing_detail", "party"}, {"_ageing_rule", "due_soon"}, {"_ageing_days", 7}},
               QStringLiteral("20250125"));
    ASSERT_FALSE(r.error) << r.error->toStdString();
    EXPECT_EQ(r.ui.title, QStringLiteral("Receivable due in the next 7 days"));
    // Each view's rows end in its total row, as the bill view's do.
    EXPECT_EQ(pairs(r.rows, "Party", "Terms"), (QStringList{"Fatima Foods=\"30 Days\"", "TOTAL=\"\"",
                                                            "Fatima Foods=\"30 Days\"", "TOTAL=\"\""}));
    EXPECT_FALSE(r.meta.contains("age_bands")); // only for the rule "all"
}

TEST_F(PartyAgeingReport, AnAgeBandKeepsItsRowsLargestFirstWhileTheMetaTotalsCoverAll)
{
    // Excluded names match whatever their case, and the blank entry excludes nobody. F/1 at 59
    // days is the only bill between 31 and 60.
    const AskZuvoResult r =
        ageing({{"_ageing_age_min", 31}, {"_ageing_age_max", 60}, {"_ageing_exclude", {"JAYA exports", ""}}});
    QStringList lines = billLines(r);
    // Here the FIFO row has a due date as well, since this party has terms of 30 days, and both
    // views give the same age.
    EXPECT_EQ(lines, (QStringList{"Paym|Fatima Foods|F/1|600|20250131|59", "Paym|TOTAL|1 bills|600||\"\"",
                                  "Tall|Fatima Foods|F/1|600|20250131|59", "Tall|TOTAL|1 bills|600||\"\""}))
        << lines.join('\n').toStdString();
    // A maximum that is not a number does not limit.
    const AskZuvoResult open = ageing({{"_ageing_age_min", 300}, {"_ageing_age_max", "sixty"}});
    // Ages of 315 and then 350 show that the rows are not sorted by age. With the maximum ignored,
    // 381 is listed too.
    EXPECT_EQ(pairs(open.rows, "Party", "Age Days"),
              (QStringList{"Chetan Kirana=315", "Bharat Stores=350", "TOTAL=\"\"", "Indus Retail=381",
                           "TOTAL=\"\""}));
    // The excluded party's 700 leaves the total but the age band does not reduce it, so the
    // metadata can be far larger than the 600 in the rows.
    EXPECT_NEAR(r.meta["fifo_total"].get<double>(), 9653.42 - 700, 0.001);
}

TEST_F(PartyAgeingReport, SummaryBucketsAndTwoNamedParties)
{
    const AskZuvoResult summary = ageing({{"_ageing_detail", "summary"}});
    // The summary has one row per view, FIFO first, which is why the second row is read below for
    // the bill-wise figures.
    EXPECT_EQ(pairs(summary.rows, "View", "Receivable Outstanding"),
              (QStringList{"Payment-adjusted FIFO=9653.42", "Tally bill-wise=9653.42"}));
    EXPECT_EQ(summary.rows[1]["Parties"], 7);

    const AskZuvoResult buckets = ageing({{"party_1", "Gopal Agencies"}, {"_ageing_detail", "buckets"}});
    EXPECT_EQ(buckets.ui.title, QStringLiteral("Gopal Agencies · age-wise summary"));
    // G/1 at 91 days is past the 61-90 bucket, so its 600 and the 100 left in that bucket make up
    // the 700.
    EXPECT_DOUBLE_EQ(buckets.rows[1]["Total"].get<double>(), 700);
    EXPECT_DOUBLE_EQ(buckets.rows[1]["61-90"].get<double>(), 100); // G/2 400 and the receipt on account −300

    AskZuvoDecoded two =
        question(QStringLiteral("party_ageing_outstanding"),
                 Json{{"a", "Fatima Foods"}, {"b", "gopal agencies"}, {"c", "Fatima Foods"}});
    // Each entity names a bind that holds a party, and three different kinds are accepted here,
    // whatever their case. The third repeats the first and adds no rows: two parties in two views
    // make four.
    two.entities = {{QStringLiteral("customer"), QStringLiteral("a")},
                    {QStringLiteral("Party"), QStringLiteral("b")},
                    {QStringLiteral("ledger"), QStringLiteral("c")}};
    const AskZuvoResult r = runReport(two);
    EXPECT_EQ(pairs(r.rows, "Scope", "Total"), (QStringList{"Fatima Foods=600", "Gopal Agencies=700",
                                                            "Fatima Foods=600", "Gopal Agencies=700"}));
    EXPECT_EQ(r.ui.valueColumns.size(), 10);
    // The title keeps the name as it was typed, while the Scope column shows the ledger's own
    // spelling.
    EXPECT_EQ(r.ui.title,
              QStringLiteral("Receivables ageing O/S all open for Fatima Foods & gopal agencies"));
    EXPECT_FALSE(r.meta.contains("reco"));
}

TEST_F(PartyAgeingReport, TheAutoSideFollowsTheLedgersGroupTree)
{
    // With the side on auto the party's ledger decides between receivable and payable, and the
    // column name shows the choice. The name is found although its case differs.
    const AskZuvoResult debtor = ageing({{"party_1", "fatima foods"}, {"_ageing_side", "auto"}});
    ASSERT_FALSE(debtor.rows.empty());
    EXPECT_TRUE(debtor.rows[0].contains("Receivable Outstanding"));
    EXPECT_NEAR(debtor.meta["fifo_total"].get<double>(), 600, 0.001);
    const AskZuvoResult creditor = ageing({{"party_1", "Mahesh Metals"}, {"_ageing_side", "auto"}});
    EXPECT_TRUE(creditor.rows[0].contains("Payable Outstanding"));
    // An income ledger lies under neither debtors nor creditors, so there is no side to choose.
    // The answer is a notice that names the ledger and not an empty report.
    const AskZuvoResult neither = ageing({{"party_1", "Service Income"}, {"_ageing_side", "auto"}});
    EXPECT_EQ(neither.error,
              QStringLiteral("Ageing report needs receivables or payables for \"Service Income\"."));
    EXPECT_TRUE(neither.assumptions.isEmpty());
}

TEST_F(PartyAgeingReport, NoticesForABadDateAndForMissingBooksTables)
{
    // The text has the right length and digits but February has no 30th day, so the date must be
    // checked against the calendar.
    const AskZuvoResult bad = ageing(Json::object(), QStringLiteral("20240230"));
    EXPECT_EQ(bad.error, QStringLiteral("Ageing report needs a valid as-on date."));
    EXPECT_TRUE(bad.rows.empty());

    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    // Dropping a table the report reads makes its query fail from here on, so this step has to
    // follow the check above.
    zuvo::waitFor(db->execute(QStringLiteral("DROP TABLE ledger_bill_allocations")));
    QStringList lines;
    // The sink writes into a local list by reference. It is taken off again right after the run,
    // before anything else can log into it and before the list goes out of scope.
    log::setSink([&lines](const QString &l) { lines << l; });
    const AskZuvoResult failed = ageing(Json::object());
    log::setSink(nullptr);
    // The reader gets a general sentence, while the database's own words go to the log alone.
    EXPECT_EQ(failed.error,
              QStringLiteral("We could not work this report out just now. Try again in a moment."));
    EXPECT_TRUE(failed.rows.empty());
    EXPECT_TRUE(failed.meta.empty());
    // Exactly one line per failure is expected, and the assertion makes the access to the first
    // match below valid.
    ASSERT_EQ(lines.filter(QStringLiteral("RAV Oze · report failed: ")).size(), 1)
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("RAV Oze · report failed: "))[0].contains(
        QLatin1String("no such table")));
}

TEST_F(PartyAgeingReport, PositionComparesBothSidesAndCountsOver90StrictlyAbove)
{
    // F/1 of 20250101 is 90 days old on 20250401 and 91 on 20250402.
    const AskZuvoResult at90 = ageing({{"_ageing_detail", "position"}}, QStringLiteral("20250401"));
    const AskZuvoResult at91 = ageing({{"_ageing_detail", "position"}}, QStringLiteral("20250402"));
    QStringList keys;
    for (auto it = at90.meta["position"].begin(); it != at90.meta["position"].end(); ++it)
        keys << QString::fromStdString(it.key());
    EXPECT_EQ(keys, (QStringList{"recv_total", "pay_total", "net", "recv_oldest", "pay_oldest",
                                 "recv_parties", "pay_parties", "recv_over90", "pay_due7", "recv_avg_days",
                                 "pay_avg_days", "pay_over90"}));
    // F/1 is a bill of 1000 with 400 received, so 600 is open. It joins the total on the day it
    // turns 91, and the exact difference shows that nothing else crosses the limit between the two
    // dates. The position counts from the bill date, unlike the bill rows, which give F/1 an age
    // from its due date.
    EXPECT_NEAR(at91.meta["position"]["recv_over90"].get<double>() -
                    at90.meta["position"]["recv_over90"].get<double>(),
                600, 0.001);
    const AskZuvoResult r = ageing({{"_ageing_detail", "position"}});
    EXPECT_NEAR(r.meta["position"]["recv_total"].get<double>(), 9653.42, 0.001);
    EXPECT_NEAR(r.meta["position"]["pay_total"].get<double>(), 7588.8, 0.001);
    EXPECT_EQ(r.meta["position"]["recv_parties"], 7);
    // Both amounts are positive, and the side is told by the label and not by a sign.
    EXPECT_EQ(pairs(r.rows, "Side", "Amount"), (QStringList{"Owed to you=9653.42", "You owe=7588.8"}));
}

TEST_F(PartyAgeingReport, MoneyNotMatchedToBillsListsOnAccountAndAdvances)
{
    const AskZuvoResult r = ageing({{"_ageing_detail", "on_account"}});
    ASSERT_FALSE(r.error) << r.error->toStdString();
    // The five amounts add up to 12153.42 and run from the largest down, with the total row last.
    EXPECT_EQ(pairs(r.rows, "Party", "To reconcile"),
              (QStringList{"Kiran Textiles=5000", "Hari Stores=2500", "Bharat Stores=1820",
                           "Chetan Kirana=1771.42", "Asha Traders=1062", "TOTAL=12153.42"}));
    // Both parties hold money that no bill has used, but the report tells a receipt left on
    // account from an advance.
    EXPECT_EQ(r.rows[0]["What it is"], "Receipts on account · unallocated");
    EXPECT_EQ(r.rows[1]["What it is"], "Advance received, unadjusted");
    // The party is found despite the spaces around it and the lower case. It comes under the bind
    // name party here, while other tests use party_1.
    const AskZuvoResult kiran = ageing({{"_ageing_detail", "on_account"}, {"party", " kiran textiles "}});
    // Compares the complete row, so each field counts. With no open bills the whole 5000 is both
    // unmatched and unset.
    EXPECT_EQ(kiran.meta["onacc_rows"], (Json::array({Json{{"party", "Kiran Textiles"},
                                                           {"unmatched", 5000.0},
                                                           {"open_bills", 0.0},
                                                           {"money_unset", 5000.0},
                                                           {"open_with_untracked", 0.0}}})));
    EXPECT_EQ(kiran.meta["onacc_open_bill_rows"], Json::array());
}

TEST_F(PartyAgeingReport, OnePartysVouchersWithDebitAndCreditTotalsAndARootFilter)
{
    const AskZuvoResult r = ageing({{"party_1", "Fatima Foods"}, {"_ageing_detail", "vouchers"}});
    ASSERT_FALSE(r.error) << r.error->toStdString();
    // Debits and credits get separate totals and are not netted: 1000 and 400 stay apart, though
    // the open balance is 600. The total labels stand in the Date column.
    EXPECT_EQ(pairs(r.rows, "Date", "Amount"),
              (QStringList{"20250101=1000", "20250201=400", "TOTAL (Dr)=1000", "TOTAL (Cr)=400"}));
    EXPECT_EQ(pairs(r.rows, "Date", "Side"),
              (QStringList{"20250101=\"Dr\"", "20250201=\"Cr\"", "TOTAL (Dr)=\"Dr\"", "TOTAL (Cr)=\"Cr\""}));
    EXPECT_EQ(r.ui.title, QStringLiteral("Fatima Foods · vouchers in window"));
    // The filter works on root voucher types, and the label only supplies the wording of the
    // title.
    const AskZuvoResult receipts = ageing({{"party_1", "Fatima Foods"},
                                           {"_ageing_detail", "vouchers"},
                                           {"_ageing_vt_roots", {"Receipt"}},
                                           {"_ageing_vt_label", "Receipt"}});
    // With receipts alone there is no debit total. The second entry is the credit total, which has
    // no voucher number.
    EXPECT_EQ(pairs(receipts.rows, "Voucher No.", "Amount"), (QStringList{"R/F2=400", "=400"}));
    EXPECT_EQ(receipts.ui.title, QStringLiteral("Fatima Foods · Receipt vouchers"));
    // Vouchers are listed for one party only, so leaving the party out gives a notice.
    const AskZuvoResult none = ageing({{"_ageing_detail", "vouchers"}});
    EXPECT_EQ(none.error,
              QStringLiteral("This drill lists one party's vouchers · open it from a single-party answer."));
}

TEST_F(PartyAgeingReport, AdvancesListOppositeSideBalancesIncludingLedgersWithoutAnOpening)
{
    // An advance is a balance on the opposite side from the one asked for: a debtor in credit
    // here, and a creditor in debit for payables below.
    const AskZuvoResult r = ageing({{"_ageing_detail", "advances"}});
    EXPECT_EQ(pairs(r.rows, "Party", "Advance held"),
              (QStringList{"Kiran Textiles=5000", "Hari Stores=2500", "TOTAL=7500"}));
    EXPECT_EQ(r.rows[1]["ledger_guid"], "l-hari");
    // The count covers the two parties and not the total row.
    EXPECT_EQ(r.meta, (Json{{"advances_total", 7500.0}, {"advances_count", 2}}));
    // The side is accepted in lower case here and capitalised in the creditors test.
    const AskZuvoResult paid = ageing({{"_ageing_detail", "advances"}, {"_ageing_side", "payables"}});
    EXPECT_EQ(pairs(paid.rows, "Party", "Advance held"), (QStringList{"Nanda Steel=1200", "TOTAL=1200"}));
    EXPECT_EQ(paid.ui.title, QStringLiteral("Advances you've paid · creditors"));
}

} // namespace zuvo::test
