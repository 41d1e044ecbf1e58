#pragma once
// The two insight decks whose insight the backend computes get it through loaders that the home side
// installs in process-wide slots: collections ("getOnbCollections") and outflow ("getOnbOutflow").
// Wiring stores a fresh loader each time; a slot is never emptied once wired. Every load is a new
// backend request: caching is the decks' own.

#include "onboarding/onb_collections.h"
#include "onboarding/onb_runway.h"

#include <QCoroTask>
#include <functional>
#include <optional>

namespace zuvo {

using OnbCollectionsLoader =
    std::function<QCoro::Task<OnbCollectionsSnapshot>(QString companyGuid, int days)>;
using OnbRunwayLoader = std::function<QCoro::Task<OnbRunwaySnapshot>(QString companyGuid, int days)>;

// {"companyGuid", "days", "today"}, today being the local date as yyyymmdd.
Json onbDeckParams(const QString &companyGuid, int days);

// The collections slot, read by the collections deck directly.
const std::optional<OnbCollectionsLoader> &onbCollectionsLoader();
void wireOnbCollections();

class OnbRunwayHost
{
public:
    OnbRunwayHost() = delete;
    // A new request for 28 days through the wired loader; none before anything wired it.
    static std::optional<QCoro::Task<OnbRunwaySnapshot>> take(QString companyGuid);
    static void resetForTest(); // empties both slots
};
void wireOnbRunway();

} // namespace zuvo
