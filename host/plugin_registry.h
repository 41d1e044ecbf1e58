#pragma once
// The registry of named method channels that App reaches through the application property
// "zuvoPluginRegistry".

#include <QObject>
#include <QStringList>

class QWidget;

namespace zuvo::host {

class PluginRegistry : public QObject
{
    Q_OBJECT

public:
    explicit PluginRegistry(QObject *parent = nullptr);

    // Makes this registry the one App finds.
    void publish();
    QStringList channelNames() const; // in registration order
};

// Registers every plug-in of the build, in its fixed order. `window` is the main window, which the
// dialogs, printing and window-to-front channels act on.
void registerGeneratedPlugins(PluginRegistry *registry, QWidget *window);

} // namespace zuvo::host
