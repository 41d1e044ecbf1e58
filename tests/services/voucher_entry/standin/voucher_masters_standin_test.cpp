// The backend stand-in's "getVoucherMasters" over the synced simulator company: every member the
// voucher screens read, typed as they read it, and the rows voucher entry builds from them.

#include "services/api/voucher_masters_api.h"
#include "services/voucher_entry/voucher_masters_loader.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>

namespace zuvo::test {

using namespace zuvo::voucher_entry;

namespace {

enum class Kind
{
    Text,
    OptionalText,
    OptionalNumber,
    Integer
};

// The optional kinds accept null, but the member must still be present, which expectMembers()
// checks first. Integer is strict: null, a boolean and 1.0 all fail.
bool hasKind(const Json &value, Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return value.is_string();
    case Kind::OptionalText:
        return value.is_string() || value.is_null();
    case Kind::OptionalNumber:
        return value.is_number() || value.is_null();
    case Kind::Integer:
        return value.is_number_integer();
    }
    return false;
}

using Members = std::map<std::string, Kind>;

// An empty list fails outright, since the loop would otherwise pass without checking anything. The
// assertions leave only this helper, so the caller still goes on to its next list. Members that
// are not in the map go unnoticed.
void expectMembers(const Json &rows, const Members &members, const char *list)
{
    ASSERT_FALSE(rows.empty()) << list;
    for (const Json &row : rows)
        for (const auto &[member, kind] : members) {
            ASSERT_TRUE(row.contains(member)) << list << " lacks " << member << ": " << row.dump();
            EXPECT_TRUE(hasKind(row[member], kind)) << list << "." << member << " is " << row[member].dump();
        }
}

} // namespace

class VoucherMastersStandIn : public SimBooksTest
{
protected:
    // Waits for the asynchronous request, so the tests can use the reply as a plain value.
    VoucherMasters fetch() const
    {
        return zuvo::waitFor(VoucherMastersApi::instance().fetch(world().companyGuid()));
    }
};

TEST_F(VoucherMastersStandIn, ServesEveryMemberWithItsType)
{
    const VoucherMasters m = fetch();
    EXPECT_TRUE(m.company["company_name"].is_string());
    // Presence alone is checked here: a company may have no state or GSTIN, so null passes.
    EXPECT_TRUE(m.company.contains("state"));
    EXPECT_TRUE(m.company.contains("gsttin"));
    expectMembers(m.voucherTypes,
                  {{"name", Kind::Text},
                   {"voucher_type_guid", Kind::Text},
                   {"reserved_name", Kind::OptionalText},
                   {"parent_guid", Kind::OptionalText},
                   {"parent_reserved_name", Kind::OptionalText},
                   {"parent_name", Kind::OptionalText},
                   {"numbering_method", Kind::Text},
                   {"parent", Kind::OptionalText}},
                  "voucher_types");
    expectMembers(m.groups,
                  {{"group_guid", Kind::Text},
                   {"name", Kind::Text},
                   {"reserved_name", Kind::OptionalText},
                   {"parent_guid", Kind::OptionalText}},
                  "groups");
    // is_billwise_on has to be a number; a JSON boolean or a text such as "Yes" would fail.
    expectMembers(m.ledgers,
                  {{"name", Kind::Text},
                   {"ledger_guid", Kind::Text},
                   {"parent", Kind::OptionalText},
                   {"parent_guid", Kind::OptionalText},
                   {"gstin", Kind::OptionalText},
                   {"is_billwise_on", Kind::Integer},
                   {"mailing_name", Kind::OptionalText},
                   {"mailing_address", Kind::OptionalText},
                   {"mailing_state", Kind::OptionalText},
                   {"gst_registration_type", Kind::OptionalText}},
                  "ledgers");
    expectMembers(m.stockItems,
                  {{"name", Kind::Text},
                   {"stock_item_guid", Kind::Text},
                   {"base_units", Kind::OptionalText},
                   {"latest_hsn_code", Kind::OptionalText},
                   {"latest_cgst_rate", Kind::OptionalNumber},
                   {"latest_sgst_rate", Kind::OptionalNumber},
                   {"latest_igst_rate", Kind::OptionalNumber},
                   {"latest_mrp_rate", Kind::OptionalNumber},
                   // What the stock-item exports read.
                   {"item_name", Kind::Text},
                   {"closing_value", Kind::OptionalNumber}},
                  "stock_items");
    expectMembers(m.godowns, {{"godown_guid", Kind::Text}, {"name", Kind::Text}}, "godowns");

    // Somebody's mailing details and a GST rate reach the reply.
    bool mailing = false, rated = false;
    // The optional kinds above would also pass if each value were null. These loops require at
    // least one real state and one real rate.
    for (const Json &l : m.ledgers)
        mailing = mailing || l["mailing_state"].is_string();
    for (const Json &i : m.stockItems)
        rated = rated || i["latest_igst_rate"].is_number();
    EXPECT_TRUE(mailing);
    EXPECT_TRUE(rated);
}

