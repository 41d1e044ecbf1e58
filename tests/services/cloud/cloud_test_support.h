#pragma once
// Shared set-up of the cloud database tests: the service pointed at the test cluster, a unique
// company per test, a statement recorder, and a pump that moves a fake clock while real I/O runs.

#include "services/cloud/aws_sync_service.h"
#include "support/fake_clock.h"
#include "support/pg_test_settings.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace zuvo::test {

class CloudDbTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs a statement on the service's connection and returns its rows as texts.
    std::vector<QStringList> query(const QString &sql, std::vector<CloudValue> params = {});
    QString scalar(const QString &sql, std::vector<CloudValue> params = {});

    std::unique_ptr<AwsSyncService> service;
    QString companyGuid; // unique per test, hyphenated like Tally's
    QString schema;
    QStringList statements; // every statement text sent, in order
    QStringList logLines;
};

template <typename T> T pump(QCoro::Task<T> task, FakeClock &clock)
{
    return driveWithFakeClock(clock, std::move(task));
}

} // namespace zuvo::test
