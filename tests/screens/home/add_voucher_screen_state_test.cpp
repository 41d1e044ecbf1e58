// The desktop voucher form's state without a window, over the small masters fixture and a
// recording post: a new form, loading and retry, the footer and panel, the ledger lines with their
// suggestions and bills, the invoice's ledger entry area, and what a post leaves behind.

#include "screens/home/add_voucher_screen_state.h"
#include "services/voucher_entry/voucher_master_rows.h"
#include "support/build_paths.h"
#include "support/snack_recorder.h"
#include "utils/wait_for.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QCoroTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test::add_voucher_state {

using namespace zuvo::voucher_entry;
using State = zuvo::AddVoucherScreenState;

namespace {

// Drives the voucher form's state through replaced ports, so that no company store, masters
// service or Tally is needed. A test may first change the JSON reply or the hold and fail flags,
// then builds a state, whose load starts on construction, and waits for it to end before acting on
// the form. Results are read from the draft, the list models and the display texts. Posting hands
// the draft to a port that records it in "sent" and answers with "outcome", which a test sets
// beforehand. The fixture reader throws when its file cannot be opened, so a missing fixture stops
// the test instead of looking like a company without masters.
Json fixtureReply(const char *file)
{
    QFile f(test::fixturesDir() + QStringLiteral("/voucher_entry/") + QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("no fixture ") + file);
    return json::parse(f.readAll());
}

class AddVoucherScreenState : public ::testing::Test
{
protected:
    // The ports are set for the class, not for one object, so they must be in place before a test
    // builds a state. The loading and posting lambdas keep a pointer to this fixture and see
    // changes a test makes to its fields later.
    void SetUp() override
    {
        reply = fixtureReply("masters.json");
        State::Ports ports;
        ports.masters.selectedCompanyGuid = []() -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("co-1");
        };
        ports.masters.fetchMasters = [this](QString) -> QCoro::Task<VoucherMasters> {
            // Counted when a load starts, so a load that is held, fails or outlives its screen is
            // included.
            ++loads;
            // The flag is read again every 5 ms, so a test lets the load go on just by clearing
            // it. The failure flag is read only after that.
            while (holdLoad)
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            if (failLoad)
                throw std::runtime_error("connection refused");
            // The reply is parsed at this point and not in SetUp, which is why tests can edit the
            // JSON before building the state.
            co_return VoucherMasters::fromJson(reply);
        };
        // With no local company row, the company details a test sees come from the masters reply.
        ports.masters.localCompany = [](QString) -> QCoro::Task<std::optional<SqlRow>> {
            co_return std::nullopt;
        };
        // The masters and the policy are ignored and nothing is validated here. The draft arrives
        // by value, so the stored one keeps its content when the form is reset later.
        ports.post = [this](FormDraft draft, VoucherMasterSet,
                            VoucherEntryPolicy) -> QCoro::Task<PostOutcome> {
            sent.append(draft);
            co_return outcome;
        };
        State::setPortsForTest(ports);
    }
    // Takes the ports away again, since their lambdas would otherwise point to a destroyed
    // fixture.
    void TearDown() override { State::setPortsForTest(std::nullopt); }

