#pragma once
// Shared set-up of the cloud database tests: the service pointed at the test cluster, a unique
// company per test, a statement recorder, and a pump that moves a fake clock while real I/O runs.

#include "services/cloud/aws_sync_service.h"
#include "support/fake_clock.h"

#include <QCoreApplication>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace zuvo::test {

// The settings of a libpq DSN ("host=... port=... user=... password=...").
CloudDbSettings settingsFromDsn(const QString &dsn);
// Points the deployment settings at a DSN (the CA from ZUVO_TEST_PG_CA).
void useDsn(const QString &dsn, const QString &database = QString());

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

// Drives a task to its end: while it sleeps on the fake clock, time moves in 100 ms steps;
// otherwise the event loop runs so the database worker's answers arrive.
template <typename T>
T pump(QCoro::Task<T> task, FakeClock &clock)
{
    bool done = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, int, T>> result;
    auto runner = [&]() -> QCoro::Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                result.emplace(0);
            } else {
                result.emplace(co_await task);
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto running = runner();
    while (!done) {
        if (clock.pendingSleeps() > 0)
            clock.advance(std::chrono::milliseconds(100));
        else
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}

} // namespace zuvo::test
