/*
 * Turns the loaded statement into an XML text or a one-sheet workbook and hands it to the
 * clipboard, the share sheet or a save dialog. The public actions build the document first, then
 * pass the finished bytes to the private share and save coroutines, which fetch the ports and
 * report success; a failure on the way is caught in the action and shown as a snack bar.
 * LedgerExportDoc holds its statement by bare pointer, so the statement must be present and alive
 * while a document is built; afterwards just the doc's own strings are used.
 */
#include "screens/analysis/ledger_exports.h"

#include "screens/analysis/export_files.h"
#include "screens/analysis/indented_xml_writer.h"
#include "services/exporters/xlsx_workbook.h"
#include "utils/fixed_point.h"
#include "utils/period_label.h"
#include "utils/ports_override.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <stdexcept>
#include <utility>

namespace zuvo::ledger_exports {

namespace {

const QString kXmlMime = QStringLiteral("application/xml");
const QString kXlsxMime = export_files::kXlsxMime;

// Gives the XML its money values as text with two decimals, so 1500 is written as 1500.00.
QString number(double value)
{
    return fixed_point::toFixed(value, 2);
}

QString trimmedMember(const Json &row, const char *key)
{
    return LedgerStatement::text(row, key).trimmed();
}

bool hasValue(const Json &row, const char *key)
{
    // A missing key and a JSON null both count as no value, while an empty or blank string counts
    // as one. The workbook's choice between particulars and narration rests on that difference.
    const auto it = row.find(key);
    return it != row.end() && !it->is_null();
}

void snack(const QString &text, std::chrono::milliseconds duration = std::chrono::seconds(4))
{
    MessageHelper::replaceWith(SnackBarQueue::Plain, text, duration);
}

// The arguments are taken by value because the coroutine can outlive the caller's temporaries
// while the share is pending.
QCoro::Task<> share(QByteArray bytes, QString fileName, QString mime, QString subject)
{
    // A local copy keeps the port callable across the suspension, even if another set is installed
    // meanwhile. An exception from the share passes to the awaiting action, so the snack below
    // appears only after success.
    const Ports ports = PortsOverride<Ports>::current(&defaultPorts);
    co_await export_files::share(ports.shareFiles, bytes, fileName, mime, subject);
    // Where the share sheet is a folder opened on the desktop, nothing else says the file went.
    snack(QStringLiteral("Shared ") + fileName);
}

QCoro::Task<> save(QByteArray bytes, QString title, QString fileName, QString extension)
{
    const Ports ports = PortsOverride<Ports>::current(&defaultPorts);
    const std::optional<QString> path =
        co_await export_files::save(ports.saveFile, bytes, title, fileName, extension);
    // A cancelled dialog gives no path and ends quietly, with neither a success nor an error
    // message.
    if (path)
        snack(QStringLiteral("Saved to ") + *path);
}

} // namespace

Ports defaultPorts()
{
    return Ports{
        export_files::hostSaveFile(),
        export_files::hostShareFiles(),
        [](QString text) {
            if (QClipboard *clipboard = QGuiApplication::clipboard())
                clipboard->setText(text);
        },
    };
}

void setPortsForTest(std::optional<Ports> ports)
{
    PortsOverride<Ports>::install(std::move(ports));
}

QString _buildXml(const LedgerExportDoc &doc)
{
    const LedgerStatement &s = *doc.statement;
    IndentedXmlWriter xml;
    // A size estimate: 400 for the summary and 420 for each voucher, so 100 vouchers ask for
    // 42,400 up front.
    xml.reserve(qsizetype(400 + s.rows().size() * 420));
    xml.open(QLatin1StringView("LEDGER"));
    xml.element(QLatin1StringView("COMPANY"), doc.companyName);
    xml.element(QLatin1StringView("LEDGERNAME"), doc.ledgerName);
    xml.element(QLatin1StringView("FROMDATE"), doc.fromDate);
    xml.element(QLatin1StringView("TODATE"), doc.toDate);
    // Balances keep their sign, a debit balance being negative, whereas the debit and credit
    // totals go into elements of their own.
    xml.element(QLatin1StringView("OPENINGBALANCE"), number(s.opening()));
    xml.element(QLatin1StringView("CLOSINGBALANCE"), number(s.closing()));
    xml.element(QLatin1StringView("TOTALDEBIT"), number(s.total("debit")));
    xml.element(QLatin1StringView("TOTALCREDIT"), number(s.total("credit")));
    xml.element(QLatin1StringView("TXNCOUNT"), QString::number(s.rows().size()));
    // TRANSACTIONS is written even for a period without vouchers, so a reader finds the element
    // either way.
    if (s.rows().empty()) {
        xml.empty(QLatin1StringView("TRANSACTIONS"));
    } else {
        xml.open(QLatin1StringView("TRANSACTIONS"));
        for (const Json &row : s.rows()) {
            xml.open(QLatin1StringView("VOUCHER"));
            xml.element(QLatin1StringView("DATE"), LedgerStatement::text(row, "date"));
            xml.element(QLatin1StringView("VOUCHERTYPE"), LedgerStatement::text(row, "voucher_type"));
            xml.element(QLatin1StringView("VOUCHERNUMBER"), LedgerStatement::text(row, "voucher_number"));
            // Particulars and narration each get an element here, even when blank; the workbook
            // has one column for the two and must choose.
            xml.element(QLatin1StringView("PARTICULARS"), trimmedMember(row, "particulars"));
            xml.element(QLatin1StringView("NARRATION"), trimmedMember(row, "narration"));
            xml.element(QLatin1StringView("DEBIT"), number(LedgerStatement::amount(row, "debit")));
            xml.element(QLatin1StringView("CREDIT"), number(LedgerStatement::amount(row, "credit")));
            xml.element(QLatin1StringView("BALANCE"), number(LedgerStatement::balanceOf(row)));
            // The one element left out when it has no value; the others in a VOUCHER are written
            // regardless.
            const QString guid = LedgerStatement::text(row, "voucher_guid");
            if (!guid.isEmpty())
                xml.element(QLatin1StringView("VOUCHERGUID"), guid);
            xml.close();
        }
        // Each open() in this branch needs its own close(): the one in the loop ends a VOUCHER,
        // this one TRANSACTIONS. LEDGER has none here and is left to finish().
        xml.close();
    }
    return xml.finish();
}

// Rows and columns count from 0: company, ledger and period in rows 0 to 2, the balances in 3 and
// 4, row 5 blank, the headers in 6 and the vouchers from 7. Three vouchers fill rows 7 to 9 and
// the total lands in row 10.
QByteArray _buildExcelBytes(const LedgerExportDoc &doc)
{
    const LedgerStatement &s = *doc.statement;
    XlsxWorkbook book(QStringLiteral("Ledger"));
    XlsxCellStyle title;
    title.bold = true;
    title.size = 13;
    XlsxCellStyle subtitle;
    subtitle.bold = true;
    subtitle.size = 11;
    XlsxCellStyle header;
    header.bold = true;
    header.color = 0xFFFFFF;
    header.fill = 0x1A6FD8;
    XlsxCellStyle total;
    total.bold = true;
    total.fill = 0xF3F4F6;

    book.text(0, 0, doc.companyName, title);
    book.text(1, 0, doc.ledgerName, subtitle);
    book.text(2, 0,
              QStringLiteral("Period: ") + formatPeriodLabel(doc.fromDate) + QStringLiteral(" to ") +
                  formatPeriodLabel(doc.toDate));
    // Balances carry Tally's sign, shown as the statement shows it: a debit below zero.
    book.numbers(1, XlsxNumbers::balance);
    // These column numbers follow the header list below: 4 is Debit, 5 Credit and 6 Balance.
    // Column 1 was given the balance format for rows 3 and 4, although under the headers it holds
    // the particulars as text.
    book.numbers(4, XlsxNumbers::amount);
    book.numbers(5, XlsxNumbers::amount);
    book.numbers(6, XlsxNumbers::balance);
    book.text(3, 0, QStringLiteral("Opening balance"));
    book.amount(3, 1, s.opening());
    book.text(4, 0, QStringLiteral("Closing balance"));
    book.amount(4, 1, s.closing());
    const QStringList headers{QStringLiteral("Date"),     QStringLiteral("Particulars"),
                              QStringLiteral("Vch Type"), QStringLiteral("Vch No."),
                              QStringLiteral("Debit"),    QStringLiteral("Credit"),
                              QStringLiteral("Balance")};
    book.header(6, headers, header);
    int r = 7;
    for (const Json &row : s.rows()) {
        const QString date = LedgerStatement::text(row, "date");
        book.dateOr(r, 0, date, formatPeriodLabel(date));
        // The particulars whenever the row has them, even blank; the narration only when it has none.
        const QString particulars = hasValue(row, "particulars") ? trimmedMember(row, "particulars")
                                    : hasValue(row, "narration") ? trimmedMember(row, "narration")
                                                                 : QString();
        // Particulars of two spaces therefore give an empty cell even beside a narration "Rent";
        // with null particulars the cell reads "Rent".
        book.text(r, 1, particulars);
        book.text(r, 2, LedgerStatement::text(row, "voucher_type"));
        book.text(r, 3, LedgerStatement::text(row, "voucher_number"));
        book.amount(r, 4, LedgerStatement::amount(row, "debit"));
        book.amount(r, 5, LedgerStatement::amount(row, "credit"));
        book.amount(r, 6, LedgerStatement::balanceOf(row));
        ++r;
    }
    // The loop leaves r one past the last voucher. Without vouchers it is still 7, so "Total (0
    // txns)" sits directly under the headers.
    book.text(r, 0, QStringLiteral("Total (") + QString::number(s.rows().size()) + QStringLiteral(" txns)"),
              total);
    // The totals are the statement's own figures written as plain amounts, the same ones the XML
    // carries, not sums worked out from the cells.
    book.amount(r, 4, s.total("debit"), total);
    book.amount(r, 5, s.total("credit"), total);
    book.amount(r, 6, s.closing(), total);
    // One width for each of the seven headers, in their order; a new column needs a header, a
    // width and a higher loop bound.
    const double widths[] = {12, 32, 18, 16, 14, 14, 16};
    for (int c = 0; c < 7; ++c)
        book.columnWidth(c, widths[c]);
    QByteArray bytes = book.encode();
    // Empty bytes become an exception, so the calling action shows an error instead of sharing or
    // saving an empty file.
    if (bytes.isEmpty())
        throw std::runtime_error("Excel encode returned null");
    return bytes;
}

QString _safeFilename(const LedgerExportDoc &doc, const QString &extension)
{
    // Readable and safe on every file system: letters and digits of any script stay, "&" reads
    // "and", and each run of anything else becomes one "_" ("Bhat & Sons" gave "Bhat___Sons").
    QString name;
    // Remembers that something was dropped since the last kept character. The "_" is added only
    // when another kept character follows and the name has begun, so neither end gets one: " (A &
    // B) Ltd." becomes "A_and_B_Ltd".
    bool gap = false;
    QString ledger = doc.ledgerName;
    // The spaces around "and" matter: "A&B" becomes "A_and_B", where a bare replacement would give
    // "AandB".
    ledger.replace(u'&', QStringLiteral(" and "));
    for (const QChar c : std::as_const(ledger)) {
        // Combining marks must stay, since scripts such as Devanagari write vowel signs with them
        // and words would otherwise be split by "_".
        if (c.isLetterOrNumber() || c.isMark() || c == u'-') {
            if (gap && !name.isEmpty())
                name += u'_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    // Reached when no character was kept, as for an empty name or "***".
    if (name.isEmpty())
        name = QStringLiteral("Ledger");
    // Only the ledger part is cut, so the period and the extension survive a long name. With
    // yyyymmdd dates an xlsx name has at most 103 characters.
    return name.left(80) + QLatin1Char('_') + doc.fromDate + QLatin1Char('_') + doc.toDate +
           QLatin1Char('.') + extension;
}

QString shareSubject(const LedgerExportDoc &doc)
{
    return doc.ledgerName + QStringLiteral(" — Ledger (") + formatPeriodLabel(doc.fromDate) +
           QStringLiteral(" to ") + formatPeriodLabel(doc.toDate) + QLatin1Char(')');
}

QCoro::Task<> copyXml(LedgerExportDoc doc)
{
    try {
        const QString xml = _buildXml(doc);
        PortsOverride<Ports>::current(&defaultPorts).copyText(xml);
        snack(QStringLiteral("XML copied to clipboard"));
    } catch (...) {
        snack(UserMessages::friendly(std::current_exception(), QStringLiteral("copy this")));
    }
    // Nothing is awaited above, so this statement is what makes the function a coroutine able to
    // return a Task.
    co_return;
}

QCoro::Task<> shareXml(LedgerExportDoc doc)
{
    std::exception_ptr error;
    try {
        const QByteArray bytes = _buildXml(doc).toUtf8();
        // The bytes are complete before share() can suspend, so the statement may change while the
        // share sheet is open without affecting the file.
        co_await share(bytes, _safeFilename(doc, QStringLiteral("xml")), kXmlMime, shareSubject(doc));
    } catch (...) {
        // The exception is only stored here and reported after the handler. The try block spans
        // building, naming and the awaited share, so a failure in any of them ends in the same
        // message.
        error = std::current_exception();
    }
    if (error)
        snack(UserMessages::friendly(error, QStringLiteral("share this")));
}

QCoro::Task<> saveXml(LedgerExportDoc doc)
{
    std::exception_ptr error;
    try {
        const QByteArray bytes = _buildXml(doc).toUtf8();
        // The dialog title shows the ledger's name as it is; the suggested file name goes through
        // _safeFilename, as characters such as "/" cannot stand in one.
        co_await save(bytes, QStringLiteral("Save ") + doc.ledgerName + QStringLiteral(" as XML"),
                      _safeFilename(doc, QStringLiteral("xml")), QStringLiteral("xml"));
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        snack(UserMessages::friendly(error, QStringLiteral("save this")));
}

QCoro::Task<> shareExcel(LedgerExportDoc doc)
{
    std::exception_ptr error;
    try {
        // The empty-encode exception from _buildExcelBytes is raised inside this try and so
        // reaches the user as a snack bar.
        const QByteArray bytes = _buildExcelBytes(doc);
        co_await share(bytes, _safeFilename(doc, QStringLiteral("xlsx")), kXlsxMime, shareSubject(doc));
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        snack(UserMessages::friendly(error, QStringLiteral("share this")));
}

QCoro::Task<> saveExcel(LedgerExportDoc doc)
{
    std::exception_ptr error;
    try {
        const QByteArray bytes = _buildExcelBytes(doc);
        // The extension is given twice, as part of the suggested name and on its own for the
        // dialog, and the two must agree.
        co_await save(bytes, QStringLiteral("Save ") + doc.ledgerName + QStringLiteral(" as Excel"),
                      _safeFilename(doc, QStringLiteral("xlsx")), QStringLiteral("xlsx"));
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        snack(UserMessages::friendly(error, QStringLiteral("save this")));
}

} // namespace zuvo::ledger_exports
