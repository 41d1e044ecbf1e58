#pragma once
// "Ledger entries" of the phone form's accounting mode: the Dr and Cr lines with their cards, and
// the bill allocations dialog of a bill-wise line, which edits the line's bills in place.

#include "screens/vouchers/mobile/mobile_form_lines_model.h"
#include "screens/vouchers/voucher_bill_rows_model.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <qqmlintegration.h>

namespace zuvo {

struct MobileFormCore;

class MobileFormEntriesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form holds its lines")
    Q_PROPERTY(MobileFormLinesModel *lines READ lines CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(VoucherBillRowsModel *bills READ bills CONSTANT)
    Q_PROPERTY(QString billsSummary READ billsSummary NOTIFY changed)
    Q_PROPERTY(QStringList billTypes READ billTypes CONSTANT)

public:
    explicit MobileFormEntriesState(MobileFormCore &form);

    MobileFormLinesModel *lines() { return &m_lines; }
    QString subtitle() const;
    VoucherBillRowsModel *bills() { return &m_bills; }
    // "Line: 1000.00 · Remaining: 0.00"
    QString billsSummary() const;
    static QStringList billTypes();

    Q_INVOKABLE void addLine(bool isDebit);
    Q_INVOKABLE void removeLine(int row);
    Q_INVOKABLE void toggleLine(int row);
    // Each returns what the field keeps of the typed text.
    Q_INVOKABLE QString setAmount(int row, const QString &typed);

    Q_INVOKABLE void openBills(int row);
    Q_INVOKABLE void addBill();
    Q_INVOKABLE void removeBill(int bill);
    Q_INVOKABLE void setBillType(int bill, const QString &type);
    Q_INVOKABLE void setBillName(int bill, const QString &name);
    Q_INVOKABLE QString setBillAmount(int bill, const QString &typed);
    // "Done": the form shows the bills' count at once.
    Q_INVOKABLE void billsDone();

    double billsRemaining() const;
    void setLedger(int row, const QString &guid);
    void reset();

signals:
    void changed();

private:
    MobileFormCore &m_form;
    MobileFormLinesModel m_lines;
    VoucherBillRowsModel m_bills;
    double m_billLineAmount = 0; // read once, as the dialog opens
};

} // namespace zuvo
