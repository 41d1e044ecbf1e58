// Server question ids of decoded requests, catalogue questions and labels, and the answer screen's
// choice of the id a run goes under.

#include "rav_oze/catalog/rav_oze_aws_question_id.h"
#include "rav_oze/catalog/rav_oze_catalog.h"

#include <gtest/gtest.h>

namespace zuvo {
namespace {

// Builds a decoded request from just the parts the id depends on. A negative topN leaves the
// optional unset, which is not the same as a limit of 0.
AskZuvoDecoded request(const char *reportKey, const char *basis = "", qint64 topN = -1,
                       Json binds = Json::object(), const char *title = "")
{
    RavOzeBuild o;
    o.valueBasis = QString::fromLatin1(basis);
    if (topN >= 0)
        o.topN = topN;
    o.binds = std::move(binds);
    o.title = QString::fromLatin1(title);
    return _b(QString::fromLatin1(reportKey), std::move(o));
}

// The name becomes the test's suffix, so it must be unique within the suite and use only letters,
// digits and underscores, as GoogleTest demands.
struct DecodedCase
{
    const char *name;
    AskZuvoDecoded decoded;
    const char *id; // "" for none
};

class RavOzeAwsQuestionIdDecodedTest : public ::testing::TestWithParam<DecodedCase>
{
};

TEST_P(RavOzeAwsQuestionIdDecodedTest, FollowsTheRequest)
{
    const OptionalText id = ravOzeAwsQuestionIdForDecoded(GetParam().decoded);
    // An empty expected string stands for "no id", so the test then requires an empty optional
    // rather than an empty text.
    if (!*GetParam().id)
        EXPECT_FALSE(id) << id->toStdString();
    else
        EXPECT_EQ(id, QString::fromLatin1(GetParam().id));
}

// The cases sit on the edges of the rules. A customer ranking becomes wide at 25: topN 25 gives
// sales_2, 24 gives sales_1. The taxable basis is checked before that, so "  TAXABLE " with topN
// 50 still gives sales_3. Basis and spend view are compared trimmed and in lower case, but the
// item rank exactly: "QTY" does not count as "qty" and falls to sales_4. Overdue purchase orders
// are told from the other pending ones by the request's title.
INSTANTIATE_TEST_SUITE_P(
    RavOzeAwsQuestionIdTest, RavOzeAwsQuestionIdDecodedTest,
    ::testing::Values(
        DecodedCase{"TaxableBasisWinsOverTopN", request("customer_wise_sales", "  TAXABLE ", 50), "sales_3"},
        DecodedCase{"Taxable", request("customer_wise_sales", "taxable"), "sales_3"},
        DecodedCase{"WideCustomerRanking", request("customer_wise_sales", "invoice", 25), "sales_2"},
        DecodedCase{"NarrowCustomerRanking", request("customer_wise_sales", "", 24), "sales_1"},
        DecodedCase{"CustomerRankingWithoutTopN", request("customer_wise_sales"), "sales_1"},
        DecodedCase{"ItemsByQuantity", request("item_wise_sales", "", -1, Json{{"_item_rank", "qty"}}),
                    "sales_15"},
        DecodedCase{"ItemRankIsExact", request("item_wise_sales", "", -1, Json{{"_item_rank", "QTY"}}),
                    "sales_4"},
        DecodedCase{"SalesValue", request("sales_value"), "sales_13"},
        DecodedCase{"StateSales", request("state_wise_sales"), "sales_5"},
        DecodedCase{"WideVendorRanking", request("vendor_wise_purchase", "", 25), "purchases_2"},
        DecodedCase{"VendorRanking", request("vendor_wise_purchase"), "purchases_1"},
        DecodedCase{"PurchaseItemsByQuantity",
                    request("item_wise_purchase", "", -1, Json{{"_item_rank", "qty"}}), "purchases_13"},
        DecodedCase{"VoucherPurchasesHaveNoId", request("voucher_wise_purchase"), ""},
        DecodedCase{"OverduePurchaseOrders",
                    request("pending_purchase_orders", "", -1, Json::object(), "Overdue purchase orders"),
                    "pending_po_2"},
        DecodedCase{"PendingSalesOrders", request("pending_sales_orders"), "pending_so_1"},
        DecodedCase{"ReturnsByParty", request("returns_by_party"), "returns_3"},
        DecodedCase{"SpendViewTrimmedAndLowered",
                    request("supplier_spend", "", -1, Json{{"_spend_view", " MONTHLY "}}), "supplier_8"},
        DecodedCase{"SpendWithoutViewWide", request("supplier_spend", "", 30), "supplier_2"},
        DecodedCase{"SpendWithoutViewTopN25", request("supplier_spend", "", 25), "supplier_2"},
        DecodedCase{"SpendRanking", request("supplier_spend", "", -1, Json{{"_spend_view", "ranking"}}),
                    "supplier_1"},
        DecodedCase{"SpendPaid", request("supplier_spend", "", -1, Json{{"_spend_view", "paid"}}),
                    "supplier_11"},
        DecodedCase{"PurchaseProfile",
                    request("customer_item_profile", "", -1, Json{{"_profile_kind", "Purchase"}}),
                    "purchases_1"},
        DecodedCase{"CreditNoteProfile",
                    request("customer_item_profile", "", -1, Json{{"_profile_kind", "credit_note"}}),
                    "returns_3"},
        DecodedCase{"SalesProfile", request("customer_item_profile"), "sales_1"},
        DecodedCase{"PurchaseItemBills", request("item_bills", "", -1, Json{{"_profile_kind", "purchase"}}),
                    "purchases_3"},
        DecodedCase{"ItemBills", request("item_bills"), "sales_4"},
        DecodedCase{"AgeingHasNoRequestId", request("party_ageing_outstanding"), ""},
        DecodedCase{"PlMovementHasNoId", request("pl_movement"), ""}),
    [](const ::testing::TestParamInfo<DecodedCase> &info) { return std::string(info.param.name); });

TEST(RavOzeAwsQuestionIdTest, CatalogueQuestionsGoByAwsIdNumberOrPosition)
{
    // The four questions differ only in where their number can come from. An id of their own wins,
    // even one of another family such as sales_9. Next comes the number leading the text, so "3.
    // Something" gives ageing_3 at position 0. Last comes the position plus one.
    const RavOzeQuestion numbered{"3. Something", {}, std::nullopt, {}, std::nullopt};
    const RavOzeQuestion plain{"Something", {}, std::nullopt, {}, std::nullopt};
    const RavOzeQuestion withId{"Something", {}, std::nullopt, {}, QStringLiteral("sales_9")};
    const RavOzeQuestion emptyId{"Something", {}, std::nullopt, {}, QString()};
    EXPECT_EQ(ravOzeAwsQuestionId("C4", 0, numbered), QStringLiteral("ageing_3"));
    EXPECT_EQ(ravOzeAwsQuestionId("C4", 0, plain), QStringLiteral("ageing_1"));
    EXPECT_EQ(ravOzeAwsQuestionId("C4", 0, withId), QStringLiteral("sales_9"));
    // An id that is present but empty counts as absent, so position 4 gives ageing_5.
    EXPECT_EQ(ravOzeAwsQuestionId("C4", 4, emptyId), QStringLiteral("ageing_5"));
    // An unknown capability has no family to build an id from, so the result is empty.
    EXPECT_FALSE(ravOzeAwsQuestionId("C99", 0, plain));
    // Spaces may come before the number, but a dot must follow it and no other text may precede
    // it.
    EXPECT_EQ(_leadingQuestionNumber("  12. x"), 12);
    EXPECT_FALSE(_leadingQuestionNumber("12 x"));
    EXPECT_FALSE(_leadingQuestionNumber("x 12."));
}

TEST(RavOzeAwsQuestionIdTest, CatalogueQuestionsOfC4AndC5RunUnderTheirNumbers)
{
    const RavOzeCapability *c4 = nullptr;
    const RavOzeCapability *c5 = nullptr;
    for (const RavOzeCapability &c : kRavOzeCatalog()) {
        if (c.id == "C4")
            c4 = &c;
        if (c.id == "C5")
            c5 = &c;
    }
    // The assertion ends the test here if either capability is missing, since both pointers are
    // dereferenced below.
    ASSERT_TRUE(c4 && c5);
    // For C4 the ids follow the order of the catalogue, so inserting or moving a question there
    // breaks this loop.
    for (size_t i = 0; i < c4->questions.size(); ++i)
        EXPECT_EQ(ravOzeAwsQuestionId("C4", int(i), c4->questions[i]),
                  QStringLiteral("ageing_%1").arg(i + 1));
    // C5 does not follow its positions: index 8 would give stock_9 by counting, but the id is
    // stock_10, and index 15 gives stock_18 rather than stock_16.
    EXPECT_EQ(ravOzeAwsQuestionId("C5", 8, c5->questions[8]), QStringLiteral("stock_10"));
    EXPECT_EQ(ravOzeAwsQuestionId("C5", 15, c5->questions[15]), QStringLiteral("stock_18"));
}

TEST(RavOzeAwsQuestionIdTest, LabelsMatchIgnoringCaseAndSpacing)
{
    // Runs of spaces and tabs count as one space, the ends are trimmed and case is ignored.
    EXPECT_EQ(ravOzeAwsQuestionIdForLabel("  top   CUSTOMERS by\tsales "), QStringLiteral("sales_1"));
    EXPECT_EQ(ravOzeAwsQuestionIdForLabel("Sync run log"), QStringLiteral("audit_log_6"));
    EXPECT_EQ(ravOzeAwsQuestionIdForLabel("Customers who have gone quiet"), QStringLiteral("sales_14"));
    EXPECT_EQ(ravOzeAwsQuestionIdForLabel("Suppliers who have gone quiet"), QStringLiteral("purchases_12"));
    // The label carries a printed 9 but belongs to stock_10, so the number in the text must not be
    // turned into the id.
    EXPECT_EQ(ravOzeAwsQuestionIdForLabel(
                  "9. Which items are on FIFO vs average cost - and which override their group?"),
              QStringLiteral("stock_10"));
    // A label that matches nothing gives no id, and neither does an empty one; there is no
    // default.
    EXPECT_FALSE(ravOzeAwsQuestionIdForLabel("Day-buckets view"));
    EXPECT_FALSE(ravOzeAwsQuestionIdForLabel(""));
}

// An empty expected value means there is nothing to run. The screen id is the one the answer
// screen already holds, and overriding says that the request is to replace it.
struct RunCase
{
    const char *name;
    AskZuvoDecoded effective;
    OptionalText screenId;
    bool overriding;
    std::optional<RavOzeAwsRun> expected;
};

class RavOzeAwsRunChoiceTest : public ::testing::TestWithParam<RunCase>
{
};

TEST_P(RavOzeAwsRunChoiceTest, ChoosesTheIdAndTheDecodedFlag)
{
    EXPECT_EQ(ravOzeAwsRunChoice(GetParam().effective, GetParam().screenId, GetParam().overriding),
              GetParam().expected);
}

// The flag in the result is true only where the id is a stand-by one for the report. Ageing has no
// request id: without a screen id it runs as ageing_1 with the flag set, with ageing_5 on the
// screen it keeps that id and the flag stays off, and overriding brings back ageing_1 with the
// flag. An id found from the request itself beats the screen's, so taxable sales run as sales_3,
// not sales_1. The P&L movement has neither kind, so it keeps the screen's pl_2 even when
// overriding, and without one does not run.
INSTANTIATE_TEST_SUITE_P(
    RavOzeAwsQuestionIdTest, RavOzeAwsRunChoiceTest,
    ::testing::Values(RunCase{"AgeingWithoutId", request("party_ageing_outstanding"), std::nullopt, false,
                              RavOzeAwsRun{"ageing_1", true}},
                      RunCase{"AgeingWithItsId", request("party_ageing_outstanding"),
                              QStringLiteral("ageing_5"), false, RavOzeAwsRun{"ageing_5", false}},
                      RunCase{"AgeingOverridden", request("party_ageing_outstanding"),
                              QStringLiteral("ageing_5"), true, RavOzeAwsRun{"ageing_1", true}},
                      RunCase{"RequestIdBeatsTheScreens", request("customer_wise_sales", "taxable"),
                              QStringLiteral("sales_1"), false, RavOzeAwsRun{"sales_3", false}},
                      RunCase{"QuietPartiesFallBack", request("inactive_parties"), std::nullopt, false,
                              RavOzeAwsRun{"sales_14", true}},
                      RunCase{"NoIdAtAll", request("pl_movement"), std::nullopt, false, std::nullopt},
                      RunCase{"OverrideWithoutFixedIdKeepsTheId", request("pl_movement"),
                              QStringLiteral("pl_2"), true, RavOzeAwsRun{"pl_2", false}}),
    [](const ::testing::TestParamInfo<RunCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace zuvo
