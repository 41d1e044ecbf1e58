#pragma once
// Opens the insight decks for a company and remembers, per device, the companies whose decks were
// opened (`onb_deck_opened_guids`), so the decks show by themselves only the first time.

#include "decks/onb_deck_navigator.h"
#include "models/company_model.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace zuvo {

class OnbDeckLauncher
{
public:
    OnbDeckLauncher() = delete;
    static inline const QString kOpenedKey = QStringLiteral("onb_deck_opened_guids");

    // True for an empty GUID and for one already in the list.
    static QCoro::Task<bool> hasOpened(QString companyGuid);
    static QCoro::Task<> markOpened(QString companyGuid);
    // Opens the decks through `navigator` (a process-wide one) when they have not been opened for
    // the company and `screen` is still there.
    static QCoro::Task<> openIfFirstTime(OnbDeckNavigator *navigator, QPointer<QObject> screen,
                                         Company company);
    // Completes when the deck page has closed, or at once when nothing opened. A failing preference
    // store ends it with that error before anything is pushed.
    static QCoro::Task<> open(OnbDeckNavigator *navigator, QPointer<QObject> screen, Company company);
};

} // namespace zuvo
