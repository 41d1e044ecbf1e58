// The Question Bank: its grouped list and count lines, the search and its no-match view, the
// context from arguments or from the selected company (and a failed load), the initial question
// that takes the bank's place, and a question hit's own server id.
#include "rav_oze/catalog/rav_oze_catalog.h"
#include "rav_oze/search/rav_oze_search.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/rav_oze_answer_periods.h"
#include "screens/ask/rav_oze_screen_state.h"
#include "screens/main/app_navigator.h"
#include "support/posted_events.h"
#include "support/qml_harness.h"
#include "support/screen_probe.h"
#include "utils/date_utils.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace question_bank_test {

// Counts and scripts the context load for the state under test. The port's lambda keeps a pointer
// to this object, so the fakes must outlive every state that may still call it.
struct BankFakes
{
    int loads = 0;
    bool fail = false;
    RavOzeScreenState::Ports ports()
    {
        // The flag is read when the port is called, so a test can flip fail between two loads. The
        // count rises before the load starts, so a failed load is counted too.
        return {[this]() {
            ++loads;
            return load(fail);
        }};
    }
    // Static, with the flag passed by value: the coroutine keeps its own copy across the
    // suspension and never reaches back into the fixture.
    static QCoro::Task<std::optional<RavOzeCtx>> load(bool fail)
    {
        // The short sleep makes the load suspend, so the caller gets its task back before any
        // result exists and the tests have to wait, as they would for a real read.
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (fail)
            throw std::runtime_error("SqliteException: disk I/O error");
        co_return januaryCtx();
    }
};

class QuestionBankTest : public ::testing::Test
{
protected:
    // The override goes in before a test body builds its first state and comes out before the
    // fixture's fakes are destroyed, so no later test can reach a dead pointer through it.
    void SetUp() override { RavOzeScreenState::Override::install(fakes.ports()); }
    void TearDown() override { RavOzeScreenState::Override::install(std::nullopt); }
    // Builds a state in the order the tests depend on: arguments are set as properties first, then
    // the load runs, then the wait. The caller owns the result, and an empty map means the context
    // has to come from the port.
    std::unique_ptr<RavOzeScreenState> ready(QVariantMap args = {})
    {
        auto s = std::make_unique<RavOzeScreenState>();
        // Qt accepts a name the class does not declare and makes a dynamic property of it, so the
        // keys must match the declared property names exactly.
        for (auto it = args.begin(); it != args.end(); ++it)
            s->setProperty(it.key().toUtf8(), it.value());
        s->_load();
        // The error text ends the wait as well, so a failed load returns here whatever loading()
        // says.
        spinUntil([&] { return !s->loading() || !s->error().isEmpty(); });
        return s;
    }
    BankFakes fakes;
};

// Gives one entry per row, in row order; a row without a kind adds an empty string, so the size
// still matches.
QStringList kinds(const QVariantList &rows)
{
    QStringList out;
    for (const QVariant &r : rows)
        out << r.toMap().value("kind").toString();
    return out;
}

} // namespace question_bank_test

using namespace question_bank_test;

TEST_F(QuestionBankTest, TheGroupedListFollowsTheGroupOrderWithTheCountLines)
{
    auto s = ready();
    ASSERT_TRUE(s->hasContext());
    QStringList names;
    // Stays empty if no card has the id C1, and the count line check below then fails on an empty
    // string.
    QVariantMap c1;
    for (const QVariant &g : s->groups()) {
        names << g.toMap().value("name").toString();
        for (const QVariant &card : g.toMap().value("cards").toList())
            if (card.toMap().value("id") == "C1")
                c1 = card.toMap();
    }
    // The expected order is taken from the catalogue, in upper case, so regrouping the catalogue
    // does not break the test but a screen that orders groups by itself does.
    QStringList order;
    for (const QString &g : kRavOzeGroupOrder())
        order << g.toUpper();
    EXPECT_EQ(names, order);
    // Four dimensions are named and the rest only counted: eight in all read as four names and "+4
    // more".
    EXPECT_EQ(c1.value("meta").toString(), "13 questions  ·  customer, item, state, city, +4 more");
    // The edges of the line: one question is singular, exactly four dimensions need no "more", and
    // no dimensions leave no trailing separator.
    const std::tuple<int, QStringList, const char *> cases[] = {
        {1, {"party"}, "1 question  ·  party"},
        {4, {"a", "b", "c", "d"}, "4 questions  ·  a, b, c, d"},
        {2, {}, "2 questions"}};
    for (const auto &[n, dims, text] : cases)
        EXPECT_EQ(RavOzeScreenState::capabilityMeta(n, dims), text);
    EXPECT_EQ(s->introName(), "Navrang Traders");
    EXPECT_EQ(s->introLine(), "Answers cover 01-Apr-2024 to 15-Jan-2025 · straight from your own books.");
}

