/*
 * Keeps one voucher draft in step with what the page shows. The constructor starts the masters
 * load, and mastersLoaded fills m_masters and the draft that later edits work on. An edit
 * typically changes m_draft first, then tells the row model that displays it, and emits changed
 * last, so that bindings re-read finished state. Totals and ledger rules are built afresh from the
 * draft on demand, so no figure here can go stale. Posting hands copies of draft, masters and
 * policy to the port, and postDone decides from the outcome whether the form is reset or kept.
 */
#include "screens/home/add_voucher_screen_state.h"

#include "screens/home/voucher_masters_load.h"
#include "screens/home/voucher_prompt_fill.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "services/voucher_entry/voucher_totals.h"
#include "utils/clock.h"
#include "utils/decimal_round.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cmath>

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

namespace {

// How long the notice shown by copyText is asked to stay: one second.
constexpr std::chrono::milliseconds kCopiedDuration{1000};

// Holds the replacement ports, created empty on first use. Empty means that a new screen state
// takes defaultPorts.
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
    // The poster is shared because a std::function must be copyable. Copies of these ports use the
    // same poster and keep it alive, while another call of defaultPorts makes a new one.
    auto poster = std::make_shared<VoucherPoster>();
    return {VoucherMastersLoader::Ports::real(),
            [poster](FormDraft draft, VoucherMasterSet masters, VoucherEntryPolicy policy) {
                return poster->post(std::move(draft), std::move(masters), std::move(policy));
            }};
}

// The override is copied by the constructor, so it must be set before the screen state is created;
// later changes do not reach an existing one. Passing nullopt brings the default ports back.
void AddVoucherScreenState::setPortsForTest(std::optional<Ports> ports)
{
    addVoucherPortsOverride() = std::move(ports);
}

// The row models receive the addresses of lists inside m_draft and m_masters, so they read the
// live data and hold no second copy of it to keep in step. The callbacks capture this and build
// totals when they are called, so a line's rate or a charge's side follows the draft of that
// moment. The load starts in the body, after the models it refreshes exist.
AddVoucherScreenState::AddVoucherScreenState(QObject *parent)
    : QObject(parent), m_ports(addVoucherPortsOverride().value_or(defaultPorts())),
      m_policy(VoucherEntryPolicy::desktopForm()), m_typeRows(this),
      m_entryRows(&m_draft.entries, &m_masters.ledgers, this), m_billRows(&m_draft.entries, this),
      m_suggestions(this), m_sheetMatches(this),
      m_itemRows(
          &m_draft.itemLines, &m_masters.godowns,
          [this](const ItemLine &line) { return totals().lineRate(line); }, this),
      m_stockSuggestions(this), m_slotSuggestions(this),
      m_chargeRows(
          &m_draft.chargeLines, [this](const ChargeLine &charge) { return !totals().onPartySide(charge); },
          this)
{
    loadMasters();
}

void AddVoucherScreenState::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

void AddVoucherScreenState::setPosting(bool posting)
{
    if (m_posting == posting)
        return;
    m_posting = posting;
    emit changed();
}

// The result comes back through mastersLoaded. The voucher policy goes along, so the load works
// under the same policy as the totals and rules.
void AddVoucherScreenState::loadMasters()
{
    startMastersLoad(this, &AddVoucherScreenState::mastersLoaded, m_ports.masters, m_policy);
}

void AddVoucherScreenState::mastersLoaded(MastersLoadResult result)
{
    // On failure the models keep their rows, but changed still goes out below so that the page
    // re-reads the error.
    if (takeMasters(result, m_policy, m_error, m_masters, m_draft)) {
        m_typeRows.setRows(m_masters.voucherTypes);
        m_typeRows.setSelected(m_draft.voucherType);
        resetLineModels();
    }
    emit changed();
}

// Needed whenever the lists behind the models were replaced or their meaning changed as a whole,
// since the models cannot notice a write made straight into m_draft. Single-row edits use touched
// instead.
void AddVoucherScreenState::resetLineModels()
{
    m_entryRows.reset();
    m_itemRows.reset();
    m_chargeRows.reset();
}

