#pragma once
// The shared world of the tests that read synced books back: a Tally simulator company of a few
// thousand vouchers over two financial years (20240401 to 20260331), synced into the test cluster
// by the app's own sync once per cluster (each other program restores a copy under names of its own),
// and the backend stand-in serving it to a signed-in owner of its workspace. The books are as varied
// as real ones (see the simulator's sample company): items of every costing method bought at changing
// rates, an item without a unit, returns, transfers and godowns that run negative, cancelled and
// optional vouchers, an overdrawn bank and the earlier years' profit in the Profit & Loss A/c
// ("--post-dated" adds cheques dated after the books' last month). One world per set of simulator
// flags and company seed; worlds whose flags differ only in how the simulator answers ("--utf16",
// "--import-envelope") share one cloud company, stand-in and books copy, each with a simulator of
// its own. The world is dropped when the program ends.
//
//   class MyTest : public SimBooksTest {};          // or override costingMix(), companySeed()
//   TEST_F(MyTest, X) { world().companyGuid(); ... } // signed in, Tally link on the simulator

#include "database/local_books_copy.h"
#include "models/tally/godown_stock_closing.h"
#include "models/tally/tally_report_line.h"
#include "support/backend_process.h"
#include "utils/json.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zuvo::test {

class SimBooksWorld
{
public:
    static constexpr int kVouchers = 3000;
    static constexpr const char *kBooksFrom = "20240401";
    static constexpr const char *kBooksTo = "20260331";
    // The company's seed, unless a suite needs books that hold a case this one never gives.
    static constexpr quint64 kSeed = 11;

    // The program's world, built and synced on first use; nullptr when it cannot be built, and
    // then problem() says why.
    static SimBooksWorld *get(bool costingMix = false);
    // A world whose simulator runs with these extra flags ("--costing-mix", "--utf16", ...) and makes
    // its company from this seed; one per set of flags and seed.
    static SimBooksWorld *get(const QStringList &simFlags, quint64 seed = kSeed);
    // Why get() gave nothing, and whether that is a skip (no test database or no stand-in binaries)
    // rather than a failure.
    struct Problem
    {
        QString reason;
        bool skip = false;
    };
    static Problem problem(bool costingMix = false);
    static Problem problem(const QStringList &simFlags, quint64 seed = kSeed);

    ~SimBooksWorld();

    const QString &companyName() const;
    const QString &companyGuid() const;
    QString schema() const;         // the company's cloud schema
    const QString &member() const;  // the owner's email
    const QString &account() const; // the workspace id
    bool costingMix() const;
    // Whose tokens the world's stand-in trusts, for a test that starts a stand-in of its own.
    BackendProcess::Trust backendTrust() const;

    // Makes the app's own backend client call the stand-in as the owner, in the workspace, and
    // points the app's Tally link at the simulator. Settings are reset between tests: call it in
    // each test (SimBooksTest does).
    void signIn() const;
    // The signed-in member's companies in the local store, as a device keeps them after it lists
    // them: the engine reads a company's inventory switch and books start from there.
    void storeCompaniesLocally() const;

    // The simulator's own statement over from..to (yyyymmdd): type "TrialBalance", "ProfitLoss"
    // or "BalanceSheet", through the app's request and parser.
    std::vector<TallyReportLine> statement(const QString &type, const QString &from, const QString &to) const;
    // The simulator's own closing stock as on a date, by item, godown and batch.
    std::vector<GodownStockClosing> closingStock(const QString &asOn) const;
    // Tally's own Trial Balance, Profit & Loss, Balance Sheet and stock summary as on a date
    // (yyyymmdd; the P&L from `from`, else from the date's financial year start), from the
    // simulator's GET /_sim/reports: amounts in paise, debit negative.
    Json tallyReports(const QString &date, const QString &from = {}) const;
    // Tally's voucher register of one type over from..to (yyyymmdd), from the simulator's
    // GET /_sim/register: each voucher's date, number, party and amount in paise, and the total.
    Json tallyRegister(const QString &type, const QString &from, const QString &to) const;
    // Tally's own closing balance as on a date (yyyymmdd) of each ledger under a group and the groups
    // below it, from its Trial Balance, in rupees, debit negative; ledgers without a balance too.
    std::map<QString, double> tallyGroupBalances(const QString &group, const QString &date) const;
    // Tally's own closing stock value as on a date (its stock summary's total), in rupees: the items'
    // values added before rounding, so not always the sum of closingStock()'s rounded rows.
    double closingStockValue(const QString &asOn) const;
    // Rows of a statement on the test cluster, each a map of column to text (null for NULL), with
    // $n parameters bound; "{s}" in the statement stands for the company's schema.
    Json rows(const QString &sql, const std::vector<QString> &params = {}) const;
    // The company's cloud voucher queue, which its first voucher creates: emptied, so a test sees
    // only what it queues; and the columns of one queued row by remote id, null when there is none.
    void clearVoucherQueue() const;
    Json voucherQueueRow(const QString &remoteId, const QString &columns) const;

    // The app's books copy of the company brought up to the cloud, read through the stand-in as the
    // signed-in owner. A test whose copy has no file yet starts from the one the world made after
    // its sync.
    BooksRefreshResult refreshBooksCopy() const;
    // Changes the simulator's books: what is "alter", "add" or "delete", the body as its control
    // endpoint takes it (count, salt, guids); gives the simulator's answer.
    Json changeBooks(const char *what, Json body) const;
    // The app's incremental sync of the company, as the signed-in owner runs it.
    void syncIncremental() const;
    // The simulator's address, and a call of its control API (the JSON reply, null unless 200).
    const QString &simUrl() const;
    Json simControl(const std::string &method, const std::string &path, const Json &body = nullptr) const;

    struct State;

private:
    explicit SimBooksWorld(std::unique_ptr<State> state);
    // Fills the app's books copy from the synced company and keeps a copy of it for later tests.
    void keepBooksCopy() const;
    // The kept copy's file, written on first use from the kept world; empty when there is none.
    const QString &keptCopy() const;
    std::unique_ptr<State> m_state;
};

// A fixture over one world: skips without a test database, fails when the world cannot be built,
// and signs in before each test.
class SimBooksTest : public ::testing::Test
{
protected:
    virtual bool costingMix() const { return false; }
    // The simulator's flags of the world: the costing mix's, and any a suite adds.
    virtual QStringList simFlags() const;
    virtual quint64 companySeed() const { return SimBooksWorld::kSeed; }
    void SetUp() override;
    SimBooksWorld &world() const { return *m_world; }

private:
    SimBooksWorld *m_world = nullptr;
};

// The world's company is the only company and the selected one, as a screen finds it after a sync.
class SelectedSimBooksTest : public SimBooksTest
{
protected:
    void SetUp() override;
    void TearDown() override;
};

} // namespace zuvo::test
