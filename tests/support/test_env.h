#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace zuvo::test {

// Pins time zone and locale and points the Qt platform at offscreen when no display is set.
void prepareProcessEnvironment();

// Gives each test its own HOME (and a local store opened there), on a memory filesystem where there
// is one, fresh in-memory preference and credential stores, and the system clock.
class FreshHomeListener : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override;
    void OnTestEnd(const ::testing::TestInfo &) override;

private:
    // The local store, the books copy, the answers' store and the reply cache, closed.
    static void closeStores();
    std::unique_ptr<QTemporaryDir> m_home;
};

// The HOME of the running test.
QString home();
// A file's or folder's permission bits, read without following a link; -1 when it is missing.
int fileMode(const QString &path);

// A file of tests/fixtures.
QString fixturePath(const QString &relative);
QByteArray readFixture(const QString &relative);

// The PostgreSQL DSN of the test cluster, or empty when none runs (tests then skip).
QString pgDsn();

} // namespace zuvo::test
