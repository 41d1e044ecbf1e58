// The bill-wise screens and the voucher list over the simulator's synced books, served by the
// stand-in through the app's report engine: each party's ledger-wise outstanding is its detail's
// total, the sides' sums as on the books' last day are Tally's own Balance Sheet figures, a party in
// advance is listed on its side and nets the total as in Tally's Trial Balance, and a payment's
// ledger lines balance.
#include "analysis_sim_company.h"
#include "screens/analysis/bill_wise_detail_screen_state.h"
#include "screens/analysis/bill_wise_outstanding_screen_state.h"
#include "screens/analysis/voucher_list_screen_state.h"
#include "services/api/bill_wise_api.h"
#include "stock_fixture_company.h"
#include "support/app_date_range_guard.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "utils/amount_formatter.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QQuickItem>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace zuvo::test {

namespace {

class BillWiseSimBooks : public SimCompanyTest
{
protected:
    AppDateRangeGuard m_window; // restored after every test
    void SetUp() override
    {
        SimCompanyTest::SetUp();
        // The books' last day: the screens' current financial year is the books' second.
        installFakeClock(QDateTime(QDate(2026, 3, 31), QTime(11, 0)));
    }
    void TearDown() override
    {
        Clock::setInstance(nullptr);
        SimCompanyTest::TearDown();
    }
    // Tally's own Balance Sheet figures of the group's ledgers as on the books' last day, the owed
    // side positive.
    double tallyFigure(const QString &group, bool payables) const
    {
        QSet<QString> parties;
        for (const Json &r : world().rows(
                 "WITH RECURSIVE g AS (SELECT name FROM {s}.groups WHERE name = $1 UNION SELECT c.name FROM "
                 "{s}.groups c JOIN g ON c.parent = g.name) SELECT name FROM {s}.ledgers WHERE parent IN "
                 "(SELECT name FROM g) AND COALESCE(is_deleted, 0) = 0",
                 {group}))
            parties << QString::fromStdString(r["name"].get<std::string>());
        double sum = 0;
        for (const TallyReportLine &line :
             world().statement(QStringLiteral("BalanceSheet"), QString::fromLatin1(SimBooksWorld::kBooksFrom),
                               QString::fromLatin1(SimBooksWorld::kBooksTo)))
            if (line.isSub && parties.contains(line.name))
                sum += payables ? line.amount : -line.amount;
        return sum;
    }
};

TEST_F(BillWiseSimBooks, EachPartysOutstandingIsItsDetailsTotalAndTheSidesAreTallys)
{
    for (const bool payables : {false, true}) {
        SCOPED_TRACE(payables ? "payables" : "receivables");
        BillWiseOutstandingScreenState s;
        s.setSide(payables ? "Payables" : "Receivables");
        s._loadData();
        ASSERT_TRUE(settleUntil([&] { return !s.loading(); }));
        ASSERT_EQ(s.error(), "");
        EXPECT_EQ(s.toYmd(), SimBooksWorld::kBooksTo);
        const Json rows = s._visibleLedgers();
        ASSERT_GT(rows.size(), 2u);
        double sum = 0;
        for (const Json &row : rows) {
            const QString name = BillWiseRows::text(row, "ledger_name");
            SCOPED_TRACE(name.toStdString());
            const double outstanding = BillWiseRows::_asDouble(row["outstanding"]);
            sum += outstanding;
            const Json bills = zuvo::waitFor(BillWiseApi::instance().getBillWiseDetail(
                world().companyGuid(), name, s.fromYmd(), s.toYmd(), payables ? "Payables" : "Receivables"));
            ASSERT_FALSE(bills.empty());
            // The engine's bill-wise detail leaves out an on-account rest of one paisa or less.
            EXPECT_NEAR(BillWiseRows::_asDouble(bills[0]["total_outstanding"]), outstanding, 0.0101);
            EXPECT_GE(BillWiseRows::_asInt(row["transaction_count"]), 1);
            EXPECT_TRUE(row["oldest_bill_date"].is_string());
        }
        EXPECT_NEAR(sum, tallyFigure(BillWiseRows::group(!payables), payables), 0.01);
        // Bill by bill the total is the same: overpaid bills and advances net it, as in Tally.
        s._setViewMode("Bill Wise");
        ASSERT_TRUE(settleUntil([&] { return !s.billRowsLoading(); }));
        EXPECT_NEAR(s._displayTotal(), sum, 0.0101 * double(rows.size()));
    }
}

// A bill of the books paid beyond its amount reads in its party's detail as an advance on the other
// side, as Tally's bill-wise report shows it, never as an amount still owed.
TEST_F(BillWiseSimBooks, AnOverpaidBillReadsAsAnAdvanceInItsPartysDetail)
{
    int overpaid = 0;
    struct
    {
        QString party, side, text, from, to;
    } first;
    for (const bool payables : {false, true}) {
        SCOPED_TRACE(payables ? "payables" : "receivables");
        const QString side = payables ? "Payables" : "Receivables";
        BillWiseOutstandingScreenState list;
        list.setSide(side);
        list._loadData();
        ASSERT_TRUE(settleUntil([&] { return !list.loading(); }));
        for (const Json &row : list._visibleLedgers()) {
            const QString name = BillWiseRows::text(row, "ledger_name");
            BillWiseDetailScreenState detail;
            detail.setProperty("companyGuid", world().companyGuid());
            detail.setProperty("ledgerName", name);
            detail.setProperty("fromYmd", list.fromYmd());
            detail.setProperty("toYmd", list.toYmd());
            detail.setProperty("ledgerType", side);
            detail.setWindowWidth(1000);
            detail.loadBills();
            ASSERT_TRUE(settleUntil([&] { return !detail.loading(); }));
            ASSERT_EQ(detail.error(), "");
            const Json rows = zuvo::waitFor(BillWiseApi::instance().getBillWiseDetail(
                world().companyGuid(), name, list.fromYmd(), list.toYmd(), side));
            const QVariantList shown = detail.bills();
            ASSERT_EQ(size_t(shown.size()), rows.size());
            for (size_t i = 0; i < rows.size(); ++i) {
                const double billed = BillWiseRows::_asDouble(rows[i]["total_bill_amount"]);
                const double paid = BillWiseRows::_asDouble(rows[i]["total_payment_amount"]);
                if (billed <= 0 || paid - billed < 0.01)
                    continue;
                if (++overpaid == 1)
                    first = {name, side,
                             AmountFormatter::formatIndian(paid - billed) + (payables ? " Dr" : " Cr"),
                             list.fromYmd(), list.toYmd()};
                const QVariantMap b = shown[qsizetype(i)].toMap();
                SCOPED_TRACE((name + " " + b["reference"].toString()).toStdString());
                EXPECT_TRUE(b["advance"].toBool());
                EXPECT_EQ(b["outstanding"].toString(),
                          AmountFormatter::formatIndian(paid - billed) + (payables ? " Dr" : " Cr"));
            }
        }
    }
    ASSERT_GE(overpaid, 1) << "the books hold a bill paid beyond its amount";

    // The first of them in the window, where its text shows. Its picture is
    // taken when ZUVO_SCREENSHOT_DIR names a folder.
    QmlHarness h{QmlHarness::Engine::Program};
    const auto isoDate = [](const QString &ymd) {
        return QDate::fromString(ymd, QStringLiteral("yyyyMMdd")).toString(Qt::ISODate) +
               QStringLiteral("T00:00:00");
    };
    QQuickItem *page =
        h.load(QStringLiteral(
                   "import QtQuick\nimport Zuvo\nBillWiseDetailScreen { companyGuid: '%1'; ledgerName: '%2'; "
                   "fromYmd: '%3'; toYmd: '%4'; ledgerType: '%5'; fromDate: new Date('%6'); "
                   "toDate: new Date('%7') }")
                   .arg(world().companyGuid(), QString(first.party).replace(u'\'', QStringLiteral("\\'")),
                        first.from, first.to, first.side, isoDate(first.from), isoDate(first.to))
                   .toUtf8());
    ASSERT_NE(page, nullptr);
    resizeScreen(page, 1100, 760);
    auto *s = page->property("billsState").value<BillWiseDetailScreenState *>();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    h.settle(200);
    EXPECT_TRUE(h.visibleTexts().contains(first.text)) << first.text.toStdString();
    if (const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR"); !dir.isEmpty()) {
        QDir().mkpath(dir);
        EXPECT_TRUE(h.grab().save(dir + QStringLiteral("/bill-wise-detail-overpaid.png")));
    }
}

// The simulator's TDS books, where a customer pays net of its TDS without a bill each year: it
// stands in advance, a Cr balance, at the books' end.
class BillWiseAdvanceSimBooks : public BillWiseSimBooks
{
protected:
    QStringList simFlags() const override { return {QStringLiteral("--tds-books")}; }
};

TEST_F(BillWiseAdvanceSimBooks, LedgerWiseListsEveryPartyOnItsSideAndTotalsTallysBalances)
{
    for (const bool payables : {false, true}) {
        SCOPED_TRACE(payables ? "payables" : "receivables");
        // Tally's Trial Balance as on the books' last day, the owed side positive.
        std::map<QString, double> tally;
        double tallyTotal = 0;
        for (const auto &[name, closing] : world().tallyGroupBalances(
                 BillWiseRows::group(!payables), QString::fromLatin1(SimBooksWorld::kBooksTo))) {
            const double owed = payables ? closing : -closing;
            tallyTotal += owed;
            if (std::abs(owed) > 0.01)
                tally[name] = owed;
        }
        BillWiseOutstandingScreenState s;
        s.setSide(payables ? "Payables" : "Receivables");
        s._loadData();
        ASSERT_TRUE(settleUntil([&] { return !s.loading(); }));
        ASSERT_EQ(s.error(), "");
        const Json rows = s._visibleLedgers();
        const QVariantList shown = s.ledgersForQml();
        ASSERT_EQ(size_t(shown.size()), rows.size());
        std::map<QString, double> listed;
        int inAdvance = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const QString name = BillWiseRows::text(rows[i], "ledger_name");
            const double outstanding = BillWiseRows::_asDouble(rows[i]["outstanding"]);
            listed[name] = outstanding;
            const QString balance = shown[qsizetype(i)].toMap()["balance"].toString();
            if (outstanding < 0) {
                ++inAdvance;
                EXPECT_TRUE(balance.endsWith(payables ? " Dr" : " Cr"))
                    << name.toStdString() << " " << balance.toStdString();
            }
        }
        if (!payables)
            EXPECT_GE(inAdvance, 1) << "the customer that paid without a bill";
        ASSERT_EQ(listed.size(), tally.size());
        for (const auto &[name, owed] : tally) {
            SCOPED_TRACE(name.toStdString());
            ASSERT_TRUE(listed.count(name));
            EXPECT_NEAR(listed[name], owed, 0.01);
        }
        EXPECT_EQ(s._countLabel(), QString::number(tally.size()) + " Parties");
        EXPECT_NEAR(s._displayTotal(), tallyTotal, 0.01);
        EXPECT_EQ(s.totalText(), BillWiseRows::_formatSided(tallyTotal, true, !payables));
        // Bill by bill the advance nets the total the same way.
        s._setViewMode("Bill Wise");
        ASSERT_TRUE(settleUntil([&] { return !s.billRowsLoading(); }));
        EXPECT_NEAR(s._displayTotal(), tallyTotal, 0.0101 * double(rows.size()));
    }
}

