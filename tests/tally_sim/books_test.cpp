// The generated books and the replies written from them, without the HTTP layer.

#include "book_reports.h"
#include "company_summary.h"
#include "sim_books.h"
#include "sim_dates.h"
#include "sim_test_support.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <set>

using namespace zuvo::sim;
namespace t = zuvo::test::sim;

namespace {

// Builds the recipe for one generated company. Name, seed and voucher count vary between tests;
// the period is fixed at 24 months from 1 April 2024, so the books close on 31 March 2026 and
// cover two whole April to March years. The literal dates and month counts in the tests below rest
// on these values.
CompanySpec spec(const std::string &name, uint64_t seed, uint32_t vouchers)
{
    CompanySpec s;
    s.name = name;
    s.seed = seed;
    s.vouchers = vouchers;
    s.booksFrom = dayNumber(2024, 4, 1);
    s.months = 24;
    s.forms = SimForms::plain(); // these cases read the ALL- form; forms_test.cpp reads the others
    // Post-dated cheques fall after the 24 months, so a test that needs the full voucher count has
    // to ask beyond 31 March 2026.
    s.postDated = true;
    return s;
}

// Runs one request through the books and returns the whole reply as text. The sink lives only for
// this call, so replies to successive requests do not run together.
std::string ask(const SimBooks &books, const std::string &request)
{
    StringSink sink;
    books.answer(request, sink);
    return sink.text;
}

// Turns a decimal amount into whole paise. Rounding matters because the product can land just
// under the integer: "1.15" times 100 is 114.99999999999999 in a double, and a plain cast would
// give 114. The sign is kept, so "-1500.00" becomes -150000. std::stod throws on empty text, which
// is why callers test report cells for content first.
Paise paise(const std::string &text)
{
    return static_cast<Paise>(std::llround(std::stod(text) * 100));
}

// Every voucher of the books: their 24 months and the cheques post-dated after them.
const t::Window kAllBooks{"20240401", "20260629"};

// Sets up fresh books for each test: one loaded company of 3000 vouchers and a second one that is
// added but not loaded. Since googletest builds a new fixture object per test, a test may alter,
// add or delete vouchers without disturbing the others.
class BooksTest : public ::testing::Test
{
protected:
    BooksTest()
    {
        // The ampersand in the name makes every request and reply that carries it depend on
        // correct XML escaping.
        company = std::make_shared<SampleCompany>(spec("Gupta & Sons", 2, 3000));
        books.add(company);
        // The false keeps this company out of the loaded set. The company list must then show one
        // name, and requests addressed to this company must be refused until setLoaded names it.
        books.add(std::make_shared<SampleCompany>(spec("Sharma Traders", 1, 400)), false);
    }

    // Parses a reply and, when it is malformed, reports its first 400 characters. It uses EXPECT
    // because the ASSERT macros need a function returning void, so a failed parse carries on with
    // whatever was read. Nodes point into the returned document, so the caller must keep that
    // document alive while it uses them.
    pugi::xml_document parse(const std::string &reply)
    {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_string(reply.c_str())) << reply.substr(0, 400);
        return doc;
    }

    // Asks for the vouchers with the full fetch list, by default over all the books. The filter
    // name is sent only along with a formula; without one both go out empty and the window alone
    // selects.
    std::string vouchers(std::optional<t::Window> window = kAllBooks, const std::string &formula = {},
                         const std::string &filter = "GuidBatchFilter")
    {
        return ask(books, t::collectionRequest("VoucherBatch", "Voucher", company->name(), t::voucherFetch(),
                                               window, formula.empty() ? "" : filter, formula));
    }

    // Debits plus credits of the trial balance from the day to the books' end (0 when it balances).
    Paise trialBalanceDifference(const std::string &from = "20240401")
    {
        // Debit and credit cells carry opposite signs, so adding both columns gives zero for
        // balanced books. Blank cells are skipped because paise cannot read empty text.
        const pugi::xml_document tb =
            parse(ask(books, t::reportRequest("Trial Balance", company->name(), {from, "20260331"})));
        Paise trial = 0;
        for (const char *cell : {"//DSPCLDRAMTA", "//DSPCLCRAMTA"})
            for (const auto &n : tb.select_nodes(cell))
                if (*n.node().child_value())
                    trial += paise(n.node().child_value());
        return trial;
    }

    // The same object is held by the books, so a change made through this pointer shows in the
    // next reply. Tests use that to compare replies with the model directly.
    std::shared_ptr<SampleCompany> company;
    SimBooks books;
};

// Generates the company twice from the same recipe and once with seed 3 instead of 2, then
// compares raw reply text. Comparing bytes rather than parsed values also catches changes in order
// or formatting. The name stays the same in all three, so a difference can only come from the
// seed.
TEST_F(BooksTest, SameSeedGivesTheSameBytesAndAnotherSeedOthers)
{
    const std::string name = company->name();
    const std::vector<std::string> requests = {
        t::collectionRequest("AllGroups", "Group", name, {"*"}),
        t::collectionRequest("AllLedgers", "Ledger", name, {"*"}, t::Window{"20240401", "20250331"}),
        t::collectionRequest("AllStockItems", "Stock Item", name, {"*"}),
        t::collectionRequest("AllVouchers", "Voucher", name, t::voucherFetch()),
        t::reportRequest("Trial Balance", name, {"20250401", "20260331"}),
        t::stockSummaryRequest(name, {"20250401", "20250930"}),
    };
    SimBooks twin;
    twin.add(std::make_shared<SampleCompany>(spec(name, 2, 3000)));
    SimBooks other;
    other.add(std::make_shared<SampleCompany>(spec(name, 3, 3000)));
    for (const std::string &request : requests) {
        const std::string reply = ask(books, request);
        // A length floor, so that two equal but nearly empty replies do not pass as a match.
        EXPECT_GT(reply.size(), 200u);
        EXPECT_EQ(reply, ask(twin, request));
        EXPECT_NE(reply, ask(other, request));
    }
}

