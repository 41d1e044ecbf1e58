#pragma once
// The answer's follow-up questions: a month, an item or a party tapped on the answer opens the next
// question on a new screen, built from this screen's question and window; and the pending-bills
// question of one party, which the bill drawer also runs.

#include "models/ask/ask_zuvo_result.h"
#include "rav_oze/composer/composed_answer.h"
#include "rav_oze/rav_oze_ctx.h"

#include <optional>

namespace zuvo {

struct RavOzeFollowUp
{
    QString title;
    AskZuvoDecoded decoded;
};

// What a drill builds from: the screen's own question, the one it runs now and its window.
struct RavOzeDrillBase
{
    AskZuvoDecoded own;
    AskZuvoDecoded effective;
    QString fromYmd;
    QString toYmd;
    RavOzeCtx ctx;
};

enum class RavOzePartyDrill
{
    none,
    yearWise,
    itemsBought,
    howTheyPaid,
    monthByMonth,
    tdsDeducted,
    tdsPurchaseBills,
    vouchers,
    salesBills,
    purchaseBills,
    creditNotes,
    pendingBills
};

class RavOzeAnswerDrills
{
public:
    static bool hasMonthDrill(const AskZuvoDecoded &own);
    static std::optional<RavOzeFollowUp> month(const RavOzeDrillBase &base, const QString &text);
    static bool hasItemDrill(const AskZuvoDecoded &own);
    static std::optional<RavOzeFollowUp> item(const RavOzeDrillBase &base, const QString &item);
    static RavOzePartyDrill partyDrill(const AskZuvoDecoded &own, const AskZuvoResult *result,
                                       const ComposedAnswer *answer);
    static RavOzeFollowUp party(const RavOzeDrillBase &base, RavOzePartyDrill drill, const QString &party);
    static AskZuvoDecoded pendingBills(const RavOzeDrillBase &base, const QString &party);
    // Missing, or blank after trimming.
    static bool bindEmpty(const Json &binds, const char *key);
};

} // namespace zuvo
