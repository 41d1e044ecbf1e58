// The GST books and the TDS check over the simulator's synced books (with its TDS side), read
// through the app's books copy: each GST and TDS ledger's balance is its Balance Sheet line, and each
// year's movement is the change of those lines between the year's two Balance Sheets.
#include "rav_oze/composer/compose_answer.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/sim_books_cells.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <map>

namespace zuvo::test {

namespace {

// One financial year as yyyymmdd text. dayBefore is the date whose Balance Sheet gives the year's
// opening, so closing less opening over a GstYear is that year's movement.
struct GstYear
{
    QString from, to, dayBefore;
};
// The second year's dayBefore is the first year's to, so one Balance Sheet serves as the closing
// of one year and the opening of the next.
const std::vector<GstYear> kGstYears = {
    {QStringLiteral("20240401"), QStringLiteral("20250331"), QStringLiteral("20240331")},
    {QStringLiteral("20250401"), QStringLiteral("20260331"), QStringLiteral("20250331")}};

// A missing key and a value that is not text both give an empty string, so total rows without the
// column can pass through the helpers.
QString gstCellText(const Json &row, const char *key)
{
    const Json &v = row.value(key, Json());
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

} // namespace

class GstTdsSimBooks : public SimBooksTest
{
protected:
    QStringList simFlags() const override { return {QStringLiteral("--tds-books")}; }

    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp returns only from that function, so this one
        // must check for both before it touches the world.
        SimBooksTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            world().refreshBooksCopy();
    }

    AskZuvoResult gst(const GstYear &y, Json binds) const { return run("gst_books", y, std::move(binds)); }

    // Runs one report over the year and blocks until it is done. The window goes in twice, in the
    // decoded question and as engine arguments, where the end date comes before the start. An
    // error is recorded as a failure but the result is still returned, so callers that index rows
    // must first check that there are some.
    AskZuvoResult run(const char *key, const GstYear &y, Json binds) const
    {
        AskZuvoDecoded d;
        d.builtin.reportKey = QLatin1String(key);
        d.builtin.fromDate = y.from;
        d.builtin.toDate = y.to;
        d.binds = std::move(binds);
        AskZuvoBuiltinReports engine(RavOzeDb::instance());
        AskZuvoResult r = zuvo::waitFor(engine.run(d, world().companyGuid(), y.to, y.from));
        EXPECT_FALSE(r.error) << r.error.value_or(QString()).toStdString();
        return r;
    }

