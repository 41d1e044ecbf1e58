#pragma once
// The answer table's taps (table.taps): which of the answer screen's drills the caller handles,
// and a tapped cell, which signals the drill or hands back the drill-down request. The drills
// decide how the table's cells look, so they live in RavOzeTableModel and rebuild it.

#include <QObject>
#include <QVariantMap>
#include <qqmlintegration.h>

namespace zuvo {

class RavOzeTableModel;

class RavOzeTableTaps : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The answer table owns its taps.")
    Q_PROPERTY(bool partyDrill READ partyDrill WRITE setPartyDrill NOTIFY changed)
    Q_PROPERTY(bool groupDrill READ groupDrill WRITE setGroupDrill NOTIFY changed)
    Q_PROPERTY(bool itemDrill READ itemDrill WRITE setItemDrill NOTIFY changed)
    Q_PROPERTY(bool monthDrill READ monthDrill WRITE setMonthDrill NOTIFY changed)

public:
    explicit RavOzeTableTaps(RavOzeTableModel &table);

    bool partyDrill() const;
    void setPartyDrill(bool on);
    bool groupDrill() const;
    void setGroupDrill(bool on);
    bool itemDrill() const;
    void setItemDrill(bool on);
    bool monthDrill() const;
    void setMonthDrill(bool on);

    // A tap on a body cell: the answer screen's drills are signalled here; a drill-down tap returns
    // its request (RavOzeRenderer::drillRequest), every other tap an empty map.
    Q_INVOKABLE QVariantMap tap(int bodyRow, int column);

signals:
    void changed();
    void partyTapped(const QString &party);
    void groupTapped(const QString &group);
    void itemTapped(const QString &item);
    void monthTapped(const QString &month);

private:
    RavOzeTableModel &m_table;
};

} // namespace zuvo