// Adds up the signed amounts inside each voucher: ledger lines must come to zero, and the batches
// of an inventory line must come to that line's amount. A line without batches passes only if its
// own amount is zero.
TEST_F(BooksTest, EveryVoucherBalancesAndItsBatchesAddUpToTheirLines)
{
    const pugi::xml_document doc = parse(vouchers());
    std::set<std::string> types;
    size_t count = 0;
    for (const auto &v : doc.select_nodes("//VOUCHER")) {
        const pugi::xml_node voucher = v.node();
        ++count;
        types.insert(voucher.child_value("VOUCHERTYPENAME"));
        Paise sum = 0;
        for (pugi::xml_node l : voucher.children("ALLLEDGERENTRIES.LIST"))
            sum += paise(l.child_value("AMOUNT"));
        EXPECT_EQ(sum, 0) << voucher.child_value("GUID");
        for (pugi::xml_node line : voucher.children("ALLINVENTORYENTRIES.LIST")) {
            Paise batches = 0;
            for (pugi::xml_node b : line.children("BATCHALLOCATIONS.LIST"))
                batches += paise(b.child_value("AMOUNT"));
            EXPECT_EQ(batches, paise(line.child_value("AMOUNT"))) << voucher.child_value("GUID");
        }
    }
    // These two counts keep the loop from passing on too little data: all 3000 generated vouchers
    // must be in the reply, and the number of distinct type names must equal the number of voucher
    // types.
    EXPECT_EQ(count, 3000u);
    EXPECT_EQ(types.size(), static_cast<size_t>(VType::Count));
}

// Compares two independent routes to the same figures: rows counted in the parsed export, and the
// summary computed from the company without any XML. A row dropped or repeated by the reply writer
// makes the two differ.
TEST_F(BooksTest, SummaryCountsWhatTheRepliesCarry)
{
    const pugi::xml_document doc = parse(vouchers());
    const Summary s = summarize(*company).vouchers;
    const auto rows = [&](const char *xpath) { return doc.select_nodes(xpath).size(); };
    EXPECT_EQ(rows("//VOUCHER"), s.vouchers);
    EXPECT_EQ(rows("//ALLLEDGERENTRIES.LIST"), s.ledgerLines.rows);
    EXPECT_EQ(rows("//ALLINVENTORYENTRIES.LIST"), s.inventoryLines.rows);
    EXPECT_EQ(rows("//BATCHALLOCATIONS.LIST"), s.batchLines.rows);
    EXPECT_EQ(rows("//BILLALLOCATIONS.LIST"), s.billLines.rows);
    EXPECT_EQ(rows("//BANKALLOCATIONS.LIST"), s.bankLines);
    size_t udfValues = 0;
    // Looks at every element and counts names that begin with "UDF:" but do not end in ".LIST".
    // The list elements are only wrappers around the values, so counting them as well would make
    // the total too high.
    for (const auto &n : doc.select_nodes("//*"))
        if (std::string(n.node().name()).rfind("UDF:", 0) == 0 &&
            !std::string(n.node().name()).ends_with(".LIST"))
            ++udfValues;
    EXPECT_EQ(udfValues, s.udfValues);
    Paise batchSum = 0;
    for (const auto &b : doc.select_nodes("//BATCHALLOCATIONS.LIST"))
        batchSum += paise(b.node().child_value("AMOUNT"));
    EXPECT_EQ(batchSum, s.batchLines.amount);
    // Debits and credits cancel within each voucher, so the signed total over all ledger lines is
    // zero as well.
    EXPECT_EQ(s.ledgerLines.amount, 0);
}

// A round-off ledger is one more ledger under "Indirect Expenses" and nothing else: the same
// vouchers, amounts and trial balance as the company without it.
TEST_F(BooksTest, RoundOffLedgerAddsOneLedgerAndMovesNoFigure)
{
    CompanySpec withLedger = spec("Gupta & Sons", 2, 3000);
    withLedger.roundOffLedger = "Round Off";
    SimBooks other;
    const auto rounded = std::make_shared<SampleCompany>(withLedger);
    other.add(rounded);
    const MasterData &plain = company->masters();
    const MasterData &more = rounded->masters();
    // Must be an ASSERT: if the ledger was not added, back() below would pick an unrelated ledger
    // and the later checks would mislead.
    ASSERT_EQ(more.ledgers.size(), plain.ledgers.size() + 1);
    const LedgerM &added = more.ledgers.back();
    EXPECT_EQ(added.name, "Round Off");
    EXPECT_EQ(more.groups[added.group].name, "Indirect Expenses");
    EXPECT_EQ(added.opening, 0);
    const Summary a = summarize(*company).vouchers;
    const Summary b = summarize(*rounded).vouchers;
    EXPECT_EQ(a.vouchers, b.vouchers);
    EXPECT_EQ(a.ledgerLines.rows, b.ledgerLines.rows);
    EXPECT_EQ(a.inventoryLines.amount, b.inventoryLines.amount);
    const std::string tb = t::reportRequest("Trial Balance", company->name(), {"20240401", "20260331"});
    // The two trial balances must match byte for byte, so a ledger without opening or movement may
    // not leave any trace in the report.
    EXPECT_EQ(ask(books, tb), ask(other, tb));
    const std::string ledgers =
        ask(other, t::collectionRequest("AllLedgers", "Ledger", company->name(), {"*"}));
    EXPECT_NE(ledgers.find("Round Off"), std::string::npos);
}

