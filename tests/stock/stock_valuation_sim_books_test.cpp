// The stock valuation service over the simulator's synced books: its closing quantities are the
// simulator's own closing stock as the sync stored it, item by item, godown by godown and batch by
// batch, with default items and with the costing mix; each godown's value is its share of the item's,
// as the simulator's; one item's movement closes on the same quantity; paged reads value
// every item as the one read does, also where the backend refuses the one read as too large; the
// backend's own pass values every item as the paged read does.
#include "reports/stock/stock_valuation_service.h"
#include "screens/analysis/stock_calculation_valuation.h"
#include "services/api/api_exception.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>

namespace zuvo::test {

namespace {

const char kMainLocation[] = "Main Location";

std::string keyOf(const QString &item, const QString &godown, const QString &batch = QString())
{
    return (item + QLatin1Char('|') + godown + QLatin1Char('|') + batch).toStdString();
}

struct Stored
{
    double qty = 0, rate = 0;
};

struct Figure
{
    double qty = 0, value = 0;
};

// Values each godown-batch of every item on its own: a batch's figures depend only on its own lines
// and openings (the financial-year roll-over leaves a batch unchanged until its next line).
std::map<std::string, Figure> valueByBatch(const StockValuationService &service,
                                           const QList<StockItemInfo> &items,
                                           const QHash<QString, std::vector<StockTransaction>> &lines,
                                           const QString &asOn)
{
    std::map<std::string, Figure> out;
    for (const StockItemInfo &item : items) {
        const StockDirectoryEntry byGodown =
            StockValuationService::groupByGodown(lines.value(item.stockItemGuid));
        std::set<std::pair<QString, QString>> batches;
        for (const BatchAllocation &a : item.openingAllocations)
            batches.insert(
                {a.godown_name.isEmpty() ? QString::fromLatin1(kMainLocation) : a.godown_name, a.batch_name});
        for (const auto &[godown, byBatch] : byGodown)
            for (const auto &[batch, list] : byBatch)
                batches.insert({godown, batch});
        for (const auto &[godown, batch] : batches) {
            StockItemInfo slice = item;
            slice.openingAllocations.clear();
            Figure f;
            for (const BatchAllocation &a : item.openingAllocations)
                if ((a.godown_name.isEmpty() ? QString::fromLatin1(kMainLocation) : a.godown_name) ==
                        godown &&
                    a.batch_name == batch)
                    slice.openingAllocations.append(a);
            StockDirectoryEntry own;
            if (const auto *g = byGodown.find(godown))
                if (const StockBatchLines *list = g->find(batch))
                    own[godown][batch] = *list;
            const AverageCostResult r = service.valueItem(asOn, own, slice, asOn);
            f.qty = r.closingQty();
            f.value = r.closingValue();
            out[keyOf(item.itemName, godown, batch)] = f;
        }
    }
    return out;
}

} // namespace

class StockValuationSimBooks : public SimBooksTest, public ::testing::WithParamInterface<bool>
{
protected:
    bool costingMix() const override { return GetParam(); }
};

TEST_P(StockValuationSimBooks, ClosingQuantitiesAreTheSimulatorsAndMovementEndsThere)
{
    StockValuationService service;
    const QString company = world().companyGuid();
    for (const char *asOn : {"20250331", "20250930", "20260331"}) {
        SCOPED_TRACE(asOn);
        const QString date = QString::fromLatin1(asOn);
        std::map<std::string, Stored> byBatch;
        std::map<std::string, double> byGodown, byItem;
        std::map<std::string, Figure> godownValues; // the value and the number of rows, each to the paisa
        for (const Json &r :
             world().rows(QStringLiteral("SELECT stock_item_name, godown_name, batch_name, "
                                         "quantity, rate, amount FROM {s}.godown_stock_closing "
                                         "WHERE "
                                         "as_on_date = $1"),
                          {date})) {
            const QString item = QString::fromStdString(r["stock_item_name"].get<std::string>());
            const QString godown = QString::fromStdString(r["godown_name"].get<std::string>());
            const QString batch = r["batch_name"].is_null()
                                      ? QString()
                                      : QString::fromStdString(r["batch_name"].get<std::string>());
            const double qty = std::stod(r["quantity"].get<std::string>());
            Stored &s = byBatch[keyOf(item, godown, batch)];
            s.qty += qty;
            s.rate = r["rate"].is_null() ? 0 : std::stod(r["rate"].get<std::string>());
            byGodown[keyOf(item, godown)] += qty;
            Figure &g = godownValues[keyOf(item, godown)];
            g.value += r["amount"].is_null() ? 0 : std::stod(r["amount"].get<std::string>());
            ++g.qty;
            byItem[item.toStdString()] += qty;
        }
        ASSERT_FALSE(byBatch.empty());

        // The entry point, godown by godown.
        const QList<AverageCostResult> results =
            zuvo::waitFor(service.calculateAllAverageCost(company, date, std::nullopt, date));
        std::map<std::string, double> valued, values;
        std::map<QString, StockValuationService::Method> methods;
        for (const AverageCostResult &r : results)
            for (const auto &[godown, g] : r.godowns) {
                if (g.closingQty != 0)
                    valued[keyOf(r.itemName, godown)] += g.closingQty;
                values[keyOf(r.itemName, godown)] += g.closingValue;
            }
        for (const auto &[key, q] : byGodown)
            EXPECT_NEAR(valued[key], q, 1e-6) << key;
        for (const auto &[key, q] : valued)
            EXPECT_NEAR(byGodown[key], q, 1e-6) << key;
        // Each godown's share of its item's value, the item valued as one pool: the simulator's rows
        // are rounded to the paisa.
        for (const auto &[key, g] : godownValues)
            EXPECT_NEAR(values[key], g.value, 0.01 + 0.005 * g.qty) << key;

        // Batch by batch.
        const QList<StockItemInfo> items = zuvo::waitFor(service.fetchAllStockItems(company));
        const auto lines = zuvo::waitFor(service._fetchAllTransactionsByItem(company, date));
        const std::map<std::string, Figure> figures = valueByBatch(service, items, lines, date);
        for (const StockItemInfo &item : items)
            methods[item.itemName] = StockValuationService::methodOf(item);
        for (const auto &[key, s] : byBatch) {
            const auto it = figures.find(key);
            ASSERT_NE(it, figures.end()) << key;
            EXPECT_NEAR(it->second.qty, s.qty, 1e-6) << key;
        }
        for (const auto &[key, f] : figures) {
            if (f.qty != 0)
                EXPECT_TRUE(byBatch.count(key))
                    << key << " holds " << f.qty << " the simulator does not show";
        }
        if (costingMix()) {
            std::set<StockValuationService::Method> seen;
            for (const auto &[name, m] : methods)
                seen.insert(m);
            using M = StockValuationService::Method;
            EXPECT_EQ(seen, (std::set<M>{M::average, M::fifo, M::lifo, M::withoutUnit}))
                << "the mix values by average, FIFO and LIFO, and the item without a unit by amounts";
        }

        // One item's movement closes on the simulator's quantity.
        for (const StockItemInfo &item : items) {
            const Json m = zuvo::waitFor(service.itemMovementAsOn(company, date, item.itemName));
            ASSERT_TRUE(m["found"].get<bool>()) << item.itemName.toStdString();
            EXPECT_NEAR(m["closingQty"].get<double>(), byItem[item.itemName.toStdString()], 1e-6)
                << item.itemName.toStdString();
        }
    }
}

namespace {

// A read query that counts its calls, over the app's own rows (its pages made from them).
StockReadQuery countingReads(int *calls)
{
    const StockReadQuery inner = defaultStockReadQuery();
    return [inner, calls](QString company, QString sql, Json args) {
        ++*calls;
        return inner(std::move(company), std::move(sql), std::move(args));
    };
}

void expectSameCells(const QList<AverageCostResult> &paged, const QList<AverageCostResult> &whole)
{
    ASSERT_EQ(paged.size(), whole.size());
    for (qsizetype i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE(whole[i].itemName.toStdString());
        EXPECT_EQ(paged[i].stockItemGuid, whole[i].stockItemGuid);
        ASSERT_EQ(paged[i].godowns.size(), whole[i].godowns.size());
        for (const auto &[godown, g] : whole[i].godowns) {
            const GodownAverageCost *p = paged[i].godowns.find(godown);
            ASSERT_NE(p, nullptr) << godown.toStdString();
            EXPECT_EQ(p->closingQty, g.closingQty) << godown.toStdString();
            EXPECT_EQ(p->closingValue, g.closingValue) << godown.toStdString();
        }
    }
}

} // namespace

// Small pages split items across many reads and many items share one; the figures are the one
// read's, cell by cell, for the service and for the stock calculation screen's own valuation.
TEST_P(StockValuationSimBooks, PagedReadsValueEveryItemAsTheOneRead)
{
    const QString company = world().companyGuid();
    for (const int pageRows : {97, 1000}) {
        SCOPED_TRACE(pageRows);
        for (const char *asOn : {"20250331", "20260331"}) {
            SCOPED_TRACE(asOn);
            const QString date = QString::fromLatin1(asOn);
            int wholeCalls = 0, pagedCalls = 0;
            StockValuationService whole(countingReads(&wholeCalls), 0);
            StockValuationService paged(countingReads(&pagedCalls), pageRows);
            const auto wholeResults =
                zuvo::waitFor(whole.calculateAllAverageCost(company, date, std::nullopt, date));
            const auto pagedResults =
                zuvo::waitFor(paged.calculateAllAverageCost(company, date, std::nullopt, date));
            ASSERT_FALSE(wholeResults.isEmpty());
            expectSameCells(pagedResults, wholeResults);
            if (pageRows < 100)
                EXPECT_GT(pagedCalls, wholeCalls + 20) << "the small page makes many reads";

            // The one read's rows through the reply's JSON tree, the pages parsed straight off theirs.
            StockCalculationValuation screenWhole(countingReads(&wholeCalls), 0);
            StockCalculationValuation screenPaged(defaultStockReadQuery(), pageRows);
            expectSameCells(zuvo::waitFor(screenPaged.calculateAllAverageCost(company, date, date)),
                            zuvo::waitFor(screenWhole.calculateAllAverageCost(company, date, date)));
        }
    }
}

namespace {

// The backend's answer to each statement, read once and given again to every later read of the
// same statement within a test: the books do not change there, and the valuations compared differ in
// how they page and walk the rows, not in what the backend answers. Rows and pages are kept apart,
// so a page is still parsed straight off its reply.
class KeptReads
{
public:
    StockReadQuery seam() const
    {
        return StockReadQuery(
            [state = m_state](QString company, QString sql, Json args) {
                return keptRows(state, std::move(company), std::move(sql), std::move(args));
            },
            [state = m_state](QString company, QString sql, Json args) {
                return keptPage(state, std::move(company), std::move(sql), std::move(args));
            });
    }

private:
    struct State
    {
        StockReadQuery inner = defaultStockReadQuery();
        std::map<std::string, Json> rows;
        std::map<std::string, StockReplyRows> pages;
    };
    static std::string keyOf(const QString &company, const QString &sql, const Json &args)
    {
        return (company + QLatin1Char('\n') + sql + QLatin1Char('\n')).toStdString() + args.dump();
    }
    static QCoro::Task<Json> keptRows(std::shared_ptr<State> state, QString company, QString sql, Json args)
    {
        const std::string key = keyOf(company, sql, args);
        if (const auto it = state->rows.find(key); it == state->rows.end()) {
            Json read = co_await state->inner(std::move(company), std::move(sql), std::move(args));
            state->rows[key] = std::move(read);
        }
        Json rows = state->rows[key]; // a copy: the caller may take it apart
        co_return rows;
    }
    static QCoro::Task<StockReplyRows> keptPage(std::shared_ptr<State> state, QString company, QString sql,
                                                Json args)
    {
        const std::string key = keyOf(company, sql, args);
        if (const auto it = state->pages.find(key); it == state->pages.end()) {
            StockReplyRows read =
                co_await state->inner.page(std::move(company), std::move(sql), std::move(args));
            state->pages[key] = std::move(read);
        }
        StockReplyRows page = state->pages[key];
        co_return page;
    }
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

QCoro::Task<Json> reversedRead(StockReadQuery inner, QString company, QString sql, Json args)
{
    Json rows = co_await inner(std::move(company), std::move(sql), std::move(args));
    for (Json &row : rows)
        if (const auto key = row.find("voucher_id"); key != row.end() && key->is_number_integer())
            *key = -key->get<qint64>();
    co_return rows;
}

// The rows of `inner` with every voucher key negated.
StockReadQuery keysReversed(StockReadQuery inner)
{
    return [inner](QString company, QString sql, Json args) {
        return reversedRead(inner, std::move(company), std::move(sql), std::move(args));
    };
}

// Each item valued from its own lines, read item by item: the valuation the one pass stands for.
QList<AverageCostResult> itemByItem(StockValuationService &service, const QString &company,
                                    const QString &date)
{
    // The voucher-type families and the notes' bill dates decide which lines count.
    zuvo::waitFor(service.ensureLoaded(company));
    const QList<StockItemInfo> items = zuvo::waitFor(service.fetchAllStockItems(company));
    const auto lines = zuvo::waitFor(service._fetchAllTransactionsByItem(company, date));
    QList<AverageCostResult> out;
    for (const StockItemInfo &item : items)
        out.append(service.valueItem(
            date, StockValuationService::groupByGodown(lines.value(item.stockItemGuid)), item, date));
    return out;
}

QList<AverageCostResult> itemByItem(StockCalculationValuation &screen, const QString &company,
                                    const QString &date)
{
    const QList<StockItemInfo> items = zuvo::waitFor(screen.fetchAllStockItems(company));
    QStringList guids;
    for (const StockItemInfo &item : items)
        guids << item.stockItemGuid;
    QStringList excluded =
        zuvo::waitFor(screen._childVoucherTypeNames(company, QStringLiteral("Sales Order")));
    excluded += zuvo::waitFor(screen._childVoucherTypeNames(company, QStringLiteral("Purchase Order")));
    excluded.removeDuplicates();
    const auto lines =
        zuvo::waitFor(screen._fetchTransactionsBulk(company, guids, QString(), date, excluded));
    QList<AverageCostResult> out;
    for (const StockItemInfo &item : items) {
        StockDirectoryEntry entry;
        if (const StockBatchLines *own = lines.find(item.stockItemGuid))
            StockCalculationValuation::fileLines(entry, *own, false);
        out.append(screen.valueItem(entry, item, date, date));
    }
    return out;
}

// The same cells, and the godowns in the same order.
void expectSameResults(const QList<AverageCostResult> &onePass, const QList<AverageCostResult> &reference)
{
    expectSameCells(onePass, reference);
    for (qsizetype i = 0; i < std::min(onePass.size(), reference.size()); ++i) {
        QStringList a, b;
        for (const auto &[godown, g] : onePass[i].godowns)
            a << godown;
        for (const auto &[godown, g] : reference[i].godowns)
            b << godown;
        EXPECT_EQ(a, b) << reference[i].itemName.toStdString();
    }
}

} // namespace

// Every item valued in one pass over the lines in day order equals each item valued from its own
// lines, cell by cell, for the service and the screen, in pages and in one read. The reference reads
// the lines in one read: its own small pages cost thousands of reads and compare nothing more (the
// paged reads are held to the one read above).
TEST_P(StockValuationSimBooks, OnePassValuesEveryItemAsItsOwnLinesDo)
{
    const QString company = world().companyGuid();
    const KeptReads kept;
    // The books' own keys, and keys that run against the days: an item met on two days is then
    // valued apart from its own lines.
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "keys against the days" : "the books' keys");
        const StockReadQuery reads = reversed ? keysReversed(kept.seam()) : kept.seam();
        for (const char *asOn : {"20250331", "20250930", "20260331"}) {
            SCOPED_TRACE(asOn);
            const QString date = QString::fromLatin1(asOn);
            StockValuationService referenceService(reads, 0);
            const auto reference = itemByItem(referenceService, company, date);
            ASSERT_FALSE(reference.isEmpty());
            StockCalculationValuation referenceScreen(reads, 0);
            const auto screenReference = itemByItem(referenceScreen, company, date);
            for (const int pageRows : {0, 97}) {
                SCOPED_TRACE(pageRows);
                StockValuationService service(reads, pageRows);
                expectSameResults(
                    zuvo::waitFor(service.calculateAllAverageCost(company, date, std::nullopt, date)),
                    reference);
                StockCalculationValuation screen(reads, pageRows);
                expectSameResults(zuvo::waitFor(screen.calculateAllAverageCost(company, date, date)),
                                  screenReference);
            }
        }
    }
}

