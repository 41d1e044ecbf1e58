/*
 * Holds the draft voucher of a step-by-step phone wizard and moves it from loaded masters to a
 * queued payload. Loading fills the masters, company and user, then sets up a first category and
 * voucher type. After that the screen reads and writes the draft by string keys, and edits pass
 * through touch(), which trims stale marks and emits changed. Step checks come from a
 * VoucherWizardSteps built afresh from the draft, so they follow the current category. Submitting
 * checks the account, then the steps, may pause for an e-way notice, and ends in queueNow().
 */
#include "screens/vouchers/mobile/mobile_add_voucher_wizard_screen_state.h"

#include "screens/main/app_navigator.h"
#include "services/api/account_service.h"
#include "services/session/secure_storage.h"
#include "services/voucher_entry/voucher_balance.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_queue_payloads.h"
#include "services/voucher_entry/voucher_totals.h"
#include "services/vouchers/cloud_voucher_queue_service.h"
#include "utils/json.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"

#include <QDebug>
#include <QLocale>
#include <QTimer>
#include <cmath>

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

namespace {

// Empty unless setPortsForTest fills it. The constructor reads it once and keeps a copy, so an
// override has to be set before the wizard is created; existing wizards don't notice a later
// change.
std::optional<MobileAddVoucherWizardScreenState::Ports> &mobileWizardPortsOverride()
{
    static std::optional<MobileAddVoucherWizardScreenState::Ports> ports;
    return ports;
}

// Steps, totals and payloads are all built with this one policy, so the figures on screen and the
// voucher that is queued follow the same rules.
const VoucherEntryPolicy &phone()
{
    return VoucherEntryPolicy::mobileWizard();
}

// What one load brings back: the masters or their error, and the stored user as raw JSON text,
// which load() parses.
struct WizardLoad
{
    MastersLoadResult result;
    std::optional<QString> user;
};

// Takes the ports by value so that they live in the coroutine's frame; a reference could dangle if
// the wizard went away during a co_await.
QCoro::Task<WizardLoad> loadWizard(MobileAddVoucherWizardScreenState::Ports ports)
{
    VoucherMastersLoader loader(ports.masters);
    WizardLoad out;
    out.result = co_await loader.load(phone());
    // The stored user is read only once the masters are there. After a failed masters load it
    // stays empty and load() shows the error from the result instead.
    if (out.result.masters)
        out.user = co_await ports.storedUser();
    co_return out;
}

// The wizard's own text fields, by the keys the screen binds them with.
QString VoucherFields::*const *plainField(const QString &key)
{
    using F = VoucherFields;
    static const QHash<QString, QString F::*> fields{
        {u"voucherNo"_s, &F::voucherNo},
        {u"reference"_s, &F::reference},
        {u"narration"_s, &F::narration},
        {u"buyerName"_s, &F::buyerName},
        {u"buyerAddress"_s, &F::buyerAddress},
        {u"consigneeName"_s, &F::shipToName},
        {u"consigneeAddress"_s, &F::shipToAddress},
        {u"consigneeGstin"_s, &F::shipToGstin},
        {u"billName"_s, &F::billName},
        {u"directAmount"_s, &F::directAmountText},
        {u"deliveryNoteNo"_s, &F::deliveryNote},
        {u"dispatchDocNo"_s, &F::dispatchDoc},
        {u"dispatchedThrough"_s, &F::dispatchedThrough},
        {u"destination"_s, &F::destination},
        {u"carrierName"_s, &F::carrierName},
        {u"billOfLadingNo"_s, &F::billOfLadingNo},
        {u"vehicleNo"_s, &F::vehicleNo},
    };
    // Built once: the plain keys plus those of the required e-way fields, so a new required field
    // becomes editable without a line here. insert() replaces, so an e-way key equal to a plain
    // one would take over its binding.
    static QHash<QString, QString F::*> withEway = [] {
        QHash<QString, QString F::*> all = fields;
        for (const EwayField &f : ewayRequiredFields())
            all.insert(QString::fromLatin1(f.key), f.text);
        return all;
    }();
    // Returns a pointer into the static hash, which stays valid because the hash isn't changed
    // after it is built. Null means the key is not a plain field, and textField() then tries the
    // indexed form.
    const auto it = withEway.constFind(key);
    return it == withEway.constEnd() ? nullptr : &it.value();
}

// Month names are fixed to English, so the text doesn't change with the device's language.
QString dayText(const QDate &date)
{
    return QLocale(QLocale::English).toString(date, u"dd-MMM-yyyy"_s);
}

// The narration's example, in the words a narration of that kind of voucher opens with.
QString narrationHint(const QString &kind)
{
    static const QHash<QString, QString> hints{
        {u"sales"_s, u"Being goods sold vide invoice…"_s},
        {u"purchase"_s, u"Being goods purchased vide bill…"_s},
        {u"payment"_s, u"Being payment made to…"_s},
        {u"receipt"_s, u"Being amount received from…"_s},
        {u"contra"_s, u"Being cash deposited into bank…"_s},
        {u"credit note"_s, u"Being goods returned by…"_s},
        {u"debit note"_s, u"Being goods returned to…"_s},
        {u"journal"_s, u"Being adjustment entry for…"_s},
    };
    // The lookup is exact and the keys are lower case: "sales" finds its own hint, while "Sales"
    // or an unknown kind gets this general one.
    return hints.value(kind, u"Being entry for…"_s);
}

} // namespace

