// The drill-down's figures against the Tally simulator's own statements, over its synced books:
// each debtor's statement closes at its Balance Sheet balance, each item's movement at the
// simulator's closing quantity, and a sales row opens into a detail whose total is the party's.

#include "support/sim_books_world.h"
#include "utils/wait_for.h"
#include "widgets/universal_drilldown/universal_drilldown_service.h"
#include "widgets/universal_drilldown/voucher/voucher_detail_service.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace zuvo;
using namespace zuvo::test;

namespace {

// The same two dates bound the service's period and the simulator's statement, so both sides cover
// the same days. They are yyyyMMdd text, as in the books.
const QString kFrom = QStringLiteral("20240401");
const QString kTo = QStringLiteral("20250331");

// Supplies the period, the debtor names and the service under test, while world() gives both the
// synced books and the simulator's own figures to compare with.
class DrilldownSimBooks : public SimBooksTest
{
protected:
    UniversalDrilldownPeriodRef year() const
    {
        return std::make_shared<const UniversalDrilldownPeriod>(
            UniversalDrilldownPeriod{kFrom, kTo, QStringLiteral("FY 2024-25")});
    }
    // Walks the group tree down from Sundry Debtors, so ledgers in nested subgroups are included.
    // UNION drops groups already found, which also ends the recursion if parents form a loop. A
    // null is_deleted counts as not deleted.
    QStringList debtors() const
    {
        QStringList out;
        const Json rows =
            world().rows(QStringLiteral("WITH RECURSIVE t AS (SELECT name FROM {s}.groups WHERE name = "
                                        "'Sundry Debtors' UNION SELECT g.name FROM "
                                        "{s}.groups g JOIN t ON g.parent = t.name) SELECT l.name FROM "
                                        "{s}.ledgers l WHERE l.parent IN (SELECT name "
                                        "FROM t) AND COALESCE(l.is_deleted, 0) = 0 ORDER BY l.name"));
        for (const Json &r : rows)
            out << QString::fromStdString(r["name"].get<std::string>());
        return out;
    }
    UniversalDrilldownService service;
};

TEST_F(DrilldownSimBooks, DebtorStatementsCloseAtTheBalanceSheet)
{
    // Keeps the sub lines alone, keyed by name, as these carry the single ledgers' balances.
    std::map<QString, double> sheet;
    for (const TallyReportLine &line : world().statement(QStringLiteral("BalanceSheet"), kFrom, kTo))
        if (line.isSub)
            sheet[line.name] = line.amount;
    const QStringList names = debtors();
    ASSERT_FALSE(names.isEmpty());
    int checked = 0;
    // One sales voucher is opened in the whole run; later debtors have just their balances
    // checked.
    bool openedSale = false;
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // No guid is passed, so the ledger is found by name, and the name check below confirms
        // which one came back.
        const UniversalLedgerStatement s = zuvo::waitFor(
            service.loadLedgerStatement({world().companyGuid(), world().companyName(), std::nullopt, name,
                                         year(), QStringLiteral("Question Bank")}));
        EXPECT_EQ(s.ledgerName, name);
        EXPECT_EQ(s.rows.last().balance, s.closingBalance);
        // A debtor missing from the sheet is expected to close at zero. Checking count() first
        // keeps the lookup from inserting an entry.
        const double expected = sheet.count(name) ? sheet[name] : 0.0;
        EXPECT_NEAR(s.closingBalance, expected, 0.01);
        ++checked;
        if (openedSale)
            continue;
        for (const UniversalLedgerRow &row : s.rows) {
            // Passes over rows that are not plain vouchers, other voucher types, and sales that do
            // not debit the party.
            if (row.kind != UniversalBalanceRowKind::none || row.voucherType != QLatin1String("Sales") ||
                row.debit <= 0)
                continue;
            const std::optional<VoucherDetail> detail = zuvo::waitFor(VoucherDetailService::instance().fromDb(
                {world().companyGuid(), world().companyName(), row.voucherGuid.value_or(QString()),
                 QStringLiteral("Question Bank")}));
            // Fatal, since the optional is dereferenced next.
            ASSERT_TRUE(detail);
            EXPECT_EQ(detail->kind, VoucherKind::salesInvoice);
            EXPECT_EQ(detail->summary.last().label, QStringLiteral("Total"));
            // Compares formatted text, with the ledger's debit put through the same inr()
            // formatting, so the invoice total must equal what the party was charged.
            EXPECT_EQ(detail->summary.last().value, VoucherDetailService::inr(row.debit));
            openedSale = true;
            break;
        }
    }
    EXPECT_GT(checked, 0);
    // Without this the test could pass with the voucher check never having run.
    EXPECT_TRUE(openedSale) << "no sales row among the debtors' statements";
}

TEST_F(DrilldownSimBooks, StockMovementsCloseAtTheSimulatorsQuantity)
{
    // Quantities are summed per item, because the simulator reports them by godown: 10 in one and
    // 5 in another are compared as 15.
    std::map<QString, double> closing;
    for (const GodownStockClosing &c : world().closingStock(kTo))
        closing[c.stock_item_name] += c.quantity;
    ASSERT_FALSE(closing.empty());
    // Every item of the books, not only the picker's first 80.
    QList<UniversalEntityOption> items;
    for (const Json &r : world().rows(QStringLiteral("SELECT stock_item_guid, name FROM {s}.stock_items "
                                                     "WHERE COALESCE(is_deleted, 0) = 0 ORDER BY name")))
        items.append({QString::fromStdString(r["stock_item_guid"].get<std::string>()),
                      QString::fromStdString(r["name"].get<std::string>()), QString()});
    ASSERT_FALSE(items.isEmpty());
    // The picker's list only has to be non-empty; the items checked below come from the table
    // itself.
    EXPECT_FALSE(zuvo::waitFor(service.loadStockItemOptions(world().companyGuid())).isEmpty());
    for (const UniversalEntityOption &item : items) {
        SCOPED_TRACE(item.name.toStdString());
        const UniversalStockItemMovement m = zuvo::waitFor(
            service.loadStockItemMovement({world().companyGuid(), world().companyName(), item.guid, item.name,
                                           year(), QStringLiteral("Question Bank")}));
        // An item without a closing line is expected at zero, within a thousandth of a unit.
        EXPECT_NEAR(m.closingQty, closing.count(item.name) ? closing[item.name] : 0.0, 0.001);
        // Exact, unlike the check above, since both figures come from the same movement.
        EXPECT_EQ(m.rows.last().runningQty, m.closingQty);
    }
}

} // namespace
