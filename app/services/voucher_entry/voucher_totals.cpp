/*
 * Turns a draft into posted money by working every figure out again on each call, with no stored
 * result to go stale. Item lines, the direct amount and taxable charges flow into GST rate
 * buckets, the buckets into the duty heads, and those with the other charges into the gross and
 * rounded totals. invoiceLedgerLines then lays the same figures out as ledger lines, so a change
 * to a rounding step here moves both what is shown and what is posted. The text functions at the
 * end only format amounts.
 */
#include "services/voucher_entry/voucher_totals.h"

#include "services/vouchers/tally_voucher_limits.h"
#include "utils/amount_formatter.h"
#include "utils/decimal_round.h"
#include "utils/fixed_point.h"

#include <algorithm>
#include <cmath>

namespace zuvo::voucher_entry {

namespace {

// Where a charge goes in the gross total. Left unscoped so that chargeSum can compare it with the
// plain int its declaration takes.
enum TotalsChargeKind
{
    TotalsReverse,
    TotalsTaxable,
    TotalsNonTaxable
};

// Each amount to paise such that together they make `total` (paise already): each rounded on its
// own, then the paise still missing, or too many, taken from the amounts that came nearest to
// rounding the other way. Rounding n amounts apart misses by at most n/2 paise, so n steps settle
// it. An amount past Tally's digits is only rounded: it shows as too large anyway.
QList<double> sharesOf(const QList<double> &amounts, double total)
{
    // Example: three amounts of 10.004 with a total of 30.01 round to 10.00 each, which leaves 1
    // paisa. All three were left with 0.4 of a paisa, so the first takes it and the shares are
    // 10.01, 10.00 and 10.00.
    QList<double> out;
    bool within = voucher_writer::TallyVoucherLimits::withinLimit(total);
    for (double amount : amounts) {
        out.append(decimal_round::paise(amount));
        within = within && voucher_writer::TallyVoucherLimits::withinLimit(amount);
    }
    // One figure beyond the limit, the total included, stops the sharing for the whole list, so
    // the conversion to whole paise below works on amounts within the limit.
    if (!within)
        return out;
    QList<qint64> paise;
    QList<double> rest; // what rounding left out, in paise
    qint64 left = std::llround(total * 100);
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        paise.append(std::llround(out[i] * 100));
        rest.append(amounts[i] * 100 - double(paise[i]));
        left -= paise[i];
    }
    for (qsizetype n = 0; left != 0 && n < paise.size(); ++n) {
        // The sign turns one search into two: with paise missing it finds the largest remainder,
        // with paise to take back the smallest. A tie goes to the earlier amount.
        const qint64 step = left > 0 ? 1 : -1;
        qsizetype pick = 0;
        for (qsizetype i = 1; i < rest.size(); ++i)
            if (double(step) * rest[i] > double(step) * rest[pick])
                pick = i;
        paise[pick] += step;
        // The changed amount's remainder moves by a whole paisa, so the next step prefers another
        // amount that is now nearer to rounding the other way.
        rest[pick] -= double(step);
        left -= step;
    }
    for (qsizetype i = 0; i < paise.size(); ++i)
        out[i] = double(paise[i]) / 100;
    return out;
}

} // namespace

double moneyDifference(double a, double b)
{
    // Rounding the difference drops binary noise: 0.1 + 0.2 against 0.3 gives exactly 0 here.
    return std::fabs(decimal_round::roundHalfAway(a - b, 3));
}

bool isBalanced(double dr, double cr)
{
    // The comparison is strict: sides 0.004 apart balance, sides 0.005 apart do not.
    return moneyDifference(dr, cr) < kMoneyTolerance;
}

// The remainder keeps its sign, so a negative one in the message means that Cr is the larger side.
UnbalancedVoucherError::UnbalancedVoucherError(const QString &voucher, double remainder)
    : std::runtime_error(
          ("Voucher " + voucher + " does not balance: Dr exceeds Cr by " + fixed_point::toFixed(remainder, 3))
              .toStdString()),
      m_voucher(voucher), m_remainder(remainder)
{
}

void requireBalanced(const QString &voucher, double dr, double cr)
{
    if (!isBalanced(dr, cr))
        throw UnbalancedVoucherError(voucher, dr - cr);
}