MobileAddVoucherWizardScreenState::Ports MobileAddVoucherWizardScreenState::defaultPorts()
{
    return {VoucherMastersLoader::Ports::real(), [] { return SecureStorage::getUser(); },
            []() -> QCoro::Task<std::optional<AccountMembership>> {
                // Prefers the account already in memory and falls back to the cached one, so
                // queuing can still find an account when none has been selected in this run.
                AccountService &accounts = AccountService::instance();
                if (accounts.selectedAccount())
                    co_return accounts.selectedAccount();
                co_return co_await accounts.loadCachedSelectedAccount();
            },
            [](PendingVoucher voucher) {
                return CloudVoucherQueueService::instance().enqueue(std::move(voucher));
            }};
}

// Passing nullopt removes the override, and wizards created afterwards use defaultPorts() again.
void MobileAddVoucherWizardScreenState::setPortsForTest(std::optional<Ports> ports)
{
    mobileWizardPortsOverride() = std::move(ports);
}

MobileAddVoucherWizardScreenState::MobileAddVoucherWizardScreenState(QObject *parent)
    : QObject(parent), m_ports(mobileWizardPortsOverride().value_or(defaultPorts())), m_sheet(*this),
      m_lines(*this), m_review(*this)
{
    // The parts keep no change tracking of their own for the draft: one changed from the wizard is
    // forwarded to all three, and their bindings read again. The connections are made before
    // load(), so its first signal already reaches them.
    connect(this, &MobileAddVoucherWizardScreenState::changed, &m_sheet, &MobileWizardSheet::changed);
    connect(this, &MobileAddVoucherWizardScreenState::changed, &m_lines, &MobileWizardLines::changed);
    connect(this, &MobileAddVoucherWizardScreenState::changed, &m_review, &MobileWizardReview::changed);
    load();
}

void MobileAddVoucherWizardScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

// Every change redraws; a flagged field loses its mark once its step no longer names it.
void MobileAddVoucherWizardScreenState::touch()
{
    // Marks are only taken away here; blockedBy() sets them. While loading or after a failed load
    // the draft isn't judged. Example: with party and gstRate flagged, if the step's issue now
    // names only gstRate, the party mark goes. With no issue left, all marks go.
    if (!m_flagged.isEmpty() && !m_loading && m_error.isEmpty()) {
        const std::optional<WizardStepIssue> issue = steps().issueFor(m_step);
        QStringList kept;
        if (issue)
            for (const QString &key : m_flagged)
                if (issue->keys.contains(key))
                    kept << key;
        m_flagged = kept;
    }
    emit changed();
}

// Made anew on each call, because the list of steps and their checks depend on the draft's present
// category and type.
VoucherWizardSteps MobileAddVoucherWizardScreenState::steps() const
{
    return VoucherWizardSteps(m_draft, m_masters, phone());
}