void AddVoucherScreenState::retry()
{
    // Error and loading flag are set together before one signal. Going through setLoading would
    // emit nothing if loading were already true, and the cleared error would stay on the page.
    m_error.clear();
    m_loading = true;
    emit changed();
    loadMasters();
}

// Built from the present draft on each call. A caller that needs several figures, such as
// invoiceTotals, keeps one instance and must fetch it after its own changes to the draft.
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
    const QDate d = m_draft.date.date();
    // Day and month are padded and the year is appended as a plain number: 5 March 2025 gives
    // "05-03-2025".
    return d.toString(u"dd-MM-"_s) + QString::number(d.year());
}

// An invalid or unchanged date is dropped. Only the day is replaced; the time part of the draft's
// date stays.
void AddVoucherScreenState::setDate(const QDate &date)
{
    if (!date.isValid() || date == m_draft.date.date())
        return;
    m_draft.date.setDate(date);
    // A date ahead of the clock is accepted with a warning. The draft must already hold the new
    // date, because dateAheadWarning reads it from there.
    if (const QString warning = dateAheadWarning(); !warning.isEmpty())
        MessageHelper::showWarning(warning);
    emit changed();
}

void AddVoucherScreenState::setVoucherNo(const QString &text)
{
    if (text == m_draft.voucherNo)
        return;
    m_draft.voucherNo = text;
    // Runs after the number is stored, because the default bill reference is worked out from the
    // draft.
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

// In inventory mode there are two titles only, so a type that is not a sales type is headed as a
// purchase.
QString AddVoucherScreenState::title() const
{
    if (!inventoryMode())
        return u"Add Voucher"_s;
    return salesType() ? u"Sales Invoice"_s : u"Purchase Invoice"_s;
}

QString AddVoucherScreenState::primaryTypeText() const
{
    if (!m_draft.voucherType || m_draft.voucherType->primaryType.trimmed().isEmpty())
        return u"Voucher"_s;
    return m_draft.voucherType->primaryType;
}

QString AddVoucherScreenState::selectedTypeText() const
{
    return m_draft.voucherType ? m_draft.voucherType->name : u"Pick voucher type"_s;
}

QString AddVoucherScreenState::invoiceModeText() const
{
    return inventoryMode() ? u"Active"_s : u"Accounting"_s;
}

QString AddVoucherScreenState::godownText() const
{
    return m_masters.godowns.isEmpty() ? u"No godowns synced"_s : u"Available"_s;
}

// Gives one warning at a time: the balance or godown message comes before the date message. The
// text is only advice, as canPost does not look at it.
QString AddVoucherScreenState::panelWarning() const
{
    if (!inventoryMode()) {
        if (!balanced())
            return u"Debit and credit must match before posting."_s;
    } else {
        // The first line without a godown is enough. An invoice with no stock lines passes the
        // loop and gets the date check.
        for (const ItemLine &line : m_draft.itemLines)
            if (line.godownGuid.isEmpty())
                return u"Select godown on stock lines where required."_s;
    }
    return dateAheadWarning();
}

QString AddVoucherScreenState::dateAheadWarning() const
{
    if (!datedAhead(m_draft.date, Clock::instance().now()))
        return {};
    return u"The voucher date "_s + dateText() + u" is in the future."_s;
}

QString AddVoucherScreenState::drTotalText() const
{
    return plainMoney(ledgerLineTotals(m_draft.entries).dr);
}

QString AddVoucherScreenState::crTotalText() const
{
    return plainMoney(ledgerLineTotals(m_draft.entries).cr);
}

QString AddVoucherScreenState::diffText() const
{
    return plainMoney(ledgerLineTotals(m_draft.entries).diff());
}

bool AddVoucherScreenState::balanced() const
{
    return ledgerLineTotals(m_draft.entries).balanced();
}

// A flat list read in steps of two, label then amount. It holds six strings, or eight when
// round-off is on, and TOTAL is the last pair in both cases.
QStringList AddVoucherScreenState::invoiceTotals() const
{
    const VoucherTotals t = totals();
    QStringList out{u"Items"_s, plainMoney(t.subtotalItems()), u"GST"_s, plainMoney(t.gstTotal())};
    if (m_draft.roundOff)
        out << u"Round"_s << plainMoney(t.roundOffDelta());
    out << u"TOTAL"_s << u"₹"_s + plainMoney(t.roundedTotal());
    return out;
}

// The balance of the ledger lines counts only outside inventory mode. A running post blocks both
// modes.
bool AddVoucherScreenState::canPost() const
{
    return !m_posting && (inventoryMode() || balanced());
}

QString AddVoucherScreenState::postButtonText() const
{
    if (m_posting)
        return u"Posting…"_s;
    return inventoryMode() ? u"Post invoice to Tally"_s : u"Post to Tally"_s;
}

bool AddVoucherScreenState::hasRejection() const
{
    return m_lastResult && !m_lastResult->success;
}

// Empty while there is no stored result; "Unknown error" stands in when the result carries no
// error text of its own.
QString AddVoucherScreenState::rejectionMessage() const
{
    return m_lastResult ? m_lastResult->error.value_or(u"Unknown error"_s) : QString();
}

QString AddVoucherScreenState::responseText() const
{
    if (!m_lastResult || !m_lastResult->responseXml || m_lastResult->responseXml->isEmpty())
        return u"(empty)"_s;
    return *m_lastResult->responseXml;
}

QString AddVoucherScreenState::requestText() const
{
    return m_lastResult ? m_lastResult->requestXml : QString();
}

// An out-of-range row changes nothing. Otherwise the type is stored first, because the mode, the
// default ledger and the bill reference below are all derived from it.
void AddVoucherScreenState::selectVoucherType(int row)
{
    const VoucherTypeRow *type = m_typeRows.at(row);
    if (!type)
        return;
    m_draft.voucherType = *type;
    const VoucherTotals t = totals();
    // A ledger already chosen stays, also across sales and purchase.
    if (t.isInventoryMode() && !m_draft.salesLedger)
        m_draft.salesLedger = firstLedgerUnder(
            m_masters.ledgers, t.isSalesType() ? u"Sales Accounts"_s : u"Purchase Accounts"_s, m_policy);
    refreshBillRefName();
    m_typeRows.setSelected(m_draft.voucherType);
    // The side rules of the lines and the charges' adding side follow the type.
    resetLineModels();
    emit changed();
}

QString AddVoucherScreenState::amountFieldText(const QString &typed) const
{
    return numberFieldText(typed, m_policy.amountDecimals);
}

void AddVoucherScreenState::addEntry(bool isDebit)
{
    m_entryRows.append(isDebit);
    emit changed();
}

// Keeps at least two lines, as a voucher needs a debit and a credit side: with three lines one can
// go, with two the call is ignored.
void AddVoucherScreenState::removeEntry(int row)
{
    if (m_draft.entries.size() < 3 || row < 0 || row >= m_draft.entries.size())
        return;
    m_entryRows.remove(row);
    emit changed();
}

void AddVoucherScreenState::setEntryAmount(int row, const QString &text)
{
    if (row < 0 || row >= m_draft.entries.size())
        return;
    // The comparison uses the cleaned text, so a keystroke that the amount field does not keep
    // causes no refresh.
    const QString kept = amountFieldText(text);
    if (kept == m_draft.entries[row].amountText)
        return;
    m_draft.entries[row].amountText = kept;
    m_entryRows.touched(row);
    emit changed();
}

void AddVoucherScreenState::typeEntryLedger(int row, const QString &text)
{
    if (row < 0 || row >= m_draft.entries.size())
        return;
    EntryModel &e = m_draft.entries[row];
    e.ledgerName = text;
    // The old choice is looked up before its guid is cleared, since hadBills depends on it. Typing
    // never sets a guid: after "Cash" is cut to "Cas", completing the name again does not restore
    // the choice, and chooseEntryLedger has to make it.
    const std::optional<LedgerRow> ledger = ledgerByGuid(m_masters.ledgers, e.ledgerGuid);
    if (!ledger || ledger->name != text) {
        const bool hadBills = ledger && ledger->billWise;
        e.ledgerGuid.clear();
        // The Bills button goes with the choice; the figures do not change.
        if (hadBills)
            m_entryRows.touched(row);
    }
}

// Offers the ledgers that the rules allow on the line's side, in the order of the masters. Blank
// text matches each allowed ledger, so an untouched field still gets a list.
void AddVoucherScreenState::suggestLedgers(int row, const QString &text)
{
    if (row < 0 || row >= m_draft.entries.size())
        return;
    const bool isDebit = m_draft.entries[row].isDebit;
    const QString q = text.trimmed().toLower();
    const VoucherLedgerRules r = rules();
    QList<LedgerRow> out;
    for (const LedgerRow &l : m_masters.ledgers) {
        if (!r.isGenericLedgerAllowedForEntry(l, isDebit) || (!q.isEmpty() && !l.matchesLowered(q)))
            continue;
        out.append(l);
        // Checked after the append, so the list ends at exactly kSuggestionLimit rows and the rest
        // of the masters is not searched.
        if (out.size() == kSuggestionLimit)
            break;
    }
    m_suggestions.setRows(std::move(out));
}

// The suggestion index refers to the rows of the latest suggestLedgers call, so it is valid only
// until that list is refilled. Guid and name are set together, which is what typeEntryLedger later
// compares.
void AddVoucherScreenState::chooseEntryLedger(int row, int suggestion)
{
    const LedgerRow *l = m_suggestions.at(suggestion);
    if (!l || row < 0 || row >= m_draft.entries.size())
        return;
    m_draft.entries[row].ledgerGuid = l->ledgerGuid;
    m_draft.entries[row].ledgerName = l->name;
    m_entryRows.touched(row);
    emit changed();
}

// The line's amount is stored before showLine and the signal, because the dialog's texts are
// computed from it. An empty amount counts as "0".
void AddVoucherScreenState::openBills(int row)
{
    if (row < 0 || row >= m_draft.entries.size())
        return;
    const QString text = m_draft.entries[row].amountText;
    m_billLineAmount = text.isEmpty() ? u"0"_s : text;
    m_billRows.showLine(row);
    emit m_billDialog.changed();
}

QString AddVoucherScreenState::billDialogTitle() const
{
    const int line = m_billRows.line();
    const QString name =
        line >= 0 && line < m_draft.entries.size() ? m_draft.entries[line].ledgerName : QString();
    return u"Bill allocations — "_s + (name.isEmpty() ? u"Ledger"_s : name);
}

QString AddVoucherScreenState::billLineText() const
{
    return u"Line: "_s + plainMoney(readNumber(m_billLineAmount));
}

namespace {
// A null list, meaning that no line is shown, counts as nothing allocated.
double allocated(const QList<BillModel> *bills)
{
    double sum = 0;
    if (bills)
        for (const BillModel &b : *bills)
            sum += b.amount();
    return sum;
}
} // namespace

QString AddVoucherScreenState::billRemainingText() const
{
    return u"Remaining: "_s + plainMoney(readNumber(m_billLineAmount) - allocated(m_billRows.bills()));
}

// Uses the engine's balance test instead of comparing doubles for equality, since a sum of amounts
// can miss the line's amount by a tiny fraction.
bool AddVoucherScreenState::billRemainingSettled() const
{
    return isBalanced(readNumber(m_billLineAmount), allocated(m_billRows.bills()));
}

// Refreshes the dialog and the ledger line that owns the bills. The page-wide changed signal is
// left to billsDone.
void AddVoucherScreenState::changeBills()
{
    emit m_billDialog.changed();
    m_entryRows.touched(m_billRows.line());
}

// The new bill is prefilled with what is still open. A line of 1000 with 600 allocated offers
// "400.00"; with 1200 allocated the difference is -200 and the amount stays empty. Rounding
// removes floating-point residue: 0.8 less 0.7 and 0.1 leaves a tiny positive value, which would
// otherwise be offered as "0.00".
void AddVoucherScreenState::addBill()
{
    if (!m_billRows.bills())
        return;
    // Signed: an over-allocated line offers nothing more.
    const double remaining =
        decimal_round::roundHalfAway(readNumber(m_billLineAmount) - allocated(m_billRows.bills()), 3);
    BillModel bill;
    bill.amountText = remaining > 0 ? QString::number(remaining, 'f', 2) : QString();
    m_billRows.append(std::move(bill));
    changeBills();
}

void AddVoucherScreenState::removeBill(int bill)
{
    m_billRows.remove(bill);
    changeBills();
}

// Accepts only the names listed by billTypes. The type has no part in the remaining amount, so
// only the bill's row is refreshed.
void AddVoucherScreenState::setBillType(int bill, const QString &type)
{
    QList<BillModel> *list = m_billRows.bills();
    if (!list || bill < 0 || bill >= list->size() || !billTypes().contains(type))
        return;
    (*list)[bill].billType = type;
    m_billRows.touched(bill);
}

void AddVoucherScreenState::setBillName(int bill, const QString &name)
{
    QList<BillModel> *list = m_billRows.bills();
    if (!list || bill < 0 || bill >= list->size())
        return;
    (*list)[bill].name = name;
    m_billRows.touched(bill);
}

// Refreshes the bill and the dialog's remaining amount on each edit. The ledger line behind the
// dialog is told in billsDone.
void AddVoucherScreenState::setBillAmount(int bill, const QString &text)
{
    QList<BillModel> *list = m_billRows.bills();
    if (!list || bill < 0 || bill >= list->size())
        return;
    (*list)[bill].amountText = amountFieldText(text);
    m_billRows.touched(bill);
    emit m_billDialog.changed();
}

void AddVoucherScreenState::billsDone()
{
    m_entryRows.touched(m_billRows.line());
    emit changed();
}

QStringList AddVoucherScreenState::billTypes()
{
    return {u"New Ref"_s, u"Agst Ref"_s, u"Advance"_s, u"On Account"_s};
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
    if (type == m_draft.billType || !billTypes().contains(type))
        return;
    m_draft.billType = type;
    emit changed();
}

void AddVoucherScreenState::setBillRefName(const QString &text)
{
    if (text == m_draft.billName)
        return;
    m_draft.billName = text;
    // Edited means different from the default, so typing the default text back lets the name
    // follow the voucher again.
    m_draft.billNameEdited = text != defaultBillRefName(m_draft);
    emit changed();
}

// The flag is cleared along with the text; otherwise refreshBillRefName would go on treating the
// name as typed by the user.
void AddVoucherScreenState::resetBillRefName()
{
    m_draft.billNameEdited = false;
    m_draft.billName = defaultBillRefName(m_draft);
    emit changed();
}

// Replaces the reference only while it is not the user's own and the party keeps bills. It emits
// nothing, so callers change the draft first and signal afterwards.
void AddVoucherScreenState::refreshBillRefName()
{
    if (!m_draft.billNameEdited && m_draft.partyLedger && m_draft.partyLedger->billWise)
        m_draft.billName = defaultBillRefName(m_draft);
}

void AddVoucherScreenState::setPlaceOfSupply(const QString &state)
{
    if (state == placeOfSupply())
        return;
    m_draft.placeOfSupply = state;
    // The stock lines are refreshed as well, since their displayed values can depend on the state
    // chosen here.
    m_itemRows.touchedAll();
    emit changed();
}

// A state outside the fixed list, for instance one spelled differently on a ledger, is added at
// the end so that the current value is among the options.
QStringList AddVoucherScreenState::placeOfSupplyOptions() const
{
    QStringList out = placesOfSupply();
    const QString current = placeOfSupply();
    if (!current.isEmpty() && !out.contains(current))
        out << current;
    return out;
}

// Reads m_sheetSlot, which must therefore be set first. A slot other than "party" is treated as
// the account slot.
bool AddVoucherScreenState::ledgerAllowedInSlot(const LedgerRow &row) const
{
    const VoucherLedgerRules r = rules();
    return m_sheetSlot == u"party"_s ? r.isInvoicePartyLedger(row) : r.isInvoiceAccountLedger(row);
}

// The permitted ledgers are collected once, when the sheet opens, and searchSheet then filters
// that list without asking the rules again.
void AddVoucherScreenState::openLedgerSheet(const QString &slot)
{
    m_sheetSlot = slot;
    m_sheetTitle = slot == u"party"_s ? u"Party A/c name"_s : accountLedgerLabel();
    m_sheetAllowed.clear();
    for (const LedgerRow &l : m_masters.ledgers)
        if (ledgerAllowedInSlot(l))
            m_sheetAllowed.append(l);
    m_sheetMatches.setRows(m_sheetAllowed);
    emit changed();
}

void AddVoucherScreenState::searchSheet(const QString &text)
{
    // Blanks typed in the search count.
    const QString q = text.toLower();
    QList<LedgerRow> out;
    // Filters the full permitted list and not the previous matches, so deleting a letter widens
    // the result again.
    for (const LedgerRow &l : m_sheetAllowed)
        if (l.matchesLowered(q))
            out.append(l);
    m_sheetMatches.setRows(std::move(out));
}

void AddVoucherScreenState::pickSheetLedger(int match)
{
    const LedgerRow *l = m_sheetMatches.at(match);
    if (!l)
        return;
    // A copy, so that the row does not depend on the match model while the draft and other models
    // are changed.
    const LedgerRow row = *l;
    if (m_sheetSlot == u"party"_s)
        applyPartyLedger(row);
    else
        m_draft.salesLedger = row;
    emit changed();
}

void AddVoucherScreenState::applyPartyLedger(const LedgerRow &row)
{
    // The fill changes the draft and reports whether the bill-wise notice is due. The changed
    // signal is left to pickSheetLedger.
    if (voucher_prompt_fill::applyPartyLedger(m_draft, row))
        showBillWiseNotice(row.name);
    // The route may have changed with the place of supply.
    m_itemRows.touchedAll();
}

// A second call during a running post does nothing. The port takes its arguments by value, so
// edits made on the page meanwhile do not alter the voucher being sent. A task error only shows a
// message and leaves draft and last result alone.
void AddVoucherScreenState::post()
{
    if (m_posting)
        return;
    setPosting(true);
    runScreenTask<AddVoucherScreenState, PostOutcome>(
        this, &AddVoucherScreenState::setPosting, m_ports.post(m_draft, m_masters, m_policy),
        [](AddVoucherScreenState &s, PostOutcome outcome) { s.postDone(std::move(outcome)); },
        [](AddVoucherScreenState &s, ScreenTaskError e) {
            MessageHelper::showError(UserMessages::friendly(e));
        });
}

// Only Posted resets the form. Refused shows its message and keeps the draft and any earlier
// rejection, and Ignored has no effect here.
void AddVoucherScreenState::postDone(PostOutcome outcome)
{
    switch (outcome.kind) {
    case PostOutcome::Kind::Ignored:
        return;
    case PostOutcome::Kind::Refused:
        MessageHelper::showError(outcome.message);
        return;
    case PostOutcome::Kind::Posted:
        // The draft is reset before the models, which then read the new lists. An earlier
        // rejection is dropped as well.
        resetFormAfterSuccessfulPost(m_draft, m_masters, m_policy);
        m_lastResult.reset();
        m_ewayExpanded = false;
        // Takes the bill model off its line, since the entries it pointed at have just been reset.
        m_billRows.showLine(-1);
        resetLineModels();
        MessageHelper::showSuccess(outcome.message);
        if (!outcome.warning.isEmpty())
            MessageHelper::showWarning(outcome.warning);
        emit changed();
        emit posted();
        return;
    case PostOutcome::Kind::Rejected:
        // Stored so that the page can show the rejection with its request and response. The draft
        // stays as typed for another attempt.
        m_lastResult = outcome.result;
        MessageHelper::showError(outcome.message);
        emit changed();
        return;
    }
}

void AddVoucherScreenState::copyText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    MessageHelper::replaceWith(SnackBarQueue::Plain, u"Copied to clipboard"_s, kCopiedDuration);
}

} // namespace zuvo
