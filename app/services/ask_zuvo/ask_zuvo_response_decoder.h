#pragma once
// Turns the model's reply text into a decoded request. Never throws: a reply that cannot be read
// becomes kind error with a sentence (which the pipeline does not show the user).

#include "services/ask_zuvo/ask_zuvo_records.h"

#include <optional>

namespace zuvo::free_form {

class AskZuvoResponseDecoder
{
public:
    AskZuvoResponseDecoder() = delete;

    // Kind query, clarification or error.
    static AskZuvoDecoded decode(const QString &text);
    // Kind stock, clarification or error.
    static AskZuvoDecoded decodeStock(const QString &text);

    // The JSON object's text: inside a code fence when there is one, from the first "{" to the last "}".
    static std::optional<QString> _extractJson(const QString &text);

    // A reply can hold at most this many tokens; no token is longer than this many characters.
    static constexpr int kMaxReplyTokens = 16384;
    static constexpr int kMaxTokenChars = 8;
    static constexpr int kMaxDepth = 64;

    static inline const QString kUnreadable = QStringLiteral("Could not read a valid response from the AI.");
    static inline const QString kUnparsable = QStringLiteral("AI response could not be parsed.");

private:
    // The parsed object, or the decoded error when it cannot be had.
    static std::optional<Json> parseObject(const QString &text, AskZuvoDecoded &failure);
    static std::optional<AskZuvoDecoded> clarification(const Json &reply);
    // The reply object, or, when it cannot be read or asks for a clarification, what it decodes to.
    static std::optional<Json> opening(const QString &text, AskZuvoDecoded &finished);
    // An answering reply's kind, binds, entities, assumptions and related questions.
    static AskZuvoDecoded answering(const Json &reply, AskZuvoKind kind);
    static void readBindsAndEntities(const Json &reply, AskZuvoDecoded &out);
};

} // namespace zuvo::free_form
