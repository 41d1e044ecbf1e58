#pragma once
// The ledger statement's exports: the XML document and the workbook of the whole loaded period,
// their file names, and the save, share and copy actions, each reporting in a snack bar.

#include "screens/analysis/ledger_statement.h"

#include <QByteArray>
#include <QCoroTask>
#include <QStringList>
#include <functional>
#include <optional>

namespace zuvo {

struct LedgerExportDoc
{
    QString companyName, ledgerName;
    QString fromDate, toDate; // yyyymmdd
    const LedgerStatement *statement = nullptr;
};

namespace ledger_exports {

QString _buildXml(const LedgerExportDoc &doc);
// Throws "Excel encode returned null" when the writer gives no bytes.
QByteArray _buildExcelBytes(const LedgerExportDoc &doc);
// A_B_Traders_20240401_20250331.xml, Bhat_and_Sons_20240401_20250331.xlsx.
QString _safeFilename(const LedgerExportDoc &doc, const QString &extension);
// The share sheet's subject: the ledger, " — Ledger (", the period, ")".
QString shareSubject(const LedgerExportDoc &doc);

struct Ports
{
    // Title, suggested name, extensions and the bytes; the chosen path, none when cancelled.
    std::function<QCoro::Task<std::optional<QString>>(QString, QString, QStringList, QByteArray)> saveFile;
    // Paths, their MIME types and the subject.
    std::function<QCoro::Task<>(QStringList, QStringList, QString)> shareFiles;
    std::function<void(QString)> copyText;
};
Ports defaultPorts();
void setPortsForTest(std::optional<Ports> ports);

// Each never fails to its caller: the outcome goes to a snack bar. The document is built before
// the first suspension, from the statement as it is when the action starts.
QCoro::Task<> copyXml(LedgerExportDoc doc);
QCoro::Task<> shareXml(LedgerExportDoc doc);
QCoro::Task<> saveXml(LedgerExportDoc doc);
QCoro::Task<> shareExcel(LedgerExportDoc doc);
QCoro::Task<> saveExcel(LedgerExportDoc doc);

} // namespace ledger_exports

} // namespace zuvo
