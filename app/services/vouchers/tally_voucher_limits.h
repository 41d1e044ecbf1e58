#pragma once
// The figures Tally takes in an import, checked before anything is sent: an amount, a rate or a
// quantity has at most 13 digits before the point (Tally keeps 15 significant digits and amounts
// carry two after the point, which is also what a double holds exactly, so every figure accepted
// is written as typed), and an invoice's stock lines never carry a negative quantity (the side of
// the invoice gives the stock its direction). Each refusal names the figure in one sentence.

#include "services/vouchers/tally_invoice_records.h"

#include <QString>
#include <optional>

namespace zuvo::voucher_writer {

class TallyVoucherLimits
{
public:
    static constexpr int kWholeDigits = 13;
    // 99,99,99,99,99,999.99
    static constexpr double kLargest = 9'999'999'999'999.99;

    // Finite and at most kLargest in size.
    static bool withinLimit(double value);
    static QString tooLargeText(const QString &what);

    static std::optional<QString> check(const VoucherPayload &payload);
    static std::optional<QString> check(const SalesVoucherPayload &payload);

private:
    static std::optional<QString> checkLedgerEntries(const QList<LedgerEntry> &entries);
};

} // namespace zuvo::voucher_writer
