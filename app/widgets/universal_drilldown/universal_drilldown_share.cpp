#include "widgets/universal_drilldown/universal_drilldown_share.h"

#include "platform/plugin_channels.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QVariantMap>
#include <stdexcept>

namespace zuvo {

QCoro::Task<> shareDrilldownDocument(QByteArray bytes, QString fileName)
{
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                               .filePath(QStringLiteral("zuvo-share"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(fileName);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error(QStringLiteral("Could not write %1").arg(fileName).toStdString());
    file.close();
    const QVariantMap arguments{{QStringLiteral("paths"), QStringList{path}}};
    const QString channel = QLatin1String(channels::kShare);
    const QString method = QStringLiteral("shareFiles");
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
