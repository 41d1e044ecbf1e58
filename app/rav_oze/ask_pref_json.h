#pragma once
// The Ask stores keep JSON texts in the preferences store; these read and write one key's value.

#include "utils/json.h"

#include <QString>
#include <optional>

namespace zuvo {

// None when the key is absent or its text empty; throws when the store fails or the text is not JSON.
std::optional<Json> askReadPrefJson(const QString &key);
// Throws when the store fails.
void askWritePrefJson(const QString &key, const Json &value);

} // namespace zuvo
