#pragma once
// Every figure derived from a draft, recomputed on each read: Dr and Cr totals and the balance,
// the invoice's subtotal, charges, GST by rate bucket, gross and rounded totals. What is posted
// is rounded to paise before it is added (each stock line's value, the direct amount, each charge,
// each GST head once), so the footer shows what Tally will be sent and the party's amount always
// equals the lines it balances.

#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_entry_policy.h"

#include <QList>
#include <QString>
#include <stdexcept>

namespace zuvo::voucher_entry {

// Half a paisa: the amounts that count as equal, the bills that match a line, the round-off that
// needs no ledger.
inline constexpr double kMoneyTolerance = 0.005;

// Money compared the way entry fields hold it: the difference rounded to thousandths of a rupee.
double moneyDifference(double a, double b);
// The balance rule of every voucher: Dr and Cr differ by less than half a paisa.
bool isBalanced(double dr, double cr);

// A voucher about to be posted whose sides do not meet; carries what was off and by how much.
class UnbalancedVoucherError : public std::runtime_error
{
public:
    UnbalancedVoucherError(const QString &voucher, double remainder);
    const QString &voucher() const { return m_voucher; }
    double remainder() const { return m_remainder; }

private:
    QString m_voucher;
    double m_remainder;
};
// Throws UnbalancedVoucherError (remainder Dr minus Cr) unless isBalanced holds.
void requireBalanced(const QString &voucher, double dr, double cr);

// One rate's row of an invoice's tax table, to paise. Each duty ledger is rounded once over every
// rate, as Tally books it, so a row rounded on its own can miss the ledger by a paisa; the rows are
// shares of what posts instead: each column adds up to its total, each share within a paisa of
// its own amount.
struct TaxRateRow
{
    double rate = 0;
    double taxable = 0;
    double cgst = 0, sgst = 0, igst = 0;
    double tax = 0; // the row's CGST and SGST, or its IGST
};

struct LedgerLineTotals
{
    double dr = 0;
    double cr = 0;
    double diff() const { return dr - cr; }
    bool balanced() const { return isBalanced(dr, cr); }
};

template <class Entry> LedgerLineTotals ledgerLineTotals(const QList<Entry> &entries)
{
    LedgerLineTotals t;
    for (const Entry &e : entries)
        (e.isDebit ? t.dr : t.cr) += e.amount();
    return t;
}

class VoucherTotals
{
public:
    VoucherTotals(const VoucherFields &draft, const VoucherEntryPolicy &policy);

    // The kind of voucher: by the chosen type's primary type (or, where the screen says so, the
    // chosen category while no type is chosen).
    bool isSalesType() const;
    bool isInventoryMode() const;
    bool isIntraState() const;

    // A stock line's value as posted: quantity x rate to paise.
    static double lineValue(const ItemLine &line);
    // The line's whole GST percentage for this supply.
    double lineRate(const ItemLine &line) const;
    // A line with a stock item, a quantity and a rate.
    static bool isTaxableLine(const ItemLine &line);
    // A charge on the party's side (a discount): a debit on a sales invoice, a credit otherwise.
    bool onPartySide(const ChargeLine &charge) const;

    double subtotalItems() const;
    double taxableCharges() const;
    double nonTaxableCharges() const;
    double reverseCharges() const;

    QList<TaxBucket> taxBuckets() const; // in the order the rates are first met
    // The buckets as the invoice's tax table shows them, lowest rate first.
    QList<TaxRateRow> rateRows() const;
    double taxableTotal() const;
    double cgstTotal() const;
    double sgstTotal() const;
    double igstTotal() const;
    double gstTotal() const;
    double grossTotal() const;
    double roundedTotal() const;
    double roundOffDelta() const;

    double defaultDirectGstRate() const;
    double effectiveDirectGstRate() const;

    // The voucher's kind in lower case ("sales", "journal", ...): its type's primary type, or under a
    // policy that allows it the chosen category; empty when neither says.
    QString kindText() const;

private:
    double chargeSum(int which) const;
    double bucketTax(double divisor) const;

    const VoucherFields &m_draft;
    const VoucherEntryPolicy &m_policy;
};

// One ledger line of an invoice as every writer sends it, in order: the party, the sales or
// purchase ledger (with what of the subtotal no stock line carries), each charge, the GST heads
// and the round-off. Amounts to paise.
struct InvoiceLedgerLine
{
    enum class Role
    {
        Party,
        Sales,
        Charge,
        Tax,
        RoundOff
    };
    Role role = Role::Party;
    std::optional<LedgerRow> ledger;
    bool isDebit = false;
    double amount = 0;
};
// `carriedByStock`: the sum of the stock lines' values that go out as stock; `anyStock` whether
// any does.
QList<InvoiceLedgerLine> invoiceLedgerLines(const VoucherFields &draft, const VoucherEntryPolicy &policy,
                                            double carriedByStock, bool anyStock);

// The bill reference name a bill-wise party gets unless one is typed: the trimmed voucher number,
// else the first 8 characters of the remote ID in upper case.
QString defaultBillRefName(const VoucherFields &draft);

// An amount beyond what Tally takes shows as "Too large" in each of the three texts below: a double
// holds no more digits than Tally does, so its digits past that would be a rounding, never what was
// typed (the post is refused with the limit's message).
inline const QString kTooLargeAmountText = QStringLiteral("Too large");

// The wizards' amount text: "—" for 0, else two decimals grouped the Indian way, a negative
// amount in parentheses: 1234567.5 gives "12,34,567.50", -950 gives "(950.00)".
QString money(double amount);

// The form's plain amount text: two decimals, no grouping; half a paisa either way prints as
// nought, never as "-0.00".
QString plainMoney(double amount);
// The phone form's amount text: as plainMoney, grouped the Indian way ("-12,34,567.50").
QString groupedMoney(double amount);
// An amount text after a rupee sign, which "Too large" goes without.
QString rupeeText(const QString &amountText);

} // namespace zuvo::voucher_entry
