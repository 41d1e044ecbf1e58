// Every kind of workbook Zuvo writes, read back with openpyxl: amounts stay the numbers given and
// carry the lakh-crore format of two decimals, quantities their own, dates are real dates shown
// dd-Mmm-yyyy, the header row is frozen and printed on every page, the columns fit, and the sheet
// prints one page wide on A4.
#include "rav_oze/pdf/rav_oze_xlsx.h"
#include "screens/analysis/bill_wise_workbook.h"
#include "screens/analysis/ledger_exports.h"
#include "services/exporters/ask_zuvo_export_service.h"
#include "services/exporters/excel_export_service.h"
#include "services/exporters/stock_closing_exporter.h"
#include "services/exporters/voucher_export_service.h"
#include "services/exporters/xlsx_workbook.h"
#include "support/openpyxl_script.h"
#include "utils/json.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// Only the first sheet is read. A cell with no value is left out of cells, so a missing key there
// means an empty cell, even a styled one. openpyxl returns a datetime for a stored number only
// when its format is a date format, so kind 'd' needs the right format as well as the right
// number; a date kept as text comes back as 's'. Dates are printed as yyyy-mm-dd to match
// StyleCase::dates.
const char kStyleReader[] = R"PY(
import datetime, json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        if c.value is None:
            continue
        v = c.value
        kind = 'd' if isinstance(v, datetime.datetime) else 'n' if isinstance(v, (int, float)) else 's'
        cells[c.coordinate] = {'value': v.strftime('%Y-%m-%d') if kind == 'd' else v, 'kind': kind,
                               'format': c.number_format}
widths = {k: d.width for k, d in ws.column_dimensions.items() if d.width}
ps = ws.page_setup
print(json.dumps({'cells': cells, 'widths': widths, 'freeze': ws.freeze_panes,
                  'orientation': ps.orientation, 'paper': ps.paperSize,
                  'fitToWidth': ps.fitToWidth, 'fitToHeight': ps.fitToHeight,
                  'fitToPage': bool(ws.sheet_properties.pageSetUpPr and ws.sheet_properties.pageSetUpPr.fitToPage),
                  'titles': ws.print_title_rows, 'area': ws.print_area}))
)PY";

Json readStyle(const QByteArray &bytes)
{
    return test::runOpenpyxl(bytes, kStyleReader);
}

// A format code may hold two conditions and a fallback, which is just enough for crore, lakh and
// smaller values. The escaped commas are literal characters, so 1102632.11 takes the middle
// section and shows as 11,02,632.11. A negative value meets neither condition and would fall to
// the last section, with its thousands grouping, which is why the cases below expect other codes
// for negatives.
const std::string kLakhs = R"([>=10000000]##\,##\,##\,##0.00;[>=100000]##\,##\,##0.00;##,##0.00)";

// A cell address such as "D6", the full value stored there and the exact text of its format code.
struct NumberCell
{
    const char *at;
    double value;
    std::string format;
};

// build is a function, so a workbook is made inside the test that checks it and not while the
// cases are being listed.
struct StyleCase
{
    const char *name;
    std::function<QByteArray()> build;
    std::vector<NumberCell> numbers;
    std::vector<std::pair<const char *, const char *>> dates; // cell, yyyy-mm-dd
    // The rows below it are expected to scroll: 5 stands for a pane frozen at A6 and the repeated
    // rows $5:$5.
    int headerRow;                                            // 1-based
    bool landscape;
};

// Static because LedgerExportDoc is given its address, so the statement must outlive the lambda
// that builds the workbook. The opening 1000 less the debit of 1102632.11 gives -1101632.11, the
// balance that cells B5 and G8 of the ledger case expect.
const LedgerStatement &ledger()
{
    static const LedgerStatement s(1000, Json::array({Json{{"date", "20250115"},
                                                           {"particulars", "Sales Account"},
                                                           {"voucher_type", "Sales"},
                                                           {"voucher_number", "S/1"},
                                                           {"debit", 1102632.11},
                                                           {"credit", 0}}}));
    return s;
}

