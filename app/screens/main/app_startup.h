#pragma once
// The guarded start-up: configuration, the local-database check, the recovery reset and the steps
// that run before the root application starts. Main.qml shows the recovery screen or the root
// application by `phase`.

#include <QCoroTask>
#include <QObject>
#include <exception>
#include <functional>
#include <optional>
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
    // Writes every error the UI engine reports to the console (once per engine).
    static void installUiErrorHook(QQmlEngine *engine);

    Phase phase() const { return m_phase; }
    bool resetting() const { return m_resetting; }
    static bool rootStarted() { return s_rootStarted; }

    // Runs the start-up once per process; later calls do nothing.
    Q_INVOKABLE void start();
    // The recovery screen's action: erases the local database files, then starts the root.
    Q_INVOKABLE void reset();

    // The steps before the database check; tests replace them.
    struct Steps
    {
        std::function<QCoro::Task<>()> loadConfig;
        std::function<QCoro::Task<>()> restoreDateRange;
        std::function<QCoro::Task<>()> initSyncLog;  // not awaited
        std::function<QCoro::Task<>()> initAutoSync; // not awaited
        std::function<QCoro::Task<bool>()> verifyDatabase;
    };
    static Steps defaultSteps();
    static void setStepsForTest(std::optional<Steps> steps);

    static QCoro::Task<bool> verifyDatabase();
    // The steps after a good database check (and after a reset); each one's error is ignored.
    static QCoro::Task<> runRemainingSteps();

    // Where an error that escaped the start-up, or work it started without waiting, ends up.
    void zoneError(std::exception_ptr error);

    void resetForTest();

signals:
    void phaseChanged();
    void resettingChanged();

private:
    explicit AppStartup(QObject *parent = nullptr);
    QCoro::Task<> body();
    QCoro::Task<> guardedBody();
    QCoro::Task<> resetBody();
    QCoro::Task<> unawaited(std::function<QCoro::Task<>()> step);
    void setPhase(Phase phase);
    void startRoot();

    Phase m_phase = Starting;
    bool m_started = false;
    bool m_resetting = false;
    bool m_bodyRunning = false;
    static inline bool s_rootStarted = false;
};

} // namespace zuvo
