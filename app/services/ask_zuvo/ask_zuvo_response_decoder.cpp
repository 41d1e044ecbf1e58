#include "services/ask_zuvo/ask_zuvo_response_decoder.h"

namespace zuvo::free_form {

namespace {

const QString kFence = QStringLiteral("```");

AskZuvoDecoded errorOf(const QString &text, QStringList assumptions = {})
{
    AskZuvoDecoded out;
    out.kind = AskZuvoKind::error;
    out.error = text;
    out.assumptions = std::move(assumptions);
    return out;
}

// Deeper than the limit anywhere outside a string: refused before a recursive parser or a recursive
// drop of the parsed value ever sees it.
bool nestedTooDeep(const QByteArray &text, int limit)
{
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '{' || c == '[') {
            if (++depth > limit)
                return true;
        } else if (c == '}' || c == ']')
            --depth;
    }
    return false;
}

} // namespace

std::optional<QString> AskZuvoResponseDecoder::_extractJson(const QString &text)
{
    QString work = text.trimmed();
    if (work.isEmpty())
        return std::nullopt;
    if (const qsizetype fence = work.indexOf(kFence); fence >= 0) {
        const qsizetype lineBreak = work.indexOf(QLatin1Char('\n'), fence + kFence.size());
        if (lineBreak >= 0) {
            const qsizetype close = work.indexOf(kFence, lineBreak + 1);
            if (close >= 0)
                work = work.mid(lineBreak + 1, close - lineBreak - 1).trimmed();
        }
    }
    const qsizetype open = work.indexOf(QLatin1Char('{'));
    const qsizetype close = work.lastIndexOf(QLatin1Char('}'));
    if (open < 0 || close < 0 || open > close)
        return std::nullopt;
    return work.mid(open, close - open + 1);
}

std::optional<Json> AskZuvoResponseDecoder::parseObject(const QString &text, AskZuvoDecoded &failure)
{
    if (text.size() > qsizetype(kMaxReplyTokens) * kMaxTokenChars) {
        failure = errorOf(kUnparsable);
        return std::nullopt;
    }
    const std::optional<QString> extracted = _extractJson(text);
    if (!extracted) {
        failure = errorOf(kUnreadable);
        return std::nullopt;
    }
    const QByteArray bytes = extracted->toUtf8();
    if (nestedTooDeep(bytes, kMaxDepth)) {
        failure = errorOf(kUnparsable);
        return std::nullopt;
    }
    Json reply = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (reply.is_discarded() || !reply.is_object()) {
        failure = errorOf(kUnparsable);
        return std::nullopt;
    }
    return reply;
}

std::optional<AskZuvoDecoded> AskZuvoResponseDecoder::clarification(const Json &reply)
{
    const auto flag = reply.find("needs_clarification");
    if (flag == reply.end() || !flag->is_boolean() || !flag->get<bool>())
        return std::nullopt;
    AskZuvoDecoded out;
    out.kind = AskZuvoKind::clarification;
    out.assumptions = _asStringList(reply, "assumptions");
    const Json clarify = reply.value("clarification", Json());
    if (clarify.is_object()) {
        out.clarificationQuestion = textOf(clarify, "question").trimmed();
        if (const auto options = clarify.find("options"); options != clarify.end() && options->is_array())
            for (const Json &item : *options)
                if (item.is_object())
                    if (AskZuvoOption option = AskZuvoOption::fromJson(item); !option.label.isEmpty())
                        out.options.push_back(std::move(option));
    }
    if (out.clarificationQuestion.isEmpty())
        out.clarificationQuestion = QStringLiteral("Could you clarify your question?");
    return out;
}

void AskZuvoResponseDecoder::readBindsAndEntities(const Json &reply, AskZuvoDecoded &out)
{
    if (const auto binds = reply.find("binds"); binds != reply.end() && binds->is_object())
        out.binds = *binds;
    if (const auto entities = reply.find("entities"); entities != reply.end() && entities->is_array())
        for (const Json &item : *entities) {
            if (!item.is_object())
                continue;
            AskZuvoEntity entity{textOf(item, "type").trimmed().toLower(), textOf(item, "raw").trimmed(),
                                 textOf(item, "bind").trimmed()};
            if (!entity.bind.isEmpty())
                out.entities.push_back(std::move(entity));
        }
}

std::optional<Json> AskZuvoResponseDecoder::opening(const QString &text, AskZuvoDecoded &finished)
{
    std::optional<Json> reply = parseObject(text, finished);
    if (!reply)
        return std::nullopt;
    if (auto asked = clarification(*reply)) {
        finished = std::move(*asked);
        return std::nullopt;
    }
    return reply;
}

AskZuvoDecoded AskZuvoResponseDecoder::answering(const Json &reply, AskZuvoKind kind)
{
    AskZuvoDecoded out;
    out.kind = kind;
    readBindsAndEntities(reply, out);
    out.assumptions = _asStringList(reply, "assumptions");
    out.related = _asStringList(reply, "related");
    return out;
}

AskZuvoDecoded AskZuvoResponseDecoder::decode(const QString &text)
{
    AskZuvoDecoded finished;
    const std::optional<Json> reply = opening(text, finished);
    if (!reply)
        return finished;
    const QString error = textOf(*reply, "error").trimmed();
    const QString sql = textOf(*reply, "sql").trimmed();
    if (!error.isEmpty() || sql.isEmpty())
        return errorOf(error.isEmpty() ? QStringLiteral("The AI did not return a query for this question.")
                                       : error,
                       _asStringList(*reply, "assumptions"));
    AskZuvoDecoded out = answering(*reply, AskZuvoKind::query);
    out.sql = sql;
    out.ui = AskZuvoUiSpec::fromJson(reply->value("ui", Json()));
    return out;
}

AskZuvoDecoded AskZuvoResponseDecoder::decodeStock(const QString &text)
{
    AskZuvoDecoded finished;
    const std::optional<Json> reply = opening(text, finished);
    if (!reply)
        return finished;
    const QString error = textOf(*reply, "error").trimmed();
    const auto stock = reply->find("stock");
    if (!error.isEmpty() || stock == reply->end() || !stock->is_object())
        return errorOf(error.isEmpty()
                           ? QStringLiteral("The AI did not return a stock request for this question.")
                           : error,
                       _asStringList(*reply, "assumptions"));
    AskZuvoDecoded out = answering(*reply, AskZuvoKind::stock);
    out.stock = AskZuvoStockSpec::fromJson(*stock);
    return out;
}

} // namespace zuvo::free_form