// In the window, wide and at a phone's width: the party in advance stands in the list with its side.
// Pictures are taken when ZUVO_SCREENSHOT_DIR names a folder.
TEST_F(BillWiseAdvanceSimBooks, TheWindowShowsThePartyInAdvanceWithItsSide)
{
    for (const auto &[width, height] : {std::pair{1280, 800}, {412, 868}}) {
        SCOPED_TRACE(width);
        QmlHarness h{QmlHarness::Engine::Program};
        QQuickItem *page =
            h.load("import QtQuick\nimport Zuvo\nBillWiseOutstandingScreen { side: 'Receivables' }");
        ASSERT_NE(page, nullptr);
        resizeScreen(page, width, height);
        auto *s = page->property("outstandingState").value<BillWiseOutstandingScreenState *>();
        ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
        const Json rows = s->_visibleLedgers();
        int advance = -1;
        for (size_t i = 0; i < rows.size() && advance < 0; ++i)
            if (BillWiseRows::_asDouble(rows[i]["outstanding"]) < 0)
                advance = int(i);
        ASSERT_GE(advance, 0);
        QMetaObject::invokeMethod(h.item("billWiseLedgerRows"), "positionViewAtIndex", Q_ARG(int, advance),
                                  Q_ARG(int, 1)); // ListView.Center
        h.settle(200);
        const QString balance = s->ledgersForQml()[advance].toMap()["balance"].toString();
        EXPECT_TRUE(balance.endsWith(" Cr")) << balance.toStdString();
        EXPECT_TRUE(h.visibleTexts().contains(balance)) << balance.toStdString();
        EXPECT_TRUE(h.visibleTexts().contains(s->totalText())) << s->totalText().toStdString();
        const QString dir = qEnvironmentVariable("ZUVO_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            EXPECT_TRUE(
                h.grab().save(dir + QStringLiteral("/bill-wise-ledger-wise-advance-%1.png").arg(width)));
        }
    }
}

