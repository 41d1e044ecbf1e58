/*
 * Turns voucher type rows into the choices of the wizard's first step. The categories are
 * collected from the rows' primary types and sorted by a fixed rank, and the opening category is
 * taken from that result. The preferred type comes from filtering the rows by category and sorting
 * them by a name-based preference. Nothing is kept between calls except two constant lookup
 * tables. Those tables match category names exactly, while filtering and preference ignore case.
 */
#include "services/voucher_entry/wizard_categories.h"

#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace zuvo::voucher_entry {

int categoryRank(const QString &category)
{
    static const QStringList order{u"Sales"_s,   u"Purchase"_s, u"Payment"_s,     u"Receipt"_s,
                                   u"Journal"_s, u"Contra"_s,   u"Credit Note"_s, u"Debit Note"_s};
    // The position in the list is the rank: Sales gives 0 and Debit Note 7. A name that is not
    // found gets the list's size, 8, and so sorts behind all of these.
    const qsizetype at = order.indexOf(category);
    return at < 0 ? int(order.size()) : int(at);
}

int voucherTypePreference(const QString &category, const VoucherTypeRow &row)
{
    const QString c = category.trimmed().toLower();
    const QString n = row.name.trimmed().toLower();
    if (c == u"sales") {
        // For sales, "GST Tax Invoice" gives 0, "Export GST Tax Invoice" 1, "Tax Invoice" 2,
        // "Sales" 5 and "Counter Memo" 10. The tests run from narrow to wide, so their order
        // matters.
        if (n == u"gst tax invoice")
            return 0;
        if (n.contains(u"gst") && n.contains(u"tax invoice"))
            return 1;
        if (n.contains(u"tax invoice"))
            return 2;
    } else if (c == u"purchase") {
        if (n.contains(u"gst") && n.contains(u"purchase"))
            return 0;
        if (n.contains(u"tax invoice"))
            return 1;
    }
    return n == c ? 5 : 10;
}

QStringList wizardCategories(const QList<VoucherTypeRow> &types)
{
    QStringList out;
    for (const VoucherTypeRow &t : types) {
        const QString c = t.primaryType.trimmed();
        if (!c.isEmpty() && !out.contains(c))
            out << c;
    }
    // Duplicates are already gone, so two names never compare equal and an unstable sort still
    // gives one fixed order.
    std::sort(out.begin(), out.end(), [](const QString &a, const QString &b) {
        const int ra = categoryRank(a), rb = categoryRank(b);
        return ra != rb ? ra < rb : a < b;
    });
    return out;
}

QString openingCategory(const QList<VoucherTypeRow> &types)
{
    const QStringList categories = wizardCategories(types);
    // The empty list is tested first, so first() is never called on it.
    return categories.isEmpty() || categories.contains(u"Sales"_s) ? u"Sales"_s : categories.first();
}

QList<VoucherTypeRow> voucherTypesOf(const QList<VoucherTypeRow> &types, const QString &category)
{
    QList<VoucherTypeRow> out;
    const QString c = category.toLower();
    for (const VoucherTypeRow &t : types)
        if (t.primaryType.toLower() == c)
            out << t;
    return out;
}

std::optional<VoucherTypeRow> preferredVoucherType(const QList<VoucherTypeRow> &types,
                                                   const QString &category)
{
    QList<VoucherTypeRow> candidates = voucherTypesOf(types, category);
    if (candidates.isEmpty())
        return std::nullopt;
    // The stable sort keeps master order among types of equal preference, so of two GST purchase
    // types the one listed first wins.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&](const VoucherTypeRow &a, const VoucherTypeRow &b) {
                         return voucherTypePreference(category, a) < voucherTypePreference(category, b);
                     });
    return candidates.first();
}

QString categoryIcon(const QString &category)
{
    static const QHash<QString, QString> icons{
        {u"Sales"_s, u"receipt_long"_s},
        {u"Purchase"_s, u"shopping_cart"_s},
        {u"Payment"_s, u"north_east"_s},
        {u"Receipt"_s, u"south_west"_s},
        {u"Journal"_s, u"menu_book"_s},
        {u"Contra"_s, u"repeat"_s},
        {u"Credit Note"_s, u"assignment_return"_s},
        {u"Debit Note"_s, u"assignment_returned"_s},
        {u"Delivery Note"_s, u"local_shipping"_s},
        {u"Receipt Note"_s, u"inventory_2"_s},
        {u"Rejection In"_s, u"undo"_s},
        {u"Rejection Out"_s, u"redo"_s},
        {u"Stock Journal"_s, u"swap_horiz"_s},
        {u"Physical Stock"_s, u"fact_check"_s},
        {u"Sales Order"_s, u"description"_s},
        {u"Purchase Order"_s, u"request_quote"_s},
        {u"Memorandum"_s, u"sticky_note_2"_s},
        {u"Reversing Journal"_s, u"history"_s},
        {u"Attendance"_s, u"how_to_reg"_s},
        {u"Payroll"_s, u"payments"_s},
        {u"Material In"_s, u"input"_s},
        {u"Material Out"_s, u"output"_s},
    };
    return icons.value(category, u"article"_s);
}

} // namespace zuvo::voucher_entry
