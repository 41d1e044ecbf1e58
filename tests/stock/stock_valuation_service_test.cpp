// The stock valuation service's rules over a fake read-query: the pass, FIFO and LIFO lots, the
// financial-year roll-over, item movement, and the reads its context sends.
#include "recording_read_query.h"
#include "reports/stock/stock_data_exception.h"
#include "reports/stock/stock_valuation_service.h"
#include "utils/wait_for.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

namespace zuvo::test {

namespace {

// The quantity has no sign and inward gives the direction. Purchases in the books below carry
// their amount as a negative number, so 10 bought at 10 each is 10 and -100. A null godown is sent
// as a JSON null, which is not the same as "".
struct Line
{
    const char *guid, *date, *type;
    double qty, amount;
    bool inward;
    const char *godown = "Main Location";
    const char *tracking = nullptr; // null: "Not Applicable"
};

// One item "Steel-Rod" with its openings and lines; the families are the types of the same name.
struct Books
{
    const char *costing = "Avg. Cost";
    const char *unit = "Nos";
    std::vector<std::pair<double, double>> openings; // quantity, value, godown ""
    std::vector<Line> lines;
    // The reply to the read whose statement has "AS bd"; empty unless a case sets it.
    Json billDates = Json::array();
};

// Plays the backend by recognising each statement from its text. A statement it does not recognise
// gets an empty list rather than an error.
Json answer(const Books &b, const RecordedQuery &q)
{
    // Answers with the name that was asked for, so each family holds one type, itself.
    if (isTypeRead(q.sql))
        return Json::array({Json{{"name", q.args[1]}}});
    if (isItemRead(q.sql))
        return Json::array({Json{{"item_name", "Steel-Rod"},
                                 {"stock_item_guid", "i-1"},
                                 {"costing_method", b.costing},
                                 {"unit", b.unit},
                                 {"parent_name", ""}}});
    if (isOpeningRead(q.sql)) {
        Json rows = Json::array();
        // The value goes out as the amount and the batch rate stays 0, so an opening's cost has to
        // come from value over quantity.
        for (const auto &[qty, value] : b.openings)
            rows.push_back(Json{{"stock_item_guid", "i-1"},
                                {"godown_name", ""},
                                {"batch_name", ""},
                                {"amount", value},
                                {"actual_qty", qty},
                                {"billed_qty", qty},
                                {"batch_rate", 0}});
        return rows;
    }
    if (q.sql.contains(QLatin1String("AS bd")))
        return b.billDates;
    if (isMovementRead(q.sql)) {
        Json rows = Json::array();
        // Ids count up from 1 in the order of the lines, so two lines with the same voucher GUID
        // still get different ids.
        qint64 id = 0;
        // The rate is 0 on each line, so the expected values can come only from the amounts. The
        // quantity is written with six decimals, as in "10.000000 Nos".
        for (const Line &l : b.lines)
            rows.push_back(Json{{"voucher_guid", l.guid},
                                {"voucher_id", ++id},
                                {"voucher_date", l.date},
                                {"voucher_number", l.guid},
                                {"godown_name", l.godown ? Json(l.godown) : Json()},
                                {"voucher_type", l.type},
                                {"stock", std::to_string(l.qty) + " Nos"},
                                {"rate", 0},
                                {"amount", l.amount},
                                {"is_inward", l.inward ? 1 : 0},
                                {"batch_name", ""},
                                {"destination_godown", ""},
                                {"tracking_number", l.tracking ? Json(l.tracking) : Json("Not Applicable")},
                                {"sig", "i-1"}});
        return rows;
    }
    // Reached by reads that none of the tests above recognise.
    return Json::array();
}

struct ValuationRow
{
    const char *name;
    Books books;
    double qty, value;
    // One godown is the usual outcome; the zero-cost case sets this to 0, as it must give none.
    size_t godowns = 1;
};

// googletest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct, so it must stay in the namespace of its type.
void PrintTo(const ValuationRow &r, std::ostream *os)
{
    *os << r.name;
}

} // namespace

class ServiceValuation : public ::testing::TestWithParam<ValuationRow>
{
};

// Values the one item over the year from April 2024 to March 2025. Lines of March 2024 belong to
// the year before, and reach the result as what that year left over.
TEST_P(ServiceValuation, ClosingOfTheItem)
{
    const ValuationRow &row = GetParam();
    // The books are copied into the handler, so it does not depend on the parameter.
    RecordingReadQuery reads([books = row.books](const RecordedQuery &q) { return answer(books, q); });
    StockValuationService service(reads.seam(), 0);
    // With no list of names, the service takes its pass over all items.
    const QList<AverageCostResult> results = zuvo::waitFor(service.calculateAllAverageCost(
        QStringLiteral("c-1"), QStringLiteral("20240401"), std::nullopt, QStringLiteral("20250331")));
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0].godowns.size(), row.godowns);
    EXPECT_NEAR(results[0].closingQty(), row.qty, 1e-9);
    EXPECT_NEAR(results[0].closingValue(), row.value, 1e-9);
}

