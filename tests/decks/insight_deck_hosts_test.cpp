// The two insight-deck loaders over the backend stand-in: what they send, the runway slot's
// hand-out, the stand-in's checks, and the replies read back through the decks' readers.

#include "decks/onb_deck_hosts.h"
#include "decks/onb_wire.h"
#include "support/fake_clock.h"
#include "support/standin_fixture.h"
#include "utils/wait_for.h"

#include <map>

using namespace zuvo;
using namespace zuvo::test;

namespace {

class InsightDeckHosts : public StandinTest
{
protected:
    void SetUp() override
    {
        StandinTest::SetUp();
        OnbOutflowHost::resetForTest();
    }
    void TearDown() override
    {
        OnbOutflowHost::resetForTest();
        StandinTest::TearDown();
    }
    Json params(const char *today, Json days = 28) const
    {
        Json p = company();
        p["days"] = days;
        p["today"] = today;
        return p;
    }
};

TEST_F(InsightDeckHosts, LoadersSendTheCompanyTwentyEightDaysAndTheLocalDate)
{
    // Half an hour before local midnight: a date taken from a clock one hour ahead of local time
    // would already read 20250306.
    installFakeClock(QDateTime(QDate(2025, 3, 5), QTime(23, 30)));
    EXPECT_EQ(onbDeckParams(world->companyGuid, 28),
              (Json{{"companyGuid", world->companyGuid.toStdString()}, {"days", 28}, {"today", "20250305"}}));
    // The stand-in answers for the window it was asked about.
    actAs(world->owner, world->accountA);
    wireOnbOutflow();
    wireOnbCollections();
    // Take gives an empty result when nothing is wired, hence the assert before the dereference;
    // the request itself is then moved into waitFor.
    auto runway = OnbOutflowHost::take(world->companyGuid);
    ASSERT_TRUE(runway);
    const OnbOutflowSnapshot outflow = zuvo::waitFor(std::move(*runway));
    EXPECT_EQ(outflow.asOf.date(), QDate(2025, 3, 5));
    EXPECT_EQ(outflow.days, 28);
    const OnbCollectionsSnapshot collect = zuvo::waitFor((*onbCollectionsLoader())(world->companyGuid, 28));
    EXPECT_EQ(collect.asOf.date(), QDate(2025, 3, 5));
}

TEST_F(InsightDeckHosts, RunwayTakeIsNoneBeforeWiringAndANewRequestEachTimeAfter)
{
    EXPECT_FALSE(OnbOutflowHost::take(world->companyGuid));
    EXPECT_FALSE(onbCollectionsLoader());
    actAs(world->owner, world->accountA);
    wireOnbOutflow();
    // Both requests are taken before either is awaited, so two must be able to be outstanding at
    // once and each must complete.
    auto first = OnbOutflowHost::take(world->companyGuid);
    auto second = OnbOutflowHost::take(world->companyGuid);
    ASSERT_TRUE(first && second);
    zuvo::waitFor(std::move(*first));
    zuvo::waitFor(std::move(*second));
    EXPECT_TRUE(OnbOutflowHost::take(world->companyGuid)) << "the slot stays wired";
}

TEST_F(InsightDeckHosts, StandinRefusesOutsidersAndBadParameters)
{
    const StandinWorld &w = *world;
    for (const char *method : {"getOnbCollections", "getOnbOutflow"}) {
        const QString m = QString::fromUtf8(method);
        // The parameters here are valid, so this refusal comes from who is asking. The rows below
        // ask as the owner, so theirs come from the parameters.
        EXPECT_EQ(failCode(w.outsider, w.accountB, m, params("20250305")), "forbidden") << method;
        EXPECT_EQ(failCode(w.owner, w.accountA, m, params("2025-03-05")), "invalid_params") << method;
        // Eight digits are not enough: 30 February has the right shape but is no calendar day. The
        // reader onbYmd is laxer and rolls such a day into March.
        EXPECT_EQ(failCode(w.owner, w.accountA, m, params("20250230")), "invalid_params") << method;
        EXPECT_EQ(failCode(w.owner, w.accountA, m, params("2025-13-01")), "invalid_params") << method;
        EXPECT_EQ(failCode(w.owner, w.accountA, m, params("20251301")), "invalid_params") << method;
        // Zero is too few and 367 is one too many, since the parsing test below gets an answer for
        // 366. The row after these has an accepted count, but as text, which is not converted.
        EXPECT_EQ(failCode(w.owner, w.accountA, m, params("20250305", 0)), "invalid_params") << method;
        EXPECT_EQ(failCode(w.owner, w.accountA, m, params("20250305", 367)), "invalid_params") << method;
        EXPECT_EQ(failCode(w.owner, w.accountA, m, params("20250305", "28")), "invalid_params") << method;
    }
}

TEST_F(InsightDeckHosts, RepliesParseWithoutLoss)
{
    const StandinWorld &w = *world;
    const Json collect =
        call(w.owner, w.accountA, QStringLiteral("getOnbCollections"), params("20991231", 366));
    const OnbCollectionsSnapshot c = OnbCollectionsSnapshot::fromJson(collect);
    // Asserted and not just expected, because the loop indexes both lists with the same i.
    ASSERT_EQ(c.parties.size(), qsizetype(collect["parties"].size()));
    for (qsizetype i = 0; i < c.parties.size(); ++i) {
        const Json &party = collect["parties"][i];
        EXPECT_EQ(c.parties[i].name.toStdString(), party["name"].get<std::string>());
        ASSERT_EQ(c.parties[i].bills.size(), qsizetype(party["bills"].size()));
        for (qsizetype b = 0; b < c.parties[i].bills.size(); ++b) {
            EXPECT_DOUBLE_EQ(c.parties[i].bills[b].amount, party["bills"][b]["amount"].get<double>());
            EXPECT_EQ(c.parties[i].bills[b].billedOn, onbYmd(party["bills"][b]["billedOn"]));
        }
    }
    EXPECT_EQ(c.weeks.size(), qsizetype(collect["weeks"].size()));
    EXPECT_EQ(c.days, 366);

    const Json out = call(w.owner, w.accountA, QStringLiteral("getOnbOutflow"), params("20991231", 366));
    const OnbOutflowSnapshot r = OnbOutflowSnapshot::fromJson(out);
    ASSERT_EQ(r.items.size(), qsizetype(out["items"].size()));
    for (qsizetype i = 0; i < r.items.size(); ++i) {
        EXPECT_EQ(r.items[i].name.toStdString(), out["items"][i]["name"].get<std::string>());
        EXPECT_DOUBLE_EQ(r.items[i].amount, out["items"][i]["amount"].get<double>());
        // Checked against a fixed 30 and not against the reply, so each item must come out with
        // that value.
        EXPECT_EQ(r.items[i].habitDays, 30);
    }
    EXPECT_EQ(r.weekTotals, onbNums(out["weekTotals"]));
    EXPECT_EQ(r.tradeParties, out["tradeParties"].get<qint64>());
}

// The collections read its open bills where the bill-wise detail does: the same bills, the same amounts.
TEST_F(InsightDeckHosts, CollectionsOpenBillsAreTheBillWiseDetails)
{
    const StandinWorld &w = *world;
    for (const char *today : {"20240515", "20240630"}) {
        SCOPED_TRACE(today);
        const Json collect = call(w.owner, w.accountA, QStringLiteral("getOnbCollections"), params(today));
        // With no parties the loop below would pass without comparing anything.
        ASSERT_GE(collect["parties"].size(), 1u);
        for (const Json &party : collect["parties"]) {
            const std::string name = party["name"].get<std::string>();
            Json detailParams = company();
            detailParams.update(Json{{"ledgerName", name},
                                     {"fromDate", "20240401"},
                                     {"toDate", today},
                                     {"ledgerType", "Receivables"}});
            const Json detail = call(w.owner, w.accountA, QStringLiteral("getBillWiseDetail"), detailParams);
            std::map<std::string, double> open;
            // Bills open by 0.005 or less, negative balances included, are left out. Amounts add
            // up per reference, because a plain assignment would keep only the last row if a
            // reference came twice.
            for (const Json &b : detail["bills"])
                if (b["outstanding"].get<double>() > 0.005)
                    open[b["reference_name"].get<std::string>()] += b["outstanding"].get<double>();
            std::map<std::string, double> chased;
            for (const Json &b : party["bills"])
                chased[b["ref"].get<std::string>()] += b["amount"].get<double>();
            EXPECT_EQ(chased, open) << name;
            double total = 0;
            for (const auto &[ref, amount] : open)
                total += amount;
            EXPECT_NEAR(OnbChaseParty::fromJson(party).amount(), total, 0.005) << name;
        }
    }
}

TEST(OnbWire, LenientReadersAndTheOneStrictMember)
{
    EXPECT_EQ(onbNum(Json(" 12.5 ")), 12.5);
    EXPECT_EQ(onbNum(Json("x")), 0.0);
    EXPECT_EQ(onbNum(Json(true)), 0.0);
    EXPECT_EQ(onbYmd(Json(20250305))->date(), QDate(2025, 3, 5));
    // February 2025 has 28 days, so day 31 lands three days into March. Only the day carries over:
    // month 13, just below, gives an empty result.
    EXPECT_EQ(onbYmd(Json("20250231"))->date(), QDate(2025, 3, 3)) << "a day past the month carries over";
    EXPECT_FALSE(onbYmd(Json("20251301")));
    EXPECT_FALSE(onbYmd(Json("2025-03-05")));
    // onbList drops what is not an object, leaving one entry of three. onbNums keeps each position
    // and puts 0 for "x", so its indexes still line up with the input.
    EXPECT_EQ(onbList(Json::array({1, Json::object(), "x"})).size(), 1);
    EXPECT_EQ(onbNums(Json::array({1, "2", "x"})), (QList<double>{1, 2, 0}));

    // A missing days falls back to 28, but one that is present with the wrong type throws instead
    // of taking the default.
    const OnbOutflowSnapshot empty = OnbOutflowSnapshot::fromJson(Json::object());
    EXPECT_EQ(empty.days, 28);
    EXPECT_TRUE(empty.items.isEmpty());
    EXPECT_THROW(OnbOutflowSnapshot::fromJson(Json{{"days", "28"}}), JsonTypeError);
    EXPECT_THROW(OnbCollectionsSnapshot::fromJson(Json{{"parties", Json::array({Json{{"habitDays", "3"}}})}}),
                 JsonTypeError);
    // The capital in "People" prevents a match, so the class falls back to vendors; the text
    // "true" does not count as a true flag.
    const OnbOutflowItem item = OnbOutflowItem::fromJson(Json{{"cls", "People"}, {"askOwner", "true"}});
    EXPECT_EQ(item.cls, OnbOutflowClass::vendors) << "names match exactly";
    EXPECT_FALSE(item.askOwner);
}

} // namespace
