#pragma once
// The Ask telemetry queue cut into calls the backend takes: each call's list stays under the body
// cap, and an entry that alone passes it keeps the answer rows that fit and says how many it left
// out ("answerRowsOmitted"). An entry too large even without rows cannot be delivered at all; it is
// named apart so that the caller logs it and lets it go instead of holding the queue behind it.

#include "utils/json.h"

#include <cstddef>
#include <vector>

namespace zuvo {

struct AskTelemetryPieces
{
    // The backend takes bodies of up to 8 MB; this leaves room for the call's envelope and the
    // platform and version each entry is stamped with on its way.
    static constexpr std::size_t kBodyBytes = 7 * 1024 * 1024;
    static constexpr std::size_t kStampBytes = 64; // per entry

    std::vector<Json> calls;   // lists of entries, in queue order
    std::vector<Json> dropped; // entries that fit no call

    static AskTelemetryPieces of(const Json &queue, std::size_t bodyBytes = kBodyBytes);
    // Cuts the entry's answer rows to what fits in bodyBytes alone; false when even no rows pass it.
    static bool fitRows(Json &entry, std::size_t bodyBytes = kBodyBytes);
    static std::size_t sizeOf(const Json &entry) { return entry.dump().size() + kStampBytes; }
};

} // namespace zuvo
