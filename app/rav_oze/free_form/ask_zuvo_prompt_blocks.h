#pragma once
// The texts the pipeline sends the model besides the question: the two system prompts, the runtime
// context of today, the conversation and previous-answer blocks, the self-correction and the
// "Did you mean" request.

#include "rav_oze/free_form/ask_zuvo_message.h"

#include <QDateTime>
#include <vector>

namespace zuvo::free_form {

class AskZuvoPromptBlocks
{
public:
    AskZuvoPromptBlocks() = delete;

    static const QString &sqlPrompt();
    static const QString &stockPrompt();

    static QString _runtimeContext(const QDateTime &now);
    // The messages up to and including the last one that is not the user's.
    static std::vector<AskZuvoMsg> _priorTurns(const std::vector<AskZuvoMsg> &messages);
    static QString _conversationBlock(const std::vector<AskZuvoMsg> &priorTurns);
    static QString _previousAnswerBlock(const std::vector<AskZuvoMsg> &priorTurns);
    static QString _rowDigest(const AskZuvoMsg &answer);
    static QString selfCorrection(const QString &runError);
    static QString optionsRequest(const QString &question);

    static constexpr int kDigestRows = 12;
};

} // namespace zuvo::free_form
