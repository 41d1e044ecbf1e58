// The desktop voucher form's state without a window, over the small masters fixture and a
// recording post: a new form, loading and retry, the footer and panel, the ledger lines with their
// suggestions and bills, the invoice's ledger entry area, and what a post leaves behind.

#include "screens/vouchers/add_voucher_screen_state.h"
#include "services/voucher_entry/voucher_master_rows.h"
#include "support/build_paths.h"
#include "support/fake_clock.h"
#include "support/posted_events.h"
#include "support/snack_recorder.h"
#include "support/wait_until.h"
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

// Throws when the file can't be opened, so a wrong name shows up as "no fixture x" and not as a
// parse error on empty bytes.
Json fixtureReply(const char *file)
{
    QFile f(test::fixturesDir() + QStringLiteral("/voucher_entry/") + QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("no fixture ") + file);
    return json::parse(f.readAll());
}

// Replaces the form's outside calls with lambdas that read this fixture's fields. A State starts
// loading in its constructor, so a test sets the flags and edits `reply` before it builds one.
// `outcome` is read later, when a post runs, and can be set after loading.
class AddVoucherScreenState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reply = fixtureReply("masters.json");
        State::Ports ports;
        ports.masters.selectedCompanyGuid = []() -> QCoro::Task<std::optional<QString>> {
            co_return QStringLiteral("co-1");
        };
        // With holdLoad false this coroutine runs to its end without suspending, so a test that
        // wants to see the loading state must set holdLoad first. The lambda reaches the fixture
        // through its captured `this`, so a held load has to end while the fixture still exists.
        ports.masters.fetchMasters = [this](QString) -> QCoro::Task<VoucherMasters> {
            ++loads;
            // Counts the load's end whether it completes or its frame goes with the screen.
            struct Ended
            {
                // A reference to the fixture's counter, not a copy: the destructor also runs on a
                // throw or when a suspended frame is destroyed, and the count must outlive the
                // frame.
                int &ends;
                ~Ended() { ++ends; }
            } ended{loadEnds};
            // Polls the flag every 5 ms, and the sleep hands control back to the event loop. That
            // lets a test look at the form, or delete it, in the middle of a load.
            while (holdLoad)
                co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            // Checked after the hold, so a held load can still be turned into a failing one before
            // it is let go.
            if (failLoad)
                throw std::runtime_error("connection refused");
            // Built from `reply` afresh at each load, so a change a test makes to the JSON reaches
            // the form on the next load or retry.
            co_return VoucherMasters::fromJson(reply);
        };
        // No local company row is found, so the form has to manage with what the masters reply
        // holds.
        ports.masters.localCompany = [](QString) -> QCoro::Task<std::optional<SqlRow>> {
            co_return std::nullopt;
        };
        // Keeps a copy of the draft as it was when posted, since the form may replace its own
        // draft afterwards, and answers with whatever `outcome` holds at that moment. The master
        // set and the policy are ignored.
        ports.post = [this](FormDraft draft, VoucherMasterSet,
                            VoucherEntryPolicy) -> QCoro::Task<PostOutcome> {
            sent.append(draft);
            co_return outcome;
        };
        // The ports are static to State and not handed to one object, so they have to be in place
        // before the first State of the test is built.
        State::setPortsForTest(ports);
    }
    // The lambdas hold this fixture's address. Clearing the ports keeps a State built in a later
    // test from calling into a fixture that is gone.
    void TearDown() override { State::setPortsForTest(std::nullopt); }

    // Returns once loading has ended, which may be in an error: the failed load test uses it with
    // failLoad set. Tests that need the middle of a load build the State themselves.
    std::unique_ptr<State> loaded()
    {
        auto s = std::make_unique<State>();
        waitUntilLoaded(*s);
        return s;
    }
    // A timeout is recorded with EXPECT, so the calling test carries on with a form that is still
    // loading, and its later checks may fail as a result.
    static void waitUntilLoaded(State &s)
    {
        EXPECT_TRUE(waitUntil([&] { return !s.loading(); }, std::chrono::seconds(30)));
    }
    // Looks a type up by its exact name because the panel sorts its rows, so a row number written
    // into a test would shift with the fixture. A missing name is a test failure as well as -1.
    static int typeRow(State &s, const QString &name)
    {
        for (int i = 0; i < s.types()->voucherTypes()->rowCount(); ++i)
            if (s.types()->voucherTypes()->data(s.types()->voucherTypes()->index(i),
                                                VoucherTypeRowsModel::NameRole) == name)
                return i;
        ADD_FAILURE() << "no voucher type " << name.toStdString();
        return -1;
    }
    // Searches the suggestions as they stand, so suggestLedgers must have run for the line in
    // question. Unlike typeRow it reports no failure, because absence is the expected answer in
    // some tests.
    static int suggestionRow(State &s, const QString &name)
    {
        for (int i = 0; i < s.lines()->suggestions()->rowCount(); ++i)
            if (s.lines()->suggestions()->data(s.lines()->suggestions()->index(i),
                                               VoucherLedgerMatchesModel::NameRole) == name)
                return i;
        return -1;
    }
    // Goes the way a user does: type, then pick. The row passed to chooseEntryLedger counts within
    // the current suggestions, so nothing may refill them between the two calls. A failed ASSERT
    // leaves this helper but not the test that called it.
    static void chooseLedger(State &s, int line, const QString &name)
    {
        s.lines()->suggestLedgers(line, name);
        const int row = suggestionRow(s, name);
        ASSERT_GE(row, 0) << name.toStdString();
        s.lines()->chooseEntryLedger(line, row);
    }

    Json reply;
    int loads = 0;
    // Rises by one per load that returns, throws or has its frame destroyed. Together with `loads`
    // it shows whether a load is still under way.
    int loadEnds = 0;
    bool holdLoad = false;
    bool failLoad = false;
    // One draft per call of the post port, in order. An attempt that stops before the port leaves
    // no entry.
    QList<FormDraft> sent;
    PostOutcome outcome;
};

