#pragma once
// The phone form's ledger sheet while it is open: its title, the ledgers its field offers and
// those the search leaves (a search matches the name or the parent group, lower-cased, untrimmed).

#include "screens/home/voucher_ledger_matches_model.h"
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
    QString search() const { return m_search; }
    bool empty() const { return m_shown.count() == 0; }
    VoucherLedgerMatchesModel *shown() { return &m_shown; }
    const QString &slot() const { return m_slot; }

    // A new opening: an empty search and every ledger given.
    void open(const QString &title, const QString &slot, QList<voucher_entry::LedgerRow> ledgers);
    Q_INVOKABLE void filter(const QString &text);
    const voucher_entry::LedgerRow *at(int row) const { return m_shown.at(row); }

    static QList<voucher_entry::LedgerRow> matching(const QList<voucher_entry::LedgerRow> &ledgers,
                                                    const QString &text);

signals:
    void changed();

private:
    QString m_title;
    QString m_slot;
    QString m_search;
    QList<voucher_entry::LedgerRow> m_all;
    VoucherLedgerMatchesModel m_shown;
};

} // namespace zuvo
