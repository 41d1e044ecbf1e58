// Pictures of the answer screen's controls over the simulator's synced books, light and dark: the
// custom window with its value basis, the ageing controls, a party's bill drawer at phone width and
// the custom-days dialog showing its error.
#include "screens/ask/answer_pictures_support.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/rav_oze_answer_ageing.h"
#include "support/qml_harness.h"
#include "support/sim_books_world.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_controls_pictures_test {

// The answer page's cards: the headline, the verdict card, the error and the empty answer.
class AnswerScreenPictures : public AnswerControlsPictures
{
};

} // namespace answer_controls_pictures_test

using namespace answer_controls_pictures_test;

// The callback given to take works the controls by the names they carry in the QML and sets up
// what the picture shows. An empty callback means the page is pictured as it arrives. The first
// four pictures install no fakes, so their rows come from the simulator's books.
TEST_F(AnswerControlsPictures, ControlsDrawerAndDialog)
{
    AskZuvoDecoded sales =
        questionOf("customer_wise_sales", Json::object(), QString("20250401"), QString("20260331"));
    sales.builtin.topN = 10;
    take("answer-controls", QSize(900, 640), "Sales by customer this FY", sales,
         [](QmlHarness &h, RavOzeAnswerScreenState &) { click(h, "preset_custom"); });

    // One party's bills carry both ageing views and the reconciliation, which bring the clock.
    const AskZuvoDecoded over = ageing({{"_ageing_rule", "over"},
                                        {"_ageing_days", 45},
                                        {"_ageing_min_amount", 100000},
                                        {"party", "Rao Distributors"},
                                        {"_ageing_detail", "bill"}});
    take("answer-ageing-controls", QSize(900, 1000), "Rao Distributors · bills crossed 45 days", over,
         [](QmlHarness &, RavOzeAnswerScreenState &) {});
    // On a phone the two view cards share 390 points: their names wrap inside them.
    take("answer-ageing-controls-mobile", QSize(390, 1200), "Rao Distributors · bills crossed 45 days", over,
         [](QmlHarness &h, RavOzeAnswerScreenState &) {
             // Hidden labels are dropped first, so the count below speaks about the cards on the
             // screen and not about items that merely exist in the QML tree.
             QList<QQuickItem *> labels = h.items(QStringLiteral("viewCardLabel"));
             labels.removeIf([](QQuickItem *label) { return !label->isVisible(); });
             // The two labels must be there before the loop runs, because a loop over an empty
             // list would pass without checking anything. A failed ASSERT returns from this
             // callback only, not from the whole test.
             ASSERT_EQ(labels.size(), 2);
             for (QQuickItem *label : labels) {
                 // The label's right edge is taken in scene coordinates, so offsets of the cards
                 // around it count too. It must end at 378 or less, which leaves 12 points to the
                 // edge of the 390-point screen.
                 EXPECT_LE(label->mapToScene(QPointF(label->width(), 0)).x(), 390 - 12);
                 // A label without text would pass the upper limit below with a width of zero, so
                 // this check makes sure that something is really drawn.
                 EXPECT_GE(label->property("contentWidth").toReal(), 1);
                 // contentWidth is the width of the laid-out text, which can be larger than the
                 // item when a line does not wrap. The half point allows for fractional text
                 // measurements.
                 EXPECT_LE(label->property("contentWidth").toReal(), label->width() + 0.5);
             }
         });

    take("answer-custom-days", QSize(700, 600), "Receivables crossed 45 days", over,
         [](QmlHarness &h, RavOzeAnswerScreenState &) {
             // The dialog has to be opened before its field can be found and filled. 4000 is above
             // the accepted range, which ends below 3651, so applying it brings up the error
             // instead of a new run.
             click(h, "days_custom");
             h.find("customValueField")->setProperty("text", "4000");
             click(h, "customValueApply");
         });

    // The simulator's party-wise ageing comes as the ranked-risk list, whose rows open in place
    // without a drawer; the drawer draws under the cards of a party table, from fixture rows here.
    AnswerScreenFakes fakes;
    // The three parties owe 480000, 390000 and 300000 on 9, 6 and 3 bills, with the oldest at 210,
    // 170 and 130 days.
    Json parties = Json::array();
    const char *names[] = {"Navrang Textiles", "Mehta Trading Co", "Rao Distributors"};
    for (int i = 0; i < 3; ++i)
        parties.push_back({{"Party", names[i]},
                           {"Outstanding", 480000 - 90000 * i},
                           {"Bills", 9 - 3 * i},
                           {"Oldest Days", 210 - 40 * i}});
    // These totals are written by hand: 480000 + 390000 + 300000 = 1170000 and 9 + 6 + 3 = 18.
    // Changing the steps in the loop means changing this row as well.
    parties.push_back({{"Party", "TOTAL"}, {"Outstanding", 1170000}, {"Bills", 18}});
    // Nine bills match the count of 9 on the Navrang Textiles row. The loop index also forms the
    // day, which stays two digits long: i = 4 gives 20250914 and i = 5 gives 20251115. A tenth or
    // later row would have to keep the date at eight digits.
    Json bills = Json::array();
    for (int i = 0; i < 9; ++i)
        bills.push_back({{"Party", "Navrang Textiles"},
                         {"Bill No.", "INV-04" + std::to_string(10 + i)},
                         {"Bill Date", "2025" + std::string(i < 5 ? "09" : "11") + std::to_string(10 + i)},
                         {"Age Days", 200 - 17 * i},
                         {"Outstanding", 60000 - 2500 * i}});
    // The order matters: the page's own run takes the party rows and the drawer's load, started
    // later by the callback, takes the bills.
    fakes.attempts = {answered(parties), answered(bills)};
    {
        // The screen state is never handed the fakes directly; this object connects them. It lives
        // inside its own block, after the pictures that need the simulator, and fakes is declared
        // outside so that it outlives the connection.
        AnswerScreenPorts ports(fakes);
        take("answer-bill-drawer", QSize(600, 1100), "Receivables by party", ageing(),
             [&fakes, parties, bills](QmlHarness &h, RavOzeAnswerScreenState &s) {
                 // The drawer loads its bills asynchronously, so the callback waits until the
                 // panel leaves the loading state. Reading the header at once could check, and
                 // picture, a drawer that is still loading.
                 s.drawers()->_toggleBillDrawer("Navrang Textiles");
                 spinUntil([&] {
                     return s.drawers()->billDrawerPanel("Navrang Textiles").value("state") != "loading";
                 });
                 EXPECT_EQ(s.drawers()->billDrawerPanel("Navrang Textiles").value("header").toString(),
                           "9 open bills");
                 // The run and the drawer have used up both attempts by now. The callback captures
                 // the two arrays by value, so it can hand out the same rows again on its second
                 // pass.
                 fakes.attempts = {answered(parties), answered(bills)}; // for the dark picture
                 h.settle(100);
             });
    }
}