TEST_F(AddVoucherScreenState, ANewFormIsAnAccountingVoucherWithTwoLinesAndAFreshRemoteId)
{
    auto s = loaded();
    // A reference into the form, so it stays usable only as long as `s` does.
    const FormDraft &d = s->draft();
    ASSERT_EQ(d.entries.size(), 2);
    EXPECT_TRUE(d.entries[0].isDebit);
    EXPECT_FALSE(d.entries[1].isDebit);
    // The empty item line is there in accounting mode too, so a switch to an invoice finds one
    // ready.
    EXPECT_EQ(d.itemLines.size(), 1);
    EXPECT_FALSE(d.itemLines[0].hasStockItem());
    EXPECT_FALSE(s->inventoryMode());
    EXPECT_EQ(s->title(), "Add Voucher");
    EXPECT_TRUE(QUuid::fromString(d.remoteId).version() == QUuid::Random) << d.remoteId.toStdString();
    // The temporary form is read without waiting for its load, so the id must already be set by
    // the constructor. Two forms sharing an id would make this fail.
    EXPECT_NE(State().draft().remoteId, d.remoteId);
    EXPECT_TRUE(s->isIntraState()); // no place of supply
    EXPECT_EQ(s->companyName(), "Sharma Traders");
    EXPECT_EQ(s->result()->postButtonText(), "Post to Tally");
}

TEST_F(AddVoucherScreenState, AFailedLoadShowsTheSentenceAndRetryShowsTheSpinnerAgain)
{
    failLoad = true;
    auto s = loaded();
    EXPECT_TRUE(s->hasError());
    EXPECT_FALSE(s->error().isEmpty());
    failLoad = false;
    // Without the hold the retried load could finish inside retry(), and loading() would already
    // be false on the next line.
    holdLoad = true;
    s->retry();
    EXPECT_TRUE(s->loading());
    // The old error has to go when the retry starts, not when it succeeds, or the sentence and the
    // spinner would show together.
    EXPECT_FALSE(s->hasError());
    holdLoad = false;
    waitUntilLoaded(*s);
    EXPECT_FALSE(s->hasError());
    // One load that failed and one from the retry; a third would mean the form loaded again by
    // itself.
    EXPECT_EQ(loads, 2);
    EXPECT_GT(s->types()->voucherTypeCount(), 0);
}

// Every object the form owns (its list models, its parts, an open review), each counted as it goes.
class Releases : public QObject
{
public:
    // Gathers the QObject children at every depth, then adds the parts by hand in case they are
    // not children. An object found both ways is put in `names` twice and connected twice, so the
    // expected and counted totals still agree. Objects created after this point are not watched,
    // so build it last.
    explicit Releases(State &s)
    {
        QList<QObject *> owned = s.findChildren<QObject *>();
        for (QObject *part : std::initializer_list<QObject *>{
                 s.types(), s.lines(), s.billDialog(), s.ledgerSheet(), s.invoice(), s.result(), s.items(),
                 s.details(), s.gst(), s.charges(), s.prompt()})
            owned << part;
        for (QObject *o : owned) {
            // The name is taken now because destroyed() is emitted from QObject's own destructor,
            // when the class name of the derived type can no longer be read.
            const QString name = QString::fromLatin1(o->metaObject()->className());
            names << name;
            // With `this` as context the connection ends if this counter goes first, so the lambda
            // can't write to a dead hash.
            connect(o, &QObject::destroyed, this, [this, name] { ++times[name]; });
        }
    }
    // One entry per watched object with repeats kept: three models of one class give that name
    // three times, and a test turns them into a count.
    QStringList names;
    QHash<QString, int> times;
};

TEST_F(AddVoucherScreenState, AScreenClosedWhileLoadingDropsTheResultAndReleasesWhatItOwnsOnce)
{
    holdLoad = true;
    // The QPointer turns null by itself when the object is deleted, so it can be asked afterwards
    // whether the screen is gone.
    QPointer<State> s = new State();
    ASSERT_TRUE(s->loading());
    QHash<QString, int> expected;
    Releases released(*s);
    for (const QString &name : released.names)
        ++expected[name];
    // The load is still held here, so the screen goes while its coroutine is unfinished.
    delete s.data();
    // destroyed() reaches the counter directly within the delete, so no event loop turn is needed.
    // A count too low is a leak and one too high a double release.
    EXPECT_EQ(released.times, expected);
    holdLoad = false;
    // Holds whether the frame went with the screen, when the count is already 1, or ran on after
    // it. Waiting also keeps the load from outlasting the fixture.
    ASSERT_TRUE(waitUntil([this] { return loadEnds == 1; }, std::chrono::seconds(30)));
    zuvo::test::runPostedEvents(); // the load ended after its screen was gone: what it posted
    EXPECT_TRUE(s.isNull());
    EXPECT_EQ(loads, 1);
    // Compared a second time because a late result could have touched or released something after
    // the first look.
    EXPECT_EQ(released.times, expected);
}

