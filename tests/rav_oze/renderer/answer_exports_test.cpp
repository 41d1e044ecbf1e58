// The answer's workbook and PDF, read back as a user's tools read them: the workbook unzipped and
// its sheet XML read, the PDF through pdftotext and pdfinfo.
#include "rav_oze/pdf/rav_oze_pdf.h"
#include "rav_oze/pdf/rav_oze_xlsx.h"
#include "support/pdf_pages.h"
#include "utils/wait_for.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>

namespace zuvo::test {

namespace answer_exports_test {

// One worksheet cell as the file holds it.
struct SheetCell
{
    // A shared-string cell holds the looked-up string here; any other cell holds its v element as
    // the file spells it, so a test can check a number's exact digits.
    QString text;
    // True when the cell names no type and has a value. Digits stored as a string, such as "12"
    // under Invoices, leave it false.
    bool number = false;
    bool bold = false;
    QString fill; // "FFEEF1F5"
};

// Holds the cells of sheet1.xml, keyed by reference such as "B6"; no other worksheet is read. It
// needs the unzip command on the machine that runs the tests.
class Workbook
{
public:
    // The file is closed before load() because unzip is a separate process and sees just what has
    // reached the disk.
    explicit Workbook(const QByteArray &bytes)
    {
        QFile file(m_dir.filePath("book.xlsx"));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        file.close();
        load();
    }
    const std::map<QString, SheetCell> &cells() const { return m_cells; }
    // A cell the sheet lacks comes back as a blank SheetCell, which looks the same as an empty
    // cell. Tests that mean "not written" ask cells().count() instead.
    SheetCell at(const QString &ref) const
    {
        auto it = m_cells.find(ref);
        return it == m_cells.end() ? SheetCell{} : it->second;
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto &[ref, c] : m_cells)
            out << c.text;
        return out;
    }

private:
    // Prints one entry of the archive to standard output. An entry that does not exist gives empty
    // bytes rather than an error, so the caller has to check what it parsed. The wait ends after
    // 30 seconds.
    QByteArray part(const QString &name) const
    {
        QProcess unzip;
        unzip.start("unzip", {"-p", m_dir.filePath("book.xlsx"), name});
        unzip.waitForFinished(30000);
        return unzip.readAllStandardOutput();
    }
    // Kept apart from the constructor because ASSERT_TRUE returns from its function, which must be
    // void. If the sheet does not parse, the test is marked failed and m_cells stays empty. The
    // other two parts are not asserted: without styles the cells read as plain, and without shared
    // strings the first cell that refers to one throws from at().
    void load()
    {
        pugi::xml_document strings, styles, sheet;
        const QByteArray s = part("xl/sharedStrings.xml"), st = part("xl/styles.xml"),
                         sh = part("xl/worksheets/sheet1.xml");
        strings.load_buffer(s.constData(), size_t(s.size()));
        styles.load_buffer(st.constData(), size_t(st.size()));
        ASSERT_TRUE(sheet.load_buffer(sh.constData(), size_t(sh.size())));
        std::vector<QString> shared;
        // Takes the t element directly under si, so a string split into formatted runs would read
        // as empty. It is still pushed, which keeps later indexes in step.
        for (pugi::xml_node si : strings.child("sst").children("si"))
            shared.push_back(QString::fromUtf8(si.child("t").text().get()));
        std::vector<bool> boldFonts;
        // The mere presence of a b element counts as bold. Each font adds one entry, so the
        // position matches the fontId that the formats use.
        for (pugi::xml_node f : styles.child("styleSheet").child("fonts").children("font"))
            boldFonts.push_back(bool(f.child("b")));
        std::vector<QString> fills;
        // A fill without an rgb colour adds an empty string, again to keep positions equal to
        // fillId.
        for (pugi::xml_node f : styles.child("styleSheet").child("fills").children("fill"))
            fills.push_back(
                QString::fromUtf8(f.child("patternFill").child("fgColor").attribute("rgb").value()));
        // Font index and fill index of each cell format, in file order; a cell's s attribute is a
        // position in this list.
        std::vector<std::pair<int, int>> xfs;
        for (pugi::xml_node x : styles.child("styleSheet").child("cellXfs").children("xf"))
            xfs.emplace_back(x.attribute("fontId").as_int(), x.attribute("fillId").as_int());
        for (pugi::xml_node row : sheet.child("worksheet").child("sheetData").children("row"))
            for (pugi::xml_node c : row.children("c")) {
                SheetCell cell;
                const QString type = QString::fromUtf8(c.attribute("t").value());
                const QString v = QString::fromUtf8(c.child("v").text().get());
                // A missing t attribute means a number in the sheet format, but a cell that
                // carries formatting alone has no type either, hence the check on the value.
                cell.number = type.isEmpty() && !v.isEmpty();
                // For type "s" the value is an index, not text: "3" means the fourth shared
                // string. An index past the list throws and so ends the test.
                cell.text = type == "s" ? shared.at(size_t(v.toInt())) : v;
                const int xf = c.attribute("s").as_int();
                // Format 0 is the default and is left as not bold with no fill. An index past the
                // list is treated the same way.
                if (xf > 0 && size_t(xf) < xfs.size()) {
                    cell.bold = boldFonts.at(size_t(xfs[size_t(xf)].first));
                    cell.fill = fills.at(size_t(xfs[size_t(xf)].second));
                }
                m_cells[QString::fromUtf8(c.attribute("r").value())] = cell;
            }
    }