// Statements of any period balance: the trial balance's debits and credits, the balance sheet's
// sides, and the profit as the sum of the profit and loss account's lines.
TEST_F(BooksTest, StatementsBalanceForEveryPeriod)
{
    const std::vector<t::Window> periods = {{"20240401", "20250331"},
                                            {"20250401", "20260331"},
                                            {"20240401", "20240630"},
                                            {"20250701", "20251231"}};
    for (const t::Window &w : periods) {
        SCOPED_TRACE(w.from + ".." + w.to);
        Paise trial = 0;
        const pugi::xml_document tb =
            parse(ask(books, t::reportRequest("Trial Balance", company->name(), w)));
        for (const char *cell : {"//DSPCLDRAMTA", "//DSPCLCRAMTA"})
            for (const auto &n : tb.select_nodes(cell))
                if (*n.node().child_value())
                    trial += paise(n.node().child_value());
        EXPECT_EQ(trial, 0);
        Paise sides = 0;
        const pugi::xml_document bs =
            parse(ask(books, t::reportRequest("Balance Sheet", company->name(), w)));
        // The two sides of the balance sheet have opposite signs, so one sum over all main amounts
        // must come to zero.
        for (const auto &n : bs.select_nodes("//BSMAINAMT"))
            if (*n.node().child_value())
                sides += paise(n.node().child_value());
        EXPECT_EQ(sides, 0);
        const pugi::xml_document pl =
            parse(ask(books, t::reportRequest("Profit and Loss", company->name(), w)));
        Paise lines = 0, profit = 0;
        std::string last;
        // The reply is a flat run of siblings in which a name element comes before the element
        // with its amount, so the latest name is remembered and applied to the next amount. Names
        // starting with "Nett" go to the profit and the rest to the lines. Lines of 500 and -300,
        // for example, require a nett figure of 200.
        for (pugi::xml_node n = pl.child("ENVELOPE").first_child(); n; n = n.next_sibling()) {
            if (std::string(n.name()) == "DSPACCNAME")
                last = n.child_value("DSPDISPNAME");
            else if (*n.child_value("BSMAINAMT"))
                (last.starts_with("Nett") ? profit : lines) += paise(n.child_value("BSMAINAMT"));
        }
        EXPECT_EQ(lines, profit);
    }
}

// A ledger's closing balance in its master and at each month end is Tally's trial balance of that
// day: an income or expense ledger counts only that day's financial year, whatever window is asked.
TEST_F(BooksTest, LedgerClosingsAreTheTrialBalanceOfTheirDay)
{
    const MasterData &m = company->masters();
    const auto totals = company->totals();
    const BookReports reports(m, *totals);
    const pugi::xml_document ledgers =
        parse(ask(books, t::collectionRequest("AllLedgers", "Ledger", company->name(),
                                              {"NAME", "CLOSINGBALANCE", "LEDGERCLOSINGVALUES.LIST"},
                                              t::Window{"20240401", "20260331"})));
    // Maps a ledger's name back to its position, since the reply identifies ledgers by name while
    // the reports take an index.
    std::map<std::string, int> index;
    for (size_t l = 0; l < m.ledgers.size(); ++l)
        index[m.ledgers[l].name] = static_cast<int>(l);
    const int secondYear = dayNumber(2025, 4, 1);
    size_t revenueWithAFirstYear = 0, closings = 0;
    for (const auto &n : ledgers.select_nodes("//COLLECTION/LEDGER")) {
        const std::string name = n.node().attribute("NAME").value();
        SCOPED_TRACE(name);
        // Stops on an unknown name, because the lookup below would otherwise insert it with index
        // 0 and compare against the wrong ledger.
        ASSERT_TRUE(index.count(name));
        const int ledger = index[name];
        EXPECT_EQ(paise(n.node().child_value("CLOSINGBALANCE")),
                  reports.trialBalance(ledger, m.company.booksTo));
        for (const pugi::xml_node c : n.node().children("LEDGERCLOSINGVALUES.LIST")) {
            const std::optional<int> day = parseRequestDate(c.child_value("DATE"));
            // An entry whose date cannot be parsed holds no closing, so it is neither compared nor
            // counted.
            if (!day)
                continue; // a scaffold
            ++closings;
            EXPECT_EQ(paise(c.child_value("AMOUNT")), reports.trialBalance(ledger, *day))
                << c.child_value("DATE");
        }
        // Counts income and expense ledgers that moved between the books' start and 31 March 2025,
        // the last day of the first year.
        if (isRevenueLedger(m, ledger) &&
            totals->ledgerMovement(ledger, m.company.booksFrom, secondYear - 1) != 0)
            ++revenueWithAFirstYear;
    }
    // One closing per month for each ledger. This also shows that skipping undated entries did not
    // hide a missing month.
    EXPECT_EQ(closings, 24 * m.ledgers.size());
    // The case bites only where an income or expense ledger moved in the first year.
    EXPECT_GT(revenueWithAFirstYear, 0u);
}

