#pragma once
// What the voucher writer's tests share: a simulator of their own, payloads of its masters, the
// golden request files and the writer's diagnostic folder.

#include "services/vouchers/tally_voucher_writer_service.h"
#include "support/log_capture.h"
#include "support/tally_sim_process.h"

#include <QString>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace zuvo::test {

using namespace voucher_writer;

inline const QString kWriterCompany = QStringLiteral("Writer & Sons (Pune)");

QString goldenText(const QString &name);
// The text against the golden file; a missing file is written from it, so that a new case shows up
// for review instead of passing unseen.
void expectGolden(const QString &name, const QString &actual);

// A balanced journal: 1500 debited to the first ledger with a bill of 1000, credited to the second.
VoucherPayload journal(const QString &company, const QString &debitLedger, const QString &creditLedger);

class WriterTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    TallyVoucherWriterService writer(std::chrono::milliseconds timeout = std::chrono::seconds(60)) const;
    TallyWriteResult post(const VoucherPayload &payload,
                          std::chrono::milliseconds timeout = std::chrono::seconds(60)) const;
    TallyWriteResult postSales(const SalesVoucherPayload &payload) const;
    // The posted journal of two ledgers of the simulator's company.
    VoucherPayload simJournal() const;
    QString supportFile(const char *name) const;

    static inline std::unique_ptr<TallySimProcess> sim;
    std::unique_ptr<LogCapture> log;
};

} // namespace zuvo::test
