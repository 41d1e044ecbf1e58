#pragma once
// The paged table's record cards under 700 px, as maps for QML: one card per row handed over by the
// pager, a section heading where the section changes, and the caller's open panels. The expansion
// is keyed by one column's trimmed value (the answer screen's "Party"); the open keys stay with the
// caller, so a card stays open across pages and rebuilds.

#include "rav_oze/renderer/rav_oze_row_list.h"
#include "rav_oze/renderer/rav_oze_tap_dispatch.h"
#include "rav_oze/renderer/rav_oze_views.h"

#include <QObject>
#include <QVariantList>
#include <qqmlintegration.h>

namespace zuvo {

class RavOzeCardsModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant rows READ rowsVariant WRITE setRowsVariant NOTIFY cardsChanged)
    Q_PROPERTY(QStringList columns MEMBER m_columns WRITE setColumns NOTIFY cardsChanged)
    Q_PROPERTY(QStringList valueColumns READ valueColumns WRITE setValueColumns NOTIFY cardsChanged)
    Q_PROPERTY(QVariantMap context READ context WRITE setContext NOTIFY cardsChanged)
    Q_PROPERTY(bool partyDrill MEMBER m_party WRITE setPartyDrill NOTIFY cardsChanged)
    Q_PROPERTY(bool groupDrill MEMBER m_group WRITE setGroupDrill NOTIFY cardsChanged)
    Q_PROPERTY(bool itemDrill MEMBER m_item WRITE setItemDrill NOTIFY cardsChanged)
    Q_PROPERTY(bool monthDrill MEMBER m_month WRITE setMonthDrill NOTIFY cardsChanged)
    // Empty: no card expands.
    Q_PROPERTY(QString expansionColumn MEMBER m_expansionColumn WRITE setExpansionColumn NOTIFY cardsChanged)
    Q_PROPERTY(QStringList openKeys MEMBER m_openKeys WRITE setOpenKeys NOTIFY cardsChanged)
    Q_PROPERTY(bool plainTable READ plainTable NOTIFY cardsChanged)
    // Each: section, title, headline (a cell map or null), lines [{name, cell}], total, expandable,
    // expanded, key.
    Q_PROPERTY(QVariantList cards READ cards NOTIFY cardsChanged)
    Q_PROPERTY(QString note READ note NOTIFY cardsChanged)

public:
    explicit RavOzeCardsModel(QObject *parent = nullptr);

    QVariant rowsVariant() const { return QVariant::fromValue(m_rows); }
    void setRowsVariant(const QVariant &rows);
    QStringList valueColumns() const { return m_spec.valueColumns; }
    void setValueColumns(const QStringList &columns);
    QVariantMap context() const { return m_ctx.toVariant(); }
    void setContext(const QVariantMap &context);
    void setColumns(const QStringList &columns);
    void setPartyDrill(bool on);
    void setGroupDrill(bool on);
    void setItemDrill(bool on);
    void setMonthDrill(bool on);
    void setExpansionColumn(const QString &column);
    void setOpenKeys(const QStringList &keys);

    bool plainTable() const { return m_view.plainTable; }
    QVariantList cards() const;
    QString note() const { return m_view.note; }
    const RavOzeCardView &view() const { return m_view; }

    // A tap on a card's cell: line -1 is the title, -2 the headline. The answer screen's drills are
    // signalled; a drill-down returns its request, anything else an empty map.
    Q_INVOKABLE QVariantMap tap(int card, int line);

signals:
    void cardsChanged();
    void partyTapped(const QString &party);
    void groupTapped(const QString &group);
    void itemTapped(const QString &item);
    void monthTapped(const QString &month);

private:
    void rebuild();

    RavOzeRowList m_rows;
    QStringList m_columns;
    AskZuvoUiSpec m_spec;
    RavOzeCtx m_ctx;
    bool m_party = false;
    bool m_group = false;
    bool m_item = false;
    bool m_month = false;
    QString m_expansionColumn;
    QStringList m_openKeys;
    RavOzeCardView m_view;
};

} // namespace zuvo