// These three make lots at 10 and at 12 and a sale that uses up one lot and half of the other, so
// each costing method leaves 5 at a different value.
const Line kBuy10At10{"p1", "20240501", "Purchase", 10, -100, true};
const Line kBuy10At12{"p2", "20240502", "Purchase", 10, -120, true};
const Line kSell15{"s1", "20240503", "Sales", 15, 300, false};

// Under FIFO the 5 left are of the newest lot, 5 x 12 = 60; under LIFO the sale takes 10 at 12 and
// 5 at 10, leaving 5 x 10 = 50. In the roll-over case 6 of 10 at 100 enter April as 600. In the
// physical stock case 6 at 10 enter April and 10 for 200 join them, 260 in all; run as one year,
// 20 for 300 would give 16 x 15 = 240. The count of 99 itself adds nothing. The credit note makes
// the outward 5 - 2 = 3, so 7 at 10 remain and its own 40 is not used.
INSTANTIATE_TEST_SUITE_P(
    Rules, ServiceValuation,
    ::testing::Values(
        ValuationRow{"FifoTakesTheNewestLots", {"FIFO", "Nos", {}, {kBuy10At10, kBuy10At12, kSell15}}, 5, 60},
        ValuationRow{
            "LifoSaleConsumesTheLatest", {"LIFO", "Nos", {}, {kBuy10At10, kBuy10At12, kSell15}}, 5, 50},
        // The year's closing keeps its earliest receipts: 10 at 10 and 6 at 12.
        ValuationRow{"LifoSaleBetweenPurchases",
                     {"LIFO",
                      "Nos",
                      {},
                      {kBuy10At10,
                       {"s1", "20240502", "Sales", 4, 80, false},
                       {"p2", "20240503", "Purchase", 10, -120, true}}},
                     16,
                     172},
        ValuationRow{"AverageRollsOverAtApril",
                     {"Avg. Cost",
                      "Nos",
                      {},
                      {{"p1", "20240301", "Purchase", 10, -1000, true},
                       {"s1", "20240310", "Sales", 4, 800, false},
                       {"j1", "20240402", "Stock Journal", 0, 0, true}}},
                     6,
                     600},
        ValuationRow{"CreditNoteInwardLowersTheOutward",
                     {"Avg. Cost",
                      "Nos",
                      {},
                      {kBuy10At10,
                       {"s1", "20240502", "Sales", 5, 100, false},
                       {"c1", "20240503", "Credit Note", 2, 40, true}}},
                     7,
                     70},
        ValuationRow{"ValueOnlyDebitNoteLowersTheInwardValue",
                     {"Avg. Cost", "Nos", {}, {kBuy10At10, {"d1", "20240503", "Debit Note", 0, 50, false}}},
                     10,
                     50},
        ValuationRow{"NotApplicableUnitUnderFifoIsValuedWithoutAUnit",
                     {"FIFO", "Not Applicable", {{0, 500}}, {{"s1", "20240503", "Sales", 0, 200, false}}},
                     0,
                     300},
        ValuationRow{
            "ZeroInAnyCaseGivesNoGodowns", {"At ZERO Cost", "Nos", {{5, 50}}, {kBuy10At10}}, 0, 0, 0},
        ValuationRow{"OrdersChangeNothingAndDoNotMoveTheYear",
                     {"Avg. Cost",
                      "Nos",
                      {},
                      {{"p1", "20240301", "Purchase", 10, -1000, true},
                       {"s1", "20240310", "Sales", 4, 800, false},
                       {"o1", "20240402", "Sales Order", 3, 0, false},
                       {"p2", "20240403", "Purchase", 0, 0, true}}},
                     6,
                     600},
        ValuationRow{"PhysicalStockMovesTheYear",
                     {"Avg. Cost",
                      "Nos",
                      {},
                      {{"p1", "20240301", "Purchase", 10, -100, true},
                       {"s1", "20240310", "Sales", 4, 0, false},
                       {"x1", "20240402", "Physical Stock", 99, 0, true},
                       {"p2", "20240403", "Purchase", 10, -200, true}}},
                     16,
                     260},
        ValuationRow{"EmptyGodownOpeningMeetsMainLocation",
                     {"Avg. Cost", "Nos", {{10, 100}}, {{"s1", "20240503", "Sales", 5, 100, false}}},
                     5,
                     50},
        ValuationRow{"PurchaseLineWithAnOrderReferenceChangesNothing",
                     {"Avg. Cost",
                      "Nos",
                      {{10, 100}},
                      {{"p1", "20240503", "Purchase", 5, -100, true, "Main Location", "PO-1"}}},
                     10,
                     100},
        ValuationRow{"PurchaseLineWithAnEmptyTrackingNumberCounts",
                     {"FIFO",
                      "Nos",
                      {{10, 100}},
                      {{"p1", "20240503", "Purchase", 5, -100, true, "Main Location", ""}}},
                     15,
                     200}),
    [](const auto &info) { return std::string(info.param.name); });

