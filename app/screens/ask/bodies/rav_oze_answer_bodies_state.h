#pragma once
// The answer's body as the page draws it (state.bodies): the bespoke body or a body rule's, chosen
// once per change of the screen or of the width the body gets; none leaves the rows to the generic
// renderer.

#include "screens/ask/bodies/rav_oze_custom_bodies.h"

#include <QObject>
#include <qqmlintegration.h>

namespace zuvo {

struct RavOzeAnswerCore;

class RavOzeAnswerBodiesState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The answer screen owns its bodies.")
    Q_PROPERTY(QString qml READ qml NOTIFY changed) // "" for the generic renderer
    Q_PROPERTY(QVariantMap model READ model NOTIFY changed)
    Q_PROPERTY(bool custom READ custom NOTIFY changed) // the bespoke body gave it
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    // Under the party list in density mode: {text, button}; empty otherwise.
    Q_PROPERTY(QVariantMap footer READ footer NOTIFY changed)
    // Above the party list in density mode: the dues by age (`_ageBandStrip`); empty otherwise.
    Q_PROPERTY(QVariantMap strip READ strip NOTIFY changed)
    // Above the headline of a forecast: its two tiles; empty otherwise.
    Q_PROPERTY(QVariantMap forecast READ forecast NOTIFY changed)

public:
    explicit RavOzeAnswerBodiesState(RavOzeAnswerCore &core);

    QString qml() const { return m_choice.body ? m_choice.body->qml : QString(); }
    QVariantMap model() const { return m_choice.body ? m_choice.body->model : QVariantMap(); }
    bool custom() const { return m_choice.custom; }
    const RavOzeCustomBodies::Choice &choice() const { return m_choice; }
    double width() const { return m_width; }
    void setWidth(double width);

    // The inputs of the screen's answered result; none while it has no answer.
    std::optional<RavOzeBodyInputs> inputs() const;
    void refresh();
    QVariantMap footer() const { return m_footer; }
    QVariantMap strip() const { return m_strip; }
    QVariantMap forecast() const { return m_forecast; }
    // The footer's button: ten more parties in the list, the matrix and the footer.
    Q_INVOKABLE void loadMoreParties();
    // The aged-bill accordion's taps: a band card opens or closes, every listed band opens or only
    // the oldest stays open, a band shows all its bills, a bill opens its voucher.
    Q_INVOKABLE void toggleBand(int band);
    Q_INVOKABLE void toggleAllBands(const QVariantList &listed, bool allOpen);
    Q_INVOKABLE void showAllBills(int band);
    Q_INVOKABLE void openVoucher(const QString &guid);

    // The bodies' follow-up questions, each on a new screen.
    Q_INVOKABLE void openTradeSide(bool receivables);
    Q_INVOKABLE void openBand(int band);
    Q_INVOKABLE void openPartyPendingBills(const QString &party);
    Q_INVOKABLE void tapParty(const QString &party); // the screen's party tap action

    // The lists' "more": above-threshold parties, the oldest bills, heat rows, a day band's parties,
    // every concentration row.
    Q_INVOKABLE void loadMoreAboveX();
    Q_INVOKABLE void showMoreOldest();
    Q_INVOKABLE void showMoreHeat();
    Q_INVOKABLE void showAllPartiesInBand(int band);
    Q_INVOKABLE void showAllPareto();
    // A cash-flow table's row (by its index among the table's rows): a follow-up or a ledger.
    Q_INVOKABLE void cashFlowTap(int table, int row);
    // The strip's money in or out ("strip"), or the transfers note ("transfers").
    Q_INVOKABLE void cashFlowFollowUp(const QString &which);
    Q_INVOKABLE void openLedger(const QString &name);
    Q_INVOKABLE void openWorksheet(const QString &party);
    // A list's "Show all" button: "on_account", "register", "inactive" or "profile".
    Q_INVOKABLE void showAll(const QString &list);
    // A worksheet disclosure's header: "unset" or "bills".
    Q_INVOKABLE void toggleDisclosure(const QString &key);
    // The profile's segment: "item" or "bill", asked again.
    Q_INVOKABLE void pickProfileView(const QString &view);

signals:
    void changed();
    void widthChanged();

private:
    RavOzeAnswerCore &m_c;
    RavOzeCustomBodies::Choice m_choice;
    QVariantMap m_footer;
    QVariantMap m_strip;
    QVariantMap m_forecast;
    int m_nextCap = 0;
    double m_width = std::numeric_limits<double>::infinity();
};

} // namespace zuvo
