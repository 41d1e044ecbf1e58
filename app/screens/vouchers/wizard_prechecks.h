#pragma once
// The review step's content: one summary per earlier step and the pre-post checks. The checks only
// advise; the step issues alone stop a post.

#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_entry_policy.h"
#include "services/voucher_entry/voucher_master_rows.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace zuvo::wizard_review {

struct Check
{
    QString label;
    bool ok = true;
};

struct SummaryRow
{
    QString number; // "1", "2", …: the row links back to step number - 1
    QString title;
    QString text; // may run over several lines
};

// In the order the review shows them, for `now` as the current moment.
QList<Check> preChecks(const voucher_entry::WizardDraft &draft,
                       const voucher_entry::VoucherMasterSet &masters,
                       const voucher_entry::VoucherEntryPolicy &policy, const QDateTime &now);
QList<SummaryRow> summaryRows(const voucher_entry::WizardDraft &draft,
                              const voucher_entry::VoucherMasterSet &masters,
                              const voucher_entry::VoucherEntryPolicy &policy);

QString reviewDate(const QDateTime &date);

} // namespace zuvo::wizard_review
