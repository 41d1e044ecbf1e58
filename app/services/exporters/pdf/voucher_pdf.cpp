// The voucher document: a voucher detail as the modal shows it, printed in the ledger documents'
// frame. Only the letterhead is read here; every other text comes formatted in the detail.
#include "models/voucher_detail_models.h"
#include "services/exporters/demo_export_marker.h"
#include "services/exporters/pdf/voucher_ledger_pdf_service.h"

#include <QPainter>
#include <algorithm>

namespace zuvo {

namespace {

// Entries left to right with fixed gaps, wrapping onto further lines when the width runs out.
class VpFlowRow : public PdfBlock
{
public:
    // `spacing` is the gap between entries on one line, `lineSpacing` the gap between lines; the
    // voucher's number box uses 22 and 6.
    VpFlowRow(std::vector<PdfBlockPtr> entries, double spacing, double lineSpacing)
        : m_entries(std::move(entries)), m_spacing(spacing), m_lineSpacing(lineSpacing)
    {
    }
    // Adds up the line heights, putting in a line gap once some height has been counted: two lines
    // of 20 with a gap of 6 give 46, and no entries give 0. It shares lines() with paint(), so the
    // space measured matches what is drawn as long as both get the same width.
    double height(double width) const override
    {
        double total = 0;
        for (const Line &line : lines(width))
            total += (total > 0 ? m_lineSpacing : 0) + line.height;
        return total;
    }
    // Works the layout out again from the rectangle's width, as nothing is stored between calls.
    // Entries sit at the top of their line and keep their own height, not the line's.
    void paint(QPainter &painter, const QRectF &rect) const override
    {
        double y = rect.top();
        for (const Line &line : lines(rect.width())) {
            double x = rect.left();
            for (size_t i = line.first; i < line.last; ++i) {
                const double w = entryWidth(i, rect.width());
                m_entries[i]->paint(painter, QRectF(x, y, w, m_entries[i]->height(w)));
                x += w + m_spacing;
            }
            y += line.height + m_lineSpacing;
        }
    }

private:
    // Entries from `first` up to but not including `last`, as tall as the tallest of them.
    struct Line
    {
        size_t first = 0, last = 0;
        double height = 0;
    };
    // A negative natural width counts as having none, and the entry takes the full line. An entry
    // wider than the line is held to the line's width, and its height is then measured at that
    // width.
    double entryWidth(size_t i, double width) const
    {
        const double natural = m_entries[i]->naturalWidth();
        return natural < 0 ? width : std::min(natural, width);
    }
    std::vector<Line> lines(double width) const
    {
        std::vector<Line> out;
        double x = 0;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            const double w = entryWidth(i, width);
            // `x` already includes the gap after the previous entry. With width 200, gap 22 and
            // entries of 80, 90 and 60, the second ends at 102 + 90 = 192 and fits, while the
            // third would end at 214 + 60 = 274 and opens a new line. The `x > 0` test keeps an
            // entry that starts a line from being pushed down again, which would leave an empty
            // line behind.
            if (out.empty() || (x > 0 && x + w > width)) {
                out.push_back({i, i, 0});
                x = 0;
            }
            Line &line = out.back();
            line.last = i + 1;
            line.height = std::max(line.height, m_entries[i]->height(w));
            x += w + m_spacing;
        }
        return out;
    }

