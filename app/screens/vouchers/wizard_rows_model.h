#pragma once
// A small table of the wizard's steps as a list model: each row a map of the role names given at
// construction. A new set of rows of the same length only signals the rows that changed, so a
// delegate that holds an inline field keeps its focus while the user types.

#include <QAbstractListModel>
#include <QStringList>
#include <QVariantMap>
#include <qqmlintegration.h>

namespace zuvo {

class WizardRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A wizard step fills its rows")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit WizardRowsModel(QStringList roles, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_rows.size()); }
    void setRows(QList<QVariantMap> rows);
    // A row as a map, for QML and tests; empty out of range.
    Q_INVOKABLE QVariantMap row(int index) const;

signals:
    void countChanged();

private:
    QStringList m_roles;
    QList<QVariantMap> m_rows;
};

} // namespace zuvo