TEST_F(VoucherMastersStandIn, TheRowsBuildUnderBothPolicies)
{
    const VoucherMasters m = fetch();
    const QStringList &primaries = primaryVoucherTypes();
    for (const VoucherEntryPolicy *policy :
         {&VoucherEntryPolicy::desktopForm(), &VoucherEntryPolicy::desktopWizard()}) {
        const LoadedMasters built = VoucherMastersLoader::build(m, std::nullopt, *policy);
        // No voucher type may be dropped while building, whichever policy is used.
        EXPECT_EQ(built.rows.voucherTypes.size(), qsizetype(m.voucherTypes.size()));
        for (const VoucherTypeRow &t : built.rows.voucherTypes) {
            // Tally's job-work orders are none of the primary types: each is a category of its own.
            if (t.name.startsWith(u"Job Work "))
                EXPECT_EQ(t.primaryType, t.name);
            else
                EXPECT_TRUE(primaries.contains(t.primaryType))
                    << t.name.toStdString() << " -> " << t.primaryType.toStdString();
        }
        // A default ledger that was not found becomes an empty name, so the comparison fails and
        // shows it instead of dereferencing an empty value.
        EXPECT_EQ(built.defaults.cgstLedger ? built.defaults.cgstLedger->name : QString(),
                  QStringLiteral("CGST"));
        EXPECT_EQ(built.defaults.sgstLedger ? built.defaults.sgstLedger->name : QString(),
                  QStringLiteral("SGST"));
        EXPECT_EQ(built.defaults.igstLedger ? built.defaults.igstLedger->name : QString(),
                  QStringLiteral("IGST"));
    }
}

TEST_F(VoucherMastersStandIn, DebtorsOfTheSubGroupKeepTheirRootGroup)
{
    // Every ledger under "Sundry Debtors" or a group below it, by the cloud's own group tree.
    QSet<QString> debtors;
    // UNION drops rows already found, so the recursion ends even if the groups formed a loop.
    // Groups and ledgers are joined by guid, not by name, and a null is_deleted counts as not
    // deleted.
    for (const Json &r : world().rows(QStringLiteral(
             "WITH RECURSIVE g AS (SELECT group_guid, name FROM {s}.groups WHERE name = 'Sundry Debtors' "
             "UNION "
             "SELECT c.group_guid, c.name FROM {s}.groups c JOIN g ON c.parent_guid = g.group_guid) "
             "SELECT l.ledger_guid, l.parent FROM {s}.ledgers l JOIN g ON l.parent_guid = g.group_guid "
             "WHERE COALESCE(l.is_deleted, 0) = 0")))
        debtors.insert(QString::fromStdString(r["ledger_guid"].get<std::string>()));
    // Without debtors the loop below would skip every ledger and check nothing.
    ASSERT_FALSE(debtors.isEmpty());

    const LoadedMasters built =
        VoucherMastersLoader::build(fetch(), std::nullopt, VoucherEntryPolicy::desktopForm());
    int inSubGroup = 0;
    for (const LedgerRow &l : built.rows.ledgers) {
        if (!debtors.contains(l.ledgerGuid))
            continue;
        EXPECT_EQ(l.rootGroup, QStringLiteral("Sundry Debtors")) << l.name.toStdString();
        // Adds 1 when the direct parent is another group: a ledger directly under "Sundry Debtors"
        // adds 0, one in a group below it adds 1.
        inSubGroup += l.parent != u"Sundry Debtors";
    }
    // At least one debtor must sit in a sub-group. If all were direct children, a loader that
    // merely copied parent into rootGroup would pass too.
    EXPECT_GT(inSubGroup, 0);
}

} // namespace zuvo::test
