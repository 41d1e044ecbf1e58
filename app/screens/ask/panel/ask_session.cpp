/*
 * Keeps the conversations of the process in one static map, keyed by company and capability, and
 * hands them out as shared pointers. Whoever asks for the same key gets the same AskSession, so a
 * change made through one pointer is seen through the others. The map has no lock of its own. The
 * rest turns entry kinds and times into the words that are shown or stored.
 */
#include "screens/ask/panel/ask_session.h"

#include "utils/clock.h"
#include "utils/tally_dates.h"

#include <QDateTime>

namespace zuvo {

QString nameOf(AskEntryKind kind)
{
    switch (kind) {
    case AskEntryKind::user:
        return QStringLiteral("user");
    case AskEntryKind::info:
        return QStringLiteral("info");
    case AskEntryKind::answer:
        return QStringLiteral("answer");
    case AskEntryKind::clarify:
        return QStringLiteral("clarify");
    case AskEntryKind::error:
        return QStringLiteral("error");
    case AskEntryKind::drift:
        break;
    }
    return QStringLiteral("drift");
}

QString textForm(AskEntryKind kind)
{
    return QStringLiteral("_EntryKind.") + nameOf(kind);
}

AskEntry::AskEntry(AskEntryKind kind, QString text)
    : kind(kind), text(std::move(text)), createdAtMs(Clock::instance().nowMs())
{
}

std::vector<const AskEntry *> AskSession::remembered() const
{
    std::vector<const AskEntry *> out;
    // A negative offset counts as 0, and one past the end gives an empty list. The pointers go
    // stale once entries grows or is cleared.
    for (size_t i = size_t(std::max(0, foldOffset)); i < entries.size(); ++i)
        out.push_back(&entries[i]);
    return out;
}

std::map<QString, std::shared_ptr<AskSession>> &AskSessions::byThread()
{
    static std::map<QString, std::shared_ptr<AskSession>> sessions;
    return sessions;
}

std::shared_ptr<AskSession> AskSessions::of(const QString &threadKey)
{
    // operator[] inserts an empty slot for an unknown key, which is then filled here.
    auto &slot = byThread()[threadKey];
    if (!slot)
        slot = std::make_shared<AskSession>();
    return slot;
}

void AskSessions::foldAway(const QString &threadKey)
{
    const auto it = byThread().find(threadKey);
    if (it == byThread().end())
        return;
    // Emptied in place, not erased from the map, so a holder of the shared pointer sees the empty
    // thread too. foldOffset has to return to 0: left at 4, it would hide the first four new
    // entries from remembered().
    AskSession &s = *it->second;
    s.entries.clear();
    s.lastQuestion.clear();
    s.clarifyRounds = 0;
    s.foldOffset = 0;
}

void AskSessions::resetForTest()
{
    byThread().clear();
}

QString askThreadKey(const QString &companyGuid, const QString &capabilityId)
{
    return companyGuid + QLatin1Char('|') + capabilityId;
}

void askStartFreshThread(const QString &companyGuid, const QString &capabilityId)
{
    AskSessions::foldAway(askThreadKey(companyGuid, capabilityId));
}

QString askDayLabel(qint64 timeMs, qint64 nowMs)
{
    const QDate day = QDateTime::fromMSecsSinceEpoch(timeMs).date();
    const QDate today = QDateTime::fromMSecsSinceEpoch(nowMs).date();
    // Counts local calendar dates, not 24-hour spans: 23:50 and 00:10 the next day are 20 minutes
    // apart but give 1, "Yesterday". A time after today gives a negative count and so the full
    // date.
    const qint64 days = day.daysTo(today);
    if (days == 0)
        return QStringLiteral("Today");
    if (days == 1)
        return QStringLiteral("Yesterday");
    return QStringLiteral("%1 %2 %3")
        .arg(day.day())
        .arg(tally_dates::monthAbbreviation(day.month()))
        .arg(day.year());
}

} // namespace zuvo
