/*
 * Feeds stored Tally master replies through the static TallyXmlParser methods and checks the
 * records that come out, field by field. A test reads its XML through reply() or spells it out in
 * place, parses it in one call and then indexes the returned vector. Sizes are asserted before the
 * indexing, because a failed ASSERT leaves the test while a failed EXPECT would run on into a
 * missing element. The expectations also fix how absence shows: plain text is empty, plain numbers
 * are 0 and optionals are nullopt. Malformed replies must throw instead of giving an empty vector.
 */
#include "services/tally/parser/tally_xml_parse_exception.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Adds the fixture folder, so callers pass the bare file name, and decodes the bytes as UTF-8. The
// name itself goes through Latin-1 and has to stay within that set.
QString reply(const char *name)
{
    return QString::fromUtf8(test::readFixture(QStringLiteral("tally/replies/") + QString::fromLatin1(name)));
}

} // namespace

TEST(TallyMasterParsing, GroupsDecodeControlCharactersAndSkipMissingGuids)
{
    const std::vector<Group> groups = TallyXmlParser::parseGroups(reply("groups.xml"), QStringLiteral("c-1"));
    ASSERT_EQ(groups.size(), 2u);
    const Group &debtors = groups[0];
    EXPECT_EQ(debtors.group_guid, QStringLiteral("g-debtors"));
    EXPECT_EQ(debtors.company_guid, QStringLiteral("c-1"));
    EXPECT_EQ(debtors.name, QStringLiteral("Sundry Debtors"));
    EXPECT_EQ(debtors.reserved_name, QStringLiteral("Sundry Debtors"));
    EXPECT_EQ(debtors.parent, QStringLiteral("Current Assets"));
    EXPECT_EQ(debtors.alter_id, 12);
    // Group holds its flags as the numbers 1 and 0. A missing flag therefore reads 0, the same as
    // an explicit "No", and the two can't be told apart afterwards.
    EXPECT_EQ(debtors.is_billwise_on, 1); // "Yes"
    EXPECT_EQ(debtors.is_addable, 0);     // "No"
    EXPECT_EQ(debtors.is_deemed_positive, 1);
    EXPECT_EQ(debtors.is_revenue, 0); // missing
    EXPECT_EQ(debtors.sort_position, 1100);
    EXPECT_EQ(debtors.gst_applicable,
              std::optional<QString>(QStringLiteral("Applicable"))); // marker stripped
    EXPECT_EQ(debtors.language_names, (QStringList{"Sundry Debtors", "Debtors"}));
    // Parsing leaves parent_guid unset even though the parent's name is known; the record links to
    // its parent by name here.
    EXPECT_FALSE(debtors.parent_guid.has_value());

    const Group &capital = groups[1];
    EXPECT_EQ(capital.name, QStringLiteral("Capital Account"));
    EXPECT_TRUE(capital.parent.isEmpty());
    EXPECT_EQ(capital.narration, std::optional<QString>(QStringLiteral("Owners")));
    // The unset optional reads as a JSON null from the map, not as an empty text.
    EXPECT_TRUE(capital.toMap()["parent_guid"].is_null());
}

