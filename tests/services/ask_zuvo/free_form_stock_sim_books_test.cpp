// The stock lane over the simulator's synced books through the backend stand-in: its totals and
// godown rows are the simulator's own closing stock, and the local script's stock questions reach it
// through the re-route.

#include "free_form_pipeline_fixture.h"
#include "services/api/ask_zuvo_api.h"
#include "services/ask_zuvo/ask_zuvo_stock_compute.h"
#include "support/sim_books_world.h"

#include <map>

namespace zuvo::free_form::pipeline_test {
namespace {

class FreeFormStockSimBooks : public zuvo::test::SimBooksTest
{
protected:
    static void SetUpTestSuite() { sim = std::make_unique<zuvo::test::ModelSimProcess>(); }
    static void TearDownTestSuite() { sim.reset(); }

    AskZuvoResult compute(std::function<void(AskZuvoStockSpec &)> edit)
    {
        AskZuvoDecoded d;
        d.kind = AskZuvoKind::stock;
        AskZuvoStockSpec s;
        edit(s);
        d.stock = s;
        return zuvo::waitFor(lane.run(d, world().companyGuid()));
    }

    struct SimGodown
    {
        double value = 0;
        int rows = 0; // the simulator's item rows, each rounded to the paisa
    };
    std::map<QString, SimGodown> simGodowns(const QString &asOn) const
    {
        std::map<QString, SimGodown> out;
        for (const GodownStockClosing &row : world().closingStock(asOn)) {
            out[row.godown_name].value += row.amount;
            ++out[row.godown_name].rows;
        }
        return out;
    }

    static inline std::unique_ptr<zuvo::test::ModelSimProcess> sim;
    AskZuvoStockCompute lane;
};

TEST_F(FreeFormStockSimBooks, TheCompanyMetaCarriesTheBooksSpanAndTheInventoryFlag)
{
    const Json meta = zuvo::waitFor(AskZuvoApi::instance().getCompanyMeta(world().companyGuid()));
    EXPECT_EQ(meta["maintain_inventory"], Json(true));
    EXPECT_TRUE(meta.contains("ending_at"));
}

TEST_F(FreeFormStockSimBooks, TotalsAndGodownsAreTheSimulatorsClosingStock)
{
    for (const QString date : {QStringLiteral("20250331"), QStringLiteral("20260331")}) {
        SCOPED_TRACE(date.toStdString());
        const std::map<QString, SimGodown> expected = simGodowns(date);
        const double total = world().closingStockValue(date);
        ASSERT_GT(total, 0);

        const AskZuvoResult kpi = compute([&](AskZuvoStockSpec &s) { s.toDate = date; });
        ASSERT_EQ(kpi.error, std::nullopt) << kpi.error->toStdString();
        EXPECT_NEAR(json::numberOf(kpi.rows[0]["Closing Stock"]), total, 0.01);

        const AskZuvoResult godowns = compute([&](AskZuvoStockSpec &s) {
            s.toDate = date;
            s.groupBy = QStringLiteral("godown");
        });
        ASSERT_EQ(godowns.error, std::nullopt) << godowns.error->toStdString();
        std::map<QString, double> got;
        for (const Json &row : godowns.rows)
            got[QString::fromStdString(row["Godown"].get<std::string>())] = json::numberOf(row["Closing"]);
        ASSERT_EQ(got.size(), expected.size());
        // The lane adds the items' unrounded shares: within half a paisa a row of the simulator's.
        for (const auto &[godown, g] : expected)
            EXPECT_NEAR(got[godown], g.value, 0.01 + 0.005 * g.rows) << godown.toStdString();
    }
}

TEST_F(FreeFormStockSimBooks, ScriptedStockQuestionsAnswerThroughTheReRoute)
{
    ASSERT_TRUE(sim->running()) << sim->output().toStdString();
    useModelSim(*sim);
    RecordingSink sink;
    AskZuvoPipeline pipeline(sink, [this](AskZuvoDecoded d, QString guid) { return lane.run(d, guid); });
    pipeline.setCompanyGuid(world().companyGuid());

    const double total = world().closingStockValue(QStringLiteral("20250331"));
    const AskZuvoMsg kpi = askThrough(pipeline, sink, QStringLiteral("Closing stock value as on 31-03-2025"));
    ASSERT_EQ(kpi.role, AskZuvoRole::answer) << kpi.text.toStdString();
    EXPECT_EQ(kpi.ui->format, QStringLiteral("kpi"));
    ASSERT_EQ(kpi.rows.size(), 1u);
    EXPECT_NEAR(json::numberOf(kpi.rows[0]["Closing Stock"]), total, 0.01);

    const AskZuvoMsg top = askThrough(pipeline, sink, QStringLiteral("Top 5 items by stock value"));
    ASSERT_EQ(top.role, AskZuvoRole::answer) << top.text.toStdString();
    EXPECT_EQ(top.ui->format, QStringLiteral("bar"));
    EXPECT_EQ(top.ui->title, QStringLiteral("Top items by closing stock value"));
    ASSERT_EQ(top.rows.size(), 5u);
    for (const Json &row : top.rows)
        EXPECT_NE(row["Item"], "TOTAL");
    for (size_t i = 1; i < top.rows.size(); ++i)
        EXPECT_GE(json::numberOf(top.rows[i - 1]["Closing"]), json::numberOf(top.rows[i]["Closing"]));
}

} // namespace
} // namespace zuvo::free_form::pipeline_test