void MobileAddVoucherWizardScreenState::load()
{
    runScreenTask<MobileAddVoucherWizardScreenState, WizardLoad>(
        this, loadWizard(m_ports),
        [](MobileAddVoucherWizardScreenState &s, WizardLoad loaded) {
            // A masters failure arrives as a normal result with an error text, not through the
            // failure callback below, so it has to be turned into m_error here.
            if (!loaded.result.masters) {
                s.m_error = loaded.result.error;
                emit s.changed();
                return;
            }
            try {
                // The user is parsed before applyLoaded() runs, so broken stored JSON ends in
                // m_error with the draft untouched. A missing or empty user is no error at this
                // point: the wizard opens, and accountChecked() refuses to queue later.
                std::optional<User> user;
                if (loaded.user && !loaded.user->isEmpty())
                    user = User::fromJson(json::parse(loaded.user->toUtf8()));
                s.applyLoaded(*loaded.result.masters, std::move(user));
            } catch (...) {
                s.m_error = UserMessages::friendly(std::current_exception(), u"load this"_s);
            }
            emit s.changed();
        },
        [](MobileAddVoucherWizardScreenState &s, ScreenTaskError e) {
            s.m_error = UserMessages::friendly(e, u"load this"_s);
            emit s.changed();
        });
}

// The order matters: categories() reads m_masters, and the first voucher type depends on the
// category chosen just before it.
void MobileAddVoucherWizardScreenState::applyLoaded(const LoadedMasters &loaded, std::optional<User> user)
{
    m_masters = loaded.rows;
    m_companyGuid = loaded.companyGuid;
    m_user = std::move(user);
    loaded.applyTo(m_draft, phone());
    const QStringList cats = categories();
    // Sales is the default when it is offered or when there are no categories at all. Example:
    // with only Payment and Receipt offered, in that order, the wizard starts on Payment.
    m_draft.category = cats.isEmpty() || cats.contains(u"Sales"_s) ? u"Sales"_s : cats.first();
    m_draft.voucherType = VoucherWizardSteps::firstVoucherTypeFor(m_masters.voucherTypes, m_draft.category);
}

// Clears the error and shows loading at once, before the new load has anything to report.
void MobileAddVoucherWizardScreenState::retry()
{
    m_error.clear();
    m_loading = true;
    emit changed();
    load();
}

bool MobileAddVoucherWizardScreenState::inventoryMode() const
{
    return steps().inventoryMode();
}

QStringList MobileAddVoucherWizardScreenState::categories() const
{
    return VoucherWizardSteps::categories(m_masters.voucherTypes);
}

QVariantMap MobileAddVoucherWizardScreenState::frame() const
{
    // Kept in a named local because defs is a reference that may point into it; calling
    // steps().steps() on a temporary could leave it dangling.
    const VoucherWizardSteps s = steps();
    const QList<WizardStepDef> &defs = s.steps();
    // Choosing another category can shorten the list of steps. Example: step index 4 with three
    // steps left gives 2, so title, hint and body come from the last step and the lists are not
    // read past their end.
    const int at = std::clamp(m_step, 0, int(defs.size()) - 1);
    QStringList shortTitles;
    for (const WizardStepDef &d : defs)
        shortTitles << QString::fromUtf8(d.shortTitle);
    const bool last = m_step >= defs.size() - 1;
    const QString type = m_draft.voucherType ? m_draft.voucherType->name : m_draft.category;
    return {{u"title"_s, QString::fromUtf8(defs[at].title)},
            {u"hint"_s, QString::fromUtf8(defs[at].hint)},
            {u"label"_s, u"STEP %1 OF %2"_s.arg(m_step + 1).arg(defs.size())},
            {u"shortTitles"_s, shortTitles},
            {u"last"_s, last},
            {u"skip"_s, s.inventoryMode() && m_step == VoucherWizardSteps::Dispatch},
            {u"mainText"_s, m_submitting ? u"Queuing…"_s
                            : last       ? u"Queue for Tally"_s
                                         : u"Continue"_s},
            {u"subtitle"_s, m_draft.companyName.value_or(u"—"_s) + u"  ·  "_s + type},
            {u"badge"_s, m_draft.category.toUpper()},
            {u"body"_s, s.inventoryMode() ? QStringList{u"basics"_s, u"party"_s, u"items"_s, u"taxes"_s,
                                                        u"dispatch"_s, u"review"_s}
                                                .value(at)
                                          : QStringList{u"basics"_s, u"lines"_s, u"review"_s}.value(at)}};
}

