// The profit-and-loss movement and its comparisons over the simulator's synced books, read through
// the app's books copy: each financial year ties to the simulator's own Profit and Loss, ledger by
// ledger and group by group.
#include "rav_oze/catalog/rav_oze_catalog.h"
#include "rav_oze/composer/compose_answer.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/sim_books_cells.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <cmath>
#include <map>

namespace zuvo::test {

namespace {

// Both ends are inclusive yyyyMMdd texts. In that form they sort as dates do, and their first six
// characters are the month key of the movement.
struct PlYear
{
    QString from, to;
};
// Earliest first, and next to each other: the comparison test takes the second as its period and
// expects the default comparison, the year before, to be the first.
const std::vector<PlYear> kPlYears = {{QStringLiteral("20240401"), QStringLiteral("20250331")},
                                      {QStringLiteral("20250401"), QStringLiteral("20260331")}};

// Every group of the Profit and Loss: the measure "all" walks the trading groups too.
const QStringList kPlGroups = {QStringLiteral("Sales Accounts"),  QStringLiteral("Purchase Accounts"),
                               QStringLiteral("Direct Expenses"), QStringLiteral("Indirect Expenses"),
                               QStringLiteral("Direct Incomes"),  QStringLiteral("Indirect Incomes")};

// Gives an empty text for a cell that is absent, null or a number, so a caller can compare the
// result without checking the type first.
QString plCellText(const Json &row, const char *key)
{
    const Json &v = row.value(key, Json());
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

// The movement gives a net without a sign and names its side apart. Debit becomes negative here,
// so 4000 Dr is -4000 and 600 Cr is 600, which is the sign the simulator's statement uses for its
// amounts.
double plSignedNet(const Json &row)
{
    return (row.value("Net Side", Json()) == "Dr" ? -1 : 1) * cell(row.value("Net Amount", Json()));
}

// The rows but the total, by their key.
std::map<QString, Json> byKey(const AskZuvoResult &r, const char *key)
{
    // Should two rows share a key, the later one replaces the earlier. The total is left out so
    // that sums over the map do not count everything twice.
    std::map<QString, Json> out;
    for (const Json &row : r.rows)
        if (plCellText(row, key) != QLatin1String("TOTAL"))
            out[plCellText(row, key)] = row;
    return out;
}

// Relies on the movement putting its total last. The empty object is static because a reference is
// returned; otherwise the reference points into the result, which has to outlive it.
const Json &totalRow(const AskZuvoResult &r)
{
    static const Json none = Json::object();
    return r.rows.empty() ? none : r.rows.back();
}

} // namespace

class ProfitLossSimBooks : public SimBooksTest
{
protected:
    void SetUp() override
    {
        SimBooksTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, and control comes
        // back here. Without this check the books copy would be refreshed from a world that may
        // not be ready.
        if (!IsSkipped() && !HasFatalFailure())
            world().refreshBooksCopy();
    }

    // One engine per question, as the app and the stand-in make them.
    AskZuvoResult run(const char *key, const PlYear &y, Json binds) const
    {
        // Only the key and the binds are set; the period goes to the engine as arguments, the end
        // before the start.
        AskZuvoDecoded d;
        d.builtin.reportKey = QLatin1String(key);
        d.binds = std::move(binds);
        // The engine is a local, so the wait below must finish before this function returns.
        AskZuvoBuiltinReports engine(RavOzeDb::instance());
        AskZuvoResult r = zuvo::waitFor(engine.run(d, world().companyGuid(), y.to, y.from));
        // An ASSERT cannot be used in a function that returns a value. The test therefore goes on
        // with the failed result, and the message names the question that failed.
        EXPECT_FALSE(r.error) << key << ": " << r.error.value_or(QString()).toStdString();
        return r;
    }

