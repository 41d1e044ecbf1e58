// The stock valuation report: its dates, the item-wise views over the hand-worked company's stock
// and the forty items of the stock company (their rows in the local store keep item-wise
// inventory), the Stock-in-Hand ledgers of the statements company (which keeps none) and a store
// without the books tables.
#include "books_fixture.h"
#include "compose_year.h"
#include "database/database_helper.h"
#include "reports/statements/stock_valuation_report.h"

namespace zuvo::test {

namespace {

// Asks the stock valuation report for its views and checks the figures, the notes under them and
// the display hints. A question is built here, run by the fixture engine over books loaded into
// the local copy, and its rows are compared as text or numbers. Whether a company is valued item
// by item depends on its row in the local store, which a test must write before it runs the
// report. Later tests cover the fallback to ledger balances, a failing query and the composed
// answer.
AskZuvoDecoded stock(const char *view = nullptr)
{
    Json binds = Json::object();
    // A null view leaves the bind out altogether, which is a different case from a view name the
    // report does not know.
    if (view)
        binds["_stock_view"] = view;
    return question(QStringLiteral("stock_valuation"), std::move(binds));
}

// The start date given here also moves the opening valuation. Books that begin on 20240401 are
// opened on that day, while books that begin on 20230401 are opened on 31-Mar-2024, the day before
// the window.
void keepsInventory(const QString &guid, const char *from)
{
    // This is the app's own store, not the books copy that holds vouchers and ledgers.
    auto db = zuvo::waitFor(DatabaseHelper::instance().database());
    // Replacing lets a test call this again for the same company with another start date. The wait
    // makes sure the row is written before the next report reads it.
    zuvo::waitFor(db->execute(QStringLiteral("INSERT OR REPLACE INTO companies (company_guid, master_id, "
                                             "company_name, starting_from, ending_at, maintain_inventory) "
                                             "VALUES (?, 1, 'Stock Co', ?, '20250331', 1)"),
                              {guid, QString::fromLatin1(from)}));
}

} // namespace

// Loads three companies before each test but marks only the stock company as keeping inventory. A
// test over the hand-worked company has to mark it itself.
class StockValuationReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        loadHandWorkedBooks(false, true);
        loadBooksSql(QString::fromUtf8(readFixture(QStringLiteral("books/statements.sql"))),
                     QStringLiteral("bs-co"));
        loadStockBooks();
        keepsInventory(kStockCompany, "20240401");
    }

    static AskZuvoResult runStock(const AskZuvoDecoded &d)
    {
        // The engine takes the end of the window first and the start second.
        return zuvo::waitFor(
            fixtureEngine().run(d, kStockCompany, QStringLiteral("20250331"), QStringLiteral("20240401")));
    }
};

TEST(StockValuationDates, OnlyEightDigitsWin)
{
    using R = zuvo::StockValuationReport;
    const QString engine = QStringLiteral("20250331");
    EXPECT_EQ(R::_svDate(QStringLiteral("20240930"), engine), QStringLiteral("20240930"));
    EXPECT_EQ(R::_svDate(QStringLiteral("2025-03-31"), engine), engine);
    // Eight characters long, yet refused: all eight must be digits.
    EXPECT_EQ(R::_svDate(QStringLiteral("31-03-25"), engine), engine);
    EXPECT_EQ(R::_svDate(std::nullopt, engine), engine);
    std::vector<RavOzeStockItemValue> items(15);
    // Indexes 0, 13 and 14 become FIFO and 1 to 12 average, which makes 3 and 12.
    for (size_t i = 0; i < items.size(); ++i)
        items[i].methodLabel = i == 0 || i > 12 ? QStringLiteral("FIFO") : QStringLiteral("average");
    // The larger count comes first, even though FIFO is the first label met.
    EXPECT_EQ(R::_svMethodCounts(items), QStringLiteral("(12 average, 3 FIFO)"));
}

