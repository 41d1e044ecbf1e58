// The stock calculation screen's state over the fixture company on the backend stand-in: the
// company context, the standard run on and off a month end, the godown-wise split, the comparison with the
// server's figures, and the export through the save dialog.
#include "screens/analysis/stock_calculation_screen_state.h"
#include "stock_fixture_company.h"
#include "support/fake_clock.h"
#include "support/log_capture.h"
#include "support/snack_recorder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// openpyxl is the system's package: the system's interpreter, whatever else is first on PATH.
QString debianPython()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

// Runs the screen's state with ports that tests can replace. A test changes `ports` first, then
// calls loaded(), which installs them and loads the company, then starts a calculation through
// run(). The snack recorder shows what the user was told on the way.
class StockCalculationStandin : public StockStandinTest
{
protected:
    void SetUp() override
    {
        StockStandinTest::SetUp();
        // A skip in the base SetUp() returns here as usual, so it has to be checked before `world`
        // is used.
        if (IsSkipped())
            return;
        // The default ports stay in place except for two: the selected company is the fixture's,
        // and reads pass through the recorder that feeds sent().
        ports = StockCalculationScreenState::defaultPorts();
        ports.selectedCompanyGuid = [guid = world->companyGuid]() -> QCoro::Task<std::optional<QString>> {
            const QString copy = guid; // co_return would move from the capture
            co_return copy;
        };
        ports.readQuery = recordingReadQuery();
    }
    void TearDown() override
    {
        // The installed ports can hold lambdas that refer to this fixture, as those of the classes
        // below do, so they are dropped before the fixture goes and the next test starts without
        // them.
        StockCalculationScreenState::setPortsForTest(std::nullopt);
        StockStandinTest::TearDown();
    }

    // A state with its company loaded, and the queries of the load forgotten.
    std::unique_ptr<StockCalculationScreenState> loaded()
    {
        // The ports are handed over before the state is built, so a port replaced in `ports` after
        // this call does not reach it. Values that a port's lambda reads through the fixture can
        // still change later.
        StockCalculationScreenState::setPortsForTest(ports);
        auto state = std::make_unique<StockCalculationScreenState>();
        state->loadCompany();
        EXPECT_TRUE(settleUntil([&] { return !state->loading(); }));
        // Both counters are reset together: sent() then counts the reads of the run under test
        // alone, and `answered` can be compared with the number of queries.
        queries->clear();
        *answered = 0;
        return state;
    }
    // A run of the screen or of its server comparison, until its busy flag drops.
    template <typename Runner>
    static bool run(Runner &s, void (Runner::*start)(), bool (Runner::*busy)() const)
    {
        (s.*start)();
        // The flag is read after the start call, so a start that ends at once counts as finished.
        // The result tells that the run ended, not that it succeeded; tests check the figures or
        // the snacks for that.
        return settleUntil([&] { return !(s.*busy)(); });
    }
    // The names come from the list model, so they show the listed order and leave out items that
    // are valued but not listed.
    static QStringList rowNames(StockCalculationScreenState &s)
    {
        QStringList names;
        for (const auto &r : s.items()->rows())
            names << r.name;
        return names;
    }

    StockCalculationScreenState::Ports ports;
    SnackRecorder snacks;
};

TEST_F(StockCalculationStandin, LoadsTheCompanyContextFromTheBackend)
{
    auto s = loaded();
    EXPECT_EQ(*s->companyGuid(), world->companyGuid);
    EXPECT_EQ(s->companyName(), QStringLiteral("Sample Books ") + world->suffix);
    EXPECT_EQ(s->booksStartYmd(), "20240401");
    // Cash Sale has no reserved name of its own and is found through its parent, Sales. The
    // fixture's Sales Order type belongs to none of the four lists.
    EXPECT_EQ(s->salesTypes(), (QStringList{"Cash Sale", "Sales"})) << "a child type, sorted by name";
    EXPECT_EQ(s->purchaseTypes(), QStringList{"Purchase"});
    EXPECT_EQ(s->debitNoteTypes(), QStringList{"Debit Note"});
    EXPECT_EQ(s->creditNoteTypes(), QStringList{"Credit Note"});
    EXPECT_TRUE(snacks.shown.isEmpty()) << snacks.shown.join(" | ").toStdString();
}

