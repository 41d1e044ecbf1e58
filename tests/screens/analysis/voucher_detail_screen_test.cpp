// One voucher in detail over scripted ports: the Debit and Credit cells from the amount, totals
// with and without "debit" and "credit", the header rows, and the failures with their Retry.
#include "screens/analysis/voucher_detail_screen_state.h"
#include "stock_fixture_company.h"
#include "support/qml_harness.h"

#include <QQuickItem>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace {

// The ports read the members below at the time of each call. A test can therefore change header,
// entries or failEntries and load again to see the new reply, with no need to set the ports again.
class VoucherDetailScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VoucherDetailScreenState::Ports ports;
        // Records both guids and replies with a copy, so the member stays whole for the next load.
        // An empty optional stands for a voucher that was not found.
        ports.header = [this](QString g, QString v) -> QCoro::Task<std::optional<Json>> {
            sent = {g, v};
            std::optional<Json> copy = header;
            co_return copy;
        };
        ports.entries = [this](QString, QString) -> QCoro::Task<Json> {
            // Thrown inside a coroutine, the error is kept in the task and comes out where the
            // task is awaited, as a failed request would.
            if (failEntries)
                throw std::runtime_error("Request timed out");
            Json copy = entries;
            co_return copy;
        };
        VoucherDetailScreenState::setPortsForTest(ports);
    }
    // The ports hold this fixture's address, so they must be dropped before it is destroyed. The
    // empty Item first takes the place of any page that might still call them.
    void TearDown() override
    {
        h.load("import QtQuick\nItem {}");
        VoucherDetailScreenState::setPortsForTest(std::nullopt);
    }
    // Used for the first load and for each reload of the same state. It returns void because
    // ASSERT_TRUE needs that.
    void load(VoucherDetailScreenState &s)
    {
        s._loadVoucherDetails();
        ASSERT_TRUE(settleUntil([&] { return !s.loading(); }));
    }
    std::unique_ptr<VoucherDetailScreenState> loaded()
    {
        auto s = std::make_unique<VoucherDetailScreenState>();
        // Both guids are set before the load, since the load sends them to the ports.
        s->setProperty("companyGuid", "G1");
        s->setProperty("voucherGuid", "V-9");
        load(*s);
        return s;
    }

    // The default voucher mixes the forms a reply can take: a number that is not a string, a flag
    // given as 1, an empty reference and a narration with blanks around it.
    std::optional<Json> header = Json{{"voucher_type", "Sales"},
                                      {"voucher_number", 42},
                                      {"date", "20240405"},
                                      {"reference", ""},
                                      {"party_ledger_name", "Sharma & Co"},
                                      {"is_invoice", 1},
                                      {"narration", "  Being goods sold  "}};
    // The sign of the amount picks the side: -500 is a debit and 500 a credit. The debit and
    // credit keys carry the same figures here, so cells and totals agree.
    Json entries =
        Json::array({{{"ledger_name", "Sharma & Co"}, {"amount", -500.0}, {"debit", 500.0}, {"credit", 0}},
                     {{"ledger_name", "Sales"}, {"amount", 500.0}, {"debit", 0}, {"credit", 500.0}}});
    QStringList sent;
    bool failEntries = false;
    QmlHarness h{QmlHarness::Engine::Program};
};

// Flattens the lines to debit, credit, debit, credit, so two lines give four texts.
QStringList cells(const QVariantList &lines)
{
    QStringList out;
    for (const QVariant &l : lines)
        out << l.toMap()["debit"].toString() << l.toMap()["credit"].toString();
    return out;
}

