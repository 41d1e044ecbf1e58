#pragma once
// A list that ranks one kind of thing by one money column: the total as the figure, the verdict in
// the question's voice, concentration lines and the caveats of the list.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"

#include <optional>

namespace zuvo {

ComposedAnswer _ranked(const AskZuvoResult &result, const AskZuvoDecoded &decoded, const ComposeContext &ctx,
                       const QStringList &cols, QStringList notes);
// N of a books-total label such as "TOTAL (40 ledgers)".
std::optional<qint64> rankedBooksCount(const std::optional<QString> &label);
QString _singular(const QString &noun);

} // namespace zuvo
