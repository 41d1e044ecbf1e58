#pragma once
// The ledger statement's footer (ledger.footer): the count, debits, credits and balance of what
// the body shows, the whole period or the month opened. It reads LedgerDetailScreenState.

#include <QObject>
#include <QString>
#include <qqmlintegration.h>
#include <vector>

namespace zuvo {

class LedgerDetailScreenState;

class LedgerStatementFooterState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The ledger statement owns its footer.")
    Q_PROPERTY(QString footerCount READ footerCount NOTIFY changed)
    Q_PROPERTY(QString footerDebit READ footerDebit NOTIFY changed)
    Q_PROPERTY(QString footerCredit READ footerCredit NOTIFY changed)
    Q_PROPERTY(QString footerBalance READ footerBalance NOTIFY changed)
    Q_PROPERTY(bool footerBalanceIsDebit READ footerBalanceIsDebit NOTIFY changed)

public:
    explicit LedgerStatementFooterState(LedgerDetailScreenState &ledger);

    QString footerCount() const;
    QString footerDebit() const;
    QString footerCredit() const;
    QString footerBalance() const;
    bool footerBalanceIsDebit() const { return footerBalanceValue() < 0; }
    // The month's last running balance, or the closing when no month (or an empty one) is open.
    double footerBalanceValue() const;

signals:
    void changed();

private:
    std::vector<int> visibleRows() const;
    double visibleTotal(const char *key) const;

    LedgerDetailScreenState &m_ledger;
};

} // namespace zuvo
