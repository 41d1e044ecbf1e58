// Party ageing over the simulator's synced books read through the app's books copy: both views
// come to each party ledger's balance in the simulator's own Balance Sheet.
#include "rav_oze/rav_oze_db.h"
#include "reports/ageing/party_ageing_report.h"
#include "reports/ageing/rav_oze_age_bands.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "reports/sim_books_cells.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <cmath>
#include <map>

namespace zuvo::test {

namespace {

// Holds the ageing report to two yardsticks: the simulator's Balance Sheet, and the report's own
// row builders run over its bill rows. parties() gives what each ledger should owe, ageing() puts
// one question to the engine, and byView() arranges the answer for lookup by view and party. Each
// test calls refreshBooksCopy() first, so that the report and parties() see the same synced books.
// The first test walks all three dates below; the others take the last one.
const std::vector<QString> kDates = {QStringLiteral("20250331"), QStringLiteral("20250930"),
                                     QStringLiteral("20260331")};

struct Party
{
    // Stays 0 for a ledger without a line in the Balance Sheet, so such a party is expected in
    // neither view and among no advances.
    double balance = 0; // the Balance Sheet's amount: credits positive
    bool debtor = false;
};

// A null or a number gives an empty string here, where get<std::string>() would throw.
QString text(const Json &v)
{
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}

} // namespace

class AgeingSimBooks : public SimBooksTest
{
protected:
    // Hands the engine a ready question, report key and binds, so no wording is interpreted on the
    // way. A report error is raised with EXPECT, as ASSERT cannot stand in a function that returns
    // a value; the result still goes back to the caller.
    AskZuvoResult ageing(const QString &asOn, Json binds) const
    {
        AskZuvoDecoded d;
        d.builtin.reportKey = QStringLiteral("party_ageing_outstanding");
        d.binds = std::move(binds);
        AskZuvoBuiltinReports engine(RavOzeDb::instance());
        // 20240401 is also the start parties() gives the Balance Sheet; with another start the two
        // sides would not cover the same span.
        AskZuvoResult r =
            zuvo::waitFor(engine.run(d, world().companyGuid(), asOn, QStringLiteral("20240401")));
        EXPECT_FALSE(r.error) << r.error.value_or(QString()).toStdString();
        return r;
    }

    // Every debtor and creditor ledger of the copy, with its balance in the simulator's Balance Sheet.
    std::map<QString, Party> parties(const QString &asOn) const
    {
        auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
        // The walk starts at the two party groups and goes down through parent_guid, each subgroup
        // taking over the debtor flag from above: a group under Sundry Creditors carries 0, and so
        // do its ledgers. UNION, unlike UNION ALL, drops a pair already found, so the recursion
        // ends even if groups form a loop. The one bound guid fills every ?1.
        const Json ledgers = zuvo::waitFor(db->queryJson(
            QStringLiteral(
                "WITH RECURSIVE tree(guid, debtor) AS (SELECT group_guid, name = 'Sundry Debtors' FROM "
                "groups WHERE company_guid = ?1 AND name IN ('Sundry Debtors', 'Sundry Creditors') "
                "UNION SELECT g.group_guid, t.debtor FROM groups g JOIN tree t ON g.parent_guid = "
                "t.guid WHERE g.company_guid = ?1) SELECT l.name, t.debtor FROM ledgers l JOIN tree t "
                "ON t.guid = l.parent_guid WHERE l.company_guid = ?1 AND l.is_deleted = 0"),
            {world().companyGuid()}));
        std::map<QString, Party> out;
        for (const Json &l : ledgers)
            out[text(l["name"])].debtor = cell(l["debtor"]) == 1;
        // Without the count() test, operator[] would add other ledgers of the sheet to the map, as
        // creditors with a balance.
        for (const TallyReportLine &line :
             world().statement(QStringLiteral("BalanceSheet"), QStringLiteral("20240401"), asOn))
            if (line.isSub && out.count(line.name))
                out[line.name].balance = line.amount;
        return out;
    }

