#pragma once
// The voucher list's window (list.period): the dates it lists, the range dialog's opening dates,
// and a range picked there, which goes to the global window that this and every following screen
// then load. It reads VoucherListScreenState's from and to.

#include <QDate>
#include <QObject>
#include <QString>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

class VoucherListScreenState;

class VoucherListPeriodState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher list owns its window.")
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)

public:
    explicit VoucherListPeriodState(VoucherListScreenState &list);

    QString rangeText() const; // "01-Apr-2024  →  31-Mar-2025"
    QString fromYmd() const;
    QString toYmd() const;

    // The range dialog's opening dates: from and to, or from twice when to lies before it.
    Q_INVOKABLE QDate dialogFrom() const;
    Q_INVOKABLE QDate dialogTo() const;
    Q_INVOKABLE void rangePicked(const QDate &from, const QDate &to);

    // yyyymmdd or ISO; anything else, or none, is today.
    static QDate _parseWindowDate(const std::optional<QString> &text);

signals:
    void changed();

private:
    VoucherListScreenState &m_list;
};

} // namespace zuvo
