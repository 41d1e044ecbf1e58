#pragma once
#include "method_channel.h"

namespace zuvo::host {

// The user's preferences file: "getAll" answers every key and value; "setValue" {key, value};
// "remove" {key}; "clear".
class PreferencesChannel : public MethodChannel
{
    Q_OBJECT
public:
    using MethodChannel::MethodChannel;

protected:
    void handle(quint64 id, const QString &method, const QVariantMap &arguments) override;
};

} // namespace zuvo::host
