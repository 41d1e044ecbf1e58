/*
 * Holds the one font scale of the application, with the system's scale beside it, and derives from
 * the two the factor that texts are drawn at. Loading reads the preference, snaps it to an offered
 * option and publishes it; setting publishes first and stores afterwards. The user's and the
 * system's scale share one changed signal, emitted only when a value differs, so bindings on scale
 * and textScale refresh together.
 */
#include "screens/theme/font_scale_notifier.h"

#include "platform/preferences_store.h"
#include "utils/log.h"

#include <QQmlEngine>
#include <algorithm>
#include <cmath>

namespace zuvo {

const std::array<FontScaleOption, 4> &fontScaleOptions()
{
    static const std::array<FontScaleOption, 4> options{{
        {"Small", 0.85},
        {"Default", 1.0},
        {"Large", 1.15},
        {"Extra Large", 1.3},
    }};
    return options;
}

FontScaleNotifier *FontScaleNotifier::instance()
{
    static FontScaleNotifier *single = new FontScaleNotifier;
    return single;
}

FontScaleNotifier *FontScaleNotifier::create(QQmlEngine *, QJSEngine *)
{
    // An object returned by create() would otherwise belong to the QML engine and be deleted with
    // it, while C++ callers still use the same pointer.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QVariantList FontScaleNotifier::optionList()
{
    QVariantList out;
    for (const FontScaleOption &o : fontScaleOptions())
        out << QVariantMap{{QStringLiteral("label"), QString::fromLatin1(o.label)},
                           {QStringLiteral("scale"), o.scale}};
    return out;
}

double FontScaleNotifier::optionNear(double stored)
{
    // The tolerance absorbs small rounding in the stored number: 1.149 gives 1.15, while 1.2 is
    // near no option and gives 1.0.
    for (const FontScaleOption &o : fontScaleOptions())
        if (std::fabs(o.scale - stored) < 0.01)
            return o.scale;
    return 1.0;
}

double FontScaleNotifier::textScaleOf(double userScale, double systemScale)
{
    // A system scale below 1 adds nothing. User 1.3 with system 2.0 gives 1.3 + 0.15 = 1.45; with
    // system 3.0 the sum of 1.6 is cut to 1.5.
    const double systemExcess = systemScale > 1.0 ? (systemScale - 1.0) * 0.15 : 0.0;
    return std::clamp(userScale + systemExcess, kMinTextScale, kMaxTextScale);
}

void FontScaleNotifier::setSystemScale(double scale)
{
    if (m_systemScale == scale)
        return;
    m_systemScale = scale;
    emit changed();
}

void FontScaleNotifier::publish(double scale)
{
    if (m_scale == scale)
        return;
    m_scale = scale;
    emit changed();
}

void FontScaleNotifier::readStored()
{
    publish(optionNear(PreferencesStore::instance().number(QLatin1String(kPreferenceKey), 1.0)));
}

QCoro::Task<> FontScaleNotifier::load()
{
    readStored();
    co_return;
}

void FontScaleNotifier::loadStored()
{
    try {
        readStored();
    } catch (const std::exception &e) {
        log::line(QStringLiteral("Stored font scale not read: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<> FontScaleNotifier::setScale(double scale)
{
    publish(scale);
    PreferencesStore::instance().setValue(QLatin1String(kPreferenceKey), scale);
    co_return;
}

} // namespace zuvo