// Three figures in either mode, so the screen can draw the same row: taxable, GST and rounded
// total for inventory vouchers, debit, credit and difference for ledger lines.
QVariantList MobileAddVoucherWizardScreenState::totals() const
{
    const auto pair = [](const QString &label, double value) {
        return QVariantMap{{u"label"_s, label}, {u"value"_s, money(value)}};
    };
    if (inventoryMode()) {
        const VoucherTotals t(m_draft, phone());
        return {pair(u"Taxable"_s, t.taxableTotal()), pair(u"GST"_s, t.gstTotal()),
                pair(u"Total"_s, t.roundedTotal())};
    }
    const LedgerLineTotals t = ledgerLineTotals(m_draft.entries);
    return {pair(u"Debit"_s, t.dr), pair(u"Credit"_s, t.cr), pair(u"Diff"_s, t.diff())};
}

// Not a pure test: when the step has an issue, the wizard moves to that step, marks the named
// fields and shows the message. Callers must stop when it returns true, or they would overwrite
// the step it just set.
bool MobileAddVoucherWizardScreenState::blockedBy(int step)
{
    const std::optional<WizardStepIssue> issue = steps().issueFor(step);
    if (!issue)
        return false;
    m_step = step;
    m_flagged = issue->keys;
    emit changed();
    MessageHelper::showError(issue->message);
    return true;
}

void MobileAddVoucherWizardScreenState::goNext()
{
    // The last step has no check of its own here, because accountChecked() goes through all the
    // steps before anything is queued.
    if (m_step >= steps().stepCount() - 1) {
        submit();
        return;
    }
    if (blockedBy(m_step))
        return;
    m_flagged.clear();
    ++m_step;
    emit changed();
}

void MobileAddVoucherWizardScreenState::goBack()
{
    if (m_step == 0) {
        emit closeRequested();
        return;
    }
    m_flagged.clear();
    --m_step;
    emit changed();
}

// Going back is free, since the loop doesn't run for a smaller target. Going forward checks each
// step on the way. Example: from 1 to 4 it checks 1, 2 and 3; if 2 has an issue, the wizard stops
// on 2.
void MobileAddVoucherWizardScreenState::jumpTo(int target)
{
    if (target == m_step)
        return;
    for (int s = m_step; s < target; ++s)
        if (blockedBy(s))
            return;
    m_flagged.clear();
    m_step = std::clamp(target, 0, steps().stepCount() - 1);
    emit changed();
}

const QString *MobileAddVoucherWizardScreenState::textField(const QString &key) const
{
    // Shares the lookup of the non-const overload. The cast is acceptable only as long as callers
    // read through the result, which is const.
    return const_cast<MobileAddVoucherWizardScreenState *>(this)->textField(key);
}

QString *MobileAddVoucherWizardScreenState::textField(const QString &key)
{
    if (QString VoucherFields::*const *field = plainField(key))
        return &(m_draft.*(*field));
    // Indexed keys have exactly three parts: "entry:<i>:amount", "entry:<i>:billName" or
    // "charge:<i>:amount". Example: "entry:2:amount" needs at least three entries. A bad number, a
    // negative or too large index, or another name gives null.
    const QStringList parts = key.split(u':');
    if (parts.size() != 3)
        return nullptr;
    bool ok = false;
    const int i = parts[1].toInt(&ok);
    if (!ok || i < 0)
        return nullptr;
    if (parts[0] == u"entry" && i < m_draft.entries.size()) {
        // The pointer leads into the list's own storage, so use it at once; adding or removing a
        // line can make it invalid.
        if (parts[2] == u"amount")
            return &m_draft.entries[i].amountText;
        if (parts[2] == u"billName")
            return &m_draft.entries[i].billName;
    }
    if (parts[0] == u"charge" && parts[2] == u"amount" && i < m_draft.chargeLines.size())
        return &m_draft.chargeLines[i].amountText;
    return nullptr;
}

QString MobileAddVoucherWizardScreenState::text(const QString &key) const
{
    const QString *field = textField(key);
    return field ? *field : QString();
}

