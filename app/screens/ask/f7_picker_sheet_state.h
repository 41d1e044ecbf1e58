#pragma once
// The comparison card's sheet: the offered ledgers and groups filtered as the user types, each row
// toggling its pick in a selection that keeps the order of choosing.

#include "screens/ask/f7_pick_source.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zuvo {

class F7PickerSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Picks as {name, isGroup}.
    Q_PROPERTY(QVariantList offered READ offered WRITE setOffered NOTIFY offeredChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY rowsChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY offeredChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged) // picks with `selected`
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY rowsChanged)
    Q_PROPERTY(QString addText READ addText NOTIFY rowsChanged)

public:
    explicit F7PickerSheetState(QObject *parent = nullptr);

    QVariantList offered() const;
    void setOffered(const QVariantList &picks);
    QString search() const { return m_search; }
    void setSearch(const QString &search);
    QString totalText() const { return QString::number(m_offered.size()) + QStringLiteral(" total"); }
    QVariantList rows() const;
    QString emptyText() const;
    QString addText() const
    {
        return QStringLiteral("Add ") + QString::number(m_localSel.size()) + QStringLiteral(" selected");
    }

    // The card's current picks, taken once when the sheet first shows.
    Q_INVOKABLE void begin(const QVariantList &current);
    Q_INVOKABLE void toggle(int row);
    // What "Add" closes with, in the order chosen.
    Q_INVOKABLE QVariantList selection() const;

    std::vector<_F7Pick> _filtered() const;

    static QVariantMap toVariant(const _F7Pick &pick);
    static _F7Pick fromVariant(const QVariant &pick);

signals:
    void offeredChanged();
    void rowsChanged();

private:
    std::vector<_F7Pick> m_offered;
    std::vector<_F7Pick> m_localSel;
    QString m_search;
};

} // namespace zuvo
