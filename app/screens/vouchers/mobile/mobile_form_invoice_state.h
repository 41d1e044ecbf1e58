#pragma once
// The phone form's "Items" and "Additional ledgers": item cards picked from the stock sheet, the
// amount without a stock item, and the charge lines with their side and GST-base flag.

#include "screens/vouchers/voucher_charge_lines_model.h"
#include "screens/vouchers/voucher_item_lines_model.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlintegration.h>

namespace zuvo {

struct MobileFormCore;
class MobileStockSheetState;

class MobileFormInvoiceState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form holds its invoice")
    Q_PROPERTY(VoucherItemLinesModel *items READ items CONSTANT)
    Q_PROPERTY(QString itemsSubtitle READ itemsSubtitle NOTIFY changed)
    Q_PROPERTY(QString byItemSubtitle READ byItemSubtitle NOTIFY changed)
    Q_PROPERTY(QString byAmountSubtitle READ byAmountSubtitle NOTIFY changed)
    Q_PROPERTY(bool canDuplicate READ canDuplicate NOTIFY changed)
    Q_PROPERTY(QStringList godownNames READ godownNames NOTIFY changed)
    Q_PROPERTY(QString godownLabel READ godownLabel NOTIFY changed)
    Q_PROPERTY(QString directAmountText READ directAmountText NOTIFY changed)
    Q_PROPERTY(VoucherChargeLinesModel *charges READ charges CONSTANT)
    Q_PROPERTY(QString chargesHint READ chargesHint NOTIFY changed)
    Q_PROPERTY(QString ledgersSubtitle READ ledgersSubtitle NOTIFY changed)

public:
    MobileFormInvoiceState(MobileFormCore &form, MobileStockSheetState &stockSheet);

    VoucherItemLinesModel *items() { return &m_items; }
    QString itemsSubtitle() const;
    QString byItemSubtitle() const;
    QString byAmountSubtitle() const;
    bool canDuplicate() const;
    QStringList godownNames() const;
    QString godownLabel() const;
    QString directAmountText() const;
    VoucherChargeLinesModel *charges() { return &m_charges; }
    QString chargesHint() const;
    QString ledgersSubtitle() const;

    Q_INVOKABLE void addItem();
    Q_INVOKABLE void duplicateItem();
    Q_INVOKABLE void removeItem(int row);
    // Each setter returns what its field keeps of the typed text.
    Q_INVOKABLE QString setQuantity(int row, const QString &typed);
    Q_INVOKABLE QString setRate(int row, const QString &typed);
    Q_INVOKABLE void setGodown(int row, int godown);
    Q_INVOKABLE void openStockSheet(int row);
    Q_INVOKABLE void pickStock(int shownRow);
    Q_INVOKABLE QString setDirectAmount(const QString &typed);

    Q_INVOKABLE void addCharge(bool isDebit);
    Q_INVOKABLE void removeCharge(int row);
    Q_INVOKABLE void setChargeSide(int row, bool isDebit);
    Q_INVOKABLE QString setChargeAmount(int row, const QString &typed);
    Q_INVOKABLE void setChargeIncluded(int row, bool included);

    void setChargeLedger(int row, const voucher_entry::LedgerRow &ledger);
    // The stock item into a line: its figures, the MRP into a rate of 0, the only godown.
    void takeStock(int row, const voucher_entry::StockRow &stock);
    void reset();
    void touchedAll();

signals:
    void changed();

private:
    int stockLineCount() const;

    MobileFormCore &m_form;
    MobileStockSheetState &m_stockSheet;
    VoucherItemLinesModel m_items;
    VoucherChargeLinesModel m_charges;
};

} // namespace zuvo
