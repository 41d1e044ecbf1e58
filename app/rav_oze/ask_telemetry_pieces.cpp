/*
 * Splits a telemetry queue into calls by measuring each entry's dumped JSON. Each entry is first
 * cut to fit a call alone, then added to the open call, or starts a new one when that call has no
 * room left. Queue order is kept within and across calls.
 */
#include "rav_oze/ask_telemetry_pieces.h"

namespace zuvo {

namespace {

constexpr std::size_t kListBytes = 32; // {"events":[ ... ]} around the entries

} // namespace

bool AskTelemetryPieces::fitRows(Json &entry, std::size_t bodyBytes)
{
    const std::size_t room = bodyBytes > kListBytes ? bodyBytes - kListBytes : 0;
    if (sizeOf(entry) <= room)
        return true;
    const auto rows = entry.find("answerRows");
    if (rows == entry.end() || !rows->is_array() || rows->empty())
        return false;
    // The rows are moved out because every probe below rewrites "answerRows" from this full list.
    // When the result is false the entry is left with no rows, all of them counted as omitted.
    const Json all = std::move(*rows);
    const std::size_t omittedBefore = entry.value("answerRowsOmitted", std::size_t(0));
    // The most rows that fit, found by halving: the size grows with the rows kept.
    auto keep = [&](std::size_t n) {
        entry["answerRows"] = Json(all.begin(), all.begin() + std::ptrdiff_t(n));
        entry["answerRowsOmitted"] = omittedBefore + all.size() - n;
    };
    std::size_t low = 0, high = all.size();
    while (low < high) {
        // Rounding up guarantees progress: with low 3 and high 4, mid is 4, whereas rounding down
        // would give 3 and low = mid would loop forever.
        const std::size_t mid = (low + high + 1) / 2;
        keep(mid);
        if (sizeOf(entry) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    // The last probe may have been one that did not fit, so the winning count is applied again.
    keep(low);
    return sizeOf(entry) <= room;
}

AskTelemetryPieces AskTelemetryPieces::of(const Json &queue, std::size_t bodyBytes)
{
    AskTelemetryPieces out;
    Json call = Json::array();
    std::size_t used = kListBytes;
    for (Json entry : queue) {
        if (!fitRows(entry, bodyBytes)) {
            out.dropped.push_back(std::move(entry));
            continue;
        }
        const std::size_t size = sizeOf(entry) + 1; // and its comma
        if (!call.empty() && used + size > bodyBytes) {
            out.calls.push_back(std::exchange(call, Json::array()));
            used = kListBytes;
        }
        used += size;
        call.push_back(std::move(entry));
    }
    if (!call.empty())
        out.calls.push_back(std::move(call));
    return out;
}

} // namespace zuvo
