/*
 * Loads the signed-in user and the company masters at construction, lets the page edit one draft,
 * and sends the finished voucher to the cloud queue. The draft, masters and policy live in the
 * shared core, which the part objects also edit; the core reaches this screen through callbacks,
 * and the screen's changed() is passed on to the parts. Ledger choices run from openLedgerSheet to
 * pickLedger, matched by a slot name. Submitting runs in two asynchronous stages, the membership
 * read and then the enqueue, with the checks between them, and m_submitting is held across both.
 */
#include "screens/vouchers/mobile/mobile_add_voucher_screen_state.h"

#include "models/account/user.h"
#include "screens/vouchers/voucher_prompt_fill.h"
#include "services/api/account_service.h"
#include "services/session/secure_storage.h"
#include "services/voucher_entry/voucher_balance.h"
#include "services/voucher_entry/voucher_form_checks.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_queue_payloads.h"
#include "services/vouchers/cloud_voucher_queue_service.h"
#include "utils/json.h"
#include "utils/log.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"

#include <QPointer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

namespace {

// Gap between the success message and queued(), the signal on which the page gives way.
constexpr std::chrono::milliseconds kQueuedPause{300};
constexpr std::chrono::milliseconds kBillWiseNotice{3000};

// A function-local static, built on first use and shared by all screens of this class.
std::optional<MobileAddVoucherScreenState::Ports> &mobileFormPortsOverride()
{
    static std::optional<MobileAddVoucherScreenState::Ports> ports;
    return ports;
}

// What one load brings back. Without a user the masters are never asked for and stay default, so a
// reader has to test userJson first.
struct FormLoad
{
    std::optional<QString> userJson;
    MastersLoadResult masters;
};

// Ports and policy are taken by value, so the coroutine frame owns them across each co_await and
// does not depend on the screen that started it.
QCoro::Task<FormLoad> loadForm(MobileAddVoucherScreenState::Ports ports, VoucherEntryPolicy policy)
{
    FormLoad out;
    out.userJson = co_await ports.getUser();
    if (!out.userJson || out.userJson->isEmpty())
        co_return out;
    // The user record must read before anything is fetched.
    User::fromJson(json::parse(out.userJson->toUtf8()));
    VoucherMastersLoader loader(ports.masters);
    out.masters = co_await loader.load(policy);
    co_return out;
}

// The copied ports also keep the stored function alive while its task is suspended. The captures
// of a lambda coroutine live in the lambda object and not in its frame.
QCoro::Task<QString> enqueueVoucher(MobileAddVoucherScreenState::Ports ports, PendingVoucher voucher)
{
    QString id = co_await ports.enqueue(std::move(voucher));
    co_return id;
}

QCoro::Task<std::optional<AccountMembership>> readMembership(MobileAddVoucherScreenState::Ports ports)
{
    std::optional<AccountMembership> membership = co_await ports.membership();
    co_return membership;
}

} // namespace

MobileAddVoucherScreenState::Ports MobileAddVoucherScreenState::defaultPorts()
{
    return {[] { return SecureStorage::getUser(); }, VoucherMastersLoader::Ports::real(),
            []() -> QCoro::Task<std::optional<AccountMembership>> {
                // The account already selected in memory wins, and the cache is read only when
                // there is none. The result can still be empty, which submitChecked turns down.
                AccountService &account = AccountService::instance();
                if (account.selectedAccount())
                    co_return account.selectedAccount();
                std::optional<AccountMembership> loaded = co_await account.loadCachedSelectedAccount();
                co_return loaded;
            },
            [](PendingVoucher voucher) {
                return CloudVoucherQueueService::instance().enqueue(std::move(voucher));
            }};
}

// Reaches only screens built afterwards, because the constructor copies the ports. Passing nullopt
// brings back defaultPorts().
void MobileAddVoucherScreenState::setPortsForTest(std::optional<Ports> ports)
{
    mobileFormPortsOverride() = std::move(ports);
}

MobileAddVoucherScreenState::MobileAddVoucherScreenState(QObject *parent)
    : QObject(parent), m_ports(mobileFormPortsOverride().value_or(defaultPorts())),
      m_core(VoucherEntryPolicy::mobileForm()), m_ledgerSheet(this), m_stockSheet(this)
{
    // The core is a member, so the captured this outlives both callbacks.
    m_core.changed = [this] { emit changed(); };
    m_core.partyChosen = [this](const LedgerRow &row) { applyPartyLedger(row); };
    // These keys are the full set toggleSection accepts, so a new section has to be listed here
    // before it can open. Only "details" starts open.
    m_core.open = {{u"details"_s, true}, {u"items"_s, false},    {u"charges"_s, false},
                   {u"taxes"_s, false},  {u"dispatch"_s, false}, {u"party"_s, false},
                   {u"byItem"_s, false}, {u"byAmount"_s, false}, {u"entries"_s, false}};
    // The loop holds the parts as plain QObject pointers, so the string form of connect is used: a
    // member-pointer connect would need each concrete type. The link runs from screen to part
    // only, since linking back as well would make changed() loop.
    for (QObject *part :
         std::initializer_list<QObject *>{&m_header, &m_entries, &m_invoice, &m_details, &m_prompt})
        connect(this, SIGNAL(changed()), part, SIGNAL(changed()));
    // Started last, so that callbacks, sections and connections are in place before a result can
    // arrive.
    loadMasters();
}

