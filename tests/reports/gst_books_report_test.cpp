// The GST books over the company of tests/fixtures/books/tax_company.sql (worked in
// tax_company.md, "GST"): the position by head, the monthly movement and the entries behind them.
#include "books_fixture.h"
#include "reports/gst_books/gst_books_report.h"

namespace zuvo::test {

namespace {

// The defaults cover the whole year. The dates set the question's range, while the books' window
// passed to the engine stays fixed.
AskZuvoResult runGst(Json binds, const char *from = "20240401", const char *to = "20250331",
                     const QString &company = kTaxCompany)
{
    AskZuvoDecoded d = question(QStringLiteral("gst_books"), std::move(binds));
    d.builtin.fromDate = QLatin1String(from);
    d.builtin.toDate = QLatin1String(to);
    return zuvo::waitFor(
        fixtureEngine().run(d, company, QStringLiteral("20250331"), QStringLiteral("20240401")));
}

// Labels are kept in the order of r.related, so comparing the list also checks the order of the
// chips.
QStringList relatedLabels(const AskZuvoResult &r)
{
    QStringList out;
    for (const AskZuvoRelated &rel : r.related)
        out << rel.label;
    return out;
}

} // namespace

// The fixture shares its name with the report class, so the tests write zuvo::GstBooksReport when
// they mean the report.
class GstBooksReport : public ::testing::Test
{
protected:
    void SetUp() override { loadTaxBooks(); }
};

// The head is read from the ledger's name. "IGST-CGST adj" holds two heads and goes to IGST, SGST
// and UTGST share one head, and "GST Payable" names none and falls to "Other GST".
TEST_F(GstBooksReport, TheHeadRules)
{
    const std::vector<std::pair<const char *, const char *>> cases = {
        {"CGST Output", "CGST"},       {"IGST-CGST adj", "IGST"}, {"UTGST Payable", "SGST/UTGST"},
        {"SGST Output", "SGST/UTGST"}, {"GST Cess", "Cess"},      {"GST Payable", "Other GST"}};
    for (const auto &[name, head] : cases)
        EXPECT_EQ(zuvo::GstBooksReport::_gstHead(QLatin1String(name)), QLatin1String(head)) << name;
}

// A head's ledgers are summed first: SGST 160 + UTGST 45 = 205 Cr, and IGST 270 + 30 = 300 Dr.
// Payable heads then add up to 205 + 205 + 0.9 = 410.9, and the 300 of credit is not set off in
// the rows. Only meta nets them: 410.9 - 300 = 110.9 Cr.
TEST_F(GstBooksReport, ThePositionKeepsPayableAndCreditApartByHead)
{
    const AskZuvoResult r = runGst(Json::object(), "20240401", "20240731");
    ASSERT_FALSE(r.error);
    EXPECT_EQ(project(r.rows, {"Section", "Ledger", "Balance", "Side"}),
              (QStringList{"CGST|CGST Output|205|Cr", "CGST|Subtotal · payable|205|Cr",
                           "SGST/UTGST|SGST Output|160|Cr", "SGST/UTGST|UTGST Payable|45|Cr",
                           "SGST/UTGST|Subtotal · payable|205|Cr", "IGST|Input IGST|270|Dr",
                           "IGST|IGST-CGST adj|30|Dr", "IGST|Subtotal · credit in hand|300|Dr",
                           "Cess|GST Cess|0.9|Cr", "Cess|Subtotal · payable|0.9|Cr",
                           "TOTAL (payable)||410.9|Cr", "TOTAL (credit in hand)||300|Dr"}));
    // Education Cess is no GST ledger; the 0.005 and the nil GST Payable are hidden but counted.
    EXPECT_EQ(r.meta["gst_ledger_count"], 8);
    EXPECT_EQ(r.meta["unclassified"], 0);
    EXPECT_EQ(r.meta["net"], 110.9);
    EXPECT_EQ(r.meta["net_side"], "Cr");
    EXPECT_EQ(r.ui.title, QStringLiteral("GST payable right now · as per books"));
    // Equal payable sums: the chip goes to the earlier head.
    EXPECT_EQ(relatedLabels(r),
              (QStringList{"CGST payable · the entries behind it", "IGST credit · the entries behind it"}));
    // Checked before the indexing below. A chip carries its head and side as binds of a ready
    // question, and has no month because the position is not tied to one.
    ASSERT_EQ(r.related.size(), 2u);
    EXPECT_EQ(r.related[0].decoded.binds["_gst_head"], "CGST");
    EXPECT_EQ(r.related[0].decoded.binds["_gst_side"], "payable");
    EXPECT_FALSE(r.related[0].decoded.binds.contains("_gst_month"));
}

// The position shows 501.01 for GST Payable but the entries show 1.01: the other 500 reaches the
// balance and neither of the movement views.
TEST_F(GstBooksReport, ANameOnlyLineMovesThePositionOnly)
{
    const AskZuvoResult position = runGst(Json::object());
    QStringList other;
    for (const QString &row : project(position.rows, {"Section", "Ledger", "Balance"}))
        if (row.startsWith(QLatin1String("Other GST|GST Payable")))
            other << row;
    EXPECT_EQ(other, QStringList{"Other GST|GST Payable|501.01"});
    // The position to the end of July gives 0 here, when GST Payable was still nil and hidden.
    EXPECT_EQ(position.meta["unclassified"], 1);
    // A month without movement is answered by a flag in meta, with no rows and not even a TOTAL.
    const AskZuvoResult monthly = runGst(Json{{"_gst_view", "monthly"}, {"_gst_month", "202410"}});
    EXPECT_TRUE(monthly.rows.empty());
    EXPECT_EQ(monthly.meta.value("gst_no_movement", false), true);
    // The head is given in lower case and still finds "Other GST".
    const AskZuvoResult entries = runGst(Json{{"_gst_detail", "vouchers"}, {"_gst_head", "other gst"}});
    EXPECT_EQ(project(entries.rows, {"Date", "Amount", "Side"}),
              (QStringList{"05-Aug-2024|1.01|Cr", "TOTAL (Cr)|1.01|Cr"}));
}

TEST_F(GstBooksReport, TheMonthlyViewOfTheYear)
{
    // Months without movement get no row, so the year has five. Charged adds up to 180 + 100 + 40
    // + 80 = 400 and the journals to 0.9 + 1.01 = 1.91.
    const AskZuvoResult r = runGst(Json{{"_gst_view", "monthly"}});
    EXPECT_EQ(project(r.rows, {"Month", "Charged", "Claimed", "Paid", "Adjusted (JV)"}),
              (QStringList{"202405|180|180|180|0", "202406|100|0|0|0.9", "202407|40|0|0|0",
                           "202408|0|0|0|1.01", "202409|80|0|0|0", "TOTAL|400|180|180|1.91"}));
    EXPECT_EQ(r.meta["months_no_challan"], (Json{"Jul-24", "Sep-24"}));
    EXPECT_EQ(r.meta["latest_ym"], "202409");
    EXPECT_EQ(r.meta["has_jv"], true);
    // The chip goes to the latest month with a row, the same one as latest_ym.
    EXPECT_EQ(relatedLabels(r), QStringList{"Sep-24 · the GST-on-sales entries"});
    EXPECT_TRUE(r.ui.valueColumns.contains(QStringLiteral("Adjusted (JV)")));
}

TEST_F(GstBooksReport, AJournalOfOneRupeeOrLessBringsNoJvColumn)
{
    const AskZuvoResult june = runGst(Json{{"_gst_view", "monthly"}, {"_gst_month", "202406"}});
    EXPECT_EQ(june.meta["has_jv"], false);
    EXPECT_FALSE(june.rows.front().contains("Adjusted (JV)"));
    const AskZuvoResult august = runGst(Json{{"_gst_view", "monthly"}, {"_gst_month", "202408"}});
    EXPECT_EQ(august.meta["has_jv"], true);
    EXPECT_EQ(project(august.rows, {"Month", "Adjusted (JV)"}), (QStringList{"202408|1.01", "TOTAL|1.01"}));
}

TEST_F(GstBooksReport, FebruaryOfALeapYearIsItsWholeMonth)
{
    // February 2024 lies before the range that runGst() passes by default, so the month replaces
    // the question's dates instead of narrowing them.
    const AskZuvoResult r = runGst(Json{{"_gst_view", "monthly"}, {"_gst_month", "202402"}});
    EXPECT_EQ(project(r.rows, {"Month", "Charged", "Claimed"}),
              (QStringList{"202402|180|90", "TOTAL|180|90"}));
    EXPECT_TRUE(r.assumptions.contains(QStringLiteral("Period: 01-Feb-2024 to 29-Feb-2024.")));
    // A month that is not six digits long is ignored, and the question falls back to the year with
    // its five months.
    for (const char *ignored : {"20242", "2024022"}) {
        const AskZuvoResult year = runGst(Json{{"_gst_view", "monthly"}, {"_gst_month", ignored}});
        EXPECT_EQ(year.meta["months_count"], 5) << ignored;
    }
}

// The monthly view puts this voucher's 80 under Charged and nothing under Claimed for September,
// yet the entries of both sides list it.
TEST_F(GstBooksReport, AVoucherOnSalesAndPurchasesIsChargedAndInBothSidesEntries)
{
    for (const char *side : {"charged", "claimed"}) {
        const AskZuvoResult r =
            runGst(Json{{"_gst_detail", "vouchers"}, {"_gst_side", side}, {"_gst_month", "202409"}});
        // value(0) gives an empty string when there are no rows, so an empty answer fails the
        // comparison without a crash.
        EXPECT_EQ(project(r.rows, {"Vch No", "Amount", "Side"}).value(0), QStringLiteral("GS/6|80|Cr"))
            << side;
    }
}

TEST_F(GstBooksReport, TheIgstInputEntries)
{
    // Just the entries inside the range are listed, here 180 Dr, which is less than the 270 Dr
    // that the position shows for Input IGST.
    const AskZuvoResult r =
        runGst(Json{{"_gst_detail", "vouchers"}, {"_gst_head", "IGST"}, {"_gst_side", "input"}});
    EXPECT_EQ(project(r.rows, {"Date", "Vch No", "Counter-party", "Amount", "Side"}),
              (QStringList{"15-May-2024|GP/2|(no party on entry)|180|Dr",
                           "TOTAL (Dr)|<missing>|<missing>|180|Dr"}));
    EXPECT_EQ(r.meta["scope"], "IGST · credit side");
    EXPECT_EQ(r.ui.title, QStringLiteral("GST entries · IGST · credit side"));
    // The entries view offers the way back to the position and the monthly view.
    EXPECT_EQ(relatedLabels(r), (QStringList{"GST payable right now · as per books",
                                             "GST month-by-month · charged, claimed, paid"}));
}

// An unknown company has no GST ledgers at all. That is not an error, and its flag differs from
// gst_no_movement, which stands for ledgers without movement.
TEST_F(GstBooksReport, NoGstLedgerAnswersItsFlag)
{
    const AskZuvoResult position =
        runGst(Json::object(), "20240401", "20250331", QStringLiteral("no-such-co"));
    EXPECT_TRUE(position.rows.empty());
    EXPECT_EQ(position.meta["gst_no_ledgers"], true);
    const AskZuvoResult monthly =
        runGst(Json{{"_gst_view", "monthly"}}, "20240401", "20250331", QStringLiteral("no-such-co"));
    EXPECT_EQ(monthly.meta["gst_no_ledgers"], true);
}

TEST_F(GstBooksReport, TheSalesOrderCountsNowhere)
{
    // The range runs to the end of November to take in the order's month. CGST Output is 205 at
    // the end of July and September adds 80, which makes 285, so the order has added nothing.
    const AskZuvoResult position = runGst(Json::object(), "20240401", "20241130");
    EXPECT_TRUE(project(position.rows, {"Ledger", "Balance"}).contains(QStringLiteral("CGST Output|285")));
    const AskZuvoResult monthly = runGst(Json{{"_gst_view", "monthly"}, {"_gst_month", "202411"}});
    EXPECT_TRUE(monthly.rows.empty());
    // The entries view has its own flag for an empty answer, gst_detail_empty.
    const AskZuvoResult entries = runGst(Json{{"_gst_detail", "vouchers"}, {"_gst_month", "202411"}});
    EXPECT_EQ(entries.meta["gst_detail_empty"], true);
}

} // namespace zuvo::test