    std::vector<PdfBlockPtr> m_entries;
    double m_spacing, m_lineSpacing;
};

// Decides only the wording of the foot. The title, the number's label and the items heading depend
// on a sales invoice alone, so a purchase invoice is titled by its type label but has the invoice
// foot.
bool isInvoiceLike(VoucherKind kind)
{
    return kind == VoucherKind::salesInvoice || kind == VoucherKind::purchaseInvoice ||
           kind == VoucherKind::debitNote || kind == VoucherKind::creditNote;
}

PdfBlockPtr partyBox(const VoucherParty &party)
{
    using P = VoucherLedgerPdf;
    std::vector<PdfBlockPtr> lines{
        pdf::text(P::safe(party.roleLabel).toUpper(), P::_t(6.5, false, P::kMuted, 0.5)), pdf::gap(3),
        pdf::text(P::safe(party.name), P::_t(10, true))};
    // The address may be a stored JSON list of lines, so it is parsed before it is cleaned: safe()
    // turns typographic quotes into plain ones, which inside the raw JSON could end a string
    // early.
    if (party.address && !party.address->isEmpty())
        lines.push_back(pdf::text(P::safe(P::parseAddress(Json(party.address->toStdString()))),
                                  P::_t(8, false, P::kSecondary)));
    if (!party.identifiers.isEmpty()) {
        QStringList ids;
        for (const VoucherIdField &f : party.identifiers)
            ids << f.label + QLatin1Char(' ') + f.value;
        lines.push_back(
            pdf::padded(pdf::text(P::safe(ids.join(QStringLiteral("  -  "))), P::_t(8, false, P::kSecondary)),
                        0, 3, 0, 0));
    }
    return P::_box(pdf::column(std::move(lines)));
}

// The row number's column is 26 points rather than 18: with the frame's 6 points either side, 18
// leaves room for one digit, and a long voucher's "12" broke over two lines.
PdfBlockPtr itemsTable(const VoucherDetail &detail)
{
    std::vector<PdfTable::Row> rows;
    int n = 0;
    for (const VoucherItem &item : detail.items) {
        QString name = item.name;
        if (item.godown && !item.godown->isEmpty())
            name += QStringLiteral(" (") + *item.godown + QLatin1Char(')');
        // Joining a list leaves no stray blank when one part is missing: "12" and "Nos" print as
        // "12 Nos", a lone unit as "Nos".
        QStringList qty;
        if (item.quantity)
            qty << *item.quantity;
        if (item.unit)
            qty << *item.unit;
        // Missing optional values become empty texts rather than being dropped, so the later cells
        // stay under their headings. The count is raised before use, so numbering starts at 1.
        rows.push_back({{QString::number(++n), name, item.hsnCode.value_or(QString()),
                         qty.join(QLatin1Char(' ')), item.rate.value_or(QString()), item.amount}});
    }
    // Right-aligned columns are counted from 0: Qty, Rate and Amount. Headings, cells and widths
    // must keep the same order and number.
    return VoucherLedgerPdf::_table(
        {QStringLiteral("#"), QStringLiteral("Description"), QStringLiteral("HSN"), QStringLiteral("Qty"),
         QStringLiteral("Rate"), QStringLiteral("Amount")},
        {3, 4, 5}, std::move(rows), {{26, 0}, {-1, 3.0}, {-1, 1.0}, {-1, 1.1}, {-1, 1.0}, {-1, 1.4}});
}

PdfBlockPtr taxTable(const VoucherDetail &detail)
{
    std::vector<PdfTable::Row> lines;
    for (const VoucherTaxLine &t : detail.taxLines) {
        PdfTable::Row row{{t.label, QString(), t.amount}};
        // A line flagged as both total and subtotal is styled as a total, because that flag is
        // tested first.
        if (t.total) {
            row.bold = true;
            row.background = VoucherLedgerPdf::kHighlight;
        } else if (t.subtotal) {
            row.bold = true;
            row.background = VoucherLedgerPdf::kFill;
        }
        lines.push_back(row);
    }
    // The tax lines go in as the table's extra rows and the ordinary rows stay empty; the
    // highlight and fill set above travel with them. The Rate cell is blank because the rate, if
    // there is one, can only be in the label.
    return VoucherLedgerPdf::_table(
        {QStringLiteral("Particulars"), QStringLiteral("Rate"), QStringLiteral("Amount")}, {2}, {},
        {{-1, 3.0}, {-1, 0.8}, {-1, 1.4}}, std::move(lines));
}

PdfBlockPtr ledgerTable(const VoucherDetail &detail)
{
    std::vector<PdfTable::Row> rows;
    for (const VoucherLedgerLine &l : detail.ledgerLines)
        rows.push_back({{l.ledgerName, l.side, l.amount}});
    return VoucherLedgerPdf::_table(
        {QStringLiteral("Ledger"), QStringLiteral("Dr/Cr"), QStringLiteral("Amount")}, {2}, std::move(rows),
        {{-1, 3.0}, {40, 0}, {-1, 1.4}});
}

} // namespace