TEST_F(QuestionBankTest, ASearchShowsCardsAndQuestionsOrTheNoMatchView)
{
    auto s = ready();
    // A single letter already counts as a search. This one finds nothing, so the message quotes it
    // and the chips offer searches to try instead.
    s->setQuery(QStringLiteral("x"));
    EXPECT_TRUE(s->searching());
    EXPECT_TRUE(s->results().isEmpty());
    EXPECT_EQ(s->noMatchText(), "Nothing matches \"x\"");
    EXPECT_EQ(s->noMatchChips(), (QStringList{"gross profit", "who owes me", "closing stock", "GST payable",
                                              "top customers", "payroll"}));
    // Spaces alone are no search, so the bank stays in view and not the no-match view.
    s->setQuery(QStringLiteral("   "));
    EXPECT_FALSE(s->searching());
    s->setQuery(QStringLiteral("payroll"));
    const QVariantList rows = s->results();
    ASSERT_FALSE(rows.isEmpty());
    // The same search run directly supplies the expected counts, so the test keeps holding as the
    // catalogue grows. With two cards found, the first row would read "CARDS · 2"; with none, the
    // questions heading moves to the top.
    const RavOzeSearchResults hits = ravOzeSearch(QStringLiteral("payroll"));
    const QString first = rows.front().toMap().value("text").toString();
    EXPECT_EQ(first, hits.capabilities.empty() ? "QUESTIONS · " + QString::number(hits.questions.size())
                                               : "CARDS · " + QString::number(hits.capabilities.size()));
    // Equal counts show that no question hit is dropped or capped on its way into the rows.
    EXPECT_EQ(kinds(rows).count("question"), int(hits.questions.size()));
}

TEST_F(QuestionBankTest, ArgumentsMakeTheContextAtOnce)
{
    // A company guid among the arguments is enough to skip the port, hence zero loads. The name of
    // two spaces counts as missing and gives way to the general one.
    auto s = ready({{"companyGuid", "sample-1"}, {"companyName", "  "}});
    EXPECT_EQ(fakes.loads, 0);
    EXPECT_EQ(s->introName(), "Selected company");
    // With no dates among the arguments, the reference day is today and the financial year starts
    // on the 1 April before it: on 15-Jan-2025 that is 20240401.
    const QString today = _todayYmd();
    EXPECT_EQ(s->ctx()->referenceYmd, today);
    EXPECT_EQ(s->ctx()->fyStartYmd, getFyStartYmd(today));
    EXPECT_TRUE(s->ctx()->fyStartYmd.endsWith("0401"));
    // The end of the data stays empty when no argument gives it; today is not put in its place.
    EXPECT_EQ(s->ctx()->dataEndYmd, "");
}

TEST_F(QuestionBankTest, AFailedContextSaysSoAndRetries)
{
    // Has to be set before ready(), which already runs the first load.
    fakes.fail = true;
    auto s = ready();
    EXPECT_FALSE(s->hasContext());
    EXPECT_TRUE(s->error().startsWith("Couldn’t open the Question Bank.")) << s->error().toStdString();
    fakes.fail = false;
    // The same state loads again, now with the flag cleared. The total of two is the failed load
    // plus this one.
    s->_load();
    spinUntil([&] { return s->hasContext(); });
    EXPECT_TRUE(s->error().isEmpty());
    EXPECT_EQ(fakes.loads, 2);
}

