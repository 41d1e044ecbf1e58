#pragma once
// What the families whose figures arrive ready-made in a result's meta map share. Reading: a missing
// or unreadable value is 0, the empty text or a flag not set, so every family reaches its zero
// wording instead of failing. Writing: short money, plain counts, a cleared reconciliation block.

#include "rav_oze/composer/composed_answer.h"
#include "utils/json.h"

#include <QString>

namespace zuvo {

double metaNum(const Json &meta, const char *key);
// A number taken to the nearest whole number, halves away from zero.
qint64 metaCount(const Json &meta, const char *key);
// A number with its fraction cut off.
qint64 metaWhole(const Json &meta, const char *key);
// The value as text; the fallback when it is missing or null.
QString metaText(const Json &meta, const char *key, const QString &fallback = {});
// Set only by the boolean true.
bool metaFlag(const Json &meta, const char *key);
bool metaHas(const Json &meta, const char *key);

// A double to a whole number without overflow, rounded or cut.
qint64 wholeRounded(double value);
qint64 wholeCut(double value);
// A figure with no decimals, halves away from zero; never "-0".
QString noDecimals(double value);
// "s" unless the count is exactly 1.
QString sUnlessOne(qint64 n);

// The answer without its reconciliation block and custom body.
void clearReco(ComposedAnswer &answer);

// The short forms the families' sentences use on every line.
QString moneyShort(double amount); // SqlFmt::moneyAbbr
QString countText(qint64 value);   // plain digits

} // namespace zuvo
