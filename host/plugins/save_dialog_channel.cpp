/*
 * Asks for a save location without blocking and, when bytes were sent, writes them there. handle
 * only prepares and opens the dialog; the reply comes later from the accepted or the rejected
 * handler. writeFileOrThrow also serves the print and share channels and reports failure by
 * exception, leaving the reply to its caller.
 */
#include "plugins/save_dialog_channel.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>
#include <QStandardPaths>
#include <stdexcept>

namespace zuvo::host {

SaveDialogChannel::SaveDialogChannel(const QString &name, QObject *registry, QWidget *window)
    : MethodChannel(name, registry), m_window(window)
{
}

void writeFileOrThrow(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so an
    // existing file survives a failed write. A short write counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(
            QStringLiteral("Could not write %1: %2").arg(path, file.errorString()).toStdString());
}

void SaveDialogChannel::handle(quint64 id, const QString &method, const QVariantMap &arguments)
{
    if (method != QLatin1String("saveFile")) {
        unknownMethod(id, method);
        return;
    }
    const QString title =
        arguments.value(QStringLiteral("dialogTitle"), QStringLiteral("Save file")).toString();
    // Only the last path component is kept: "a/b/report.xlsx" suggests "report.xlsx".
    const QString fileName = QFileInfo(arguments.value(QStringLiteral("fileName")).toString()).fileName();
    QStringList filters;
    for (const QString &ext : arguments.value(QStringLiteral("allowedExtensions")).toStringList())
        filters << QStringLiteral("%1 files (*.%2)").arg(ext.toUpper(), ext);
    filters << QStringLiteral("All files (*)");

    auto *dialog = new QFileDialog(m_window, title);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilters(filters);
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->selectFile(fileName);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    const QByteArray bytes = arguments.value(QStringLiteral("bytes")).toByteArray();
    // Tells absent bytes from empty ones: empty bytes still create an empty file, while without
    // the argument only the path is answered.
    const bool hasBytes = arguments.contains(QStringLiteral("bytes"));

    connect(dialog, &QFileDialog::fileSelected, this, [this, id, bytes, hasBytes](const QString &path) {
        try {
            if (hasBytes)
                writeFileOrThrow(path, bytes);
            respond(id, path);
        } catch (const std::exception &e) {
            fail(id, QString::fromUtf8(e.what()));
        }
    });
    connect(dialog, &QFileDialog::rejected, this, [this, id] { respond(id, QVariant()); });
    dialog->open();
}

} // namespace zuvo::host
