/*
 * Picks the sentences of the ageing narrative by running the rule table from narrativeRules over a
 * filled fact sheet. composeNarrative deals with empty, small and one-bill sheets itself, then
 * takes at most one line each for due status, concentration and spotlight, with a residue line if
 * there is room. A rule counts only if its fact holds and its subject, where it has one, is
 * material. Nothing here changes the sheet, and the rule pointers passed around point into the
 * table, so nobody frees them.
 */
#include "rav_oze/composer/narrative.h"

#include "reports/sql_fmt.h"

namespace zuvo {

namespace {

// Must equal the id in the rule table; composeNarrative compares against it to keep the due-soon
// amount from being told twice.
const QString kNothingLate = QStringLiteral("BILL_DUE_NOTHING_LATE");

bool fires(const NarrativeDetector &rule, const NarrativeFactSheet &sheet)
{
    return rule.fact(sheet) && _subjectAllowed(rule, sheet);
}

// Used when no rule gave a line. The party falls back from the bill's own to the sheet's, then to
// "a party".
QString fallbackLine(const NarrativeFactSheet &s)
{
    QString party = s.bill.billParty.isEmpty() ? s.party : s.bill.billParty;
    if (party.isEmpty())
        party = QStringLiteral("a party");
    return SqlFmt::moneyAbbr(s.total) + QStringLiteral(" pending across ") +
           countNoun(s.bills, QStringLiteral("bill"), QStringLiteral("bills")) + QStringLiteral(" from ") +
           countNoun(s.parties, QStringLiteral("party"), QStringLiteral("parties")) +
           QStringLiteral("; the largest is ") + s.bill.largestBillNo + QStringLiteral(" on ") + party +
           QStringLiteral(" at ") + SqlFmt::moneyAbbr(s.bill.largestBillAmount) + QLatin1Char('.');
}

// With a single bill the oldest bill is the only one, so its number and days serve. Overdue is
// tested before due soon, and neither means the bill is within credit.
QString oneBillLine(const NarrativeFactSheet &s)
{
    const QString status = s.due.overdue > 0.005
                               ? QString::number(s.bill.oldestDays) + QStringLiteral(" days past due")
                           : s.due.dueSoon > 0.005 ? QStringLiteral("due soon")
                                                   : QStringLiteral("within credit");
    return QStringLiteral("One bill pending: ") + s.bill.oldestBillNo + QStringLiteral(" on ") +
           (s.party.isEmpty() ? QStringLiteral("this party") : s.party) + QStringLiteral(", ") +
           SqlFmt::moneyAbbr(s.total) + QStringLiteral(", ") + status + QLatin1Char('.');
}

} // namespace

// Bills 11 at 30,000 and 12 at 20,000 give "11 and 12" with 50,000. One bill gives its number
// alone, and an empty list gives no text and 0.
std::pair<QString, double> NarrativeFactSheet::topOverdueTwo() const
{
    QStringList names;
    double amount = 0;
    for (std::size_t i = 0; i < topOverdue.size() && i < 2; ++i) {
        names << topOverdue[i].billNo;
        amount += topOverdue[i].amount;
    }
    return {names.join(QStringLiteral(" and ")), amount};
}

// The lower bar wins: of a total of 1,000,000, 20,000 is enough through the 2% test, while of
// 5,000,000 the flat 50,000 is. The total is checked first so that 0 out of 0 is not material.
bool isMaterial(double amount, const NarrativeFactSheet &sheet)
{
    return amount >= 50000 || (sheet.total > 0.005 && amount >= 0.02 * sheet.total);
}

bool _subjectAllowed(const NarrativeDetector &rule, const NarrativeFactSheet &sheet)
{
    return !rule.subject || isMaterial(rule.subject(sheet).amount, sheet);
}

// Table order decides here and priority is ignored, so moving a rule in the table can change the
// line.
const NarrativeDetector *_firstFiring(NAxis axis, const NarrativeFactSheet &sheet)
{
    for (const NarrativeDetector &rule : narrativeRules())
        if (rule.axis == axis && fires(rule, sheet))
            return &rule;
    return nullptr;
}

const NarrativeDetector *_topSpotlight(const NarrativeFactSheet &sheet, bool nothingLate)
{
    const NarrativeDetector *best = nullptr;
    for (const NarrativeDetector &rule : narrativeRules()) {
        if (rule.axis != NAxis::spotlight || (nothingLate && rule.id == QStringLiteral("BILL_SPOT_DUE_SOON")))
            continue;
        // Strictly greater, so the earlier rule in the table keeps a tie.
        if (fires(rule, sheet) && (!best || rule.priority > best->priority))
            best = &rule;
    }
    return best;
}

// True when the one-call line already names the oldest bill that the ancient line is about;
// composeNarrative then drops the former.
bool _samePointing(const NarrativeDetector &concentration, const NarrativeDetector &spotlight,
                   const NarrativeFactSheet &sheet)
{
    return spotlight.id == QStringLiteral("BILL_SPOT_ANCIENT") &&
           concentration.id == QStringLiteral("BILL_SINGLEPARTY_ONE_CALL") &&
           sheet.topOverdueTwo().first.contains(sheet.bill.oldestBillNo);
}

// At most two, in table order.
QStringList _caveats(const NarrativeFactSheet &sheet)
{
    QStringList out;
    for (const NarrativeDetector &rule : narrativeRules()) {
        if (out.size() == 2)
            break;
        if (rule.axis == NAxis::caveat && fires(rule, sheet))
            out << rule.render(sheet);
    }
    return out;
}

NarrativeResult composeNarrative(const NarrativeFactSheet &s)
{
    // The default result has no lines and keeps generic true.
    if (s.bills == 0 || s.total <= 0.005)
        return {};
    NarrativeResult result;
    // Gathered before the early returns, so small and one-bill answers carry their caveats too.
    result.caveats = _caveats(s);
    result.generic = false;
    if (s.total < 25000) {
        result.lines << QStringLiteral("Just ") + SqlFmt::moneyAbbr(s.total) +
                            QStringLiteral(" pending across ") +
                            countNoun(s.bills, QStringLiteral("bill"), QStringLiteral("bills")) +
                            QStringLiteral(" · too small to need attention.");
        return result;
    }
    if (s.bills == 1) {
        result.lines << oneBillLine(s);
        return result;
    }
    const NarrativeDetector *due = _firstFiring(NAxis::dueStatus, s);
    const NarrativeDetector *concentration = _firstFiring(NAxis::concentration, s);
    const NarrativeDetector *spot = _topSpotlight(s, due && due->id == kNothingLate);
    // Dropping the concentration line also frees a place for the residue line below.
    if (concentration && spot && _samePointing(*concentration, *spot, s))
        concentration = nullptr;
    for (const NarrativeDetector *rule : {due, concentration, spot})
        if (rule)
            result.lines << rule->render(s);
    // Holds the narrative to three lines.
    if (result.lines.size() < 3)
        if (const NarrativeDetector *residue = _firstFiring(NAxis::residue, s))
            result.lines << residue->render(s);
    if (result.lines.isEmpty()) {
        result.lines << fallbackLine(s);
        result.generic = true;
    }
    return result;
}

// Applies the rule's own tests but not composeNarrative's limits on size or bill count. An unknown
// id and a rule that does not fire both give nullopt.
std::optional<QString> renderC4eNarrative(const QString &id, const NarrativeFactSheet &sheet)
{
    for (const NarrativeDetector &rule : narrativeRules())
        if (rule.id == id)
            return fires(rule, sheet) ? std::optional<QString>(rule.render(sheet)) : std::nullopt;
    return std::nullopt;
}

QString _pctOf(double part, double whole)
{
    return whole > 0.005 ? SqlFmt::pct(part / whole * 100) : QStringLiteral("0.0%");
}

// Empty input gives nullopt; on equal keys the first rollup stays.
std::optional<PartyRollup> _topBy(const std::vector<PartyRollup> &rollups,
                                  const std::function<double(const PartyRollup &)> &key)
{
    std::optional<PartyRollup> best;
    for (const PartyRollup &r : rollups)
        if (!best || key(r) > key(*best))
            best = r;
    return best;
}

// Small parties are skipped however old: of a total of 1,000,000, 30,000 at 200 days beats 500 at
// 400 days.
std::optional<PartyRollup> _oldestMaterialParty(const NarrativeFactSheet &sheet)
{
    std::optional<PartyRollup> best;
    for (const PartyRollup &r : sheet.partyRollups)
        if (isMaterial(r.amount, sheet) && (!best || r.oldestDays > best->oldestDays))
            best = r;
    return best;
}

// Below a thousandth of the total and at least 90 days old: of 2,000,000, a balance of 1,500 at
// 120 days qualifies.
std::vector<PartyRollup> _tinyResidue(const NarrativeFactSheet &sheet)
{
    std::vector<PartyRollup> out;
    for (const PartyRollup &r : sheet.partyRollups)
        if (r.amount < 0.001 * sheet.total && r.oldestDays >= 90)
            out.push_back(r);
    return out;
}

} // namespace zuvo
