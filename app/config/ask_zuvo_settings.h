#pragma once
// The model-provider key that the ask panel and the free-form assistant send: a process-wide text in
// memory, empty until the start-up copies it from the deployment settings. It is never written to the
// preferences file and never logged; while it is empty the assistant does not call the model.

#include <QString>

namespace zuvo {

class AskZuvoSettings
{
public:
    AskZuvoSettings() = delete;

    static QString providerApiKey();
    static void setProviderApiKey(const QString &key);
};

} // namespace zuvo
