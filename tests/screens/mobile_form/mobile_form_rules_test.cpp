// The phone voucher form's rules under its own policy, over the small masters fixture: what the
// load offers and pre-fills, where it stops, the totals, the checks in their order, and who may
// queue.

#include "screens/mobile_form/mobile_form_fixture.h"
#include "services/voucher_entry/voucher_totals.h"
#include "state/app_state.h"
#include "support/fake_clock.h"
#include "support/snack_recorder.h"
#include "support/wait_until.h"

#include <QAbstractItemModelTester>

namespace zuvo::test::mobile_form {

using namespace zuvo::voucher_entry;

namespace {

class MobileFormRules : public MobileFormFixture
{
};

// Takes any list whose rows have a name, so one helper serves voucher types, ledgers, items and
// godowns.
QStringList namesOf(const auto &rows)
{
    QStringList out;
    for (const auto &row : rows)
        out << row.name;
    return out;
}

TEST_F(MobileFormRules, RowsWithoutAGuidAreNeverOffered)
{
    auto s = loaded();
    ASSERT_TRUE(s->loadError().isEmpty()) << s->loadError().toStdString();
    const VoucherMasterSet &m = s->masters();
    EXPECT_FALSE(namesOf(m.voucherTypes).contains("Orphan Payment"));
    EXPECT_FALSE(namesOf(m.ledgers).contains("Unsynced Debtor"));
    EXPECT_FALSE(namesOf(m.stockItems).contains("Unsynced Item"));
    EXPECT_FALSE(namesOf(m.godowns).contains("Unsynced Godown"));
    // The counts show that only the rows without a guid were dropped and the rest of the fixture
    // came through.
    EXPECT_EQ(m.voucherTypes.size(), 6);
    EXPECT_EQ(m.godowns.size(), 1);
    EXPECT_FALSE(s->header()->voucherTypeNames().contains("Orphan Payment"));
    s->openLedgerSheet("party");
    // The filter ignores case, so "Unsynced Debtor" would turn up here if the sheet offered it.
    s->ledgerSheet()->filter("unsynced");
    EXPECT_TRUE(s->ledgerSheet()->empty());
}

TEST_F(MobileFormRules, TheLoadPrefillsEachSlotByItsHintsInOrder)
{
    auto s = loaded();
    const FormDraft &d = s->draft();
    // Stops the test here, since the lines below read through each of these optionals.
    ASSERT_TRUE(d.cgstLedger && d.sgstLedger && d.igstLedger && d.roundOffLedger && d.salesLedger);
    EXPECT_EQ(d.cgstLedger->name, "Output CGST 9%");
    // A tax ledger carries its own half of the rate: 9 for CGST, beside 9 for SGST, against 18 for
    // IGST.
    EXPECT_EQ(d.cgstLedger->gstRate, 9);
    EXPECT_EQ(d.sgstLedger->name, "Output SGST 9%");
    EXPECT_EQ(d.igstLedger->name, "Output IGST 18%");
    // "Round Off" is tried against every ledger before "Round-off".
    EXPECT_EQ(d.roundOffLedger->name, "Round Off Diff");
    // Only the immediate parent counts, in any case: the sub-group's ledger comes first and is passed over.
    EXPECT_EQ(d.salesLedger->name, "Sales 18%");
    EXPECT_EQ(s->companyName(), "Demo Traders");
    EXPECT_EQ(d.companyState.value_or(QString()), "Maharashtra");
    EXPECT_FALSE(d.companyGstin.has_value());
}

// One voucher type of the fixture, the primary type it must resolve to, and whether the form then
// shows the item invoice or the plain ledger lines.
struct PrimaryCase
{
    const char *type;
    const char *primary;
    bool inventory;
};

class MobileFormPrimary : public MobileFormFixture, public ::testing::WithParamInterface<PrimaryCase>
{
};

TEST_P(MobileFormPrimary, APrimaryTypeComesFromTheNamesWithoutAWalk)
{
    auto s = loaded();
    chooseType(*s, QString::fromUtf8(GetParam().type));
    ASSERT_TRUE(s->draft().voucherType);
    EXPECT_EQ(s->draft().voucherType->primaryType, QString::fromUtf8(GetParam().primary));
    EXPECT_EQ(s->inventoryMode(), GetParam().inventory);
}

INSTANTIATE_TEST_SUITE_P(MobileFormRules, MobileFormPrimary,
                         ::testing::Values(PrimaryCase{"GST Sale", "Sales", true},
                                           PrimaryCase{"Purchase", "Purchase", true},
                                           PrimaryCase{"Receipt", "Receipt", false},
                                           // The parent's name, as written.
                                           PrimaryCase{"Manual Journal", "Journal", false}));

// Each case breaks one input of the load and leaves the others sound. A null badUser leaves the
// stored user alone, and message is only the beginning of the sentence expected.
struct StopCase
{
    const char *name;
    bool noUser;
    bool noCompany;
    bool emptyCompany;
    bool failFetch;
    const char *badUser;
    const char *message;
};

class MobileFormLoadStops : public MobileFormFixture, public ::testing::WithParamInterface<StopCase>
{
};

TEST_P(MobileFormLoadStops, EachStopShowsItsSentenceAndOffersNothing)
{
    const StopCase &c = GetParam();
    if (c.noUser)
        storedUser.reset();
    if (c.badUser)
        storedUser = QString::fromUtf8(c.badUser);
    // An empty guid, not a missing one: a company stored as an empty string counts as none picked.
    if (c.noCompany)
        companyGuid = QString();
    // The fetch itself succeeds here; only the company block of the reply is empty, which has a
    // sentence of its own.
    if (c.emptyCompany)
        reply["company"] = Json::object();
    failLoad = c.failFetch;
    auto s = loaded();
    // Compared by its beginning, because the general sentence goes on with the details of the
    // failure.
    EXPECT_TRUE(s->loadError().startsWith(QString::fromUtf8(c.message))) << s->loadError().toStdString();
    // A stopped load must leave nothing half filled that the user could still pick from.
    EXPECT_TRUE(s->masters().ledgers.isEmpty());
    EXPECT_TRUE(s->header()->voucherTypeNames().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    MobileFormRules, MobileFormLoadStops,
    ::testing::Values(
        StopCase{"NoUser", true, false, false, false, nullptr, "Please login first."},
        StopCase{"NoCompany", false, true, false, false, nullptr, "Pick a company in Settings first."},
        StopCase{"EmptyCompany", false, false, true, false, nullptr,
                 "Company not found on server. Run a sync."},
        StopCase{"BackendDown", false, false, false, true, nullptr, "Couldn’t load this. "},
        StopCase{"UnreadableUser", false, false, false, false, "{not json", "Couldn’t load this. "}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MobileFormRules, ABillWiseFlagIsTheIntegerOneAndATextFailsTheLoad)
{
    // One ledger with the flag as text stops the whole load; the row is not skipped, nor is the
    // text read as a number.
    reply["ledgers"][0]["is_billwise_on"] = "1";
    auto s = loaded();
    EXPECT_TRUE(s->loadError().startsWith(QStringLiteral("Couldn’t load this. ")))
        << s->loadError().toStdString();
}

// An intra-state sale of 10 x 100 with 9 % + 9 %, then the same against Karnataka.
TEST_F(MobileFormRules, TheTaxBaseAndGstFollowThePlaceOfSupply)
{
    auto s = loaded();
    chooseType(*s, "Sales");
    pickStock(*s, 0, "Soap");
    s->invoice()->setQuantity(0, "10");
    s->invoice()->setRate(0, "100");
    VoucherTotals t(s->draft(), VoucherEntryPolicy::mobileForm());
    ASSERT_EQ(t.taxBuckets().size(), 1);
    // The bucket carries the full rate: CGST 9 + SGST 9 = 18 on 10 x 100 = 1000, so each half
    // comes to 90 and the gross to 1180.
    EXPECT_EQ(t.taxBuckets()[0].rate, 18);
    EXPECT_EQ(t.taxBuckets()[0].taxable, 1000);
    EXPECT_EQ(t.cgstTotal(), 90);
    EXPECT_EQ(t.sgstTotal(), 90);
    EXPECT_EQ(t.grossTotal(), 1180);
    EXPECT_EQ(t.roundOffDelta(), 0);
    EXPECT_EQ(s->details()->taxSubtitle(), "CGST ₹90.00 + SGST ₹90.00");

    // The company is in Maharashtra, so Karnataka makes the sale inter-state: the same 18 % of
    // 1000 becomes a single IGST of 180 and CGST falls to nought.
    s->details()->setPlaceOfSupply("Karnataka");
    VoucherTotals inter(s->draft(), VoucherEntryPolicy::mobileForm());
    EXPECT_EQ(inter.igstTotal(), 180);
    EXPECT_EQ(inter.cgstTotal(), 0);
    EXPECT_EQ(s->details()->taxSubtitle(), "IGST ₹180.00");
    // The taxable value, the tax and the total; only the total carries the rupee sign.
    EXPECT_EQ(s->footerValues(), (QStringList{"1,000.00", "180.00", "₹1,180.00"}));
}

TEST_F(MobileFormRules, ADirectAmountTakesItsRateFromTheTaxLedgersOnly)
{
    auto s = loaded();
    chooseType(*s, "Sales");
    pickStock(*s, 0, "Loose Rice"); // a 5 % item beside the direct amount must not lend its rate
    s->invoice()->setQuantity(0, "1");
    s->invoice()->setRate(0, "100");
    s->invoice()->setDirectAmount("500");
    VoucherTotals t(s->draft(), VoucherEntryPolicy::mobileForm());
    // The rice gives 100 at 5 % and the direct amount 500 at 18 %, the 9 + 9 of the pre-filled tax
    // ledgers, so they stay in separate buckets.
    ASSERT_EQ(t.taxBuckets().size(), 2);
    EXPECT_EQ(t.taxBuckets()[1].rate, 18);
    EXPECT_EQ(t.taxBuckets()[1].taxable, 500);
}

// Each case builds on a fresh, loaded form and names the first message the checks give.
struct CheckCase
{
    const char *name;
    std::function<void(MobileAddVoucherScreenState &)> fill;
    const char *message; // nullptr: accepted
};

// A receipt of 100 from Asha Stores into the bank, with up to two bills on the debtor's line; a
// null amount adds no bill. It stands outside the fixture because the case table's lambdas cannot
// reach the fixture's protected helpers.
void receiptWithBills(MobileAddVoucherScreenState &s, const char *first, const char *second)
{
    s.header()->selectVoucherType(int(s.header()->voucherTypeNames().indexOf("Receipt")));
    s.openLedgerSheet("line:0");
    s.ledgerSheet()->filter("HDFC");
    s.pickLedger(0);
    s.openLedgerSheet("line:1");
    s.ledgerSheet()->filter("Asha");
    s.pickLedger(0);
    s.entries()->setAmount(0, "100");
    s.entries()->setAmount(1, "100");
    s.entries()->openBills(1);
    for (const char *amount : {first, second}) {
        if (!amount)
            continue;
        s.entries()->addBill();
        // The new bill is the last row. It starts with whatever remains of the line, and the
        // case's own amount replaces that.
        s.entries()->setBillAmount(int(s.entries()->bills()->rowCount()) - 1, QString::fromUtf8(amount));
    }
}

// A sale that lacks nothing. No rate is set because picking Soap fills in its MRP of 250.00, so
// the quantity of 2 is enough.
void soapSale(MobileAddVoucherScreenState &s)
{
    s.header()->selectVoucherType(int(s.header()->voucherTypeNames().indexOf("Sales")));
    s.openLedgerSheet("party");
    s.ledgerSheet()->filter("Walk-in");
    s.pickLedger(0);
    s.invoice()->openStockSheet(0);
    s.stockSheet()->filter("Soap");
    s.invoice()->pickStock(0);
    s.invoice()->setQuantity(0, "2");
}

class MobileFormChecks : public MobileFormFixture, public ::testing::WithParamInterface<CheckCase>
{
};

TEST_P(MobileFormChecks, TheFirstFailingCheckGivesItsSentence)
{
    auto s = loaded();
    GetParam().fill(*s);
    // Only the first problem is returned, so a case has to satisfy every check that comes before
    // its own.
    const std::optional<QString> problem = s->validate();
    if (!GetParam().message)
        EXPECT_FALSE(problem) << problem->toStdString();
    else
        EXPECT_EQ(problem.value_or("(accepted)"), QString::fromUtf8(GetParam().message));
}

// The bill cases work to the paisa: 60 + 40 meets the line of 100, while 60 + 40.01 = 100.01 is
// refused.
INSTANTIATE_TEST_SUITE_P(
    MobileFormRules, MobileFormChecks,
    ::testing::Values(
        CheckCase{"NoType", [](MobileAddVoucherScreenState &) {}, "Pick a voucher type."},
        CheckCase{"NoDebitLine",
                  [](MobileAddVoucherScreenState &s) {
                      s.header()->selectVoucherType(int(s.header()->voucherTypeNames().indexOf("Journal")));
                      // A form keeps at least two lines, so a second credit line is added first;
                      // only then can the debit line at the top be removed.
                      s.entries()->addLine(false);
                      s.entries()->removeLine(0);
                  },
                  "Add at least one Debit line."},
        CheckCase{"NoLedger",
                  [](MobileAddVoucherScreenState &s) {
                      // A fresh journal already has its lines, but with no ledgers on them.
                      s.header()->selectVoucherType(int(s.header()->voucherTypeNames().indexOf("Journal")));
                  },
                  "Pick a ledger from the list for every line."},
        CheckCase{"BillWiseWithoutBills",
                  [](MobileAddVoucherScreenState &s) { receiptWithBills(s, nullptr, nullptr); },
                  "\"Asha Stores\" is bill-wise. Add at least one bill reference."},
        CheckCase{"BillsShortByAPaisa",
                  [](MobileAddVoucherScreenState &s) { receiptWithBills(s, "60", "40.01"); },
                  "Bill allocations for \"Asha Stores\" must sum to the line amount."},
        // No name on a bill and a cash ledger on the party side pass: the phone checks no groups.
        CheckCase{"BillsMeet", [](MobileAddVoucherScreenState &s) { receiptWithBills(s, "60", "40"); },
                  nullptr},
        CheckCase{"Unbalanced",
                  [](MobileAddVoucherScreenState &s) {
                      receiptWithBills(s, "100.01", nullptr);
                      // The line is raised to match its bill of 100.01, so the bill check passes
                      // and the voucher fails on its totals, 100 against 100.01.
                      s.entries()->setAmount(1, "100.01");
                  },
                  "Debit and Credit totals must match."},
        CheckCase{"ManualNumbering",
                  [](MobileAddVoucherScreenState &s) {
                      receiptWithBills(s, "100", nullptr);
                      s.header()->selectVoucherType(
                          int(s.header()->voucherTypeNames().indexOf("Manual Journal")));
                      // Blanks alone count as no number.
                      s.header()->setVoucherNo("   ");
                  },
                  "This voucher type uses Manual numbering. Enter a voucher number."},
        CheckCase{"NoParty",
                  [](MobileAddVoucherScreenState &s) {
                      s.header()->selectVoucherType(int(s.header()->voucherTypeNames().indexOf("Sales")));
                  },
                  "Pick a party ledger."},
        CheckCase{"NothingSold",
                  [](MobileAddVoucherScreenState &s) {
                      soapSale(s);
                      // A line with an item but no quantity does not count as sold, and there is
                      // no direct amount to take its place.
                      s.invoice()->setQuantity(0, "");
                  },
                  "Add at least one item OR a direct amount."},
        CheckCase{"NoRate",
                  [](MobileAddVoucherScreenState &s) {
                      soapSale(s);
                      // Zero replaces the MRP that was filled in when the item was picked.
                      s.invoice()->setRate(0, "0");
                  },
                  "Rate must be > 0 for \"Soap\"."},
        CheckCase{"TypedLineWithoutItem",
                  [](MobileAddVoucherScreenState &s) {
                      soapSale(s);
                      s.invoice()->addItem();
                      // The second line has figures but no item. It is refused and not quietly
                      // dropped, as the first line alone would make a valid sale.
                      s.invoice()->setQuantity(1, "3");
                      s.invoice()->setRate(1, "40");
                  },
                  "Pick a stock item for every line with a quantity or rate."},
        CheckCase{"NoTaxLedgers",
                  [](MobileAddVoucherScreenState &s) {
                      soapSale(s);
                      s.openLedgerSheet("cgst");
                      s.ledgerSheet()->filter("Freight");
                      s.pickLedger(0); // any ledger stands: no group is checked
                  },
                  nullptr},
        CheckCase{"RoundOffWithItsLedger",
                  [](MobileAddVoucherScreenState &s) {
                      soapSale(s);
                      // 2 x 100.30 = 200.60 before tax, so the total has paise to round, and the
                      // ledger pre-filled by the load takes the difference.
                      s.invoice()->setRate(0, "100.30");
                  },
                  nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(MobileFormRules, AnItemWithAUnitNeedsAKnownGodownAndOneWithoutNeedsNone)
{
    // Added to the reply before the load, as the form would otherwise choose the fixture's only
    // godown by itself.
    reply["godowns"].push_back(Json{{"godown_guid", "gd-back"}, {"name", "Back Store"}});
    auto s = loaded();
    soapSale(*s);
    EXPECT_TRUE(s->draft().itemLines[0].godownGuid.isEmpty()); // two godowns: none chosen for it
    EXPECT_EQ(s->validate().value_or(QString()), "Pick a godown for \"Soap\".");
    s->invoice()->setGodown(0, 1);
    EXPECT_FALSE(s->validate()) << s->validate()->toStdString();

    s->invoice()->addItem();
    pickStock(*s, 1, "Loose Rice");
    s->invoice()->setQuantity(1, "1");
    s->invoice()->setRate(1, "30");
    // Loose Rice has no unit, so its godown stays empty and the check lets it pass even with two
    // godowns to choose from.
    EXPECT_TRUE(s->draft().itemLines[1].godownGuid.isEmpty());
    EXPECT_FALSE(s->validate()) << s->validate()->toStdString();
}

TEST_F(MobileFormRules, RoundOffStartsOffWithoutItsLedgerAndSwitchedOnIsRefused)
{
    // Every ledger with "Round" in its name has to go, since the load tries more than one spelling
    // when it fills the slot.
    Json kept = Json::array();
    for (const Json &l : reply["ledgers"])
        if (l.value("name", "").find("Round") == std::string::npos)
            kept.push_back(l);
    reply["ledgers"] = kept;
    auto s = loaded();
    EXPECT_FALSE(s->details()->roundOff()); // else the first Queue is refused
    soapSale(*s);
    s->invoice()->setRate(0, "100.30"); // 2 x 100.30 at 18 %: 236.70, rounded to 237
    EXPECT_FALSE(s->validate()) << s->validate()->toStdString();
    // Nothing but the switch changes between these checks, so the refusal comes and goes with it
    // on the same form.
    s->details()->setRoundOff(true);
    EXPECT_EQ(s->validate().value_or(QString()), "Round-off is on — pick a Round Off ledger or disable it.");
    s->details()->setRoundOff(false);
    EXPECT_FALSE(s->validate()) << s->validate()->toStdString();
}

TEST_F(MobileFormRules, ADateBeyondTheBooksEndOrAheadOfTodayIsSaidOnTheForm)
{
    // The clock stands at 13 December 2025, and "today" in the cases below is that day.
    installFakeClock(QDateTime(QDate(2025, 12, 13), QTime(11, 0)));
    Company c;
    c.company_guid = "guid-1";
    // The books' end is stored as year, month and day without separators; the warning shows the
    // same day as 31-03-2026.
    c.ending_at = "20260331";
    AppState::setSelectedCompany(c);
    auto s = loaded();
    SnackRecorder snacks;
    struct Case
    {
        QDate date;
        const char *warning;
    };
    // One day ahead passes without a word, while a week ahead is warned about. 1 April 2026 is
    // both in the future and past the books' end, and only the books' end is mentioned.
    for (const Case &k :
         {Case{QDate(2025, 12, 13), ""}, Case{QDate(2025, 12, 14), ""},
          Case{QDate(2025, 12, 20), "The voucher date 20-12-2025 is in the future."},
          Case{QDate(2026, 4, 1), "The voucher date 01-04-2026 is after the books' end (31-03-2026)."}}) {
        SCOPED_TRACE(k.date.toString().toStdString());
        // Emptied for each date, so a case sees only its own messages and a date without a warning
        // must show none.
        snacks.shown.clear();
        s->header()->setDate(k.date);
        EXPECT_EQ(s->header()->dateWarning(), k.warning);
        EXPECT_EQ(snacks.shown,
                  *k.warning ? QStringList{QStringLiteral("warning: ") + k.warning} : QStringList());
    }
    // The selected company and the clock are shared by the whole test program, so both are put
    // back for the tests that follow.
    AppState::setSelectedCompany(std::nullopt);
    Clock::setInstance(nullptr);
}

TEST_F(MobileFormRules, ALoadDefaultFollowsTheTypesSideAndAPickedLedgerStays)
{
    auto s = loaded();
    chooseType(*s, "Purchase");
    ASSERT_TRUE(s->draft().salesLedger);
    // The one slot serves both sides: it holds the purchase ledger on a purchase and the sales
    // ledger on a sale.
    EXPECT_EQ(s->draft().salesLedger->name, "Purchase 18%");
    chooseType(*s, "Sales");
    EXPECT_EQ(s->draft().salesLedger->name, "Sales 18%");

    // Picking by hand ends the automatic choice, so the later change of type no longer replaces
    // the ledger.
    pick(*s, "sales", "Export Sales");
    chooseType(*s, "Purchase");
    EXPECT_EQ(s->draft().salesLedger->name, "Export Sales");
}

TEST_F(MobileFormRules, TheLedgerSheetFindsByNameOrParentGroupAndTheStockSheetByNameOrHsn)
{
    auto s = loaded();
    s->openLedgerSheet("party");
    // Watches the model through every filter below and aborts the test if its signals and its rows
    // disagree.
    QAbstractItemModelTester tester(s->ledgerSheet()->shown(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(s->ledgerSheet()->title(), "Party ledger");
    // Parties only: no tax, income, expense or sales ledger.
    QStringList parties;
    for (int i = 0; i < s->ledgerSheet()->shown()->rowCount(); ++i)
        parties << s->ledgerSheet()->at(i)->name;
    EXPECT_EQ(parties,
              (QStringList{"Asha Stores", "Kumar Suppliers", "Walk-in Customer", "HDFC Bank", "Cash"}));
    s->openLedgerSheet("line:0"); // a line offers every ledger
    EXPECT_EQ(s->ledgerSheet()->shown()->rowCount(), s->masters().ledgers.size());
    s->openLedgerSheet("party");
    // None of the names contains "sundry", so these three are found by their parent group, and
    // HDFC Bank and Cash drop out.
    s->ledgerSheet()->filter("sundry");
    QStringList found;
    for (int i = 0; i < s->ledgerSheet()->shown()->rowCount(); ++i)
        found << s->ledgerSheet()->at(i)->name;
    EXPECT_EQ(found, (QStringList{"Asha Stores", "Kumar Suppliers", "Walk-in Customer"}));
    s->ledgerSheet()->filter("cash ");
    EXPECT_TRUE(s->ledgerSheet()->empty()); // untrimmed: the trailing blank must match

    s->invoice()->openStockSheet(0);
    // Part of the HSN 3402 is enough to find Soap.
    s->stockSheet()->filter("340");
    ASSERT_EQ(s->stockSheet()->shown()->rowCount(), 1);
    EXPECT_EQ(
        s->stockSheet()->shown()->data(s->stockSheet()->shown()->index(0), MobileStockRowsModel::DetailRole),
        "HSN 3402 · kg · 18.0% / 18.0%");
    // A missing HSN shows as a dash and a missing unit in words, so the parts of the line keep
    // their places.
    s->stockSheet()->filter("rice");
    EXPECT_EQ(
        s->stockSheet()->shown()->data(s->stockSheet()->shown()->index(0), MobileStockRowsModel::DetailRole),
        "HSN — · no unit · 5.0% / 5.0%");
}

TEST_F(MobileFormRules, PickingAnItemTakesTheMrpIntoAnEmptyRateAndTheOnlyGodown)
{
    auto s = loaded();
    chooseType(*s, "Sales");
    pickStock(*s, 0, "Soap");
    const ItemLine &line = s->draft().itemLines[0];
    // The rate was empty, so the MRP goes in, written with two decimals.
    EXPECT_EQ(line.rateText, "250.00");
    EXPECT_EQ(line.godownGuid, "gd-main");
    s->invoice()->setRate(0, "180");
    s->invoice()->setQuantity(0, "1.2345");
    // A quantity keeps three decimals: 1.2345 becomes 1.234.
    EXPECT_EQ(s->draft().itemLines[0].quantityText, "1.234");
    // The same item is picked again over a typed rate: 180 stays and the MRP of 250.00 does not
    // come back, and the quantity is kept too.
    pickStock(*s, 0, "Soap");
    EXPECT_EQ(s->draft().itemLines[0].rateText, "180");
    EXPECT_EQ(s->draft().itemLines[0].quantityText, "1.234");
}

TEST_F(MobileFormRules, ChargesChangeTheirGstBaseFlagWithTheirSide)
{
    auto s = loaded();
    chooseType(*s, "Sales");
    s->invoice()->addCharge(true); // a deduction on a sale: no check box
    auto *charges = s->invoice()->charges();
    // Reads the role from the model at each call, so it follows the changes of side below.
    const auto shown = [&] {
        return charges->data(charges->index(0), VoucherChargeLinesModel::AddsToBillRole).toBool();
    };
    EXPECT_FALSE(shown());
    // Moved to the credit side, the charge adds to the bill of a sale and joins the taxable value
    // without being asked.
    s->invoice()->setChargeSide(0, false);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(s->draft().chargeLines[0].includeInTaxable);
    s->invoice()->setChargeSide(0, true);
    // Going to the debit side and back does not bring the flag back: after the second move the
    // charge adds to the bill again but stays out of the taxable value.
    s->invoice()->setChargeSide(0, false);
    EXPECT_FALSE(s->draft().chargeLines[0].includeInTaxable);
    // The setter returns the text as it was kept, here with two decimals.
    EXPECT_EQ(s->invoice()->setChargeAmount(0, "12.345"), "12.34");
    EXPECT_EQ(s->invoice()->ledgersSubtitle(), "1 row(s) · tap to fill");
}

TEST_F(MobileFormRules, ARoleWithoutSyncRightsCannotQueue)
{
    role = QStringLiteral("viewer");
    SnackRecorder snacks;
    auto s = loaded();
    // The receipt is complete, its one bill of 100 covering the line, so only the role can stop
    // it.
    receiptWithBills(*s, "100", nullptr);
    s->submit();
    EXPECT_TRUE(waitUntil([&] { return !s->submitting(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(snacks.saw("error: Viewer cannot queue vouchers in this account."))
        << snacks.shown.join('|').toStdString();
    // The refusal comes before the queue is called at all, so not even an attempt is recorded.
    EXPECT_TRUE(attempts.isEmpty());

    // Now there is no membership, so there is no role to name in the message. The same form is
    // submitted again, which shows that the role is not fixed at the load.
    role.clear();
    s->submit();
    EXPECT_TRUE(waitUntil([&] { return !s->submitting(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(snacks.saw("error: This role cannot queue vouchers in this account.") ||
                snacks.saw("error: this role cannot queue vouchers in this account."))
        << snacks.shown.join('|').toStdString();
}

} // namespace

} // namespace zuvo::test::mobile_form

namespace zuvo::test::mobile_form {

namespace {

// The lines keep at least two; each one's remove button follows the count, and a line added by the
// user starts open.
TEST_F(MobileFormRules, TheLinesModelFollowsAddsRemovesAndToggles)
{
    auto s = loaded();
    MobileFormLinesModel *lines = s->entries()->lines();
    QAbstractItemModelTester tester(lines, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester stock(s->stockSheet()->shown(),
                                   QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Reads one cell afresh at each call; within this test the name hides the fixture's own role
    // field.
    const auto role = [&](int row, int r) { return lines->data(lines->index(row), r); };
    ASSERT_EQ(lines->rowCount(), 2);
    EXPECT_FALSE(role(0, MobileFormLinesModel::RemovableRole).toBool());
    EXPECT_FALSE(role(0, MobileFormLinesModel::OpenRole).toBool());
    EXPECT_EQ(role(0, MobileFormLinesModel::LedgerNameRole), "Tap to pick ledger");
    EXPECT_EQ(role(0, MobileFormLinesModel::AmountLabelRole), "No amount");
    s->entries()->addLine(true);
    // The third line makes the first one removable too, so the model has to refresh rows other
    // than the one added.
    EXPECT_TRUE(role(0, MobileFormLinesModel::RemovableRole).toBool());
    EXPECT_TRUE(role(2, MobileFormLinesModel::OpenRole).toBool());
    EXPECT_EQ(s->entries()->setAmount(2, "12.345"), "12.34");
    // A trailing point is kept as typed, so the user can go on to the decimals, while the label
    // already reads it as 12.00.
    EXPECT_EQ(s->entries()->setAmount(1, "12."), "12.");
    EXPECT_EQ(role(1, MobileFormLinesModel::AmountLabelRole), "₹12.00");
    s->entries()->setAmount(1, "1234567.5");
    EXPECT_EQ(role(1, MobileFormLinesModel::AmountLabelRole), "₹12,34,567.50"); // lakh grouping
    s->entries()->removeLine(0);
    EXPECT_EQ(lines->rowCount(), 2);
    EXPECT_FALSE(role(0, MobileFormLinesModel::RemovableRole).toBool());
    // With two lines left the call does nothing; the rule holds in the state itself and not only
    // in the hidden button.
    s->entries()->removeLine(0);
    EXPECT_EQ(lines->rowCount(), 2);
    // After the first removal the old second line is on top. It had been closed from the start, so
    // one toggle opens it.
    s->entries()->toggleLine(0);
    EXPECT_TRUE(role(0, MobileFormLinesModel::OpenRole).toBool());

    s->invoice()->openStockSheet(0);
    s->stockSheet()->filter("zzz");
    EXPECT_TRUE(s->stockSheet()->empty());
    // An empty filter brings back both items, Soap and Loose Rice, after a search that found
    // nothing.
    s->stockSheet()->filter("");
    EXPECT_EQ(s->stockSheet()->shown()->rowCount(), 2);
}

} // namespace

} // namespace zuvo::test::mobile_form
