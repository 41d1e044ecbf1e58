/*
 * Edits one item line of the wizard apart from the draft. open() copies the masters and the line's
 * values in, the setters and choose methods change only this state, and writeInto() puts the
 * result into the draft. confirm() names the first thing missing and should be asked before
 * writeInto(), which itself checks only that an item is chosen.
 */
#include "screens/vouchers/wizard_item_dialog_state.h"

#include "screens/vouchers/wizard_step_rules.h"
#include "services/voucher_entry/voucher_totals.h"

namespace zuvo {

using namespace voucher_entry;

WizardItemDialogState::WizardItemDialogState(QObject *parent) : QObject(parent) {}

void WizardItemDialogState::open(const WizardDraft &draft, const VoucherMasterSet &masters, bool intraState,
                                 int index)
{
    m_stockItems = masters.stockItems;
    m_godowns = masters.godowns;
    m_intra = intraState;
    // An index outside the lines becomes -1, which means a new line.
    m_index = index >= 0 && index < draft.itemLines.size() ? index : -1;
    const ItemLine *line = m_index >= 0 ? &draft.itemLines.at(m_index) : nullptr;
    m_stock = line ? stockByGuid(m_stockItems, line->stockItemGuid) : std::nullopt;
    m_godownGuid = line ? line->godownGuid : QString();
    // With a single godown there is nothing to choose, so it is filled in.
    if (m_godownGuid.isEmpty() && m_godowns.size() == 1)
        m_godownGuid = m_godowns.first().godownGuid;
    m_search.clear();
    m_qty = line && line->quantity() > 0 ? wizard_rules::qtyText(line->quantity()) : QString();
    m_rate = line && line->rate() > 0 ? QString::number(line->rate(), 'f', 2) : QString();
    // Must come after the stock items, the tax route and the cleared search are set, since the
    // match rows are built from all three.
    filter();
    emit changed();
}

void WizardItemDialogState::writeInto(WizardDraft &draft) const
{
    if (!m_stock)
        return;
    ItemLine fresh;
    // The index is checked again because this draft may hold fewer lines than the one open() saw;
    // the line is then appended. An existing line is edited in place, so fields not set below keep
    // their values.
    ItemLine &line = m_index >= 0 && m_index < draft.itemLines.size() ? draft.itemLines[m_index] : fresh;
    line.stockItemGuid = m_stock->stockItemGuid;
    line.stockItemName = m_stock->name;
    line.unit = m_stock->unit;
    line.hsn = m_stock->hsn.value_or(QString());
    line.cgstRate = m_stock->cgstRate;
    line.sgstRate = m_stock->sgstRate;
    line.igstRate = m_stock->igstRate;
    line.godownGuid = m_godownGuid;
    line.quantityText = m_qty.trimmed();
    line.rateText = m_rate.trimmed();
    // The address tells a new line from an existing one; only the new one is appended.
    if (&line == &fresh)
        draft.itemLines.append(fresh);
}

void WizardItemDialogState::setSearchText(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    filter();
    emit changed();
}

double WizardItemDialogState::gstRateOf(const StockRow &row) const
{
    // Within the state the two halves add up, so 9 and 9 give 18; across states the IGST rate
    // stands alone.
    return m_intra ? row.cgstRate + row.sgstRate : row.igstRate;
}

void WizardItemDialogState::filter()
{
    const QString needle = m_search.trimmed().toLower();
    QList<WizardSearchMatchesModel::Row> rows;
    for (int i = 0; i < m_stockItems.size(); ++i) {
        const StockRow &s = m_stockItems.at(i);
        const QString hsn = s.hsn.value_or(QString());
        // Matches any part of the name or HSN regardless of case. An empty search lists all items.
        if (!needle.isEmpty() && !s.name.toLower().contains(needle) && !hsn.toLower().contains(needle))
            continue;
        QString detail = s.unit;
        if (!hsn.isEmpty())
            detail += QStringLiteral("  ·  HSN ") + hsn;
        detail += QStringLiteral("  ·  GST ") + wizard_rules::rateText(gstRateOf(s));
        // The index into m_stockItems travels with the row, because a match's position shifts as
        // the search narrows; chooseMatch() uses it to find the item.
        rows.append({i, s.name, detail});
    }
    m_matches.setRows(std::move(rows));
}

QString WizardItemDialogState::noMatchText() const
{
    return QStringLiteral("Nothing matches \"") + m_search.trimmed().toLower() + QStringLiteral("\".");
}

QString WizardItemDialogState::itemName() const
{
    return m_stock ? m_stock->name : QString();
}

QString WizardItemDialogState::itemDetail() const
{
    if (!m_stock)
        return {};
    return (m_stock->unit.isEmpty() ? QStringLiteral("no unit") : m_stock->unit) +
           QStringLiteral("  ·  HSN ") + m_stock->hsn.value_or(QStringLiteral("—")) +
           QStringLiteral("  ·  GST ") + wizard_rules::rateText(gstRateOf(*m_stock));
}

QString WizardItemDialogState::godownName() const
{
    const auto godown = godownByGuid(m_godowns, m_godownGuid);
    return godown ? godown->name : QString();
}

QStringList WizardItemDialogState::godownNames() const
{
    QStringList names;
    for (const GodownRow &g : m_godowns)
        names.append(g.name);
    return names;
}

void WizardItemDialogState::setQtyText(const QString &text)
{
    // Compared after filtering, so input that reduces to the stored text sends no signal.
    const QString kept = wizard_rules::numberText(text);
    if (kept == m_qty)
        return;
    m_qty = kept;
    emit changed();
}

void WizardItemDialogState::setRateText(const QString &text)
{
    const QString kept = wizard_rules::numberText(text);
    if (kept == m_rate)
        return;
    m_rate = kept;
    emit changed();
}

QString WizardItemDialogState::qtyLabel() const
{
    const QString unit = m_stock ? m_stock->unit : QString();
    return unit.isEmpty() ? QStringLiteral("Quantity")
                          : QStringLiteral("Quantity (") + unit + QLatin1Char(')');
}

QString WizardItemDialogState::lineAmountFormula() const
{
    return wizard_rules::qtyText(readNumber(m_qty)) + QStringLiteral(" × ") +
           QString::number(readNumber(m_rate), 'f', 2);
}

QString WizardItemDialogState::lineAmount() const
{
    return money(readNumber(m_qty) * readNumber(m_rate));
}

void WizardItemDialogState::chooseMatch(int match)
{
    const WizardSearchMatchesModel::Row *row = m_matches.at(match);
    if (!row)
        return;
    m_stock = m_stockItems.at(row->source);
    // The MRP fills only a blank rate, and the quantity becomes 1 only when blank, so typed values
    // survive a change of item.
    if (m_rate.trimmed().isEmpty() && m_stock->mrpRate > 0)
        m_rate = QString::number(m_stock->mrpRate, 'f', 2);
    if (m_qty.trimmed().isEmpty())
        m_qty = QStringLiteral("1");
    emit changed();
}

void WizardItemDialogState::changeItem()
{
    // Quantity, rate and godown are kept for the next item. The search is cleared before filtering
    // so that the full list comes back.
    m_stock.reset();
    m_search.clear();
    filter();
    emit changed();
}

void WizardItemDialogState::chooseGodown(int godown)
{
    if (godown < 0 || godown >= m_godowns.size())
        return;
    m_godownGuid = m_godowns.at(godown).godownGuid;
    emit changed();
}

QString WizardItemDialogState::confirm() const
{
    if (!m_stock)
        return QStringLiteral("Item is required.");
    // The GUID must be found among the godowns, so one carried by an old line but absent from the
    // masters is refused like an empty one.
    if (!godownByGuid(m_godowns, m_godownGuid))
        return QStringLiteral("Godown is required.");
    // Written as a negated comparison so that a value that is not a number fails too, as zero and
    // negatives do.
    if (!(readNumber(m_qty) > 0))
        return QStringLiteral("Quantity is required.");
    if (!(readNumber(m_rate) > 0))
        return QStringLiteral("Rate is required.");
    return {};
}

} // namespace zuvo
