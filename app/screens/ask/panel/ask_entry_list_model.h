#pragma once
// The thread of the ask panel as a list: one row per entry of the conversation, oldest first, with
// what each entry's view decides (its day separator, whether "Try again" shows).

#include "screens/ask/panel/ask_session.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace zuvo {

class AskEntryListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The ask panel makes its thread")
public:
    enum Role
    {
        KindRole = Qt::UserRole + 1,
        TextRole,
        TitleRole,
        OptionsRole,
        MetaLineRole,
        ShowRetryRole,
        ResolvedRole,
        VerdictRole,
        EventUuidRole,
        AnchorKeyRole,
        ExpandedRole,
        DayLabelRole,
        DecodedRole,
        DriftTargetRole,
        DriftSubjectRole,
        DriftHasAdapterRole,
        DriftFreshRole,
        CopyTextRole,
    };
    Q_ENUM(Role)

    explicit AskEntryListModel(QObject *parent = nullptr);

    void setSession(std::shared_ptr<AskSession> session);
    void setCapabilityId(const QString &id) { m_capabilityId = id; }
    // Whether "Try again" may show at all (not busy, a question to ask again).
    void setRetryAllowed(bool allowed);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void appendEntry(AskEntry entry);
    void entryChanged(int row);
    void clearEntries();
    // Separators of every row, after the day may have turned.
    void refreshDays();

    AskEntry *entryAt(int row);

private:
    QString dayLabelAt(int row) const;
    bool showRetryAt(int row) const;

    std::shared_ptr<AskSession> m_session;
    QString m_capabilityId;
    bool m_retryAllowed = true;
};

} // namespace zuvo