    // Every ledger line of the simulator's Balance Sheet as on a date (books' sign).
    std::map<QString, double> balanceSheet(const QString &asOn) const
    {
        std::map<QString, double> out;
        // Each statement starts at the beginning of the books, so its amounts are balances and not
        // one year's movement. Only sub lines are ledgers, and amounts under the same name are
        // added up.
        for (const TallyReportLine &line : world().statement(
                 QStringLiteral("BalanceSheet"), QString::fromLatin1(SimBooksWorld::kBooksFrom), asOn))
            if (line.isSub)
                out[line.name] += line.amount;
        return out;
    }
};

TEST_F(GstTdsSimBooks, TheGstPositionAndMovementTieToTheBalanceSheets)
{
    for (const GstYear &y : kGstYears) {
        SCOPED_TRACE(y.from.toStdString());
        const AskZuvoResult position = gst(y, Json::object());
        const std::map<QString, double> closing = balanceSheet(y.to), opening = balanceSheet(y.dayBefore);
        std::map<QString, double> ledgers;
        // Rows without a ledger_guid are not ledgers and are left out. The report gives an
        // unsigned balance with a side, so Cr counts as plus and Dr as minus to match the books'
        // sign: 500 Dr becomes -500.
        for (const Json &row : position.rows)
            if (row.contains("ledger_guid"))
                ledgers[gstCellText(row, "Ledger")] = (row["Side"] == "Cr" ? 1 : -1) * cell(row["Balance"]);
        // With no ledgers the loop below would check nothing and pass.
        ASSERT_FALSE(ledgers.empty());
        double change = 0;
        for (const auto &[name, balance] : ledgers) {
            EXPECT_FALSE(name.contains(QLatin1String("TDS"))) << name.toStdString();
            const auto it = closing.find(name);
            // A ledger that the Balance Sheet does not list must have a zero balance in the
            // report, to within half a paisa.
            EXPECT_NEAR(balance, it == closing.end() ? 0.0 : it->second, 0.005) << name.toStdString();
            const auto before = opening.find(name);
            change += balance - (before == opening.end() ? 0.0 : before->second);
        }
        const AskZuvoResult monthly = gst(y, Json{{"_gst_view", "monthly"}});
        const Json &m = monthly.meta;
        // In the credit-positive sign, tax charged raises the balance while tax claimed and tax
        // paid lower it, and journals come in with their own sign. Charged 180, claimed 50, paid
        // 100 and no journals would be a change of 30.
        EXPECT_NEAR(cell(m["total_charged"]) - cell(m["total_claimed"]) - cell(m["total_paid"]) +
                        cell(m["total_jv"]),
                    change, 0.05);
    }
}

QStringList tdsParties(const AskZuvoResult &r)
{
    QStringList out;
    for (const Json &row : r.rows)
        out << gstCellText(row, "Party");
    return out;
}

TEST_F(GstTdsSimBooks, TheTdsCheckTiesToTheBalanceSheetsAndFindsTheSimulatorsCases)
{
    for (const GstYear &y : kGstYears) {
        SCOPED_TRACE(y.from.toStdString());
        const std::map<QString, double> closing = balanceSheet(y.to), opening = balanceSheet(y.dayBefore);
        const AskZuvoResult summary = run("tds_check", y, Json{{"_tds_view", "summary"}});
        double change = 0;
        int ledgers = 0;
        for (const Json &row : summary.rows) {
            if (!row.contains("ledger_guid"))
                continue;
            // The count is checked after the loop, which also catches a summary without ledger
            // rows.
            ++ledgers;
            const QString name = gstCellText(row, "Ledger");
            const double balance = (row["Side"] == "Cr" ? 1 : -1) * cell(row["Balance Now"]);
            const auto it = closing.find(name);
            EXPECT_NEAR(balance, it == closing.end() ? 0.0 : it->second, 0.005) << name.toStdString();
            const auto before = opening.find(name);
            change += balance - (before == opening.end() ? 0.0 : before->second);
            // This ledger belongs to the on_us view, checked at the end of the test, and would
            // upset the payable total here.
            EXPECT_NE(name, QStringLiteral("TDS Receivable"));
        }
        EXPECT_EQ(ledgers, 3);
        // Deducted less deposited over the year is the change of the payable ledgers' lines.
        const AskZuvoResult challan = run("tds_check", y, Json{{"_tds_view", "challan"}});
        ASSERT_FALSE(challan.rows.empty());
        const Json &total = challan.rows.back();
        // The last challan row is the total. Its cumulative pending figure equals the year's
        // change, so it runs from the start of the window and leaves out what was already pending
        // before it.
        EXPECT_NEAR(cell(total["Pending (cum.)"]), change, 0.05);
        EXPECT_NEAR(cell(total["Pending (cum.)"]),
                    cell(total["Deducted"]) - cell(total["Deposited / Adjusted"]), 0.05);
        // The register accounts for every credit, the split journal's two contractors by name.
        const AskZuvoResult reg = run("tds_check", y, Json{{"_tds_view", "register"}});
        EXPECT_NEAR(cell(reg.rows.back()["TDS Deducted"]), cell(total["Deducted"]), 0.05);
        const QStringList deductees = tdsParties(reg);
        // The checks on names ask only for presence, so further deductees in the simulator's books
        // do not break them.
        for (const char *party : {"Om Sai Labour Contractors", "Balaji Construction Works",
                                  "Kapoor & Associates", "Annapurna Agro Mills"})
            EXPECT_TRUE(deductees.contains(QLatin1String(party))) << party;
        EXPECT_TRUE(tdsParties(run("tds_check", y, Json{{"_tds_view", "q194q"}}))
                        .contains(QStringLiteral("Annapurna Agro Mills")));
        EXPECT_TRUE(tdsParties(run("tds_check", y, Json{{"_tds_view", "stopped"}}))
                        .contains(QStringLiteral("Balaji Construction Works")));
        const AskZuvoResult onUs = run("tds_check", y, Json{{"_tds_view", "on_us"}});
        ASSERT_FALSE(onUs.rows.empty());
        EXPECT_EQ(gstCellText(onUs.rows[0], "Ledger"), QStringLiteral("TDS Receivable"));
    }
}

// Each view composes, with a headline.
TEST_F(GstTdsSimBooks, EachGstViewComposesWithAHeadline)
{
    const GstYear &y = kGstYears.front();
    const ComposeContext ctx{y.from, y.to, y.to, y.to, QString(), QString()};
    for (const Json &binds :
         {Json::object(), Json{{"_gst_view", "monthly"}}, Json{{"_gst_detail", "vouchers"}}}) {
        // run keeps its decoded question to itself, so the composer gets one built again with the
        // same key and binds. The dates reach it through ctx.
        AskZuvoDecoded d;
        d.builtin.reportKey = QStringLiteral("gst_books");
        d.binds = binds;
        const AskZuvoResult r = gst(y, binds);
        const ComposedAnswer a = composeAnswer(r, d, ctx);
        EXPECT_NE(a.kind, QStringLiteral("empty")) << binds.dump();
        EXPECT_FALSE(a.headline.isEmpty()) << binds.dump();
    }
}

} // namespace zuvo::test
