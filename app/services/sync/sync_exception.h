#pragma once
// A sync that stops for a reason of its own (not Tally's, not the cloud's): the kind lets a screen
// choose what to say, the text is the one the sync log and the console show.

#include <QString>
#include <stdexcept>

namespace zuvo {

class SyncException : public std::runtime_error
{
public:
    enum class Kind
    {
        roleRestricted,       // the workspace role may not sync data
        lostRows,             // the run wrote less than Tally gave; it is not marked complete
        syncStateUnavailable, // the company's cloud sync state cannot be read or written
        invalidStartDate,     // the books' start date is not a date
        shortReply,           // Tally sent fewer records than it listed; nothing of them is kept
        companyAccessRefused  // the backend does not let the workspace write this company
    };

    SyncException(Kind kind, const QString &message) : std::runtime_error(message.toStdString()), m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }

    static inline const QString kRoleRestricted = QStringLiteral("role_restricted: sync_data");

    static SyncException roleRestricted() { return {Kind::roleRestricted, kRoleRestricted}; }
    static SyncException invalidStartDate(const QString &startDate)
    {
        return {Kind::invalidStartDate, QStringLiteral("Invalid start date: ") + startDate};
    }

private:
    Kind m_kind;
};

} // namespace zuvo
