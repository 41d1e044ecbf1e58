/*
 * Holds the explanations of the profit-and-loss figures and serves them by id. The first call of
 * metricMetaById() runs build(), which writes the entries as a list and indexes them in a hash;
 * later calls only look up. periodLine() then words the dates to suit the time basis of the entry
 * found.
 */
#include "models/metric_meta.h"

#include <QHash>

namespace zuvo {

namespace {
// The id is written once, inside the entry, and the hash key is taken from it, so key and entry
// cannot drift apart.
QHash<QString, MetricMeta> build()
{
    // Entries are filled by position. The two lists after the summary are both QStringList,
    // counted first and notCounted second, so swapping them would compile and reverse the meaning.
    // A closing {} leaves worthKnowing empty.
    const QList<MetricMeta> entries{
        {QStringLiteral("net_sales"),
         QStringLiteral("Net Sales"),
         QStringLiteral("What you billed customers in this period, before GST."),
         {QStringLiteral("All sales invoices in the period"),
          QStringLiteral("Custom sales voucher types under Sales Accounts")},
         {QStringLiteral("GST charged on those invoices (it sits in Duties & Taxes)"),
          QStringLiteral("Other income posted outside Sales Accounts"),
          QStringLiteral("Cancelled, deleted and optional vouchers")},
         GstBasis::excludes,
         TimeBasis::periodFlow,
         QStringLiteral("Movement on every ledger under the Sales Accounts group."),
         {}},
        {QStringLiteral("net_purchase"),
         QStringLiteral("Net Purchase"),
         QStringLiteral("What suppliers billed you in this period, before GST."),
         {QStringLiteral("All purchase invoices in the period")},
         {QStringLiteral("Input GST on those invoices (it sits in Duties & Taxes)"),
          QStringLiteral("Direct expenses such as freight and labour — those are separate"),
          QStringLiteral("Cancelled, deleted and optional vouchers")},
         GstBasis::excludes,
         TimeBasis::periodFlow,
         QStringLiteral("Movement on every ledger under the Purchase Accounts group."),
         {}},
        {QStringLiteral("gross_profit"),
         QStringLiteral("Gross Profit"),
         QStringLiteral("Trading profit before overheads — sales less the cost of what you sold, after "
                        "adjusting stock."),
         {QStringLiteral("Opening and closing stock movement"),
          QStringLiteral("Direct expenses (freight, wages, power)"), QStringLiteral("Direct income")},
         {QStringLiteral("GST throughout — every component is a before-GST figure"),
          QStringLiteral("Office overheads, interest and tax — those come after gross profit")},
         GstBasis::excludes,
         TimeBasis::periodFlow,
         QStringLiteral("Sales plus direct income plus closing stock, less opening stock, purchases and "
                        "direct expenses."),
         {QStringLiteral(
             "Depends on stock being valued in Tally. If closing stock is not maintained, this reads "
             "as sales less purchases.")}},
        {QStringLiteral("net_profit"),
         QStringLiteral("Net Profit"),
         QStringLiteral("What is left after every expense in the books."),
         {QStringLiteral("All indirect income and expenses"),
          QStringLiteral("Other top-level expense groups")},
         {QStringLiteral("GST throughout"), QStringLiteral("Tax provisions not yet booked in the ledgers")},
         GstBasis::excludes,
         TimeBasis::periodFlow,
         QStringLiteral("Gross profit plus indirect income, less indirect and other expenses."),
         {}},
    };
    // insert() replaces an entry that has the same id, so with a duplicate the later one in the
    // list would win.
    QHash<QString, MetricMeta> table;
    for (const MetricMeta &m : entries)
        table.insert(m.id, m);
    return table;
}
} // namespace

// The dates arrive as ready text and are joined unchecked and unformatted.
QString MetricMeta::periodLine(const QString &fromText, const QString &toText) const
{
    // A balance has no start, so fromText is ignored: "01-Apr-2024" and "30-Jun-2024" give "as on
    // 30-Jun-2024".
    if (timeBasis == TimeBasis::asOn)
        return QStringLiteral("as on ") + toText;
    return fromText + QStringLiteral(" to ") + toText;
}

std::optional<MetricMeta> metricMetaById(const QString &id)
{
    // Built once and never changed afterwards, so lookups need no lock.
    static const QHash<QString, MetricMeta> table = build();
    const auto it = table.constFind(id);
    if (it == table.constEnd())
        return std::nullopt;
    // Returns a copy, so the caller cannot alter the shared table.
    return *it;
}

} // namespace zuvo
