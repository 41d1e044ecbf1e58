#pragma once
// The one-line report of the background full sync above the tab content: running with its phase and
// percentage, finished, or stopped with the error, until the user closes it. No state of its own: it
// follows BackgroundSyncService's status and the selected company.

#include "models/company_model.h"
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
    // The look over the selected company's screens: a finished or stopped run of another company is
    // not shown, since its line would read as the state of the figures below it. A running one still
    // is: it names its company, and it is why another sync cannot start.
    static Look lookFor(const BackgroundSyncStatus &status, const std::optional<Company> &selected);
    static QString _line(const BackgroundSyncStatus &status, bool failed, bool done);
    static QString phaseOf(double progress);

    int look() const { return lookFor(m_status, m_selected); }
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
    std::optional<Company> m_selected;
};

} // namespace zuvo
