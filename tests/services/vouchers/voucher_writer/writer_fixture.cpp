/*
 * Runs the voucher writer's tests against a simulator process that lives as long as one test
 * suite, and compares written text with golden files. Before each test the simulator's import
 * replies and faults are deleted and a new log capture begins, so tests don't inherit them. The
 * posting helpers build a writer on the simulator's URL and block until the result is there.
 * Payloads for posting take their ledger names from the simulator itself.
 */
#include "writer_fixture.h"

#include "platform/app_directories.h"
#include "support/test_env.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QFile>

namespace zuvo::test {

namespace {

QString importFixture(const QString &name)
{
    return fixturePath(QStringLiteral("tally_import/") + name);
}

} // namespace

// An unreadable file gives an empty string, the same as an empty file, so expectGolden() checks
// for existence first.
QString goldenText(const QString &name)
{
    QFile file(importFixture(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void expectGolden(const QString &name, const QString &actual)
{
    QFile file(importFixture(name));
    if (!file.exists()) {
        // Opening a file for writing does not create its folder, so the folder is made first.
        QDir().mkpath(QFileInfo(file).absolutePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(actual.toUtf8());
        ADD_FAILURE() << "wrote the missing golden file " << name.toStdString() << "; review it";
        return;
    }
    EXPECT_EQ(actual.toStdString(), goldenText(name).toStdString()) << name.toStdString();
}

VoucherPayload journal(const QString &company, const QString &debitLedger, const QString &creditLedger)
{
    VoucherPayload p;
    p.companyName = company;
    p.voucherType = QStringLiteral("Journal");
    p.date = QStringLiteral("20240415");
    p.remoteId = TallyVoucherWriterService::generateRemoteId();
    // The bill covers 1000 of the 1500, leaving 500 of the debit without a reference.
    LedgerEntry debit{debitLedger, true, 1500, {{QStringLiteral("JV-1"), QStringLiteral("New Ref"), 1000}}};
    LedgerEntry credit{creditLedger, false, 1500, {}};
    p.ledgerEntries = {debit, credit};
    return p;
}

void WriterTest::SetUpTestSuite()
{
    sim = std::make_unique<TallySimProcess>(kWriterCompany, 200);
}

void WriterTest::TearDownTestSuite()
{
    sim.reset();
}

void WriterTest::SetUp()
{
    // A fatal failure here ends SetUp and keeps the test body from running against a stopped
    // simulator.
    ASSERT_TRUE(sim->running()) << sim->output().toStdString();
    sim->control("DELETE", "/_sim/import-replies");
    sim->control("DELETE", "/_sim/faults");
    log = std::make_unique<LogCapture>();
}

void WriterTest::TearDown()
{
    log.reset();
}

TallyVoucherWriterService WriterTest::writer(std::chrono::milliseconds timeout) const
{
    return TallyVoucherWriterService(sim->url(), timeout);
}

TallyWriteResult WriterTest::post(const VoucherPayload &payload, std::chrono::milliseconds timeout) const
{
    const TallyVoucherWriterService w = writer(timeout);
    return zuvo::waitFor(w.postVoucher(payload));
}

TallyWriteResult WriterTest::postSales(const SalesVoucherPayload &payload) const
{
    const TallyVoucherWriterService w = writer();
    return zuvo::waitFor(w.postSalesVoucher(payload));
}

VoucherPayload WriterTest::simJournal() const
{
    // The query holds kWriterCompany percent-encoded; a bare & would end the parameter. Change the
    // two together.
    const Json masters = sim->control("GET", "/_sim/masters?company=Writer%20%26%20Sons%20(Pune)");
    QString cash, capital;
    for (const Json &l : masters["ledgers"]) {
        const QString parent = QString::fromStdString(l["parent"].get<std::string>());
        const QString name = QString::fromStdString(l["name"].get<std::string>());
        if (parent == QLatin1String("Cash-in-Hand") && cash.isEmpty())
            cash = name;
        if (parent == QLatin1String("Capital Account") && capital.isEmpty())
            capital = name;
    }
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_FALSE(cash.isEmpty() || capital.isEmpty()) << masters.dump();
    VoucherPayload p = journal(kWriterCompany, cash, capital);
    p.ledgerEntries[0].billAllocations.clear();
    return p;
}

QString WriterTest::supportFile(const char *name) const
{
    const QString folder = zuvo::waitFor(AppDirectories::applicationSupport());
    return QDir(folder).filePath(QString::fromLatin1(name));
}

} // namespace zuvo::test
