/*
 * Holds the state behind the voucher form's panels: type choice, ledger lines, bill allocations,
 * the ledger picker, the invoice fields and the posting result. Most of these objects reach the
 * draft, masters and rules through the Form they are built with, while the invoice part forwards
 * straight to the screen state. The ledger lines and the bill dialog work on an entries list
 * passed in by pointer, so edits go directly into that list and the row models are then told which
 * row to refresh. Posting hands draft, masters and policy to a task, whose outcome decides whether
 * the form is cleared or the rejection kept for display.
 */
#include "screens/vouchers/add_voucher_parts.h"

#include "screens/vouchers/add_voucher_screen_state.h"
#include "services/voucher_entry/voucher_draft.h"
#include "services/voucher_entry/voucher_totals.h"
#include "utils/clock.h"
#include "utils/decimal_round.h"
#include "utils/screen_task.h"
#include "utils/user_messages.h"
#include "widgets/message_helper.h"
#include "widgets/snack_bar_queue.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

namespace {

constexpr std::chrono::milliseconds kCopiedDuration{1000};

} // namespace

VoucherTypePanelState::VoucherTypePanelState(Form form) : m_form(std::move(form)) {}

void VoucherTypePanelState::showTypes(const QList<VoucherTypeRow> &types,
                                      const std::optional<VoucherTypeRow> &selected)
{
    m_rows.setRows(types);
    m_rows.setSelected(selected);
}

void VoucherTypePanelState::select(const std::optional<VoucherTypeRow> &type)
{
    m_rows.setSelected(type);
}

int VoucherTypePanelState::voucherTypeCount() const
{
    return int(m_form.masters().voucherTypes.size());
}

void VoucherTypePanelState::selectVoucherType(int row)
{
    const VoucherTypeRow *type = m_rows.at(row);
    if (!type)
        return;
    // Copied because type points into m_rows, and chose() hands control to the form, which may
    // refill those rows through showTypes before it returns.
    const VoucherTypeRow chosen = *type;
    m_form.chose(chosen);
}

// A primary type made up of blanks counts as missing and gives "Voucher"; any other is returned
// untrimmed.
QString VoucherTypePanelState::primaryTypeText() const
{
    if (!m_form.draft().voucherType || m_form.draft().voucherType->primaryType.trimmed().isEmpty())
        return u"Voucher"_s;
    return m_form.draft().voucherType->primaryType;
}

QString VoucherTypePanelState::selectedTypeText() const
{
    return m_form.draft().voucherType ? m_form.draft().voucherType->name : u"Pick voucher type"_s;
}

QString VoucherTypePanelState::invoiceModeText() const
{
    return m_form.totals().isInventoryMode() ? u"Active"_s : u"Accounting"_s;
}

QString VoucherTypePanelState::godownText() const
{
    return m_form.masters().godowns.isEmpty() ? u"No godowns synced"_s : u"Available"_s;
}

// Returns empty text when the date isn't ahead of the Clock's present time, so callers can use the
// result directly as "no warning".
QString dateAheadWarning(const QDateTime &date)
{
    if (!datedAhead(date, Clock::instance().now()))
        return {};
    const QDate d = date.date();
    return u"The voucher date "_s + d.toString(u"dd-MM-"_s) + QString::number(d.year()) +
           u" is in the future."_s;
}

// Shows one warning at a time, the date last. An accounting voucher that is both unbalanced and
// dated ahead shows the balance message first, and the date message once the sides match. In
// inventory mode a single line without a godown is enough to hold the date message back.
QString VoucherTypePanelState::panelWarning() const
{
    if (!m_form.totals().isInventoryMode()) {
        if (!m_form.balanced())
            return u"Debit and credit must match before posting."_s;
    } else {
        for (const ItemLine &line : m_form.draft().itemLines)
            if (line.godownGuid.isEmpty())
                return u"Select godown on stock lines where required."_s;
    }
    return dateAheadWarning(m_form.draft().date);
}

