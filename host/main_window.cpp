/*
 * Builds the window in two steps: the constructor sets its size, and installEngine later fills it
 * with the QML view. The registry must be filled and published before the QML source loads,
 * because the QML side looks for its channels as it starts.
 */
#include "main_window.h"

#include "plugin_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>
#include <QQuickWidget>

namespace zuvo::host {

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Zuvo"));
    setObjectName(QStringLiteral("zuvoMainWindow"));
    // The phone face (ZUVO_FACE=phone) gets a phone-sized window.
    if (qEnvironmentVariable("ZUVO_FACE") == QLatin1String("phone")) {
        setGeometry(120, 40, 412, 868);
        setMinimumSize(360, 640);
    } else {
        setGeometry(120, 80, 1280, 820);
        setMinimumSize(800, 560);
    }
}

QString qmlImportDirectory()
{
    const QString fromEnv = qEnvironmentVariable("ZUVO_QML_IMPORT_PATH");
    if (!fromEnv.isEmpty())
        return fromEnv;
    // For a program in /opt/zuvo/bin this gives /opt/zuvo/bin/../qml; the ".." is left in the
    // path.
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../qml"));
}

void MainWindow::installEngine(const QUrl &rootSource)
{
    // Plug-ins first, so App finds every channel when its entry point runs.
    m_registry = new PluginRegistry(this);
    registerGeneratedPlugins(m_registry, this);
    m_registry->publish();

    // Putting in the central widget may change the window's layout, so the frame is kept and set
    // again afterwards.
    const QRect frame = geometry();
    m_view = new QQuickWidget(this);
    m_view->setObjectName(QStringLiteral("engineView"));
    m_view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    // The import path has to be known before setSource, which resolves the imports.
    m_view->engine()->addImportPath(qmlImportDirectory());
    QObject::connect(m_view->engine(), &QQmlEngine::quit, qApp, &QCoreApplication::quit);
    setCentralWidget(m_view);
    setGeometry(frame);
    m_view->setSource(rootSource);
    for (const QQmlError &error : m_view->errors())
        qWarning("[HOST] %s", qPrintable(error.toString()));
}

} // namespace zuvo::host
