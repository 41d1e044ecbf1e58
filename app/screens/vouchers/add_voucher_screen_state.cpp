/*
 * Holds the draft and masters of the voucher form and turns each edit into a change of the draft
 * followed by one changed signal. Totals and ledger rules are built afresh from the draft on each
 * request, so there is no stored figure to keep in step. The parts get lambdas over this object,
 * and edits they make come back through those lambdas, which emit changed; the constructor passes
 * that signal on to the parts it connects. Code that replaces the draft's lines must also call
 * resetLineModels() before emitting, since the row models work on the draft's own lists.
 */
#include "screens/vouchers/add_voucher_screen_state.h"

#include "screens/vouchers/voucher_masters_load.h"
#include "screens/vouchers/voucher_prompt_fill.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_totals.h"
#include "widgets/message_helper.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

namespace {

// One slot shared by all forms of the process; an empty one means the default ports.
std::optional<AddVoucherScreenState::Ports> &addVoucherPortsOverride()
{
    static std::optional<AddVoucherScreenState::Ports> ports;
    return ports;
}

} // namespace

const QStringList &AddVoucherScreenState::placesOfSupply()
{
    return voucher_entry::placesOfSupply();
}

AddVoucherScreenState::Ports AddVoucherScreenState::defaultPorts()
{
    // The lambda shares ownership of the poster, so copies of the post function, such as the one
    // given to the result part, use the same poster and keep it alive.
    auto poster = std::make_shared<VoucherPoster>();
    return {VoucherMastersLoader::Ports::real(),
            [poster](FormDraft draft, VoucherMasterSet masters, VoucherEntryPolicy policy) {
                return poster->post(std::move(draft), std::move(masters), std::move(policy));
            }};
}

// Read only while a form is constructed, so it has to be set before the form is created; nullopt
// brings the default ports back.
void AddVoucherScreenState::setPortsForTest(std::optional<Ports> ports)
{
    addVoucherPortsOverride() = std::move(ports);
}

// The item model gets the addresses of lists inside m_draft and m_masters, so those members may be
// given new contents but must stay declared before the models and parts that point into them.
AddVoucherScreenState::AddVoucherScreenState(QObject *parent)
    : QObject(parent), m_ports(addVoucherPortsOverride().value_or(defaultPorts())),
      m_policy(VoucherEntryPolicy::desktopForm()),
      m_itemRows(
          &m_draft.itemLines, &m_masters.godowns,
          [this](const ItemLine &line) { return totals().lineRate(line); }, this),
      m_stockSuggestions(this)
{
    // The parts that keep their own state redraw with the form too: what they show reads its draft.
    connect(this, &AddVoucherScreenState::changed, &m_types, &VoucherTypePanelState::changed);
    connect(this, &AddVoucherScreenState::changed, &m_result, &VoucherPostResultState::changed);
    connect(this, &AddVoucherScreenState::changed, &m_charges, &VoucherChargesState::changed);
    connect(this, &AddVoucherScreenState::changed, &m_gst, &VoucherGstRouteState::changed);
    connect(this, &AddVoucherScreenState::changed, &m_details, &VoucherDetailsState::changed);
    connect(this, &AddVoucherScreenState::changed, &m_lines, &VoucherLinesState::changed);
    connect(this, &AddVoucherScreenState::changed, &m_billDialog, &VoucherBillDialogState::changed);
    connect(this, &AddVoucherScreenState::changed, &m_ledgerSheet, &VoucherLedgerSheetState::changed);
    loadMasters();
}

// hasError() is false while loading, so the signal sent when loading ends is also what lets a
// stored error appear.
void AddVoucherScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

void AddVoucherScreenState::loadMasters()
{
    startMastersLoad(this, &AddVoucherScreenState::mastersLoaded, m_ports.masters, m_policy);
}

void AddVoucherScreenState::mastersLoaded(MastersLoadResult result)
{
    // The type panel and row models are refreshed only when the masters were taken; changed is
    // emitted either way, since the error text may be what differs.
    if (takeMasters(result, m_policy, m_error, m_masters, m_draft)) {
        m_types.showTypes(m_masters.voucherTypes, m_draft.voucherType);
        resetLineModels();
    }
    emit changed();
}

// Tells the row models of the entries, items and charges to start over from the draft. It emits no
// changed of its own and leaves the bill dialog alone, so callers that replace the entries close
// that dialog themselves.
void AddVoucherScreenState::resetLineModels()
{
    m_lines.resetRows();
    m_itemRows.reset();
    m_charges.resetRows();
}

void AddVoucherScreenState::retry()
{
    // The error and the loading flag change together before one signal, so the old error is not
    // shown while the new load runs.
    m_error.clear();
    m_loading = true;
    emit changed();
    loadMasters();
}

VoucherTotals AddVoucherScreenState::totals() const
{
    return VoucherTotals(m_draft, m_policy);
}

VoucherLedgerRules AddVoucherScreenState::rules() const
{
    return VoucherLedgerRules(m_draft, m_policy);
}

