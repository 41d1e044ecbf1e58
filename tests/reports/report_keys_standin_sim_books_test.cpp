// Every key the report engine builds, asked of the backend stand-in (which answers through the same
// engine over its own copy of the cloud books) and of the app's engine over the app's books copy, on
// the simulator's synced company: the two results agree cell by cell, so a key has one figure
// whichever side computes it.
#include "rav_oze/rav_oze_aws_runner.h"
#include "rav_oze/rav_oze_db.h"
#include "rav_oze/rav_oze_question.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

namespace zuvo::test {

namespace {

// Texts equal, numbers equal to the paisa (the wire may carry 1.0 as 1).
void expectSameCells(const Json &app, const Json &standin)
{
    ASSERT_EQ(app.size(), standin.size());
    for (size_t i = 0; i < app.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const Json &a = app[i], &s = standin[i];
        ASSERT_TRUE(a.is_object() && s.is_object());
        EXPECT_EQ(a.size(), s.size()) << a.dump() << "\n" << s.dump();
        for (auto cell = a.begin(); cell != a.end(); ++cell) {
            const auto other = s.find(cell.key());
            if (other == s.end()) {
                ADD_FAILURE() << "the stand-in's row has no " << cell.key();
                continue;
            }
            if (cell->is_number() && other->is_number())
                EXPECT_NEAR(cell->get<double>(), other->get<double>(), 0.005) << cell.key();
            else
                EXPECT_EQ(*cell, *other) << cell.key();
        }
    }
}

} // namespace

class ReportKeysThroughTheStandin : public SimBooksTest
{
};

TEST_F(ReportKeysThroughTheStandin, EveryBuiltKeyAgreesWithTheAppsEngineCellByCell)
{
    world().refreshBooksCopy();
    world().storeCompaniesLocally();
    const QString from = QStringLiteral("20240401"), to = QStringLiteral("20250331");
    const QString guid = world().companyGuid();
    const RavOzeCtx ctx{guid, world().companyName(), from, to, QString()};
    // One debtor for the keys that read a ledger or a party; the others leave the bind alone.
    const Json debtor = world().rows(QStringLiteral(
        "SELECT name FROM {s}.ledgers WHERE parent = 'Sundry Debtors' AND COALESCE(is_deleted, 0) = 0 "
        "ORDER BY name LIMIT 1"));
    ASSERT_EQ(debtor.size(), 1u);
    const std::string party = debtor[0]["name"].get<std::string>();

    AskZuvoBuiltinReports engine(RavOzeDb::instance());
    int compared = 0;
    for (const AskZuvoBuiltinReports::Route &route : AskZuvoBuiltinReports::routes()) {
        if (!route.built)
            continue;
        SCOPED_TRACE(route.key);
        Json binds = Json::object();
        binds["_ledger_name"] = party;
        // The two ledgers the entity comparison needs; the other keys leave them alone.
        binds["_pl_entity_a"] = "salary";
        binds["_pl_entity_b"] = "rent";
        // The item profile names its party; without one both sides answer only a notice.
        if (QLatin1String(route.key) == QLatin1String("customer_item_profile"))
            binds["ledger_1"] = party;
        const AskZuvoDecoded d =
            _b(QLatin1String(route.key), {.binds = binds, .fromDate = from, .toDate = to, .topN = 25});
        const AskZuvoResult local = zuvo::waitFor(engine.run(d, guid, to, from));
        const RavOzeAwsAttempt remote =
            zuvo::waitFor(RavOzeAwsRunner::instance().tryRun(ctx, d, true, QStringLiteral("sales_1")));
        ASSERT_TRUE(remote.result) << remote.reason.value_or(QString()).toStdString();
        EXPECT_EQ(local.error, remote.result->error);
        expectSameCells(local.rows, remote.result->rows);
        EXPECT_EQ(local.ui.valueColumns, remote.result->ui.valueColumns);
        ++compared;
    }
    EXPECT_GT(compared, 0);
}

} // namespace zuvo::test
