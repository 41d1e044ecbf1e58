#pragma once
// The phone form's ledger sheet while it is open: its title, the ledgers its field offers and
// those the search leaves (a search matches the name or the parent group, lower-cased, untrimmed).

#include "screens/vouchers/mobile/mobile_sheet_rows.h"
#include "screens/vouchers/voucher_ledger_matches_model.h"
#include "services/voucher_entry/voucher_master_rows.h"

#include <QObject>
#include <qqmlintegration.h>

namespace zuvo {

class MobileLedgerSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The voucher form opens the sheet")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString search READ search NOTIFY changed)
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(VoucherLedgerMatchesModel *shown READ shown CONSTANT)

public:
    explicit MobileLedgerSheetState(QObject *parent = nullptr);

    QString title() const { return m_title; }
    QString search() const { return m_rows.search(); }
    bool empty() const { return m_rows.empty(); }
    VoucherLedgerMatchesModel *shown() { return m_rows.shown(); }
    const QString &slot() const { return m_slot; }

    // A new opening: an empty search and every ledger given.
    void open(const QString &title, const QString &slot, QList<voucher_entry::LedgerRow> ledgers);
    Q_INVOKABLE void filter(const QString &text);
    const voucher_entry::LedgerRow *at(int row) const { return m_rows.at(row); }

signals:
    void changed();

private:
    QString m_title;
    QString m_slot;
    MobileSheetRows<voucher_entry::LedgerRow, VoucherLedgerMatchesModel> m_rows;
};

} // namespace zuvo
