#pragma once
// The main window: created at its own size and place, then given the UI engine's view without
// letting the view resize it.

#include <QMainWindow>
#include <QPointer>
#include <QQuickWidget>

namespace zuvo::host {

class PluginRegistry;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);

    // Puts the engine's view in, restores the frame, registers the plug-ins.
    void installEngine(const QUrl &rootSource);

    QQuickWidget *view() const { return m_view; }
    PluginRegistry *registry() const { return m_registry; }

private:
    QPointer<QQuickWidget> m_view;
    PluginRegistry *m_registry = nullptr;
};

// Where App's QML module is: ZUVO_QML_IMPORT_PATH, else the qml folder beside the program's folder.
QString qmlImportDirectory();

} // namespace zuvo::host
