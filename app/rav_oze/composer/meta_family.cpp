/*
 * Reads typed values out of a result's meta map and formats the small pieces of text that go with
 * them. The readers look a key up through the shared cell helpers, and the two whole-number
 * readers pass metaNum's double through a clamping conversion.
 */
#include "rav_oze/composer/meta_family.h"

#include "rav_oze/composer/compose_helpers.h"
#include "reports/sql_fmt.h"
#include "utils/fixed_point.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

// Beyond this a double no longer holds every whole number, and the cast would overflow.
constexpr double kWholeLimit = 9.0e15;

} // namespace

double metaNum(const Json &meta, const char *key)
{
    return _num(cell(meta, QString::fromUtf8(key)));
}

// The clamp must precede the cast: 1e20 becomes 9000000000000000. 2.5 gives 3 and -2.5 gives -3.
qint64 wholeRounded(double value)
{
    return static_cast<qint64>(std::round(std::clamp(value, -kWholeLimit, kWholeLimit)));
}

// Cuts towards zero: 2.9 gives 2 and -2.9 gives -2.
qint64 wholeCut(double value)
{
    return static_cast<qint64>(std::trunc(std::clamp(value, -kWholeLimit, kWholeLimit)));
}

qint64 metaCount(const Json &meta, const char *key)
{
    return wholeRounded(metaNum(meta, key));
}

qint64 metaWhole(const Json &meta, const char *key)
{
    return wholeCut(metaNum(meta, key));
}

QString metaText(const Json &meta, const char *key, const QString &fallback)
{
    const Json &value = cell(meta, QString::fromUtf8(key));
    return value.is_null() ? fallback : valueText(value);
}

// The type is tested before get, so a number 1 or a text "true" reads as not set.
bool metaFlag(const Json &meta, const char *key)
{
    const Json &value = cell(meta, QString::fromUtf8(key));
    return value.is_boolean() && value.get<bool>();
}

bool metaHas(const Json &meta, const char *key)
{
    return hasKey(meta, QString::fromUtf8(key));
}

// A small negative such as -0.3 can round to a zero that keeps its sign.
QString noDecimals(double value)
{
    const QString text = fixed_point::toFixed(value, 0);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString sUnlessOne(qint64 n)
{
    return n == 1 ? QString() : QStringLiteral("s");
}

void clearReco(ComposedAnswer &answer)
{
    answer.recoLines.clear();
    answer.whyLines.clear();
    answer.recoNote.clear();
    answer.whyNote.clear();
    answer.recoDrills.clear();
    answer.body.clear();
}

QString moneyShort(double amount)
{
    return SqlFmt::moneyAbbr(amount);
}

QString countText(qint64 value)
{
    return QString::number(value);
}

} // namespace zuvo
