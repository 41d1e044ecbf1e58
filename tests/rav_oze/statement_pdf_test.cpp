// The ledger-statement PDF and its frame: the text rules as tables of cases, and the statement of
// the ledger-lens company read back with pdftotext, plain and in sample mode.
#include "database/database_helper.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/books_fixture.h"
#include "services/exporters/pdf/pdf_document.h"
#include "services/exporters/pdf/voucher_ledger_pdf_service.h"
#include "services/session/demo_mode.h"
#include "support/pdf_pages.h"

namespace zuvo::test {

namespace {

using P = VoucherLedgerPdf;

// An input and the exact text its rule must give. An empty `out` means the rule refuses the input
// or has nothing to print.
struct TextCase
{
    QString in, out;
};

// Puts a company into the DatabaseHelper store, where the local letterhead comes from; the ledger
// entries live in the separate books copy. Address, phone, email and PAN are fixed and the
// letterhead test looks for them word for word, so change both together.
void addCompany(const QString &guid, const QString &name, const QString &gstin)
{
    auto db = zuvo::waitFor(DatabaseHelper::instance().database());
    zuvo::waitFor(db->execute(
        QStringLiteral(
            "INSERT OR REPLACE INTO companies (company_guid, master_id, company_name, starting_from, "
            "ending_at, address, city, pincode, state, phone_number, email, pan, gsttin) VALUES "
            "(?, 1, ?, '20240401', '20250331', '12 MG Road', 'Pune', '411001', 'Maharashtra', "
            "'020-5550100', 'accounts@example.com', 'AAAAA0000A', ?)"),
        {guid, name, gstin}));
}

// Makes the statement for the fixture company, by default for the year 2024-25. A default `cloud`
// is an empty function, meaning there is no cloud to ask. The result is empty when no document can
// be made.
std::optional<VlPdfDoc> statementOf(const QString &ledger, const QString &from = QStringLiteral("20240401"),
                                    const QString &to = QStringLiteral("20250331"),
                                    VoucherLedgerPdf::CloudCompanyRow cloud = {})
{
    VoucherLedgerPdf service(RavOzeDb::instance(), std::move(cloud));
    return zuvo::waitFor(service.ledgerStatementPdf(kLlCompany, from, ledger, to));
}

// The cloud's companies row as the schema's view gives it: the PAN only as the income-tax number.
QCoro::Task<Json> cloudLensRow(QString)
{
    // The row is awkward on purpose: the phone is null, `pan` is empty so that income_tax_number
    // has to fill in, and the GSTIN is in small letters with spaces around it. The letterhead must
    // still print "PAN: BBBBB1111B" and "GSTIN: 24BBBBB1111B1Z3".
    const Json row{{"company_name", "Lens & Co (Cloud)"},
                   {"address", "4 Ring Road"},
                   {"city", "Surat"},
                   {"pincode", "395001"},
                   {"state", "Gujarat"},
                   {"phone_number", nullptr},
                   {"email", "books@lens.example"},
                   {"pan", ""},
                   {"income_tax_number", "BBBBB1111B"},
                   {"gsttin", " 24bbbbb1111b1z3 "}};
    co_return row;
}

// The cloud answers, but with JSON null: it was reached and does not know the company.
QCoro::Task<Json> cloudHasNoRow(QString)
{
    co_return Json();
}

QCoro::Task<Json> cloudUnreachable(QString)
{
    throw std::runtime_error("Connection refused");
    // Never reached, but needed: co_return makes this function a coroutine, so the exception is
    // held in the task and comes out where the task is awaited. Without it the throw would happen
    // at the call itself.
    co_return Json();
}

} // namespace

// Each parameter is one rule's name with its whole table, so a rule shows up as one test and each
// failing case is reported inside it.
class FrameText : public ::testing::TestWithParam<std::pair<const char *, std::vector<TextCase>>>
{
};

TEST_P(FrameText, FollowsItsRule)
{
    // The rule's name selects the function. The last branch takes every other name, so a new rule
    // needs its own branch or its cases would run against _fileSafe.
    const auto &[rule, cases] = GetParam();
    for (const TextCase &c : cases) {
        QString got;
        if (rule == std::string("safe"))
            got = P::safe(c.in);
        else if (rule == std::string("validGstin"))
            got = P::validGstin(Json(c.in.toStdString()));
        else if (rule == std::string("parseAddress"))
            got = P::parseAddress(Json(c.in.toStdString()));
        else
            got = P::_fileSafe(c.in);
        EXPECT_EQ(got, c.out) << rule << ": " << c.in.toStdString();
    }
}

// A GSTIN is trimmed, put in capitals and then must have 15 characters in the right pattern: 14
// and 16 are refused, and so are 15 that start with letters. An address array drops blank parts
// and joins the rest, while text that is no array is kept, trimmed. In file names a run such as
// "?*" becomes one underscore, a blank name becomes "document", and 90 characters are cut to 70.
INSTANTIATE_TEST_SUITE_P(
    Rules, FrameText,
    ::testing::Values(
        std::pair{"safe", std::vector<TextCase>{{"\u20B91,200 \u2014 paid", "Rs 1,200 - paid"},
                                                {"\u2018a\u2019 \u201Cb\u201D \u2013 c \u00B7 d",
                                                 "'a' \"b\" - c - d"},
                                                {"plain", "plain"}}},
        std::pair{"validGstin", std::vector<TextCase>{{"  27aaaaa0000a1z5 ", "27AAAAA0000A1Z5"},
                                                      {"27AAAAA0000A1Z", ""},
                                                      {"27AAAAA0000A1Z5X", ""},
                                                      {"AAAAAA0000A1Z5X", ""},
                                                      {"", ""}}},
        std::pair{"parseAddress",
                  std::vector<TextCase>{{"[\"12 MG Road\", \"\", \"Pune\"]", "12 MG Road, Pune"},
                                        {"[]", ""},
                                        {" Shop 4, Main Bazar ", "Shop 4, Main Bazar"},
                                        {"{\"line\": 1}", "{\"line\": 1}"},
                                        {"[1, \" x \"]", "1, x"}}},
        std::pair{"_fileSafe",
                  std::vector<TextCase>{{"a/b", "a_b"},
                                        {"Statement \u00B7 Asha", "Statement_Asha"},
                                        {"   ", "document"},
                                        {"x:y?*z", "x_y_z"},
                                        {QString(90, QLatin1Char('n')), QString(70, QLatin1Char('n'))}}}),
    [](const auto &info) {
        // GoogleTest wants plain letters and digits in parameter names, so the leading underscore
        // of _fileSafe is cut off.
        return std::string(info.param.first).substr(info.param.first[0] == '_' ? 1 : 0);
    });

TEST(FrameFormatters, MoneyDatesAndNumbers)
{
    // _money drops the sign and groups the Indian way, three digits and then twos: -123456.5
    // becomes 1,23,456.50. A caller that needs the side has to use _moneyDrCr.
    EXPECT_EQ(P::_money(-123456.5), QStringLiteral("Rs 1,23,456.50"));
    // Negative is debit, and zero falls on the credit side. Whole amounts print without decimals.
    EXPECT_EQ(P::_moneyDrCr(-10), QStringLiteral("Rs 10 Dr"));
    EXPECT_EQ(P::_moneyDrCr(0), QStringLiteral("Rs 0 Cr"));
    EXPECT_EQ(P::_shortDate(QStringLiteral("20240401")), QStringLiteral("01-Apr-24"));
    EXPECT_EQ(P::_shortDate(QString()), QString());
    // Numeric text is read as a number; null and text that is no number give 0 instead of an
    // error.
    EXPECT_DOUBLE_EQ(P::_number(Json("1234.5")), 1234.5);
    EXPECT_DOUBLE_EQ(P::_number(Json()), 0);
    EXPECT_DOUBLE_EQ(P::_number(Json("n/a")), 0);
    const AskZuvoDecoded d = P::_c15(QStringLiteral("ledger_summary"), QStringLiteral("Asha"),
                                     QStringLiteral("20240401"), QStringLiteral("20250331"));
    // The ledger's name travels as a bind while the report key and the dates go into `builtin`.
    // The exact comparison also fails if a further bind slips in.
    EXPECT_EQ(d.binds, (Json{{"_ledger_name", "Asha"}}));
    EXPECT_EQ(d.builtin.reportKey, QStringLiteral("ledger_summary"));
    EXPECT_EQ(d.builtin.fromDate, QStringLiteral("20240401"));
    EXPECT_EQ(d.builtin.toDate, QStringLiteral("20250331"));
}

// Loads the ledger-lens books afresh for each test. No companies row is added here, so a test that
// wants a local letterhead calls addCompany itself.
class StatementPdf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Reset before the test as well as after it: sample mode left on by another suite would
        // stamp the pages and change the file name.
        DemoMode::resetForTest();
        loadLedgerLensBooks();
    }
    void TearDown() override { DemoMode::resetForTest(); }
};

