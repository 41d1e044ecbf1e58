#pragma once
// The voucher list's search and amount filter (list.filter): the search text and the two bounds
// with their texts. They filter the loaded rows only and never ask the backend. It reads and sets
// the filter that VoucherListScreenState holds.

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

namespace zuvo {

class VoucherListScreenState;

class VoucherListFilterState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher list owns its filter.")
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed)
    Q_PROPERTY(bool boundsSet READ boundsSet NOTIFY changed)
    Q_PROPERTY(QString minText READ minText NOTIFY changed)
    Q_PROPERTY(QString maxText READ maxText NOTIFY changed)

public:
    explicit VoucherListFilterState(VoucherListScreenState &list);

    QString searchText() const;
    void setSearchText(const QString &text);
    bool boundsSet() const;
    QString minText() const;
    QString maxText() const;

    // Unreadable texts set no bound.
    Q_INVOKABLE void applyBounds(const QString &minText, const QString &maxText);
    Q_INVOKABLE void clearBounds();

signals:
    void changed();

private:
    VoucherListScreenState &m_list;
};

} // namespace zuvo
