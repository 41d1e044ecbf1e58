/*
 * Keeps the user's choices between a parsed sentence and the form. The constructor seeds one
 * candidate list per slot and the number texts from the draft, choose() and the text setters
 * change them, and result() writes them over a copy of the draft. The stored draft itself stays as
 * parsed, so result() can be called repeatedly and passes on fields that have no slot. The chosen
 * voucher type steers the layout getters through chosenPrimary(), which is why edits end in
 * changed().
 */
#include "screens/vouchers/voucher_prompt_review.h"

#include "screens/vouchers/voucher_prompt_fill.h"
#include "services/voucher_entry/voucher_draft.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace zuvo {

using namespace voucher_entry;

namespace {

// The draft's choice when it is one of the slot's candidates, else none (or the first candidate).
QString initialValue(const std::optional<QString> &value, const QList<VoucherPromptCandidate> &options,
                     bool chooseFirst = false)
{
    // A choice that is not among the candidates is dropped here, so the drop-down cannot start on
    // a value it has no row for. The empty text returned instead is the id of the "Not detected"
    // row.
    for (const VoucherPromptCandidate &c : options)
        if (value && c.id == *value)
            return c.id;
    return chooseFirst && !options.isEmpty() ? options.first().id : QString();
}

QString optionalNumberText(const std::optional<double> &value)
{
    return value ? voucher_prompt_fill::amountText(*value) : QString();
}

std::optional<QString> nullIfEmpty(const QString &text)
{
    // Blank text becomes none, but other text is passed on untrimmed, which suits ids.
    return text.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// A field read as a number: none when empty or not a number.
std::optional<double> numberOf(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

} // namespace

VoucherPromptCandidatesModel::VoucherPromptCandidatesModel(QList<VoucherPromptCandidate> candidates,
                                                           bool optional, QString selected, QObject *parent)
    : QAbstractListModel(parent), m_selected(std::move(selected))
{
    // This row must go in before the candidates to stay at row 0. Its empty id stands for no
    // choice, and its score of -1 keeps the percentage blank. A required slot without candidates
    // gets it too, so the list has at least one row.
    if (optional || candidates.isEmpty())
        m_rows.append({QString(), u"Not detected"_s, QString(), -1});
    m_rows.append(candidates);
}

int VoucherPromptCandidatesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant VoucherPromptCandidatesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const VoucherPromptCandidate &c = m_rows[index.row()];
    switch (role) {
    case IdRole:
        return c.id;
    case TitleRole:
        return c.title;
    case SubtitleRole:
        return c.subtitle;
    case ScoreTextRole:
        // Scores are fractions, so 0.874 becomes 87.4 and shows as "87%".
        return c.score < 0 ? QString() : QString::number(std::lround(c.score * 100)) + u"%"_s;
    default:
        return {};
    }
}

QHash<int, QByteArray> VoucherPromptCandidatesModel::roleNames() const
{
    return {{IdRole, "candidateId"},
            {TitleRole, "title"},
            {SubtitleRole, "subtitle"},
            {ScoreTextRole, "scoreText"}};
}

int VoucherPromptCandidatesModel::selectedRow() const
{
    // The first row with the selected id wins if candidates repeat an id.
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].id == m_selected)
            return i;
    return -1;
}

QString VoucherPromptCandidatesModel::selectedText() const
{
    const int row = selectedRow();
    if (row < 0)
        return QString();
    const VoucherPromptCandidate &c = m_rows[row];
    return c.subtitle.isEmpty() ? c.title : c.title + u" - "_s + c.subtitle;
}

void VoucherPromptCandidatesModel::select(int row)
{
    // Rows are compared by id, so picking the current entry again, or a row out of range, changes
    // nothing and sends no signal.
    if (row < 0 || row >= m_rows.size() || m_rows[row].id == m_selected)
        return;
    m_selected = m_rows[row].id;
    emit selectionChanged();
}

bool VoucherPromptCandidatesModel::has(const QString &id) const
{
    for (const VoucherPromptCandidate &c : m_rows)
        if (c.id == id)
            return true;
    return false;
}

// Members are initialised in the order the class declares them, so m_draft must stay declared
// ahead of the lists and texts, which read it after the parameter has been moved from. The lists
// are members and also QObject children of this object; they are destroyed before the QObject
// base, and so leave its child list before it would delete them.
VoucherPromptReview::VoucherPromptReview(VoucherPromptDraft draft, QList<VoucherTypeRow> types,
                                         QObject *parent, bool phone)
    : QObject(parent), m_draft(std::move(draft)), m_phone(phone), m_types(std::move(types)),
      m_voucherTypes(m_draft.voucherTypeOptions, false,
                     initialValue(m_draft.voucherTypeGuid, m_draft.voucherTypeOptions, true), this),
      m_parties(m_draft.partyOptions, true,
                initialValue(m_draft.partyLedgerGuid, m_draft.partyOptions, phone), this),
      m_counters(m_draft.counterOptions, true,
                 initialValue(m_draft.counterLedgerGuid, m_draft.counterOptions, phone), this),
      m_lineLedgers(m_draft.lineLedgerOptions, true,
                    initialValue(m_draft.lineLedgerGuid, m_draft.lineLedgerOptions, phone), this),
      m_stockItems(m_draft.stockItemOptions, true,
                   initialValue(m_draft.stockItemGuid, m_draft.stockItemOptions, phone), this),
      m_godowns(m_draft.godownOptions, true, initialValue(m_draft.godownGuid, m_draft.godownOptions, phone),
                this),
      m_quantity(voucher_prompt_fill::amountText(m_draft.quantity)), m_rate(optionalNumberText(m_draft.rate)),
      m_amount(optionalNumberText(m_draft.amount)), m_reference(m_draft.reference.value_or(QString()))
{
}

