/*
 * Turns a family into its qualified text. neutral breaks out of the switch and shares the last
 * return with a value outside the enumeration.
 */
#include "models/ask/ask_zuvo_result.h"

namespace zuvo {

QString textForm(RavOzeFamily family)
{
    switch (family) {
    case RavOzeFamily::income:
        return QStringLiteral("RavOzeFamily.income");
    case RavOzeFamily::expense:
        return QStringLiteral("RavOzeFamily.expense");
    case RavOzeFamily::stock:
        return QStringLiteral("RavOzeFamily.stock");
    case RavOzeFamily::neutral:
        break;
    }
    return QStringLiteral("RavOzeFamily.neutral");
}

} // namespace zuvo
