#pragma once
// The run's check that Tally's books came over whole: a voucher whose ledger lines do not sum to
// zero lost a line on the way (Tally itself never saves one that does not balance). One console
// line per run names how many and the first few. Vouchers that post nothing to the books (orders,
// notes, stock journals, memoranda: by the rule the report engine uses) are left out.

#include "models/tally/voucher.h"
#include "models/tally/voucher_type.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

namespace zuvo {

class VoucherBalanceCheck
{
public:
    static constexpr int kNamed = 5; // GUIDs the line names

    // Whether the ledger lines sum to zero within a paisa (a voucher without lines does).
    static bool balances(const Voucher &voucher);

    // Whether a type's vouchers post to the books: the type's reserved name, or the nearest one up
    // its parents, is none of the non-posting roots. A type not in the list posts.
    static bool postsToBooks(const QString &typeName, const std::vector<VoucherType> &types);

    void reset();
    // Every voucher type of the company; without them a type counts by its own name alone, and
    // none is named as unknown.
    void setVoucherTypes(std::vector<VoucherType> types);
    // A voucher seen again (fetched a second time) counts as it was seen last.
    void add(const std::vector<Voucher> &vouchers);
    int unbalanced() const { return int(m_unbalanced.size()); }
    int ofUnknownType() const { return int(m_unknownType.size()); }
    // "[SYNC] 5 vouchers do not balance: g1, g2, g3, g4, g5"; ", …" when more than kNamed; then
    // "; 1 voucher of a type not among the synced voucher types: g6 (Type)" when there is one.
    QString summary() const;
    void log() const;

private:
    QStringList m_unbalanced; // in the order first seen
    QSet<QString> m_unbalancedSet;
    QStringList m_unknownType; // "GUID (type)"
    std::vector<VoucherType> m_types;
    QHash<QString, bool> m_posts; // type name -> posts to the books
};

} // namespace zuvo
