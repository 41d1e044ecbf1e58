/*
 * Runs the picker sheet: the offered picks, a search over them and a working selection. rows() and
 * toggle() both go through _filtered(), so a row number means the same pick in both. begin() loads
 * the working copy from the caller's picks and selection() hands it back; nothing outside changes
 * until the caller takes that result.
 */
#include "screens/ask/f7_picker_sheet_state.h"

#include <algorithm>

namespace zuvo {

F7PickerSheetState::F7PickerSheetState(QObject *parent) : QObject(parent)
{
    // A new offer always means new rows, so setOffered() emits one signal and this link raises the
    // other.
    connect(this, &F7PickerSheetState::offeredChanged, this, &F7PickerSheetState::rowsChanged);
}

QVariantMap F7PickerSheetState::toVariant(const _F7Pick &pick)
{
    return {{QStringLiteral("name"), pick.name}, {QStringLiteral("isGroup"), pick.isGroup}};
}

_F7Pick F7PickerSheetState::fromVariant(const QVariant &pick)
{
    const QVariantMap map = pick.toMap();
    // Missing keys give an empty name and false, as an absent map value converts to the type's
    // default.
    return {map.value(QStringLiteral("name")).toString(), map.value(QStringLiteral("isGroup")).toBool()};
}

QVariantList F7PickerSheetState::offered() const
{
    QVariantList out;
    for (const _F7Pick &p : m_offered)
        out.append(toVariant(p));
    return out;
}

void F7PickerSheetState::setOffered(const QVariantList &picks)
{
    m_offered.clear();
    for (const QVariant &p : picks)
        m_offered.push_back(fromVariant(p));
    emit offeredChanged();
}

void F7PickerSheetState::setSearch(const QString &search)
{
    if (m_search == search)
        return;
    m_search = search;
    emit rowsChanged();
}

std::vector<_F7Pick> F7PickerSheetState::_filtered() const
{
    // Matching ignores case and outer spaces: " ba" finds "Bank". A blank search returns the whole
    // offer.
    const QString needle = m_search.trimmed().toLower();
    if (needle.isEmpty())
        return m_offered;
    std::vector<_F7Pick> out;
    std::copy_if(m_offered.begin(), m_offered.end(), std::back_inserter(out),
                 [&](const _F7Pick &p) { return p.name.toLower().contains(needle); });
    return out;
}

QVariantList F7PickerSheetState::rows() const
{
    QVariantList out;
    for (const _F7Pick &p : _filtered()) {
        QVariantMap row = toVariant(p);
        // Picks compare by name and isGroup together, so a ledger and a group of the same name are
        // ticked separately.
        row.insert(QStringLiteral("selected"),
                   std::find(m_localSel.begin(), m_localSel.end(), p) != m_localSel.end());
        out.append(row);
    }
    return out;
}

QString F7PickerSheetState::emptyText() const
{
    if (!_filtered().empty())
        return {};
    // Tells an empty offer apart from a search without hits; asking for another search would not
    // help in the first case.
    if (m_offered.empty())
        return QStringLiteral("Nothing to pick yet — this list fills up once the company is synced.");
    return QStringLiteral("No items match your search.");
}

void F7PickerSheetState::begin(const QVariantList &current)
{
    m_localSel.clear();
    for (const QVariant &p : current) {
        const _F7Pick pick = fromVariant(p);
        // Duplicates are dropped because toggle() erases a single match; a second copy would leave
        // the row ticked after it was switched off.
        if (std::find(m_localSel.begin(), m_localSel.end(), pick) == m_localSel.end())
            m_localSel.push_back(pick);
    }
    emit rowsChanged();
}

void F7PickerSheetState::toggle(int row)
{
    // The index counts visible rows. With Cash, Bank and Sales offered and "ba" searched, row 0 is
    // Bank, not Cash.
    const std::vector<_F7Pick> shown = _filtered();
    if (row < 0 || row >= int(shown.size()))
        return;
    const auto at = std::find(m_localSel.begin(), m_localSel.end(), shown[size_t(row)]);
    if (at == m_localSel.end())
        m_localSel.push_back(shown[size_t(row)]);
    else
        m_localSel.erase(at);
    emit rowsChanged();
}

QVariantList F7PickerSheetState::selection() const
{
    // Returned in the order picked, including picks the current search hides.
    QVariantList out;
    for (const _F7Pick &p : m_localSel)
        out.append(toVariant(p));
    return out;
}

} // namespace zuvo
