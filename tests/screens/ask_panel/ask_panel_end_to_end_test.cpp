// The assistant end to end on the local stack: model-sim with its local script, the family
// adapter, the backend stand-in over the synced sample company, the composer and the answer view.
#include "config/ask_telemetry_wiring.h"
#include "config/ask_zuvo_settings.h"
#include "config/deployment_settings.h"
#include "rav_oze/adapters/ask_adapter_kit.h"
#include "rav_oze/ask_telemetry.h"
#include "rav_oze/catalog/rav_oze_aws_question_id.h"
#include "screens/ask/panel/ask_tab_panel_state.h"
#include "screens/ask/rav_oze_answer_screen_state.h"
#include "services/api/api_client.h"
#include "support/model_sim_process.h"
#include "support/sim_books_world.h"
#include "utils/wait_for.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSet>
#include <QTimer>
#include <cmath>
#include <map>

namespace zuvo::test {

namespace {

// Each pass runs a nested event loop for about 5 ms, so timers, network replies and waiting
// coroutines go on being served between two checks of `done`. Running past the cap is no failure
// here: the function just returns, and a caller that depends on the condition has to check it
// again, as askAndWait does.
void spin(const std::function<bool()> &done, int capMs = 120000)
{
    QDeadlineTimer cap(capMs);
    while (!done() && !cap.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace

class AskPanelEndToEndTest : public SimBooksTest
{
protected:
    void SetUp() override
    {
        SimBooksTest::SetUp();
        // A skip or a fatal assertion inside the base SetUp returns from that function alone, so
        // its outcome is checked here before the simulator and the sample company are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(sim.running()) << sim.output().toStdString();
        sim.serveAskPanels();
        // Telemetry is sent through the real API client, which is how the events reach the table
        // that storedEvents reads.
        installAskTelemetry(ApiClient::instance().callable());
        // The sample books run to 31 March 2026: ask as on that day.
        ctx = RavOzeCtx{world().companyGuid(), world().companyName(), QStringLiteral("20250401"),
                        QStringLiteral("20260331"), QStringLiteral("20260331")};
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown after a skipped or failed SetUp too. Pending deliveries are
        // drained first, while the sender is still installed and the base fixture is still up;
        // clearing the wiring earlier would take the sender away from events under way.
        spin([] { return AskTelemetry::pending() == 0; }, 60000);
        AskTelemetryWiring::current() = AskTelemetryWiring{};
        AskZuvoSettings::setProviderApiKey({});
        AskSessions::resetForTest();
        SimBooksTest::TearDown();
    }

    // Context and capability have to be set before start. Unlike the panel of the scripted
    // fixture, nothing is replaced here, so the family's party lists come from the synced books.
    std::unique_ptr<AskTabPanelState> panel(const char *capability)
    {
        auto p = std::make_unique<AskTabPanelState>();
        p->setCtx(ctx);
        p->setCapabilityId(QLatin1String(capability));
        p->start();
        return p;
    }
    // Returns the last entry whatever its kind, so callers assert the kind before they touch
    // `decoded`. The reference points into the session's own entries: read it before asking again
    // or resetting the sessions.
    static const AskEntry &askAndWait(AskTabPanelState &p, const QString &question)
    {
        p.ask(question);
        spin([&p] { return !p.busy(); });
        EXPECT_FALSE(p.busy());
        return p.session().entries.back();
    }
    // Runs an answer entry through the answer screen as the thread shows it.
    std::unique_ptr<RavOzeAnswerScreenState> view(const AskEntry &entry)
    {
        auto v = std::make_unique<RavOzeAnswerScreenState>();
        v->setCtx(ctx);
        v->setTitle(entry.title);
        // Dereferences `decoded` without a check, so pass an entry already known to be an answer.
        v->setDecoded(*entry.decoded);
        v->setEventUuid(entry.eventUuid);
        v->start();
        spin([&v] { return !v->loading(); });
        return v;
    }
    std::vector<Json> storedEvents() const
    {
        std::vector<Json> out;
        // Rows are narrowed to the lower-cased address of the test member and come oldest first.
        // The payload is fetched as text and parsed again here.
        for (const Json &row :
             world().rows(QStringLiteral("SELECT payload::text AS payload FROM backend.ask_events "
                                         "WHERE user_email = $1 ORDER BY id"),
                          {world().member().toLower()}))
            out.push_back(Json::parse(row["payload"].get<std::string>()));
        return out;
    }

    ModelSimProcess sim{QStringLiteral("e2e-model-key")};
    RavOzeCtx ctx;
};

TEST_F(AskPanelEndToEndTest, TopCustomersOnTheSalesPageRankTheCompanysCustomers)
{
    auto p = panel("C1");
    const AskEntry &entry = askAndWait(*p, QStringLiteral("top 10 customers"));
    ASSERT_EQ(entry.kind, AskEntryKind::answer) << entry.text.toStdString();
    EXPECT_EQ(entry.title, QStringLiteral("Sales by customer · top 10 · 01 Apr 2025 to 31 Mar 2026"));

    // This state is never started. It serves to work out the effective decoded question, so the
    // choice of run can be checked apart from the run itself.
    RavOzeAnswerScreenState probe;
    probe.setCtx(ctx);
    probe.setDecoded(*entry.decoded);
    const AskZuvoDecoded effective = probe.run()->_effectiveDecoded();
    EXPECT_EQ(ravOzeAwsRunChoice(effective, std::nullopt, false),
              (RavOzeAwsRun{QStringLiteral("sales_1"), false}));
    auto v = view(entry);
    ASSERT_TRUE(v->message().isEmpty()) << v->message().toStdString();
    ASSERT_TRUE(v->run()->_result());
    // The customer names come from the party lists the panel loaded, a source separate from the
    // report rows they are compared with.
    QSet<QString> customers;
    for (const PartyPickerItem &item : p->session().familyCtx->receivables)
        customers.insert(item.party);
    ASSERT_FALSE(customers.isEmpty());
    int ranked = 0;
    for (const Json &row : v->run()->_result()->rows) {
        const QString label = ask_kit::textOf(row.begin().value());
        // A total row carries no customer name; counting it would fail the membership check and
        // could push a full top 10 to eleven.
        if (label.trimmed().toUpper().startsWith(QLatin1String("TOTAL")))
            continue;
        EXPECT_TRUE(customers.contains(label)) << label.toStdString();
        ++ranked;
    }
    // Without the lower bound a result with no rows, or with nothing but totals, would pass the
    // loop unnoticed.
    EXPECT_GT(ranked, 0);
    EXPECT_LE(ranked, 10);
    EXPECT_NE(v->run()->answer().kind, QStringLiteral("empty"));
    EXPECT_FALSE(v->run()->answer().headline.isEmpty());
    EXPECT_GT(v->body()->rows().count(), 0);

    // Events are delivered in the background, so the table is read once none is pending.
    spin([] { return AskTelemetry::pending() == 0; }, 60000);
    const std::vector<Json> events = storedEvents();
    // The answer screen logs its run under the same id, without the knobs, and the two deliveries
    // may land in either order: the panel's event is the one that carries them.
    const auto answered = std::find_if(events.begin(), events.end(), [&entry](const Json &e) {
        return e.value("eventUuid", std::string()) == entry.eventUuid.toStdString() &&
               e.contains("knobsJson");
    });
    ASSERT_NE(answered, events.end());
    EXPECT_EQ((*answered)["outcome"], "answered");
    EXPECT_EQ((*answered)["knobsJson"]["knobs"]["view"], "by_customer");
    EXPECT_EQ((*answered)["capabilityId"], "C1");
}

TEST_F(AskPanelEndToEndTest, APartysBillwiseDuesOnTheAgeingPage)
{
    auto p = panel("C4");
    // A customer whose first word no other party shares, so the scan finds it alone.
    const C4PartyUniverse universe = zuvo::waitFor(C4PartyUniverse::load(ctx.companyGuid));
    QString party;
    for (const PartyPickerItem &item : universe.receivables) {
        const QString first = item.party.section(QLatin1Char(' '), 0, 0).toUpper();
        // The count includes the party itself, so 1 means unique. With Rathod Steel among both the
        // customers and the suppliers it would be 2, and Delta Pipes beside DELTA gives 2 as well,
        // because first words are compared in upper case.
        int sharing = 0;
        for (const auto *list : {&universe.receivables, &universe.payables})
            for (const PartyPickerItem &other : *list)
                sharing += other.party.section(QLatin1Char(' '), 0, 0).toUpper() == first ? 1 : 0;
        const QString question = item.party + QStringLiteral(" nu billwise baki");
        // The balance must be more than 1 either way, since the test later expects bill rows. The
        // scan is tried on the exact question that will be asked, so other words in it cannot
        // match a second party.
        if (sharing == 1 && std::abs(item.amount) > 1 &&
            ask_kit::c4ScanEntities(question, universe).size() == 1) {
            party = item.party;
            break;
        }
    }
    // Lists up to twelve customers with their balances, to show in the failure message what the
    // search had to choose from.
    std::string seen;
    for (size_t i = 0; i < universe.receivables.size() && i < 12; ++i)
        seen += universe.receivables[i].party.toStdString() + " (" +
                std::to_string(universe.receivables[i].amount) + "); ";
    ASSERT_FALSE(party.isEmpty()) << seen;
    const AskEntry &entry = askAndWait(*p, party + QStringLiteral(" nu billwise baki"));
    ASSERT_EQ(entry.kind, AskEntryKind::answer) << entry.text.toStdString();
    // Looks into the last request the simulator received: the prompt itself must have introduced
    // the party as a customer.
    EXPECT_TRUE(sim.requests().back().dump().find("- " + party.toStdString() + " — a customer (debtor)") !=
                std::string::npos);
    // The question names the party, asks for bills and concerns a customer; each of the three must
    // arrive as its own bind.
    EXPECT_EQ(entry.decoded->binds["party"], party.toStdString());
    EXPECT_EQ(entry.decoded->binds["_ageing_detail"], "bill");
    EXPECT_EQ(entry.decoded->binds["_ageing_side"], "receivables");

    RavOzeAnswerScreenState probe;
    probe.setCtx(ctx);
    probe.setDecoded(*entry.decoded);
    const AskZuvoDecoded effective = probe.run()->_effectiveDecoded();
    EXPECT_EQ(ravOzeAwsRunChoice(effective, std::nullopt, false),
              (RavOzeAwsRun{QStringLiteral("ageing_1"), true}));
    auto v = view(entry);
    ASSERT_TRUE(v->message().isEmpty()) << v->message().toStdString();
    ASSERT_TRUE(v->run()->_result());
    EXPECT_FALSE(v->run()->_result()->rows.empty());
    EXPECT_NE(v->run()->answer().kind, QStringLiteral("empty"));
}

// A period or a family typed in the question is the one answered, over the synced books (today is
// 31 March 2026 for them).
TEST_F(AskPanelEndToEndTest, ThePeriodAndFamilyOfTheQuestionAreTheOnesAnswered)
{
    // Periods are counted from 31 March 2026 with a year starting in April. The current quarter is
    // January to March, so the last one is October to December 2025; Q2 is July to September 2025;
    // June is the one already past, in 2025. A question without a period gets the whole year, 1
    // April 2025 to 31 March 2026.
    const struct
    {
        const char *capability, *question, *reportKey, *from, *to;
    } cases[] = {
        {"C1", "sales this month", "sales_value", "20260301", "20260331"},
        {"C1", "Sales last quarter", "sales_value", "20251001", "20251231"},
        {"C1", "sales FY 2024-25", "sales_value", "20240401", "20250331"},
        {"C1", "june ki sales", "sales_value", "20250601", "20250630"},
        {"C1", "top 10 customers last month", "customer_wise_sales", "20260201", "20260228"},
        {"C1", "top 5 items in Q2", "item_wise_sales", "20250701", "20250930"},
        {"C1", "top 10 customers", "customer_wise_sales", "20250401", "20260331"},
        {"C1", "sales by region", "state_wise_sales", "20250401", "20260331"},
        {"C1", "region wise sales", "state_wise_sales", "20250401", "20260331"},
    };
    std::optional<double> yearFigure;
    std::map<std::string, double> figures;
    for (const auto &c : cases) {
        // Names the question in any failure of this pass. A failed ASSERT ends the whole test, so
        // later questions are then not tried.
        SCOPED_TRACE(c.question);
        auto p = panel(c.capability);
        const AskEntry &entry = askAndWait(*p, QLatin1String(c.question));
        ASSERT_EQ(entry.kind, AskEntryKind::answer) << entry.text.toStdString();
        EXPECT_EQ(entry.decoded->builtin.reportKey, QLatin1String(c.reportKey));
        EXPECT_EQ(entry.decoded->builtin.fromDate, QLatin1String(c.from));
        EXPECT_EQ(entry.decoded->builtin.toDate, QLatin1String(c.to));
        // Region questions are answered by the state report, and the reply has to say so rather
        // than pass states off as regions.
        if (QLatin1String(c.question).contains(QLatin1String("region")))
            EXPECT_TRUE(entry.text.contains(QStringLiteral("party's state"))) << "says what it answered";
        auto v = view(entry);
        ASSERT_TRUE(v->message().isEmpty()) << v->message().toStdString();
        ASSERT_TRUE(v->run()->_result());
        EXPECT_FALSE(v->run()->answer().headline.isEmpty());
        // The first numeric field of the first row is taken as the figure. A period without rows
        // leaves no figure and does not fail here; the two periods compared after the loop are
        // required to have one.
        if (QLatin1String(c.reportKey) == QLatin1String("sales_value") &&
            !v->run()->_result()->rows.empty()) {
            const Json &row = v->run()->_result()->rows.front();
            for (const auto &[key, value] : row.items())
                if (value.is_number()) {
                    figures[c.question] = value.get<double>();
                    break;
                }
        }
        // The panel goes before its session is reset, and the next question then starts an empty
        // conversation, so no period or report carries over from the case before.
        p.reset();
        AskSessions::resetForTest();
    }
    // A month's sales are a part of its year's, not the year's list again.
    ASSERT_TRUE(figures.count("sales this month") && figures.count("Sales last quarter"));
    EXPECT_GT(figures["sales this month"], 0);
    EXPECT_NE(figures["sales this month"], figures["Sales last quarter"]);

    // A stock question on the Sales page names the family that answers it.
    auto sales = panel("C1");
    // The sessions were reset at the end of the loop, so nothing has been answered in this
    // conversation, which is what makes the drift a fresh one.
    const AskEntry &stock = askAndWait(*sales, QStringLiteral("closing stock value"));
    ASSERT_EQ(stock.kind, AskEntryKind::drift) << stock.text.toStdString();
    EXPECT_EQ(stock.driftTarget.id, QStringLiteral("C5"));
    EXPECT_TRUE(stock.driftFresh);

    // On the ageing page a month names the date the dues are taken on.
    auto ageing = panel("C4");
    const AskEntry &dues = askAndWait(*ageing, QStringLiteral("who owes me as at last month end"));
    ASSERT_EQ(dues.kind, AskEntryKind::answer) << dues.text.toStdString();
    // The month before March 2026 is February, which has 28 days that year.
    EXPECT_TRUE(dues.text.contains(QStringLiteral("28 Feb 2026"))) << dues.text.toStdString();
}

} // namespace zuvo::test
