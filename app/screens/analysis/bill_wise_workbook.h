#pragma once
// The bill-wise outstanding screen's current view as a one-sheet workbook, the sheet named after the
// view: a title block with the company, side, view, period and total, then one row per visible party
// or bill under white-on-blue headers. Also its file name.

#include "utils/json.h"

#include <QByteArray>
#include <QString>

namespace zuvo::bill_wise_workbook {

struct View
{
    QString companyName; // empty when none is known
    bool receivables = true;
    bool billWise = false;
    QString fromYmd, toYmd;
    Json rows; // the visible ledger or bill rows, in the screen's order
    double displayTotal = 0;
};

QString viewName(bool billWise); // "Bill Wise" / "Ledger Wise"
// Throws "Excel encode returned null" when the writer gives no bytes.
QByteArray _buildExcelBytes(const View &view);
// Every character but ASCII letters, digits, space, "_" and "-" as "_", then runs of blanks as one "_".
QString _safeFilePart(const QString &text);
QString _safeExcelFilename(const View &view);

} // namespace zuvo::bill_wise_workbook
