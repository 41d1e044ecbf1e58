#pragma once
// One run's progress: a "[SYNC nn%]" console line with step and total times, then the caller's
// callback with the fraction clamped to 0..1.

#include <QElapsedTimer>
#include <QString>
#include <functional>

namespace zuvo {

using SyncProgressCallback = std::function<void(double fraction, const QString &message)>;

class SyncProgressReporter
{
public:
    explicit SyncProgressReporter(SyncProgressCallback callback);

    void operator()(double fraction, const QString &message);

    // "[SYNC  40%] "; the percent rounded, left-padded with blanks to three characters.
    static QString tag(double fraction);

private:
    SyncProgressCallback m_callback;
    QElapsedTimer m_watch;
    qint64 m_lastMs = 0;
};

} // namespace zuvo