// There is no expected value here: the test takes each godown's figures from the item's own read
// and checks only the total quantity against the case.
struct LineTextsRow
{
    const char *name;
    std::vector<Line> lines;
    std::vector<const char *> godowns; // the pass's, in the order it met them
    double qty;
};

void PrintTo(const LineTextsRow &r, std::ostream *os)
{
    *os << r.name;
}

class ServiceLineTexts : public ::testing::TestWithParam<LineTextsRow>
{
};

// The pass shares each line's texts with the lines before it: every godown keeps its own exact
// text, and its figures are those of the item's own read, which makes each text anew.
TEST_P(ServiceLineTexts, EveryGodownKeepsItsOwnTextAndFigures)
{
    const LineTextsRow &row = GetParam();
    Books books;
    books.lines = row.lines;
    RecordingReadQuery reads([books](const RecordedQuery &q) { return answer(books, q); });
    // Two services, so that neither can reuse what the other has loaded; both ask the same
    // recorded backend.
    StockValuationService pass(reads.seam(), 0), alone(reads.seam(), 0);
    const QString c = QStringLiteral("c-1"), from = QStringLiteral("20240401"),
                  asOn = QStringLiteral("20250331");
    const QList<AverageCostResult> passed =
        zuvo::waitFor(pass.calculateAllAverageCost(c, from, std::nullopt, asOn));
    // Naming the item makes the service read that item by itself instead of taking the pass.
    const QList<AverageCostResult> itemAlone =
        zuvo::waitFor(alone.calculateAllAverageCost(c, from, QStringList{QStringLiteral("Steel-Rod")}, asOn));
    ASSERT_EQ(passed.size(), 1);
    ASSERT_EQ(itemAlone.size(), 1);
    // The godowns are listed as the result gives them, without sorting, so the order of first
    // meeting is checked along with the texts.
    QStringList order;
    for (const auto &[godown, g] : passed[0].godowns)
        order << godown;
    QStringList expected;
    for (const char *g : row.godowns)
        expected << QString::fromUtf8(g);
    EXPECT_EQ(order, expected);
    EXPECT_NEAR(passed[0].closingQty(), row.qty, 1e-9);
    // Equal sizes, with each godown of one result found in the other, mean that both hold the same
    // godowns.
    ASSERT_EQ(itemAlone[0].godowns.size(), passed[0].godowns.size());
    for (const auto &[godown, g] : itemAlone[0].godowns) {
        const GodownAverageCost *p = passed[0].godowns.find(godown);
        // The lookup gives a null pointer for an unknown godown, so this has to stop the test
        // before the figures are read.
        ASSERT_NE(p, nullptr) << godown.toStdString();
        // Compared exactly, unlike the totals: both ways must do the same arithmetic, not merely
        // come close.
        EXPECT_EQ(p->closingQty, g.closingQty) << godown.toStdString();
        EXPECT_EQ(p->closingValue, g.closingValue) << godown.toStdString();
    }
}

