/*
 * Serves rows held as name-to-value maps to QML, numbering the roles by the order of their names.
 */
#include "screens/vouchers/wizard_rows_model.h"

namespace zuvo {

WizardRowsModel::WizardRowsModel(QStringList roles, QObject *parent)
    : QAbstractListModel(parent), m_roles(std::move(roles))
{
}

int WizardRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant WizardRowsModel::data(const QModelIndex &index, int role) const
{
    // Reverses the numbering of roleNames(): Qt::UserRole + 1 is column 0. Built-in roles such as
    // Qt::DisplayRole come out negative and give an empty value.
    const int column = role - Qt::UserRole - 1;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        column < 0 || column >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(m_roles.at(column));
}

QHash<int, QByteArray> WizardRowsModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + 1 + i, m_roles.at(i).toUtf8());
    return names;
}

void WizardRowsModel::setRows(QList<QVariantMap> rows)
{
    // With a different length the rows are not matched up; the views rebuild all their delegates.
    if (rows.size() != m_rows.size()) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        emit countChanged();
        return;
    }
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i) == m_rows.at(i))
            continue;
        m_rows[i] = rows.at(i);
        // Without a list of roles, views treat every role of this row as changed.
        emit dataChanged(index(i), index(i));
    }
}

QVariantMap WizardRowsModel::row(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index) : QVariantMap();
}

} // namespace zuvo
