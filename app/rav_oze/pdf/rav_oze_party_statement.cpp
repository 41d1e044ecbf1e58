// The statement of outstanding bills addressed to one party, and the covering message.
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/pdf/rav_oze_pdf.h"
#include "rav_oze/pdf/rav_oze_pdf_style.h"
#include "reports/sql_fmt.h"
#include "services/exporters/pdf/pdf_document.h"
#include "services/exporters/pdf/pdf_table.h"
#include "services/exporters/pdf/pdf_text_layout.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zuvo {

using namespace rav_oze_pdf;

namespace {

// Picks the wording of both the statement and the message. A side other than "payables", or none
// at all, reads as bills outstanding to us.
bool psPayables(const AskZuvoDecoded &decoded)
{
    return valueText(decoded.binds.value("_ageing_side", Json())) == QLatin1String("payables");
}

// A figure the statement reads: absent counts as 0; anything but a number is a fault of the rows.
double psFigure(const Json &row, const QString &column)
{
    const Json &v = cell(row, column);
    if (v.is_null())
        return 0;
    if (!v.is_number())
        throw std::invalid_argument("The bill row's \"" + column.toStdString() + "\" is not a number");
    return v.get<double>();
}

// Missing, blank and literal "null" text all show a dash. Text that already holds a hyphen is
// taken as formatted and passes unchanged; the rest goes through SqlFmt::date().
QString psDateCell(const Json &row, const char *column)
{
    const QString text = cellText(row, QLatin1String(column)).trimmed();
    if (text.isEmpty() || text == QLatin1String("null"))
        return QStringLiteral("—");
    if (text.contains(QLatin1Char('-')))
        return text;
    return SqlFmt::date(text);
}

// Advances and credit notes stand in the list as what they are and come off the total.
QString psAmountText(double amount)
{
    // The limit is half a paisa, so a floating-point residue such as -0.001 is not marked as an
    // advance, while -250 is.
    const QString money = RavOzePdf::_money(amount);
    return amount < -0.005 ? money + QStringLiteral(" (advance/CN)") : money;
}

QString psBills(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" bill") : QStringLiteral(" bills"));
}

} // namespace