// Most amounts are 1102632.11, a value of the lakh band with paise, so a lost decimal or a wrong
// grouping would show. Cell addresses depend on the order of keys and columns in each builder; a
// row added above a header moves every address below it as well as headerRow.
std::vector<StyleCase> styleCases()
{
    return {
        {"answer",
         [] {
             AskZuvoResult result;
             // Amount is named as a value column and is expected with two decimals, while Qty,
             // which is not named, is expected as a quantity: 12.5 has a fraction and so gets
             // three decimals.
             result.ui.valueColumns = {QStringLiteral("Amount")};
             const Json rows = Json::array({Json{{"Party", "Asha Traders"},
                                                 {"Bill Date", "20250115"},
                                                 {"Qty", 12.5},
                                                 {"Amount", 1102632.11},
                                                 {"Due Date", "20250214"},
                                                 {"Count", 3}}});
             RavOzeCtx ctx;
             ctx.companyName = QStringLiteral("Mehta & Sons");
             ctx.referenceYmd = QStringLiteral("20250331");
             return RavOzeXlsx::build({}, ctx, QStringLiteral("20240401"), result, rows,
                                      QStringLiteral("Open bills"), QStringLiteral("20250331"));
         },
         {{"D6", 1102632.11, kLakhs},
          {"C6", 12.5, R"([>=10000000]##\,##\,##\,##0.000;[>=100000]##\,##\,##0.000;##,##0.000)"}},
         {{"B6", "2025-01-15"}, {"E6", "2025-02-14"}},
         5,
         true},
        {"ask zuvo answer",
         [] {
             free_form::AskZuvoUiSpec ui;
             ui.valueColumns = {QStringLiteral("Net Sales")};
             // This date has hyphens where the other cases have eight digits, and it must become a
             // real date too. The amount is negative, so its code is the lakh section alone,
             // without conditions.
             const Json rows = Json::array(
                 {Json{{"Customer", "Asha"}, {"Invoice Date", "2025-01-15"}, {"Net Sales", -1102632.11}}});
             return AskZuvoExportService::buildExcel({}, QStringLiteral("Mehta & Sons"),
                                                     QStringLiteral("sales?"), rows, ui,
                                                     QDateTime(QDate(2025, 3, 31), QTime(10, 0)));
         },
         {{"C7", -1102632.11, R"(##\,##\,##0.00)"}},
         {{"B7", "2025-01-15"}},
         6,
         false},
        {"bill-wise",
         [] {
             // The total above the table in B5, the bill amount in E8 and the outstanding in H8
             // share one figure and one format. The payment count in G8 is whole and shows no
             // decimals.
             bill_wise_workbook::View view;
             view.companyName = QStringLiteral("Mehta & Sons");
             view.billWise = true;
             view.fromYmd = QStringLiteral("20240401");
             view.toYmd = QStringLiteral("20250331");
             view.displayTotal = 1102632.11;
             view.rows = Json::array({Json{{"ledger_name", "Asha Traders"},
                                           {"group_name", "Sundry Debtors"},
                                           {"reference_name", "S/1"},
                                           {"bill_date", "20250115"},
                                           {"total_bill_amount", 1102632.11},
                                           {"total_payment_amount", 0},
                                           {"payment_count", 2},
                                           {"outstanding", 1102632.11}}});
             return bill_wise_workbook::_buildExcelBytes(view);
         },
         {{"B5", 1102632.11, kLakhs},
          {"E8", 1102632.11, kLakhs},
          {"H8", 1102632.11, kLakhs},
          {"G8", 2, R"([>=10000000]##\,##\,##\,##0;[>=100000]##\,##\,##0;##,##0)"}},
         {{"D8", "2025-01-15"}},
         7,
         true},
        {"ledger statement",
         [] {
             // Positive balances are credits. The opening 1000 carries the three bands, each
             // ending in Cr. A negative balance gets a code of two sections, the second of which
             // applies to negatives and drops the minus sign: -1101632.11 shows as 11,01,632.11
             // Dr.
             LedgerExportDoc doc{QStringLiteral("Mehta & Sons"), QStringLiteral("Asha Traders"),
                                 QStringLiteral("20240401"), QStringLiteral("20250331"), &ledger()};
             return ledger_exports::_buildExcelBytes(doc);
         },
         {{"B4", 1000, R"([>=10000000]##\,##\,##\,##0.00" Cr";[>=100000]##\,##\,##0.00" Cr";##,##0.00" Cr")"},
          {"B5", -1101632.11, R"(##\,##\,##0.00" Cr";##\,##\,##0.00" Dr")"},
          {"E8", 1102632.11, kLakhs},
          {"G8", -1101632.11, R"(##\,##\,##0.00" Cr";##\,##\,##0.00" Dr")"}},
         {{"A8", "2025-01-15"}},
         7,
         true},
        {"voucher list",
         [] {
             // Two rows, so that both signs meet in one column: the first amount has the code with
             // conditions, while -500 is below a lakh in size and gets the plain two-decimal code.
             const Json rows = Json::array({Json{{"voucher_number", "S/1"},
                                                 {"party_names", "Asha"},
                                                 {"date", "20250115"},
                                                 {"amount", 1102632.11}},
                                            Json{{"voucher_number", "S/2"},
                                                 {"party_names", "Bina"},
                                                 {"date", "20250116"},
                                                 {"amount", -500}}});
             return VoucherExportService::buildExcel(
                 QStringLiteral("Mehta & Sons"), QStringLiteral("20240401"), rows, QStringLiteral("Sales"),
                 QStringLiteral("20250331"), QStringLiteral("Total"));
         },
         {{"D8", 1102632.11, kLakhs}, {"D9", -500, "##,##0.00"}},
         {{"C8", "2025-01-15"}, {"C9", "2025-01-16"}},
         7,
         false},
        {"closing stock",
         [] {
             // The whole quantity 2450 is expected without decimals. D5 is the item's value and D6
             // the total passed as the last argument, just under the only row.
             return StockClosingExporter::buildExcel(
                 QStringLiteral("As on 31-Mar-2025"), QStringLiteral("Mehta & Sons"),
                 {{QStringLiteral("Ghee 1L"), 2450, 450.04, 1102632.11}}, 1102632.11);
         },
         {{"B5", 2450, R"([>=10000000]##\,##\,##\,##0;[>=100000]##\,##\,##0;##,##0)"},
          {"C5", 450.04, kLakhs},
          {"D5", 1102632.11, kLakhs},
          {"D6", 1102632.11, kLakhs}},
         {},
         4,
         false},
        {"stock items",
         [] {
             // The quantity 12.25 has a fraction, so three decimals are expected. The rate of
             // 450.5 still carries all three bands, since the spreadsheet picks the band of a
             // positive amount.
             const Json rows = Json::array({Json{{"name", "Ghee 1L"},
                                                 {"stock_group", "Dairy"},
                                                 {"quantity", 12.25},
                                                 {"rate", 450.5},
                                                 {"closing_value", 1102632.11}}});
             return ExcelExportService::stockItemsWorkbook(QStringLiteral("Mehta & Sons"), rows);
         },
         {{"C4", 12.25, R"([>=10000000]##\,##\,##\,##0.000;[>=100000]##\,##\,##0.000;##,##0.000)"},
          {"D4", 450.5, kLakhs},
          {"E4", 1102632.11, kLakhs}},
         {},
         3,
         false},
    };
}

