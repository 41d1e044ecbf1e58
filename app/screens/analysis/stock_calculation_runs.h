#pragma once
// The work of the stock calculation screen's runs, apart from the screen: each takes what it needs
// by value and returns what it found, so a screen closed meanwhile is never touched.

#include "models/stock/average_cost_result.h"
#include "models/tally/batch_allocation.h"
#include "reports/stock/stock_read_query.h"
#include "services/exporters/export_file_ports.h"
#include "services/exporters/stock_closing_exporter.h"
#include "utils/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

namespace zuvo {

// What every run starts from: the company context of the screen at the moment the run starts.
struct StockRunContext
{
    QString companyGuid;
    QString booksStartYmd;
    QStringList debitNoteTypes, creditNoteTypes, purchaseTypes, salesTypes;
    StockReadQuery readQuery;
};

struct StockFigures
{
    QList<AverageCostResult> results;
    double total = 0;
};

// One item whose server value differs from the screen's.
struct StockDifference
{
    QString name;
    double local = 0;
    double api = 0;
    double diff = 0;
};

struct StockComparison
{
    double total = 0;
    qint64 itemCount = 0;
    QList<StockDifference> differences; // largest difference first
};

// The save dialog and the file checks of the export.
namespace stock_runs {

double getTotalClosingValue(const QList<AverageCostResult> &results);

// Every item by the stock valuer as on a date, on a month end as on any other day.
QCoro::Task<StockFigures> standardRun(StockRunContext context, QDate asOn);
// The same figures, read godown by godown.
QCoro::Task<StockFigures> godownWiseRun(StockRunContext context, QDate asOn);

// The server's reply checked against the screen's current figures; throws on a malformed reply.
StockComparison compareWithServer(const Json &reply, const QList<AverageCostResult> &results);

// The rows of the workbook: the items worth showing, with their rates.
QList<StockClosingRow> exportRows(const QList<AverageCostResult> &results);
// Asks where to save and writes; the saved path, or none when the dialog was cancelled.
QCoro::Task<std::optional<QString>> exportWorkbook(StockExportPorts ports, QByteArray bytes,
                                                   QString fileName);

} // namespace stock_runs

} // namespace zuvo
