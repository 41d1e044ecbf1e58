// The bill-wise outstanding screen over scripted ports: the parties listed and counted, the
// gathering of bills one party at a time with its fallbacks and order, the dates and the period,
// refresh and reloads during a gathering, failures; and its workbook read back with openpyxl, its
// file names, saving over an older file and an export made during a gathering.
#include "screens/analysis/bill_wise_outstanding_screen_state.h"
#include "screens/analysis/bill_wise_workbook.h"
#include "screens/main/app_navigator.h"
#include "stock_fixture_company.h"
#include "support/fake_clock.h"
#include "support/posted_events.h"
#include "support/qml_harness.h"
#include "xlsx_read_back.h"

#include <QCoroTimer>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// A null name leaves the key out of the row, while "" and " " are written as they are; the screen
// is tested with both kinds.
Json party(const char *name, double outstanding, int txns = 4)
{
    Json row = {{"group_name", "Sundry Debtors"}, {"outstanding", outstanding}, {"transaction_count", txns}};
    if (name)
        row["ledger_name"] = name;
    return row;
}

// Builds one bill as the detail port returns it. The total repeats this bill's own outstanding, so
// it is not the party's total when several bills are listed.
Json bill(const char *ref, const char *date, double amount, double paid, double outstanding,
          Json payments = 1)
{
    return {{"reference_name", ref},
            {"bill_date", date},
            {"total_bill_amount", amount},
            {"total_payment_amount", paid},
            {"outstanding", outstanding},
            {"payment_count", payments},
            {"bill_count", 1},
            {"total_outstanding", outstanding}};
}

