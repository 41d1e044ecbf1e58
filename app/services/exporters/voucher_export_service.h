#pragma once
// The desktop voucher list (one voucher type over a period, as the screen filtered it) as a PDF or
// an XLSX workbook, and the file name for either. A row is a map with "voucher_number",
// "party_names", "date" (yyyymmdd) and "amount" (a number or a text holding one).

#include "utils/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDateTime>
#include <QString>

namespace zuvo {

class VoucherExportService
{
public:
    // The base name without < > : " / \ | ? *, blanks as "_", at most 80 characters, then "_",
    // the timestamp, "." and the extension; "vouchers" for a blank name.
    static QString safeFilename(const QString &base, const QString &extension);
    static QString _timestamp(const QDateTime &now = QDateTime::currentDateTime());   // 20250314_093005
    static QString _generatedOn(const QDateTime &now = QDateTime::currentDateTime()); // 04-Mar-2025
    static QString _indianMoney(double amount);                                       // 12,34,567.89
    static double _amt(const Json &row);
    static double _total(const Json &rows);

    static QCoro::Task<QByteArray> buildPdf(QString companyName, QString fromYmd, Json rows, QString title,
                                            QString toYmd, QString totalLabel);
    // Throws std::logic_error("Excel encode returned null") when the writer gives no bytes.
    static QByteArray buildExcel(const QString &companyName, const QString &fromYmd, const Json &rows,
                                 const QString &title, const QString &toYmd, const QString &totalLabel);

    static inline const QString kEmpty = QStringLiteral("No vouchers in this period.");

private:
    static QString summary(const Json &rows, const QString &totalLabel);
};

} // namespace zuvo
