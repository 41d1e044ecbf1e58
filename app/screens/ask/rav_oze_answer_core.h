#pragma once
// What the answer screen's parts share: the inputs, the backend and telemetry ports, the run's
// outcome and the composed answer. The screen owns it and wires it: it says what follows a change
// and hands each part the others it asks a rule of; each part keeps its own slice of the state.

#include "rav_oze/ask_telemetry.h"
#include "rav_oze/composer/composed_answer.h"
#include "rav_oze/rav_oze_aws_runner.h"
#include "rav_oze/rav_oze_question.h"

#include <QString>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

namespace zuvo {

using RavOzeQuestionList = std::vector<RavOzeQuestion>;

// The backend run and the telemetry, replaceable by tests.
struct RavOzeAnswerPorts
{
    std::function<QCoro::Task<RavOzeAwsAttempt>(RavOzeCtx, AskZuvoDecoded, bool, QString)> run;
    std::function<QString(const AskEvent &)> log;
    std::function<QString(const AskIncident &)> logIncident;
    // A new answer screen over the question; the server id is none for the screen to find.
    std::function<void(const QString &title, const AskZuvoDecoded &, const RavOzeCtx &,
                       const RavOzeQuestionList &, const OptionalText &questionId)>
        openAnswer;
    std::function<void(const QString &eventId, const QString &note, const QString &reason,
                       const QString &verdict)>
        logVerdict;
    std::function<void(const QVariantMap &request)> openDrill; // a drill-down request
    // The day the company's books were synced till (yyyymmdd, ravOzeBooksSyncedTill), which the
    // answer's workbook and PDF say; empty when unknown.
    std::function<QCoro::Task<QString>(QString companyGuid)> booksSyncedTill;
};

class RavOzeAnswerRunState;
class RavOzeAnswerPeriodState;
class RavOzeAnswerAgeingState;
class RavOzeAnswerDrillState;
class RavOzeAnswerDrawerState;
class RavOzeAnswerBodyState;
class RavOzeAnswerBodiesState;

struct RavOzeAnswerCore
{
    explicit RavOzeAnswerCore(RavOzeAnswerPorts answerPorts) : ports(std::move(answerPorts)) {}

    const AskZuvoResult *shownResult() const { return result ? &*result : nullptr; }
    // The title the screen opened with, kept once the first read settles it.
    const QString &openingTitle()
    {
        if (!originalTitle)
            originalTitle = title;
        return *originalTitle;
    }
    QString crashText() const;

    RavOzeAnswerPorts ports;
    // Inputs.
    QString title;
    AskZuvoDecoded decoded;
    RavOzeCtx ctx;
    OptionalText questionId;
    RavOzeQuestionList related;
    bool embedded = false;
    QString inputEventUuid;

    // The run, its telemetry and the composed answer.
    std::optional<AskZuvoResult> result;
    bool loading = true;
    std::exception_ptr error;
    std::optional<QString> eventUuid;
    std::optional<QString> originalTitle;
    ComposedAnswer answer;
    quint64 runGeneration = 0;

    // Wired by the screen.
    std::function<void()> changed;        // the screen and its parts redraw
    std::function<void()> drawersChanged; // the bill drawers redraw
    std::function<void(const QString &digest)> digested;
    RavOzeAnswerRunState *run = nullptr;
    RavOzeAnswerPeriodState *periods = nullptr;
    RavOzeAnswerAgeingState *ageing = nullptr;
    RavOzeAnswerDrillState *drills = nullptr;
    RavOzeAnswerDrawerState *drawers = nullptr;
    RavOzeAnswerBodyState *body = nullptr;
    RavOzeAnswerBodiesState *bodies = nullptr;
};

} // namespace zuvo