// Closing stock per item equals its opening stock plus every move of the vouchers up to the day, and
// the godown rows of the stock summary add up to the item's closing.
TEST_F(BooksTest, StockClosingFollowsTheMoves)
{
    const MasterData &m = company->masters();
    const int day = dayNumber(2025, 9, 30);
    std::map<std::string, Milli> expected;
    for (const ItemM &item : m.items)
        for (const OpeningBatch &b : item.openings)
            expected[item.name] += b.qty;
    // The loop ends at the first voucher dated after the day, which is enough only because voucher
    // indexes run in date order. Without that order, later indexes with earlier dates would be
    // left out.
    for (uint32_t i = 0; i < company->voucherCount() && company->voucherDay(i) <= day; ++i) {
        const Voucher v = company->voucher(i);
        // Some voucher types carry inventory lines without moving stock; counting those would make
        // the expected quantity wrong.
        if (!movesStock(v.type))
            continue;
        for (const InventoryLine &line : v.inventory)
            expected[m.items[line.item].name] += line.inward ? line.qty : -line.qty;
    }
    const pugi::xml_document closing = parse(
        ask(books, t::collectionRequest("StockClosing", "StockItem", company->name(),
                                        {"NAME", "GUID", "CLOSINGBALANCE", "CLOSINGVALUE", "CLOSINGRATE"},
                                        t::Window{"20250401", "20250930"})));
    // Reads a quantity in thousandths and ignores the unit behind the number. The sign is looked
    // for separately because parsing starts at the first digit: "-12.5 Nos" gives 12.5, then
    // 12500, then -12500. Empty text means no stock and gives 0.
    const auto qty = [](std::string text) -> Milli {
        if (text.empty())
            return 0;
        const bool negative = text.find('-') != std::string::npos;
        const size_t start = text.find_first_of("0123456789");
        return static_cast<Milli>(std::llround(std::stod(text.substr(start)) * 1000)) * (negative ? -1 : 1);
    };
    size_t items = 0;
    for (const auto &n : closing.select_nodes("//STOCKITEM")) {
        ++items;
        const std::string name = n.node().attribute("NAME").value();
        // Looking up an item without opening stock or moves creates it with 0. After this loop the
        // map therefore holds each item in the reply, and the godown comparison below covers them
        // too.
        EXPECT_EQ(qty(n.node().child_value("CLOSINGBALANCE")), expected[name]) << name;
    }
    EXPECT_EQ(items, m.items.size());

    std::map<std::string, Milli> godowns;
    std::string item;
    bool underGodown = false;
    const pugi::xml_document summary =
        parse(ask(books, t::stockSummaryRequest(company->name(), {"20250401", "20250930"})));
    // Walks the flat summary as a small state machine. DSPACCNAME starts a new item and clears the
    // flag, and SSBATCHNAME marks that godown rows follow. The stock row directly under the item
    // name is the item's own total; adding it to its godowns would double the figure.
    for (pugi::xml_node n = summary.child("ENVELOPE").first_child(); n; n = n.next_sibling()) {
        const std::string tag = n.name();
        if (tag == "DSPACCNAME") {
            item = n.child_value("DSPDISPNAME");
            underGodown = false;
        } else if (tag == "SSBATCHNAME") {
            underGodown = true;
        } else if (tag == "DSPSTKINFO" && underGodown) {
            std::string text = n.child("DSPSTKCL").child_value("DSPCLQTY");
            godowns[item] += qty(text);
        }
    }
    // An item with no godown row reads as 0 here, so it passes only when its expected closing is 0
    // as well.
    for (const auto &[name, q] : expected)
        EXPECT_EQ(godowns[name], q) << name;
}

// Asks for four scattered vouchers out of order, plus one GUID that belongs to no voucher. The
// reply must hold exactly the four, in the order of the books and not of the formula, and the
// unknown GUID must add neither a row nor an error.
TEST_F(BooksTest, GuidFiltersAnswerOnlyTheGuidsAsked)
{
    std::vector<std::string> asked;
    for (uint32_t i : {2999u, 7u, 1500u, 42u})
        asked.push_back(company->voucherGuid(i));
    const std::string unknown = company->guid() + "-7fffffff";
    std::string formula;
    for (const std::string &g : asked)
        formula += (formula.empty() ? "" : " OR ") + ("$GUID = \"" + g + "\"");
    // Placed last in the chain of OR terms, so a match on an earlier term must not depend on the
    // whole list being known.
    formula += " OR $GUID = \"" + unknown + "\"";

    const pugi::xml_document all = parse(vouchers(kAllBooks, formula));
    std::vector<std::string> got;
    for (const auto &n : all.select_nodes("//VOUCHER"))
        got.push_back(n.node().child_value("GUID"));
    // The vouchers were asked for as 2999, 7, 1500, 42, so ascending order 7, 42, 1500, 2999 is
    // positions 1, 3, 2, 0 of the list.
    EXPECT_EQ(got, (std::vector<std::string>{asked[1], asked[3], asked[2], asked[0]})); // in date order

    // The window still applies: only the early vouchers fall in the first month.
    const pugi::xml_document april = parse(vouchers(t::Window{"20240401", "20240430"}, formula));
    EXPECT_EQ(april.select_nodes("//VOUCHER").size(), 2u);

    const MasterData &m = company->masters();
    // Items are filtered with the $$IsEqual form instead of a plain comparison, so both spellings
    // have to be understood. The result is compared as a set, which leaves the order of items
    // open.
    const std::string items =
        "$$IsEqual:$GUID:\"" + m.items[3].guid + "\" OR $$IsEqual:$GUID:\"" + m.items[0].guid + "\"";
    const pugi::xml_document closing = parse(
        ask(books, t::collectionRequest("StockClosing", "StockItem", company->name(),
                                        {"NAME", "GUID", "CLOSINGBALANCE", "CLOSINGVALUE", "CLOSINGRATE"},
                                        t::Window{"20240401", "20240731"}, "GuidFilter", items)));
    std::set<std::string> guids;
    for (const auto &n : closing.select_nodes("//STOCKITEM"))
        guids.insert(n.node().child_value("GUID"));
    EXPECT_EQ(guids, (std::set<std::string>{m.items[0].guid, m.items[3].guid}));
}

