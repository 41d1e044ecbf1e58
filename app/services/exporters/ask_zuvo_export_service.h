#pragma once
// A free-form answer as a file: the suggested file name and the Excel workbook of every row, with
// its title, company, question, date and assumptions.

#include "services/ask_zuvo/ask_zuvo_records.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zuvo {

class AskZuvoExportService
{
public:
    AskZuvoExportService() = delete;

    static QString safeFilename(const QString &title, const QString &extension,
                                const QDateTime &now = QDateTime::currentDateTime());
    // Throws when the workbook writer gives nothing.
    static QByteArray buildExcel(const QStringList &assumptions, const QString &companyName,
                                 const QString &question, const Json &rows,
                                 const free_form::AskZuvoUiSpec &ui,
                                 const QDateTime &now = QDateTime::currentDateTime());
    // A4, upright up to 6 columns and landscape from 7; every row; "Page n of m" on each page.
    static QByteArray buildPdf(const QStringList &assumptions, const QString &companyName,
                               const QString &question, const Json &rows, const free_form::AskZuvoUiSpec &ui,
                               const QDateTime &now = QDateTime::currentDateTime());
    static QStringList _columns(const Json &rows);
};

} // namespace zuvo
