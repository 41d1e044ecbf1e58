// The outstanding repository over a recording call function: the statements it sends, and how a
// party's ledger folds into open bills by payment-adjusted FIFO, balances, ages and clocks.

#include "decks/onb_outstanding_repository.h"
#include "onb_recording_rpc.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

using namespace zuvo;
using zuvo::test::RecordingRpc;

namespace onb_outstanding_repository_test {

// Feeds the outstanding repository canned database replies and checks both the statements it sends
// and the snapshot it builds. Replies are used in the order the reads are made: the last date in
// the books, the party balances, the bills, then the ledger lines in groups of parties. The
// fixture's recorder keeps the calls of a whole test, so a test that loads twice clears them
// before the second load. The rules for due dates, settlement, brackets, clocks and keys are also
// called directly, without any read.
const QString kGuid = QStringLiteral("G-1");
// Ages are counted to this day unless the books end earlier. From 1 January 2025 to it is 165
// days, from 1 May 45.
const QDateTime kToday(QDate(2025, 6, 15), QTime(10, 0));

// Each row is an object that carries its own keys, so the column list can stay empty.
Json reply(Json rows)
{
    return Json{{"columns", Json::array()}, {"rows", std::move(rows)}};
}

Json booksEnd(const char *ymd)
{
    return reply(Json::array({Json{{"d", ymd}}}));
}

// A positive figure belongs to the side being loaded; a negative one puts the party on the other
// side's list.
Json balance(const std::string &guid, const std::string &party, double outstanding)
{
    return Json{{"ledger_guid", guid}, {"party", party}, {"outstanding", outstanding}};
}

// A ledger line of a party, in books sign (a sale to a customer is negative).
Json line(const std::string &guid, const char *date, double amount, Json billName = nullptr,
          Json number = nullptr, Json type = "Sales")
{
    // "bd" stays null, so a layer opened by such a line takes its date from "vdate".
    return Json{{"lg", guid},     {"rid", 1},      {"vdate", date}, {"amt", amount},
                {"bn", billName}, {"bd", nullptr}, {"vno", number}, {"vt", type}};
}

class OnbOutstandingRepositoryTest : public ::testing::Test
{
protected:
    // Shared with the callable given to the repository, so what was sent can still be read here
    // after the load is over.
    std::shared_ptr<RecordingRpc> rpc = RecordingRpc::make();

    // Replaces the whole reply queue but leaves the recorded calls alone. The repository is a
    // local object, and waiting for the result before returning keeps it alive while its task
    // runs.
    OnbOutstandingSnapshot load(OnbOsSide side, QList<Json> replies, bool full = false)
    {
        rpc->replies = std::move(replies);
        OnbOutstandingRepository repo(std::make_shared<OnbRemoteDb>(kGuid, rpc->callable(rpc)), side);
        return zuvo::waitFor(repo.load(kToday, kGuid, full));
    }

