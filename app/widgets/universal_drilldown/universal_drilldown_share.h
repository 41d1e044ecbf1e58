#pragma once
// Hands a finished document to the share plug-in, from a file in the temporary folder.

#include <QByteArray>
#include <QCoroTask>
#include <QString>

namespace zuvo {

QCoro::Task<> shareDrilldownDocument(QByteArray bytes, QString fileName);

} // namespace zuvo
