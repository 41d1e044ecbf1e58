/*
 * Drives the outstanding card: it reads a snapshot for one company and side, keeps a phase, and
 * derives the shown texts and ageing bars from the two. Each load takes a new request number, and
 * an answer is used only while its number is still the latest. The side changes through swap,
 * which also stores it, or through restoreSide, which only reads it; both then load again. The
 * getters compute on demand, so a change of state has to be followed by the changed signal for QML
 * to read them again.
 */
#include "decks/home_outstanding_card_state.h"

#include "decks/onb_fmt.h"
#include "decks/onb_outstanding_widgets.h"
#include "services/session/secure_storage.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QPointer>
#include <cmath>

namespace zuvo {

// Runs once QML has set the initial properties, so companyGuid is in place for both calls. The
// first load does not wait for the stored side; if that differs, a second load replaces it.
void HomeOutstandingCardState::componentComplete()
{
    load();
    restoreSide();
}

void HomeOutstandingCardState::load()
{
    const quint64 request = ++m_request;
    m_phase = QStringLiteral("loading");
    m_snapshot.reset();
    emit changed();
    // A side switch while a read runs leaves that read to finish; only the current side's counts.
    [](QPointer<HomeOutstandingCardState> self, QString guid, QString side,
       quint64 request) -> QCoro::Task<> {
        std::optional<HomeOutstandingSnapshot> snapshot;
        QString failure;
        try {
            snapshot = co_await HomeUspPorts::instance().outstanding(guid, side, Clock::instance().now());
        } catch (const std::exception &e) {
            failure = log::redactedWhat(e);
        }
        // The card may have been destroyed during the wait, so self is tested before use. If load
        // 1 reads receivable and a swap starts load 2, answer 1 finds m_request at 2 and is
        // dropped, whichever arrives first.
        if (!self || self->m_request != request)
            co_return;
        if (!failure.isEmpty()) {
            log::line(QStringLiteral("HomeOutstandingCard: ") + failure);
            self->m_phase = QStringLiteral("failed");
        } else if (!snapshot || snapshot->isEmpty()) {
            self->m_phase = QStringLiteral("empty");
        } else {
            self->m_snapshot = snapshot;
            self->m_phase = QStringLiteral("answer");
        }
        emit self->changed();
    }(this, m_companyGuid, side(), request);
}

QCoro::Task<> HomeOutstandingCardState::restoreSide()
{
    // After the co_await `this` may be gone, so members are reached through the guarded pointer
    // from there on.
    QPointer<HomeOutstandingCardState> self(this);
    std::optional<QString> stored;
    try {
        stored = co_await SecureStorage::getHomeOutstandingSide(m_companyGuid);
    } catch (const std::exception &e) {
        log::line(QStringLiteral("HomeOutstandingCard: stored side unreadable: ") + log::redactedWhat(e));
        co_return; // the card stays on its side
    }
    if (!self || !stored)
        co_return;
    // A stored word other than "payable" counts as receivable.
    const bool payable = *stored == QLatin1String("payable");
    if (payable != self->m_payable) {
        self->setSide(payable);
        self->load();
    }
}

void HomeOutstandingCardState::setSide(bool payable)
{
    m_payable = payable;
    emit changed();
}

void HomeOutstandingCardState::swap(const QString &side)
{
    const bool payable = side == QLatin1String("payable");
    // Choosing the side already shown costs neither a read nor a write.
    if (payable == m_payable)
        return;
    setSide(payable);
    load();
    // Stored without waiting; a failed write leaves the card on the side shown.
    [](QString guid, QString chosen) -> QCoro::Task<> {
        // Works on its own copies and does not touch the card, so the write can finish after the
        // card is gone.
        try {
            co_await SecureStorage::saveHomeOutstandingSide(guid, chosen);
        } catch (const std::exception &e) {
            log::line(QStringLiteral("HomeOutstandingCard: side not stored: ") + log::redactedWhat(e));
        }
    }(m_companyGuid, this->side());
}

void HomeOutstandingCardState::retry()
{
    // Forgotten before the load, under the key of the company and the side now shown.
    HomeUspPorts::instance().forget(home_usp::osKey(m_companyGuid, side()));
    load();
}

QString HomeOutstandingCardState::message() const
{
    if (m_phase == QLatin1String("failed"))
        return QStringLiteral("Couldn't read what is outstanding.");
    if (m_phase == QLatin1String("empty"))
        return m_payable ? QStringLiteral("Nothing outstanding to suppliers on these books.")
                         : QStringLiteral("Nothing outstanding from customers on these books.");
    return {};
}

QString HomeOutstandingCardState::hero() const
{
    return m_snapshot ? OnbFmt::compact(m_snapshot->total) : QString();
}

QString HomeOutstandingCardState::countLine() const
{
    if (!m_snapshot)
        return {};
    const qsizetype n = m_snapshot->parties.size();
    // Only a count of exactly 1 drops the plural s; 0 keeps it.
    return OnbFmt::count(n) + QLatin1Char(' ') +
           (m_payable ? QStringLiteral("supplier") : QStringLiteral("customer")) +
           (n == 1 ? QString() : QStringLiteral("s")) + QStringLiteral("  ·  as on ") +
           OnbFmt::date(m_snapshot->asOn) +
           (m_snapshot->booksEnd ? QStringLiteral(" (books end)") : QString());
}

QString HomeOutstandingCardState::biggestName() const
{
    if (!m_snapshot || m_snapshot->parties.isEmpty())
        return {};
    // Takes the first party as the biggest; nothing is sorted here, so the snapshot must list the
    // largest first.
    return QStringLiteral("Biggest · ") + m_snapshot->parties.first().name;
}

QString HomeOutstandingCardState::biggestDetail() const
{
    if (!m_snapshot || m_snapshot->parties.isEmpty())
        return {};
    const HomeOsParty &p = m_snapshot->parties.first();
    const QString amount = OnbFmt::compact(p.amount);
    // A negative age means none is shown, leaving the amount alone; 0 still prints as a number of
    // days.
    return p.ageDays < 0 ? amount : OnbFmt::count(p.ageDays) + QStringLiteral("d  ·  ") + amount;
}

QList<OnbAgeBucket> HomeOutstandingCardState::buckets() const
{
    QList<OnbAgeBucket> out;
    if (m_snapshot)
        for (const auto &[label, amount] : m_snapshot->buckets)
            out.append({label, amount, 0, {}});
    return out;
}

QVariantList HomeOutstandingCardState::ageBuckets() const
{
    QVariantList out;
    // The map keys are what QML reads by name, so renaming one breaks the bar without a compile
    // error. Without a snapshot the strip is given an empty list.
    for (const OnbAgeStripSegment &s :
         OnbAgeStrip::segments(buckets(), m_payable ? OnbOsSide::payable : OnbOsSide::receivable))
        out.append(QVariantMap{{QStringLiteral("label"), s.label},
                               {QStringLiteral("weight"), s.weight},
                               {QStringLiteral("color"), s.color}});
    return out;
}

QString HomeOutstandingCardState::ageCaption() const
{
    return OnbAgeStrip::caption(buckets());
}

} // namespace zuvo
