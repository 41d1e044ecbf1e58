/*
 * Calls methods on channel objects found by name under the registry and turns the reply signal
 * into a coroutine result or a PluginException. invoke() draws a fresh id, connects a local
 * ReplyCatcher, calls the slot and suspends until the reply with that id arrives. The registry is
 * the installed override while that object lives, otherwise the application property. The save and
 * share helpers pack their arguments into a map and go through invoke(), so its exceptions reach
 * their callers.
 */
#include "platform/plugin_channels.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <atomic>

namespace zuvo {

namespace {
// Turns null by itself when the installed object is destroyed, and registry() then falls back to
// the application property.
QPointer<QObject> g_testRegistry;
// One counter for all channels; being atomic, it gives each call its own id even when calls come
// from several threads.
std::atomic<quint64> g_nextId{1};

// Collects the one reply with our id; the channel's signal is connected by name.
class ReplyCatcher : public QObject
{
    Q_OBJECT
public:
    explicit ReplyCatcher(quint64 id) : m_id(id) {}
    QVariant result;
    QString error;
    bool done = false;

public slots:
    void onReply(quint64 id, const QVariant &value, const QString &errorText)
    {
        // Calls pending on one channel share its signal: with ids 7 and 8 open, the catcher for 7
        // also receives reply 8 and must drop it. A second reply with the same id is ignored too.
        if (id != m_id || done)
            return;
        result = value;
        error = errorText;
        done = true;
        emit finished();
    }

signals:
    void finished();

private:
    quint64 m_id;
};

QObject *findChannel(const QString &name)
{
    QObject *reg = PluginChannels::registry();
    if (!reg)
        return nullptr;
    return reg->findChild<QObject *>(name, Qt::FindDirectChildrenOnly);
}
} // namespace

PluginException::PluginException(const QString &ch, const QString &m, const QString &message)
    : std::runtime_error(QStringLiteral("Plug-in %1.%2 failed: %3").arg(ch, m, message).toStdString()),
      channel(ch), method(m), error(message)
{
}

QObject *PluginChannels::registry()
{
    if (g_testRegistry)
        return g_testRegistry;
    if (!QCoreApplication::instance())
        return nullptr;
    return QCoreApplication::instance()->property("zuvoPluginRegistry").value<QObject *>();
}

void PluginChannels::setRegistry(QObject *registryObject)
{
    g_testRegistry = registryObject;
}

bool PluginChannels::has(const QString &channel)
{
    return findChannel(channel) != nullptr;
}

QStringList PluginChannels::registeredChannels()
{
    QStringList out;
    if (QObject *reg = registry())
        for (QObject *child : reg->children())
            if (!child->objectName().isEmpty())
                out << child->objectName();
    return out;
}

// The parameters are taken by value so that the coroutine frame owns them across the suspension.
QCoro::Task<QVariant> PluginChannels::invoke(QString channel, QString method, QVariant arguments)
{
    QPointer<QObject> target = findChannel(channel);
    if (!target)
        throw PluginException(channel, method, QStringLiteral("no such channel"));

    const quint64 id = g_nextId++;
    ReplyCatcher catcher(id);
    // This must come before the slot is called, because a channel may reply from inside its slot.
    // The signature is matched as text at run time, so a mismatch shows up only as a false result.
    const bool connected = QObject::connect(target, SIGNAL(reply(quint64, QVariant, QString)), &catcher,
                                            SLOT(onReply(quint64, QVariant, QString)));
    if (!connected)
        throw PluginException(channel, method, QStringLiteral("channel has no reply signal"));

    const bool invoked = QMetaObject::invokeMethod(target, "invoke", Qt::DirectConnection, Q_ARG(quint64, id),
                                                   Q_ARG(QString, method), Q_ARG(QVariant, arguments));
    if (!invoked)
        throw PluginException(channel, method, QStringLiteral("channel has no invoke slot"));

    // A reply given during the direct call has already emitted finished(); awaiting it now would
    // never resume.
    if (!catcher.done)
        co_await qCoro(&catcher, &ReplyCatcher::finished);

    if (!catcher.error.isEmpty())
        throw PluginException(channel, method, catcher.error);
    co_return catcher.result;
}

QCoro::Task<std::optional<QString>> saveThroughHost(QString title, QString fileName, QStringList extensions,
                                                    QByteArray bytes)
{
    const QVariantMap arguments{{QStringLiteral("dialogTitle"), title},
                                {QStringLiteral("fileName"), fileName},
                                {QStringLiteral("allowedExtensions"), extensions},
                                {QStringLiteral("bytes"), bytes}};
    const QString channel = QString::fromLatin1(channels::kFilePicker);
    const QString method = QStringLiteral("saveFile");
    const QVariant path = co_await PluginChannels::invoke(channel, method, arguments);
    // An invalid, null or empty reply counts as cancelled, while an error text from the channel
    // leaves as an exception from invoke().
    if (!path.isValid() || path.isNull() || path.toString().isEmpty())
        co_return std::nullopt;
    co_return path.toString();
}

QCoro::Task<> shareTextThroughHost(QString text, QString subject)
{
    QVariantMap arguments{{QStringLiteral("text"), text}};
    // Without a subject the key is left out of the map rather than sent empty.
    if (!subject.isEmpty())
        arguments.insert(QStringLiteral("subject"), subject);
    const QString channel = QString::fromLatin1(channels::kShare);
    const QString method = QStringLiteral("shareText");
    co_await PluginChannels::invoke(channel, method, arguments);
}

} // namespace zuvo

#include "plugin_channels.moc"