TEST_F(StockValuationReport, ItemWiseViewsOverTheValuersFigures)
{
    keepsInventory(kHwCompany, "20240401");
    const AskZuvoResult total = runReport(stock());
    ASSERT_FALSE(total.error) << total.error->toStdString();
    ASSERT_EQ(total.rows.size(), 1u);
    EXPECT_DOUBLE_EQ(total.rows[0]["Closing Stock"].get<double>(), 58);
    EXPECT_EQ(total.ui.format, QStringLiteral("kpi"));
    EXPECT_EQ(runReport(stock("Item")).rows, total.rows); // read raw: "Item" is not "item"
    EXPECT_TRUE(
        total.assumptions.contains(QStringLiteral("Valued item-wise on each item's own costing method (1 "
                                                  "FIFO, 1 average) \u00B7 the same engine as the "
                                                  "Profit & Loss screen.")));
    EXPECT_TRUE(total.meta.empty());

    // The items, 40 and 18, add up to the TOTAL row and to the closing figure of 58 above.
    const AskZuvoResult items = runReport(stock("item"));
    EXPECT_EQ(project(items.rows, {"Stock Value (\u20B9)"}), (QStringList{"40", "18", "58"}));
    EXPECT_EQ(items.rows.back()["Item"], "TOTAL");
    // The column's name reaches the chart as its rows spell it, the rupee sign whole.
    EXPECT_EQ(items.ui.y, QStringList{QStringLiteral("Stock Value (\u20B9)")});
    EXPECT_EQ(items.ui.valueColumns, items.ui.y);

    AskZuvoDecoded top = stock("item");
    // With a limit the TOTAL row goes away, and the note carries the full total instead, so the
    // one listed item is not taken for the whole stock.
    top.builtin.topN = 1;
    const AskZuvoResult one = runReport(top);
    EXPECT_EQ(one.rows.size(), 1u);
    EXPECT_TRUE(one.assumptions.contains(
        QStringLiteral("Top 1 of 2 items; the total (\u20B958.00) covers ALL items.")));

    const AskZuvoResult both = runReport(stock("both"));
    EXPECT_TRUE(both.assumptions.contains(QStringLiteral("Opening valued as at 01-Apr-2024.")));
    keepsInventory(kHwCompany, "20230401");
    EXPECT_TRUE(
        runReport(stock("both")).assumptions.contains(QStringLiteral("Opening valued as at 31-Mar-2024.")));
}

TEST_F(StockValuationReport, FortyItemsListTheThirtyOfAValueWithTheirNotes)
{
    const AskZuvoResult r = runStock(stock("item"));
    ASSERT_FALSE(r.error) << r.error->toStdString();
    // Forty items less ten of zero value leave thirty, and the TOTAL row makes 31.
    ASSERT_EQ(r.rows.size(), 31u);
    const QStringList head =
        pairs(Json(std::vector<Json>(r.rows.begin(), r.rows.begin() + 5)), "Item", "Stock Value (\u20B9)");
    EXPECT_EQ(head, (QStringList{"Two Godown Tile=510", "Service Pack=330", "Fifo Nut=260", "Item 25=250",
                                 "Item 24=240"}));
    // Items run from the highest value down, so the negative one is the last before TOTAL. Its -30
    // is part of the 4536.
    EXPECT_EQ(pairs(Json::array({r.rows[29], r.rows[30]}), "Item", "Stock Value (\u20B9)"),
              (QStringList{"Overdrawn Bolt=-30", "TOTAL=4536"}));
    // Filtering the whole list and comparing it with one entry also proves that the item appears
    // only once.
    EXPECT_EQ(pairs(r.rows, "Item", "Stock Value (\u20B9)").filter(QStringLiteral("Returned Lamp")),
              QStringList{"Returned Lamp=216"});
    EXPECT_TRUE(r.assumptions.contains(QStringLiteral("10 items with zero closing value are not listed.")));
    EXPECT_TRUE(r.assumptions.contains(QStringLiteral(
        "1 item(s) show NEGATIVE closing stock (more outward than inward booked). Their value "
        "is estimated at average inward cost and may differ from Tally's figure \u00B7 a books "
        "data-check, not a valuation truth.")));
    // 38, 1 and 1 make forty: the method counts include the ten items that are not listed.
    EXPECT_TRUE(r.assumptions.contains(
        QStringLiteral("Valued item-wise on each item's own costing method (38 average, 1 FIFO, 1 value) "
                       "\u00B7 the same engine as the Profit & Loss screen.")));
    EXPECT_EQ(r.ui.format, QStringLiteral("bar"));
    EXPECT_EQ(r.ui.title, QStringLiteral("Stock value by item \u00B7 as on 31-Mar-2025"));

    AskZuvoDecoded top = stock("item");
    top.builtin.topN = 5;
    const AskZuvoResult five = runStock(top);
    EXPECT_EQ(project(five.rows, {"Item"}),
              (QStringList{"Two Godown Tile", "Service Pack", "Fifo Nut", "Item 25", "Item 24"}));
    // The note counts the 30 items that have a value, not all forty.
    EXPECT_TRUE(five.assumptions.contains(
        QStringLiteral("Top 5 of 30 items; the total (\u20B94,536.00) covers ALL items.")));
}

