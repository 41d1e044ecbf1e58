#pragma once
// What the ask panel's tests share: a company's party lists, its run context, a scripted model
// (replies in order, each after its delay, or a raised error) and a recording telemetry sender.

#include "rav_oze/adapters/ask_family_adapter.h"
#include "screens/ask/panel/ask_tab_panel_state.h"
#include "utils/json.h"

#include <QString>
#include <deque>
#include <gtest/gtest.h>
#include <optional>

namespace zuvo::test {

C4PartyUniverse sampleUniverse();
RavOzeCtx sampleCtx(const QString &referenceYmd = QStringLiteral("20250716"));

// The client's result map of a reply text.
Json modelOk(const Json &reply, const Json &usage = Json{{"prompt_tokens", 900}, {"completion_tokens", 40}});
Json modelText(const QString &text);
Json modelFailed(int status, const QString &kind);

struct ScriptedReply
{
    Json result;
    int delayMs = 0;
    std::optional<QString> raise; // an error raised instead of a result
};

class ScriptedModel
{
public:
    void push(Json result, int delayMs = 0)
    {
        m_replies.push_back({std::move(result), delayMs, std::nullopt});
    }
    void raise(const QString &error, int delayMs = 0) { m_replies.push_back({Json(), delayMs, error}); }
    // Installs itself as the panel's model call, with a key unless `key` is empty.
    void install(const QString &key = QStringLiteral("test-key"));
    const std::vector<std::pair<QString, QString>> &requests() const { return m_requests; }
    int calls() const { return int(m_requests.size()); }

private:
    std::deque<ScriptedReply> m_replies;
    std::vector<std::pair<QString, QString>> m_requests; // system, user
};

struct SentCall
{
    QString method;
    Json params;
};

// Each test starts with fresh conversations, the standard ports and a recording sender.
class AskPanelTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The events sent so far, oldest first.
    std::vector<Json> events() const;
    std::vector<Json> incidents() const;
    std::vector<Json> verdicts() const;
    // A panel on the sample company, its adapter's party lists faked.
    std::unique_ptr<AskTabPanelState> panel(const QString &capabilityId = QStringLiteral("C1"));
    // Runs the event loop until the panel is idle (or the cap passes).
    static void idle(AskTabPanelState &panel, int capMs = 5000);

    ScriptedModel model;
    std::vector<SentCall> sent;
    int familyLoads = 0;
};

} // namespace zuvo::test
