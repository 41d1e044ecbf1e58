#pragma once
// Which visible column a family labels its rows by and which it measures, from the display settings.

#include "models/ask/ask_zuvo_decoded.h"

namespace zuvo {

// The x column when it is set and visible, else the first visible column.
QString labelColumnOf(const AskZuvoUiSpec &ui, const QStringList &cols);
// The first y column, else the first value column, when visible; else the last visible column.
QString measureColumnOf(const AskZuvoUiSpec &ui, const QStringList &cols);

} // namespace zuvo