TEST_F(StockValuationReport, TheClosingFigureAndItsDates)
{
    struct Case
    {
        // A null date leaves the question without one of its own, so the engine's 20250331 holds.
        const char *name, *view, *toDate;
        QStringList rows;
    };
    // The last case reaches past the engine's end date to 30-Apr-2025, and the later voucher
    // brings 4536 down to 4526.
    const std::vector<Case> cases = {
        {"the closing figure", nullptr, nullptr, {"4536"}},
        {"\"Item\" is not the item view", "Item", nullptr, {"4536"}},
        {"opening at the books' first day", "both", nullptr, {"5400", "4536"}},
        // Compared as text, both would count the voucher of 15-Apr-2025.
        {"a dashed date gives the engine's", nullptr, "2025-03-31", {"4536"}},
        {"a short date gives the engine's", nullptr, "31-03-25", {"4536"}},
        {"an eight-digit date wins", nullptr, "20250430", {"4526"}},
    };
    for (const Case &c : cases) {
        AskZuvoDecoded d = stock(c.view);
        if (c.toDate)
            d.builtin.toDate = QString::fromLatin1(c.toDate);
        const AskZuvoResult r = runStock(d);
        ASSERT_FALSE(r.error) << c.name;
        ASSERT_EQ(r.rows.size(), 1u) << c.name;
        QStringList cells;
        // Reads the cells in the row's own order, opening before closing. Each must be a number,
        // since text would make the conversion throw. Twelve significant digits print whole
        // figures without decimals.
        for (auto it = r.rows[0].begin(); it != r.rows[0].end(); ++it)
            cells << QString::number(it->get<double>(), 'g', 12);
        EXPECT_EQ(cells, c.rows) << c.name;
    }
    const AskZuvoResult both = runStock(stock("both"));
    EXPECT_EQ(both.ui.valueColumns, (QStringList{"Opening Stock", "Closing Stock"}));
    EXPECT_TRUE(both.assumptions.contains(QStringLiteral("Opening valued as at 01-Apr-2024.")));
}

TEST_F(StockValuationReport, ACompanyWithoutInventoryIsValuedFromItsStockInHandLedgers)
{
    // Even the item view gives the single ledger figure, as this company has no item-wise stock to
    // list.
    for (const char *view : {"total", "item"}) {
        const AskZuvoResult r = zuvo::waitFor(fixtureEngine().run(
            stock(view), QStringLiteral("bs-co"), QStringLiteral("20250331"), QStringLiteral("20240401")));
        ASSERT_FALSE(r.error);
        EXPECT_EQ(project(r.rows, {"Closing Stock"}), QStringList{"1500"}) << view;
        EXPECT_EQ(r.ui.basis, QStringLiteral("Stock-in-Hand ledger balance \u00B7 book value"));
    }
}

TEST_F(StockValuationReport, AStoreWithoutTheBooksTablesSaysTheValuationFailed)
{
    // Marked as keeping inventory, so that the report takes the item-wise path before the table is
    // dropped.
    keepsInventory(kHwCompany, "20240401");
    auto books = zuvo::waitFor(LocalBooksCopy::instance().database());
    zuvo::waitFor(books->execute(QStringLiteral("DROP TABLE voucher_types")));
    const AskZuvoResult r = runReport(stock());
    ASSERT_TRUE(r.error);
    // Only the opening words are fixed; the text after them may vary.
    EXPECT_TRUE(r.error->startsWith(QLatin1String("Stock valuation failed: "))) << r.error->toStdString();
    // A failure comes back as an error in the result, with no partial rows or notes beside it.
    EXPECT_TRUE(r.rows.empty());
    EXPECT_TRUE(r.assumptions.isEmpty());
}

// The closing figure, opening against closing and the Stock-in-Hand figure are key figures; the item
// list is a ranking.
TEST_F(StockValuationReport, EachViewComposesAsAKeyFigureOrARanking)
{
    const ComposeContext ctx = closedYearContext();
    // The last case has no inventory, yet its ledger figure must still compose as a key figure.
    const std::vector<std::tuple<const char *, const char *, QString>> cases = {
        {nullptr, "kpi", kStockCompany},
        {"both", "kpi", kStockCompany},
        {"item", "ranked", kStockCompany},
        {"both", "kpi", QStringLiteral("bs-co")},
    };
    for (const auto &[view, kind, company] : cases) {
        const AskZuvoDecoded d = stock(view);
        const AskZuvoResult r = zuvo::waitFor(
            fixtureEngine().run(d, company, QStringLiteral("20250331"), QStringLiteral("20240401")));
        ASSERT_FALSE(r.error) << kind;
        const ComposedAnswer a = composeAnswer(r, d, ctx);
        // A null view is printed as "total", because a null C string must not be streamed.
        EXPECT_EQ(a.kind, QLatin1String(kind)) << (view ? view : "total") << " " << company.toStdString();
        EXPECT_FALSE(a.hero.isEmpty()) << (view ? view : "total");
    }
}

} // namespace zuvo::test