TEST_F(StockCalculationStandin, TheStandInAnswersTheMembersTheScreensRead)
{
    const Json company = {{"companyGuid", world->companyGuid.toStdString()}};
    const Json meta = call(world->owner, world->accountA, "getCompanyMeta", company);
    std::vector<std::string> keys;
    for (auto it = meta.begin(); it != meta.end(); ++it)
        keys.push_back(it.key());
    // The expected names are not in alphabetical order, so this checks the order of the reply's
    // members as well as their presence.
    EXPECT_EQ(keys, (std::vector<std::string>{"company", "company_name", "starting_from", "ending_at",
                                              "maintain_inventory", "counts", "first_voucher_date",
                                              "last_voucher_date"}));
    EXPECT_TRUE(meta["maintain_inventory"].is_boolean());
    EXPECT_EQ(meta["company_name"], meta["company"]["company_name"]);
    EXPECT_EQ(meta["starting_from"], "20240401");

    Json params = company;
    // The fixture stores a closing for 31 March but none for this day, and its last voucher is of
    // 15 March, so the figures equal those of the month end.
    params["asOnDate"] = "20250330";
    const Json closing = call(world->owner, world->accountA, "getStockClosing", params);
    keys.clear();
    for (auto it = closing.begin(); it != closing.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"as_on_date", "items", "total", "item_count", "meta"}));
    // Tiny is among the four here, although the screen's list leaves it out.
    ASSERT_EQ(closing["items"].size(), 4u);
    EXPECT_EQ(closing["item_count"], 4);
    Json alpha;
    for (const Json &item : closing["items"])
        if (item["name"] == "Alpha")
            alpha = item;
    EXPECT_EQ(alpha["guid"], "si-a");
    // The stock valuer's figure on the day, never a stored month end's (1600 on 31 Dec): 10 for 1000
    // and 5 for 600 at 106.67, 12 left = 1280.
    EXPECT_NEAR(alpha["value"].get<double>(), 1280, 1e-9);
    for (const char *member : {"costing_method", "unit", "stock_group", "qty", "rate"})
        EXPECT_TRUE(alpha.contains(member)) << member;
    // alpha2 690 (FIFO: 2 at 65, 6 at 60, 4 at 50), beta -3 at its 53.33 (-160), Tiny 0.004.
    EXPECT_NEAR(closing["total"].get<double>(), 1280 + 690 - 160 + 0.004, 1e-9);
    ASSERT_TRUE(closing["meta"]["debug"].is_array());
    const Json &debug = closing["meta"]["debug"];
    EXPECT_EQ(debug[0], "closing of each item: the stock valuation as on 20250330");
    // The heading comes first among the debug lines; the item's line is looked for anywhere, so
    // the order of the items is left open.
    EXPECT_NE(std::find(debug.begin(), debug.end(), Json("Alpha: value=1280.000000")), debug.end());
}

TEST_F(StockCalculationStandin, AMonthEndIsValuedAsAnyOtherDay)
{
    auto s = loaded();
    s->setAsOnDate(QDate(2025, 3, 31));
    ASSERT_TRUE(run(*s, &StockCalculationScreenState::calculate, &StockCalculationScreenState::calculating));
    // The fixture's stored closing for Alpha on this day is 1320, not 1280, so a total built from
    // the stored rows would also differ below.
    EXPECT_EQ(sent("stock_item_closing_balance"), 0) << "the stored closings are not the valuation";
    EXPECT_GE(sent("voucher_batch_allocations vba"), 1);
    ASSERT_TRUE(s->hasResults());
    // Alpha 12 at (1000 + 600) / 15 = 1280; alpha2 690; beta 3 short at (100 + 60) / 3, never at 0:
    // -160. Tiny's 0.004 counts but is not listed.
    EXPECT_EQ(s->totalText(), "₹1,810.00");
    EXPECT_NEAR(*s->totalClosingValue(), 1280 + 690 - 160 + 0.004, 1e-9);
    EXPECT_EQ(s->resultAsOnText(), "as on 31-Mar-2025");
    EXPECT_EQ(rowNames(*s), (QStringList{"Alpha", "alpha2", "beta"}));
    // Row 2 is beta: 2 opening and 1 bought less 6 sold leaves -3, and the rate stays positive at
    // 160 / 3 = 53.33 although the quantity is short.
    EXPECT_EQ(s->items()->data(s->items()->index(2), StockResultListModel::RateTextRole).toString(),
              "₹53.33");
    EXPECT_EQ(s->items()->data(s->items()->index(2), StockResultListModel::QtyTextRole).toString(), "-3");
}

