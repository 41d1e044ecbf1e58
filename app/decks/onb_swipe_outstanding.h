#pragma once
// The deck's Receivables and Payables pages: a quick read of the party balances, then the full read
// that may add Tally's own bill-wise view, and every text and row the page shows of them. The
// page's choices live only while it is shown.

#include "decks/onb_deck_page.h"
#include "decks/onb_outstanding_repository.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

// The page's description: whose books, which side, and how they are read (the repository's load;
// tests give a fake).
class OnbOutstandingSwipe : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the deck")

public:
    using Load = std::function<QCoro::Task<OnbOutstandingSnapshot>(QDateTime reference, QString companyGuid,
                                                                   bool full)>;

    OnbOutstandingSwipe(std::shared_ptr<const OnbOutstandingRepository> repository, QString companyGuid,
                        QObject *parent = nullptr);
    OnbOutstandingSwipe(Load load, QString companyGuid, OnbOsSide side, QObject *parent = nullptr);

    const QString &companyGuid() const { return m_companyGuid; }
    OnbOsSide side() const { return m_side; }
    // Both reads go through the preload cache, under "os:" and "os:full:" keys of GUID and side.
    QCoro::Task<std::optional<OnbOutstandingSnapshot>> read(bool full) const;
    // The warm-up's routine: the quick read and, once it succeeds, the full read.
    void firstRead() const;

private:
    Load m_load;
    QString m_companyGuid;
    OnbOsSide m_side;
};

class OnbOutstandingSwipeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnbOutstandingSwipe *swipe READ swipe WRITE setSwipe NOTIFY swipeChanged)
    // "loading", "failed", "empty" or "data".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(bool payable READ payable NOTIFY swipeChanged)
    Q_PROPERTY(QString kicker READ kicker NOTIFY swipeChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QVariantMap totalCard READ totalCard NOTIFY changed)
    Q_PROPERTY(QVariantMap partiesCard READ partiesCard NOTIFY changed)
    Q_PROPERTY(QVariantMap ageingCard READ ageingCard NOTIFY changed)

public:
    enum class PartySort
    {
        biggest,
        oldest
    };

    explicit OnbOutstandingSwipeState(QObject *parent = nullptr);

    OnbOutstandingSwipe *swipe() const { return m_deck.swipe(); }
    void setSwipe(OnbOutstandingSwipe *swipe) { m_deck.setSwipe(swipe); }

    QString phase() const;
    bool payable() const;
    QString kicker() const;
    QString emptyText() const;
    QVariantMap totalCard() const;
    QVariantMap partiesCard() const;
    QVariantMap ageingCard() const;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void setSort(int index); // 0 Biggest, 1 Oldest
    Q_INVOKABLE void toggleParty(const QString &name);
    Q_INVOKABLE void revealParties();
    Q_INVOKABLE void showParties(int count); // the row-count menu: a number, or -1 for all
    Q_INVOKABLE void collapseParties();
    Q_INVOKABLE void pickView(int index);
    Q_INVOKABLE void pickClock(int index);
    Q_INVOKABLE void tapBracket(int position);
    Q_INVOKABLE void revealBracket();
    Q_INVOKABLE void collapseBracket();
    // The open-bill breakdown of a party: "Load more" and the row-count menu (-1 for all).
    Q_INVOKABLE void loadMoreBills(const QString &name);
    Q_INVOKABLE void showBills(const QString &name, int count);

    const std::optional<OnbOutstandingSnapshot> &shown() const;
    QList<OnbOsParty> sortedParties() const;
    OnbOsView viewFor() const;
    OnbAgeClock clockFor() const;
    std::optional<int> selectedBracket() const { return m_selected; }
    static int nextReveal(int shown, int total);

signals:
    void swipeChanged();
    void changed();

private:
    using Deck = OnbDeckPage<OnbOutstandingSwipeState, OnbOutstandingSwipe, OnbOutstandingSnapshot>;
    friend Deck;
    // The quick read counts for the page; the full read, started once it is in, only adds to it.
    void clearView();
    QCoro::Task<OnbOutstandingSnapshot> read(bool first) const;
    std::optional<OnbOutstandingSnapshot> shape(OnbOutstandingSnapshot quick);
    void tookRead();
    void fullArrived(OnbOutstandingSnapshot snapshot);
    QString who() const;
    QString whoOne() const;
    QList<OnbOsView> viewsFor() const;
    bool canOpen(const OnbOsParty &party) const;
    QVariantMap rankRow(int position, const OnbOsParty &party, double largest, bool withBills) const;
    QVariantMap breakdown(const OnbOsParty &party) const;
    QString concentrationLine(const QList<OnbOsParty> &sorted) const;
    QVariantMap bracketDrill(const QList<OnbAgeBucket> &buckets) const;
    QString ageingBasis() const;
    QString viewGapLine() const;
    QString termsCaveat() const;

    // A reload shows nothing until its quick read is in.
    Deck m_deck{*this, OnbWhileReading::nothing};
    std::optional<OnbOutstandingSnapshot> m_full;
    int m_partiesShown = 3;
    std::optional<OnbAgeClock> m_clock;
    OnbOsView m_view = OnbOsView::afterPayments;
    std::optional<int> m_selected;
    int m_bracketRows = 3;
    PartySort m_sort = PartySort::biggest;
    QSet<QString> m_opened;
    // The bills each open breakdown lists, by party name, and the bill count it was set for.
    QHash<QString, std::pair<int, int>> m_billsShown;
};

} // namespace zuvo
