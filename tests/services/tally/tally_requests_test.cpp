/*
 * Compares the request texts built by TallyRequests with stored XML fixtures, byte for byte in
 * UTF-8. goldenCases() builds each text and pairs it with a fixture, and gtest runs the comparison
 * once per pair. Setting ZUVO_DUMP_GOLDEN makes the same run also write the texts to a folder. Two
 * plain tests cover negative alteration numbers and repeated calls.
 */
#include "services/tally/tally_requests.h"
#include "support/test_env.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// The ampersand brings XML escaping into the requests that carry this company.
const QString kCompany = QStringLiteral("A&B Traders");

struct GoldenCase
{
    // This becomes part of the gtest name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *name;
    QString request;
    const char *fixture;
};

class TallyRequestGolden : public ::testing::TestWithParam<GoldenCase>
{
};

TEST_P(TallyRequestGolden, MatchesByteForByte)
{
    const QByteArray actual = GetParam().request.toUtf8();
    const QString fixture = QStringLiteral("tally/requests/") + QString::fromLatin1(GetParam().fixture);
    // The folder must already exist, since QFile does not create it. The comparison below still
    // runs, so a changed request fails even while it is being dumped.
    if (const QString dump = qEnvironmentVariable("ZUVO_DUMP_GOLDEN"); !dump.isEmpty()) {
        QFile out(dump + QLatin1Char('/') + QString::fromLatin1(GetParam().fixture));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(actual);
    }
    EXPECT_EQ(actual.toStdString(), test::readFixture(fixture).toStdString());
}

// An alteration number of 0 asks for everything, and a positive one only for later changes; the
// fixture names follow that split.
std::vector<GoldenCase> goldenCases()
{
    return {
        {"GroupsAll", TallyRequests::groups(kCompany, 0), "groups_all.xml"},
        {"GroupsSince", TallyRequests::groups(kCompany, 1), "groups_since_1.xml"},
        {"LedgersAll", TallyRequests::ledgers(kCompany, 0, "20240401", "20250331"), "ledgers_all.xml"},
        {"LedgersSince", TallyRequests::ledgers(kCompany, 42, "20240401", "20250331"),
         "ledgers_since_42.xml"},
        {"StockItemsAll", TallyRequests::stockItems(kCompany, 0), "stock_items_all.xml"},
        {"StockItemsSince", TallyRequests::stockItems(kCompany, 7), "stock_items_since_7.xml"},
        {"StockGroupsAll", TallyRequests::stockGroups(kCompany, 0), "stock_groups_all.xml"},
        {"StockGroupsSince", TallyRequests::stockGroups(kCompany, 7), "stock_groups_since_7.xml"},
        {"GodownsAll", TallyRequests::godowns(kCompany, 0), "godowns_all.xml"},
        {"GodownsSince", TallyRequests::godowns(kCompany, 7), "godowns_since_7.xml"},
        {"VoucherTypesAll", TallyRequests::voucherTypes(kCompany, 0), "voucher_types_all.xml"},
        {"VoucherTypesSince", TallyRequests::voucherTypes(kCompany, 7), "voucher_types_since_7.xml"},
        {"Companies", TallyRequests::companies(), "companies.xml"},
        {"TrialBalance", TallyRequests::reportEnvelope("Trial Balance", kCompany, "20240401", "20250331"),
         "trial_balance.xml"},
        {"ProfitAndLoss", TallyRequests::reportEnvelope("Profit and Loss", kCompany, "20240401", "20250331"),
         "profit_and_loss.xml"},
        {"BalanceSheet", TallyRequests::reportEnvelope("Balance Sheet", kCompany, "20240401", "20250331"),
         "balance_sheet.xml"},
        {"MarkupInCompanyName", TallyRequests::groups(QStringLiteral("<Main> \"Q\" 'S' & Co"), 0),
         "groups_markup_company.xml"},
    };
}

INSTANTIATE_TEST_SUITE_P(Requests, TallyRequestGolden, ::testing::ValuesIn(goldenCases()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST(TallyRequests, NegativeAlterIdAsksForEverything)
{
    // Negative numbers must give the very text that 0 gives, not a filter on -5.
    EXPECT_EQ(TallyRequests::groups(kCompany, -5), TallyRequests::groups(kCompany, 0));
    EXPECT_EQ(TallyRequests::voucherTypes(kCompany, -1), TallyRequests::voucherTypes(kCompany, 0));
}

TEST(TallyRequests, SameInputsGiveTheSameText)
{
    // TallyCaptureStore finds a stored reply by its request text, so a text that varied between
    // calls would miss its own capture.
    EXPECT_EQ(TallyRequests::ledgers(kCompany, 3, "20240401", "20250331"),
              TallyRequests::ledgers(kCompany, 3, "20240401", "20250331"));
}
