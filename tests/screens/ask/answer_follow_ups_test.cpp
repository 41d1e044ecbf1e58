// Under the answer: why the figure differs from Tally's open bills, the basis line, the follow-up
// chips and the RELATED question that keeps its meaning.
#include "rav_oze/catalog/rav_oze_catalog.h"
#include "rav_oze/related_web/rav_oze_related_web.h"
#include "screens/ask/answer_screen_support.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_follow_ups_test {

// Each test queues the reply for a run in fakes.attempts, has ran() carry a screen state through
// that run, and then reads the parts under the answer through explain() or layout(). Nothing is
// drawn here, because taps are made by calling the state's own methods. A tap that opens a
// question is recorded in fakes.opened and one that opens a ledger in fakes.drills, so the tests
// check where a chip leads as well as what it says.
class AnswerFollowUpsTest : public ::testing::Test
{
protected:
    // The reply has to be in fakes.attempts before this is called, since start() sets the run
    // going with whatever the setters have stored. Waiting for loading() to clear means the caller
    // gets a finished answer, which it then owns.
    std::unique_ptr<RavOzeAnswerScreenState> ran(AskZuvoDecoded d, const RavOzeQuestionList &related = {})
    {
        auto s = std::make_unique<RavOzeAnswerScreenState>();
        s->setCtx(januaryCtx());
        s->setTitle("Dues");
        s->setDecoded(d);
        s->setRelatedVariant(QVariant::fromValue(related));
        s->start();
        spinUntil([&] { return !s->loading(); });
        return s;
    }

    // ports is initialised from fakes, and members are built in the order they are declared, so
    // these two lines must not be swapped.
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports{fakes};
};

// Both rows are the same party and differ only by View, so the gap between the two totals is
// simply tally minus fifo.
Json twoViews(double fifo, double tally)
{
    return Json::array({{{"View", "Payment-adjusted FIFO"}, {"Party", "Mehta"}, {"Outstanding", fifo}},
                        {{"View", "Tally bill-wise"}, {"Party", "Mehta"}, {"Outstanding", tally}}});
}

} // namespace answer_follow_ups_test

using namespace answer_follow_ups_test;

TEST_F(AnswerFollowUpsTest, WhyItDiffersNamesTallysOpenBillsAndWhatWasNotSetAgainstThem)
{
    // One lakh is 100,000, so 1,250,000 reads as ₹12.50 L and the gap of 250,000 as ₹2.50 L. The
    // side changes only the verb, paid for payables and received for receivables. The last two
    // cases want no explanation: a gap of 0.99 is under one rupee, and a Tally total of zero gives
    // nothing to compare with.
    const struct
    {
        const char *side;
        double fifo, tally;
        QString title, sub;
    } cases[] = {
        {"payables", 1000000, 1250000, "Why it differs from Tally's ₹12.50 L open bills",
         "₹2.50 L paid but not yet set against bills"},
        {"receivables", 1000000, 1250000, "Why it differs from Tally's ₹12.50 L open bills",
         "₹2.50 L received but not yet set against bills"},
        {"receivables", 1000, 1000.99, "", ""},
        {"receivables", 1000, 0, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.side) + " " + std::to_string(c.tally));
        fakes.attempts = {answered(twoViews(c.fifo, c.tally))};
        auto s = ran(questionOf("party_ageing_outstanding", {{"_ageing_side", c.side}}));
        // A key missing from the map reads as an empty string, so the same two comparisons also
        // cover the cases where nothing is to be explained.
        const QVariantMap why = s->explain()->whyDiffers();
        EXPECT_EQ(why.value("title").toString(), c.title);
        EXPECT_EQ(why.value("sub").toString(), c.sub);
    }
}

