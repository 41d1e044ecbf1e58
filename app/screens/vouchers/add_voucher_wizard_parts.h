#pragma once
// The voucher wizard's parts that bind on their own (wizard.frame, wizard.basics, wizard.party,
// wizard.dispatch). Each reads the wizard's draft and edits it through the wizard's `update`.

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <qqmlintegration.h>

namespace zuvo {

class AddVoucherWizardScreenState;

// The top bar, the rail's heading and the footer's figures and buttons.
class WizardFrameState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher wizard owns its parts.")
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(QString companyText READ companyText NOTIFY changed)
    Q_PROPERTY(QString railHeading READ railHeading NOTIFY changed)
    Q_PROPERTY(QVariantList figures READ figures NOTIFY changed)
    Q_PROPERTY(QString primaryText READ primaryText NOTIFY changed)
    Q_PROPERTY(QString primaryIcon READ primaryIcon NOTIFY changed)
    Q_PROPERTY(bool skipShown READ skipShown NOTIFY changed)
    Q_PROPERTY(bool firstStep READ firstStep NOTIFY changed)

public:
    explicit WizardFrameState(AddVoucherWizardScreenState &wizard);

    QString badgeText() const;
    QString companyText() const;
    QString railHeading() const;
    // Three {caption, value}: the invoice's taxable, GST and total, or Dr, Cr and their difference.
    QVariantList figures() const;
    QString primaryText() const;
    QString primaryIcon() const;
    bool skipShown() const;
    bool firstStep() const;

signals:
    void changed();

private:
    AddVoucherWizardScreenState &m_wizard;
};

// The basics step: category tiles, voucher type, date, number and the sentence fill.
class WizardBasicsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher wizard owns its parts.")
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    Q_PROPERTY(QString voucherTypeText READ voucherTypeText NOTIFY changed)
    Q_PROPERTY(QString voucherNoHint READ voucherNoHint NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(QDate date READ date NOTIFY changed)
    Q_PROPERTY(QString taxNote READ taxNote NOTIFY changed)

public:
    explicit WizardBasicsState(AddVoucherWizardScreenState &wizard);

    // {name, icon, selected} per category, in the order offered.
    QVariantList categories() const;
    QString voucherTypeText() const;
    QString voucherNoHint() const;
    QString dateText() const;
    QDate date() const;
    // Why the tax that the sentence names gives way to the place of supply's, once a party is in.
    QString taxNote() const;

    Q_INVOKABLE void chooseCategory(const QString &category);
    // {labels, subtitles} of the category's voucher types; empty, with a warning, when it has none.
    Q_INVOKABLE QVariantMap voucherTypeChoices() const;
    Q_INVOKABLE void pickVoucherType(int choice);
    Q_INVOKABLE void setDate(const QDate &date);
    Q_INVOKABLE void runPromptFill();

signals:
    void changed();

private:
    AddVoucherWizardScreenState &m_wizard;
};

// The party step: the party with what comes across from its ledger, the place of supply, the
// registration type, the bill reference and the consignee.
class WizardPartyState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher wizard owns its parts.")
    Q_PROPERTY(QString partyLabel READ partyLabel NOTIFY changed)
    Q_PROPERTY(QString partyName READ partyName NOTIFY changed)
    Q_PROPERTY(bool billWise READ billWise NOTIFY changed)
    Q_PROPERTY(QString regBadge READ regBadge NOTIFY changed)
    Q_PROPERTY(QVariantList meta READ meta NOTIFY changed)
    Q_PROPERTY(QString placeOfSupply READ placeOfSupply NOTIFY changed)
    Q_PROPERTY(QString gstRegType READ gstRegType NOTIFY changed)
    Q_PROPERTY(QString billType READ billType NOTIFY changed)
    Q_PROPERTY(bool shipSame READ shipSame NOTIFY changed)

public:
    explicit WizardPartyState(AddVoucherWizardScreenState &wizard);

    QString partyLabel() const;
    QString partyName() const; // empty while none is chosen
    bool billWise() const;
    QString regBadge() const;
    // {caption, value, mono}: the party's GSTIN, state and group, "—" where missing.
    QVariantList meta() const;
    QString placeOfSupply() const;
    QString gstRegType() const;
    QString billType() const;
    bool shipSame() const;

    // {labels, subtitles} of the ledgers an invoice's party may be.
    Q_INVOKABLE QVariantMap partyChoices() const;
    Q_INVOKABLE void pickParty(int choice);
    Q_INVOKABLE QStringList placesOfSupply() const;
    Q_INVOKABLE QStringList gstRegTypes() const;
    Q_INVOKABLE void setPlaceOfSupply(const QString &state);
    Q_INVOKABLE void setGstRegType(const QString &type);
    Q_INVOKABLE void setBillType(const QString &type);
    Q_INVOKABLE void setShipSame(bool same);

signals:
    void changed();

private:
    AddVoucherWizardScreenState &m_wizard;
};

// The dispatch step's bill of lading date and the e-way card's advice.
class WizardDispatchState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher wizard owns its parts.")
    Q_PROPERTY(QString blDateText READ blDateText NOTIFY changed)
    Q_PROPERTY(bool hasBlDate READ hasBlDate NOTIFY changed)
    Q_PROPERTY(QDate blPickerStart READ blPickerStart NOTIFY changed)
    Q_PROPERTY(bool ewayRequired READ ewayRequired NOTIFY changed)

public:
    explicit WizardDispatchState(AddVoucherWizardScreenState &wizard);

    QString blDateText() const;
    bool hasBlDate() const;
    QDate blPickerStart() const;
    bool ewayRequired() const;
    Q_INVOKABLE void setBlDate(const QDate &date);

signals:
    void changed();

private:
    AddVoucherWizardScreenState &m_wizard;
};

} // namespace zuvo