// The backend's own pass over the lines beside the books values every item as the paged read of
// the same lines here does, cell by cell and godown by godown, and the app's service takes its
// figures without reading a line itself.
TEST_P(StockValuationSimBooks, TheBackendsPassValuesEveryItemAsThePagedRead)
{
    const QString company = world().companyGuid();
    for (const char *asOn : {"20240630", "20250331", "20250930", "20260331", "99991231"}) {
        SCOPED_TRACE(asOn);
        const QString date = QString::fromLatin1(asOn);
        int pagedCalls = 0, passCalls = 0;
        StockValuationService paged(countingReads(&pagedCalls));
        const auto reference =
            zuvo::waitFor(paged.calculateAllAverageCost(company, date, std::nullopt, date));
        ASSERT_FALSE(reference.isEmpty());
        StockReadQuery pass = countingReads(&passCalls);
        pass.setAllItems(backendValuedStockReadQuery().allItems());
        StockValuationService service(pass);
        expectSameResults(zuvo::waitFor(service.calculateAllAverageCost(company, date, std::nullopt, date)),
                          reference);
        EXPECT_EQ(passCalls, 0) << "the app read lines of its own beside the backend's pass";
        EXPECT_GT(pagedCalls, 2);
    }
}

namespace {

struct ReplySize
{
    size_t rows = 0, bytes = 0;
};

QCoro::Task<Json> measuredRead(StockReadQuery inner, std::vector<ReplySize> *replies, QString company,
                               QString sql, Json args)
{
    Json rows = co_await inner(std::move(company), std::move(sql), std::move(args));
    replies->push_back({rows.size(), rows.dump().size()});
    co_return rows;
}

// A read query that notes each reply's rows and bytes, over the app's own.
StockReadQuery measuringReads(std::vector<ReplySize> *replies)
{
    return [inner = defaultStockReadQuery(), replies](QString company, QString sql, Json args) {
        return measuredRead(inner, replies, std::move(company), std::move(sql), std::move(args));
    };
}

} // namespace

