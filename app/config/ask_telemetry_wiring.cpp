/*
 * Builds the sender that passes telemetry calls to the backend and keeps it in one process-wide
 * record. Each call is stamped first and then awaits the backend call, whose exceptions reach
 * whoever awaits the sender.
 */
#include "config/ask_telemetry_wiring.h"

namespace zuvo {

namespace {

// The parameters are taken by value because the coroutine may outlive its caller's arguments while
// the backend call is suspended.
QCoro::Task<> sendStampedTelemetry(AskTelemetryRpc rpc, QString platform, QString appVersion, QString method,
                                   Json params)
{
    askTelemetryStamp(params, platform, appVersion);
    co_await rpc(method, params);
}

} // namespace

AskTelemetryWiring &AskTelemetryWiring::current()
{
    static AskTelemetryWiring wiring;
    return wiring;
}

QString _platformLabel()
{
#if defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#else
    return QStringLiteral("unknown");
#endif
}

void askTelemetryStamp(Json &params, const QString &platform, const QString &appVersion)
{
    if (!params.is_object())
        return;
    for (const char *list : {"events", "incidents"}) {
        const auto it = params.find(list);
        if (it == params.end() || !it->is_array())
            continue;
        for (Json &entry : *it) {
            if (!entry.is_object())
                continue;
            // A null counts as missing; a value already there is kept.
            if (!entry.contains("platform") || entry["platform"].is_null())
                entry["platform"] = json::str(platform);
            if (!entry.contains("appVersion") || entry["appVersion"].is_null())
                entry["appVersion"] = json::str(appVersion);
        }
    }
}

void installAskTelemetry(AskTelemetryRpc rpc)
{
    AskTelemetryWiring &wiring = AskTelemetryWiring::current();
    wiring.platform = _platformLabel();
    wiring.appVersion = AskTelemetryWiring::kAppVersion;
    // An empty rpc removes the sender, yet the platform and version stay recorded.
    if (!rpc) {
        wiring.sender = nullptr;
        return;
    }
    // The sender holds its own copies, so later changes to the record's labels do not reach it.
    wiring.sender = [rpc = std::move(rpc), platform = wiring.platform,
                     version = wiring.appVersion](QString method, Json params) {
        return sendStampedTelemetry(rpc, platform, version, std::move(method), std::move(params));
    };
}

} // namespace zuvo
