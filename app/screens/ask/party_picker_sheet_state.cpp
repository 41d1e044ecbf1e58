#include "screens/ask/party_picker_sheet_state.h"

namespace zuvo {

PartyPickerSheetState::PartyPickerSheetState(QObject *parent) : QObject(parent)
{
    connect(this, &PartyPickerSheetState::inputsChanged, this, &PartyPickerSheetState::rowsChanged);
    connect(this, &PartyPickerSheetState::searchChanged, this, &PartyPickerSheetState::rowsChanged);
}

void PartyPickerSheetState::setParties(const QVariantList &parties)
{
    if (m_parties == parties)
        return;
    m_parties = parties;
    emit inputsChanged();
}

void PartyPickerSheetState::setSelectedParty(const QString &name)
{
    if (m_selected == name)
        return;
    m_selected = name;
    emit inputsChanged();
}

void PartyPickerSheetState::setNoun(const QString &noun)
{
    if (m_noun == noun)
        return;
    m_noun = noun;
    emit inputsChanged();
}

void PartyPickerSheetState::setSearch(const QString &search)
{
    if (m_search == search)
        return;
    m_search = search;
    emit searchChanged();
}

QVariantList PartyPickerSheetState::_filtered() const
{
    const QString needle = m_search.trimmed().toLower();
    if (needle.isEmpty())
        return m_parties;
    QVariantList out;
    for (const QVariant &row : m_parties)
        if (row.toMap().value(QStringLiteral("party")).toString().toLower().contains(needle))
            out.append(row);
    return out;
}

QVariantList PartyPickerSheetState::rows() const
{
    const QString selected = m_selected.toLower();
    QVariantList out;
    for (const QVariant &row : _filtered()) {
        QVariantMap map = row.toMap();
        map.insert(QStringLiteral("checked"),
                   !selected.isEmpty() &&
                       map.value(QStringLiteral("party")).toString().toLower() == selected);
        out.append(map);
    }
    return out;
}

QString PartyPickerSheetState::emptyText() const
{
    if (!_filtered().isEmpty())
        return {};
    if (m_parties.isEmpty())
        return QStringLiteral("No ") + m_noun + QStringLiteral("s found for this company.");
    return QStringLiteral("No party matches your search.");
}

} // namespace zuvo
