#pragma once
#include "method_channel.h"

namespace zuvo::host {

// A desktop has no share sheet: "shareFiles" {paths} copies the files into the Zuvo folder under
// Downloads and opens that folder; "shareText" {text} puts the text on the clipboard.
class ShareChannel : public MethodChannel
{
    Q_OBJECT
public:
    using MethodChannel::MethodChannel;

    static QString shareFolder();
    // Copies or writes a file into the share folder under a name that does not overwrite another.
    static QString placeInShareFolder(const QString &fileName, const QByteArray &bytes);
    static QString copyIntoShareFolder(const QString &sourcePath);

protected:
    void handle(quint64 id, const QString &method, const QVariantMap &arguments) override;
};

} // namespace zuvo::host
