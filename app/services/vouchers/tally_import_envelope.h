#pragma once
// What the accounting and the invoice import envelopes share: the frame up to the open VOUCHER,
// the amounts and the sign rule (a debit is negative and deemed positive).

#include "services/tally/tally_xml_writer.h"
#include "services/vouchers/tally_voucher_records.h"

namespace zuvo {

class TallyImportEnvelope
{
public:
    // Declaration, header and body down to an open VOUCHER of that type and view.
    static TallyXmlWriter open(const QString &companyName, const QString &voucherType, const QString &view);

    // Two decimals, a point, a leading minus when negative, no grouping.
    static QString amount(double value);
    static double signedAmount(double amount, bool isDebit) { return isDebit ? -amount : amount; }
    static QString yesNo(bool value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); }

    // One BILLALLOCATIONS.LIST per bill of the line, signed by the line's side.
    static void billAllocations(TallyXmlWriter &w, const voucher_writer::LedgerEntry &entry);
};

} // namespace zuvo
