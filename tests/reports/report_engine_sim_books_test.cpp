// The report engine over the simulator's synced books, read through the app's books copy: each
// financial year's sales and purchases tie to the simulator's own Profit and Loss, and the copy
// follows an incremental sync with only the rows that changed.
#include "database/books_copy_store.h"
#include "database/books_copy_tables.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/sim_books_cells.h"
#include "support/sim_books_world.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QRegularExpression>
#include <cmath>
#include <map>

namespace zuvo::test {

namespace {

struct Year
{
    QString from, to;
};
const std::vector<Year> kYears = {{QStringLiteral("20240401"), QStringLiteral("20250331")},
                                  {QStringLiteral("20250401"), QStringLiteral("20260331")}};

struct PlFigures
{
    double sales = 0, purchase = 0;
};

double sumOf(const Json &rows, const char *column)
{
    double total = 0;
    for (const Json &r : rows)
        total += cell(r.value(column, Json()));
    return total;
}

double componentOf(const AskZuvoResult &r, const char *component)
{
    for (const Json &row : r.rows)
        if (row.value("Component", Json()) == component)
            return cell(row["Amount"]);
    return 0;
}

double totalRowOf(const AskZuvoResult &r, const char *label, const char *value)
{
    for (const Json &row : r.rows)
        if (const Json &l = row.value(label, Json());
            l.is_string() && l.get<std::string>().rfind("TOTAL", 0) == 0)
            return cell(row[value]);
    ADD_FAILURE() << "no TOTAL row";
    return 0;
}

} // namespace

class ReportEngineSimBooks : public SimBooksTest
{
protected:
    PlFigures profitAndLoss(const Year &y) const
    {
        PlFigures out;
        for (const TallyReportLine &line : world().statement(QStringLiteral("ProfitLoss"), y.from, y.to)) {
            if (line.isSub)
                continue;
            if (line.name == QLatin1String("Sales Accounts"))
                out.sales = line.amount;
            else if (line.name == QLatin1String("Purchase Accounts"))
                out.purchase = -line.amount; // a debit, read as a positive purchase figure
        }
        return out;
    }

    AskZuvoResult report(const char *key, const Year &y, std::optional<qint64> topN = std::nullopt) const
    {
        AskZuvoDecoded d;
        d.builtin.reportKey = QLatin1String(key);
        d.builtin.topN = topN;
        AskZuvoBuiltinReports engine(RavOzeDb::instance());
        AskZuvoResult r = zuvo::waitFor(engine.run(d, world().companyGuid(), y.to, y.from));
        EXPECT_FALSE(r.error) << key << ": " << r.error.value_or(QString()).toStdString();
        return r;
    }

    // Every figure that must equal the Profit and Loss of each year.
    void expectYearsTieToProfitAndLoss() const
    {
        for (const Year &y : kYears) {
            SCOPED_TRACE(y.from.toStdString());
            const PlFigures pl = profitAndLoss(y);
            ASSERT_GT(pl.sales, 0);
            ASSERT_GT(pl.purchase, 0);
            EXPECT_NEAR(componentOf(report("sales_value", y), "Taxable Value"), pl.sales, 0.005);
            EXPECT_NEAR(componentOf(report("purchase_value", y), "Taxable Value"), pl.purchase, 0.005);
            EXPECT_NEAR(sumOf(report("sales_trend", y).rows, "Taxable Value"), pl.sales, 0.01);
            EXPECT_NEAR(sumOf(report("purchase_trend", y).rows, "Taxable Value"), pl.purchase, 0.01);
            EXPECT_NEAR(totalRowOf(report("ledger_wise_sales", y), "Ledger", "Sales Value"), pl.sales, 0.01);
            EXPECT_NEAR(totalRowOf(report("ledger_wise_purchase", y), "Ledger", "Purchase Value"),
                        pl.purchase, 0.01);
            const AskZuvoResult items = report("item_wise_sales", y);
            if (items.rows.size() < 200) // every item listed
                EXPECT_NEAR(sumOf(items.rows, "Taxable Value"), pl.sales, 0.5);
            const AskZuvoResult bought = report("item_wise_purchase", y);
            if (bought.rows.size() < 200)
                EXPECT_NEAR(sumOf(bought.rows, "Taxable Value"), pl.purchase, 0.5);
        }
    }