TEST(TallyMasterParsing, LedgersTakeTheLastMailingAndGstEntries)
{
    const std::vector<Ledger> ledgers = TallyXmlParser::parseLedgers(reply("ledgers.xml"));
    ASSERT_EQ(ledgers.size(), 2u);
    const Ledger &ravi = ledgers[0];
    EXPECT_EQ(ravi.parent, QStringLiteral("Sundry Debtors"));
    // Balances carry a debit as a minus sign, so an amount such as "1,00,000.00 Dr" stands as
    // -100000.
    EXPECT_DOUBLE_EQ(ravi.opening_balance, -100000);
    EXPECT_DOUBLE_EQ(ravi.credit_limit, 50000);
    EXPECT_TRUE(ravi.options.is_billwise_on);
    EXPECT_FALSE(ravi.email.has_value());
    ASSERT_EQ(ravi.contacts.size(), 1u);
    EXPECT_EQ(ravi.contacts[0].phone_number, QStringLiteral("98450 00000"));
    EXPECT_EQ(ravi.contacts[0].is_default_whatsapp_num, std::optional<bool>(true));
    // Both mailing entries stay in the list, while the flat mailing record carries the last one.
    // Code that needs the earlier address has to go through mailing_details.
    ASSERT_EQ(ravi.mailing_details.size(), 2u);
    EXPECT_EQ(ravi.mailing.mailing_name, std::optional<QString>(QStringLiteral("Ravi Stores")));
    EXPECT_EQ(ravi.mailing.mailing_state, std::optional<QString>(QStringLiteral("Karnataka")));
    EXPECT_EQ(ravi.mailing.mailing_pincode, std::optional<QString>(QStringLiteral("560001")));
    EXPECT_FALSE(ravi.mailing.mailing_country.has_value());
    EXPECT_EQ(ravi.mailing.mailing_address, (QStringList{"12 MG Road", "Bengaluru"}));
    // GST follows the same last-entry rule: two registrations in the list, one of them in gst.
    // party_gstin is a field of its own with a different number, so neither may be filled from the
    // other.
    ASSERT_EQ(ravi.gst_registrations.size(), 2u);
    EXPECT_EQ(ravi.gst.gstin, std::optional<QString>(QStringLiteral("29NEW")));
    EXPECT_EQ(ravi.gst.gst_registration_type, std::optional<QString>(QStringLiteral("Regular")));
    EXPECT_EQ(ravi.gst.gst_applicable_from, std::optional<QString>(QStringLiteral("20210401")));
    EXPECT_EQ(ravi.gst.gst_place_of_supply, std::optional<QString>(QStringLiteral("Karnataka")));
    EXPECT_EQ(ravi.party_gstin, std::optional<QString>(QStringLiteral("29AAAAA0000A1Z5")));
    ASSERT_EQ(ravi.closing_balances.size(), 1u);
    EXPECT_EQ(ravi.closing_balances[0].date, QStringLiteral("20250331"));
    EXPECT_DOUBLE_EQ(ravi.closing_balances[0].amount, -1250);
    ASSERT_EQ(ravi.bill_allocations.size(), 2u);
    EXPECT_EQ(ravi.bill_allocations[0].bill_name, QStringLiteral("INV-1"));
    EXPECT_EQ(ravi.bill_allocations[0].bill_amount, std::optional<double>(-25000));
    EXPECT_EQ(ravi.bill_allocations[0].bill_date, QStringLiteral("20240110"));
    EXPECT_FALSE(ravi.bill_allocations[0].bill_type.has_value());
    // Zero is a present amount here. The optional holds 0, which callers must keep apart from
    // nullopt.
    EXPECT_EQ(ravi.bill_allocations[1].bill_amount, std::optional<double>(0));

    // A ledger without a name is still returned, so callers can't count on the name being filled
    // or use it as a key.
    const Ledger &unnamed = ledgers[1];
    EXPECT_TRUE(unnamed.name.isEmpty()); // the empty attribute wins over the child
    EXPECT_DOUBLE_EQ(unnamed.opening_balance, 0);
    EXPECT_TRUE(unnamed.mailing.mailing_address.isEmpty());
    EXPECT_FALSE(unnamed.mailing.mailing_name.has_value());
    EXPECT_FALSE(unnamed.gst.gstin.has_value());
}

TEST(TallyMasterParsing, GodownFlagsAndCleanedParent)
{
    const std::vector<Godown> godowns =
        TallyXmlParser::parseGodowns(reply("godowns.xml"), QStringLiteral("c-1"));
    ASSERT_EQ(godowns.size(), 2u);
    // The flag has three states: false is a stated answer, and nullopt would mean that the reply
    // gave none.
    EXPECT_EQ(godowns[0].is_external, std::optional<bool>(false));
    EXPECT_EQ(godowns[0].alter_id, 3);
    EXPECT_EQ(godowns[1].parent, QStringLiteral("Main Location"));
    EXPECT_EQ(godowns[1].is_external, std::optional<bool>(true));
    EXPECT_EQ(godowns[1].toMap()["has_no_space"], false);
}

