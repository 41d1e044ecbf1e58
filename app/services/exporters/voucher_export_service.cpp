/*
 * Turns a list of voucher rows into a PDF or an XLSX workbook and makes a time-stamped file name
 * for it. Both builders read the rows through the same helpers, veText() for texts and _amt() for
 * amounts, and share summary() for the headline, so the two outputs agree on figures and wording.
 * The row amounts of the PDF and the total in both headlines are texts grouped by _indianMoney(),
 * while the sheet's amounts stay numbers and get their grouping from a cell format. No state is
 * held between calls.
 */
#include "services/exporters/voucher_export_service.h"

#include "services/exporters/pdf/pdf_document.h"
#include "services/exporters/pdf/pdf_table.h"
#include "services/exporters/xlsx_workbook.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/period_label.h"
#include "utils/tally_dates.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace zuvo {

namespace {

const QColor kVeGrey = QColor(0x61, 0x61, 0x61);

// Gives the field as display text. A row that is no object, a missing key and a null all give an
// empty string; values that are neither text nor integer appear as their JSON text, such as "true"
// or "12.5".
QString veText(const Json &row, const char *key)
{
    const Json v = row.is_object() ? row.value(key, Json()) : Json();
    if (v.is_null())
        return QString();
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    if (v.is_number_integer())
        return QString::number(v.get<qint64>());
    return QString::fromStdString(v.dump());
}

PdfTextStyle veStyle(double size, bool bold = false, QColor color = QColor(0, 0, 0))
{
    PdfTextStyle s;
    s.size = size;
    s.bold = bold;
    s.color = color;
    return s;
}

} // namespace

// The forbidden characters become blanks first, so that the next step folds them together with
// real ones: "Sales: A/B" turns into "Sales_A_B". The cut to 80 characters comes before the
// timestamp and extension are added, so a long name never loses either.
QString VoucherExportService::safeFilename(const QString &base, const QString &extension)
{
    QString name = base.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("vouchers");
    for (const QChar c : QStringLiteral("<>:\"/\\|?*"))
        name.replace(c, QLatin1Char(' '));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    name.replace(blanks, QStringLiteral("_"));
    return name.left(80) + QLatin1Char('_') + _timestamp(Clock::instance().now()) + QLatin1Char('.') +
           extension;
}

// The fields run from year to second with fixed widths, so names with the same base sort by time.
QString VoucherExportService::_timestamp(const QDateTime &now)
{
    return now.toString(QStringLiteral("yyyyMMdd_HHmmss"));
}

