#pragma once
// The deck's Collections page: what customers should pay over the next four weeks if each pays the
// way he usually does, whom to chase, and the chase order. Every figure is worked out afresh from the
// snapshot on each draw; what is open lives only while the page is shown.

#include "decks/onb_collections.h"
#include "decks/onb_deck_page.h"
#include "decks/onb_slot_read.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <exception>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

// asOf plus `days` whole 24-hour days.
QDateTime onbChaseWindowEnd(const OnbCollectionsSnapshot &s);
// Late plus very late, leftovers left out.
double onbChaseLateOf(const OnbChaseParty &party);
// The longest wait among the late and very late bills; 0 with none.
qint64 onbChaseOldestLateOf(const OnbChaseParty &party);
// Unbilled, leftovers, late and very late bills, and the due-now bills expected by the window end.
double onbChaseShownTotal(const OnbCollectionsSnapshot &s, const OnbChaseParty &party);
// The due-now bills (no leftovers) expected after asOf and by the window end, earliest first.
QList<OnbChaseBill> onbChaseNearingBills(const OnbCollectionsSnapshot &s, const OnbChaseParty &party);

struct OnbNearingBucket
{
    double amount = 0;
    QDateTime nearest;
    OnbChaseParty p;
};

struct OnbChaseBuckets
{
    QList<OnbChaseParty> late;       // largest late amount first
    QList<OnbNearingBucket> nearing; // earliest expected first
};
OnbChaseBuckets onbChaseBuckets(const OnbCollectionsSnapshot &s);

// The row under a list that shows more of it or goes back to five.
struct OnbReveal
{
    bool drawn = false;
    QString loadText; // "Load 10 more"; empty when everything is shown
    bool showLess = false;
};
OnbReveal onbReveal(int shown, int total);

// The late split bar's two weights out of 1000; 0 for a segment that is not drawn.
struct OnbLateSplit
{
    int late = 0;
    int onTime = 0;
};
OnbLateSplit onbLateSplit(double late, double shownTotal);

QString onbChaseDay(const QDateTime &date);      // "5 Mar"
QString onbChaseFullDate(const QDateTime &date); // "31-Mar-2025"
QString onbChaseRef(const OnbChaseBill &bill);   // "Bill Ref NA" for an empty reference
// "billed 5 Mar · due 4 Apr · waited 12 d"; in a nearing row "around 9 Apr · billed 5 Mar".
QString onbChaseBillDetail(const OnbChaseBill &bill, bool nearing = false);
// A cover figure: compact above 0.005, else "—".
QString onbChaseHeroAmount(double amount);
// "ApiException" code, "unreadable" for a reply that could not be read, else "failed".
QString onbLoadErrorCode(std::exception_ptr error);

// The page's description: whose books and how the snapshot is loaded (the collections slot; tests
// give fakes). The read is shared through the preload cache under "collect:" + GUID + ":28".
class OnbCollectionsSwipe : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the deck")

public:
    // None when no loader is wired.
    using Load = OnbSlotLoad<OnbCollectionsSnapshot>;

    explicit OnbCollectionsSwipe(QString companyGuid, QObject *parent = nullptr);
    OnbCollectionsSwipe(Load load, QString companyGuid, QObject *parent = nullptr);

    const QString &companyGuid() const { return m_companyGuid; }
    QString cacheKey() const;
    QCoro::Task<std::optional<OnbCollectionsSnapshot>> read() const;
    // The warm-up's routine: the read, its failure left for the page to show.
    void firstRead() const;

private:
    Load m_load;
    QString m_companyGuid;
};

class OnbCollectionsSwipeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnbCollectionsSwipe *swipe READ swipe WRITE setSwipe NOTIFY swipeChanged)
    // "loading", "off" (nothing to show), "failed" or "data".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QVariantMap cover READ cover NOTIFY changed)
    Q_PROPERTY(QVariantMap partyCard READ partyCard NOTIFY changed)
    // Empty when there is no chase-order card.
    Q_PROPERTY(QVariantMap chaseCard READ chaseCard NOTIFY changed)

public:
    explicit OnbCollectionsSwipeState(QObject *parent = nullptr);

    OnbCollectionsSwipe *swipe() const { return m_deck.swipe(); }
    void setSwipe(OnbCollectionsSwipe *swipe) { m_deck.setSwipe(swipe); }

    QString phase() const;
    QVariantMap cover() const;
    QVariantMap partyCard() const;
    QVariantMap chaseCard() const;

    // Forgets the cached read and loads again.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void toggleParty(const QString &name);
    Q_INVOKABLE void toggleJunk(const QString &name);
    Q_INVOKABLE void toggleGroup(const QString &key);
    Q_INVOKABLE void toggleChaseRow(const QString &key);
    Q_INVOKABLE void loadMore(const QString &key, int total);
    Q_INVOKABLE void showLess(const QString &key);

    int limitFor(const QString &key) const;
    const std::optional<OnbCollectionsSnapshot> &shown() const { return m_deck.reads().shown(); }
    const std::optional<QString> &openChaseRow() const { return m_openChaseRow; }
    const std::optional<QString> &openGroup() const { return m_openGroup; }

signals:
    void swipeChanged();
    void changed();

private:
    using Deck = OnbDeckPage<OnbCollectionsSwipeState, OnbCollectionsSwipe, OnbCollectionsSnapshot>;
    friend Deck;
    QCoro::Task<std::optional<OnbCollectionsSnapshot>> read(bool first) const;
    std::optional<OnbCollectionsSnapshot> shape(std::optional<OnbCollectionsSnapshot> read);
    void readFailed(ScreenTaskError error);
    QVariantMap revealRow(const QString &key, int total) const;
    QVariantList billRows(const QString &key, const QList<OnbChaseBill> &bills, bool nearing,
                          bool withDue) const;
    QVariantMap partyRow(const OnbCollectionsSnapshot &s, const OnbChaseParty &party, double scale) const;
    QVariantList detailSections(const OnbCollectionsSnapshot &s, const OnbChaseParty &party,
                                double shownTotal) const;
    QVariantMap chaseGroup(const QString &key, const QString &label, const QString &tone,
                           const QString &emptyText, double total, const QVariantList &rows) const;
    QVariantMap chaseRow(const QString &group, const OnbChaseParty &party, double amount,
                         const QList<OnbChaseBill> &bills, const QString &note, bool nearing) const;

    // A reload shows nothing until its read is in.
    Deck m_deck{*this, OnbWhileReading::nothing};
    std::optional<QString> m_openParty;
    std::optional<QString> m_openJunk;
    std::optional<QString> m_openGroup;
    std::optional<QString> m_openChaseRow;
    OnbRevealLimits m_limits;
};

} // namespace zuvo
