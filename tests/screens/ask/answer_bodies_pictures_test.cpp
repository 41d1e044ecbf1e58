// Pictures of the bespoke answer bodies, light and dark: over the simulator's books where the report
// is built, from fixtures otherwise.
#include "screens/ask/answer_pictures_support.h"

#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_bodies_pictures_test {

class AnswerBodiesPictures : public AnswerControlsPictures
{
};

} // namespace answer_bodies_pictures_test

using namespace answer_bodies_pictures_test;

TEST_F(AnswerBodiesPictures, TradePosition)
{
    take("answer-position", QSize(900, 1200), "Trade position · debtors vs creditors",
         ageing({{"_ageing_detail", "position"}}), [](QmlHarness &, RavOzeAnswerScreenState &s) {
             EXPECT_EQ(s.bodies()->qml(), "RavOzeTradePositionBody");
         });
}

} // namespace zuvo::test
