#pragma once
// A backend call function for the deck's read handle: records every call and answers from a script
// of replies, one per call in order (the last one repeats), or fails when a reply is an error.

#include "services/api/api_client.h"
#include "services/api/api_exception.h"
#include "utils/json.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace zuvo::test {

struct RecordedCall
{
    QString method;
    Json params;
    QString sql() const { return QString::fromStdString(params.at("sql").get<std::string>()); }
};

class RecordingRpc
{
public:
    QList<RecordedCall> calls;
    QList<Json> replies;           // data maps, in order; an empty list answers {"columns":[],"rows":[]}
    std::optional<int> failOnCall; // 0-based index of a call that fails

    static std::shared_ptr<RecordingRpc> make() { return std::make_shared<RecordingRpc>(); }

    ApiClient::Rpc callable(std::shared_ptr<RecordingRpc> self)
    {
        return
            [self](QString method, Json params) { return self->call(std::move(method), std::move(params)); };
    }

    QCoro::Task<Json> call(QString method, Json params)
    {
        const int index = static_cast<int>(calls.size());
        calls.append({method, params});
        if (failOnCall && *failOnCall == index)
            throw ApiException(500, QStringLiteral("query_failed"), QStringLiteral("statement timeout"));
        Json reply = Json::object();
        reply["columns"] = Json::array();
        reply["rows"] = Json::array();
        if (!replies.isEmpty())
            reply = replies.value(index, replies.last());
        co_return reply;
    }
};

} // namespace zuvo::test