    // Books end, party balances, opening bills, then one ledger-lines reply.
    OnbOutstandingSnapshot loadReceivables(Json balances, Json lines, Json openings = Json::array(),
                                           const char *end = "20250615")
    {
        // The order is fixed by the repository's reads. Swapping two replies would hand one
        // statement the rows of another.
        return load(OnbOsSide::receivable, {booksEnd(end), reply(std::move(balances)),
                                            reply(std::move(openings)), reply(std::move(lines))});
    }
};

TEST_F(OnbOutstandingRepositoryTest, LedgerLinesGoOutInGroupsOfFourHundred)
{
    // 401 parties is one more than a group holds, which forces a second statement with a single
    // id. Their balances are all zero, yet their lines are still asked for.
    Json balances = Json::array();
    for (int i = 0; i < 401; ++i)
        balances.push_back(balance("L" + std::to_string(i), "P" + std::to_string(i), 0));
    load(OnbOsSide::payable, {booksEnd("20250601"), reply(balances), reply(Json::array())});
    // Books end, balances and opening bills make three calls; the other two are the ledger-line
    // groups. No reply is queued for those two, as only what they send is checked.
    ASSERT_EQ(rpc->calls.size(), 5);
    EXPECT_EQ(rpc->calls[0].sql(), OnbOutstandingRepository::kBooksEnd);
    // The books end on 1 June, before today, so that date is the as-on day in the arguments. The
    // last argument is the sign that makes a side's books amounts positive, 1.0 for payables and
    // -1.0 for receivables.
    EXPECT_EQ(rpc->calls[1].params["args"], Json::array({"G-1", "Sundry Creditors", "G-1", "G-1", "G-1",
                                                         "G-1", "G-1", "20250601", "G-1", "20250601", 1.0}));
    EXPECT_EQ(rpc->calls[2].params["args"], Json::array({"G-1", "Sundry Creditors", "G-1", "G-1", "G-1"}));
    // Pairs the index of a call with the number of ids it should carry. Four fixed arguments come
    // before the ids.
    for (const auto &[call, guids] : {std::pair{3, 400}, std::pair{4, 1}}) {
        const QString sql = rpc->calls[call].sql();
        EXPECT_EQ(sql.count(QLatin1Char('?')), 4 + guids);
        EXPECT_TRUE(sql.startsWith(OnbOutstandingRepository::kLedgerLinesHead));
        EXPECT_TRUE(sql.endsWith(QStringLiteral("?)\nORDER BY v.date ASC, vle.id ASC\n")));
        // With the head cut off, the marks that remain must be the ids alone. This shows that the
        // four fixed marks sit in the head, in front of the list, as the argument order needs.
        const QString list = sql.mid(OnbOutstandingRepository::kLedgerLinesHead.size());
        EXPECT_EQ(list.count(QLatin1Char('?')), guids);
        const Json &args = rpc->calls[call].params["args"];
        ASSERT_EQ(args.size(), size_t(4 + guids));
        EXPECT_EQ(args[0], "G-1");
        EXPECT_EQ(args[3], "20250601");
    }
    // The first group starts at the first party and the second holds only the 401st, so none is
    // sent twice or dropped at the boundary.
    EXPECT_EQ(rpc->calls[3].params["args"][4], "L0");
    EXPECT_EQ(rpc->calls[4].params["args"][4], "L400");
}

TEST_F(OnbOutstandingRepositoryTest, TheFullLoadSendsTheBillStatementAndDatesItsBills)
{
    // The same 10 appears twice, once as a positive amount and once in books sign, where a sale is
    // negative.
    const Json bill{{"party_id", "L1"},
                    {"party", "Asha"},
                    {"bill_ref", "S/1"},
                    {"allocation_amount", 10.0},
                    {"allocation_books", -10},
                    {"is_opening", 0},
                    {"bill_date_ymd", "20250501"},
                    {"terms_raw", "30 Days"}};
    // With full set, the third read is the bill statement in place of the opening bills, so a load
    // of one party still makes four calls.
    const OnbOutstandingSnapshot s =
        load(OnbOsSide::receivable,
             {booksEnd("20250601"), reply(Json::array({balance("L1", "Asha", 10)})),
              reply(Json::array({bill})), reply(Json::array({line("L1", "20250501", -10, "S/1")}))},
             true);
    ASSERT_EQ(rpc->calls.size(), 4);
    // Nothing in it that the cloud's rewrite refuses.
    EXPECT_NO_THROW(OnbRemoteDb::_toPostgres(rpc->calls[2].sql()));
    // The as-on day leads here, unlike in the balance statement. Arguments are matched to the
    // marks by position, so this order must follow the statement's text.
    EXPECT_EQ(rpc->calls[2].params["args"],
              Json::array({"20250601", "G-1", "Sundry Debtors", "G-1", "G-1", "G-1", "G-1", -1.0}));
    // Due 30 days after 1 May, so 1 day late on the books' last day, 31 days since the bill.
    EXPECT_DOUBLE_EQ(s.termedValue, 10);
    ASSERT_EQ(s.parties.size(), 1);
    ASSERT_EQ(s.parties[0].bills.size(), 1);
    EXPECT_EQ(s.parties[0].bills[0].daysSinceBill, 31);
    EXPECT_EQ(s.parties[0].bills[0].daysPastDue, 1);
    // The stored text is read with "LIMIT -1" closing its pl part, which the handle drops again.
    const QString text = OnbOutstandingRepository::kBillReferenceFast();
    EXPECT_TRUE(text.contains(
        QStringLiteral("  WHERE l.company_guid = ? AND l.is_deleted = 0\n  LIMIT -1\n),\nalloc AS (")));
    EXPECT_EQ(text.count(QStringLiteral("LIMIT -1")), 1);
    // As many marks as the eight arguments sent above. Adding a condition with a mark means adding
    // its argument in the same place.
    EXPECT_EQ(text.count(QLatin1Char('?')), 8);
}

TEST(OnbOutstandingRepository, CreditTermsGiveTheDueDateAndTheAges)
{
    const struct
    {
        // A null due date means the terms gave none that could be used.
        const char *terms, *bill, *due;
        // JSON so that it can be null, when there is neither a due date nor a bill date to count
        // from.
        Json lateDays; // as on 15 Jun 2025
    } cases[] = {
        {"20250610", "20250501", "20250610", 5},
        {"15-Jan-2025", "20241201", "20250115", 151},
        {"15-Jan-25", "20241201", "20250115", 151},
        {"5-Mar-99", "20241201", "19990305", 9599},
        {"5-Xyz-25", "20241201", nullptr, 196}, // no month: late from the bill date
        {"30", "20250501", "20250531", 15},
        {"30 Days", "20250501", "20250531", 15},
        {"2 Weeks", "20250501", "20250515", 31},
        {"1 Month", "20250501", "20250531", 15},
        {"1 Year", "20240501", "20250501", 45},
        {"On receipt", "20250501", nullptr, 45},
        {"", "20250501", nullptr, 45},
        {"30 Days", "", nullptr, nullptr},
    };
    // A month counts as 30 days: "1 Month" from 1 May falls on 31 May. A year counts as 365: from
    // 1 May 2024 it falls on 1 May 2025. Two-digit years can land in either century, as 25 gives
    // 2025 and 99 gives 1999.
    for (const auto &c : cases) {
        Json row{{"terms_raw", c.terms}, {"bill_date_ymd", c.bill}};
        // Works in place: the row goes in with its terms and bill date and gains the due date, the
        // explicit-due flag and the ages.
        OnbOutstandingRepository::_resolveDue(row, kToday.date());
        // A null pointer has to become JSON null here and not be taken as text.
        const Json due = c.due ? Json(c.due) : Json();
        EXPECT_EQ(row["due_date_ymd"], due) << c.terms;
        EXPECT_EQ(row["has_explicit_due"], c.due ? 1 : 0) << c.terms;
        // Without a due date the days late run from the bill date, so "On receipt" on 1 May is 45
        // days late on 15 June.
        EXPECT_EQ(row["days_late_due_clock"], c.lateDays) << c.terms;
    }
    // Null terms must be accepted like blank ones. The age since billing needs no terms: 5 May to
    // 15 June is 41 days.
    Json row{{"terms_raw", nullptr}, {"bill_date_ymd", "20250505"}};
    OnbOutstandingRepository::_resolveDue(row, kToday.date());
    EXPECT_EQ(row["age_days_bill_clock"], 41);
}

TEST_F(OnbOutstandingRepositoryTest, AReceiptSettlesTheOldestSaleFirst)
{
    // The sale opens a layer of 100 and the later receipt takes 60 from it, which leaves the 40
    // that the balance also shows. The spaces around the name must be trimmed.
    const OnbOutstandingSnapshot s =
        loadReceivables(Json::array({balance("L1", " Asha ", 40)}),
                        Json::array({line("L1", "20250101", -100, "INV/1"),
                                     line("L1", "20250110", 60, nullptr, "R/1", "Receipt")}));
    ASSERT_EQ(s.parties.size(), 1);
    EXPECT_EQ(s.parties[0].name, QStringLiteral("Asha"));
    ASSERT_EQ(s.parties[0].bills.size(), 1);
    const OnbOsBill &bill = s.parties[0].bills[0];
    EXPECT_DOUBLE_EQ(bill.amount, 40);
    EXPECT_EQ(bill.dateYmd, QStringLiteral("20250101"));
    EXPECT_EQ(bill.reference, QStringLiteral("INV/1"));
    EXPECT_EQ(bill.daysSinceBill, 165);
    EXPECT_EQ(s.parties[0].oldestDays, 165);
    // The open bills of a party should add up to its balance. The page relies on this when it lets
    // a party open into its bills.
    EXPECT_DOUBLE_EQ(s.parties[0].billsTotal(), s.parties[0].amount);
}

TEST_F(OnbOutstandingRepositoryTest, AReceiptBeforeAnySaleIsCarriedIntoTheNextSale)
{
    // The receipt finds no open layer, so its 60 is held over. The sale of 100 then opens at 40,
    // dated by the sale and not by the receipt.
    const OnbOutstandingSnapshot s = loadReceivables(
        Json::array({balance("L1", "Asha", 40)}),
        Json::array({line("L1", "20250105", 60, nullptr, "R/1", "Receipt"), line("L1", "20250110", -100)}));
    ASSERT_EQ(s.parties.size(), 1);
    ASSERT_EQ(s.parties[0].bills.size(), 1);
    EXPECT_DOUBLE_EQ(s.parties[0].bills[0].amount, 40);
    EXPECT_EQ(s.parties[0].bills[0].dateYmd, QStringLiteral("20250110"));
}

TEST_F(OnbOutstandingRepositoryTest, AnOpeningBalanceWithoutBillsOrLinesIsOneLayerOnTheAsOnDay)
{
    // No line or opening bill explains the 5000, so the balance itself becomes one layer. It has
    // no date of its own and takes the as-on day.
    const OnbOutstandingSnapshot s =
        loadReceivables(Json::array({balance("L1", "Asha", 5000)}), Json::array());
    ASSERT_EQ(s.parties.size(), 1);
    ASSERT_EQ(s.parties[0].bills.size(), 1);
    EXPECT_EQ(s.parties[0].bills[0].reference, QStringLiteral("Opening balance"));
    EXPECT_DOUBLE_EQ(s.parties[0].bills[0].amount, 5000);
    EXPECT_EQ(s.parties[0].bills[0].dateYmd, QStringLiteral("20250615"));
}

TEST_F(OnbOutstandingRepositoryTest, OpeningBillsOpenTheirOwnLayersBeforeTheLines)
{
    // Two opening bills of 300 and 200 (books sign), a balance of 500 less a receipt of 100.
    const Json openings = Json::array({Json{{"party_id", "L1"},
                                            {"bill_ref", "OB/2"},
                                            {"allocation_books", -200},
                                            {"bill_date_ymd", "20240320"}},
                                       Json{{"party_id", "L1"},
                                            {"bill_ref", "OB/1"},
                                            {"allocation_books", "-300"},
                                            {"bill_date_ymd", "20240301"}}});
    // The opening bills arrive newest first and one amount is text, so they have to be sorted by
    // date and read as numbers. The receipt of 100 then takes OB/1 from 300 to 200 and leaves OB/2
    // at 200, which together make the balance of 400.
    const OnbOutstandingSnapshot s =
        loadReceivables(Json::array({balance("L1", "Asha", 400)}),
                        Json::array({line("L1", "20250110", 100, nullptr, "R/1", "Receipt")}), openings);
    ASSERT_EQ(s.parties.size(), 1);
    ASSERT_EQ(s.parties[0].bills.size(), 2);
    EXPECT_EQ(s.parties[0].bills[0].reference, QStringLiteral("OB/1"));
    EXPECT_DOUBLE_EQ(s.parties[0].bills[0].amount, 200);
    EXPECT_EQ(s.parties[0].bills[1].reference, QStringLiteral("OB/2"));
    EXPECT_DOUBLE_EQ(s.parties[0].bills[1].amount, 200);
}

TEST_F(OnbOutstandingRepositoryTest, BalancesWithinHalfAPaisaAreOnNeitherList)
{
    const OnbOutstandingSnapshot s =
        loadReceivables(Json::array({balance("L1", "Plus half", 0.005), balance("L2", "Minus half", -0.005),
                                     balance("L3", "Owes", 0.006), balance("L4", "", -0.006)}),
                        Json::array());
    ASSERT_EQ(s.parties.size(), 1);
    EXPECT_EQ(s.parties[0].name, QStringLiteral("Owes"));
    EXPECT_DOUBLE_EQ(s.total, 0.006);
    EXPECT_FALSE(s.isEmpty());
    ASSERT_EQ(s.otherSideParties.size(), 1);
    EXPECT_EQ(s.otherSideParties[0].name, QStringLiteral("(no customer name)"));
    // The other side's amounts are stored as positive figures, although the balance came in as
    // -0.006.
    EXPECT_DOUBLE_EQ(s.otherSideTotal, 0.006);
    // -1 marks an age that is not known, which differs from 0 days.
    EXPECT_EQ(s.otherSideParties[0].oldestDays, -1);
}

TEST_F(OnbOutstandingRepositoryTest, BooksEndingBeforeTodayAreReadAsOnTheirLastDate)
{
    // The books stop on 31 March, before today, so ages are counted to that date and not to a day
    // the books do not cover.
    const OnbOutstandingSnapshot early =
        loadReceivables(Json::array({balance("L1", "Asha", 40)}), Json::array(), Json::array(), "20250331");
    EXPECT_TRUE(early.asOfIsBooksEnd);
    EXPECT_EQ(early.asOfYmd, QStringLiteral("20250331"));
    EXPECT_EQ(early.booksEndYmd, QStringLiteral("20250331"));
    // Index 7 is the first of the two as-on dates in the balance arguments, so the balances are
    // cut off on the same day as the ages.
    EXPECT_EQ(rpc->calls[1].params["args"][7], "20250331");

    // The recorder adds to its list on each load; clearing it makes the second load start again at
    // index 0.
    rpc->calls.clear();
    // Books that run past today do not move the as-on day forward, so it stays at 15 June.
    const OnbOutstandingSnapshot later =
        loadReceivables(Json::array({balance("L1", "Asha", 40)}), Json::array(), Json::array(), "20250901");
    EXPECT_FALSE(later.asOfIsBooksEnd);
    EXPECT_EQ(later.asOfYmd, QStringLiteral("20250615"));
}

TEST_F(OnbOutstandingRepositoryTest, TheFastSnapshotOffersTheBillClockAndHoldsEveryLabel)
{
    // One bill is 14 days old and the other 165, which puts them in the first and last brackets of
    // the bill clock.
    const OnbOutstandingSnapshot s =
        loadReceivables(Json::array({balance("L1", "Asha", 100), balance("L2", "Bharat", 50)}),
                        Json::array({line("L1", "20250601", -100), line("L2", "20250101", -50)}));
    EXPECT_FALSE(s.full);
    EXPECT_EQ(s.defaultClock, OnbAgeClock::sinceBill);
    EXPECT_EQ(s.offeredClocks, QList<OnbAgeClock>{OnbAgeClock::sinceBill});
    // Each pairing of view and clock must exist with its full set of labels, even where the
    // amounts are zero. The fast read brings no bill-wise amounts, so that view adds up to 0 and
    // the other to 150.
    for (const OnbOsView view : {OnbOsView::afterPayments, OnbOsView::tallyBillWise})
        for (const OnbAgeClock clock : {OnbAgeClock::pastDue, OnbAgeClock::sinceBill}) {
            QStringList labels;
            double sum = 0;
            for (const OnbAgeBucket &b : s.bucketsFor(view, clock)) {
                labels << b.label;
                sum += b.amount;
            }
            EXPECT_EQ(labels, OnbOutstandingRepository::labelsOf(clock));
            EXPECT_DOUBLE_EQ(sum, view == OnbOsView::afterPayments ? 150 : 0);
        }
    const QList<OnbAgeBucket> since = s.bucketsFor(OnbOsView::afterPayments, OnbAgeClock::sinceBill);
    EXPECT_DOUBLE_EQ(since[0].amount, 100); // 14 days
    ASSERT_EQ(since[0].parties.size(), 1);
    EXPECT_EQ(since[0].parties[0].name, QStringLiteral("Asha"));
    // Index 3 is "90+", the last bill-clock bracket.
    EXPECT_DOUBLE_EQ(since[3].amount, 50); // 165 days
    EXPECT_EQ(since[3].count, 1);
}

TEST_F(OnbOutstandingRepositoryTest, PartiesRankByAmountThenName)
{
    // Two parties tie at 100, and the one that arrives last comes first by name, so arrival order
    // cannot pass for the right ranking.
    const OnbOutstandingSnapshot s = loadReceivables(
        Json::array({balance("L1", "Chitra", 100), balance("L2", "Bharat", 300), balance("L3", "Asha", 100)}),
        Json::array());
    ASSERT_EQ(s.parties.size(), 3);
    EXPECT_EQ(s.parties[0].name, QStringLiteral("Bharat"));
    EXPECT_EQ(s.parties[1].name, QStringLiteral("Asha"));
    EXPECT_EQ(s.parties[2].name, QStringLiteral("Chitra"));
    EXPECT_DOUBLE_EQ(s.total, 500);
}

struct FifoCase
{
    const char *name;
    double receipt;
    // What should still be open after the receipt; empty when the sale is fully settled.
    std::vector<double> open;
};

class OnbOutstandingFifo : public ::testing::TestWithParam<FifoCase>
{
};

TEST_P(OnbOutstandingFifo, AReceiptWithinATenthOfAThousandthClosesTheLayer)
{
    const QList<OnbRow> lines{line("L1", "20250101", -100), line("L1", "20250102", GetParam().receipt)};
    // The final -1 is the receivables' sign, which turns the sale of -100 into a layer of 100 and
    // the receipt into a reduction.
    const auto layers = OnbOutstandingRepository::_fifo(QDate(2025, 6, 15), {}, QStringLiteral("L1"), lines,
                                                        {}, QStringLiteral("Asha"), 0, -1);
    std::vector<double> open;
    for (const auto &layer : layers)
        open.push_back(layer.amount);
    // The sizes must agree before the loop, which indexes the expected list by the position in the
    // actual one.
    ASSERT_EQ(open.size(), GetParam().open.size());
    // 100 - 99.9 is not exactly 0.1 in binary, hence the small tolerance.
    for (size_t i = 0; i < open.size(); ++i)
        EXPECT_NEAR(open[i], GetParam().open[i], 1e-9);
}

// 99.99995 leaves 0.00005, under the 0.0001 limit, so the layer closes. 99.9 leaves a real 0.1.
// The extra 50 of the overpayment has no later sale to settle and opens no layer.
INSTANTIATE_TEST_SUITE_P(OnbOutstandingRepository, OnbOutstandingFifo,
                         ::testing::Values(FifoCase{"Closes", 99.99995, {}},
                                           FifoCase{"LeavesATenth", 99.9, {0.1}},
                                           FifoCase{"Overpaid", 150, {}}),
                         [](const auto &info) { return std::string(info.param.name); });

struct ReferenceCase
{
    const char *name;
    // Each may be null or blank, and both count as missing.
    Json billName, number, type;
    const char *reference;
};

class OnbOutstandingReference : public ::testing::TestWithParam<ReferenceCase>
{
};

TEST_P(OnbOutstandingReference, FallsBackFromBillNameToNumberToTypeToEntry)
{
    const ReferenceCase &c = GetParam();
    // One unpaid sale leaves exactly one layer, so the reference can be read from the first.
    const QList<OnbRow> lines{line("L1", "20250101", -100, c.billName, c.number, c.type)};
    const auto layers = OnbOutstandingRepository::_fifo(QDate(2025, 6, 15), {}, QStringLiteral("L1"), lines,
                                                        {}, QStringLiteral("Asha"), 0, -1);
    ASSERT_EQ(layers.size(), 1);
    EXPECT_EQ(layers[0].reference, QString::fromUtf8(c.reference));
}

// The first value that is not blank after trimming wins. In the second case a bill name of two
// spaces is passed over and " S/7 " becomes "S/7"; with nothing usable the text "Entry" is used.
INSTANTIATE_TEST_SUITE_P(OnbOutstandingRepository, OnbOutstandingReference,
                         ::testing::Values(ReferenceCase{"BillName", " INV/7 ", "S/7", "Sales", "INV/7"},
                                           ReferenceCase{"Number", "  ", " S/7 ", "Sales", "S/7"},
                                           ReferenceCase{"Type", nullptr, nullptr, "Sales", "Sales"},
                                           ReferenceCase{"Entry", nullptr, "", nullptr, "Entry"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(OnbOutstandingRepository, ExplicitDueSharesChooseTheClockPolicy)
{
    using P = OnbOutstandingRepository;
    // The argument is the share with an explicit due date. When it is high, lateness is the better
    // default; the default clock also leads the offered list.
    EXPECT_EQ(P::_clockPolicy(0.8).defaultClock, OnbAgeClock::pastDue);
    EXPECT_EQ(P::_clockPolicy(0.8).offered,
              (QList<OnbAgeClock>{OnbAgeClock::pastDue, OnbAgeClock::sinceBill}));
    // Exactly half is enough to offer the past-due clock, but not to make it the default.
    EXPECT_EQ(P::_clockPolicy(0.5).defaultClock, OnbAgeClock::sinceBill);
    EXPECT_EQ(P::_clockPolicy(0.5).offered,
              (QList<OnbAgeClock>{OnbAgeClock::sinceBill, OnbAgeClock::pastDue}));
    // Just under half the past-due clock is not offered at all, so the list holds one entry.
    EXPECT_EQ(P::_clockPolicy(0.49).defaultClock, OnbAgeClock::sinceBill);
    EXPECT_EQ(P::_clockPolicy(0.49).offered, QList<OnbAgeClock>{OnbAgeClock::sinceBill});
}

TEST(OnbOutstandingRepository, AgesFallIntoTheirBrackets)
{
    // Zero days past due is "Not due" and the first late day opens "0-30". A bill dated after the
    // as-on day has a negative age and goes in the youngest bracket, so it is not lost from the
    // totals.
    const struct
    {
        qint64 days;
        OnbAgeClock clock;
        const char *label;
    } cases[] = {{30, OnbAgeClock::sinceBill, "0-30"}, {31, OnbAgeClock::sinceBill, "31-60"},
                 {-3, OnbAgeClock::sinceBill, "0-30"}, {0, OnbAgeClock::pastDue, "Not due"},
                 {1, OnbAgeClock::pastDue, "0-30"},    {90, OnbAgeClock::pastDue, "61-90"},
                 {91, OnbAgeClock::pastDue, "90+"}};
    for (const auto &c : cases)
        EXPECT_EQ(OnbOutstandingRepository::_bucketOf(c.days, c.clock), QString::fromLatin1(c.label))
            << c.days;
}

TEST(OnbOutstandingRepository, ParseYmdReadsEightDigitsWithOrWithoutDashes)
{
    // A day from 1 to 31 that the month lacks rolls over, so 31 February 2024 becomes 2 March.
    // Month 13 and day 0 are refused, as are short text and letters.
    const struct
    {
        const char *text;
        QDate date;
    } cases[] = {{"2025-03-31", QDate(2025, 3, 31)},
                 {"20250331", QDate(2025, 3, 31)},
                 {" 20240229 ", QDate(2024, 2, 29)},
                 {"20240231", QDate(2024, 3, 2)},
                 {"2025033", QDate()},
                 {"20251301", QDate()},
                 {"20250300", QDate()},
                 {"2025ab01", QDate()}};
    for (const auto &c : cases) {
        const std::optional<QDate> got = OnbOutstandingRepository::_parseYmd(QString::fromLatin1(c.text));
        // A null date stands for "no result", so good and refused inputs fit in one table.
        EXPECT_EQ(got.value_or(QDate()), c.date) << c.text;
    }
    EXPECT_FALSE(OnbOutstandingRepository::_parseYmd(QString()).has_value());
}

TEST(OnbOutstandingRepository, TheSideHasOneTextFormForItsKeys)
{
    // The text goes into the keys below, so changing it would change them too.
    EXPECT_EQ(onbOsSideText(OnbOsSide::receivable), QStringLiteral("OnbOsSide.receivable"));
    EXPECT_EQ(onbOsCacheKey(QStringLiteral("G"), OnbOsSide::payable, false),
              QStringLiteral("os:G:OnbOsSide.payable"));
    // The full read has its own prefix, which keeps it from sharing an entry with the quick read
    // of the same books and side.
    EXPECT_EQ(onbOsCacheKey(QStringLiteral("G"), OnbOsSide::receivable, true),
              QStringLiteral("os:full:G:OnbOsSide.receivable"));
}

} // namespace onb_outstanding_repository_test
