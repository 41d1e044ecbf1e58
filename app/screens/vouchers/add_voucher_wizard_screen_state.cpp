/*
 * Holds the draft, the masters and the current step of the voucher wizard and decides when the
 * user may move on or post. Loaded masters give the draft its opening category and type; later
 * edits go through update, which keeps step and flags valid and emits changed. That signal is
 * passed to the parts, which then read or refresh. Moving forward runs the checks of the steps
 * being left, and the first issue found sets the step, the flagged keys and the message. The step
 * list depends on whether the draft is in inventory mode, so indexes are always compared with the
 * list for the current mode.
 */
#include "screens/vouchers/add_voucher_wizard_screen_state.h"

#include "screens/vouchers/voucher_masters_load.h"
#include "screens/vouchers/wizard_step_rules.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/wizard_categories.h"
#include "widgets/message_helper.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

namespace {

// Read once, in the constructor, so a test must set it before it creates the screen. Setting
// nullopt brings the default ports back.
std::optional<AddVoucherWizardScreenState::Ports> &wizardPortsOverride()
{
    static std::optional<AddVoucherWizardScreenState::Ports> ports;
    return ports;
}

struct WizardTextField
{
    // A pointer to a member: it names the field, and the draft is supplied on use, so one table
    // serves for both reading and writing.
    QString VoucherFields::*text;
    int decimals = -1; // a number field keeps this many decimals; -1 for free text
};

// The draft's text fields by key; the e-way fields under their flag keys.
const QHash<QString, WizardTextField> &wizardTextFields()
{
    static const QHash<QString, WizardTextField> fields = [] {
        using F = VoucherFields;
        QHash<QString, WizardTextField> f{
            {u"vno"_s, {&F::voucherNo}},
            {u"reference"_s, {&F::reference}},
            {u"prompt"_s, {&F::prompt}},
            {u"narration"_s, {&F::narration}},
            {u"billName"_s, {&F::billName}},
            {u"buyerName"_s, {&F::buyerName}},
            {u"buyerAddress"_s, {&F::buyerAddress}},
            {u"shipToName"_s, {&F::shipToName}},
            {u"shipToAddress"_s, {&F::shipToAddress}},
            {u"shipToGstin"_s, {&F::shipToGstin}},
            {u"deliveryNote"_s, {&F::deliveryNote}},
            {u"dispatchDoc"_s, {&F::dispatchDoc}},
            {u"dispatchedThrough"_s, {&F::dispatchedThrough}},
            {u"destination"_s, {&F::destination}},
            {u"carrierName"_s, {&F::carrierName}},
            {u"billOfLadingNo"_s, {&F::billOfLadingNo}},
            {u"vehicleNo"_s, {&F::vehicleNo}},
            {u"directAmount"_s, {&F::directAmountText, VoucherEntryPolicy::desktopWizard().amountDecimals}},
        };
        for (const EwayField &e : ewayRequiredFields())
            f.insert(QString::fromLatin1(e.key), {e.text});
        // operator[] adds an entry with a null member pointer when a key is missing, and fields()
        // would then read through it. These three keys must therefore be among those inserted from
        // ewayRequiredFields above.
        for (const char *number : {"eway:consignorPincode", "eway:consigneePincode", "eway:distance"})
            f[QString::fromLatin1(number)].decimals = 3;
        return f;
    }();
    return fields;
}

const VoucherEntryPolicy &wizardPolicy()
{
    return VoucherEntryPolicy::desktopWizard();
}

} // namespace

AddVoucherWizardScreenState::Ports AddVoucherWizardScreenState::defaultPorts()
{
    return {VoucherMastersLoader::Ports::real()};
}

void AddVoucherWizardScreenState::setPortsForTest(std::optional<Ports> ports)
{
    wizardPortsOverride() = std::move(ports);
}

