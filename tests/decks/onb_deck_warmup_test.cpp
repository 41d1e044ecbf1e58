// The deck's page list and the home screens' warm-up over a recorded backend: the six pages in
// order over one database handle, a warm-up without a company that touches nothing, and one whose
// company changes under the same key, which empties the cache and reads again.

#include "decks/onb_deck_hosts.h"
#include "decks/onb_home_screen.h"
#include "decks/onb_preload.h"
#include "decks/onb_remote_db.h"
#include "decks/onb_sales_repository.h"
#include "onb_recording_rpc.h"
#include "support/fake_clock.h"
#include "support/qml_harness.h"
#include "support/wait_until.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

QCoro::Task<std::optional<int>> warmupOne()
{
    co_return std::optional<int>(1);
}

// The companies the recorded statements were sent for.
QStringList warmupGuids(const QList<RecordedCall> &calls)
{
    QStringList out;
    for (const RecordedCall &c : calls) {
        const QString guid = QString::fromStdString(c.params.value("companyGuid", std::string()));
        if (!out.contains(guid))
            out << guid;
    }
    return out;
}

} // namespace

class OnbDeckWarmupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installFakeClock(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
        OnbPreload::resetForTest();
        OnbOutflowHost::resetForTest();
        rpc = RecordingRpc::make();
        OnbRemoteDb::setCallForTest(rpc->callable(rpc));
    }
    void TearDown() override
    {
        h.load("import QtQuick\nItem {}");
        OnbRemoteDb::setCallForTest({});
        OnbPreload::resetForTest();
        OnbPreload::visibleKey.reset();
        Clock::setInstance(nullptr);
    }
    QObject *warmup(const QString &guid)
    {
        h.load("import QtQuick\nimport Zuvo\nItem { property alias warm: w\n"
               "OnbDeckWarmup { id: w; objectName: 'warm'; companyGuid: '" +
               guid.toUtf8() + "'; identityKey: 'onb-warm-" + guid.toUtf8() + "' } }");
        return h.find(QStringLiteral("warm"));
    }
    void settleUntilDone(QObject *w)
    {
        waitUntil([w] { return w->property("done").toBool(); }, std::chrono::seconds(30));
    }

    // Until the company's SQL reads have finished (a failed one leaves the cache).
    void settleReads(const QString &guid)
    {
        const QStringList keys{"sales:" + guid, "os:" + guid + ":OnbOsSide.receivable",
                               "os:" + guid + ":OnbOsSide.payable", "burn:" + guid};
        waitUntil(
            [&] {
                for (const QString &k : keys)
                    if (const auto e = OnbPreload::futureFor(k); e && !e->done)
                        return false;
                return true;
            },
            std::chrono::seconds(30));
    }

    QmlHarness h;
    std::shared_ptr<RecordingRpc> rpc;
};

TEST_F(OnbDeckWarmupTest, TheDeckListsItsSixPagesInOrderOverTheSalesHandle)
{
    QObject owner;
    auto sales = std::make_shared<const OnbSalesRepository>(OnbRemoteDb::forCompany(QStringLiteral("G")));
    const QList<OnbSwipe> pages = onbDeckSwipes(QStringLiteral("G"), sales, &h.engine(), &owner);
    QStringList titles;
    for (const OnbSwipe &p : pages) {
        titles << p.title;
        EXPECT_TRUE(p.component && p.component->isReady()) << p.title.toStdString();
        EXPECT_TRUE(p.pageData);
        EXPECT_TRUE(p.firstRead);
    }
    EXPECT_EQ(titles,
              QStringList({"Sales", "Receivables", "Payables", "Burn Report", "Outflow", "Collections"}));
    // Receivables, Payables and Burn read through the Sales page's handle: their first reads reach
    // the recorded call, once the Sales read that goes first has finished.
    OnbPreload::visibleKey.reset();
    for (int i = 1; i <= 3; ++i) {
        const qsizetype before = rpc->calls.size();
        pages[i].firstRead();
        (void)waitUntil([&] { return rpc->calls.size() > before; }, std::chrono::seconds(60));
        h.settle();
        EXPECT_GT(rpc->calls.size(), before) << pages[i].title.toStdString();
    }
    // A list for the warm-up has no components.
    for (const OnbSwipe &p : onbDeckSwipes(QStringLiteral("G"), sales, nullptr, &owner))
        EXPECT_FALSE(p.component);
}

TEST_F(OnbDeckWarmupTest, WithoutACompanyItSendsNothingAndLeavesTheCacheAlone)
{
    OnbPreload::enterCompany(QStringLiteral("A"));
    (void)OnbPreload::once<int>(QStringLiteral("kept:A"), [] { return warmupOne(); });
    OnbPreload::visibleKey = QStringLiteral("sales:A");

    QObject *w = warmup(QString());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->property("done").toBool());
    h.settle(100);
    EXPECT_TRUE(rpc->calls.isEmpty());
    EXPECT_TRUE(OnbPreload::futureFor(QStringLiteral("kept:A")));
    EXPECT_EQ(OnbPreload::currentCompany(), std::optional<QString>(QStringLiteral("A")));
    EXPECT_EQ(OnbPreload::visibleKey, std::optional<QString>(QStringLiteral("sales:A")));
}

TEST_F(OnbDeckWarmupTest, AnotherCompanyUnderTheSameKeyEmptiesTheCacheAndArmsAgain)
{
    QObject *w = warmup(QStringLiteral("A"));
    ASSERT_TRUE(w);
    settleUntilDone(w);
    EXPECT_TRUE(w->property("done").toBool());
    for (const char *key : {"sales:A", "os:A:OnbOsSide.receivable", "os:A:OnbOsSide.payable", "burn:A"})
        EXPECT_TRUE(OnbPreload::futureFor(QString::fromLatin1(key))) << key;
    // No loader wired: the backend pages have nothing to read.
    EXPECT_FALSE(OnbPreload::futureFor(QStringLiteral("runway:A:28")));
    settleReads(QStringLiteral("A"));
    ASSERT_FALSE(rpc->calls.isEmpty());
    EXPECT_EQ(warmupGuids(rpc->calls), QStringList{"A"});
    rpc->calls.clear();

    w->setProperty("companyGuid", QStringLiteral("B"));
    EXPECT_FALSE(w->property("done").toBool());
    EXPECT_FALSE(OnbPreload::futureFor(QStringLiteral("sales:A")));
    EXPECT_FALSE(OnbPreload::futureFor(QStringLiteral("burn:A")));
    EXPECT_EQ(OnbPreload::currentCompany(), std::optional<QString>(QStringLiteral("B")));
    EXPECT_EQ(OnbPreload::visibleKey, std::optional<QString>(QStringLiteral("sales:B")));
    settleUntilDone(w);
    EXPECT_TRUE(w->property("done").toBool());
    EXPECT_TRUE(OnbPreload::futureFor(QStringLiteral("sales:B")));
    settleReads(QStringLiteral("B"));
    EXPECT_EQ(warmupGuids(rpc->calls), QStringList{"B"});
}

} // namespace zuvo::test
