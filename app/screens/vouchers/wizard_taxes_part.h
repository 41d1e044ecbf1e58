#pragma once
// The taxes and charges step of the wizard: the supply banner, the GST table by rate, the charge
// lines, and the ledgers the voucher posts to with the round-off switch. Each ledger picker offers
// only the ledgers its slot's rule accepts, in master order.

#include "screens/vouchers/wizard_rows_model.h"
#include "screens/vouchers/wizard_step_host.h"

#include <QObject>
#include <QVariantMap>
#include <functional>
#include <qqmlintegration.h>

namespace zuvo {

class WizardTaxesPart : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The wizard owns its steps")
    Q_PROPERTY(bool intraState READ intraState NOTIFY changed)
    Q_PROPERTY(QString supplyTitle READ supplyTitle NOTIFY changed)
    Q_PROPERTY(QString supplyDetail READ supplyDetail NOTIFY changed)
    Q_PROPERTY(WizardRowsModel *gstRows READ gstRows CONSTANT)
    Q_PROPERTY(QVariantMap gstTotal READ gstTotal NOTIFY changed)
    Q_PROPERTY(WizardRowsModel *charges READ charges CONSTANT)
    Q_PROPERTY(QString salesLabel READ salesLabel NOTIFY changed)
    // Per slot ("salesLedger", "igst", "cgst", "sgst", "roundoff"): {text, chosen, enabled, flagged}.
    Q_PROPERTY(QVariantMap ledgerFields READ ledgerFields NOTIFY changed)
    Q_PROPERTY(bool roundOff READ roundOff WRITE setRoundOff NOTIFY changed)
    Q_PROPERTY(QString roundOffText READ roundOffText NOTIFY changed)

public:
    explicit WizardTaxesPart(WizardStepHost host, QObject *parent = nullptr);

    bool intraState() const;
    QString supplyTitle() const;
    QString supplyDetail() const;
    WizardRowsModel *gstRows() { return &m_gstRows; }
    QVariantMap gstTotal() const;
    WizardRowsModel *charges() { return &m_charges; }
    QString salesLabel() const;
    QVariantMap ledgerFields() const;
    bool roundOff() const;
    void setRoundOff(bool on);
    QString roundOffText() const;

    // A new charge that adds to the invoice; its index, for the ledger picker opened at once.
    Q_INVOKABLE int addCharge();
    Q_INVOKABLE void flipChargeEffect(int index);
    Q_INVOKABLE void flipChargeBase(int index);
    Q_INVOKABLE QString setChargeAmount(int index, const QString &text);
    Q_INVOKABLE void removeCharge(int index);

    // The picker of a slot ("salesLedger", "igst", "cgst", "sgst", "roundoff" or "charge:<i>"):
    // {title, labels, subtitles} over the ledgers it accepts; `pickLedger` takes a row of it.
    Q_INVOKABLE QVariantMap ledgerChoices(const QString &slot);
    Q_INVOKABLE void pickLedger(const QString &slot, int choice);

    // The ledgers that pass, in master order.
    QList<voucher_entry::LedgerRow>
    ledgersPassing(const std::function<bool(const voucher_entry::LedgerRow &)> &filter) const;

    void refresh();

signals:
    void changed();

private:
    void edited();
    bool sales() const;
    std::function<bool(const voucher_entry::LedgerRow &)> filterFor(const QString &slot) const;

    WizardStepHost m_host;
    WizardRowsModel m_gstRows;
    WizardRowsModel m_charges;
    QString m_choiceSlot;
    QList<voucher_entry::LedgerRow> m_choices;
};

} // namespace zuvo