TEST_F(AnswerScreenPictures, HeadlineVerdictErrorAndEmpty)
{
    take("answer-screen", QSize(1280, 1400), "Receivables by party", ageing(),
         [](QmlHarness &, RavOzeAnswerScreenState &) {});
    take("answer-screen-mobile", QSize(390, 1400), "Receivables by party", ageing(),
         [](QmlHarness &, RavOzeAnswerScreenState &) {});

    // Fakes come in only from here on, because a failing run and an empty one are set up by hand
    // while the two pictures above use the simulator.
    AnswerScreenFakes fakes;
    AskZuvoResult failed;
    failed.error =
        QStringLiteral("The report could not read the ledger \"Sundry Debtors\": the books copy is being "
                       "refreshed. Try again in a minute.");
    // The failure travels inside a result whose error is filled, while the other two parts of the
    // attempt stay empty. This differs from an attempt that brings no result.
    fakes.attempts = {{failed, std::nullopt, std::nullopt}};
    AnswerScreenPorts ports(fakes);
    // This stays false for both pictures below, since neither the failed run nor the empty one has
    // rows to show.
    expectAnswer = false;
    take("answer-error", QSize(700, 520), "Receivables by party", ageing(),
         [](QmlHarness &, RavOzeAnswerScreenState &) {});
    // An empty array is a successful run without rows, so the page must show its empty state and
    // not the error card. The ports still refer to the same fakes, so replacing the attempts is
    // enough.
    fakes.attempts = {answered(Json::array())};
    take("answer-empty", QSize(700, 520), "Sales by customer",
         questionOf("customer_wise_sales", Json::object(), QString("20250401"), QString("20260331")),
         [](QmlHarness &, RavOzeAnswerScreenState &) {});
}

