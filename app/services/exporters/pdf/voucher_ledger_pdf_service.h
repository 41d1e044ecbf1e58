#pragma once
// Printable documents from the local copy of the books: a ledger's statement over a period, and
// the frame the documents share (letterhead and party identity from the local store, the GSTIN
// check, address parsing, title row, boxes, section labels, tables, signature strip, page foot,
// text cleaning for the PDF font and the file name). Callers make one per document and bring the
// books copy up to date first (`LocalBooksCopy::ensureFresh`).

#include "reports/ask_zuvo_builtin_reports.h"
#include "services/exporters/pdf/pdf_document.h"
#include "services/exporters/pdf/pdf_table.h"

#include <QByteArray>
#include <QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace zuvo {

struct VoucherDetail;

struct VlPdfDoc
{
    QByteArray bytes;
    QString fileName; // ends ".pdf"
};

// The company as the letterhead shows it; every text empty when neither the local store nor the
// cloud holds the company.
struct VlCompanyIdentity
{
    QString name;
    QString addressLine;
    QString phone;
    QString email;
    QString pan;
    QString gstin; // a valid GSTIN or empty
    QString state;
};

// The ledger's party as the statement shows it.
struct VlPartyIdentity
{
    QString displayName;
    QString mailingAddress;
    QString pincode;
    QString gstin; // a valid GSTIN or empty
    QString pan;
    QString parentGroup;
};

class VoucherLedgerPdf
{
public:
    // Palette of the frame.
    static inline const QColor kInk = QColor(20, 27, 36);
    static inline const QColor kSecondary = QColor(74, 85, 99);
    static inline const QColor kMuted = QColor(138, 150, 166);
    static inline const QColor kRule = QColor(217, 222, 230);
    static inline const QColor kFill = QColor(244, 246, 248);
    static inline const QColor kHighlight = QColor(236, 254, 255);
    static inline const QColor kGreen = QColor(11, 122, 92);
    // Page margins of both documents: left, top, right, bottom.
    static inline const QMarginsF kPageMargins = QMarginsF(34, 30, 34, 24);

    // The company's row as the cloud holds it (the columns of the local companies table), or null
    // when the cloud has none.
    using CloudCompanyRow = std::function<QCoro::Task<Json>(QString companyGuid)>;

    // Reads the books and the company's row through `books`, which outlives it; a company the local
    // store lacks is looked up with `cloudCompany`, when given.
    explicit VoucherLedgerPdf(ReportBooks &books, CloudCompanyRow cloudCompany = {});
    // The row of the company's cloud schema ("companies"), read through the backend's read-only query.
    static CloudCompanyRow backendCompanyRow();

    // The statement of ledger `ledgerName` from `fromYmd` to `toYmd`; none when the books copy
    // holds no such ledger. Query failures (a missing table) fail the task.
    QCoro::Task<std::optional<VlPdfDoc>> ledgerStatementPdf(QString companyGuid, QString fromYmd,
                                                            QString ledgerName, QString toYmd);

    // One voucher as a tax invoice (a sales invoice) or a voucher record (any other kind); long
    // vouchers flow onto further pages, the signature strip and foot at the end of the last.
    QCoro::Task<VlPdfDoc> voucherPdf(QString companyGuid, QString companyLabel, VoucherDetail detail);
    static std::vector<PdfBlockPtr> _voucherContent(const VlCompanyIdentity &company,
                                                    const VoucherDetail &detail);

    QCoro::Task<VlCompanyIdentity> companyIdentity(QString companyGuid);
    // A companies row (local or cloud) as the letterhead shows it.
    static VlCompanyIdentity identityOf(const Json &row);
    QCoro::Task<VlPartyIdentity> partyIdentity(QString companyGuid, QString ledgerName);

    // The cleaned GSTIN, or "" when the value is no GSTIN.
    static QString validGstin(const Json &value);
    // A stored JSON list of lines as one line joined with ", "; other texts as they are.
    static QString parseAddress(const Json &value);
    // Characters the PDF font may lack replaced by plain ones (the rupee sign, dashes, quotes).
    static QString safe(const QString &text);
    // The engine's question for one ledger-lens key.
    static AskZuvoDecoded _c15(const QString &key, const QString &ledgerName, const QString &fromYmd,
                               const QString &toYmd);
    // A file-name stem: no path or reserved characters, runs of white space as "_", at most 70.
    static QString _fileSafe(const QString &text);

    // Frame builders.
    static PdfTextStyle _t(double size, bool bold = false, QColor color = kInk, double letterSpacing = 0);
    static PdfBlockPtr _letterhead(const VlCompanyIdentity &company);
    static PdfBlockPtr _docTitle(const QString &title, const QString &subtitle);
    static PdfBlockPtr _box(PdfBlockPtr content);
    static PdfBlockPtr _sectionLabel(const QString &text);
    // Cells are cleaned; `emphasised` rows (PdfTable::Row::bold) are bold.
    static PdfBlockPtr _table(QStringList headers, QSet<int> rightAligned, std::vector<PdfTable::Row> rows,
                              std::vector<PdfTable::Column> widths,
                              std::vector<PdfTable::Row> extraRows = {});
    static PdfBlockPtr _signatureStrip(const QString &companyName);
    static PdfBlockPtr _signBlock(const QString &text);
    static PdfBlockPtr _pageFoot(const QString &text);
    // The signature over the foot, as one piece: a page break never parts them.
    static PdfBlockPtr _closing(const QString &companyName, const QString &footText);
    static PdfBlockPtr _kv(const QString &label, const QString &value);

    // Formatters.
    static QString _money(double amount);     // Rs 1,23,456.50
    static QString _moneyDrCr(double amount); // "Dr" below zero, else "Cr"
    static QString _shortDate(const QString &ymd);
    // A report cell as a number: numbers as they are, texts parsed, anything else 0.
    static double _number(const Json &value);

    // The statement's content, for a summary row and the statement's rows.
    static std::vector<PdfBlockPtr> _statementContent(const VlCompanyIdentity &company,
                                                      const VlPartyIdentity &party, const Json &summary,
                                                      const Json &rows, const QString &fromYmd,
                                                      const QString &toYmd);
    static PdfBlockPtr _entriesTable(const Json &rows, const QString &fromYmd, double opening, double totalDr,
                                     double totalCr, double closing);

private:
    ReportBooks &m_db;
    AskZuvoBuiltinReports m_engine;
    CloudCompanyRow m_cloudCompany;
};

} // namespace zuvo