    // Returns once loading has ended, whether it succeeded or failed; the failure test depends on
    // that.
    std::unique_ptr<State> loaded()
    {
        auto s = std::make_unique<State>();
        waitUntilLoaded(*s);
        return s;
    }
    static void waitUntilLoaded(State &s)
    {
        // Waiting this way keeps the event loop running, which the load's coroutine needs in order
        // to continue. After five seconds a failure is recorded but the test goes on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !s.loading(); }, 5000));
    }
    // A missing type is recorded as a failure here and gives -1, so callers can pass the result
    // straight on. An ASSERT is not possible in a function that returns a value.
    static int typeRow(State &s, const QString &name)
    {
        for (int i = 0; i < s.voucherTypes()->rowCount(); ++i)
            if (s.voucherTypes()->data(s.voucherTypes()->index(i), VoucherTypeRowsModel::NameRole) == name)
                return i;
        ADD_FAILURE() << "no voucher type " << name.toStdString();
        return -1;
    }
    // Searches only the suggestions listed at the moment, so suggestLedgers has to be called
    // first. A miss gives -1 without a failure, because one test checks that a ledger is absent.
    static int suggestionRow(State &s, const QString &name)
    {
        for (int i = 0; i < s.suggestions()->rowCount(); ++i)
            if (s.suggestions()->data(s.suggestions()->index(i), VoucherLedgerMatchesModel::NameRole) == name)
                return i;
        return -1;
    }
    // Goes the way a user does: search by name, then choose the row found. The ASSERT leaves only
    // this helper, so after a miss the calling test continues with no ledger chosen.
    static void chooseLedger(State &s, int line, const QString &name)
    {
        s.suggestLedgers(line, name);
        const int row = suggestionRow(s, name);
        ASSERT_GE(row, 0) << name.toStdString();
        s.chooseEntryLedger(line, row);
    }

    Json reply;
    int loads = 0;
    bool holdLoad = false;
    bool failLoad = false;
    QList<FormDraft> sent;
    PostOutcome outcome;
};

TEST_F(AddVoucherScreenState, ANewFormIsAnAccountingVoucherWithTwoLinesAndAFreshRemoteId)
{
    auto s = loaded();
    const FormDraft &d = s->draft();
    ASSERT_EQ(d.entries.size(), 2);
    EXPECT_TRUE(d.entries[0].isDebit);
    EXPECT_FALSE(d.entries[1].isDebit);
    EXPECT_EQ(d.itemLines.size(), 1);
    EXPECT_FALSE(d.itemLines[0].hasStockItem());
    EXPECT_FALSE(s->inventoryMode());
    EXPECT_EQ(s->title(), "Add Voucher");
    EXPECT_TRUE(QUuid::fromString(d.remoteId).version() == QUuid::Random) << d.remoteId.toStdString();
    // A second state is built just to show that the remote id is made anew for each form.
    EXPECT_NE(State().draft().remoteId, d.remoteId);
    EXPECT_TRUE(s->isIntraState()); // no place of supply
    EXPECT_EQ(s->companyName(), "Sharma Traders");
    EXPECT_EQ(s->postButtonText(), "Post to Tally");
}

TEST_F(AddVoucherScreenState, AFailedLoadShowsTheSentenceAndRetryShowsTheSpinnerAgain)
{
    failLoad = true;
    auto s = loaded();
    EXPECT_TRUE(s->hasError());
    EXPECT_FALSE(s->error().isEmpty());
    failLoad = false;
    // The hold is set before retrying, so that the loading state lasts long enough to be seen
    // along with the cleared error.
    holdLoad = true;
    s->retry();
    EXPECT_TRUE(s->loading());
    EXPECT_FALSE(s->hasError());
    holdLoad = false;
    waitUntilLoaded(*s);
    EXPECT_FALSE(s->hasError());
    // One load from construction and one from the retry.
    EXPECT_EQ(loads, 2);
    EXPECT_GT(s->voucherTypeCount(), 0);
}

TEST_F(AddVoucherScreenState, AScreenClosedWhileLoadingDropsTheResult)
{
    holdLoad = true;
    // The pointer clears itself when the object is deleted, which is how the test can ask about it
    // afterwards.
    QPointer<State> s = new State();
    delete s.data();
    holdLoad = false;
    // The held load looks at its flag every 5 ms, so this wait gives it time to wake up and
    // finish.
    QTest::qWait(50); // the load ends after its screen is gone and touches nothing
    EXPECT_TRUE(s.isNull());
    EXPECT_EQ(loads, 1);
}

// The amounts typed on the debit line and the credit line, and what the form should make of them.
// The difference is debit minus credit, so 999.99 against 1000 gives -0.01.
struct BalanceCase
{
    const char *dr;
    const char *cr;
    bool balanced;
    const char *diff;
};