TEST_F(StatementPdf, PrintsTheReportsFiguresInTheFrame)
{
    addCompany(kLlCompany, QStringLiteral("Lens & Co"), QStringLiteral("27AAAAA0000A1Z5"));
    const auto doc = statementOf(QStringLiteral("Chetan"));
    ASSERT_TRUE(doc);
    keepArtifact(doc->bytes, QStringLiteral("statement_chetan.pdf"));
    EXPECT_EQ(doc->fileName, QStringLiteral("Statement_Chetan_20250331.pdf"));
    const QStringList pages = pdfPages(doc->bytes);
    // One page is required first, so searching pages[0] covers the whole document, and the check
    // that no "SAMPLE" appears holds for all of it.
    ASSERT_EQ(pages.size(), 1);
    const QString &page = pages[0];
    // Chetan's debit of 600 is stored as a negative balance, so it prints as "Dr" and "receivable
    // by". An opening of zero prints as "Rs 0 Cr".
    for (const char *text : {"Lens & Co",
                             "12 MG Road, Pune, 411001, Maharashtra",
                             "020-5550100 - accounts@example.com",
                             "GSTIN: 27AAAAA0000A1Z5",
                             "PAN: AAAAA0000A",
                             "LEDGER STATEMENT",
                             "01-Apr-2024 to 31-Mar-2025",
                             "STATEMENT FOR",
                             "Sundry Debtors",
                             "Closing balance as on 31-Mar-2025: Rs 600 Dr (receivable by Lens & Co)",
                             "ACCOUNT ENTRIES - 01-APR-2024 TO 31-MAR-2025",
                             "Opening balance",
                             "01-Apr-24",
                             "Rs 0 Cr",
                             "S/10",
                             "Rs 200 Dr",
                             "Rs 600 Dr",
                             "Period totals",
                             "for Lens & Co",
                             "Authorised Signatory",
                             "Computer-generated ledger statement from books synced till 31-Mar-2025."})
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("SAMPLE")));
}