QString AddVoucherScreenState::companyName() const
{
    return m_draft.companyName.value_or(u"-"_s);
}

QString AddVoucherScreenState::dateText() const
{
    // 5 March 2025 gives "05-03-" and then "2025", so the text is 05-03-2025.
    const QDate d = m_draft.date.date();
    return d.toString(u"dd-MM-"_s) + QString::number(d.year());
}

void AddVoucherScreenState::setDate(const QDate &date)
{
    if (!date.isValid() || date == m_draft.date.date())
        return;
    // Replaces the day and keeps the time of day. The early return above means choosing the same
    // day again does not repeat the warning.
    m_draft.date.setDate(date);
    if (const QString warning = dateAheadWarning(m_draft.date); !warning.isEmpty())
        MessageHelper::showWarning(warning);
    emit changed();
}

void AddVoucherScreenState::setVoucherNo(const QString &text)
{
    if (text == m_draft.voucherNo)
        return;
    m_draft.voucherNo = text;
    // Runs after the number is stored, because the default bill name is worked out from the draft.
    refreshBillRefName();
    emit changed();
}

void AddVoucherScreenState::setNarration(const QString &text)
{
    if (text == m_draft.narration)
        return;
    m_draft.narration = text;
    emit changed();
}

void AddVoucherScreenState::setReference(const QString &text)
{
    if (text == m_draft.reference)
        return;
    m_draft.reference = text;
    emit changed();
}

bool AddVoucherScreenState::inventoryMode() const
{
    return totals().isInventoryMode();
}

bool AddVoucherScreenState::salesType() const
{
    return totals().isSalesType();
}

bool AddVoucherScreenState::isIntraState() const
{
    return totals().isIntraState();
}

QString AddVoucherScreenState::title() const
{
    if (!inventoryMode())
        return u"Add Voucher"_s;
    return salesType() ? u"Sales Invoice"_s : u"Purchase Invoice"_s;
}

// A flat list in which labels and amounts alternate: six strings without round-off, eight with it.
// Readers must step by two and not count on TOTAL having a fixed index.
QStringList AddVoucherScreenState::invoiceTotals() const
{
    const VoucherTotals t = totals();
    QStringList out{u"Items"_s, plainMoney(t.subtotalItems()), u"GST"_s, plainMoney(t.gstTotal())};
    if (m_draft.roundOff)
        out << u"Round"_s << plainMoney(t.roundOffDelta());
    out << u"TOTAL"_s << rupeeText(plainMoney(t.roundedTotal()));
    return out;
}

void AddVoucherScreenState::chooseVoucherType(const VoucherTypeRow &type)
{
    m_draft.voucherType = type;
    // Built after the new type is stored, so the mode and the sales or purchase side below are
    // those of the new type.
    const VoucherTotals t = totals();
    // A ledger already chosen stays, also across sales and purchase.
    if (t.isInventoryMode() && !m_draft.salesLedger)
        m_draft.salesLedger = firstLedgerUnder(
            m_masters.ledgers, t.isSalesType() ? u"Sales Accounts"_s : u"Purchase Accounts"_s, m_policy);
    refreshBillRefName();
    m_types.select(m_draft.voucherType);
    // The side rules of the lines and the charges' adding side follow the type.
    resetLineModels();
    emit changed();
}

QString AddVoucherScreenState::partyLedgerName() const
{
    return m_draft.partyLedger ? m_draft.partyLedger->name : QString();
}

bool AddVoucherScreenState::partyBillWise() const
{
    return m_draft.partyLedger && m_draft.partyLedger->billWise;
}

QString AddVoucherScreenState::accountLedgerName() const
{
    return m_draft.salesLedger ? m_draft.salesLedger->name : QString();
}

bool AddVoucherScreenState::accountBillWise() const
{
    return m_draft.salesLedger && m_draft.salesLedger->billWise;
}

QString AddVoucherScreenState::accountLedgerLabel() const
{
    return salesType() ? u"Sales ledger"_s : u"Purchase ledger"_s;
}

void AddVoucherScreenState::setBillRefType(const QString &type)
{
    // Ignores a type that the bill dialog does not offer, so the draft keeps its last valid one.
    if (type == m_draft.billType || !VoucherBillDialogState::billTypes().contains(type))
        return;
    m_draft.billType = type;
    emit changed();
}

void AddVoucherScreenState::setBillRefName(const QString &text)
{
    if (text == m_draft.billName)
        return;
    m_draft.billName = text;
    // The flag comes from comparing with the default, not from the act of typing. With a default
    // of 12, typing 12-A marks the name as edited, and typing 12 again clears the mark, so the
    // name follows the voucher number once more.
    m_draft.billNameEdited = text != defaultBillRefName(m_draft);
    emit changed();
}

void AddVoucherScreenState::resetBillRefName()
{
    m_draft.billNameEdited = false;
    m_draft.billName = defaultBillRefName(m_draft);
    emit changed();
}