// Adds the case parameter to the fixture, so each case runs with its own SetUp, ports and state.
class AddVoucherScreenStateBalance : public AddVoucherScreenState,
                                     public ::testing::WithParamInterface<BalanceCase>
{
};

TEST_P(AddVoucherScreenStateBalance, TheButtonAndWarningFollowHalfAPaisa)
{
    const BalanceCase c = GetParam();
    auto s = loaded();
    // Typed amounts are cut to two decimals, not rounded: 12.345 becomes 12.34 and so balances
    // with 12.34. An empty amount counts as nought.
    s->setEntryAmount(0, QString::fromLatin1(c.dr));
    s->setEntryAmount(1, QString::fromLatin1(c.cr));
    EXPECT_EQ(s->balanced(), c.balanced);
    // No ledger has been chosen on either line, so being open for posting follows the balance
    // alone here.
    EXPECT_EQ(s->canPost(), c.balanced);
    EXPECT_EQ(s->diffText(), c.diff);
    EXPECT_EQ(s->panelWarning().isEmpty(), c.balanced);
    if (!c.balanced)
        EXPECT_EQ(s->panelWarning(), "Debit and credit must match before posting.");
}

// The amount fields keep two decimals, so 0.004 apart is reached through the line totals of three
// lines: 0.005 + 0.005 on one side could not be typed either; the engine's rule is what is checked.
INSTANTIATE_TEST_SUITE_P(Cases, AddVoucherScreenStateBalance,
                         ::testing::Values(BalanceCase{"", "", true, "0.00"},
                                           BalanceCase{"1000", "1000", true, "0.00"},
                                           BalanceCase{"1000.01", "1000", false, "0.01"},
                                           BalanceCase{"999.99", "1000", false, "-0.01"},
                                           BalanceCase{"12.345", "12.34", true, "0.00"}));

TEST_F(AddVoucherScreenState, ADifferenceBelowHalfAPaisaKeepsPostingOpen)
{
    auto s = loaded();
    // Four thousandths apart: what the amounts of another screen (a prompt fill) may hold.
    auto &entries = const_cast<FormDraft &>(s->draft()).entries;
    entries[0].amountText = QStringLiteral("100.004");
    entries[1].amountText = QStringLiteral("100");
    EXPECT_TRUE(s->balanced());
    EXPECT_TRUE(s->canPost());
    // The difference of 0.004 lies below 0.005, so it counts as balanced and prints as nought.
    EXPECT_EQ(s->diffText(), "0.00");
    EXPECT_TRUE(s->panelWarning().isEmpty());
}