TEST_F(StatementPdf, AnUnknownCompanyGivesTheEmptyLetterheadAndCounterLedgersAreCounted)
{
    const auto doc = statementOf(QStringLiteral("Asha Traders"));
    ASSERT_TRUE(doc);
    // value(0) gives an empty text if there are no pages, so the checks for present text fail
    // without an index out of range.
    const QString page = pdfPages(doc->bytes).value(0);
    EXPECT_TRUE(page.contains(QStringLiteral("GSTIN: not in synced books")));
    // An entry with two counter ledgers names one and counts the rest: Sales plus one other
    // becomes "Sales +1 more".
    EXPECT_TRUE(page.contains(QStringLiteral("Sales +1 more")));
    EXPECT_FALSE(page.contains(QStringLiteral("receivable by"))) << "no company to name, no phrase";
    EXPECT_TRUE(page.contains(QStringLiteral("Closing balance as on 31-Mar-2025: Rs")));
    // The sales order and the cancelled invoice stay out.
    EXPECT_FALSE(page.contains(QStringLiteral("SO/1")));
    // The blank after the number keeps a longer one, such as S/20, from matching.
    EXPECT_FALSE(page.contains(QStringLiteral("S/2 ")));
}

// One source of the letterhead, with the texts that must and must not appear on the first page.
// The cloud is a function, so a case can answer with a row, with null or with an exception.
struct LetterheadCase
{
    const char *name;
    bool local;                              // the local companies table holds the company
    VoucherLedgerPdf::CloudCompanyRow cloud; // what the cloud answers
    std::vector<const char *> shown, absent;
};

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in Test a second time.
class StatementLetterhead : public StatementPdf, public ::testing::WithParamInterface<LetterheadCase>
{
};