// Keeps references, not copies: the draft and the policy must outlive this object, and later edits
// to the draft show in the next figure read.
VoucherTotals::VoucherTotals(const VoucherFields &draft, const VoucherEntryPolicy &policy)
    : m_draft(draft), m_policy(policy)
{
}

QString VoucherTotals::kindText() const
{
    // A chosen type settles the kind by itself; the category is not consulted even if the type's
    // primary type is empty.
    if (m_draft.voucherType)
        return m_draft.voucherType->primaryType.toLower();
    return m_policy.kindFromCategory ? m_draft.category.toLower() : QString();
}

bool VoucherTotals::isSalesType() const
{
    return kindText() == u"sales";
}

bool VoucherTotals::isInventoryMode() const
{
    const QString kind = kindText();
    // Credit and debit notes are not in this test, so they are handled as plain Dr and Cr
    // vouchers.
    return kind == u"sales" || kind == u"purchase";
}

bool VoucherTotals::isIntraState() const
{
    const QString company = m_draft.companyState.value_or(QString()).trimmed().toLower();
    const QString place = m_draft.placeOfSupply.value_or(QString()).trimmed().toLower();
    // While either state is blank the supply counts as intra-state, so tax falls to CGST and SGST
    // until both states are filled in and differ.
    return company.isEmpty() || place.isEmpty() || company == place;
}

double VoucherTotals::lineValue(const ItemLine &line)
{
    return decimal_round::paise(line.quantity() * line.rate());
}

double VoucherTotals::lineRate(const ItemLine &line) const
{
    return isIntraState() ? line.cgstRate + line.sgstRate : line.igstRate;
}

bool VoucherTotals::isTaxableLine(const ItemLine &line)
{
    return line.hasStockItem() && line.quantity() > 0 && line.rate() > 0;
}

bool VoucherTotals::onPartySide(const ChargeLine &charge) const
{
    return charge.isDebit == isSalesType();
}

double VoucherTotals::subtotalItems() const
{
    double sum = 0;
    for (const ItemLine &line : m_draft.itemLines)
        sum += lineValue(line);
    return decimal_round::paise(sum + decimal_round::paise(m_draft.directAmount()));
}

// Puts each charge in exactly one kind. The party side is tested first, so a discount marked as
// taxable still counts as a reverse charge: it lowers the gross total but not the taxable value.
double VoucherTotals::chargeSum(int which) const
{
    double sum = 0;
    for (const ChargeLine &charge : m_draft.chargeLines) {
        const TotalsChargeKind kind = onPartySide(charge)       ? TotalsReverse
                                      : charge.includeInTaxable ? TotalsTaxable
                                                                : TotalsNonTaxable;
        if (kind == which)
            sum += decimal_round::paise(charge.amount());
    }
    return decimal_round::paise(sum);
}

double VoucherTotals::taxableCharges() const
{
    return chargeSum(TotalsTaxable);
}

double VoucherTotals::nonTaxableCharges() const
{
    return chargeSum(TotalsNonTaxable);
}

double VoucherTotals::reverseCharges() const
{
    return chargeSum(TotalsReverse);
}

QList<TaxBucket> VoucherTotals::taxBuckets() const
{
    // Rates are matched exactly, and a line at 0% forms a bucket too, which then takes its share
    // of the taxable charges.
    QList<TaxBucket> buckets;
    const auto add = [&buckets](double rate, double taxable) {
        for (TaxBucket &b : buckets)
            if (b.rate == rate) {
                b.taxable += taxable;
                return;
            }
        buckets.append({rate, taxable});
    };
    for (const ItemLine &line : m_draft.itemLines)
        if (isTaxableLine(line))
            add(lineRate(line), lineValue(line));
    const double direct = decimal_round::paise(m_draft.directAmount());
    if (direct > 0)
        add(effectiveDirectGstRate(), direct);
    const double charges = taxableCharges();
    // Taxable charges have no rate of their own and are spread by value: a charge of 50 over
    // buckets of 600 and 400 makes them 630 and 420. The sum is taken before any bucket changes,
    // and the shares stay unrounded until the totals are formed. With no bucket to join, charges
    // bear no tax.
    if (charges > 0 && !buckets.isEmpty()) {
        double total = 0;
        for (const TaxBucket &b : buckets)
            total += b.taxable;
        if (total > 0)
            for (TaxBucket &b : buckets)
                b.taxable += charges * (b.taxable / total);
    }
    return buckets;
}