TEST_F(BillWiseSimBooks, APaymentsDetailsSheetBalances)
{
    AppDateRange::notifier().setValue({QDate(2024, 4, 1), QDate(2025, 3, 31)});
    VoucherListScreenState s;
    s.setKind("Payment");
    s.start();
    ASSERT_TRUE(settleUntil([&] { return !s.loading(); }));
    ASSERT_EQ(s.error(), "");
    ASSERT_FALSE(s.allRows().empty());
    QVariantMap shown;
    QObject::connect(&s, &VoucherListScreenState::detailsReady, [&](const QVariantMap &d) { shown = d; });
    s._showDetails(0);
    ASSERT_TRUE(settleUntil([&] { return !shown.isEmpty(); }));
    double debit = 0, credit = 0;
    for (const QVariant &v : shown["lines"].toList()) {
        const QVariantMap line = v.toMap();
        const double amount = line["amount"].toString().remove(QStringLiteral("₹")).remove(',').toDouble();
        (line["debit"].toBool() ? debit : credit) += amount;
    }
    EXPECT_GT(debit, 0);
    EXPECT_NEAR(debit, credit, 0.005);
    EXPECT_FALSE(BillWiseRows::text(s.allRows()[0], "party_names").isEmpty());
}

} // namespace

} // namespace zuvo::test
