/*
 * Shows the taxes and charges step and writes its edits into the draft that the host holds. A
 * change goes into that draft first and then to the host through edited(); the two row models keep
 * their old rows until refresh() rebuilds them from the draft and emits changed(). The other
 * properties are worked out from the draft at each read, so they need only that signal. Choosing a
 * ledger takes two calls in order: ledgerChoices() stores the slot and its list, and pickLedger()
 * accepts a row number only for that same slot.
 */
#include "screens/vouchers/wizard_taxes_part.h"

#include "screens/vouchers/wizard_step_rules.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_totals.h"

namespace zuvo {

using namespace voucher_entry;

namespace {

// The keys are the names given to m_gstRows in the constructor, so the two lists have to change
// together. The index serves only the striping: rows 1, 3 and 5 are odd, while the first row and
// the total, which passes 0, are not.
QVariantMap wizardGstRowMap(const wizard_rules::GstRow &r, int index)
{
    return {{QStringLiteral("rate"), r.rate},       {QStringLiteral("taxable"), r.taxable},
            {QStringLiteral("cgst"), r.cgst},       {QStringLiteral("sgst"), r.sgst},
            {QStringLiteral("igst"), r.igst},       {QStringLiteral("lineTotal"), r.lineTotal},
            {QStringLiteral("odd"), index % 2 == 1}};
}

// Builds the key looked up in the host's flagged set: index 2 with "amount" gives
// "charge:2:amount". The index is the line's present position, not a lasting identity.
QString wizardChargeKey(int index, const char *field)
{
    return QStringLiteral("charge:%1:%2").arg(index).arg(QLatin1String(field));
}

} // namespace

WizardTaxesPart::WizardTaxesPart(WizardStepHost host, QObject *parent)
    : QObject(parent), m_host(std::move(host)),
      m_gstRows({QStringLiteral("rate"), QStringLiteral("taxable"), QStringLiteral("cgst"),
                 QStringLiteral("sgst"), QStringLiteral("igst"), QStringLiteral("lineTotal"),
                 QStringLiteral("odd")}),
      m_charges({QStringLiteral("ledgerName"), QStringLiteral("hasLedger"), QStringLiteral("effectText"),
                 QStringLiteral("inGstBase"), QStringLiteral("amountText"), QStringLiteral("flagged"),
                 QStringLiteral("ledgerFlagged"), QStringLiteral("odd")})
{
}

// Worked out anew from the draft at each call, so a changed voucher type shows in the labels and
// charge effects without a cached value to reset.
bool WizardTaxesPart::sales() const
{
    return VoucherTotals(m_host.draft(), wizard_rules::policy()).isSalesType();
}

bool WizardTaxesPart::intraState() const
{
    return VoucherTotals(m_host.draft(), wizard_rules::policy()).isIntraState();
}

void WizardTaxesPart::edited()
{
    m_host.edited();
}

// Rebuilds both tables in full from the draft. It reads the draft without changing it and does not
// call edited(), so a host can run it in answer to an edit without starting another one.
void WizardTaxesPart::refresh()
{
    const WizardDraft &d = m_host.draft();
    QList<QVariantMap> gst;
    const QList<wizard_rules::GstRow> rows = wizard_rules::gstRows(d, wizard_rules::policy());
    for (int i = 0; i < rows.size(); ++i)
        gst.append(wizardGstRowMap(rows.at(i), i));
    m_gstRows.setRows(std::move(gst));

    // The flags and the sale or purchase side are read once before the loop, so all charge rows of
    // one refresh are judged by the same state.
    const QSet<QString> flags = m_host.flaggedKeys();
    const bool isSales = sales();
    QList<QVariantMap> charges;
    for (int i = 0; i < d.chargeLines.size(); ++i) {
        const ChargeLine &c = d.chargeLines.at(i);
        const bool ledgerFlag = flags.contains(wizardChargeKey(i, "ledger"));
        // "flagged" covers the whole row and "ledgerFlagged" the ledger alone: when only the
        // amount's key is in the set, the row has true for the first and false for the second.
        charges.append(
            {{QStringLiteral("ledgerName"), c.ledger ? c.ledger->name : QStringLiteral("Select ledger")},
             {QStringLiteral("hasLedger"), c.ledger.has_value()},
             {QStringLiteral("effectText"), wizard_rules::chargeEffectText(c, isSales)},
             {QStringLiteral("inGstBase"), c.includeInTaxable},
             {QStringLiteral("amountText"), c.amountText},
             {QStringLiteral("flagged"), ledgerFlag || flags.contains(wizardChargeKey(i, "amount"))},
             {QStringLiteral("ledgerFlagged"), ledgerFlag},
             {QStringLiteral("odd"), i % 2 == 1}});
    }
    m_charges.setRows(std::move(charges));
    // Emitted after both models have their new rows, so a handler that reads them together with
    // the properties finds one consistent state.
    emit changed();
}

QString WizardTaxesPart::supplyTitle() const
{
    return wizard_rules::supplyTitle(intraState());
}

QString WizardTaxesPart::supplyDetail() const
{
    return wizard_rules::supplyDetail(m_host.draft(), intraState());
}

QVariantMap WizardTaxesPart::gstTotal() const
{
    return wizardGstRowMap(wizard_rules::gstTotalRow(m_host.draft(), wizard_rules::policy()), 0);
}

QString WizardTaxesPart::salesLabel() const
{
    return sales() ? QStringLiteral("Sales ledger") : QStringLiteral("Purchase ledger");
}

// Describes the five fixed ledger slots; the ledgers of charge lines are shown by their own rows
// instead.
QVariantMap WizardTaxesPart::ledgerFields() const
{
    const WizardDraft &d = m_host.draft();
    const QSet<QString> flags = m_host.flaggedKeys();
    const bool intra = intraState();
    // A ledger already in the draft stays there while its tax does not apply: an IGST ledger on an
    // intra-state supply gives "chosen" and "enabled" false, and shows again once the supply is
    // inter-state. The flag is passed on whether or not the slot applies.
    const auto field = [&](const char *key, const std::optional<LedgerRow> &ledger, bool applies) {
        return QVariantMap{{QStringLiteral("text"), wizard_rules::ledgerFieldText(ledger, applies, intra)},
                           {QStringLiteral("chosen"), applies && ledger.has_value()},
                           {QStringLiteral("enabled"), applies},
                           {QStringLiteral("flagged"), flags.contains(QLatin1String(key))}};
    };
    // Intra-state enables CGST and SGST and disables IGST; inter-state does the reverse. The sales
    // and round-off slots apply in both cases.
    return {{QStringLiteral("salesLedger"), field("salesLedger", d.salesLedger, true)},
            {QStringLiteral("igst"), field("igst", d.igstLedger, !intra)},
            {QStringLiteral("cgst"), field("cgst", d.cgstLedger, intra)},
            {QStringLiteral("sgst"), field("sgst", d.sgstLedger, intra)},
            {QStringLiteral("roundoff"), field("roundoff", d.roundOffLedger, true)}};
}

bool WizardTaxesPart::roundOff() const
{
    return m_host.draft().roundOff;
}

// Setting the present value again returns early, so a control that writes back what it has just
// read causes no edit.
void WizardTaxesPart::setRoundOff(bool on)
{
    if (m_host.draft().roundOff == on)
        return;
    m_host.draft().roundOff = on;
    edited();
}

QString WizardTaxesPart::roundOffText() const
{
    return money(VoucherTotals(m_host.draft(), wizard_rules::policy()).roundOffDelta());
}

// The new line goes to the end, so the result is its position: with two charges present it returns
// 2, and "charge:2" is then the slot for its ledger picker.
int WizardTaxesPart::addCharge()
{
    auto &lines = m_host.draft().chargeLines;
    lines.append(wizard_rules::newChargeLine(sales()));
    edited();
    return static_cast<int>(lines.size()) - 1;
}

// Moves the charge to the other side, which swaps adding and reducing; its ledger and amount stay.
// An index outside the list changes nothing and reports no edit.
void WizardTaxesPart::flipChargeEffect(int index)
{
    auto &lines = m_host.draft().chargeLines;
    if (index < 0 || index >= lines.size())
        return;
    lines[index].isDebit = !lines[index].isDebit;
    edited();
}

void WizardTaxesPart::flipChargeBase(int index)
{
    auto &lines = m_host.draft().chargeLines;
    if (index < 0 || index >= lines.size())
        return;
    lines[index].includeInTaxable = !lines[index].includeInTaxable;
    edited();
}

// Returns the text as stored, which can differ from what was typed, so the field can show the kept
// form. An index outside the list gives an empty string.
QString WizardTaxesPart::setChargeAmount(int index, const QString &text)
{
    auto &lines = m_host.draft().chargeLines;
    if (index < 0 || index >= lines.size())
        return {};
    const QString kept = voucher_entry::numberFieldText(text.trimmed(), VoucherEntryPolicy::kChargeDecimals);
    // Compared after the clean-up, so typing that comes down to the stored text, such as added
    // spaces around it, is not reported as an edit.
    if (kept != lines[index].amountText) {
        lines[index].amountText = kept;
        edited();
    }
    return kept;
}

// The charges behind the removed one move up by one: after removing index 1, the former "charge:2"
// is "charge:1". Slots and flag keys built earlier then name other lines.
void WizardTaxesPart::removeCharge(int index)
{
    auto &lines = m_host.draft().chargeLines;
    if (index < 0 || index >= lines.size())
        return;
    lines.removeAt(index);
    edited();
}

QList<LedgerRow> WizardTaxesPart::ledgersPassing(const std::function<bool(const LedgerRow &)> &filter) const
{
    QList<LedgerRow> out;
    // An empty filter lets all ledgers through. It has to be tested before the call, because
    // calling an empty std::function throws.
    for (const LedgerRow &l : m_host.masters().ledgers)
        if (!filter || filter(l))
            out.append(l);
    return out;
}

// The returned filters hold a reference to the host's draft, not a copy, so they must be used
// while that draft lives; ledgerChoices() uses them at once.
std::function<bool(const LedgerRow &)> WizardTaxesPart::filterFor(const QString &slot) const
{
    const WizardDraft &d = m_host.draft();
    if (slot == u"salesLedger")
        return [&d](const LedgerRow &l) {
            return VoucherLedgerRules(d, wizard_rules::policy()).isInvoiceAccountLedger(l);
        };
    if (slot == u"igst" || slot == u"cgst" || slot == u"sgst")
        return [&d](const LedgerRow &l) {
            return VoucherLedgerRules(d, wizard_rules::policy()).isDutiesAndTaxesLedger(l);
        };
    if (slot.startsWith(u"charge:"))
        return [&d](const LedgerRow &l) {
            return VoucherLedgerRules(d, wizard_rules::policy()).isChargeLedgerAllowed(l);
        };
    return {}; // round-off: any ledger
}

QVariantMap WizardTaxesPart::ledgerChoices(const QString &slot)
{
    // The slot and the list are kept for pickLedger(). The stored list is a copy, so a row number
    // still means the same ledger if the masters change while the picker is open.
    m_choiceSlot = slot;
    m_choices = ledgersPassing(filterFor(slot));
    QStringList labels, subtitles;
    for (const LedgerRow &l : m_choices) {
        labels.append(l.name);
        subtitles.append(l.parent);
    }
    static const QHash<QString, QString> titles = {
        {QStringLiteral("igst"), QStringLiteral("IGST ledger")},
        {QStringLiteral("cgst"), QStringLiteral("CGST ledger")},
        {QStringLiteral("sgst"), QStringLiteral("SGST ledger")},
        {QStringLiteral("roundoff"), QStringLiteral("Round-off ledger")}};
    // The sales title depends on the voucher type and charge slots carry an index, so neither can
    // sit in the fixed table. A slot found nowhere gets an empty title.
    const QString title = slot == u"salesLedger"        ? salesLabel()
                          : slot.startsWith(u"charge:") ? QStringLiteral("Charge ledger")
                                                        : titles.value(slot);
    return {{QStringLiteral("title"), title},
            {QStringLiteral("labels"), labels},
            {QStringLiteral("subtitles"), subtitles}};
}

void WizardTaxesPart::pickLedger(const QString &slot, int choice)
{
    // A row number has meaning only in the list last offered, so a pick for another slot is
    // dropped, as is a number outside that list.
    if (slot != m_choiceSlot || choice < 0 || choice >= m_choices.size())
        return;
    const LedgerRow picked = m_choices.at(choice);
    WizardDraft &d = m_host.draft();
    if (slot.startsWith(u"charge:")) {
        // Skips the seven characters of "charge:", so "charge:12" gives 12. The range is checked
        // again here because charges may have been removed since the picker opened.
        const int index = slot.mid(7).toInt();
        if (index < 0 || index >= d.chargeLines.size())
            return;
        d.chargeLines[index].ledger = picked;
    } else if (slot == u"salesLedger") {
        d.salesLedger = picked;
    } else if (slot == u"igst") {
        d.igstLedger = picked;
    } else if (slot == u"cgst") {
        d.cgstLedger = picked;
    } else if (slot == u"sgst") {
        d.sgstLedger = picked;
    } else if (slot == u"roundoff") {
        d.roundOffLedger = picked;
    }
    edited();
}

} // namespace zuvo
