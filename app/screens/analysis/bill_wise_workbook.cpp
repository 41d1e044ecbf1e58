/*
 * Lays out one sheet from a View at fixed positions: a title block in rows 0 to 4, column titles
 * in row 6 and data from row 7, each branch choosing its own columns, number formats and widths.
 * Amounts are written as magnitudes, so the side text beside them is what carries the sign.
 * _buildExcelBytes reads every row through BillWiseRows, and the file name is built separately
 * from the same View by replacing characters outside a small ASCII set.
 */
#include "screens/analysis/bill_wise_workbook.h"

#include "screens/analysis/bill_wise_rows.h"
#include "services/exporters/xlsx_workbook.h"

#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace zuvo::bill_wise_workbook {

namespace {

// Writes the titles in row 6, directly above the first data row (7) that _buildExcelBytes starts
// from; moving one means moving the other.
void header(XlsxWorkbook &book, const QStringList &titles)
{
    XlsxCellStyle style;
    style.bold = true;
    style.color = 0xFFFFFF;
    style.fill = 0x1A6FD8;
    book.header(6, titles, style);
}

void widths(XlsxWorkbook &book, const std::vector<double> &w)
{
    // A negative width leaves that column untouched, so a caller can skip a column without
    // shifting the ones after it.
    for (size_t c = 0; c < w.size(); ++c)
        if (w[c] >= 0)
            book.columnWidth(int(c), w[c]);
}

} // namespace

QString viewName(bool billWise)
{
    return billWise ? QStringLiteral("Bill Wise") : QStringLiteral("Ledger Wise");
}

QByteArray _buildExcelBytes(const View &view)
{
    XlsxWorkbook book(viewName(view.billWise));
    XlsxCellStyle bold;
    bold.bold = true;
    const QString suffix = BillWiseRows::_balanceSuffix(view.receivables);
    book.text(0, 0, view.companyName, bold);
    book.text(1, 0, BillWiseRows::title(view.receivables), bold);
    book.text(2, 0, QStringLiteral("View: Outstanding / ") + viewName(view.billWise));
    book.text(3, 0,
              QStringLiteral("Period: ") + BillWiseRows::_formatExcelDate(Json(view.fromYmd.toStdString())) +
                  QStringLiteral(" to ") + BillWiseRows::_formatExcelDate(Json(view.toYmd.toStdString())));
    book.text(4, 0, QStringLiteral("Total Outstanding"));
    book.numbers(1, XlsxNumbers::amount);
    book.amount(4, 1, std::abs(view.displayTotal), bold);
    // A total, a party in advance and an overpaid bill below zero stand on the other side.
    const auto side = [&](double amount) {
        // The cut at -0.005 keeps rounding noise on the view's own side. With receivables, -250 is
        // written as 250 with "Cr", while -0.004 still gets "Dr".
        return amount < -0.005 ? BillWiseRows::_balanceSuffix(!view.receivables) : suffix;
    };
    book.text(4, 2, side(view.displayTotal), bold);
    const auto num = [](const Json &row, const char *key) {
        return BillWiseRows::_asDouble(BillWiseRows::member(row, key));
    };
    // Captures side and num by reference, so it works only within this call.
    const auto sideOf = [&](const Json &row) { return side(num(row, "outstanding")); };
    int r = 7;
    if (!view.billWise) {
        header(book, {"Party", "Group", "Txns", "Outstanding", "Dr/Cr"});
        book.numbers(2, XlsxNumbers::count);
        book.numbers(3, XlsxNumbers::amount);
        for (const Json &row : view.rows) {
            book.text(r, 0, BillWiseRows::text(row, "ledger_name"));
            book.text(r, 1, BillWiseRows::text(row, "group_name"));
            book.number(r, 2, num(row, "transaction_count"));
            book.amount(r, 3, std::abs(num(row, "outstanding")));
            book.text(r, 4, sideOf(row));
            ++r;
        }
        widths(book, {38, 26, 12, 18, 10});
    } else {
        header(book, {"Party", "Group", "Bill No.", "Bill Date", "Bill Amount", "Paid", "Payments",
                      "Outstanding", "Dr/Cr"});
        for (int c : {4, 5, 7})
            book.numbers(c, XlsxNumbers::amount);
        book.numbers(6, XlsxNumbers::count);
        for (const Json &row : view.rows) {
            book.text(r, 0, BillWiseRows::text(row, "ledger_name"));
            book.text(r, 1, BillWiseRows::text(row, "group_name"));
            book.text(r, 2, BillWiseRows::referenceOf(row));
            // A date only where the screen's own rule reads one: eight characters.
            const QString billDate = BillWiseRows::text(row, "bill_date");
            // "20240401" goes in as the date with "01-04-2024" as its text form. For a value of
            // another length both arguments are empty.
            book.dateOr(r, 3, billDate.size() == 8 ? billDate : QString(),
                        BillWiseRows::_formatExcelDate(BillWiseRows::member(row, "bill_date")));
            book.amount(r, 4, std::abs(num(row, "total_bill_amount")));
            book.amount(r, 5, std::abs(num(row, "total_payment_amount")));
            book.number(r, 6, num(row, "payment_count"));
            book.amount(r, 7, std::abs(num(row, "outstanding")));
            book.text(r, 8, sideOf(row));
            ++r;
        }
        widths(book, {34, 24, 28, 14, 16, 16, 12, 16, 10});
    }
    QByteArray bytes = book.encode();
    // An empty result becomes an exception here, so a caller never receives zero bytes as if they
    // were a workbook.
    if (bytes.isEmpty())
        throw std::runtime_error("Excel encode returned null");
    return bytes;
}

QString _safeFilePart(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The ASCII test comes first because isLetterOrNumber also accepts letters of other
        // scripts, which become "_" here.
        const bool kept = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char(' ') ||
                          c == QLatin1Char('_') || c == QLatin1Char('-');
        out += kept ? c : QLatin1Char('_');
    }
    // Only spaces are left as white space by now, since the loop has already turned tabs and line
    // breaks into "_". Underscores are not merged: "A  B" gives "A_B", but "A & B" gives "A___B".
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return out.replace(blanks, QStringLiteral("_"));
}

QString _safeExcelFilename(const View &view)
{
    const QString company = view.companyName.isEmpty() ? QStringLiteral("company") : view.companyName;
    return _safeFilePart(company) + QLatin1Char('_') +
           (view.receivables ? QStringLiteral("receivables") : QStringLiteral("payables")) +
           QStringLiteral("_outstanding_") +
           (view.billWise ? QStringLiteral("bill_wise") : QStringLiteral("ledger_wise")) +
           QStringLiteral(".xlsx");
}

} // namespace zuvo::bill_wise_workbook