TEST_F(StockCalculationStandin, AnotherDayRunsTheFullValuationWithoutTheSnapshot)
{
    auto s = loaded();
    s->setAsOnDate(QDate(2025, 3, 30));
    ASSERT_TRUE(run(*s, &StockCalculationScreenState::calculate, &StockCalculationScreenState::calculating));
    EXPECT_EQ(sent("stock_item_closing_balance"), 0);
    // The reads of the batch movements show that the day was worked out from the vouchers.
    EXPECT_GE(sent("voucher_batch_allocations vba"), 1);
    ASSERT_TRUE(s->hasResults()) << snacks.shown.join(" | ").toStdString();
    EXPECT_EQ(rowNames(*s), (QStringList{"Alpha", "alpha2", "beta"}));
    EXPECT_EQ(s->resultAsOnText(), "as on 30-Mar-2025");
}

TEST_F(StockCalculationStandin, FiguresKeepTheDateOfTheRunThatMadeThem)
{
    auto s = loaded();
    s->setAsOnDate(QDate(2025, 3, 31));
    ASSERT_TRUE(run(*s, &StockCalculationScreenState::calculate, &StockCalculationScreenState::calculating));
    // Picking a day changes the picked date's text at once, while the result keeps the date it was
    // run for until another run replaces it.
    s->setAsOnDate(QDate(2025, 1, 15));
    EXPECT_EQ(s->asOnText(), "15-Jan-2025");
    EXPECT_EQ(s->resultAsOnText(), "as on 31-Mar-2025");
    EXPECT_TRUE(s->hasResults()) << "a new pick does not clear the figures";
}

TEST_F(StockCalculationStandin, ARunEndingAfterTheScreenClosedShowsNothing)
{
    auto s = loaded();
    s->setAsOnDate(QDate(2025, 3, 30));
    // Started directly and not through run(), which would wait for the end: the state has to be
    // destroyed while its reads are still under way.
    s->calculate();
    // The query list and the answer count belong to the fixture and outlive the state, so the wait
    // below can follow the reads after the screen is gone. It needs the movements' read to be sent
    // and as many answers as queries.
    s.reset();
    // The valuation goes on to its last read, the movements; its end reaches no screen.
    ASSERT_TRUE(settleUntil(
        [&] { return sent("voucher_batch_allocations vba") >= 1 && *answered == int(queries->size()); }));
    EXPECT_TRUE(snacks.shown.isEmpty()) << snacks.shown.join(" | ").toStdString();
}

TEST_F(StockCalculationStandin, GodownWiseSplitsTheSameValuationOverTheGodowns)
{
    auto s = loaded();
    s->setAsOnDate(QDate(2025, 3, 31));
    // The capture has to exist before the run, since the total is logged while the run goes on.
    LogCapture log;
    ASSERT_TRUE(run(*s, &StockCalculationScreenState::calculateGodownWise,
                    &StockCalculationScreenState::godownWiseRunning));
    EXPECT_EQ(sent("godown_stock_closing"), 0) << "no stored snapshot opens an item";
    EXPECT_TRUE(log.lines.contains("[GDN] GODOWN-WISE TOTAL = 1810.00  (4 items; 1 with qty but zero value)"))
        << log.lines.join('\n').toStdString();
    ASSERT_TRUE(s->hasGodownWiseTotal());
    // The godown-wise run also sets the screen's closing value, so both views show one figure.
    EXPECT_EQ(s->totalClosingValue(), s->godownWiseTotal());
    // Tiny holds 10 at 0.004 in all. The sales order is left out: Alpha sells 3 of its 15.
    const auto alpha = std::find_if(s->results().begin(), s->results().end(),
                                    [](const AverageCostResult &r) { return r.itemName == "Alpha"; });
    ASSERT_NE(alpha, s->results().end());
    // Opening 10 and 5 bought less 3 sold leaves 12; the order's 50 would have taken it far below
    // zero.
    EXPECT_DOUBLE_EQ(alpha->closingQty(), 12);
    EXPECT_NEAR(alpha->closingValue(), 1280, 1e-9) << "12 left at (1000 + 600) / 15";
    EXPECT_TRUE(snacks.shown.isEmpty()) << snacks.shown.join(" | ").toStdString();
}

