/*
 * Loads the stored user record and the last sync time once, at construction, and turns them into
 * the card's texts. readProfileCard gathers both values, apply copies them into the members and
 * emits changed, and the getters format on each read. Relative texts therefore use the clock at
 * the moment of reading, and move on only when QML reads them again.
 */
#include "widgets/profile_card_state.h"

#include "models/account/user.h"
#include "services/session/secure_storage.h"
#include "services/sync/sync_logger.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/period_label.h"
#include "utils/screen_task.h"

namespace zuvo {

namespace {

// A free coroutine that touches no card: the two reads run one after the other, and their result
// reaches the card only through the callback given to runScreenTask.
QCoro::Task<ProfileCardState::Loaded> readProfileCard()
{
    ProfileCardState::Loaded loaded;
    loaded.userText = co_await SecureStorage::getUser();
    loaded.lastSync = co_await SyncLogger::lastSuccessfulSync();
    co_return loaded;
}

// Whole units elapsed; a time ahead of the clock counts as none elapsed.
qint64 wholeSecondsSince(const QDateTime &time, const QDateTime &now)
{
    return std::max<qint64>(0, time.secsTo(now));
}

} // namespace

ProfileCardState::ProfileCardState(QObject *parent) : QObject(parent)
{
    runScreenTask(
        this, readProfileCard(), [](ProfileCardState &s, Loaded loaded) { s.apply(loaded); },
        [](ProfileCardState &, ScreenTaskError error) {
            log::line(QStringLiteral("Profile card not loaded: ") + log::errorText(error));
        });
}

// The one place that changes the loading flag; apply leaves it as it is.
void ProfileCardState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

void ProfileCardState::apply(const Loaded &loaded)
{
    // No stored user is no error: the card stays without one, yet the sync time below is still
    // taken over.
    if (loaded.userText) {
        try {
            // Parsed into a local first, so a record that throws leaves all members untouched
            // rather than half filled.
            const User user = User::fromJson(json::parse(loaded.userText->toUtf8()));
            m_hasUser = true;
            m_fullName = user.fullName;
            m_email = user.email;
            m_verified = user.isVerified;
            m_createdAt = user.createdAt;
            m_lastLogin = user.lastLogin;
        } catch (const std::exception &e) {
            // The card keeps its empty form, and the sync line goes with it.
            log::line(QStringLiteral("Stored user record not readable: ") + QString::fromUtf8(e.what()));
            emit changed();
            return;
        }
    }
    m_lastSync = loaded.lastSync;
    emit changed();
}

QString ProfileCardState::initialsFor(const QString &fullName)
{
    // Skipping empty parts keeps at(0) valid when spaces are doubled: " net  sales team" gives
    // "net", "sales", "team" and so "NS".
    const QStringList words = fullName.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QString letters;
    for (qsizetype i = 0; i < words.size() && i < 2; ++i)
        letters += words[i].at(0);
    return letters.isEmpty() ? QStringLiteral("U") : letters.toUpper();
}

QString ProfileCardState::displayName() const
{
    return m_hasUser ? m_fullName : QStringLiteral("User");
}

QString ProfileCardState::memberSince() const
{
    return m_hasUser ? QStringLiteral("Member since ") + formatDisplayDate(m_createdAt) : QString();
}

QString ProfileCardState::lastLogin() const
{
    // Returns empty before formatRelative could answer "N/A", so a user without a recorded login
    // gets no line.
    if (!m_hasUser || !m_lastLogin)
        return {};
    return QStringLiteral("Last login ") + formatRelative(m_lastLogin, Clock::instance().now());
}

QString ProfileCardState::lastSynced() const
{
    return m_lastSync ? formatLastSync(*m_lastSync, Clock::instance().now()) : QString();
}

QString ProfileCardState::formatRelative(const std::optional<QDateTime> &time, const QDateTime &now)
{
    if (!time)
        return QStringLiteral("N/A");
    // Elapsed time decides, not the calendar: 20 hours are 72000 s, 0 whole days, hence "Today"
    // even across midnight.
    const qint64 days = wholeSecondsSince(*time, now) / 86400;
    if (days == 0)
        return QStringLiteral("Today");
    if (days == 1)
        return QStringLiteral("Yesterday");
    if (days < 7)
        return QString::number(days) + QStringLiteral(" days ago");
    return formatDisplayDate(*time);
}

QString ProfileCardState::formatLastSync(const QDateTime &sync, const QDateTime &now)
{
    // Each limit is checked from the smallest up and the division drops the remainder: 5400 s
    // passes the 3600 limit and gives "1h ago", 200000 s gives "2d ago".
    const qint64 seconds = wholeSecondsSince(sync, now);
    const QString prefix = QStringLiteral("Last synced: ");
    if (seconds < 60)
        return prefix + QStringLiteral("just now");
    if (seconds < 3600)
        return prefix + QString::number(seconds / 60) + QStringLiteral(" min ago");
    if (seconds < 86400)
        return prefix + QString::number(seconds / 3600) + QStringLiteral("h ago");
    if (seconds < 7 * 86400)
        return prefix + QString::number(seconds / 86400) + QStringLiteral("d ago");
    return prefix + formatDisplayDate(sync);
}

} // namespace zuvo
