/*
 * Exposes the profit and loss screen's reply to QML as ready texts and maps, and carries out the
 * taps on them. The getters hold nothing themselves: each passes the screen's reply, and for the
 * wide cards its opened groups, to pnl_layout. A toggle changes the screen's own state and signals
 * through the screen, whose changed signal comes back here as this object's. Navigation takes the
 * company and period from the screen too.
 */
#include "screens/analysis/profit_loss_accounts_state.h"

#include "screens/analysis/profit_loss_screen_state.h"
#include "screens/analysis/stock_screen_texts.h"
#include "screens/main/app_navigator.h"
#include "utils/amount_formatter.h"
#include "utils/date_utils.h"

#include <cmath>

namespace zuvo {

ProfitLossAccountsState::ProfitLossAccountsState(ProfitLossScreenState &pnl) : m_pnl(pnl)
{
    connect(&pnl, &ProfitLossScreenState::changed, this, &ProfitLossAccountsState::changed);
}

bool ProfitLossAccountsState::inProfit() const
{
    return pnl_layout::figures(m_pnl.m_reply).inProfit;
}

bool ProfitLossAccountsState::hasActivity() const
{
    return pnl_layout::figures(m_pnl.m_reply).hasActivity;
}

QString ProfitLossAccountsState::netText() const
{
    // Shown without a sign; inProfit tells whether the figure is a profit or a loss.
    return stock_texts::_fmt(std::abs(pnl_layout::figures(m_pnl.m_reply).net));
}

QVariantList ProfitLossAccountsState::bannerChips() const
{
    const double sales = pnl_layout::number(m_pnl.m_reply, "sales");
    const double purchase = pnl_layout::number(m_pnl.m_reply, "purchase");
    // No chips at all when both are zero; if just one is, both are still shown.
    if (sales == 0 && purchase == 0)
        return {};
    return {QVariantMap{{QStringLiteral("label"), QStringLiteral("Sales")},
                        {QStringLiteral("amount"), AmountFormatter::currencyShort(sales)}},
            QVariantMap{{QStringLiteral("label"), QStringLiteral("Purchase")},
                        {QStringLiteral("amount"), AmountFormatter::currencyShort(purchase)}}};
}

QVariantMap ProfitLossAccountsState::tradingCard() const
{
    return pnl_layout::tradingCard(m_pnl.m_reply, m_pnl.m_expanded);
}

QVariantMap ProfitLossAccountsState::profitLossCard() const
{
    return pnl_layout::profitLossCard(m_pnl.m_reply, m_pnl.m_expanded);
}

QVariantMap ProfitLossAccountsState::mobileTrading() const
{
    return pnl_layout::mobileTrading(m_pnl.m_reply);
}

QVariantMap ProfitLossAccountsState::mobileProfitLoss() const
{
    return pnl_layout::mobileProfitLoss(m_pnl.m_reply);
}

void ProfitLossAccountsState::toggleGroup(int flag)
{
    // A reference, so the flip below lands in the screen's state and not in a copy.
    pnl_layout::Expanded &expanded = m_pnl.m_expanded;
    // The flag arrives from QML as a plain int, so it is checked before it indexes the set.
    if (flag < 0 || flag >= int(expanded.size()))
        return;
    expanded[size_t(flag)] = !expanded[size_t(flag)];
    // Sent from the screen rather than from here, so whoever listens to the screen hears of it as
    // well; the connection made in the constructor passes it on to this object's properties.
    emit m_pnl.changed();
}

void ProfitLossAccountsState::navigateToGroup(const QString &group)
{
    // Both are dereferenced below, so the tap does nothing until the company is known.
    if (!m_pnl.m_companyGuid || !m_pnl.m_companyName)
        return;
    AppNavigator::instance()->push(QStringLiteral("groupDetail"),
                                   {{QStringLiteral("companyGuid"), *m_pnl.m_companyGuid},
                                    {QStringLiteral("companyName"), *m_pnl.m_companyName},
                                    {QStringLiteral("groupName"), group},
                                    {QStringLiteral("fromDate"), dateToString(m_pnl.m_start)},
                                    {QStringLiteral("toDate"), dateToString(m_pnl.m_end)}});
}

void ProfitLossAccountsState::navigateToStockSummary()
{
    // The company is a condition for opening the page but is not passed along to it.
    if (m_pnl.m_companyGuid)
        AppNavigator::instance()->push(QStringLiteral("stockSummary"));
}

} // namespace zuvo