// Fetches the GUIDs month by month, as a client would that splits a large export, and checks that
// the months together give each voucher exactly once.
TEST_F(BooksTest, MonthWindowsSplitTheVouchersExactly)
{
    std::set<std::string> seen;
    size_t total = 0;
    // The day after a month's last day is the first of the next month, so the windows meet without
    // gap or overlap. April 2024 to June 2026 makes 27 windows, three more than the books' own
    // months.
    for (int month = dayNumber(2024, 4, 1); month <= dayNumber(2026, 6, 1); // post-dated cheques too
         month = lastDayOfMonth(month) + 1) {
        const int last = lastDayOfMonth(month);
        const pugi::xml_document doc =
            parse(ask(books, t::collectionRequest("VoucherGUIDs", "Voucher", company->name(), {"GUID"},
                                                  t::Window{yyyymmdd(month), yyyymmdd(last)})));
        for (const auto &n : doc.select_nodes("//VOUCHER")) {
            const std::string guid = n.node().child_value("GUID");
            EXPECT_FALSE(n.node().child("DATE")) << "only the GUID was asked for";
            const auto index = company->voucherIndexOfGuid(guid);
            ASSERT_TRUE(index);
            EXPECT_GE(company->voucherDay(*index), month);
            EXPECT_LE(company->voucherDay(*index), last);
            seen.insert(guid);
            ++total;
        }
    }
    // A total equal to the voucher count means no voucher was missed; as many distinct GUIDs as
    // rows means none came back in two windows.
    EXPECT_EQ(total, company->voucherCount());
    EXPECT_EQ(seen.size(), total);
}

// Alters seven vouchers and checks that a request for higher alteration ids returns just those,
// still balanced. It then compares the updated totals with those of a new company given the same
// alteration.
TEST_F(BooksTest, AlteredVouchersComeBackAloneWithNewNumbersAndBalancedBooks)
{
    // The order matters: totals have to exist before alter runs, otherwise they would first be
    // built from the altered books and their updating would go untested.
    const auto before = summarize(*company); // totals built before the alteration
    const int64_t last = company->lastAlterId();
    const std::vector<uint32_t> altered = company->alter(7, 11);
    ASSERT_EQ(altered.size(), 7u);
    EXPECT_EQ(company->lastAlterId(), last + 7);

    // Each alteration takes one new id, so everything above the old highest id is exactly the set
    // of altered vouchers. No window is sent with this request.
    const std::string formula = "$AlterID > " + std::to_string(last);
    const pugi::xml_document doc =
        parse(ask(books, t::collectionRequest("AllVouchers", "Voucher", company->name(), t::voucherFetch(),
                                              {}, "ModifiedVouchers", formula)));
    std::vector<std::string> got, expected;
    for (const auto &n : doc.select_nodes("//VOUCHER")) {
        got.push_back(n.node().child_value("GUID"));
        EXPECT_GT(std::stoll(n.node().child_value("ALTERID")), last);
        Paise sum = 0;
        for (pugi::xml_node l : n.node().children("ALLLEDGERENTRIES.LIST"))
            sum += paise(l.child_value("AMOUNT"));
        EXPECT_EQ(sum, 0);
    }
    for (uint32_t i : altered)
        expected.push_back(company->voucherGuid(i));
    EXPECT_EQ(got, expected);

    // Totals kept up to date agree with a fresh pass over the altered books.
    SampleCompany fresh(company->spec());
    // Repeats the call with the same arguments, so both companies hold the same altered vouchers
    // while only this one computes its totals from scratch.
    fresh.alter(7, 11);
    const auto after = summarize(*company), recount = summarize(fresh);
    EXPECT_EQ(after.vouchers.ledgerAbsolute, recount.vouchers.ledgerAbsolute);
    // Makes sure the alteration really changed amounts; if it had not, agreement between the two
    // totals would prove nothing.
    EXPECT_NE(after.vouchers.ledgerAbsolute, before.vouchers.ledgerAbsolute);
    EXPECT_EQ(after.vouchers.batchLines.qty, recount.vouchers.batchLines.qty);
    ASSERT_EQ(after.closing.size(), recount.closing.size());
    for (size_t i = 0; i < after.closing.size(); ++i)
        EXPECT_EQ(after.closing[i].godownValue, recount.closing[i].godownValue);
    EXPECT_EQ(trialBalanceDifference("20250401"), 0);
}

