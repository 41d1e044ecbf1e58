#pragma once
// Where Tally's XML server is and how requests reach it ("live", "capture" or "replay"). Read once at
// start-up from the preferences store; until then, and when the store fails, the defaults hold. A
// Tally address given in the deployment settings (ZUVO_TALLY_URL, as a local run writes it) wins
// over the saved one, so a run talks only to its own Tally.

#include <QCoroTask>
#include <QString>

namespace zuvo {

class AppConfig
{
public:
    static inline const QString kTallyUrlKey = QStringLiteral("config.tally_url");
    static inline const QString kExtractionModeKey = QStringLiteral("config.extraction_mode");
    static inline const QString kDefaultTallyUrl = QStringLiteral("http://localhost:9000");
    static inline const QString kLive = QStringLiteral("live");
    static inline const QString kCapture = QStringLiteral("capture");
    static inline const QString kReplay = QStringLiteral("replay");

    static QCoro::Task<> load();
    // A tool that starts a Tally of its own points every request at it.
    static void useTallyUrl(const QString &url) { s_tallyUrl = url; }

    static QString tallyUrl();
    static QString extractionMode();
    // HOME + "/Desktop/tally_capture"; empty when HOME is unset or empty.
    static QString captureBaseDir();

private:
    static QString s_tallyUrl;
    static QString s_extractionMode;
};

} // namespace zuvo
