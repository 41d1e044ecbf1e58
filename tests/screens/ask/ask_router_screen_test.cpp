// The router screen: where a question goes (a capability page, the ambiguity block, the decline
// card), what it logs, the intro's saved questions and suggestions, and the screen itself.
#include "platform/preferences_store.h"
#include "rav_oze/ask_saved.h"
#include "rav_oze/ask_telemetry.h"
#include "screens/ask/answer_screen_support.h"
#include "screens/ask/ask_zuvo_router_screen_state.h"
#include "support/qml_harness.h"
#include "support/screen_probe.h"

#include <QFontMetricsF>
#include <QTest>
#include <gtest/gtest.h>

namespace zuvo::test {

namespace ask_router_screen_test {

// One call of the open port, kept by value so a test can still compare it after the screen has
// moved on. The context argument is not kept.
struct Opened
{
    QString capabilityId;
    QString seed;
    AskRouteInfo route;
};

// Stands in for the router's ports and records what is sent through them, in call order. The
// closures made by ports() hold a pointer to this object, so it must outlive the installed
// override and the states that use it.
struct RouterFakes
{
    std::vector<AskEvent> events;
    std::vector<std::pair<QString, AskTurnRecord>> turns;
    std::vector<Opened> opened;
    int banks = 0;
    bool noCompany = false;
    bool failLoad = false;

