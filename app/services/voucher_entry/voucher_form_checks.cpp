/*
 * Finds the first reason why a form draft cannot be posted and returns it as a sentence, or
 * nothing when no check objects. `validate` requires a voucher type and then takes one of two
 * paths: ledger lines that must balance, or an invoice with party, items, charges, taxes and e-way
 * data. Both paths end with the voucher number. Ledgers and godowns are looked up in the loaded
 * masters, sums come from `VoucherTotals`, and the policy decides whether group membership is
 * tested. The order matters, because later steps dereference ledgers that earlier ones have found
 * to be set.
 */
#include "services/voucher_entry/voucher_form_checks.h"

#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_totals.h"
#include "services/vouchers/tally_voucher_limits.h"

#include <QRegularExpression>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace zuvo::voucher_entry {

namespace {

constexpr int kEwayPincodeLength = 6;

using voucher_writer::TallyVoucherLimits;

QString quotedMasterName(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Reads the text as UTF-8, since one of the sentences holds a dash outside ASCII.
OptText checkMessage(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Only references are kept, so the draft, the masters and the policy must outlive this object. In
// return, a later call sees the draft as it is then.
VoucherFormChecks::VoucherFormChecks(const FormDraft &draft, const VoucherMasterSet &masters,
                                     const VoucherEntryPolicy &policy)
    : m_draft(draft), m_masters(masters), m_policy(policy)
{
}

OptText VoucherFormChecks::validate() const
{
    if (!m_draft.voucherType)
        return checkMessage("Pick a voucher type.");
    return VoucherTotals(m_draft, m_policy).isInventoryMode() ? validateInventory() : validateGeneric();
}

OptText VoucherFormChecks::validateGeneric() const
{
    // Tests that a line of the side exists, not that it is filled in; blank lines are caught by
    // `checkLine` afterwards.
    const auto hasSide = [this](bool debit) {
        return std::any_of(m_draft.entries.begin(), m_draft.entries.end(),
                           [debit](const EntryModel &e) { return e.isDebit == debit; });
    };
    if (!hasSide(true))
        return m_policy.noDebitLineText;
    if (!hasSide(false))
        return m_policy.noCreditLineText;
    for (const EntryModel &entry : m_draft.entries)
        if (OptText problem = checkLine(entry))
            return problem;
    // The lines are positive and within the limit by now, but their sum can still pass it, so each
    // side is tested again. The limit comes before the balance, so an oversized voucher is
    // reported as too large even when its sides differ.
    const LedgerLineTotals totals = ledgerLineTotals(m_draft.entries);
    if (!TallyVoucherLimits::withinLimit(totals.dr) || !TallyVoucherLimits::withinLimit(totals.cr))
        return TallyVoucherLimits::tooLargeText(u"The voucher's total"_s);
    if (!totals.balanced())
        return checkMessage("Debit and Credit totals must match.");
    return manualNumbering();
}

OptText VoucherFormChecks::checkLine(const EntryModel &entry) const
{
    // The lookup goes by GUID in the current masters. A line whose ledger is no longer among them
    // is refused, even though the draft still holds its name.
    const std::optional<LedgerRow> ledger = ledgerByGuid(m_masters.ledgers, entry.ledgerGuid);
    if (!ledger)
        return checkMessage("Pick a ledger from the list for every line.");
    // The voucher type is dereferenced only after a refusal, and a refusal needs a type: without
    // one the rule lets each ledger through.
    if (m_policy.groupChecks &&
        !VoucherLedgerRules(m_draft, m_policy).isGenericLedgerAllowedForEntry(*ledger, entry.isDebit))
        return QString(entry.isDebit ? u"Debit"_s : u"Credit"_s) + u" ledger "_s +
               quotedMasterName(ledger->name) + u" is not allowed for "_s + m_draft.voucherType->primaryType +
               u'.';
    // Blank and unreadable texts read as 0 and are refused here together with negative amounts.
    const double amount = entry.amount();
    if (!(amount > 0))
        return checkMessage("Every line needs a positive amount.");
    if (!TallyVoucherLimits::withinLimit(amount))
        return TallyVoucherLimits::tooLargeText(u"The amount of "_s + quotedMasterName(ledger->name));
    // For a ledger that is not bill-wise, any bills left on the line are not looked at.
    if (!ledger->billWise)
        return std::nullopt;
    if (entry.bills.isEmpty())
        return quotedMasterName(ledger->name) + u" is bill-wise. Add at least one bill reference."_s;
    // An unreadable bill amount adds 0. On a line of 1000, bills of 600 and 400 pass, while 600
    // and a blank one are refused. The comparison has a tolerance because sums of doubles are
    // seldom exact.
    double billed = 0;
    for (const BillModel &bill : entry.bills)
        billed += bill.amount();
    if (moneyDifference(billed, amount) > kMoneyTolerance)
        return u"Bill allocations for "_s + quotedMasterName(ledger->name) +
               u" must sum to the line amount."_s;
    // An On Account bill refers to no particular bill and needs no name; other types do.
    for (const BillModel &bill : entry.bills)
        if (m_policy.groupChecks && bill.name.trimmed().isEmpty() &&
            bill.billType != QLatin1String(kOnAccount))
            return u"Bill reference name missing on "_s + quotedMasterName(ledger->name) + u'.';
    return std::nullopt;
}

// The party and the account ledger are tested for presence before their groups, since the group
// tests dereference them. Amounts are checked before the tax ledgers, so the user hears of a wrong
// item before a missing tax ledger.
OptText VoucherFormChecks::validateInventory() const
{
    const VoucherLedgerRules rules(m_draft, m_policy);
    const bool sales = VoucherTotals(m_draft, m_policy).isSalesType();
    if (!m_draft.partyLedger)
        return checkMessage("Pick a party ledger.");
    if (m_policy.groupChecks && !rules.isInvoicePartyLedger(*m_draft.partyLedger))
        return checkMessage("Party ledger must be Debtor, Creditor, Branch, Cash or Bank.");
    if (!m_draft.salesLedger)
        return checkMessage(sales ? "Pick a sales ledger." : "Pick a purchase ledger.");
    if (m_policy.groupChecks && !rules.isInvoiceAccountLedger(*m_draft.salesLedger))
        return checkMessage(sales ? "Sales ledger must be under Sales Accounts."
                                  : "Purchase ledger must be under Purchase Accounts.");
    if (OptText problem = checkItems())
        return problem;
    // Only the size is tested here. A charge whose ledger is not chosen yet is named as "A
    // charge".
    for (const ChargeLine &charge : m_draft.chargeLines)
        if (!TallyVoucherLimits::withinLimit(charge.amount()))
            return TallyVoucherLimits::tooLargeText(
                charge.ledger ? u"The amount of "_s + quotedMasterName(charge.ledger->name) : u"A charge"_s);
    // Items, charges and taxes can each be within the limit while their total is not.
    if (!TallyVoucherLimits::withinLimit(VoucherTotals(m_draft, m_policy).roundedTotal()))
        return TallyVoucherLimits::tooLargeText(u"The invoice's total"_s);
    if (OptText problem = checkTaxLedgers())
        return problem;
    if (OptText problem = m_policy.groupChecks ? checkEway() : std::nullopt)
        return problem;
    return manualNumbering();
}

OptText VoucherFormChecks::checkItems() const
{
    // One line with a stock item and a positive quantity is enough, and a direct amount can stand
    // in for it. A direct amount of 500 beside the form's blank starting item line passes.
    const bool anyItem = std::any_of(m_draft.itemLines.begin(), m_draft.itemLines.end(),
                                     [](const ItemLine &l) { return l.hasStockItem() && l.quantity() > 0; });
    if (!anyItem && !(m_draft.directAmount() > 0))
        return checkMessage("Add at least one item OR a direct amount.");
    if (!TallyVoucherLimits::withinLimit(m_draft.directAmount()))
        return TallyVoucherLimits::tooLargeText(u"The direct amount"_s);
    for (const ItemLine &line : m_draft.itemLines) {
        // A wholly blank line is skipped. The test is for non-zero rather than positive, so a
        // negative quantity or rate without an item is stopped too.
        if (!line.hasStockItem()) {
            // Its value would join the party's amount with no line to carry it.
            if (line.quantity() != 0 || line.rate() != 0)
                return checkMessage("Pick a stock item for every line with a quantity or rate.");
            continue;
        }
        if (!(line.quantity() > 0))
            return u"Quantity must be > 0 for "_s + quotedMasterName(line.stockItemName) + u'.';
        if (!(line.rate() > 0))
            return u"Rate must be > 0 for "_s + quotedMasterName(line.stockItemName) + u'.';
        if (!TallyVoucherLimits::withinLimit(line.quantity()))
            return TallyVoucherLimits::tooLargeText(u"The quantity of "_s +
                                                    quotedMasterName(line.stockItemName));
        if (!TallyVoucherLimits::withinLimit(line.rate()))
            return TallyVoucherLimits::tooLargeText(u"The rate of "_s + quotedMasterName(line.stockItemName));
        // Quantity and rate can each be within the limit while their product exceeds it.
        if (!TallyVoucherLimits::withinLimit(line.quantity() * line.rate()))
            return TallyVoucherLimits::tooLargeText(u"The amount of "_s +
                                                    quotedMasterName(line.stockItemName));
        // Only a line with a unit needs a godown, and it must be one of the loaded masters.
        if (!line.unit.isEmpty() && !godownByGuid(m_masters.godowns, line.godownGuid))
            return u"Pick a godown for "_s + quotedMasterName(line.stockItemName) + u'.';
    }
    return std::nullopt;
}

OptText VoucherFormChecks::checkTaxLedgers() const
{
    const VoucherTotals totals(m_draft, m_policy);
    const VoucherLedgerRules rules(m_draft, m_policy);
    // Tax within the state is split into CGST and SGST, so both ledgers are needed; across states
    // IGST alone is. A tax total of 0 asks for none of them.
    if (totals.gstTotal() > 0 && totals.isIntraState()) {
        if (!m_draft.cgstLedger || !m_draft.sgstLedger)
            return checkMessage("Pick CGST and SGST ledgers.");
        if (m_policy.groupChecks && (!rules.isDutiesAndTaxesLedger(*m_draft.cgstLedger) ||
                                     !rules.isDutiesAndTaxesLedger(*m_draft.sgstLedger)))
            return checkMessage("CGST and SGST ledgers must be under Duties & Taxes.");
    }
    if (totals.gstTotal() > 0 && !totals.isIntraState()) {
        if (!m_draft.igstLedger)
            return checkMessage("Pick an IGST ledger.");
        if (m_policy.groupChecks && !rules.isDutiesAndTaxesLedger(*m_draft.igstLedger))
            return checkMessage("IGST ledger must be under Duties & Taxes.");
    }
    // The ledger is needed only when rounding moves the total by more than the tolerance. A
    // smaller difference passes without one, even with round-off on.
    if (m_draft.roundOff && moneyDifference(totals.roundOffDelta(), 0) > kMoneyTolerance &&
        !m_draft.roundOffLedger)
        return checkMessage("Round-off is on — pick a Round Off ledger or disable it.");
    return std::nullopt;
}

OptText VoucherFormChecks::checkEway() const
{
    if (hasEwayBillInput() && m_draft.companyGstinText.trimmed().toUpper().isEmpty() &&
        !cleanString(m_draft.companyGstin))
        return checkMessage("Enter Company GSTIN in the E-way bill section.");
    if (const OptText missing = missingEwayRequiredField())
        return u"E-way bill: enter "_s + *missing + u'.';
    static const QRegularExpression twelveDigits(QStringLiteral("^\\d{12}$"));
    // The number is optional: blank passes, and otherwise the anchored pattern wants 12 digits and
    // nothing else once outer blanks are trimmed.
    const QString ewayNo = m_draft.ewayNo.trimmed();
    if (!ewayNo.isEmpty() && !twelveDigits.match(ewayNo).hasMatch())
        return checkMessage("E-way Bill No. must be exactly 12 digits.");
    return std::nullopt;
}

OptText VoucherFormChecks::manualNumbering() const
{
    // The method name is compared exactly, case included. A voucher number made of blanks counts
    // as missing.
    if (m_draft.voucherType && m_draft.voucherType->numberingMethod == u"Manual" &&
        m_draft.voucherNo.trimmed().isEmpty())
        return checkMessage("This voucher type uses Manual numbering. Enter a voucher number.");
    return std::nullopt;
}

bool VoucherFormChecks::hasEwayBillInput() const
{
    // The namespace is spelled out because the plain name would find this member, which takes no
    // arguments, and hide the free function.
    return voucher_entry::hasEwayBillInput(m_draft, m_policy);
}

// Returns a fragment that `checkEway` puts after "E-way bill: enter", not a whole sentence.
OptText VoucherFormChecks::missingEwayRequiredField() const
{
    if (!hasEwayBillInput())
        return std::nullopt;
    // The first blank field in table order is named. If just the distance and the company GSTIN
    // are filled in, the default document and sub type pass and the consignor address is reported.
    for (const EwayField &field : ewayRequiredFields())
        if ((m_draft.*field.text).trimmed().isEmpty())
            return QString::fromUtf8(m_policy.ewayNamesInSentence ? field.words : field.label);
    // Blank pincodes were already named by the loop, so these two tests catch a wrong length:
    // "5600" has 4 characters and is refused.
    if (m_draft.consignorPincode.trimmed().size() != kEwayPincodeLength)
        return checkMessage("valid 6 digit consignor pincode");
    if (m_draft.consigneePincode.trimmed().size() != kEwayPincodeLength)
        return checkMessage("valid 6 digit consignee pincode");
    return std::nullopt;
}

} // namespace zuvo::voucher_entry
