#pragma once
// The history screen of the ask panel: every stored question of this company and family with the
// turn that answered it, newest first.

#include "rav_oze/ask_engine.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace zuvo {

struct AskHistoryItem
{
    AskTurnRecord question;
    std::optional<AskTurnRecord> reply;

    bool replayable() const;
    QString summary() const;
};

// Pairs each stored question with its reply (the first answer before the next question, else the
// last turn looked at), newest first.
std::vector<AskHistoryItem> askHistoryItems(const std::vector<AskTurnRecord> &turns);

class AskHistoryListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The ask panel loads its history")
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
public:
    enum Role
    {
        QuestionRole = Qt::UserRole + 1,
        SummaryRole,
        ReplayableRole,
        DayLabelRole,
    };

    explicit AskHistoryListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool loading() const { return m_loading; }
    void setLoading(bool loading);
    void setItems(std::vector<AskHistoryItem> items);
    const AskHistoryItem *itemAt(int row) const;

signals:
    void loadingChanged();
    void countChanged();

private:
    std::vector<AskHistoryItem> m_items;
    bool m_loading = false;
};

} // namespace zuvo
