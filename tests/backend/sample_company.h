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

const backend::DemoBook &sampleBook();
QString sampleSchema();
// The company's last voucher date (yyyymmdd) and the first day of its financial year.
QString sampleLastDate();
QString fyStartOf(const QString &ymd);

} // namespace zuvo::test