TEST_F(VoucherDetailScreenTest, CellsComeFromTheAmountAndTotalsFromDebitAndCredit)
{
    auto s = loaded();
    EXPECT_EQ(sent, (QStringList{"G1", "V-9"}));
    EXPECT_EQ(cells(s->lines()), (QStringList{"500.00", "-", "-", "500.00"}));
    EXPECT_EQ(s->totalDebit(), "500.00");
    EXPECT_EQ(s->totalCredit(), "500.00");

    // Lines that carry their own figures keep them, even when the amount says otherwise.
    entries = Json::array({{{"ledger_name", "A"}, {"amount", -1.0}, {"debit", 0}, {"credit", 0}},
                           {{"ledger_name", "Zero"}, {"amount", 0}},
                           {{"ledger_name", "None"}}});
    load(*s);
    // The cells go by the amount alone: -1 shows 1.00 under debit although the line's own debit is
    // 0. A zero amount and an absent one both show a dash on each side.
    EXPECT_EQ(cells(s->lines()), (QStringList{"1.00", "-", "-", "-", "-", "-"}));
    // The first line has a debit key, so its 0 is what counts. Without the key its amount would
    // count and the total would be 1.00.
    EXPECT_EQ(s->totalDebit(), "0.00");
    EXPECT_EQ(s->totalCredit(), "0.00");
}

TEST_F(VoucherDetailScreenTest, LinesWithoutDebitAndCreditTotalFromTheAmount)
{
    // With neither key, the amount feeds the totals: -1234567.5 goes to debit and 1234567.5 to
    // credit. The second amount comes as a string and must be read as a number; the zero adds to
    // neither.
    entries = Json::array({{{"ledger_name", "Cash"}, {"amount", -1234567.5}},
                           {{"ledger_name", "Sales"}, {"amount", "1234567.5"}},
                           {{"ledger_name", "Round off"}, {"amount", 0.0}}});
    auto s = loaded();
    EXPECT_EQ(s->totalDebit(), "12,34,567.50");
    EXPECT_EQ(s->totalCredit(), "12,34,567.50");
}

// A header reply and what the state must make of it. An absent key and an empty string lead to the
// same text: empty for reference, party and narration, a dash for date and number.
struct HeaderCase
{
    Json header;
    bool invoice;
    const char *reference, *party, *narration, *date, *number;
};

// Takes the parameter through WithParamInterface because the fixture is already a Test;
// TestWithParam would bring in a second Test base.
class VoucherDetailScreenHeader : public VoucherDetailScreenTest,
                                  public ::testing::WithParamInterface<HeaderCase>
{
};

TEST_P(VoucherDetailScreenHeader, ShowsOnlyTheRowsItHolds)
{
    const HeaderCase &c = GetParam();
    // Replaced before loaded(), so the first load already gets this header.
    header = c.header;
    auto s = loaded();
    EXPECT_EQ(s->isInvoice(), c.invoice);
    EXPECT_EQ(s->reference(), c.reference);
    EXPECT_EQ(s->party(), c.party);
    EXPECT_EQ(s->narration(), c.narration);
    EXPECT_EQ(s->dateText(), c.date);
    EXPECT_EQ(s->voucherNumber(), c.number);
}

// The invoice flag accepts the number 1 and the boolean true, but not the string "1". Blanks
// around a narration are cut, so one made of blanks only ends up empty.
INSTANTIATE_TEST_SUITE_P(
    VoucherDetailScreen, VoucherDetailScreenHeader,
    ::testing::Values(
        HeaderCase{
            {{"is_invoice", 1}, {"date", "20240405"}, {"voucher_number", 42}, {"narration", "  Paid  "}},
            true,
            "",
            "",
            "Paid",
            "05-Apr-2024",
            "42"},
        HeaderCase{{{"is_invoice", true},
                    {"reference", "INV/7"},
                    {"party_ledger_name", "Sharma"},
                    {"voucher_number", "S/1"}},
                   true,
                   "INV/7",
                   "Sharma",
                   "",
                   "-",
                   "S/1"},
        HeaderCase{{{"is_invoice", 0}, {"reference", ""}, {"party_ledger_name", ""}, {"narration", "   "}},
                   false,
                   "",
                   "",
                   "",
                   "-",
                   "-"},
        HeaderCase{{{"is_invoice", false}}, false, "", "", "", "-", "-"},
        HeaderCase{{{"is_invoice", "1"}}, false, "", "", "", "-", "-"}));

