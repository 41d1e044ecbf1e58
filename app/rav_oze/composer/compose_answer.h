#pragma once
// Every run of a question ends here: the result, its decoded question and the screen's context
// become the answer the screen shows. Pure: no input or output, nothing kept between calls.

#include "rav_oze/composer/composer_families.h"

namespace zuvo {

ComposedAnswer composeAnswer(const AskZuvoResult &result, const AskZuvoDecoded &decoded,
                             const ComposeContext &ctx,
                             const ComposerFamilies &families = ComposerFamilies::standard());

// The notes that the window itself calls for: a period still running, books that end early.
QStringList windowNotes(const ComposeContext &ctx, const QString &shape);

} // namespace zuvo
