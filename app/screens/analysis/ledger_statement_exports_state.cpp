/*
 * Hands the ledger screen's current statement to the exporters. Each action builds a fresh
 * document through exportDoc(), so an export carries the names, period and rows held at the moment
 * of the call.
 */
#include "screens/analysis/ledger_statement_exports_state.h"

#include "screens/analysis/ledger_detail_screen_state.h"

namespace zuvo {

LedgerStatementExportsState::LedgerStatementExportsState(LedgerDetailScreenState &ledger) : m_ledger(ledger)
{
}

LedgerExportDoc LedgerStatementExportsState::exportDoc() const
{
    // The statement goes in by address, not as a copy, so the document must not outlive the ledger
    // screen's state.
    return LedgerExportDoc{m_ledger.m_companyName, m_ledger.m_ledgerName, m_ledger._fromDate(),
                           m_ledger._toDate(), &m_ledger.m_statement};
}

void LedgerStatementExportsState::saveExcel()
{
    ledger_exports::saveExcel(exportDoc());
}

void LedgerStatementExportsState::shareExcel()
{
    ledger_exports::shareExcel(exportDoc());
}

void LedgerStatementExportsState::saveXml()
{
    ledger_exports::saveXml(exportDoc());
}

void LedgerStatementExportsState::shareXml()
{
    ledger_exports::shareXml(exportDoc());
}

void LedgerStatementExportsState::copyXml()
{
    ledger_exports::copyXml(exportDoc());
}

} // namespace zuvo
