/*
 * Builds the swipe deck for one company when QML has finished setting the screen's properties.
 * Inputs changed later are stored and signalled, but an existing deck keeps the values it was
 * built with.
 */
#include "decks/onb_home_screen_state.h"

#include "decks/onb_remote_db.h"
#include "decks/onb_sales_repository.h"

#include <QQmlEngine>

namespace zuvo {

OnbHomeScreenState::OnbHomeScreenState(QObject *parent) : QObject(parent) {}

void OnbHomeScreenState::setCompanyGuid(const QString &guid)
{
    if (m_companyGuid == guid)
        return;
    m_companyGuid = guid;
    emit inputsChanged();
}

void OnbHomeScreenState::setFinishLabel(const QString &label)
{
    if (m_finishLabel == label)
        return;
    m_finishLabel = label;
    emit inputsChanged();
}

void OnbHomeScreenState::componentComplete()
{
    // Without a company there is nothing to read, so `deck` stays null.
    if (m_deck || m_companyGuid.isEmpty())
        return;
    auto sales = std::make_shared<const OnbSalesRepository>(OnbRemoteDb::forCompany(m_companyGuid));
    QList<OnbSwipe> pages = onbDeckSwipes(m_companyGuid, std::move(sales), qmlEngine(this), this);
    // The finish action is queued, so forward() has returned before a handler of finished() can
    // tear the screen down.
    m_deck = new OnbSwipeDeckState(
        std::move(pages), m_companyGuid, m_finishLabel,
        [this] { QMetaObject::invokeMethod(this, &OnbHomeScreenState::finished, Qt::QueuedConnection); },
        this);
    emit deckChanged();
}

} // namespace zuvo
