#pragma once
// The two insight decks whose insight the backend computes get it through loaders that the home side
// installs in process-wide slots: collections ("getOnbCollections") and outflow ("getOnbOutflow").
// Wiring stores a fresh loader each time; a slot is never emptied once wired. Every load is a new
// backend request: caching is the decks' own.

#include "decks/onb_collections.h"
#include "decks/onb_outflow.h"

#include <QCoroTask>
#include <functional>
#include <optional>

namespace zuvo {

using OnbCollectionsLoader =
    std::function<QCoro::Task<OnbCollectionsSnapshot>(QString companyGuid, int days)>;
using OnbOutflowLoader = std::function<QCoro::Task<OnbOutflowSnapshot>(QString companyGuid, int days)>;

// {"companyGuid", "days", "today"}, today being the local date as yyyymmdd.
Json onbDeckParams(const QString &companyGuid, int days);

// The collections slot, read by the collections deck directly.
const std::optional<OnbCollectionsLoader> &onbCollectionsLoader();
void wireOnbCollections();

class OnbOutflowHost
{
public:
    OnbOutflowHost() = delete;
    // A new request for 28 days through the wired loader; none before anything wired it.
    static std::optional<QCoro::Task<OnbOutflowSnapshot>> take(QString companyGuid);
    static void resetForTest(); // empties both slots
};
void wireOnbOutflow();

} // namespace zuvo
