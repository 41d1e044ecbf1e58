/*
 * Turns a wizard draft into the display text of its review: a list of pass or fail checks and a
 * list of numbered summary rows. Both entry points ask VoucherTotals whether the draft is in
 * inventory mode, and the answer selects the invoice content or the plain ledger-line content. The
 * helpers read the draft, the masters and the policy without changing them, so the result depends
 * on what is passed in and is rebuilt on each call. Amounts are computed by the totals code and go
 * through money() for display.
 */
#include "screens/vouchers/wizard_prechecks.h"

#include "screens/vouchers/wizard_step_rules.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_totals.h"

#include <cmath>

namespace zuvo::wizard_review {

using namespace voucher_entry;

namespace {

const QString &reviewSep()
{
    static const QString s = QStringLiteral("   ·   ");
    return s;
}

// Trims before the test as well as for the result, so a text of blanks shows the dash and not a
// gap between two separators.
QString reviewOrDash(const QString &text)
{
    return text.trimmed().isEmpty() ? QStringLiteral("—") : text.trimmed();
}

// The step issues compare the typed ledger amounts; the pre-check does the same to thousandths.
bool reviewAmountsMatch(double a, double b)
{
    return moneyDifference(a, b) < kMoneyTolerance;
}

// Appends in display order. The GSTIN and reconciliation checks give a row for every invoice; the
// bill-wise, item tax and e-way rows appear only when they concern the draft.
void reviewInventoryChecks(QList<Check> &out, const WizardDraft &d, const VoucherEntryPolicy &policy)
{
    const VoucherTotals totals(d, policy);
    const bool intra = totals.isIntraState();
    // No party, or a party without a GSTIN, becomes an empty string; its size of 0 takes the
    // failing branch below.
    const QString gstin = d.partyLedger ? d.partyLedger->gstin.value_or(QString()) : QString();
    if (gstin.size() == 15)
        out.append({QStringLiteral("Party GSTIN valid — 15 characters"), true});
    else
        out.append({QStringLiteral("Party GSTIN missing or not 15 characters"), false});

    // An empty reference name still adds its row, but the row passes when the bill type equals
    // kOnAccount, the one type accepted here without a name.
    if (d.partyLedger && d.partyLedger->billWise) {
        const QString name = d.billName.trimmed();
        if (!name.isEmpty())
            out.append(
                {QStringLiteral("Bill-wise reference set — ") + d.billType + QLatin1Char(' ') + name, true});
        else
            out.append({QStringLiteral("Bill-wise reference name missing"),
                        d.billType == QLatin1String(kOnAccount)});
    }

    // The taxable total includes the taxable charges, so they come off before the comparison with
    // the item lines. With a taxable total of 1,050 and charges of 50, 1,000 is compared with the
    // item subtotal: a subtotal of 1,000.04 passes and 1,000.06 fails.
    const double onLedgers = totals.taxableTotal() - totals.taxableCharges();
    out.append({QStringLiteral("Item totals reconcile with ledger amounts"),
                std::fabs(totals.subtotalItems() - onLedgers) < 0.05});

    QStringList incomplete;
    for (const ItemLine &line : d.itemLines) {
        if (!line.hasStockItem())
            continue;
        // Within a state the two halves are added, so 9 and 9 give 18 and igstRate is ignored;
        // between states igstRate alone counts.
        const double rate = intra ? line.cgstRate + line.sgstRate : line.igstRate;
        // Written as !(rate > 0) so that a NaN counts as missing as well. A line with an HSN but a
        // zero rate is listed too.
        if (line.hsn.trimmed().isEmpty() || !(rate > 0))
            incomplete.append(line.stockItemName.isEmpty() ? QStringLiteral("?") : line.stockItemName);
    }
    // One row names all the affected items; when nothing is missing no row is added, not even a
    // passing one.
    if (!incomplete.isEmpty())
        out.append({QStringLiteral("No HSN or GST rate in the item master: ") +
                        incomplete.join(QStringLiteral(", ")) +
                        QStringLiteral(" — Tally will treat this invoice as GST-incomplete"),
                    false});

    // The policy decides whether the draft needs e-way details at all; below that, their absence
    // is not mentioned.
    if (ewayRequired(d, policy)) {
        if (hasEwayBillInput(d, policy))
            out.append({QStringLiteral("E-way details filled — generate the bill on the portal"), true});
        else
            out.append({QStringLiteral("E-way details missing — required above 50,000"), false});
    }
}

} // namespace

QString reviewDate(const QDateTime &date)
{
    return date.date().toString(QStringLiteral("dd-MMM-yyyy"));
}

QList<Check> preChecks(const WizardDraft &draft, const VoucherMasterSet &masters,
                       const VoucherEntryPolicy &policy, const QDateTime &now)
{
    Q_UNUSED(masters);
    QList<Check> out;
    // The two flows are checked differently: an invoice by its party, items and tax data, a ledger
    // voucher by whether its debit and credit sums agree.
    if (VoucherTotals(draft, policy).isInventoryMode()) {
        reviewInventoryChecks(out, draft, policy);
    } else {
        const LedgerLineTotals t = ledgerLineTotals(draft.entries);
        if (reviewAmountsMatch(t.dr, t.cr))
            out.append({QStringLiteral("Debit and Credit totals match"), true});
        else
            out.append({QStringLiteral("Debit and Credit totals do not match"), false});
    }
    // The date row closes the list in both flows. It fails when datedAhead() finds the voucher
    // date ahead of `now`, which is passed in so that the caller controls the clock.
    out.append({QStringLiteral("Voucher date ") + reviewDate(draft.date), !datedAhead(draft.date, now)});
    return out;
}

namespace {

// Gives two to four parts: type and date are fixed, the number is added on request and the
// reference only when it is not blank. A blank number reads as automatic, so the invoice review
// never shows an empty one.
QString reviewBasicsText(const WizardDraft &d, bool withNumber)
{
    QStringList parts{d.voucherType ? reviewOrDash(d.voucherType->name) : QStringLiteral("—"),
                      reviewDate(d.date)};
    if (withNumber)
        parts.append(d.voucherNo.trimmed().isEmpty() ? QStringLiteral("No. automatic")
                                                     : QStringLiteral("No. ") + d.voucherNo.trimmed());
    if (!d.reference.trimmed().isEmpty())
        parts.append(QStringLiteral("Ref ") + d.reference.trimmed());
    return parts.join(reviewSep());
}

QString reviewPartyText(const WizardDraft &d)
{
    // Party, GSTIN and place of supply keep their positions through placeholders: with none of
    // them set the text is a dash, "no GSTIN" and a dash. The bill reference is added only for a
    // bill-wise party.
    QStringList parts{d.partyLedger ? reviewOrDash(d.partyLedger->name) : QStringLiteral("—")};
    const QString gstin = d.partyLedger ? d.partyLedger->gstin.value_or(QString()) : QString();
    parts.append(gstin.isEmpty() ? QStringLiteral("no GSTIN") : gstin);
    parts.append(reviewOrDash(d.placeOfSupply.value_or(QString())));
    if (d.partyLedger && d.partyLedger->billWise)
        parts.append(QStringLiteral("Bill ref \"") + d.billName.trimmed() + QStringLiteral("\" (") +
                     d.billType + QLatin1Char(')'));
    return parts.join(reviewSep());
}

QString reviewItemsText(const WizardDraft &d, const VoucherTotals &totals)
{
    // Amount-only is tested first, so such a draft shows its direct amount even if it holds item
    // lines.
    if (d.amountOnly)
        return QStringLiteral("Amount only — ") + money(d.directAmount()) + QStringLiteral(" at ") +
               QString::number(totals.effectiveDirectGstRate(), 'f', 0) + QLatin1Char('%');
    if (d.itemLines.isEmpty())
        return QStringLiteral("No items");
    QStringList lines;
    // Lines without a stock item are left out. A quantity of 2.5 at a rate of 100 shows as 2.500
    // with an amount of 250, worked out before any formatting.
    for (const ItemLine &l : d.itemLines)
        if (l.hasStockItem())
            lines.append(l.stockItemName + QStringLiteral("  ") + QString::number(l.quantity(), 'f', 3) +
                         QLatin1Char(' ') + l.unit + QStringLiteral(" @ ") + money(l.rate()) +
                         QStringLiteral(" = ") + money(l.quantity() * l.rate()));
    return lines.join(QLatin1Char('\n'));
}

QString reviewTaxesText(const WizardDraft &d, const VoucherTotals &totals)
{
    QStringList parts{(totals.isIntraState() ? QStringLiteral("CGST + SGST") : QStringLiteral("IGST")) +
                      QStringLiteral(" on ") + money(totals.taxableTotal()) + QStringLiteral(" = ") +
                      money(totals.gstTotal())};
    // The charge count appears only when there are charges, while the round-off is shown even at
    // zero.
    if (!d.chargeLines.isEmpty())
        parts.append(QString::number(d.chargeLines.size()) + QStringLiteral(" charge line(s)"));
    parts.append(QStringLiteral("Round off ") + money(totals.roundOffDelta()));
    return parts.join(reviewSep());
}

QString reviewDispatchText(const WizardDraft &d, const VoucherEntryPolicy &policy)
{
    QStringList parts;
    if (!d.dispatchedThrough.trimmed().isEmpty())
        parts.append(d.dispatchedThrough.trimmed());
    if (!d.vehicleNo.trimmed().isEmpty())
        parts.append(d.vehicleNo.trimmed());
    if (!d.distance.trimmed().isEmpty())
        parts.append(d.distance.trimmed() + QStringLiteral(" km"));
    if (!hasEwayBillInput(d, policy))
        parts.append(QStringLiteral("E-way block empty"));
    return parts.join(reviewSep());
}

QString reviewEntriesText(const WizardDraft &d, const VoucherMasterSet &masters)
{
    QStringList lines;
    for (const SingleBillEntryModel &e : d.entries) {
        // An entry holds only its ledger's GUID, so the name comes from the masters. If no ledger
        // matches, a dash takes its place and the side and amount still show.
        const auto ledger = ledgerByGuid(masters.ledgers, e.ledgerGuid);
        lines.append((e.isDebit ? QStringLiteral("Dr") : QStringLiteral("Cr")) + QStringLiteral("  ") +
                     (ledger ? ledger->name : QStringLiteral("—")) + QStringLiteral("  ") +
                     money(e.amount()));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The order of the rows must follow the order of the wizard's steps, because the review uses a
// row's position as the step its link opens: the row numbered "3" has to stay at index 2.
QList<SummaryRow> summaryRows(const WizardDraft &draft, const VoucherMasterSet &masters,
                              const VoucherEntryPolicy &policy)
{
    const VoucherTotals totals(draft, policy);
    if (!totals.isInventoryMode())
        return {{QStringLiteral("1"), QStringLiteral("Voucher basics"), reviewBasicsText(draft, false)},
                {QStringLiteral("2"), QStringLiteral("Ledger lines"), reviewEntriesText(draft, masters)}};
    return {{QStringLiteral("1"), QStringLiteral("Voucher basics"), reviewBasicsText(draft, true)},
            {QStringLiteral("2"), QStringLiteral("Party & billing"), reviewPartyText(draft)},
            {QStringLiteral("3"), QStringLiteral("Items & amount"), reviewItemsText(draft, totals)},
            {QStringLiteral("4"), QStringLiteral("Taxes & charges"), reviewTaxesText(draft, totals)},
            {QStringLiteral("5"), QStringLiteral("Dispatch & e-way"), reviewDispatchText(draft, policy)}};
}

} // namespace zuvo::wizard_review