// Scripts the ports of the outstanding screen. Each port reads the fixture's members when it runs,
// so a test steers replies, delays and failures by assigning to them, also between two loads of
// one state. What was asked, saved, shared or shown in a snack is collected for the checks.
class BillWiseOutstandingScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 31 March 2025 is the last day of a financial year, so a state made now covers 20240401
        // to 20250331.
        installFakeClock(QDateTime(QDate(2025, 3, 31), QTime(11, 0)));
        // The navigator is one instance shared by the tests, so whatever an earlier test left in
        // it is cleared first.
        AppNavigator::instance()->resetForTest();
        BillWiseOutstandingScreenState::Ports ports;
        ports.selectedCompany = [this]() -> QCoro::Task<std::optional<SqlRow>> {
            std::optional<SqlRow> row = company;
            co_return row;
        };
        ports.ledgers = [this](QString, QString group, QString from, QString to) -> QCoro::Task<Json> {
            // Recorded before the wait, so a test can see that a request is under way while its
            // reply is still held back.
            ledgerAsks << group + " " + from + "-" + to;
            const int wait = ledgerDelay;
            if (wait > 0)
                co_await QCoro::sleepFor(std::chrono::milliseconds(wait));
            // Read after the wait: a test that sets the flag during the delay also fails the
            // request already running.
            if (failLedgers)
                throw std::runtime_error("Request timed out");
            Json copy = ledgers;
            co_return copy;
        };
        ports.detail = [this](QString, QString ledger, QString, QString, QString type) -> QCoro::Task<Json> {
            detailAsks << ledger;
            types << type;
            // Counts the requests in flight. Without a delay the body runs to its end in one go
            // and two requests could not overlap, so maxRunning proves something just where
            // detailDelay is set.
            ++running;
            maxRunning = std::max(maxRunning, running);
            const int wait = detailDelay;
            if (wait > 0)
                co_await QCoro::sleepFor(std::chrono::milliseconds(wait));
            // Counted down before the failure check, otherwise a failing party would stay in the
            // count for good.
            --running;
            if (failing.contains(ledger))
                throw std::runtime_error("Request timed out");
            // A party without scripted bills gets an empty array. The contains() check comes first
            // because operator[] on a JSON object would insert a null entry for a missing key.
            Json copy = bills.contains(ledger.toStdString()) ? bills[ledger.toStdString()] : Json::array();
            co_return copy;
        };
        // Offers a path in the temporary folder but writes nothing itself. The title, name and
        // bytes are kept before the failure check, so a refused save can be examined too.
        ports.saveFile = [this](QString title, QString name, QStringList,
                                QByteArray bytes) -> QCoro::Task<std::optional<QString>> {
            saveTitles << title;
            savedName = name;
            offered = bytes;
            if (failSave)
                throw std::runtime_error("Permission denied");
            std::optional<QString> path = folder.filePath(name);
            co_return path;
        };
        ports.shareFiles = [this](QStringList paths, QStringList mimes, QString subject) -> QCoro::Task<> {
            shared << paths.join(',') << mimes.join(',') << subject;
            co_return;
        };
        ports.snack = [this](QString text) { snacks << text; };
        BillWiseOutstandingScreenState::setPortsForTest(ports);
    }
    void TearDown() override
    {
        BillWiseOutstandingScreenState::setPortsForTest(std::nullopt);
        Clock::setInstance(nullptr);
    }
    // The side is set before the load because it picks the group asked for: Sundry Debtors or
    // Sundry Creditors. The wait also ends after a failure.
    std::unique_ptr<BillWiseOutstandingScreenState> opened(const char *side = "Receivables")
    {
        auto s = std::make_unique<BillWiseOutstandingScreenState>();
        s->setSide(side);
        s->_loadData();
        EXPECT_TRUE(settleUntil([&] { return !s->loading(); }));
        return s;
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return; a failure here
    // ends the helper, not the calling test.
    void billWise(BillWiseOutstandingScreenState &s)
    {
        s._setViewMode("Bill Wise");
        ASSERT_TRUE(settleUntil([&] { return !s.billRowsLoading(); }));
    }
    static QStringList names(const Json &rows, const char *key)
    {
        QStringList out;
        for (const Json &r : rows)
            out << BillWiseRows::text(r, key);
        return out;
    }

    std::optional<SqlRow> company =
        SqlRow{{"company_guid", "G1"}, {"company_name", "Meadow Lane Traders (P) Ltd."}};
    // Parties around the limit of one paisa: 0.01 and 0 drop out, while 0.02, -5, 300 and the
    // nameless 50 stay.
    Json ledgers = Json::array({party("Tiny", 0.01), party("Zero", 0), party("Advance", -5),
                                party("Cents", 0.02), party("Sharma Steel", 300), party(nullptr, 50)});
    Json bills = Json::object();
    QStringList ledgerAsks, detailAsks, types, failing, saveTitles, snacks, shared;
    int ledgerDelay = 0, detailDelay = 0, running = 0, maxRunning = 0;
    bool failLedgers = false, failSave = false;
    QString savedName;
    QByteArray offered;
    QTemporaryDir folder;
};