TEST_F(AnswerScreenPictures, ReconciliationSheetAndShareRow)
{
    take("answer-share-busy", QSize(900, 1400), "Receivables by party", ageing(),
         [](QmlHarness &, RavOzeAnswerScreenState &s) {
             s.body()->_busyShare = QStringLiteral("Excel"); // held, as while the workbook is built
             // The edit changes nothing in the composed answer, so the busy share button is the
             // one difference from the normal page.
             s.run()->setAnswerForTest([](ComposedAnswer &) {});
         });

    // The simulator's receipts are all set against bills, so the two views tie there: a fixture.
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports(fakes);
    // One party appears in both views with different totals: 1250000 on 6 bills and 1000000 on 4.
    // The gap of 250000 is the amount that the sheet's middle line explains.
    fakes.attempts = {answered(Json::array({{{"View", "Payment-adjusted FIFO"},
                                             {"Party", "Mehta Trading Co"},
                                             {"Bills", 4},
                                             {"Payable Outstanding", 1000000}},
                                            {{"View", "Tally bill-wise"},
                                             {"Party", "Mehta Trading Co"},
                                             {"Bills", 6},
                                             {"Payable Outstanding", 1250000}}}))};
    take("answer-reco-sheet", QSize(1000, 1100), "What I owe suppliers",
         questionOf("party_ageing_outstanding", {{"_ageing_side", "payables"}}, QString("20250401"),
                    QString("20260331")),
         [](QmlHarness &h, RavOzeAnswerScreenState &s) {
             s.run()->setAnswerForTest([](ComposedAnswer &a) {
                 // The lines are finished text and nothing here adds them up, so they must agree
                 // by hand: ₹12,50,000 − ₹2,50,000 = ₹10,00,000, the same figures as in the two
                 // rows above.
                 a.recoLines = {{"Open bills as entered in Tally", "₹12,50,000"},
                                {"− Paid, but not set against any bill", "₹2,50,000"},
                                {"= Actually left to pay", "₹10,00,000"}};
                 a.recoNote =
                     QStringLiteral("Your ledger says ₹10,00,000 · this view reads higher only because some "
                                    "payments were never linked to a bill in Tally.");
                 // A drill is tied to its line by the label, so this text must repeat the label
                 // above exactly, including the minus sign. The other two lines have no drill in
                 // this fixture.
                 a.recoDrills = {
                     {"− Paid, but not set against any bill",
                      {"on_account", "Mehta Trading Co", "20250401", "20260331", {}, "Unmatched payments"}}};
             });
             // The page needs time to take in the edited answer before the control that opens the
             // sheet can be clicked.
             h.settle(100);
             click(h, "whyDiffers");
         });
}

