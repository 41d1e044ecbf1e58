#pragma once
// The reconciliation's story lines read apart (an operator chip, a title, a remark and an amount),
// the day before a window starts, and the balance-sheet group drill.

#include "models/ask/ask_zuvo_decoded.h"

#include <QString>
#include <functional>

namespace zuvo {

struct RavOzeRecoCard
{
    QString op; // "+", "−", "=" or empty
    QString title;
    QString remark;
    QString amount;
    bool result = false;  // a "=" line
    bool warning = false; // "does not tie"
    bool operator==(const RavOzeRecoCard &) const = default;
};

class RavOzeRecoLines
{
public:
    static RavOzeRecoCard card(const QString &label, const QString &value);
    // yyyymmdd of the day before; any other text comes back unchanged.
    static QString dayBefore(const QString &ymd);

    using OpenRelated = std::function<void(const QString &title, const AskZuvoDecoded &decoded)>;
    using GroupTap = std::function<void(const QString &group)>;
    // A balance sheet's group opens ledger by ledger; other reports give none.
    static GroupTap groupTapHandler(const AskZuvoDecoded &decoded, OpenRelated openRelated,
                                    const QString &toYmd);
};

} // namespace zuvo