QString VoucherExportService::_generatedOn(const QDateTime &now)
{
    const QDate d = now.date();
    return QStringLiteral("%1-%2-%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(tally_dates::monthAbbreviation(d.month()))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

// Groups the digits of the absolute value and puts the sign back at the end, so the minus never
// counts as a digit. For 1234567.891 the fixed text is "1234567.89"; "567" is taken first, then
// "34" and "12" are put in front, giving "12,34,567.89".
QString VoucherExportService::_indianMoney(double amount)
{
    const QString fixed = QString::number(std::fabs(amount), 'f', 2);
    const qsizetype dot = fixed.indexOf(QLatin1Char('.'));
    QString whole = fixed.left(dot);
    // The last three digits, then pairs.
    QString grouped = whole.right(3);
    whole.chop(std::min<qsizetype>(3, whole.size()));
    while (!whole.isEmpty()) {
        grouped.prepend(whole.right(2) + QLatin1Char(','));
        whole.chop(std::min<qsizetype>(2, whole.size()));
    }
    return (amount < 0 ? QStringLiteral("-") : QString()) + grouped + fixed.mid(dot);
}

double VoucherExportService::_amt(const Json &row)
{
    const Json amount = row.is_object() ? row.value("amount", Json()) : Json();
    // The list's amounts are plain numbers or numeric texts; a grouped text ("1,234.50") is none.
    if (amount.is_string() && amount.get_ref<const std::string &>().find(',') != std::string::npos)
        return 0.0;
    return json::numberOf(amount);
}

// Reads the rows through _amt(), so an amount that shows as zero in the table also adds zero here.
// An empty list gives 0.
double VoucherExportService::_total(const Json &rows)
{
    double total = 0;
    for (const Json &r : rows)
        total += _amt(r);
    return total;
}

// Two rows of 1000 and 234.5 with the label "Total" give "Total: 1,234.50   (2 vouchers)".
QString VoucherExportService::summary(const Json &rows, const QString &totalLabel)
{
    return totalLabel + QStringLiteral(": ") + _indianMoney(_total(rows)) + QStringLiteral("   (") +
           QString::number(rows.size()) + QStringLiteral(" vouchers)");
}

// The parameters are taken by value because a coroutine's frame can outlive the caller's
// arguments. Nothing is awaited in the body, so layout and rendering run in one go without
// yielding.
QCoro::Task<QByteArray> VoucherExportService::buildPdf(QString companyName, QString fromYmd, Json rows,
                                                       QString title, QString toYmd, QString totalLabel)
{
    std::vector<PdfBlockPtr> body{
        pdf::text(title, veStyle(16, true)),
        pdf::gap(2),
        pdf::text(companyName, veStyle(10, false, kVeGrey)),
        pdf::text(formatPeriodLabel(fromYmd) + QStringLiteral(" to ") + formatPeriodLabel(toYmd),
                  veStyle(9, false, kVeGrey)),
        pdf::text(summary(rows, totalLabel), veStyle(10, true)),
        pdf::text(QStringLiteral("Generated on ") + _generatedOn(), veStyle(9, false, kVeGrey)),
        pdf::gap(12),
    };
    if (rows.empty()) {
        body.push_back(pdf::text(kEmpty, veStyle(10, false, kVeGrey)));
    } else {
        std::vector<PdfTable::Row> cells;
        for (const Json &r : rows) {
            PdfTable::Row row{{veText(r, "voucher_number"), veText(r, "party_names"),
                               formatPeriodLabel(veText(r, "date")), _indianMoney(_amt(r))}};
            // The size before the push is the index of the new row, so the second, fourth and
            // later even rows are shaded.
            if (cells.size() % 2 == 1)
                row.background = QColor(0xF5, 0xF5, 0xF5);
            cells.push_back(std::move(row));
        }
        PdfTable::Style style;
        style.header = veStyle(9, true);
        style.headerFill = QColor(0xEE, 0xEE, 0xEE);
        style.body = veStyle(8.5);
        style.gridWidth = 0.4;
        style.gridColor = QColor(0xBD, 0xBD, 0xBD);
        body.push_back(std::make_shared<PdfTable>(
            std::vector<PdfTable::Column>{{-1, 1.4}, {-1, 3.0}, {-1, 1.2}, {-1, 1.4, PdfAlign::right}},
            QStringList{QStringLiteral("No."), QStringLiteral("Particulars"), QStringLiteral("Date"),
                        QStringLiteral("Amount")},
            std::move(cells), std::move(style)));
    }
    PdfPageTheme theme;
    theme.margins = QMarginsF(28, 28, 28, 28);
    // The footer is a callback because the page count is not known while the body is being put
    // together.
    const PdfDocument document(std::move(theme), std::move(body), [](int page, int count) {
        return pdf::padded(pdf::text(QStringLiteral("Page %1 of %2").arg(page).arg(count),
                                     veStyle(8, false, QColor(0x75, 0x75, 0x75)), PdfAlign::right),
                           0, 6, 0, 0);
    });
    co_return document.render(title).bytes;
}

// Rows 0 to 4 hold the title block, row 5 stays free, row 6 is the header and the vouchers start
// at row 7.
QByteArray VoucherExportService::buildExcel(const QString &companyName, const QString &fromYmd,
                                            const Json &rows, const QString &title, const QString &toYmd,
                                            const QString &totalLabel)
{
    XlsxWorkbook book(QStringLiteral("Sheet1"));
    const XlsxWorkbook::Style grey{false, false, 0, 0x6B7280};
    book.text(0, 0, title, {true, false, 14});
    book.text(1, 0, companyName, grey);
    book.text(2, 0, formatPeriodLabel(fromYmd) + QStringLiteral("  to  ") + formatPeriodLabel(toYmd), grey);
    book.text(3, 0, summary(rows, totalLabel), grey);
    book.text(4, 0, QStringLiteral("Generated on ") + _generatedOn(), grey);
    const XlsxWorkbook::Style heading{true, false, 0, std::nullopt, 0xF3F4F6};
    book.header(6,
                {QStringLiteral("No."), QStringLiteral("Particulars"), QStringLiteral("Date"),
                 QStringLiteral("Amount")},
                heading);
    // The kind must be set before the amounts are written, since the workbook picks a cell's
    // format at the moment of writing.
    book.numbers(3, XlsxNumbers::amount);
    int row = 7;
    for (const Json &r : rows) {
        book.text(row, 0, veText(r, "voucher_number"));
        book.text(row, 1, veText(r, "party_names"));
        const QString date = veText(r, "date");
        // A date that can be read becomes a real date cell, which sorts and filters as one;
        // otherwise the label is written as text.
        book.dateOr(row, 2, date, formatPeriodLabel(date));
        book.amount(row, 3, _amt(r));
        ++row;
    }
    if (rows.empty())
        book.text(7, 0, kEmpty, grey);
    // Minimum widths, which longer contents can exceed. In an empty list the 27-character notice
    // widens the first column from 16 to 29.
    const double widths[] = {16, 42, 14, 18};
    for (int c = 0; c < 4; ++c)
        book.columnWidth(c, widths[c]);
    QByteArray bytes = book.encode();
    if (bytes.isEmpty())
        throw std::logic_error("Excel encode returned null");
    return QByteArray(bytes.constData(), bytes.size());
}

} // namespace zuvo
