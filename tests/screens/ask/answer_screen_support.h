/*
 * Cuts the answer screen off from its backend. AnswerScreenPorts installs the functions of an
 * AnswerScreenFakes object as the override for the screen's ports; a started screen then calls the
 * runner, which records the request and replies with the next scripted attempt, and what the
 * screen logs or opens lands in the same object. The script has to be set before the run that uses
 * it, and the object must outlive the override. Replies may come through the event loop, so
 * spinUntil turns it until the awaited state is there.
 */
#pragma once
// What the answer screen's tests share: a runner that answers from a script and records each run,
// recorded telemetry and follow-up screens, and the run context of 15 January 2025.

#include "screens/ask/rav_oze_answer_screen_state.h"

#include <QCoroTimer>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <deque>
#include <memory>

namespace zuvo::test {

struct RecordedRun
{
    AskZuvoDecoded decoded;
    bool decodedRun = false;
    QString id;
};

struct AnswerScreenFakes
{
    std::deque<RavOzeAwsAttempt> attempts; // answered in order; the last one again when they run out
    std::vector<RecordedRun> runs;
    std::vector<AskEvent> events;
    std::vector<AskIncident> incidents;
    std::vector<std::pair<QString, AskZuvoDecoded>> opened;
    std::vector<OptionalText> openedIds;
    std::vector<QStringList> verdicts; // event id, note, reason, verdict
    std::vector<QVariantMap> drills;   // drill-down requests
    int delayMs = 0;
    QString booksSyncedTill; // the day the books were synced till, as the share reads it; empty: unknown
    bool booksSyncedTillFails = false;

    // The functions are listed by position, so their order must follow the members of Ports. Each
    // holds this object's address: it must not move or go away while the ports are in use.
    RavOzeAnswerScreenState::Ports ports()
    {
        return {
            [this](RavOzeCtx, AskZuvoDecoded d, bool flag, QString id) -> QCoro::Task<RavOzeAwsAttempt> {
                // The lambda is no coroutine itself. It passes the object on as a parameter, which
                // the coroutine's frame keeps, while a capture would be lost with the lambda.
                return answer(this, std::move(d), flag, std::move(id));
            },
            [this](const AskEvent &e) {
                events.push_back(e);
                return e.eventUuid;
            },
            [this](const AskIncident &i) {
                incidents.push_back(i);
                return i.incidentUuid;
            },
            [this](const QString &title, const AskZuvoDecoded &d, const RavOzeCtx &,
                   const RavOzeQuestionList &, const OptionalText &id) {
                opened.emplace_back(title, d);
                openedIds.push_back(id);
            },
            [this](const QString &id, const QString &note, const QString &reason, const QString &verdict) {
                verdicts.push_back({id, note, reason, verdict});
            },
            [this](const QVariantMap &request) { drills.push_back(request); },
            [this](QString) { return syncedTill(this); }};
    }
    static QCoro::Task<QString> syncedTill(AnswerScreenFakes *self)
    {
        // Thrown inside the coroutine, the error reaches the caller when it awaits the task, as a
        // failed request would.
        if (self->booksSyncedTillFails)
            throw std::runtime_error("the backend did not answer");
        co_return QString(self->booksSyncedTill); // see utils/coro.h
    }
    static QCoro::Task<RavOzeAwsAttempt> answer(AnswerScreenFakes *self, AskZuvoDecoded d, bool flag,
                                                QString id)
    {
        // Recorded before any wait, so a test sees the request as soon as the screen has sent it.
        self->runs.push_back({d, flag, id});
        // An empty script answers with a default attempt. With two attempts A and B, three runs
        // get A, B and B, because the last one is never removed.
        RavOzeAwsAttempt a = self->attempts.empty() ? RavOzeAwsAttempt{} : self->attempts.front();
        if (self->attempts.size() > 1)
            self->attempts.pop_front();
        if (self->delayMs > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(self->delayMs);
            co_await timer;
        }
        co_return a;
    }
};

// Installs the fakes for the states made while it lives.
class AnswerScreenPorts
{
public:
    explicit AnswerScreenPorts(AnswerScreenFakes &fakes)
    {
        RavOzeAnswerScreenState::Override::install(fakes.ports());
    }
    // Without this, states made by a later test would call into fakes that no longer exist.
    ~AnswerScreenPorts() { RavOzeAnswerScreenState::Override::install(std::nullopt); }
};

// Returns without saying whether the condition came true or the time ran out, so callers check the
// state afterwards. A condition that already holds runs no event loop.
inline void spinUntil(const std::function<bool()> &done, int capMs = 30000)
{
    QDeadlineTimer cap(capMs);
    while (!done() && !cap.hasExpired()) {
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

inline RavOzeCtx januaryCtx()
{
    return RavOzeCtx{QStringLiteral("co-1"), QStringLiteral("Navrang Traders"), QStringLiteral("20240401"),
                     QStringLiteral("20250115"), QStringLiteral("20250115")};
}

// A reply has either a result with its captured query or a reason, never both; refused below
// builds the other kind.
inline RavOzeAwsAttempt answered(Json rows, Json meta = Json::object(),
                                 QString format = QStringLiteral("table"))
{
    AskZuvoResult r;
    r.rows = std::move(rows);
    r.meta = std::move(meta);
    r.ui.format = std::move(format);
    return {r, AskZuvoCapturedQuery{QStringLiteral("AWS /v1/rpc/runRavOzeQuestion"), Json::array()},
            std::nullopt};
}

inline RavOzeAwsAttempt refused(QString reason)
{
    return {std::nullopt, std::nullopt, std::move(reason)};
}

// Dates left out stay unset, which makes the screen use the window of its context.
inline AskZuvoDecoded questionOf(const char *reportKey, Json binds = Json::object(), OptionalText from = {},
                                 OptionalText to = {})
{
    AskZuvoDecoded d;
    d.builtin.reportKey = QLatin1String(reportKey);
    d.builtin.fromDate = std::move(from);
    d.builtin.toDate = std::move(to);
    d.binds = std::move(binds);
    return d;
}

} // namespace zuvo::test