// The first case brings in 1 + 2 + ... + 9 = 45 and sells 1 twice, leaving 43 over nine godowns;
// "Store" and "Store " are two of them, and so are "" and "Primary". In the second the lines of 4
// and 8 carry an order's number and do not count, so 1 + 2 + 16 = 19.
INSTANTIATE_TEST_SUITE_P(
    Texts, ServiceLineTexts,
    ::testing::Values(
        // Texts that differ by a byte stay apart; no godown reads as "Primary".
        LineTextsRow{"GodownsOfEveryKindOfText",
                     {{"p1", "20240501", "Purchase", 1, -10, true, "गोदाम १"},
                      {"p2", "20240501", "Purchase", 2, -20, true, "Store \"A\""},
                      {"p3", "20240502", "Purchase", 3, -30, true, "Tab\tStore"},
                      {"p4", "20240502", "Purchase", 4, -40, true, "Line\nStore"},
                      {"p5", "20240503", "Purchase", 5, -50, true, "Back\\Store"},
                      {"p6", "20240503", "Purchase", 6, -60, true, "Store"},
                      {"p7", "20240504", "Purchase", 7, -70, true, "Store "},
                      {"p8", "20240504", "Purchase", 8, -80, true, ""},
                      {"p9", "20240505", "Purchase", 9, -90, true, nullptr},
                      {"s1", "20240506", "Sales", 1, 30, false, "गोदाम १"},
                      {"s1", "20240506", "Sales", 1, 30, false, "Store"}},
                     {"गोदाम १", "Store \"A\"", "Tab\tStore", "Line\nStore", "Back\\Store", "Store", "Store ",
                      "", "Primary"},
                     43},
        // A tracking text that is "Not Applicable" with blanks about it, in any case, tracks nothing;
        // an order's number does, and the same text on the next line is met again.
        LineTextsRow{"TrackingTextsMetAgain",
                     {{"p1", "20240501", "Purchase", 1, -10, true, "Main Location", " Not Applicable "},
                      {"p2", "20240501", "Purchase", 2, -20, true, "Main Location", "\tnot applicable\n"},
                      {"p3", "20240502", "Purchase", 4, -40, true, "Main Location", "PO-1"},
                      {"p4", "20240502", "Purchase", 8, -80, true, "Main Location", "PO-1"},
                      {"p5", "20240503", "Purchase", 16, -160, true, "Main Location", " Not Applicable "}},
                     {"Main Location"},
                     19}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ServiceValuationErrors, AnUnreadableVoucherDateNamesTheVoucher)
{
    Books b;
    // Four characters cannot hold a day, so the line has no financial year to go into.
    b.lines = {{"p1", "2024", "Purchase", 1, -1, true}};
    RecordingReadQuery reads([b](const RecordedQuery &q) { return answer(b, q); });
    StockValuationService service(reads.seam(), 0);
    try {
        zuvo::waitFor(service.calculateAllAverageCost(QStringLiteral("c"), QStringLiteral("20240401"),
                                                      QStringList{}, QStringLiteral("20250331")));
        FAIL() << "no error";
    } catch (const StockDataException &e) {
        // The message must give both the voucher and the date as it was read, in quotes, so that
        // the entry can be found in the books.
        EXPECT_NE(std::string(e.what()).find("p1"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"2024\""), std::string::npos) << e.what();
    }
    // The two helpers differ on a bad date: this one returns 0, which its caller has to check for,
    // while getFinancialYearStartDate throws.
    EXPECT_EQ(StockValuationService::_fyOf(QStringLiteral("2024")), 0);
    // The year is named after the April it begins in, so March 2024 belongs to 2023 and starts on
    // 20230401.
    EXPECT_EQ(StockValuationService::_fyOf(QStringLiteral("20240315")), 2023);
    EXPECT_EQ(StockValuationService::_fyOf(QStringLiteral("abcd04")), 0);
    EXPECT_THROW(StockValuationService::getFinancialYearStartDate(QStringLiteral("2024")),
                 StockDataException);
    EXPECT_EQ(StockValuationService::getFinancialYearStartDate(QStringLiteral("20240315")), "20230401");
}

namespace {

// A backend's stream beside the books: the lines come on a thread of their own, once the context's
// first read has been asked (or after a long wait), and the task ends when they have all been
// handed over.
struct Beside
{
    // Guards contextAsked, which the condition variable waits on; the atomic flags are read and
    // written without it.
    std::mutex mutex;
    std::condition_variable asked;
    bool contextAsked = false;
    std::atomic<bool> streaming{false}, delivered{false}, contextWhileStreaming{false};
    // Filled before the stream starts and only read after that, so it needs no lock.
    Json rows = Json::array();
};

// The state and the callback are taken by value, so they live in the coroutine's frame for as long
// as the reader thread needs them.
QCoro::Task<> streamBeside(std::shared_ptr<Beside> beside, StockReadQuery::OnRows onRows)
{
    // Set before the thread starts, so a context read made at any time during the stream sees it.
    beside->streaming = true;
    QPromise<void> promise;
    // The future has to be taken before the promise is moved into the thread.
    QFuture<void> done = promise.future();
    promise.start();
    // The callback is captured by reference, which holds because the coroutine does not leave its
    // frame before the join below. The lambda is mutable because finishing the promise changes it.
    std::thread reader([beside, &onRows, promise = std::move(promise)]() mutable {
        {
            std::unique_lock lock(beside->mutex);
            // The condition covers a notification sent before the wait began as well as a spurious
            // wake-up. The limit lets a pass that never asks for its context end in a failed check
            // rather than hang.
            beside->asked.wait_for(lock, std::chrono::seconds(60), [&] { return beside->contextAsked; });
        }
        // Runs on the reader's thread, as a backend's stream would, and not on the thread of the
        // test.
        onRows(0, StockReplyRows::fromJson(beside->rows));
        // Set before the promise finishes, so whoever is waiting for the task finds it true.
        beside->delivered = true;
        promise.finish();
    });
    // Suspending here instead of blocking leaves the caller's thread free to read the context,
    // which is what the reader is waiting for.
    co_await done;
    // A std::thread that is destroyed without being joined ends the program.
    reader.join();
}

// The stored statement's row of one line of item i-1.
Json storedRow(const char *guid, const char *date, const char *type, int order, double qty, double amount,
               bool inward)
{
    // The one order number serves as voucher id, voucher order and line order. The batch and the
    // tracking number are null here, where the answers to the long read carry texts.
    return Json{{"sig", "i-1"},           {"voucher_guid", guid},
                {"voucher_id", order},    {"voucher_date", date},
                {"voucher_number", guid}, {"godown_name", "Main Location"},
                {"voucher_type", type},   {"stock", std::to_string(qty) + " Nos"},
                {"amount", amount},       {"is_inward", inward ? 1 : 0},
                {"batch_name", nullptr},  {"tracking_number", nullptr},
                {"voucher_order", order}, {"line_order", order}};
}

} // namespace

// Beside the books the context is read while the lines still stream, and the walk has both; a
// context that fails waits for the read to end (the read fills the pass's own frame) and is the
// failure given.
TEST(ServiceStreamBeside, TheContextIsReadWhileTheLinesComeAndItsFailureWaitsForThem)
{
    // The first round expects figures and the second the context's failure; the checks after the
    // try block hold for both.
    for (const bool contextFails : {false, true}) {
        SCOPED_TRACE(contextFails ? "the context fails" : "the context is read");
        auto beside = std::make_shared<Beside>();
        // The sale is handed over before the purchase, although its date and order come after it;
        // the closing must still be the 10 bought less the 4 sold.
        beside->rows.push_back(storedRow("s1", "20240510", "Sales", 2, 4, 60, false));
        beside->rows.push_back(storedRow("p1", "20240501", "Purchase", 1, 10, -100, true));
        Books b;
        RecordingReadQuery reads([b, beside, contextFails](const RecordedQuery &q) {
            // The type read stands for the context: the first one releases the reader thread.
            if (isTypeRead(q.sql)) {
                {
                    const std::lock_guard lock(beside->mutex);
                    // Only the first type read records whether the lines were still coming; a
                    // later one may run after they have been delivered and would overwrite the
                    // answer.
                    if (!beside->contextAsked)
                        beside->contextWhileStreaming = beside->streaming && !beside->delivered;
                    beside->contextAsked = true;
                }
                // The lock has been given up by now, so the reader can take it as soon as it
                // wakes.
                beside->asked.notify_all();
                // Thrown after the notification; otherwise the reader would sit out its whole wait
                // before the failure could come through.
                if (contextFails)
                    throw StockDataException("no voucher types");
            }
            return answer(b, q);
        });
        StockReadQuery query = reads.seam();
        // The company and the statements are ignored, since the rows are fixed; only the callback
        // is passed on.
        query.setStream([beside](QString, QList<StockReadQuery::Statement>, StockReadQuery::OnRows onRows) {
            return streamBeside(beside, std::move(onRows));
        });
        StockValuationService service(query);
        const QString asOn = QStringLiteral("20250331");
        try {
            // The first date is the as-on date itself, yet the closing still takes in the lines of
            // May 2024.
            const QList<AverageCostResult> valued =
                zuvo::waitFor(service.calculateAllAverageCost(QStringLiteral("c"), asOn, std::nullopt, asOn));
            EXPECT_FALSE(contextFails) << "the context's failure was lost";
            ASSERT_EQ(valued.size(), 1);
            // 10 bought for 100 less 4 sold leaves 6 at 10, which is 60.
            EXPECT_NEAR(valued[0].closingQty(), 6, 1e-9);
            EXPECT_NEAR(valued[0].closingValue(), 60, 1e-9);
        } catch (const StockDataException &e) {
            EXPECT_TRUE(contextFails) << e.what();
            // The text shows that this is the context's own failure and not one raised by the
            // cancelled or unfinished read.
            EXPECT_STREQ(e.what(), "no voucher types");
        }
        // Checked in the failing round too: had the pass ended early, the reader would be writing
        // into a frame that no longer exists.
        EXPECT_TRUE(beside->delivered) << "the pass ended before its read";
        EXPECT_TRUE(beside->contextWhileStreaming) << "the context was not read while the lines came";
        // The stream has supplied the lines, so the ordinary movement read must not be sent as
        // well.
        EXPECT_EQ(reads.count("voucher_batch_allocations vba"), 0) << "the lines were also read the long way";
    }
}

struct MovementRow
{
    const char *name;
    Books books;
    double closingQty, closingValue;
};

void PrintTo(const MovementRow &r, std::ostream *os)
{
    *os << r.name;
}

class ServiceMovement : public ::testing::TestWithParam<MovementRow>
{
};

// The item is asked for as "steel rod" and found as "Steel-Rod", so the match allows for case and
// for a space in place of the hyphen.
TEST_P(ServiceMovement, EndsOnTheWorkedFigures)
{
    const MovementRow &row = GetParam();
    RecordingReadQuery reads([books = row.books](const RecordedQuery &q) { return answer(books, q); });
    StockValuationService service(reads.seam(), 0);
    const Json m = zuvo::waitFor(service.itemMovementAsOn(QStringLiteral("c-1"), QStringLiteral("20250331"),
                                                          QStringLiteral("steel rod")));
    // Asserted first, because the fields below are read as those of an item that was found.
    ASSERT_TRUE(m["found"].get<bool>());
    EXPECT_EQ(m["itemName"], "Steel-Rod");
    EXPECT_NEAR(m["closingQty"].get<double>(), row.closingQty, 1e-9);
    EXPECT_NEAR(m["closingValue"].get<double>(), row.closingValue, 1e-9);
    // Every line is listed, including one that changes neither quantity nor value.
    EXPECT_EQ(m["txns"].size(), row.books.lines.size());
}

// With the opening of 10 for 50 these make lots at 5 and at 6, and the sale of 12 takes one lot
// whole and 2 of the other.
const Line kBuy10At6{"p1", "20240501", "Purchase", 10, -60, true};
const Line kSell12{"s1", "20240502", "Sales", 12, 200, false};

// Under FIFO the 8 left are at 6, giving 48; under LIFO they are at 5, giving 40. The value-only
// note of 30 is the same in both year cases and only the bill's date differs: a bill of 20 March
// 2024 is in the year before the note's, so 50 stands, while one of 1 April 2024 is in the same
// year, so 50 - 30 = 20. Under average cost 110 came in for 20, so the 10 left are at 5.5, giving
// 55.
INSTANTIATE_TEST_SUITE_P(
    Rules, ServiceMovement,
    ::testing::Values(
        MovementRow{"Fifo", {"FIFO", "Nos", {{10, 50}}, {kBuy10At6, kSell12}}, 8, 48},
        MovementRow{"Lifo", {"LIFO", "Nos", {{10, 50}}, {kBuy10At6, kSell12}}, 8, 40},
        MovementRow{"NoteInAnotherYearThanItsBillChangesNothing",
                    {"FIFO",
                     "Nos",
                     {{10, 50}},
                     {{"d1", "20240402", "Debit Note", 0, 30, false}},
                     Json::array({Json{{"vg", "d1"}, {"bd", "2024-03-20"}}})},
                    10,
                    50},
        // A sales return comes back at cost, never at the 8 it was credited at: the newest 10 at 6.
        MovementRow{"SalesReturnComesBackAtCost",
                    {"FIFO",
                     "Nos",
                     {{10, 50}},
                     {kBuy10At6, kSell12, {"c1", "20240503", "Credit Note", 2, -16, true}}},
                    10,
                    60},
        MovementRow{"SalesReturnUnderAverage",
                    {"Avg. Cost",
                     "Nos",
                     {{10, 50}},
                     {kBuy10At6, kSell12, {"c1", "20240503", "Credit Note", 2, -16, true}}},
                    10,
                    110.0 / 20 * 10},
        // The 3 returned go out at their own 6 each: 10 at 5 and 7 at 6 are left.
        MovementRow{"PurchaseReturnLeavesAtItsOwnRate",
                    {"FIFO", "Nos", {{10, 50}}, {kBuy10At6, {"d1", "20240503", "Debit Note", 3, 18, false}}},
                    17,
                    92},
        MovementRow{"NoteInItsBillsYearApplies",
                    {"FIFO",
                     "Nos",
                     {{10, 50}},
                     {{"d1", "20240402", "Debit Note", 0, 30, false}},
                     Json::array({Json{{"vg", "d1"}, {"bd", "2024-04-01"}}})},
                    10,
                    20}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ServiceContext, LoadsOncePerCompanyAndKeepsTheFirstBillDate)
{
    Books b;
    // Two dates for the same key, the earlier one first, to show which of them is kept.
    b.billDates =
        Json::array({Json{{"vg", "n1"}, {"bd", "2024-05-01"}}, Json{{"vg", "n1"}, {"bd", "2024-06-01"}}});
    RecordingReadQuery reads([b](const RecordedQuery &q) { return answer(b, q); });
    StockValuationService service(reads.seam(), 0);
    zuvo::waitFor(service.ensureLoaded(QStringLiteral("c-1")));
    zuvo::waitFor(service.ensureLoaded(QStringLiteral("c-1")));
    // The second call for the same company sends nothing, so the count is that of one load.
    EXPECT_EQ(reads.calls().size(), 8u);
    // The first row wins, and the date is kept without its dashes, in the form the voucher dates
    // have.
    EXPECT_EQ(service.noteBillDates.value(QStringLiteral("n1")), "20240501");
    zuvo::waitFor(service.ensureLoaded(QStringLiteral("c-2")));
    // Another company needs a load of its own, so the eight reads are sent again: 8 + 8 = 16.
    EXPECT_EQ(reads.calls().size(), 16u);
    for (const RecordedQuery &q : reads.calls())
        EXPECT_FALSE(q.sql.contains(QLatin1String("Debit Note"))) << "family names are bound";
}

} // namespace zuvo::test