// Added vouchers come with new GUIDs and higher ids; deleted ones vanish from every export; the
// totals kept up to date agree with a fresh pass, and the books still balance.
TEST_F(BooksTest, AddedAndDeletedVouchersShowInEveryExportAndTheBooksBalance)
{
    const auto before = summarize(*company); // totals built before the changes
    const uint32_t n = company->voucherCount();
    const int64_t last = company->lastAlterId();
    const std::vector<uint32_t> added = company->add(3, 5);
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(company->lastAlterId(), last + 3);
    const std::vector<uint32_t> deleted = company->remove(4, 6);
    ASSERT_EQ(deleted.size(), 4u);
    // Deletions take alteration ids too: three for the added vouchers and four for the deleted
    // ones make seven. The voucher count goes from 3000 to 3003 and then to 2999.
    EXPECT_EQ(company->lastAlterId(), last + 7);
    EXPECT_EQ(company->voucherCount(), n + 3 - 4);
    std::set<std::string> gone;
    // The index of a deleted voucher still gives its GUID, which lets the test search for it in
    // later replies.
    for (uint32_t i : deleted)
        gone.insert(company->voucherGuid(i));

    // The incremental request finds the added vouchers that survived, with ids above every other.
    const pugi::xml_document fresh =
        parse(ask(books, t::collectionRequest("AllVouchers", "Voucher", company->name(), t::voucherFetch(),
                                              {}, "ModifiedVouchers", "$AlterID > " + std::to_string(last))));
    std::vector<std::string> got, expected;
    for (const auto &v : fresh.select_nodes("//VOUCHER")) {
        got.push_back(v.node().child_value("GUID"));
        // Voucher ids follow the master ids, and the original n vouchers take the first n of them,
        // so an added voucher must lie beyond lastMasterId + n.
        EXPECT_GT(std::stoll(v.node().child_value("MASTERID")), company->masters().lastMasterId + int64_t(n));
        Paise sum = 0;
        for (pugi::xml_node l : v.node().children("ALLLEDGERENTRIES.LIST"))
            sum += paise(l.child_value("AMOUNT"));
        EXPECT_EQ(sum, 0);
    }
    // The deletion may have picked a voucher that was only just added, so those are left out of
    // what the request should return.
    for (uint32_t i : added)
        if (!gone.count(company->voucherGuid(i)))
            expected.push_back(company->voucherGuid(i));
    EXPECT_EQ(got, expected);

    // The GUID list, the whole export and a GUID filter agree on what the books hold.
    std::set<std::string> listed;
    const pugi::xml_document guids = parse(
        ask(books, t::collectionRequest("VoucherGUIDs", "Voucher", company->name(), {"GUID"}, kAllBooks)));
    for (const auto &v : guids.select_nodes("//VOUCHER"))
        listed.insert(v.node().child_value("GUID"));
    EXPECT_EQ(listed.size(), company->voucherCount());
    for (const std::string &g : gone)
        EXPECT_FALSE(listed.count(g)) << g;
    for (const std::string &g : expected)
        EXPECT_TRUE(listed.count(g)) << g;
    EXPECT_EQ(parse(vouchers()).select_nodes("//VOUCHER").size(), company->voucherCount());
    std::string formula;
    for (const std::string &g : gone)
        formula += (formula.empty() ? "" : " OR ") + std::string("$GUID = \"") + g + "\"";
    EXPECT_EQ(parse(vouchers(kAllBooks, formula)).select_nodes("//VOUCHER").size(), 0u);

    // Totals kept up to date agree with a fresh pass over the changed books.
    SampleCompany recount(company->spec());
    // Replays the changes with the same arguments and in the same order, so that the deletion
    // starts from the same books.
    recount.add(3, 5);
    recount.remove(4, 6);
    const auto after = summarize(*company), again = summarize(recount);
    EXPECT_EQ(after.vouchers.vouchers, company->voucherCount());
    EXPECT_EQ(after.vouchers.vouchers, again.vouchers.vouchers);
    EXPECT_EQ(after.vouchers.ledgerAbsolute, again.vouchers.ledgerAbsolute);
    EXPECT_NE(after.vouchers.ledgerAbsolute, before.vouchers.ledgerAbsolute);
    EXPECT_EQ(after.vouchers.inventoryLines.amount, again.vouchers.inventoryLines.amount);
    EXPECT_EQ(after.vouchers.batchLines.qty, again.vouchers.batchLines.qty);
    EXPECT_EQ(after.vouchers.ledgerLines.amount, 0);
    ASSERT_EQ(after.closing.size(), again.closing.size());
    for (size_t i = 0; i < after.closing.size(); ++i)
        EXPECT_EQ(after.closing[i].godownValue, again.closing[i].godownValue);
    EXPECT_EQ(trialBalanceDifference(), 0);

    // Deleting by GUID refuses a GUID that is already gone, and deletes nothing then.
    std::vector<uint32_t> removed;
    // The request is all or nothing. A GUID that may still exist comes before one that is gone, so
    // code that deleted while reading the list could lower the count before it refused.
    EXPECT_FALSE(company->removeGuids({company->voucherGuid(added[0]), *gone.begin()}, removed));
    EXPECT_EQ(company->voucherCount(), n + 3 - 4);
}