class WorkbookHouseStyle : public ::testing::TestWithParam<StyleCase>
{
};

// Builds the workbook once, reads it back as JSON and checks cells first, then the page setup,
// then the column widths.
TEST_P(WorkbookHouseStyle, KeepsEveryValueAndShowsItAsAnAccountsOfficeDoes)
{
    const StyleCase &c = GetParam();
    const Json book = readStyle(c.build());
    const Json &cells = book["cells"];
    for (const NumberCell &n : c.numbers) {
        SCOPED_TRACE(n.at);
        // Asserted before the lookups, because indexing a const JSON object by an absent key is
        // undefined behaviour; the dump shows which cells were written instead.
        ASSERT_TRUE(cells.contains(n.at)) << cells.dump();
        // Kind 'n' rules out a figure stored as text, which would look right on the sheet but
        // could not be summed.
        EXPECT_EQ(cells[n.at]["kind"], "n");
        EXPECT_DOUBLE_EQ(cells[n.at]["value"].get<double>(), n.value) << "the format only shows the value";
        EXPECT_EQ(cells[n.at]["format"], n.format);
    }
    for (const auto &[at, ymd] : c.dates) {
        SCOPED_TRACE(at);
        ASSERT_TRUE(cells.contains(at)) << cells.dump();
        EXPECT_EQ(cells[at]["kind"], "d");
        EXPECT_EQ(cells[at]["value"], ymd);
        EXPECT_EQ(cells[at]["format"], "dd-mmm-yyyy");
    }
    // A frozen pane is named by the first cell that still scrolls, so the cell under the header in
    // column A freezes the rows above it and no column.
    const std::string below = "A" + std::to_string(c.headerRow + 1);
    EXPECT_EQ(book["freeze"], below) << "the header row stays in view";
    const std::string header = std::to_string(c.headerRow);
    EXPECT_EQ(book["titles"], "$" + header + ":$" + header) << "and is printed atop every page";
    EXPECT_TRUE(book["fitToPage"].get<bool>());
    EXPECT_TRUE(book["fitToWidth"].is_null() || book["fitToWidth"] == 1) << "one page wide (absent means 1)";
    // Zero means as many pages down as the rows need. It has to be written out, since an absent
    // value means 1 and would squeeze the whole sheet onto one page.
    EXPECT_EQ(book["fitToHeight"], 0);
    EXPECT_EQ(book["paper"], 9) << "A4";
    EXPECT_EQ(book["orientation"], c.landscape ? "landscape" : "portrait");
    // One range is expected, and only its start is compared, as the last cell differs from kind to
    // kind.
    ASSERT_TRUE(book["area"].is_array() && book["area"].size() == 1) << book["area"].dump();
    EXPECT_EQ(book["area"][0].get<std::string>().rfind("$A$1:", 0), 0u) << "the whole sheet prints";
    // Every column of the table is wide enough for its header.
    for (const auto &[at, cell] : cells.items()) {
        // Splits an address at its first digit: "AB12" gives row "12" and, below, column "AB".
        // Comparing the whole row text keeps row 15 from passing for row 5.
        const std::string row = at.substr(at.find_first_of("0123456789"));
        if (row != header)
            continue;
        const std::string column = at.substr(0, at.size() - row.size());
        ASSERT_TRUE(book["widths"].contains(column)) << column;
        // The size counts UTF-8 bytes while the width counts characters, so a header outside ASCII
        // only makes the check stricter. Header cells must hold text, or get<std::string> throws.
        EXPECT_GE(book["widths"][column].get<double>(), double(cell["value"].get<std::string>().size()))
            << at;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorkbookHouseStyle, ::testing::ValuesIn(styleCases()), [](const auto &info) {
    // GoogleTest accepts only letters, digits and underscores in these names, so "bill-wise"
    // becomes "billwise". Names must stay unique after this.
    std::string name;
    for (const char ch : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(ch)))
            name += ch;
    return name;
});

