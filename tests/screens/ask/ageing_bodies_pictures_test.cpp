// Pictures of the ageing bodies over the simulator's synced books, light and dark: the party
// matrix in density mode on a wide body, the ranked-risk list the same answer gives a phone, one
// party's bills by age, and the bodies of the C4 analyses (heat map and its day bands, forecast,
// due soon, above an amount, spotlight, concentration).
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/ask_pictures_support.h"
#include "support/qml_harness.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace ageing_bodies_pictures_test {

class AgeingBodiesPictures : public AskPicturesTest
{
protected:
    void picture(const QString &name, QSize size, const AskZuvoDecoded &d)
    {
        takeAnswer(
            name, size, "Who owes us", d, [](QmlHarness &, RavOzeAnswerScreenState &) {}, true);
    }
};

} // namespace ageing_bodies_pictures_test

using namespace ageing_bodies_pictures_test;

TEST_F(AgeingBodiesPictures, MatrixAndRankedRisk)
{
    const AskZuvoDecoded parties =
        questionOf("party_ageing_outstanding", {{"_ageing_side", "receivables"}, {"_ageing_detail", "party"}},
                   QString("20250401"), QString("20260331"));
    picture("answer-ageing-matrix", QSize(1280, 1500), parties);
    picture("answer-ageing-risk", QSize(390, 1800), parties);
    const AskZuvoDecoded bills = questionOf(
        "party_ageing_outstanding",
        {{"_ageing_side", "receivables"}, {"_ageing_detail", "bill"}, {"party", "Rao Distributors"}},
        QString("20250401"), QString("20260331"));
    picture("answer-aged-bills", QSize(900, 1600), bills);
}

namespace ageing_bodies_pictures_test {

AskZuvoDecoded c4Analysis(Json binds)
{
    binds["_ageing_side"] = "receivables";
    return questionOf("party_ageing_outstanding", std::move(binds), QString("20250401"), QString("20260331"));
}

} // namespace ageing_bodies_pictures_test

TEST_F(AgeingBodiesPictures, AnalysisBodies)
{
    const AskZuvoDecoded heat = c4Analysis({{"_ageing_detail", "bill"}, {"_c4x_analysis", "age_heatmap"}});
    picture("answer-heatmap", QSize(1280, 1700), heat);
    picture("answer-day-buckets", QSize(390, 1800), heat);
    picture("answer-forecast", QSize(900, 1400),
            c4Analysis({{"_ageing_detail", "bill"},
                        {"_ageing_rule", "all"},
                        {"_ageing_days", 7},
                        {"_c4x_analysis", "forecast"}}));
    picture("answer-due-soon", QSize(900, 1800),
            c4Analysis({{"_ageing_detail", "bill"}, {"_ageing_rule", "due_soon"}, {"_ageing_days", 7}}));
    picture("answer-above-x", QSize(900, 1800),
            c4Analysis(
                {{"_ageing_detail", "party"}, {"_ageing_min_amount", 100000}, {"_c4x_analysis", "above_x"}}));
    picture(
        "answer-spotlight", QSize(900, 2000),
        c4Analysis({{"_ageing_detail", "bill"}, {"_ageing_rule", "all"}, {"_c4x_analysis", "spotlight"}}));
    picture("answer-pareto", QSize(900, 1900),
            c4Analysis({{"_ageing_detail", "party"}, {"_c4x_analysis", "pareto"}}));
}

} // namespace zuvo::test
