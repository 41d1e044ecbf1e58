/*
 * Walks the nested lists of a record and turns its user-defined fields into flat rows that carry a
 * table name and a line number. The table and line are passed down the recursion and change only
 * where a voucher's line list is entered, so a value takes those of the nearest such list around
 * it. Repeats are removed at the end, over the whole record.
 */
#include "services/tally/parser/tally_udf_collector.h"

#include "services/tally/parser/tally_xml_values.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace zuvo {

namespace {

// Must stay equal to the marker text in the rules below, or skipped lists would be walked with it
// as their table name.
const QString kSkip = QStringLiteral("__skip__");

// Matches by the start of the name, so the ".LIST" ending and longer variants of a name are
// covered. No result means the list is not a line of its own.
std::optional<QString> voucherSubTable(const QString &name)
{
    static const std::pair<const char *, const char *> rules[] = {
        {"INVENTORYALLOCATIONS", "__skip__"},
        {"ALLINVENTORYENTRIES", "voucher_inventory_entries"},
        {"INVENTORYENTRIES", "voucher_inventory_entries"},
        {"ALLLEDGERENTRIES", "voucher_ledger_entries"},
        {"LEDGERENTRIES", "voucher_ledger_entries"},
        {"ACCOUNTINGALLOCATIONS", "voucher_ledger_entries"},
        {"BATCHALLOCATIONS", "voucher_batch_allocations"},
        {"BILLALLOCATIONS", "voucher_bill_allocations"},
    };
    for (const auto &[prefix, table] : rules)
        if (name.startsWith(QLatin1String(prefix)))
            return QString::fromLatin1(table);
    return std::nullopt;
}

} // namespace

std::vector<UdfValue> TallyUdfCollector::collect(const pugi::xml_node &element, const QString &table,
                                                 const QString &rootTag, const LineSeqs *lineSeqs)
{
    std::vector<UdfValue> values;
    walk(element, table, rootTag, 0, lineSeqs, values);
    return dedup(std::move(values));
}

// The depth of this walk is bounded by the reply's, which loading checks.
void TallyUdfCollector::walk(const pugi::xml_node &element, const QString &table, const QString &rootTag,
                             qint64 seq, const LineSeqs *lineSeqs, std::vector<UdfValue> &out)
{
    // The third list of one name under a parent gets 2, and counting starts again at 0 under the
    // next parent.
    QHash<QString, qint64> seen; // same-named sibling lists so far, for this parent only
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        // Upper case here lets the tests below ignore the letter case of the reply.
        const QString name = QString::fromUtf8(child.name()).toUpper();
        if (!name.endsWith(QLatin1String(".LIST")))
            continue;
        if (name.startsWith(QLatin1String("UDF:"))) {
            // A field list is not walked further; its child elements are its values.
            emitUdf(child, table, seq, out);
            continue;
        }
        qint64 line = seen[name]++;
        if (rootTag != QLatin1String("VOUCHER")) {
            walk(child, table, rootTag, seq, lineSeqs, out);
            continue;
        }
        const std::optional<QString> sub = voucherSubTable(name);
        if (!sub) {
            // An unknown list has no row, so its values stay with the row around it.
            walk(child, table, rootTag, seq, lineSeqs, out);
            continue;
        }
        // Leaves out everything beneath the list too, including line lists nested in it.
        if (*sub == kSkip)
            continue;
        if (lineSeqs && *sub != QLatin1String("voucher_bill_allocations")) {
            // The key is the node's address, so the positions must come from the same loaded
            // document as this element.
            const auto stored = lineSeqs->constFind(child.internal_object());
            if (stored == lineSeqs->constEnd())
                continue; // a line not stored (empty, or the other form of the same postings)
            line = *stored;
        }
        walk(child, *sub, rootTag, line, lineSeqs, out);
    }
}

void TallyUdfCollector::emitUdf(const pugi::xml_node &list, const QString &table, qint64 seq,
                                std::vector<UdfValue> &out)
{
    QString name = QString::fromUtf8(list.attribute("DESC").value());
    name.remove(QLatin1Char('`')).remove(QLatin1Char('"'));
    name = name.trimmed();
    // Without a usable DESC the tag gives the name: "UDF:ABC.LIST" becomes "ABC".
    if (name.isEmpty()) {
        const QString qualified = QString::fromUtf8(list.name());
        name = qualified.mid(qualified.lastIndexOf(QLatin1Char(':')) + 1);
        if (name.endsWith(QLatin1String(".LIST"), Qt::CaseInsensitive))
            name.chop(5);
    }
    const pugi::xml_attribute indexAttribute = list.attribute("INDEX");
    // Without an INDEX attribute the index stays absent rather than becoming 0.
    const std::optional<qint64> index =
        indexAttribute ? TallyXmlValues::parseIntOrNull(QString::fromUtf8(indexAttribute.value()).trimmed())
                       : std::nullopt;
    for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element)
            continue;
        const QString value = TallyXmlValues::cleanValue(TallyXmlValues::innerText(child));
        // One list can give several rows, all with the same name, index and line; empty values
        // give none.
        if (!value.isEmpty())
            out.push_back({table, name, value, index, seq});
    }
}

std::vector<UdfValue> TallyUdfCollector::dedup(std::vector<UdfValue> values)
{
    std::vector<UdfValue> out;
    QSet<QString> keys;
    for (UdfValue &v : values) {
        // The index is not in the key, so values that differ only there count as repeats and the
        // first is kept. The key is built before v is moved from.
        const QString key = v.parent_table + QLatin1Char('|') + QString::number(v.value_seq) +
                            QLatin1Char('|') + v.udf_name + QLatin1Char('|') + v.udf_value;
        if (!keys.contains(key)) {
            keys.insert(key);
            out.push_back(std::move(v));
        }
    }
    return out;
}

} // namespace zuvo
