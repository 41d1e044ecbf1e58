/*
 * Keeps the chat's messages in two parallel vectors: m_messages with the data and m_views with the
 * view prepared for each message. append() and setDark() do the preparing through viewOf(), so
 * data() hands out stored results and does not build a view on each read. Index i must mean the
 * same message in both vectors, so a change to one needs the matching change to the other.
 */
#include "screens/ask/free_form/ask_zuvo_messages_model.h"

#include "rav_oze/free_form/ask_zuvo_ui_builder.h"

namespace zuvo {

using free_form::AskZuvoMsg;
using free_form::AskZuvoRole;
using free_form::AskZuvoUiBuilder;

namespace {

QString roleName(AskZuvoRole role)
{
    switch (role) {
    case AskZuvoRole::user:
        return QStringLiteral("user");
    case AskZuvoRole::answer:
        return QStringLiteral("answer");
    case AskZuvoRole::clarification:
        return QStringLiteral("clarification");
    case AskZuvoRole::error:
        return QStringLiteral("error");
    }
    // Reached just for a value outside the enumerators above; the result is then a null string.
    return {};
}

// Messages other than answers get an empty map, which keeps m_views as long as m_messages. An
// answer without a ui is built from a default spec.
QVariantMap viewOf(const AskZuvoMsg &m, bool dark)
{
    if (m.role != AskZuvoRole::answer)
        return {};
    return AskZuvoUiBuilder::toVariant(
        AskZuvoUiBuilder::build(m.rows, m.ui.value_or(free_form::AskZuvoUiSpec()), dark));
}

} // namespace

AskZuvoMessagesModel::AskZuvoMessagesModel(QObject *parent) : QAbstractListModel(parent) {}

int AskZuvoMessagesModel::rowCount(const QModelIndex &parent) const
{
    // A list has no children, so a valid parent yields 0.
    return parent.isValid() ? 0 : int(m_messages.size());
}

QVariant AskZuvoMessagesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AskZuvoMsg &m = m_messages[size_t(index.row())];
    switch (role) {
    case RoleRole:
        return roleName(m.role);
    case TextRole:
        return m.text;
    case ViewRole:
        return m_views[size_t(index.row())];
    case AssumptionsRole:
        return m.assumptions;
    case RelatedRole:
        return m.related;
    case OptionsRole: {
        QStringList labels;
        for (const free_form::AskZuvoOption &o : m.options)
            labels.push_back(o.label);
        return labels;
    }
    case RowCountRole:
        return int(m.rows.size());
    default:
        return {};
    }
}

QHash<int, QByteArray> AskZuvoMessagesModel::roleNames() const
{
    return {{RoleRole, "role"},          {TextRole, "text"},
            {ViewRole, "view"},          {AssumptionsRole, "assumptions"},
            {RelatedRole, "related"},    {OptionsRole, "options"},
            {RowCountRole, "answerRows"}};
}

void AskZuvoMessagesModel::append(AskZuvoMsg message)
{
    // The new row's index equals the old count: with 3 messages, row 3 is announced before either
    // vector grows.
    const int row = int(m_messages.size());
    beginInsertRows(QModelIndex(), row, row);
    // The view has to be built before the move below, which takes the rows and ui out of message.
    m_views.push_back(viewOf(message, m_dark));
    m_messages.push_back(std::move(message));
    endInsertRows();
}

void AskZuvoMessagesModel::setDark(bool dark)
{
    if (m_dark == dark)
        return;
    m_dark = dark;
    for (size_t i = 0; i < m_messages.size(); ++i)
        m_views[i] = viewOf(m_messages[i], dark);
    // Announces ViewRole alone, as the theme alters nothing else; an empty list has no index range
    // to report.
    if (!m_messages.empty())
        emit dataChanged(index(0), index(int(m_messages.size()) - 1), {ViewRole});
}

} // namespace zuvo
