// The GST books over the simulator's synced books, read through the app's books copy: each GST
// ledger's position is its Balance Sheet line, and each year's monthly movement is the change of
// those lines between the year's two Balance Sheets.
#include "rav_oze/composer/compose_answer.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/sim_books_cells.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <map>

namespace zuvo::test {

namespace {

struct GstYear
{
    QString from, to, dayBefore;
};
const std::vector<GstYear> kGstYears = {
    {QStringLiteral("20240401"), QStringLiteral("20250331"), QStringLiteral("20240331")},
    {QStringLiteral("20250401"), QStringLiteral("20260331"), QStringLiteral("20250331")}};

QString gstCellText(const Json &row, const char *key)
{
    const Json &v = row.value(key, Json());
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

} // namespace

class GstTdsSimBooks : public SimBooksTest
{
protected:
    void SetUp() override
    {
        SimBooksTest::SetUp();
        if (!IsSkipped() && !HasFatalFailure())
            world().refreshBooksCopy();
    }

    AskZuvoResult gst(const GstYear &y, Json binds) const
    {
        AskZuvoDecoded d;
        d.builtin.reportKey = QStringLiteral("gst_books");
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
        for (const Json &row : position.rows)
            if (row.contains("ledger_guid"))
                ledgers[gstCellText(row, "Ledger")] = (row["Side"] == "Cr" ? 1 : -1) * cell(row["Balance"]);
        ASSERT_FALSE(ledgers.empty());
        double change = 0;
        for (const auto &[name, balance] : ledgers) {
            EXPECT_FALSE(name.contains(QLatin1String("TDS"))) << name.toStdString();
            const auto it = closing.find(name);
            EXPECT_NEAR(balance, it == closing.end() ? 0.0 : it->second, 0.005) << name.toStdString();
            const auto before = opening.find(name);
            change += balance - (before == opening.end() ? 0.0 : before->second);
        }
        const AskZuvoResult monthly = gst(y, Json{{"_gst_view", "monthly"}});
        const Json &m = monthly.meta;
        EXPECT_NEAR(cell(m["total_charged"]) - cell(m["total_claimed"]) - cell(m["total_paid"]) +
                        cell(m["total_jv"]),
                    change, 0.05);
    }
}

// Each view composes, with a headline.
TEST_F(GstTdsSimBooks, EachGstViewComposesWithAHeadline)
{
    const GstYear &y = kGstYears.front();
    const ComposeContext ctx{y.from, y.to, y.to, y.to, QString(), QString()};
    for (const Json &binds :
         {Json::object(), Json{{"_gst_view", "monthly"}}, Json{{"_gst_detail", "vouchers"}}}) {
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
