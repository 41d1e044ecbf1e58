#pragma once
// Deployment settings: the addresses and credentials of the services outside the system. None is
// built in. Each is read from the environment, else from the KEY=VALUE file named by ZUVO_SETTINGS.

#include <QHash>
#include <QString>

namespace zuvo {

namespace settings {
inline constexpr const char *kBackendUrl = "ZUVO_BACKEND_URL";
inline constexpr const char *kUserPoolEndpoint = "ZUVO_USERPOOL_ENDPOINT"; // the user pool's API address
inline constexpr const char *kUserPoolId = "ZUVO_USERPOOL_ID";
inline constexpr const char *kUserPoolClientId = "ZUVO_USERPOOL_CLIENT_ID";
inline constexpr const char *kHostedUiDomain = "ZUVO_HOSTED_UI_DOMAIN";
inline constexpr const char *kPgHost = "ZUVO_PG_HOST";
inline constexpr const char *kPgPort = "ZUVO_PG_PORT";
inline constexpr const char *kPgDatabase = "ZUVO_PG_DATABASE";
inline constexpr const char *kPgUser = "ZUVO_PG_USER";
inline constexpr const char *kPgPassword = "ZUVO_PG_PASSWORD";
inline constexpr const char *kPgCa = "ZUVO_PG_CA";
inline constexpr const char *kModelBaseUrl = "ZUVO_MODEL_BASE_URL";
inline constexpr const char *kModelApiKey = "ZUVO_MODEL_API_KEY";
// tally_url: Tally's XML server, over the address saved in the preferences.
inline constexpr const char *kTallyUrl = "ZUVO_TALLY_URL";
// tally_retry_pause_ms: when given, every pause before a voucher batch's next attempt, in place of
// 3 and then 5 seconds (the test world's programs set it short).
inline constexpr const char *kTallyRetryPauseMs = "ZUVO_TALLY_RETRY_PAUSE_MS";
// connector_download_url: where the Windows connector's installer is downloaded (read through
// ConnectorDownload, which refuses any other form than its https installer address).
inline constexpr const char *kConnectorDownloadUrl = "ZUVO_CONNECTOR_DOWNLOAD_URL";
// ask_backend_tag: the backend named as the provider of the answer screen's run incidents.
inline constexpr const char *kAskBackendTag = "ZUVO_ASK_BACKEND_TAG";
} // namespace settings

class DeploymentSettings
{
public:
    // Empty when the setting is not given anywhere.
    static QString value(const char *key);
    static bool has(const char *key) { return !value(key).isEmpty(); }

    // Tests set values directly; an empty value removes the override.
    static void setOverride(const char *key, const QString &value);
    static void clearOverrides();
    // Forget the file read so far (tests point ZUVO_SETTINGS at another file).
    static void reload();

    static QHash<QString, QString> parseFile(const QString &path);
};

} // namespace zuvo
