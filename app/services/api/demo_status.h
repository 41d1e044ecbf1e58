#pragma once
// Whether the server holds the sample companies' books: readiness per company and the counts.

#include <QList>
#include <QPair>
#include <QString>

namespace zuvo {

struct DemoStatus
{
    QList<QPair<QString, bool>> readiness; // company GUID -> ready, in first-seen order
    qint64 readyCount = 0;
    qint64 totalCount = 0;

    bool allReady() const { return totalCount == 0 || totalCount == readyCount; }
    bool noneReady() const { return totalCount != 0 && readyCount == 0; }
    bool isReady(const QString &guid) const;
};

} // namespace zuvo