// Owns neither the entries nor the ledgers, so both lists must outlive this object. The row model
// gets the same pointers, which is why methods here may write to *m_entries and then just call
// m_rows.touched().
VoucherLinesState::VoucherLinesState(Form form, QList<EntryModel> *entries, const QList<LedgerRow> *ledgers)
    : m_form(std::move(form)), m_entries(entries), m_ledgers(ledgers), m_rows(entries, ledgers, this),
      m_suggestions(this)
{
}

// Needed after the entries list has been replaced from outside, since the row model can't notice
// that by itself.
void VoucherLinesState::resetRows()
{
    m_rows.reset();
}

void VoucherLinesState::touched(int row)
{
    m_rows.touched(row);
}

// The totals, the difference and balanced() are worked out from the entries at each call; no
// stored sum has to be kept in step with edits.
QString VoucherLinesState::drTotalText() const
{
    return plainMoney(ledgerLineTotals(*m_entries).dr);
}

QString VoucherLinesState::crTotalText() const
{
    return plainMoney(ledgerLineTotals(*m_entries).cr);
}

QString VoucherLinesState::diffText() const
{
    return plainMoney(ledgerLineTotals(*m_entries).diff());
}

bool VoucherLinesState::balanced() const
{
    return ledgerLineTotals(*m_entries).balanced();
}

QString VoucherLinesState::amountFieldText(const QString &typed) const
{
    return numberFieldText(typed, m_form.amountDecimals());
}

void VoucherLinesState::addEntry(bool isDebit)
{
    m_rows.append(isDebit);
    m_form.edited();
}

// Leaves at least two lines, the fewest that can hold a debit and a credit. With three lines one
// may go; with two the call does nothing.
void VoucherLinesState::removeEntry(int row)
{
    if (m_entries->size() < 3 || row < 0 || row >= m_entries->size())
        return;
    m_rows.remove(row);
    m_form.edited();
}

void VoucherLinesState::setEntryAmount(int row, const QString &text)
{
    if (row < 0 || row >= m_entries->size())
        return;
    const QString kept = amountFieldText(text);
    if (kept == (*m_entries)[row].amountText)
        return;
    (*m_entries)[row].amountText = kept;
    m_rows.touched(row);
    m_form.edited();
}

// Stores the text as typed and drops the ledger's guid as soon as the text differs from its name.
// After picking "Cash", typing "Cas" clears the guid, and typing "Cash" again doesn't restore it;
// that takes a pick through chooseEntryLedger.
void VoucherLinesState::typeEntryLedger(int row, const QString &text)
{
    if (row < 0 || row >= m_entries->size())
        return;
    EntryModel &e = (*m_entries)[row];
    e.ledgerName = text;
    const std::optional<LedgerRow> ledger = ledgerByGuid(*m_ledgers, e.ledgerGuid);
    if (!ledger || ledger->name != text) {
        // Must be read before the guid is cleared, while the old ledger is still known.
        const bool hadBills = ledger && ledger->billWise;
        e.ledgerGuid.clear();
        // The Bills button goes with the choice; the figures do not change.
        if (hadBills)
            m_rows.touched(row);
    }
}

// The list depends on the row's side: a ledger is offered when the rules allow it for a debit or a
// credit as the entry stands. The query is lowered once here because matchesLowered expects that,
// and a blank query lets through every allowed ledger up to kSuggestionLimit.
void VoucherLinesState::suggestLedgers(int row, const QString &text)
{
    if (row < 0 || row >= m_entries->size())
        return;
    const bool isDebit = (*m_entries)[row].isDebit;
    const QString q = text.trimmed().toLower();
    const VoucherLedgerRules r = m_form.rules();
    QList<LedgerRow> out;
    for (const LedgerRow &l : *m_ledgers) {
        if (!r.isGenericLedgerAllowedForEntry(l, isDebit) || (!q.isEmpty() && !l.matchesLowered(q)))
            continue;
        out.append(l);
        if (out.size() == kSuggestionLimit)
            break;
    }
    m_suggestions.setRows(std::move(out));
}

// The index counts in the current suggestions. Guid and name are set together, so typeEntryLedger
// finds them matching until the text is changed.
void VoucherLinesState::chooseEntryLedger(int row, int suggestion)
{
    const LedgerRow *l = m_suggestions.at(suggestion);
    if (!l || row < 0 || row >= m_entries->size())
        return;
    (*m_entries)[row].ledgerGuid = l->ledgerGuid;
    (*m_entries)[row].ledgerName = l->name;
    m_rows.touched(row);
    m_form.edited();
}

