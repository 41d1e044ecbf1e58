// What the money was for, over the cash-flow company of tests/fixtures/books/cash_flow.sql: each
// payment's allocation through its bills, the nature views, and the party, bucket, transfer and month
// drills.
#include "books_fixture.h"
#include "reports/cash_flow/cash_flow_natures.h"
#include "reports/cash_flow/cash_flow_report.h"

namespace zuvo::test {

namespace {

// Builds one question for a cash-flow view. The dates given here narrow the report inside the
// wider year that runView passes, which is how a test looks at a single day such as 20240721.
AskZuvoDecoded cfView(const char *view, const char *from, const char *to, Json binds = Json::object())
{
    // The view's name travels as a bind beside the caller's own binds, so a `_cf_view` already
    // among them is overwritten. `binds` is taken by value, so the caller's object stays as it
    // was.
    binds["_cf_view"] = view;
    AskZuvoDecoded d = question(QStringLiteral("cash_flow"), std::move(binds));
    d.builtin.fromDate = QLatin1String(from);
    d.builtin.toDate = QLatin1String(to);
    return d;
}

// One engine per question, as the app and the stand-in make them: its caches start empty.
AskZuvoResult runView(const AskZuvoDecoded &d)
{
    // The engine is local, so the run has to be waited for in the return statement, before the
    // engine is destroyed. A test that looks at caching between runs must keep its own engine
    // instead.
    AskZuvoBuiltinReports engine(RavOzeDb::instance());
    return zuvo::waitFor(engine.run(d, kCfCompany, QStringLiteral("20250331"), QStringLiteral("20240401")));
}

// The company-wide lookups among an engine's last queries.
int lookupsOf(const AskZuvoBuiltinReports &engine)
{
    // Lookups are recognised by pieces of their SQL: opening bills by the `lba` alias, source
    // lines by the New Ref condition, and the reserved map by `gres` without `uledg`. Rewording
    // those queries changes this count even when the caching is unchanged. A query that meets
    // several conditions still counts once.
    int n = 0;
    for (const AskZuvoCapturedQuery &q : engine.lastQueries())
        if (q.sql.contains(QLatin1String("ledger_bill_allocations lba")) ||
            q.sql.contains(QLatin1String("bill_type = 'New Ref'")) ||
            (q.sql.contains(QLatin1String("gres")) && !q.sql.contains(QLatin1String("uledg"))))
            ++n;
    return n;
}

// Flattens an allocation to direction|nature|leg name|leg guid|amount|less. The last part is empty
// for an ordinary line, hence the closing bar in the expected texts. Twelve significant digits
// keep floating-point noise out of amounts such as 33.34. The gloss is not part of the text and
// needs a check of its own.
QString allocText(const _CfAlloc &a)
{
    return QStringList{a.direction,
                       a.nature,
                       a.legName,
                       a.legGuid,
                       QString::number(a.amount, 'g', 12),
                       a.isLess ? QStringLiteral("less") : QString()}
        .join(QLatin1Char('|'));
}

} // namespace

// Calls the report object directly for single allocations, while the view tests go through runView
// and a whole engine. Both read the same books copy, which SetUp loads before the test body
// starts.
class CashFlowNatureReport : public ::testing::Test
{
protected:
    void SetUp() override { loadCashFlowBooks(); }

    // The allocations of the counter legs of one day.
    std::vector<_CfAlloc> allocations(const char *day)
    {
        // Each call starts with a new, empty `_CfProcessed`, so nothing noted there for one day
        // carries over to the next. The same day is passed as both ends of the window.
        auto processed = std::make_shared<_CfProcessed>();
        return zuvo::waitFor(m_cf._cfAllocations(kCfCompany, QLatin1String(day), QStringLiteral("cash_bank"),
                                                 QLatin1String(day), processed));
    }

