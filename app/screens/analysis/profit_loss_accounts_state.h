#pragma once
// The profit and loss screen's two accounts (pnl.accounts): the net result and its banner, the
// Trading and the Profit & Loss cards wide and narrow with their groups opened or closed, and the
// taps that open a group's ledgers or the stock summary. It reads and acts on
// ProfitLossScreenState, which holds the reply and the period.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <qqmlintegration.h>

namespace zuvo {

class ProfitLossScreenState;

class ProfitLossAccountsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The profit and loss screen owns its accounts.")
    Q_PROPERTY(bool inProfit READ inProfit NOTIFY changed)
    Q_PROPERTY(bool hasActivity READ hasActivity NOTIFY changed)
    Q_PROPERTY(QString netText READ netText NOTIFY changed)
    Q_PROPERTY(QVariantList bannerChips READ bannerChips NOTIFY changed)
    Q_PROPERTY(QVariantMap tradingCard READ tradingCard NOTIFY changed)
    Q_PROPERTY(QVariantMap profitLossCard READ profitLossCard NOTIFY changed)
    Q_PROPERTY(QVariantMap mobileTrading READ mobileTrading NOTIFY changed)
    Q_PROPERTY(QVariantMap mobileProfitLoss READ mobileProfitLoss NOTIFY changed)

public:
    explicit ProfitLossAccountsState(ProfitLossScreenState &pnl);

    bool inProfit() const;
    bool hasActivity() const;
    QString netText() const;
    QVariantList bannerChips() const;
    QVariantMap tradingCard() const;
    QVariantMap profitLossCard() const;
    QVariantMap mobileTrading() const;
    QVariantMap mobileProfitLoss() const;

    Q_INVOKABLE void toggleGroup(int flag);
    Q_INVOKABLE void navigateToGroup(const QString &group);
    Q_INVOKABLE void navigateToStockSummary();

signals:
    void changed();

private:
    ProfitLossScreenState &m_pnl;
};

} // namespace zuvo
