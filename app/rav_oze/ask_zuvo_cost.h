#pragma once
// What one model call costs, in rupees, from its token counts: shared by the free-form assistant and
// the ask panel's diagnostic line, so both show the same figure.

#include <QString>

namespace zuvo {

class AskZuvoCost
{
public:
    AskZuvoCost() = delete;

    static double inr(qint64 cachedTokens, qint64 otherInputTokens, qint64 outputTokens);
    // "₹0" for exactly nothing; else 4 decimals under 0.01, 3 under 1, 2 from 1 up.
    static QString inrLabel(qint64 cachedTokens, qint64 otherInputTokens, qint64 outputTokens);
};

} // namespace zuvo