MobileAddVoucherScreenState::~MobileAddVoucherScreenState() = default;

void MobileAddVoucherScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

// Failures come by two roads: an exception, such as a user record that does not parse, reaches the
// error callback, while a missing user or a loader error arrives as a normal result that
// mastersLoaded sorts out.
void MobileAddVoucherScreenState::loadMasters()
{
    runScreenTask<MobileAddVoucherScreenState, FormLoad>(
        this, loadForm(m_ports, m_core.policy),
        [](MobileAddVoucherScreenState &s, FormLoad r) { s.mastersLoaded(r.userJson, std::move(r.masters)); },
        [](MobileAddVoucherScreenState &s, ScreenTaskError e) {
            s.m_loadError = UserMessages::friendly(e, u"load this"_s);
            emit s.changed();
        });
}

// Nothing is stored until both the user and the masters are known to be there, so a failed load
// leaves the draft and the old masters as they were.
void MobileAddVoucherScreenState::mastersLoaded(std::optional<QString> userJson, MastersLoadResult result)
{
    // Tested before the masters, since loadForm skips them when there is no user and their error
    // would then say nothing useful.
    if (!userJson || userJson->isEmpty()) {
        m_loadError = u"Please login first."_s;
        emit changed();
        return;
    }
    if (!result.masters) {
        m_loadError = result.error;
        emit changed();
        return;
    }
    m_userId = QString::number(User::fromJson(json::parse(userJson->toUtf8())).userId);
    const LoadedMasters &loaded = *result.masters;
    m_core.masters = loaded.rows;
    // Must be read before applyTo, which may fill the ledger. Empty before and filled after means
    // a default, so the flag becomes true and followTypeSide may replace it; a ledger that was
    // there already gives false and stays.
    const bool hadSales = m_core.draft.salesLedger.has_value();
    loaded.applyTo(m_core.draft, m_core.policy);
    m_core.salesLedgerFromLoad = !hadSales && m_core.draft.salesLedger.has_value();
    m_companyGuid = loaded.companyGuid;
    // The parts share the core, so they are reset after its draft and masters have changed and
    // before the one redraw.
    m_entries.reset();
    m_invoice.reset();
    emit changed();
}

QString MobileAddVoucherScreenState::title() const
{
    const VoucherTotals t = totals();
    if (!t.isInventoryMode())
        return u"Add Voucher"_s;
    return t.isSalesType() ? u"Sales Invoice"_s : u"Purchase Invoice"_s;
}

QVariantMap MobileAddVoucherScreenState::ledgerFields() const
{
    // Both keys are filled even without a ledger, as an empty name and false, so the page can bind
    // to them without a test.
    const auto entry = [](const std::optional<LedgerRow> &ledger) {
        return QVariantMap{{u"name"_s, ledger ? ledger->name : QString()},
                           {u"billWise"_s, ledger && ledger->billWise}};
    };
    return {
        {u"party"_s, entry(m_core.draft.partyLedger)}, {u"sales"_s, entry(m_core.draft.salesLedger)},
        {u"cgst"_s, entry(m_core.draft.cgstLedger)},   {u"sgst"_s, entry(m_core.draft.sgstLedger)},
        {u"igst"_s, entry(m_core.draft.igstLedger)},   {u"roundOff"_s, entry(m_core.draft.roundOffLedger)}};
}

QVariantMap MobileAddVoucherScreenState::sectionsOpen() const
{
    return m_core.open;
}

void MobileAddVoucherScreenState::toggleSection(const QString &name)
{
    // Without this test the operator[] below would add an unknown name to the map as a new
    // section.
    if (!m_core.open.contains(name))
        return;
    m_core.open[name] = !m_core.open.value(name).toBool();
    emit changed();
}

// Runs parallel to footerValues: three texts in the same order, chosen by the same mode test.
// Change the two together.
QStringList MobileAddVoucherScreenState::footerLabels() const
{
    if (totals().isInventoryMode())
        return {u"Items"_s, u"GST"_s, u"TOTAL"_s};
    return {u"Dr"_s, u"Cr"_s, u"Diff"_s};
}