// The table, the bill count, the total and the covering message all come from one filtered list of
// rows, so they agree with each other. A non-numeric age or amount throws from psFigure() before
// any page is built.
RavOzePdfDoc RavOzePdf::_partyStatement(const ComposedAnswer &answer, const RavOzeCtx &ctx,
                                        const AskZuvoDecoded &decoded, const QString &font, const Json &rows,
                                        const QString &toYmd)
{
    const QString party = bindText(decoded.binds, "party");
    const bool pay = psPayables(decoded);
    const QString asOn = SqlFmt::date(toYmd);

    // These point into rows, which stays alive and unchanged for the whole call; copying or
    // altering rows midway would leave them dangling.
    std::vector<const Json *> billRows;
    // Total rows are left out, or their sums would be added to the total again. A bill row must
    // have the "Bill No." key, though its value may be null.
    for (const Json &row : rows)
        if (!cellText(row, QStringLiteral("Party")).toUpper().startsWith(QLatin1String("TOTAL")) &&
            hasKey(row, QStringLiteral("Bill No.")))
            billRows.push_back(&row);
    std::vector<std::pair<double, const Json *>> byAge;
    for (const Json *row : billRows)
        byAge.emplace_back(psFigure(*row, QStringLiteral("Age Days")), row);
    // Oldest bill first. The sort is stable, so bills of equal age keep the order in which the
    // report gave them.
    std::stable_sort(byAge.begin(), byAge.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });

    // The amount column is found by name in the oldest bill's row: the first key containing
    // "Outstanding" (case matters), or else the row's last key. That one name then serves every
    // bill, and a bill without it counts as 0. With no bills the default name stays and is never
    // read.
    QString amountColumn = QStringLiteral("Outstanding");
    if (!billRows.empty()) {
        const Json &first = *byAge.front().second;
        QString last;
        amountColumn.clear();
        for (auto it = first.begin(); it != first.end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            last = key;
            if (amountColumn.isEmpty() && key.contains(QLatin1String("Outstanding")))
                amountColumn = key;
        }
        if (amountColumn.isEmpty())
            amountColumn = last;
    }

    double total = 0;
    std::vector<PdfTable::Row> tableRows;
    for (size_t i = 0; i < byAge.size(); ++i) {
        const Json &row = *byAge[i].second;
        const double amount = psFigure(row, amountColumn);
        // The unrounded amounts are summed, and rounding happens when the total is printed.
        total += amount;
        // An age of 12 prints "12 days"; one that rounds to 0 or is negative prints "-", as
        // nothing is overdue.
        const qint64 days = roundHalfAway(byAge[i].first);
        PdfTable::Row r;
        // The serial number follows the sorted order, not the order of the incoming rows. A null
        // bill number prints "-".
        r.cells << QString::number(i + 1)
                << (hasKey(row, QStringLiteral("Bill No.")) &&
                            !cell(row, QStringLiteral("Bill No.")).is_null()
                        ? cellText(row, QStringLiteral("Bill No."))
                        : QStringLiteral("-"))
                << psDateCell(row, "Bill Date") << psDateCell(row, "Due Date")
                << (days >= 1 ? QString::number(days) + QStringLiteral(" days") : QStringLiteral("-"))
                << psAmountText(amount);
        // i is zero-based, so the second, fourth and later even-numbered lines are shaded.
        if (i % 2 == 1)
            r.background = kShade;
        tableRows.push_back(std::move(r));
    }
    // Taken here because tableRows is moved into the table further down; the number column's
    // width, the total band and the message all use this count.
    const int count = int(billRows.size());

    PdfPageTheme theme;
    theme.margins = QMarginsF(36, 36, 36, 32);
    std::vector<PdfBlockPtr> body;
    body.push_back(pdf::text(ctx.companyName, style(15, true)));
    body.push_back(pdf::gap(2));
    body.push_back(pdf::text(pay ? QStringLiteral("Statement of Bills Payable")
                                 : QStringLiteral("Statement of Outstanding Bills"),
                             style(11, true, kBand)));
    body.push_back(pdf::gap(14));
    // The party's name takes the flexible left side and the date keeps its natural width on the
    // right, with both resting on the same bottom edge.
    body.push_back(
        pdf::row({PdfRow::flex(pdf::column({pdf::text(QStringLiteral("To,"), style(9, false, kMidGrey)),
                                            pdf::text(party, style(12, true))})),
                  PdfRow::natural(pdf::text(QStringLiteral("As on ") + asOn, style(9, false, kMidGrey),
                                            PdfAlign::right))},
                 8, PdfRow::VAlign::bottom));
    body.push_back(pdf::gap(12));

    PdfTable::Style ts;
    ts.header = style(8.5, true, Qt::white);
    ts.headerFill = kBand;
    // The body font and the cell padding must be set before numberWidth is worked out, because it
    // measures the largest serial number with both.
    ts.body = style(8.5);
    ts.gridWidth = 0.4;
    ts.gridColor = kRule;
    ts.cellPadding = QMarginsF(6, 4, 6, 4);
    // 22 points hold one digit inside the cell's spacing; a longer list widens "#" to its last number,
    // so "10" never breaks over two lines.
    const double numberWidth = std::max(22.0, pdf_text::advance(ts.body.font(), QString::number(count)) +
                                                  ts.cellPadding.left() + ts.cellPadding.right() + 1);
    // The order here must match the header list below and the cells filled for each row. A new
    // column has to be added in all three places. Only the "#" column has a fixed width; the
    // others share the rest by weight, with the bill number getting the most at 2.2.
    std::vector<PdfTable::Column> widths{{numberWidth, 0, PdfAlign::center}, {-1, 2.2, PdfAlign::left},
                                         {-1, 1.3, PdfAlign::center},        {-1, 1.3, PdfAlign::center},
                                         {-1, 1.1, PdfAlign::center},        {-1, 1.7, PdfAlign::right}};
    body.push_back(std::make_shared<PdfTable>(
        std::move(widths), QStringList{"#", "Bill No.", "Bill Date", "Due Date", "Overdue by", "Amount"},
        std::move(tableRows), ts));
    body.push_back(pdf::gap(6));
    PdfBox::Style band;
    band.fill = kTotalBand;
    band.padding = QMarginsF(8, 6, 8, 6);
    // The total goes through psAmountText() like the lines above it, so bills of 1,000 against an
    // advance of 1,500 show -500 with the advance mark.
    body.push_back(pdf::box(
        pdf::row(
            {PdfRow::flex(pdf::text(QStringLiteral("Total ") +
                                        (pay ? QStringLiteral("payable") : QStringLiteral("outstanding")) +
                                        QStringLiteral(" · ") + psBills(count),
                                    style(9, true))),
             PdfRow::natural(pdf::text(psAmountText(total), _amtStyle(font, 11), PdfAlign::right))},
            8, PdfRow::VAlign::bottom),
        band));
    body.push_back(pdf::gap(14));
    // For payables the party is asked to confirm the balance, for receivables to pay. Both name
    // the same date as the heading.
    body.push_back(pdf::text(
        pay ? QStringLiteral("All payments up to ") + asOn +
                  QStringLiteral(" have been considered. Kindly reconcile and confirm the above balance.")
            : QStringLiteral("All receipts up to ") + asOn +
                  QStringLiteral(
                      " have been considered. We request you to kindly arrange payment of the above "
                      "bills at the earliest."),
        style(9)));
    body.push_back(pdf::gap(16));
    body.push_back(pdf::text(QStringLiteral("For ") + ctx.companyName, style(9.5, true)));

    // The page number and page count are ignored, so each page carries the same notice.
    const PdfDocument::Footer footer = [](int, int) {
        PdfBox::Style rule;
        rule.border = kRule;
        rule.borderWidth = 0.5;
        rule.sides = PdfBox::top;
        rule.padding = QMarginsF(0, 4, 0, 0);
        return pdf::padded(
            pdf::box(pdf::text(QStringLiteral("Computer-generated statement from our books of "
                                              "account - no signature required. Please contact us "
                                              "for any discrepancy."),
                               style(7.5, false, kLightGrey)),
                     rule),
            0, 6, 0, 0);
    };
    const PdfRendered rendered = PdfDocument(theme, std::move(body), footer).render(party);
    // The extension is added after _safeName() has cut the text to 70 characters, so a long party
    // name can't push it off.
    return {rendered.bytes,
            _safeName(QStringLiteral("Statement_") + party + QStringLiteral("_as_on_") + asOn) +
                QStringLiteral(".pdf"),
            ravOzeShareMessage(answer, ctx, decoded, count, toYmd, total)};
}

