#pragma once
// The deck screen's shared rules and the swipe deck's state. Every animated change of a deck takes
// its duration from OnbMotion.durationFor, so that with reduced motion every change happens at once.
// The deck shows its pages side by side with a rail of chips above and Back, the position and the
// forward control below; once the visible Sales read has finished it starts every other page's first
// read, so a page built later finds it in the cache.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <qqmlintegration.h>

namespace zuvo {

struct OnbMotion
{
    // Zero when reduced motion is asked for, else the duration (milliseconds).
    static int durationFor(int milliseconds);
    // Qt 6.4 has no portable query of the platform's reduced-motion setting on Linux: the flag is
    // the process's own, off unless set.
    static void setReducedMotion(bool reduced);
    static bool reducedMotion();
};

// One deck page: its title, the component that shows it (given `pageData` when it has such a
// property), and the routine that starts its first read through the preload cache.
struct OnbSwipe
{
    QString title;
    QPointer<QQmlComponent> component;
    QPointer<QObject> pageData;
    std::function<void()> firstRead;
};

class OnbSalesRepository;

// The deck's six pages in their order: Sales over the given repository, Receivables, Payables and
// Burn Report over its database handle, then Outflow and Collections through the wired loaders.
// Each page's description is parented to `owner`; its component is made only with an engine (the
// warm-up needs none: it only starts the reads).
QList<OnbSwipe> onbDeckSwipes(const QString &companyGuid, std::shared_ptr<const OnbSalesRepository> sales,
                              QQmlEngine *engine, QObject *owner);

class OnbSwipeDeckState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the deck screen")
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(QStringList titles READ titles CONSTANT)
    Q_PROPERTY(int current READ current NOTIFY currentChanged)
    Q_PROPERTY(bool warmed READ warmed NOTIFY warmedChanged)
    // Whether the warm-up holds for the visible page's read, found still running.
    Q_PROPERTY(bool awaitingVisibleRead READ awaitingVisibleRead NOTIFY awaitingVisibleReadChanged)

public:
    OnbSwipeDeckState(QList<OnbSwipe> pages, QString companyGuid, QString finishLabel,
                      std::function<void()> finish, QObject *parent = nullptr);

    int count() const { return int(m_pages.size()); }
    QStringList titles() const;
    int current() const { return m_current; }
    bool warmed() const { return m_warmed; }
    bool awaitingVisibleRead() const { return m_awaitingVisibleRead; }

    Q_INVOKABLE QQmlComponent *componentAt(int index) const;
    Q_INVOKABLE QObject *pageDataAt(int index) const;
    // "Insight 2 of 6: Receivables"
    Q_INVOKABLE QString chipLabel(int index) const;
    Q_INVOKABLE QString positionText() const;  // "1 of 6"
    Q_INVOKABLE QString positionLabel() const; // "Insight 1 of 6"
    Q_INVOKABLE QString backLabel() const;
    Q_INVOKABLE bool isLast() const { return m_current == count() - 1; }
    Q_INVOKABLE QString forwardText() const;
    Q_INVOKABLE QString forwardLabel() const;

    // Moves the deck to a page: the pager and the rail follow moveRequested.
    Q_INVOKABLE void go(int index);
    // The page nearest the middle of the pager changed under a swipe.
    Q_INVOKABLE void publish(int index);
    Q_INVOKABLE void back();
    // The last page's forward control calls the finish action; any other moves on.
    Q_INVOKABLE void forward();
    // After the first frame: waits for the visible read, then warms the other pages once.
    Q_INVOKABLE void start();

signals:
    void currentChanged();
    void warmedChanged();
    void awaitingVisibleReadChanged();
    void moveRequested(int index);
    void revealRequested(int index);

private:
    int clamped(int index) const;
    void waitForVisibleRead();
    void startWarmupAfterPaint();

    QList<OnbSwipe> m_pages;
    QString m_companyGuid;
    QString m_finishLabel;
    std::function<void()> m_finish;
    int m_current = 0;
    bool m_started = false;
    int m_polls = 0;
    bool m_warming = false;
    bool m_warmed = false;
    bool m_awaitingVisibleRead = false;
};

} // namespace zuvo
