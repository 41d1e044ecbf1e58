#pragma once
// The voucher wizard's two flows of steps and what keeps each step from being left: a missing
// field (its flag key and label) or one problem sentence. Recomputed on every call from the draft,
// never cached; both wizards read them.

#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_entry_policy.h"
#include "services/voucher_entry/voucher_master_rows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo::voucher_entry {

enum class WizardStepKind
{
    Basics,
    Party,
    Items,
    Taxes,
    Dispatch,
    LedgerLines,
    Review
};

struct StepDef
{
    WizardStepKind kind;
    const char *id; // the body's name in the screen
    QString title;
    QString caption;
    QString hint;
};

// Six steps for a sales or purchase invoice, three for any other voucher.
const QList<StepDef> &wizardSteps(bool inventory);

// A step's blocking issue: the message and the field keys to flag (empty when it names no field).
struct StepIssue
{
    QString message;
    QStringList keys;
    bool operator==(const StepIssue &) const = default;
};

class WizardStepChecks
{
public:
    WizardStepChecks(const WizardDraft &draft, const VoucherMasterSet &masters,
                     const VoucherEntryPolicy &policy);

    bool inventory() const;
    // The issue of the step at that index of the current flow; none when it may be left.
    std::optional<StepIssue> issueFor(int step) const;
    std::optional<StepIssue> issueFor(WizardStepKind kind) const;

private:
    class Collector;
    void basics(Collector &c) const;
    void party(Collector &c) const;
    void items(Collector &c) const;
    void taxes(Collector &c) const;
    void dispatch(Collector &c) const;
    void ledgerLines(Collector &c) const;

    const WizardDraft &m_draft;
    const VoucherMasterSet &m_masters;
    const VoucherEntryPolicy &m_policy;
};

// "FY 2024-25" for any date from April 2024 to March 2025.
QString fyLabel(const QDate &date);

} // namespace zuvo::voucher_entry