// Checks three things about master requests: the alteration filter applies to ledgers, a named
// property list limits what is sent, and "*" brings the nested lists.
TEST_F(BooksTest, MasterRequestsHonourTheAlterationFilterAndTheProperties)
{
    const MasterData &m = company->masters();
    // One below the id of the third ledger from the end, so that the strict comparison still lets
    // that ledger in. With last ids 98, 99 and 100 the cut is 97 and three ledgers return. This
    // relies on ids rising in list order.
    const int64_t cut = m.ledgers[m.ledgers.size() - 3].alterId - 1;
    const pugi::xml_document ledgers =
        parse(ask(books, t::collectionRequest("AllLedgers", "Ledger", company->name(), {"*"},
                                              t::Window{"20240401", "20250331"}, "NewLedgers",
                                              "$AlterID > " + std::to_string(cut))));
    EXPECT_EQ(ledgers.select_nodes("//LEDGER").size(), 3u);

    const pugi::xml_document groups =
        parse(ask(books, t::collectionRequest("StockGroupList", "StockGroup", company->name(),
                                              {"NAME", "GUID", "ALTERID", "PARENT"})));
    const pugi::xml_node first = groups.select_node("//STOCKGROUP").node();
    EXPECT_TRUE(first.child("GUID"));
    // The costing method was not in the list of properties asked for, so it must be absent.
    EXPECT_FALSE(first.child("COSTINGMETHOD"));
    EXPECT_EQ(groups.select_nodes("//STOCKGROUP").size(), m.stockGroups.size());

    const std::string items =
        ask(books, t::collectionRequest("AllStockItems", "Stock Item", company->name(), {"*"}));
    // Checked in the raw text because parsing would replace the character reference with the
    // control character itself.
    EXPECT_NE(items.find("<GSTAPPLICABLE>&#4; Applicable</GSTAPPLICABLE>"), std::string::npos);
    const pugi::xml_document doc = parse(items);
    const pugi::xml_node item = doc.select_node("//STOCKITEM").node();
    for (const char *list :
         {"HSNDETAILS.LIST", "GSTDETAILS.LIST", "MRPDETAILS.LIST", "BATCHALLOCATIONS.LIST"})
        EXPECT_TRUE(item.child(list)) << list;
}

// Reads the flat company list, where each child of the envelope is one field, and then changes
// which companies are loaded and looks at the effect.
TEST_F(BooksTest, CompanyListNamesTheLoadedCompaniesFieldByField)
{
    const std::string request = zuvo::test::readFixture("tally_sim/company_list_request.xml").toStdString();
    pugi::xml_document doc = parse(ask(books, request));
    std::vector<std::string> names;
    size_t fields = 0;
    for (pugi::xml_node n = doc.child("ENVELOPE").first_child(); n; n = n.next_sibling()) {
        ++fields;
        if (std::string(n.name()) == "COMPNAME")
            names.push_back(n.child_value());
    }
    EXPECT_EQ(names, std::vector<std::string>{"Gupta & Sons"});
    // The count covers a single company, so a field that is added, lost or repeated shows up here.
    EXPECT_EQ(fields, 56u);
    EXPECT_STREQ(doc.child("ENVELOPE").child_value("COMPSTARTDATE"), "1-Apr-24");
    EXPECT_STREQ(doc.child("ENVELOPE").child_value("COMPGUID"), company->guid().c_str());

    std::string unknown;
    // The lower-case spelling must still find "Sharma Traders", so names are matched without
    // regard to case. A name that matches no company makes the call fail and is handed back
    // through the second argument.
    ASSERT_TRUE(books.setLoaded({"Gupta & Sons", "sharma traders"}, unknown));
    doc = parse(ask(books, zuvo::test::readFixture("tally_sim/preflight_request.xml").toStdString()));
    EXPECT_EQ(doc.select_nodes("//COMPANY").size(), 2u);
    EXPECT_FALSE(books.setLoaded({"Nobody"}, unknown));
    EXPECT_EQ(unknown, "Nobody");
}

// One request that must be refused, with the piece of raw reply text that shows it. The expected
// text is compared before XML parsing, so it has to contain the escaped forms such as &apos; and
// &gt;.
struct Refusal
{
    const char *name;
    std::string request;
    std::string expected;
};

// Covers refusals at several depths: text that is not XML, an unsupported request type, a company
// that is present but not loaded, an unknown report and a formula that cannot be evaluated. The
// last two must quote the offending text back, escaped.
TEST_F(BooksTest, AnswersWhatItCannotServeAsTallyDoes)
{
    const std::vector<Refusal> cases = {
        {"company not loaded", t::collectionRequest("AllGroups", "Group", "Sharma Traders", {"*"}),
         "<LINEERROR>Could not set &apos;SVCurrentCompany&apos; to &apos;Sharma Traders&apos;</LINEERROR>"},
        {"not xml", "hello", "<RESPONSE>Unknown Request, cannot be processed</RESPONSE>"},
        {"other request", "<ENVELOPE><HEADER><TALLYREQUEST>Execute</TALLYREQUEST></HEADER></ENVELOPE>",
         "<RESPONSE>Unknown Request, cannot be processed</RESPONSE>"},
        {"unknown report", t::reportRequest("Day Book Special", "Gupta & Sons", kAllBooks),
         "<LINEERROR>Could not find Report &apos;Day Book Special&apos;!</LINEERROR>"},
        {"unknown formula",
         t::collectionRequest("X", "Voucher", "Gupta & Sons", {"GUID"}, {}, "F", "$Amount > 5"),
         "<LINEERROR>Could not evaluate the formula &apos;$Amount &gt; 5&apos;</LINEERROR>"},
    };
    // The second ask sits in the failure message and runs only when the check fails.
    for (const Refusal &c : cases)
        EXPECT_NE(ask(books, c.request).find(c.expected), std::string::npos)
            << c.name << ": " << ask(books, c.request);
}

