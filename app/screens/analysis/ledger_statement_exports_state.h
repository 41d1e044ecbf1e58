#pragma once
// The ledger statement's export sheet (ledger.exports): the statement of the period shown, saved
// or shared as a workbook or as XML, or its XML copied. It reads LedgerDetailScreenState.

#include "screens/analysis/ledger_exports.h"

#include <QObject>
#include <qqmlintegration.h>

namespace zuvo {

class LedgerDetailScreenState;

class LedgerStatementExportsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The ledger statement owns its exports.")

public:
    explicit LedgerStatementExportsState(LedgerDetailScreenState &ledger);

    // The company, the ledger, the period's dates and the statement, as the exporters take them.
    LedgerExportDoc exportDoc() const;

    Q_INVOKABLE void saveExcel();
    Q_INVOKABLE void shareExcel();
    Q_INVOKABLE void saveXml();
    Q_INVOKABLE void shareXml();
    Q_INVOKABLE void copyXml();

private:
    LedgerDetailScreenState &m_ledger;
};

} // namespace zuvo