QList<TaxRateRow> VoucherTotals::rateRows() const
{
    QList<TaxBucket> buckets = taxBuckets();
    std::stable_sort(buckets.begin(), buckets.end(),
                     [](const TaxBucket &a, const TaxBucket &b) { return a.rate < b.rate; });
    const bool intra = isIntraState();
    QList<double> taxable, duty;
    for (const TaxBucket &b : buckets) {
        taxable.append(b.taxable);
        // Dividing by 200 gives half the rate, the CGST part alone; IGST takes the whole rate.
        duty.append(b.taxable * b.rate / (intra ? 200.0 : 100.0));
    }
    const QList<double> taxableShares = sharesOf(taxable, taxableTotal());
    // CGST and SGST are equal halves, so their shares are too.
    const QList<double> dutyShares = sharesOf(duty, intra ? cgstTotal() : igstTotal());
    QList<TaxRateRow> rows;
    for (qsizetype i = 0; i < buckets.size(); ++i) {
        TaxRateRow row;
        row.rate = buckets[i].rate;
        row.taxable = taxableShares[i];
        (intra ? row.cgst : row.igst) = dutyShares[i];
        // For an inter-state supply cgst is still 0 here, so this leaves sgst at 0 as well.
        row.sgst = row.cgst;
        row.tax = decimal_round::paise(row.cgst + row.sgst + row.igst);
        rows.append(row);
    }
    return rows;
}

double VoucherTotals::taxableTotal() const
{
    double taxable = 0;
    for (const TaxBucket &b : taxBuckets())
        taxable += b.taxable;
    return decimal_round::paise(taxable);
}

double VoucherTotals::bucketTax(double divisor) const
{
    double tax = 0;
    for (const TaxBucket &b : taxBuckets())
        tax += b.taxable * b.rate / divisor;
    // Rounded once after all rates are added; rounding inside the loop would drift from the single
    // amount posted per duty ledger.
    return decimal_round::paise(tax);
}

double VoucherTotals::cgstTotal() const
{
    return isIntraState() ? bucketTax(200) : 0.0;
}

double VoucherTotals::sgstTotal() const
{
    return cgstTotal();
}

double VoucherTotals::igstTotal() const
{
    return isIntraState() ? 0.0 : bucketTax(100);
}

double VoucherTotals::gstTotal() const
{
    // The two heads are rounded apart and then added, as they post: 100.25 at 5% gives 2.51 twice,
    // so 5.02, where IGST would give 5.01.
    return isIntraState() ? decimal_round::paise(cgstTotal() + sgstTotal()) : igstTotal();
}

double VoucherTotals::grossTotal() const
{
    return decimal_round::paise(subtotalItems() + taxableCharges() + nonTaxableCharges() + gstTotal() -
                                reverseCharges());
}

double VoucherTotals::roundedTotal() const
{
    const double gross = grossTotal();
    return m_draft.roundOff ? decimal_round::roundHalfAway(gross, 0) : gross;
}

double VoucherTotals::roundOffDelta() const
{
    // Signed: a gross of 1234.56 gives 0.44, one of 1234.40 gives -0.40.
    return m_draft.roundOff ? decimal_round::paise(roundedTotal() - grossTotal()) : 0.0;
}

// The single positive rate the taxable lines agree on: 18, 18 and 0 give 18, while 18 and 5 give 0
// because neither can be preferred.
double VoucherTotals::defaultDirectGstRate() const
{
    std::optional<double> only;
    for (const ItemLine &line : m_draft.itemLines) {
        if (!isTaxableLine(line))
            continue;
        const double rate = lineRate(line);
        if (rate <= 0)
            continue;
        if (only && *only != rate)
            return 0.0;
        only = rate;
    }
    return only.value_or(0.0);
}

double VoucherTotals::effectiveDirectGstRate() const
{
    // The first positive source wins: the typed rate, then the items' common rate if the policy
    // allows it, then the duty ledgers' own rates, such as 9 + 9 for CGST and SGST. A ledger not
    // chosen adds 0.
    if (m_draft.directGstRate > 0)
        return m_draft.directGstRate;
    if (const double items = m_policy.directRateFromItems ? defaultDirectGstRate() : 0.0; items > 0)
        return items;
    const auto rateOf = [](const std::optional<LedgerRow> &ledger) { return ledger ? ledger->gstRate : 0.0; };
    if (isIntraState())
        return rateOf(m_draft.cgstLedger) + rateOf(m_draft.sgstLedger);
    return rateOf(m_draft.igstLedger);
}

