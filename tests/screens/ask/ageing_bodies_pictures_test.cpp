// Pictures of the ageing bodies over the simulator's synced books, light and dark: the party
// matrix in density mode on a wide body, the ranked-risk list the same answer gives a phone, and one
// party's bills by age.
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

} // namespace zuvo::test