TEST_F(BillWiseOutstandingScreen, PartiesAboveOnePaisaEitherWayAreListedCountedAndTotalled)
{
    auto s = opened();
    EXPECT_EQ(ledgerAsks, QStringList{"Sundry Debtors 20240401-20250331"});
    const QVariantList rows = s->ledgersForQml();
    ASSERT_EQ(rows.size(), 4);
    // A debtor in advance is listed on its side and nets the total, as Tally's Ledger Wise does.
    EXPECT_EQ(rows[0].toMap()["name"], "Advance");
    EXPECT_EQ(rows[0].toMap()["balance"], "5.00 Cr");
    EXPECT_TRUE(rows[0].toMap()["opens"].toBool());
    EXPECT_EQ(rows[1].toMap()["name"], "Cents");
    EXPECT_EQ(rows[2].toMap()["balance"], "300.00 Dr");
    EXPECT_EQ(rows[3].toMap()["name"], "-");
    EXPECT_FALSE(rows[3].toMap()["opens"].toBool());
    EXPECT_EQ(s->_countLabel(), "4 Parties");
    // The sum is signed: -5 + 0.02 + 300 + 50 = 345.02. The nameless party counts although it
    // opens nothing.
    EXPECT_NEAR(s->_displayTotal(), 345.02, 1e-9);
    EXPECT_EQ(s->totalText(), "345.02 Dr");
    QVariantMap pushed;
    // The state is the connection's context object, so the connection ends with it and cannot call
    // into this test's locals later.
    QObject::connect(AppNavigator::instance(), &AppNavigator::pushRequested, s.get(),
                     [&](const QString &route, const QVariantMap &p) {
                         if (route == "billWiseDetail")
                             pushed = p;
                     });
    s->_navigateToDetail(3);
    EXPECT_TRUE(pushed.isEmpty()) << "a party without a name opens nothing";
    s->_navigateToDetail(2);
    EXPECT_EQ(pushed["ledgerName"], "Sharma Steel");
    EXPECT_EQ(pushed["fromYmd"], "20240401");
    EXPECT_EQ(pushed["toDate"].toDate(), QDate(2025, 3, 31));
    EXPECT_EQ(pushed["ledgerType"], "Receivables");
    const auto payables = opened("Payables");
    // The same figures with the sides exchanged: among payables a positive balance is Cr and an
    // advance is Dr.
    EXPECT_EQ(payables->totalText(), "345.02 Cr");
    EXPECT_EQ(payables->ledgersForQml()[0].toMap()["balance"], "5.00 Dr");
    EXPECT_EQ(ledgerAsks.last(), "Sundry Creditors 20240401-20250331");
    // More in advance than owed: the total itself stands on the other side.
    ledgers = Json::array({party("Advance", -500), party("Sharma Steel", 300)});
    // -500 + 300 = -200, shown as 200.00 with the side turned to Cr.
    EXPECT_EQ(opened()->totalText(), "200.00 Cr");
}

TEST_F(BillWiseOutstandingScreen, BillWiseAsksEachOwingPartyOnceOneAfterAnother)
{
    // The delay keeps a request open long enough for a second one to overlap it, which is what
    // maxRunning would catch.
    detailDelay = 20;
    // Three bills, of which two are listed: the last one stands at 0.01, and one paisa is below
    // what the list shows.
    bills["Sharma Steel"] =
        Json::array({bill("INV/1", "20240510", 200, 0, 200), bill("INV/2", "2024051", 150, 50, 100),
                     bill("  ", "20240401", 0.01, 0, 0.01)});
    failing << "Cents";
    auto s = opened();
    billWise(*s);
    // The nameless party is not asked, since there is no ledger name to ask for.
    EXPECT_EQ(detailAsks, (QStringList{"Advance", "Cents", "Sharma Steel"}));
    EXPECT_EQ(maxRunning, 1) << "one request at a time";
    EXPECT_EQ(types, QStringList(3, "Receivables"));
    // Advance answers nothing and stands as -5: an advance, listed on the other side and netted, as
    // Tally's bills outstanding do; Cents failed and stands as 0.02.
    EXPECT_EQ(
        names(s->_visibleBillRows(), "reference_name"),
        (QStringList{"INV/1", "INV/2", "Opening / Unallocated Balance", "Opening / Unallocated Balance"}));
    EXPECT_EQ(names(s->_visibleBillRows(), "ledger_name"),
              (QStringList{"Sharma Steel", "Sharma Steel", "Advance", "Cents"}));
    EXPECT_EQ(s->_countLabel(), "4 Bills");
    // 200 + 100 - 5 + 0.02 = 295.02. The nameless party's 50 is in the ledger-wise total but not
    // in this one.
    EXPECT_NEAR(s->_displayTotal(), 295.02, 1e-9);
    EXPECT_EQ(s->totalText(), "295.02 Dr");
    const QVariantList shown = s->billsForQml();
    EXPECT_EQ(shown[1].toMap()["date"], "") << "a seven-character date";
    EXPECT_EQ(shown[1].toMap()["miniDate"], "-");
    EXPECT_EQ(shown[0].toMap()["date"], "10-05-2024");
    EXPECT_EQ(shown[0].toMap()["outstanding"], "200.00");
    EXPECT_FALSE(shown[0].toMap()["advance"].toBool());
    EXPECT_EQ(shown[2].toMap()["outstanding"], "5.00 Cr");
    EXPECT_TRUE(shown[2].toMap()["advance"].toBool());
    // A party standing in for its own bills shows its balance as the billed amount as well.
    EXPECT_EQ(shown[3].toMap()["billed"], "0.02");
    s->_setViewMode("Ledger Wise");
    s->_setViewMode("Bill Wise");
    // Lets queued work run first, so a request started by the switch would be counted below.
    runPendingWork();
    EXPECT_EQ(detailAsks.size(), 3) << "switching back and forth asks nothing more";
}

