#pragma once
// The run's check that Tally's books came over whole: a voucher whose ledger lines do not sum to
// zero lost a line on the way (Tally itself never saves one that does not balance). One console
// line per run names how many and the first few.

#include "models/tally/voucher.h"

#include <QHash>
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

    void reset();
    // A voucher seen again (fetched a second time) counts as it was seen last.
    void add(const std::vector<Voucher> &vouchers);
    int unbalanced() const { return int(m_unbalanced.size()); }
    // "[SYNC] 5 vouchers do not balance: g1, g2, g3, g4, g5"; ", …" when more than kNamed.
    QString summary() const;
    void log() const;

private:
    QStringList m_unbalanced;    // in the order first seen
    QHash<QString, bool> m_seen; // GUID -> balances
};

} // namespace zuvo