TEST_F(AddVoucherScreenState, TheEmptyCompanyPanelSaysSoAndTheFormStaysUsable)
{
    // The lists are emptied before the state is built, as the load reads this reply.
    reply["voucher_types"] = Json::array();
    reply["godowns"] = Json::array();
    auto s = loaded();
    // The tester watches the model and checks its row counts and change signals for consistency.
    // In fatal mode the first breach ends the whole test program.
    QAbstractItemModelTester tester(s->voucherTypes(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_FALSE(s->hasError());
    EXPECT_EQ(s->voucherTypeCount(), 0);
    EXPECT_EQ(s->primaryTypeText(), "Voucher");
    EXPECT_EQ(s->selectedTypeText(), "Pick voucher type");
    EXPECT_EQ(s->godownText(), "No godowns synced");
    // A third line can still be added although there is no voucher type to pick.
    s->addEntry(true);
    EXPECT_EQ(s->entries()->rowCount(), 3);
}

TEST_F(AddVoucherScreenState, ThePanelSortsByPrimaryTypeThenNameAndMarksTheChoice)
{
    auto s = loaded();
    VoucherTypeRowsModel *m = s->voucherTypes();
    QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Comparing neighbours is enough to prove the order of the whole list. Within one primary
    // type, equal names are allowed.
    for (int i = 1; i < m->rowCount(); ++i) {
        const VoucherTypeRow &a = *m->at(i - 1), &b = *m->at(i);
        EXPECT_TRUE(a.primaryType < b.primaryType || (a.primaryType == b.primaryType && a.name <= b.name))
            << a.name.toStdString() << " before " << b.name.toStdString();
    }
    const int receipt = typeRow(*s, QStringLiteral("Cash Receipt"));
    // The subtitle puts the primary type in front here, while the type named Sales, checked at the
    // end, shows "Automatic" alone.
    EXPECT_EQ(m->data(m->index(receipt), VoucherTypeRowsModel::SubtitleRole), "Receipt - Manual");
    s->selectVoucherType(receipt);
    EXPECT_TRUE(m->data(m->index(receipt), VoucherTypeRowsModel::SelectedRole).toBool());
    EXPECT_EQ(s->selectedTypeText(), "Cash Receipt");
    EXPECT_EQ(s->primaryTypeText(), "Receipt");
    const int sales = typeRow(*s, QStringLiteral("Sales"));
    EXPECT_EQ(m->data(m->index(sales), VoucherTypeRowsModel::SubtitleRole), "Automatic");
}

TEST_F(AddVoucherScreenState, ChoosingAPurchaseTypeAfterASalesTypeKeepsTheSalesLedger)
{
    auto s = loaded();
    s->selectVoucherType(typeRow(*s, QStringLiteral("GST Sales Invoice")));
    ASSERT_TRUE(s->inventoryMode());
    EXPECT_EQ(s->title(), "Sales Invoice");
    EXPECT_EQ(s->postButtonText(), "Post invoice to Tally");
    const QString salesLedger = s->accountLedgerName();
    // Two empty names would also be equal, so the ledger must be known to be filled in before the
    // type changes.
    ASSERT_FALSE(salesLedger.isEmpty());
    s->selectVoucherType(typeRow(*s, QStringLiteral("Import Bill")));
    // The title and the label follow the new type at once, while the ledger already filled in is
    // left as it was.
    EXPECT_EQ(s->title(), "Purchase Invoice");
    EXPECT_EQ(s->accountLedgerLabel(), "Purchase ledger");
    EXPECT_EQ(s->accountLedgerName(), salesLedger);
    // An invoice posts whatever its totals; its new empty line has no godown.
    EXPECT_TRUE(s->canPost());
    EXPECT_EQ(s->panelWarning(), "Select godown on stock lines where required.");
}

TEST_F(AddVoucherScreenState, RemovesOpenOnlyFromThreeLinesAndLabelsFollowThePosition)
{
    auto s = loaded();
    VoucherEntryLinesModel *m = s->entries();
    QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Reads the model afresh at each call, so the same helper serves before and after lines are
    // added or removed.
    auto role = [m](int row, int r) { return m->data(m->index(row), r); };
    EXPECT_EQ(role(0, VoucherEntryLinesModel::LabelRole), "L1");
    EXPECT_EQ(role(0, VoucherEntryLinesModel::SideRole), "DR");
    EXPECT_EQ(role(1, VoucherEntryLinesModel::LabelRole), "L2");
    EXPECT_EQ(role(1, VoucherEntryLinesModel::SideRole), "CR");
    EXPECT_FALSE(role(0, VoucherEntryLinesModel::RemovableRole).toBool());
    // With two lines a removal is ignored, so the form never drops below a pair.
    s->removeEntry(0);
    EXPECT_EQ(m->rowCount(), 2);
    s->addEntry(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(role(i, VoucherEntryLinesModel::RemovableRole).toBool());
    // The amount marks the third line so that it can be followed. When the first line goes, the
    // old credit line moves up and becomes L1 but keeps its side, and the marked amount is found
    // at row 1.
    s->setEntryAmount(2, QStringLiteral("5"));
    s->removeEntry(0);
    EXPECT_EQ(role(0, VoucherEntryLinesModel::LabelRole), "L1");
    EXPECT_EQ(role(0, VoucherEntryLinesModel::SideRole), "CR");
    EXPECT_EQ(role(1, VoucherEntryLinesModel::AmountTextRole), "5");
    EXPECT_FALSE(role(0, VoucherEntryLinesModel::RemovableRole).toBool());
}

TEST_F(AddVoucherScreenState, AmountsKeepTheirLeadingNumberWithTwoDecimals)
{
    auto s = loaded();
    s->setEntryAmount(0, QStringLiteral("12.3456"));
    EXPECT_EQ(s->draft().entries[0].amountText, "12.34");
    // Reading stops at the first character that cannot belong to the number. The comma is not
    // taken as a thousands separator, so "1,000" gives 1.
    s->setEntryAmount(0, QStringLiteral("1,000"));
    EXPECT_EQ(s->draft().entries[0].amountText, "1");
    EXPECT_EQ(s->drTotalText(), "1.00");
}

TEST_F(AddVoucherScreenState, BlankSuggestionsListTheFirstFiftyAllowedLedgersInMasterOrder)
{
    // Sixty more ledgers under one group; the fixture's own come first.
    Json &ledgers = reply["ledgers"];
    // Sixty extra ledgers are enough to pass the limit of fifty, so the list has to be cut off.
    for (int i = 0; i < 60; ++i)
        ledgers.push_back({{"ledger_guid", "l-x" + std::to_string(i)},
                           {"name", "Expense " + std::to_string(i)},
                           {"parent", "Indirect Expenses"},
                           {"parent_guid", "g-indirect"}});
    auto s = loaded();
    QAbstractItemModelTester tester(s->suggestions(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Text made only of blanks counts as no search at all.
    s->suggestLedgers(0, QStringLiteral("   "));
    ASSERT_EQ(s->suggestions()->rowCount(), State::kSuggestionLimit);
    // The expected list is worked out separately: the same reply goes through the loader, the same
    // rules filter it, and the guids are compared place by place.
    const VoucherLedgerRules rules(s->draft(), VoucherEntryPolicy::desktopForm());
    int expected = 0;
    // The small lambda returns a copy of the list, which lives as long as the loop. Without it the
    // loop could refer into a build result that is destroyed before the first pass.
    for (const LedgerRow &l : [](const QList<LedgerRow> &all) { return all; }(
                                  VoucherMastersLoader::build(VoucherMasters::fromJson(reply), std::nullopt,
                                                              VoucherEntryPolicy::desktopForm())
                                      .rows.ledgers)) {
        if (expected == State::kSuggestionLimit)
            break;
        if (!rules.isGenericLedgerAllowedForEntry(l, true))
            continue;
        EXPECT_EQ(s->suggestions()->at(expected)->ledgerGuid, l.ledgerGuid) << expected;
        ++expected;
    }
    // Typed text matches the name, the parent or the root group.
    s->suggestLedgers(0, QStringLiteral(" Branch B "));
    ASSERT_EQ(s->suggestions()->rowCount(), 1);
    EXPECT_EQ(s->suggestions()->at(0)->name, "HDFC Bank");
}

TEST_F(AddVoucherScreenState, SuggestionsFollowTheTypesSideRule)
{
    auto s = loaded();
    s->selectVoucherType(typeRow(*s, QStringLiteral("Cash Receipt")));
    // A receipt's debit side takes cash or bank only.
    s->suggestLedgers(0, QString());
    // The rules are made from the draft, so the type has to be selected before this line.
    const VoucherLedgerRules rules(s->draft(), VoucherEntryPolicy::desktopForm());
    // An empty list would pass the loop below without checking a single ledger.
    ASSERT_GT(s->suggestions()->rowCount(), 0);
    for (int i = 0; i < s->suggestions()->rowCount(); ++i)
        EXPECT_TRUE(rules.isCashOrBankLedger(*s->suggestions()->at(i)))
            << s->suggestions()->at(i)->name.toStdString();
    EXPECT_GE(suggestionRow(*s, QStringLiteral("Cash")), 0);
    EXPECT_LT(suggestionRow(*s, QStringLiteral("Asha Stores")), 0);
}

TEST_F(AddVoucherScreenState, TypingOverAChosenLedgerDropsTheChoiceByExactComparison)
{
    auto s = loaded();
    chooseLedger(*s, 0, QStringLiteral("Cash"));
    EXPECT_EQ(s->draft().entries[0].ledgerGuid, "l-cash");
    s->typeEntryLedger(0, QStringLiteral("Cash"));
    EXPECT_EQ(s->draft().entries[0].ledgerGuid, "l-cash");
    // A change of case alone is enough to lose the link to the ledger. The typed text stays as the
    // line's ledger name, but the guid is cleared.
    s->typeEntryLedger(0, QStringLiteral("cash"));
    EXPECT_TRUE(s->draft().entries[0].ledgerGuid.isEmpty());
    EXPECT_EQ(s->draft().entries[0].ledgerName, "cash");
}

TEST_F(AddVoucherScreenState, TheBillDialogAllocatesTheLineAndEditsItsBillsInPlace)
{
    auto s = loaded();
    chooseLedger(*s, 0, QStringLiteral("Asha Stores"));
    VoucherEntryLinesModel *lines = s->entries();
    EXPECT_TRUE(lines->data(lines->index(0), VoucherEntryLinesModel::BillWiseRole).toBool());
    s->setEntryAmount(0, QStringLiteral("1000"));
    s->openBills(0);
    QAbstractItemModelTester tester(s->bills(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(s->billDialogTitle(), "Bill allocations — Asha Stores");
    EXPECT_EQ(s->billLineText(), "Line: 1000.00");
    // A new bill takes what is still open on the line: the first gets the full 1000.00, and the
    // second, with nothing left, starts blank.
    s->addBill();
    ASSERT_EQ(s->bills()->rowCount(), 1);
    EXPECT_EQ(s->draft().entries[0].bills[0].billType, "New Ref");
    EXPECT_EQ(s->draft().entries[0].bills[0].amountText, "1000.00");
    EXPECT_EQ(s->billRemainingText(), "Remaining: 0.00");
    EXPECT_TRUE(s->billRemainingSettled());
    s->addBill();
    EXPECT_EQ(s->draft().entries[0].bills[1].amountText, "");
    s->setBillAmount(0, QStringLiteral("700"));
    s->setBillAmount(1, QStringLiteral("400"));
    // 1000 less 700 and 400 leaves -100. Bills may exceed the line's amount; the dialog then shows
    // a negative remainder and does not count as settled.
    EXPECT_EQ(s->billRemainingText(), "Remaining: -100.00");
    EXPECT_FALSE(s->billRemainingSettled());
    EXPECT_EQ(lines->data(lines->index(0), VoucherEntryLinesModel::BillsTextRole), "Bills (2)");
    // Removing and closing without "Done" keeps the removal: the bills are the line's own.
    s->removeBill(1);
    EXPECT_EQ(s->draft().entries[0].bills.size(), 1);
    EXPECT_EQ(lines->data(lines->index(0), VoucherEntryLinesModel::BillsTextRole), "Bills (1)");
    // A line whose ledger is no longer bill-wise shows no Bills button; its bills stay.
    s->typeEntryLedger(0, QStringLiteral("Asha"));
    EXPECT_FALSE(lines->data(lines->index(0), VoucherEntryLinesModel::BillWiseRole).toBool());
    EXPECT_EQ(s->draft().entries[0].bills.size(), 1);
}

TEST_F(AddVoucherScreenState, AnEmptyLineAmountOpensTheDialogAtNought)
{
    auto s = loaded();
    chooseLedger(*s, 0, QStringLiteral("Asha Stores"));
    s->openBills(0);
    EXPECT_EQ(s->billLineText(), "Line: 0.00");
    // With no amount on the line nothing is left to allocate, so the new bill starts blank instead
    // of at 0.00.
    s->addBill();
    EXPECT_EQ(s->draft().entries[0].bills[0].amountText, "");
    EXPECT_EQ(s->billDialogTitle(), "Bill allocations — Asha Stores");
    // The second line has no ledger yet, so the title falls back to the word "Ledger".
    s->openBills(1);
    EXPECT_EQ(s->billDialogTitle(), "Bill allocations — Ledger");
}

TEST_F(AddVoucherScreenState, TheInvoicePartyBringsItsBillReferenceAndPlaceOfSupply)
{
    auto s = loaded();
    s->selectVoucherType(typeRow(*s, QStringLiteral("GST Sales Invoice")));
    s->openLedgerSheet(QStringLiteral("party"));
    EXPECT_EQ(s->sheetTitle(), "Party A/c name");
    QAbstractItemModelTester tester(s->sheetMatches(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The invoice type is already selected at this point, so these rules match those the sheet
    // should follow.
    const VoucherLedgerRules rules(s->draft(), VoucherEntryPolicy::desktopForm());
    for (int i = 0; i < s->sheetMatches()->rowCount(); ++i)
        EXPECT_TRUE(rules.isInvoicePartyLedger(*s->sheetMatches()->at(i)));
    // The search ignores case, so one ledger is found for both spellings used in this test.
    s->searchSheet(QStringLiteral("ASHA"));
    ASSERT_EQ(s->sheetMatches()->rowCount(), 1);
    s->searchSheet(QStringLiteral(" asha")); // blanks count in the sheet
    EXPECT_EQ(s->sheetMatches()->rowCount(), 0);
    s->searchSheet(QStringLiteral("asha"));
    s->pickSheetLedger(0);
    EXPECT_EQ(s->partyLedgerName(), "Asha Stores");
    ASSERT_TRUE(s->partyBillWise());
    // Until a voucher number is given, the bill reference is the first eight characters of the
    // remote id in capitals: an id starting 3f2a9c1e gives 3F2A9C1E.
    const QString defaultName = s->draft().remoteId.left(8).toUpper();
    EXPECT_EQ(s->billRefName(), defaultName);
    EXPECT_FALSE(s->billRefNameEdited());
    // A reference nobody has edited follows the voucher number. Once edited it stays put, and a
    // reset makes it follow again, taking the number as it is then, INV-8.
    s->setVoucherNo(QStringLiteral("INV-7"));
    EXPECT_EQ(s->billRefName(), "INV-7");
    s->setBillRefName(QStringLiteral("INV-7A"));
    EXPECT_TRUE(s->billRefNameEdited());
    s->setVoucherNo(QStringLiteral("INV-8"));
    EXPECT_EQ(s->billRefName(), "INV-7A");
    s->resetBillRefName();
    EXPECT_EQ(s->billRefName(), "INV-8");
    EXPECT_FALSE(s->billRefNameEdited());
    s->setBillRefType(QStringLiteral("Agst Ref"));
    EXPECT_EQ(s->billRefType(), "Agst Ref");
    // An unknown type is ignored and the last accepted one stays.
    s->setBillRefType(QStringLiteral("Whatever"));
    EXPECT_EQ(s->billRefType(), "Agst Ref");
}

TEST_F(AddVoucherScreenState, APlaceOfSupplyOutsideTheListIsOfferedLast)
{
    auto s = loaded();
    EXPECT_EQ(s->placeOfSupplyOptions().size(), 36);
    // The misspelt name matches no state in the list. It is kept and offered all the same, and the
    // supply counts as inter-state.
    s->setPlaceOfSupply(QStringLiteral("Maharastra"));
    EXPECT_EQ(s->placeOfSupplyOptions().last(), "Maharastra");
    EXPECT_FALSE(s->isIntraState());
    // Blanks and case make no difference when the place of supply is compared with the company's
    // own state.
    s->setPlaceOfSupply(QStringLiteral(" maharashtra "));
    EXPECT_TRUE(s->isIntraState());
}

TEST_F(AddVoucherScreenState, APostedVoucherLeavesAFreshFormOfTheSameType)
{
    // The recorder is set up before posting, so that the message shown at the end is caught.
    test::SnackRecorder snacks;
    auto s = loaded();
    s->selectVoucherType(typeRow(*s, QStringLiteral("Cash Receipt")));
    chooseLedger(*s, 0, QStringLiteral("Cash"));
    s->setEntryAmount(0, QStringLiteral("250"));
    s->setNarration(QStringLiteral("counter sale"));
    const QString firstId = s->draft().remoteId;
    // The outcome has to be complete before post is called, as the port returns whatever it finds
    // in this field.
    outcome.kind = PostOutcome::Kind::Posted;
    outcome.message = QStringLiteral("Posted to Tally. Voucher ID: 42");
    outcome.result = voucher_writer::TallyWriteResult{true, QStringLiteral("42"), std::nullopt, {}, {}};
    s->post();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s->posting(); }, 5000));
    ASSERT_EQ(sent.size(), 1);
    // The recorded draft is still the old one, although the form itself has been replaced by now.
    // This shows that the reset did not touch what was sent.
    EXPECT_EQ(sent[0].remoteId, firstId);
    EXPECT_EQ(sent[0].entries[0].amountText, "250");
    EXPECT_EQ(sent[0].narration, "counter sale");
    EXPECT_TRUE(snacks.saw(QStringLiteral("success: Posted to Tally. Voucher ID: 42")));
    EXPECT_EQ(s->selectedTypeText(), "Cash Receipt");
    // The next voucher needs an id of its own, or it would share one with the voucher just posted.
    EXPECT_NE(s->draft().remoteId, firstId);
    EXPECT_EQ(s->draft().entries.size(), 2);
    EXPECT_TRUE(s->draft().entries[0].ledgerGuid.isEmpty());
    EXPECT_TRUE(s->narration().isEmpty());
    EXPECT_FALSE(s->hasRejection());
}

TEST_F(AddVoucherScreenState, ARejectedVoucherStaysWithTallysAnswerAndTheRequest)
{
    test::SnackRecorder snacks;
    auto s = loaded();
    chooseLedger(*s, 0, QStringLiteral("Cash"));
    s->setEntryAmount(0, QStringLiteral("250"));
    const QString id = s->draft().remoteId;
    outcome.kind = PostOutcome::Kind::Rejected;
    outcome.message = QStringLiteral("Network error: connection refused");
    // The result carries a request but no response, which the form shows as "(empty)" instead of
    // leaving the block blank.
    outcome.result = voucher_writer::TallyWriteResult{false, std::nullopt, outcome.message,
                                                      QStringLiteral("<ENVELOPE/>"), std::nullopt};
    s->post();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s->posting(); }, 5000));
    EXPECT_TRUE(snacks.saw(QStringLiteral("error: Network error: connection refused")));
    EXPECT_TRUE(s->hasRejection());
    EXPECT_EQ(s->rejectionMessage(), "Network error: connection refused");
    EXPECT_EQ(s->responseText(), "(empty)");
    EXPECT_EQ(s->requestText(), "<ENVELOPE/>");
    // The form keeps its remote id, so another attempt goes out under the same id as the rejected
    // one.
    EXPECT_EQ(s->draft().remoteId, id);
    EXPECT_EQ(s->draft().entries[0].ledgerGuid, "l-cash");
    EXPECT_EQ(s->draft().entries[0].amountText, "250");
    s->copyText(s->requestText());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "<ENVELOPE/>");
    EXPECT_TRUE(snacks.saw(QStringLiteral("plain: Copied to clipboard")));
    // A refused post sends nothing new and keeps the block until a later result.
    outcome =
        PostOutcome{PostOutcome::Kind::Refused, QStringLiteral("Select ledger on line 2."), std::nullopt};
    // This outcome has no result in it, so there is nothing to take the place of the earlier
    // rejection. Only the new message is shown.
    s->post();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s->posting(); }, 5000));
    EXPECT_TRUE(s->hasRejection());
    EXPECT_TRUE(snacks.saw(QStringLiteral("error: Select ledger on line 2.")));
}

} // namespace

} // namespace zuvo::test::add_voucher_state
