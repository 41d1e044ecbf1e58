// Every catalogue question, and every related entry that gets a server id, run through the app's
// runner against the stand-in over a synced sample company, under the id the Ask screens send: each
// is answered or refused as not ported, never failed. Prints what each capability answers.

#include "rav_oze/catalog/rav_oze_aws_question_id.h"
#include "rav_oze/catalog/rav_oze_catalog.h"
#include "rav_oze/rav_oze_aws_runner.h"
#include "sample_company.h"
#include "support/standin_fixture.h"
#include "utils/wait_for.h"

#include <cstdio>
#include <map>

using namespace zuvo;
using namespace zuvo::test;

namespace {

class AskStandinCatalogTest : public SampleCompanyTest
{
};

struct SweepCount
{
    int answered = 0, notPorted = 0, relatedAnswered = 0, relatedNotPorted = 0;
};

// The id a related entry runs under: its label's, else its request's, else its report key's fixed
// id sent decoded.
std::optional<RavOzeAwsRun> relatedRun(const RavOzeQuestion &q, const AskZuvoDecoded &d)
{
    if (const OptionalText id = ravOzeAwsQuestionIdForLabel(q.label))
        return RavOzeAwsRun{*id, false};
    if (const OptionalText id = ravOzeAwsQuestionIdForDecoded(d))
        return RavOzeAwsRun{*id, false};
    if (const OptionalText id = ravOzeAwsFixedQuestionId(d.builtin.reportKey))
        return RavOzeAwsRun{*id, true};
    return std::nullopt;
}

TEST_F(AskStandinCatalogTest, EveryQuestionIsAnsweredOrNotPorted)
{
    const QString to = sampleLastDate();
    const RavOzeCtx ctx{QString::fromStdString(sampleBook().guid), QStringLiteral("Sample"), fyStartOf(to),
                        to, to};
    actAs(world->owner, world->accountA);
    std::map<QString, SweepCount> counts;
    std::vector<QString> order;
    // True when answered, false when not ported; anything else fails the test.
    const auto ask = [&](const QString &where, const RavOzeQuestion &q,
                         const std::optional<RavOzeAwsRun> &choice,
                         const AskZuvoDecoded &d) -> std::optional<bool> {
        if (!choice)
            return std::nullopt;
        const RavOzeAwsAttempt attempt =
            zuvo::waitFor(RavOzeAwsRunner::instance().tryRun(ctx, d, choice->decodedRun, choice->id));
        if (attempt.result)
            return true;
        const QString reason = attempt.reason.value_or(QString());
        EXPECT_TRUE(reason.contains(QLatin1String("not ported")))
            << where.toStdString() << " \"" << q.label.toStdString() << "\" as " << choice->id.toStdString()
            << ": " << reason.toStdString();
        return false;
    };
    for (const RavOzeCapability &cap : kRavOzeCatalog()) {
        order.push_back(cap.id);
        SweepCount &n = counts[cap.id];
        for (size_t i = 0; i < cap.questions.size(); ++i) {
            const RavOzeQuestion &q = cap.questions[i];
            const QString where = cap.id + QLatin1Char(' ') + QString::number(i + 1);
            const OptionalText id = ravOzeAwsQuestionId(cap.id, int(i), q);
            const std::optional<RavOzeAwsRun> own =
                id ? std::optional<RavOzeAwsRun>(RavOzeAwsRun{*id, false}) : std::nullopt;
            if (const std::optional<bool> answered = ask(where, q, own, q.builder(ctx)))
                ++(*answered ? n.answered : n.notPorted);
            for (const RavOzeQuestion &r : q.related) {
                const AskZuvoDecoded d = r.builder(ctx);
                if (const std::optional<bool> answered =
                        ask(where + QStringLiteral(" related"), r, relatedRun(r, d), d))
                    ++(*answered ? n.relatedAnswered : n.relatedNotPorted);
            }
        }
    }
    for (const QString &cap : order) {
        const SweepCount &n = counts[cap];
        std::printf("capability %s answered %d not ported %d · related answered %d not ported %d\n",
                    qPrintable(cap), n.answered, n.notPorted, n.relatedAnswered, n.relatedNotPorted);
    }
    EXPECT_EQ(counts["C1"].answered, 13);
    EXPECT_EQ(counts["C1P"].answered, 12);
    EXPECT_EQ(counts["C4"].answered, 25);
    EXPECT_EQ(counts["C4"].notPorted, 0);
    // The related entries that open the customer drills, the profile and the customer ranking.
    for (const auto &[cap, related] :
         std::vector<std::pair<const char *, int>>{{"C1", 11}, {"C4", 25}, {"C16", 12}}) {
        EXPECT_EQ(counts[QLatin1String(cap)].relatedAnswered, related) << cap;
        EXPECT_EQ(counts[QLatin1String(cap)].relatedNotPorted, 0) << cap;
    }
    // The engine's keys of the returns, cash and bank, P&L, balance sheet, salary, ledger lens, customer
    // book, pulse, GST-books, cash-flow and TDS questions.
    for (const auto &[cap, answered] : std::vector<std::pair<const char *, int>>{{"C8", 3},
                                                                                 {"C9", 8},
                                                                                 {"C10", 8},
                                                                                 {"C11", 45},
                                                                                 {"C12", 10},
                                                                                 {"C13", 6},
                                                                                 {"C15", 5},
                                                                                 {"C16", 6},
                                                                                 {"C18", 4},
                                                                                 {"C20", 3},
                                                                                 {"C21", 14}}) {
        EXPECT_EQ(counts[QLatin1String(cap)].answered, answered) << cap;
        EXPECT_EQ(counts[QLatin1String(cap)].notPorted, 0) << cap;
    }
}

} // namespace