// Keeps a name the user typed, and does nothing without a bill-wise party. It sends no signal; the
// callers emit changed after it.
void AddVoucherScreenState::refreshBillRefName()
{
    if (!m_draft.billNameEdited && m_draft.partyLedger && m_draft.partyLedger->billWise)
        m_draft.billName = defaultBillRefName(m_draft);
}

void AddVoucherScreenState::setPlaceOfSupply(const QString &state)
{
    // Compared through the getter, where an unset place reads as empty, so an empty text on an
    // unset place changes nothing.
    if (state == placeOfSupply())
        return;
    m_draft.placeOfSupply = state;
    m_itemRows.touchedAll();
    emit changed();
}

QStringList AddVoucherScreenState::placeOfSupplyOptions() const
{
    // A copy, so adding the outside name leaves the shared list as it was: 36 names normally, 37
    // with an outside one.
    QStringList out = placesOfSupply();
    const QString current = placeOfSupply();
    if (!current.isEmpty() && !out.contains(current))
        out << current;
    return out;
}

// The lambdas capture only this and look members up when called. They can therefore name m_lines,
// which is constructed after m_types, as long as the panel does not call them from its
// constructor.
VoucherTypePanelState::Form AddVoucherScreenState::typesForm()
{
    return {[this]() -> const FormDraft & { return m_draft; },
            [this]() -> const VoucherMasterSet & { return m_masters; }, [this] { return totals(); },
            [this] { return m_lines.balanced(); },
            [this](const VoucherTypeRow &type) { chooseVoucherType(type); }};
}

VoucherChargesState::Form AddVoucherScreenState::chargesForm()
{
    return {[this] { return totals(); }, [this] { emit changed(); }};
}

// The setter for a charge row's ledger returns false when there is no charge line at that row, and
// nothing is changed then. On success it marks the row as touched but leaves the changed signal to
// the last callback.
VoucherGstRouteState::Form AddVoucherScreenState::gstForm()
{
    return {[this]() -> FormDraft & { return m_draft; },
            [this]() -> const QList<LedgerRow> & { return m_masters.ledgers; },
            [this] { return rules(); },
            [this] { return totals(); },
            [this](int row, const LedgerRow &ledger) {
                ChargeLine *c = m_charges.chargeAt(row);
                if (!c)
                    return false;
                c->ledger = ledger;
                m_charges.touched(row);
                return true;
            },
            [this] { emit changed(); }};
}

VoucherDetailsState::Form AddVoucherScreenState::detailsForm()
{
    return {[this]() -> FormDraft & { return m_draft; },
            [this]() -> const VoucherMasterSet & { return m_masters; },
            [this]() -> const VoucherEntryPolicy & { return m_policy; }, [this] { emit changed(); }};
}

VoucherLinesState::Form AddVoucherScreenState::linesForm()
{
    return {[this] { return rules(); }, [this] { return m_policy.amountDecimals; },
            [this] { emit changed(); }};
}

// Bill amounts go through the lines' own field rule, so both places keep the same text and
// decimals of what is typed.
VoucherBillDialogState::Form AddVoucherScreenState::billForm()
{
    return {[this](const QString &typed) { return m_lines.amountFieldText(typed); },
            [this](int line) { m_lines.touched(line); }, [this] { emit changed(); }};
}

VoucherLedgerSheetState::Form AddVoucherScreenState::sheetForm()
{
    return {[this]() -> const QList<LedgerRow> & { return m_masters.ledgers; }, [this] { return rules(); },
            [this] { return accountLedgerLabel(); },
            [this](bool party, const LedgerRow &row) {
                // A party needs the further steps of applyPartyLedger(), while the account ledger
                // is simply stored. Both end in the one signal below.
                if (party)
                    applyPartyLedger(row);
                else
                    m_draft.salesLedger = row;
                emit changed();
            }};
}

void AddVoucherScreenState::applyPartyLedger(const LedgerRow &row)
{
    if (voucher_prompt_fill::applyPartyLedger(m_draft, row))
        showBillWiseNotice(row.name);
    // The route may have changed with the place of supply.
    m_itemRows.touchedAll();
}

// The last two callbacks split the end of a post: clearPosted() resets the draft without a signal,
// and the announcement then emits changed before posted, so the bindings have been told of the
// empty form when listeners hear of the post.
VoucherPostResultState::Form AddVoucherScreenState::postForm()
{
    return {[this]() -> const FormDraft & { return m_draft; },
            [this]() -> const VoucherMasterSet & { return m_masters; },
            [this]() -> const VoucherEntryPolicy & { return m_policy; },
            [this] { return inventoryMode(); },
            [this] { return m_lines.balanced(); },
            [this] { clearPosted(); },
            [this] {
                emit changed();
                emit posted();
            }};
}

void AddVoucherScreenState::clearPosted()
{
    resetFormAfterSuccessfulPost(m_draft, m_masters, m_policy);
    m_details.setEwayShown(false);
    // Closed because the reset may have replaced the entry whose bills were open.
    m_billDialog.closeBills();
    resetLineModels();
}

} // namespace zuvo
