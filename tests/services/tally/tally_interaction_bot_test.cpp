#include "services/tally/tally_interaction_bot.h"
#include "support/closed_port.h"
#include "support/fake_clock.h"
#include "support/fake_power_shell.h"
#include "support/log_capture.h"
#include "utils/log.h"
#include "utils/wait_for.h"

#include <QDir>
#include <QFileInfo>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace zuvo;
using namespace std::chrono_literals;

TEST(TallyInteractionBot, WithoutPowerShellEveryOperationReportsFailure)
{
    test::NoPowerShell none;
    test::LogCapture logs;
    const test::ClosedPort closed;
    TallyInteractionBot bot(closed.port());
    EXPECT_FALSE(zuvo::waitFor(bot.isTallyProcessRunning()));
    EXPECT_EQ(zuvo::waitFor(bot.getTallyWindowTitle()), std::nullopt);
    EXPECT_FALSE(zuvo::waitFor(bot.focusTallyWindow()));
    zuvo::waitFor(bot.sendKeysToTally(QStringLiteral("{F1}")));
    EXPECT_EQ(zuvo::waitFor(bot.captureScreenshot(QStringLiteral("focusTally"))), std::nullopt);
    EXPECT_FALSE(zuvo::waitFor(bot.runFullSetup()));

    ASSERT_EQ(logs.lines.size(), 3);
    EXPECT_TRUE(logs.lines[0].startsWith(QStringLiteral("Focus Tally failed: ")))
        << logs.lines[0].toStdString();
    EXPECT_TRUE(logs.lines[1].startsWith(QStringLiteral("SendKeys failed: ")));
    EXPECT_TRUE(logs.lines[2].startsWith(QStringLiteral("Screenshot failed: ")));
}

TEST(TallyInteractionBot, ScriptsGoToPowerShellAsOneArgumentEach)
{
    test::FakePowerShell ps;
    ps.setProcessOutput(QStringLiteral("  tally\r\n"));
    ps.setTitleOutput(QStringLiteral("  TallyPrime - Gold  \n"));
    TallyInteractionBot bot;
    EXPECT_TRUE(zuvo::waitFor(bot.isTallyProcessRunning()));
    EXPECT_EQ(zuvo::waitFor(bot.getTallyWindowTitle()), QStringLiteral("TallyPrime - Gold"));

    EXPECT_EQ(ps.argumentLines(),
              QStringList({QStringLiteral("-NoProfile|-Command"), QStringLiteral("-NoProfile|-Command")}));
    const QStringList scripts = ps.scripts();
    ASSERT_EQ(scripts.size(), 2);
    EXPECT_EQ(
        scripts[0],
        QStringLiteral("Get-Process | Where-Object { $_.ProcessName -eq \"tally\" -or $_.MainWindowTitle "
                       "-match \"TallyPrime\" } | Select-Object -First 1 | ForEach-Object { "
                       "$_.ProcessName }"));
    EXPECT_EQ(scripts[1],
              QStringLiteral("Get-Process | Where-Object { ($_.ProcessName -eq \"tally\" -or "
                             "$_.MainWindowTitle -match \"TallyPrime\") -and $_.MainWindowTitle -ne "
                             "\"\" } | Select-Object -First 1 -ExpandProperty MainWindowTitle"));
}

TEST(TallyInteractionBot, BlankOutputsReadAsNoProcessAndNoTitle)
{
    test::FakePowerShell ps;
    ps.setProcessOutput(QStringLiteral(" \r\n"));
    ps.setTitleOutput(QStringLiteral("\n"));
    TallyInteractionBot bot;
    EXPECT_FALSE(zuvo::waitFor(bot.isTallyProcessRunning()));
    EXPECT_EQ(zuvo::waitFor(bot.getTallyWindowTitle()), std::nullopt);
}

TEST(TallyInteractionBot, FocusTriesTallyPrimeThenTally)
{
    struct Case
    {
        const char *prime;
        const char *tally;
        bool focused;
        int scripts;
    };
    const Case cases[] = {
        {"OK\n", "", true, 1},
        {"FAIL\n", "OK\n", true, 2},
        {"FAIL\n", "FAIL\n", false, 2},
    };
    for (const Case &c : cases) {
        test::FakePowerShell ps;
        ps.setFocusOutput(QString::fromLatin1(c.prime), QString::fromLatin1(c.tally));
        EXPECT_EQ(zuvo::waitFor(TallyInteractionBot().focusTallyWindow()), c.focused) << c.prime << c.tally;
        EXPECT_EQ(ps.scripts().size(), c.scripts);
    }
    EXPECT_EQ(
        TallyInteractionBot::focusScript(QStringLiteral("TallyPrime")),
        QStringLiteral("Add-Type -AssemblyName System.Windows.Forms; $w = New-Object -ComObject "
                       "WScript.Shell; if ($w.AppActivate(\"TallyPrime\")) { Write-Output \"OK\" } else { "
                       "Write-Output \"FAIL\" }"));
}

TEST(TallyInteractionBot, KeysStayInsideTheirStringLiteral)
{
    EXPECT_EQ(
        TallyInteractionBot::sendKeysScript(QStringLiteral("{F1}")),
        QStringLiteral("Add-Type -AssemblyName System.Windows.Forms; $w = New-Object -ComObject "
                       "WScript.Shell; $w.AppActivate(\"TallyPrime\") | Out-Null; Start-Sleep -Milliseconds "
                       "300; [System.Windows.Forms.SendKeys]::SendWait(\"{F1}\")"));
    // A quote, a backtick or a "$(...)" cannot end the literal or expand in it.
    EXPECT_TRUE(TallyInteractionBot::sendKeysScript(QStringLiteral("a\"); Remove-Item x; (\"$(evil)`"))
                    .endsWith(QStringLiteral("SendWait(\"a`\"); Remove-Item x; (`\"`$(evil)``\")")));
    EXPECT_TRUE(TallyInteractionBot::sendKeysScript(QStringLiteral("\u201D; x"))
                    .endsWith(QStringLiteral("(\"`\u201D; x\")")));
}

