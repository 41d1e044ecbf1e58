#include "services/sync/sync_logger.h"

#include "platform/app_directories.h"
#include "platform/preferences_store.h"
#include "platform/private_files.h"
#include "utils/clock.h"

#include <QDir>
#include <QFile>

namespace zuvo {

namespace {
QString &heldPath()
{
    static QString path;
    return path;
}

const char *const kHeader = "# Sync Time Log\n"
                            "\n"
                            "| # | Sync date | Sync time | Company name | Company GUID | # Vouchers | "
                            "Voucher types | Status | Notes |\n"
                            "|---|---|---|---|---|---|---|---|---|\n";
} // namespace

void SyncLogger::forgetFile()
{
    heldPath().clear();
}

QString SyncLogger::_escape(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('|'), QStringLiteral("\\|"));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out.trimmed();
}

QString SyncLogger::_pad(int value)
{
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

QCoro::Task<QString> SyncLogger::_getFile()
{
    if (!heldPath().isEmpty())
        co_return heldPath();
    const QString folder = co_await AppDirectories::applicationSupport();
    const QString path = QDir(folder).filePath(QStringLiteral("synctime.md"));
    if (!QFile::exists(path)) {
        PrivateFiles::makeFolder(folder);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            file.write(kHeader) < 0)
            throw std::runtime_error("cannot create " + path.toStdString());
    }
    heldPath() = path;
    co_return path;
}

QCoro::Task<> SyncLogger::initFile()
{
    co_await _getFile();
}

QCoro::Task<> SyncLogger::logSync(std::optional<QString> companyGuid, QString companyName, QString notes,
                                  QString status)
{
    const QDateTime now = Clock::instance().now().toLocalTime();
    const QDate d = now.date();
    const QTime t = now.time();
    const QString date = QStringLiteral("%1-%2-%3").arg(d.year()).arg(_pad(d.month()), _pad(d.day()));
    const QString time = _pad(t.hour()) + ':' + _pad(t.minute()) + ':' + _pad(t.second());

    auto &prefs = PreferencesStore::instance();
    const qint64 row = prefs.integer(QStringLiteral("sync_row_index"), 0) + 1;
    prefs.setValue(QStringLiteral("sync_row_index"), row);

    const QStringList cells = {QString::number(row),
                               date,
                               time,
                               _escape(companyName),
                               companyGuid ? *companyGuid : QStringLiteral("—"),
                               QStringLiteral("0"),
                               QStringLiteral("—"),
                               status,
                               _escape(notes)};
    const QString line = QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
    try {
        const QString path = co_await _getFile();
        QFile file(path);
        if (file.open(QIODevice::Append)) {
            file.write(line.toUtf8());
            file.flush();
        }
    } catch (const std::exception &) {
        // A lost row never stops a sync.
    }
    if (status == QLatin1String("OK"))
        prefs.setValue(QStringLiteral("last_sync_at_ms"), now.toMSecsSinceEpoch());
}

QCoro::Task<std::optional<QDateTime>> SyncLogger::lastSuccessfulSync()
{
    const auto ms = PreferencesStore::instance().optionalInteger(QStringLiteral("last_sync_at_ms"));
    if (!ms)
        co_return std::nullopt;
    co_return QDateTime::fromMSecsSinceEpoch(*ms).toLocalTime();
}

} // namespace zuvo
