#pragma once
// "Voucher details" of the phone form: the voucher type, the date, number, reference and narration,
// and a bill-wise party's bill reference, whose name follows the voucher number (else the remote
// id's first 8 characters) until the user types another.

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlintegration.h>

namespace zuvo {

struct MobileFormCore;

class MobileFormHeaderState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form holds its header")
    Q_PROPERTY(QStringList voucherTypeNames READ voucherTypeNames NOTIFY changed)
    Q_PROPERTY(int voucherTypeIndex READ voucherTypeIndex NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(QDate date READ date NOTIFY changed)
    // A date past the books' end or ahead of today: said under the date, the voucher still queues.
    Q_PROPERTY(QString dateWarning READ dateWarning NOTIFY changed)
    Q_PROPERTY(QString voucherNo READ voucherNo WRITE setVoucherNo NOTIFY changed)
    Q_PROPERTY(QString voucherNoLabel READ voucherNoLabel NOTIFY changed)
    Q_PROPERTY(QString reference READ reference WRITE setReference NOTIFY changed)
    Q_PROPERTY(QString narration READ narration WRITE setNarration NOTIFY changed)
    Q_PROPERTY(bool narrationShown READ narrationShown NOTIFY changed)
    Q_PROPERTY(QString narrationLine READ narrationLine NOTIFY changed)
    Q_PROPERTY(bool partyBillWise READ partyBillWise NOTIFY changed)
    Q_PROPERTY(QStringList billRefTypes READ billRefTypes CONSTANT)
    Q_PROPERTY(QString billRefType READ billRefType WRITE setBillRefType NOTIFY changed)
    Q_PROPERTY(QString billRefName READ billRefName WRITE setBillRefName NOTIFY changed)

public:
    explicit MobileFormHeaderState(MobileFormCore &form);

    QStringList voucherTypeNames() const;
    int voucherTypeIndex() const;
    QString subtitle() const;
    QString dateText() const;
    QString dateWarning() const;
    QDate date() const;
    QString voucherNo() const;
    void setVoucherNo(const QString &text);
    QString voucherNoLabel() const;
    QString reference() const;
    void setReference(const QString &text);
    QString narration() const;
    void setNarration(const QString &text);
    bool narrationShown() const;
    QString narrationLine() const;
    bool partyBillWise() const;
    static QStringList billRefTypes();
    QString billRefType() const;
    void setBillRefType(const QString &type);
    QString billRefName() const;
    void setBillRefName(const QString &text);

    Q_INVOKABLE void selectVoucherType(int index);
    Q_INVOKABLE void setDate(const QDate &date);
    Q_INVOKABLE void toggleNarration();

signals:
    void changed();

private:
    MobileFormCore &m_form;
    bool m_narrationOpen = false;
};

} // namespace zuvo
