#pragma once
// Works Tally's own screens from outside through PowerShell: finds the process and window, brings it
// to the front, types keys, takes screenshots, and runs the key sequence that switches on the XML
// server. Where PowerShell is missing every operation reports failure (false or none); nothing throws.

#include "tally_bot_step.h"

#include <QCoroTask>
#include <QString>
#include <optional>

namespace zuvo {

class TallyInteractionBot
{
public:
    static constexpr quint16 kTallyPort = 9000;

    // The port is Tally's fixed XML port; tests point the probe elsewhere.
    explicit TallyInteractionBot(quint16 port = kTallyPort) : m_port(port) {}

    QCoro::Task<bool> isTallyProcessRunning();
    QCoro::Task<std::optional<QString>> getTallyWindowTitle();
    QCoro::Task<bool> focusTallyWindow();
    // Keys in Windows SendKeys notation ("{F1}", "^a", "Y").
    QCoro::Task<> sendKeysToTally(QString keys);
    QCoro::Task<std::optional<QString>> captureScreenshot(QString label);
    QCoro::Task<bool> isTallyPortOpen();
    // True when Tally listens on the port at the end.
    QCoro::Task<bool> runFullSetup();

    // The script texts, exactly as they are handed to PowerShell.
    static QString processScript();
    static QString windowTitleScript();
    static QString focusScript(const QString &windowName);
    static QString sendKeysScript(const QString &keys);
    static QString screenshotScript(const QString &path);
    static QString screenshotPath(const QString &label, qint64 epochMs);

private:
    QCoro::Task<> captureScreen(TallyBotStep step);
    QCoro::Task<> configureClientServer();
    QCoro::Task<> pause(int ms);

    quint16 m_port;
};

} // namespace zuvo
