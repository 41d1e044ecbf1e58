#pragma once
// A plug-in registry of recording fakes: each channel answers from a script and remembers its calls.

#include <QHash>
#include <QObject>
#include <QVariant>
#include <functional>

namespace zuvo::test {

struct PluginCall
{
    QString method;
    QVariant arguments;
};

class FakeChannel : public QObject
{
    Q_OBJECT
public:
    FakeChannel(const QString &name, QObject *registry);

    // Answer for a method: a result, or an error text when `error` is set.
    void answer(const QString &method, QVariant result);
    void answerWith(const QString &method, std::function<QVariant(const QVariant &)> handler);
    void failWith(const QString &method, const QString &error);

    QList<PluginCall> calls;

public slots:
    void invoke(quint64 id, const QString &method, const QVariant &arguments);

signals:
    void reply(quint64 id, const QVariant &result, const QString &error);

private:
    QHash<QString, std::function<QVariant(const QVariant &)>> m_handlers;
    QHash<QString, QString> m_errors;
};

// Installs itself as the registry App uses; removes itself when destroyed.
class FakePluginRegistry : public QObject
{
    Q_OBJECT
public:
    FakePluginRegistry();
    ~FakePluginRegistry() override;
    FakeChannel &channel(const QString &name); // created on first use
};

} // namespace zuvo::test
