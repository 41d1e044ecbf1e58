#pragma once
// The free-form chat's messages, one row per message: its role, text, the answer's prepared view,
// assumptions, related questions and clarification choices.

#include "rav_oze/free_form/ask_zuvo_message.h"

#include <QAbstractListModel>
#include <qqmlintegration.h>
#include <vector>

namespace zuvo {

class AskZuvoMessagesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The chat screen's state owns its messages")

public:
    enum Role
    {
        RoleRole = Qt::UserRole + 1,
        TextRole,
        ViewRole,
        AssumptionsRole,
        RelatedRole,
        OptionsRole,
        RowCountRole,
    };

    explicit AskZuvoMessagesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void append(free_form::AskZuvoMsg message);
    // The theme changed: every answer's view is prepared again for it.
    void setDark(bool dark);
    const std::vector<free_form::AskZuvoMsg> &messages() const { return m_messages; }

private:
    std::vector<free_form::AskZuvoMsg> m_messages;
    std::vector<QVariantMap> m_views;
    bool m_dark = false;
};

} // namespace zuvo