AddVoucherWizardScreenState::AddVoucherWizardScreenState(QObject *parent)
    : QObject(parent), m_ports(wizardPortsOverride().value_or(defaultPorts()))
{
    // The parts share no base class that declares changed, so the string form of connect is used
    // to reach each one's signal by name through a plain QObject pointer.
    for (QObject *part : std::initializer_list<QObject *>{&m_frame, &m_basics, &m_party, &m_dispatch})
        connect(this, SIGNAL(changed()), part, SIGNAL(changed()));
    connect(this, &AddVoucherWizardScreenState::changed, &m_items, &WizardItemsPart::refresh);
    connect(this, &AddVoucherWizardScreenState::changed, &m_taxes, &WizardTaxesPart::refresh);
    connect(this, &AddVoucherWizardScreenState::changed, &m_lines, &WizardLinesPart::refresh);
    connect(this, &AddVoucherWizardScreenState::changed, &m_review, &WizardReviewPart::refresh);
    // Runs the other way: a change in the post part is announced as the wizard's own and so
    // reaches all the parts connected above.
    connect(&m_post, &WizardPostPart::changed, this, &AddVoucherWizardScreenState::changed);
    // Comes last, so that every connection is in place before a result can be announced.
    loadMasters();
}

void AddVoucherWizardScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

void AddVoucherWizardScreenState::loadMasters()
{
    startMastersLoad(this, &AddVoucherWizardScreenState::mastersLoaded, m_ports.masters, wizardPolicy(),
                     u"load this"_s);
}

void AddVoucherWizardScreenState::mastersLoaded(MastersLoadResult result)
{
    // Company and defaults fill only what is unset; the category and type start afresh.
    if (takeMasters(result, wizardPolicy(), m_error, m_masters, m_draft)) {
        m_draft.category = openingCategory(m_masters.voucherTypes);
        m_draft.voucherType = preferredVoucherType(m_masters.voucherTypes, m_draft.category);
        // The draft was written here without update, so the flags have to be pruned by hand.
        pruneFlags();
    }
    // Emitted on failure too, so that whatever shows m_error is read again.
    emit changed();
}

void AddVoucherWizardScreenState::retry()
{
    m_error.clear();
    m_loading = true;
    emit changed();
    loadMasters();
}

// Worked out from the draft on each call and not cached, so the step list follows a change of
// voucher type at once.
bool AddVoucherWizardScreenState::inventory() const
{
    return WizardStepChecks(m_draft, m_masters, wizardPolicy()).inventory();
}

QVariantList AddVoucherWizardScreenState::steps() const
{
    QVariantList out;
    for (const StepDef &s : wizardSteps(inventory()))
        out << QVariantMap{{u"id"_s, QString::fromLatin1(s.id)},
                           {u"title"_s, s.title},
                           {u"caption"_s, s.caption},
                           {u"hint"_s, s.hint}};
    return out;
}

QVariantMap AddVoucherWizardScreenState::fields() const
{
    QVariantMap out;
    const QHash<QString, WizardTextField> &all = wizardTextFields();
    for (auto it = all.begin(); it != all.end(); ++it)
        out.insert(it.key(), m_draft.*(it->text));
    return out;
}

// Returns the text that was stored, which for a number field may differ from what was typed, so
// the caller can show the kept form. An unknown key stores nothing and gives the text back
// unchanged.
QString AddVoucherWizardScreenState::setField(const QString &key, const QString &text)
{
    const auto it = wizardTextFields().find(key);
    if (it == wizardTextFields().end())
        return text;
    const QString kept = it->decimals < 0 ? text : numberFieldText(text, it->decimals);
    update([&](WizardDraft &d) {
        d.*(it->text) = kept;
        if (key == u"billName")
            d.billNameEdited = true;
    });
    return kept;
}

std::optional<StepIssue> AddVoucherWizardScreenState::issueFor(int step) const
{
    return WizardStepChecks(m_draft, m_masters, wizardPolicy()).issueFor(step);
}

// More than a test: when the step has an issue, the wizard moves to that step and flags its fields
// before the message appears. Without an issue, nothing changes.
bool AddVoucherWizardScreenState::blockedBy(int step)
{
    const std::optional<StepIssue> issue = issueFor(step);
    if (!issue)
        return false;
    m_step = step;
    m_flaggedKeys = issue->keys;
    emit changed();
    MessageHelper::showError(issue->message);
    return true;
}

// Makes no checks; callers must pass an index that is valid for the current flow. Flags are
// dropped because they belong to the step being left.
void AddVoucherWizardScreenState::moveTo(int step)
{
    m_step = step;
    m_flaggedKeys.clear();
    emit changed();
}