struct FormatCase
{
    XlsxNumbers kind;
    double value;
    std::string code;
};

// The band of a negative value is picked when it is written; the spreadsheet picks it otherwise.
TEST(WorkbookNumberFormats, EachKindAndSignHasItsCode)
{
    // Zero counts as positive and gets the code with conditions. Negatives cover the three bands
    // by size: -12.5, -1102632.11 and -123456789, the last shown as -12,34,56,789.00. Quantities
    // take no decimals when whole and three otherwise.
    const std::vector<FormatCase> cases = {
        {XlsxNumbers::amount, 0, kLakhs},
        {XlsxNumbers::amount, 1102632.11, kLakhs},
        {XlsxNumbers::amount, -12.5, "##,##0.00"},
        {XlsxNumbers::amount, -1102632.11, R"(##\,##\,##0.00)"},
        {XlsxNumbers::amount, -123456789, R"(##\,##\,##\,##0.00)"},
        {XlsxNumbers::balance, -600, R"(##,##0.00" Cr";##,##0.00" Dr")"},
        {XlsxNumbers::quantity, 12, R"([>=10000000]##\,##\,##\,##0;[>=100000]##\,##\,##0;##,##0)"},
        {XlsxNumbers::quantity, -2.5, "##,##0.000"},
        {XlsxNumbers::count, 7, R"([>=10000000]##\,##\,##\,##0;[>=100000]##\,##\,##0;##,##0)"},
        {XlsxNumbers::general, 7, "General"},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(XlsxWorkbook::formatCode(c.kind, c.value).toStdString(), c.code) << c.value;
}

// Eight digits and the hyphenated form are both read. "2025-01" names no day, and "20250231" has
// the right shape but no such day exists, so both give an invalid QDate.
TEST(WorkbookDates, OnlyATextThatReadsAsADayIsADate)
{
    EXPECT_EQ(XlsxWorkbook::dateOf(QStringLiteral("20250115")), QDate(2025, 1, 15));
    EXPECT_EQ(XlsxWorkbook::dateOf(QStringLiteral("2025-01-15")), QDate(2025, 1, 15));
    EXPECT_FALSE(XlsxWorkbook::dateOf(QStringLiteral("2025-01")).isValid());
    EXPECT_FALSE(XlsxWorkbook::dateOf(QStringLiteral("20250231")).isValid());
    EXPECT_FALSE(XlsxWorkbook::dateOf(QStringLiteral("Opening")).isValid());
}

} // namespace