VoucherBillDialogState::VoucherBillDialogState(Form form, QList<EntryModel> *entries)
    : m_form(std::move(form)), m_entries(entries), m_bills(entries, this)
{
}

// Row -1 means that no line is open. Nothing is rolled back, because bill edits have already gone
// into the entry.
void VoucherBillDialogState::closeBills()
{
    m_bills.showLine(-1);
}

// Keeps the line's amount as it is at opening, with empty text read as "0". The remaining figure
// is counted against this copy, so a later change to the line's amount shows once the dialog is
// opened again.
void VoucherBillDialogState::openBills(int row)
{
    if (row < 0 || row >= m_entries->size())
        return;
    const QString text = (*m_entries)[row].amountText;
    m_lineAmount = text.isEmpty() ? u"0"_s : text;
    m_bills.showLine(row);
    emit changed();
}

QString VoucherBillDialogState::billDialogTitle() const
{
    const int line = m_bills.line();
    const QString name = line >= 0 && line < m_entries->size() ? (*m_entries)[line].ledgerName : QString();
    return u"Bill allocations — "_s + (name.isEmpty() ? u"Ledger"_s : name);
}

QString VoucherBillDialogState::billLineText() const
{
    return u"Line: "_s + plainMoney(readNumber(m_lineAmount));
}

namespace {
// A null list counts as nothing allocated, so the texts below also work when no line's bills are
// shown.
double allocated(const QList<BillModel> *bills)
{
    double sum = 0;
    if (bills)
        for (const BillModel &b : *bills)
            sum += b.amount();
    return sum;
}
} // namespace

// Goes below zero when the bills exceed the line: 1000 against bills of 1200 leaves -200.
QString VoucherBillDialogState::billRemainingText() const
{
    return u"Remaining: "_s + plainMoney(readNumber(m_lineAmount) - allocated(m_bills.bills()));
}

bool VoucherBillDialogState::billRemainingSettled() const
{
    return isBalanced(readNumber(m_lineAmount), allocated(m_bills.bills()));
}

// Tells the dialog and also the entry's own row, as adding or removing a bill changes what that
// row holds.
void VoucherBillDialogState::changeBills()
{
    emit changed();
    m_form.lineTouched(m_bills.line());
}

void VoucherBillDialogState::addBill()
{
    if (!m_bills.bills())
        return;
    // Signed: an over-allocated line offers nothing more.
    const double remaining =
        decimal_round::roundHalfAway(readNumber(m_lineAmount) - allocated(m_bills.bills()), 3);
    BillModel bill;
    // A line of 1000 with 600 allocated suggests "400.00"; with 1200 allocated the field stays
    // blank. Rounding first matters because 0.7 + 0.1 falls just short of 0.8 in binary: the tiny
    // rest would count as above zero and suggest "0.00".
    bill.amountText = remaining > 0 ? QString::number(remaining, 'f', 2) : QString();
    m_bills.append(std::move(bill));
    changeBills();
}

void VoucherBillDialogState::removeBill(int bill)
{
    m_bills.remove(bill);
    changeBills();
}

// Accepts just the exact texts of billTypes(). Like setBillName it refreshes the bill's row
// without emitting changed(), since neither type nor name affects the remaining amount.
void VoucherBillDialogState::setBillType(int bill, const QString &type)
{
    QList<BillModel> *list = m_bills.bills();
    if (!list || bill < 0 || bill >= list->size() || !billTypes().contains(type))
        return;
    (*list)[bill].billType = type;
    m_bills.touched(bill);
}

void VoucherBillDialogState::setBillName(int bill, const QString &name)
{
    QList<BillModel> *list = m_bills.bills();
    if (!list || bill < 0 || bill >= list->size())
        return;
    (*list)[bill].name = name;
    m_bills.touched(bill);
}

