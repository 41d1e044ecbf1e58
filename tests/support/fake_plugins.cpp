/*
 * Tests script answers by method name, and invoke() looks them up and emits reply() before it
 * returns. The registry owns its channels as QObject children and finds them again by object name.
 * Its destructor sets the shared registry to null, not to an earlier one, so two should not
 * overlap.
 */
#include "support/fake_plugins.h"

#include "platform/plugin_channels.h"

namespace zuvo::test {

FakeChannel::FakeChannel(const QString &name, QObject *registry) : QObject(registry)
{
    setObjectName(name);
}

void FakeChannel::answer(const QString &method, QVariant result)
{
    m_handlers.insert(method, [result](const QVariant &) { return result; });
}

void FakeChannel::answerWith(const QString &method, std::function<QVariant(const QVariant &)> handler)
{
    m_handlers.insert(method, std::move(handler));
}

void FakeChannel::failWith(const QString &method, const QString &error)
{
    m_errors.insert(method, error);
}

void FakeChannel::invoke(quint64 id, const QString &method, const QVariant &arguments)
{
    calls.append({method, arguments});
    // A failure wins over an answer for the same method, and nothing here removes one once set.
    if (m_errors.contains(method)) {
        emit reply(id, {}, m_errors.value(method));
        return;
    }
    // An unscripted method replies with an invalid QVariant and no error.
    auto handler = m_handlers.value(method);
    emit reply(id, handler ? handler(arguments) : QVariant(), QString());
}

FakePluginRegistry::FakePluginRegistry()
{
    PluginChannels::setRegistry(this);
}

FakePluginRegistry::~FakePluginRegistry()
{
    PluginChannels::setRegistry(nullptr);
}

FakeChannel &FakePluginRegistry::channel(const QString &name)
{
    if (auto *existing = findChild<FakeChannel *>(name, Qt::FindDirectChildrenOnly))
        return *existing;
    return *new FakeChannel(name, this);
}

} // namespace zuvo::test
