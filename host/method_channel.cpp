/*
 * Turns calls from App into calls of a subclass's handle and its answers into the reply signal,
 * matched by id. Arguments that are not a map arrive as an empty one, and a standard exception
 * thrown by handle becomes a failed reply.
 */
#include "method_channel.h"

#include <exception>

namespace zuvo::host {

MethodChannel::MethodChannel(const QString &name, QObject *registry) : QObject(registry)
{
    setObjectName(name);
}

void MethodChannel::invoke(quint64 id, const QString &method, const QVariant &arguments)
{
    try {
        handle(id, method, arguments.toMap());
    } catch (const std::exception &e) {
        fail(id, QString::fromUtf8(e.what()));
    }
}

void MethodChannel::respond(quint64 id, const QVariant &result)
{
    emit reply(id, result, QString());
}

void MethodChannel::fail(quint64 id, const QString &error)
{
    // An empty error would read as success, so a text is put in its place.
    emit reply(id, QVariant(), error.isEmpty() ? QStringLiteral("failed") : error);
}

void MethodChannel::unknownMethod(quint64 id, const QString &method)
{
    fail(id, QStringLiteral("Method not implemented: ") + method);
}

void InertChannel::handle(quint64 id, const QString &method, const QVariantMap &)
{
    unknownMethod(id, method);
}

} // namespace zuvo::host