    // Per view, party and its open bills as the party view lists them.
    static std::map<QString, std::map<QString, std::pair<double, qint64>>> byView(const AskZuvoResult &r,
                                                                                  const char *column)
    {
        // The bill count stays beside the amount because the tolerance of the comparison grows
        // with it. A view without rows gets no entry at all.
        std::map<QString, std::map<QString, std::pair<double, qint64>>> out;
        for (const Json &row : r.rows)
            out[text(row["View"])][text(row["Party"])] = {cell(row[column]), qint64(cell(row["Bills"]))};
        return out;
    }
};

TEST_F(AgeingSimBooks, BothViewsComeToEachPartysBalanceSheetFigureAndAdvancesStandApart)
{
    world().refreshBooksCopy();
    // Whether the generated books hold a party in advance is the simulator's draw; where none is,
    // the advances drill must list nobody, which the loop checks party by party.
    bool sawBill = false;
    for (const QString &asOn : kDates) {
        SCOPED_TRACE(asOn.toStdString());
        const std::map<QString, Party> all = parties(asOn);
        // With no parties the loops below would check nothing and still pass.
        ASSERT_FALSE(all.empty());
        double recv = 0, pay = 0;
        for (const bool payables : {false, true}) {
            const char *column = payables ? "Payable Outstanding" : "Receivable Outstanding";
            const auto views =
                byView(ageing(asOn, Json{{"_ageing_detail", "party"},
                                         {"_ageing_side", payables ? "payables" : "receivables"}}),
                       column);
            const AskZuvoResult advances =
                ageing(asOn, Json{{"_ageing_detail", "advances"},
                                  {"_ageing_side", payables ? "payables" : "receivables"}});
            std::map<QString, double> held;
            for (const Json &row : advances.rows)
                if (text(row["Party"]) != QLatin1String("TOTAL"))
                    held[text(row["Party"])] = cell(row["Advance held"]);
            for (const auto &[name, party] : all) {
                // Leaves out the other side's parties: a debtor when payables are asked, a
                // creditor when receivables are.
                if (party.debtor == payables)
                    continue;
                SCOPED_TRACE(name.toStdString());
                // Turns both sides to "positive is owed". A debtor owing 500 stands at -500 in the
                // sheet and gives 500; a creditor owed 500 stands at 500 already. Below zero, the
                // party is in advance.
                const double owed = payables ? party.balance : -party.balance;
                for (const char *view : {"Payment-adjusted FIFO", "Tally bill-wise"}) {
                    // at() throws for a view that listed nobody, hence the empty map. The
                    // expression makes a temporary that the reference keeps alive, so the iterator
                    // below stays valid.
                    const auto &rows = views.count(QLatin1String(view))
                                           ? views.at(QLatin1String(view))
                                           : std::map<QString, std::pair<double, qint64>>{};
                    const auto it = rows.find(name);
                    if (owed > 0.01) {
                        ASSERT_NE(it, rows.end()) << view;
                        // Allows a paisa of rounding per bill: a party with 7 bills may be off by
                        // 0.07, and max() keeps 0.01 for a count of zero.
                        EXPECT_NEAR(it->second.first, owed, 0.01 * std::max<qint64>(1, it->second.second))
                            << view;
                        sawBill = true;
                    } else {
                        EXPECT_EQ(it, rows.end()) << view;
                    }
                }
                // A balance within a paisa of zero counts as settled: the party must be missing
                // from both views and from the advances.
                if (owed < -0.01) {
                    ASSERT_TRUE(held.count(name));
                    EXPECT_NEAR(held[name], -owed, 0.01);
                } else {
                    EXPECT_FALSE(held.count(name));
                }
                // Advances are not netted off. With one debtor owing 1000 and another 300 in
                // advance, the position's receivable total must be 1000, not 700.
                if (owed > 0.01)
                    (payables ? pay : recv) += owed;
            }
        }
        const AskZuvoResult position = ageing(asOn, Json{{"_ageing_detail", "position"}});
        EXPECT_NEAR(cell(position.meta["position"]["recv_total"]), recv, 0.05);
        EXPECT_NEAR(cell(position.meta["position"]["pay_total"]), pay, 0.05);
    }
    // Fails the run if no party owed anything on any date, since then no amount was compared.
    EXPECT_TRUE(sawBill);
}

TEST_F(AgeingSimBooks, EachPartyAskedAloneReconcilesItsLedgerToTheFifoTotal)
{
    world().refreshBooksCopy();
    const QString asOn = kDates.back();
    int asked = 0;
    for (const auto &[name, party] : parties(asOn)) {
        // The same turn of sign as in the test above, here by the party's own side.
        const double owed = party.debtor ? -party.balance : party.balance;
        if (owed <= 0.01)
            continue;
        SCOPED_TRACE(name.toStdString());
        // Also when the list keeps only the bills past 45 days: the tie is over the whole balance.
        for (const Json &rule : {Json::object(), Json{{"_ageing_rule", "over"}, {"_ageing_days", 45}}}) {
            // party_1 narrows the report to one ledger, and the side has to follow that ledger's
            // group.
            Json binds = rule;
            binds["party_1"] = name.toStdString();
            binds["_ageing_side"] = party.debtor ? "receivables" : "payables";
            const AskZuvoResult r = ageing(asOn, binds);
            // value() gives null when the key is missing, which is not equal to true, so an answer
            // without the reconciliation fails too.
            EXPECT_EQ(r.meta.value("reco_ties", Json()), true) << rule.dump() << r.meta.dump();
        }
        ++asked;
    }
    EXPECT_GT(asked, 0);
}

TEST_F(AgeingSimBooks, TheCondensedViewsOfAllPartiesAreTheViewsOfTheBillViewsRows)
{
    world().refreshBooksCopy();
    const QString asOn = kDates.back();
    for (const bool payables : {false, true})
        for (const char *basis : {"due_date", "bill_date"}) {
            SCOPED_TRACE(std::string(payables ? "payables " : "receivables ") + basis);
            const QString column =
                payables ? QStringLiteral("Payable Outstanding") : QStringLiteral("Receivable Outstanding");
            const Json binds{{"_ageing_side", payables ? "payables" : "receivables"},
                             {"_ageing_basis", basis}};
            // Works on a copy of the binds, so the detail of one question does not carry over into
            // the next.
            const auto asked = [&](const char *detail) {
                Json b = binds;
                b["_ageing_detail"] = detail;
                return ageing(asOn, b);
            };
            // Each view's bill rows without its total row.
            Json rows[2] = {Json::array(), Json::array()};
            // Index 0 is FIFO and 1 is bill-wise; views[], the totals and the summary and bucket
            // rows below rely on this order.
            for (const Json &row : asked("bill").rows)
                if (row["Party"] != "TOTAL")
                    rows[row["View"] == "Tally bill-wise" ? 1 : 0].push_back(row);
            ASSERT_FALSE(rows[0].empty());
            const QString views[2] = {QStringLiteral("Payment-adjusted FIFO"),
                                      QStringLiteral("Tally bill-wise")};

            const AskZuvoResult party = asked("party");
            Json listed = Json::array();
            for (Json row : party.rows)
                if (row["Party"] != "TOTAL") {
                    // Terms is taken off before comparing with the builder's rows; the age bands
                    // are checked on their own below.
                    row.erase("Terms");
                    listed.push_back(row);
                }
            Json expected = Json::array();
            for (int v : {0, 1})
                for (const Json &row : PartyAgeingReport::_ageingPartyRowsForView(rows[v], views[v], column))
                    expected.push_back(row);
            // Order counts as well: the FIFO parties come first, then the bill-wise ones, each in
            // the builder's order.
            EXPECT_EQ(listed, expected);
            EXPECT_EQ(party.meta["age_bands"],
                      RavOzeAgeBands::buildMeta(QLatin1String(basis), column, rows[0], rows[1])["age_bands"]);
            for (int v : {0, 1}) {
                double total = 0;
                for (const Json &row : rows[v])
                    total += row[column.toStdString()].get<double>();
                // Compared exactly, not within a tolerance. Floating-point sums depend on their
                // order, so the total above is added up in row order.
                EXPECT_EQ(party.meta[v ? "tally_total" : "fifo_total"], total);
            }

            const QString basisLabel =
                basis == std::string("due_date") ? QStringLiteral("due date") : QStringLiteral("bill date");
            const QString scope =
                payables ? QStringLiteral("all payables") : QStringLiteral("all receivables");
            const AskZuvoResult summary = asked("summary"), buckets = asked("buckets");
            for (int v : {0, 1}) {
                // Each of these details answers with one row per view. The labels are cells of
                // that row, so they must match the report's wording; "all open" fits because no
                // rule was bound.
                EXPECT_EQ(summary.rows[size_t(v)],
                          PartyAgeingReport::_ageingSummaryRow(rows[v], views[v], basisLabel, asOn, column,
                                                               QStringLiteral("all open"), scope));
                EXPECT_EQ(buckets.rows[size_t(v)],
                          PartyAgeingReport::_ageingBucketRow(rows[v], views[v], scope, basisLabel, asOn,
                                                              column, QStringLiteral("all open")));
            }
        }
}

} // namespace zuvo::test