WizardStepHost AddVoucherWizardScreenState::stepHost()
{
    WizardStepHost host;
    // The callbacks hold this object's pointer and hand out references to its members, so the host
    // must not be used after the screen state is gone.
    host.draft = [this]() -> WizardDraft & { return m_draft; };
    host.masters = [this]() -> const VoucherMasterSet & { return m_masters; };
    host.flaggedKeys = [this] { return QSet<QString>(m_flaggedKeys.begin(), m_flaggedKeys.end()); };
    // For edits already made in place through draft: the empty change still runs the step limit,
    // the flag pruning and the signal.
    host.edited = [this] { update([](WizardDraft &) {}); };
    return host;
}

bool AddVoucherWizardScreenState::passesOver(int step) const
{
    if (!inventory() || !wizard_rules::skipsDispatch(m_draft))
        return false;
    const QList<StepDef> &steps = wizardSteps(true);
    // An index outside the list is never passed over, which is what ends the loop in stepAfter at
    // either end.
    return step >= 0 && step < steps.size() && steps.at(step).kind == WizardStepKind::Dispatch;
}

// With dispatch at index 3 and passed over, going forward from 2 gives 4 and going back from 4
// gives 2. The result can lie outside the list, and direction must not be 0, or a passed-over step
// would loop for ever.
int AddVoucherWizardScreenState::stepAfter(int from, int direction) const
{
    int to = from + direction;
    while (passesOver(to))
        to += direction;
    return to;
}

void AddVoucherWizardScreenState::goNext()
{
    if (m_step >= wizardSteps(inventory()).size() - 1)
        return post();
    if (!blockedBy(m_step))
        moveTo(stepAfter(m_step, 1));
}

void AddVoucherWizardScreenState::goBack()
{
    if (m_step == 0)
        return emit closeRequested();
    moveTo(stepAfter(m_step, -1));
}

void AddVoucherWizardScreenState::jumpTo(int target)
{
    if (target == m_step || target < 0 || target >= wizardSteps(inventory()).size())
        return;
    // Going forward checks each step on the way: from 1 to 4 it checks 1, 2 and 3 and stops at the
    // first with an issue. Going back skips the loop, so nothing has to be complete.
    for (int s = m_step; s < target; ++s)
        if (!passesOver(s) && blockedBy(s))
            return;
    moveTo(target);
}

void AddVoucherWizardScreenState::saveDraftNotice()
{
    MessageHelper::showWarning(
        u"Drafts are not stored yet — finish the steps and post, or keep this screen open."_s);
}

void AddVoucherWizardScreenState::post()
{
    m_post.post();
}

// Checks the whole flow from the first step, since an edit made after a step was passed can leave
// it incomplete. A true result means the wizard now stands on the faulty step; otherwise
// postRequested is emitted before returning false.
bool AddVoucherWizardScreenState::blockedBeforePost()
{
    const int count = int(wizardSteps(inventory()).size());
    for (int s = 0; s < count; ++s)
        if (!passesOver(s) && blockedBy(s))
            return true;
    emit postRequested();
    return false;
}

// The order matters: the change may alter the flow, the step is then limited to it, and the flags
// are judged against that step. For example, step 5 in a flow now 4 long becomes 3. The signal is
// emitted even if nothing changed, so a slot on changed that calls update would re-enter it.
void AddVoucherWizardScreenState::update(const std::function<void(WizardDraft &)> &change)
{
    change(m_draft);
    // A voucher type switched on the first step can shorten the flow under the current step.
    m_step = std::min<int>(m_step, int(wizardSteps(inventory()).size()) - 1);
    pruneFlags();
    emit changed();
}

// Removes flags that are settled and never adds any: with a and b flagged and an issue now naming
// b and c, only b stays, and c is not marked until the user tries to move on.
void AddVoucherWizardScreenState::pruneFlags()
{
    if (m_flaggedKeys.isEmpty())
        return;
    const std::optional<StepIssue> issue = issueFor(m_step);
    QStringList kept;
    for (const QString &key : std::as_const(m_flaggedKeys))
        if (issue && issue->keys.contains(key))
            kept << key;
    m_flaggedKeys = kept;
}

} // namespace zuvo
