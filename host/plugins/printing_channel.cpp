/*
 * Turns PDF bytes from a method call into a file by one of two paths. sharePdf writes into the
 * share folder at once and answers with the path, while layoutPdf opens a save dialog, returns,
 * and answers later from the dialog's signals. The handlers capture the call's id so that the late
 * answer reaches the call that asked.
 */
#include "plugins/printing_channel.h"

#include "plugins/save_dialog_channel.h"
#include "plugins/share_channel.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QStandardPaths>
#include <QUrl>

namespace zuvo::host {

PrintingChannel::PrintingChannel(const QString &name, QObject *registry, QWidget *window)
    : MethodChannel(name, registry), m_window(window)
{
}

void PrintingChannel::handle(quint64 id, const QString &method, const QVariantMap &arguments)
{
    const QByteArray bytes = arguments.value(QStringLiteral("bytes")).toByteArray();
    if (method == QLatin1String("sharePdf")) {
        const QString path = ShareChannel::placeInShareFolder(
            arguments.value(QStringLiteral("filename"), QStringLiteral("document.pdf")).toString(), bytes);
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        respond(id, path);
        return;
    }
    if (method != QLatin1String("layoutPdf")) {
        unknownMethod(id, method);
        return;
    }
    QString name = arguments.value(QStringLiteral("name"), QStringLiteral("document")).toString();
    // The test ignores case: "Bill.PDF" stays as it is, while "bill" becomes "bill.pdf".
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    auto *dialog = new QFileDialog(m_window, QStringLiteral("Print to PDF"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(QStringLiteral("PDF documents (*.pdf)"));
    dialog->setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    dialog->selectFile(name);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // bytes is captured by value because handle has returned by the time a file is picked. The
    // exception is caught here so that it becomes a failure reply and does not escape into Qt's
    // event loop.
    connect(dialog, &QFileDialog::fileSelected, this, [this, id, bytes](const QString &path) {
        try {
            writeFileOrThrow(path, bytes);
            respond(id, true);
        } catch (const std::exception &e) {
            fail(id, QString::fromUtf8(e.what()));
        }
    });
    connect(dialog, &QFileDialog::rejected, this, [this, id] { respond(id, false); });
    dialog->open();
}

} // namespace zuvo::host
