#include "services/voucher_entry/voucher_balance.h"

#include "utils/decimal_round.h"
#include "utils/fixed_point.h"

#include <cmath>

namespace zuvo::voucher_entry {

using namespace voucher_writer;
// zuvo::LedgerEntry (the books' model) is visible too when this file builds in one unit with it.
using voucher_writer::LedgerEntry;

namespace {

// Whole paise, so that no sum of many lines drifts.
qint64 balancePaise(double amount)
{
    return std::llround(decimal_round::paise(amount) * 100.0);
}

QList<VoucherBalance::Posted> balanceSides(const QList<voucher_writer::LedgerEntry> &entries)
{
    QList<VoucherBalance::Posted> out;
    out.reserve(entries.size());
    for (const voucher_writer::LedgerEntry &e : entries)
        out.append({e.isDebit, e.amount});
    return out;
}

} // namespace

void VoucherBalance::check(const QString &voucher, const QList<Posted> &amounts)
{
    qint64 dr = 0, cr = 0;
    for (const Posted &p : amounts)
        (p.isDebit ? dr : cr) += balancePaise(p.amount);
    requireBalanced(voucher, static_cast<double>(dr) / 100.0, static_cast<double>(cr) / 100.0);
}

void VoucherBalance::check(const VoucherPayload &payload)
{
    check(payload.remoteId, balanceSides(payload.ledgerEntries));
}

void VoucherBalance::check(const SalesVoucherPayload &payload)
{
    QList<Posted> amounts = balanceSides(payload.ledgerEntries);
    // A sale credits its stock lines, a purchase debits them.
    for (const InventoryItem &item : payload.items)
        amounts.append({!payload.isSales, item.amount});
    check(payload.remoteId, amounts);
}

QString VoucherBalance::message(const UnbalancedVoucherError &error)
{
    return QStringLiteral("Debit and credit differ by ₹%1 once rounded to paise — check the amounts.")
        .arg(fixed_point::toFixedAbs(error.remainder(), 2));
}

} // namespace zuvo::voucher_entry
