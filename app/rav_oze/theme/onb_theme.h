#pragma once
// The decks' own palette and text styles. They follow the application in one thing only, whether
// the look is dark; figures are tinted by family (income green, expense red, a neutral grey) with a
// light shade per family for ranked rows and chart series. The answer views draw with the same
// families, and with one more of their own: stock, in purple.

#include "models/ask/ask_zuvo_result.h"

#include <QColor>
#include <optional>

namespace zuvo {

enum class OnbFamily
{
    income,
    expense,
    neutral
};

struct OnbTheme
{
    bool dark = false;
    QColor page, card, fill, border, track, dangerTrack, ink, muted, accent, danger;

    static const OnbTheme &light();
    static const OnbTheme &darkTheme();
    // The look of the application's current colour scheme.
    static const OnbTheme &of();

    static QColor base(OnbFamily family);
    static QColor lightShade(OnbFamily family);
    // The i-th of n steps from the base colour to the light shade; n ≤ 1 gives the base colour.
    static QColor shade(OnbFamily family, int i, int n);
    // A change coloured good or bad: a rise in expenses is bad, any other rise good; exactly zero is
    // neutral, and a change that is no number is red.
    static QColor deltaColor(OnbFamily family, double change);

    // The answer views' families: the deck's three and stock.
    static QColor base(RavOzeFamily family);
    static QColor lightShade(RavOzeFamily family);
    static QColor shade(RavOzeFamily family, int i, int n);
};

// One deck text style; family and everything else come from the surrounding theme.
struct OnbTextStyle
{
    int weight = 400;
    QColor color;
    double size = 12.5;
    std::optional<double> height;        // a multiple of the size
    std::optional<double> letterSpacing; // logical pixels
    bool tabularFigures = false;         // "tnum"
    bool operator==(const OnbTextStyle &) const = default;
};

struct OnbText
{
    static OnbTextStyle _s(int weight, QColor color, double size, std::optional<double> height = std::nullopt,
                           std::optional<double> letterSpacing = std::nullopt, bool tabular = false);

    static OnbTextStyle title(std::optional<double> size = std::nullopt);
    static OnbTextStyle caption(std::optional<QColor> color = std::nullopt);
    static OnbTextStyle label();
    static OnbTextStyle labelStrong();
    static OnbTextStyle kicker(std::optional<QColor> color = std::nullopt);
    static OnbTextStyle metric(std::optional<double> size = std::nullopt,
                               std::optional<QColor> color = std::nullopt);
    static OnbTextStyle hero(double size);
    static OnbTextStyle detail();
    static OnbTextStyle rowName();
    static OnbTextStyle axis();
    static OnbTextStyle chip(bool selected = true, std::optional<QColor> color = std::nullopt);
    static OnbTextStyle chartMeta(bool selected = false);
};

} // namespace zuvo
