#pragma once
// The one-line report of the background full sync above the tab content: running with its phase and
// percentage, finished, or stopped with the error, until the user closes it. No state of its own: it
// follows BackgroundSyncService's status.

#include "services/sync/background_sync_status.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

namespace zuvo {

class SyncProgressStripState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int look READ look NOTIFY changed)
    Q_PROPERTY(QString line READ line NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor background READ background NOTIFY changed)
    Q_PROPERTY(QColor lineColor READ lineColor NOTIFY changed)

public:
    enum Look
    {
        Hidden,
        Running,
        Finished,
        Error
    };
    Q_ENUM(Look)

    explicit SyncProgressStripState(QObject *parent = nullptr);

    static Look lookOf(const BackgroundSyncStatus &status);
    static QString _line(const BackgroundSyncStatus &status, bool failed, bool done);
    static QString phaseOf(double progress);

    int look() const { return lookOf(m_status); }
    QString line() const;
    QString percentText() const { return QString::number(m_status.percentInt()) + QLatin1Char('%'); }
    double progress() const { return qBound(0.0, m_status.percent, 1.0); }
    QColor accent() const;
    QColor background() const;
    QColor lineColor() const;

    // The close button of the finished and error looks.
    Q_INVOKABLE void close();
    // The error look's "Retry": the stopped company's full sync again. A full sync writes every
    // row afresh, so it also finishes what a partial one left.
    Q_INVOKABLE void retry();

signals:
    void changed();

private:
    void follow();
    BackgroundSyncStatus m_status;
};

} // namespace zuvo
