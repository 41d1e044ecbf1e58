#pragma once
// The phone form's stock sheet while it is open: every stock item, and those whose name or HSN
// code holds the search (lower-cased, untrimmed).

#include "screens/mobile/mobile_stock_rows_model.h"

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

    QString search() const { return m_search; }
    bool empty() const { return m_shown.count() == 0; }
    MobileStockRowsModel *shown() { return &m_shown; }
    int line() const { return m_line; }

    void open(int line, QList<voucher_entry::StockRow> items);
    Q_INVOKABLE void filter(const QString &text);
    const voucher_entry::StockRow *at(int row) const { return m_shown.at(row); }

    static QList<voucher_entry::StockRow> matching(const QList<voucher_entry::StockRow> &items,
                                                   const QString &text);

signals:
    void changed();

private:
    int m_line = -1;
    QString m_search;
    QList<voucher_entry::StockRow> m_all;
    MobileStockRowsModel m_shown;
};

} // namespace zuvo
