// The load of a company's masters for a voucher screen, over small replies: what it yields under
// each desktop policy, the sentences of a failed load, and what a second load keeps.

#include "services/voucher_entry/voucher_masters_loader.h"
#include "voucher_entry_fixtures.h"

#include <gtest/gtest.h>

using namespace zuvo;
using namespace zuvo::voucher_entry;
using zuvo::test::voucher_entry::LoaderWorld;
using zuvo::test::voucher_entry::mastersReply;
using namespace zuvo::test::voucher_entry::policies;

namespace {

// The whole path in one go: the reply is fetched, the rows are built, and the default ledgers are
// chosen from those rows. The defaults are compared by GUID, with guidOf giving "(none)" for an
// unset one.
TEST(VoucherMastersLoad, YieldsTheCompanyRowsAndDefaults)
{
    const MastersLoadResult r = LoaderWorld{}.load(form());
    // The result holds either masters or an error, so the error text is printed when the masters
    // are missing, and the test ends before they are read.
    ASSERT_TRUE(r.masters) << r.error.toStdString();
    const LoadedMasters &m = *r.masters;
    EXPECT_EQ(m.companyName, QStringLiteral("Sharma Traders"));
    EXPECT_EQ(m.companyState, QStringLiteral("Maharashtra"));
    EXPECT_EQ(m.companyGstin, QStringLiteral("27AAAPS1234C1ZV"));
    EXPECT_EQ(m.rows.ledgers.size(), 16);
    EXPECT_EQ(guidOf(m.defaults.salesLedger), QStringLiteral("l-sales"));
    EXPECT_EQ(guidOf(m.defaults.cgstLedger), QStringLiteral("l-cgst"));
    EXPECT_EQ(guidOf(m.defaults.sgstLedger), QStringLiteral("l-sgst"));
    EXPECT_EQ(guidOf(m.defaults.igstLedger), QStringLiteral("l-igst"));
    // "Round Off" is preferred to the "Round-off" ledger listed before it.
    EXPECT_EQ(guidOf(m.defaults.roundOffLedger), QStringLiteral("l-roff"));
}

TEST(VoucherMastersLoad, SalesDefaultFollowsThePolicy)
{
    // One ledger under "Sales Accounts" (the one under "Old Sales Accounts" is not): both take it.
    EXPECT_EQ(guidOf(LoaderWorld{}.load(form()).masters->defaults.salesLedger), QStringLiteral("l-sales"));
    EXPECT_EQ(guidOf(LoaderWorld{}.load(wizard()).masters->defaults.salesLedger), QStringLiteral("l-sales"));
    // Two: the form takes the first, the wizard none.
    LoaderWorld two;
    // Only the reply is swapped, and the same world is then loaded under both policies, so the
    // different answers come from the policy and not from the data.
    two.reply = mastersReply("two_sales_ledgers.json");
    EXPECT_EQ(guidOf(two.load(form()).masters->defaults.salesLedger), QStringLiteral("l-sales"));
    // With two candidates the wizard leaves the ledger unset, so nothing is chosen on the user's
    // behalf.
    EXPECT_EQ(guidOf(two.load(wizard()).masters->defaults.salesLedger), QStringLiteral("(none)"));
}

struct FailCase
{
    const char *name;
    // Each case starts from a world that loads well and spoils one thing in it, so the failure has
    // a single cause.
    std::function<void(LoaderWorld &)> change;
    const char *sentence; // nullptr: the friendly sentence of a failed load
};

class VoucherMastersLoadFails : public ::testing::TestWithParam<FailCase>
{
};

// The failures fall into two kinds. A missing company has a fixed sentence of its own, compared in
// full; for the technical ones only the friendly opening is compared, since the words after it may
// depend on the cause.
TEST_P(VoucherMastersLoadFails, GivesOneSentenceAndNoRows)
{
    LoaderWorld world;
    GetParam().change(world);
    for (const VoucherEntryPolicy *policy : {&form(), &wizard()}) {
        const MastersLoadResult r = world.load(*policy);
        // A failed load yields no masters at all, not even the lists that were sound.
        EXPECT_FALSE(r.masters);
        if (GetParam().sentence)
            EXPECT_EQ(r.error, QString::fromUtf8(GetParam().sentence));
        else
            EXPECT_TRUE(r.error.startsWith(QStringLiteral("Couldn’t load this. "))) << r.error.toStdString();
    }
}

// An unset GUID and an empty one mean the same: no company is selected. A company that is text
// instead of a map counts as not found, whereas a ledger list of the wrong shape is a technical
// failure, as is a null reply.
INSTANTIATE_TEST_SUITE_P(
    VoucherMastersLoad, VoucherMastersLoadFails,
    ::testing::Values(
        FailCase{"noCompany", [](LoaderWorld &w) { w.selectedGuid.reset(); },
                 "No company selected. Please pick a company in Settings first."},
        FailCase{"emptyGuid", [](LoaderWorld &w) { w.selectedGuid = QString(); },
                 "No company selected. Please pick a company in Settings first."},
        FailCase{"emptyCompanyMap", [](LoaderWorld &w) { w.reply = mastersReply("empty_company.json"); },
                 "Selected company not found on server. Please re-sync."},
        FailCase{"companyNotAMap", [](LoaderWorld &w) { w.reply["company"] = "Sharma Traders"; },
                 "Selected company not found on server. Please re-sync."},
        FailCase{"billwiseAsText", [](LoaderWorld &w) { w.reply = mastersReply("billwise_as_text.json"); },
                 nullptr},
        FailCase{"ledgersNotAList", [](LoaderWorld &w) { w.reply["ledgers"] = Json::object(); }, nullptr},
        FailCase{"backendDown", [](LoaderWorld &w) { w.reply = nullptr; }, nullptr}),
    [](const auto &info) { return std::string(info.param.name); });

// A list that is absent reads as empty and the load succeeds; only one that is present with the
// wrong type fails, as in "ledgersNotAList". With no ledgers there is nothing to choose from, so
// the default stays unset without an error.
TEST(VoucherMastersLoad, MissingListsAreEmpty)
{
    LoaderWorld world;
    world.reply = Json{{"company", {{"company_name", "Bare Co"}}}};
    const MastersLoadResult r = world.load(form());
    ASSERT_TRUE(r.masters);
    EXPECT_TRUE(r.masters->rows.ledgers.isEmpty());
    EXPECT_EQ(r.masters->companyState, std::nullopt);
    EXPECT_EQ(r.masters->defaults.salesLedger, std::nullopt);
}

// The company as the reply gives it, the row of the local database if there is one, and the GSTIN
// expected from the two.
struct GstinCase
{
    const char *name;
    Json company;
    std::optional<SqlRow> local;
    OptText gstin;
};

class VoucherMastersLoadGstin : public ::testing::TestWithParam<GstinCase>
{
};

TEST_P(VoucherMastersLoadGstin, TakesTheFirstPresentValueCleaned)
{
    // The function is called on the class, so these cases need no world, reply or loader.
    EXPECT_EQ(VoucherMastersLoader::companyGstin(GetParam().company, GetParam().local), GetParam().gstin);
}

// The search stops at the first value that is present, not at the first usable one: "Not
// Applicable" under "gsttin" ends it with none, although "gstin" holds 27AAA. A JSON null does not
// count as present and is passed over. The local row is asked only after the company's own fields,
// so 27AAA wins over 27BBB.
INSTANTIATE_TEST_SUITE_P(
    VoucherMastersLoad, VoucherMastersLoadGstin,
    ::testing::Values(GstinCase{"companyGstinBeforeLocalGsttin", Json{{"gstin", "27AAA"}},
                                SqlRow{{QStringLiteral("gsttin"), QStringLiteral("27BBB")}},
                                QStringLiteral("27AAA")},
                      GstinCase{"nullSkipped", Json{{"gsttin", nullptr}, {"company_gstin", " 27CCC "}},
                                std::nullopt, QStringLiteral("27CCC")},
                      GstinCase{"notApplicableIsNone", Json{{"gsttin", "Not Applicable"}, {"gstin", "27AAA"}},
                                std::nullopt, std::nullopt},
                      GstinCase{"emptyListIsNone", Json{{"gsttin", "[]"}}, std::nullopt, std::nullopt},
                      GstinCase{"localRowWhenCompanyHasNone", Json{{"company_name", "X"}},
                                SqlRow{{QStringLiteral("gstin"), QStringLiteral("27DDD")}},
                                QStringLiteral("27DDD")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VoucherMastersLoad, ApplyingFillsOnlyWhatIsUnset)
{
    const LoadedMasters m = *LoaderWorld{}.load(wizard()).masters;
    WizardDraft draft;
    // The draft is still empty, so this first call fills every field checked below. The wizard
    // also takes the company's state as the place of supply.
    m.applyTo(draft, wizard());
    EXPECT_EQ(draft.companyGstinText, QStringLiteral("27AAAPS1234C1ZV"));
    EXPECT_EQ(draft.placeOfSupply, QStringLiteral("Maharashtra"));
    EXPECT_EQ(guidOf(draft.cgstLedger), QStringLiteral("l-cgst"));

    // The user's choices stand through a second load.
    draft.cgstLedger = *ledgerByGuid(m.rows.ledgers, QStringLiteral("l-igst"));
    // The choice differs from the default on purpose: had it been "l-roff", an overwrite by the
    // second load would go unseen.
    draft.roundOffLedger = *ledgerByGuid(m.rows.ledgers, QStringLiteral("l-roff-dash"));
    draft.companyGstinText = QStringLiteral("29ZZZ");
    draft.placeOfSupply = QStringLiteral("Karnataka");
    // The second load brings the same defaults again, so any field that changed back would show
    // that applyTo had overwritten the user's value.
    const LoadedMasters again = *LoaderWorld{}.load(wizard()).masters;
    again.applyTo(draft, wizard());
    EXPECT_EQ(guidOf(draft.cgstLedger), QStringLiteral("l-igst"));
    EXPECT_EQ(guidOf(draft.roundOffLedger), QStringLiteral("l-roff-dash"));
    EXPECT_EQ(draft.companyGstinText, QStringLiteral("29ZZZ"));
    EXPECT_EQ(draft.placeOfSupply, QStringLiteral("Karnataka"));

    // The form leaves the place of supply alone.
    FormDraft formDraft;
    m.applyTo(formDraft, form());
    // Under the form's policy only the company's state arrives, and the place stays unset for the
    // user to choose.
    EXPECT_EQ(formDraft.placeOfSupply, std::nullopt);
    EXPECT_EQ(formDraft.companyState, QStringLiteral("Maharashtra"));
}

} // namespace