void VoucherBillDialogState::setBillAmount(int bill, const QString &text)
{
    QList<BillModel> *list = m_bills.bills();
    if (!list || bill < 0 || bill >= list->size())
        return;
    (*list)[bill].amountText = m_form.amountField(text);
    m_bills.touched(bill);
    // The remaining text and the settled flag depend on this amount, so the dialog has to read
    // them again.
    emit changed();
}

// The one place in the dialog that reports an edit to the form. The bills are already in the entry
// by then, so there is nothing to copy back.
void VoucherBillDialogState::billsDone()
{
    m_form.lineTouched(m_bills.line());
    m_form.edited();
}

QStringList VoucherBillDialogState::billTypes()
{
    return {u"New Ref"_s, u"Agst Ref"_s, u"Advance"_s, u"On Account"_s};
}

VoucherLedgerSheetState::VoucherLedgerSheetState(Form form) : m_form(std::move(form)) {}

// Stores the slot before asking party(), which title and filter both turn on. The allowed ledgers
// are gathered once per opening, so a change in the masters shows when the sheet is opened again.
void VoucherLedgerSheetState::openLedgerSheet(const QString &slot)
{
    m_slot = slot;
    m_title = party() ? u"Party A/c name"_s : m_form.accountLabel();
    m_allowed.clear();
    const VoucherLedgerRules r = m_form.rules();
    for (const LedgerRow &l : m_form.ledgers())
        if (party() ? r.isInvoicePartyLedger(l) : r.isInvoiceAccountLedger(l))
            m_allowed.append(l);
    m_matches.setRows(m_allowed);
    emit changed();
}

void VoucherLedgerSheetState::searchSheet(const QString &text)
{
    // Blanks typed in the search count.
    const QString q = text.toLower();
    // Searches m_allowed rather than the last matches, so deleting a letter brings rows back.
    // Unlike suggestLedgers it sets no limit on the rows.
    QList<LedgerRow> out;
    for (const LedgerRow &l : m_allowed)
        if (l.matchesLowered(q))
            out.append(l);
    m_matches.setRows(std::move(out));
}

void VoucherLedgerSheetState::pickSheetLedger(int match)
{
    const LedgerRow *l = m_matches.at(match);
    if (!l)
        return;
    // Copied before the call, because l points into m_matches and the form may refill the sheet
    // while it handles the pick.
    const LedgerRow row = *l;
    m_form.picked(party(), row);
}

// Holds no values of its own, just a reference to the form, which must outlive it. The setters
// emit nothing themselves; the form's changed() is passed on as this object's, and that makes
// views read the getters again.
VoucherInvoiceState::VoucherInvoiceState(AddVoucherScreenState &form) : m_form(form)
{
    connect(&form, &AddVoucherScreenState::changed, this, &VoucherInvoiceState::changed);
}

QStringList VoucherInvoiceState::invoiceTotals() const
{
    return m_form.invoiceTotals();
}

QString VoucherInvoiceState::partyLedgerName() const
{
    return m_form.partyLedgerName();
}

bool VoucherInvoiceState::partyBillWise() const
{
    return m_form.partyBillWise();
}

QString VoucherInvoiceState::accountLedgerName() const
{
    return m_form.accountLedgerName();
}

bool VoucherInvoiceState::accountBillWise() const
{
    return m_form.accountBillWise();
}

QString VoucherInvoiceState::accountLedgerLabel() const
{
    return m_form.accountLedgerLabel();
}

QString VoucherInvoiceState::billRefType() const
{
    return m_form.billRefType();
}

void VoucherInvoiceState::setBillRefType(const QString &type)
{
    m_form.setBillRefType(type);
}

QString VoucherInvoiceState::billRefName() const
{
    return m_form.billRefName();
}

void VoucherInvoiceState::setBillRefName(const QString &text)
{
    m_form.setBillRefName(text);
}

bool VoucherInvoiceState::billRefNameEdited() const
{
    return m_form.billRefNameEdited();
}

QString VoucherInvoiceState::placeOfSupply() const
{
    return m_form.placeOfSupply();
}

void VoucherInvoiceState::setPlaceOfSupply(const QString &state)
{
    m_form.setPlaceOfSupply(state);
}

