#pragma once
// A stand-in "powershell" on PATH for one test: records every script it is given (its third
// argument) and answers the window helper's scripts from files the test writes.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zuvo::test {

class FakePowerShell
{
public:
    FakePowerShell();
    ~FakePowerShell();

    // What the process, title and focus scripts print; empty means nothing.
    void setProcessOutput(const QString &text) { write(QStringLiteral("process"), text); }
    void setTitleOutput(const QString &text) { write(QStringLiteral("title"), text); }
    void setFocusOutput(const QString &primeText, const QString &tallyText);
    // When on, the screenshot script writes the file it is asked to save and prints OK.
    void setScreenshotWorks(bool works)
    {
        write(QStringLiteral("shot"), works ? QStringLiteral("1") : QString());
    }

    QStringList scripts() const;       // every script received, in order
    QStringList sentKeys() const;      // the keys of every SendWait script, in order
    QStringList argumentLines() const; // first two arguments of every call

private:
    void write(const QString &name, const QString &text);
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

// Puts an empty folder first on PATH and nothing else, so no PowerShell can be found.
class NoPowerShell
{
public:
    NoPowerShell();
    ~NoPowerShell();

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

} // namespace zuvo::test
