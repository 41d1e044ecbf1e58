#pragma once
// The wizards' steps over one draft: the invoice's six or the accounting voucher's three, the
// categories the first step offers and its preferred voucher type, and each step's first problem,
// missing fields by key and label or one broken rule. The desktop's and the phone's wizards differ
// only where their policies say.

#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_entry_policy.h"
#include "services/voucher_entry/voucher_master_rows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo::voucher_entry {

struct WizardStepIssue
{
    QString message;
    QStringList keys; // the flagged fields; empty for a broken rule

    bool operator==(const WizardStepIssue &) const = default;
};

struct WizardStepDef
{
    const char *title;
    const char *shortTitle;
    const char *hint;
};

class VoucherWizardSteps
{
public:
    enum InvoiceStep
    {
        Basics,
        Party,
        Items,
        Taxes,
        Dispatch,
        InvoiceReview
    };
    enum AccountingStep
    {
        Lines = 1,
        AccountingReview
    };

    VoucherWizardSteps(const WizardDraft &draft, const VoucherMasterSet &masters,
                       const VoucherEntryPolicy &policy);

    bool inventoryMode() const;
    const QList<WizardStepDef> &steps() const;
    int stepCount() const { return int(steps().size()); }

    // The step's first problem; none for a complete step and for any index past the last check.
    std::optional<WizardStepIssue> issueFor(int step) const;

    // The distinct categories of the company's voucher types, Sales first, in the wizards' order.
    static QStringList categories(const QList<VoucherTypeRow> &types);
    // The category's preferred voucher type: a GST tax invoice for sales and the like.
    static std::optional<VoucherTypeRow> firstVoucherTypeFor(const QList<VoucherTypeRow> &types,
                                                             const QString &category);

    // "12" or "2.500"; "18%" or "2.50%".
    static QString quantityText(double quantity);
    static QString rateText(double rate);

private:
    class Needs;
    void basics(Needs &needs) const;
    void party(Needs &needs) const;
    void items(Needs &needs) const;
    void taxes(Needs &needs) const;
    void dispatch(Needs &needs) const;
    void lines(Needs &needs) const;

    const WizardDraft &m_draft;
    const VoucherMasterSet &m_masters;
    const VoucherEntryPolicy &m_policy;
};

} // namespace zuvo::voucher_entry