TEST_P(StatementLetterhead, ComesFromTheLocalRowElseTheCloudsElseStaysEmpty)
{
    const LetterheadCase &c = GetParam();
    if (c.local)
        addCompany(kLlCompany, QStringLiteral("Lens & Co"), QStringLiteral("27AAAAA0000A1Z5"));
    // The cloud function is passed in the local case too, so that case proves the order of
    // preference and not just the absence of a cloud.
    const auto doc = statementOf(QStringLiteral("Chetan"), QStringLiteral("20240401"),
                                 QStringLiteral("20250331"), c.cloud);
    ASSERT_TRUE(doc) << "the statement is made whatever the cloud answers";
    const QString page = pdfPages(doc->bytes).value(0);
    for (const char *text : c.shown)
        EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text << "\n" << page.toStdString();
    for (const char *text : c.absent)
        EXPECT_FALSE(page.contains(QString::fromUtf8(text))) << text;
}

// In the first case both sources have a row and nothing of the cloud's may show, not even its
// city, so the two rows are not mixed. In the last three there is no company name, so the
// letterhead says "not in synced books" and the closing line drops its "receivable by" phrase.
INSTANTIATE_TEST_SUITE_P(
    Sources, StatementLetterhead,
    ::testing::Values(
        LetterheadCase{"localRowWins",
                       true,
                       &cloudLensRow,
                       {"Lens & Co", "GSTIN: 27AAAAA0000A1Z5", "(receivable by Lens & Co)"},
                       {"Cloud", "Surat"}},
        LetterheadCase{"cloudRowWhenNoLocalOne",
                       false,
                       &cloudLensRow,
                       {"Lens & Co (Cloud)", "4 Ring Road, Surat, 395001, Gujarat", "books@lens.example",
                        "GSTIN: 24BBBBB1111B1Z3", "PAN: BBBBB1111B", "State: Gujarat",
                        "Rs 600 Dr (receivable by Lens & Co (Cloud))", "for Lens & Co (Cloud)"},
                       {"not in synced books"}},
        LetterheadCase{
            "cloudWithoutTheRow", false, &cloudHasNoRow, {"GSTIN: not in synced books"}, {"receivable by"}},
        LetterheadCase{
            "cloudUnreachable", false, &cloudUnreachable, {"GSTIN: not in synced books"}, {"receivable by"}},
        LetterheadCase{"noCloudAsked", false, {}, {"GSTIN: not in synced books"}, {"receivable by"}}),
    [](const auto &info) { return std::string(info.param.name); });

// However many entries there are, the signature and the foot close the last page together: a
// signature that just fits above the page's end must not leave the foot alone on one more page.
TEST(StatementPdfPages, TheSignatureIsOnTheLastPageWhateverTheEntriesCount)
{
    VlCompanyIdentity company;
    company.name = QStringLiteral("Lens & Co");
    VlPartyIdentity party;
    party.displayName = QStringLiteral("Chetan");
    // The totals stay at zero although the rows add up to something else: the content is laid out
    // from what it is given, and this test looks only at where the signature lands.
    const Json summary{{"opening", 0}, {"total_dr", 0}, {"total_cr", 0}, {"closing", 0}};
    Json rows = Json::array();
    // Each count moves the end of the table one row down: a page's worth of counts puts the
    // signature at every place a row can end on the second page.
    for (int n = 1; n <= 100; ++n) {
        // The rows pile up over the loop, so the document for n holds entries 1 to n, each a debit
        // of 10 with a running balance of -10 * n.
        rows.push_back({{"date", "20240501"},
                        {"particulars", "Sales"},
                        {"voucher_type", "Sales"},
                        {"voucher_no", QStringLiteral("S/%1").arg(n).toStdString()},
                        {"debit", 10},
                        {"running_balance", -10.0 * n}});
        // Counts below 40 only add their row. Rendering runs from 40 to 100, which makes 61
        // documents.
        if (n < 40)
            continue;
        const PdfDocument document(PdfPageTheme{}, P::_statementContent(company, party, summary, rows,
                                                                        QStringLiteral("20240401"),
                                                                        QStringLiteral("20250331")));
        const QStringList pages = pdfPages(document.render().bytes);
        // last() needs a non-empty list, so a render that gave no pages stops the test here.
        ASSERT_FALSE(pages.isEmpty()) << n;
        EXPECT_TRUE(pages.last().contains(QStringLiteral("for Lens & Co")))
            << n << " entries, " << pages.size() << " pages\n"
            << pages.last().toStdString();
    }
}

