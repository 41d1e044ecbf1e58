/*
 * Builds Tally records, turns them into JSON maps and compares these with literal expectations. A
 * table of cases checks key order: the keys of a map are read in iteration order and compared with
 * a space-separated list, and nested records are reached through a stock item and a ledger whose
 * lists have been filled. The separate tests after it look at values: null against absent keys,
 * flags left unset, the time text taken from a fake clock, the number format of a voucher type,
 * and a dated copy of a stock row.
 */
#include "models/tally/godown.h"
#include "models/tally/godown_stock_closing.h"
#include "models/tally/group.h"
#include "models/tally/ledger.h"
#include "models/tally/stock_group.h"
#include "models/tally/stock_item.h"
#include "models/tally/voucher_type.h"
#include "support/fake_clock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace zuvo;

namespace {

// Keeps the order in which the map iterates, since that order is what the cases compare; sorting
// here would hide a moved key. It walks one level: for a ledger the list of contacts gives the
// single key "contacts", and the fields inside need a case of their own.
std::vector<std::string> keysOf(const Json &map)
{
    std::vector<std::string> keys;
    for (auto it = map.begin(); it != map.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Cuts a list at its spaces. For "date amount", 11 characters long, the first space is at 4, so
// "date" is taken and start becomes 5; no space follows, so end becomes 11, "amount" is taken, and
// start 12 ends the loop. An empty list gives an empty vector.
std::vector<std::string> split(const std::string &list)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(' ', start);
        // The last word has no space after it. If end stayed npos, end + 1 would wrap to 0 and the
        // loop would start over.
        if (end == std::string::npos)
            end = list.size();
        // Two spaces in a row make end equal to start; without this test an empty word would be
        // added and match no key. The long lists are joined from several literals, each carrying
        // its own separating space.
        if (end > start)
            out.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// A stock item and a ledger with one entry in every nested list, so nested maps are checked too.
StockItem fullStockItem()
{
    // The records inside stay default-built, because the cases that use this item compare keys and
    // not values.
    StockItem item;
    GSTDetail gst;
    StatewiseGSTDetail state;
    // push_back stores a copy, so the lists are filled from the inside out: a rate added to state
    // after state had gone into gst would not reach the item.
    state.rate_details.push_back(GSTRateDetail{});
    gst.statewise_details.push_back(state);
    item.gst_details.push_back(gst);
    MRPDetail mrp;
    mrp.mrp_rates.push_back(MRPRateDetail{});
    item.mrp_details.push_back(mrp);
    item.hsn_details.push_back(HSNDetail{});
    item.batch_allocations.push_back(StockBatchAllocation{});
    return item;
}

// One element per list is enough, and needed: the cases read element 0 of these five lists.
Ledger fullLedger()
{
    Ledger ledger;
    ledger.closing_balances.push_back(ClosingBalance{});
    ledger.contacts.push_back(ContactDetail{});
    ledger.mailing_details.push_back(MailingDetail{});
    ledger.gst_registrations.push_back(GSTRegistrationDetail{});
    ledger.bill_allocations.push_back(BillAllocation{});
    return ledger;
}

// One row of the key-order table. The map is built beforehand, so records with toMap, with toJson
// or with an extra argument fit the same row type.
struct KeyOrderCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores, as GoogleTest requires.
    const char *name;
    Json map;
    const char *keys;
};

class RecordKeyOrder : public ::testing::TestWithParam<KeyOrderCase>
{
};

// Comparing whole vectors makes a missing, an added and a moved key fail alike, and the failure
// prints both lists.
TEST_P(RecordKeyOrder, MatchesTheWriters)
{
    EXPECT_EQ(keysOf(GetParam().map), split(GetParam().keys));
}

// Group, Godown, StockGroup and VoucherType are default-built and still must yield their full
// lists, so a field without a value keeps its key. The nested cases index into a temporary map,
// but the row's Json is a value and takes its own copy, so nothing refers to the local item or
// ledger after the return.
std::vector<KeyOrderCase> keyOrderCases()
{
    const StockItem item = fullStockItem();
    const Ledger ledger = fullLedger();
    return {
        {"Group", Group{}.toMap(),
         "group_guid company_guid name reserved_name alter_id parent_guid narration is_billwise_on "
         "is_addable "
         "is_deleted is_subledger is_revenue affects_gross_profit is_deemed_positive track_negative_balances "
         "is_condensed addl_alloc_type gst_applicable tds_applicable tcs_applicable sort_position "
         "language_names "
         "created_at updated_at"},
        {"Godown", Godown{}.toMap(),
         "godown_guid company_guid name parent parent_guid is_deleted has_no_space has_no_stock is_external "
         "is_internal alter_id synced_at"},
        {"StockGroup", StockGroup{}.toMap(),
         "stock_group_guid company_guid name parent parent_guid costing_method valuation_method base_units "
         "additional_units is_batch_wise_on is_perishable_on is_addable ignore_negative_stock alter_id"},
        {"VoucherType", VoucherType{}.toMap(QStringLiteral("c")),
         "company_guid name reserved_name voucher_type_guid parent_guid alter_id master_id "
         "is_deemed_positive "
         "affects_stock is_optional is_active is_deleted numbering_method prevent_duplicates current_prefix "
         "current_suffix restart_period is_tax_invoice print_after_save updated_at"},
        {"Ledger", ledger.toJson(),
         "guid name alter_id parent parent_guid narration currency_name email website description "
         "income_tax_number party_gstin prior_state_name country_of_residence opening_balance "
         "closing_balances "
         "credit_limit is_billwise_on is_cost_centres_on is_interest_on is_deleted is_cost_tracking_on "
         "is_credit_days_chk_on affects_stock is_gst_applicable is_tds_applicable is_tcs_applicable "
         "tax_classification_name tax_type gst_type gst_nature_of_supply bill_credit_period ifsc_code "
         "swift_code "
         "bank_account_holder_name ledger_phone ledger_mobile ledger_contact ledger_country_isd_code "
         "sort_position mailing_name mailing_state mailing_pincode mailing_country mailing_address "
         "gst_registration_type gst_applicable_from gst_place_of_supply gstin language_names contacts "
         "mailing_details gst_registrations bill_allocations"},
        {"StockItem", item.toJson(),
         "guid name alter_id parent category description narration base_units additional_units denominator "
         "conversion gst_applicable gst_type_of_supply costing_method valuation_method opening_balance "
         "opening_value opening_rate is_cost_centres_on is_batchwise_on is_perishable_on is_deleted "
         "ignore_negative_stock mailing_names hsn_details gst_details mrp_details batch_allocations"},
        {"ClosingBalance", ledger.toJson()["closing_balances"][0], "date amount"},
        {"ContactDetail", ledger.toJson()["contacts"][0],
         "name phone_number country_isd_code is_default_whatsapp_num"},
        {"MailingDetail", ledger.toJson()["mailing_details"][0],
         "applicable_from mailing_name state country pincode address"},
        {"GSTRegistrationDetail", ledger.toJson()["gst_registrations"][0],
         "applicable_from gst_registration_type place_of_supply gstin transporter_id "
         "is_oth_territory_assessee "
         "consider_purchase_for_export is_transporter"},
        {"BillAllocation", ledger.toJson()["bill_allocations"][0],
         "bill_name bill_amount bill_date bill_type bill_credit_period"},
        {"HSNDetail", item.toJson()["hsn_details"][0],
         "applicable_from hsn_code hsn_description source_of_details"},
        {"GSTDetail", item.toJson()["gst_details"][0],
         "applicable_from taxability is_reverse_charge_applicable is_non_gst_goods gst_ineligible_itc "
         "statewise_details"},
        {"StatewiseGSTDetail", item.toJson()["gst_details"][0]["statewise_details"][0],
         "state_name rate_details"},
        {"GSTRateDetail", item.toJson()["gst_details"][0]["statewise_details"][0]["rate_details"][0],
         "duty_head valuation_type rate rate_per_unit"},
        {"MRPDetail", item.toJson()["mrp_details"][0], "from_date mrp_rates"},
        {"MRPRateDetail", item.toJson()["mrp_details"][0]["mrp_rates"][0], "state_name mrp_rate"},
        {"StockBatchAllocation", item.toJson()["batch_allocations"][0],
         "godown_name batch_name mfd_on opening_balance opening_value opening_rate"},
    };
}

// Names the tests after their records, for example
// MapForms/RecordKeyOrder.MatchesTheWriters/Ledger, so one record can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(MapForms, RecordKeyOrder, ::testing::ValuesIn(keyOrderCases()),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

// The parent GUID and the creation time are present with null, while "parent" has no key at all,
// which is why that check uses contains. The names are compared with one string: the map holds the
// list as JSON text, not as a nested array.
TEST(TallyRecords, GroupWithoutParentCarriesNullParentGuidAndNamesAsJsonText)
{
    Group group;
    group.group_guid = QStringLiteral("g-1");
    group.language_names = {QStringLiteral("Sundry Debtors"), QStringLiteral("Debtors")};
    const Json map = group.toMap();
    EXPECT_TRUE(map["parent_guid"].is_null());
    EXPECT_TRUE(map["created_at"].is_null());
    EXPECT_EQ(map["language_names"], "[\"Sundry Debtors\",\"Debtors\"]");
    EXPECT_FALSE(map.contains("parent"));
}

TEST(TallyRecords, GodownFlagsAbsentGiveFalseAndSyncedAtIsLocalTime)
{
    // The clock is set to a local date and time, so the expected text needs no zone suffix and is
    // the same in any time zone. The 123 milliseconds must survive as ".123".
    test::installFakeClock(QDateTime(QDate(2025, 6, 15), QTime(10, 5, 7, 123)));
    Godown godown;
    godown.is_external = true;
    const Json map = godown.toMap();
    // These four are never set on the record. Comparing with false also rules out null, which
    // would not be equal to it.
    for (const char *flag : {"is_deleted", "has_no_space", "has_no_stock", "is_internal"})
        EXPECT_EQ(map[flag], false) << flag;
    EXPECT_EQ(map["is_external"], true);
    EXPECT_EQ(map["synced_at"], "2025-06-15T10:05:07.123");
}

// The format is the prefix, the number 1 and the suffix joined: nothing around it gives "1", and
// "S/" with "/25" gives "S/1/25". toString shows that same format.
TEST(TallyRecords, VoucherTypeFormatAndText)
{
    VoucherType plain;
    plain.name = QStringLiteral("Sales");
    EXPECT_EQ(plain.getCurrentFormat(), QStringLiteral("1"));
    EXPECT_EQ(plain.toString(), QStringLiteral("VoucherType(name: Sales, affects_stock: false, format: 1)"));

    VoucherType numbered = plain;
    numbered.affects_stock = true;
    numbered.current_prefix = QStringLiteral("S/");
    numbered.current_suffix = QStringLiteral("/25");
    EXPECT_EQ(numbered.getCurrentFormat(), QStringLiteral("S/1/25"));
    EXPECT_EQ(numbered.toString(),
              QStringLiteral("VoucherType(name: Sales, affects_stock: true, format: S/1/25)"));
    // The company GUID in the map comes from this argument; the record is not given one here.
    const Json map = numbered.toMap(QStringLiteral("company-1"));
    EXPECT_EQ(map["company_guid"], "company-1");
    EXPECT_EQ(map["current_prefix"], "S/");
    EXPECT_TRUE(map["restart_period"].is_null());
}

TEST(TallyRecords, WithDateLeavesTheOriginalUnchanged)
{
    // Filled by position, so the order of these values must follow the struct's members; the last
    // one is the date, left empty.
    GodownStockClosing row{QStringLiteral("Rice"),
                           QStringLiteral("Main"),
                           QStringLiteral("Primary Batch"),
                           10,
                           2.5,
                           25,
                           QString()};
    const GodownStockClosing dated = row.withDate(QStringLiteral("20240430"));
    EXPECT_EQ(dated.as_on_date, QStringLiteral("20240430"));
    EXPECT_TRUE(row.as_on_date.isEmpty());
    // Clearing the date of the copy and comparing whole rows shows that withDate changed nothing
    // else. A cleared QString equals the empty one in row.
    GodownStockClosing undated = dated;
    undated.as_on_date.clear();
    EXPECT_EQ(undated, row);
}