TEST(TallyMasterParsing, StockItemWithBatchesGstAndMrp)
{
    const std::vector<StockItem> items = TallyXmlParser::parseStockItems(reply("stock_items.xml"));
    ASSERT_EQ(items.size(), 1u);
    const StockItem &rice = items[0];
    EXPECT_EQ(rice.name, QStringLiteral("Primary"));
    EXPECT_EQ(rice.parent,
              std::optional<QString>(QStringLiteral("Grains"))); // no stored text keeps the marker
    // The marker goes but the words stay, so the category is the text "Not Applicable" and not an
    // absent value. The tracking and order numbers of voucher batches treat the same words as
    // absence.
    EXPECT_EQ(rice.category, QStringLiteral("Not Applicable"));
    EXPECT_EQ(rice.gst_applicable, QStringLiteral("Applicable"));
    // The three figures fit together: -5000 over -10 is a rate of 500, positive because the signs
    // cancel.
    EXPECT_DOUBLE_EQ(rice.opening_balance, -10);
    EXPECT_DOUBLE_EQ(rice.opening_value, -5000); // the item's own value keeps its sign
    EXPECT_DOUBLE_EQ(rice.opening_rate, 500);
    EXPECT_TRUE(rice.is_batchwise_on);
    EXPECT_EQ(rice.mailing_names, (QStringList{"Primary", "Chawal"}));

    ASSERT_EQ(rice.hsn_details.size(), 1u);
    EXPECT_EQ(rice.hsn_details[0].hsn_code, QStringLiteral("1006"));
    EXPECT_EQ(rice.hsn_details[0].hsn_description, QStringLiteral("Rice"));

    ASSERT_EQ(rice.gst_details.size(), 1u);
    // GST details nest from detail to state to rate, so every level is asserted before the next
    // one is indexed.
    ASSERT_EQ(rice.gst_details[0].statewise_details.size(), 1u);
    const StatewiseGSTDetail &state = rice.gst_details[0].statewise_details[0];
    EXPECT_EQ(state.state_name, QStringLiteral("Any"));
    ASSERT_EQ(state.rate_details.size(), 1u);
    EXPECT_EQ(state.rate_details[0].duty_head, QStringLiteral("IGST"));
    EXPECT_EQ(state.rate_details[0].valuation_type, QStringLiteral("Based on Value"));
    EXPECT_DOUBLE_EQ(state.rate_details[0].rate, 18);

    ASSERT_EQ(rice.mrp_details.size(), 1u);
    ASSERT_EQ(rice.mrp_details[0].mrp_rates.size(), 2u);
    EXPECT_DOUBLE_EQ(rice.mrp_details[0].mrp_rates[0].mrp_rate, 125.5); // per "Nos", not only per "kg"
    EXPECT_DOUBLE_EQ(rice.mrp_details[0].mrp_rates[1].mrp_rate, 60);

    ASSERT_EQ(rice.batch_allocations.size(), 3u); // the batch without a godown is skipped
    const StockBatchAllocation &kg = rice.batch_allocations[0];
    // The value agrees with quantity times rate once the sign is dropped: -10 at 12.5 gives 125,
    // not -125.
    EXPECT_DOUBLE_EQ(kg.opening_balance, -10);
    EXPECT_DOUBLE_EQ(kg.opening_rate, 12.5);
    EXPECT_DOUBLE_EQ(kg.opening_value, 125);
    const StockBatchAllocation &nos = rice.batch_allocations[1];
    EXPECT_DOUBLE_EQ(nos.opening_rate, 12.5);
    EXPECT_DOUBLE_EQ(nos.opening_value, 50);
    // Item and batch values therefore differ in sign for a debit, -5000 on the item and 5000 here.
    // Adding one to the other would cancel them out.
    const StockBatchAllocation &valued = rice.batch_allocations[2];
    EXPECT_DOUBLE_EQ(valued.opening_value, 5000); // a batch's debit value turns positive
    EXPECT_EQ(valued.mfd_on, QStringLiteral("20240101"));
    // A missing batch name leaves the text empty and keeps the batch, unlike a missing godown.
    EXPECT_TRUE(valued.batch_name.isEmpty());
}

