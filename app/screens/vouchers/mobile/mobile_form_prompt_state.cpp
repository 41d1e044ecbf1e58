/*
 * Turns a written sentence into form fields in two steps. run parses the text and opens a review;
 * finishReview takes the reviewed draft, and on approval apply writes it into the form core shared
 * with the entries and invoice states. Depending on the form's mode, the draft fills the item side
 * or the first two ledger lines. Both other states are then reset so that they show what was
 * written behind their backs.
 */
#include "screens/vouchers/mobile/mobile_form_prompt_state.h"

#include "screens/vouchers/mobile/mobile_form_core.h"
#include "screens/vouchers/mobile/mobile_form_entries_state.h"
#include "screens/vouchers/mobile/mobile_form_invoice_state.h"
#include "screens/vouchers/voucher_prompt_fill.h"
#include "services/voucher_entry/voucher_ledger_rules.h"
#include "widgets/message_helper.h"

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

namespace {

QString idOf(const std::optional<QString> &id)
{
    return id.value_or(QString());
}

QString accountGroup(bool sales)
{
    return sales ? u"Sales Accounts"_s : u"Purchase Accounts"_s;
}

} // namespace

MobileFormPromptState::MobileFormPromptState(MobileFormCore &form, MobileFormEntriesState &entries,
                                             MobileFormInvoiceState &invoice)
    : m_form(form), m_entries(entries), m_invoice(invoice)
{
}

void MobileFormPromptState::setText(const QString &text)
{
    // Returning on equal text keeps a field bound both ways from setting off signals in a circle.
    if (text == m_text)
        return;
    m_text = text;
    emit changed();
}

QString MobileFormPromptState::shortNumber(double value)
{
    QString text = QString::number(value, 'f', 2);
    if (text.endsWith(u".00"_s))
        text.chop(3);
    // A tiny negative such as -0.001 is formatted as "-0.00" and cut to "-0"; the sign is dropped
    // here so that it reads "0".
    return text == u"-0"_s ? u"0"_s : text;
}

void MobileFormPromptState::clear()
{
    // Forgets just the sentence and its result line; fields already filled stay in the form.
    m_text.clear();
    m_result.reset();
    emit changed();
}

void MobileFormPromptState::run()
{
    const QString sentence = m_text.trimmed();
    if (sentence.isEmpty()) {
        MessageHelper::showWarning(u"Write voucher details first."_s);
        return;
    }
    // The form knows no group tree: the parser sees each ledger's parent group only.
    const VoucherPromptDraft draft = voucher_prompt_fill::parserFor(m_form.masters).parse(sentence);
    if (!draft.hasAnySignal()) {
        MessageHelper::showError(u"Could not read voucher details."_s);
        return;
    }
    // m_review holds one review at a time, so one left from an earlier run goes first. A sentence
    // that could not be read returns above and leaves it open.
    closeReview();
    m_review = new VoucherPromptReview(draft, m_form.masters.voucherTypes, this, true);
    emit changed();
}

void MobileFormPromptState::closeReview()
{
    if (!m_review)
        return;
    // The call may come from a handler of the sheet bound to this review, so deletion waits for
    // the event loop. The pointer is nulled at once, and the caller emits changed after that.
    m_review->deleteLater();
    m_review = nullptr;
}

void MobileFormPromptState::finishReview(bool apply)
{
    if (!m_review)
        return;
    // The draft is copied out first, because closeReview nulls m_review.
    const VoucherPromptDraft reviewed = m_review->result();
    closeReview();
    if (apply) {
        this->apply(reviewed);
        MessageHelper::showSuccess(u"Voucher fields filled."_s);
    }
    emit changed();
}

void MobileFormPromptState::apply(const VoucherPromptDraft &draft)
{
    FormDraft &form = m_form.draft;
    const VoucherMasterSet &m = m_form.masters;
    // The type comes before the other fields because applyGeneric and summaryOf read it from the
    // form. A GUID that matches no type leaves the form's present type in place.
    if (const auto type = voucherTypeByGuid(m.voucherTypes, idOf(draft.voucherTypeGuid))) {
        form.voucherType = type;
        m_form.followTypeSide();
    }
    if (draft.date)
        form.date.setDate(*draft.date);
    if (draft.reference && !draft.reference->isEmpty())
        form.reference = *draft.reference;
    if (m_form.totals().isInventoryMode())
        applyInventory(draft);
    else
        applyGeneric(draft);
    m_result = summaryOf(draft);
    m_entries.reset();
    m_invoice.reset();
    m_form.touch();
}

void MobileFormPromptState::setLine(int row, const std::optional<LedgerRow> &ledger, double amount)
{
    FormDraft &form = m_form.draft;
    if (row >= form.entries.size())
        return;
    EntryModel &line = form.entries[row];
    // Without a ledger the line keeps the one it has, but its amount is still replaced. Rows past
    // the end are skipped above; none are added.
    if (ledger) {
        line.ledgerGuid = ledger->ledgerGuid;
        line.ledgerName = ledger->name;
    }
    line.amountText = shortNumber(amount);
    if (row < m_form.lineOpen.size())
        m_form.lineOpen[row] = true;
}

