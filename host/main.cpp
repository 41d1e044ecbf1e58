// Zuvo: the desktop program. Creates the main window, hosts the UI engine, registers the plug-ins.

#include "main_window.h"
#include "plugins/web_auth_channel.h"

#include <QApplication>
#include <QUrl>
#include <sqlite3.h>
#include <sys/stat.h>

int main(int argc, char *argv[])
{
    // The desktop's URL-scheme handler starts us with the sign-in callback: hand it to the running
    // instance and leave.
    for (int i = 1; i < argc; ++i) {
        const QUrl url(QString::fromLocal8Bit(argv[i]));
        if (url.scheme() == QLatin1String("zuvolink")) {
            QCoreApplication forwarder(argc, argv);
            return zuvo::host::WebAuthChannel::deliverCallback(url) ? 0 : 1;
        }
    }

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zuvo"));
    QApplication::setApplicationName(QStringLiteral("Zuvo"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // Whatever umask we were started with, what we write is the user's alone (App narrows its
    // folders at start-up).
    ::umask(S_IRWXG | S_IRWXO);
    QApplication::setQuitOnLastWindowClosed(true);

    // App opens its databases through SQLite's C interface; the library is loaded with us.
    qInfo("[HOST] SQLite %s", sqlite3_libversion());

    zuvo::host::MainWindow window;
    window.show();
    window.installEngine(QUrl(QStringLiteral("qrc:/host/qml/HostRoot.qml")));
    return app.exec();
}
