#pragma once
// The deck's Sales page: which window is read and compared, the snapshot on screen (the latest
// read's, else the last that arrived), and every text and row the page shows of it. The page's
// choices live only while it is shown.

#include "decks/onb_deck_page.h"
#include "decks/onb_sales_repository.h"

#include <QCoroTask>
#include <QDate>
#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

// The page's description: whose books, and how a window is read (the repository's load; tests
// give a fake).
class OnbSalesSwipe : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the deck")

public:
    using Load =
        std::function<QCoro::Task<OnbSalesSnapshot>(QString companyGuid, bool compare, OnbPeriod period)>;

    OnbSalesSwipe(std::shared_ptr<const OnbSalesRepository> repository, QString companyGuid,
                  QObject *parent = nullptr);
    OnbSalesSwipe(Load load, QString companyGuid, QObject *parent = nullptr);

    const QString &companyGuid() const { return m_companyGuid; }
    QCoro::Task<OnbSalesSnapshot> load(bool compare, OnbPeriod period) const;
    // The page's first read, shared through the preload cache under "sales:" + GUID: the default
    // window without comparison.
    QCoro::Task<std::optional<OnbSalesSnapshot>> firstRead() const;

private:
    Load m_load;
    QString m_companyGuid;
};

class OnbSalesSwipeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnbSalesSwipe *swipe READ swipe WRITE setSwipe NOTIFY swipeChanged)
    // "loading", "failed", "data" or "empty".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(int kindIndex READ kindIndex NOTIFY changed)
    Q_PROPERTY(bool compare READ compare NOTIFY changed)
    Q_PROPERTY(QString windowText READ windowText NOTIFY changed)
    Q_PROPERTY(QString refreshNote READ refreshNote NOTIFY changed)
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY changed)
    Q_PROPERTY(QVariantMap chart READ chart NOTIFY changed)
    Q_PROPERTY(QVariantMap partiesCard READ partiesCard NOTIFY changed)
    Q_PROPERTY(QVariantMap itemsCard READ itemsCard NOTIFY changed)
    Q_PROPERTY(int sortIndex READ sortIndex NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(QString primaryKey READ primaryKey NOTIFY changed)

public:
    enum class RankSort
    {
        biggest,
        oldest
    };

    explicit OnbSalesSwipeState(QObject *parent = nullptr);

    OnbSalesSwipe *swipe() const { return m_deck.swipe(); }
    void setSwipe(OnbSalesSwipe *swipe) { m_deck.setSwipe(swipe); }

    QString phase() const;
    int kindIndex() const;
    bool compare() const { return m_compare; }
    QString windowText() const;
    QString refreshNote() const;
    QVariantMap summary() const;
    QVariantMap chart() const;
    QVariantMap partiesCard() const;
    QVariantMap itemsCard() const;
    int sortIndex() const { return m_sort == RankSort::oldest ? 1 : 0; }
    QString emptyText() const;
    QString primaryKey() const;

    // The segmented control: 0 This FY, 1 Last FY, 2 3 months, 3 12 months, 4 Custom.
    Q_INVOKABLE void pickChip(int index);
    Q_INVOKABLE void pickDates();
    Q_INVOKABLE void applyDates(QDate from, QDate to);
    Q_INVOKABLE void toggleCompare();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void select(int index); // -1: none
    Q_INVOKABLE void setSort(int index);
    Q_INVOKABLE void revealMore(const QString &kind);
    Q_INVOKABLE void collapse(const QString &kind);
    Q_INVOKABLE void chartTapped(int index); // the chart's report: an index, or -1 for none

    OnbPeriod period() const;
    const std::optional<OnbSalesSnapshot> &shown() const;
    int shownFor(OnbRankKind kind) const { return m_shown.value(int(kind), 3); }
    std::optional<int> selected() const { return m_selected; }
    QList<OnbRankedRow> sorted(QList<OnbRankedRow> rows) const;
    QDate ceiling() const;
    static QString capitalised(const QString &text);

signals:
    void swipeChanged();
    void changed();
    // Open the date sheet with these bounds; its range comes back through applyDates.
    void dateSheetRequested(QDate firstDate, QDate initialFrom, QDate initialTo, QDate lastDate, QDate today);

private:
    using Deck = OnbDeckPage<OnbSalesSwipeState, OnbSalesSwipe, OnbSalesSnapshot>;
    friend Deck;
    void beforeFirstRead();
    void clearView();
    QCoro::Task<OnbSalesSnapshot> read(bool first) const;
    std::optional<OnbSalesSnapshot> shape(OnbSalesSnapshot snapshot);
    QString bucketWord(const OnbSalesSnapshot &s) const;
    QVariantMap rankedCard(const QString &emptyText, const QString &footnote, const QString &kicker,
                           OnbRankKind kind, const QString &noun, const OnbSalesSnapshot &s) const;
    QList<OnbRankedRow> rowsOf(OnbRankKind kind, const OnbSalesSnapshot &s) const;
    QString concentrationLine(const OnbSalesSnapshot &s) const;
    QString coverageLine(const OnbSalesSnapshot &s) const;
    QString readoutText(const OnbSalesSnapshot &s) const;
    QString paceLine(const OnbSalesSnapshot &s) const;

    OnbPeriodKind m_kind = OnbPeriodKind::thisFy;
    std::optional<OnbPeriod> m_custom;
    bool m_compare = false;
    std::optional<int> m_selected;
    // The reads and the one shown: its generation, and what it gave once done.
    Deck m_deck{*this, OnbWhileReading::lastFigures};
    QString m_booksEnd;
    QHash<int, int> m_shown; // by OnbRankKind
    RankSort m_sort = RankSort::biggest;
};

} // namespace zuvo
