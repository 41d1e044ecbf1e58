/*
 * Works out the footer figures from the ledger screen's statement and its selected month, keeping
 * no copy of either. Each getter computes afresh, and the screen's changed signal, passed on as
 * this object's own, tells bindings to read again. With no month selected the figures come from
 * the whole statement, otherwise from the rows visible() picks.
 */
#include "screens/analysis/ledger_statement_footer_state.h"

#include "screens/analysis/ledger_detail_screen_state.h"
#include "screens/analysis/stock_screen_texts.h"

namespace zuvo {

LedgerStatementFooterState::LedgerStatementFooterState(LedgerDetailScreenState &ledger) : m_ledger(ledger)
{
    connect(&ledger, &LedgerDetailScreenState::changed, this, &LedgerStatementFooterState::changed);
}

std::vector<int> LedgerStatementFooterState::visibleRows() const
{
    return m_ledger.m_statement.visible(m_ledger.m_month);
}

QString LedgerStatementFooterState::footerCount() const
{
    // The whole period needs no index list, so its rows are counted directly.
    const qsizetype n = m_ledger.m_month.isEmpty() ? qsizetype(m_ledger.m_statement.rows().size())
                                                   : qsizetype(visibleRows().size());
    return QString::number(n) + QStringLiteral(" txns");
}

double LedgerStatementFooterState::visibleTotal(const char *key) const
{
    const LedgerStatement &statement = m_ledger.m_statement;
    if (m_ledger.m_month.isEmpty())
        return statement.total(key);
    double sum = 0;
    // Adds up the selected month's rows by their index in the statement; a member that is missing
    // or not a number adds 0.
    for (const int i : visibleRows())
        sum += LedgerStatement::amount(statement.rows()[size_t(i)], key);
    return sum;
}

QString LedgerStatementFooterState::footerDebit() const
{
    return stock_texts::_fmt(visibleTotal("debit"));
}

QString LedgerStatementFooterState::footerCredit() const
{
    return stock_texts::_fmt(visibleTotal("credit"));
}

QString LedgerStatementFooterState::footerBalance() const
{
    return LedgerStatement::_formatBalance(footerBalanceValue());
}

double LedgerStatementFooterState::footerBalanceValue() const
{
    const LedgerStatement &statement = m_ledger.m_statement;
    if (m_ledger.m_month.isEmpty())
        return statement.closing();
    // Indexes come in statement order, so for rows 3, 4 and 7 the balance is that of row 7. It
    // already includes everything before it, which is why nothing is summed here.
    const std::vector<int> rows = visibleRows();
    if (!rows.empty())
        return LedgerStatement::balanceOf(statement.rows()[size_t(rows.back())]);
    return statement.closing();
}

} // namespace zuvo
