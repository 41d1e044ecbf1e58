#include "decks/onb_warm.h"

#include "decks/onb_preload.h"
#include "decks/onb_remote_db.h"
#include "decks/onb_sales_repository.h"

#include <QTimer>

namespace zuvo {

namespace {
constexpr int kFrameMs = 16;
}

OnbDeckWarmup::OnbDeckWarmup(QObject *parent) : QObject(parent) {}

void OnbDeckWarmup::setCompanyGuid(const QString &guid)
{
    if (m_companyGuid == guid)
        return;
    m_companyGuid = guid;
    emit companyGuidChanged();
    if (m_complete) {
        setDone(false);
        arm();
    }
}

void OnbDeckWarmup::setIdentityKey(const QString &key)
{
    if (m_identityKey == key)
        return;
    m_identityKey = key;
    emit identityKeyChanged();
}

void OnbDeckWarmup::componentComplete()
{
    m_complete = true;
    arm();
}

void OnbDeckWarmup::setDone(bool done)
{
    if (m_done == done)
        return;
    m_done = done;
    emit doneChanged();
}

void OnbDeckWarmup::arm()
{
    const int generation = ++m_generation;
    if (m_companyGuid.isEmpty()) {
        setDone(true);
        return;
    }
    OnbPreload::enterCompany(m_companyGuid);
    OnbPreload::visibleKey = QStringLiteral("sales:") + m_companyGuid;
    // The pages' descriptions live for one frame; the reads they start go on in the cache. Sales
    // asks first, and every other read waits there for it.
    auto *pages = new QObject(this);
    auto sales = std::make_shared<const OnbSalesRepository>(OnbRemoteDb::forCompany(m_companyGuid));
    for (const OnbSwipe &page : onbDeckSwipes(m_companyGuid, std::move(sales), nullptr, pages))
        if (page.firstRead)
            page.firstRead();
    QTimer::singleShot(kFrameMs, this, [this, pages, generation] {
        pages->deleteLater();
        if (generation == m_generation)
            setDone(true);
    });
}

} // namespace zuvo