QString ravOzeShareMessage(const ComposedAnswer &answer, const RavOzeCtx &ctx, const AskZuvoDecoded &decoded,
                           int billCount, const QString &asOnYmd, double total)
{
    const QString date = SqlFmt::date(asOnYmd);
    // The audience is worked out again from decoded, so this function can be called without a PDF
    // build. The internal message uses the share text, or the headline when that is blank, and
    // ignores billCount and total.
    if (RavOzePdf::audienceFor(decoded) == RavOzePdfAudience::internal) {
        const QString share = answer.shareText.trimmed();
        return (share.isEmpty() ? answer.headline : share) +
               QStringLiteral("\n(Working paper attached · as on ") + date + QLatin1Char(')');
    }
    // From here on the message is for a party. Its amount is formatted by SqlFmt::money(), whereas
    // the PDF's figures go through moneyFixed(), so the two may show paise differently.
    const QString party = bindText(decoded.binds, "party");
    // Advances outweighing the bills leave the party in credit: the message says so.
    const QString amount =
        SqlFmt::money(total) + (total < -0.005 ? QStringLiteral(" (advance/CN)") : QString());
    const QString counted = psBills(billCount) + QStringLiteral(" totalling ") + amount;
    // The same test that chose the statement's heading, so the letter and its attachment speak of
    // the same side.
    if (psPayables(decoded))
        return QStringLiteral("Dear ") + party +
               QStringLiteral(",\nPlease find attached the statement of bills payable in our books as on ") +
               date + QStringLiteral(" · ") + counted +
               QStringLiteral(".\nKindly reconcile and confirm the balance; we will clear any difference "
                              "promptly.\nRegards,\n") +
               ctx.companyName;
    return QStringLiteral("Dear ") + party +
           QStringLiteral(",\nPlease find attached our statement of outstanding bills as on ") + date +
           QStringLiteral(" · ") + counted +
           QStringLiteral(
               ".\nWe request you to kindly arrange payment at the earliest. Do let us know of any "
               "discrepancy and we will resolve it right away.\nThank you,\n") +
           ctx.companyName;
}

} // namespace zuvo