TEST_F(BillWiseOutstandingScreen, BillsOfSeveralPartiesAreSortedByTheirAbsoluteOutstanding)
{
    // C owes 500 and has no bills, so its fallback row has to find its place between B's bills of
    // 600 and 300: the order goes by amount across parties, not party by party.
    ledgers = Json::array({party("A", 100), party("B", 900), party("C", 500)});
    bills["A"] = Json::array({bill("A1", "20240401", 100, 0, 100)});
    bills["B"] = Json::array({bill("B1", "20240401", 600, 0, 600), bill("B2", "20240402", 300, 0, 300)});
    auto s = opened();
    billWise(*s);
    EXPECT_EQ(names(s->_visibleBillRows(), "reference_name"),
              (QStringList{"B1", "Opening / Unallocated Balance", "B2", "A1"}));
    EXPECT_NEAR(s->_displayTotal(), 1500, 1e-9);

    // Every name blank: each owing party by its fallback row, the blank name as it came.
    ledgers = Json::array({party("", 70), party(" ", 30)});
    detailAsks.clear();
    s->_loadData();
    // The view is still Bill Wise, so the reload gathers again by itself; both flags have to be
    // down before the rows are read.
    ASSERT_TRUE(settleUntil([&] { return !s->loading() && !s->billRowsLoading(); }));
    EXPECT_TRUE(detailAsks.isEmpty());
    EXPECT_EQ(names(s->_visibleBillRows(), "ledger_name"), (QStringList{"", " "}));
}

TEST_F(BillWiseOutstandingScreen, ThePeriodIsTheFinancialYearOfTheDayTheScreenWasMade)
{
    EXPECT_EQ(BillWiseOutstandingScreenState().fromYmd(), "20240401");
    // One day after the fixture's date a new financial year begins, and a state made on that day
    // starts from it.
    installFakeClock(QDateTime(QDate(2025, 4, 1), QTime(9, 0)));
    BillWiseOutstandingScreenState s;
    EXPECT_EQ(s.fromYmd(), "20250401");
    EXPECT_EQ(s.toYmd(), "20260331");
}

TEST_F(BillWiseOutstandingScreen, RefreshInBillWiseGathersAgain)
{
    bills["Sharma Steel"] = Json::array({bill("INV/1", "20240510", 300, 0, 300)});
    auto s = opened();
    billWise(*s);
    s->_loadData();
    ASSERT_TRUE(settleUntil([&] { return !s->loading() && !s->billRowsLoading(); }));
    // Three named parties owe or are in advance (Advance, Cents, Sharma Steel); each is asked once
    // per gathering, and there were two.
    EXPECT_EQ(detailAsks.size(), 6);
    EXPECT_FALSE(s->_currentRowsEmpty());
    EXPECT_EQ(s->_countLabel(), "3 Bills"); // INV/1, Advance's -5 on the other side, Cents
}

TEST_F(BillWiseOutstandingScreen, AReloadDuringASlowGatheringShowsOnlyTheNewRowsBills)
{
    detailDelay = 60;
    auto s = opened();
    s->_setViewMode("Bill Wise");
    // Waits until the first party's request is open, so the reload below lands in the middle of
    // the gathering.
    ASSERT_TRUE(settleUntil([&] { return detailAsks.size() == 1; }));
    ledgers = Json::array({party("Newcomer", 75)});
    s->_loadData();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    // Asking for Newcomer is part of the condition, so a moment between the old gathering and the
    // new one does not pass for the end.
    ASSERT_TRUE(settleUntil([&] { return !s->billRowsLoading() && detailAsks.contains("Newcomer"); }));
    ASSERT_TRUE(settleUntil([&] { return !s->billRowsLoading(); }));
    EXPECT_EQ(names(s->_visibleBillRows(), "ledger_name"), QStringList{"Newcomer"});
    // 75 is Newcomer's balance alone; anything left over from the first gathering would show in
    // the sum.
    EXPECT_NEAR(s->_displayTotal(), 75, 1e-9);
}

