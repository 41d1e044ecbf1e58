/*
 * Writes the bytes to a temporary workbook, runs the script over it in a child Python process and
 * parses what it printed. A failed open, wait or exit code is recorded as a test failure, and the
 * function still goes on to the parse.
 */
#include "support/openpyxl_script.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zuvo::test {

Json runOpenpyxl(const QByteArray &bytes, const char *script, const QStringList &args)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("book.xlsx"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the buffered bytes, so the script opens a complete workbook.
    file.close();
    // openpyxl is the system's package: the system's interpreter, whatever else is first on PATH.
    QProcess python;
    python.start(QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3")
                                                   : QStringLiteral("python3"),
                 QStringList{QStringLiteral("-c"), QString::fromLatin1(script), path} + args);
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return json::parse(python.readAllStandardOutput());
}

} // namespace zuvo::test
