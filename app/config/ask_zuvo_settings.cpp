#include "config/ask_zuvo_settings.h"

namespace zuvo {

namespace {
QString &providerKey()
{
    static QString key;
    return key;
}
} // namespace

QString AskZuvoSettings::providerApiKey()
{
    return providerKey();
}

void AskZuvoSettings::setProviderApiKey(const QString &key)
{
    providerKey() = key;
}

} // namespace zuvo