// Builds the blocks in reading order. Sections without data are left out together with their
// label, so a voucher with no items shows no empty table.
std::vector<PdfBlockPtr> VoucherLedgerPdf::_voucherContent(const VlCompanyIdentity &company,
                                                           const VoucherDetail &detail)
{
    const bool invoice = detail.kind == VoucherKind::salesInvoice;
    std::vector<PdfBlockPtr> content{
        _letterhead(company),
        _docTitle(invoice ? QStringLiteral("Tax Invoice") : detail.typeLabel(),
                  invoice ? QStringLiteral("Original for recipient") : QStringLiteral("Voucher record"))};

    std::vector<PdfBlockPtr> ids{
        _kv(invoice ? QStringLiteral("Invoice No") : QStringLiteral("Number"), detail.number)};
    for (const VoucherIdField &f : detail.identifiers)
        ids.push_back(_kv(f.label, f.value));
    content.push_back(_box(std::make_shared<VpFlowRow>(std::move(ids), 22, 6)));

    if (!detail.parties.isEmpty()) {
        std::vector<PdfRow::Cell> boxes;
        // The parties share one row as flexible cells, 8 apart, so more parties mean narrower
        // boxes.
        for (const VoucherParty &party : detail.parties)
            boxes.push_back(PdfRow::flex(partyBox(party)));
        content.push_back(pdf::padded(pdf::row(std::move(boxes), 8), 0, 8, 0, 0));
    }
    if (!detail.items.isEmpty()) {
        content.push_back(
            _sectionLabel(invoice ? QStringLiteral("Description of goods") : QStringLiteral("Items")));
        content.push_back(itemsTable(detail));
    }
    if (!detail.taxLines.isEmpty()) {
        content.push_back(_sectionLabel(QStringLiteral("Tax & total")));
        content.push_back(taxTable(detail));
    }
    if (!detail.ledgerLines.isEmpty()) {
        content.push_back(_sectionLabel(QStringLiteral("Accounting - how this hit the ledgers")));
        content.push_back(ledgerTable(detail));
        content.push_back(pdf::padded(
            pdf::text(QStringLiteral("Debits equal credits as booked in Tally."), _t(7.5, false, kGreen)), 0,
            3, 0, 0));
    }
    if (detail.narration && !detail.narration->isEmpty()) {
        content.push_back(_sectionLabel(QStringLiteral("Narration")));
        content.push_back(_box(pdf::text(safe(*detail.narration), _t(8.5))));
    }
    // Has to stay directly before the closing: it takes up the free height, which puts the
    // signature and foot at the end of the last page.
    content.push_back(std::make_shared<PdfSpacer>());
    // Both wordings end in a blank because the footnote is appended straight after them.
    const QString foot =
        isInvoiceLike(detail.kind)
            ? QStringLiteral(
                  "Computer-generated document per Rule 46, CGST Rules 2017. Signature not required for "
                  "electronic issue under IT Act, 2000. ")
            : QStringLiteral("Computer-generated voucher record from the synced Tally books. ");
    content.push_back(_closing(company.name, foot + VoucherDetail::kFootnote));
    return content;
}

// The arguments are taken by value so that the coroutine owns them while it waits for the
// company's identity; a reference could outlive the caller's object.
QCoro::Task<VlPdfDoc> VoucherLedgerPdf::voucherPdf(QString companyGuid, QString companyLabel,
                                                   VoucherDetail detail)
{
    Q_UNUSED(companyLabel); // the letterhead names the company
    const VlCompanyIdentity company = co_await companyIdentity(companyGuid);
    const PdfDocument document(DemoExportMarker::pageTheme(kPageMargins),
                               DemoExportMarker::withBanner(_voucherContent(company, detail)));
    VlPdfDoc doc;
    doc.bytes = document.render(detail.typeLabel()).bytes;
    // Only the stem is cleaned and shortened. The prefix and ".pdf" are added afterwards, so a
    // long voucher number cannot cut off the extension.
    doc.fileName = DemoExportMarker::filePrefix() +
                   _fileSafe(detail.typeLabel() + QLatin1Char('_') + detail.number) + QStringLiteral(".pdf");
    co_return doc;
}

} // namespace zuvo