void MobileAddVoucherWizardScreenState::setText(const QString &key, const QString &value)
{
    // billType isn't among the keys textField() knows, so it is written here directly.
    if (key == u"billType") {
        m_draft.billType = value;
        touch();
        return;
    }
    QString *field = textField(key);
    // An unknown key or an unchanged value ends here without a signal, which also stops a text
    // field that writes back its own value from causing endless redraws.
    if (!field || *field == value)
        return;
    *field = value;
    // From now on the bill name belongs to the user, and applyPartyLedger() no longer replaces it.
    if (key == u"billName")
        m_draft.billNameEdited = true;
    touch();
}

bool MobileAddVoucherWizardScreenState::flag(const QString &key) const
{
    if (key == u"amountOnly")
        return m_draft.amountOnly;
    if (key == u"shipSameAsBill")
        return m_draft.shipToSameAsBuyer;
    if (key == u"roundOff")
        return m_draft.roundOff;
    return false;
}

void MobileAddVoucherWizardScreenState::setFlag(const QString &key, bool on)
{
    if (key == u"amountOnly") {
        m_draft.amountOnly = on;
    } else if (key == u"roundOff") {
        m_draft.roundOff = on;
    } else if (key == u"shipSameAsBill") {
        m_draft.shipToSameAsBuyer = on;
        // Copies the buyer's details once, at the moment the flag goes on. Turning it off leaves
        // the copied text in place as a starting point for edits. The GSTIN comes from the party
        // ledger, as the buyer fields used here are only name and address.
        if (on && m_draft.partyLedger) {
            m_draft.shipToName = m_draft.buyerName;
            m_draft.shipToAddress = m_draft.buyerAddress;
            m_draft.shipToGstin = cleanString(m_draft.partyLedger->gstin).value_or(QString());
        }
    } else {
        return;
    }
    touch();
}

// Read-only texts by key. An unset choice gives an empty string, while a known party with no GSTIN
// or state gives a dash, so the screen can tell the two apart. Unknown keys also give an empty
// string.
QString MobileAddVoucherWizardScreenState::display(const QString &key) const
{
    const auto name = [](const std::optional<LedgerRow> &l) { return l ? l->name : QString(); };
    if (key == u"voucherType")
        return m_draft.voucherType ? m_draft.voucherType->name : QString();
    if (key == u"date")
        return dayText(m_draft.date.date());
    if (key == u"billOfLadingDate")
        return m_draft.billOfLadingDate ? dayText(*m_draft.billOfLadingDate) : QString();
    if (key == u"party")
        return name(m_draft.partyLedger);
    if (key == u"salesLedger")
        return name(m_draft.salesLedger);
    if (key == u"cgst")
        return name(m_draft.cgstLedger);
    if (key == u"sgst")
        return name(m_draft.sgstLedger);
    if (key == u"igst")
        return name(m_draft.igstLedger);
    if (key == u"roundOff")
        return name(m_draft.roundOffLedger);
    if (key == u"placeOfSupply")
        return m_draft.placeOfSupply.value_or(QString());
    if (key == u"gstRegType")
        return m_draft.gstRegType;
    if (key == u"billType")
        return m_draft.billType;
    if (key == u"gstRate")
        return VoucherWizardSteps::rateText(VoucherTotals(m_draft, phone()).effectiveDirectGstRate());
    // Only the exact method "Manual" makes the number required; any other method, or no voucher
    // type yet, shows the automatic hint.
    if (key == u"voucherNoHint")
        return m_draft.voucherType && m_draft.voucherType->numberingMethod == u"Manual"
                   ? u"Required — manual numbering"_s
                   : u"Automatic — Tally will number it"_s;
    if (key == u"narrationHint")
        return narrationHint(VoucherTotals(m_draft, phone()).kindText());
    if (key == u"partyLabel")
        return u"Party ledger  ·  "_s +
               (VoucherTotals(m_draft, phone()).isSalesType() ? u"Sundry Debtors"_s : u"Sundry Creditors"_s);
    if (key == u"salesLabel")
        return VoucherTotals(m_draft, phone()).isSalesType() ? u"Sales ledger"_s : u"Purchase ledger"_s;
    if (key == u"supply")
        return VoucherTotals(m_draft, phone()).isIntraState() ? u"Intra-state supply — CGST + SGST"_s
                                                              : u"Inter-state supply — IGST"_s;
    if (key == u"partyGstin")
        return m_draft.partyLedger ? cleanString(m_draft.partyLedger->gstin).value_or(u"—"_s) : QString();
    if (key == u"partyState")
        return m_draft.partyLedger ? m_draft.partyLedger->mailingState.value_or(u"—"_s) : QString();
    if (key == u"partyGroup")
        return m_draft.partyLedger ? m_draft.partyLedger->parent : QString();
    // A yes/no answer sent as text: "yes" or empty.
    if (key == u"partyBillWise")
        return m_draft.partyLedger && m_draft.partyLedger->billWise ? u"yes"_s : QString();
    return QString();
}