QStringList VoucherInvoiceState::placeOfSupplyOptions() const
{
    return m_form.placeOfSupplyOptions();
}

const QStringList &VoucherInvoiceState::placesOfSupply()
{
    return AddVoucherScreenState::placesOfSupply();
}

void VoucherInvoiceState::resetBillRefName()
{
    m_form.resetBillRefName();
}

VoucherPostResultState::VoucherPostResultState(Form form, Post post)
    : m_form(std::move(form)), m_post(std::move(post))
{
}

// Also handed to runScreenTask as the busy switch. Setting the same value twice emits nothing.
void VoucherPostResultState::setPosting(bool posting)
{
    if (m_posting == posting)
        return;
    m_posting = posting;
    emit changed();
}

// Debit and credit have to match for an accounting voucher; an invoice isn't held back by the
// ledger lines' balance.
bool VoucherPostResultState::canPost() const
{
    return !m_posting && (m_form.invoice() || m_form.balanced());
}

QString VoucherPostResultState::postButtonText() const
{
    if (m_posting)
        return u"Posting…"_s;
    return m_form.invoice() ? u"Post invoice to Tally"_s : u"Post to Tally"_s;
}

bool VoucherPostResultState::hasRejection() const
{
    return m_lastResult && !m_lastResult->success;
}

// No result gives empty text, while a result that carries no error text gives "Unknown error".
QString VoucherPostResultState::rejectionMessage() const
{
    return m_lastResult ? m_lastResult->error.value_or(u"Unknown error"_s) : QString();
}

// No result, a result without a response and an empty response all read "(empty)".
QString VoucherPostResultState::responseText() const
{
    if (!m_lastResult || !m_lastResult->responseXml || m_lastResult->responseXml->isEmpty())
        return u"(empty)"_s;
    return *m_lastResult->responseXml;
}

QString VoucherPostResultState::requestText() const
{
    return m_lastResult ? m_lastResult->requestXml : QString();
}

// Drops the result without emitting changed(), so the caller has to see to any refresh.
void VoucherPostResultState::forgetResult()
{
    m_lastResult.reset();
}

void VoucherPostResultState::post()
{
    if (m_posting)
        return;
    // Set before the task starts, so a second click meets the check above and can't post the
    // voucher twice. Nothing in this method sets it back; runScreenTask is given setPosting for
    // that.
    setPosting(true);
    runScreenTask<VoucherPostResultState, PostOutcome>(
        this, &VoucherPostResultState::setPosting, m_post(m_form.draft(), m_form.masters(), m_form.policy()),
        [](VoucherPostResultState &s, PostOutcome outcome) { s.done(std::move(outcome)); },
        [](VoucherPostResultState &, ScreenTaskError e) {
            MessageHelper::showError(UserMessages::friendly(e));
        });
}

// Ignored ends silently and Refused shows its message; neither touches the stored result. Posted
// empties the form, while Rejected leaves the draft alone so it can be corrected, and keeps the
// result for the rejection texts.
void VoucherPostResultState::done(PostOutcome outcome)
{
    switch (outcome.kind) {
    case PostOutcome::Kind::Ignored:
        return;
    case PostOutcome::Kind::Refused:
        MessageHelper::showError(outcome.message);
        return;
    case PostOutcome::Kind::Posted:
        // An earlier rejection is dropped first, so that hasRejection() is already false when
        // changed() makes the views look again. The posting is announced last, after the form has
        // been cleared.
        m_lastResult.reset();
        m_form.clearPosted();
        MessageHelper::showSuccess(outcome.message);
        if (!outcome.warning.isEmpty())
            MessageHelper::showWarning(outcome.warning);
        emit changed();
        m_form.announcePosted();
        return;
    case PostOutcome::Kind::Rejected:
        m_lastResult = outcome.result;
        MessageHelper::showError(outcome.message);
        emit changed();
        return;
    }
}

void VoucherPostResultState::copyText(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    // Takes the place of the message on show instead of queueing behind it, and stays for one
    // second.
    MessageHelper::replaceWith(SnackBarQueue::Plain, u"Copied to clipboard"_s, kCopiedDuration);
}

} // namespace zuvo
