#pragma once
// The items step of the wizard: the stock lines table with its inline quantity and rate, the
// item line dialog, the godown pick per line, and the amount-only card. Edits go straight into
// the wizard's draft; the step's rows are rebuilt after each one.

#include "screens/vouchers/wizard_item_dialog_state.h"
#include "screens/vouchers/wizard_rows_model.h"
#include "screens/vouchers/wizard_step_host.h"

#include <QObject>
#include <QStringList>
#include <qqmlintegration.h>

namespace zuvo {

class WizardItemsPart : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The wizard owns its steps")
    Q_PROPERTY(bool amountOnly READ amountOnly WRITE setAmountOnly NOTIFY changed)
    Q_PROPERTY(WizardRowsModel *lines READ lines CONSTANT)
    Q_PROPERTY(WizardItemDialogState *dialog READ dialog CONSTANT)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString subtotalText READ subtotalText NOTIFY changed)
    Q_PROPERTY(QString noteText READ noteText NOTIFY changed)
    Q_PROPERTY(QStringList godownNames READ godownNames NOTIFY changed)
    Q_PROPERTY(QString directAmountText READ directAmountText NOTIFY changed)
    Q_PROPERTY(QString directGstRateText READ directGstRateText NOTIFY changed)
    Q_PROPERTY(QStringList directGstRates READ directGstRates CONSTANT)
    Q_PROPERTY(bool directAmountFlagged READ directAmountFlagged NOTIFY changed)

public:
    explicit WizardItemsPart(WizardStepHost host, QObject *parent = nullptr);

    bool amountOnly() const;
    void setAmountOnly(bool on);
    WizardRowsModel *lines() { return &m_lines; }
    WizardItemDialogState *dialog() { return &m_dialog; }
    QString countText() const;
    QString subtotalText() const;
    QString noteText() const;
    QStringList godownNames() const;
    QString directAmountText() const;
    QString directGstRateText() const;
    QStringList directGstRates() const;
    bool directAmountFlagged() const;

    // Opens the dialog on a line, or on a new one with -1.
    Q_INVOKABLE void openDialog(int index);
    // The dialog's first failing check, or empty once the line is written.
    Q_INVOKABLE QString confirmDialog();
    Q_INVOKABLE void removeLine(int index);
    // Each returns what the field keeps of the typed text.
    Q_INVOKABLE QString setLineQty(int index, const QString &text);
    Q_INVOKABLE QString setLineRate(int index, const QString &text);
    Q_INVOKABLE void setLineGodown(int index, int godown);
    Q_INVOKABLE QString setDirectAmount(const QString &text);
    Q_INVOKABLE void setDirectGstRate(const QString &rate);

    // Rebuilds the rows from the draft; the wizard calls it after any change.
    void refresh();

signals:
    void changed();

private:
    void edited();
    bool intraState() const;

    WizardStepHost m_host;
    WizardRowsModel m_lines;
    WizardItemDialogState m_dialog;
};

} // namespace zuvo