// Writes an import request for one receipt of two lines: Cash on the debit side and the given
// ledger on the credit side. Debits are negative, so a balanced pair is "-1500.00" and "1500.00".
// Names are escaped here and must be passed plain; amounts go in unchanged, which lets a test send
// a pair that does not balance.
std::string importEnvelope(const std::string &company, const std::string &ledger, const std::string &debit,
                           const std::string &credit)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ENVELOPE>\n  <HEADER>\n    <TALLYREQUEST>Import "
           "Data</TALLYREQUEST>\n"
           "  </HEADER>\n  <BODY>\n    <IMPORTDATA>\n      <REQUESTDESC>\n        "
           "<REPORTNAME>Vouchers</REPORTNAME>\n"
           "        <STATICVARIABLES>\n          <SVCURRENTCOMPANY>" +
           t::xmlEscape(company) +
           "</SVCURRENTCOMPANY>\n        </STATICVARIABLES>\n      </REQUESTDESC>\n      <REQUESTDATA>\n"
           "        <TALLYMESSAGE xmlns:UDF=\"TallyUDF\">\n"
           "          <VOUCHER VCHTYPE=\"Receipt\" ACTION=\"Create\" OBJVIEW=\"Accounting Voucher View\">\n"
           "            <DATE>20250405</DATE>\n            <VOUCHERTYPENAME>Receipt</VOUCHERTYPENAME>\n"
           "            <ALLLEDGERENTRIES.LIST>\n              <LEDGERNAME>Cash</LEDGERNAME>\n"
           "              <ISDEEMEDPOSITIVE>Yes</ISDEEMEDPOSITIVE>\n              <AMOUNT>" +
           debit +
           "</AMOUNT>\n            </ALLLEDGERENTRIES.LIST>\n            <ALLLEDGERENTRIES.LIST>\n"
           "              <LEDGERNAME>" +
           t::xmlEscape(ledger) +
           "</LEDGERNAME>\n"
           "              <ISDEEMEDPOSITIVE>No</ISDEEMEDPOSITIVE>\n              <AMOUNT>" +
           credit +
           "</AMOUNT>\n            </ALLLEDGERENTRIES.LIST>\n          </VOUCHER>\n        </TALLYMESSAGE>\n"
           "      </REQUESTDATA>\n    </IMPORTDATA>\n  </BODY>\n</ENVELOPE>\n";
}

// Sends one valid import and three that must be refused, then repeats the valid one. Replies are
// parsed first, so the expected messages are written without escapes. A missing LINEERROR reads as
// empty text, which is what the balanced case expects.
TEST_F(BooksTest, VoucherImportsAreCheckedAndCountedAsTallyDoes)
{
    // The debtors list holds positions in the ledger list, so the name is reached through both.
    const std::string party = company->masters().ledgers[company->masters().debtors[3]].name;
    const struct
    {
        const char *name;
        std::string request;
        std::string created, errors, lineError;
    } cases[] = {
        {"balanced", importEnvelope("Gupta & Sons", party, "-1500.00", "1500.00"), "1", "0", ""},
        {"unknown ledger", importEnvelope("Gupta & Sons", "Nobody & Co", "-1500.00", "1500.00"), "0", "1",
         "Ledger 'Nobody & Co' does not exist!"},
        {"unbalanced", importEnvelope("Gupta & Sons", party, "-1500.00", "1400.00"), "0", "1",
         "Voucher totals do not match! Dr: -10000 paise difference"},
        {"company not loaded", importEnvelope("Sharma Traders", party, "-1.00", "1.00"), "0", "1",
         "Could not set 'SVCurrentCompany' to 'Sharma Traders'"},
    };
    int64_t lastId = 0;
    for (const auto &c : cases) {
        const pugi::xml_document doc = parse(ask(books, c.request));
        const pugi::xml_node reply = doc.child("RESPONSE");
        EXPECT_EQ(reply.child_value("CREATED"), c.created) << c.name;
        EXPECT_EQ(reply.child_value("ERRORS"), c.errors) << c.name;
        EXPECT_EQ(reply.child_value("LINEERROR"), c.lineError) << c.name;
        if (c.created == "1") {
            lastId = std::stoll(reply.child_value("LASTVCHID"));
            EXPECT_GT(lastId, 0);
        }
    }
    // The next id follows directly on the first accepted one although three refusals came between,
    // so a refused import must not use up an id. Sending the same voucher again counts as a new
    // one.
    const pugi::xml_document again = parse(ask(books, cases[0].request));
    EXPECT_EQ(std::stoll(again.child("RESPONSE").child_value("LASTVCHID")), lastId + 1);
    EXPECT_EQ(summarize(*company).vouchers.vouchers, 3002u); // both accepted ones entered the books
}

} // namespace

namespace {

// Books that run up to today start at a 1 April and hold at least the months asked for.
TEST(RecentBooks, StartAtTheFirstAprilBeforeTheMonthsAskedAndEndWithTodaysMonth)
{
    const struct
    {
        int today, booksFrom, months;
    } cases[] = {
        {dayNumber(2026, 12, 16), dayNumber(2024, 4, 1), 33},
        {dayNumber(2026, 3, 15), dayNumber(2024, 4, 1), 24},
        {dayNumber(2026, 4, 1), dayNumber(2024, 4, 1), 25},
        {dayNumber(2027, 3, 31), dayNumber(2025, 4, 1), 24},
        {dayNumber(2025, 1, 1), dayNumber(2022, 4, 1), 34},
    };
    for (const auto &c : cases) {
        const RecentBooks books = recentBooks(c.today, 24);
        // Dates are compared as text so that a failure shows calendar dates instead of day
        // numbers.
        EXPECT_EQ(yyyymmdd(books.booksFrom), yyyymmdd(c.booksFrom)) << yyyymmdd(c.today);
        EXPECT_EQ(books.months, c.months) << yyyymmdd(c.today);
    }
}

} // namespace
