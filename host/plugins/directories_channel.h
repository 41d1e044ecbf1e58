/*
 * Declares the channel that tells App where to keep its files.
 */
#pragma once
#include "method_channel.h"

namespace zuvo::host {

// "getTemporaryDirectory", "getApplicationSupportDirectory" (created when missing).
class DirectoriesChannel : public MethodChannel
{
    Q_OBJECT
public:
    using MethodChannel::MethodChannel;
    // Static, so host code can get the folder without a channel.
    static QString applicationSupportDirectory();

protected:
    void handle(quint64 id, const QString &method, const QVariantMap &arguments) override;
};

} // namespace zuvo::host