QStringList MobileAddVoucherScreenState::footerValues() const
{
    const VoucherTotals t = totals();
    if (t.isInventoryMode())
        return {groupedMoney(t.subtotalItems()), groupedMoney(t.gstTotal()),
                rupeeText(groupedMoney(t.roundedTotal()))};
    const LedgerLineTotals lines = ledgerLineTotals(m_core.draft.entries);
    return {groupedMoney(lines.dr), groupedMoney(lines.cr), groupedMoney(lines.diff())};
}

// Looks at the ledger lines alone, whatever the mode.
bool MobileAddVoucherScreenState::diffShown() const
{
    return !ledgerLineTotals(m_core.draft.entries).balanced();
}

// An invoice is not held back here, and its problems come up in validate() on submit. A ledger
// voucher has to balance before it can be queued.
bool MobileAddVoucherScreenState::canQueue() const
{
    if (m_submitting)
        return false;
    return totals().isInventoryMode() || ledgerLineTotals(m_core.draft.entries).balanced();
}

VoucherQueuePayload MobileAddVoucherScreenState::queuePayload() const
{
    const VoucherQueuePayloads builder(m_core.draft, m_core.masters, m_core.policy);
    return totals().isInventoryMode() ? builder._buildInvoicePayload()
                                      : builder._buildGenericPayload(m_core.draft.entries);
}

std::optional<QString> MobileAddVoucherScreenState::validate() const
{
    return VoucherFormChecks(m_core.draft, m_core.masters, m_core.policy).validate();
}

// The title doubles as the test of the slot: a name that is neither in the table nor one of the
// special cases leaves it empty, and nothing opens.
void MobileAddVoucherScreenState::openLedgerSheet(const QString &slot)
{
    // "sales" is left out because its title depends on the side of the voucher type, and the line
    // and charge slots because they carry an index.
    static const QHash<QString, QString> titles{{u"party"_s, u"Party ledger"_s},
                                                {u"cgst"_s, u"CGST ledger"_s},
                                                {u"sgst"_s, u"SGST ledger"_s},
                                                {u"igst"_s, u"IGST ledger"_s},
                                                {u"roundOff"_s, u"Round Off ledger"_s}};
    QString title = titles.value(slot);
    if (slot == u"sales"_s)
        title = totals().isSalesType() ? u"Sales ledger"_s : u"Purchase ledger"_s;
    else if (slot.startsWith(u"line:"_s) || slot.startsWith(u"charge:"_s))
        title = u"Ledger"_s;
    if (title.isEmpty())
        return;
    // The party field offers the parties Tally takes on an invoice (debtors, creditors, branches,
    // cash and bank); every other field every ledger of the company.
    const VoucherLedgerRules rules(m_core.draft, m_core.policy);
    QList<LedgerRow> offered;
    for (const LedgerRow &l : m_core.masters.ledgers)
        if (slot != u"party"_s || rules.isInvoicePartyLedger(l))
            offered << l;
    // The sheet gets its own filtered list, so the row passed to pickLedger counts within that
    // list and not within the masters.
    m_ledgerSheet.open(title, slot, std::move(offered));
}

void MobileAddVoucherScreenState::pickLedger(int row)
{
    const LedgerRow *picked = m_ledgerSheet.at(row);
    if (!picked)
        return;
    // Copied out of the sheet's rows, so the calls below do not rely on the sheet keeping them.
    const LedgerRow ledger = *picked;
    const QString slot = m_ledgerSheet.slot();
    if (slot == u"party"_s) {
        applyPartyLedger(ledger);
    } else if (slot == u"sales"_s) {
        m_core.draft.salesLedger = ledger;
        // Marks the ledger as the user's own choice, which followTypeSide then leaves alone when
        // the type changes side.
        m_core.salesLedgerFromLoad = false;
    } else if (slot == u"cgst"_s) {
        m_core.draft.cgstLedger = ledger;
    } else if (slot == u"sgst"_s) {
        m_core.draft.sgstLedger = ledger;
    } else if (slot == u"igst"_s) {
        m_core.draft.igstLedger = ledger;
    } else if (slot == u"roundOff"_s) {
        m_core.draft.roundOffLedger = ledger;
    } else if (slot.startsWith(u"line:"_s)) {
        // mid(5) drops "line:", so "line:2" gives 2; mid(7) below does the same for "charge:". A
        // ledger line keeps only the GUID, a charge the whole row.
        m_entries.setLedger(slot.mid(5).toInt(), ledger.ledgerGuid);
    } else if (slot.startsWith(u"charge:"_s)) {
        m_invoice.setChargeLedger(slot.mid(7).toInt(), ledger);
    }
    emit changed();
}

