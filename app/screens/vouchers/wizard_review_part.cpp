/*
 * Feeds the review screen from the wizard's shared draft, which it reaches through the host. A
 * refresh rebuilds the summary, check and total rows, then signals the text properties, which are
 * computed from the draft whenever they are read. Narration runs the other way: its setter writes
 * to the draft and reports the edit to the host.
 */
#include "screens/vouchers/wizard_review_part.h"

#include "screens/vouchers/wizard_prechecks.h"
#include "screens/vouchers/wizard_step_rules.h"
#include "services/voucher_entry/voucher_totals.h"

namespace zuvo {

using namespace voucher_entry;

namespace {

QVariantMap wizardTotalRow(const QString &label, double value)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("value"), money(value)}};
}

} // namespace

// These role names must match the keys that refresh() puts in its maps, since the model finds a
// value by its role name and a name without a key reads as empty.
WizardReviewPart::WizardReviewPart(WizardStepHost host, QObject *parent)
    : QObject(parent), m_host(std::move(host)),
      m_summary({QStringLiteral("number"), QStringLiteral("title"), QStringLiteral("text"),
                 QStringLiteral("link"), QStringLiteral("step")}),
      m_checks({QStringLiteral("label"), QStringLiteral("ok")}),
      m_totals({QStringLiteral("label"), QStringLiteral("value")})
{
}

void WizardReviewPart::refresh()
{
    const WizardDraft &d = m_host.draft();
    QList<QVariantMap> summary;
    const auto rows = wizard_review::summaryRows(d, m_host.masters(), wizard_rules::policy());
    // The number counts from 1 for display and the step from 0 for navigation, so the row numbered
    // "2" carries step 1.
    for (int i = 0; i < rows.size(); ++i)
        summary.append({{QStringLiteral("number"), rows.at(i).number},
                        {QStringLiteral("title"), rows.at(i).title},
                        {QStringLiteral("text"), rows.at(i).text},
                        {QStringLiteral("link"), QStringLiteral("Edit step ") + rows.at(i).number},
                        {QStringLiteral("step"), i}});
    m_summary.setRows(std::move(summary));

    QList<QVariantMap> checks;
    for (const wizard_review::Check &c :
         wizard_review::preChecks(d, m_host.masters(), wizard_rules::policy(), m_now()))
        checks.append({{QStringLiteral("label"), c.label}, {QStringLiteral("ok"), c.ok}});
    m_checks.setRows(std::move(checks));

    const VoucherTotals totals(d, wizard_rules::policy());
    // An invoice has three total rows and a ledger voucher two, so a change of mode resets this
    // model instead of updating it in place.
    if (totals.isInventoryMode()) {
        m_totals.setRows(
            {wizardTotalRow(QStringLiteral("Taxable value"), totals.taxableTotal()),
             wizardTotalRow(totals.isIntraState() ? QStringLiteral("CGST + SGST") : QStringLiteral("IGST"),
                            totals.gstTotal()),
             wizardTotalRow(QStringLiteral("Round off"), totals.roundOffDelta())});
    } else {
        const LedgerLineTotals t = ledgerLineTotals(d.entries);
        m_totals.setRows({wizardTotalRow(QStringLiteral("Debit total"), t.dr),
                          wizardTotalRow(QStringLiteral("Credit total"), t.cr)});
    }
    // The models signal their own changes; this covers the caption, the total and the narration,
    // which bindings read directly from this object.
    emit changed();
}

QString WizardReviewPart::totalCaption() const
{
    return VoucherTotals(m_host.draft(), wizard_rules::policy()).isInventoryMode()
               ? QStringLiteral("INVOICE TOTAL")
               : QStringLiteral("VOUCHER TOTAL");
}

QString WizardReviewPart::totalText() const
{
    const VoucherTotals totals(m_host.draft(), wizard_rules::policy());
    // A ledger voucher shows its debit side alone: with 500 debit and 450 credit the total reads
    // 500, and the mismatch appears among the checks.
    return money(totals.isInventoryMode() ? totals.roundedTotal()
                                          : ledgerLineTotals(m_host.draft().entries).dr);
}

QString WizardReviewPart::narration() const
{
    return m_host.draft().narration;
}

void WizardReviewPart::setNarration(const QString &text)
{
    // Stops a field that writes back the text it was just given from starting another round of
    // updates.
    if (m_host.draft().narration == text)
        return;
    // Stored before edited() is called, because the steps rebuild from the draft in response.
    m_host.draft().narration = text;
    m_host.edited();
    emit changed();
}

} // namespace zuvo
