// The TDS check over the company of tests/fixtures/books/tax_company.sql (worked in
// tax_company.md, "TDS"): the ledger views of both sides, the months, the register, the misses, the
// 194Q watch and one party's deductions.
#include "books_fixture.h"
#include "rav_oze/composer/compose_answer.h"

namespace zuvo::test {

namespace {

// Asks the TDS check for each of its views over one worked company and compares the rows as joined
// text. The view travels as a bind, the engine answers from the local books copy, and the chosen
// columns are joined with bars, an absent cell showing as <missing>. The same entries are read by
// ledger, month and party, so the totals of the views can be checked against each other. The last
// tests cover an unknown company, the composer, a dropped table and the query plans.
AskZuvoResult runTds(Json binds, const QString &company = kTaxCompany)
{
    AskZuvoDecoded d = question(QStringLiteral("tds_check"), std::move(binds));
    return zuvo::waitFor(
        fixtureEngine().run(d, company, QStringLiteral("20250331"), QStringLiteral("20240401")));
}

AskZuvoResult runView(const char *view)
{
    return runTds(Json{{"_tds_view", view}});
}

// The period note for the fixed dates in runTds above; if those dates change, this text must
// change with them.
const QString kPeriod = QStringLiteral("Period: 01-Apr-2024 to 31-Mar-2025.");

} // namespace

class TdsCheckReport : public ::testing::Test
{
protected:
    void SetUp() override { loadTaxBooks(); }
};

// Every section rule, the "T D S" and "Tax Deducted at Source" names, the ledger with only last
// year's movement, and the debit-balance ledger with its own total.
TEST_F(TdsCheckReport, TheHealthCheckReadsEachSectionFromTheLedgerName)
{
    const AskZuvoResult r = runView("summary");
    ASSERT_FALSE(r.error) << r.error->toStdString();
    // Credit and debit balances are totalled apart, so the 10 Dr is not netted against the 1240
    // Cr. The Cr total also carries the movement of the year: 2400 + 4300 + 500 + 2500 + 400 =
    // 10100 deducted. Its balance is more than 10100 less 9600, because ledgers without movement
    // in the window still bring 740 of older balance.
    EXPECT_EQ(project(r.rows,
                      {"Ledger", "TDS Section", "Deducted", "Deposited", "Balance Now", "Side", "Vouchers"}),
              (QStringList{"TDS on Salary|192 Salary|2400|2400|0|Cr|2",
                           "TDS Payable - 194-IA Property|194-IA Property|0|0|10|Cr|0",
                           "TDS on Intrest|194A Interest|0|0|10|Cr|0",
                           "TDS on Contract (194C)|194C Contractor|4300|4300|0|Cr|6",
                           "TDS Commission 194H|194H Commission|0|0|10|Cr|0",
                           "TDS 194-IA|194I Rent|500|0|500|Cr|1", "T D S on Rent|194I Rent|0|0|10|Cr|0",
                           "TDS on Prof. Fees|194J Professional|2500|2500|0|Cr|4",
                           "TDS 194Q|194Q Purchase of goods|400|400|0|Cr|2",
                           "TDS Payable Old FY|Other / unlabelled|0|0|700|Cr|0",
                           "Tax Deducted at Source - Misc|Other / unlabelled|0|0|10|Dr|0",
                           "TOTAL (Cr balances)|<missing>|10100|9600|1240|Cr|<missing>",
                           "TOTAL (Dr balances)|<missing>|<missing>|<missing>|10|Dr|<missing>"}));
    // The row carries its ledger's GUID besides the columns compared above.
    EXPECT_EQ(r.rows[0]["ledger_guid"], "l-tsal");
    EXPECT_EQ(r.ui.title, QStringLiteral("TDS health check · deducted, deposited, payable"));
    EXPECT_EQ(r.ui.family, QStringLiteral("expense"));
    EXPECT_EQ(r.ui.valueColumns, (QStringList{"Deducted", "Deposited", "Balance Now"}));
    EXPECT_EQ(r.assumptions.size(), 4);
    // The period note comes last, after the view's own notes.
    EXPECT_EQ(r.assumptions.last(), kPeriod);
    EXPECT_TRUE(r.meta.empty());
    EXPECT_TRUE(r.related.empty());
}

TEST_F(TdsCheckReport, AnUnknownViewGivesTheHealthCheck)
{
    const Json health = runView("summary").rows;
    // Blank, misspelt and upper-case names all end in the same rows as "summary", and so does a
    // question without the bind below.
    for (const char *view : {"", "  ", "summry", "SUMMARY"})
        EXPECT_EQ(runView(view).rows, health) << view;
    EXPECT_EQ(runTds(Json::object()).rows, health);
}

TEST_F(TdsCheckReport, TheReceivableSideHoldsOnlyAssetLedgers)
{
    const AskZuvoResult r = runView("on_us");
    // The Cr total row carries the year's movement of 100 even though no ledger here has a credit
    // balance. The Dr row holds only the balances, 100 + 50 = 150.
    EXPECT_EQ(
        project(r.rows, {"Ledger", "TDS Suffered (Dr)", "Adjusted (Cr)", "Balance Now", "Side", "Vouchers"}),
        (QStringList{"TDS Receivable|100|0|100|Dr|1", "TDS Advance FY 24-25|0|0|50|Dr|0",
                     "TOTAL (Cr balances)|100|0|0|Cr|<missing>",
                     "TOTAL (Dr balances)|<missing>|<missing>|150|Dr|<missing>"}));
    EXPECT_EQ(r.ui.title, QStringLiteral("TDS deducted on you · receivable side"));
    EXPECT_EQ(r.ui.family, QStringLiteral("income"));
    // The two sides must not overlap: a ledger shown as receivable may not turn up among the
    // payable ones.
    for (const QString &ledger : project(runView("summary").rows, {"Ledger"}))
        EXPECT_FALSE(ledger.startsWith(QLatin1String("TDS Receivable")) ||
                     ledger.startsWith(QLatin1String("TDS Adv")));
}

TEST_F(TdsCheckReport, TheMonthsRunThePendingFromTheWindowStart)
{
    const AskZuvoResult r = runView("challan");
    // Pending is the running sum of deducted less deposited. June leaves 3000, July adds 200 and
    // pays 3000, which leaves 200, and August pays that off. A month without entries, such as
    // 2024-09, gets no row. The TOTAL row adds up the other columns but repeats the last pending
    // figure, 500, which is also 10100 less 9600.
    EXPECT_EQ(project(r.rows, {"Month", "Deducted", "Deposited / Adjusted", "Vouchers", "Pending (cum.)"}),
              (QStringList{"2024-06|3000|0|1|3000", "2024-07|200|3000|2|200", "2024-08|0|200|1|0",
                           "2024-10|400|0|1|400", "2024-11|2400|400|2|2400", "2024-12|1000|2400|2|1000",
                           "2025-01|500|1000|2|500", "2025-02|2600|0|2|3100", "2025-03|0|2600|1|500",
                           "TOTAL|10100|9600|14|500"}));
    EXPECT_EQ(r.ui.y, (QStringList{"Deducted", "Deposited / Adjusted"}));
    // Sixteen characters are the column name with its two quotes. A missing note would read as
    // empty text here and fail the comparison without a crash.
    EXPECT_EQ(r.assumptions.value(1).left(16), QStringLiteral("\"Pending (cum.)\""));
}

// The split journal gives each contractor its own deduction; the payment that also credits the bank
// pools under "(multiple counter-ledgers)"; a single counter ledger names the deductee.
TEST_F(TdsCheckReport, TheRegisterSplitsJournalsThatDebitSeveralParties)
{
    const AskZuvoResult r = runView("register");
    // There is one row for each party and section, so Sharma Transport appears under both 194C and
    // 194I. The four 194C rows, 2000 + 1100 + 1000 + 200, give the 4300 of that ledger in the
    // health check, and the total matches its 10100. The pooled row has an empty GUID, as it
    // stands for no single ledger.
    EXPECT_EQ(
        project(r.rows, {"Party", "TDS Section", "TDS Deducted", "Vouchers", "Last TDS", "ledger_guid"}),
        (QStringList{"Kapoor Consultants|194J Professional|2500|2|14-Feb-2025|l-kapoor",
                     "Ravi Kumar|192 Salary|2400|1|30-Nov-2024|l-eravi",
                     "Mohan Builders|194C Contractor|2000|1|30-Jun-2024|l-mohan",
                     "Sharma Transport|194C Contractor|1100|1|13-Feb-2025|l-sharma",
                     "Ravi Contractors|194C Contractor|1000|1|30-Jun-2024|l-ravi",
                     "Sharma Transport|194I Rent|500|1|10-Jan-2025|l-sharma",
                     "Big Supplier|194Q Purchase of goods|400|1|15-Oct-2024|l-big",
                     "(multiple counter-ledgers)|194C Contractor|200|1|15-Jul-2024|",
                     "TOTAL|<missing>|10100|<missing>|<missing>|<missing>"}));
    EXPECT_EQ(r.ui.format, QStringLiteral("bar"));
    EXPECT_EQ(r.ui.sort.value_or(QString()), QStringLiteral("TDS Deducted DESC"));
}

TEST_F(TdsCheckReport, MissesAreNotedByHowLongAgoTheLastDeductionWas)
{
    const AskZuvoResult r = runView("stopped");
    // Rows run by the amount billed after the last deduction, highest first. The note about a
    // recent deduction starts at 45 days, so 46 days leaves it blank. Sharma's 8000 is already
    // inside the 61900, which makes the total 61900 + 30000 + 12000 + 5000 = 108900.
    EXPECT_EQ(
        project(r.rows, {"Party", "TDS Section", "TDS Deducted", "Last TDS", "Billed After", "Note"}),
        (QStringList{"Sharma Transport|194I Rent|500|10-Jan-2025|61900|",
                     "Ravi Kumar|192 Salary|2400|30-Nov-2024|30000|salary · monthly cycle",
                     "Ravi Contractors|194C Contractor|1000|30-Jun-2024|12000|",
                     // 46 days before the window end.
                     "Sharma Transport|194C Contractor|1100|13-Feb-2025|8000|",
                     // 45 days.
                     "Kapoor Consultants|194J Professional|2500|14-Feb-2025|5000|recent · may be pending "
                     "month-end entry",
                     // Sharma's bills count once.
                     "TOTAL (party-deduped)|<missing>|<missing>|<missing>|108900|<missing>"}));
    EXPECT_EQ(r.ui.family, QStringLiteral("risk"));
}

TEST_F(TdsCheckReport, The194qWatchStartsAboveFiftyLakh)
{
    const AskZuvoResult r = runView("q194q");
    // The expected tax is 0.1% of the part above 50 lakh, not of the whole purchase: 6000000 less
    // 5000000 is 1000000, which gives 1000. With 400 booked, the gap is 600. A supplier with
    // nothing booked is still listed, with its full 500 as the gap.
    EXPECT_EQ(project(r.rows, {"Party", "Purchases (taxable)", "Above 50 L", "Expected TDS",
                               "TDS 194Q Booked", "Gap", "ledger_guid"}),
              (QStringList{"Big Supplier|6000000|1000000|1000|400|600|l-big",
                           "Crest Agro|5500000|500000|500|0|500|l-crest",
                           "TOTAL|11500000|<missing>|1500|400|1100|<missing>"}));
    EXPECT_EQ(r.ui.rowNoun, QStringLiteral("supplier"));
}

TEST_F(TdsCheckReport, OnePartysDeductionsLatestFirst)
{
    // The blanks around the name are there on purpose: they must be trimmed before the party is
    // looked up.
    const AskZuvoResult r = runTds(Json{{"_tds_view", "party_register"}, {"party", " Kapoor Consultants "}});
    EXPECT_EQ(project(r.rows, {"Date", "Voucher No", "Note", "TDS Deducted", "voucher_guid"}),
              (QStringList{"20250214|TJ/13|194J Professional|1500|tv-24",
                           "20241231|TJ/9|194J Professional|1000|tv-19"}));
    // The total is 1500 + 1000, the same 2500 the register gives for this party.
    EXPECT_EQ(r.meta, (Json{{"pr_view", "detail"},
                            {"pr_type", "TDS"},
                            {"pr_value_col", "TDS Deducted"},
                            {"pr_noun", "deduction"},
                            {"party_register_total", 2500.0}}));
    EXPECT_EQ(r.ui.title, QStringLiteral("Kapoor Consultants · TDS deducted"));
    EXPECT_EQ(r.ui.basis, QStringLiteral("TDS deducted from \"Kapoor Consultants\", entry by entry"));
    EXPECT_EQ(r.assumptions.value(0),
              QStringLiteral("Every TDS deduction booked against \"Kapoor Consultants\". ") + kPeriod +
                  QStringLiteral(
                      " Each entry opens its voucher; the section is read from the TDS ledger's own name."));
    // The name is matched as written.
    const AskZuvoResult other =
        runTds(Json{{"_tds_view", "party_register"}, {"party", "kapoor consultants"}});
    // A name that matches nothing gives an empty answer, not an error. Only the letter case
    // differs from the name that was found above.
    EXPECT_TRUE(other.rows.empty());
    EXPECT_FALSE(other.error);
}

// The question's own dates, with their hyphens, set the window.
TEST_F(TdsCheckReport, TheSpecDatesSetTheWindow)
{
    AskZuvoDecoded d = question(QStringLiteral("tds_check"), Json{{"_tds_view", "challan"}});
    // These dates override the ones passed to the engine below, which span the whole year.
    d.builtin.fromDate = QStringLiteral("2025-01-01");
    d.builtin.toDate = QStringLiteral("2025-02-28");
    const AskZuvoResult r = zuvo::waitFor(
        fixtureEngine().run(d, kTaxCompany, QStringLiteral("20250331"), QStringLiteral("20240401")));
    // The running figure starts from zero at the window's first day and does not bring in the 1000
    // pending at the end of December. January is therefore 500 less 1000, or -500, and February
    // adds 2600 to reach 2100.
    EXPECT_EQ(project(r.rows, {"Month", "Pending (cum.)"}),
              (QStringList{"2025-01|-500", "2025-02|2100", "TOTAL|2100"}));
    EXPECT_EQ(r.assumptions.last(), QStringLiteral("Period: 01-Jan-2025 to 28-Feb-2025."));
}

TEST_F(TdsCheckReport, NoTdsLedgerAnswersEachViewsOwnNote)
{
    // A company without any books stands in for one that has no TDS ledger.
    const QString none = QStringLiteral("no-such-co");
    const struct
    {
        // The title is compared in full, the note only by its opening words.
        const char *view, *title, *note;
    } cases[] = {
        {"summary", "TDS health check", "No liability-side ledgers"},
        {"on_us", "TDS deducted on you", "No asset-side ledgers"},
        {"challan", "TDS deducted vs deposited", "No liability-side ledgers"},
        {"register", "TDS register · no rows", "No liability-side ledgers"},
        {"stopped", "TDS stopped · no rows", "No party with deduction history"},
        {"q194q", "194Q watch · purchases past ₹50 L", "No supplier crossed"},
    };
    for (const auto &c : cases) {
        const AskZuvoResult r = runTds(Json{{"_tds_view", c.view}}, none);
        EXPECT_TRUE(r.rows.empty()) << c.view;
        EXPECT_FALSE(r.error) << c.view;
        EXPECT_EQ(r.ui.title, QString::fromUtf8(c.title)) << c.view;
        // With no rows to draw, the family, row noun and value columns stay blank; the title and
        // the notes are still filled in.
        EXPECT_TRUE(r.ui.family.isEmpty() && r.ui.rowNoun.isEmpty() && r.ui.valueColumns.isEmpty()) << c.view;
        EXPECT_TRUE(r.assumptions.value(0).startsWith(QString::fromUtf8(c.note))) << c.view;
        EXPECT_EQ(r.assumptions.value(1), kPeriod) << c.view;
    }
}

// The composer writes each view; the views with a voice of their own get a headline (the misses and
// one party's deductions have none).
TEST_F(TdsCheckReport, EachViewComposes)
{
    // The values go in by position, so a field added or moved in the context would shift them.
    const ComposeContext ctx{QStringLiteral("20240401"),
                             QStringLiteral("20250331"),
                             QStringLiteral("20250331"),
                             QStringLiteral("20250331"),
                             QString(),
                             QString()};
    // The flag tells whether the view must have a headline. A new view needs a row here with the
    // right flag.
    const std::vector<std::pair<Json, bool>> cases = {
        {Json{{"_tds_view", "summary"}}, true},
        {Json{{"_tds_view", "on_us"}}, true},
        {Json{{"_tds_view", "challan"}}, true},
        {Json{{"_tds_view", "register"}}, true},
        {Json{{"_tds_view", "q194q"}}, true},
        {Json{{"_tds_view", "stopped"}}, false},
        {Json{{"_tds_view", "party_register"}, {"party", "Kapoor Consultants"}}, false}};
    for (const auto &[binds, voiced] : cases) {
        const AskZuvoResult r = runTds(binds);
        // The composer gets a question built from the same binds, since runTds keeps the one it
        // asked to itself.
        const ComposedAnswer a = composeAnswer(r, question(QStringLiteral("tds_check"), binds), ctx);
        EXPECT_NE(a.kind, QStringLiteral("empty")) << binds.dump();
        // Fails both ways: when an expected headline is missing and when a view that should have
        // none gets one.
        EXPECT_EQ(a.headline.isEmpty(), !voiced) << binds.dump();
    }
}

TEST_F(TdsCheckReport, AMissingTableFailsWithItsOwnText)
{
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    // Takes away the ledger lines of the vouchers. The wait makes sure the table is gone before
    // the first view runs.
    zuvo::waitFor(db->execute(QStringLiteral("DROP TABLE voucher_ledger_entries")));
    for (const char *view : {"summary", "challan", "register", "party_register"}) {
        const AskZuvoResult r = runView(view);
        // If a view wrongly succeeds, the missing error is read as empty text and the check fails
        // without throwing.
        EXPECT_TRUE(r.error.value_or(QString()).startsWith(QStringLiteral("TDS check failed: "))) << view;
        EXPECT_TRUE(r.rows.empty() && r.assumptions.isEmpty()) << view;
        // The title stays empty too, unlike the answer for a company without TDS ledgers, which
        // has one.
        EXPECT_TRUE(r.ui.title.isEmpty()) << view;
    }
}

// The statistics a large books copy's sampled ANALYZE writes (a thousand lines a ledger, the voucher
// count guessed from a page), or none: each view still finds each voucher by its GUID, never by its
// date or through a Bloom filter over every voucher (the 194Q watch reads the window's purchases by
// date, as it must).
TEST_F(TdsCheckReport, EachViewFindsItsVouchersByGuidWhateverTheStatisticsSay)
{
    // A copy of 100,000 vouchers, the voucher count guessed low.
    const QString sampled = QStringLiteral(
        "INSERT INTO sqlite_stat1 VALUES ('groups', 'books_groups_by_parent', '29 5 5'), ('groups', "
        "'books_groups_by_guid', '29 1 1'), ('groups', 'sqlite_autoindex_groups_1', '29 29 1'), ('ledgers', "
        "'books_ledgers_by_guid', '357 1 1'), ('ledgers', 'books_ledgers_by_name', '357 1 1'), ('ledgers', "
        "'sqlite_autoindex_ledgers_1', '357 357 1'), ('vouchers', 'books_vouchers_date', '60000 1001 126'), "
        "('vouchers', 'books_vouchers_guid', '60000 1001 1'), ('vouchers', 'sqlite_autoindex_vouchers_1', "
        "'60000 1001 1'), ('voucher_ledger_entries', 'books_vle_by_ledger_clean', '226265 1001 1001'), "
        "('voucher_ledger_entries', 'books_vle_by_ledger_guid', '249615 1001 1001'), "
        "('voucher_ledger_entries', "
        "'books_vle_by_ledger', '226265 1001 1001'), ('voucher_ledger_entries', 'books_vle_by_voucher', "
        "'249615 "
        "4 4'), ('voucher_ledger_entries', 'sqlite_autoindex_voucher_ledger_entries_1', '352160 1001 1')");
    for (const bool withStatistics : {true, false}) {
        // Set before the views run, so that both the reports and the plans read below work under
        // the same statistics. An empty text stands for the case with none.
        useBooksStatistics(withStatistics ? sampled : QString());
        for (const char *view : {"summary", "challan", "register", "stopped", "party_register"}) {
            // Every view gets the party, so that party_register has one to look up. A failed run
            // must stop the test, as its queries would prove nothing.
            ASSERT_FALSE(runTds(Json{{"_tds_view", view}, {"party", "Kapoor Consultants"}}).error);
            // Read straight after the run, before the next view replaces the captured queries.
            for (const AskZuvoCapturedQuery &q : fixtureEngine().lastQueries()) {
                // Each query is planned with the arguments it was run with, and every step of its
                // plan is checked.
                for (const std::string &detail : booksPlan(q.sql, q.args)) {
                    EXPECT_EQ(detail.find("books_vouchers_date"), std::string::npos)
                        << view << " " << withStatistics << ": " << detail;
                    // The blank after v keeps the match to that alias, so a filter on another
                    // alias that merely begins with v does not count.
                    EXPECT_EQ(detail.find("BLOOM FILTER ON v "), std::string::npos)
                        << view << " " << withStatistics << ": " << detail;
                    // Matches a scan of v alone or followed by more text, but not one of an alias
                    // such as vle. Finding the text at position 0 means the step begins with it. A
                    // step through the table's automatic index counts as reading every voucher
                    // too.
                    const bool everyVoucher = detail == "SCAN v" || detail.rfind("SCAN v ", 0) == 0 ||
                                              detail.find("sqlite_autoindex_vouchers_1") != std::string::npos;
                    EXPECT_FALSE(everyVoucher) << view << " " << withStatistics << ": " << detail;
                }
            }
        }
    }
}

} // namespace zuvo::test