QDate MobileAddVoucherWizardScreenState::dateOf(const QString &key) const
{
    // An unset bill of lading date opens the picker on the voucher's date. Nothing is stored until
    // setDate() is called.
    if (key == u"billOfLadingDate")
        return m_draft.billOfLadingDate.value_or(m_draft.date.date());
    return m_draft.date.date();
}

void MobileAddVoucherWizardScreenState::setDate(const QString &key, const QDate &date)
{
    // An invalid date is ignored, so the draft keeps its previous one. Any key other than
    // billOfLadingDate sets the voucher's date, and its time of day is kept.
    if (!date.isValid())
        return;
    if (key == u"billOfLadingDate")
        m_draft.billOfLadingDate = date;
    else
        m_draft.date = QDateTime(date, m_draft.date.time());
    touch();
}

void MobileAddVoucherWizardScreenState::chooseCategory(const QString &category)
{
    m_draft.category = category;
    m_draft.voucherType = VoucherWizardSteps::firstVoucherTypeFor(m_masters.voucherTypes, category);
    // Must be built after category and voucher type are set, since mode and sales type are worked
    // out from the draft. The ledger is filled in only when none is chosen yet.
    const VoucherTotals t(m_draft, phone());
    if (t.isInventoryMode() && !m_draft.salesLedger)
        m_draft.salesLedger = onlyLedgerUnder(
            m_masters.ledgers, t.isSalesType() ? u"Sales Accounts"_s : u"Purchase Accounts"_s, phone());
    touch();
}

QString MobileAddVoucherWizardScreenState::numberText(const QString &typed, int decimals)
{
    return numberFieldText(typed, decimals);
}

// Copies the ledger's details into the draft but emits nothing, so the caller has to trigger the
// redraw. Buyer name and address are set first because the ship-to fields copy them.
void MobileAddVoucherWizardScreenState::applyPartyLedger(const LedgerRow &ledger)
{
    WizardDraft &d = m_draft;
    d.partyLedger = ledger;
    d.buyerName = cleanString(ledger.mailingName).value_or(ledger.name);
    d.buyerAddress = cleanAddressString(ledger.mailingAddress).value_or(QString());
    if (d.shipToSameAsBuyer) {
        d.shipToName = d.buyerName;
        d.shipToAddress = d.buyerAddress;
        d.shipToGstin = cleanString(ledger.gstin).value_or(QString());
    }
    // A ledger without a state leaves the place of supply as it was, whereas a missing
    // registration type is set to Regular.
    if (const OptText state = cleanString(ledger.mailingState))
        d.placeOfSupply = state;
    d.gstRegType = cleanString(ledger.gstRegistrationType).value_or(u"Regular"_s);
    // Bill-wise parties get a suggested bill name: the trimmed voucher number, or the voucher date
    // as six digits when there is none. It is renewed with each party picked until the user edits
    // it.
    if (ledger.billWise && !d.billNameEdited) {
        const QString number = d.voucherNo.trimmed();
        d.billName = number.isEmpty() ? d.date.date().toString(u"ddMMyy"_s) : number;
    }
}

void MobileAddVoucherWizardScreenState::submit()
{
    // Ignores a second press while a voucher is being queued or the e-way notice is waiting for
    // its answer.
    if (m_submitting || m_awaitingNotice)
        return;
    runScreenTask<MobileAddVoucherWizardScreenState, std::optional<AccountMembership>>(
        this, nullptr, m_ports.selectedAccount(),
        [](MobileAddVoucherWizardScreenState &s, std::optional<AccountMembership> account) {
            s.accountChecked(account);
        },
        [](MobileAddVoucherWizardScreenState &, ScreenTaskError e) {
            MessageHelper::showError(UserMessages::friendly(e, u"queue this voucher"_s));
        });
}

