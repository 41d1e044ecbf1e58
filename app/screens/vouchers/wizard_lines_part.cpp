/*
 * Shows the draft's ledger entries as cards and applies the edits made on them. Editing methods
 * check their index, change the draft and call edited() to tell the host; refresh() rebuilds the
 * cards from the draft. Picking a ledger takes two calls in order: ledgerChoices() builds the list
 * for one line and remembers it, and pickLedger() then resolves a position against that remembered
 * list.
 */
#include "screens/vouchers/wizard_lines_part.h"

#include "screens/vouchers/wizard_step_rules.h"
#include "services/voucher_entry/voucher_ledger_rules.h"

namespace zuvo {

using namespace voucher_entry;

namespace {

QString wizardEntryKey(int index, const char *field)
{
    return QStringLiteral("entry:%1:%2").arg(index).arg(QLatin1String(field));
}

} // namespace

// The role names must match the keys of the maps built in refresh().
WizardLinesPart::WizardLinesPart(WizardStepHost host, QObject *parent)
    : QObject(parent), m_host(std::move(host)),
      m_entries({QStringLiteral("isDebit"), QStringLiteral("badge"), QStringLiteral("title"),
                 QStringLiteral("flipText"), QStringLiteral("removable"), QStringLiteral("ledgerName"),
                 QStringLiteral("hasLedger"), QStringLiteral("amountText"), QStringLiteral("billWise"),
                 QStringLiteral("billType"), QStringLiteral("billName"), QStringLiteral("ledgerFlagged"),
                 QStringLiteral("amountFlagged"), QStringLiteral("billNameFlagged")})
{
}

QStringList WizardLinesPart::billTypes() const
{
    return wizard_rules::billTypes();
}

void WizardLinesPart::edited()
{
    m_host.edited();
}

// Whether lines can be removed is a question about the draft as a whole, so it is asked once and
// each card gets the same answer.
void WizardLinesPart::refresh()
{
    const WizardDraft &d = m_host.draft();
    const QSet<QString> flags = m_host.flaggedKeys();
    const bool removable = wizard_rules::entriesRemovable(d);
    QList<QVariantMap> rows;
    for (int i = 0; i < d.entries.size(); ++i) {
        const SingleBillEntryModel &e = d.entries.at(i);
        // With no matching ledger the card shows "Select ledger" and billWise is false. The bill
        // type and name are still passed on from the entry.
        const auto ledger = ledgerByGuid(m_host.masters().ledgers, e.ledgerGuid);
        rows.append(
            {{QStringLiteral("isDebit"), e.isDebit},
             {QStringLiteral("badge"), e.isDebit ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT")},
             {QStringLiteral("title"), QStringLiteral("Line %1").arg(i + 1)},
             {QStringLiteral("flipText"),
              e.isDebit ? QStringLiteral("Flip to credit") : QStringLiteral("Flip to debit")},
             {QStringLiteral("removable"), removable},
             {QStringLiteral("ledgerName"), ledger ? ledger->name : QStringLiteral("Select ledger")},
             {QStringLiteral("hasLedger"), ledger.has_value()},
             {QStringLiteral("amountText"), e.amountText},
             {QStringLiteral("billWise"), ledger && ledger->billWise},
             {QStringLiteral("billType"), e.billType},
             {QStringLiteral("billName"), e.billName},
             {QStringLiteral("ledgerFlagged"), flags.contains(wizardEntryKey(i, "ledger"))},
             {QStringLiteral("amountFlagged"), flags.contains(wizardEntryKey(i, "amount"))},
             {QStringLiteral("billNameFlagged"), flags.contains(wizardEntryKey(i, "billName"))}});
    }
    m_entries.setRows(std::move(rows));
    emit changed();
}

// The new entry gets only its side here; ledger and amount are filled in by later calls.
void WizardLinesPart::addLine(bool debit)
{
    m_host.draft().entries.append(SingleBillEntryModel(debit));
    edited();
}

void WizardLinesPart::flip(int index)
{
    auto &entries = m_host.draft().entries;
    if (index < 0 || index >= entries.size())
        return;
    entries[index].isDebit = !entries[index].isDebit; // the ledger stays; the step's issue reports it
    edited();
}

// The rule behind the card's removable value is checked again here, so a call that arrives when
// removal is not allowed changes nothing.
void WizardLinesPart::remove(int index)
{
    auto &entries = m_host.draft().entries;
    if (!wizard_rules::entriesRemovable(m_host.draft()) || index < 0 || index >= entries.size())
        return;
    entries.removeAt(index);
    edited();
}

// Besides returning the texts to show, this stores the matching ledgers and the line they were
// built for, which pickLedger() depends on.
QVariantMap WizardLinesPart::ledgerChoices(int index)
{
    const WizardDraft &d = m_host.draft();
    // Set and cleared before the range check, so a bad index leaves an empty list and no earlier
    // choices can be picked by mistake.
    m_choiceLine = index;
    m_choices.clear();
    if (index < 0 || index >= d.entries.size())
        return {};
    const bool debit = d.entries.at(index).isDebit;
    const VoucherLedgerRules rules(d, VoucherEntryPolicy::desktopWizard());
    QStringList labels, subtitles;
    for (const LedgerRow &l : m_host.masters().ledgers)
        if (rules.isGenericLedgerAllowedForEntry(l, debit)) {
            // The three lists grow together, so one position means the same ledger in each. If the
            // masters hold A, B and C and the side refuses B, choice 1 is C, whereas position 1 in
            // the masters would be B.
            m_choices.append(l);
            labels.append(l.name);
            subtitles.append(l.parent);
        }
    return {{QStringLiteral("title"), wizard_rules::entryPickerTitle(debit)},
            {QStringLiteral("labels"), labels},
            {QStringLiteral("subtitles"), subtitles}};
}

void WizardLinesPart::pickLedger(int index, int choice)
{
    if (index != m_choiceLine || choice < 0 || choice >= m_choices.size())
        return;
    wizard_rules::pickEntryLedger(m_host.draft(), index, m_choices.at(choice));
    edited();
}

// Limits the typed text to the policy's amount decimals and returns what was kept, for the field
// to show. Only a changed text counts as an edit.
QString WizardLinesPart::setAmount(int index, const QString &text)
{
    auto &entries = m_host.draft().entries;
    if (index < 0 || index >= entries.size())
        return {};
    const QString kept = numberFieldText(text.trimmed(), VoucherEntryPolicy::desktopWizard().amountDecimals);
    if (kept != entries[index].amountText) {
        entries[index].amountText = kept;
        edited();
    }
    return kept;
}

// A type outside billTypes() is ignored, so this call cannot store an unlisted one.
void WizardLinesPart::setBillType(int index, const QString &type)
{
    auto &entries = m_host.draft().entries;
    if (index < 0 || index >= entries.size() || !wizard_rules::billTypes().contains(type))
        return;
    entries[index].billType = type;
    edited();
}

// The name is kept exactly as typed, spaces included; an unchanged one causes no edit.
void WizardLinesPart::setBillName(int index, const QString &name)
{
    auto &entries = m_host.draft().entries;
    if (index < 0 || index >= entries.size() || entries[index].billName == name)
        return;
    entries[index].billName = name;
    edited();
}

} // namespace zuvo
