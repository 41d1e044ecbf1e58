#pragma once
// The guarded start-up: configuration, the local-database check, the recovery reset and the steps
// that run before the root application starts. Main.qml shows the recovery screen or the root
// application by `phase`.

#include <QCoroTask>
#include <QObject>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

class AppStartup : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(bool resetting READ resetting NOTIFY resettingChanged)

public:
    enum Phase
    {
        Starting,
        Recovery,
        Root
    };
    Q_ENUM(Phase)

    static AppStartup *instance();
    static AppStartup *create(QQmlEngine *, QJSEngine *);

    Phase phase() const { return m_phase; }
    bool resetting() const { return m_resetting; }
    static bool rootStarted() { return s_rootStarted; }

    // Runs the start-up once per process; later calls do nothing.
    Q_INVOKABLE void start();
    // The recovery screen's action: erases the local database files, then starts the root.
    Q_INVOKABLE void reset();

    static QCoro::Task<bool> verifyDatabase();
    // The steps after a good database check (and after a reset); each one's error is ignored.
    static QCoro::Task<> runRemainingSteps();

    void resetForTest();

signals:
    void phaseChanged();
    void resettingChanged();

private:
    explicit AppStartup(QObject *parent = nullptr);
    QCoro::Task<> body();
    QCoro::Task<> guardedBody();
    QCoro::Task<> resetBody();
    void setPhase(Phase phase);
    void startRoot();

    Phase m_phase = Starting;
    bool m_started = false;
    bool m_resetting = false;
    static inline bool s_rootStarted = false;
};

} // namespace zuvo
