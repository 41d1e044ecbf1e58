#pragma once
// The user's font scale, stored under "app_font_scale"; the root turns it into the text scale of
// every route.

#include "utils/value_notifier.h"

#include <QCoroTask>
#include <QVariantList>
#include <array>
#include <qqmlintegration.h>

class QQmlEngine;
class QJSEngine;

namespace zuvo {

struct FontScaleOption
{
    const char *label;
    double scale;
};

// The scales offered to the user, in order.
const std::array<FontScaleOption, 4> &fontScaleOptions();

class FontScaleNotifier : public ValueNotifierBase
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double scale READ scale NOTIFY changed)
    Q_PROPERTY(QVariantList options READ optionList CONSTANT) // [{label, scale}]
    // What every text of every route is drawn at: the user's scale plus 15 % of the system's excess
    // over 1, within 0.85–1.5. A text with a size of its own multiplies it by this.
    Q_PROPERTY(double textScale READ textScale NOTIFY changed)

public:
    static constexpr const char *kPreferenceKey = "app_font_scale";

    static FontScaleNotifier *instance();
    static FontScaleNotifier *create(QQmlEngine *, QJSEngine *);

    static constexpr double kMinTextScale = 0.85;
    static constexpr double kMaxTextScale = 1.5;

    double scale() const { return m_scale; }
    static double textScaleOf(double userScale, double systemScale);
    double textScale() const { return textScaleOf(m_scale, m_systemScale); }
    // The system's text scale factor, as the root learns it (1 on the desktop).
    void setSystemScale(double scale);
    QVariant variantValue() const override { return m_scale; }
    static QVariantList optionList();

    // Publishes the first option within 0.01 of the stored scale, or 1.0 when none is that close.
    QCoro::Task<> load();
    // Publishes first, then stores the scale as given (an off-list value reads as 1.0 next start).
    QCoro::Task<> setScale(double scale);

    static double optionNear(double stored);

    // For a root that has no start-up sequence of its own: load, with a failure logged and the
    // value left as it was.
    Q_INVOKABLE void loadStored();

    void resetForTest() { publish(1.0); }

private:
    // Not default-constructible from outside, so QML takes the one instance from create().
    FontScaleNotifier() = default;
    void readStored();
    void publish(double scale);
    double m_scale = 1.0;
    double m_systemScale = 1.0;
};

} // namespace zuvo
