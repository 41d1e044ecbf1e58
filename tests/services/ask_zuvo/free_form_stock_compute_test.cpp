// The stock lane over fakes of the backend and the valuation service: which figures each request
// reads, at which dates, and the rows, views and assumptions it gives.

#include "services/ask_zuvo/ask_zuvo_stock_compute.h"
#include "utils/date_utils.h"
#include "utils/wait_for.h"

#include <QDate>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>

namespace zuvo::free_form {
namespace {

// Holds both sides of a test: the answers the ports give and a log of what they were asked.
// Answers are set before a run and logs read after it. The logs grow from run to run, so a test
// that compares them whole puts a new FakeStock in place first.
struct FakeStock
{
    // The dates have hyphens here, while requests and the dates the ports receive are plain eight
    // digits, so the lane must convert them.
    Json meta =
        Json{{"starting_from", "2024-04-01"}, {"ending_at", "2025-03-31"}, {"maintain_inventory", true}};
    // Item A in two godowns, B with no quantity, C without a godown breakdown, D with texts.
    Json closing = Json::parse(R"({"items": [
        {"name": "Alpha Bolt", "guid": "a", "godowns": [{"godown": "Main", "qty": 10, "value": 100},
                                                     {"godown": "East", "qty": 5, "value": 50}]},
        {"item_name": "Beta Nut", "godowns": [{"name": "Main", "qty": 0, "value": 30}]},
        {"name": "Gamma Rod", "qty": 2, "value": 500},
        {"name": "  ", "qty": 1, "value": 1},
        {"name": "Delta Pin", "godowns": [{"godown": "East", "qty": "4", "value": "40.5"}]}]})");
    std::map<QString, AskZuvoStockCompute::Results> valued; // by date
    Json movement = Json{{"found", false}};
    std::map<QString, double> inHand;
    std::vector<QString> closingDates, valuedDates, movementItems, inHandDates;
    std::optional<QStringList> lastNames;
    bool failClosing = false;
};

// Fills the name and the godown figures and nothing else, so an expected opening value has to come
// from the godowns.
AverageCostResult item(const char *name, std::vector<std::tuple<const char *, double, double>> godowns)
{
    AverageCostResult r;
    r.itemName = QString::fromUtf8(name);
    for (const auto &[g, qty, value] : godowns)
        r.godowns[QString::fromUtf8(g)] = GodownAverageCost{qty, value};
    return r;
}

// The lambdas that use the fake hold a copy of the shared pointer, so they keep it alive and write
// to the logs the test reads. Parameters are taken by value: the coroutine then owns them, while a
// reference could outlive its argument.
AskZuvoStockPorts portsOf(std::shared_ptr<FakeStock> f)
{
    AskZuvoStockPorts p;
    p.companyMeta = [f](QString) -> QCoro::Task<Json> { co_return Json(f->meta); };
    p.stockClosing = [f](QString, QString asOn) -> QCoro::Task<Json> {
        // Logged before the failure, so a failing request leaves its date too.
        f->closingDates.push_back(asOn);
        if (f->failClosing)
            throw std::runtime_error("backend down");
        co_return Json(f->closing);
    };
    p.ensureLoaded = [](QString) -> QCoro::Task<> { co_return; };
    p.averageCost = [f](QString, QString asOn,
                        std::optional<QStringList> names) -> QCoro::Task<QList<AverageCostResult>> {
        f->valuedDates.push_back(asOn);
        f->lastNames = names;
        // For a date that was not set, [] adds an empty entry, so the valuation has no items and
        // is not an error.
        co_return AskZuvoStockCompute::Results(f->valued[asOn]);
    };
    p.itemMovement = [f](QString, QString, QString name) -> QCoro::Task<Json> {
        f->movementItems.push_back(name);
        co_return Json(f->movement);
    };
    p.stockInHand = [f](QString, QString asOn) -> QCoro::Task<double> {
        f->inHandDates.push_back(asOn);
        co_return f->inHand[asOn];
    };
    return p;
}