    // Must stay declared above `m_cf`: members are initialised in declaration order, and `m_cf` is
    // constructed from this context.
    ReportContext m_context{RavOzeDb::instance()};
    zuvo::CashFlowReport m_cf{m_context};
};

TEST_F(CashFlowNatureReport, EachLegIsFollowedThroughItsBills)
{
    // Each entry pairs a day with the allocations expected on it, in order. For 20240711, half of
    // a bill of 1000 plus 180 gives 500 and 90. For 20240714, 100 over three equal lines is 33.33
    // each, and the missing 0.01 makes the first 33.34.
    const std::vector<std::pair<const char *, QStringList>> cases = {
        // R/10 settles SB/1 (Sales 1000, IGST 180) in full, R/11 half of SB/2.
        {"20240710",
         {"in|Against sales bills · goods|Sales|l-sales|1000|",
          "in|GST output collected on sales bills|Output IGST|l-igst|180|"}},
        {"20240711",
         {"in|Against sales bills · goods|Sales|l-sales|500|",
          "in|GST output collected on sales bills|Output IGST|l-igst|90|"}},
        // 1,200 of references against 1,000 is scaled; 700 leaves 300 untied.
        {"20240712", {"in|Unmatched refs|||500|", "in|Unmatched refs|||500|"}},
        {"20240713", {"in|Unmatched refs|||700|", "in|On account · not yet tied|||300|"}},
        // Three equal source lines: the first takes the rounding; all-zero lines give all to the first.
        {"20240714",
         {"in|Against sales bills · goods|Sales|l-sales|33.34|",
          "in|Against sales bills · goods|Sales B|l-sales-b|33.33|",
          "in|Against sales bills · goods|Sales C|l-sales-c|33.33|"}},
        {"20240715", {"in|Against sales bills · goods|Sales|l-sales|50|"}},
        // An opening bill, a bill found nowhere, and an On Account row left in the remainder.
        {"20240716",
         {"in|Against opening bills|||250|", "in|Unmatched refs|||100|",
          "in|On account · not yet tied|||50|"}},
        // The sales order's New Ref is no source of its bill.
        {"20240717", {"in|Unmatched refs|||100|"}},
        // A remainder of 0.01 adds a row, one of 0.005 does not.
        {"20240718", {"in|Against opening bills|||100|", "in|On account · not yet tied|||0.01|"}},
        {"20240719", {"in|Against opening bills|||100|"}},
        {"20240720", {"out|Advance paid · no bill yet|||2000|"}},
        {"20240721",
         {"out|Purchases · materials|Purchases|l-purchase|1000|",
          "out|Less: TDS withheld from payments (payable later)|TDS Payable|l-tds|100|less"}},
        // A supplier leg without allocations takes the party path whole.
        {"20240722", {"out|On account · not yet tied|||500|"}},
        {"20240723", {"out|Taxes paid · GST, TDS, duty|GST Payable|l-gstpay|300|"}},
    };
    for (const auto &[day, expected] : cases) {
        QStringList got;
        for (const _CfAlloc &a : allocations(day))
            got << allocText(a);
        // The lists are compared in order, so a change in the order of source lines or of the
        // remainder row fails here too. The day is printed because the loop shares one assertion.
        EXPECT_EQ(got, expected) << day;
    }
    // allocText leaves the gloss out, so it is checked here on the day that has both a sales line
    // and a GST line.
    QStringList glosses;
    for (const _CfAlloc &a : allocations("20240710"))
        glosses << a.gloss;
    EXPECT_EQ(glosses, (QStringList{"via customer bills", "reconciles with GST Books (C20)"}));
}

// A bill is followed to its source whatever spaces end the name its New Ref wrote (Tally keeps
// them; a tab or a no-break space as well as a blank) and whatever bars the party's name holds.
TEST_F(CashFlowNatureReport, ABillIsFollowedWhateverEndsItsNameOrThePartysName)
{
    // The same two lines that the table above expects for 20240710. Changing how a name is written
    // must not change how the money is split.
    const QStringList settled = {"in|Against sales bills · goods|Sales|l-sales|1000|",
                                 "in|GST output collected on sales bills|Output IGST|l-igst|180|"};
    // Runs any kind of statement, where loadBooksSql keeps to those containing INSERT. The text is
    // cut at every semicolon, so no quoted value in it may contain one.
    const auto books = [](QString statements) {
        auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
        zuvo::waitFor(db->withConnection<int>([statements](SqliteConnection &c) {
            for (const QString &statement : statements.split(QLatin1Char(';'), Qt::SkipEmptyParts))
                c.execute(statement);
            return 0;
        }));
    };
    // Asks the same `m_cf` again after each update. Source lines kept from an earlier call would
    // hide the new bill name and let the test pass without trying it.
    const auto settledOn = [this](const char *day) {
        QStringList got;
        for (const _CfAlloc &a : allocations(day))
            got << allocText(a);
        return got;
    };
    // SB/1's New Ref, which R/10 settles against "SB/1".
    const std::pair<const char *, QString> endings[] = {
        {"blanks", QStringLiteral("'SB/1  '")},
        {"a tab and a line end", QStringLiteral("'SB/1' || char(9) || char(10)")},
        {"no-break and ideographic spaces", QStringLiteral("' SB/1' || char(160) || char(12288)")},
    };
    // The third name also begins with a blank, so spaces at the front are covered as well as those
    // at the end.
    for (const auto &[what, name] : endings) {
        SCOPED_TRACE(what);
        // `name` is an SQL expression with its own quotes, not a plain text, so that SQLite
        // evaluates the char() calls. Every pass overwrites the same row, so the endings do not
        // pile up.
        books(QStringLiteral("UPDATE voucher_bill_allocations SET bill_name = %1 WHERE id = 3").arg(name));
        EXPECT_EQ(settledOn("20240710"), settled);
    }
    // The party is renamed in all four tables together, because a name left behind in one of them
    // would no longer match the others. The bill still has its last odd ending from the loop, so
    // the check below covers both at once.
    books(QStringLiteral("UPDATE ledgers SET name = 'Asha | Traders|' WHERE ledger_guid = 'l-asha';"
                         "UPDATE voucher_ledger_entries SET ledger_name = 'Asha | Traders|' WHERE "
                         "ledger_guid = 'l-asha';"
                         "UPDATE voucher_bill_allocations SET ledger_name = 'Asha | Traders|' WHERE "
                         "ledger_guid = 'l-asha';"
                         "UPDATE vouchers SET party_ledger_name = 'Asha | Traders|' WHERE "
                         "party_ledger_name = 'Asha Traders'"));
    EXPECT_EQ(settledOn("20240710"), settled);
}

TEST_F(CashFlowNatureReport, SummaryListsNaturesLessLinesLastAndBothTotals)
{
    // A window before the company's vouchers. Both total rows are still expected, with money out
    // ahead of money in, and the totals and residues in the meta are zeros.
    const AskZuvoResult empty = runView(cfView("nature", "20230101", "20230131"));
    EXPECT_EQ(project(empty.rows, {"Section", "Nature", "Amount"}),
              (QStringList{"MONEY OUT|Total money out|0", "MONEY IN|Total money in|0"}));
    for (const char *key : {"in_total", "out_total", "in_resid", "out_resid"})
        EXPECT_EQ(empty.meta[key], 0.0) << key;

    // The day's payment settles 1000 of purchases with 100 of TDS withheld, so money out is 900.
    // The share is taken of that net figure: 1000 / 900 is 111.11 percent. The less line is stored
    // as a positive 100 with a flag, and is shown here as -100 with a null share.
    const AskZuvoResult r = runView(cfView("nature", "20240721", "20240721"));
    EXPECT_EQ(
        project(r.rows, {"Nature", "Amount", "Share", "Less"}),
        (QStringList{"Purchases · materials|1000|111.11|<missing>",
                     "Less: TDS withheld from payments (payable later)|-100|null|1",
                     "Total money out|900|<missing>|<missing>", "Total money in|0|<missing>|<missing>"}));
    EXPECT_EQ(r.ui.title, QStringLiteral("What the money was for"));

    const AskZuvoResult advance = runView(cfView("nature", "20240716", "20240716"));
    // 250 against an opening bill, 100 unmatched and 50 on account make the 400.
    EXPECT_EQ(advance.meta["in_resid"], 400.0); // opening, unmatched and on-account money
}

TEST_F(CashFlowNatureReport, LedgerAndVoucherViewsOfANature)
{
    // The direction is given with blanks and capitals on purpose: it is trimmed and lowered before
    // use, unlike the nature bind further down.
    const AskZuvoResult ledgers =
        runView(cfView("nature_ledgers", "20240720", "20240721", {{"_cf_direction", " OUT "}}));
    // An advance has no ledger behind it, so its nature stands in as the name and its guid is
    // empty. The withheld TDS of the same window gets no row and does not reduce the total of
    // 3000.
    EXPECT_EQ(project(ledgers.rows, {"Ledger", "Amount", "Vouchers", "ledger_guid"}),
              (QStringList{"Advance paid · no bill yet|2000|1|", "Purchases|1000|1|l-purchase",
                           "TOTAL|3000|2|<missing>"}));
    EXPECT_EQ(ledgers.ui.title, QStringLiteral("Nature · ledger-wise"));

    const AskZuvoResult one =
        runView(cfView("nature_ledgers", "20240710", "20240731",
                       {{"_cf_direction", "in"}, {"_cf_nature", "Against sales bills · goods"}}));
    // Sales is 1000 + 500 + 33.34 + 50 from four receipts. The total's 6 adds up the rows' counts,
    // 4 + 1 + 1, so the receipt of 20240714, split over three ledgers, is counted three times.
    EXPECT_EQ(project(one.rows, {"Ledger", "Amount", "Vouchers"}),
              (QStringList{"Sales|1583.34|4", "Sales B|33.33|1", "Sales C|33.33|1", "TOTAL|1650|6"}));

    const AskZuvoResult vouchers =
        runView(cfView("nature_vouchers", "20240701", "20240731", {{"_cf_nature", "Purchases · materials"}}));
    // The share is the part of a voucher that belongs to this nature: P/18 gives 1000 of its
    // 2079.99. The total row adds the shares, 1000 + 3000 + 1000, and leaves the voucher total
    // out.
    EXPECT_EQ(
        project(vouchers.rows, {"Date", "Vch No", "This head's share", "Voucher total", "Party"}),
        (QStringList{"21-Jul-2024|P/11|1000|1100|Deccan Supplies", "27-Jul-2024|P/16|3000|5000|Eastern Mills",
                     "29-Jul-2024|P/18|1000|2079.99|Eastern Mills",
                     "TOTAL|<missing>|5000|<missing>|<missing>"}));
    EXPECT_EQ(vouchers.ui.title, QStringLiteral("Purchases · materials · vouchers"));
    // The nature and ledger binds are compared exactly, case included.
    const AskZuvoResult cased =
        runView(cfView("nature_vouchers", "20240701", "20240731", {{"_cf_nature", "purchases · materials"}}));
    // With no match there is not even a total row.
    EXPECT_TRUE(cased.rows.empty());
}

TEST_F(CashFlowNatureReport, PrettyDatesAndTheCachedLookups)
{
    namespace R = zuvo::cash_flow;
    EXPECT_EQ(R::_cfPretty(QStringLiteral("2024-07-21")), QStringLiteral("21-Jul-2024"));
    EXPECT_EQ(R::_cfPretty(QStringLiteral("20240721")), QStringLiteral("21-Jul-2024"));
    // A date that does not exist comes back as it was written.
    EXPECT_EQ(R::_cfPretty(QStringLiteral("2024-02-31")), QStringLiteral("2024-02-31"));

    const AskZuvoDecoded d = cfView("nature", "20240710", "20240731");
    // One engine is kept over several runs, because the caches under test live in it. runView
    // would start with empty ones each time.
    AskZuvoBuiltinReports engine(RavOzeDb::instance());
    zuvo::waitFor(engine.run(d, kCfCompany, QString(), QString()));
    // One query of each kind that lookupsOf recognises.
    EXPECT_EQ(lookupsOf(engine), 3);
    // The reserved map and the opening bills are cached; the bills' source lines are read for each
    // page of the window and never kept past it.
    zuvo::waitFor(engine.run(d, kCfCompany, QString(), QString()));
    EXPECT_EQ(lookupsOf(engine), 1);
    zuvo::waitFor(engine.run(d, QStringLiteral("another-co"), QString(), QString()));
    EXPECT_EQ(lookupsOf(engine), 0); // nothing in its window: no page asks
    zuvo::waitFor(engine.run(d, kCfCompany, QString(), QString()));
    EXPECT_EQ(lookupsOf(engine), 1); // cached per company
    // A second engine asks for everything again, which shows that the caches belong to an engine
    // and are not shared between them.
    AskZuvoBuiltinReports fresh(RavOzeDb::instance());
    zuvo::waitFor(fresh.run(d, kCfCompany, QString(), QString()));
    EXPECT_EQ(lookupsOf(fresh), 3);
}

TEST_F(CashFlowNatureReport, PartyVouchersSayWhatEachPaymentWasAgainst)
{
    const AskZuvoResult r =
        runView(cfView("party_vouchers", "20240701", "20240731", {{"party", "Eastern Mills"}}));
    // The amounts add up to 9779.99, the figure in the last row, which has no voucher number. A
    // dash under "Against bills" marks a payment that names no bill, whether on account (P/12) or
    // against an unnamed one (P/19).
    EXPECT_EQ(project(r.rows, {"Vch No", "Amount", "Against bills", "For"}),
              (QStringList{"P/12|500|—|On account · not yet tied", "P/16|5000|PB/2|Purchases · materials",
                           "P/17|1000|ADV/1|Against 1 bill",
                           // Loading (99.99) is left out; three heavier natures end in ", …".
                           "P/18|2079.99|PB/3|Purchases · materials, Freight Inward, … + GST",
                           "P/19|200|—|Against unnamed bills",
                           // 1,200 against 1,000 is not cut down.
                           "P/21|1000|PB/9|Against 1 bill", "<missing>|9779.99|<missing>|<missing>"}));
    EXPECT_EQ(r.rows.back()["Type"], "6 payments");
    // Bills, advances and on-account money come to 9979.99, which is 200 above the payments'
    // 9779.99. The difference is P/21, whose 1200 of references count in full against a payment of
    // 1000.
    EXPECT_EQ(r.meta["wp_bills"], 7479.99);
    EXPECT_EQ(r.meta["wp_advance"], 2000.0);
    EXPECT_EQ(r.meta["wp_onacc"], 500.0);
    EXPECT_EQ(r.meta["wp_top"], "Purchases · materials");
    EXPECT_EQ(r.ui.title, QStringLiteral("Eastern Mills · payments"));

    // GST is not listed as a nature of its own but added as "+ GST". If the report had no rows,
    // value(0) would give an empty text and the check would fail without reading past the list.
    const AskZuvoResult asha =
        runView(cfView("party_vouchers", "20240710", "20240710", {{"party", "Asha Traders"}}));
    EXPECT_EQ(project(asha.rows, {"Against bills", "For"}).value(0),
              QStringLiteral("SB/1|Against sales bills · goods + GST"));

    // The legs match the bind in any case; the allocation query compares names as written.
    const AskZuvoResult cased =
        runView(cfView("party_vouchers", "20240701", "20240731", {{"party", "EASTERN MILLS"}}));
    EXPECT_EQ(cased.meta["voucher_count"], 6);
    // The six payments are still found, but no allocation is, so the bill amount is zero and the
    // heaviest nature is left out of the meta.
    EXPECT_EQ(cased.meta["wp_bills"], 0.0);
    EXPECT_FALSE(cased.meta.contains("wp_top"));

    const AskZuvoResult nobody =
        runView(cfView("party_vouchers", "20240701", "20240731", {{"party", "Nobody"}}));
    EXPECT_TRUE(nobody.rows.empty());
    EXPECT_EQ(nobody.meta["party_total"], 0.0);
}

TEST_F(CashFlowNatureReport, BucketPartiesListTheLedgersBehindAHead)
{
    // One question and what it should give: rows as "party|amount|payments", then the head and
    // noun from the meta. The noun also appears in the total row, in the plural even for a single
    // party.
    struct Case
    {
        Json binds;
        QStringList rows;
        const char *head, *noun;
    };
    // Without binds the view falls back to the suppliers. A custom bucket with an empty head
    // becomes "Other payments".
    const std::vector<Case> cases = {
        {Json::object(),
         {"Eastern Mills|9779.99|6", "Deccan Supplies|3000|2", "TOTAL · 2 suppliers|12779.99|8"},
         "Payments to suppliers",
         "suppliers"},
        {{{"_cf_bucket", "taxes"}, {"_cf_direction", "out"}},
         {"GST Payable|300|1", "TDS Payable|100|1", "TOTAL · 2 tax heads|400|2"},
         "Taxes paid · GST, TDS, duty",
         "tax heads"},
        {{{"_cf_bucket", "custom"}, {"_cf_bucket_head", ""}},
         {"PROFIT & LOSS A/C|1500|1", "(unnamed)|50|1", "TOTAL · 2 parties|1550|2"},
         "Other payments",
         "parties"},
        // The TDS credits inside payments are less lines and never count.
        {{{"_cf_bucket", "custom"},
          {"_cf_bucket_head", "GST / tax refunds received"},
          {"_cf_direction", "in"}},
         {"Output IGST|180|1", "TOTAL · 1 parties|180|1"},
         "GST / tax refunds received",
         "parties"},
    };
    for (const Case &c : cases) {
        const AskZuvoResult r = runView(cfView("bucket_parties", "20240401", "20250331", c.binds));
        EXPECT_EQ(project(r.rows, {"Party", "Amount", "Payments"}), c.rows) << c.binds.dump();
        EXPECT_EQ(r.meta["bucket_head"], c.head) << c.binds.dump();
        EXPECT_EQ(r.meta["noun"], c.noun);
    }
    // A single-day window puts the unnamed ledger in the first row. Its guid is an empty text, not
    // a missing column.
    const AskZuvoResult unnamed = runView(cfView("bucket_parties", "20240726", "20240726",
                                                 {{"_cf_bucket", "custom"}, {"_cf_bucket_head", ""}}));
    EXPECT_EQ(project(unnamed.rows, {"Party", "ledger_guid"}).value(0), QStringLiteral("(unnamed)|"));
    const AskZuvoResult collections = runView(cfView(
        "bucket_parties", "20240710", "20240711", {{"_cf_bucket", "collections"}, {"_cf_direction", "in"}}));
    EXPECT_EQ(collections.meta["bucket_head"], "Collections from customers");
    // 1180 from R/10 and 590 from R/11: collections count the whole receipt, including the GST
    // that the nature view shows apart.
    EXPECT_EQ(collections.meta["bucket_total"], 1770.0);
}

TEST_F(CashFlowNatureReport, TransfersAndMonths)
{
    // A transfer into two banks stays one row, with both names joined and one amount. The count of
    // 2 leaves out the total row.
    const AskZuvoResult t = runView(cfView("transfers", "20240401", "20250331"));
    EXPECT_EQ(
        project(t.rows, {"Date", "From", "To", "Amount"}),
        (QStringList{"03-May-2024|Cash|HDFC Current|5000", "25-Jul-2024|HDFC Current|SBI, Axis Bank|3000",
                     "TOTAL|<missing>|<missing>|8000"}));
    EXPECT_EQ(t.meta["transfers_n"], 2);
    // Neither transfer has cash at both ends, so with cash alone in scope none is left, and no
    // total row either.
    const AskZuvoResult cash = runView(cfView("transfers", "20240401", "20250331", {{"_cf_scope", "cash"}}));
    EXPECT_TRUE(cash.rows.empty());
    EXPECT_EQ(cash.meta["transfers_amt"], 0.0);

    // Each closing is the next month's opening: -25000 + 10000 = -15000, unchanged through
    // February, then -4000 gives -19000. February keeps its row although nothing moved. The rows
    // show an overdrawn balance as "OD", while the meta keeps the minus sign.
    const AskZuvoResult m = runView(cfView("months", "20250115", "20250310", {{"_cf_scope", "cash"}}));
    EXPECT_EQ(project(m.rows, {"Month", "Opening", "Money in", "Money out", "Closing"}),
              (QStringList{"2025-01|₹25,000 OD|10000|0|₹15,000 OD", "2025-02|₹15,000 OD|0|0|₹15,000 OD",
                           "2025-03|₹15,000 OD|0|4000|₹19,000 OD"}));
    EXPECT_EQ(m.meta["first_opening"], -25000.0);
    EXPECT_EQ(m.meta["latest_closing"], -19000.0);
    // January alone closes above its opening; February, which is level, does not count.
    EXPECT_EQ(m.meta["months_higher"], 1);

    // The window crosses a calendar year, so the months must follow in order from 2024-12 to
    // 2025-01.
    const AskZuvoResult year = runView(cfView("months", "20241101", "20250228"));
    EXPECT_EQ(project(year.rows, {"Month"}), (QStringList{"2024-11", "2024-12", "2025-01", "2025-02"}));
    // Money out is 900, net of the TDS withheld, the same as the nature summary's total for that
    // day.
    const AskZuvoResult tds = runView(cfView("months", "20240721", "20240721"));
    EXPECT_EQ(project(tds.rows, {"Money in", "Money out"}), QStringList{"0|900"});
}

} // namespace zuvo::test
