#include "services/sync/voucher_balance_check.h"

#include "utils/log.h"

#include <cmath>

namespace zuvo {

namespace {
constexpr double kPaisa = 0.01;
constexpr double kRounding = 1e-9; // amounts are doubles; a sum of whole paise is never this far off
} // namespace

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
    m_seen.clear();
}

void VoucherBalanceCheck::add(const std::vector<Voucher> &vouchers)
{
    for (const Voucher &voucher : vouchers) {
        const bool ok = balances(voucher);
        const auto seen = m_seen.constFind(voucher.voucher_guid);
        if (seen != m_seen.cend() && *seen == ok)
            continue;
        if (seen != m_seen.cend() && ok)
            m_unbalanced.removeOne(voucher.voucher_guid);
        else if (!ok)
            m_unbalanced << voucher.voucher_guid;
        m_seen.insert(voucher.voucher_guid, ok);
    }
}

QString VoucherBalanceCheck::summary() const
{
    QString text = QLatin1String(log::kSync) + QString::number(m_unbalanced.size()) +
                   QStringLiteral(" vouchers do not balance");
    if (m_unbalanced.isEmpty())
        return text;
    text += QStringLiteral(": ") + m_unbalanced.mid(0, kNamed).join(QStringLiteral(", "));
    if (m_unbalanced.size() > kNamed)
        text += QStringLiteral(", …");
    return text;
}

void VoucherBalanceCheck::log() const
{
    log::line(summary());
}

} // namespace zuvo
