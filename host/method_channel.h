#pragma once
// One native plug-in channel. App finds it by objectName under the registry and calls
// invoke(id, method, arguments); the answer comes back as reply(id, result, error), error empty on success.

#include <QObject>
#include <QVariant>

namespace zuvo::host {

class MethodChannel : public QObject
{
    Q_OBJECT

public:
    MethodChannel(const QString &name, QObject *registry);

public slots:
    void invoke(quint64 id, const QString &method, const QVariant &arguments);

signals:
    void reply(quint64 id, const QVariant &result, const QString &error);

protected:
    // Answer now with respond()/fail(), or keep the id and answer later.
    virtual void handle(quint64 id, const QString &method, const QVariantMap &arguments) = 0;

    void respond(quint64 id, const QVariant &result = {});
    void fail(quint64 id, const QString &error);
    void unknownMethod(quint64 id, const QString &method);
};

// Registered so the registry is complete, but does nothing on this desktop.
class InertChannel : public MethodChannel
{
    Q_OBJECT
public:
    using MethodChannel::MethodChannel;

protected:
    void handle(quint64 id, const QString &method, const QVariantMap &arguments) override;
};

} // namespace zuvo::host
