/*
 * Gives the answer families a fixed dark and light tone and blends between the two for runs of
 * bars or bands. The enum calls read the pair from tonesOf, and the calls that take a name first
 * turn it into a family through familyNamed, so both routes yield the same colours.
 */
#include "rav_oze/theme/answer_family_tones.h"

#include <algorithm>

namespace zuvo {

namespace {

struct Tones
{
    QRgb dark;
    QRgb light;
};

// Neutral answers are grey and stock purple, as the decks and the profile bodies draw them.
Tones tonesOf(RavOzeFamily family)
{
    switch (family) {
    case RavOzeFamily::income:
        return {0xFF16A34A, 0xFF86EFAC};
    case RavOzeFamily::expense:
        return {0xFFEF4444, 0xFFFCA5A5};
    case RavOzeFamily::stock:
        return {0xFF8B5CF6, 0xFFC4B5FD};
    case RavOzeFamily::neutral:
        break;
    }
    return {0xFF4B5563, 0xFFD1D5DB};
}

int mix(int a, int b, double t)
{
    return int(std::lround(a + (b - a) * t));
}

} // namespace

QColor AnswerFamilyTones::base(RavOzeFamily family)
{
    return QColor::fromRgba(tonesOf(family).dark);
}

QColor AnswerFamilyTones::light(RavOzeFamily family)
{
    return QColor::fromRgba(tonesOf(family).light);
}

QColor AnswerFamilyTones::shade(RavOzeFamily family, int i, int n)
{
    const QColor dark = base(family);
    // The early return also keeps n - 1 from being zero in the division below. With n = 3 and i =
    // 1, t is 0.5, so income's red channel, 22 in the dark tone and 134 in the light, becomes 78.
    if (n <= 1)
        return dark;
    const QColor pale = light(family);
    const double t = std::clamp(double(i) / double(n - 1), 0.0, 1.0);
    return QColor(mix(dark.red(), pale.red(), t), mix(dark.green(), pale.green(), t),
                  mix(dark.blue(), pale.blue(), t), mix(dark.alpha(), pale.alpha(), t));
}

RavOzeFamily AnswerFamilyTones::familyNamed(const QString &name)
{
    const QString n = name.trimmed().toLower();
    // Only the ending is compared, so a qualified name such as "RavOzeFamily.income" is recognised
    // too.
    if (n.endsWith(QLatin1String("income")))
        return RavOzeFamily::income;
    if (n.endsWith(QLatin1String("expense")))
        return RavOzeFamily::expense;
    if (n.endsWith(QLatin1String("stock")))
        return RavOzeFamily::stock;
    return RavOzeFamily::neutral;
}

QColor AnswerFamilyTones::baseOf(const QString &family) const
{
    return base(familyNamed(family));
}

QColor AnswerFamilyTones::shadeOf(const QString &family, int i, int n) const
{
    return shade(familyNamed(family), i, n);
}

} // namespace zuvo
