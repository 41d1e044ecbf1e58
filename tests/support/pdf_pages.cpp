/*
 * Hands a PDF's bytes to the poppler command-line tools and turns their output into Qt values.
 * Each reader writes the bytes into a temporary folder of its own, runs one tool on that file and
 * gives an empty result when the write, the run or the exit code fails. Keeping an artifact runs
 * no tool and writes outside those folders, so the copy outlives the call.
 */
#include "support/pdf_pages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace zuvo::test {

namespace {

// The bytes as a file in `dir`, for the poppler tools; empty when it cannot be written.
QString writeDocument(const QTemporaryDir &dir, const QByteArray &pdf)
{
    const QString path = dir.filePath(QStringLiteral("document.pdf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return {};
    // The file closes as this returns, which flushes it before a tool reads the path.
    return path;
}

} // namespace

QStringList pdfPages(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString path = writeDocument(dir, pdf);
    if (path.isEmpty())
        return {};
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\f'));
    // "a\fb\f" splits into "a", "b" and "", and the last is no page. Only one entry goes, so a
    // blank last page still counts.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast(); // the text ends with a form feed
    return pages;
}

QSizeF pdfPageSize(const QByteArray &pdf)
{
    QTemporaryDir dir;
    const QString path = writeDocument(dir, pdf);
    if (path.isEmpty())
        return {};
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {path});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    // "Page size:       595.28 x 841.89 pts (A4)"
    for (const QString &line : QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("Page size:")))
            continue;
        // The label is 10 characters long; the rest simplifies to "595.28 x 841.89 pts (A4)", so
        // part 0 is the width, part 1 the "x" and part 2 the height.
        const QStringList parts = line.mid(10).simplified().split(QLatin1Char(' '));
        if (parts.size() >= 3)
            return QSizeF(parts[0].toDouble(), parts[2].toDouble());
    }
    return {};
}

QImage pdfPageImage(const QByteArray &pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString path = writeDocument(dir, pdf);
    if (path.isEmpty())
        return {};
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess tool;
    // The same number as first and last page draws just that page, and -singlefile keeps the page
    // number out of the name: the output is page.png.
    tool.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                QString::number(page), QStringLiteral("-l"), QString::number(page),
                QStringLiteral("-singlefile"), path, prefix});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
        return {};
    // The image is read into memory here, before the folder is deleted with `dir`.
    return QImage(prefix + QStringLiteral(".png"));
}

QString keepArtifact(const QByteArray &bytes, const QString &name)
{
    const QString folder = qEnvironmentVariable("ZUVO_TEST_ARTIFACTS_DIR");
    if (folder.isEmpty())
        return QString();
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    // Opening for writing truncates, so a later artifact of the same name replaces the earlier
    // one.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(bytes);
    return path;
}

} // namespace zuvo::test