// An unknown ledger gives an empty optional, not a PDF without entries, so callers must check the
// result before they use the bytes.
TEST_F(StatementPdf, ALedgerTheCopyDoesNotHoldGivesNoDocument)
{
    EXPECT_FALSE(statementOf(QStringLiteral("Nobody")));
}

// The mirror of Chetan's case: Sales closes at +7,800, which prints as "Cr" and turns the phrase
// to "payable by".
TEST_F(StatementPdf, APositiveClosingIsPayable)
{
    addCompany(kLlCompany, QStringLiteral("Lens & Co"), QStringLiteral("27AAAAA0000A1Z5"));
    const QString page = pdfPages(statementOf(QStringLiteral("Sales"))->bytes).value(0);
    EXPECT_TRUE(page.contains(QStringLiteral("Rs 7,800 Cr (payable by Lens & Co)")));
}

TEST_F(StatementPdf, InSampleModeEveryPageCarriesTheStamp)
{
    DemoCompany sample = DemoCompany::all().first();
    // A name with quotes and a comma checks that the document is still made when the sample
    // company's name holds such characters.
    sample.name = QStringLiteral("Mehta \"Best\" Traders, Pune");
    DemoMode::isActiveNotifier().setValue(sample);
    // Enough entries for several pages: the same invoice copied under new numbers.
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    // The inserts run on one connection inside the callback. The template argument is the
    // callback's result type, so the 0 returned at the end carries no meaning.
    zuvo::waitFor(db->withConnection<int>([](SqliteConnection &c) {
        for (int i = 0; i < 120; ++i) {
            const QString guid = QStringLiteral("vx%1").arg(i);
            // The voucher is dated inside the statement's year, is neither deleted, cancelled nor
            // optional, and is marked as posting to the books, because the closing checked below
            // counts each of these entries.
            c.execute(
                QStringLiteral("INSERT INTO vouchers (id, company_guid, voucher_guid, master_id, date, "
                               "voucher_type, voucher_type_guid, voucher_number, is_deleted, is_cancelled, "
                               "is_optional, posts_to_books) VALUES (?, 'll-co', ?, ?, '20241001', 'Sales', "
                               "'vt-sales', ?, 0, 0, 0, 1)"),
                {1000 + i, guid, 1000 + i, QStringLiteral("X/%1").arg(i)});
            // Each voucher balances, -10 for Chetan and +10 for Sales. Two ids are used per round,
            // 1000 + 2i and 1001 + 2i, so round 0 takes 1000 and 1001, round 1 takes 1002 and
            // 1003, and none repeat.
            c.execute(
                QStringLiteral("INSERT INTO voucher_ledger_entries (id, company_guid, voucher_guid, "
                               "ledger_name, amount) VALUES (?, 'll-co', ?, 'Chetan', -10), (?, 'll-co', ?, "
                               "'Sales', 10)"),
                {1000 + 2 * i, guid, 1001 + 2 * i, guid});
        }
        return 0;
    }));
    const auto doc = statementOf(QStringLiteral("Chetan"));
    ASSERT_TRUE(doc);
    keepArtifact(doc->bytes, QStringLiteral("statement_sample.pdf"));
    EXPECT_TRUE(doc->fileName.startsWith(QStringLiteral("SAMPLE_Statement_Chetan_")));
    const QStringList pages = pdfPages(doc->bytes);
    // At least three pages give a first, a middle and a last one, so the stamp is also checked on
    // a page that is neither the start nor the end.
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Generated from the built-in sample company")));
    for (const QString &page : pages)
        EXPECT_TRUE(page.contains(QStringLiteral("SAMPLE DATA — NOT A CLIENT RECORD")));
    // The 120 copies add 120 * 10 = 1,200 of debit to the 600 Chetan already owed, so the last
    // page must close at 1,800. An entry lost at a page break would not change this sum, but one
    // not counted would.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Rs 1,800 Dr")));
}

} // namespace zuvo::test
