#include "services/exporters/ask_zuvo_export_service.h"

#include "services/exporters/pdf/pdf_document.h"
#include "services/exporters/pdf/pdf_table.h"
#include "services/exporters/voucher_export_service.h"
#include "services/exporters/xlsx_workbook.h"

#include <QRegularExpression>
#include <stdexcept>

namespace zuvo {

namespace {

QString titleOf(const free_form::AskZuvoUiSpec &ui)
{
    return ui.title.isEmpty() ? QStringLiteral("Ask Zuvo answer") : ui.title;
}

} // namespace

QStringList AskZuvoExportService::_columns(const Json &rows)
{
    QStringList out;
    if (rows.is_array() && !rows.empty() && rows[0].is_object())
        for (const auto &[key, value] : rows[0].items())
            out.push_back(QString::fromStdString(key));
    return out;
}

QString AskZuvoExportService::safeFilename(const QString &title, const QString &extension,
                                           const QDateTime &now)
{
    QString name = title.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("ask_zuvo_answer");
    static const QRegularExpression unsafe(QStringLiteral(R"([<>:"/\\|?*])"));
    static const QRegularExpression spaces(QStringLiteral(R"(\s+)"));
    name.replace(unsafe, QStringLiteral(" "));
    name.replace(spaces, QStringLiteral("_"));
    name.truncate(80);
    return name + QLatin1Char('_') + VoucherExportService::_timestamp(now) + QLatin1Char('.') + extension;
}

QByteArray AskZuvoExportService::buildExcel(const QStringList &assumptions, const QString &companyName,
                                            const QString &question, const Json &rows,
                                            const free_form::AskZuvoUiSpec &ui, const QDateTime &now)
{
    XlsxWorkbook book(QStringLiteral("Sheet1"));
    XlsxCellStyle title;
    title.bold = true;
    title.size = 14;
    XlsxCellStyle info;
    info.color = 0x6B7280;
    XlsxCellStyle header;
    header.bold = true;
    header.fill = 0xF3F4F6;
    int row = 0;
    book.text(row++, 0, titleOf(ui), title);
    book.text(row++, 0, companyName, info);
    if (!question.trimmed().isEmpty())
        book.text(row++, 0, QStringLiteral("Question: ") + question, info);
    book.text(row++, 0, QStringLiteral("Generated on ") + VoucherExportService::_generatedOn(now), info);
    ++row; // one empty row
    const QStringList columns = _columns(rows);
    book.header(row, columns, header);
    // The answer's value columns hold rupee amounts; a column named as a date holds dates.
    QList<bool> dates;
    for (int c = 0; c < columns.size(); ++c) {
        const QString lower = columns[c].toLower();
        if (lower.contains(QLatin1String("qty")) || lower.contains(QLatin1String("quantity")))
            book.numbers(c, XlsxNumbers::quantity);
        else if (ui.valueColumns.contains(columns[c]))
            book.numbers(c, XlsxNumbers::amount);
        dates << (lower == QLatin1String("date") || lower.endsWith(QLatin1String(" date")) ||
                  lower.endsWith(QLatin1String("_date")));
    }
    ++row;
    if (columns.isEmpty() || rows.empty()) {
        book.text(row++, 0, QStringLiteral("No rows returned."), info);
    } else {
        for (const Json &r : rows) {
            for (int c = 0; c < columns.size(); ++c) {
                const std::string key = columns[c].toStdString();
                const Json value = r.is_object() && r.contains(key) ? r[key] : Json();
                if (value.is_number())
                    book.number(row, c, value.get<double>());
                else if (value.is_null())
                    book.text(row, c, QString());
                else if (const QString text = value.is_string()
                                                  ? QString::fromStdString(value.get<std::string>())
                                                  : json::textForm(value);
                         dates[c])
                    book.dateOr(row, c, text, text);
                else
                    book.text(row, c, text);
            }
            ++row;
        }
    }
    if (!assumptions.isEmpty()) {
        ++row;
        book.text(row++, 0, QStringLiteral("Assumptions"), header);
        for (const QString &a : assumptions)
            book.text(row++, 0, QStringLiteral("• ") + a, info);
    }
    book.columnWidth(0, 32);
    for (int c = 1; c < columns.size(); ++c)
        book.columnWidth(c, 18);
    QByteArray bytes = book.encode();
    if (bytes.isEmpty())
        throw std::runtime_error("Excel encode returned null");
    return bytes;
}

QByteArray AskZuvoExportService::buildPdf(const QStringList &assumptions, const QString &companyName,
                                          const QString &question, const Json &rows,
                                          const free_form::AskZuvoUiSpec &ui, const QDateTime &now)
{
    const QStringList columns = _columns(rows);
    PdfPageTheme theme;
    if (columns.size() >= 7)
        theme.pageSize = QSizeF(PdfPageTheme::kA4Height, PdfPageTheme::kA4Width);
    theme.margins = QMarginsF(28, 28, 28, 28);
    const QColor grey(0x61, 0x61, 0x61);
    std::vector<PdfBlockPtr> body;
    body.push_back(std::make_shared<PdfText>(titleOf(ui), PdfTextStyle{16, true}));
    body.push_back(std::make_shared<PdfGap>(2));
    body.push_back(std::make_shared<PdfText>(companyName, PdfTextStyle{10, false, false, grey}));
    if (!question.trimmed().isEmpty())
        body.push_back(std::make_shared<PdfText>(QStringLiteral("Question: ") + question,
                                                 PdfTextStyle{9, false, false, grey}));
    body.push_back(
        std::make_shared<PdfText>(QStringLiteral("Generated on ") + VoucherExportService::_generatedOn(now),
                                  PdfTextStyle{9, false, false, grey}));
    body.push_back(std::make_shared<PdfGap>(12));
    if (columns.isEmpty() || rows.empty()) {
        body.push_back(std::make_shared<PdfText>(QStringLiteral("No rows returned."),
                                                 PdfTextStyle{10, false, false, grey}));
    } else {
        std::vector<PdfTable::Column> layout;
        for (const QString &c : columns)
            layout.push_back({-1, 1, ui.valueColumns.contains(c) ? PdfAlign::right : PdfAlign::left});
        std::vector<PdfTable::Row> lines;
        int index = 0;
        for (const Json &r : rows) {
            PdfTable::Row line;
            for (const QString &c : columns) {
                const std::string key = c.toStdString();
                const Json value = r.is_object() && r.contains(key) ? r[key] : Json();
                line.cells.push_back(value.is_null()           ? QString()
                                     : value.is_number_float() ? QString::number(value.get<double>(), 'f', 2)
                                     : value.is_string() ? QString::fromStdString(value.get<std::string>())
                                                         : json::textForm(value));
            }
            if (++index % 2 == 0)
                line.background = QColor(0xF5, 0xF5, 0xF5);
            lines.push_back(std::move(line));
        }
        PdfTable::Style style;
        style.header = PdfTextStyle{9, true};
        style.headerFill = QColor(0xEE, 0xEE, 0xEE);
        style.body = PdfTextStyle{8.5};
        style.gridWidth = 0.4;
        style.gridColor = QColor(0xBD, 0xBD, 0xBD);
        body.push_back(std::make_shared<PdfTable>(layout, columns, lines, style));
    }
    if (!assumptions.isEmpty()) {
        body.push_back(std::make_shared<PdfGap>(12));
        body.push_back(std::make_shared<PdfText>(QStringLiteral("Assumptions"), PdfTextStyle{9, true}));
        body.push_back(std::make_shared<PdfGap>(3));
        for (const QString &a : assumptions)
            body.push_back(std::make_shared<PdfText>(
                QStringLiteral("• ") + a, PdfTextStyle{8.5, false, false, QColor(0x42, 0x42, 0x42)}));
    }
    const PdfDocument::Footer footer = [](int page, int count) -> PdfBlockPtr {
        return std::make_shared<PdfText>(QStringLiteral("Page %1 of %2").arg(page).arg(count),
                                         PdfTextStyle{8, false, false, QColor(0x75, 0x75, 0x75)},
                                         PdfAlign::right);
    };
    return PdfDocument(theme, std::move(body), footer).render(titleOf(ui)).bytes;
}

} // namespace zuvo
