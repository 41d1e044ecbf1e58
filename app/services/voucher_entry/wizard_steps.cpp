/*
 * Works out from the current draft which steps the wizard shows and what still blocks each of
 * them. The draft's mode selects one of two fixed flows, an index into that flow gives a step
 * kind, and the kind's check writes its findings into a fresh collector. The collector then
 * reduces them to a single issue, or to none when the step is complete. Checks that compare
 * finished values, such as the balance of debit and credit, run only after the earlier checks of
 * that step have found nothing.
 */
#include "services/voucher_entry/wizard_steps.h"

#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_totals.h"

#include <QDate>
#include <cmath>

using namespace Qt::StringLiterals;

namespace zuvo::voucher_entry {

namespace {

StepDef basicsStep()
{
    return {WizardStepKind::Basics, "basics", u"Voucher basics"_s, u"Type, date, number"_s,
            u"Pick what kind of voucher this is. Everything after this adapts to that choice."_s};
}

StepDef reviewStep()
{
    return {WizardStepKind::Review, "review", u"Review & post"_s, u"Check, then send to Tally"_s,
            u"Last look before it lands in Tally. Every line below links back to the step it came from."_s};
}

QString lineKey(const char *prefix, qsizetype i, const char *field)
{
    return QString::fromLatin1(prefix) + u':' + QString::number(i) + u':' + QString::fromLatin1(field);
}

QString lineLabel(const QString &noun, qsizetype i, const QString &field)
{
    return noun + u' ' + QString::number(i + 1) + u" — "_s + field;
}

} // namespace

const QList<StepDef> &wizardSteps(bool inventory)
{
    // Both lists are built once, on first use, and live until the program ends, so the returned
    // reference stays valid. A step's position here is the index issueFor(int) takes, so
    // reordering the entries renumbers the steps.
    static const QList<StepDef> invoice{
        basicsStep(),
        {WizardStepKind::Party, "party", u"Party & billing"_s, u"Ledger, GSTIN, ship-to"_s,
         u"Who is this invoice for? Pick the ledger — GSTIN, address and bill reference come across from Tally."_s},
        {WizardStepKind::Items, "items", u"Items & amount"_s, u"Stock lines or lump sum"_s,
         u"Add stock lines, or switch to amount-only for a service invoice. Rates and GST% prefill from the item master."_s},
        {WizardStepKind::Taxes, "taxes", u"Taxes & charges"_s, u"GST, freight, round-off"_s,
         u"GST is computed from the item rates and the place of supply. Add freight or discount here — tick whether it enters the GST base."_s},
        {WizardStepKind::Dispatch, "dispatch", u"Dispatch & e-way bill"_s, u"Optional"_s,
         u"Only needed when goods move. Nothing here changes the accounting — it fills the transport block on the invoice."_s},
        reviewStep(),
    };
    static const QList<StepDef> accounting{
        basicsStep(),
        {WizardStepKind::LedgerLines, "ledgerLines", u"Ledger lines"_s, u"Debit and credit"_s,
         u"Enter the Dr and Cr lines. Totals must match before you can continue."_s},
        reviewStep(),
    };
    return inventory ? invoice : accounting;
}

// The missing fields in order (a later entry of the same key relabels it in place) and the last
// problem met; missing fields outrank the problem.
class WizardStepChecks::Collector
{
public:
    void missing(const QString &key, const QString &label)
    {
        // The two lists run in parallel: the label at a position belongs to the key at the same
        // position, so they must grow together.
        const qsizetype at = m_keys.indexOf(key);
        if (at >= 0) {
            m_labels[at] = label;
            return;
        }
        m_keys << key;
        m_labels << label;
    }
    void problem(const QString &message) { m_problem = message; }
    bool clean() const { return m_keys.isEmpty() && m_problem.isEmpty(); }

