// The app's own books copy, beside the local store. It stays out of the report library, which the
// stand-ins link without the local store.
#include "database/database_helper.h"
#include "database/local_books_copy.h"

#include <QDir>
#include <QFileInfo>

namespace zuvo {

LocalBooksCopy &LocalBooksCopy::instance()
{
    static LocalBooksCopy copy(QString(), nullptr);
    static const bool located = (copy.m_locate = &LocalBooksCopy::defaultFilePath, true);
    (void)located;
    return copy;
}

QCoro::Task<QString> LocalBooksCopy::defaultFilePath()
{
    const QString store = co_await DatabaseHelper::databaseFilePath();
    co_return QFileInfo(store).absoluteDir().filePath(kFileName);
}

} // namespace zuvo