TEST_F(AnswerFollowUpsTest, TheBasisLineNamesTheBasisAndThePresetOrTheCustomWindow)
{
    // Without dates the line names the preset and spells out its window. With dates, given as
    // year, month and day in one string, 20240603 becomes 03-Jun-2024 and the preset's name goes.
    // The ageing report has no basis words, so its line is the window alone.
    const struct
    {
        const char *report;
        OptionalText from, to;
        QString line;
    } cases[] = {
        {"customer_wise_sales", std::nullopt, std::nullopt,
         "Invoice value · incl. GST · This FY (01-Apr-2024 to 15-Jan-2025)"},
        {"customer_wise_sales", QString("20240603"), QString("20240611"),
         "Invoice value · incl. GST · 03-Jun-2024 to 11-Jun-2024"},
        {"party_ageing_outstanding", QString("20240603"), QString("20240611"), "03-Jun-2024 to 11-Jun-2024"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // The same row serves all three cases, so the lines can differ only through the report key
        // and the dates.
        fakes.attempts = {answered(Json::array({{{"Party", "A"}, {"Sales", 10}}}))};
        auto s = ran(questionOf(c.report, Json::object(), c.from, c.to));
        EXPECT_EQ(s->explain()->basisLine(), c.line);
    }
    // No rows: no basis line.
    fakes.attempts = {answered(Json::array())};
    // This is the report that gave a full line in the first case, so only the missing rows can
    // empty it. The temporary screen lives until the end of the statement, long enough for
    // basisLine() to be read.
    EXPECT_EQ(ran(questionOf("customer_wise_sales"))->explain()->basisLine(), "");
}

TEST_F(AnswerFollowUpsTest, ShareActionsGiveNoChipsAndTheOthersOpenTheirLedgerOrQuestion)
{
    fakes.attempts = {answered(Json::array({{{"Party", "A"}, {"Sales", 10}}}))};
    auto s = ran(questionOf("customer_wise_sales"));
    ComposedAction next{"Who else bought it", questionOf("item_wise_sales")};
    // The spaces around the name are deliberate: the drill at the end must receive plain "Mehta".
    ComposedAction ledger;
    ledger.label = "Open Mehta's ledger";
    ledger.openLedger = true;
    ledger.ledger = "  Mehta  ";
    // Clearing share leaves emailPdf as the only mark of a sharing action, so that flag has to
    // keep the chip away by itself.
    ComposedAction email = ComposedAction::shareAction("Email the list");
    email.share = false;
    email.emailPdf = true;
    ComposedAction bare{"Nothing behind it"};

    s->run()->setAnswerForTest([&](ComposedAnswer &a) {
        a.actions = {ComposedAction::shareAction("WhatsApp the list"), email};
    });
    EXPECT_TRUE(s->explain()->actions().isEmpty());

    // Four actions go in and two chips come out, in their original order: email is a sharing
    // action and bare has neither a question nor a ledger to open.
    s->run()->setAnswerForTest([&](ComposedAnswer &a) { a.actions = {email, next, bare, ledger}; });
    const QVariantList chips = s->explain()->actions();
    ASSERT_EQ(chips.size(), 2);
    EXPECT_EQ(chips[0].toMap()["kind"], "next");
    EXPECT_EQ(chips[1].toMap()["kind"], "ledger");
    // The tap passes back the index the chip carries, not its place in the chip list. The two can
    // differ once actions are dropped: next is the second action but the first chip.
    s->explain()->tapAction(chips[0].toMap()["index"].toInt());
    ASSERT_EQ(fakes.opened.size(), 1u);
    EXPECT_EQ(fakes.opened[0].first, "Who else bought it");
    EXPECT_EQ(fakes.opened[0].second.builtin.reportKey, "item_wise_sales");
    s->explain()->tapAction(chips[1].toMap()["index"].toInt());
    ASSERT_EQ(fakes.drills.size(), 1u);
    EXPECT_EQ(fakes.drills[0]["name"], "Mehta");
}

TEST_F(AnswerFollowUpsTest, ASuppliersSilentChipAsksForSuppliers)
{
    // The pointer aims into the catalogue itself, so it relies on kRavOzeCatalog() returning a
    // lasting object and not a temporary.
    const RavOzeQuestion *suppliers = nullptr;
    for (const RavOzeCapability &c : kRavOzeCatalog())
        if (c.id == QLatin1String("C1P"))
            for (const RavOzeQuestion &q : c.questions)
                if (q.label == QLatin1String("Suppliers who have gone quiet"))
                    suppliers = &q;
    ASSERT_NE(suppliers, nullptr);
    const RavOzeQuestionList related = RavOzeRelatedWeb::relatedFor(*suppliers, januaryCtx());
    int silent = -1;
    for (std::size_t i = 0; i < related.size(); ++i)
        if (related[i].label == QLatin1String("Silent 6+ months"))
            silent = int(i);
    // This must come before the cast to size_t below, where a -1 left by the search would turn
    // into a huge index.
    ASSERT_GE(silent, 0);
    fakes.attempts = {answered(Json::array({{{"Party", "A"}, {"Purchase", 10}}}))};
    auto s = ran(suppliers->builder(januaryCtx()), related);
    s->layout()->_openRelatedQuestion(related[std::size_t(silent)]);
    ASSERT_EQ(fakes.opened.size(), 1u);
    EXPECT_EQ(fakes.opened[0].first, "Silent 6+ months");
    // The chip's label does not mention a side, so the bind is what proves that the question still
    // asks about suppliers. The empty default turns a missing bind into a failed comparison.
    EXPECT_EQ(fakes.opened[0].second.binds.value("_inactive_side", std::string()), "suppliers");
}

} // namespace zuvo::test
