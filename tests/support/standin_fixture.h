#pragma once
// Starts build/bin/backend against the test database with a test-made signing key, and seeds one
// synced company with a small set of books in workspace A (owner, viewer) and a second workspace B
// of an outsider. Skips when there is no test database or no stand-in binary.

#include "support/scripted_http_server.h"
#include "support/token_minter.h"
#include "utils/json.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace zuvo::test {

struct StandinWorld
{
    QString suffix;
    QString owner, viewer, outsider;
    QString accountA, accountB;
    QString companyGuid, schema;
};

class StandinTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Makes the app's own client call as `email`, in workspace `account` (none when empty).
    void actAs(const QString &email, const QString &account);
    // Calls a method through the app's own client as `email`, in workspace `account`.
    Json call(const QString &email, const QString &account, const QString &method, Json params = nullptr);
    // The error code of a call that must fail.
    QString failCode(const QString &email, const QString &account, const QString &method,
                     Json params = nullptr);
    Json company(Json extra = Json::object()) const;

    static void sql(const QString &statement);
    // The same with bound parameters (nullopt is NULL).
    static void sql(const QString &statement, const std::vector<std::optional<QString>> &params);
    static qint64 count(const QString &statement);

    // The size the stand-in gives each sample company, so seeding all ten stays quick.
    static constexpr uint32_t kDemoVouchers = 24;
    static constexpr const char *kDemoBooksFrom = "20240401";

    static inline std::unique_ptr<StandinWorld> world;
    static inline std::unique_ptr<TokenMinter> minter;
    static inline std::unique_ptr<ScriptedHttpServer> jwks;
    // The pool's API, which the stand-in asks for an access token's e-mail; it refuses every token
    // until a test scripts its GetUser answer.
    static inline std::unique_ptr<ScriptedHttpServer> pool;
    static inline std::unique_ptr<QProcess> process;
    static inline QString origin;
    // Added to the stand-in's command line by a suite that sets it before this set-up runs.
    static inline QStringList backendArgs;
    // Set by a suite before this set-up runs: the stand-in's log is kept for backendLog instead of
    // going to the test's own error output.
    static inline bool keepBackendLog = false;
    // All the stand-in has logged so far, with keepBackendLog.
    static QString backendLog();
    static inline QString skipReason;
    // Set when the suite's own set-up failed with a database at hand: every test fails, none skips.
    static inline QString failReason;
    QString tokenOverride; // when set, sent instead of a fresh token of the caller
};

} // namespace zuvo::test
