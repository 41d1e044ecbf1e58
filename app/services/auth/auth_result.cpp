#include "services/auth/auth_result.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace zuvo {

Json AuthResult::failure(const std::optional<QString> &message)
{
    return Json{{"success", false}, {"message", message ? Json(json::str(*message)) : Json(nullptr)}};
}

Json AuthResult::success(const QString &message)
{
    return Json{{"success", true}, {"message", json::str(message)}};
}

qint64 AuthResult::userId(const QString &sub)
{
    const QByteArray digest = QCryptographicHash::hash(sub.toUtf8(), QCryptographicHash::Sha256);
    const quint64 value = qFromBigEndian<quint64>(digest.constData());
    return qint64(value & 0x7fffffffffffffffULL);
}

} // namespace zuvo
