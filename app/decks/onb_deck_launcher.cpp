/*
 * Decides whether the decks open by themselves, records the opening and pushes the deck page.
 * openIfFirstTime() checks the stored list and then goes through open(), which can also be called
 * directly and does not ask whether the company was opened before.
 */
#include "decks/onb_deck_launcher.h"

#include "decks/onb_deck_hosts.h"
#include "platform/preferences_store.h"

namespace zuvo {

QCoro::Task<bool> OnbDeckLauncher::hasOpened(QString companyGuid)
{
    // Reporting an empty GUID as opened keeps openIfFirstTime() from going further.
    if (companyGuid.isEmpty())
        co_return true;
    co_return PreferencesStore::instance().textList(kOpenedKey).contains(companyGuid);
}

QCoro::Task<> OnbDeckLauncher::markOpened(QString companyGuid)
{
    if (companyGuid.isEmpty())
        co_return;
    auto &prefs = PreferencesStore::instance();
    QStringList opened = prefs.textList(kOpenedKey);
    // Keeps each GUID in the list once and spares a write.
    if (opened.contains(companyGuid))
        co_return;
    opened.append(companyGuid);
    prefs.setValue(kOpenedKey, opened);
}

QCoro::Task<> OnbDeckLauncher::openIfFirstTime(OnbDeckNavigator *navigator, QPointer<QObject> screen,
                                               Company company)
{
    const bool opened = co_await hasOpened(company.company_guid);
    // The screen may be destroyed during the await; QPointer then reads as null.
    if (opened || !screen)
        co_return;
    co_await open(navigator, screen, company);
}

QCoro::Task<> OnbDeckLauncher::open(OnbDeckNavigator *navigator, QPointer<QObject> screen, Company company)
{
    if (company.company_guid.isEmpty())
        co_return;
    // Marked before the push, which completes only when the page closes; the loaders are also
    // wired first, so the page finds them in place.
    co_await markOpened(company.company_guid);
    wireOnbOutflow();
    wireOnbCollections();
    if (!screen)
        co_return; // counts as opened all the same
    QString route = QStringLiteral("insightDecks");
    QVariantMap properties{{QStringLiteral("companyGuid"), company.company_guid},
                           {QStringLiteral("companyName"), company.company_name},
                           // The one place that names the deck's finish.
                           {QStringLiteral("finishLabel"), QStringLiteral("Done")}};
    co_await navigator->pushUntilClosed(std::move(route), std::move(properties));
}

} // namespace zuvo
