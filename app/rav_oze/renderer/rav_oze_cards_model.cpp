/*
 * Inputs set from QML are stored, and rebuild() derives one RavOzeCardView from all of them, then
 * announces it. cards() turns that view into maps, and tap() looks a position up in the same view,
 * so the indexes QML passes back are those of the last cards() list. Setters may run in any order,
 * since each one rebuilds from whatever is stored at that moment.
 */
#include "rav_oze/renderer/rav_oze_cards_model.h"

namespace zuvo {

RavOzeCardsModel::RavOzeCardsModel(QObject *parent) : QObject(parent) {}

// Rebuilds even when the same rows are set again, unlike the macro setters below. A variant that
// cannot convert to RavOzeRowList gives a default-constructed list.
void RavOzeCardsModel::setRowsVariant(const QVariant &rows)
{
    m_rows = rows.value<RavOzeRowList>();
    rebuild();
}

void RavOzeCardsModel::setValueColumns(const QStringList &columns)
{
    m_spec.valueColumns = columns;
    rebuild();
}

void RavOzeCardsModel::setContext(const QVariantMap &context)
{
    m_ctx = RavOzeCtx::fromVariant(context);
    rebuild();
}

// The equality test ends a binding that writes back the same value, which would otherwise rebuild
// and signal again.
#define ZUVO_CARDS_SETTER(name, field, type)                                                                 \
    void RavOzeCardsModel::name(type value)                                                                  \
    {                                                                                                        \
        if (field == value)                                                                                  \
            return;                                                                                          \
        field = value;                                                                                       \
        rebuild();                                                                                           \
    }
ZUVO_CARDS_SETTER(setColumns, m_columns, const QStringList &)
ZUVO_CARDS_SETTER(setPartyDrill, m_party, bool)
ZUVO_CARDS_SETTER(setGroupDrill, m_group, bool)
ZUVO_CARDS_SETTER(setItemDrill, m_item, bool)
ZUVO_CARDS_SETTER(setMonthDrill, m_month, bool)
ZUVO_CARDS_SETTER(setExpansionColumn, m_expansionColumn, const QString &)
ZUVO_CARDS_SETTER(setOpenKeys, m_openKeys, const QStringList &)
#undef ZUVO_CARDS_SETTER

void RavOzeCardsModel::rebuild()
{
    const QString column = m_expansionColumn;
    // The lambdas capture these copies by value, so they do not depend on the members while the
    // cards are built.
    const QStringList open = m_openKeys;
    RavOzeRowExpansion expansion;
    if (!column.isEmpty()) {
        // A row where the column is absent or null gets the empty key.
        expansion.key = [column](const Json &row) {
            const std::string k = column.toStdString();
            return row.contains(k) && !row[k].is_null() ? json::textForm(row[k]).trimmed() : QString();
        };
        expansion.isOpen = [open](const QString &key) { return open.contains(key); };
    }
    // `expansion` is a local, so its address must not be kept after this call. With no expansion
    // column a null pointer goes in its place.
    m_view = RavOzeViews::_cards(m_rows.json(), m_columns, m_spec, m_ctx,
                                 {.party = m_party, .group = m_group, .item = m_item, .month = m_month},
                                 column.isEmpty() ? nullptr : &expansion);
    emit cardsChanged();
}

QVariantList RavOzeCardsModel::cards() const
{
    QVariantList out;
    for (const RavOzeRecordCard &c : m_view.cards) {
        QVariantList lines;
        for (const auto &[name, cell] : c.lines)
            lines << QVariantMap{{"name", name}, {"cell", ravOzeCellMap(cell)}};
        out << QVariantMap{{"section", c.section},
                           {"title", ravOzeCellMap(c.title)},
                           {"headline", c.headline ? QVariant(ravOzeCellMap(*c.headline)) : QVariant()},
                           {"lines", lines},
                           {"total", c.total},
                           {"expandable", c.expandable},
                           {"expanded", c.expanded},
                           {"key", c.key}};
    }
    return out;
}

QVariantMap RavOzeCardsModel::tap(int card, int line)
{
    // An index left over from a longer list returns an empty map instead of reading past the end.
    if (card < 0 || card >= int(m_view.cards.size()))
        return {};
    const RavOzeRecordCard &c = m_view.cards[size_t(card)];
    RavOzeCellTap t;
    // A line that matches no case, such as -2 on a card without a headline, leaves the default tap
    // to be dispatched.
    if (line == -1)
        t = c.title.tap;
    else if (line == -2 && c.headline)
        t = c.headline->tap;
    else if (line >= 0 && line < int(c.lines.size()))
        t = c.lines[size_t(line)].second.tap;
    // A copy: the drill a signal starts may rebuild the cards.
    return ravOzeDispatchTap(*this, m_ctx, t);
}

} // namespace zuvo
