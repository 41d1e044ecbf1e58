/*
 * Keeps the key in a function-local static, built on first use and shared by the getter and
 * setter.
 */
#include "config/ask_zuvo_settings.h"

namespace zuvo {

namespace {
QString &askProviderKey()
{
    static QString key;
    return key;
}
} // namespace

QString AskZuvoSettings::providerApiKey()
{
    return askProviderKey();
}

void AskZuvoSettings::setProviderApiKey(const QString &key)
{
    askProviderKey() = key;
}

} // namespace zuvo