TEST_F(AnswerScreenPictures, QueueSalaryAndStoryCardsFromFixtures)
{
    AnswerScreenFakes fakes;
    AnswerScreenPorts ports(fakes);
    Json bills = Json::array();
    const char *suppliers[] = {"Shree Ganesh Traders", "Mehta Trading Co",  "Navrang Textiles",
                               "Om Sai Agencies",      "Patel Brothers",    "Kaveri Mills",
                               "Laxmi Steels",         "Sunrise Packaging", "Ambika Dyes",
                               "Vardhman Yarns",       "Royal Threads",     "Bharat Cartons"};
    // Ages run from 34 down to -10, so the queue mixes late bills with three that are not due yet:
    // i = 9, 10 and 11 give -2, -6 and -10. The amounts fall from 185000 to 47500 and stay
    // positive.
    for (int i = 0; i < 12; ++i)
        bills.push_back({{"View", "Payment-adjusted FIFO"},
                         {"Party", suppliers[i]},
                         {"Bill No.", "PB-" + std::to_string(240 + i)},
                         {"Age Days", 34 - 4 * i},
                         {"Payable Outstanding", 185000 - 12500 * i}});
    fakes.attempts = {answered(bills)};
    // The callback also checks which body was chosen, so a question that falls back to another
    // layout fails the test instead of quietly producing a different picture.
    take("answer-queue", QSize(900, 1300), "This week's payment queue",
         questionOf("party_ageing_outstanding",
                    {{"_c4x_analysis", "pay_queue"}, {"_ageing_side", "payables"}}, QString("20250401"),
                    QString("20260331")),
         [](QmlHarness &, RavOzeAnswerScreenState &s) { EXPECT_EQ(s.bodies()->qml(), "RavOzeQueueBody"); });

    // This single sales row only gives the page a successful run to start from. The salary card's
    // contents are written over the composed answer in the callback.
    fakes.attempts = {answered(Json::array({{{"Customer", "Salaries"}, {"Sales", 720000}}}))};
    take("answer-salary", QSize(900, 1100), "Staff cost", questionOf("customer_wise_sales"),
         [](QmlHarness &, RavOzeAnswerScreenState &s) {
             s.run()->setAnswerForTest([](ComposedAnswer &a) {
                 a.body = QStringLiteral("salary_cost");
                 a.caption = QStringLiteral("Staff cost · 7 ledgers");
                 a.hero = QStringLiteral("₹10.00 L");
                 a.heroUnit = QStringLiteral("booked, net of recoveries");
                 Json heads = Json::array();
                 // The seven amounts add up to 1000000, which is the total further down and the
                 // ₹10.00 L of the headline; the caption's 7 ledgers is their count. Keep all of
                 // these in step.
                 const std::pair<const char *, double> parts[] = {
                     {"Salaries", 520000},       {"Wages", 190000},           {"Staff Bonus", 140000},
                     {"PF Contribution", 70000}, {"ESI Contribution", 40000}, {"Staff Welfare", 25000},
                     {"Leave Encashment", 15000}};
                 // Dividing by 10000 gives a percentage only because the parts total 1000000:
                 // 520000 becomes 52. The amounts are doubles, so 25000 becomes 2.5 and is not cut
                 // to 2.
                 for (const auto &[name, amount] : parts)
                     heads.push_back({{"name", name}, {"amount", amount}, {"share", amount / 10000}});
                 a.position = {
                     {"components", heads},
                     {"credit_heads", Json::array({{{"name", "Staff Loan Recovery"}, {"amount", 12000}}})},
                     {"total", 1000000},
                     {"tap_ledgers", true}};
             });
         });

    // The result is taken out of its attempt so that meta can be added, then wrapped again below.
    // value() throws if the helper ever returns an attempt without a result.
    AskZuvoResult reco =
        answered(Json::array({{{"Party", "Mehta Trading Co"}, {"Outstanding", 212000}}})).result.value();
    reco.meta = {{"reco", Json::object()}};
    fakes.attempts = {{reco, std::nullopt, std::nullopt}};
    take(
        "answer-reco-cards", QSize(900, 1300), "Mehta Trading Co · what is left",
        questionOf("party_ageing_outstanding", {{"party", "Mehta Trading Co"}}, QString("20250401"),
                   QString("20260331")),
        [](QmlHarness &, RavOzeAnswerScreenState &s) {
            s.run()->setAnswerForTest([](ComposedAnswer &a) {
                // The lines add up to the balance in the fixture row: 120000 + 480000 − 370000 −
                // 18000 = 212000. The last line has no amount, which shows how a text-only line is
                // laid out.
                a.recoLines = {{"Opening, 01-Apr-2025", "₹1,20,000 (they owed you)"},
                               {"+ Sales", "₹4,80,000"},
                               {"− Receipts", "₹3,70,000"},
                               {"− Credit notes", "₹18,000"},
                               {"= Owed today", "₹2,12,000"},
                               {"Bills does not tie · needs a data check", ""}};
                a.recoNote =
                    QStringLiteral("Receipts are set against the oldest bills first, as the ledger reads.");
                // Three of the six lines get a drill, so the picture holds both kinds of line. The
                // keys repeat the labels above exactly, and the sales drill also names its voucher
                // type.
                a.recoDrills = {
                    {"Opening, 01-Apr-2025",
                     {"ledger_till", "Mehta Trading Co", "20250401", "20260331", {}, "Opening"}},
                    {"+ Sales", {"vouchers", "Mehta Trading Co", "20250401", "20260331", {"Sales"}, "Sales"}},
                    {"= Owed today",
                     {"ledger_window", "Mehta Trading Co", "20250401", "20260331", {}, "Full account"}}};
            });
        });
}

} // namespace zuvo::test