// The server's reply is scripted here so that its differences are known.
class StockComparisonStandin : public StockCalculationStandin
{
protected:
    // Brings the state to where a comparison has a local side: the reply port is replaced before
    // loaded() installs it, then the godown-wise run gives the local total and item values. The
    // port reads `scripted` at each call, so a test can build its reply from those values and
    // change it between runs.
    std::unique_ptr<StockCalculationScreenState> afterGodownWise()
    {
        ports.stockClosing = [this](QString, QString) -> QCoro::Task<Json> {
            const Json reply = scripted; // co_return would move from the member
            co_return reply;
        };
        auto s = loaded();
        s->setAsOnDate(QDate(2025, 3, 31));
        EXPECT_TRUE(run(*s, &StockCalculationScreenState::calculateGodownWise,
                        &StockCalculationScreenState::godownWiseRunning));
        EXPECT_TRUE(s->hasGodownWiseTotal());
        return s;
    }
    Json scripted;
};

TEST_F(StockComparisonStandin, ListsTenOfFortyFiveDifferencesAndLogsForty)
{
    auto s = afterGodownWise();
    const double total = *s->godownWiseTotal();
    Json items = Json::array();
    // The local items are sent back with their own values and so do not differ. Their name is "x"
    // on purpose: the pairing must go by GUID for them to match.
    for (const AverageCostResult &r : s->results())
        items.push_back(
            {{"guid", r.stockItemGuid.toStdString()}, {"name", "x"}, {"value", r.closingValue()}});
    // These GUIDs have no local item, so each counts as local 0 against 100 * i, which gives 45
    // known differences from 100 to 4500. With the four local items the reply holds 49.
    for (int i = 1; i <= 45; ++i)
        items.push_back({{"guid", "other-" + std::to_string(i)},
                         {"name", "Other " + std::to_string(i)},
                         {"value", 100.0 * i}});
    // The total is the local one although 45 items differ, so the match checked at the end rests
    // on the totals and not on the items.
    scripted = {{"items", items},
                {"total", total},
                {"item_count", 49},
                {"meta", {{"source", "stored"}, {"debug", {"line one", "line two"}}}}};
    LogCapture log;
    ASSERT_TRUE(run(*s->server(), &StockServerComparisonState::calculateViaApi,
                    &StockServerComparisonState::apiRunning));
    // The caption counts all the differences, while the lines under it stop at ten.
    EXPECT_EQ(s->server()->apiDiffCaption(), "Top item differences (45 differ) — local → API:");
    ASSERT_EQ(s->server()->apiDiffLines().size(), 10);
    EXPECT_EQ(s->server()->apiDiffLines().front().toMap()["name"].toString(), "Other 45") << "largest first";
    EXPECT_EQ(s->server()->apiDiffLines().front().toMap()["fromTo"].toString(), "₹0.00 → ₹4,500.00   ");
    EXPECT_EQ(s->server()->apiDiffLines().front().toMap()["diff"].toString(), "₹4,500.00");
    QStringList diffLines, metaLines, debugLines;
    for (const QString &line : log.lines) {
        if (line.startsWith("[API-DIFF] "))
            diffLines << line;
        if (line.startsWith("[API-META] "))
            metaLines << line;
        if (line.startsWith("[API-DBG] "))
            debugLines << line;
    }
    EXPECT_EQ(diffLines.size(), 40);
    EXPECT_EQ(diffLines.value(0), "[API-DIFF] Other 45  local=0.00  api=4500.00  diff=4500.00");
    // Largest first, the forty logged lines run from item 45 down to 45 - 39 = 6, so the last one
    // shows 600 and items 5 to 1 are not logged.
    EXPECT_EQ(diffLines.value(39), "[API-DIFF] Other 6  local=0.00  api=600.00  diff=600.00");
    // The meta line carries the source alone; the debug entries are logged one by one under their
    // own prefix.
    EXPECT_EQ(metaLines, QStringList{"[API-META] {source: stored}"});
    EXPECT_EQ(debugLines, (QStringList{"[API-DBG] line one", "[API-DBG] line two"}));
    EXPECT_TRUE(s->server()->apiHeaderText().startsWith("Server API Total (49 items, "))
        << s->server()->apiHeaderText().toStdString();
    EXPECT_TRUE(s->server()->apiMatches());
}

