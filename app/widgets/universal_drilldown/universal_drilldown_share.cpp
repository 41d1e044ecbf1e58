#include "widgets/universal_drilldown/universal_drilldown_share.h"

#include "platform/plugin_channels.h"
#include "platform/private_files.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariantMap>
#include <stdexcept>

namespace zuvo {

QCoro::Task<> shareDrilldownDocument(QByteArray bytes, QString fileName)
{
    // A folder of our own for each document (0700, a name no one can guess), and the file created
    // in it without following a link: a shared temporary folder lets another user plant one.
    const QString name = QFileInfo(fileName).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        throw std::runtime_error(QStringLiteral("Could not write %1").arg(fileName).toStdString());
    const QTemporaryDir folder(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                                   .filePath(QStringLiteral("zuvo-share-XXXXXX")));
    if (!folder.isValid())
        throw std::runtime_error(
            QStringLiteral("Could not write %1: %2").arg(fileName, folder.errorString()).toStdString());
    const QString path = folder.filePath(name);
    if (!PrivateFiles::writeNew(path, bytes))
        throw std::runtime_error(QStringLiteral("Could not write %1").arg(fileName).toStdString());
    const QVariantMap arguments{{QStringLiteral("paths"), QStringList{path}}};
    const QString channel = QLatin1String(channels::kShare);
    const QString method = QStringLiteral("shareFiles");
    // The share plug-in has its own copy once it answers; the folder goes with `folder`.
    co_await PluginChannels::invoke(channel, method, arguments);
}

QCoro::Task<> shareBuiltPdf(std::optional<VlPdfDoc> doc, QString failure)
{
    if (!doc) {
        MessageHelper::replaceWith(SnackBarQueue::Plain, failure, std::chrono::seconds(4));
        co_return;
    }
    try {
        co_await shareDrilldownDocument(doc->bytes, doc->fileName);
    } catch (...) {
        UserMessages::showError(std::current_exception(), QStringLiteral("share the PDF"));
    }
}

} // namespace zuvo