TEST_F(AddVoucherScreenState, AScreenClosedAfterLinesCameAndWentReleasesWhatItOwnsOnce)
{
    auto s = loaded();
    // From two lines to four, then three after the removal. The bills below are opened on the line
    // that is first by then, after chooseLedger has given it a ledger.
    s->lines()->addEntry(true);
    s->lines()->addEntry(false);
    s->lines()->removeEntry(0);
    chooseLedger(*s, 0, QStringLiteral("Asha Stores"));
    s->billDialog()->openBills(0);
    s->billDialog()->addBill();
    s->billDialog()->addBill();
    s->billDialog()->removeBill(0);
    s->items()->addItemLine();
    s->items()->duplicateLastItemLine();
    s->items()->removeItemLine(0);
    // Two charges of differing kind, of which the second is removed, so one remains to be released
    // with the form.
    s->charges()->addCharge(true);
    s->charges()->addCharge(false);
    s->charges()->removeCharge(1);
    s->prompt()->setPrompt(QStringLiteral("paid rs 500 to Kumar Suppliers from Cash"));
    s->prompt()->runPromptFill();
    // The form already holds entries, so the fill may wait for a yes before it opens a review.
    // Confirming covers that case, and the assertion below needs the review in either one.
    if (!s->prompt()->review())
        s->prompt()->confirmReplace(true);
    ASSERT_NE(s->prompt()->review(), nullptr); // closed with the review open
    Releases released(*s);
    QHash<QString, int> expected;
    for (const QString &name : released.names)
        ++expected[name];
    // Proves that the review is among the watched objects; without it the comparison below could
    // match while the review went uncounted.
    EXPECT_TRUE(expected.contains(QStringLiteral("zuvo::VoucherPromptReview")));
    s.reset();
    EXPECT_EQ(released.times, expected);
}

// One pair of typed amounts and what the form should make of them. `diff` is debit minus credit
// with its sign, so 999.99 against 1000 reads "-0.01".
struct BalanceCase
{
    const char *dr;
    const char *cr;
    bool balanced;
    const char *diff;
};

// Takes the ports and helpers from the plain fixture and adds the parameter, so SetUp runs anew
// for each case and no amounts carry over.
class AddVoucherScreenStateBalance : public AddVoucherScreenState,
                                     public ::testing::WithParamInterface<BalanceCase>
{
};

// The last case types 12.345, which is cut to 12.34 and so equals the credit side. One paisa
// apart, as in 1000.01 against 1000, is over the half-paisa limit of 0.005 and closes posting.
TEST_P(AddVoucherScreenStateBalance, TheButtonAndWarningFollowHalfAPaisa)
{
    const BalanceCase c = GetParam();
    auto s = loaded();
    s->lines()->setEntryAmount(0, QString::fromLatin1(c.dr));
    s->lines()->setEntryAmount(1, QString::fromLatin1(c.cr));
    EXPECT_EQ(s->lines()->balanced(), c.balanced);
    // No ledger is chosen in these cases, not even in those where posting is open: the button
    // follows the balance and leaves other faults to the post itself.
    EXPECT_EQ(s->result()->canPost(), c.balanced);
    EXPECT_EQ(s->lines()->diffText(), c.diff);
    EXPECT_EQ(s->types()->panelWarning().isEmpty(), c.balanced);
    if (!c.balanced)
        EXPECT_EQ(s->types()->panelWarning(), "Debit and credit must match before posting.");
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
    // Written straight into the draft because setEntryAmount would cut it to "100.00". The gap is
    // 0.004, below the limit of 0.005, and it prints as "0.00" with two decimals.
    entries[0].amountText = QStringLiteral("100.004");
    entries[1].amountText = QStringLiteral("100");
    EXPECT_TRUE(s->lines()->balanced());
    EXPECT_TRUE(s->result()->canPost());
    EXPECT_EQ(s->lines()->diffText(), "0.00");
    EXPECT_TRUE(s->types()->panelWarning().isEmpty());
}