void MobileFormPromptState::applyGeneric(const VoucherPromptDraft &draft)
{
    const VoucherMasterSet &m = m_form.masters;
    const auto party = ledgerByGuid(m.ledgers, idOf(draft.partyLedgerGuid));
    const auto counter = ledgerByGuid(m.ledgers, idOf(draft.counterLedgerGuid));
    // Without an amount above zero no line is touched, not even to set a ledger that was found.
    // The negated comparison also turns away NaN.
    if (!draft.amount || !(*draft.amount > 0))
        return;
    const FormDraft &form = m_form.draft;
    // The form's own type decides; the draft's primary type counts only while the form has none.
    const QString kind =
        (form.voucherType ? form.voucherType->primaryType : draft.primaryType.value_or(QString()))
            .trimmed()
            .toLower();
    // A receipt and a payment mirror each other. For 500, a receipt puts the counter ledger on row
    // 0 and the party on row 1, a payment the reverse, with "500" on both rows. Only ledgers and
    // amounts are written, not the debit or credit side.
    if (kind == u"receipt"_s) {
        setLine(0, counter, *draft.amount);
        setLine(1, party, *draft.amount);
    } else if (kind == u"payment"_s) {
        setLine(0, party, *draft.amount);
        setLine(1, counter, *draft.amount);
    } else {
        setLine(0, party ? party : counter, *draft.amount);
        setLine(1, counter, *draft.amount);
    }
    m_form.open[u"entries"_s] = true;
}

void MobileFormPromptState::applyInventory(const VoucherPromptDraft &draft)
{
    FormDraft &form = m_form.draft;
    const VoucherMasterSet &m = m_form.masters;
    if (const auto party = ledgerByGuid(m.ledgers, idOf(draft.partyLedgerGuid)))
        m_form.applyPartyLedger(*party);
    // A ledger named by the draft replaces the form's. Otherwise a ledger already chosen stays,
    // and only an empty field gets the first one under the sales or purchase group.
    if (const auto line = ledgerByGuid(m.ledgers, idOf(draft.lineLedgerGuid))) {
        form.salesLedger = line;
        m_form.salesLedgerFromLoad = false;
    } else if (!form.salesLedger) {
        form.salesLedger =
            firstLedgerUnder(m.ledgers, accountGroup(m_form.totals().isSalesType()), m_form.policy);
    }
    QVariantMap &open = m_form.open;
    if (const auto stock = stockByGuid(m.stockItems, idOf(draft.stockItemGuid));
        stock && !form.itemLines.isEmpty()) {
        ItemLine &line = form.itemLines.first();
        // Runs before the quantity, rate and godown are written, so the values from the draft are
        // the ones that remain.
        takeStockItem(line, *stock);
        // A quantity of zero or less becomes 1, which also keeps the division below defined. A
        // stated rate wins, then amount over quantity, then the item's MRP: 500 for 4 pieces gives
        // a rate of 125.
        const double quantity = draft.quantity > 0 ? draft.quantity : 1;
        const double rate = draft.rate     ? *draft.rate
                            : draft.amount ? *draft.amount / quantity
                                           : stock->mrpRate;
        line.quantityText = shortNumber(quantity);
        line.rateText = shortNumber(rate);
        // With no match, a sole godown is taken; among several the field is left blank for the
        // user to choose.
        if (const auto godown = godownByGuid(m.godowns, idOf(draft.godownGuid)))
            line.godownGuid = godown->godownGuid;
        else
            line.godownGuid = m.godowns.size() == 1 ? m.godowns.first().godownGuid : QString();
        open[u"items"_s] = true;
        open[u"byItem"_s] = true;
    } else if (draft.amount) {
        // Reached when no stock item matched or the form has no item line: the amount then stands
        // by itself.
        form.directAmountText = shortNumber(*draft.amount);
        open[u"items"_s] = true;
        open[u"byAmount"_s] = true;
    }
    open[u"details"_s] = true;
    open[u"taxes"_s] = true;
}

QString MobileFormPromptState::summaryOf(const VoucherPromptDraft &draft) const
{
    const VoucherMasterSet &m = m_form.masters;
    QStringList parts;
    if (m_form.draft.voucherType)
        parts << m_form.draft.voucherType->name;
    if (const auto party = ledgerByGuid(m.ledgers, idOf(draft.partyLedgerGuid)))
        parts << party->name;
    if (const auto stock = stockByGuid(m.stockItems, idOf(draft.stockItemGuid)))
        parts << stock->name;
    if (draft.amount)
        parts << u"Rs "_s + shortNumber(*draft.amount);
    return parts.isEmpty() ? u"Filled from prompt"_s : u"Filled "_s + parts.join(u" - "_s);
}

} // namespace zuvo