// The two requests fail separately: the header stays although the lines did not come, and a later
// load that succeeds clears the error.
TEST_F(VoucherDetailScreenTest, FailedLinesShowTheErrorAndRetryShowsTheVoucher)
{
    failEntries = true;
    auto s = loaded();
    EXPECT_TRUE(s->hasHeader());
    // Only the opening words are fixed, since the rest depends on the failure.
    EXPECT_TRUE(s->error().startsWith("Couldn’t load this. ")) << s->error().toStdString();
    failEntries = false;
    load(*s);
    EXPECT_EQ(s->error(), "");
    EXPECT_EQ(s->lines().size(), 2);
}

// The first load without a header leaves the lines empty, even though the entries port would give
// two. Once a voucher has been shown, a reply without a header keeps both the old header and the
// old lines.
TEST_F(VoucherDetailScreenTest, AMissingHeaderIsNotFoundOnlyAtTheFirstLoad)
{
    header.reset();
    auto s = loaded();
    EXPECT_FALSE(s->hasHeader());
    EXPECT_TRUE(s->lines().isEmpty());
    header = Json{{"voucher_type", "Sales"}};
    load(*s);
    ASSERT_TRUE(s->hasHeader());
    header.reset();
    load(*s);
    EXPECT_TRUE(s->hasHeader());
    EXPECT_EQ(s->voucherType(), "Sales");
    EXPECT_EQ(s->lines().size(), 2);
}

TEST_F(VoucherDetailScreenTest, TheScreenShowsItsStates)
{
    // Loads a fresh page each time, so each state is seen as at a first load. It returns the
    // page's state so that a test can load again on the same page.
    const auto page = [&] {
        QQuickItem *p = h.load("import QtQuick\nimport QtQuick.Controls.Material\nimport Zuvo\n"
                               "VoucherDetailScreen { anchors.fill: parent; companyGuid: 'G1'; "
                               "companyName: 'Acme Traders'; voucherGuid: 'V-9' }");
        EXPECT_NE(p, nullptr);
        resizeScreen(p, 900, 800);
        auto *s = p->property("voucherState").value<VoucherDetailScreenState *>();
        EXPECT_TRUE(settleUntil([&] { return !s->loading(); }));
        h.settle();
        return s;
    };
    page();
    QStringList texts = h.visibleTexts();
    for (const char *t :
         {"Voucher Details", "Acme Traders", "Sales", "Voucher No.", "42", "05-Apr-2024", "Party",
          "Sharma & Co", "Invoice", "Being goods sold", "Ledger Entries", "Total", "GUID: V-9"})
        EXPECT_TRUE(texts.contains(t)) << t;
    // The default reference is empty, so its label must be missing too, not only its value.
    EXPECT_FALSE(texts.contains("Ref."));
    EXPECT_FALSE(texts.contains("— blank —"));

    // What the header lacks has no row; a narration of blanks shows the neutral box.
    header =
        Json{{"voucher_type", "Sales"}, {"party_ledger_name", ""}, {"is_invoice", 0}, {"narration", "   "}};
    page();
    texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains("— blank —"));
    // Unlike the party or the reference, the date keeps its row when the header has none; only the
    // value is gone.
    EXPECT_TRUE(texts.contains("Date"));
    for (const char *t : {"Party", "Ref.", "Invoice", "05-Apr-2024"})
        EXPECT_FALSE(texts.contains(t)) << t;

    failEntries = true;
    // The state is kept here because the retry must run on the page that shows the failure. A new
    // page would only prove a first load.
    auto *s = page();
    texts = h.visibleTexts();
    EXPECT_TRUE(texts.contains("Couldn't load voucher"));
    EXPECT_TRUE(texts.contains("Retry"));
    failEntries = false;
    s->_loadVoucherDetails();
    ASSERT_TRUE(settleUntil([&] { return !s->loading(); }));
    h.settle();
    EXPECT_TRUE(h.visibleTexts().contains("Ledger Entries"));

    // Needs a new page: on the one above, the voucher already shown would stay.
    header.reset();
    page();
    EXPECT_TRUE(h.visibleTexts().contains("Voucher not found"));
}

} // namespace

} // namespace zuvo::test