// Builds a request up to 31 March 2025 with one note from the model. The edit runs after the
// default date is set, so it can replace or clear that date; the from-date stays unset unless the
// edit gives one.
AskZuvoDecoded stockRequest(std::function<void(AskZuvoStockSpec &)> edit, Json binds = Json::object())
{
    AskZuvoDecoded d;
    d.kind = AskZuvoKind::stock;
    AskZuvoStockSpec s;
    s.toDate = QStringLiteral("20250331");
    edit(s);
    d.stock = s;
    d.binds = std::move(binds);
    d.assumptions = {QStringLiteral("Model note.")};
    return d;
}

class FreeFormStockCompute : public ::testing::Test
{
protected:
    // Makes the ports from the current fake, so a test may swap in a new one between runs. The
    // compute object is a local that lives until waitFor has returned.
    AskZuvoResult run(AskZuvoDecoded d)
    {
        AskZuvoStockCompute compute(portsOf(fake));
        return zuvo::waitFor(compute.run(std::move(d), QStringLiteral("guid")));
    }
    AskZuvoResult run(std::function<void(AskZuvoStockSpec &)> edit, Json binds = Json::object())
    {
        return run(stockRequest(std::move(edit), std::move(binds)));
    }
    // Gives one column as texts, in row order. The rows are const, so [] adds no missing key: each
    // row must have it, blank cells included.
    static QStringList column(const AskZuvoResult &r, const char *key)
    {
        QStringList out;
        for (const Json &row : r.rows)
            out.push_back(textOfValue(row[key]));
        return out;
    }
    std::shared_ptr<FakeStock> fake = std::make_shared<FakeStock>();
};

TEST_F(FreeFormStockCompute, TotalsAndModes)
{
    fake->valued[QStringLiteral("20240401")] = {item("Alpha Bolt", {{"Main", 3, 30}})};
    const AskZuvoResult closing = run([](AskZuvoStockSpec &) {});
    ASSERT_EQ(closing.error, std::nullopt);
    // Alpha Bolt's 100 + 50, Beta Nut's 30, Gamma Rod's 500 and Delta Pin's 40.5, given as text,
    // make 720.5. The item with a blank name is left out; its 1 would make 721.5.
    EXPECT_EQ(closing.rows, Json::parse(R"([{"Closing Stock": 720.5}])"));
    EXPECT_EQ(closing.ui.format, QStringLiteral("kpi"));
    EXPECT_EQ(closing.ui.title, QStringLiteral("Stock Value"));
    EXPECT_EQ(closing.ui.valueColumns, QStringList{QStringLiteral("Closing Stock")});
    // The order counts: the model's own note, the source of the figures, the date, then the hint
    // about quantities.
    EXPECT_EQ(
        closing.assumptions,
        (QStringList{QStringLiteral("Model note."),
                     QStringLiteral("Computed via server getStockClosing API, the same calculation used "
                                    "by the Stock Calculation screen."),
                     QStringLiteral("Closing valued as at 31-Mar-2025."),
                     QStringLiteral("Stock values only; quantities are not shown.")}));

    const AskZuvoResult asOn = run([](AskZuvoStockSpec &s) { s.mode = QStringLiteral("as_on"); });
    EXPECT_EQ(asOn.rows, closing.rows);
    EXPECT_EQ(asOn.ui, closing.ui);
    EXPECT_EQ(asOn.assumptions, closing.assumptions);

    const AskZuvoResult both = run([](AskZuvoStockSpec &s) {
        s.mode = QStringLiteral("both");
        s.fromDate = QStringLiteral("20240401");
    });
    EXPECT_EQ(both.rows, Json::parse(R"([{"Opening Stock": 30.0, "Closing Stock": 720.5}])"));
    EXPECT_TRUE(both.assumptions.contains(QStringLiteral("Opening valued as at 01-Apr-2024.")));

    // The opening comes from averageCost and not from the server's closing figure, so it has a
    // different note on its source.
    const AskZuvoResult opening = run([](AskZuvoStockSpec &s) {
        s.mode = QStringLiteral("opening");
        s.fromDate = QStringLiteral("20240401");
    });
    EXPECT_EQ(opening.rows, Json::parse(R"([{"Opening Stock": 30.0}])"));
    EXPECT_TRUE(opening.assumptions.contains(QStringLiteral(
        "Computed item-wise from inventory transactions (per-item average / FIFO / LIFO costing).")));
}