TEST_F(StockComparisonStandin, AMalformedReplyKeepsTheCardHiddenAndTheLastDifferences)
{
    auto s = afterGodownWise();
    // This first reply is accepted although it lacks names and an item count. It holds none of the
    // local items, so their values stand against nothing and fill the differences that the second
    // reply must leave in place.
    scripted = {{"items", Json::array({{{"guid", "z"}, {"value", 5.0}}})}, {"total", 1.0}};
    ASSERT_TRUE(run(*s->server(), &StockServerComparisonState::calculateViaApi,
                    &StockServerComparisonState::apiRunning));
    const qsizetype before = s->server()->apiDifferences().size();
    ASSERT_GE(before, 1);
    EXPECT_EQ(s->server()->apiDifferences().front().name, "Alpha")
        << "its 1,280 against nothing is the largest";
    // A text where the total's number belongs makes the reply malformed.
    scripted = {{"items", Json::array()}, {"total", "lots"}};
    // Cleared between the two runs, so the message checked below can come from the failed one
    // alone.
    snacks.shown.clear();
    ASSERT_TRUE(run(*s->server(), &StockServerComparisonState::calculateViaApi,
                    &StockServerComparisonState::apiRunning));
    EXPECT_FALSE(s->server()->hasApiTotal());
    EXPECT_EQ(s->server()->apiDifferences().size(), before) << "the last comparison's records stay";
    EXPECT_EQ(snacks.shown, QStringList{"plain: Couldn’t calculate the stock. Please try again."});
}

TEST_F(StockComparisonStandin, TheMatchLineAllowsLessThanOnePaisa)
{
    struct Case
    {
        double offset;
        const char *line;
        bool matches;
    };
    // Offsets from the local total, on both sides of one paisa. A match is shown as ₹0.00 even at
    // -0.009, which would round to a paisa, and a larger gap keeps its sign: -1500 gives
    // -₹1,500.00.
    const Case cases[] = {{0.004, "✓ Matches local (diff ₹0.00)", true},
                          {-0.009, "✓ Matches local (diff ₹0.00)", true},
                          {0.02, "Δ vs local: ₹0.02", false},
                          {-1500, "Δ vs local: -₹1,500.00", false}};
    auto s = afterGodownWise();
    // One state serves all the cases: the local total stays as the godown-wise run left it, and
    // each reply replaces the server's total.
    for (const Case &c : cases) {
        scripted = {{"items", Json::array()}, {"total", *s->godownWiseTotal() + c.offset}, {"item_count", 4}};
        ASSERT_TRUE(run(*s->server(), &StockServerComparisonState::calculateViaApi,
                        &StockServerComparisonState::apiRunning));
        EXPECT_EQ(s->server()->apiMatchText().toStdString(), c.line) << c.offset;
        EXPECT_EQ(s->server()->apiMatches(), c.matches) << c.offset;
    }
}

TEST_F(StockCalculationStandin, TheStandInsOwnReplyIsTheScreensValuation)
{
    auto s = loaded();
    s->setAsOnDate(QDate(2025, 3, 31));
    ASSERT_TRUE(run(*s, &StockCalculationScreenState::calculate, &StockCalculationScreenState::calculating));
    ASSERT_TRUE(run(*s->server(), &StockServerComparisonState::calculateViaApi,
                    &StockServerComparisonState::apiRunning));
    ASSERT_TRUE(s->server()->hasApiTotal()) << snacks.shown.join(" | ").toStdString();
    EXPECT_FALSE(s->server()->showApiComparison()) << "no godown-wise total: the backend total alone";
    EXPECT_EQ(s->server()->apiTotalText(), "₹1,810.00") << "the stand-in values with the same stock valuer";
    EXPECT_TRUE(s->server()->apiDifferences().isEmpty());
}

// The export with a recording save dialog.
class StockExportStandin : public StockCalculationStandin
{
protected:
    // Adds a save dialog to the ports of the base fixture. It notes what it was asked and returns
    // `answer` without writing anything, so a file found afterwards was written by the export
    // itself.
    void SetUp() override
    {
        StockCalculationStandin::SetUp();
        if (IsSkipped())
            return;
        ports.exportPorts.saveFile = [this](QString title, QString name, QStringList exts,
                                            QByteArray bytes) -> QCoro::Task<std::optional<QString>> {
            dialogs.push_back({title, name, exts.join(','), bytes});
            const std::optional<QString> chosen = answer; // co_return would move from the member
            co_return chosen;
        };
    }
    struct Dialog
    {
        QString title, name, extensions;
        QByteArray bytes;
    };
    std::vector<Dialog> dialogs;
    // The path the user picks, or nothing for a cancelled dialog. It is read when the dialog is
    // asked for, so it can be set after loaded().
    std::optional<QString> answer;
    // Holds the exported files and is removed with the fixture.
    QTemporaryDir dir;
};

