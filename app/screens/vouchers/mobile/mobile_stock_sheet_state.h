#pragma once
// The phone form's stock sheet while it is open: every stock item, and those whose name or HSN
// code holds the search (lower-cased, untrimmed).

#include "screens/vouchers/mobile/mobile_sheet_rows.h"
#include "screens/vouchers/mobile/mobile_stock_rows_model.h"

#include <QObject>
#include <qqmlintegration.h>

namespace zuvo {

class MobileStockSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form opens the sheet")
    Q_PROPERTY(QString search READ search NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(MobileStockRowsModel *shown READ shown CONSTANT)

public:
    explicit MobileStockSheetState(QObject *parent = nullptr);

    QString search() const { return m_rows.search(); }
    bool empty() const { return m_rows.empty(); }
    MobileStockRowsModel *shown() { return m_rows.shown(); }
    int line() const { return m_line; }

    void open(int line, QList<voucher_entry::StockRow> items);
    Q_INVOKABLE void filter(const QString &text);
    const voucher_entry::StockRow *at(int row) const { return m_rows.at(row); }

signals:
    void changed();

private:
    int m_line = -1;
    MobileSheetRows<voucher_entry::StockRow, MobileStockRowsModel> m_rows;
};

} // namespace zuvo