// Sales example: stock of 1000 at 18% within the state debits the party 1180 and credits CGST and
// SGST 90 each; the stock lines carry the other 1000, so no sales line is needed. A purchase swaps
// the sides.
QList<InvoiceLedgerLine> invoiceLedgerLines(const VoucherFields &draft, const VoucherEntryPolicy &policy,
                                            double carriedByStock, bool anyStock)
{
    using Role = InvoiceLedgerLine::Role;
    const VoucherTotals totals(draft, policy);
    const bool sales = totals.isSalesType();
    QList<InvoiceLedgerLine> out;
    const auto add = [&out](Role role, const std::optional<LedgerRow> &ledger, bool isDebit, double amount) {
        out.append({role, ledger, isDebit, decimal_round::paise(amount)});
    };
    add(Role::Party, draft.partyLedger, sales, totals.roundedTotal());

    // Whatever of the subtotal no stock line carries: the direct amount, and the value of a line
    // that cannot go out as a stock line (one without a unit).
    const double onLedger = decimal_round::paise(totals.subtotalItems() - carriedByStock);
    // Without stock lines the sales or purchase line is written even at 0, so the invoice still
    // names its account ledger.
    if (!anyStock || onLedger > 0)
        add(Role::Sales, draft.salesLedger, !sales, onLedger);

    // A charge without a ledger is left out here although the totals count it, so the sides meet
    // only if the taxes step's checks have passed.
    for (const ChargeLine &charge : draft.chargeLines)
        if (charge.ledger && charge.amount() > 0)
            add(Role::Charge, charge.ledger, charge.isDebit, charge.amount());

    if (totals.gstTotal() > 0) {
        if (totals.isIntraState()) {
            if (totals.cgstTotal() > 0) {
                add(Role::Tax, draft.cgstLedger, !sales, totals.cgstTotal());
                add(Role::Tax, draft.sgstLedger, !sales, totals.sgstTotal());
            }
        } else {
            add(Role::Tax, draft.igstLedger, !sales, totals.igstTotal());
        }
    }

    const double delta = totals.roundOffDelta();
    // Rounding up on a sale raises the party's debit, so the round-off is credited; on a purchase
    // it is debited. The amount goes out positive and the side carries the sign.
    if (draft.roundOff && std::fabs(delta) >= kMoneyTolerance && draft.roundOffLedger)
        add(Role::RoundOff, draft.roundOffLedger, sales ? delta < 0 : delta > 0, std::fabs(delta));
    return out;
}

QString defaultBillRefName(const VoucherFields &draft)
{
    const QString number = draft.voucherNo.trimmed();
    return number.isEmpty() ? draft.remoteId.left(8).toUpper() : number;
}

QString money(double amount)
{
    if (!voucher_writer::TallyVoucherLimits::withinLimit(amount))
        return kTooLargeAmountText;
    // Only an exact 0 gives the dash; a tiny remainder goes on to the formatter.
    if (amount == 0)
        return QStringLiteral("—");
    const QString digits = AmountFormatter::formatIndian(std::fabs(amount));
    return amount < 0 ? QLatin1Char('(') + digits + QLatin1Char(')') : digits;
}

QString plainMoney(double amount)
{
    if (!voucher_writer::TallyVoucherLimits::withinLimit(amount))
        return kTooLargeAmountText;
    if (std::abs(amount) < kMoneyTolerance)
        amount = 0;
    return QString::number(amount, 'f', 2);
}

QString groupedMoney(double amount)
{
    if (!voucher_writer::TallyVoucherLimits::withinLimit(amount))
        return kTooLargeAmountText;
    if (std::abs(amount) < kMoneyTolerance)
        amount = 0;
    return AmountFormatter::formatIndian(amount);
}

QString rupeeText(const QString &amountText)
{
    // Recognised by its text, so pass the amount text on unchanged.
    return amountText == kTooLargeAmountText ? amountText : QStringLiteral("₹") + amountText;
}

} // namespace zuvo::voucher_entry