// The opening is valued on the day before the from-date, except when the from-date is the books'
// start. With books from 1 April 2024, a from-date of 1 April stays and one of 2 April moves back
// a day, so both give 20240401. With no books start known, 1 January 2023 moves back to 31
// December 2022. The closing uses the to-date, then the books' end, then today.
TEST_F(FreeFormStockCompute, DatesOfTheOpeningAndTheClosing)
{
    const struct
    {
        const char *name;
        Json meta;
        std::optional<QString> from, to;
        std::vector<QString> valued; // closing date of the server first, then the opening date
        QString closingDate;
    } cases[] = {
        {"from the books start values at that date",
         fake->meta,
         QStringLiteral("20240401"),
         QStringLiteral("20250331"),
         {QStringLiteral("20240401")},
         QStringLiteral("20250331")},
        {"one day after the start values at the day before",
         fake->meta,
         QStringLiteral("20240402"),
         QStringLiteral("20250331"),
         {QStringLiteral("20240401")},
         QStringLiteral("20250331")},
        {"no books start always shifts",
         Json{{"maintain_inventory", true}, {"company_name", "X"}},
         QStringLiteral("20230101"),
         QStringLiteral("20250331"),
         {QStringLiteral("20221231")},
         QStringLiteral("20250331")},
        {"no to-date takes the books end",
         fake->meta,
         QStringLiteral("20240401"),
         std::nullopt,
         {QStringLiteral("20240401")},
         QStringLiteral("20250331")},
        {"no to-date and no end take today",
         Json{{"starting_from", "20240401"}, {"maintain_inventory", true}},
         QStringLiteral("20240401"),
         std::nullopt,
         {QStringLiteral("20240401")},
         dateToString(QDate::currentDate())},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs empty logs for the comparisons below. The table took its copies of the
        // meta earlier, so the swap leaves them alone.
        fake = std::make_shared<FakeStock>();
        fake->meta = c.meta;
        const AskZuvoResult r = run([&](AskZuvoStockSpec &s) {
            s.mode = QStringLiteral("both");
            s.fromDate = c.from;
            s.toDate = c.to;
        });
        // The text after << is built only when the check fails, so a good run does not read the
        // empty optional.
        ASSERT_EQ(r.error, std::nullopt) << r.error->toStdString();
        // A single date, because averageCost is asked for the opening alone; the closing goes to
        // stockClosing and is logged in closingDates.
        EXPECT_EQ(fake->valuedDates, c.valued);
        EXPECT_EQ(fake->closingDates, std::vector<QString>{c.closingDate});
    }

    // Without a from-date there is no day to value: the column stays with 0.0, one note tells why,
    // and the note with an opening date must be absent.
    const AskZuvoResult noStart = run([](AskZuvoStockSpec &s) { s.mode = QStringLiteral("both"); });
    EXPECT_EQ(noStart.rows, Json::parse(R"([{"Opening Stock": 0.0, "Closing Stock": 720.5}])"));
    EXPECT_TRUE(noStart.assumptions.contains(
        QStringLiteral("No period start was given, so opening stock could not be computed.")));
    for (const QString &a : noStart.assumptions)
        EXPECT_FALSE(a.startsWith(QLatin1String("Opening valued as at"))) << a.toStdString();
}

