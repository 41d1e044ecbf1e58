/*
 * Refuses vouchers whose figures are out of range, with the first offending figure named in the
 * returned sentence and nullopt when all pass. Both check() overloads end in checkLedgerEntries(),
 * so ledger and bill amounts follow the same rule in plain vouchers and invoices.
 */
#include "services/vouchers/tally_voucher_limits.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace zuvo::voucher_writer {

namespace {

QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

} // namespace

bool TallyVoucherLimits::withinLimit(double value)
{
    // Looks at size only, not at the sign: 9,999,999,999,999.99 and its negative pass,
    // 10,000,000,000,000 does not.
    return std::isfinite(value) && std::abs(value) <= kLargest;
}

QString TallyVoucherLimits::tooLargeText(const QString &what)
{
    // arg() applies to the literal alone, before the +, so a ledger or item name that contains
    // "%1" stays as it is.
    return what + u" is more than Tally takes: at most %1 digits before the decimal point "
                  u"(99,99,99,99,99,999.99)."_s.arg(kWholeDigits);
}

std::optional<QString> TallyVoucherLimits::checkLedgerEntries(const QList<LedgerEntry> &entries)
{
    for (const LedgerEntry &e : entries) {
        if (!withinLimit(e.amount))
            return tooLargeText(u"The amount of "_s + quoted(e.ledgerName));
        for (const BillAllocation &b : e.billAllocations)
            if (!withinLimit(b.amount))
                return tooLargeText(u"A bill amount of "_s + quoted(e.ledgerName));
    }
    return std::nullopt;
}

std::optional<QString> TallyVoucherLimits::check(const VoucherPayload &payload)
{
    return checkLedgerEntries(payload.ledgerEntries);
}

std::optional<QString> TallyVoucherLimits::check(const SalesVoucherPayload &payload)
{
    for (const InventoryItem &item : payload.items) {
        const QString name = quoted(item.stockItemName);
        // Zero passes.
        if (!std::isfinite(item.quantity) || item.quantity < 0)
            return u"The quantity of "_s + name + u" must not be below 0 in an invoice."_s;
        if (!withinLimit(item.quantity))
            return tooLargeText(u"The quantity of "_s + name);
        if (!withinLimit(item.rate))
            return tooLargeText(u"The rate of "_s + name);
        if (!withinLimit(item.amount))
            return tooLargeText(u"The amount of "_s + name);
    }
    // Reached only when each stock line has passed, so a bad stock line is reported ahead of a bad
    // ledger entry.
    return checkLedgerEntries(payload.ledgerEntries);
}

} // namespace zuvo::voucher_writer
