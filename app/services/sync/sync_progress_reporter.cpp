/*
 * Turns each progress call into a console line and then the caller's callback, timing the steps on
 * one clock started in the constructor.
 */
#include "services/sync/sync_progress_reporter.h"

#include "utils/log.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace zuvo {

SyncProgressReporter::SyncProgressReporter(SyncProgressCallback callback) : m_callback(std::move(callback))
{
    m_watch.start();
}

QString SyncProgressReporter::tag(double fraction)
{
    // Half a percent rounds away from zero: 0.125 is 12.5 and prints as 13.
    const auto percent = static_cast<long long>(std::llround(fraction * 100.0));
    return QStringLiteral("[SYNC ") + QString::number(percent).rightJustified(3, QLatin1Char(' ')) +
           QStringLiteral("%] ");
}

void SyncProgressReporter::operator()(double fraction, const QString &message)
{
    const qint64 now = m_watch.elapsed();
    const qint64 step = now - m_lastMs;
    m_lastMs = now;
    log::line(tag(fraction) + message + QStringLiteral(" | +") + QString::number(step) +
              QStringLiteral("ms | total ") + QString::number(double(now) / 1000.0, 'f', 1) +
              QStringLiteral("s | ") + QDateTime::currentDateTime().toString(Qt::ISODateWithMs));
    // Only the callback's fraction is clamped; the line above logs it as given. An empty callback
    // is skipped.
    if (m_callback)
        m_callback(std::clamp(fraction, 0.0, 1.0), message);
}

} // namespace zuvo