TEST_F(FreeFormStockCompute, ItemRows)
{
    const struct
    {
        const char *name;
        std::function<void(AskZuvoStockSpec &)> edit;
        Json rows;
        QString format, title;
    } cases[] = {
        {"largest first with a TOTAL", [](AskZuvoStockSpec &s) { s.groupBy = QStringLiteral("item"); },
         Json::parse(R"([{"Item": "Gamma Rod", "Closing": 500.0}, {"Item": "Alpha Bolt", "Closing": 150.0},
                         {"Item": "Delta Pin", "Closing": 40.5}, {"Item": "Beta Nut", "Closing": 30.0},
                         {"Item": "TOTAL", "Closing": 720.5}])"),
         QStringLiteral("table"), QStringLiteral("Stock value by item")},
        {"non-zero quantity drops Beta Nut, the TOTAL keeps its value",
         [](AskZuvoStockSpec &s) {
             // Beta Nut loses its row, but its 30 stays in the TOTAL: the rows shown add up to
             // 690.5, while the TOTAL says 720.5.
             s.groupBy = QStringLiteral("item");
             s.nonZeroQuantityOnly = true;
             s.rankOrder = QStringLiteral("asc");
         },
         Json::parse(R"([{"Item": "Delta Pin", "Closing": 40.5}, {"Item": "Alpha Bolt", "Closing": 150.0},
                         {"Item": "Gamma Rod", "Closing": 500.0}, {"Item": "TOTAL", "Closing": 720.5}])"),
         QStringLiteral("table"), QStringLiteral("Stock value by item")},
        {"rate blank at zero quantity",
         [](AskZuvoStockSpec &s) {
             // Alpha Bolt's rate is 150 / 15 = 10. Beta Nut has a value but no quantity to divide
             // by, so its rate is blank; the TOTAL has no rate either.
             s.groupBy = QStringLiteral("item");
             s.withQuantity = true;
             s.withRate = true;
             // Choosing items narrows the TOTAL as well, 150 + 30 = 180, unlike the quantity
             // filter in the case before.
             s.itemBinds = {QStringLiteral("item_1"), QStringLiteral("item_2")};
         },
         Json::parse(R"([{"Item": "Alpha Bolt", "Closing": 150.0, "Quantity": 15.0, "Rate": 10.0},
                         {"Item": "Beta Nut", "Closing": 30.0, "Quantity": 0.0, "Rate": ""},
                         {"Item": "TOTAL", "Closing": 180.0, "Quantity": 15.0, "Rate": ""}])"),
         QStringLiteral("table"), QStringLiteral("Stock value by item")},
        {"ranking with one value column is a bar without TOTAL",
         [](AskZuvoStockSpec &s) {
             s.groupBy = QStringLiteral("item");
             s.ranking = true;
             s.topN = 2;
         },
         Json::parse(
             R"([{"Item": "Gamma Rod", "Closing": 500.0}, {"Item": "Alpha Bolt", "Closing": 150.0}])"),
         QStringLiteral("bar"), QStringLiteral("Top items by closing stock value")},
        {"ranking with quantity is a table without TOTAL",
         [](AskZuvoStockSpec &s) {
             s.groupBy = QStringLiteral("item");
             s.ranking = true;
             s.topN = 1;
             s.withQuantity = true;
         },
         Json::parse(R"([{"Item": "Gamma Rod", "Closing": 500.0, "Quantity": 2.0}])"),
         QStringLiteral("table"), QStringLiteral("Stock value by item")},
        {"top 0 gives no rows",
         [](AskZuvoStockSpec &s) {
             // Zero is a valid limit and gives an empty array without an error. The view is then a
             // table, though a ranking with one value column is otherwise a bar.
             s.groupBy = QStringLiteral("item");
             s.ranking = true;
             s.topN = 0;
         },
         Json::array(), QStringLiteral("table"), QStringLiteral("Stock value by item")},
    };
    // Names match despite case, outer blanks or a hyphen in place of a space, so " alpha-BOLT "
    // finds Alpha Bolt. These binds go to every case, but a bind selects items only where
    // itemBinds names it.
    const Json binds =
        Json{{"item_1", " alpha-BOLT "}, {"item_2", "Beta Nut"}, {"company_guid", "PLACEHOLDER"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const AskZuvoResult r = run(c.edit, binds);
        ASSERT_EQ(r.error, std::nullopt) << r.error->toStdString();
        EXPECT_EQ(r.rows, c.rows) << r.rows.dump();
        EXPECT_EQ(r.ui.format, c.format);
        EXPECT_EQ(r.ui.title, c.title);
    }
    // Index 3 is the bar case, so a case added before it shifts this index.
    const AskZuvoResult bar = run(cases[3].edit);
    EXPECT_EQ(bar.ui.x, QStringLiteral("Item"));
    EXPECT_EQ(bar.ui.y, QStringList{QStringLiteral("Closing")});
    EXPECT_EQ(bar.ui.valueColumns, QStringList{QStringLiteral("Closing")});

    // A negative limit fails the whole request: there are no rows, and even the model's note is
    // gone. The view goes back to kpi, but the title from the request is kept.
    const AskZuvoResult negative = run([](AskZuvoStockSpec &s) {
        s.groupBy = QStringLiteral("item");
        s.ranking = true;
        s.topN = -1;
        s.title = QStringLiteral("Mine");
    });
    ASSERT_TRUE(negative.error);
    EXPECT_TRUE(negative.error->startsWith(QLatin1String("Stock calculation failed: ")))
        << negative.error->toStdString();
    EXPECT_TRUE(negative.rows.empty());
    EXPECT_TRUE(negative.assumptions.isEmpty());
    EXPECT_EQ(negative.ui.format, QStringLiteral("kpi"));
    EXPECT_EQ(negative.ui.title, QStringLiteral("Mine"));
}

