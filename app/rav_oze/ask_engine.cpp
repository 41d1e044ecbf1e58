#include "rav_oze/ask_engine.h"

#include "rav_oze/ask_pref_json.h"
#include "rav_oze/ask_zuvo_cost.h"
#include "services/ai/ai_call_error.h"
#include "services/ai/ai_provider_service.h"
#include "utils/amount_formatter.h"

#include <cmath>

namespace zuvo {

namespace {

// A value's text form; "" when absent or null.
QString turnTextAt(const Json &object, const char *key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return {};
    return json::textForm(*it);
}

qint64 usageCountAt(const Json &map, const char *key)
{
    if (!map.is_object())
        return 0;
    const auto it = map.find(key);
    if (it == map.end())
        return 0;
    if (it->is_number_integer())
        return it->get<qint64>();
    if (it->is_number())
        return std::llround(it->get<double>());
    if (it->is_string()) {
        bool ok = false;
        const qint64 n = QString::fromStdString(it->get<std::string>()).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}

QString usageSeconds(qint64 ms)
{
    return QString::number(double(ms) / 1000.0, 'f', 1);
}

QString usageGrouped(qint64 n)
{
    const QString digits = AmountFormatter::groupIndianWhole(QString::number(std::abs(n)));
    return n < 0 ? QStringLiteral("-") + digits : digits;
}

} // namespace

Json AskTurnRecord::toJson() const
{
    Json out = Json::object();
    out["k"] = json::str(kind);
    out["t"] = json::str(text);
    if (!title.isEmpty())
        out["ti"] = json::str(title);
    if (knobs)
        out["j"] = *knobs;
    if (!metaLine.isEmpty())
        out["m"] = json::str(metaLine);
    if (!feedback.isEmpty())
        out["fb"] = json::str(feedback);
    out["ts"] = ts;
    return out;
}

std::optional<AskTurnRecord> AskTurnRecord::fromJson(const Json &value)
{
    if (!value.is_object())
        return std::nullopt;
    AskTurnRecord record;
    record.kind = turnTextAt(value, "k");
    if (record.kind.isEmpty())
        return std::nullopt;
    record.text = turnTextAt(value, "t");
    record.title = turnTextAt(value, "ti");
    record.metaLine = turnTextAt(value, "m");
    record.feedback = turnTextAt(value, "fb");
    if (const auto j = value.find("j"); j != value.end() && j->is_object())
        record.knobs = *j;
    if (const auto t = value.find("ts"); t != value.end() && t->is_number())
        record.ts = t->is_number_integer() ? t->get<qint64>() : std::llround(t->get<double>());
    return record;
}

AskUsageMeta AskUsageMeta::fromUsage(const Json &usage, qint64 elapsedMs, const QString &provider)
{
    AskUsageMeta meta;
    meta.cacheHitTokens = usageCountAt(usage, "prompt_cache_hit_tokens");
    meta.cacheMissTokens = usageCountAt(usage, "prompt_cache_miss_tokens");
    if (meta.cacheHitTokens == 0 && meta.cacheMissTokens == 0)
        meta.cacheMissTokens = usageCountAt(usage, "prompt_tokens");
    meta.completionTokens = usageCountAt(usage, "completion_tokens");
    meta.elapsedMs = elapsedMs;
    meta.provider = provider;
    return meta;
}

QString AskUsageMeta::line() const
{
    return QStringLiteral("Answered in ") + usageSeconds(elapsedMs) + QStringLiteral("s");
}

QString AskUsageMeta::diagnosticLine() const
{
    if (local)
        return QStringLiteral("resolved locally · 0 tokens · ") + usageSeconds(elapsedMs) +
               QStringLiteral("s");
    return usageGrouped(cacheHitTokens + cacheMissTokens) + QStringLiteral(" in (") +
           usageGrouped(cacheHitTokens) + QStringLiteral(" cached) · ") + usageGrouped(completionTokens) +
           QStringLiteral(" out · ") +
           AskZuvoCost::inrLabel(cacheHitTokens, cacheMissTokens, completionTokens) + QStringLiteral(" · ") +
           usageSeconds(elapsedMs) + QStringLiteral("s · ") + provider;
}

std::optional<Json> askParseLlmJson(const QString &reply)
{
    QString text = reply.trimmed();
    const QString fence = QStringLiteral("```");
    if (text.startsWith(fence)) {
        qsizetype i = fence.size();
        while (i < text.size() && text[i].unicode() < 128 && text[i].isLetter())
            ++i;
        while (i < text.size() && text[i].isSpace())
            ++i;
        text = text.mid(i);
        const qsizetype close = text.lastIndexOf(fence);
        if (close >= 0)
            text = text.left(close);
    }
    const qsizetype a = text.indexOf(QLatin1Char('{'));
    const qsizetype b = text.lastIndexOf(QLatin1Char('}'));
    if (a < 0 || a >= b)
        return std::nullopt;
    try {
        Json value = json::parse(text.mid(a, b - a + 1).toUtf8());
        if (value.is_object())
            return value;
    } catch (const Json::exception &) {
        // not one object: no object, as with any other reply the model got wrong
    }
    return std::nullopt;
}

bool AskIncidents::isNetwork(const QString &kind)
{
    return kind == QLatin1String("network_offline") || kind == QLatin1String("network_tls");
}

QString AskIncidents::kindOfStatus(int status)
{
    return status >= 400 ? AiProviderService::_kindForStatus(status) : QString();
}

namespace {

QString incidentKindOf(std::optional<AiCallError::Type> type, const QString &printed, int status)
{
    if (QString kind = AskIncidents::kindOfStatus(status); !kind.isEmpty())
        return kind;
    const bool offline = type == AiCallError::Type::Socket || namesNetworkOutage(printed);
    if (offline)
        return QStringLiteral("network_offline");
    if (type == AiCallError::Type::Tls || printed.contains(QLatin1String("CERTIFICATE")))
        return QStringLiteral("network_tls");
    if (type == AiCallError::Type::Timeout || printed.contains(QLatin1String("timed out")))
        return QStringLiteral("provider_timeout");
    return QStringLiteral("provider_error");
}

} // namespace

QString AskIncidents::classify(const QString &printed, int statusCode)
{
    return incidentKindOf(std::nullopt, printed, statusCode);
}

QString AskIncidents::classify(std::exception_ptr error, int statusCode)
{
    if (!error)
        return incidentKindOf(std::nullopt, {}, statusCode);
    try {
        std::rethrow_exception(error);
    } catch (const AiCallError &e) {
        return incidentKindOf(e.type(), e.text(), statusCode);
    } catch (const std::exception &e) {
        return incidentKindOf(std::nullopt, QString::fromUtf8(e.what()), statusCode);
    } catch (...) {
        return incidentKindOf(std::nullopt, {}, statusCode);
    }
}

void AskFeedbackStore::add(const QString &answerTitle, const QString &familyId, const QString &companyGuid,
                           const QString &question, qint64 timeMs, bool up)
{
    try {
        Json list = askReadPrefJson(kKey).value_or(Json::array());
        if (list.is_null())
            list = Json::array();
        if (!list.is_array())
            return; // not ours to overwrite: the stored value stays as it was
        list.push_back(Json{{"cap", json::str(familyId)},
                            {"co", json::str(companyGuid)},
                            {"q", json::str(question)},
                            {"ti", json::str(answerTitle)},
                            {"v", up ? "up" : "down"},
                            {"ts", timeMs}});
        if (list.size() > size_t(kLimit))
            list.erase(list.begin(), list.begin() + std::ptrdiff_t(list.size() - kLimit));
        askWritePrefJson(kKey, list);
    } catch (const std::exception &) {
        // a verdict that cannot be kept is lost alone; the stored list stays as it was
    }
}

} // namespace zuvo
