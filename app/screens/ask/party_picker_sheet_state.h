#pragma once
// The party sheet of the ageing card: the card's debtors or creditors filtered on the device as the
// user types, with an "All parties" row above them. It never fetches.

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zuvo {

class PartyPickerSheetState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Rows of pickerRow(), in the card's order.
    Q_PROPERTY(QVariantList parties READ parties WRITE setParties NOTIFY inputsChanged)
    // The chosen party's name; empty for all parties.
    Q_PROPERTY(QString selectedParty READ selectedParty WRITE setSelectedParty NOTIFY inputsChanged)
    Q_PROPERTY(QString noun READ noun WRITE setNoun NOTIFY inputsChanged) // "debtor" or "creditor"
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(QString title READ title NOTIFY inputsChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY inputsChanged)
    Q_PROPERTY(bool allPartiesChecked READ allPartiesChecked NOTIFY inputsChanged)
    // The rows on show, each a party row with `checked`.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY rowsChanged)

public:
    explicit PartyPickerSheetState(QObject *parent = nullptr);

    QVariantList parties() const { return m_parties; }
    void setParties(const QVariantList &parties);
    QString selectedParty() const { return m_selected; }
    void setSelectedParty(const QString &name);
    QString noun() const { return m_noun; }
    void setNoun(const QString &noun);
    QString search() const { return m_search; }
    void setSearch(const QString &search);

    QString title() const { return QStringLiteral("Pick a ") + m_noun; }
    QString totalText() const { return QString::number(m_parties.size()) + QStringLiteral(" total"); }
    bool allPartiesChecked() const { return m_selected.isEmpty(); }
    QVariantList rows() const;
    // Empty while rows show.
    QString emptyText() const;
    QVariantList _filtered() const;

signals:
    void inputsChanged();
    void searchChanged();
    void rowsChanged();

private:
    QVariantList m_parties;
    QString m_selected;
    QString m_noun = QStringLiteral("debtor");
    QString m_search;
};

} // namespace zuvo
