#pragma once
// How the Ask telemetry reaches the backend: the sender that the start-up installs, which stamps each
// event and incident with the platform label and the application version before the backend call,
// and the process-wide record of what is installed. Until `installAskTelemetry` runs there is no
// sender, and the telemetry delivers and queues nothing.

#include "utils/json.h"

#include <QCoroTask>
#include <QString>
#include <functional>

namespace zuvo {

// A backend call: method name and parameter object to the reply's data.
using AskTelemetryRpc = std::function<QCoro::Task<Json>(QString, Json)>;
// Delivers one call; a failure comes back as an exception.
using AskTelemetrySender = std::function<QCoro::Task<>(QString, Json)>;

struct AskTelemetryWiring
{
    AskTelemetrySender sender; // empty until installed
    QString platform;
    QString appVersion;

    static AskTelemetryWiring &current();
    static inline const QString kAppVersion = QStringLiteral("1.0.11");
};

// "linux" on this build, "macos" on the macOS one; "unknown" where the platform is not known.
QString _platformLabel();

// Sets "platform" and "appVersion" on each object of the "events" and "incidents" lists that lacks them.
void askTelemetryStamp(Json &params, const QString &platform, const QString &appVersion);

// Installs the sender over the given backend call (the app's ApiClient at start-up). Cannot fail.
void installAskTelemetry(AskTelemetryRpc rpc);

} // namespace zuvo
