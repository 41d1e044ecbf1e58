/*
 * Changes PATH for a test so that a lookup of powershell finds either a shell script written here
 * or nothing. The script and FakePowerShell share a temporary folder: setters write the files the
 * script prints, and the script appends to the files the readers split up. Both classes put back
 * the PATH they found, so nested objects must end in reverse order.
 */
#include "support/fake_power_shell.h"

#include <QFile>

namespace zuvo::test {

namespace {
// Each recorded script ends with octal 036, the 0x1e that scripts() splits on, since a script may
// span lines. A missing answer file prints nothing and the exit code is still 0. The screenshot
// case needs a non-empty shot file, then creates an empty file at the path sed takes from the Save
// call.
const char *kScript = R"SH(#!/bin/sh
dir="$(dirname "$0")"
printf '%s|%s\n' "$1" "$2" >> "$dir/args"
printf '%s\036' "$3" >> "$dir/calls"
case "$3" in
  *'ForEach-Object { $_.ProcessName }'*) cat "$dir/process" 2>/dev/null ;;
  *'ExpandProperty MainWindowTitle'*) cat "$dir/title" 2>/dev/null ;;
  *'AppActivate("TallyPrime")) {'*) cat "$dir/focus1" 2>/dev/null ;;
  *'AppActivate("tally")) {'*) cat "$dir/focus2" 2>/dev/null ;;
  *'$bitmap.Save('*)
    if [ -s "$dir/shot" ]; then
      path=$(printf '%s' "$3" | sed -n 's/^\$bitmap.Save("\(.*\)", \[System.*$/\1/p')
      : > "$path"
      echo OK
    fi ;;
esac
exit 0
)SH";

QString readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}
} // namespace

FakePowerShell::FakePowerShell() : m_oldPath(qgetenv("PATH"))
{
    QFile exe(m_dir.filePath(QStringLiteral("powershell")));
    exe.open(QIODevice::WriteOnly);
    exe.write(kScript);
    exe.close();
    exe.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", m_dir.path().toUtf8() + ":" + m_oldPath);
}

FakePowerShell::~FakePowerShell()
{
    qputenv("PATH", m_oldPath);
}

void FakePowerShell::setFocusOutput(const QString &primeText, const QString &tallyText)
{
    write(QStringLiteral("focus1"), primeText);
    write(QStringLiteral("focus2"), tallyText);
}

void FakePowerShell::write(const QString &name, const QString &text)
{
    QFile f(m_dir.filePath(name));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text.toUtf8());
}

QStringList FakePowerShell::scripts() const
{
    // Without a calls file the split gives one empty string, which the removal below turns into an
    // empty list.
    QStringList all = readAll(m_dir.filePath(QStringLiteral("calls"))).split(QChar(0x1e));
    all.removeLast(); // after the last separator
    return all;
}

QStringList FakePowerShell::sentKeys() const
{
    QStringList keys;
    const QString marker = QStringLiteral("SendWait(\"");
    for (const QString &s : scripts()) {
        const int at = s.indexOf(marker);
        if (at >= 0)
            keys << s.mid(at + marker.size()).chopped(2); // drop the closing quote and parenthesis
    }
    return keys;
}

QStringList FakePowerShell::argumentLines() const
{
    return readAll(m_dir.filePath(QStringLiteral("args"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

NoPowerShell::NoPowerShell() : m_oldPath(qgetenv("PATH"))
{
    qputenv("PATH", m_dir.path().toUtf8());
}

NoPowerShell::~NoPowerShell()
{
    qputenv("PATH", m_oldPath);
}

} // namespace zuvo::test