TEST_F(FreeFormStockCompute, GodownRows)
{
    // Main is 100 + 30 and East 50 + 40.5; Gamma Rod has no godown breakdown, so its 500 goes
    // under an empty name. Main has a quantity of 10 as a whole, so it passes the filter with Beta
    // Nut's 30 still inside.
    const AskZuvoResult ranked = run([](AskZuvoStockSpec &s) {
        s.groupBy = QStringLiteral("godown");
        s.ranking = true;
        s.topN = 3;
        s.nonZeroQuantityOnly = true;
    });
    ASSERT_EQ(ranked.error, std::nullopt);
    EXPECT_EQ(ranked.rows,
              Json::parse(R"([{"Godown": "", "Closing": 500.0}, {"Godown": "Main", "Closing": 130.0},
                                            {"Godown": "East", "Closing": 90.5}])"));
    EXPECT_EQ(ranked.ui.title, QStringLiteral("Stock value by godown"));
    EXPECT_EQ(ranked.ui.valueColumns, QStringList{QStringLiteral("Closing")});

    // One of the four names has a usable value. The PLACEHOLDER, the empty text and the missing
    // name are passed over, and the filter works with "east" alone.
    const Json binds = Json{{"godown_1", "east"}, {"godown_2", "PLACEHOLDER"}, {"godown_3", ""}};
    const AskZuvoResult east = run(
        [](AskZuvoStockSpec &s) {
            s.groupBy = QStringLiteral("godown");
            s.godownBinds = {QStringLiteral("godown_1"), QStringLiteral("godown_2"),
                             QStringLiteral("godown_3"), QStringLiteral("missing")};
        },
        binds);
    EXPECT_EQ(east.rows, Json::parse(R"([{"Godown": "East", "Closing": 90.5}])"));

    // With no usable name left, nothing is filtered. This run is no ranking and still equals the
    // ranked rows, so godown rows carry no TOTAL either way.
    const AskZuvoResult unfiltered = run(
        [](AskZuvoStockSpec &s) {
            s.groupBy = QStringLiteral("godown");
            s.godownBinds = {QStringLiteral("godown_2"), QStringLiteral("godown_3")};
        },
        binds);
    EXPECT_EQ(unfiltered.rows, ranked.rows) << "a PLACEHOLDER or empty godown restricts nothing";
}

