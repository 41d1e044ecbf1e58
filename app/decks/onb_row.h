#pragma once
// Reading the cells of a deck reply's row by column name, as every repository reads them: a
// missing column is none, a text is itself and any other value its JSON text.

#include "utils/json.h"

#include <QString>

namespace zuvo::onb_row {

// The cell, or a null one when the row has no such column (or is no object).
const Json &cell(const Json &row, const char *key);
// The cell as text: none is the empty text, a non-text value its JSON text.
QString text(const Json &row, const char *key);
// A GUID cell: a text is itself, anything else (none included) its JSON text.
QString guid(const Json &row, const char *key);

} // namespace zuvo::onb_row
