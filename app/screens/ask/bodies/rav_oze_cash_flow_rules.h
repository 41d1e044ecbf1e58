#pragma once
// The cash-flow body's rules: which view a position block draws, the texts and flags of its table
// rows, and the follow-up question each tappable line asks. The body and its tables draw from these.

#include "models/ask/ask_zuvo_decoded.h"
#include "screens/ask/rav_oze_answer_drills.h"
#include "utils/json.h"

#include <QVariantMap>
#include <optional>

namespace zuvo {

class RavOzeCashFlowRules
{
public:
    // "nature", "nature_ledgers", "bucket_parties", "statement", "bridge" or "identity".
    static QString viewOf(const Json &position);
    // Only the integer 1 is a flag: true, 1.5 and the text "1" are not.
    static bool flag(const Json &row, const char *key);
    static bool isTotal(const Json &row) { return flag(row, "TOTAL"); }

    // The decoded question with the drill binds added over its own, on the meta's period when both
    // of its dates are eight characters.
    static AskZuvoDecoded cfDrillDecoded(const AskZuvoDecoded &decoded, const Json &meta,
                                         const Json &drillBinds);

    // Money in brackets below −0.005, else the money text.
    static QString _cfParen(double x);
    // A section table's amount: a less row reads "−" and the magnitude whatever its sign.
    static QString sectionAmount(const Json &row);
    static QString shareText(const Json &row); // "—" when "Share" is absent
    static QString transfersTail(int entries); // " in N contra entr(y|ies) · not counted above."
    static bool showsTransfers(const Json &meta);
    static int transfersCount(const Json &meta); // "transfers_n" truncated, 0 when absent

    // The follow-ups; none for a total or less row, or a statement line without a head.
    static std::optional<RavOzeFollowUp> headTap(const AskZuvoDecoded &d, const Json &meta, const Json &row,
                                                 const QString &direction);
    static std::optional<RavOzeFollowUp> statementTap(const AskZuvoDecoded &d, const Json &meta,
                                                      const Json &row);
    static std::optional<RavOzeFollowUp> natureTap(const AskZuvoDecoded &d, const Json &meta, const Json &row,
                                                   const QString &direction);
    static std::optional<RavOzeFollowUp> ledgerTap(const AskZuvoDecoded &d, const Json &meta,
                                                   const Json &row);
    static std::optional<RavOzeFollowUp> partyTap(const AskZuvoDecoded &d, const Json &meta, const Json &row);
    static RavOzeFollowUp natureView(const AskZuvoDecoded &d, const Json &meta);    // the strip's in and out
    static RavOzeFollowUp transfersView(const AskZuvoDecoded &d, const Json &meta); // the transfers note
    // The ledger the nature-ledgers view's button opens: the first row that is not a total.
    static std::optional<QString> openLedgerOf(const Json &rows);
};

} // namespace zuvo