    // The simulator's Profit and Loss of the year: each P&L group's line and each of its ledgers'.
    void profitAndLoss(const PlYear &y, std::map<QString, double> &groups,
                       std::map<QString, double> &ledgers) const
    {
        // The statement is a flat list in which a group's line comes before its ledgers, so the
        // group last seen is the owner of the ledger lines that follow.
        QString group;
        for (const TallyReportLine &line : world().statement(QStringLiteral("ProfitLoss"), y.from, y.to)) {
            if (!line.isSub) {
                // Set even for a group outside the list; otherwise its ledgers would be booked to
                // the listed group before it.
                group = line.name;
                if (kPlGroups.contains(group))
                    groups[group] = line.amount;
            } else if (kPlGroups.contains(group)) {
                // Added and not assigned, so a ledger name that comes up more than once keeps its
                // full amount.
                ledgers[line.name] += line.amount;
            }
        }
    }
};

TEST_F(ProfitLossSimBooks, EachYearTiesToTheSimulatorsProfitAndLoss)
{
    for (const PlYear &y : kPlYears) {
        SCOPED_TRACE(y.from.toStdString());
        std::map<QString, double> groups, ledgers;
        profitAndLoss(y, groups, ledgers);
        // With no ledgers the loops below would have nothing to compare and the test would pass
        // empty.
        ASSERT_FALSE(ledgers.empty());

        const AskZuvoResult byLedger = run("pl_movement", y, Json{{"_pl_measure", "all"}});
        const std::map<QString, Json> rows = byKey(byLedger, "Ledger");
        for (const auto &[name, amount] : ledgers) {
            const auto it = rows.find(name);
            // The movement leaves out a ledger whose sides cancel, so an absent row is right only
            // if the statement has zero for it.
            EXPECT_NEAR(it == rows.end() ? 0.0 : plSignedNet(it->second), amount, 0.005)
                << name.toStdString();
        }
        // The other direction: a ledger that only the movement knows would go unnoticed above.
        for (const auto &[name, row] : rows)
            EXPECT_TRUE(ledgers.count(name)) << name.toStdString() << " is not in the Profit and Loss";

        const std::map<QString, Json> roots =
            byKey(run("pl_movement", y, Json{{"_pl_measure", "all"}, {"_pl_dim", "root"}}), "P&L Category");
        EXPECT_EQ(roots.size(), groups.size());
        for (const auto &[name, amount] : groups) {
            const auto it = roots.find(name);
            EXPECT_NEAR(it == roots.end() ? 0.0 : plSignedNet(it->second), amount, 0.005)
                << name.toStdString();
        }

        // The catalogue's "P&L by group": every ledger's own group, adding up to the statement's
        // groups, Sales and Purchase Accounts among them.
        const RavOzeCtx ctx{world().companyGuid(), QStringLiteral("Sample"), y.from, y.to, y.to};
        const RavOzeQuestion *byGroupQuestion = nullptr;
        for (const RavOzeCapability &cap : kRavOzeCatalog())
            for (const RavOzeQuestion &q : cap.questions)
                if (cap.id == QLatin1String("C10") && q.label == QLatin1String("P&L by group"))
                    byGroupQuestion = &q;
        // The question is found by its capability and its label, so a renamed label stops the test
        // here and not at a null pointer.
        ASSERT_NE(byGroupQuestion, nullptr);
        AskZuvoDecoded byGroupDecoded = byGroupQuestion->builder(ctx);
        AskZuvoBuiltinReports engine(RavOzeDb::instance());
        const AskZuvoResult byGroup =
            zuvo::waitFor(engine.run(byGroupDecoded, world().companyGuid(), y.to, y.from));
        ASSERT_FALSE(byGroup.error);
        const std::map<QString, Json> groupRows = byKey(byGroup, "Group");
        for (const char *trading : {"Sales Accounts", "Purchase Accounts"}) {
            const auto it = groupRows.find(QLatin1String(trading));
            ASSERT_NE(it, groupRows.end()) << trading;
            // The statement's amount is the yardstick; a group that it lacks would read as 0 here.
            EXPECT_NEAR(plSignedNet(it->second), groups[QLatin1String(trading)], 0.005) << trading;
        }
        double statementNet = 0;
        for (const auto &[name, amount] : groups)
            statementNet += amount;
        // A sum of many rounded amounts gets a wider tolerance than a single ledger.
        EXPECT_NEAR(plSignedNet(totalRow(byGroup)), statementNet, 0.05);

        // The months add up to the year.
        const AskZuvoResult months =
            run("pl_movement", y, Json{{"_pl_measure", "all"}, {"_pl_dim", "month"}});
        double debit = 0, credit = 0;
        for (const auto &[month, row] : byKey(months, "Month")) {
            // Keys of six digits compare as text in calendar order, so "202404" to "202503" holds
            // exactly the year's months.
            EXPECT_TRUE(month >= y.from.left(6) && month <= y.to.left(6)) << month.toStdString();
            debit += cell(row["Debit"]);
            credit += cell(row["Credit"]);
        }
        // Debit and credit are checked apart from the net, since an amount missing from both sides
        // would leave the net unchanged.
        EXPECT_NEAR(debit, cell(totalRow(byLedger)["Debit"]), 0.05);
        EXPECT_NEAR(credit, cell(totalRow(byLedger)["Credit"]), 0.05);
        EXPECT_NEAR(plSignedNet(totalRow(months)), plSignedNet(totalRow(byLedger)), 0.05);
    }
}

TEST_F(ProfitLossSimBooks, TheComparisonsGiveTheMovementsFigures)
{
    // The comparison is run for the later year only; the earlier one is what it falls back to as
    // its second period.
    const PlYear later = kPlYears[1], earlier = kPlYears[0];
    std::map<QString, double> groups, now, before;
    profitAndLoss(later, groups, now);
    profitAndLoss(earlier, groups, before);

    const AskZuvoResult compare =
        run("pl_compare_periods", later, Json{{"_pl_measure", "all"}, {"_pl_top_n", 0}});
    const std::map<QString, Json> rows = byKey(compare, "Ledger");
    ASSERT_FALSE(rows.empty());
    for (const auto &[name, row] : rows) {
        // P1 Net and P2 Net already carry their sign, so they are compared directly. count() is
        // asked first because reading an absent name through [] would add it to the map.
        EXPECT_NEAR(cell(row["P1 Net"]), now.count(name) ? now[name] : 0.0, 0.005) << name.toStdString();
        EXPECT_NEAR(cell(row["P2 Net"]), before.count(name) ? before[name] : 0.0, 0.005)
            << name.toStdString();
    }

    // The two largest ledgers of the later year, side by side.
    const AskZuvoResult movement = run("pl_movement", later, Json{{"_pl_measure", "all"}});
    // Two ledgers and the total are the least that the next lines need.
    ASSERT_GE(movement.rows.size(), 3u);
    const QString a = plCellText(movement.rows[0], "Ledger"), b = plCellText(movement.rows[1], "Ledger");
    const AskZuvoResult entities = run(
        "pl_compare_entities", later,
        Json{{"_pl_measure", "all"}, {"_pl_entity_a", a.toStdString()}, {"_pl_entity_b", b.toStdString()}});
    ASSERT_EQ(entities.rows.size(), 4u);
    // The comparison names its columns by the entities in lower case. An entity can match part of
    // a ledger name, so the full names are passed to keep each side to its own ledger.
    const std::string colA = a.toLower().toStdString(), colB = b.toLower().toStdString();
    // The first of the four rows is the net, ahead of debit, credit and vouchers.
    EXPECT_NEAR(cell(entities.rows[0][colA]), now[a], 0.005);
    EXPECT_NEAR(cell(entities.rows[0][colB]), now[b], 0.005);
}

// Every P&L and salary question of the catalogue, as the app builds it, composes with a headline;
// the salary analyses go through the salary composition.
TEST_F(ProfitLossSimBooks, TheCatalogueQuestionsCompose)
{
    const PlYear &y = kPlYears.front();
    const RavOzeCtx ctx{world().companyGuid(), QStringLiteral("Sample"), y.from, y.to, y.to};
    const ComposeContext compose{y.from, y.to, y.to, y.to, QString(), QString()};
    // Counts the salary analyses that were met, so the caption check cannot pass just because no
    // question reached it.
    int salary = 0;
    for (const RavOzeCapability &cap : kRavOzeCatalog()) {
        if (cap.id != QLatin1String("C10") && cap.id != QLatin1String("C12"))
            continue;
        for (const RavOzeQuestion &q : cap.questions) {
            // The same decoded question goes to the engine and to the composer, which reads its
            // binds as well as the result.
            const AskZuvoDecoded d = q.builder(ctx);
            AskZuvoBuiltinReports engine(RavOzeDb::instance());
            const AskZuvoResult r = zuvo::waitFor(engine.run(d, ctx.companyGuid, y.to, y.from));
            const std::string where = (cap.id + QLatin1Char(' ') + q.label).toStdString();
            ASSERT_FALSE(r.error) << where << ": " << r.error->toStdString();
            const ComposedAnswer a = composeAnswer(r, d, compose);
            EXPECT_FALSE(a.headline.isEmpty()) << where;
            // A question without this bind gives null, which equals neither of the two texts.
            const Json analysis = d.binds.value("_c4x_analysis", Json());
            if (analysis == "salary_cost" || analysis == "salary_people") {
                ++salary;
                EXPECT_TRUE(a.caption.startsWith(QLatin1String("Staff cost")) ||
                            a.caption.startsWith(QLatin1String("Salary book")))
                    << where << ": " << a.caption.toStdString();
            }
        }
    }
    EXPECT_GT(salary, 0);
}

} // namespace zuvo::test