void MobileAddVoucherWizardScreenState::accountChecked(const std::optional<AccountMembership> &account)
{
    // Tested again because submit() sets no flag while the account is being read. Two quick
    // presses can both get this far, and the second must stop once the first has moved on.
    if (m_submitting || m_awaitingNotice)
        return;
    if (!account || !account->canSyncData()) {
        MessageHelper::showError(AccountService::restrictionMessageFor(account, u"queue vouchers"_s));
        return;
    }
    // queueNow() dereferences both without a test of its own, so this check has to come before
    // every path to it, including the one through the notice.
    if (!m_user || !m_companyGuid) {
        MessageHelper::showError(u"Please log in and pick a company first."_s);
        return;
    }
    const VoucherWizardSteps s = steps();
    // Runs from the first step, not the current one, because a later change, such as another
    // category, can upset a step that had already passed.
    for (int step = 0; step < s.stepCount(); ++step)
        if (blockedBy(step))
            return;
    if (s.inventoryMode() && hasEwayBillInput(m_draft, phone())) {
        // Set before the signal: a handler that answers at once would otherwise be turned away by
        // answerEwayNotice().
        m_awaitingNotice = true;
        emit ewayNoticeRequested();
        return;
    }
    queueNow();
}

void MobileAddVoucherWizardScreenState::answerEwayNotice(bool queue)
{
    // An answer counts once. The flag is cleared before queuing, so a repeated answer does
    // nothing, and declining leaves the draft ready for another submit.
    if (!m_awaitingNotice)
        return;
    m_awaitingNotice = false;
    if (queue)
        queueNow();
}

void MobileAddVoucherWizardScreenState::queueNow()
{
    const VoucherQueuePayloads builder(m_draft, m_masters, phone());
    const bool invoice = inventoryMode();
    PendingVoucher voucher;
    // The id comes from the draft and isn't made here, so repeated tries for this draft carry the
    // same one.
    voucher.remote_id = m_draft.remoteId;
    voucher.user_id = QString::number(m_user->userId);
    voucher.company_guid = *m_companyGuid;
    voucher.payload =
        invoice ? builder._buildInvoicePayload() : builder._buildGenericPayload(m_draft.entries);
    // Only balanced vouchers reach the queue, summed as the desktop inbox will post them.
    try {
        VoucherQueuePayloads::check(voucher.remote_id, voucher.payload);
    } catch (const UnbalancedVoucherError &e) {
        // Returns before m_submitting is set, so the user can correct the amounts and submit again
        // straight away.
        MessageHelper::showError(VoucherBalance::message(e));
        return;
    }
    // Has to come before the enqueue call below, which moves the voucher away.
    for (const QString &line : VoucherQueuePayloads::debugDump(voucher.remote_id, voucher.payload, invoice))
        qDebug().noquote() << "[VOUCHER QUEUE]" << line;

    // Set before the task starts, so further presses are refused and the main button reads
    // "Queuing…".
    m_submitting = true;
    emit changed();
    runScreenTask<MobileAddVoucherWizardScreenState, QString>(
        this, nullptr, m_ports.enqueue(std::move(voucher)),
        [](MobileAddVoucherWizardScreenState &s, QString) {
            MessageHelper::showSuccess(kQueued);
            // The wizard gives way to the pending list; its flag stays set, so nothing is sent twice.
            QTimer::singleShot(300, &s, [] { AppNavigator::instance()->replaceTop(u"pendingVouchers"_s); });
        },
        [](MobileAddVoucherWizardScreenState &s, ScreenTaskError e) {
            s.queueFailed(UserMessages::friendly(e, u"queue this voucher"_s));
        });
}

void MobileAddVoucherWizardScreenState::queueFailed(const QString &message)
{
    MessageHelper::showError(message);
    m_submitting = false; // everything typed stays, and the next try sends the same remote id
    emit changed();
}

} // namespace zuvo
