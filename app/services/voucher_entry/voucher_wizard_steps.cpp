/*
 * Decides which steps the voucher wizard shows and what still stops the user from leaving one. The
 * voucher's kind picks between a six-step invoice path and a three-step accounting path; issueFor
 * then runs the check of the given step. Each check reports missing fields and broken rules to a
 * Needs collector, which turns them into a single message with the keys of the fields concerned.
 * Ledger lookups, ledger rules and totals come from the shared voucher code, so the steps judge
 * the same figures that are posted. The static functions at the end choose voucher types and
 * format quantities and rates.
 */
#include "services/voucher_entry/voucher_wizard_steps.h"

#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_totals.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace zuvo::voucher_entry {

namespace {

const QList<WizardStepDef> &invoiceSteps()
{
    // Built on first use and then shared, so the references handed out by steps stay valid.
    static const QList<WizardStepDef> steps{
        {"Voucher basics", "Basics",
         "Pick what kind of voucher this is. Everything after this adapts to that choice."},
        {"Party & billing", "Party",
         "Who is this invoice for? GSTIN, address and bill reference come across from Tally."},
        {"Items & amount", "Items", "Add stock lines, or switch to amount-only for a service invoice."},
        {"Taxes & charges", "Taxes",
         "GST comes from the item rates and the place of supply. Add freight or discount here."},
        {"Dispatch & e-way bill", "Dispatch",
         "Only needed when goods move. Nothing here changes the accounting."},
        {"Review & queue", "Review", "Last look before it goes to the desktop queue."}};
    return steps;
}

const QList<WizardStepDef> &accountingSteps()
{
    // Borrows the first and last invoice steps, so their wording is kept in one place; those two
    // must stay at the ends of the invoice list.
    static const QList<WizardStepDef> steps{
        invoiceSteps().first(),
        {"Ledger lines", "Lines", "Enter the Dr and Cr lines. Totals must match before you can continue."},
        invoiceSteps().last()};
    return steps;
}

QString lineLabel(const char *what, int index, const char *part)
{
    return QStringLiteral("%1 %2 — %3")
        .arg(QString::fromUtf8(what))
        .arg(index + 1)
        .arg(QString::fromUtf8(part));
}

// Counts from 0, unlike the label: the same field gives "item:0:qty". The screen has to build the
// same text to match an issue to its field.
QString lineKey(const char *what, int index, const char *part)
{
    return QStringLiteral("%1:%2:%3")
        .arg(QString::fromLatin1(what))
        .arg(index)
        .arg(QString::fromLatin1(part));
}

} // namespace

// Missing fields in the order they are found, and the last broken rule.
class VoucherWizardSteps::Needs
{
public:
    void need(bool missing, const QString &key, const QString &label)
    {
        // A key is taken once and keeps its first label. Keys and labels are appended together, so
        // the two lists stay the same length.
        if (missing && !m_keys.contains(key)) {
            m_keys.append(key);
            m_labels.append(label);
        }
    }
    void need(bool missing, const char *key, const char *label)
    {
        need(missing, QString::fromLatin1(key), QString::fromUtf8(label));
    }
    // A later rule replaces an earlier one, so the order of the checks decides which message
    // survives.
    void rule(const QString &message) { m_rule = message; }
    bool empty() const { return m_keys.isEmpty() && !m_rule; }

    std::optional<WizardStepIssue> issue(int summaryLabels) const
    {
        if (m_labels.isEmpty())
            return m_rule ? std::optional(WizardStepIssue{*m_rule, {}}) : std::nullopt;
        if (m_labels.size() == 1)
            return WizardStepIssue{m_labels.first() + QStringLiteral(" is required."), m_keys};
        QString message =
            QStringLiteral("Required: ") + m_labels.mid(0, summaryLabels).join(QStringLiteral(", "));
        if (m_labels.size() > summaryLabels)
            message += QStringLiteral(" +%1 more").arg(m_labels.size() - summaryLabels);
        return WizardStepIssue{message + QLatin1Char('.'), m_keys};
    }

private:
    QStringList m_keys;
    QStringList m_labels;
    std::optional<QString> m_rule;
};

