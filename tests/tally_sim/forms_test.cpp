// The simulator's realistic mix of Tally's forms: each is written, the books still balance over every
// form, and the summary still counts what a reader of all of them finds.

#include "company_summary.h"
#include "sim_books.h"
#include "sim_dates.h"
#include "sim_test_support.h"
#include "utf16_sink.h"

#include <cmath>
#include <gtest/gtest.h>
#include <pugixml.hpp>

using namespace zuvo::sim;
namespace t = zuvo::test::sim;

namespace {

Paise paise(const char *text)
{
    // An empty string gives 0, because std::stod throws on it. Rounding rather than truncating
    // keeps the paisa: 0.29 * 100 is a hair under 29 in floating point and would be cut to 28.
    return *text ? static_cast<Paise>(std::llround(std::stod(text) * 100)) : 0;
}

// The company is held by a shared pointer and handed to the books as well, so a test can compare
// the replies with masters() and summarize() of the very company that produced them.
class FormsMix : public ::testing::Test
{
protected:
    // TEST_F builds its fixture without arguments, so the default forms serve the plain tests,
    // while derived fixtures hand in forms of their own.
    explicit FormsMix(SimForms forms = {})
    {
        CompanySpec spec;
        spec.name = "Mehta Mills";
        spec.seed = 5;
        spec.vouchers = 2000;
        spec.booksFrom = dayNumber(2024, 4, 1);
        spec.postDated = true;
        spec.months = 24;
        spec.forms = forms;
        company = std::make_shared<SampleCompany>(spec);
        books.add(company);
    }

    pugi::xml_document ask(const std::string &request)
    {
        StringSink sink;
        books.answer(request, sink);
        pugi::xml_document doc;
        // A reply that does not parse fails the test with its first 400 characters, yet the
        // document is still returned; the queries that follow then run on whatever was parsed.
        EXPECT_TRUE(doc.load_string(sink.text.c_str())) << sink.text.substr(0, 400);
        return doc;
    }

    // Every voucher, the cheques post-dated after the books' last month included.
    pugi::xml_document vouchers()
    {
        // The 24 months from 1 April 2024 end on 31 March 2026; the window runs 90 days further.
        return ask(t::collectionRequest("VoucherBatch", "Voucher", company->name(), t::voucherFetch(),
                                        t::Window{"20240401", "20260629"}));
    }