TEST_F(BillWiseOutstandingScreen, AFailedLoadShowsTheSentenceAndRetry)
{
    // Set before the page is made, because the screen starts its first load without being told to.
    failLedgers = true;
    QmlHarness h{QmlHarness::Engine::Program};
    ASSERT_NE(
        h.load("import QtQuick\nimport Zuvo\nBillWiseOutstandingScreen { side: 'Receivables'; width: 900; "
               "height: 700 }"),
        nullptr);
    auto *s = h.root()->property("outstandingState").value<BillWiseOutstandingScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    h.settle();
    EXPECT_TRUE(h.item("billWiseError")->isVisible());
    EXPECT_TRUE(s->error().contains("load the outstanding")) << s->error().toStdString();
    failLedgers = false;
    // Emits the button's signal directly, so the test does not depend on where the button lies in
    // the window.
    QMetaObject::invokeMethod(h.item("billWiseRetry"), "clicked");
    ASSERT_TRUE(settleUntil([&] { return !s->loading() && s->error().isEmpty(); }));
    h.settle();
    EXPECT_EQ(h.item("billWiseCount")->property("text").toString(), "4 Parties");
    failLedgers = true;
    s->_loadData();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    EXPECT_EQ(s->error(), "") << "the rows on screen stay";
    // The first failure had no rows to keep and went into error(); this one is told in a snack
    // instead, the only one so far.
    EXPECT_EQ(snacks.size(), 1);
}

// The workbook of the view shown, read back.
class BillWiseWorkbook : public BillWiseOutstandingScreen
{
};

TEST_F(BillWiseWorkbook, TheLedgerWiseWorkbookHoldsTheVisiblePartiesUnderItsTitleBlock)
{
    auto s = opened();
    s->_saveCurrentViewExcel();
    ASSERT_TRUE(settleUntil([&] { return !s->exporting(); }));
    // Each character that may not stand in the name becomes an underscore, so ") " gives two, and
    // the full stop after Ltd adds one before the separator.
    EXPECT_EQ(savedName, "Meadow_Lane_Traders__P__Ltd__receivables_outstanding_ledger_wise.xlsx");
    EXPECT_EQ(saveTitles, QStringList{"Save Bill-Wise Receivables as Excel"});
    EXPECT_EQ(snacks.last(), "Saved to " + folder.filePath(savedName));
    // The bytes offered to the save port are read, not the file on disk.
    const Json book = readXlsxBack(offered);
    EXPECT_EQ(book["sheets"], Json::array({"Ledger Wise"}));
    const Json &c = book["cells"];
    EXPECT_EQ(c["A1"]["value"], "Meadow Lane Traders (P) Ltd.");
    EXPECT_TRUE(c["A1"]["bold"].get<bool>());
    EXPECT_EQ(c["A2"]["value"], "Bill-Wise Receivables");
    EXPECT_EQ(c["A3"]["value"], "View: Outstanding / Ledger Wise");
    EXPECT_EQ(c["A4"]["value"], "Period: 01-04-2024 to 31-03-2025");
    EXPECT_NEAR(c["B5"]["value"].get<double>(), 345.02, 1e-9);
    EXPECT_EQ(c["C5"]["value"], "Dr");
    for (const char *cell : {"A7", "B7", "C7", "D7", "E7"}) {
        EXPECT_TRUE(c[cell]["bold"].get<bool>()) << cell;
        EXPECT_EQ(c[cell]["color"], "FFFFFFFF") << cell;
        EXPECT_EQ(c[cell]["fill"], "FF1A6FD8") << cell;
    }
    EXPECT_EQ(c["A8"]["value"], "Advance");
    // The amount is written without its sign, and column E carries the side.
    EXPECT_EQ(c["D8"]["value"], 5);
    EXPECT_EQ(c["E8"]["value"], "Cr") << "a party in advance stands on the other side";
    EXPECT_EQ(c["A9"]["value"], "Cents");
    EXPECT_EQ(c["E9"]["value"], "Dr");
    EXPECT_EQ(c["A10"]["value"], "Sharma Steel");
    EXPECT_EQ(c["C10"]["value"], 4);
    EXPECT_EQ(c["D10"]["value"], 300);
    EXPECT_FALSE(c.contains("A11")) << "the blank name writes an empty cell";
    EXPECT_EQ(c["D11"]["value"], 50);
    // Seven rows down to the column headings and four parties make eleven; no total row follows
    // them.
    EXPECT_EQ(book["rows"], 11);
    for (const char *col : {"F8", "F9", "F10", "F11", "G9", "I9"})
        EXPECT_FALSE(c.contains(col)) << col;
    const std::vector<std::pair<const char *, int>> widths = {
        {"A", 38}, {"B", 26}, {"C", 12}, {"D", 18}, {"E", 10}};
    for (const auto &[col, w] : widths)
        EXPECT_EQ(int(std::floor(book["widths"][col].get<double>())), w) << col;
}