    static Json copyTable(const char *table)
    {
        auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
        return zuvo::waitFor(db->queryJson(
            QStringLiteral("SELECT * FROM %1 ORDER BY company_guid, id").arg(QLatin1String(table))));
    }
};

TEST_F(ReportEngineSimBooks, EachYearTiesToTheSimulatorsProfitAndLossAndAnUnchangedCopyCostsOneQuery)
{
    // The world's own sync may have filled the copy in the background already.
    const BooksRefreshResult first = world().refreshBooksCopy();
    EXPECT_FALSE(first.asOn.isEmpty());
    EXPECT_FALSE(first.stale);
    expectYearsTieToProfitAndLoss();

    const BooksRefreshResult again = world().refreshBooksCopy();
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(again.queries, 1);
    EXPECT_EQ(again.asOn, first.asOn);
}

TEST_F(ReportEngineSimBooks, AfterAnIncrementalSyncTheCopyMovesOnlyWhatChangedAndEqualsAFullCopy)
{
    world().refreshBooksCopy();
    qint64 before = 0;
    for (const BooksCopyTable &t : booksCopyTables())
        before += qint64(copyTable(t.name).size());

    world().changeBooks("alter", {{"count", 6}, {"salt", 11}});
    world().changeBooks("add", {{"count", 5}, {"salt", 12}});
    world().changeBooks("delete", {{"count", 4}, {"salt", 13}});
    QStringList lines;
    log::setSink([&lines](const QString &l) { lines << l; });
    world().syncIncremental();
    // The sync's own background refresh has run once this call gets its turn.
    const BooksRefreshResult after = world().refreshBooksCopy();
    log::setSink(nullptr);
    EXPECT_FALSE(after.changed);
    const QStringList refreshed = lines.filter(QStringLiteral(": refreshed, "));
    ASSERT_EQ(refreshed.size(), 1) << lines.filter(QStringLiteral("[BOOKS")).join('\n').toStdString();
    static const QRegularExpression moved(QStringLiteral("refreshed, (\\d+) rows moved"));
    const qint64 rowsMoved = moved.match(refreshed[0]).captured(1).toLongLong();
    EXPECT_GT(rowsMoved, 0);
    // 15 vouchers changed, with their lines and the masters and balances the sync rewrote: a small
    // share of the rows the copy holds.
    EXPECT_LT(rowsMoved, before / 10) << refreshed[0].toStdString();

    std::map<std::string, Json> incremental;
    for (const BooksCopyTable &t : booksCopyTables())
        incremental[t.name] = copyTable(t.name);
    zuvo::waitFor(LocalBooksCopy::instance().purgeCompany(world().companyGuid()));
    EXPECT_TRUE(world().refreshBooksCopy().full);
    for (const BooksCopyTable &t : booksCopyTables())
        EXPECT_EQ(copyTable(t.name), incremental[t.name]) << t.name;
    // The full copy wrote each voucher's posting flag with it: the refresh's rule changes none.
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    const QString guid = world().companyGuid();
    EXPECT_EQ(zuvo::waitFor(db->transaction<qint64>(
                  [guid](SqliteConnection &c) { return books_copy_store::markPostingVouchers(c, guid); })),
              0);

    expectYearsTieToProfitAndLoss();
}

TEST_F(ReportEngineSimBooks, ThroughTheBackendTheCopyIsStampedByTheTableTheSyncKeeps)
{
    world().refreshBooksCopy();
    QStringList lines;
    log::setSink([&lines](const QString &l) { lines << l; });
    zuvo::waitFor(LocalBooksCopy::instance().purgeCompany(world().companyGuid()));
    const BooksRefreshResult full = world().refreshBooksCopy();
    const BooksRefreshResult again = world().refreshBooksCopy();
    log::setSink(nullptr);
    EXPECT_TRUE(full.full);
    // The reading login may read the stamp table: the counts never stand in.
    EXPECT_TRUE(lines.filter(QStringLiteral("stand in")).isEmpty())
        << lines.filter(QStringLiteral("[BOOKS")).join('\n').toStdString();
    EXPECT_FALSE(again.changed);
    EXPECT_EQ(again.queries, 1);
}

} // namespace zuvo::test
