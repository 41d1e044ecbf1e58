/*
 * These tests feed small handwritten XML replies to the static parse functions of TallyXmlParser
 * and compare the records that come back. The report, stock summary and company replies are flat:
 * a name cell opens a record, and the cells after it belong to that record until the next name.
 * Most cases therefore hinge on the order of the cells and on what a new name resets. Stock items
 * are nested elements and are read one by one. Broken replies have to throw
 * TallyXmlParseException, while whole replies without records give empty lists. The log capture
 * and the fake clock are installed before the parse whose output they affect.
 */
#include "services/tally/parser/tally_xml_parse_exception.h"
#include "services/tally/parser/tally_xml_parser.h"
#include "support/fake_clock.h"
#include "support/log_capture.h"
#include "utils/log.h"

#include <gtest/gtest.h>

using namespace zuvo;

// A name opens a line and later cells are added to it. The 99 before the first name belongs to no
// line, and the name that starts with character 4 gives none either: its 700 is lost with it and
// does not fall to Sales above it. "2,000.00 Dr" reads as -2000, since the Dr suffix makes the
// amount negative.
TEST(ReportParser, SumsDebitCreditAndPlainCellsPerName)
{
    test::LogCapture logs;
    const QString reply = QStringLiteral(
        "<ENVELOPE><DSPAMTA>99</DSPAMTA>"
        "<DSPACCNAME><DSPDISPNAME> Capital Account </DSPDISPNAME></DSPACCNAME>"
        "<DSPACCINFO><DSPCLDRAMT><DSPCLDRAMTA>-1500.00</DSPCLDRAMTA></DSPCLDRAMT><DSPCLCRAMT><DSPCLCRAMTA></"
        "DSPCLCRAMTA></DSPCLCRAMT></DSPACCINFO>"
        "<DSPACCNAME><DSPDISPNAME>Sales</DSPDISPNAME></DSPACCNAME><BSMAINAMT>2,000.00 Dr</BSMAINAMT>"
        "<DSPACCNAME><DSPDISPNAME>&#4; Hidden</DSPDISPNAME></DSPACCNAME><DSPCLCRAMTA>700</DSPCLCRAMTA>"
        "<DSPACCNAME><DSPDISPNAME>Stock</DSPDISPNAME></DSPACCNAME><BSSUBAMT>100</BSSUBAMT><PLSUBAMT>0</"
        "PLSUBAMT>"
        "<DSPCLCRAMTA>50</DSPCLCRAMTA>"
        "<DSPACCNAME><DSPDISPNAME>Cash</DSPDISPNAME></DSPACCNAME><PLSUBAMT>0</PLSUBAMT>"
        "<DSPACCNAME><DSPDISPNAME>Sales</DSPDISPNAME></DSPACCNAME></ENVELOPE>");
    const std::vector<TallyReportLine> lines =
        TallyXmlParser::parseReport(reply, QStringLiteral("TrialBalance"));
    // Lines keep the order of the reply and are not merged by name, so the second Sales stays a
    // line of its own with zeros. The debit cell -1500.00 appears signed in the amount and as
    // plain 1500 in the debit column.
    const std::vector<TallyReportLine> expected = {
        {"Capital Account", -1500, 1500, 0, false},
        {"Sales", -2000, 0, 0, false},
        {"Stock", 50, 0, 50, false}, // the main column's amount; its sub-column figure is not added
        {"Cash", 0, 0, 0, false},    // a zero sub cell does not make a sub line
        {"Sales", 0, 0, 0, false},
    };
    EXPECT_EQ(lines, expected);
    // The reply holds six names, but the count in the log is that of the lines returned.
    EXPECT_EQ(logs.lines, QStringList{QStringLiteral("TrialBalance parsed 5 lines")});
}