// A stand-in whose caps sit under the one movement read (by rows, then by bytes) but over every
// other read refuses the one read; the paged read values every item as the uncapped one read did.
TEST_P(StockValuationSimBooks, ACompanyPastTheReadCapsIsValuedInPagesUnderThem)
{
    const QString company = world().companyGuid();
    const QString date = QStringLiteral("20260331");
    std::vector<ReplySize> serviceReplies, screenReplies;
    StockValuationService measured(measuringReads(&serviceReplies), 0);
    const auto expected = zuvo::waitFor(measured.calculateAllAverageCost(company, date, std::nullopt, date));
    ASSERT_FALSE(expected.isEmpty());
    StockCalculationValuation screenMeasured(measuringReads(&screenReplies), 0);
    const auto screenExpected = zuvo::waitFor(screenMeasured.calculateAllAverageCost(company, date, date));
    // Each one read is its largest reply; the caps go under the smaller of the two and over the rest.
    ReplySize movement{SIZE_MAX, SIZE_MAX}, others;
    for (std::vector<ReplySize> *replies : {&serviceReplies, &screenReplies}) {
        ASSERT_GE(replies->size(), 2u);
        std::sort(replies->begin(), replies->end(),
                  [](const ReplySize &a, const ReplySize &b) { return a.bytes > b.bytes; });
        movement = {std::min(movement.rows, (*replies)[0].rows),
                    std::min(movement.bytes, (*replies)[0].bytes)};
        for (size_t i = 1; i < replies->size(); ++i)
            others = {std::max(others.rows, (*replies)[i].rows), std::max(others.bytes, (*replies)[i].bytes)};
    }
    ASSERT_LT(others.rows * 2, movement.rows);
    ASSERT_LT(others.bytes * 2, movement.bytes);

    struct Cap
    {
        const char *flag;
        size_t value;
    };
    for (const Cap &cap :
         {Cap{"--read-max-rows", movement.rows / 2}, Cap{"--read-max-bytes", movement.bytes / 2}}) {
        SCOPED_TRACE(cap.flag);
        BackendProcess capped(world().backendTrust(), false,
                              {QString::fromLatin1(cap.flag), QString::number(cap.value)});
        ASSERT_TRUE(capped.running());
        capped.useForApp();
        const int pageRows = int(movement.rows / 8);

        StockValuationService whole(defaultStockReadQuery(), 0);
        try {
            zuvo::waitFor(whole.calculateAllAverageCost(company, date, std::nullopt, date));
            ADD_FAILURE() << "the capped stand-in answered the one read";
        } catch (const ApiException &e) {
            EXPECT_EQ(e.code(), QStringLiteral("result_too_large"));
        }
        StockValuationService paged(defaultStockReadQuery(), pageRows);
        expectSameCells(zuvo::waitFor(paged.calculateAllAverageCost(company, date, std::nullopt, date)),
                        expected);
        StockCalculationValuation screenPaged(defaultStockReadQuery(), pageRows);
        expectSameCells(zuvo::waitFor(screenPaged.calculateAllAverageCost(company, date, date)),
                        screenExpected);
        world().signIn(); // back to the world's own stand-in
    }
}

INSTANTIATE_TEST_SUITE_P(Costing, StockValuationSimBooks, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "CostingMix" : "DefaultItems"; });

} // namespace zuvo::test
