// The bespoke bodies over the simulator's synced books, served by the backend stand-in through the
// whole answer page: each body shows what the reply's own block, rows and meta hold.
#include "reports/sql_fmt.h"
#include "screens/ask/answer_page_support.h"
#include "screens/ask/answer_standin_support.h"

#include <cmath>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace answer_bodies_sim_books_test {

class AnswerBodiesSimBooks : public AnswerStandinBooks
{
protected:
    RavOzeAnswerScreenState *open(AnswerPage &page, const QString &title, const AskZuvoDecoded &decoded)
    {
        return page.open(title, decoded, ctx, {1100, 1800}, 120000);
    }
    static QStringList texts(const AnswerPage &page, const QString &name)
    {
        QStringList out;
        for (QQuickItem *i : page.h.items(name))
            if (i->isVisible())
                out << i->property("text").toString();
        return out;
    }
};

} // namespace answer_bodies_sim_books_test

using namespace answer_bodies_sim_books_test;

TEST_F(AnswerBodiesSimBooks, TheTradePositionCardsAreTheReplysBlock)
{
    AnswerPage page;
    RavOzeAnswerScreenState *s = open(page, "Trade position", receivables({{"_ageing_detail", "position"}}));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->message().isEmpty()) << s->message().toStdString();
    ASSERT_EQ(s->run()->answer().body, "position");
    const Json block = s->run()->_result()->meta.at("position");
    auto num = [&block](const char *key) { return json::numberOf(block.value(key, Json())); };
    ASSERT_GT(num("recv_total"), 0); // the simulator's customers owe something

    EXPECT_EQ(page.visible("tradePositionBody"), 1);
    EXPECT_EQ(texts(page, "tradeReconValue"),
              (QStringList{"+ " + SqlFmt::money(num("recv_total")), "− " + SqlFmt::money(num("pay_total")),
                           SqlFmt::money(std::abs(num("net")))}));
    EXPECT_EQ(texts(page, "tradeClock").value(0),
              QStringLiteral("You wait about %1 days to be paid, and take about %2 days to pay.")
                  .arg(std::llround(num("recv_avg_days")))
                  .arg(std::llround(num("pay_avg_days"))));
    EXPECT_TRUE(page.warnings.isEmpty()) << page.warnings.join("\n").toStdString();
}

} // namespace zuvo::test
