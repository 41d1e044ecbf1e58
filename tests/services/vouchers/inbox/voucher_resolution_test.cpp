// A queued voucher by GUIDs becomes one by names against the company's masters, or one error text
// naming the master that is missing.

#include "services/vouchers/mobile_voucher_inbox_service.h"
#include "support/inbox_fakes.h"
#include "utils/wait_for.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace zuvo;
namespace sample = zuvo::test::inbox;
using Service = MobileVoucherInboxService;

namespace {

// A service whose masters come from the given JSON, or fail when it is null.
Service serviceOver(Json masters)
{
    // Only the masters port is set, so the service is fit for resolving and nothing else. Fetching
    // or writing with it would call an empty port.
    Service::Ports ports;
    // The captured JSON lives in the lambda and not in the coroutine, so the service that holds
    // this port must outlive the task. The company GUID is ignored: any company gets the same
    // masters.
    ports.fetchMasters = [masters](QString) -> QCoro::Task<VoucherMasters> {
        if (masters.is_null())
            throw std::runtime_error("connection refused");
        co_return VoucherMasters::fromJson(masters);
    };
    return Service(ports);
}

// The service is a local that stays alive until waitFor returns, which the masters coroutine
// needs. Both documents can be changed by a test before the call.
Service::Resolved resolve(const Json &payload, Json masters = sample::mastersJson())
{
    Service service = serviceOver(std::move(masters));
    return zuvo::waitFor(service._resolve(sample::row(payload)));
}

// For tests that expect success. An unresolved voucher throws with its error text, so the test log
// shows the reason instead of an empty optional being read.
voucher_writer::SalesVoucherPayload resolved(const Json &payload, Json masters = sample::mastersJson())
{
    const Service::Resolved r = resolve(payload, std::move(masters));
    if (!r.payload)
        throw std::runtime_error("did not resolve: " + r.error.toStdString());
    return *r.payload;
}

// One way to break the sample documents and the exact text it must give. The change receives both
// by reference and may touch either.
struct ErrorCase
{
    const char *name;
    std::function<void(Json &payload, Json &masters)> change;
    const char *error;
};

class ResolutionErrors : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(ResolutionErrors, TheFirstFailingCheckGivesItsText)
{
    Json payload = sample::invoiceJson();
    Json masters = sample::mastersJson();
    // The change works on fresh copies, so the cases cannot affect one another. Setting the
    // masters to null makes the fetch itself throw.
    GetParam().change(payload, masters);
    const Service::Resolved r = resolve(payload, masters);
    EXPECT_FALSE(r.payload.has_value());
    EXPECT_EQ(r.error.toStdString(), GetParam().error);
}

// Each case changes one thing in a sample that otherwise resolves, so the text comes from the
// check it is named after. A missing key and an unknown GUID are separate cases: no sales ledger
// is an error because there are items, while l-gone is one because it cannot be found. s-loose is
// in the masters but lacks a unit, unlike s-gone. The names become part of the test names, so they
// must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    VoucherResolution, ResolutionErrors,
    ::testing::Values(
        ErrorCase{"MastersUnavailable", [](Json &, Json &m) { m = nullptr; },
                  "Company co-1 not found on server. Run a sync."},
        ErrorCase{"CompanyNameEmpty", [](Json &, Json &m) { m["company"]["company_name"] = ""; },
                  "Company name missing on server."},
        ErrorCase{"VoucherTypeUnknown", [](Json &p, Json &) { p["voucher_type_guid"] = "vt-gone"; },
                  "Voucher type vt-gone not found. Re-sync."},
        ErrorCase{"PartyUnknown", [](Json &p, Json &) { p["party_ledger_guid"] = "l-gone"; },
                  "Party ledger l-gone not found."},
        ErrorCase{"SalesLedgerUnknown", [](Json &p, Json &) { p["sales_ledger_guid"] = "l-gone"; },
                  "Sales/Purchase ledger l-gone not found."},
        ErrorCase{"EntryLedgerUnknown", [](Json &p, Json &) { p["entries"][2]["ledger_guid"] = "l-gone"; },
                  "Ledger l-gone not found."},
        // Of two ledgers with one GUID only the first counts, and its name is empty.
        ErrorCase{"FirstOfTwoLedgersCounts",
                  [](Json &p, Json &) { p["entries"][2]["ledger_guid"] = "l-dup"; },
                  "Ledger l-dup not found."},
        ErrorCase{"ItemsWithoutSalesLedger", [](Json &p, Json &) { p.erase("sales_ledger_guid"); },
                  "Invoice has items but no sales/purchase ledger was selected."},
        ErrorCase{"StockItemUnknown", [](Json &p, Json &) { p["items"][0]["stock_item_guid"] = "s-gone"; },
                  "Stock item s-gone not found. Re-sync masters."},
        ErrorCase{"StockItemWithoutUnit",
                  [](Json &p, Json &) { p["items"][0]["stock_item_guid"] = "s-loose"; },
                  "Stock item s-loose has no unit. Re-sync masters."},
        ErrorCase{"GodownUnknown", [](Json &p, Json &) { p["items"][0]["godown_guid"] = "g-gone"; },
                  "Godown g-gone not found. Re-sync masters."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(VoucherResolution, AnInvoiceResolvesToNamesWithItsAmountsRoundedHalfAwayFromZero)
{
    Json p = sample::invoiceJson();
    // The item has no amount, so it must be worked out: 2.5 x 10.25 = 25.625. That value is exact
    // in binary and so a true tie, which goes to 25.63, where rounding half to even would give
    // 25.62.
    p["items"][0] = {
        {"stock_item_guid", "s-widget"}, {"godown_guid", "g-back"}, {"qty", 2.5}, {"rate", 10.25}};
    const auto out = resolved(p);
    EXPECT_EQ(out.companyName, "Sharma Traders");
    EXPECT_EQ(out.companyState, "Maharashtra");
    EXPECT_EQ(out.voucherType, "Sales");
    EXPECT_EQ(out.partyLedgerName, "Asha Stores");
    EXPECT_EQ(out.partyGstin, "27ABCDE1234F1Z5");
    EXPECT_EQ(out.remoteId, "rid-1");
    EXPECT_TRUE(out.isSales);
    ASSERT_EQ(out.items.size(), 1);
    EXPECT_EQ(out.items[0].stockItemName, "Widget");
    // Items carry no ledger of their own in the queued JSON. Each takes the name of the voucher's
    // sales ledger.
    EXPECT_EQ(out.items[0].ledgerName, "Sales Account");
    EXPECT_EQ(out.items[0].godownName, "Back Store");
    EXPECT_EQ(out.items[0].unit, "Nos");
    EXPECT_EQ(out.items[0].hsnCode, "8471");
    EXPECT_DOUBLE_EQ(out.items[0].amount, 25.63);
    ASSERT_EQ(out.ledgerEntries.size(), 4);
    // Only the line on the party's ledger carries the flag, which also decides where the party's
    // bill goes.
    EXPECT_TRUE(out.ledgerEntries[0].isPartyLedger);
    EXPECT_FALSE(out.ledgerEntries[1].isPartyLedger);
}

TEST(VoucherResolution, AnItemWithoutAGodownGoesToTheMainLocation)
{
    // The sample item names no godown. Leaving it out is allowed and gets this default, whereas an
    // unknown godown GUID is an error.
    EXPECT_EQ(resolved(sample::invoiceJson()).items.at(0).godownName, "Main Location");
}

TEST(VoucherResolution, AVoucherWithoutAPartyIsAPurchaseSide)
{
    Json p = sample::invoiceJson();
    // A missing party is accepted and gives an empty name, unlike a party GUID that the masters do
    // not hold.
    p.erase("party_ledger_guid");
    const auto out = resolved(p);
    EXPECT_FALSE(out.isSales);
    EXPECT_EQ(out.partyLedgerName, "");
}

TEST(VoucherResolution, GstTaxLinesAreKnownByName)
{
    // Case and outer spaces do not matter. A bare tax name must stand alone, so "IGST 18%" and
    // "CGST Payable" are refused, while "Input SGST 9%" may carry a rate after its Input prefix.
    const std::pair<const char *, bool> cases[] = {
        {"Output CGST", true},   {"cgst", true},      {"  IGST ", true},       {"Input SGST 9%", true},
        {"CGST Payable", false}, {"IGST 18%", false}, {"Sales Account", false}};
    for (const auto &[name, tax] : cases)
        EXPECT_EQ(Service::_looksLikeGstTaxLedger(QString::fromUtf8(name)), tax) << name;
}

TEST(VoucherResolution, BillAllocationsFollowThePartysBillWiseFlag)
{
    Json p = sample::invoiceJson();
    // The party's line gets both a bill from the form and an allocation of 100 from the phone, so
    // the test can tell which one wins.
    p["party_bill"] = {{"bill_type", "New Ref"}, {"bill_name", "INV-7"}};
    p["entries"][0]["bill_allocations"] =
        Json::parse(R"([{"name":"A","bill_type":"Agst Ref","amount":100.0}])");
    p["entries"][1]["bill_allocations"] =
        Json::parse(R"([{"name":"B","bill_type":"On Account","amount":5.0}])");
    const auto billWise = resolved(p);
    ASSERT_EQ(billWise.ledgerEntries[0].billAllocations.size(), 1);
    EXPECT_EQ(billWise.ledgerEntries[0].billAllocations[0].name, "INV-7");
    EXPECT_EQ(billWise.ledgerEntries[0].billAllocations[0].billType, "New Ref");
    // The bill replaces the phone's allocation and covers the whole line: 1180, not the 100 that
    // was sent for "A".
    EXPECT_DOUBLE_EQ(billWise.ledgerEntries[0].billAllocations[0].amount, 1180.0);
    // Other lines keep what the phone sent.
    ASSERT_EQ(billWise.ledgerEntries[1].billAllocations.size(), 1);
    EXPECT_EQ(billWise.ledgerEntries[1].billAllocations[0].name, "B");

    Json masters = sample::mastersJson();
    // With the flag off the party's line gets no allocations at all: neither the bill INV-7 nor
    // the phone's "A" is kept.
    masters["ledgers"][0]["is_billwise_on"] = 0;
    EXPECT_TRUE(resolved(p, masters).ledgerEntries[0].billAllocations.isEmpty());

    p.erase("party_bill");
    // The default masters are used again here, with the flag on. With no bill to replace it, the
    // phone's allocation stands.
    const auto withoutBill = resolved(p);
    ASSERT_EQ(withoutBill.ledgerEntries[0].billAllocations.size(), 1);
    EXPECT_EQ(withoutBill.ledgerEntries[0].billAllocations[0].name, "A");
}

TEST(VoucherResolution, TheCompanyGstinComesFromTheEwayBeforeTheMasters)
{
    Json p = sample::invoiceJson();
    EXPECT_EQ(resolved(p).companyGstin, "27AAAPS1234C1ZV");
    // The value from the eway wins over the masters and is trimmed before use.
    p["eway"] = {{"company_gstin", " 29EWAYX1234A1Z2 "}};
    EXPECT_EQ(resolved(p).companyGstin, "29EWAYX1234A1Z2");

    // An empty "gsttin" hides the "gstin" behind it.
    p.erase("eway");
    Json masters = sample::mastersJson();
    masters["company"]["gsttin"] = "";
    masters["company"]["gstin"] = "27HIDDEN0000X1Z1";
    EXPECT_EQ(resolved(p, masters).companyGstin, std::nullopt);
}

TEST(VoucherResolution, EwayDetailsAreSentOnlyWhenTheyHoldSomething)
{
    Json p = sample::invoiceJson();
    // An object that is present but empty counts as no details, so the optional stays unset.
    p["eway"] = Json::object();
    EXPECT_FALSE(resolved(p).eway.has_value());

    // The address is split at line breaks, each part is trimmed and blank parts are dropped, so
    // this text gives two lines.
    p["eway"] = {{"consignor_address", "12 Market Road\n\n  Pune  "}, {"distance", "120"}};
    // The eway has no vehicle number of its own, so it is taken from the dispatch details. The
    // same trimmed number also stays in the dispatch part.
    p["dispatch"] = {{"motor_vehicle_no", " MH12AB1234 "}};
    const auto out = resolved(p);
    ASSERT_TRUE(out.eway.has_value());
    EXPECT_EQ(out.eway->consignorAddress, QStringList({"12 Market Road", "Pune"}));
    // The document type and sub type were not sent and are filled with defaults.
    EXPECT_EQ(out.eway->documentType, "Tax Invoice");
    EXPECT_EQ(out.eway->subType, "Supply");
    EXPECT_EQ(out.eway->transportMode, "1 - Road");
    EXPECT_EQ(out.eway->vehicleType, "R - Regular");
    EXPECT_EQ(out.eway->vehicleNumber, "MH12AB1234");
    EXPECT_EQ(out.eway->documentDate, "20240415");
    // A bill number has no default: when none was sent it stays unset.
    EXPECT_EQ(out.eway->ewayBillNumber, std::nullopt);
    ASSERT_TRUE(out.dispatch.has_value());
    EXPECT_EQ(out.dispatch->motorVehicleNo, "MH12AB1234");

    // The address and distance still fill the eway, so it is sent. The transport mode and document
    // date were not sent themselves, and without the dispatch details they are left unset.
    p.erase("dispatch");
    const auto noVehicle = resolved(p);
    EXPECT_EQ(noVehicle.eway->transportMode, std::nullopt);
    EXPECT_EQ(noVehicle.eway->documentDate, std::nullopt);
}

TEST(VoucherResolution, ThePartyDetailsAreTrimmedAndDefaulted)
{
    Json p = sample::invoiceJson();
    // The blank name becomes unset once trimmed, and the address is split into lines as in the
    // eway. No consignee state is given, so it follows the place of supply, Goa.
    p["party"] = {{"buyer_name", "  "}, {"buyer_address", "Shop 4\nMain Road"}, {"place_of_supply", "Goa"}};
    const auto out = resolved(p);
    ASSERT_TRUE(out.party.has_value());
    EXPECT_EQ(out.party->buyerName, std::nullopt);
    EXPECT_EQ(out.party->buyerAddress, QStringList({"Shop 4", "Main Road"}));
    EXPECT_EQ(out.party->consigneeState, "Goa");
    EXPECT_EQ(out.party->placeOfSupply, "Goa");
    // The registration type is not in the request either, yet the result must hold one.
    EXPECT_EQ(out.party->gstRegistrationType, "Regular");
}

TEST(VoucherResolution, MastersOfAnUnexpectedTypeRaise)
{
    Json masters = sample::mastersJson();
    masters["ledgers"][0]["is_billwise_on"] = "yes";
    // The type error reaches the caller. It must not turn into the "not found on server" text that
    // a failed fetch of the masters gives, as a sync hint would mislead here.
    EXPECT_THROW(resolve(sample::invoiceJson(), masters), JsonTypeError);
}

} // namespace