    std::shared_ptr<SampleCompany> company;
    SimBooks books;
};

TEST_F(FormsMix, EveryVoucherBalancesOverAllItsFormsAndTheSummaryCountsThem)
{
    const pugi::xml_document doc = vouchers();
    // Computed from the company itself and not from the reply, so the comparisons below set two
    // separate counts against each other.
    const Summary s = summarize(*company).vouchers;
    uint64_t ledgerRows = 0, stockRows = 0, invoiceView = 0, allForm = 0, udfValues = 0;
    Paise ledgerSum = 0;
    for (const auto &v : doc.select_nodes("//VOUCHER")) {
        const pugi::xml_node voucher = v.node();
        Paise sum = 0;
        // Adds one ledger line to the voucher's own sum and to the row count over the whole reply.
        // Lines without a ledger name touch neither, which keeps ledgerRows comparable with the
        // summary.
        const auto post = [&](const pugi::xml_node &line) {
            if (!*line.child_value("LEDGERNAME"))
                return; // the empty scaffold of the form not used
            sum += paise(line.child_value("AMOUNT"));
            ++ledgerRows;
        };
        for (const pugi::xml_node l : voucher.children("ALLLEDGERENTRIES.LIST"))
            post(l);
        for (const pugi::xml_node l : voucher.children("LEDGERENTRIES.LIST"))
            post(l);
        for (const char *form : {"ALLINVENTORYENTRIES.LIST", "INVENTORYENTRIES.LIST"})
            for (const pugi::xml_node line : voucher.children(form)) {
                ++stockRows;
                // The stock line's own amount is left out: its effect on the ledgers comes through
                // these allocations, and adding both would count it twice.
                for (const pugi::xml_node a : line.children("ACCOUNTINGALLOCATIONS.LIST"))
                    post(a);
            }
        // The mere presence of the element decides, even if it holds nothing, since a pugixml node
        // converts to true when it exists.
        if (voucher.child("LEDGERENTRIES.LIST")) {
            ++invoiceView;
            EXPECT_EQ(std::string(voucher.child_value("CLASSNAME")), "\x04 Invoice"); // raw, unescaped
        } else {
            ++allForm;
        }
        EXPECT_EQ(sum, 0) << voucher.child_value("GUID");
        ledgerSum += sum;
    }
    // Names are tested by prefix and ending: UDF:BATCHQC.LIST is a container and is passed over,
    // while a UDF: element without the .LIST ending counts as one value.
    for (const auto &n : doc.select_nodes("//*"))
        if (std::string(n.node().name()).rfind("UDF:", 0) == 0 &&
            !std::string(n.node().name()).ends_with(".LIST"))
            ++udfValues;
    // These floors keep the balance check from passing on a reply that lacks one of the two forms.
    EXPECT_GT(invoiceView, 100u);
    EXPECT_GT(allForm, invoiceView);
    EXPECT_EQ(ledgerRows, s.ledgerLines.rows);
    EXPECT_EQ(stockRows, s.inventoryLines.rows);
    EXPECT_EQ(udfValues, s.udfValues);
    EXPECT_EQ(ledgerSum, s.ledgerLines.amount);
    // pugixml knows no namespaces, so the prefixed name is matched as plain text and needs no
    // declaration.
    EXPECT_GT(doc.select_nodes("//BATCHALLOCATIONS.LIST/UDF:BATCHQC.LIST").size(), 100u);
    EXPECT_GT(doc.select_nodes("//BATCHALLOCATIONS.LIST[ORDERNO='\x04 Not Applicable']").size(), 100u);
    // The description counts the masters; its counters are no records.
    EXPECT_EQ(std::string(doc.select_node("//DESC/CMPINFO/STOCKITEM").node().child_value()),
              " " + std::to_string(company->masters().items.size()));
}

TEST_F(FormsMix, MastersCarryScaffoldsSeriesAndTheirIds)
{
    const pugi::xml_document ledgers = ask(t::collectionRequest("AllLedgers", "Ledger", company->name(),
                                                                {"*"}, t::Window{"20240401", "20250331"}));
    size_t scaffolds = 0;
    // child_value gives an empty string both for a missing DATE and for an empty one, so either
    // marks a scaffold.
    for (const auto &n : ledgers.select_nodes("//LEDGERCLOSINGVALUES.LIST"))
        if (!*n.node().child_value("DATE"))
            ++scaffolds;
    // The path through COLLECTION counts the records only and leaves out a LEDGER element
    // elsewhere in the reply.
    EXPECT_EQ(scaffolds, ledgers.select_nodes("//COLLECTION/LEDGER").size());
    EXPECT_FALSE(ledgers.select_nodes("//LEDGER/MASTERID").empty());

    const pugi::xml_document types =
        ask(t::collectionRequest("AllVoucherTypes", "Voucher Type", company->name(), {"*"}));
    // If no such type is found the node is null, its children are an empty range, and the
    // comparison of prefixes fails without a crash.
    const pugi::xml_node sales = types.select_node("//VOUCHERTYPE[@NAME='Sales']").node();
    std::vector<std::string> prefixes;
    for (const pugi::xml_node p : sales.child("VOUCHERNUMBERSERIES.LIST").children("PREFIXLIST.LIST"))
        prefixes.push_back(std::string(p.child_value("DATE")) + " " + p.child_value("NAME"));
    EXPECT_EQ(prefixes, (std::vector<std::string>{"20240401 S/24-25/", "20250401 S/25-26/"}));
    // The numbers follow the series: a voucher of the second year carries its prefix.
    const pugi::xml_document doc = vouchers();
    bool second = false;
    for (const auto &v : doc.select_nodes("//VOUCHER[VOUCHERTYPENAME='Sales']"))
        second = second || std::string(v.node().child_value("VOUCHERNUMBER")).rfind("S/25-26/", 0) == 0;
    EXPECT_TRUE(second);
}

// The base fixture builds the company in its constructor, so the forms must be ready before this
// class exists; hence the static function.
class FileExportForms : public FormsMix
{
protected:
    static SimForms exportForms()
    {
        SimForms f;
        f.fileExport = true;
        return f;
    }
    FileExportForms() : FormsMix(exportForms()) {}
};

TEST_F(FileExportForms, NoMasterOrVoucherCarriesAMasterId)
{
    EXPECT_TRUE(vouchers().select_nodes("//MASTERID").empty());
    for (const char *type : {"Ledger", "Voucher Type", "Stock Item", "Group"})
        EXPECT_TRUE(
            ask(t::collectionRequest("All", type, company->name(), {"*"})).select_nodes("//MASTERID").empty())
            << type;
}

// Export Data replies: Tally gives each record a TALLYMESSAGE of its own and closes with the
// company's; the one-message form keeps all the records in the first.
class ExportDataForms : public FormsMix, public ::testing::WithParamInterface<bool>
{
protected:
    static SimForms exportForms(bool oneMessage)
    {
        SimForms f;
        f.exportData = true;
        f.oneMessage = oneMessage;
        return f;
    }
    // GetParam is static and GoogleTest sets the parameter before it builds the fixture, so it can
    // be read here although FormsMix is constructed ahead of WithParamInterface.
    ExportDataForms() : FormsMix(exportForms(GetParam())) {}
};

TEST_P(ExportDataForms, RecordsSitInTheirMessagesAndTheCompanyClosesThem)
{
    const bool oneMessage = GetParam();
    for (const auto &[type, record] : std::vector<std::pair<std::string, std::string>>{
             {"Ledger", "LEDGER"}, {"Group", "GROUP"}, {"Stock Item", "STOCKITEM"}, {"Voucher", "VOUCHER"}}) {
        SCOPED_TRACE(type);
        const pugi::xml_document doc =
            type == "Voucher" ? vouchers() : ask(t::collectionRequest("All", type, company->name(), {"*"}));
        const auto messages = doc.select_nodes("/ENVELOPE/BODY/IMPORTDATA/REQUESTDATA/TALLYMESSAGE");
        const size_t records = doc.select_nodes(("//TALLYMESSAGE/" + record).c_str()).size();
        // With a single record both forms would give two messages and could not be told apart.
        ASSERT_GT(records, 1u);
        // Ten records make eleven messages, or two in the one-message form. The assertion also
        // guards the indexing of the last message below.
        ASSERT_EQ(messages.size(), oneMessage ? 2u : records + 1);
        if (!oneMessage) {
            for (size_t i = 0; i + 1 < messages.size(); ++i)
                EXPECT_EQ(std::distance(messages[i].node().begin(), messages[i].node().end()), 1) << i;
        }
        const pugi::xml_node last = messages[messages.size() - 1].node();
        EXPECT_STREQ(last.first_child().name(), "COMPANY");
        EXPECT_EQ(
            std::string(last.select_node("COMPANY/REMOTECMPINFO.LIST/REMOTECMPNAME").node().text().get()),
            company->name());
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, ExportDataForms, ::testing::Bool(),
                         [](const auto &info) { return info.param ? "OneMessage" : "MessagePerObject"; });

TEST(SimUtf16, RepliesGoOutAsUtf16WithAMarkEvenWhenABlockSplitsACharacter)
{
    StringSink out;
    Utf16Sink sink(out);
    const std::string text = "<A>\xE2\x82\xB9 \xF0\x9F\x98\x80</A>"; // ₹ and an emoji beyond the BMP
    // The three bytes of "<A>" and the first of the rupee sign's three go out here, so the sink
    // has to keep that byte until the next block completes the character.
    ASSERT_TRUE(sink.write(text.substr(0, 4)));                      // ends inside the ₹
    ASSERT_TRUE(sink.write(text.substr(4)));
    EXPECT_EQ(out.text, Utf16Sink::encode(text, true));
    // The length is given because the text is full of zero bytes and would otherwise end at the
    // first. It adds up as 2 for the mark, 6 for <A>, 2 for the rupee sign, 2 for the space, 4 for
    // the emoji's surrogate pair and 8 for </A>.
    const std::string expected("\xFF\xFE<\0A\0>\0\xB9\x20 \0\x3D\xD8\x00\xDE<\0/\0A\0>\0", 24);
    EXPECT_EQ(out.text, expected);
}

} // namespace