TEST_F(FreeFormStockCompute, StockLedger)
{
    fake->movement = Json::parse(R"({"found": true, "itemName": "Alpha Bolt", "method": "FIFO",
        "openingQty": 2, "openingValue": 20, "closingQty": 5, "closingValue": 55.5,
        "txns": [{"date": "20240510", "vno": "P1", "type": "Purchase", "godown": "Main", "inQty": 4,
                  "outQty": 0, "inValue": 44, "outValue": 0, "runValue": 64},
                 {"date": "20241301", "vno": "S1", "type": "Sales", "godown": "", "inQty": 0,
                  "outQty": 1, "inValue": 0, "outValue": 15, "runValue": null}]})");
    const Json binds = Json{{"item_1", "Alpha Bolt"}, {"item_2", "Beta Nut"}};
    const AskZuvoResult r = run(
        [](AskZuvoStockSpec &s) {
            s.detail = true;
            // Two items are named, but a ledger covers one: the first is used and is the only one
            // asked for.
            s.itemBinds = {QStringLiteral("item_1"), QStringLiteral("item_2")};
        },
        binds);
    ASSERT_EQ(r.error, std::nullopt);
    EXPECT_EQ(fake->movementItems, std::vector<QString>{QStringLiteral("Alpha Bolt")});
    EXPECT_EQ(column(r, "Particulars"),
              (QStringList{QStringLiteral("OPENING BALANCE"), QStringLiteral("Purchase · Main"),
                           QStringLiteral("Sales"), QStringLiteral("CLOSING BALANCE")}));
    // The balance rows have no date. Month 13 has no name, so that date keeps its digits, in the
    // order day, month, year.
    EXPECT_EQ(column(r, "Date"), (QStringList{QString(), QStringLiteral("10-May-2024"),
                                              QStringLiteral("01-13-2024"), QString()}));
    // Counted up from the opening quantity, as the entries carry no running one: 2, then 2 + 4 =
    // 6, then 6 - 1 = 5, equal to the closing quantity.
    EXPECT_EQ(column(r, "Bal Qty"), (QStringList{QStringLiteral("2.0"), QStringLiteral("6.0"),
                                                 QStringLiteral("5.0"), QStringLiteral("5.0")}));
    EXPECT_EQ(column(r, "Out Qty"), (QStringList{QString(), QString(), QStringLiteral("1.0"), QString()}));
    // Read from each entry's running value, not added up; the null gives a blank cell.
    EXPECT_EQ(column(r, "Value (₹)"), (QStringList{QStringLiteral("20.0"), QStringLiteral("64.0"), QString(),
                                                   QStringLiteral("55.5")}));
    EXPECT_EQ(r.ui.title, QStringLiteral("Stock ledger — Alpha Bolt  (closing value 55.50)"));
    EXPECT_EQ(r.ui.valueColumns.size(), 6);
    ASSERT_EQ(r.assumptions.size(), 4);
    EXPECT_EQ(r.assumptions[1], QStringLiteral("Closing stock value of Alpha Bolt as at 31-Mar-2025 = 55.50 "
                                               "(valued on FIFO)."));

    // The error quotes the name from the bind, since no item came back, and the model's note is
    // dropped with the ledger.
    fake->movement = Json{{"found", false}};
    const AskZuvoResult missing = run(
        [](AskZuvoStockSpec &s) {
            s.detail = true;
            s.itemBinds = {QStringLiteral("item_1")};
        },
        binds);
    EXPECT_EQ(missing.error, QStringLiteral("No stock item matched \"Alpha Bolt\"."));
    EXPECT_EQ(missing.ui.title, QStringLiteral("Stock ledger"));
    EXPECT_TRUE(missing.assumptions.isEmpty());

    // With no item named, the request falls back to the total and adds a note; it does not fail.
    const AskZuvoResult noItem = run([](AskZuvoStockSpec &s) { s.detail = true; });
    EXPECT_EQ(noItem.rows, Json::parse(R"([{"Closing Stock": 720.5}])"));
    EXPECT_TRUE(noItem.assumptions.contains(
        QStringLiteral("A detailed stock ledger needs a specific item — showing the summary instead.")));
}