VoucherWizardSteps::VoucherWizardSteps(const WizardDraft &draft, const VoucherMasterSet &masters,
                                       const VoucherEntryPolicy &policy)
    : m_draft(draft), m_masters(masters), m_policy(policy)
{
}

bool VoucherWizardSteps::inventoryMode() const
{
    return VoucherTotals(m_draft, m_policy).isInventoryMode();
}

const QList<WizardStepDef> &VoucherWizardSteps::steps() const
{
    // Worked out from the draft each time, so changing the voucher type can change the number of
    // steps under the current position.
    return inventoryMode() ? invoiceSteps() : accountingSteps();
}

// The second step is the party in one path and the ledger lines in the other, so the mode is
// settled before the step is compared. A step without a check, such as the review, gives no issue.
std::optional<WizardStepIssue> VoucherWizardSteps::issueFor(int step) const
{
    Needs needs;
    if (step == Basics) {
        basics(needs);
    } else if (!inventoryMode()) {
        if (step == Lines)
            lines(needs);
    } else if (step == Party) {
        party(needs);
    } else if (step == Items) {
        items(needs);
    } else if (step == Taxes) {
        taxes(needs);
    } else if (step == Dispatch) {
        dispatch(needs);
    }
    return needs.issue(m_policy.wizardSummaryLabels);
}

void VoucherWizardSteps::basics(Needs &needs) const
{
    needs.need(!m_draft.voucherType, "type", "Voucher type");
    // Only manual numbering demands a number; the method's name must match exactly, capital
    // included.
    needs.need(m_draft.voucherType && m_draft.voucherType->numberingMethod == u"Manual" &&
                   m_draft.voucherNo.trimmed().isEmpty(),
               "vno", "Voucher no.");
}

void VoucherWizardSteps::party(Needs &needs) const
{
    const VoucherLedgerRules rules(m_draft, m_policy);
    const std::optional<LedgerRow> &party = m_draft.partyLedger;
    needs.need(!party, "party", "Party ledger");
    // The checks below read the party, so they cannot run without one.
    if (!party)
        return;
    if (!rules.isInvoicePartyLedger(*party))
        needs.rule(QStringLiteral("Party ledger must be Debtor, Creditor, Branch, Cash or Bank."));
    // A bill-wise party needs a reference name unless the bill is on account. If the group rule
    // above fails as well, this missing name is what the user sees first.
    needs.need(party->billWise && m_draft.billType != QLatin1String(kOnAccount) &&
                   m_draft.billName.trimmed().isEmpty(),
               "billName", "Reference name");
}

void VoucherWizardSteps::items(Needs &needs) const
{
    // In amount-only mode the stock lines are not looked at, so unfinished ones left in the draft
    // do not block the step.
    if (m_draft.amountOnly) {
        needs.need(!(m_draft.directAmount() > 0), "directAmount", "Amount");
        return;
    }
    // With no lines the loop below adds nothing, so this rule is the message shown.
    if (m_draft.itemLines.isEmpty())
        needs.rule(QStringLiteral("Add at least one item — or switch to Amount only."));
    for (int i = 0; i < m_draft.itemLines.size(); ++i) {
        const ItemLine &line = m_draft.itemLines[i];
        needs.need(!line.hasStockItem(), lineKey("item", i, "stock"), lineLabel("Line", i, "Item"));
        // Written as "not above 0" rather than "0 or less" so that a quantity that is not a number
        // is refused too.
        needs.need(!(line.quantity() > 0), lineKey("item", i, "qty"), lineLabel("Line", i, "Qty"));
        needs.need(!(line.rate() > 0), lineKey("item", i, "rate"), lineLabel("Line", i, "Rate"));
        // Looked up in the masters, so a godown that is no longer among them counts as missing
        // even though the line still holds its GUID.
        needs.need(!godownByGuid(m_masters.godowns, line.godownGuid), lineKey("item", i, "godown"),
                   lineLabel("Line", i, "Godown"));
    }
}