TEST_F(BillWiseWorkbook, PayablesAndBillWiseWorkbooks)
{
    auto s = opened("Payables");
    s->_saveCurrentViewExcel();
    ASSERT_TRUE(settleUntil([&] { return !s->exporting(); }));
    Json book = readXlsxBack(offered);
    EXPECT_EQ(book["cells"]["C5"]["value"], "Cr");
    EXPECT_EQ(book["cells"]["E8"]["value"], "Dr") << "a supplier in advance";
    for (const char *cell : {"E9", "E10", "E11"})
        EXPECT_EQ(book["cells"][cell]["value"], "Cr") << cell;

    // Two bills of equal size on opposite sides, -150 and 150; the first keeps its place ahead of
    // the second.
    bills["Sharma Steel"] =
        Json::array({bill("INV/1", "20240510", -200, -50, -150), bill("", "2024051", 150, 0, 150)});
    // The bills are scripted before this state is opened, and the payables state above is left
    // alone.
    auto r = opened();
    billWise(*r);
    r->_saveCurrentViewExcel();
    ASSERT_TRUE(settleUntil([&] { return !r->exporting(); }));
    EXPECT_EQ(savedName, "Meadow_Lane_Traders__P__Ltd__receivables_outstanding_bill_wise.xlsx");
    book = readXlsxBack(offered);
    EXPECT_EQ(book["sheets"], Json::array({"Bill Wise"}));
    const Json &c = book["cells"];
    EXPECT_EQ(c["I7"]["value"], "Dr/Cr");
    // The overpaid bill is listed on the other side; the total nets it and the advance of -5.
    EXPECT_EQ(c["C8"]["value"], "INV/1");
    EXPECT_EQ(c["H8"]["value"], 150);
    EXPECT_EQ(c["I8"]["value"], "Cr");
    EXPECT_EQ(c["C9"]["value"], "Opening / Unallocated Balance");
    EXPECT_FALSE(c.contains("D9")) << "a date of seven characters";
    EXPECT_EQ(c["H9"]["value"], 150);
    EXPECT_EQ(c["I9"]["value"], "Dr");
    EXPECT_EQ(c["I10"]["value"], "Cr");
    // -150 + 150 - 5 + 0.02 = -4.98, written as 4.98 with Cr beside it.
    EXPECT_NEAR(c["B5"]["value"].get<double>(), 4.98, 1e-9);
    EXPECT_EQ(c["C5"]["value"], "Cr");
}

