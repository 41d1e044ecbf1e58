/*
 * Replaces the two outer ends of the ask panel, the model call and the telemetry sender, so its
 * flows run on the event loop without a network. SetUp puts both replacements into process-wide
 * state; a question then reaches ScriptedModel, which records the request and hands back the next
 * scripted reply. What the panel reports is collected in `sent` and read back by method name. The
 * installed closures point to the fixture and its model, so TearDown has to remove them before
 * those objects are destroyed.
 */
#include "ask_panel_fixture.h"

#include "config/ask_telemetry_wiring.h"
#include "rav_oze/ask_telemetry.h"
#include "services/ai/ai_call_error.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <qcorotimer.h>

namespace zuvo::test {

namespace {

std::vector<PartyPickerItem> items(std::initializer_list<const char *> names, const char *group)
{
    std::vector<PartyPickerItem> out;
    for (const char *name : names)
        out.push_back(PartyPickerItem{QString::fromUtf8(name), QLatin1String(group), 0});
    return out;
}

// The reply is taken by value so that it lives in the coroutine's own frame while the delay runs.
// The delay comes before the raise, so an error can arrive late too.
QCoro::Task<Json> scripted(ScriptedReply reply)
{
    if (reply.delayMs > 0)
        co_await QCoro::sleepFor(std::chrono::milliseconds(reply.delayMs));
    if (reply.raise)
        throw AiCallError(AiCallError::Type::Other, *reply.raise);
    co_return reply.result;
}

} // namespace

// The names hold the awkward cases: Rathod Steel is in both lists, DELTA is also the first word of
// Delta Pipes, and AB has just two letters.
C4PartyUniverse sampleUniverse()
{
    C4PartyUniverse u;
    u.receivables = items({"Mehta Textiles", "Shah Traders", "DELTA", "Delta Pipes", "Rathod Steel",
                           "Patel & Sons", "Kothari Mills", "AB"},
                          "Sundry Debtors");
    u.payables = items({"Rathod Steel", "Gupta Suppliers", "Om Packaging"}, "Sundry Creditors");
    return u;
}

// With the default reference day an answer without a period runs from 1 April to 16 July 2025, not
// to the end of the year.
RavOzeCtx sampleCtx(const QString &referenceYmd)
{
    return RavOzeCtx{QStringLiteral("guid-sample"), QStringLiteral("Sample Books"),
                     QStringLiteral("20250401"), referenceYmd, QStringLiteral("20260331")};
}

Json modelOk(const Json &reply, const Json &usage)
{
    return Json{{"text", reply.dump()}, {"success", true}, {"error", nullptr}, {"usage", usage}};
}

Json modelText(const QString &text)
{
    return Json{{"text", json::str(text)}, {"success", true}, {"error", nullptr}, {"usage", Json::object()}};
}

// A failed call comes back as a result map; ScriptedModel::raise covers the other path, where the
// call throws.
Json modelFailed(int status, const QString &kind)
{
    return Json{{"text", ""},
                {"success", false},
                {"error", "Gemini error: " + std::to_string(status)},
                {"usage", Json::object()},
                {"status_code", status},
                {"error_kind", json::str(kind)},
                {"raw_body", "{\"error\":\"denied\"}"}};
}

void ScriptedModel::install(const QString &key)
{
    AskPanelPorts &ports = AskPanelPorts::current();
    ports.apiKey = [key] { return key; };
    ports.generate = [this](int, QString system, QString user) -> QCoro::Task<Json> {
        m_requests.emplace_back(system, user);
        // A call beyond the script gets a plain answer with empty knobs, so a test need not push a
        // reply whose content it does not check.
        if (m_replies.empty())
            return scripted(
                {modelOk(Json{{"intent", "answer"}, {"knobs", Json::object()}}), 0, std::nullopt});
        ScriptedReply next = m_replies.front();
        m_replies.pop_front();
        return scripted(next);
    };
}

void AskPanelTest::SetUp()
{
    AskSessions::resetForTest();
    AskPanelPorts::current() = AskPanelPorts::standard();
    AskPanelPorts::current().uncaught = [](std::exception_ptr) {};
    AskTelemetryWiring::current() = AskTelemetryWiring{};
    AskTelemetryWiring::current().sender = [this](QString method, Json params) -> QCoro::Task<> {
        sent.push_back({method, params});
        co_return;
    };
    model.install();
}

void AskPanelTest::TearDown()
{
    AskTelemetryWiring::current() = AskTelemetryWiring{};
    AskPanelPorts::current() = AskPanelPorts::standard();
    AskSessions::resetForTest();
}

// With a list name the entries of each matching call are flattened into one sequence; with null
// the call's whole parameters count as one entry.
static std::vector<Json> listed(const std::vector<SentCall> &sent, const char *method, const char *list)
{
    std::vector<Json> out;
    for (const SentCall &call : sent)
        if (call.method == QLatin1String(method)) {
            if (!list) {
                out.push_back(call.params);
                continue;
            }
            for (const Json &entry : call.params.value(list, Json::array()))
                out.push_back(entry);
        }
    return out;
}

std::vector<Json> AskPanelTest::events() const
{
    return listed(sent, "logAskEvent", "events");
}

std::vector<Json> AskPanelTest::incidents() const
{
    return listed(sent, "logAskIncident", "incidents");
}

std::vector<Json> AskPanelTest::verdicts() const
{
    return listed(sent, "logAskVerdict", nullptr);
}

std::unique_ptr<AskTabPanelState> AskPanelTest::panel(const QString &capabilityId)
{
    auto state = std::make_unique<AskTabPanelState>();
    state->setCtx(sampleCtx());
    // Works on a copy of the family's adapter and replaces the loading of party lists alone; the
    // rest of the adapter stays real.
    AskFamilyAdapter adapter = *askAdapterFor(capabilityId);
    adapter.loadContext = [this](RavOzeCtx) -> QCoro::Task<C4PartyUniverse> {
        ++familyLoads;
        co_return sampleUniverse();
    };
    state->setAdapter(adapter);
    state->start();
    return state;
}

void AskPanelTest::idle(AskTabPanelState &panel, int capMs)
{
    QDeadlineTimer cap(capMs);
    // The loop turns at least once, even when the panel does not look busy yet.
    do {
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    } while (panel.busy() && !cap.hasExpired());
}

} // namespace zuvo::test