TEST_F(FreeFormStockCompute, CompanyWithoutInventoryUsesStockInHand)
{
    // Only a JSON true means that inventory is kept. The text "true" and the number 1 are other
    // values, and they lead to the ledger balances just as false and null do.
    for (const Json &flag : {Json(false), Json("true"), Json(1), Json(nullptr)}) {
        SCOPED_TRACE(flag.dump());
        fake = std::make_shared<FakeStock>();
        fake->meta["maintain_inventory"] = flag;
        fake->inHand[QStringLiteral("20250331")] = 900;
        fake->inHand[QStringLiteral("20240401")] = 400;
        // Asks for a ledger, item rows and one item at once. Ledger balances have none of these,
        // so the totals come back with a note.
        const AskZuvoResult r = run(
            [](AskZuvoStockSpec &s) {
                s.detail = true;
                s.groupBy = QStringLiteral("item");
                s.mode = QStringLiteral("both");
                s.fromDate = QStringLiteral("20240401");
                s.itemBinds = {QStringLiteral("item_1")};
            },
            Json{{"item_1", "Alpha Bolt"}});
        ASSERT_EQ(r.error, std::nullopt);
        EXPECT_EQ(r.rows, Json::parse(R"([{"Opening Stock": 400.0, "Closing Stock": 900.0}])"));
        EXPECT_EQ(r.ui.format, QStringLiteral("kpi"));
        EXPECT_TRUE(fake->movementItems.empty());
        EXPECT_TRUE(fake->closingDates.empty());
        EXPECT_EQ(
            r.assumptions,
            (QStringList{QStringLiteral("Model note."),
                         QStringLiteral("Computed from Stock-in-Hand ledger balances (this company does not "
                                        "maintain item-wise inventory)."),
                         QStringLiteral("Item / godown breakdown is not available for a non-inventory "
                                        "company — showing the total."),
                         QStringLiteral("Closing valued as at 31-Mar-2025."),
                         QStringLiteral("Opening valued as at 01-Apr-2024.")}));
    }
}

TEST_F(FreeFormStockCompute, Failures)
{
    AskZuvoDecoded query;
    query.kind = AskZuvoKind::query;
    const AskZuvoResult notStock = run(query);
    EXPECT_EQ(notStock.error, QStringLiteral("No stock request to run."));
    EXPECT_EQ(notStock.ui.format, QStringLiteral("table"));
    EXPECT_TRUE(notStock.ui.title.isEmpty());

    // An empty object counts as a company that was not loaded and has its own text, without the
    // "Stock calculation failed" prefix.
    fake->meta = Json::object();
    EXPECT_EQ(run([](AskZuvoStockSpec &) {}).error, QStringLiteral("Could not load the selected company."));

    fake = std::make_shared<FakeStock>();
    // An exception from a port does not leave run; its text is put after the prefix.
    fake->failClosing = true;
    EXPECT_EQ(run([](AskZuvoStockSpec &) {}).error, QStringLiteral("Stock calculation failed: backend down"));

    fake = std::make_shared<FakeStock>();
    // An item that is a number and not an object fails while the items are read. The check covers
    // the prefix and leaves the rest of the text open.
    fake->closing = Json{{"items", Json::array({1})}};
    EXPECT_TRUE(
        run([](AskZuvoStockSpec &) {}).error->startsWith(QLatin1String("Stock calculation failed: ")));

    fake = std::make_shared<FakeStock>();
    const AskZuvoResult badFrom = run([](AskZuvoStockSpec &s) {
        s.mode = QStringLiteral("both");
        // A year alone is not a full date. The whole run fails, closing included, and the model's
        // note goes too.
        s.fromDate = QStringLiteral("2025");
    });
    ASSERT_TRUE(badFrom.error);
    EXPECT_TRUE(badFrom.error->startsWith(QLatin1String("Stock calculation failed: ")));
    EXPECT_TRUE(badFrom.assumptions.isEmpty());
}

// Eight digits are reshaped; the hyphenated, empty and seven-digit texts come back as they were.
// Month 13 is no error: the digits are only put in day, month, year order.
TEST_F(FreeFormStockCompute, PrettyDates)
{
    const std::pair<const char *, const char *> cases[] = {{"20250331", "31-Mar-2025"},
                                                           {"20241201", "01-Dec-2024"},
                                                           {"20241301", "01-13-2024"},
                                                           {"2025-03-31", "2025-03-31"},
                                                           {"", ""},
                                                           {"2025033", "2025033"}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(AskZuvoStockCompute::_pretty(QLatin1String(in)), QLatin1String(out)) << in;
}

} // namespace
} // namespace zuvo::free_form