TEST_F(BillWiseWorkbook, NamesWithoutACompanyAndTheSafePart)
{
    // A view left at its defaults has no company and stands for receivables, ledger wise; the file
    // name then begins with "company".
    bill_wise_workbook::View view;
    view.rows = Json::array();
    EXPECT_EQ(bill_wise_workbook::_safeExcelFilename(view),
              "company_receivables_outstanding_ledger_wise.xlsx");
    const Json cells = readXlsxBack(bill_wise_workbook::_buildExcelBytes(view))["cells"];
    // The empty title may come back as a missing cell, a null or an empty text; the three are
    // taken as equal.
    EXPECT_TRUE(!cells.contains("A1") || cells["A1"]["value"].is_null() || cells["A1"]["value"] == "");
    EXPECT_EQ(cells["A2"]["value"], "Bill-Wise Receivables");
    // The slash, the tab and the accented letter each become an underscore, the two spaces
    // together become one, and the hyphen stays.
    EXPECT_EQ(bill_wise_workbook::_safeFilePart("a/b\tc  d-é_"), "a_b_c_d-__");
}

TEST_F(BillWiseWorkbook, SavingOverAnOlderFileOfTheSameLengthWritesTheNewBytes)
{
    auto s = opened();
    s->_saveCurrentViewExcel();
    ASSERT_TRUE(settleUntil([&] { return !s->exporting(); }));
    const QString path = folder.filePath(savedName);
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    // Filler of exactly the workbook's length, so the file's size cannot tell old from new and the
    // contents have to be compared.
    older.write(QByteArray(offered.size(), 'x'));
    older.close();
    s->_saveCurrentViewExcel();
    ASSERT_TRUE(settleUntil([&] { return !s->exporting(); }));
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), offered);
    EXPECT_EQ(snacks.last(), "Saved to " + path);
}

TEST_F(BillWiseWorkbook, AnExportDuringAGatheringWritesTheGatheredBills)
{
    // Three parties at 40 ms each keep the gathering open well past the moment the export is asked
    // for.
    detailDelay = 40;
    bills["Sharma Steel"] = Json::array({bill("INV/1", "20240510", 300, 0, 300)});
    auto s = opened();
    s->_setViewMode("Bill Wise");
    // Makes sure the export really starts in the middle of a gathering; otherwise the checks below
    // would prove nothing about waiting.
    ASSERT_TRUE(s->billRowsLoading());
    s->_saveCurrentViewExcel();
    ASSERT_TRUE(settleUntil([&] { return !s->exporting(); }));
    const Json book = readXlsxBack(offered);
    EXPECT_EQ(book["cells"]["C8"]["value"], "INV/1");
    EXPECT_EQ(book["cells"]["A9"]["value"], "Advance"); // -5: an advance, on the other side
    EXPECT_EQ(book["cells"]["I9"]["value"], "Cr");
    EXPECT_EQ(book["cells"]["A10"]["value"], "Cents");
    // The export waited for the gathering under way instead of starting its own, which would have
    // made six requests.
    EXPECT_EQ(detailAsks.size(), 3);

    // The share sheet gets the same workbook, under the side's title and the view.
    s->_shareCurrentViewExcel();
    ASSERT_TRUE(settleUntil([&] { return !s->exporting(); }));
    // One share adds three entries: the paths, the MIME types and the subject.
    ASSERT_EQ(shared.size(), 3);
    // Just the end of the path is compared, so the folder the shared copy is written to is left
    // open.
    EXPECT_TRUE(shared[0].endsWith("/Meadow_Lane_Traders__P__Ltd__receivables_outstanding_bill_wise.xlsx"));
    EXPECT_EQ(shared[1], "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");
    EXPECT_EQ(shared[2], "Bill-Wise Receivables - Bill Wise");

    // The save port now throws after noting its arguments; exporting() must still turn false, or
    // the wait below would fail.
    failSave = true;
    s->_saveCurrentViewExcel();
    ASSERT_TRUE(settleUntil([&] { return !s->exporting(); }));
    EXPECT_TRUE(snacks.last().startsWith("Couldn’t save the Excel file.")) << snacks.last().toStdString();
}

} // namespace

} // namespace zuvo::test
