/*
 * Presents the entries of a shared AskSession as list rows, reading them straight from the session
 * and keeping no copy. Some roles are worked out on reading from a row's position, the clock or
 * m_retryAllowed, so a change in one of those needs its own dataChanged, as setRetryAllowed(),
 * appendEntry() and refreshDays() send. Code that edits an entry through entryAt() has to call
 * entryChanged() for views to notice.
 */
#include "screens/ask/panel/ask_entry_list_model.h"

#include "utils/clock.h"

namespace zuvo {

AskEntryListModel::AskEntryListModel(QObject *parent) : QAbstractListModel(parent) {}

void AskEntryListModel::setSession(std::shared_ptr<AskSession> session)
{
    // The row count and all contents may differ between sessions, so views are told to start over;
    // a null session shows as an empty list.
    beginResetModel();
    m_session = std::move(session);
    endResetModel();
}

void AskEntryListModel::setRetryAllowed(bool allowed)
{
    if (m_retryAllowed == allowed)
        return;
    m_retryAllowed = allowed;
    // showRetryAt() can be true for the last row alone, so no other row needs refreshing.
    const int n = rowCount();
    if (n > 0)
        emit dataChanged(index(n - 1), index(n - 1), {ShowRetryRole});
}

int AskEntryListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_session)
        return 0;
    return int(m_session->entries.size());
}

// Points into the session's own entry, so it must not be kept across clearEntries(). A row out of
// range or a missing session gives nullptr.
AskEntry *AskEntryListModel::entryAt(int row)
{
    if (!m_session || row < 0 || row >= rowCount())
        return nullptr;
    return &m_session->entries[size_t(row)];
}

// Gives a label just where the day changes: rows labelled A, A, B return A, an empty string and B.
// Both labels use the same now, so midnight passing between the two calls cannot make them differ.
// The row must be valid, which data() checks.
QString AskEntryListModel::dayLabelAt(int row) const
{
    const qint64 now = Clock::instance().nowMs();
    const QString label = askDayLabel(m_session->entries[size_t(row)].createdAtMs, now);
    if (row == 0)
        return label;
    return askDayLabel(m_session->entries[size_t(row) - 1].createdAtMs, now) == label ? QString() : label;
}

bool AskEntryListModel::showRetryAt(int row) const
{
    const AskEntry &e = m_session->entries[size_t(row)];
    // Four conditions must hold together: the entry permits it, the list permits it, it is the
    // last row, and it is an info or error entry.
    return e.canRetry && m_retryAllowed && row == rowCount() - 1 &&
           (e.kind == AskEntryKind::info || e.kind == AskEntryKind::error);
}

QVariant AskEntryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_session || index.row() >= rowCount())
        return {};
    const AskEntry &e = m_session->entries[size_t(index.row())];
    switch (role) {
    case KindRole:
        return nameOf(e.kind);
    case TextRole:
        return e.text;
    case TitleRole:
        return e.title;
    case OptionsRole: {
        QStringList labels;
        for (const AskOption &option : e.options)
            labels << option.label;
        return labels;
    }
    case MetaLineRole:
        // An answer's meta line is held back until answerShown is set; other kinds show theirs as
        // soon as they have one.
        return e.meta && (e.kind != AskEntryKind::answer || e.answerShown) ? e.meta->line() : QString();
    case ShowRetryRole:
        return showRetryAt(index.row());
    case ResolvedRole:
        return e.resolved;
    case VerdictRole:
        return e.verdict;
    case EventUuidRole:
        return e.eventUuid;
    case AnchorKeyRole:
        return e.anchorKey;
    case ExpandedRole:
        return e.expanded;
    case DayLabelRole:
        return dayLabelAt(index.row());
    case DecodedRole:
        // An invalid QVariant stands for an entry that has nothing decoded.
        return e.decoded ? QVariant::fromValue(*e.decoded) : QVariant();
    case DriftTargetRole:
        return e.driftTarget.shortTitle();
    case DriftSubjectRole:
        return askSubjectName(m_capabilityId);
    case DriftHasAdapterRole:
        return e.driftTarget.hasAdapter;
    case DriftFreshRole:
        return e.driftFresh;
    case CopyTextRole:
        // Without text the title stands alone, so the copy does not end in a stray line break.
        return e.text.isEmpty() ? e.title : e.title + QLatin1Char('\n') + e.text;
    default:
        return {};
    }
}

QHash<int, QByteArray> AskEntryListModel::roleNames() const
{
    return {{KindRole, "kind"},
            {TextRole, "text"},
            {TitleRole, "title"},
            {OptionsRole, "options"},
            {MetaLineRole, "metaLine"},
            {ShowRetryRole, "showRetry"},
            {ResolvedRole, "resolved"},
            {VerdictRole, "verdict"},
            {EventUuidRole, "eventUuid"},
            {AnchorKeyRole, "anchorKey"},
            {ExpandedRole, "expanded"},
            {DayLabelRole, "dayLabel"},
            {DecodedRole, "decoded"},
            {DriftTargetRole, "driftTarget"},
            {DriftSubjectRole, "driftSubject"},
            {DriftHasAdapterRole, "driftHasAdapter"},
            {DriftFreshRole, "driftFresh"},
            {CopyTextRole, "copyText"}};
}

void AskEntryListModel::appendEntry(AskEntry entry)
{
    // Taken before the push, so it is the new entry's index: with 2 entries it is 2, and row 1 is
    // the one refreshed below.
    const int row = rowCount();
    // The row before loses its "Try again" once another follows.
    beginInsertRows({}, row, row);
    m_session->entries.push_back(std::move(entry));
    endInsertRows();
    if (row > 0)
        emit dataChanged(index(row - 1), index(row - 1), {ShowRetryRole});
}

void AskEntryListModel::entryChanged(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row), index(row));
}

void AskEntryListModel::clearEntries()
{
    beginResetModel();
    // The session itself stays attached, and whoever else shares it sees its entries gone too.
    if (m_session)
        m_session->entries.clear();
    endResetModel();
}

// Day labels depend on the current time, so they can go stale with no entry changing; this makes
// views read them again.
void AskEntryListModel::refreshDays()
{
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {DayLabelRole});
}

} // namespace zuvo