TEST(TallyInteractionBot, ScreenshotNamesItsFileByLabelAndTime)
{
    test::FakePowerShell ps;
    ps.setScreenshotWorks(true);
    auto &clock = test::installFakeClock(QDateTime::fromMSecsSinceEpoch(1718000000123));
    const std::optional<QString> path =
        zuvo::waitFor(TallyInteractionBot().captureScreenshot(QStringLiteral("saveSettings")));
    const QString expected = QDir::tempPath() + QStringLiteral("\\tally_saveSettings_1718000000123.png");
    EXPECT_EQ(path, expected);
    ASSERT_EQ(ps.scripts().size(), 1);
    EXPECT_EQ(ps.scripts()[0], TallyInteractionBot::screenshotScript(expected));
    EXPECT_EQ(TallyInteractionBot::screenshotScript(QStringLiteral("C:\\t\\a.png")),
              QStringLiteral(
                  "Add-Type -AssemblyName System.Windows.Forms\nAdd-Type -AssemblyName System.Drawing\n\n"
                  "$screen = [System.Windows.Forms.Screen]::PrimaryScreen\n$bounds = $screen.Bounds\n"
                  "$bitmap = New-Object System.Drawing.Bitmap($bounds.Width, $bounds.Height)\n"
                  "$graphics = [System.Drawing.Graphics]::FromImage($bitmap)\n"
                  "$graphics.CopyFromScreen($bounds.Location, [System.Drawing.Point]::Empty, "
                  "$bounds.Size)\n$bitmap.Save(\"C:\\t\\a.png\", "
                  "[System.Drawing.Imaging.ImageFormat]::Png)\n$graphics.Dispose()\n$bitmap.Dispose()\n"
                  "Write-Output \"OK\"\n"));
    QFile::remove(expected);
    (void)clock;
}

TEST(TallyInteractionBot, ScreenshotWithoutFileOrOkGivesNone)
{
    test::FakePowerShell ps;
    ps.setScreenshotWorks(false);
    EXPECT_EQ(zuvo::waitFor(TallyInteractionBot().captureScreenshot(QStringLiteral("focusTally"))),
              std::nullopt);
}

TEST(TallyInteractionBot, PortProbeFollowsTheListener)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    EXPECT_TRUE(zuvo::waitFor(TallyInteractionBot(server.serverPort()).isTallyPortOpen()));
    const test::ClosedPort closed;
    EXPECT_FALSE(zuvo::waitFor(TallyInteractionBot(closed.port()).isTallyPortOpen()));
}

TEST(TallyInteractionBot, FullSetupWithTallyClosedSendsNoKey)
{
    test::FakePowerShell ps;
    ps.setProcessOutput(QString());
    const test::ClosedPort closed;
    auto &clock = test::installFakeClock();
    const QDateTime start = clock.now();
    EXPECT_FALSE(test::driveWithFakeClock(clock, TallyInteractionBot(closed.port()).runFullSetup()));
    EXPECT_EQ(clock.now(), start);
    EXPECT_EQ(ps.scripts().size(), 1);
    EXPECT_TRUE(ps.sentKeys().isEmpty());
}

TEST(TallyInteractionBot, FullSetupTypesTheSequenceThenProbesTenTimes)
{
    test::FakePowerShell ps;
    ps.setProcessOutput(QStringLiteral("tally\n"));
    ps.setFocusOutput(QStringLiteral("OK\n"), QString());
    ps.setScreenshotWorks(true);
    const test::ClosedPort closed;
    auto &clock = test::installFakeClock();
    const QDateTime start = clock.now();
    EXPECT_FALSE(test::driveWithFakeClock(clock, TallyInteractionBot(closed.port()).runFullSetup()));

    EXPECT_EQ(ps.sentKeys(), QStringList({"{F1}", "s", "n", "{ENTER}", "{UP}", "{UP}", "{ENTER}", "Y",
                                          "{ENTER}", "{ENTER}", "^a", "^a", "Y"}));
    // 13.1 s of pauses up to the last screenshot, then ten waits of 2 s before the probes.
    EXPECT_EQ(start.msecsTo(clock.now()), 13100 + 10 * 2000);
    QStringList shots;
    for (const QString &s : ps.scripts())
        if (s.contains(QStringLiteral("$bitmap.Save(")))
            shots << s;
    ASSERT_EQ(shots.size(), 4);
    EXPECT_TRUE(shots[3].contains(QStringLiteral("tally_saveSettings_")));
}

TEST(TallyInteractionBot, FullSetupSucceedsAtTheFirstOpenProbe)
{
    test::FakePowerShell ps;
    ps.setProcessOutput(QStringLiteral("tally\n"));
    ps.setFocusOutput(QStringLiteral("FAIL\n"), QStringLiteral("OK\n"));
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    auto &clock = test::installFakeClock();
    const QDateTime start = clock.now();
    EXPECT_TRUE(test::driveWithFakeClock(clock, TallyInteractionBot(server.serverPort()).runFullSetup()));
    EXPECT_EQ(start.msecsTo(clock.now()), 13100 + 2000);
}
