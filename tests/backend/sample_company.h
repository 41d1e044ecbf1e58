#pragma once
// The first sample company, synced through the app's own pipeline into the test database once per
// test program, for the suites that read real synced books back through the stand-in.

#include "demo_books.h"

#include <QString>

namespace zuvo::test {

// Empty when the company is synced; otherwise why it could not be.
QString seedSampleCompany();

const backend::DemoBook &sampleBook();
QString sampleSchema();
// The company's last voucher date (yyyymmdd) and the first day of its financial year.
QString sampleLastDate();
QString fyStartOf(const QString &ymd);

} // namespace zuvo::test
