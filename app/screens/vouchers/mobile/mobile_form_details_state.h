#pragma once
// The phone form's "Taxes", "Dispatch" and "Party details": the figures of the GST block, the
// dispatch texts with the LR date, and the party's registration type, place of supply, bill-to and
// ship-to texts.

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <qqmlintegration.h>

namespace zuvo {

struct MobileFormCore;
class MobileFormInvoiceState;

class MobileFormDetailsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form holds its details")
    Q_PROPERTY(QVariantList taxRows READ taxRows NOTIFY changed)
    Q_PROPERTY(bool intraState READ intraState NOTIFY changed)
    Q_PROPERTY(QString placeTag READ placeTag NOTIFY changed)
    Q_PROPERTY(bool roundOff READ roundOff WRITE setRoundOff NOTIFY changed)
    Q_PROPERTY(QString taxSubtitle READ taxSubtitle NOTIFY changed)
    Q_PROPERTY(QVariantMap fields READ fields NOTIFY changed)
    Q_PROPERTY(QString lrDateText READ lrDateText NOTIFY changed)
    Q_PROPERTY(bool hasLrDate READ hasLrDate NOTIFY changed)
    Q_PROPERTY(QDate lrPickerStart READ lrPickerStart NOTIFY changed)
    Q_PROPERTY(QString dispatchSubtitle READ dispatchSubtitle NOTIFY changed)
    Q_PROPERTY(QStringList gstRegTypes READ gstRegTypes NOTIFY changed)
    Q_PROPERTY(QString gstRegType READ gstRegType WRITE setGstRegType NOTIFY changed)
    Q_PROPERTY(QStringList placeOptions READ placeOptions NOTIFY changed)
    Q_PROPERTY(int placeIndex READ placeIndex NOTIFY changed)
    Q_PROPERTY(bool shipSameAsBill READ shipSameAsBill WRITE setShipSameAsBill NOTIFY changed)
    Q_PROPERTY(QString partySubtitle READ partySubtitle NOTIFY changed)

public:
    MobileFormDetailsState(MobileFormCore &form, MobileFormInvoiceState &invoice);

    // {label, value "₹90.00", bold, tax} rows of the taxes box, top to bottom.
    QVariantList taxRows() const;
    bool intraState() const;
    QString placeTag() const;
    bool roundOff() const;
    void setRoundOff(bool on);
    QString taxSubtitle() const;

    // Dispatch and party texts by key: deliveryNote, dispatchDoc, via, destination, carrier, ladingNo,
    // vehicleNo, buyerName, buyerAddress, buyerGstin, consigneeName, consigneeAddress, consigneeGstin.
    QVariantMap fields() const;
    Q_INVOKABLE void setField(const QString &key, const QString &text);
    QString lrDateText() const;
    bool hasLrDate() const;
    QDate lrPickerStart() const;
    Q_INVOKABLE void setLrDate(const QDate &date);
    Q_INVOKABLE void clearLrDate();
    QString dispatchSubtitle() const;

    QStringList gstRegTypes() const;
    QString gstRegType() const;
    void setGstRegType(const QString &type);
    QStringList placeOptions() const;
    int placeIndex() const;
    Q_INVOKABLE void setPlaceOfSupply(const QString &place);
    bool shipSameAsBill() const;
    void setShipSameAsBill(bool same);
    QString partySubtitle() const;

signals:
    void changed();

private:
    QString *field(const QString &key) const;

    MobileFormCore &m_form;
    MobileFormInvoiceState &m_invoice;
};

} // namespace zuvo