TEST(ReportParser, NamelessRepliesGiveNoLinesAndCutOnesThrow)
{
    test::LogCapture logs;
    // A reply of blanks alone is refused rather than read as an empty report.
    EXPECT_THROW(TallyXmlParser::parseReport(QStringLiteral("  \n"), QStringLiteral("ProfitLoss")),
                 TallyXmlParseException);
    // The message is read here because it has to carry the report name passed as the second
    // argument, which EXPECT_THROW alone would not show.
    try {
        TallyXmlParser::parseReport(QStringLiteral("<ENVELOPE><DSPDISPNAME>x"), QStringLiteral("ProfitLoss"));
        ADD_FAILURE() << "a cut report read as lines";
    } catch (const TallyXmlParseException &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
            QStringLiteral("Malformed Tally XML in the ProfitLoss reply: ")))
            << e.what();
    }
    // Neither refused reply may log a line. The next parse adds exactly one, so logs.lines[0]
    // below belongs to it.
    EXPECT_TRUE(logs.lines.isEmpty());
    EXPECT_TRUE(TallyXmlParser::parseReport(QStringLiteral("<ENVELOPE><DSPCLAMTA>5</DSPCLAMTA></ENVELOPE>"),
                                            QStringLiteral("BalanceSheet"))
                    .empty());
    ASSERT_EQ(logs.lines.size(), 1);
    EXPECT_EQ(logs.lines[0],
              QStringLiteral("BalanceSheet parsed 0 lines — NO lines matched; inspect raw XML above"));
}

