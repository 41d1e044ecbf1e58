/*
 * Assembles the deck's pages, keeps track of the current one and starts the other pages' reads in
 * the background. go and publish both change the current page, one on command and one after a
 * swipe, and tell QML through signals. The warm-up is a chain: start waits a frame,
 * waitForVisibleRead finds the Sales read in the preload cache and waits for its end, and
 * startWarmupAfterPaint then starts the rest. Sales must stay the first page, because the warm-up
 * skips index 0 and waits on the "sales:" key.
 */
#include "decks/onb_home_screen.h"

#include "decks/onb_preload.h"
#include "decks/onb_swipe_burn.h"
#include "decks/onb_swipe_collections.h"
#include "decks/onb_swipe_outflow.h"
#include "decks/onb_swipe_outstanding.h"
#include "decks/onb_swipe_sales.h"

#include <QQmlEngine>
#include <QTimer>
#include <algorithm>
#include <atomic>

namespace zuvo {

namespace {
// Process-wide and atomic, so it can be read and set from different threads.
std::atomic<bool> reducedMotionFlag{false};
constexpr int kFrameMs = 16;
constexpr int kMaxPolls = 300; // about five seconds of frames
} // namespace

namespace {

QQmlComponent *pageComponent(QQmlEngine *engine, QObject *owner, const char *type)
{
    if (!engine)
        return nullptr;
    auto *component = new QQmlComponent(engine, owner);
    // The source is a two-line document such as "import Zuvo" and "OnbBurnSwipePage {}". It only
    // defines the component; no page object is created here.
    component->setData(QByteArray("import Zuvo\n") + type + " {}", QUrl());
    return component;
}

// The page's own first read, dropped once started: the page finds it in the preload cache.
template <typename Swipe> std::function<void()> startRead(Swipe *swipe)
{
    // The guarded pointer turns the call into a no-op if the page has been destroyed by then.
    return [page = QPointer<Swipe>(swipe)] {
        if (page)
            page->firstRead();
    };
}

} // namespace

QList<OnbSwipe> onbDeckSwipes(const QString &companyGuid, std::shared_ptr<const OnbSalesRepository> sales,
                              QQmlEngine *engine, QObject *owner)
{
    // Taken before `sales` is moved into the Sales page below, after which the pointer would be
    // empty. `sales` must not be null.
    const std::shared_ptr<const OnbRemoteDb> db = sales->db;
    QList<OnbSwipe> pages;
    auto *salesPage = new OnbSalesSwipe(std::move(sales), companyGuid, owner);
    pages.append({QStringLiteral("Sales"), pageComponent(engine, owner, "OnbSalesSwipePage"), salesPage,
                  startRead(salesPage)});
    for (const auto &[side, title] :
         {std::pair(OnbOsSide::receivable, "Receivables"), std::pair(OnbOsSide::payable, "Payables")}) {
        auto *page =
            new OnbOutstandingSwipe(std::make_shared<OnbOutstandingRepository>(db, side), companyGuid, owner);
        pages.append({QString::fromLatin1(title), pageComponent(engine, owner, "OnbOutstandingSwipePage"),
                      page, startRead(page)});
    }
    auto *burn = new OnbBurnSwipe(std::make_shared<OnbBurnRepository>(db), companyGuid, owner);
    pages.append({QStringLiteral("Burn Report"), pageComponent(engine, owner, "OnbBurnSwipePage"), burn,
                  startRead(burn)});
    auto *runway = new OnbOutflowSwipe(companyGuid, owner);
    pages.append({QStringLiteral("Outflow"), pageComponent(engine, owner, "OnbOutflowSwipePage"), runway,
                  startRead(runway)});
    auto *collections = new OnbCollectionsSwipe(companyGuid, owner);
    pages.append({QStringLiteral("Collections"), pageComponent(engine, owner, "OnbCollectionsSwipePage"),
                  collections, startRead(collections)});
    return pages;
}

int OnbMotion::durationFor(int milliseconds)
{
    // The flag is read at each call, so a change affects the durations asked for afterwards.
    return reducedMotionFlag.load() ? 0 : milliseconds;
}

void OnbMotion::setReducedMotion(bool on)
{
    reducedMotionFlag.store(on);
}

bool OnbMotion::reducedMotion()
{
    return reducedMotionFlag.load();
}

OnbSwipeDeckState::OnbSwipeDeckState(QList<OnbSwipe> pages, QString companyGuid, QString finishLabel,
                                     std::function<void()> finish, QObject *parent)
    : QObject(parent), m_pages(std::move(pages)), m_companyGuid(std::move(companyGuid)),
      m_finishLabel(std::move(finishLabel)), m_finish(std::move(finish))
{
    // The pages' components and data are the screen's: QML never takes them over.
    for (const OnbSwipe &page : m_pages) {
        // componentAt and pageDataAt hand these pointers to QML, whose engine may otherwise claim
        // and collect an object that has no parent.
        if (page.component)
            QQmlEngine::setObjectOwnership(page.component, QQmlEngine::CppOwnership);
        if (page.pageData)
            QQmlEngine::setObjectOwnership(page.pageData, QQmlEngine::CppOwnership);
    }
    // Before any page is built, so another company's reads are gone by the first read.
    OnbPreload::enterCompany(m_companyGuid);
    // The same key that waitForVisibleRead looks up; the two must stay equal.
    OnbPreload::visibleKey = QStringLiteral("sales:") + m_companyGuid;
}

QStringList OnbSwipeDeckState::titles() const
{
    QStringList out;
    for (const OnbSwipe &page : m_pages)
        out << page.title;
    return out;
}

int OnbSwipeDeckState::clamped(int index) const
{
    // The inner max keeps the upper bound from falling to −1 for an empty deck, since std::clamp
    // needs its bounds in order.
    return std::clamp(index, 0, std::max(0, count() - 1));
}

QQmlComponent *OnbSwipeDeckState::componentAt(int index) const
{
    // Null for an index out of range, and also when the component has been deleted, as the list
    // holds guarded pointers.
    return index >= 0 && index < count() ? m_pages[index].component.data() : nullptr;
}

QObject *OnbSwipeDeckState::pageDataAt(int index) const
{
    return index >= 0 && index < count() ? m_pages[index].pageData.data() : nullptr;
}

QString OnbSwipeDeckState::chipLabel(int index) const
{
    // value() gives an empty title for an index out of range. The title is filled in last, so a
    // "%1" inside it is not taken for a placeholder.
    return QStringLiteral("Insight %1 of %2: %3").arg(index + 1).arg(count()).arg(m_pages.value(index).title);
}

QString OnbSwipeDeckState::positionText() const
{
    return QStringLiteral("%1 of %2").arg(m_current + 1).arg(count());
}

QString OnbSwipeDeckState::positionLabel() const
{
    return QStringLiteral("Insight %1 of %2").arg(m_current + 1).arg(count());
}

QString OnbSwipeDeckState::backLabel() const
{
    if (m_current == 0)
        return QString();
    // m_current counts from zero, so it is also the previous page's number counted from one: at
    // index 2 this reads "Back to insight 2 of 6: Receivables".
    return QStringLiteral("Back to insight %1 of %2: %3")
        .arg(m_current)
        .arg(count())
        .arg(m_pages[m_current - 1].title);
}

QString OnbSwipeDeckState::forwardText() const
{
    return isLast() ? m_finishLabel : QStringLiteral("Next · ") + m_pages.value(m_current + 1).title;
}

QString OnbSwipeDeckState::forwardLabel() const
{
    if (isLast())
        return m_finishLabel;
    // The next page's number counted from one is m_current + 2: from index 0 it is insight 2.
    return QStringLiteral("Go to insight %1 of %2: %3")
        .arg(m_current + 2)
        .arg(count())
        .arg(m_pages[m_current + 1].title);
}

void OnbSwipeDeckState::go(int index)
{
    const int i = clamped(index);
    if (i != m_current) {
        m_current = i;
        emit currentChanged();
    }
    // Sent even when the index did not change, so choosing the current page again still brings it
    // into view. m_current is set first, so handlers read the new page.
    emit revealRequested(i);
    emit moveRequested(i);
}

void OnbSwipeDeckState::publish(int index)
{
    const int i = clamped(index);
    if (i == m_current)
        return;
    m_current = i;
    emit currentChanged();
    // No moveRequested here: the pager has already moved under the swipe and must not be sent
    // anywhere.
    emit revealRequested(i);
}

void OnbSwipeDeckState::back()
{
    if (m_current > 0)
        go(m_current - 1);
}

void OnbSwipeDeckState::forward()
{
    if (isLast()) {
        if (m_finish)
            m_finish();
        return;
    }
    go(m_current + 1);
}

void OnbSwipeDeckState::start()
{
    if (m_started)
        return;
    m_started = true;
    QTimer::singleShot(kFrameMs, this, &OnbSwipeDeckState::waitForVisibleRead);
}

void OnbSwipeDeckState::waitForVisibleRead()
{
    // There is no entry until the read has been requested, so its absence is polled once a frame,
    // up to kMaxPolls times.
    const auto entry = OnbPreload::futureFor(QStringLiteral("sales:") + m_companyGuid);
    if (!entry) {
        // A read that failed before it was first seen is gone from the cache: after a while the
        // deck warms anyway, as after any failed visible read.
        if (++m_polls < kMaxPolls)
            QTimer::singleShot(kFrameMs, this, &OnbSwipeDeckState::waitForVisibleRead);
        else
            startWarmupAfterPaint();
        return;
    }
    // Checked before connecting: a read that is already done would not signal again, and the
    // warm-up would never start.
    if (entry->done) {
        startWarmupAfterPaint();
        return;
    }
    // Finished, well or not: the warm-up starts either way.
    connect(entry.get(), &OnbPreloadEntry::finished, this, &OnbSwipeDeckState::startWarmupAfterPaint,
            Qt::SingleShotConnection);
    m_awaitingVisibleRead = true;
    emit awaitingVisibleReadChanged();
}

void OnbSwipeDeckState::startWarmupAfterPaint()
{
    QTimer::singleShot(kFrameMs, this, [this] {
        // Tested inside the callback, not when it is scheduled, so that of several pending
        // callbacks only the first starts the reads.
        if (m_warming || m_warmed)
            return;
        m_warming = true;
        // Each page's own first read, the same key it would ask for when built; the visible one is
        // done already.
        for (qsizetype i = 1; i < m_pages.size(); ++i)
            if (m_pages[i].firstRead)
                m_pages[i].firstRead();
        m_warming = false;
        // Warmed means that the reads were started, not that their results have arrived.
        m_warmed = true;
        emit warmedChanged();
        if (m_awaitingVisibleRead) {
            m_awaitingVisibleRead = false;
            emit awaitingVisibleReadChanged();
        }
    });
}

} // namespace zuvo
