#pragma once
// The answer screen's tests against the backend stand-in over the simulator's synced books: the Ask
// telemetry wired to the stand-in, and the run context of the simulator's financial year.

#include "config/ask_telemetry_wiring.h"
#include "rav_oze/ask_telemetry.h"
#include "screens/ask/answer_screen_support.h"
#include "services/api/api_client.h"
#include "support/sim_books_world.h"

namespace zuvo::test {

class AnswerStandinBooks : public SimBooksTest
{
protected:
    void SetUp() override
    {
        SimBooksTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        installAskTelemetry(ApiClient::instance().callable());
        ctx = RavOzeCtx{world().companyGuid(), world().companyName(), QStringLiteral("20250401"),
                        QStringLiteral("20260331"), QStringLiteral("20260331")};
    }
    void TearDown() override
    {
        spinUntil([] { return AskTelemetry::pending() == 0; }, 60000);
        AskTelemetryWiring::current() = AskTelemetryWiring{};
        SimBooksTest::TearDown();
    }
    static AskZuvoDecoded receivables(Json binds = Json::object())
    {
        binds["_ageing_side"] = "receivables";
        if (!binds.contains("_ageing_detail"))
            binds["_ageing_detail"] = "party";
        return questionOf("party_ageing_outstanding", binds, QString("20250401"), QString("20260331"));
    }

    RavOzeCtx ctx;
};

} // namespace zuvo::test
