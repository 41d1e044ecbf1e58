#pragma once
// Whether a text holds any of a few fixed pieces: how error texts and column names are read.

#include <QString>
#include <algorithm>
#include <initializer_list>

namespace zuvo {

inline bool containsAny(const QString &text, std::initializer_list<const char *> pieces)
{
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](const char *piece) { return text.contains(QLatin1String(piece)); });
}

} // namespace zuvo
