#pragma once
// Hands a finished document to the share plug-in, from a file in a private temporary folder that
// is removed once the plug-in has its copy.

#include "services/exporters/pdf/voucher_ledger_pdf_service.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

namespace zuvo {

QCoro::Task<> shareDrilldownDocument(QByteArray bytes, QString fileName);

// Shares a built PDF; with none, says `failure` in a snack bar. A share that fails is shown too.
QCoro::Task<> shareBuiltPdf(std::optional<VlPdfDoc> doc, QString failure);

} // namespace zuvo
