/*
 * Checks that the ledger lines of each posting voucher sum to zero, and keeps the GUIDs of those
 * that do not for one summary line. Batches arrive through add, which judges a voucher type once
 * and caches the verdict until the types are replaced. The findings build up over batches until
 * reset.
 */
#include "services/sync/voucher_balance_check.h"

#include "database/books_copy_store.h"
#include "utils/log.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {
constexpr double kPaisa = 0.01;
// A one-paisa gap computed as 0.0099999999 is still above the limit of 0.009999999, so it counts
// as unbalanced.
constexpr double kRounding = 1e-9; // amounts are doubles; a sum of whole paise is never this far off
constexpr int kMaxTypeDepth = 32;  // a parent chain that loops ends here

// The report engine's own list ("'Sales Order', 'Purchase Order', …"), read once.
const QSet<QString> &nonPostingRoots()
{
    static const QSet<QString> roots = [] {
        QSet<QString> out;
        for (QString root : QString::fromLatin1(books_copy_store::kNonPostingRoots).split(QLatin1Char(','))) {
            root = root.trimmed();
            // Pieces without quotes are dropped; the length test keeps out a lone quote, which
            // would pass as both start and end.
            if (root.size() >= 2 && root.startsWith(QLatin1Char('\'')) && root.endsWith(QLatin1Char('\'')))
                out.insert(root.mid(1, root.size() - 2));
        }
        return out;
    }();
    return roots;
}

QString names(const QStringList &list)
{
    QString text = list.mid(0, VoucherBalanceCheck::kNamed).join(QStringLiteral(", "));
    if (list.size() > VoucherBalanceCheck::kNamed)
        text += QStringLiteral(", …");
    return text;
}
} // namespace

bool VoucherBalanceCheck::postsToBooks(const QString &typeName, const std::vector<VoucherType> &types)
{
    QString name = typeName;
    for (int depth = 0; depth < kMaxTypeDepth && !name.isEmpty(); ++depth) {
        const auto type =
            std::find_if(types.begin(), types.end(), [&](const VoucherType &t) { return t.name == name; });
        if (type == types.end())
            return !nonPostingRoots().contains(name); // a root type is known by its name alone
        // A reserved name decides before the parent is looked at, so a renamed type is still
        // recognised.
        if (const QString root = type->reserved_name.trimmed(); !root.isEmpty())
            return !nonPostingRoots().contains(root);
        name = type->parent;
    }
    // An empty name, a chain that ends without a reserved name or one that loops counts as
    // posting, so its vouchers are checked.
    return true;
}

void VoucherBalanceCheck::setVoucherTypes(std::vector<VoucherType> types)
{
    m_types = std::move(types);
    // The cached verdicts were worked out from the old types.
    m_posts.clear();
}

bool VoucherBalanceCheck::balances(const Voucher &voucher)
{
    double sum = 0.0;
    for (const LedgerEntry &line : voucher.ledger_entries)
        sum += line.amount;
    return std::abs(sum) < kPaisa - kRounding;
}

void VoucherBalanceCheck::reset()
{
    m_unbalanced.clear();
    m_unbalancedSet.clear();
    m_unknownType.clear();
    // The types go too, so they must be set again after a reset for unknown types to be noticed.
    m_types.clear();
    m_posts.clear();
}

void VoucherBalanceCheck::add(const std::vector<Voucher> &vouchers)
{
    for (const Voucher &voucher : vouchers) {
        const QString &type = voucher.voucher_type;
        // With no types loaded this test is skipped, and the type's name alone decides whether it
        // posts.
        if (!m_types.empty() && std::none_of(m_types.begin(), m_types.end(),
                                             [&](const VoucherType &t) { return t.name == type; })) {
            const QString named = voucher.voucher_guid + QStringLiteral(" (") + type + QLatin1Char(')');
            if (!m_unknownType.contains(named))
                m_unknownType << named;
            continue;
        }
        auto posts = m_posts.constFind(type);
        if (posts == m_posts.cend())
            posts = m_posts.insert(type, postsToBooks(type, m_types));
        if (!*posts)
            continue;
        // Only the vouchers that do not balance are kept: a large company's GUIDs are not.
        const bool ok = balances(voucher);
        const bool held = m_unbalancedSet.contains(voucher.voucher_guid);
        // A later copy of a voucher replaces the earlier verdict: lines of 100 and -90 put it on
        // the list, 100 and -100 take it off.
        if (ok && held) {
            m_unbalanced.removeOne(voucher.voucher_guid);
            m_unbalancedSet.remove(voucher.voucher_guid);
        } else if (!ok && !held) {
            m_unbalanced << voucher.voucher_guid;
            // The set mirrors the list for quick lookup; the list keeps the order for the summary.
            // Change both together.
            m_unbalancedSet.insert(voucher.voucher_guid);
        }
    }
}

QString VoucherBalanceCheck::summary() const
{
    QString text = QLatin1String(log::kSync) + QString::number(m_unbalanced.size()) +
                   QStringLiteral(" vouchers do not balance");
    if (!m_unbalanced.isEmpty())
        text += QStringLiteral(": ") + names(m_unbalanced);
    if (!m_unknownType.isEmpty())
        text += QStringLiteral("; ") + QString::number(m_unknownType.size()) +
                (m_unknownType.size() == 1 ? QStringLiteral(" voucher of a type")
                                           : QStringLiteral(" vouchers of types")) +
                QStringLiteral(" not among the synced voucher types: ") + names(m_unknownType);
    return text;
}

void VoucherBalanceCheck::log() const
{
    log::line(summary());
}

} // namespace zuvo