// A date past tomorrow (later this month, a later month, past the financial year's end) is said
// at once and stays on the panel; today and tomorrow pass without a word.
TEST_F(AddVoucherScreenState, ADateAheadIsSaidOnTheForm)
{
    // Fixes today at 17 December 2026, so 18 December is tomorrow and still allowed, while 28
    // December is the first date in the table to warn. 2 April 2027 lies past a financial year
    // that ends on 31 March.
    installFakeClock(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    SnackRecorder snacks;
    const struct
    {
        QDate date;
        const char *warning; // empty: none
    } cases[] = {{QDate(2026, 12, 17), ""},
                 {QDate(2026, 12, 18), ""},
                 {QDate(2026, 12, 28), "The voucher date 28-12-2026 is in the future."},
                 {QDate(2027, 1, 5), "The voucher date 05-01-2027 is in the future."},
                 {QDate(2027, 4, 2), "The voucher date 02-04-2027 is in the future."}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        auto s = loaded();
        // Starts from a past date so that each case is a real change of date, today's included.
        // The recorder is emptied afterwards so that only the second setDate is judged.
        s->setDate(QDate(2026, 12, 1));
        snacks.shown.clear();
        s->setDate(c.date);
        EXPECT_EQ(s->types()->panelWarning(), QString::fromLatin1(c.warning));
        // The whole list is compared, so a warning that is shown twice fails as well as one that
        // is missing.
        if (*c.warning)
            EXPECT_EQ(snacks.shown,
                      QStringList{QStringLiteral("warning: ") + QString::fromLatin1(c.warning)});
        else
            EXPECT_TRUE(snacks.shown.isEmpty()) << snacks.shown.join('\n').toStdString();
    }
    // Takes the fake clock away again, as it is shared and would otherwise leave later tests in
    // December 2026.
    Clock::setInstance(nullptr);
}

TEST_F(AddVoucherScreenState, TheEmptyCompanyPanelSaysSoAndTheFormStaysUsable)
{
    // Emptied before loaded(), since the form builds its lists from this reply while loading.
    reply["voucher_types"] = Json::array();
    reply["godowns"] = Json::array();
    auto s = loaded();
    // Stays attached to the model and checks its signals and indexes on each change. In Fatal mode
    // an inconsistency ends the test run at once.
    QAbstractItemModelTester tester(s->types()->voucherTypes(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_FALSE(s->hasError());
    EXPECT_EQ(s->types()->voucherTypeCount(), 0);
    // With no type to choose, the texts fall back to fixed words rather than to blanks.
    EXPECT_EQ(s->types()->primaryTypeText(), "Voucher");
    EXPECT_EQ(s->types()->selectedTypeText(), "Pick voucher type");
    EXPECT_EQ(s->types()->godownText(), "No godowns synced");
    s->lines()->addEntry(true);
    EXPECT_EQ(s->lines()->entries()->rowCount(), 3);
}

TEST_F(AddVoucherScreenState, ThePanelSortsByPrimaryTypeThenNameAndMarksTheChoice)
{
    auto s = loaded();
    VoucherTypeRowsModel *m = s->types()->voucherTypes();
    QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Comparing neighbours is enough to prove the order of the whole list. Names may be equal
    // within one primary type, hence <= there.
    for (int i = 1; i < m->rowCount(); ++i) {
        const VoucherTypeRow &a = *m->at(i - 1), &b = *m->at(i);
        EXPECT_TRUE(a.primaryType < b.primaryType || (a.primaryType == b.primaryType && a.name <= b.name))
            << a.name.toStdString() << " before " << b.name.toStdString();
    }
    const int receipt = typeRow(*s, QStringLiteral("Cash Receipt"));
    // Cash Receipt shows its primary type before the dash, while the type named Sales below shows
    // the second part alone.
    EXPECT_EQ(m->data(m->index(receipt), VoucherTypeRowsModel::SubtitleRole), "Receipt - Manual");
    s->types()->selectVoucherType(receipt);
    EXPECT_TRUE(m->data(m->index(receipt), VoucherTypeRowsModel::SelectedRole).toBool());
    EXPECT_EQ(s->types()->selectedTypeText(), "Cash Receipt");
    EXPECT_EQ(s->types()->primaryTypeText(), "Receipt");
    const int sales = typeRow(*s, QStringLiteral("Sales"));
    EXPECT_EQ(m->data(m->index(sales), VoucherTypeRowsModel::SubtitleRole), "Automatic");
}

TEST_F(AddVoucherScreenState, ChoosingAPurchaseTypeAfterASalesTypeKeepsTheSalesLedger)
{
    auto s = loaded();
    s->types()->selectVoucherType(typeRow(*s, QStringLiteral("GST Sales Invoice")));
    ASSERT_TRUE(s->inventoryMode());
    EXPECT_EQ(s->title(), "Sales Invoice");
    EXPECT_EQ(s->result()->postButtonText(), "Post invoice to Tally");
    // Copied before the type changes, as the check at the end compares the ledger across that
    // change.
    const QString salesLedger = s->invoice()->accountLedgerName();
    // If both names were empty, the later comparison would hold without proving anything.
    ASSERT_FALSE(salesLedger.isEmpty());
    s->types()->selectVoucherType(typeRow(*s, QStringLiteral("Import Bill")));
    EXPECT_EQ(s->title(), "Purchase Invoice");
    EXPECT_EQ(s->invoice()->accountLedgerLabel(), "Purchase ledger");
    // The label follows the new type but the ledger already chosen is kept, so the purchase
    // invoice still names the sales ledger until the user picks another.
    EXPECT_EQ(s->invoice()->accountLedgerName(), salesLedger);
    // An invoice posts whatever its totals; its new empty line has no godown.
    EXPECT_TRUE(s->result()->canPost());
    EXPECT_EQ(s->types()->panelWarning(), "Select godown on stock lines where required.");
}

TEST_F(AddVoucherScreenState, RemovesOpenOnlyFromThreeLinesAndLabelsFollowThePosition)
{
    auto s = loaded();
    VoucherEntryLinesModel *m = s->lines()->entries();
    QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Reads through the model's roles, as the view does, and not from the draft, so the labels and
    // flags that the model derives are checked too.
    auto role = [m](int row, int r) { return m->data(m->index(row), r); };
    EXPECT_EQ(role(0, VoucherEntryLinesModel::LabelRole), "L1");
    EXPECT_EQ(role(0, VoucherEntryLinesModel::SideRole), "DR");
    EXPECT_EQ(role(1, VoucherEntryLinesModel::LabelRole), "L2");
    EXPECT_EQ(role(1, VoucherEntryLinesModel::SideRole), "CR");
    EXPECT_FALSE(role(0, VoucherEntryLinesModel::RemovableRole).toBool());
    // Asks for the removal directly, as though the disabled button had been passed by: the call
    // itself must keep the two-line minimum.
    s->lines()->removeEntry(0);
    EXPECT_EQ(m->rowCount(), 2);
    s->lines()->addEntry(false);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(role(i, VoucherEntryLinesModel::RemovableRole).toBool());
    // The lines are now DR, CR, CR, and the last one is marked with 5. Taking out the first moves
    // the old second line to L1 and the marked one to row 1, which shows that amounts travel with
    // their line while labels are counted anew.
    s->lines()->setEntryAmount(2, QStringLiteral("5"));
    s->lines()->removeEntry(0);
    EXPECT_EQ(role(0, VoucherEntryLinesModel::LabelRole), "L1");
    EXPECT_EQ(role(0, VoucherEntryLinesModel::SideRole), "CR");
    EXPECT_EQ(role(1, VoucherEntryLinesModel::AmountTextRole), "5");
    EXPECT_FALSE(role(0, VoucherEntryLinesModel::RemovableRole).toBool());
}

TEST_F(AddVoucherScreenState, AmountsKeepTheirLeadingNumberWithTwoDecimals)
{
    auto s = loaded();
    // Cut and not rounded: rounding would give 12.35.
    s->lines()->setEntryAmount(0, QStringLiteral("12.3456"));
    EXPECT_EQ(s->draft().entries[0].amountText, "12.34");
    // Reading stops at the comma, so "1,000" counts as 1 and the debit total follows at 1.00.
    s->lines()->setEntryAmount(0, QStringLiteral("1,000"));
    EXPECT_EQ(s->draft().entries[0].amountText, "1");
    EXPECT_EQ(s->lines()->drTotalText(), "1.00");
}

TEST_F(AddVoucherScreenState, BlankSuggestionsListTheFirstFiftyAllowedLedgersInMasterOrder)
{
    // Sixty more ledgers under one group; the fixture's own come first.
    Json &ledgers = reply["ledgers"];
    // Sixty is more than the limit of fifty by itself, so the cut-off is reached however many
    // ledgers the fixture brings.
    for (int i = 0; i < 60; ++i)
        ledgers.push_back({{"ledger_guid", "l-x" + std::to_string(i)},
                           {"name", "Expense " + std::to_string(i)},
                           {"parent", "Indirect Expenses"},
                           {"parent_guid", "g-indirect"}});
    auto s = loaded();
    QAbstractItemModelTester tester(s->lines()->suggestions(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    s->lines()->suggestLedgers(0, QStringLiteral("   "));
    ASSERT_EQ(s->lines()->suggestions()->rowCount(), VoucherLinesState::kSuggestionLimit);
    const VoucherLedgerRules rules(s->draft(), VoucherEntryPolicy::desktopForm());
    int expected = 0;
    // The lambda takes the list out by copying it. The loop keeps its own copy alive, whereas a
    // reference into the temporary that build() returns could dangle before the first pass.
    for (const LedgerRow &l : [](const QList<LedgerRow> &all) { return all; }(
                                  VoucherMastersLoader::build(VoucherMasters::fromJson(reply), std::nullopt,
                                                              VoucherEntryPolicy::desktopForm())
                                      .rows.ledgers)) {
        if (expected == VoucherLinesState::kSuggestionLimit)
            break;
        // A skipped ledger doesn't advance `expected`, so the rows of the suggestions are matched
        // with the allowed ledgers alone, in master order.
        if (!rules.isGenericLedgerAllowedForEntry(l, true))
            continue;
        EXPECT_EQ(s->lines()->suggestions()->at(expected)->ledgerGuid, l.ledgerGuid) << expected;
        ++expected;
    }
    // Typed text matches the name, the parent or the root group.
    s->lines()->suggestLedgers(0, QStringLiteral(" Branch B "));
    // The blanks around the text are dropped. "HDFC Bank" doesn't contain "Branch B", so the match
    // must come from its parent or root group.
    ASSERT_EQ(s->lines()->suggestions()->rowCount(), 1);
    EXPECT_EQ(s->lines()->suggestions()->at(0)->name, "HDFC Bank");
}

TEST_F(AddVoucherScreenState, SuggestionsFollowTheTypesSideRule)
{
    auto s = loaded();
    s->types()->selectVoucherType(typeRow(*s, QStringLiteral("Cash Receipt")));
    // A receipt's debit side takes cash or bank only.
    s->lines()->suggestLedgers(0, QString());
    const VoucherLedgerRules rules(s->draft(), VoucherEntryPolicy::desktopForm());
    // Without a row the loop below would pass having checked nothing.
    ASSERT_GT(s->lines()->suggestions()->rowCount(), 0);
    for (int i = 0; i < s->lines()->suggestions()->rowCount(); ++i)
        EXPECT_TRUE(rules.isCashOrBankLedger(*s->lines()->suggestions()->at(i)))
            << s->lines()->suggestions()->at(i)->name.toStdString();
    EXPECT_GE(suggestionRow(*s, QStringLiteral("Cash")), 0);
    EXPECT_LT(suggestionRow(*s, QStringLiteral("Asha Stores")), 0);
}

TEST_F(AddVoucherScreenState, TypingOverAChosenLedgerDropsTheChoiceByExactComparison)
{
    auto s = loaded();
    chooseLedger(*s, 0, QStringLiteral("Cash"));
    EXPECT_EQ(s->draft().entries[0].ledgerGuid, "l-cash");
    // The same text leaves the choice alone, so an edit signal that changes nothing does no harm.
    // The next call differs in case only, and that is enough to drop it.
    s->lines()->typeEntryLedger(0, QStringLiteral("Cash"));
    EXPECT_EQ(s->draft().entries[0].ledgerGuid, "l-cash");
    s->lines()->typeEntryLedger(0, QStringLiteral("cash"));
    EXPECT_TRUE(s->draft().entries[0].ledgerGuid.isEmpty());
    EXPECT_EQ(s->draft().entries[0].ledgerName, "cash");
    // Typing the exact name again does not restore the choice; only a suggestion does.
    s->lines()->typeEntryLedger(0, QStringLiteral("Cash"));
    EXPECT_TRUE(s->draft().entries[0].ledgerGuid.isEmpty());
}

// The amounts typed for the bills of one line of 1000, the text of what is left, and whether that
// counts as settled.
struct RemainingCase
{
    std::vector<const char *> bills;
    const char *remaining;
    bool settled;
};

class AddVoucherScreenStateRemaining : public AddVoucherScreenState,
                                       public ::testing::WithParamInterface<RemainingCase>
{
};

// What remains of a line of 1000 under its bills: settled (teal) within half a paisa, else amber.
TEST_P(AddVoucherScreenStateRemaining, TheDialogSaysWhatRemainsOfTheLine)
{
    auto s = loaded();
    chooseLedger(*s, 0, QStringLiteral("Asha Stores"));
    s->lines()->setEntryAmount(0, QStringLiteral("1000"));
    VoucherBillDialogState *dialog = s->billDialog();
    dialog->openBills(0);
    for (const char *amount : GetParam().bills) {
        dialog->addBill();
        // addBill has already filled in what was left, and this overwrites it. The new bill is the
        // last one, hence size minus one.
        dialog->setBillAmount(int(s->draft().entries[0].bills.size()) - 1, QString::fromLatin1(amount));
    }
    EXPECT_EQ(dialog->billRemainingText(), QStringLiteral("Remaining: ") + GetParam().remaining);
    EXPECT_EQ(dialog->billRemainingSettled(), GetParam().settled);
    // Another bill takes what remains, or nothing when nothing does.
    dialog->addBill();
    const QString offered = s->draft().entries[0].bills.last().amountText;
    // For 250.5 the rest of 749.50 is offered as it reads in the dialog. At "0.00" and at
    // "-100.00" the new bill starts empty, so an overdrawn line is not offered a negative amount.
    EXPECT_EQ(offered, QString::fromLatin1(GetParam().remaining).toDouble() > 0 ? GetParam().remaining : "");
}

// Three bills of 333.33, 333.33 and 333.34 come to exactly 1000 and settle the line. 700 and 400
// overshoot by 100, and too much counts as unsettled just as too little does.
INSTANTIATE_TEST_SUITE_P(Cases, AddVoucherScreenStateRemaining,
                         ::testing::Values(RemainingCase{{}, "1000.00", false},
                                           RemainingCase{{"1000"}, "0.00", true},
                                           RemainingCase{{"333.33", "333.33", "333.34"}, "0.00", true},
                                           RemainingCase{{"700", "400"}, "-100.00", false},
                                           RemainingCase{{"250.5"}, "749.50", false}));

TEST_F(AddVoucherScreenState, TheBillDialogAllocatesTheLineAndEditsItsBillsInPlace)
{
    auto s = loaded();
    chooseLedger(*s, 0, QStringLiteral("Asha Stores"));
    VoucherEntryLinesModel *lines = s->lines()->entries();
    EXPECT_TRUE(lines->data(lines->index(0), VoucherEntryLinesModel::BillWiseRole).toBool());
    s->lines()->setEntryAmount(0, QStringLiteral("1000"));
    s->billDialog()->openBills(0);
    QAbstractItemModelTester tester(s->billDialog()->bills(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(s->billDialog()->billDialogTitle(), "Bill allocations — Asha Stores");
    EXPECT_EQ(s->billDialog()->billLineText(), "Line: 1000.00");
    s->billDialog()->addBill();
    ASSERT_EQ(s->billDialog()->bills()->rowCount(), 1);
    EXPECT_EQ(s->draft().entries[0].bills[0].billType, "New Ref");
    EXPECT_EQ(s->draft().entries[0].bills[0].amountText, "1000.00");
    EXPECT_EQ(s->billDialog()->billRemainingText(), "Remaining: 0.00");
    EXPECT_TRUE(s->billDialog()->billRemainingSettled());
    // The first bill took the whole 1000, so nothing is left and this one starts empty.
    s->billDialog()->addBill();
    EXPECT_EQ(s->draft().entries[0].bills[1].amountText, "");
    s->billDialog()->setBillAmount(0, QStringLiteral("700"));
    s->billDialog()->setBillAmount(1, QStringLiteral("400"));
    EXPECT_EQ(s->billDialog()->billRemainingText(), "Remaining: -100.00");
    EXPECT_FALSE(s->billDialog()->billRemainingSettled());
    EXPECT_EQ(lines->data(lines->index(0), VoucherEntryLinesModel::BillsTextRole), "Bills (2)");
    // Removing and closing without "Done" keeps the removal: the bills are the line's own.
    s->billDialog()->removeBill(1);
    EXPECT_EQ(s->draft().entries[0].bills.size(), 1);
    EXPECT_EQ(lines->data(lines->index(0), VoucherEntryLinesModel::BillsTextRole), "Bills (1)");
    // A line whose ledger is no longer bill-wise shows no Bills button; its bills stay.
    s->lines()->typeEntryLedger(0, QStringLiteral("Asha"));
    // Typing over the name dropped the chosen ledger, and the bill-wise mark went with it.
    EXPECT_FALSE(lines->data(lines->index(0), VoucherEntryLinesModel::BillWiseRole).toBool());
    EXPECT_EQ(s->draft().entries[0].bills.size(), 1);
}

TEST_F(AddVoucherScreenState, AnEmptyLineAmountOpensTheDialogAtNought)
{
    auto s = loaded();
    chooseLedger(*s, 0, QStringLiteral("Asha Stores"));
    s->billDialog()->openBills(0);
    EXPECT_EQ(s->billDialog()->billLineText(), "Line: 0.00");
    s->billDialog()->addBill();
    EXPECT_EQ(s->draft().entries[0].bills[0].amountText, "");
    EXPECT_EQ(s->billDialog()->billDialogTitle(), "Bill allocations — Asha Stores");
    s->billDialog()->openBills(1);
    EXPECT_EQ(s->billDialog()->billDialogTitle(), "Bill allocations — Ledger");
}

TEST_F(AddVoucherScreenState, TheInvoicePartyBringsItsBillReferenceAndPlaceOfSupply)
{
    auto s = loaded();
    s->types()->selectVoucherType(typeRow(*s, QStringLiteral("GST Sales Invoice")));
    s->ledgerSheet()->openLedgerSheet(QStringLiteral("party"));
    EXPECT_EQ(s->ledgerSheet()->sheetTitle(), "Party A/c name");
    QAbstractItemModelTester tester(s->ledgerSheet()->sheetMatches(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    const VoucherLedgerRules rules(s->draft(), VoucherEntryPolicy::desktopForm());
    for (int i = 0; i < s->ledgerSheet()->sheetMatches()->rowCount(); ++i)
        EXPECT_TRUE(rules.isInvoicePartyLedger(*s->ledgerSheet()->sheetMatches()->at(i)));
    // Capitals make no difference to the search, in contrast to the leading blank tried next.
    s->ledgerSheet()->searchSheet(QStringLiteral("ASHA"));
    ASSERT_EQ(s->ledgerSheet()->sheetMatches()->rowCount(), 1);
    s->ledgerSheet()->searchSheet(QStringLiteral(" asha")); // blanks count in the sheet
    EXPECT_EQ(s->ledgerSheet()->sheetMatches()->rowCount(), 0);
    // Filters again because the search before left no rows; the pick below takes row 0 of whatever
    // the sheet shows.
    s->ledgerSheet()->searchSheet(QStringLiteral("asha"));
    s->ledgerSheet()->pickSheetLedger(0);
    EXPECT_EQ(s->invoice()->partyLedgerName(), "Asha Stores");
    ASSERT_TRUE(s->invoice()->partyBillWise());
    // While there is no voucher number, the reference is the first eight characters of the remote
    // id in capitals. Once a number is set it takes over, until the user types a reference of
    // their own.
    const QString defaultName = s->draft().remoteId.left(8).toUpper();
    EXPECT_EQ(s->invoice()->billRefName(), defaultName);
    EXPECT_FALSE(s->invoice()->billRefNameEdited());
    s->setVoucherNo(QStringLiteral("INV-7"));
    EXPECT_EQ(s->invoice()->billRefName(), "INV-7");
    s->invoice()->setBillRefName(QStringLiteral("INV-7A"));
    EXPECT_TRUE(s->invoice()->billRefNameEdited());
    s->setVoucherNo(QStringLiteral("INV-8"));
    EXPECT_EQ(s->invoice()->billRefName(), "INV-7A");
    // Going back to the default brings the present number, INV-8, and not the INV-7 that stood
    // there before the edit.
    s->invoice()->resetBillRefName();
    EXPECT_EQ(s->invoice()->billRefName(), "INV-8");
    EXPECT_FALSE(s->invoice()->billRefNameEdited());
    s->invoice()->setBillRefType(QStringLiteral("Agst Ref"));
    EXPECT_EQ(s->invoice()->billRefType(), "Agst Ref");
    // A type the form doesn't know is ignored and the earlier one stays, so no free text gets into
    // the draft by this way.
    s->invoice()->setBillRefType(QStringLiteral("Whatever"));
    EXPECT_EQ(s->invoice()->billRefType(), "Agst Ref");
}

TEST_F(AddVoucherScreenState, APlaceOfSupplyOutsideTheListIsOfferedLast)
{
    auto s = loaded();
    EXPECT_EQ(s->invoice()->placeOfSupplyOptions().size(), 36);
    // One letter short of the state's name: it is kept as given and offered, but doesn't count as
    // the company's own state.
    s->invoice()->setPlaceOfSupply(QStringLiteral("Maharastra"));
    EXPECT_EQ(s->invoice()->placeOfSupplyOptions().last(), "Maharastra");
    EXPECT_FALSE(s->isIntraState());
    // Compared without regard to case or surrounding blanks, so this does count as the same state.
    s->invoice()->setPlaceOfSupply(QStringLiteral(" maharashtra "));
    EXPECT_TRUE(s->isIntraState());
}

TEST_F(AddVoucherScreenState, APostedVoucherLeavesAFreshFormOfTheSameType)
{
    test::SnackRecorder snacks;
    auto s = loaded();
    s->types()->selectVoucherType(typeRow(*s, QStringLiteral("Cash Receipt")));
    chooseLedger(*s, 0, QStringLiteral("Cash"));
    s->lines()->setEntryAmount(0, QStringLiteral("250"));
    s->setNarration(QStringLiteral("counter sale"));
    // A copy, because the form gets a new id once the post succeeds.
    const QString firstId = s->draft().remoteId;
    // Set before post(), since the port hands back `outcome` as it finds it.
    outcome.kind = PostOutcome::Kind::Posted;
    outcome.message = QStringLiteral("Posted to Tally. Voucher ID: 42");
    outcome.result = voucher_writer::TallyWriteResult{true, QStringLiteral("42"), std::nullopt, {}, {}};
    s->result()->post();
    ASSERT_TRUE(waitUntil([&] { return !s->result()->posting(); }, std::chrono::seconds(30)));
    // The credit line has neither ledger nor amount, yet the draft reaches the port: post() passes
    // on what the form holds and the port's answer decides.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].remoteId, firstId);
    EXPECT_EQ(sent[0].entries[0].amountText, "250");
    EXPECT_EQ(sent[0].narration, "counter sale");
    EXPECT_TRUE(snacks.saw(QStringLiteral("success: Posted to Tally. Voucher ID: 42")));
    EXPECT_EQ(s->types()->selectedTypeText(), "Cash Receipt");
    // A new id marks the next voucher as a different one, so it can't be taken for the voucher
    // just posted.
    EXPECT_NE(s->draft().remoteId, firstId);
    EXPECT_EQ(s->draft().entries.size(), 2);
    EXPECT_TRUE(s->draft().entries[0].ledgerGuid.isEmpty());
    EXPECT_TRUE(s->narration().isEmpty());
    EXPECT_FALSE(s->result()->hasRejection());
}

TEST_F(AddVoucherScreenState, ARejectedVoucherStaysWithTallysAnswerAndTheRequest)
{
    test::SnackRecorder snacks;
    auto s = loaded();
    chooseLedger(*s, 0, QStringLiteral("Cash"));
    s->lines()->setEntryAmount(0, QStringLiteral("250"));
    const QString id = s->draft().remoteId;
    outcome.kind = PostOutcome::Kind::Rejected;
    outcome.message = QStringLiteral("Network error: connection refused");
    // Carries the request but no response, as when the connection fails before an answer. The
    // block then shows "(empty)" for the response and still offers the request.
    outcome.result = voucher_writer::TallyWriteResult{false, std::nullopt, outcome.message,
                                                      QStringLiteral("<ENVELOPE/>"), std::nullopt};
    s->result()->post();
    ASSERT_TRUE(waitUntil([&] { return !s->result()->posting(); }, std::chrono::seconds(30)));
    EXPECT_TRUE(snacks.saw(QStringLiteral("error: Network error: connection refused")));
    EXPECT_TRUE(s->result()->hasRejection());
    EXPECT_EQ(s->result()->rejectionMessage(), "Network error: connection refused");
    EXPECT_EQ(s->result()->responseText(), "(empty)");
    EXPECT_EQ(s->result()->requestText(), "<ENVELOPE/>");
    // The id stays the same after a rejection, so a second attempt is for the same voucher and not
    // for a new one.
    EXPECT_EQ(s->draft().remoteId, id);
    EXPECT_EQ(s->draft().entries[0].ledgerGuid, "l-cash");
    EXPECT_EQ(s->draft().entries[0].amountText, "250");
    s->result()->copyText(s->result()->requestText());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "<ENVELOPE/>");
    EXPECT_TRUE(snacks.saw(QStringLiteral("plain: Copied to clipboard")));
    // A refused post sends nothing new and keeps the block until a later result.
    outcome =
        PostOutcome{PostOutcome::Kind::Refused, QStringLiteral("Select ledger on line 2."), std::nullopt};
    s->result()->post();
    ASSERT_TRUE(waitUntil([&] { return !s->result()->posting(); }, std::chrono::seconds(30)));
    // The refusal carries no write result, so there is nothing to put in place of the earlier
    // answer, and the message is shown as a snack alone.
    EXPECT_TRUE(s->result()->hasRejection());
    EXPECT_TRUE(snacks.saw(QStringLiteral("error: Select ledger on line 2.")));
}

} // namespace

} // namespace zuvo::test::add_voucher_state
