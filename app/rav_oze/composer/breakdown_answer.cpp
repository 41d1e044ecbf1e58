/*
 * Turns rows of labelled amounts into one answer that shows how an invoice splits into goods
 * value, GST and total. _breakdown picks the label and value columns, read() sorts the rows into
 * Components by words in their labels, and the headline, KPIs and GST percentage are then built
 * from the parts that were found. The share text is made last because it takes the finished
 * headline.
 */
#include "rav_oze/composer/breakdown_answer.h"

#include "rav_oze/composer/compose_helpers.h"
#include "reports/sql_fmt.h"

#include <optional>

namespace zuvo {

namespace breakdown_impl {

struct Components
{
    // Empty means no row supplied the part, which differs from a part whose value is 0: a test
    // such as if (c.goods) passes for a zero amount.
    std::optional<double> invoice, goods, gstHeads, gstTotal;
    double sum = 0;

    // A stated GST total wins over the heads added up: CGST 90, SGST 90 and Total GST 180 give
    // 180, not 360.
    std::optional<double> gst() const { return gstTotal ? gstTotal : gstHeads; }
};

// A GST line never stands for the invoice; a "Total GST" line is the GST itself, so the heads it
// sums are not counted a second time.
Components read(const Json &rows, const QString &labelColumn, const QString &valueColumn)
{
    Components c;
    for (const Json &row : rows) {
        const QString label = cellText(row, labelColumn).toLower();
        const double value = magnitude(row, valueColumn);
        c.sum += value;
        const bool gst = label.contains(QLatin1String("gst"));
        const bool total = label.contains(QLatin1String("total"));
        // Assigned, not added: if several rows match, the last one stands.
        if (!gst && (total || label.contains(QLatin1String("invoice"))))
            c.invoice = value;
        if (label.contains(QLatin1String("taxable")))
            c.goods = value;
        if (gst && total)
            c.gstTotal = value;
        else if (gst)
            c.gstHeads = c.gstHeads.value_or(0) + value;
    }
    return c;
}

} // namespace breakdown_impl

ComposedAnswer _breakdown(const AskZuvoResult &result, const ComposeContext &ctx, const QStringList &cols,
                          QStringList notes)
{
    using namespace breakdown_impl;
    // value() gives an empty string instead of failing when cols is empty, here and for the
    // last-column choice below.
    const QString labelColumn =
        cols.contains(QStringLiteral("Component")) ? QStringLiteral("Component") : cols.value(0);
    const QStringList &values = result.ui.valueColumns;
    const QString valueColumn =
        !values.isEmpty() && cols.contains(values.front()) ? values.front() : cols.value(cols.size() - 1);
    const Components c = read(result.rows, labelColumn, valueColumn);
    const std::optional<double> gst = c.gst();
    // Without an invoice row the figure is the sum of the rows: taxable 1000, CGST 90 and SGST 90
    // give 1180.
    const double figure = c.invoice.value_or(c.sum);

    ComposedAnswer a;
    a.kind = QStringLiteral("breakdown");
    a.caption = QStringLiteral("Invoice total · ") + QString::number(result.rows.size()) +
                QStringLiteral(" components");
    a.hero = SqlFmt::moneyAbbr(figure);
    a.heroValue = figure;
    a.method = QStringLiteral(
        "Each invoice is split into its parts · goods/services value, GST and other charges · and "
        "the parts are summed so they add back to the invoice total.");
    // The full sentence needs all three parts, so no empty optional is dereferenced.
    if (c.goods && gst && c.invoice)
        a.headline = QStringLiteral("Your invoices total ") + SqlFmt::moneyAbbr(*c.invoice) +
                     QStringLiteral(" · ") + SqlFmt::moneyAbbr(*c.goods) +
                     QStringLiteral(" of goods/services value plus ") + SqlFmt::moneyAbbr(*gst) +
                     QStringLiteral(" of GST.");
    else
        a.headline =
            QStringLiteral("The components below add up to the invoice total · each row is one slice of it.");
    if (c.goods)
        a.kpis.push_back({QStringLiteral("Goods value"), SqlFmt::money(*c.goods), {}});
    if (gst)
        a.kpis.push_back({QStringLiteral("GST"), SqlFmt::money(*gst), {}});
    if (c.invoice)
        a.kpis.push_back({QStringLiteral("Invoice total"), SqlFmt::money(*c.invoice), {}});
    // Goods at or near zero would give an infinite or absurd ratio, so the line is left out. GST
    // of 180 on goods of 1000 gives 18.
    if (c.goods && gst && *c.goods > 0.01)
        a.meaning << QStringLiteral("GST works out to ") + SqlFmt::pct(*gst / *c.goods * 100) +
                         QStringLiteral(" of the goods value.");
    a.notes = std::move(notes);
    a.actions = {ComposedAction::shareAction(QStringLiteral("Share this breakdown on WhatsApp"))};
    a.shareText = _shareText(ctx, a.headline, labelColumn, result.rows, valueColumn);
    return a;
}

} // namespace zuvo
