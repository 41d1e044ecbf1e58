#pragma once
// Which answer family composes a result that carries no meta key of its own: the visible columns
// and the shape that the display settings and those columns give.

#include "models/ask/ask_zuvo_decoded.h"

namespace zuvo {

QStringList _visibleCols(const Json &rows);
QString _shapeOf(const AskZuvoUiSpec &ui, const QStringList &cols);
QString _rankOrTable(const AskZuvoUiSpec &ui, const QStringList &cols);
bool _hasInOutPair(const QStringList &cols);

} // namespace zuvo
