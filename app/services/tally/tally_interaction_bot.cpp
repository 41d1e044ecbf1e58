#include "tally_interaction_bot.h"

#include "utils/clock.h"
#include "utils/log.h"

#include <QCoroSignal>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTcpSocket>
#include <stdexcept>

namespace zuvo {

namespace {

constexpr std::chrono::seconds kPortProbeLimit{3};
constexpr std::chrono::seconds kPowerShellLimit{30};
constexpr int kPortProbes = 10;

class PowerShellFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Released by whichever of the watched signals comes first.
class Latch : public QObject
{
    Q_OBJECT
signals:
    void released();
};

// Runs one script as a non-interactive PowerShell and gives its standard output. The script is one
// argument of the process, never a shell command line.
QCoro::Task<QString> runPowerShell(QString script)
{
    QProcess process;
    Latch latch;
    QObject::connect(&process, &QProcess::finished, &latch, &Latch::released);
    QObject::connect(&process, &QProcess::errorOccurred, &latch, &Latch::released);
    process.setProgram(QStringLiteral("powershell"));
    process.setArguments({QStringLiteral("-NoProfile"), QStringLiteral("-Command"), script});
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (process.state() != QProcess::NotRunning)
        co_await qCoro(&latch, &Latch::released, kPowerShellLimit);
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(1000);
        throw PowerShellFailure("PowerShell did not finish in time");
    }
    if (process.error() == QProcess::FailedToStart || process.exitStatus() == QProcess::CrashExit)
        throw PowerShellFailure(process.errorString().toStdString());
    co_return QString::fromUtf8(process.readAllStandardOutput());
}

// Writes text into a PowerShell double-quoted string literal: the backtick escapes every character
// that would end the literal or expand inside it (PowerShell also takes the typographic quotes).
QString psQuoted(const QString &text)
{
    static const QString special = QStringLiteral("`\"$\u201C\u201D\u201E");
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : text) {
        if (special.contains(c))
            out += QLatin1Char('`');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

QString failureText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

QString TallyInteractionBot::processScript()
{
    return QStringLiteral(
        "Get-Process | Where-Object { $_.ProcessName -eq \"tally\" -or $_.MainWindowTitle "
        "-match \"TallyPrime\" } | Select-Object -First 1 | ForEach-Object { $_.ProcessName }");
}

QString TallyInteractionBot::windowTitleScript()
{
    return QStringLiteral(
        "Get-Process | Where-Object { ($_.ProcessName -eq \"tally\" -or $_.MainWindowTitle "
        "-match \"TallyPrime\") -and $_.MainWindowTitle -ne \"\" } | Select-Object -First 1 "
        "-ExpandProperty MainWindowTitle");
}

QString TallyInteractionBot::focusScript(const QString &windowName)
{
    return QStringLiteral(
               "Add-Type -AssemblyName System.Windows.Forms; $w = New-Object -ComObject "
               "WScript.Shell; if ($w.AppActivate(%1)) { Write-Output \"OK\" } else { Write-Output "
               "\"FAIL\" }")
        .arg(psQuoted(windowName));
}

QString TallyInteractionBot::sendKeysScript(const QString &keys)
{
    return QStringLiteral(
               "Add-Type -AssemblyName System.Windows.Forms; $w = New-Object -ComObject "
               "WScript.Shell; $w.AppActivate(\"TallyPrime\") | Out-Null; Start-Sleep -Milliseconds "
               "300; [System.Windows.Forms.SendKeys]::SendWait(") +
           psQuoted(keys) + QLatin1Char(')');
}

QString TallyInteractionBot::screenshotScript(const QString &path)
{
    const QStringList lines = {
        QStringLiteral("Add-Type -AssemblyName System.Windows.Forms"),
        QStringLiteral("Add-Type -AssemblyName System.Drawing"),
        QString(),
        QStringLiteral("$screen = [System.Windows.Forms.Screen]::PrimaryScreen"),
        QStringLiteral("$bounds = $screen.Bounds"),
        QStringLiteral("$bitmap = New-Object System.Drawing.Bitmap($bounds.Width, $bounds.Height)"),
        QStringLiteral("$graphics = [System.Drawing.Graphics]::FromImage($bitmap)"),
        QStringLiteral(
            "$graphics.CopyFromScreen($bounds.Location, [System.Drawing.Point]::Empty, $bounds.Size)"),
        QStringLiteral("$bitmap.Save(") + psQuoted(path) +
            QStringLiteral(", [System.Drawing.Imaging.ImageFormat]::Png)"),
        QStringLiteral("$graphics.Dispose()"),
        QStringLiteral("$bitmap.Dispose()"),
        QStringLiteral("Write-Output \"OK\""),
    };
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QString TallyInteractionBot::screenshotPath(const QString &label, qint64 epochMs)
{
    return QDir::tempPath() + QLatin1Char('\\') + QStringLiteral("tally_") + label + QLatin1Char('_') +
           QString::number(epochMs) + QStringLiteral(".png");
}

QCoro::Task<bool> TallyInteractionBot::isTallyProcessRunning()
{
    try {
        const QString out = co_await runPowerShell(processScript());
        co_return !out.trimmed().isEmpty();
    } catch (const std::exception &) {
        co_return false;
    }
}

QCoro::Task<std::optional<QString>> TallyInteractionBot::getTallyWindowTitle()
{
    try {
        const QString title = (co_await runPowerShell(windowTitleScript())).trimmed();
        if (title.isEmpty())
            co_return std::nullopt;
        co_return title;
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

QCoro::Task<bool> TallyInteractionBot::focusTallyWindow()
{
    try {
        const QString first = co_await runPowerShell(focusScript(QStringLiteral("TallyPrime")));
        if (first.trimmed().contains(QStringLiteral("OK")))
            co_return true;
        const QString second = co_await runPowerShell(focusScript(QStringLiteral("tally")));
        co_return second.trimmed().contains(QStringLiteral("OK"));
    } catch (const std::exception &e) {
        log::line(QStringLiteral("Focus Tally failed: ") + failureText(e));
        co_return false;
    }
}

QCoro::Task<> TallyInteractionBot::sendKeysToTally(QString keys)
{
    try {
        co_await runPowerShell(sendKeysScript(keys));
    } catch (const std::exception &e) {
        log::line(QStringLiteral("SendKeys failed: ") + failureText(e));
    }
}

QCoro::Task<std::optional<QString>> TallyInteractionBot::captureScreenshot(QString label)
{
    try {
        const QString path = screenshotPath(label, Clock::instance().nowMs());
        const QString out = co_await runPowerShell(screenshotScript(path));
        if (out.trimmed().contains(QStringLiteral("OK")) && QFileInfo::exists(path))
            co_return path;
        co_return std::nullopt;
    } catch (const std::exception &e) {
        log::line(QStringLiteral("Screenshot failed: ") + failureText(e));
        co_return std::nullopt;
    }
}

QCoro::Task<bool> TallyInteractionBot::isTallyPortOpen()
{
    QTcpSocket socket;
    Latch latch;
    QObject::connect(&socket, &QTcpSocket::connected, &latch, &Latch::released);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &latch, &Latch::released);
    socket.connectToHost(QStringLiteral("localhost"), m_port);
    if (socket.state() != QAbstractSocket::UnconnectedState &&
        socket.state() != QAbstractSocket::ConnectedState)
        co_await qCoro(&latch, &Latch::released, kPortProbeLimit);
    const bool connected = socket.state() == QAbstractSocket::ConnectedState;
    socket.abort();
    co_return connected;
}

QCoro::Task<> TallyInteractionBot::pause(int ms)
{
    co_await Clock::instance().sleep(std::chrono::milliseconds(ms));
}

QCoro::Task<> TallyInteractionBot::captureScreen(TallyBotStep step)
{
    co_await captureScreenshot(tallyBotStepName(step)); // a missing picture does not stop the run
}

QCoro::Task<> TallyInteractionBot::configureClientServer()
{
    struct KeyPause
    {
        const char *keys;
        int pauseMs;
    };
    static constexpr KeyPause kSequence[] = {
        {"{ENTER}", 1000}, {"{UP}", 200},    {"{UP}", 200},    {"{ENTER}", 800},
        {"Y", 200},        {"{ENTER}", 800}, {"{ENTER}", 500},
    };
    for (const auto &step : kSequence) {
        co_await sendKeysToTally(QString::fromLatin1(step.keys));
        co_await pause(step.pauseMs);
    }
}

QCoro::Task<bool> TallyInteractionBot::runFullSetup()
{
    try {
        if (!co_await isTallyProcessRunning())
            co_return false;
        if (!co_await focusTallyWindow())
            co_return false;
        co_await pause(800);
        co_await captureScreen(TallyBotStep::focusTally);

        co_await sendKeysToTally(QStringLiteral("{F1}"));
        co_await pause(1000);
        co_await sendKeysToTally(QStringLiteral("s"));
        co_await pause(600);
        co_await sendKeysToTally(QStringLiteral("n"));
        co_await pause(1200);
        co_await captureScreen(TallyBotStep::openSettings);

        co_await configureClientServer();
        co_await pause(500);
        co_await captureScreen(TallyBotStep::configurePort);

        co_await sendKeysToTally(QStringLiteral("^a"));
        co_await pause(800);
        co_await sendKeysToTally(QStringLiteral("^a"));
        co_await pause(1500);
        co_await sendKeysToTally(QStringLiteral("Y"));
        co_await pause(3000);
        co_await captureScreen(TallyBotStep::saveSettings);

        for (int probe = 0; probe < kPortProbes; ++probe) {
            co_await pause(2000);
            if (co_await isTallyPortOpen())
                co_return true;
        }
        co_return false;
    } catch (const std::exception &e) {
        log::line(QStringLiteral("TallyInteractionBot error: ") + failureText(e));
        co_return false;
    }
}

} // namespace zuvo

#include "tally_interaction_bot.moc"