// A quantity becomes a row only once its item has a godown heading. Salt's 99 kg comes before one
// and gives no row, and Sugar's 7 kg gives none because a new item forgets the Shop heading of the
// item before it. A heading without SSBATCH yields "Primary Batch".
TEST(GodownClosing, RowsTakeTheLastGodownAndBatchHeadingOfTheirItem)
{
    const QString reply =
        QStringLiteral("<ENVELOPE>"
                       "<DSPACCNAME><DSPDISPNAME> Salt </DSPDISPNAME></DSPACCNAME>"
                       "<DSPSTKINFO><DSPSTKCL><DSPCLQTY>99 kg</DSPCLQTY></DSPSTKCL></DSPSTKINFO>"
                       "<SSBATCHNAME><SSGODOWN>Main Location</SSGODOWN></SSBATCHNAME>"
                       "<DSPSTKINFO><DSPSTKCL><DSPCLQTY>(25 "
                       "Nos)</DSPCLQTY><DSPCLRATE>480.00</DSPCLRATE><DSPCLAMTA>-12,000.00</DSPCLAMTA></"
                       "DSPSTKCL></DSPSTKINFO>"
                       "<SSBATCHNAME><SSGODOWN>Shop</SSGODOWN><SSBATCH>B-12</SSBATCH></SSBATCHNAME>"
                       "<DSPSTKINFO><DSPSTKCL><DSPCLQTY>4 kg</DSPCLQTY></DSPSTKCL></DSPSTKINFO>"
                       "<DSPACCNAME><DSPDISPNAME>Sugar</DSPDISPNAME></DSPACCNAME>"
                       "<DSPSTKINFO><DSPSTKCL><DSPCLQTY>7 kg</DSPCLQTY></DSPSTKCL></DSPSTKINFO>"
                       "</ENVELOPE>");
    const std::vector<GodownStockClosing> rows = TallyXmlParser::parseGodownStockClosing(reply);
    // The quantity in brackets, "(25 Nos)", reads as -25, while the amount changes sign:
    // -12,000.00 becomes 12000. The Shop row has no rate or amount cell, so both are 0.
    const std::vector<GodownStockClosing> expected = {
        {"Salt", "Main Location", "Primary Batch", -25, 480, 12000, ""},
        {"Salt", "Shop", "B-12", 4, 0, 0, ""},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_THROW(TallyXmlParser::parseGodownStockClosing(QStringLiteral("<ENVELOPE><DSPACCNAME>")),
                 TallyXmlParseException);
}

// Closing values change sign, so -4,500.00 becomes 4500. Where the value is missing it is quantity
// times rate: 30 kg at "150/kg" gives 30 * 150 = 4500.
TEST(StockItemClosing, NegatesValuesAndFillsMissingOnesFromRatePerKg)
{
    const QString reply =
        QStringLiteral("<ENVELOPE><STOCKITEM><GUID>i-1</GUID><CLOSINGBALANCE>30 "
                       "kg</CLOSINGBALANCE><CLOSINGVALUE>-4,500.00</CLOSINGVALUE>"
                       "<DATE>20240531</DATE></STOCKITEM>"
                       "<STOCKITEM><GUID>i-2</GUID><CLOSINGBALANCE>30 "
                       "kg</CLOSINGBALANCE><CLOSINGRATE>150/kg</CLOSINGRATE></STOCKITEM>"
                       "<STOCKITEM><CLOSINGBALANCE>&#4;</CLOSINGBALANCE></STOCKITEM></ENVELOPE>");
    const std::vector<StockItemClosingData> items = TallyXmlParser::parseStockItemClosingBalances(reply);
    ASSERT_EQ(items.size(), 3u); // the parser keeps the GUID-less one; the request side drops it
    // The filling works in one direction only: a missing rate stays 0 and is not worked back as
    // 4500 / 30.
    EXPECT_EQ(items[0], (StockItemClosingData{"i-1", 0, 30, 4500, "20240531"}));
    EXPECT_EQ(items[1], (StockItemClosingData{"i-2", 150, 30, 4500, ""}));
    // The balance holds nothing but character 4 and there is no rate, so there is nothing to
    // multiply and the value is 0.
    EXPECT_EQ(items[2].closing_value, 0);
    EXPECT_THROW(TallyXmlParser::parseStockItemClosingBalances(QStringLiteral("<ENVELOPE><STOCKITEM>")),
                 TallyXmlParseException);
}

// COMPNAME opens a group and the cells up to the next COMPNAME fill it. A COMPGUID ahead of the
// first name is ignored, and a repeated cell keeps its first value, as the two e-mails show.
TEST(CompanyList, GroupsFollowEachNameAndDatesReadAnyMonthCase)
{
    // The parser stamps created_at and updated_at from the clock, so the fake one has to be in
    // place before parseCompanies runs.
    test::installFakeClock(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
    const QString reply = QStringLiteral(
        "<ENVELOPE><COMPGUID>ignored</COMPGUID>"
        "<COMPNAME> A&amp;B Traders </COMPNAME><COMPGUID>C2A9B61D-4E7F-4A10-8B2C-0123456789AB</COMPGUID>"
        "<COMPMASTERID>12</COMPMASTERID>"
        "<COMPALTERID>x</COMPALTERID><COMPSTARTDATE>1-Apr-24</COMPSTARTDATE><COMPENDDATE>31-MAR-2025</"
        "COMPENDDATE>"
        "<COMPBOOKSFROM></COMPBOOKSFROM><COMPBOOKSBEGINDATE>01-Foo-2024</COMPBOOKSBEGINDATE>"
        "<COMPGSTDATE>20240401</COMPGSTDATE><COMPEMAIL>a@b.in</COMPEMAIL><COMPEMAIL>second@b.in</COMPEMAIL>"
        "<COMPGSTIN>27AAAAA0000A1Z5</COMPGSTIN><COMPINVENTORY>YES</COMPINVENTORY><COMPENABLEBATCHES>Yes</"
        "COMPENABLEBATCHES>"
        "<COMPDELETED>True</COMPDELETED>"
        "<COMPNAME>No Guid Co</COMPNAME><COMPEMAIL>c@d.in</COMPEMAIL>"
        "<COMPNAME>Third</COMPNAME><COMPGUID>{d3b0c72e-5f80-4b21-9c3d-1234567890bc}</COMPGUID></ENVELOPE>");
    const std::vector<tally::Company> companies = TallyXmlParser::parseCompanies(reply);
    // Three names give two companies, because the group without a COMPGUID is dropped.
    ASSERT_EQ(companies.size(), 2u);
    const tally::Company &c = companies[0];
    EXPECT_EQ(c.company_guid, QStringLiteral("c2a9b61d-4e7f-4a10-8b2c-0123456789ab")); // one spelling
    EXPECT_EQ(c.company_name, QStringLiteral("A&B Traders"));
    EXPECT_EQ(c.master_id, 12);
    // An alter id that is no number, here "x", reads as 0 and does not fail the company.
    EXPECT_EQ(c.alter_id, 0);
    EXPECT_EQ(c.starting_from, QStringLiteral("2024-04-01"));
    EXPECT_EQ(c.ending_at, QStringLiteral("2025-03-31"));
    // An empty element counts as absent, just like the phone number that the reply does not hold
    // at all.
    EXPECT_EQ(c.books_from, std::nullopt);
    EXPECT_EQ(c.books_beginning_from, QStringLiteral("01-Foo-2024"));
    EXPECT_EQ(c.gst_applicable_date, QStringLiteral("20240401"));
    EXPECT_EQ(c.email, QStringLiteral("a@b.in"));
    EXPECT_EQ(c.gsttin, QStringLiteral("27AAAAA0000A1Z5"));
    EXPECT_EQ(c.phone_number, std::nullopt);
    EXPECT_TRUE(c.features.maintain_inventory);
    EXPECT_TRUE(c.features.enable_batches);
    EXPECT_FALSE(c.features.is_deleted); // "True" is not "yes"
    EXPECT_FALSE(c.is_selected);
    EXPECT_EQ(c.created_at, QStringLiteral("2025-06-15T10:00:00.000"));
    EXPECT_EQ(c.updated_at, c.created_at);
    // This is the number of keys in the map, so a key added to or removed from toMap has to be
    // matched here.
    EXPECT_EQ(c.toMap().size(), 59u);
    EXPECT_EQ(companies[1].company_guid, QStringLiteral("d3b0c72e-5f80-4b21-9c3d-1234567890bc"));
    EXPECT_EQ(companies[1].email, std::nullopt); // the values of another group do not leak
    // A whole reply under another root element does not throw. Its only name has no GUID, so the
    // list is empty.
    EXPECT_TRUE(
        TallyXmlParser::parseCompanies(QStringLiteral("<DATA><COMPNAME>x</COMPNAME></DATA>")).empty());
    EXPECT_THROW(TallyXmlParser::parseCompanies(QStringLiteral("<ENVELOPE><COMPNAME>")),
                 TallyXmlParseException);
}

// A company GUID that is no UUID (a suffix, a master's GUID, a script's text) fails the whole list:
// it would name a schema that no row of the company compares to.
TEST(CompanyList, AnUnreadableGuidIsRefusedByName)
{
    for (const char *guid : {"c2a9b61d-4e7f-4a10-8b2c-0123456789ab-fresh", "co-1",
                             "c2a9b61d-4e7f-4a10-8b2c-0123456789ab-00000001"}) {
        // Company A is valid and comes first, so a parser that returned the good companies and
        // skipped B would end in ADD_FAILURE.
        const QString reply =
            QStringLiteral("<ENVELOPE><COMPNAME>A</COMPNAME><COMPGUID>"
                           "d3b0c72e-5f80-4b21-9c3d-1234567890bc</COMPGUID><COMPNAME>B</COMPNAME>"
                           "<COMPGUID>%1</COMPGUID></ENVELOPE>")
                .arg(QString::fromLatin1(guid));
        try {
            TallyXmlParser::parseCompanies(reply);
            ADD_FAILURE() << "read: " << guid;
        } catch (const TallyXmlParseException &e) {
            EXPECT_EQ(e.what(), std::string("Tally sent an unreadable company GUID: ") + guid);
        }
    }
}

// A date is rewritten only when it has day, month and year and the month is a three-letter English
// name in any case. All other text comes back unchanged, so "1-Sept-2024" stays as it is.
// Two-digit years fall in the 2000s: 99 gives 2099, not 1999.
TEST(CompanyList, CompanyDates)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1-Apr-2024", "2024-04-01"},
        {"1-Apr-24", "2024-04-01"},
        {"01-APR-2024", "2024-04-01"},
        {"5-dec-99", "2099-12-05"},
        {"01-Foo-2024", "01-Foo-2024"},
        {"20240401", "20240401"},
        {"", ""},
        {"1-Apr", "1-Apr"},
        {"1-Sept-2024", "1-Sept-2024"},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(TallyXmlParser::companyDate(QString::fromLatin1(text)), QString::fromLatin1(expected))
            << text;
}