TEST(TallyMasterParsing, StockGroupFlagsAreWholeNumbers)
{
    const std::vector<StockGroup> groups = TallyXmlParser::parseStockGroups(reply("stock_groups.xml"), "c-1");
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].parent, QStringLiteral("Primary"));
    EXPECT_EQ(groups[0].costing_method, QStringLiteral("Avg. Cost"));
    // Costing and valuation are separate fields: an absent valuation method stays empty and is not
    // filled from the costing method.
    EXPECT_TRUE(groups[0].valuation_method.isEmpty());
    EXPECT_EQ(groups[0].is_batch_wise_on, 1);
    EXPECT_EQ(groups[0].is_addable, 0);
    EXPECT_EQ(groups[0].alter_id, 9);
}

TEST(TallyMasterParsing, VoucherTypesTakeTheLastDirectPrefix)
{
    const std::vector<VoucherType> types = TallyXmlParser::parseVoucherTypes(reply("voucher_types.xml"));
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].reserved_name, QStringLiteral("Sales"));
    EXPECT_EQ(types[0].parent, QStringLiteral("Sales"));
    // When a type has several prefix lists, the last one directly under it supplies the prefix.
    EXPECT_EQ(types[0].current_prefix, std::optional<QString>(QStringLiteral("SG/")));
    EXPECT_EQ(types[0].current_suffix, std::optional<QString>(QStringLiteral("/25")));
    EXPECT_FALSE(types[0].restart_period.has_value());
    EXPECT_TRUE(types[0].affects_stock);
    EXPECT_EQ(types[0].master_id, 21);
    // The format joins prefix, the number 1 and suffix: "SG/", "1" and "/25" give "SG/1/25".
    EXPECT_EQ(types[0].getCurrentFormat(), QStringLiteral("SG/1/25"));
    EXPECT_FALSE(types[1].current_prefix.has_value());
}

// Tags that do not nest or text that is no XML are refused, like a cut reply, never read as none.
TEST(TallyMasterParsing, BrokenRepliesThrow)
{
    // The group has a GUID, so it would not be skipped for lacking one; the GROUP left open is
    // what makes the call throw.
    const QString broken = QStringLiteral("<ENVELOPE><GROUP><GUID>g</GUID></ENVELOPE>");
    EXPECT_THROW(TallyXmlParser::parseGroups(broken, "c"), TallyXmlParseException);
    EXPECT_THROW(TallyXmlParser::parseStockGroups(QStringLiteral("not xml"), "c"), TallyXmlParseException);
    // An empty text throws too, so an empty vector can't be mistaken for a reply that held nothing
    // at all.
    EXPECT_THROW(TallyXmlParser::parseGodowns(QString(), "c"), TallyXmlParseException);
}

// Tally writes an empty prefix list as a scaffold: no prefix, not the empty text.
TEST(TallyMasterParsing, AnEmptyPrefixListScaffoldGivesNoPrefix)
{
    // This local hides the reply() helper for the rest of the test.
    const QString reply = QStringLiteral(
        "<ENVELOPE><VOUCHERTYPE NAME=\"Sales\"><GUID>t-1</GUID><PARENT>Sales</PARENT>"
        "<PREFIXLIST.LIST>      </PREFIXLIST.LIST><SUFFIXLIST.LIST><NAME>/25</NAME></SUFFIXLIST.LIST>"
        "</VOUCHERTYPE><VOUCHERTYPE NAME=\"Receipt\"><GUID>t-2</GUID><PREFIXLIST.LIST><NAME>R/</NAME>"
        "</PREFIXLIST.LIST><PREFIXLIST.LIST/></VOUCHERTYPE></ENVELOPE>");
    const std::vector<VoucherType> types = TallyXmlParser::parseVoucherTypes(reply);
    ASSERT_EQ(types.size(), 2u);
    // The first type's prefix list holds blanks and no NAME, so the prefix is nullopt, while the
    // suffix list beside it is still read.
    EXPECT_EQ(types[0].current_prefix, std::nullopt);
    EXPECT_EQ(types[0].current_suffix, QStringLiteral("/25"));
    EXPECT_EQ(types[1].current_prefix, QStringLiteral("R/")); // a trailing scaffold does not hide it
}
