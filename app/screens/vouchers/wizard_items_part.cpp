/*
 * Shows the draft's item lines as table rows and carries edits from the table, the item dialog and
 * the amount-only card back into the draft. The draft is reached through the host and is the
 * shared state; this part itself holds just the built rows and the dialog. An editing method
 * changes the draft and then calls edited(), which tells the host. refresh() is the way back: it
 * rebuilds the rows and emits changed, on which the computed texts are read again.
 */
#include "screens/vouchers/wizard_items_part.h"

#include "screens/vouchers/wizard_step_rules.h"
#include "services/voucher_entry/voucher_totals.h"

namespace zuvo {

using namespace voucher_entry;

namespace {

// These names must match the keys refresh() puts into each row map, so a new column needs an entry
// in both places.
const QStringList &wizardItemRoles()
{
    static const QStringList roles = {
        QStringLiteral("number"),        QStringLiteral("itemName"),   QStringLiteral("hasItem"),
        QStringLiteral("hsnText"),       QStringLiteral("godownName"), QStringLiteral("qtyText"),
        QStringLiteral("unitText"),      QStringLiteral("rateText"),   QStringLiteral("gstText"),
        QStringLiteral("amount"),        QStringLiteral("flagged"),    QStringLiteral("itemFlagged"),
        QStringLiteral("godownFlagged"), QStringLiteral("hasGodown"),  QStringLiteral("odd")};
    return roles;
}

// Index 2 with field "qty" gives "item:2:qty". The index is the zero-based position in the draft,
// so after a removal the same key names a different line.
QString wizardItemKey(int index, const char *field)
{
    return QStringLiteral("item:%1:%2").arg(index).arg(QLatin1String(field));
}

} // namespace

WizardItemsPart::WizardItemsPart(WizardStepHost host, QObject *parent)
    : QObject(parent), m_host(std::move(host)), m_lines(wizardItemRoles())
{
}

// Worked out from the draft on each call and not stored, so refresh() and openDialog() both follow
// the draft as it stands.
bool WizardItemsPart::intraState() const
{
    return VoucherTotals(m_host.draft(), VoucherEntryPolicy::desktopWizard()).isIntraState();
}

// Only notifies the host. The rows stay as they were until refresh() runs.
void WizardItemsPart::edited()
{
    m_host.edited();
}

// Builds the whole list anew from the draft. Flags and the intra-state answer are read once before
// the loop, so one rebuild treats all its rows alike.
void WizardItemsPart::refresh()
{
    const WizardDraft &d = m_host.draft();
    const QSet<QString> flags = m_host.flaggedKeys();
    const bool intra = intraState();
    QList<QVariantMap> rows;
    for (int i = 0; i < d.itemLines.size(); ++i) {
        const ItemLine &l = d.itemLines.at(i);
        // Without a matching godown this holds no value: the row then shows the "Select godown"
        // prompt and hasGodown is false.
        const auto godown = godownByGuid(m_host.masters().godowns, l.godownGuid);
        const bool itemFlag = flags.contains(wizardItemKey(i, "stock"));
        const bool godownFlag = flags.contains(wizardItemKey(i, "godown"));
        // A flagged quantity or rate marks only the row as a whole, while item and godown also
        // have flags of their own. With just "item:0:rate" set, the first row has flagged true and
        // itemFlagged false.
        const bool anyFlag = itemFlag || godownFlag || flags.contains(wizardItemKey(i, "qty")) ||
                             flags.contains(wizardItemKey(i, "rate"));
        // The GST column shows one combined rate: 9 central plus 9 state reads as 18 within the
        // state, otherwise the integrated rate is taken. The amount is quantity times rate before
        // tax, so 10 at 25 gives 250.
        rows.append(
            {{QStringLiteral("number"), wizard_rules::lineNumberText(i)},
             {QStringLiteral("itemName"), l.hasStockItem() ? l.stockItemName : QStringLiteral("Select item")},
             {QStringLiteral("hasItem"), l.hasStockItem()},
             {QStringLiteral("hsnText"), l.hsn.isEmpty() ? QStringLiteral("—") : l.hsn},
             {QStringLiteral("godownName"), godown ? godown->name : QStringLiteral("Select godown")},
             {QStringLiteral("qtyText"), l.quantityText},
             {QStringLiteral("unitText"), l.unit.isEmpty() ? QStringLiteral("—") : l.unit},
             {QStringLiteral("rateText"), l.rateText},
             {QStringLiteral("gstText"),
              wizard_rules::rateText(intra ? l.cgstRate + l.sgstRate : l.igstRate)},
             {QStringLiteral("amount"), money(l.quantity() * l.rate())},
             {QStringLiteral("flagged"), anyFlag},
             {QStringLiteral("itemFlagged"), itemFlag},
             {QStringLiteral("godownFlagged"), godownFlag},
             {QStringLiteral("hasGodown"), godown.has_value()},
             {QStringLiteral("odd"), i % 2 == 1}});
    }
    // The rows are replaced before the signal goes out, so a handler of changed already finds the
    // new ones.
    m_lines.setRows(std::move(rows));
    emit changed();
}

bool WizardItemsPart::amountOnly() const
{
    return m_host.draft().amountOnly;
}

// Writing the value already held does nothing, so it causes no edit. Switching changes just this
// flag here; the item lines and the direct amount are left in place.
void WizardItemsPart::setAmountOnly(bool on)
{
    if (m_host.draft().amountOnly == on)
        return;
    m_host.draft().amountOnly = on;
    edited();
}

QString WizardItemsPart::countText() const
{
    return wizard_rules::itemsCountText(m_host.draft().itemLines);
}

QString WizardItemsPart::subtotalText() const
{
    return money(VoucherTotals(m_host.draft(), VoucherEntryPolicy::desktopWizard()).subtotalItems());
}

QString WizardItemsPart::noteText() const
{
    return amountOnly()
               ? QStringLiteral(
                     "Amount-only invoices post through Tally's Accounting Voucher View. Dispatch, "
                     "e-way and the bill-to / ship-to block are not sent for these — step 5 is "
                     "skipped.")
               : QStringLiteral("Rate, HSN and GST% prefill from the stock master and can be overridden per "
                                "line. Quantity is stored exactly as Tally holds it — 125.000 kg, not 125.");
}

// The order is that of the masters, because setLineGodown() takes a position in that same list.
QStringList WizardItemsPart::godownNames() const
{
    QStringList names;
    for (const GodownRow &g : m_host.masters().godowns)
        names.append(g.name);
    return names;
}

QString WizardItemsPart::directAmountText() const
{
    return m_host.draft().directAmountText;
}

QString WizardItemsPart::directGstRateText() const
{
    return wizard_rules::rateText(
        VoucherTotals(m_host.draft(), VoucherEntryPolicy::desktopWizard()).effectiveDirectGstRate());
}

QStringList WizardItemsPart::directGstRates() const
{
    return VoucherEntryPolicy::desktopWizard().directGstRates;
}

bool WizardItemsPart::directAmountFlagged() const
{
    return m_host.flaggedKeys().contains(QStringLiteral("directAmount"));
}

void WizardItemsPart::openDialog(int index)
{
    m_dialog.open(m_host.draft(), m_host.masters(), intraState(), index);
}

// The check comes before the write, so a failing dialog leaves the draft untouched and its message
// goes back to the caller. An empty result means the line was written.
QString WizardItemsPart::confirmDialog()
{
    const QString problem = m_dialog.confirm();
    if (!problem.isEmpty())
        return problem;
    m_dialog.writeInto(m_host.draft());
    edited();
    return {};
}

void WizardItemsPart::removeLine(int index)
{
    auto &lines = m_host.draft().itemLines;
    if (index < 0 || index >= lines.size())
        return;
    lines.removeAt(index);
    edited();
}

// Returns the text as stored, which can differ from what was typed, so the field can show the kept
// form. An index outside the list gives an empty text and changes nothing.
QString WizardItemsPart::setLineQty(int index, const QString &text)
{
    auto &lines = m_host.draft().itemLines;
    if (index < 0 || index >= lines.size())
        return {};
    const QString kept = wizard_rules::numberText(text.trimmed());
    // Compared after cleaning, so input that ends in the same text, such as added spaces around
    // it, does not count as an edit.
    if (kept != lines[index].quantityText) {
        lines[index].quantityText = kept;
        edited();
    }
    return kept;
}

QString WizardItemsPart::setLineRate(int index, const QString &text)
{
    auto &lines = m_host.draft().itemLines;
    if (index < 0 || index >= lines.size())
        return {};
    const QString kept = wizard_rules::numberText(text.trimmed());
    if (kept != lines[index].rateText) {
        lines[index].rateText = kept;
        edited();
    }
    return kept;
}

// Both positions are checked, the line against the draft and the godown against the masters. The
// line keeps the godown's guid and not its position, so it does not depend on the list's order
// later.
void WizardItemsPart::setLineGodown(int index, int godown)
{
    auto &lines = m_host.draft().itemLines;
    const auto &godowns = m_host.masters().godowns;
    if (index < 0 || index >= lines.size() || godown < 0 || godown >= godowns.size())
        return;
    lines[index].godownGuid = godowns.at(godown).godownGuid;
    edited();
}

QString WizardItemsPart::setDirectAmount(const QString &text)
{
    const QString kept = wizard_rules::numberText(text);
    if (kept != m_host.draft().directAmountText) {
        m_host.draft().directAmountText = kept;
        edited();
    }
    return kept;
}

// The rate is stored as a number, while directGstRateText() shows the effective rate that the
// totals work out from the draft.
void WizardItemsPart::setDirectGstRate(const QString &rate)
{
    m_host.draft().directGstRate = readNumber(rate);
    edited();
}

} // namespace zuvo
