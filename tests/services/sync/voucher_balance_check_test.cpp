// The check that every voucher came over whole: ledger lines that do not sum to zero within a paisa
// are counted, and each run says in one line how many and which.

#include "services/sync/sync_service.h"
#include "services/sync/voucher_balance_check.h"
#include "sync_fixture.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

Voucher voucher(const char *guid, std::vector<double> amounts)
{
    Voucher v;
    v.voucher_guid = QString::fromLatin1(guid);
    for (double amount : amounts) {
        LedgerEntry line;
        line.ledger_name = QStringLiteral("Ledger");
        line.amount = amount;
        v.ledger_entries.push_back(line);
    }
    return v;
}

struct BalanceCase
{
    const char *name;
    std::vector<double> amounts;
    bool balances;
};

void PrintTo(const BalanceCase &c, std::ostream *os)
{
    *os << c.name;
}

class VoucherBalance : public ::testing::TestWithParam<BalanceCase>
{
};

TEST_P(VoucherBalance, LinesSumToZeroWithinAPaisa)
{
    EXPECT_EQ(VoucherBalanceCheck::balances(voucher("v", GetParam().amounts)), GetParam().balances);
}

INSTANTIATE_TEST_SUITE_P(
    Sync, VoucherBalance,
    ::testing::Values(BalanceCase{"NoLines", {}, true},
                      BalanceCase{"DebitEqualsCredit", {-1180.0, 1000.0, 180.0}, true},
                      // 0.1 + 0.2 is not 0.3 in doubles.
                      BalanceCase{"RoundingNoise", {0.1, 0.2, -0.3, 100.10, -100.10}, true},
                      BalanceCase{"UnderAPaisa", {100.0, -99.996}, true},
                      BalanceCase{"APaisaOff", {100.0, -99.99}, false},
                      BalanceCase{"PartyLineMissing", {1000.0, 180.0}, false},
                      BalanceCase{"OneSidedCredit", {-250.5}, false}),
    [](const ::testing::TestParamInfo<BalanceCase> &info) { return std::string(info.param.name); });

TEST(VoucherBalanceCheck, NamesTheCountAndTheFirstFiveAndCountsARefetchedVoucherAsItCameLast)
{
    VoucherBalanceCheck check;
    EXPECT_EQ(check.summary(), QStringLiteral("[SYNC] 0 vouchers do not balance"));

    check.add({voucher("a", {1.0}), voucher("ok", {1.0, -1.0}), voucher("b", {2.0, -1.0})});
    EXPECT_EQ(check.unbalanced(), 2);
    EXPECT_EQ(check.summary(), QStringLiteral("[SYNC] 2 vouchers do not balance: a, b"));

    // Fetched again: "a" now whole, "ok" now short, "b" still short (counted once).
    check.add({voucher("a", {1.0, -1.0}), voucher("ok", {1.0}), voucher("b", {2.0, -1.0})});
    EXPECT_EQ(check.summary(), QStringLiteral("[SYNC] 2 vouchers do not balance: b, ok"));

    check.add({voucher("c", {5}), voucher("d", {5}), voucher("e", {5}), voucher("f", {5})});
    EXPECT_EQ(check.unbalanced(), 6);
    EXPECT_EQ(check.summary(), QStringLiteral("[SYNC] 6 vouchers do not balance: b, ok, c, d, e, …"));

    check.reset();
    EXPECT_EQ(check.unbalanced(), 0);
}

VoucherType type(const char *name, const char *reserved, const char *parent)
{
    VoucherType t;
    t.name = QString::fromLatin1(name);
    t.reserved_name = QString::fromLatin1(reserved);
    t.parent = QString::fromLatin1(parent);
    return t;
}

Voucher ofType(const char *guid, const char *typeName, std::vector<double> amounts)
{
    Voucher v = voucher(guid, std::move(amounts));
    v.voucher_type = QString::fromLatin1(typeName);
    return v;
}

// Orders and other vouchers that post nothing never balance in their lines, and are no loss; a
// voucher of a type the run did not sync is named as that, not as unbalanced.
TEST(VoucherBalanceCheck, LeavesOutNonPostingTypesAndNamesUnknownOnes)
{
    VoucherBalanceCheck check;
    check.setVoucherTypes({type("Sales", "Sales", "Sales"), type("Sales Order", "Sales Order", "Sales Order"),
                           type("Shop Orders", "", "Sales Order"), type("Stock Moves", "", "Stock Journal"),
                           type("Stock Journal", "Stock Journal", "")});
    check.add({ofType("o-1", "Sales Order", {-500.0}), ofType("o-2", "Shop Orders", {-200.0}),
               ofType("j-1", "Stock Moves", {10.0}), ofType("s-1", "Sales", {100.0}),
               ofType("x-1", "Gift Voucher", {1.0, -1.0})});
    EXPECT_EQ(check.unbalanced(), 1);
    EXPECT_EQ(check.ofUnknownType(), 1);
    EXPECT_EQ(check.summary(),
              QStringLiteral("[SYNC] 1 vouchers do not balance: s-1; 1 voucher of a type not "
                             "among the synced voucher types: x-1 (Gift Voucher)"));
    // Without the type list a root type is still known by its name.
    check.reset();
    check.add({ofType("o-3", "Purchase Order", {-9.0}), ofType("s-2", "Custom", {9.0})});
    EXPECT_EQ(check.summary(), QStringLiteral("[SYNC] 1 vouchers do not balance: s-2"));
}

// A month's replies must hold every voucher Tally listed for it; a reply that came back whole but
// short fails the month by name, never reads as a smaller month.
TEST(WholeMonth, FewerVouchersThanListedFailTheMonthWithBothCounts)
{
    const std::vector<Voucher> three = {voucher("a", {}), voucher("b", {}), voucher("c", {})};
    EXPECT_NO_THROW(SyncService::requireWholeMonth(QStringLiteral("Apr 2024"), 3, three));
    EXPECT_NO_THROW(SyncService::requireWholeMonth(QStringLiteral("Apr 2024"), 0, {}));
    try {
        SyncService::requireWholeMonth(QStringLiteral("Apr 2024"), 4, three);
        ADD_FAILURE() << "a short month passed";
    } catch (const SyncException &e) {
        EXPECT_EQ(e.kind(), SyncException::Kind::shortReply);
        EXPECT_STREQ(e.what(),
                     "Apr 2024: Tally listed 4 vouchers but its replies held 3; nothing of the month "
                     "is kept");
    }
}

class BalanceLine : public test::SyncFixture
{
protected:
    QStringList balanceLines() const { return m_lines.filter(QStringLiteral("vouchers do not balance")); }
};

// The simulator's books balance, so both runs report 0, once each.
TEST_F(BalanceLine, EachRunSaysOnceHowManyVouchersDoNotBalance)
{
    selectCompany();
    SyncService sync;
    zuvo::waitFor(sync.syncAllData({}));
    EXPECT_EQ(balanceLines(), QStringList{QStringLiteral("[SYNC] 0 vouchers do not balance")});

    control("POST", "/_sim/alter",
            Json{{"company", m_company.toStdString()}, {"count", 4}, {"salt", 6}}.dump());
    m_lines.clear();
    zuvo::waitFor(sync.syncIncrementalData({}));
    EXPECT_EQ(balanceLines(), QStringList{QStringLiteral("[SYNC] 0 vouchers do not balance")});
}

} // namespace