    AskZuvoRouterScreenState::Ports ports()
    {
        // The flags are read when the load is asked for, not when the ports are made, so a test
        // may change them between two states without installing the ports again.
        return {[this]() { return load(noCompany, failLoad); },
                [this](const AskEvent &e) { events.push_back(e); },
                [this](QString, QString id, AskTurnRecord turn) { turns.emplace_back(id, turn); },
                [this](QString id, RavOzeCtx, QString seed, AskRouteInfo route) {
                    opened.push_back({id, seed, route});
                },
                [this] { ++banks; }};
    }
    // Static and given plain values, so the coroutine's frame owns both flags and does not touch
    // the fixture after it has been suspended.
    static QCoro::Task<std::optional<RavOzeCtx>> load(bool none, bool fail)
    {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (fail)
            throw std::runtime_error("SqliteException: disk I/O error");
        if (none)
            co_return std::nullopt;
        co_return januaryCtx();
    }
};

// A question the router sends the given way, from a few phrasings.
QString routedTo(AskRouteKind kind, const char *capability, std::initializer_list<const char *> phrasings)
{
    // Phrasings are tried in order and the first that routes as asked wins, so a test does not
    // hang on one wording. A null capability accepts whichever page comes out on top.
    for (const char *p : phrasings) {
        const AskRouteDecision d = AskRouter::route(QString::fromUtf8(p));
        if (d.kind == kind &&
            (!capability || (d.top() && d.top()->capabilityId == QLatin1String(capability))))
            return QString::fromUtf8(p);
    }
    // An empty string says that no phrasing fitted; the callers assert on it before they submit.
    return {};
}

class AskRouterScreenTest : public ::testing::Test
{
protected:
    // The stored keys and the store's own state are both cleared, or favourites and tallies left
    // by an earlier test would show in the intro. The override goes in before ready() builds a
    // state.
    void SetUp() override
    {
        PreferencesStore::instance().remove(AskSavedStore::kFavouritesKey);
        PreferencesStore::instance().remove(AskSavedStore::kTallyKey);
        AskSavedStore::resetForTest();
        AskZuvoRouterScreenState::Override::install(fakes.ports());
    }
    // TearDown runs before the fixture's members are destroyed, so the override is removed while
    // the fakes its closures point to still exist.
    void TearDown() override
    {
        AskZuvoRouterScreenState::Override::install(std::nullopt);
        AskSavedStore::resetForTest();
    }
    // Waits until the load has ended, whichever way it ended: a state without a company and one
    // whose load threw are handed back too.
    std::unique_ptr<AskZuvoRouterScreenState> ready()
    {
        auto s = std::make_unique<AskZuvoRouterScreenState>();
        s->start();
        spinUntil([&] { return !s->loading(); });
        return s;
    }
    RouterFakes fakes;
};

} // namespace ask_router_screen_test

using namespace ask_router_screen_test;

TEST_F(AskRouterScreenTest, ADirectQuestionOpensItsPageWithTheQuestion)
{
    const QString sales =
        routedTo(AskRouteKind::direct, "C1", {"top customers by sales", "sales by customer", "sales"});
    const QString stock =
        routedTo(AskRouteKind::direct, "C5", {"closing stock", "stock value", "closing stock value"});
    ASSERT_FALSE(sales.isEmpty());
    ASSERT_FALSE(stock.isEmpty());
    auto s = ready();
    // Two spaces are put in front here and the seed below equals the bare question, so the text is
    // trimmed before it is passed on.
    EXPECT_TRUE(s->_submit(QStringLiteral("  ") + sales));
    ASSERT_EQ(fakes.opened.size(), 1u);
    EXPECT_EQ(fakes.opened[0].capabilityId, "C1");
    EXPECT_EQ(fakes.opened[0].seed, sales);
    EXPECT_EQ(fakes.opened[0].route.decision, "direct");
    EXPECT_FALSE(fakes.opened[0].route.viaChip);
    EXPECT_TRUE(fakes.events.empty()) << "a direct routing is logged by the panel, not here";
    ASSERT_EQ(fakes.turns.size(), 1u);
    EXPECT_EQ(fakes.turns[0].first, "C1");
    EXPECT_EQ(fakes.turns[0].second.kind, "user");
    EXPECT_EQ(fakes.turns[0].second.text, sales);

    // This page has no adapter. It opens like the first one, but the router logs the routing
    // itself, so two openings leave a single event.
    EXPECT_TRUE(s->_submit(stock));
    ASSERT_EQ(fakes.opened.size(), 2u);
    EXPECT_EQ(fakes.opened[1].capabilityId, "C5");
    EXPECT_EQ(fakes.opened[1].seed, stock) << "its page lists the ready questions that answer it";
    ASSERT_EQ(fakes.events.size(), 1u);
    EXPECT_EQ(fakes.events[0].outcome, "route_no_adapter");
    EXPECT_EQ(fakes.events[0].capabilityId, "C5");
    EXPECT_EQ(fakes.events[0].surface, "ask_router");
    EXPECT_EQ(fakes.events[0].companyGuid, "co-1");
    EXPECT_EQ(fakes.events[0].fyStartYmd, "20240401");
    ASSERT_TRUE(fakes.events[0].route.has_value());
    EXPECT_EQ(fakes.events[0].route->decision, "direct");
}

TEST_F(AskRouterScreenTest, AnAmbiguousQuestionAsksWhichOneAndThePickCarriesTheChip)
{
    auto s = ready();
    EXPECT_FALSE(s->_submit(QStringLiteral("cost due")));
    EXPECT_EQ(s->block(), "ambiguous");
    EXPECT_EQ(s->asked(), "cost due");
    ASSERT_EQ(fakes.events.size(), 1u);
    EXPECT_EQ(fakes.events[0].outcome, "route_ambiguous");
    EXPECT_EQ(fakes.events[0].route->decision, "ambiguous");
    EXPECT_EQ(fakes.events[0].capabilityId, "");
    // A copy, because the pick below puts the screen back to its intro and the later checks still
    // need this decision's scores, margin and label.
    const AskRouteDecision decision = *s->decision();
    ASSERT_GE(s->candidates().size(), 2);
    // The last candidate rather than the first, so that its id and score can be told from those of
    // the top one. With two candidates the index is 1.
    const int pick = int(decision.candidates.size()) - 1;
    s->pickCandidate(pick);
    ASSERT_EQ(fakes.opened.size(), 1u);
    const AskRouteCandidate &picked = decision.candidates[size_t(pick)];
    EXPECT_EQ(fakes.opened[0].capabilityId, picked.capabilityId);
    EXPECT_EQ(fakes.opened[0].route.decision, "ambiguous");
    EXPECT_EQ(fakes.opened[0].route.confidence, picked.score);
    EXPECT_EQ(fakes.opened[0].route.margin, decision.margin);
    EXPECT_EQ(fakes.opened[0].route.candidates, decision.candidatesLabel());
    EXPECT_TRUE(fakes.opened[0].route.viaChip);
    // A pick of a candidate with a panel logs nothing more.
    const bool noAdapter = !picked.hasAdapter();
    EXPECT_EQ(fakes.events.size(), noAdapter ? 2u : 1u);
    if (noAdapter)
        EXPECT_EQ(fakes.events[1].outcome, "route_no_adapter");
    EXPECT_EQ(s->block(), "intro");
}

TEST_F(AskRouterScreenTest, ADeclinedQuestionStaysUntilTheTextChangesAndOneKeystrokeBringsTheIntroBack)
{
    auto s = ready();
    EXPECT_FALSE(s->_submit(QStringLiteral("what is the total")));
    EXPECT_EQ(s->block(), "declined");
    EXPECT_EQ(s->declined(), "what is the total");
    ASSERT_EQ(fakes.events.size(), 1u);
    EXPECT_EQ(fakes.events[0].outcome, "route_unplaceable");
    EXPECT_EQ(fakes.events[0].route->decision, "unplaceable");
    // The call carries no text, so it is the edit itself that clears the card, whatever was typed.
    s->textChanged();
    EXPECT_EQ(s->block(), "intro");
    s->_submit(QStringLiteral("cost due"));
    EXPECT_EQ(s->block(), "ambiguous");
    s->textChanged();
    EXPECT_EQ(s->block(), "intro");
    EXPECT_TRUE(s->candidates().isEmpty());
}

TEST_F(AskRouterScreenTest, BlanksOrNoCompanyAskNothing)
{
    auto s = ready();
    EXPECT_FALSE(s->_submit(QStringLiteral("   ")));
    EXPECT_TRUE(fakes.events.empty());
    // A blank must stay out of the tally as well, since asking often is what moves a suggestion
    // up.
    EXPECT_EQ(AskSavedStore::askCount(QStringLiteral("   ")), 0);
    // The first pass loads no company and the second makes the load throw. Each builds a new
    // state, since the flags are read only when a load begins.
    for (bool fail : {false, true}) {
        fakes.noCompany = !fail;
        fakes.failLoad = fail;
        auto none = ready();
        EXPECT_FALSE(none->hasContext()) << "a failed load reads as no company";
        EXPECT_FALSE(none->_submit(QStringLiteral("who owes me money")));
    }
    EXPECT_TRUE(fakes.opened.empty());
}

TEST_F(AskRouterScreenTest, TheIntroOffersFavouritesNewestFirstAndAlwaysFiveSuggestions)
{
    auto s = ready();
    EXPECT_TRUE(s->favourites().isEmpty());
    EXPECT_EQ(s->suggestions().size(), 5);
    AskSavedStore::toggleFavourite(QStringLiteral("who owes me money"));
    AskSavedStore::toggleFavourite(QStringLiteral("top customers"));
    EXPECT_EQ(s->favourites(), (QStringList{"top customers", "who owes me money"}));
    // Asking one suggestion often moves it to the top.
    const QString last = s->suggestions().last();
    // Three askings lift the last suggestion above the others, which have not been asked in this
    // test. The list is reordered, not lengthened.
    for (int i = 0; i < 3; ++i)
        s->_submit(last);
    EXPECT_EQ(s->suggestions().size(), 5);
    EXPECT_EQ(s->suggestions().first(), last);
    s->toggleFavourite(QStringLiteral("top customers"));
    EXPECT_EQ(s->favourites(), QStringList{"who owes me money"});
}

class AskRouterViewTest : public AskRouterScreenTest
{
protected:
    // Members of the derived class are destroyed before those of the base, so the QML screen is
    // gone before the fakes its ports write to.
    QmlHarness h{QmlHarness::Engine::Program};
    QStringList warnings;
    // Returns void because gtest's ASSERT macros leave the function with a bare return. The wait
    // looks the intro up afresh on each turn, as the item may not exist until the load is over.
    void load()
    {
        collectWarnings(h, warnings);
        ASSERT_NE(h.load("import QtQuick\nimport Zuvo\nAskZuvoRouterScreen { width: 420; height: 800 }"),
                  nullptr);
        spinUntil([&] { return h.item("routerIntro") && h.item("routerIntro")->isVisible(); });
        h.settle(100);
    }
    // Counts the items on show rather than those that exist, since a block that is not current may
    // still be in the item tree.
    int visibleCount(const QString &name)
    {
        int n = 0;
        for (QQuickItem *i : h.items(name))
            n += i->isVisible() ? 1 : 0;
        return n;
    }
};

TEST_F(AskRouterViewTest, TypingAfterAnAmbiguityBringsTheIntroBackAndTheTryRowsStayFive)
{
    load();
    EXPECT_EQ(visibleCount("routerTry"), 5);
    EXPECT_EQ(visibleCount("routerSaved"), 0);
    QQuickItem *input = h.item("routerInput");
    input->setProperty("text", "cost due");
    QMetaObject::invokeMethod(h.find("routerSend"), "clicked");
    h.settle(100);
    EXPECT_TRUE(h.item("routerAmbiguous")->isVisible());
    EXPECT_TRUE(h.visibleTexts().contains("Which one did you mean?"));
    EXPECT_EQ(input->property("text").toString(), "cost due") << "the composer keeps its text";
    // One letter more is enough to leave the ambiguity; send is not pressed again.
    input->setProperty("text", "cost dues");
    h.settle(50);
    EXPECT_TRUE(h.item("routerIntro")->isVisible());
    EXPECT_FALSE(h.item("routerAmbiguous")->isVisible());
    EXPECT_EQ(visibleCount("routerTry"), 5);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

TEST_F(AskRouterViewTest, TheComposerGrowsFromOneLineToFourAndNoFurther)
{
    load();
    QQuickItem *input = h.item("routerInput");
    QQuickItem *field = h.item("routerInputScroll");
    const QFontMetricsF metrics(input->property("font").value<QFont>());
    const double paddings =
        input->property("topPadding").toDouble() + input->property("bottomPadding").toDouble();
    const auto heightFor = [&](int lines) {
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QStringLiteral("line %1").arg(i + 1);
        input->setProperty("text", text.join(QLatin1Char('\n')));
        h.settle(50);
        return field->height();
    };
    const double one = heightFor(1);
    EXPECT_LT(one, paddings + 2 * metrics.lineSpacing());
    EXPECT_GT(heightFor(3), one);
    const double four = heightFor(4);
    // Half a line of tolerance allows for rounding in the layout and still tells four lines from
    // three or five.
    EXPECT_NEAR(four, paddings + 4 * metrics.lineSpacing(), metrics.lineSpacing() / 2);
    EXPECT_DOUBLE_EQ(heightFor(9), four) << "a longer question scrolls inside four lines";
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
}

} // namespace zuvo::test
