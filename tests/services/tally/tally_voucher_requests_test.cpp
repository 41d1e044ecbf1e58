/*
 * Compares the request texts that TallyVoucherRequests builds with stored golden files, and checks
 * which texts may stand as a GUID in a request. Each golden row pairs a fixture file with a
 * request built from fixed inputs, so a change of a single byte fails the test. The second test
 * feeds one table of accepted and one of refused texts to isGuidShaped, then shows that a refused
 * text also makes stockClosingByGuids throw.
 */
#include "services/tally/invalid_tally_guid_exception.h"
#include "services/tally/tally_voucher_requests.h"
#include "support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

const QString kGuidA = QStringLiteral("5d6b0c1e-2f3a-4b5c-8d9e-0a1b2c3d4e5f-0000002a");
const QString kGuidB = QStringLiteral("5D6B0C1E-2F3A-4B5C-8D9E-0A1B2C3D4E5F-0000002B");
const MonthEntry kMay{QStringLiteral("20240401"), QStringLiteral("20240531")};

struct Golden
{
    const char *file;
    QString request;
};

} // namespace

TEST(TallyVoucherRequests, MatchGoldenTextsByteForByte)
{
    const Golden cases[] = {
        {"new_vouchers_all.xml", TallyVoucherRequests::newVouchers(QStringLiteral("A&B Traders"), 0)},
        {"new_vouchers_since_42.xml", TallyVoucherRequests::newVouchers(QStringLiteral("A&B Traders"), 42)},
        {"voucher_guids.xml",
         TallyVoucherRequests::voucherGuids(QStringLiteral("A&B Traders"), QStringLiteral("20240401"),
                                            QStringLiteral("20240430"))},
        {"voucher_batch.xml",
         TallyVoucherRequests::voucherBatch(QStringLiteral("A&B Traders"), QStringLiteral("20240401"),
                                            QStringLiteral("20240430"), {kGuidA, kGuidB})},
        {"stock_closing.xml", TallyVoucherRequests::stockClosing(QStringLiteral("A&B Traders"), kMay)},
        {"stock_closing_by_guids.xml",
         TallyVoucherRequests::stockClosingByGuids(QStringLiteral("A&B Traders"), kMay, {kGuidA, kGuidB})},
        {"stock_summary.xml", TallyVoucherRequests::stockSummary(QStringLiteral("A&B Traders"), kMay)},
    };
    for (const Golden &c : cases) {
        const QString path = QStringLiteral("tally_vouchers/requests/") + QString::fromLatin1(c.file);
        // The variable counts as set even when its value is empty. The file must be closed before
        // the comparison below reads it back, which the end of this block does by destroying out;
        // in this mode the comparison only sees what was just written.
        if (qEnvironmentVariableIsSet("ZUVO_WRITE_GOLDEN")) {
            QFile out(test::fixturePath(path));
            out.open(QIODevice::WriteOnly);
            out.write(c.request.toUtf8());
        }
        EXPECT_EQ(c.request.toStdString(), test::readFixture(path).toStdString()) << c.file;
    }
}

TEST(TallyVoucherRequests, OnlyGuidShapedTextsEnterAFilter)
{
    const char *accepted[] = {"5d6b0c1e-2f3a-4b5c-8d9e-0a1b2c3d4e5f",
                              "5d6b0c1e-2f3a-4b5c-8d9e-0a1b2c3d4e5f-0000002a",
                              "5D6B0C1E-2F3A-4B5C-8D9E-0A1B2C3D4E5F-0000002B-01"};
    // The last text ends in a newline, which a pattern closed by a plain $ would let through.
    const char *refused[] = {"",
                             " 5d6b0c1e-2f3a-4b5c-8d9e-0a1b2c3d4e5f",
                             "5d6b0c1e-2f3a-4b5c-8d9e-0a1b2c3d4e5g",
                             "5d6b0c1e-2f3a-4b5c-8d9e-0a1b2c3d4e5f\"",
                             "5d6b0c1e-2f3a-4b5c-8d9e-0a1b2c3d4e5f-",
                             "12345",
                             "5d6b0c1e-2f3a-4b5c-8d9e-0a1b2c3d4e5f-0000002a\n"};
    for (const char *g : accepted)
        EXPECT_TRUE(TallyVoucherRequests::isGuidShaped(QString::fromLatin1(g))) << g;
    for (const char *g : refused) {
        EXPECT_FALSE(TallyVoucherRequests::isGuidShaped(QString::fromLatin1(g))) << g;
        // A good GUID stands first, so the throw shows that one bad entry refuses the whole list.
        EXPECT_THROW(TallyVoucherRequests::stockClosingByGuids(QStringLiteral("Co"), kMay,
                                                               {kGuidA, QString::fromLatin1(g)}),
                     InvalidTallyGuidException);
    }
}