QString VoucherPromptReview::chosenPrimary() const
{
    // The selected type decides first. If it is not in the type list, the phone takes the kind the
    // parser put in the draft, while the desktop looks up the draft's own type, which may be in
    // the type list without being a candidate. Empty means the kind is unknown.
    const QString chosen = m_voucherTypes.selected();
    if (const auto t = voucherTypeByGuid(m_types, chosen))
        return t->primaryType;
    if (m_phone)
        return m_draft.primaryType.value_or(QString());
    if (const auto t = voucherTypeByGuid(m_types, m_draft.voucherTypeGuid.value_or(QString())))
        return t->primaryType;
    return QString();
}

bool VoucherPromptReview::invoice() const
{
    // An unknown kind is not an invoice, so the dialog then takes the accounting layout.
    const QString p = chosenPrimary().toLower();
    return p == u"sales"_s || p == u"purchase"_s;
}

QString VoucherPromptReview::lineLedgerLabel() const
{
    return chosenPrimary().toLower() == u"purchase"_s ? u"Purchase ledger"_s : u"Sales ledger"_s;
}

QString VoucherPromptReview::counterLabelFor(const QString &primaryType)
{
    // The text is trimmed and lowercased because callers may pass a primary type from elsewhere: "
    // Payment" gives the cash or bank label, while "Journal" and an empty text give the other.
    static const QStringList cashOrBank{u"payment"_s, u"receipt"_s, u"contra"_s};
    return cashOrBank.contains(primaryType.trimmed().toLower()) ? u"Cash / bank ledger"_s : u"Other ledger"_s;
}

QString VoucherPromptReview::counterLabel() const
{
    if (m_phone)
        return u"Cash / bank ledger"_s;
    return counterLabelFor(chosenPrimary());
}

void VoucherPromptReview::choose(const QString &slot, int row)
{
    VoucherPromptCandidatesModel *model = slot == u"voucherType"_s  ? &m_voucherTypes
                                          : slot == u"party"_s      ? &m_parties
                                          : slot == u"counter"_s    ? &m_counters
                                          : slot == u"lineLedger"_s ? &m_lineLedgers
                                          : slot == u"stockItem"_s  ? &m_stockItems
                                          : slot == u"godown"_s     ? &m_godowns
                                                                    : nullptr;
    // An unknown slot name is ignored without a signal.
    if (!model)
        return;
    model->select(row);
    // Sent even when select() kept the old row. A new voucher type alters the invoice flag and
    // both ledger labels, which are read again on this signal.
    emit changed();
}

void VoucherPromptReview::recomputeAmount()
{
    if (m_phone)
        return;
    const double q = numberOf(m_quantity).value_or(0);
    const double r = numberOf(m_rate).value_or(0);
    // Both factors must be above zero, otherwise the amount stays as it was: quantity 3 at rate
    // 125.50 gives "376.50", and clearing the rate afterwards leaves that amount standing.
    if (q > 0 && r > 0)
        m_amount = voucher_prompt_fill::amountText(q * r);
}

QString VoucherPromptReview::setQuantityText(const QString &typed)
{
    // The new text must be stored before the amount is recomputed from it, and both must be in
    // place before changed() makes the view read them.
    m_quantity = numberFieldText(typed, VoucherEntryPolicy::kQuantityDecimals);
    recomputeAmount();
    emit changed();
    return m_quantity;
}

QString VoucherPromptReview::setRateText(const QString &typed)
{
    m_rate = numberFieldText(typed, VoucherEntryPolicy::kQuantityDecimals);
    recomputeAmount();
    emit changed();
    return m_rate;
}

QString VoucherPromptReview::setAmountText(const QString &typed)
{
    // A typed amount holds until the next quantity or rate edit, when a product of two positive
    // numbers replaces it, except on the phone.
    m_amount = numberFieldText(typed, VoucherEntryPolicy::kQuantityDecimals);
    emit changed();
    return m_amount;
}

void VoucherPromptReview::setReferenceText(const QString &text)
{
    // Stops a two-way binding from writing the same text back and signalling again.
    if (text == m_reference)
        return;
    m_reference = text;
    emit changed();
}

VoucherPromptDraft VoucherPromptReview::result() const
{
    VoucherPromptDraft d = m_draft;
    // The kind must follow the chosen type, or the form would be filled by the parsed kind. When
    // the type is not in the list, the draft's kind is kept.
    if (const auto t = voucherTypeByGuid(m_types, m_voucherTypes.selected()))
        d.primaryType = t->primaryType;
    d.voucherTypeGuid = nullIfEmpty(m_voucherTypes.selected());
    d.partyLedgerGuid = nullIfEmpty(m_parties.selected());
    d.counterLedgerGuid = nullIfEmpty(m_counters.selected());
    d.lineLedgerGuid = nullIfEmpty(m_lineLedgers.selected());
    d.stockItemGuid = nullIfEmpty(m_stockItems.selected());
    d.godownGuid = nullIfEmpty(m_godowns.selected());
    d.amount = numberOf(m_amount);
    // An empty or unreadable quantity counts as 1, while a typed 0 stays 0. Amount and rate have
    // no such default and become none.
    d.quantity = numberOf(m_quantity).value_or(1);
    d.rate = numberOf(m_rate);
    const QString ref = m_reference.trimmed();
    d.reference = ref.isEmpty() ? std::nullopt : std::optional<QString>(ref);
    return d;
}

} // namespace zuvo
