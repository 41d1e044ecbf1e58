#pragma once
// The one balance check before anything goes to Tally: each side is added as the writer will write
// it, every amount in whole paise, and a voucher whose sides differ is refused. The screens that
// post to Tally and the phone screens that queue a voucher all call it.

#include "services/voucher_entry/voucher_totals.h"
#include "services/vouchers/tally_invoice_records.h"

#include <QList>
#include <QString>

namespace zuvo::voucher_entry {

class VoucherBalance
{
public:
    // One amount as it will be written, on its side.
    struct Posted
    {
        bool isDebit = false;
        double amount = 0;
    };

    // Throws UnbalancedVoucherError (with the voucher and Dr minus Cr) unless both sides, each
    // amount rounded to paise, are equal.
    static void check(const QString &voucher, const QList<Posted> &amounts);
    // An accounting voucher: its ledger lines.
    static void check(const voucher_writer::VoucherPayload &payload);
    // An invoice: its ledger lines and every stock line's amount, on the side opposite the party.
    static void check(const voucher_writer::SalesVoucherPayload &payload);

    // What the screen shows for a refused voucher.
    static QString message(const UnbalancedVoucherError &error);
};

} // namespace zuvo::voucher_entry
