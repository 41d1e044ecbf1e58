// The ledger statement: the figures of the engine's "ledger_summary" and "ledger_statement" printed
// in the frame, over as many pages as the entries need. The PDF neither recomputes nor checks them.
#include "reports/sql_fmt.h"
#include "services/exporters/demo_export_marker.h"
#include "services/exporters/pdf/voucher_ledger_pdf_service.h"

namespace zuvo {

namespace {

// A missing key and a null both give an empty text; a number gives its JSON form, so 17 prints as
// "17". The row must be an object, as value() throws on anything else.
QString lsText(const Json &row, const char *key)
{
    const Json v = row.value(key, Json());
    if (v.is_null())
        return QString();
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    return QString::fromStdString(v.dump());
}

} // namespace

// The opening balance becomes the first body row and the totals go in as separate rows. Opening,
// totals and closing arrive from the summary, so an entry skipped in the loop does not alter them.
PdfBlockPtr VoucherLedgerPdf::_entriesTable(const Json &rows, const QString &fromYmd, double opening,
                                            double totalDr, double totalCr, double closing)
{
    std::vector<PdfTable::Row> body;
    body.push_back({{_shortDate(fromYmd), QStringLiteral("Opening balance"), QString(), QString(), QString(),
                     QString(), _moneyDrCr(opening)}});
    for (const Json &r : rows) {
        const Json debit = r.value("debit", Json()), credit = r.value("credit", Json());
        if (debit.is_null() && credit.is_null())
            continue; // nets to zero on this ledger; the next balance still carries it
        QStringList particulars;
        const QString counter = lsText(r, "particulars");
        if (!counter.isEmpty())
            particulars << counter;
        // With "Sales" as the particulars and a count of 3 the cell reads "Sales +2 more"; a count
        // of 1 adds nothing.
        const double counterCount = _number(r.value("counter_count", Json()));
        if (counterCount > 1)
            particulars << QStringLiteral("+") + QString::number(qint64(counterCount - 1)) +
                               QStringLiteral(" more");
        const double balance = _number(r.value("running_balance", Json()));
        // A null side leaves its cell blank. The letters follow the sign of the running balance:
        // below zero is Dr, zero and above is Cr, the same sense in which a closing above zero is
        // called payable by the company.
        body.push_back(
            {{_shortDate(lsText(r, "date")), particulars.join(QLatin1Char(' ')), lsText(r, "voucher_type"),
              lsText(r, "voucher_no"), debit.is_null() ? QString() : _money(_number(debit)),
              credit.is_null() ? QString() : _money(_number(credit)),
              _money(balance) + (balance < 0 ? QStringLiteral(" Dr") : QStringLiteral(" Cr"))}});
    }
    std::vector<PdfTable::Row> totals{{{QString(), QStringLiteral("Period totals"), QString(), QString(),
                                        _money(totalDr), _money(totalCr), _moneyDrCr(closing)},
                                       true,
                                       kFill}};
    // The seven widths stand in the order of the headings below, and the opening, entry and totals
    // rows fill the same seven cells. A new column has to be added in all of these places, and the
    // index list {4, 5, 6}, counted from 0 for Debit, Credit and Balance, has to move with it.
    std::vector<PdfTable::Column> widths{{52, 0},   {-1, 2.2}, {-1, 1.1}, {-1, 1.0},
                                         {-1, 1.2}, {-1, 1.2}, {-1, 1.5}};
    return _table({QStringLiteral("Date"), QStringLiteral("Particulars"), QStringLiteral("Type"),
                   QStringLiteral("Doc No"), QStringLiteral("Debit"), QStringLiteral("Credit"),
                   QStringLiteral("Balance")},
                  {4, 5, 6}, std::move(body), std::move(widths), std::move(totals));
}

// Builds the blocks in their order down the page and asks the engine for nothing, so the summary
// and the rows must already belong to the same ledger and period.
std::vector<PdfBlockPtr> VoucherLedgerPdf::_statementContent(const VlCompanyIdentity &company,
                                                             const VlPartyIdentity &party,
                                                             const Json &summary, const Json &rows,
                                                             const QString &fromYmd, const QString &toYmd)
{
    const double opening = _number(summary.value("opening", Json()));
    const double totalDr = _number(summary.value("total_dr", Json()));
    const double totalCr = _number(summary.value("total_cr", Json()));
    const double closing = _number(summary.value("closing", Json()));
    // These forms are for the titles and sentences; _entriesTable() gets the raw start date
    // because it formats dates itself with _shortDate().
    const QString from = SqlFmt::date(fromYmd), to = SqlFmt::date(toYmd);

    // Empty fields are left out before joining, so no separator is left dangling: without a GSTIN
    // the line starts at the PAN.
    QStringList identity;
    if (!party.gstin.isEmpty())
        identity << QStringLiteral("GSTIN ") + party.gstin;
    if (!party.pan.isEmpty())
        identity << QStringLiteral("PAN ") + party.pan;
    if (!party.parentGroup.isEmpty())
        identity << party.parentGroup;
    std::vector<PdfBlockPtr> partyLines{
        pdf::text(QStringLiteral("STATEMENT FOR"), _t(6.5, false, kMuted, 0.5)), pdf::gap(3),
        pdf::text(safe(party.displayName), _t(10.5, true))};
    // The pincode is printed only behind an address, never alone.
    if (!party.mailingAddress.isEmpty()) {
        QStringList address{party.mailingAddress};
        if (!party.pincode.isEmpty())
            address << party.pincode;
        partyLines.push_back(pdf::text(safe(address.join(QLatin1Char(' '))), _t(8, false, kSecondary)));
    }
    partyLines.push_back(pdf::gap(3));
    partyLines.push_back(pdf::text(safe(identity.join(QStringLiteral("  -  "))), _t(8, false, kSecondary)));

    QString closingLine =
        QStringLiteral("Closing balance as on ") + to + QStringLiteral(": ") + _moneyDrCr(closing);
    // Whom the balance is owed by is said only when the company is known.
    if (!company.name.isEmpty())
        closingLine += QStringLiteral(" (") +
                       (closing > 0 ? QStringLiteral("payable by") : QStringLiteral("receivable by")) +
                       QLatin1Char(' ') + company.name + QLatin1Char(')');
    return {_letterhead(company),
            _docTitle(QStringLiteral("Ledger Statement"), from + QStringLiteral(" to ") + to),
            _box(pdf::column(std::move(partyLines))),
            pdf::padded(pdf::text(safe(closingLine), _t(9.5, true)), 0, 7, 0, 0),
            _sectionLabel(QStringLiteral("Account entries - ") + from + QStringLiteral(" to ") + to),
            _entriesTable(rows, fromYmd, opening, totalDr, totalCr, closing),
            _closing(company.name,
                     QStringLiteral("Computer-generated ledger statement from books synced till ") + to +
                         QStringLiteral(". Bill-wise pending and ageing ride the payment-reminder statement, "
                                        "not this paper."))};
}

// The ledger name stands between the two dates and all the parameters are QString, so swapped
// arguments would still compile.
QCoro::Task<std::optional<VlPdfDoc>>
VoucherLedgerPdf::ledgerStatementPdf(QString companyGuid, QString fromYmd, QString ledgerName, QString toYmd)
{
    const VlCompanyIdentity company = co_await companyIdentity(companyGuid);
    const VlPartyIdentity party = co_await partyIdentity(companyGuid, ledgerName);
    // The two questions share ledger and period and differ only in the figure asked for, which
    // keeps the summary and the entries on one basis. Note that run() is handed the end date
    // before the start date, the reverse of _c15().
    const AskZuvoDecoded summaryQuestion = _c15(QStringLiteral("ledger_summary"), ledgerName, fromYmd, toYmd);
    const AskZuvoResult summary = co_await m_engine.run(summaryQuestion, companyGuid, toYmd, fromYmd);
    const AskZuvoDecoded statementQuestion =
        _c15(QStringLiteral("ledger_statement"), ledgerName, fromYmd, toYmd);
    const AskZuvoResult statement = co_await m_engine.run(statementQuestion, companyGuid, toYmd, fromYmd);
    // Guards the rows[0] below: without a summary row there is no document. An empty statement
    // does not stop it; the table then shows just the opening balance and the totals.
    if (summary.rows.empty())
        co_return std::nullopt;

    std::vector<PdfBlockPtr> content =
        _statementContent(company, party, summary.rows[0], statement.rows, fromYmd, toYmd);
    // The sample mark enters through the theme, the banner, the footer and, below, the file name.
    // content is moved away here and must not be used afterwards. The footer callback ignores its
    // two numbers.
    const PdfDocument document(DemoExportMarker::pageTheme(kPageMargins),
                               DemoExportMarker::withBanner(std::move(content)),
                               [](int, int) { return DemoExportMarker::footerLine(); });
    VlPdfDoc doc;
    doc.bytes = document.render(QStringLiteral("Ledger Statement")).bytes;
    // Only the middle part goes through _fileSafe(), since it holds the party's name, which is
    // free text; the prefix and the extension are fixed texts put around the result.
    doc.fileName = DemoExportMarker::filePrefix() +
                   _fileSafe(QStringLiteral("Statement_") + party.displayName + QLatin1Char('_') + toYmd) +
                   QStringLiteral(".pdf");
    co_return doc;
}

} // namespace zuvo