// Switching from a sales to a purchase type swaps a loaded sales default for the first ledger
// under Purchase Accounts. An empty ledger is filled the same way; ledger mode changes nothing.
void MobileFormCore::followTypeSide()
{
    const VoucherTotals t = totals();
    if (!t.isInventoryMode() || (draft.salesLedger && !salesLedgerFromLoad))
        return;
    // A default the user never chose follows the side of the type; a chosen ledger stays.
    const QString group = t.isSalesType() ? u"Sales Accounts"_s : u"Purchase Accounts"_s;
    draft.salesLedger = firstLedgerUnder(masters.ledgers, group, policy);
    // When the group has no ledger the field ends up empty and the flag false, and the next call
    // searches again because an empty ledger passes the test above.
    salesLedgerFromLoad = draft.salesLedger.has_value();
}

// Renews the suggested name only for a bill-wise party and only until the user edits it, so typed
// text is never overwritten.
void MobileFormCore::followDefaultBillName()
{
    if (draft.partyLedger && draft.partyLedger->billWise && !draft.billNameEdited)
        draft.billName = defaultBillRefName(draft);
}

// Reached both from the ledger sheet and from the core's partyChosen callback, so the two ways of
// choosing a party have the same effect.
void MobileAddVoucherScreenState::applyPartyLedger(const LedgerRow &row)
{
    // The desktop form's copy of a party's details, bill name included.
    const bool billWise = voucher_prompt_fill::applyPartyLedger(m_core.draft, row);
    m_invoice.touchedAll();
    if (billWise)
        showBillWiseNotice(row.name);
}

void MobileAddVoucherScreenState::showBillWiseNotice(const QString &ledger)
{
    // After the frame that shows the party, with the type and name as they are then.
    QTimer::singleShot(0, this, [this, ledger] {
        MessageHelper::replaceWith(0,
                                   ledger + u" is bill-wise — a \""_s + m_core.draft.billType +
                                       u"\" bill \""_s + m_core.draft.billName + u"\" will be created."_s,
                                   kBillWiseNotice);
    });
}

void MobileAddVoucherScreenState::submit()
{
    if (m_submitting)
        return;
    // Held from the first tap, so a second one while the membership loads does nothing.
    m_submitting = true;
    emit changed();
    runScreenTask<MobileAddVoucherScreenState, std::optional<AccountMembership>>(
        this, readMembership(m_ports),
        [](MobileAddVoucherScreenState &s, std::optional<AccountMembership> m) {
            s.submitChecked(std::move(m));
        },
        [](MobileAddVoucherScreenState &s, ScreenTaskError e) {
            s.submitFailed(UserMessages::friendly(e, u"queue this voucher"_s));
        });
}

// Checks the right to queue, then the form, then the balance of the built payload, and only then
// enqueues. Each refusal ends in submitFailed, which frees the button again.
void MobileAddVoucherScreenState::submitChecked(std::optional<AccountMembership> membership)
{
    if (!membership || !membership->canSyncData()) {
        submitFailed(AccountService::restrictionMessageFor(membership, u"queue vouchers"_s));
        return;
    }
    if (const std::optional<QString> problem = validate()) {
        submitFailed(*problem);
        return;
    }
    VoucherQueuePayload payload = queuePayload();
    try {
        VoucherQueuePayloads::check(m_core.draft.remoteId, payload);
    } catch (const UnbalancedVoucherError &e) {
        submitFailed(VoucherBalance::message(e));
        return;
    }
    // The remote id belongs to the draft, so another try after a failure sends the same id. The
    // payload is moved away here and must not be read afterwards.
    PendingVoucher voucher{m_core.draft.remoteId, m_userId.value_or(QString()), m_companyGuid,
                           std::move(payload)};
    runScreenTask<MobileAddVoucherScreenState, QString>(
        this, enqueueVoucher(m_ports, std::move(voucher)),
        [](MobileAddVoucherScreenState &s, QString) { s.submitDone(); },
        [](MobileAddVoucherScreenState &s, ScreenTaskError e) {
            s.submitFailed(UserMessages::friendly(e, u"queue this voucher"_s));
        });
}

// m_submitting stays set on success, so a further tap during the pause cannot queue the voucher
// twice.
void MobileAddVoucherScreenState::submitDone()
{
    // The phone names no operating system.
    MessageHelper::showSuccess(u"Queued. Your desktop app will post it to Tally."_s);
    QTimer::singleShot(kQueuedPause, this, [this] { emit queued(); });
}

// The one way back from a submit that did not go through: the draft is untouched, so the user can
// correct it and submit again.
void MobileAddVoucherScreenState::submitFailed(const QString &message)
{
    MessageHelper::showError(message);
    m_submitting = false;
    emit changed();
}

} // namespace zuvo