TEST_F(StockExportStandin, WithoutFiguresSaysSoAndOpensNoDialog)
{
    auto s = loaded();
    // Called without run(), and checked straight after: without figures the export must end before
    // the call returns.
    s->exportExcel();
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(snacks.shown, QStringList{"plain: Calculate closing stock first, then export."});
}

TEST_F(StockExportStandin, ProposesTheDateNameAndReplacesADifferentFileOfTheSameLength)
{
    auto s = loaded();
    s->setAsOnDate(QDate(2025, 3, 31));
    ASSERT_TRUE(run(*s, &StockCalculationScreenState::calculate, &StockCalculationScreenState::calculating));
    const QString path = dir.filePath("ClosingStock_20250331.xlsx");
    answer = path;
    // First the workbook's length is learnt, then an unrelated file of that length is put there.
    ASSERT_TRUE(run(*s, &StockCalculationScreenState::exportExcel, &StockCalculationScreenState::exporting));
    ASSERT_EQ(dialogs.size(), 1u);
    const QByteArray bytes = dialogs.front().bytes;
    {
        // The inner block closes the file, so its bytes are on disk before the second export looks
        // at the path.
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(QByteArray(bytes.size(), 'x'));
    }
    // The first export has also reported a save, which must not be counted with the second.
    snacks.shown.clear();
    ASSERT_TRUE(run(*s, &StockCalculationScreenState::exportExcel, &StockCalculationScreenState::exporting));
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].title, "Save closing stock as Excel");
    EXPECT_EQ(dialogs[1].name, "ClosingStock_20250331.xlsx");
    EXPECT_EQ(dialogs[1].extensions, "xlsx");
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The lengths are equal, so a check of the size alone could not tell the old file from the new
    // one; the whole content is compared.
    EXPECT_EQ(written.readAll(), dialogs[1].bytes) << "the stale file of the same length is replaced";
    EXPECT_EQ(snacks.shown, QStringList{"plain: Saved to " + path});
}

TEST_F(StockExportStandin, ANameWithPathCharactersStaysInsideTheWorkbook)
{
    // The company's name holds path separators and the control character U+0007, and the start
    // date comes with dashes. The date is expected as plain digits, 20240401, and the name must
    // not reach the proposed file name.
    ports.companyMeta = [](QString) -> QCoro::Task<Json> {
        Json meta = Json::object();
        meta["company_name"] = "../Mehta / Sons\x07";
        meta["starting_from"] = "2024-04-01";
        co_return meta;
    };
    auto s = loaded();
    EXPECT_EQ(s->booksStartYmd(), "20240401");
    s->setAsOnDate(QDate(2025, 3, 31));
    ASSERT_TRUE(run(*s, &StockCalculationScreenState::calculate, &StockCalculationScreenState::calculating));
    answer = dir.filePath("book.xlsx");
    ASSERT_TRUE(run(*s, &StockCalculationScreenState::exportExcel, &StockCalculationScreenState::exporting));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs.front().name, "ClosingStock_20250331.xlsx");
    // The workbook is read back by another library. XML 1.0 does not allow U+0007, so a sheet that
    // held it raw would fail to load and give an exit code other than 0.
    QProcess python;
    python.start(debianPython(), {"-c",
                                  "import openpyxl, sys; ws = openpyxl.load_workbook(sys.argv[1]).active; "
                                  "print(ws['A1'].value[:15]); print(ws['A2'].value)",
                                  *answer});
    ASSERT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    // The script prints 15 characters of A1, exactly the length of the name before its control
    // character. Taking two pieces drops the empty one after the last newline.
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).split('\n').mid(0, 2),
              (QStringList{"../Mehta / Sons", "Closing Stock — As on 31-Mar-2025"}));
}

TEST_F(StockExportStandin, ACancelledDialogWritesNothingAndSaysNothing)
{
    auto s = loaded();
    s->setAsOnDate(QDate(2025, 3, 31));
    ASSERT_TRUE(run(*s, &StockCalculationScreenState::calculate, &StockCalculationScreenState::calculating));
    snacks.shown.clear();
    answer = std::nullopt;
    ASSERT_TRUE(run(*s, &StockCalculationScreenState::exportExcel, &StockCalculationScreenState::exporting));
    // The dialog must have been opened once; otherwise an export that never got that far would
    // pass the two checks below.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(snacks.shown.isEmpty()) << snacks.shown.join(" | ").toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

} // namespace

} // namespace zuvo::test
