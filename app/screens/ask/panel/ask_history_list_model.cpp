/*
 * Rebuilds a question-and-reply history from a flat log of turns and shows it as list rows.
 * askHistoryItems pairs the turns, setItems swaps the result in whole, and data works out each
 * role from the stored pair when a view asks. Nothing is cached, so "Today" and "Yesterday" are
 * right for the moment of the read. The order of the items matters, because a row's day label
 * depends on the row above it.
 */
#include "screens/ask/panel/ask_history_list_model.h"

#include "screens/ask/panel/ask_session.h"
#include "utils/clock.h"

namespace zuvo {

bool AskHistoryItem::replayable() const
{
    // An answer stored without knobs cannot be rerun; summary still shows its title.
    return reply && reply->kind == QLatin1String("answer") && reply->knobs.has_value();
}

QString AskHistoryItem::summary() const
{
    if (!reply)
        return QStringLiteral("no reply recorded");
    if (reply->kind == QLatin1String("answer"))
        return reply->title.isEmpty() ? QStringLiteral("answered") : reply->title;
    if (reply->kind == QLatin1String("clarify"))
        return QStringLiteral("needed a clarification");
    if (reply->kind == QLatin1String("error"))
        return QStringLiteral("failed that time");
    return reply->text.isEmpty() ? QStringLiteral("noted") : reply->text;
}

// Expects turns oldest first; turns before the first "user" turn are dropped. For user A, clarify,
// answer, info, user B, the scan for A stops at the answer, B gets no reply, and the result is B,
// then A.
std::vector<AskHistoryItem> askHistoryItems(const std::vector<AskTurnRecord> &turns)
{
    std::vector<AskHistoryItem> items;
    for (size_t i = 0; i < turns.size(); ++i) {
        if (turns[i].kind != QLatin1String("user"))
            continue;
        AskHistoryItem item{turns[i], std::nullopt};
        for (size_t j = i + 1; j < turns.size() && turns[j].kind != QLatin1String("user"); ++j) {
            item.reply = turns[j];
            if (turns[j].kind == QLatin1String("answer"))
                break;
        }
        items.push_back(std::move(item));
    }
    std::reverse(items.begin(), items.end());
    return items;
}

AskHistoryListModel::AskHistoryListModel(QObject *parent) : QAbstractListModel(parent) {}

int AskHistoryListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant AskHistoryListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const AskHistoryItem &item = m_items[size_t(index.row())];
    switch (role) {
    case QuestionRole:
        return item.question.text;
    case SummaryRole:
        return item.summary();
    case ReplayableRole:
        return item.replayable();
    case DayLabelRole: {
        const qint64 now = Clock::instance().nowMs();
        const QString label = askDayLabel(item.question.ts, now);
        // Only the first row of a run with the same label shows it: labels Today, Today, Yesterday
        // come out as Today, empty, Yesterday.
        if (index.row() > 0 && askDayLabel(m_items[size_t(index.row()) - 1].question.ts, now) == label)
            return QString();
        return label;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> AskHistoryListModel::roleNames() const
{
    return {{QuestionRole, "question"},
            {SummaryRole, "summary"},
            {ReplayableRole, "replayable"},
            {DayLabelRole, "dayLabel"}};
}

void AskHistoryListModel::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void AskHistoryListModel::setItems(std::vector<AskHistoryItem> items)
{
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
    emit countChanged();
}

const AskHistoryItem *AskHistoryListModel::itemAt(int row) const
{
    // The pointer is into m_items, so it must not be kept across a setItems call.
    return row >= 0 && row < rowCount() ? &m_items[size_t(row)] : nullptr;
}

} // namespace zuvo
