#pragma once
// The ledger lines step of an accounting voucher: one card per line with its side, ledger, amount
// and, for a bill-wise ledger, the bill type and reference of its one allocation.

#include "screens/vouchers/wizard_rows_model.h"
#include "screens/vouchers/wizard_step_host.h"

#include <QObject>
#include <QVariantMap>
#include <qqmlintegration.h>

namespace zuvo {

class WizardLinesPart : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The wizard owns its steps")
    Q_PROPERTY(WizardRowsModel *entries READ entries CONSTANT)
    Q_PROPERTY(QStringList billTypes READ billTypes CONSTANT)

public:
    explicit WizardLinesPart(WizardStepHost host, QObject *parent = nullptr);

    WizardRowsModel *entries() { return &m_entries; }
    QStringList billTypes() const;

    Q_INVOKABLE void addLine(bool debit);
    Q_INVOKABLE void flip(int index);
    // Only while more than two lines remain.
    Q_INVOKABLE void remove(int index);
    // The line's picker: {title, labels, subtitles} over the ledgers its side accepts.
    Q_INVOKABLE QVariantMap ledgerChoices(int index);
    Q_INVOKABLE void pickLedger(int index, int choice);
    Q_INVOKABLE QString setAmount(int index, const QString &text);
    Q_INVOKABLE void setBillType(int index, const QString &type);
    Q_INVOKABLE void setBillName(int index, const QString &name);

    void refresh();

signals:
    void changed();

private:
    void edited();

    WizardStepHost m_host;
    WizardRowsModel m_entries;
    int m_choiceLine = -1;
    QList<voucher_entry::LedgerRow> m_choices;
};

} // namespace zuvo
