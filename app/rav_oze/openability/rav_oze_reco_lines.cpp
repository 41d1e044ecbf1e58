/*
 * Splits the text lines of a reconciliation into display cards and turns them into tap actions.
 * card() works from the label and value text alone, while recoLineTap() looks the same label up in
 * a drill map and returns a closure that runs _openRecoDrill(). That step either asks openLedger
 * for a date window or has _partyDetailDecoded() rework the current answer's binds for
 * openRelated. groupTapHandler() builds a separate closure for balance-sheet groups. The closures
 * capture by value, because a tap comes after the call that built them has returned.
 */
#include "rav_oze/openability/rav_oze_reco_lines.h"

#include "rav_oze/renderer/rav_oze_renderer.h"

#include <QDate>

namespace zuvo {

namespace {

// U+2212, the true minus sign. A label that starts with an ASCII hyphen is not read as an operator
// line and keeps its whole text as the title.
const QString kMinus = QStringLiteral("−");

} // namespace

RavOzeRecoCard RavOzeRecoLines::card(const QString &label, const QString &value)
{
    RavOzeRecoCard c;
    c.amount = value;
    // A trailing bracket becomes the remark: "1,200 (3 bills)" has open = 5 and size 15, so the
    // amount is left(5) = "1,200" and the remark is mid(7, 7) = "3 bills". A value that begins
    // with " (" stays whole, since open must be above 0.
    const int open = value.indexOf(QLatin1String(" ("));
    if (open > 0 && value.endsWith(QLatin1Char(')'))) {
        c.amount = value.left(open);
        c.remark = value.mid(open + 2, value.size() - open - 3);
    }
    c.warning = label.contains(QLatin1String("does not tie"));
    const int comma = label.indexOf(QLatin1String(", "));
    // Both signs are a single QChar followed by a space, so left(1) and mid(2) split either form.
    // "=" needs no space after it, hence the trim in the next branch.
    if (label.startsWith(QLatin1String("+ ")) || label.startsWith(kMinus + QLatin1Char(' '))) {
        c.op = label.left(1);
        c.title = label.mid(2);
    } else if (label.startsWith(QLatin1Char('='))) {
        c.op = QStringLiteral("=");
        c.title = label.mid(1).trimmed();
        c.result = true;
    } else if (label.startsWith(QLatin1String("Opening")) && comma > 0) {
        // "Opening, 1 Apr" gives the remark "on 1 Apr"; if the value already brought the remark
        // "Dr", the two join as "1 Apr · Dr". An "Opening" label without ", " falls through and
        // becomes the title unchanged.
        const QString date = label.mid(comma + 2);
        c.title = QStringLiteral("Opening");
        c.remark =
            c.remark.isEmpty() ? QStringLiteral("on ") + date : date + QStringLiteral(" · ") + c.remark;
    } else {
        c.title = label;
    }
    return c;
}

// "20250301" becomes 1 Jan 2025 plus two months plus 0 days, less one day: "20250228".
QString RavOzeRecoLines::dayBefore(const QString &ymd)
{
    if (ymd.size() != 8)
        return ymd;
    bool okY = false, okM = false, okD = false;
    const int y = ymd.left(4).toInt(&okY);
    const int m = ymd.mid(4, 2).toInt(&okM);
    const int d = ymd.mid(6, 2).toInt(&okD);
    // toInt() accepts a sign, so the eight characters of "2025-1-1" would parse as 2025, -1 and
    // -1. The sign check returns such text unchanged.
    if (!okY || !okM || !okD || ymd.contains(QLatin1Char('-')) || ymd.contains(QLatin1Char('+')))
        return ymd;
    // Out-of-range months and days roll over as calendar arithmetic does.
    const QDate day = QDate(y, 1, 1).addMonths(m - 1).addDays(d - 1).addDays(-1);
    return day.toString(QStringLiteral("yyyyMMdd"));
}

RavOzeRecoLines::GroupTap RavOzeRecoLines::groupTapHandler(const AskZuvoDecoded &decoded,
                                                           OpenRelated openRelated, const QString &toYmd)
{
    if (decoded.builtin.reportKey != QLatin1String("balance_sheet") || !openRelated)
        return {};
    return [decoded, openRelated, toYmd](const QString &group) {
        const QString title = group + QStringLiteral(" · ledger-wise");
        AskZuvoBuiltinSpec spec;
        spec.reportKey = QStringLiteral("balance_sheet");
        spec.toDate = toYmd;
        spec.title = title;
        // Each inner pair starts with a string, so the initializer list makes a JSON object. It is
        // built from scratch, unlike _partyDetailDecoded(), which starts from the answer's own
        // binds.
        const Json binds{{"_bs_view", "ledger"}, {"_bs_group_filter", group.toStdString()}};
        openRelated(title, decoded.copyWith({binds, spec, std::nullopt}));
    };
}

RavOzeRecoLines::Tap RavOzeRecoLines::recoLineTap(const RavOzeCtx &ctx, const AskZuvoDecoded &decoded,
                                                  const std::map<QString, RecoDrill> &drills,
                                                  const QString &label, OpenRelated openRelated,
                                                  OpenLedger openLedger)
{
    const auto it = drills.find(label);
    if (it == drills.end())
        return {};
    // The drill is copied out of the map, so the closure doesn't depend on the map or its iterator
    // at tap time.
    return [ctx, decoded, drill = it->second, openRelated, openLedger] {
        _openRecoDrill(ctx, decoded, drill, openRelated, openLedger);
    };
}

// The ledger kinds need openLedger and the other two need openRelated. A missing callback or an
// unknown kind makes the tap do nothing.
void RavOzeRecoLines::_openRecoDrill(const RavOzeCtx &ctx, const AskZuvoDecoded &decoded,
                                     const RecoDrill &drill, const OpenRelated &openRelated,
                                     const OpenLedger &openLedger)
{
    const QString &kind = drill.kind;
    if (kind == QLatin1String("ledger_till") || kind == QLatin1String("ledger_window")) {
        if (!openLedger)
            return;
        // Everything before the window, or the window itself.
        const bool till = kind == QLatin1String("ledger_till");
        // For a drill from 20250401 to 20250630, "ledger_till" asks for 19000101 to 20250331 and
        // "ledger_window" for 20250401 to 20250630, so the two ranges meet without sharing a day.
        openLedger(RavOzeRenderer::openLedgerForWindow(ctx, drill.party,
                                                       till ? QStringLiteral("19000101") : drill.from,
                                                       till ? dayBefore(drill.from) : drill.asOn));
        return;
    }
    if (!openRelated)
        return;
    const QString head = drill.party + QStringLiteral(" · ");
    if (kind == QLatin1String("on_account")) {
        openRelated(head + drill.label.toLower(),
                    _partyDetailDecoded(decoded, drill, QStringLiteral("on_account"), head + drill.label));
    } else if (kind == QLatin1String("vouchers")) {
        const QString title = head + drill.label + QStringLiteral(" vouchers");
        Json roots = Json::array();
        for (const QString &root : drill.voucherTypes)
            roots.push_back(root.toStdString());
        openRelated(title, _partyDetailDecoded(decoded, drill, QStringLiteral("vouchers"), title,
                                               {{"_ageing_vt_roots", roots},
                                                {"_ageing_vt_label", drill.label.toStdString()}}));
    }
}

AskZuvoDecoded RavOzeRecoLines::_partyDetailDecoded(const AskZuvoDecoded &decoded, const RecoDrill &drill,
                                                    const QString &detail, const QString &title,
                                                    const Json &extraBinds)
{
    // Binds that are not an object are replaced by an empty one, because the keyed writes below
    // need an object.
    Json binds = decoded.binds.is_object() ? decoded.binds : Json::object();
    binds["party"] = drill.party.toStdString();
    binds["_ageing_detail"] = detail.toStdString();
    // Extras are merged after party and detail, so an extra with the same key wins.
    if (extraBinds.is_object())
        for (auto it = extraBinds.begin(); it != extraBinds.end(); ++it)
            binds[it.key()] = it.value();
    // Erased last, so these keys are gone whether they came from the answer or from the extras.
    // Erasing an absent key does nothing.
    for (const char *key : {"_ageing_rule", "_ageing_days", "_c4x_analysis"})
        binds.erase(key);
    AskZuvoBuiltinSpec spec;
    spec.reportKey = QStringLiteral("party_ageing_outstanding");
    spec.entityKey = QStringLiteral("party");
    // An empty date leaves the spec's own default in place instead of overwriting it with empty
    // text.
    if (!drill.from.isEmpty())
        spec.fromDate = drill.from;
    if (!drill.asOn.isEmpty())
        spec.toDate = drill.asOn;
    spec.title = title;
    return decoded.copyWith({std::move(binds), std::move(spec), std::nullopt});
}

} // namespace zuvo
