#pragma once
// The deck's Outflow page rules: the owner's own figures for askable payments (held by the page
// alone, never sent or stored) and every total, share, week span and explanation line the page
// shows of the outflow snapshot with them.

#include "onboarding/onb_deck_page.h"
#include "onboarding/onb_runway.h"
#include "onboarding/onb_slot_read.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

// "3–9 Mar" within one month, else "29 Mar–4 Apr"; only the months are compared.
QString onbRunwaySpan(const QDateTime &start, const QDateTime &end);
// "usual amount" for the backend's "median of recent months", else the basis as it is.
QString onbRunwayOwnerBasis(const QString &basis);
// The line under a payment's name: when it is expected and why then.
QString onbRunwayLineBasis(const OnbRunwayItem &item);
// The figure dialog's title.
QString onbRunwayAskTitle(const OnbRunwayItem &item);
// The dialog's text, trimmed, as a figure: none when it does not read as a number or is below 0.
std::optional<double> onbRunwayOwnerFigure(const QString &text);
// A share of 1000 for a bar segment: amount over base, rounded, clamped to 1 … 1000.
int onbRunwayFlex(double amount, double base);

// The snapshot with the owner's figures laid over it: every total that counts a named payment uses
// the owner's figure where there is one.
class OnbRunwayFigures
{
public:
    explicit OnbRunwayFigures(OnbRunwaySnapshot snapshot) : m_s(std::move(snapshot)) {}

    const OnbRunwaySnapshot &snapshot() const { return m_s; }
    // Name, "|" and the date as ISO text: two payments of one name on one date share a figure.
    static QString keyOf(const OnbRunwayItem &item);
    void setOwnerFigure(const OnbRunwayItem &item, double figure) { m_owner.insert(keyOf(item), figure); }
    bool hasOwnerFigure(const OnbRunwayItem &item) const { return m_owner.contains(keyOf(item)); }
    double amt(const OnbRunwayItem &item) const;
    double delta(const QList<OnbRunwayItem> &items) const;

    double heroTotal() const;
    // The category's total with the owner's figures; suppliers include the unnamed money.
    double categoryTotal(OnbRunwayClass cls) const;
    // The base the category shares are taken of: the hero total, 1 when that is 0 or below.
    double categoryBase() const;
    QList<OnbRunwayItem> itemsOf(OnbRunwayClass cls) const; // largest reply amount first
    double weekTotal(int week) const;
    // The first week of the largest total over every week total, not only those shown.
    int biggestWeek() const;
    // The week's supplier money without a named payee, never below 0.
    double weekUnnamed(int week) const;

private:
    OnbRunwaySnapshot m_s;
    QHash<QString, double> m_owner;
};

// The page's description: whose books and how the snapshot is loaded (the outflow host; tests give
// fakes). The read is shared through the preload cache under "runway:" + GUID + ":28".
class OnbRunwaySwipe : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the deck")

public:
    // None when no loader is wired.
    using Load = OnbSlotLoad<OnbRunwaySnapshot>;

    explicit OnbRunwaySwipe(QString companyGuid, QObject *parent = nullptr);
    OnbRunwaySwipe(Load load, QString companyGuid, QObject *parent = nullptr);

    const QString &companyGuid() const { return m_companyGuid; }
    QString cacheKey() const;
    QCoro::Task<std::optional<OnbRunwaySnapshot>> read() const;
    void firstRead() const;

private:
    Load m_load;
    QString m_companyGuid;
};

class OnbRunwaySwipeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnbRunwaySwipe *swipe READ swipe WRITE setSwipe NOTIFY swipeChanged)
    // "loading", "off", "failed", "empty" or "data".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QVariantMap totalCard READ totalCard NOTIFY changed)
    Q_PROPERTY(QVariantMap splitCard READ splitCard NOTIFY changed)
    Q_PROPERTY(QVariantMap weekCard READ weekCard NOTIFY changed)

public:
    explicit OnbRunwaySwipeState(QObject *parent = nullptr);

    OnbRunwaySwipe *swipe() const { return m_deck.swipe(); }
    void setSwipe(OnbRunwaySwipe *swipe) { m_deck.setSwipe(swipe); }

    QString phase() const;
    QString emptyText() const;
    QVariantMap totalCard() const;
    QVariantMap splitCard() const;
    QVariantMap weekCard() const;

    Q_INVOKABLE void retry();
    Q_INVOKABLE void toggleRules();
    Q_INVOKABLE void toggleClass(int rank);
    Q_INVOKABLE void toggleWeek(int week);
    Q_INVOKABLE void loadMore(const QString &key, int total);
    Q_INVOKABLE void showLess(const QString &key);
    // The figure dialog for a payment: its title, prefilled text and hint.
    Q_INVOKABLE QVariantMap askFor(const QString &itemKey) const;
    // "Use this": a figure that reads as a number, 0 or above, replaces the payment's amount.
    Q_INVOKABLE void useFigure(const QString &itemKey, const QString &text);

    const std::optional<OnbRunwayFigures> &figures() const { return m_deck.reads().shown(); }
    std::optional<OnbRunwayClass> openClass() const { return m_openClass; }
    std::optional<int> openWeek() const { return m_openWeek; }

signals:
    void swipeChanged();
    void changed();

private:
    using Deck = OnbDeckPage<OnbRunwaySwipeState, OnbRunwaySwipe, OnbRunwayFigures>;
    friend Deck;
    QCoro::Task<std::optional<OnbRunwaySnapshot>> read(bool first) const;
    std::optional<OnbRunwayFigures> shape(std::optional<OnbRunwaySnapshot> read);
    void readFailed(ScreenTaskError error);
    int limitFor(const QString &key) const;
    QVariantMap revealRow(const QString &key, int total) const;
    QVariantMap itemRow(const OnbRunwayItem &item) const;
    QVariantMap classDetail(OnbRunwayClass cls) const;
    QVariantList weekGroups(int week) const;
    const OnbRunwayItem *itemFor(const QString &itemKey) const;

    // A reload shows nothing until its read is in; "Use this" edits the figures shown.
    Deck m_deck{*this, OnbWhileReading::nothing};
    bool m_rulesOpen = false;
    std::optional<OnbRunwayClass> m_openClass = OnbRunwayClass::locked;
    std::optional<int> m_openWeek = 0;
    OnbRevealLimits m_limits;
};

} // namespace zuvo