void VoucherWizardSteps::taxes(Needs &needs) const
{
    const VoucherTotals totals(m_draft, m_policy);
    const VoucherLedgerRules rules(m_draft, m_policy);
    const bool sales = totals.isSalesType();
    needs.need(!m_draft.salesLedger, "salesLedger", sales ? "Sales ledger" : "Purchase ledger");
    if (m_draft.salesLedger && !rules.isInvoiceAccountLedger(*m_draft.salesLedger))
        needs.rule(sales ? QStringLiteral("Sales ledger must be under Sales Accounts.")
                         : QStringLiteral("Purchase ledger must be under Purchase Accounts."));
    // Tax ledgers are asked for only when there is tax to post, and only those of the current
    // supply: both halves within the state, IGST otherwise.
    if (totals.gstTotal() > 0) {
        const bool intra = totals.isIntraState();
        needs.need(intra && !m_draft.cgstLedger, "cgst", "CGST ledger");
        needs.need(intra && !m_draft.sgstLedger, "sgst", "SGST ledger");
        needs.need(!intra && !m_draft.igstLedger, "igst", "IGST ledger");
    }
    // The round-off is in whole paise, so it is either 0 or at least 0.01 and the tolerance merely
    // separates the two. Without this check the round-off line would be dropped and the party's
    // amount would not meet the rest.
    needs.need(m_draft.roundOff && std::fabs(totals.roundOffDelta()) > kMoneyTolerance &&
                   !m_draft.roundOffLedger,
               "roundoff", "Round-off ledger");
    // An empty charge row blocks the step: it must be filled in or removed. An amount without a
    // ledger would count in the total but get no line of its own.
    for (int i = 0; i < m_draft.chargeLines.size(); ++i) {
        const ChargeLine &charge = m_draft.chargeLines[i];
        needs.need(!charge.ledger, lineKey("charge", i, "ledger"), lineLabel("Charge", i, "Ledger"));
        needs.need(!(charge.amount() > 0), lineKey("charge", i, "amount"), lineLabel("Charge", i, "Amount"));
    }
}

void VoucherWizardSteps::dispatch(Needs &needs) const
{
    // The whole block is optional: with no e-way input nothing is required, but one entry makes
    // every required field due.
    if (!hasEwayBillInput(m_draft, m_policy))
        return;
    for (const EwayField &field : ewayRequiredFields())
        needs.need((m_draft.*field.text).trimmed().isEmpty(), field.key, field.label);
    // Pincode lengths are tested once all required fields are filled; until then the missing
    // fields would hide the rule anyway.
    if (!needs.empty())
        return;
    if (m_draft.consignorPincode.trimmed().size() != 6)
        needs.rule(QStringLiteral("Consignor pincode must be 6 digits."));
    else if (m_draft.consigneePincode.trimmed().size() != 6)
        needs.rule(QStringLiteral("Consignee pincode must be 6 digits."));
}

// Checks the Dr and Cr lines from the general to the particular, with the balance last. An empty
// list fails on the missing debit.
void VoucherWizardSteps::lines(Needs &needs) const
{
    const VoucherLedgerRules rules(m_draft, m_policy);
    const auto &entries = m_draft.entries;
    const bool anyDebit =
        std::any_of(entries.begin(), entries.end(), [](const auto &e) { return e.isDebit; });
    const bool anyCredit =
        std::any_of(entries.begin(), entries.end(), [](const auto &e) { return !e.isDebit; });
    if (!anyDebit)
        needs.rule(QStringLiteral("At least one Debit line is required."));
    else if (!anyCredit)
        needs.rule(QStringLiteral("At least one Credit line is required."));
    const QString primary = m_draft.voucherType ? m_draft.voucherType->primaryType : QString();
    for (int i = 0; i < entries.size(); ++i) {
        const SingleBillEntryModel &entry = entries[i];
        // A ledger GUID not found in the masters gives nothing here, so the line is reported as
        // lacking a ledger.
        const std::optional<LedgerRow> ledger = ledgerByGuid(m_masters.ledgers, entry.ledgerGuid);
        needs.need(!ledger, lineKey("entry", i, "ledger"), lineLabel("Line", i, "Ledger"));
        // Replaces the missing-side message above, and with several refused ledgers the last one
        // is named.
        if (ledger && !rules.isGenericLedgerAllowedForEntry(*ledger, entry.isDebit))
            needs.rule(QStringLiteral("%1 ledger \"%2\" is not allowed for %3.")
                           .arg(entry.isDebit ? QStringLiteral("Debit") : QStringLiteral("Credit"),
                                ledger->name, primary));
        needs.need(!(entry.amount() > 0), lineKey("entry", i, "amount"), lineLabel("Line", i, "Amount"));
        needs.need(ledger && ledger->billWise && entry.billType != QLatin1String(kOnAccount) &&
                       entry.billName.trimmed().isEmpty(),
                   lineKey("entry", i, "billName"),
                   QStringLiteral("Line %1 — ").arg(i + 1) + m_policy.wizardBillReferenceLabel);
    }
    // The balance is judged only on complete lines; otherwise an amount not yet typed would be
    // reported as a difference.
    if (!needs.empty())
        return;
    const LedgerLineTotals totals = ledgerLineTotals(entries);
    // Dr 500 against Cr 450 ends the policy's message with "50.00."; the text does not say which
    // side is larger.
    if (!totals.balanced())
        needs.rule(m_policy.wizardBalanceMessage + money(std::fabs(totals.diff())) + QLatin1Char('.'));
}