    std::optional<StepIssue> issue() const
    {
        // With no key the stored problem, if there is one, is returned without keys to flag. As
        // soon as a field is missing, the problem text is left out.
        if (m_keys.isEmpty())
            return m_problem.isEmpty() ? std::nullopt : std::optional<StepIssue>(StepIssue{m_problem, {}});
        if (m_labels.size() == 1)
            return StepIssue{m_labels.first() + u" is required."_s, m_keys};
        // The message names at most three fields, but the keys carry them all. Five missing fields
        // read "Required: A, B, C +2 more." and all five are flagged.
        QString message = u"Required: "_s + m_labels.mid(0, 3).join(u", "_s);
        if (m_labels.size() > 3)
            message += u" +"_s + QString::number(m_labels.size() - 3) + u" more"_s;
        return StepIssue{message + u'.', m_keys};
    }

private:
    QStringList m_keys, m_labels;
    QString m_problem;
};

// Only references are kept, so the draft, the masters and the policy must outlive this object. In
// return, edits to the draft show up in the next call.
WizardStepChecks::WizardStepChecks(const WizardDraft &draft, const VoucherMasterSet &masters,
                                   const VoucherEntryPolicy &policy)
    : m_draft(draft), m_masters(masters), m_policy(policy)
{
}

bool WizardStepChecks::inventory() const
{
    return VoucherTotals(m_draft, m_policy).isInventoryMode();
}

std::optional<StepIssue> WizardStepChecks::issueFor(int step) const
{
    // The flow is looked up anew on each call, because a change of voucher type can change it:
    // index 1 is the party step in one flow and the ledger lines in the other.
    const QList<StepDef> &steps = wizardSteps(inventory());
    if (step < 0 || step >= steps.size())
        return std::nullopt;
    return issueFor(steps.at(step).kind);
}

std::optional<StepIssue> WizardStepChecks::issueFor(WizardStepKind kind) const
{
    Collector c;
    switch (kind) {
    case WizardStepKind::Basics:
        basics(c);
        break;
    case WizardStepKind::Party:
        party(c);
        break;
    case WizardStepKind::Items:
        items(c);
        break;
    case WizardStepKind::Taxes:
        taxes(c);
        break;
    case WizardStepKind::Dispatch:
        dispatch(c);
        break;
    case WizardStepKind::LedgerLines:
        ledgerLines(c);
        break;
    // The review step has no check of its own, so its collector stays empty and the result is
    // none. Problems of earlier steps are not repeated here.
    case WizardStepKind::Review:
        break;
    }
    return c.issue();
}

void WizardStepChecks::basics(Collector &c) const
{
    if (!m_draft.voucherType)
        c.missing(u"type"_s, u"Voucher type"_s);
    else if (m_draft.voucherType->numberingMethod == u"Manual" && m_draft.voucherNo.trimmed().isEmpty())
        c.missing(u"vno"_s, u"Voucher no."_s);
}

void WizardStepChecks::party(Collector &c) const
{
    const std::optional<LedgerRow> &party = m_draft.partyLedger;
    if (!party) {
        c.missing(u"party"_s, u"Party ledger"_s);
        // Everything below reads the party, so the check must stop here when there is none.
        return;
    }
    if (!VoucherLedgerRules(m_draft, m_policy).isInvoicePartyLedger(*party))
        c.problem(u"Party ledger must be Debtor, Creditor, Branch, Cash or Bank."_s);
    // A bill-wise party needs a reference name unless the bill is on account. This is tested even
    // after a wrong group was found, and the missing name then hides that problem.
    if (party->billWise && m_draft.billType != QLatin1String(kOnAccount) &&
        m_draft.billName.trimmed().isEmpty())
        c.missing(u"billName"_s, u"Reference name"_s);
}

void WizardStepChecks::items(Collector &c) const
{
    if (m_draft.amountOnly) {
        // Written as a negated comparison so that a value that is not a number is refused along
        // with zero and negative amounts.
        if (!(m_draft.directAmount() > 0))
            c.missing(u"directAmount"_s, u"Amount"_s);
        // In amount-only mode the item lines are not looked at, so half-filled ones left in the
        // draft do not block the step.
        return;
    }
    if (m_draft.itemLines.isEmpty()) {
        c.problem(u"Add at least one item — or switch to Amount only."_s);
        return;
    }
    for (qsizetype i = 0; i < m_draft.itemLines.size(); ++i) {
        const ItemLine &line = m_draft.itemLines.at(i);
        if (!line.hasStockItem())
            c.missing(lineKey("item", i, "stock"), lineLabel(u"Line"_s, i, u"Item"_s));
        if (!(line.quantity() > 0))
            c.missing(lineKey("item", i, "qty"), lineLabel(u"Line"_s, i, u"Qty"_s));
        if (!(line.rate() > 0))
            c.missing(lineKey("item", i, "rate"), lineLabel(u"Line"_s, i, u"Rate"_s));
        // The godown has to be found among the masters; a guid that matches none of them counts as
        // a missing field.
        if (!godownByGuid(m_masters.godowns, line.godownGuid))
            c.missing(lineKey("item", i, "godown"), lineLabel(u"Line"_s, i, u"Godown"_s));
    }
}

void WizardStepChecks::taxes(Collector &c) const
{
    const VoucherTotals totals(m_draft, m_policy);
    const VoucherLedgerRules rules(m_draft, m_policy);
    const bool sales = totals.isSalesType();
    if (!m_draft.salesLedger)
        c.missing(u"salesLedger"_s, sales ? u"Sales ledger"_s : u"Purchase ledger"_s);
    else if (!rules.isInvoiceAccountLedger(*m_draft.salesLedger))
        c.problem(sales ? u"Sales ledger must be under Sales Accounts."_s
                        : u"Purchase ledger must be under Purchase Accounts."_s);
    // Tax ledgers are asked for only when there is tax to post. Within a state that means the CGST
    // and SGST pair, otherwise IGST alone.
    if (totals.gstTotal() > 0) {
        if (totals.isIntraState()) {
            if (!m_draft.cgstLedger)
                c.missing(u"cgst"_s, u"CGST ledger"_s);
            if (!m_draft.sgstLedger)
                c.missing(u"sgst"_s, u"SGST ledger"_s);
            if (m_draft.cgstLedger && !rules.isDutiesAndTaxesLedger(*m_draft.cgstLedger))
                c.problem(u"CGST ledger must be under Duties & Taxes."_s);
            // When both ledgers are in the wrong group, this later message replaces the one for
            // CGST, so the user sees SGST first and CGST after correcting it.
            if (m_draft.sgstLedger && !rules.isDutiesAndTaxesLedger(*m_draft.sgstLedger))
                c.problem(u"SGST ledger must be under Duties & Taxes."_s);
        } else {
            if (!m_draft.igstLedger)
                c.missing(u"igst"_s, u"IGST ledger"_s);
            else if (!rules.isDutiesAndTaxesLedger(*m_draft.igstLedger))
                c.problem(u"IGST ledger must be under Duties & Taxes."_s);
        }
    }
    // The ledger is needed only when rounding is switched on and actually moves the total by more
    // than the money tolerance.
    if (m_draft.roundOff && std::abs(totals.roundOffDelta()) > kMoneyTolerance && !m_draft.roundOffLedger)
        c.missing(u"roundoff"_s, u"Round-off ledger"_s);
    for (qsizetype i = 0; i < m_draft.chargeLines.size(); ++i) {
        const ChargeLine &charge = m_draft.chargeLines.at(i);
        if (!charge.ledger)
            c.missing(lineKey("charge", i, "ledger"), lineLabel(u"Charge"_s, i, u"Ledger"_s));
        if (!(charge.amount() > 0))
            c.missing(lineKey("charge", i, "amount"), lineLabel(u"Charge"_s, i, u"Amount"_s));
    }
}

void WizardStepChecks::dispatch(Collector &c) const
{
    // The step is optional as long as no e-way bill input is present; once there is some, all the
    // required fields are demanded together.
    if (!hasEwayBillInput(m_draft, m_policy))
        return;
    for (const EwayField &field : ewayRequiredFields())
        if ((m_draft.*field.text).trimmed().isEmpty())
            c.missing(QString::fromLatin1(field.key), QString::fromUtf8(field.label));
    if (!c.clean())
        return;
    if (m_draft.consignorPincode.trimmed().size() != 6)
        c.problem(u"Consignor pincode must be 6 digits."_s);
    else if (m_draft.consigneePincode.trimmed().size() != 6)
        c.problem(u"Consignee pincode must be 6 digits."_s);
}

void WizardStepChecks::ledgerLines(Collector &c) const
{
    const auto &entries = m_draft.entries;
    const auto hasSide = [&](bool debit) {
        // With no entries at all this is false for both sides, so an empty voucher is reported as
        // lacking a debit line.
        return std::any_of(entries.begin(), entries.end(), [&](const auto &e) { return e.isDebit == debit; });
    };
    if (!hasSide(true))
        c.problem(u"At least one Debit line is required."_s);
    else if (!hasSide(false))
        c.problem(u"At least one Credit line is required."_s);
    const VoucherLedgerRules rules(m_draft, m_policy);
    const QString primary = m_draft.voucherType ? m_draft.voucherType->primaryType : QString();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SingleBillEntryModel &entry = entries.at(i);
        const std::optional<LedgerRow> ledger = ledgerByGuid(m_masters.ledgers, entry.ledgerGuid);
        if (!ledger)
            c.missing(lineKey("entry", i, "ledger"), lineLabel(u"Line"_s, i, u"Ledger"_s));
        else if (!rules.isGenericLedgerAllowedForEntry(*ledger, entry.isDebit))
            c.problem((entry.isDebit ? u"Debit"_s : u"Credit"_s) + u" ledger \""_s + ledger->name +
                      u"\" is not allowed for "_s + primary + u'.');
        if (!(entry.amount() > 0))
            c.missing(lineKey("entry", i, "amount"), lineLabel(u"Line"_s, i, u"Amount"_s));
        if (ledger && ledger->billWise && entry.billType != QLatin1String(kOnAccount) &&
            entry.billName.trimmed().isEmpty())
            c.missing(lineKey("entry", i, "billName"), lineLabel(u"Line"_s, i, u"Bill reference name"_s));
    }
    // The balance is compared only once each line has a permitted ledger and an amount; before
    // that a difference would just reflect unfinished lines.
    if (!c.clean())
        return;
    const LedgerLineTotals totals = ledgerLineTotals(entries);
    if (!totals.balanced())
        c.problem(u"Debit and Credit totals must match — difference "_s + money(std::abs(totals.diff())) +
                  u'.');
}

QString fyLabel(const QDate &date)
{
    // January to March belong to the year that began the April before: 15 February 2025 gives 2024
    // and "FY 2024-25". The second part is padded, so 2099 ends in "00".
    const int first = date.month() >= 4 ? date.year() : date.year() - 1;
    return u"FY "_s + QString::number(first) + u'-' +
           QString::number((first + 1) % 100).rightJustified(2, u'0');
}

} // namespace zuvo::voucher_entry
