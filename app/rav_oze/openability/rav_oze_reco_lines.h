#pragma once
// The reconciliation's story lines read apart (an operator chip, a title, a remark and an amount),
// the day before a window starts, and the balance-sheet group drill.

#include "models/ask/ask_zuvo_decoded.h"
#include "rav_oze/composer/composed_answer.h"
#include "rav_oze/rav_oze_ctx.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <map>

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
    using OpenLedger = std::function<void(const QVariantMap &request)>; // a drill-down request
    using GroupTap = std::function<void(const QString &group)>;
    using Tap = std::function<void()>;

    // The tap of a line: none when the drill map has no entry for its label.
    static Tap recoLineTap(const RavOzeCtx &ctx, const AskZuvoDecoded &decoded,
                           const std::map<QString, RecoDrill> &drills, const QString &label,
                           OpenRelated openRelated, OpenLedger openLedger);
    static void _openRecoDrill(const RavOzeCtx &ctx, const AskZuvoDecoded &decoded, const RecoDrill &drill,
                               const OpenRelated &openRelated, const OpenLedger &openLedger);
    static AskZuvoDecoded _partyDetailDecoded(const AskZuvoDecoded &decoded, const RecoDrill &drill,
                                              const QString &detail, const QString &title,
                                              const Json &extraBinds = Json::object());
    // A balance sheet's group opens ledger by ledger; other reports give none.
    static GroupTap groupTapHandler(const AskZuvoDecoded &decoded, OpenRelated openRelated,
                                    const QString &toYmd);
};

} // namespace zuvo