// Lists the distinct primary types in use, the familiar ones in the fixed order and others after
// them by name: Journal, Attendance and Sales come out as Sales, Journal, Attendance.
QStringList VoucherWizardSteps::categories(const QList<VoucherTypeRow> &types)
{
    static const QStringList order{QStringLiteral("Sales"),       QStringLiteral("Purchase"),
                                   QStringLiteral("Payment"),     QStringLiteral("Receipt"),
                                   QStringLiteral("Journal"),     QStringLiteral("Contra"),
                                   QStringLiteral("Credit Note"), QStringLiteral("Debit Note")};
    QStringList out;
    for (const VoucherTypeRow &t : types)
        if (const QString c = t.primaryType.trimmed(); !c.isEmpty() && !out.contains(c))
            out.append(c);
    const auto rank = [](const QString &c) {
        const qsizetype at = order.indexOf(c);
        // An unknown type would get -1 from the search and sort first; the list's size puts it
        // behind every known one.
        return at < 0 ? order.size() : at;
    };
    std::sort(out.begin(), out.end(), [&rank](const QString &a, const QString &b) {
        return rank(a) != rank(b) ? rank(a) < rank(b) : a < b;
    });
    return out;
}

// Picks the type to preselect for a category, the lowest rank winning. For sales, "GST Tax
// Invoice" (0) beats "Sales" (5), which beats "Export Sales" (10). Gives nothing when no type has
// that primary type.
std::optional<VoucherTypeRow> VoucherWizardSteps::firstVoucherTypeFor(const QList<VoucherTypeRow> &types,
                                                                      const QString &category)
{
    const QString cat = category.trimmed().toLower();
    const auto rank = [&cat](const VoucherTypeRow &t) {
        const QString name = t.name.trimmed().toLower();
        if (cat == u"sales") {
            if (name == u"gst tax invoice")
                return 0;
            if (name.contains(u"gst") && name.contains(u"tax invoice"))
                return 1;
            if (name.contains(u"tax invoice"))
                return 2;
        } else if (cat == u"purchase") {
            if (name.contains(u"gst") && name.contains(u"purchase"))
                return 0;
            if (name.contains(u"tax invoice"))
                return 1;
        }
        // Reached by names without a preferred wording: one equal to the category goes before the
        // rest.
        return name == cat ? 5 : 10;
    };
    std::optional<VoucherTypeRow> best;
    int bestRank = 0;
    for (const VoucherTypeRow &t : types) {
        if (t.primaryType.compare(category, Qt::CaseInsensitive) != 0)
            continue;
        // The strict comparison keeps the earlier type on a tie, so the order of the given list
        // matters.
        if (const int r = rank(t); !best || r < bestRank) {
            best = t;
            bestRank = r;
        }
    }
    return best;
}

QString VoucherWizardSteps::quantityText(double quantity)
{
    // Whole quantities drop the decimals: 5 gives "5", 2.5 gives "2.500".
    return quantity == std::floor(quantity) ? QString::number(quantity, 'f', 0)
                                            : QString::number(quantity, 'f', 3);
}

QString VoucherWizardSteps::rateText(double rate)
{
    // 18 gives "18%", 2.5 gives "2.50%".
    return (rate == std::floor(rate) ? QString::number(rate, 'f', 0) : QString::number(rate, 'f', 2)) +
           QLatin1Char('%');
}

} // namespace zuvo::voucher_entry
