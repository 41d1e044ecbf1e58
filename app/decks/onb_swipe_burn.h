#pragma once
// The deck's Burn Report page: which window is read (last month by default), whether it is compared
// with the window before, the snapshot on screen (the latest read's, else the last that arrived),
// and every text, row and chart input the page shows of it. Nothing of it is stored.

#include "decks/onb_burn_repository.h"
#include "decks/onb_deck_page.h"
#include "decks/onb_period.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <qqmlintegration.h>

namespace zuvo {

enum class OnbBurnPeriodKind
{
    lastMonth,
    last3Months,
    thisFy,
    lastFy,
    custom
};

// The window of `kind` as on `reference`. Books that end before the reference (`latestYmd`) pull
// "Last month" back to them; a custom window is compared with the days just before it.
OnbPeriod onbBurnWindowFor(OnbBurnPeriodKind kind, const QDateTime &reference,
                           const std::optional<OnbPeriod> &custom = std::nullopt,
                           const std::optional<QString> &latestYmd = std::nullopt);

// What one load gave: the snapshot, and the books' last date when the window asked for it.
struct OnbBurnRead
{
    OnbBurnSnapshot snapshot;
    std::optional<QString> latestYmd;
};

// The page's description: whose books, and how they are read (the repository; tests give fakes).
class OnbBurnSwipe : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the deck")

public:
    using Load =
        std::function<QCoro::Task<OnbBurnSnapshot>(QString companyGuid, bool compare, OnbPeriod period)>;
    using Latest = std::function<QCoro::Task<std::optional<QString>>(QString companyGuid)>;

    OnbBurnSwipe(std::shared_ptr<OnbBurnRepository> repository, QString companyGuid,
                 QObject *parent = nullptr);
    OnbBurnSwipe(Load load, Latest latest, QString companyGuid, QObject *parent = nullptr);

    const QString &companyGuid() const { return m_companyGuid; }
    // One load: the window first ("Last month" asks the books' last date), then the snapshot.
    QCoro::Task<OnbBurnRead> read(OnbBurnPeriodKind kind, std::optional<OnbPeriod> custom,
                                  bool compare) const;
    // The first load, shared through the preload cache under "burn:" + GUID: last month, no comparison.
    QCoro::Task<std::optional<OnbBurnRead>> firstRead() const;

private:
    Load m_load;
    Latest m_latest;
    QString m_companyGuid;
};

class OnbBurnSwipeState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zuvo::OnbBurnSwipe *swipe READ swipe WRITE setSwipe NOTIFY swipeChanged)
    // "loading", "failed", "data" or "empty".
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(int kindIndex READ kindIndex NOTIFY changed)
    Q_PROPERTY(bool compare READ compare NOTIFY changed)
    Q_PROPERTY(QString windowText READ windowText NOTIFY changed)
    Q_PROPERTY(QString refreshNote READ refreshNote NOTIFY changed)
    Q_PROPERTY(QString summaryKey READ summaryKey NOTIFY changed)
    Q_PROPERTY(QVariantMap summary READ summary NOTIFY changed)
    Q_PROPERTY(QVariantMap pace READ pace NOTIFY changed)
    Q_PROPERTY(QVariantMap heat READ heat NOTIFY changed)
    Q_PROPERTY(QVariantList where READ where NOTIFY changed)
    Q_PROPERTY(QString whereBasis READ whereBasis NOTIFY changed)
    Q_PROPERTY(QString totalMoney READ totalMoney NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)

public:
    explicit OnbBurnSwipeState(QObject *parent = nullptr);

    OnbBurnSwipe *swipe() const { return m_deck.swipe(); }
    void setSwipe(OnbBurnSwipe *swipe) { m_deck.setSwipe(swipe); }

    QString phase() const;
    int kindIndex() const;
    bool compare() const { return m_compare; }
    QString windowText() const;
    QString refreshNote() const;
    QString summaryKey() const;
    QVariantMap summary() const;
    QVariantMap pace() const;
    QVariantMap heat() const;
    QVariantList where() const;
    QString whereBasis() const;
    QString totalMoney() const;
    QString emptyText() const;

    // The option control: 0 Last month, 1 3 months, 2 This FY, 3 Last FY, 4 Custom.
    Q_INVOKABLE void pickChip(int index);
    Q_INVOKABLE void pickDates();
    Q_INVOKABLE void applyDates(QDate from, QDate to);
    Q_INVOKABLE void toggleCompare();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void toggleUnit(const QString &path);
    Q_INVOKABLE void selectCell(int index);
    Q_INVOKABLE void goTo(const QString &sectionKey);

    const std::optional<OnbBurnSnapshot> &shown() const;
    int generation() const { return m_deck.reads().generation(); }
    QDate ceiling() const;
    bool isOpen(const QString &path) const { return m_expanded.contains(path); }

signals:
    void swipeChanged();
    void changed();
    // Open the date sheet with these bounds; its range comes back through applyDates.
    void dateSheetRequested(QDate firstDate, QDate initialFrom, QDate initialTo, QDate lastDate, QDate today);
    // Scroll to a section's heading of the "where" card ("operating", "finance", …).
    void goToRequested(const QString &sectionKey);

private:
    using Deck = OnbDeckPage<OnbBurnSwipeState, OnbBurnSwipe, OnbBurnSnapshot>;
    friend Deck;
    void clearView();
    QCoro::Task<OnbBurnRead> read(bool first) const;
    std::optional<OnbBurnSnapshot> shape(OnbBurnRead read);
    void unitRows(QVariantList &rows, const OnbBurnUnit &unit, const QString &parentPath, int depth) const;

    OnbBurnPeriodKind m_kind = OnbBurnPeriodKind::lastMonth;
    std::optional<OnbPeriod> m_custom;
    bool m_compare = false;
    Deck m_deck{*this, OnbWhileReading::lastFigures};
    QString m_booksEnd;
    QSet<QString> m_expanded;
    std::optional<int> m_selectedCell;
};

} // namespace zuvo
