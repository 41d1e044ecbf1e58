#pragma once
// The first sample company, synced through the app's own pipeline into the test database once per
// test program, for the suites that read real synced books back through the stand-in.

#include "demo_books.h"
#include "support/sample_books.h"
#include "support/standin_fixture.h"

#include <QString>
#include <memory>

namespace zuvo::test {

// A stand-in suite over the synced sample company: it holds the sample books' lock while it runs.
class SampleCompanyTest : public StandinTest
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

private:
    static inline std::unique_ptr<SampleBooksLock> sampleLock;
};

// Empty when the company is synced; otherwise why it could not be.
QString seedSampleCompany();
// zuvo-demo-seed forced over the sample company at `vouchers`, started; its log goes to `channels`.
std::unique_ptr<QProcess>
startSampleSeeding(uint32_t vouchers,
                   QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel);
// Drops a sample company's cloud books and row as a seeding replaces them: under its seeding lock,
// so a run under way elsewhere ends first and none starts meanwhile.
void dropSampleBooks(const backend::DemoBook &book);

const backend::DemoBook &sampleBook();
// The cloud schema of a sample company's books, the first one's by default.
QString sampleSchema(const backend::DemoBook &book = sampleBook());
// The company's last voucher date (yyyymmdd) and the first day of its financial year.
QString sampleLastDate();
QString fyStartOf(const QString &ymd);

} // namespace zuvo::test
