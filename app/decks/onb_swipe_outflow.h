#pragma once
// The deck's Outflow page rules: the owner's own figures for askable payments (held by the page
// alone, never sent or stored) and every total, share, week span and explanation line the page
// shows of the outflow snapshot with them.

#include "decks/onb_deck_page.h"
#include "decks/onb_outflow.h"
#include "decks/onb_slot_read.h"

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
QString onbRunwayLineBasis(const OnbOutflowItem &item);
// The figure dialog's title.
QString onbRunwayAskTitle(const OnbOutflowItem &item);
// The dialog's text, trimmed, as a figure: none when it does not read as a number or is below 0.
std::optional<double> onbRunwayOwnerFigure(const QString &text);
// A share of 1000 for a bar segment: amount over base, rounded, clamped to 1 … 1000.
int onbRunwayFlex(double amount, double base);

// The snapshot with the owner's figures laid over it: every total that counts a named payment uses
// the owner's figure where there is one.
class OnbOutflowFigures
{
public:
    explicit OnbOutflowFigures(OnbOutflowSnapshot snapshot) : m_s(std::move(snapshot)) {}

    const OnbOutflowSnapshot &snapshot() const { return m_s; }
    // Name, "|" and the date as ISO text: two payments of one name on one date share a figure.
    static QString keyOf(const OnbOutflowItem &item);
    void setOwnerFigure(const OnbOutflowItem &item, double figure) { m_owner.insert(keyOf(item), figure); }
    bool hasOwnerFigure(const OnbOutflowItem &item) const { return m_owner.contains(keyOf(item)); }
    double amt(const OnbOutflowItem &item) const;
    double delta(const QList<OnbOutflowItem> &items) const;

    double heroTotal() const;
    // The category's total with the owner's figures; suppliers include the unnamed money.
    double categoryTotal(OnbOutflowClass cls) const;
    // The base the category shares are taken of: the hero total, 1 when that is 0 or below.
    double categoryBase() const;
    QList<OnbOutflowItem> itemsOf(OnbOutflowClass cls) const; // largest reply amount first
    double weekTotal(int week) const;
    // The first week of the largest total over every week total, not only those shown.
    int biggestWeek() const;
    // The week's supplier money without a named payee, never below 0.
    double weekUnnamed(int week) const;

private:
    OnbOutflowSnapshot m_s;
    QHash<QString, double> m_owner;
};

// The page's description: whose books and how the snapshot is loaded (the outflow host; tests give
// fakes). The read is shared through the preload cache under "runway:" + GUID + ":28".
class OnbOutflowSwipe : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the deck")

public:
    // None when no loader is wired.
    using Load = OnbSlotLoad<OnbOutflowSnapshot>;

    explicit OnbOutflowSwipe(QString companyGuid, QObject *parent = nullptr);
    OnbOutflowSwipe(Load load, QString companyGuid, QObject *parent = nullptr);

    const QString &companyGuid() const { return m_companyGuid; }
    QString cacheKey() const;
    QCoro::Task<std::optional<OnbOutflowSnapshot>> read() const;
    void firstRead() const;

private:
    Load m_load;
    QString m_companyGuid;
};

class OnbOutflowSwipeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnbOutflowSwipe *swipe READ swipe WRITE setSwipe NOTIFY swipeChanged)
    // "loading", "off", "failed", "empty" or "data".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QVariantMap totalCard READ totalCard NOTIFY changed)
    Q_PROPERTY(QVariantMap splitCard READ splitCard NOTIFY changed)
    Q_PROPERTY(QVariantMap weekCard READ weekCard NOTIFY changed)

public:
    explicit OnbOutflowSwipeState(QObject *parent = nullptr);

    OnbOutflowSwipe *swipe() const { return m_deck.swipe(); }
    void setSwipe(OnbOutflowSwipe *swipe) { m_deck.setSwipe(swipe); }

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

    const std::optional<OnbOutflowFigures> &figures() const { return m_deck.reads().shown(); }
    std::optional<OnbOutflowClass> openClass() const { return m_openClass; }
    std::optional<int> openWeek() const { return m_openWeek; }

signals:
    void swipeChanged();
    void changed();

private:
    using Deck = OnbDeckPage<OnbOutflowSwipeState, OnbOutflowSwipe, OnbOutflowFigures>;
    friend Deck;
    QCoro::Task<std::optional<OnbOutflowSnapshot>> read(bool first) const;
    std::optional<OnbOutflowFigures> shape(std::optional<OnbOutflowSnapshot> read);
    void readFailed(ScreenTaskError error);
    int limitFor(const QString &key) const;
    QVariantMap revealRow(const QString &key, int total) const;
    QVariantMap itemRow(const OnbOutflowItem &item) const;
    QVariantMap classDetail(OnbOutflowClass cls) const;
    QVariantList weekGroups(int week) const;
    const OnbOutflowItem *itemFor(const QString &itemKey) const;

    // A reload shows nothing until its read is in; "Use this" edits the figures shown.
    Deck m_deck{*this, OnbWhileReading::nothing};
    bool m_rulesOpen = false;
    std::optional<OnbOutflowClass> m_openClass = OnbOutflowClass::locked;
    std::optional<int> m_openWeek = 0;
    OnbRevealLimits m_limits;
};

} // namespace zuvo
