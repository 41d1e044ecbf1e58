/*
 * Backs a pick-one sheet whose visible rows are a filtered copy of the labels it was opened with.
 * Opening the sheet or changing the search runs the filter, which refills the matches model. Each
 * match keeps its index in the full list, so a choice made in the shortened list is reported
 * against the original one.
 */
#include "screens/vouchers/wizard_search_sheet_state.h"

using namespace Qt::StringLiterals;

namespace zuvo {

int WizardSearchMatchesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant WizardSearchMatchesModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &r = m_rows[index.row()];
    switch (role) {
    case LabelRole:
        return r.label;
    case SubtitleRole:
        return r.subtitle;
    default:
        return {};
    }
}

QHash<int, QByteArray> WizardSearchMatchesModel::roleNames() const
{
    return {{LabelRole, "label"}, {SubtitleRole, "subtitle"}};
}

void WizardSearchMatchesModel::setRows(QList<Row> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

const WizardSearchMatchesModel::Row *WizardSearchMatchesModel::at(int row) const
{
    // The pointer leads into m_rows and holds only until the next setRows().
    return row >= 0 && row < m_rows.size() ? &m_rows[row] : nullptr;
}

WizardSearchSheetState::WizardSearchSheetState(QObject *parent) : QObject(parent), m_matches(this) {}

const QStringList &WizardSearchSheetState::gstRegistrationTypes()
{
    static const QStringList types{u"Regular"_s, u"Composition"_s, u"Consumer"_s, u"Unregistered"_s,
                                   u"Unknown"_s};
    return types;
}

void WizardSearchSheetState::open(const QString &title, const QStringList &labels,
                                  const QStringList &subtitles)
{
    m_title = title;
    m_labels = labels;
    m_subtitles = subtitles;
    // Cleared before filtering, as a search left from the last opening would hide items of the new
    // list.
    m_search.clear();
    filter();
}

void WizardSearchSheetState::openStrings(const QString &title, const QStringList &options)
{
    open(title, options);
}

void WizardSearchSheetState::openGstRegType()
{
    openStrings(u"GST registration type"_s, gstRegistrationTypes());
}

void WizardSearchSheetState::setSearchText(const QString &text)
{
    if (text == m_search)
        return;
    m_search = text;
    filter();
}

void WizardSearchSheetState::filter()
{
    const QString q = m_search.trimmed().toLower();
    QList<WizardSearchMatchesModel::Row> rows;
    // With the GST registration types, a search for "co" keeps Composition and Consumer: match
    // rows 0 and 1, with sources 1 and 2.
    for (int i = 0; i < m_labels.size(); ++i) {
        const QString subtitle = m_subtitles.value(i);
        if (q.isEmpty() || m_labels[i].toLower().contains(q) || subtitle.toLower().contains(q))
            rows.append({i, m_labels[i], subtitle});
    }
    m_matches.setRows(std::move(rows));
    emit changed();
}

QString WizardSearchSheetState::noMatchText() const
{
    return u"Nothing matches \""_s + m_search.trimmed().toLower() + u"\"."_s;
}

void WizardSearchSheetState::choose(int match)
{
    const WizardSearchMatchesModel::Row *r = m_matches.at(match);
    if (!r)
        return;
    // Copied before any signal goes out: a handler of closed() may open the sheet again, which
    // replaces the rows and leaves r dangling.
    const int item = r->source;
    const QString label = r->label;
    emit closed();
    emit picked(item);
    emit pickedText(label);
}

void WizardSearchSheetState::dismiss()
{
    emit closed();
}

} // namespace zuvo