    // Removes the folder and book.xlsx when the Workbook goes. The cells stay readable until then
    // without the file, since load() has copied them out.
    QTemporaryDir m_dir;
    // Sorted by reference as text, so "A10" comes before "A5"; do not rely on it for sheet order.
    std::map<QString, SheetCell> m_cells;
};

// The last two dates differ by a day on purpose of the checks: "14-Dec-2024" must come from one
// and "books synced till 13-Dec-2024" from the other, so a swap shows up.
RavOzeCtx ctx()
{
    return RavOzeCtx{"co-1", "Navrang Traders", "20240401", "20241214", "20241213"};
}

// Sales Value holds JSON numbers while Invoices holds digits in strings, so one fixture covers
// both cell kinds. The voucher_guid and View keys must not reach the sheet. The last row adds up
// the two above it: 12 + 101200.5 = 101212.5 and 12 + 3 = 15.
Json salesRows()
{
    return Json::array({{{"Customer", "Rao Distributors"},
                         {"Sales Value", 12},
                         {"Invoices", "12"},
                         {"voucher_guid", "v-1"},
                         {"View", "x"}},
                        {{"Customer", "Shah & Co"},
                         {"Sales Value", 101200.5},
                         {"Invoices", "3"},
                         {"voucher_guid", "v-2"},
                         {"View", "x"}},
                        {{"Customer", "TOTAL"},
                         {"Sales Value", 101212.5},
                         {"Invoices", "15"},
                         {"voucher_guid", ""},
                         {"View", "x"}}});
}

// Pins the layout by cell reference: titles in rows 1 to 3, headers in row 5, the three data rows
// in 6 to 8 and the note in row 10. Adding a title line or a gap moves all the later references.
TEST(AnswerWorkbookTest, TitleRowsHeadersNumbersAndNotes)
{
    ComposedAnswer answer;
    answer.notes = {"Invoice value includes GST."};
    AskZuvoResult result;
    result.ui.basis = "Invoice value · incl. GST";
    const Workbook book(RavOzeXlsx::build(answer, ctx(), "20240401", result, salesRows(),
                                          "Top customers by sales", "20241214"));
    EXPECT_EQ(book.at("A1").text, "Top customers by sales");
    EXPECT_TRUE(book.at("A1").bold);
    EXPECT_EQ(book.at("A2").text, "Navrang Traders");
    EXPECT_EQ(book.at("A3").text,
              "01-Apr-2024 to 14-Dec-2024 (FY 2024-25, to date) · Invoice value · incl. GST · "
              "books synced till 13-Dec-2024");
    for (const char *ref : {"A5", "B5", "C5"}) {
        EXPECT_TRUE(book.at(ref).bold) << ref;
        EXPECT_EQ(book.at(ref).fill, "FFEEF1F5") << ref;
    }
    EXPECT_EQ(book.at("A5").text, "Customer");
    EXPECT_EQ(book.at("C5").text, "Invoices");
    EXPECT_TRUE(book.at("B6").number);
    // Compared as a number because "12" and "12.0" would both be right in the file.
    EXPECT_EQ(book.at("B6").text.toDouble(), 12.0);
    // A string of digits stays text in the workbook; it is not turned into a number on the way.
    EXPECT_FALSE(book.at("C6").number);
    EXPECT_EQ(book.at("C6").text, "12");
    EXPECT_EQ(book.at("A10").text, "Invoice value includes GST.");
    // Five keys go in and three columns come out, so D5 is where the first hidden key would show
    // if it slipped through.
    EXPECT_FALSE(book.cells().count("D5"));
    for (const QString &text : book.texts()) {
        EXPECT_NE(text, "voucher_guid");
        EXPECT_NE(text, "View");
        EXPECT_NE(text, "v-1");
    }
}

// Amounts reach the workbook as the paisa they show: a value summed in floating point carries no
// residue into the cell, a quantity keeps what it holds.
TEST(AnswerWorkbookTest, AmountsAreWrittenToThePaisa)
{
    const Json rows =
        Json::array({{{"Item", "Basmati Rice"}, {"Closing Value", 3187101.82472521}, {"Qty", 12.5}},
                     {{"Item", "Toor Dal"}, {"Closing Value", 320829.8200000002}, {"Qty", 3.0}}});
    const Workbook book(RavOzeXlsx::build({}, ctx(), "20240401", {}, rows, "Closing stock", "20241214"));
    // Compared as text, since comparing doubles with a tolerance would hide the residue this test
    // looks for: 320829.8200000002 must be stored as 320829.82.
    EXPECT_EQ(book.at("B6").text, "3187101.82");
    EXPECT_EQ(book.at("B7").text, "320829.82");
    EXPECT_EQ(book.at("C6").text.toDouble(), 12.5);
}

// The rows exist but have no visible column, so neither a header nor a data cell may be written.
// The check uses count() because at() would return a blank cell either way.
TEST(AnswerWorkbookTest, OnlyHiddenColumnsLeaveTitleRowsAndEmptyRows)
{
    const Json rows = Json::array({{{"voucher_guid", "v-1"}}, {{"voucher_guid", "v-2"}}});
    const Workbook book(RavOzeXlsx::build({}, ctx(), "20240401", {}, rows, "Vouchers", "20241214"));
    EXPECT_EQ(book.at("A1").text, "Vouchers");
    EXPECT_FALSE(book.cells().count("A5"));
    EXPECT_FALSE(book.cells().count("A6"));
}

// The working paper's page shape and texts.
struct PaperCase
{
    // Becomes the end of the test's name, so it must be unique in the suite and made of letters,
    // digits or underscores.
    const char *name;
    // Visible columns, Party included; the voucher_guid that wideRows() adds is not counted.
    int columns;
    int rows;
    bool landscape;
};

// Carries no state of its own. TEST_P and INSTANTIATE_TEST_SUITE_P both refer to it by name, so a
// rename has to reach all three places.
class AnswerPdfPages : public ::testing::TestWithParam<PaperCase>
{
};

// Makes Party plus columns - 1 amounts, each different by row and column. With 3 columns, the
// second row is "Party 2", 1000.5 * 2 * 1 = 2001 and 1000.5 * 2 * 2 = 4002. The hidden
// voucher_guid comes on top and must not push a six-column table to landscape.
Json wideRows(int columns, int rows)
{
    Json out = Json::array();
    for (int r = 0; r < rows; ++r) {
        Json row = Json::object();
        row["Party"] = "Party " + std::to_string(r + 1);
        for (int c = 1; c < columns; ++c)
            row["Amount " + std::to_string(c)] = 1000.5 * (r + 1) * c;
        row["voucher_guid"] = "v";
        out.push_back(row);
    }
    return out;
}

// Waits for the build to finish and returns the document. An exception from the build comes out of
// this call, which the test on a bad bill age relies on. The dates are fixed, so file names and
// messages end in 14-Dec-2024.
RavOzePdfDoc pdfFor(const ComposedAnswer &answer, const AskZuvoDecoded &decoded, const Json &rows,
                    const QString &title = "Dues by party")
{
    AskZuvoResult result;
    return zuvo::waitFor(
        RavOzePdf::buildFor(answer, ctx(), decoded, "20240401", result, rows, title, "20241214"));
}

// Six columns must stay portrait and seven must turn the page, so the two cases sit on either side
// of the switch. The 140-row case checks that length alone does not turn it.
TEST_P(AnswerPdfPages, PortraitUpToSixColumns)
{
    const PaperCase &c = GetParam();
    const RavOzePdfDoc doc = pdfFor({}, {}, wideRows(c.columns, c.rows));
    const QSizeF size = pdfPageSize(doc.bytes);
    ASSERT_FALSE(size.isEmpty());
    EXPECT_EQ(size.width() > size.height(), c.landscape) << size.width() << " x " << size.height();
    const QStringList pages = pdfPages(doc.bytes);
    ASSERT_FALSE(pages.isEmpty());
    // The total is taken from the pages actually read back, so a footer that counts wrongly fails
    // whatever the length.
    EXPECT_TRUE(pages.last().contains("Page " + QString::number(pages.size()) + " of " +
                                      QString::number(pages.size())));
    // Searched over all the pages joined, because the page on which the count line falls depends
    // on the number of rows.
    EXPECT_TRUE(pages.join("\n").contains(QString::number(c.rows) + " rows · export carries the full list"));
    EXPECT_TRUE(pages.front().contains(
        "Internal working paper · from the Tally books · books synced till 13-Dec-2024"));
    if (c.rows > 0)
        EXPECT_TRUE(pages.join("\n").contains("Party " + QString::number(c.rows))) << "every row prints";
}

// The last argument names each case after its name field instead of a bare index, so a failure
// reads as "six" or "long".
INSTANTIATE_TEST_SUITE_P(AnswerPdfTest, AnswerPdfPages,
                         ::testing::Values(PaperCase{"six", 6, 3, false}, PaperCase{"seven", 7, 3, true},
                                           PaperCase{"long", 4, 140, false}),
                         [](const ::testing::TestParamInfo<PaperCase> &info) {
                             return std::string(info.param.name);
                         });

// Whatever the length of the list above it, "What this means" starts a page with its first line
// rather than ending one alone.
TEST(AnswerPdfTest, TheMeaningHeadingKeepsItsFirstLine)
{
    ComposedAnswer answer;
    answer.meaning = {QStringLiteral("Mehta Mart is the largest."), QStringLiteral("Second line.")};
    // Counts the lengths at which the heading lands after the first page. Without it the test
    // could pass with the heading on page one each time, and the page break would never be tried.
    int split = 0;
    // Adding one row at a time moves the heading down in small steps, so some length brings it to
    // the foot of a page, where it could part from its first line.
    for (int rows = 20; rows <= 70; ++rows) {
        const QStringList pages = pdfPages(pdfFor(answer, {}, wideRows(4, rows)).bytes);
        ASSERT_FALSE(pages.isEmpty());
        for (const QString &page : pages)
            if (page.contains("What this means")) {
                EXPECT_TRUE(page.contains("Mehta Mart is the largest.")) << rows << " rows";
                split += page != pages.front() ? 1 : 0;
            }
    }
    EXPECT_GT(split, 0) << "some list pushes the heading to a later page";
}

// An empty list still gives a full document: title, a line in place of the table, a zero count and
// the hero figure. The headline becomes the first line of the message, and the file name joins the
// title, with underscores for spaces, to the date.
TEST(AnswerPdfTest, AnEmptyWorkingPaperSaysSo)
{
    ComposedAnswer answer;
    answer.hero = "₹0";
    answer.headline = "No sales in this window.";
    const RavOzePdfDoc doc = pdfFor(answer, {}, Json::array(), "Top customers by sales");
    const QString text = pdfPages(doc.bytes).join("\n");
    EXPECT_TRUE(text.contains("Top customers by sales"));
    EXPECT_TRUE(text.contains("No rows in this window."));
    EXPECT_TRUE(text.contains("0 rows · export carries the full list"));
    EXPECT_TRUE(text.contains("₹0"));
    EXPECT_EQ(doc.fileName, "Top_customers_by_sales_14-Dec-2024.pdf");
    EXPECT_EQ(doc.message, "No sales in this window.\n(Working paper attached · as on 14-Dec-2024)");
}

// Every amount of a column carries two decimals, whole rupees too, so the column reads in one form.
TEST(AnswerPdfTest, AnAmountColumnKeepsTwoDecimalsOnEveryRow)
{
    // The first amount is a JSON integer and the others have decimals, which is the mix that could
    // print in two forms. Digits group the Indian way, the last three and then pairs, so 147688
    // becomes 1,47,688.
    const Json rows = Json::parse(R"([{"Party": "Mehta Mart", "Sales": 147688},
                                      {"Party": "Shah Traders", "Sales": 148358.72},
                                      {"Party": "Total", "Sales": 296046.72}])");
    const QString text = pdfPages(pdfFor({}, {}, rows, "Top customers by sales").bytes).join("\n");
    EXPECT_TRUE(text.contains("₹1,47,688.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("₹1,48,358.72"));
    EXPECT_TRUE(text.contains("₹2,96,046.72"));
    // The lookahead matches the amount when it is not followed by ".00", so a second, bare
    // printing of it fails even though the correct one is also there.
    EXPECT_FALSE(text.contains(QRegularExpression("₹1,47,688(?![.]00)")));
}

// The title goes through fromUtf8 because one case holds a "·", which is more than one byte.
struct NameCase
{
    const char *title;
    const char *expected;
};

class SafeNames : public ::testing::TestWithParam<NameCase>
{
};

// Calls the helper directly, so no PDF is built for these cases.
TEST_P(SafeNames, AreFileSafe)
{
    EXPECT_EQ(RavOzePdf::_safeName(QString::fromUtf8(GetParam().title)),
              QString::fromUtf8(GetParam().expected));
}

// A blank title falls back to a fixed name. A run of unsafe characters becomes one underscore, so
// ": " in "A/B: c·d" gives a single "_". Leading space is dropped, while a trailing run still
// leaves its underscore. A comma is kept, and the last title is cut at 70 characters, in the
// middle of "today".
INSTANTIATE_TEST_SUITE_P(
    AnswerPdfTest, SafeNames,
    ::testing::Values(
        NameCase{"   ", "rav_oze_answer"}, NameCase{"A/B: c·d", "A_B_c_d"},
        NameCase{" Dues <90> \"days\" | a\\b ? * ", "Dues_90_days_a_b_"},
        NameCase{"Sales by customer and month with every credit note folded in, as on today and more",
                 "Sales_by_customer_and_month_with_every_credit_note_folded_in,_as_on_to"}));

// The limit of 70 covers the title alone: 90 letters shrink to 70 and the date is added after the
// cut, so it is never lost.
TEST(AnswerPdfTest, ALongTitleIsCutBeforeTheDate)
{
    const RavOzePdfDoc doc = pdfFor({}, {}, wideRows(2, 1), QString(90, QLatin1Char('x')));
    EXPECT_EQ(doc.fileName, QString(70, QLatin1Char('x')) + "_14-Dec-2024.pdf");
}

// The defaults make a question that yields a statement addressed to the party. Changing side
// switches between the receivables and payables wording; changing detail, or passing a blank
// party, turns it back into an internal paper.
AskZuvoDecoded partyQuestion(const char *party, const char *side = "receivables",
                             const char *detail = "bills")
{
    AskZuvoDecoded d;
    d.builtin.reportKey = "party_ageing_outstanding";
    d.binds = Json{{"party", party}, {"_ageing_side", side}, {"_ageing_detail", detail}};
    return d;
}

// The age and due date are Json so that a test can pass a fraction, a word or an empty value. The
// age is given rather than worked out from the dates, so the two need not agree.
Json bill(const char *no, Json age, double amount, Json due = "20240930")
{
    return Json{{"Party", "Rao Distributors"},
                {"Bill No.", no},
                {"voucher_guid", "v"},
                {"Bill Date", "20240901"},
                {"Due Date", due},
                {"Age Days", age},
                {"Outstanding", amount},
                {"View", "Payment-adjusted FIFO"}};
}

// Covers the singular: "1 bill" both on the page and in the message. This short statement carries
// no page number, unlike the working paper.
TEST(AnswerPdfTest, APartyStatementOfOneBill)
{
    const RavOzePdfDoc doc =
        pdfFor({}, partyQuestion("Rao Distributors"), Json::array({bill("S/101", 75, 123456.5)}));
    const QString text = pdfPages(doc.bytes).join("\n");
    EXPECT_TRUE(text.contains("Navrang Traders"));
    EXPECT_TRUE(text.contains("Statement of Outstanding Bills"));
    EXPECT_TRUE(text.contains("₹1,23,456.50"));
    EXPECT_TRUE(text.contains("Total outstanding · 1 bill"));
    EXPECT_TRUE(text.contains("As on 14-Dec-2024"));
    EXPECT_TRUE(text.contains("75 days"));
    EXPECT_TRUE(text.contains("30-Sep-2024"));
    EXPECT_TRUE(text.contains("For Navrang Traders"));
    EXPECT_TRUE(text.contains("Computer-generated statement from our books of account"));
    EXPECT_FALSE(text.contains("Page 1 of"));
    EXPECT_EQ(doc.fileName, "Statement_Rao_Distributors_as_on_14-Dec-2024.pdf");
    EXPECT_EQ(
        doc.message,
        "Dear Rao Distributors,\nPlease find attached our statement of outstanding bills as on 14-Dec-2024 · "
        "1 "
        "bill totalling ₹1,23,456.50.\nWe request you to kindly arrange payment at the earliest. Do let us "
        "know of any discrepancy and we will resolve it right away.\nThank you,\nNavrang Traders");
}

// The total is 10000 - 2500 + 500 = 8000. The negative bill prints without its sign and with
// "(advance/CN)" beside it. The page shows ₹8,000.00 while the message drops the zero paise,
// though it keeps them for an amount such as ₹1,23,456.50.
TEST(AnswerPdfTest, AnAdvanceIsShownAsItIsAndComesOffTheTotal)
{
    const RavOzePdfDoc doc = pdfFor({}, partyQuestion("Rao Distributors", "payables"),
                                    Json::array({bill("P/1", 120, 10000), bill("P/2", 0.5, -2500, ""),
                                                 bill("P/3", -4, 500, "15-12-2024")}));
    const QString text = pdfPages(doc.bytes).join("\n");
    EXPECT_TRUE(text.contains("Statement of Bills Payable"));
    EXPECT_TRUE(text.contains("₹2,500.00 (advance/CN)"));
    EXPECT_TRUE(text.contains("Total payable · 3 bills"));
    EXPECT_TRUE(text.contains("₹8,000.00"));
    EXPECT_TRUE(text.contains("1 days"));     // 0.5 rounds up, no singular
    EXPECT_TRUE(text.contains("15-12-2024")); // a dashed date prints as it is
    EXPECT_TRUE(text.contains("—"));          // an empty due date
    EXPECT_EQ(
        doc.message,
        "Dear Rao Distributors,\nPlease find attached the statement of bills payable in our books as on "
        "14-Dec-2024 · 3 bills totalling ₹8,000.\nKindly reconcile and confirm the balance; we will clear "
        "any "
        "difference promptly.\nRegards,\nNavrang Traders");
}

TEST(AnswerPdfTest, ALongStatementNumbersEveryBillOnOneLine)
{
    Json rows = Json::array();
    // The temporary string lives until the end of the statement, and bill() copies its text into
    // the Json before that, so c_str() does not dangle.
    for (int i = 1; i <= 12; ++i)
        rows.push_back(bill(("B/" + std::to_string(i)).c_str(), 200 - i, 1000));
    const QString text = pdfPages(pdfFor({}, partyQuestion("Rao Distributors"), rows).bytes).join("\n");
    // Allows nothing but white space between the serial number and the bill number, so a two-digit
    // serial broken as "1" and "2" over two lines would fail.
    EXPECT_TRUE(text.contains(QRegularExpression("\\b12\\s+B/12\\b"))) << text.toStdString();
    EXPECT_TRUE(text.contains("Total outstanding · 12 bills"));
}

// Three things must hold together for a party audience: the ageing report, a party name that is
// not blank, and bill detail. Each later check breaks one of them.
TEST(AnswerPdfTest, AudienceFollowsTheQuestion)
{
    EXPECT_EQ(RavOzePdf::audienceFor(partyQuestion("Rao")), RavOzePdfAudience::party);
    EXPECT_EQ(RavOzePdf::audienceFor(partyQuestion("  ")), RavOzePdfAudience::internal);
    EXPECT_EQ(RavOzePdf::audienceFor(partyQuestion("Rao", "receivables", "on_account")),
              RavOzePdfAudience::internal);
    AskZuvoDecoded other = partyQuestion("Rao");
    other.builtin.reportKey = "sales_by_customer";
    EXPECT_EQ(RavOzePdf::audienceFor(other), RavOzePdfAudience::internal);
}

// A row with a total but no bill fields is not counted as a bill, and its 5000 does not enter the
// sum, so both the page and the message speak of zero.
TEST(AnswerPdfTest, AStatementWithoutBillsListsNone)
{
    const Json rows = Json::array({{{"Party", "Rao Distributors"}, {"Total Outstanding", 5000}}});
    const RavOzePdfDoc doc = pdfFor({}, partyQuestion("Rao Distributors"), rows);
    EXPECT_TRUE(pdfPages(doc.bytes).join("\n").contains("Total outstanding · 0 bills"));
    EXPECT_TRUE(doc.message.contains("0 bills totalling ₹0."));
}

// Text in place of an age stops the build with an exception instead of printing a statement with a
// wrong age.
TEST(AnswerPdfTest, ABillAgeThatIsNoNumberFailsTheBuild)
{
    EXPECT_THROW(pdfFor({}, partyQuestion("Rao"), Json::array({bill("S/1", "old", 100)})),
                 std::invalid_argument);
}

// Group is dropped when the rows share one value. In the first list the total row's "Y" does not
// count, so "X" stands alone; in the second, "X" and "Y" belong to real ledgers and the column
// stays. The ymd key is hidden, and columns keep the order of the keys.
TEST(AnswerPdfTest, ColumnsDropASingleGroup)
{
    const Json one = Json::array({{{"Ledger", "A"}, {"Group", "X"}, {"ymd", "1"}, {"Amount", 1}},
                                  {{"Ledger", "TOTAL"}, {"Group", "Y"}, {"ymd", "1"}, {"Amount", 1}}});
    EXPECT_EQ(RavOzePdf::_columns(one), (QStringList{"Ledger", "Amount"}));
    const Json two = Json::array(
        {{{"Ledger", "A"}, {"Group", "X"}, {"Amount", 1}}, {{"Ledger", "B"}, {"Group", "Y"}, {"Amount", 1}}});
    EXPECT_EQ(RavOzePdf::_columns(two), (QStringList{"Ledger", "Group", "Amount"}));
    EXPECT_TRUE(RavOzePdf::_columns(Json::array()).isEmpty());
}

// Returns the font list that pdffonts prints, or an empty string if the tool gives nothing, which
// makes the contains() checks fail. The file is closed first so the tool reads all of it.
QString fontsOf(const QByteArray &pdf)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("doc.pdf"));
    file.open(QIODevice::WriteOnly);
    file.write(pdf);
    file.close();
    QProcess tool;
    tool.start("pdffonts", {dir.filePath("doc.pdf")});
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

TEST(AnswerPdfTest, AmountsPrintInTheMonospacedFaceOnEveryBuild)
{
    ComposedAnswer answer;
    answer.hero = "₹1,23,456";
    for (int build = 0; build < 2; ++build) // the font is loaded once; later builds use it too
        EXPECT_TRUE(fontsOf(pdfFor(answer, {}, wideRows(3, 2)).bytes).contains("DejaVuSansMono")) << build;
    EXPECT_TRUE(fontsOf(pdfFor({}, partyQuestion("Rao"), Json::array({bill("S/1", 10, 100)})).bytes)
                    .contains("DejaVuSansMono-Bold"))
        << "the statement's total";
}

// A reader counts the parties, not the total under them; the rupee sign prints as itself.
TEST(AnswerPdfTest, TheRowCountLeavesOutTheTotalAndAmountsKeepTheRupeeSign)
{
    // The two sizes cover the plural and the singular; with the total row added, a count that
    // included it would read 8 and 2.
    const struct
    {
        int parties;
        const char *count;
    } cases[] = {{7, "7 rows · export carries the full list"}, {1, "1 row · export carries the full list"}};
    for (const auto &c : cases) {
        Json rows = wideRows(2, c.parties);
        rows.push_back(Json{{"Party", "TOTAL"}, {"Amount 1", 1000.5 * c.parties}, {"voucher_guid", ""}});
        ComposedAnswer answer;
        answer.hero = "₹5.80 L";
        const QString text = pdfPages(pdfFor(answer, {}, rows).bytes).join("\n");
        EXPECT_TRUE(text.contains(c.count)) << c.count;
        EXPECT_TRUE(text.contains("₹5.80 L"));
        EXPECT_TRUE(text.contains("₹1,000.50")) << "a table amount";
        EXPECT_FALSE(text.contains("Rs"));
    }
}

// Dashes and curly quotes turn into their keyboard forms, but the rupee sign must come through
// unchanged.
TEST(AnswerPdfTest, PdfSafeTextReadsInPlainLetters)
{
    EXPECT_EQ(RavOzePdf::pdfSafe("₹1,200 — ‘a’ “b”"), "₹1,200 - 'a' \"b\"");
}

} // namespace answer_exports_test

} // namespace zuvo::test