TEST_F(QuestionBankTest, AKnownInitialQuestionTakesTheBanksPlaceAndAnUnknownOneShowsItsBanner)
{
    // The label is read from the catalogue, so the test follows its wording. It needs C4 to be
    // there with at least one question.
    const RavOzeCapability &c4 = *std::find_if(kRavOzeCatalog().begin(), kRavOzeCatalog().end(),
                                               [](const RavOzeCapability &c) { return c.id == "C4"; });
    const QString label = c4.questions.front().label;
    // A spy records only what is emitted after it is made, so it has to exist before ready() can
    // trigger the request.
    QSignalSpy replaced(AppNavigator::instance(), &AppNavigator::replaceTopRequested);
    auto s = ready({{"initialQuestion", label},
                    {"companyGuid", "sample-1"},
                    {"companyName", "Keystone Trading"},
                    {"fyStartYmd", "20250401"},
                    {"todayYmd", "20260331"},
                    {"booksSyncedTillYmd", "20260331"}});
    spinUntil([&] { return replaced.size() == 1; });
    ASSERT_EQ(replaced.size(), 1);
    EXPECT_EQ(replaced.at(0).at(0).toString(), "ravOzeAnswer");
    const QVariantMap args = replaced.at(0).at(1).toMap();
    EXPECT_EQ(args.value("title").toString(), label);
    EXPECT_EQ(args.value("context").toMap().value("companyName").toString(), "Keystone Trading");
    EXPECT_FALSE(args.value("questionId").toString().isEmpty());
    EXPECT_TRUE(s->notFoundText().isEmpty());

    auto unknown = ready({{"initialQuestion", "Who is my best friend?"}, {"companyGuid", "sample-1"}});
    EXPECT_EQ(
        unknown->notFoundText(),
        "\"Who is my best friend?\" is not available in this version — pick the closest question below.");
    zuvo::test::runPostedEvents(); // an unknown question replaces no route
    // Still the one request from the known question above. The events were run first, so a queued
    // second request would have shown up here.
    EXPECT_EQ(replaced.size(), 1);
}

TEST_F(QuestionBankTest, AQuestionHitOpensWithItsOwnCapabilitysServerId)
{
    auto s = ready();
    QSignalSpy pushed(AppNavigator::instance(), &AppNavigator::pushRequested);
    s->openHit(QStringLiteral("C4"), 0);
    // Checked with no wait: the push request is emitted within the call itself.
    ASSERT_EQ(pushed.size(), 1);
    EXPECT_EQ(pushed.at(0).at(0).toString(), "ravOzeAnswer");
    EXPECT_EQ(pushed.at(0).at(1).toMap().value("questionId").toString(), "ageing_1");
    s->openCapability(QStringLiteral("C4"));
    ASSERT_EQ(pushed.size(), 2);
    const QVariantMap args = pushed.at(1).at(1).toMap();
    EXPECT_EQ(args.value("capabilityId").toString(), "C4");
    // An absent key also reads as false or empty here, so these two checks say that the card opens
    // with no ask box and no question filled in, however the map expresses it.
    EXPECT_FALSE(args.value("askOpen").toBool());
    EXPECT_EQ(args.value("seedQuestion").toString(), "");
}

TEST_F(QuestionBankTest, OnScreenAChipFillsTheSearchAndShowsItsResults)
{
    QmlHarness h{QmlHarness::Engine::Program};
    QStringList warnings;
    // Collecting starts before the load, so warnings raised while the screen is being created
    // count too.
    collectWarnings(h, warnings);
    ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nRavOzeScreen { width: 420; height: 800 }"), nullptr);
    // The item may not exist yet on the first turns, so the pointer is tested before its
    // visibility.
    spinUntil([&] { return h.item("bankGroups") && h.item("bankGroups")->isVisible(); });
    h.settle(100);
    EXPECT_TRUE(h.item("bankIntro")->isVisible());
    QQuickItem *search = h.item("bankSearch");
    search->setProperty("text", "x");
    h.settle(50);
    EXPECT_TRUE(h.item("bankNoMatch")->isVisible());
    EXPECT_EQ(h.find("bankNoMatchText")->property("text").toString(), "Nothing matches \"x\"");
    // Invoking the signal by name runs the chip's handler without depending on where the chip is
    // laid out.
    QMetaObject::invokeMethod(h.find("bankChip_payroll"), "clicked");
    h.settle(50);
    EXPECT_EQ(search->property("text").toString(), "payroll");
    // Seven is the length of "payroll": the cursor lands at the end, so further typing continues
    // the word.
    EXPECT_EQ(search->property("cursorPosition").toInt(), 7);
    EXPECT_TRUE(h.item("bankResults")->isVisible());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

} // namespace zuvo::test
