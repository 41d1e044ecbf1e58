/*
 * Holds the wording and the small decisions that the wizard's steps share, as free functions
 * without state beyond a few constant texts. The draft is passed in, and pickEntryLedger() is the
 * only function that changes it. GST figures are computed by VoucherTotals and turned into text
 * here, so the table shows the same sums as the other users of that class.
 */
#include "screens/vouchers/wizard_step_rules.h"

#include "services/voucher_entry/voucher_totals.h"

#include <cmath>

namespace zuvo::wizard_rules {

using voucher_entry::money;
using voucher_entry::VoucherTotals;

namespace {

// The margin absorbs binary rounding, so a computed value that misses a whole number by 1e-12
// still counts as whole.
bool wizardHasFraction(double x)
{
    return std::fabs(x - std::round(x)) > 1e-9;
}

const QString &wizardDash()
{
    static const QString d = QStringLiteral("—");
    return d;
}

} // namespace

// Whole quantities drop their decimals and others show three: 5 gives "5" and 2.5 gives "2.500".
QString qtyText(double x)
{
    return QString::number(x, 'f', wizardHasFraction(x) ? 3 : 0);
}

// 18 gives "18%" and 2.5 gives "2.50%".
QString rateText(double x)
{
    return QString::number(x, 'f', wizardHasFraction(x) ? 2 : 0) + QLatin1Char('%');
}

QString lineNumberText(int index)
{
    return QLatin1Char('0') + QString::number(index + 1);
}

QString itemsCountText(const QList<ItemLine> &lines)
{
    double qty = 0;
    // Quantities are added whatever their units: two lines of 3 and 1.5 give "2 items" followed by
    // 4.500. A sum of zero is left out.
    for (const ItemLine &line : lines)
        qty += line.quantity();
    QString text = QString::number(lines.size()) +
                   (lines.size() == 1 ? QStringLiteral(" item") : QStringLiteral(" items"));
    if (qty > 0)
        text += QStringLiteral("  ·  ") + QString::number(qty, 'f', 3);
    return text;
}

QString numberText(const QString &typed)
{
    return voucher_entry::numberFieldText(typed, VoucherEntryPolicy::kQuantityDecimals);
}

bool skipsDispatch(const WizardDraft &draft)
{
    // Both conditions are needed: a draft that has item lines keeps its dispatch step even when it
    // is amount-only.
    return draft.amountOnly && draft.itemLines.isEmpty();
}

QList<GstRow> gstRows(const WizardDraft &draft, const VoucherEntryPolicy &policy)
{
    const VoucherTotals totals(draft, policy);
    const bool intra = totals.isIntraState();
    QList<GstRow> rows;
    for (const voucher_entry::TaxRateRow &r : totals.rateRows()) {
        GstRow row;
        row.rate = rateText(r.rate);
        row.taxable = money(r.taxable);
        // The tax that does not apply shows a dash instead of a zero amount, so it cannot be read
        // as a tax charged at nil.
        row.cgst = intra ? money(r.cgst) : wizardDash();
        row.sgst = intra ? money(r.sgst) : wizardDash();
        row.igst = intra ? wizardDash() : money(r.igst);
        // Added as numbers before formatting: 1,000 taxable with 180 tax gives 1,180.
        row.lineTotal = money(r.taxable + r.tax);
        rows.append(row);
    }
    return rows;
}

// Takes the sums from VoucherTotals rather than adding up the rows of gstRows(), which hold
// formatted text.
GstRow gstTotalRow(const WizardDraft &draft, const VoucherEntryPolicy &policy)
{
    const VoucherTotals totals(draft, policy);
    const bool intra = totals.isIntraState();
    const double taxable = totals.taxableTotal();
    GstRow row;
    row.rate = QStringLiteral("Total");
    row.taxable = money(taxable);
    row.cgst = intra ? money(totals.cgstTotal()) : wizardDash();
    row.sgst = intra ? money(totals.sgstTotal()) : wizardDash();
    row.igst = intra ? wizardDash() : money(totals.igstTotal());
    row.lineTotal = money(taxable + totals.gstTotal());
    return row;
}

QString supplyTitle(bool intraState)
{
    return intraState ? QStringLiteral("Intra-state supply — CGST + SGST apply")
                      : QStringLiteral("Inter-state supply — IGST applies");
}

QString supplyDetail(const WizardDraft &draft, bool intraState)
{
    // An unset state and a blank one look the same, both as a dash.
    const auto shown = [](const voucher_entry::OptText &t) {
        return t && !t->trimmed().isEmpty() ? t->trimmed() : wizardDash();
    };
    return QStringLiteral("Company state ") + shown(draft.companyState) +
           QStringLiteral("  →  place of supply ") + shown(draft.placeOfSupply) + QStringLiteral(". ") +
           (intraState ? QStringLiteral("IGST is switched off")
                       : QStringLiteral("CGST and SGST are switched off")) +
           QStringLiteral(" for this voucher.");
}

bool chargeReduces(const ChargeLine &charge, bool sales)
{
    // With sales true a debit reduces the invoice and a credit adds to it; with sales false the
    // two sides swap.
    return charge.isDebit == sales;
}

QString chargeEffectText(const ChargeLine &charge, bool sales)
{
    const bool reduces = chargeReduces(charge, sales);
    const QString side = charge.isDebit ? QStringLiteral("(Dr)") : QStringLiteral("(Cr)");
    return (reduces ? QStringLiteral("Reduces invoice ") : QStringLiteral("Adds to invoice ")) + side;
}

ChargeLine newChargeLine(bool sales)
{
    return ChargeLine(!sales);
}

QString ledgerFieldText(const std::optional<LedgerRow> &ledger, bool applies, bool intraState)
{
    // Tested before the ledger, so one chosen earlier is not shown while its tax does not apply.
    if (!applies)
        return intraState ? QStringLiteral("Not applicable — intra-state")
                          : QStringLiteral("Not applicable — inter-state");
    return ledger ? ledger->name : QStringLiteral("Select ledger");
}

QString entryPickerTitle(bool isDebit)
{
    return isDebit ? QStringLiteral("Debit ledger") : QStringLiteral("Credit ledger");
}

bool entriesRemovable(const WizardDraft &draft)
{
    // A voucher needs a debit and a credit line, so removal ends once two lines are left.
    return draft.entries.size() > 2;
}

void pickEntryLedger(WizardDraft &draft, int index, const LedgerRow &ledger)
{
    // An index outside the entries leaves the draft untouched.
    if (index < 0 || index >= draft.entries.size())
        return;
    auto &entry = draft.entries[index];
    entry.ledgerGuid = ledger.ledgerGuid;
    // Only a blank name is filled, so a reference already typed survives a change of ledger.
    // Picking a ledger that is not bill-wise leaves the name as it was.
    if (ledger.billWise && entry.billName.trimmed().isEmpty())
        entry.billName = voucher_entry::defaultBillRefName(draft);
}

const QStringList &billTypes()
{
    static const QStringList types = {QStringLiteral("New Ref"), QStringLiteral("Agst Ref"),
                                      QStringLiteral("On Account"), QStringLiteral("Advance")};
    return types;
}

} // namespace zuvo::wizard_rules
