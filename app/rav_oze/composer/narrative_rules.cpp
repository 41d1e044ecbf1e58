// The narrative rule table, in the order the engine walks it.

#include "rav_oze/composer/narrative.h"
#include "reports/sql_fmt.h"

namespace zuvo {

namespace {

using Sheet = NarrativeFactSheet;

QString a(double x)
{
    return SqlFmt::moneyAbbr(x);
}

QString n(qint64 x)
{
    return QString::number(x);
}

QString bills(qint64 count)
{
    return countNoun(count, QStringLiteral("bill"), QStringLiteral("bills"));
}

// A fraction, not a percentage: 30,000 of 120,000 is 0.25. A nil total gives 0, which fails the
// "at least" tests but passes the "at most" ones, so a rule with an upper limit needs its own
// check that there is money.
double shareOf(double x, const Sheet &s)
{
    return s.total > 0.005 ? x / s.total : 0;
}

// Keeps the general due-status lines off age profiles, which have their own set below, and off
// party lists.
bool noList(const Sheet &s)
{
    return !s.ageProfile && !s.partyList;
}

// Empty when the sheet has no rollups, so a caller must test it or the rollup count before reading
// the amount.
std::optional<PartyRollup> topParty(const Sheet &s)
{
    return _topBy(s.partyRollups, [](const PartyRollup &r) { return r.amount; });
}

// Picks the wording by direction: money owed to the user first, money the user owes second.
// Swapping the arguments would turn the advice round.
QString side(const Sheet &s, const char *receivable, const char *payable)
{
    return QString::fromUtf8(s.receivables ? receivable : payable);
}

// Leaving subject out stores an empty function, which _subjectAllowed takes as a pass; a rule that
// gives one is also held to the materiality test.
NarrativeDetector rule(const char *id, NAxis axis, int priority, std::function<bool(const Sheet &)> fact,
                       std::function<QString(const Sheet &)> render,
                       std::function<NarrativeSubject(const Sheet &)> subject = {})
{
    return {QLatin1String(id), axis, priority, std::move(fact), std::move(render), std::move(subject)};
}

// _firstFiring takes the first match on this axis, so narrower cases must stand before wider ones.
// For the general rules, an overdue share between 10% and 60% with some money not yet due matches
// none of them, and the narrative then has no due-status line.
std::vector<NarrativeDetector> dueStatusRules()
{
    return {
        rule(
            "BILL_DUE_NOTHING_LATE", NAxis::dueStatus, 0,
            [](const Sheet &s) { return noList(s) && s.total > 0.005 && s.due.overdue <= 0.005; },
            [](const Sheet &s) {
                QString text = a(s.total) + QStringLiteral(" is pending across ") + bills(s.bills) +
                               QStringLiteral(" · and none of it is late.");
                // This is why _topSpotlight skips BILL_SPOT_DUE_SOON once this rule is chosen: the
                // same amount would be announced twice.
                if (s.due.dueSoon > 0.005)
                    text += QLatin1Char(' ') + a(s.due.dueSoon) +
                            QStringLiteral(" of it falls due in the next 7 days.");
                return text;
            }),
        rule(
            "BILL_DUE_ALL_OVERDUE", NAxis::dueStatus, 0,
            [](const Sheet &s) { return noList(s) && s.due.overdue > 0.005 && s.due.notDue <= 0.005; },
            [](const Sheet &s) {
                // Reached when something is overdue and nothing is still to fall due; half a paisa
                // is the line between nil and not nil.
                return QStringLiteral("Every pending bill has crossed its due date · ") + bills(s.bills) +
                       QStringLiteral(", ") + a(s.total) +
                       QStringLiteral(". Each name below needs a decision, not a reminder template.");
            }),
        rule(
            "BILL_DUE_OVERDUE_HEAVY", NAxis::dueStatus, 0,
            [](const Sheet &s) {
                // Asking for some money not yet due leaves the fully overdue sheet to the rule
                // above. With 70,000 overdue and 30,000 not due, the share is 0.7 and the rule
                // fires.
                return noList(s) && s.total > 0.005 && shareOf(s.due.overdue, s) >= 0.6 &&
                       s.due.notDue > 0.005;
            },
            [](const Sheet &s) {
                return a(s.due.overdue) + QStringLiteral(" of the ") + a(s.total) +
                       QStringLiteral(" pending · ") + _pctOf(s.due.overdue, s.total) +
                       QStringLiteral(
                           " · is past its due date. The overdue list below is this week's call sheet.");
            }),
        rule(
            "BILL_DUE_MOSTLY_ONTIME", NAxis::dueStatus, 0,
            [](const Sheet &s) {
                // 8,000 overdue of 100,000 is 0.08 and fires. The overdue amount must be above
                // nil, since a sheet with nothing late belongs to the first rule.
                return noList(s) && s.due.overdue > 0.005 && shareOf(s.due.overdue, s) <= 0.1;
            },
            [](const Sheet &s) {
                return QStringLiteral("Almost all of your ") + a(s.total) +
                       QStringLiteral(" pending is on schedule. Only ") + a(s.due.overdue) +
                       QStringLiteral(" across ") + bills(s.due.overdueBills) +
                       QStringLiteral(" has crossed its due date · a short list, worth clearing this week.");
            }),
        rule(
            "AGE_PROFILE_ALL_FRESH", NAxis::dueStatus, 0,
            [](const Sheet &s) { return s.ageProfile && s.total > 0.005 && s.total - s.due.under30 <= 0.01; },
            [](const Sheet &s) {
                // Up to 0.01 of difference between the total and the under-30 amount is forgiven,
                // so that summing doubles does not spoil the match. It stands before the
                // mostly-fresh rule, which such a sheet could also meet.
                return QStringLiteral("Every rupee ") + s.party +
                       QStringLiteral(" owes is under 30 days old · a normal running cycle.");
            }),
        rule(
            "AGE_PROFILE_MOSTLY_FRESH", NAxis::dueStatus, 0,
            [](const Sheet &s) { return s.ageProfile && s.total > 0.005 && shareOf(s.due.past60, s) <= 0.1; },
            [](const Sheet &s) {
                // Up to a tenth may be past 60 days: 5,000 of 80,000 is 0.0625 and fires. The fact
                // checks the total itself because shareOf gives 0 for a nil one.
                return QStringLiteral("Most of it is young · only ") + a(s.due.past60) +
                       QStringLiteral(" is past 60 days.");
            }),
        rule(
            "AGE_PROFILE_APPROACHING_90", NAxis::dueStatus, 0,
            [](const Sheet &s) {
                // Both halves are needed: nothing over 90 days, and at least 30% in the band just
                // before it, such as 35,000 of 100,000.
                return s.ageProfile && s.total > 0.005 && s.due.over90 <= 0.005 &&
                       shareOf(s.due.aged61to90, s) >= 0.3;
            },
            [](const Sheet &s) {
                return QStringLiteral("Nothing has crossed 90 days yet · but ") +
                       _pctOf(s.due.aged61to90, s.total) + QStringLiteral(" (") + a(s.due.aged61to90) +
                       QStringLiteral(") is 61–90 days old. A reminder now keeps it from tipping over.");
            }),
        rule(
            "AGE_PROFILE_NEARLY_ALL_OLD", NAxis::dueStatus, 0,
            [](const Sheet &s) { return s.ageProfile && shareOf(s.due.over90, s) >= 0.9; },
            [](const Sheet &) {
                // A share of 0.9 or more also meets the 0.4 test of the next rule, so this one has
                // to come first to be heard.
                return QStringLiteral(
                    "Almost nothing here is recent · this looks stuck, not running trade. Each "
                    "bill needs a decision.");
            }),
        rule(
            "AGE_PROFILE_OLD_HEAVY", NAxis::dueStatus, 0,
            [](const Sheet &s) { return s.ageProfile && shareOf(s.due.over90, s) >= 0.4; },
            [](const Sheet &s) {
                // In practice covers shares from 0.4 up to 0.9, the higher ones having been taken
                // by the rule above: 50,000 of 100,000 lands here.
                return a(s.due.over90) + QStringLiteral(" · ") + _pctOf(s.due.over90, s.total) +
                       QStringLiteral(" of it · has crossed 90 days. Money that old gets harder to ") +
                       side(s, "collect", "settle") + QStringLiteral(" every month.");
            }),
    };
}

// These share the concentration axis with listRules and viewRules but stand ahead of them in the
// table. Their own order counts as well: the first that fires silences the rest.
std::vector<NarrativeDetector> singlePartyRules()
{
    return {
        rule(
            "BILL_SINGLEPARTY_STILL_BUYING", NAxis::concentration, 0,
            [](const Sheet &s) {
                // newestBillDays starts at a huge number meaning no bill, so a sheet without one
                // fails the 30-day test. A newest bill of 12 days beside an oldest of 140 fires,
                // unless stillBuyingNoted says the point is already made.
                return s.singleParty && !s.stillBuyingNoted && s.bill.newestBillDays <= 30 &&
                       s.bill.oldestDays >= 90;
            },
            [](const Sheet &s) {
                if (s.receivables)
                    return QStringLiteral("They keep buying while old bills wait: the newest bill is only ") +
                           n(s.bill.newestBillDays) + QStringLiteral(" days old, but ") +
                           s.bill.oldestBillNo + QStringLiteral(" has sat for ") + n(s.bill.oldestDays) +
                           QStringLiteral(" days. The relationship is live · use it to settle the old ones.");
                return QStringLiteral(
                           "You keep buying from them while old bills sit unpaid: the newest purchase is ") +
                       n(s.bill.newestBillDays) + QStringLiteral(" days old, but ") + s.bill.oldestBillNo +
                       QStringLiteral(" has been unpaid ") + n(s.bill.oldestDays) +
                       QStringLiteral(" days · settling the old ones keeps the relationship clean.");
            }),
        rule(
            "BILL_SINGLEPARTY_ONE_CALL", NAxis::concentration, 0,
            [](const Sheet &s) {
                // The two leading overdue bills must make up 33% of the total: 20,000 and 15,000
                // of 100,000 give 35%. The name test stops a sentence with no bill numbers to
                // show.
                const auto [names, amount] = s.topOverdueTwo();
                return s.singleParty && s.total > 0.005 && amount >= 0.33 * s.total && !names.isEmpty();
            },
            [](const Sheet &s) {
                // Worked out again because a detector keeps nothing between fact and render; both
                // derive it from the same sheet, so they agree.
                const auto [names, amount] = s.topOverdueTwo();
                return side(s, "One conversation can clear ", "One payment clears ") +
                       _pctOf(amount, s.total) + QStringLiteral(" of it: ") + names +
                       QStringLiteral(" together are ") + a(amount) + QStringLiteral(" of the ") +
                       a(s.total) + QLatin1Char('.');
            }),
        rule(
            "BILL_SINGLEPARTY_APPROACHING_90", NAxis::concentration, 0,
            [](const Sheet &s) {
                // Goes by the count of bills over 90 days, where the age-profile rule of the same
                // wording goes by their amount.
                return s.singleParty && s.due.over90Bills == 0 && shareOf(s.due.aged61to90, s) >= 0.3;
            },
            [](const Sheet &s) {
                return QStringLiteral("Nothing has crossed 90 days yet · but ") +
                       _pctOf(s.due.aged61to90, s.total) + QStringLiteral(" of the pending (") +
                       a(s.due.aged61to90) +
                       QStringLiteral(
                           ") is already 61–90 days old. A reminder now keeps it from tipping over.");
            }),
        rule(
            "BILL_SINGLEPARTY_CLEAN", NAxis::concentration, 0,
            [](const Sheet &s) { return s.singleParty && s.total > 0.005 && s.due.overdue <= 0.005; },
            [](const Sheet &s) {
                // Last of the single-party rules, so it speaks only when none of the sharper ones
                // fired.
                if (s.receivables)
                    return s.party + QStringLiteral("'s ") + a(s.total) +
                           QStringLiteral(
                               " pending is all inside credit · a normal running account, nothing to chase.");
                return QStringLiteral("Nothing you owe ") + s.party +
                       QStringLiteral(" is overdue · a normal running account.");
            }),
    };
}

std::vector<NarrativeDetector> listRules()
{
    return {
        rule(
            "BILL_CONC_SPREAD", NAxis::concentration, 0,
            [](const Sheet &s) {
                // top is read only after the rollup count has been tested, and that order must
                // stay: with no rollups it is empty. A largest party of 12,000 in 100,000 is 0.12
                // and counts as spread.
                const auto top = topParty(s);
                return !s.singleParty && !s.partyList && s.partyRollups.size() >= 2 && s.total > 0.005 &&
                       shareOf(top->amount, s) < 0.15;
            },
            [](const Sheet &s) {
                return QStringLiteral("The pending amount is spread thin · ") +
                       countNoun(s.parties, QStringLiteral("party"), QStringLiteral("parties")) +
                       QStringLiteral(", none above ") + _pctOf(topParty(s)->amount, s.total) +
                       QStringLiteral(". ") + side(s, "Collections", "Payments") +
                       QStringLiteral(" here are routine follow-up, not one big conversation.");
            }),
        rule(
            "LIST_CONC_ONE_NAME", NAxis::concentration, 0,
            [](const Sheet &s) {
                // Tests top before reading it. One party must hold at least 40%, for instance
                // 45,000 of 100,000. That is far above the 2% materiality bar, so the subject test
                // cannot reject what passes here.
                const auto top = topParty(s);
                return s.partyList && top && s.total > 0.005 && shareOf(top->amount, s) >= 0.4 &&
                       isMaterial(top->amount, s);
            },
            [](const Sheet &s) {
                const auto top = topParty(s);
                return QStringLiteral("Most of it is one name: ") + top->name + QStringLiteral(" · ") +
                       a(top->amount) + QStringLiteral(" of the ") + a(s.total) + QLatin1Char('.');
            },
            [](const Sheet &s) {
                // A sheet without parties gives the empty subject, whose amount of 0 is not
                // material, so the rule stays quiet.
                const auto top = topParty(s);
                return top ? NarrativeSubject{top->amount, top->name} : NarrativeSubject{};
            }),
        rule(
            "LIST_MANY_SMALL", NAxis::concentration, 0,
            [](const Sheet &s) {
                // Needs eight names or more, and leaves due-soon lists alone.
                if (!s.partyList || s.dueSoonList || s.partyRollups.size() < 8)
                    return false;
                // One party at 50,000 is enough to call the rule off. That is the same flat bar
                // isMaterial uses, so the two should be changed together.
                for (const PartyRollup &r : s.partyRollups)
                    if (r.amount >= 50000)
                        return false;
                return true;
            },
            [](const Sheet &s) {
                // Counts the rollups that the fact has just checked, not the sheet's separate
                // party count.
                return n(qint64(s.partyRollups.size())) + QStringLiteral(" names, none big alone · ") +
                       a(s.total) + QStringLiteral(" together. One sweep of reminders covers it.");
            }),
    };
}

// Serves as both the subject and the source of the party name in the ancient-bill line, so the
// amount tested and the name printed belong to the same bill. A single-party sheet uses its own
// party.
NarrativeSubject ancientSubject(const Sheet &s)
{
    return {s.bill.oldestBillAmount, s.singleParty ? s.party : s.bill.billParty};
}

// _topSpotlight goes by priority here, so position matters only between equals. The residue rule
// in the middle is the exception: it is found by table order and its 0 has no effect.
std::vector<NarrativeDetector> spotlightRules()
{
    return {
        rule(
            "BILL_SPOT_RECEIPTS_NOT_MATCHED", NAxis::spotlight, 60,
            [](const Sheet &s) { return s.gaps.unmatched > 1000; },
            [](const Sheet &s) {
                // A single-party sheet can name the party; otherwise the line gives the number of
                // parties involved.
                const QString who =
                    s.singleParty ? s.party : n(s.gaps.unmatchedParties) + QStringLiteral(" parties");
                // Has the highest spotlight priority, 60, so it is told before any old bill. It
                // needs more than 1,000 unmatched; exactly 1,000 is not enough.
                return a(s.gaps.unmatched) + QLatin1Char(' ') + side(s, "received from", "paid to") +
                       QLatin1Char(' ') + who +
                       QStringLiteral(
                           " hasn't been matched to specific bills in Tally · this pending list reads "
                           "larger than reality (the reconciliation above shows it: ") +
                       a(s.gaps.unmatched) +
                       QStringLiteral(
                           " is the gap between Tally's open bills and your ledger). Matching them "
                           "cleans both this report and your ") +
                       side(s, "reminders", "payment planning") + QLatin1Char('.');
            }),
        rule(
            "BILL_SPOT_ANCIENT", NAxis::spotlight, 50,
            [](const Sheet &s) { return s.bill.oldestDays >= 180; },
            [](const Sheet &s) {
                // Age alone is not enough: past 180 days the bill must also pass the materiality
                // test through its subject. A bill of 300 at 400 days on a sheet of 1,000,000
                // stays unmentioned.
                const QString party = ancientSubject(s).party;
                return QStringLiteral("The oldest bill on this list is ") + n(s.bill.oldestDays) +
                       QStringLiteral(" days past due · ") + s.bill.oldestBillNo +
                       (party.isEmpty() ? QString() : QStringLiteral(" on ") + party) + QStringLiteral(", ") +
                       a(s.bill.oldestBillAmount) +
                       QStringLiteral(
                           ". Bills that old rarely clear on their own; it needs a direct conversation.");
            },
            ancientSubject),
        rule(
            "LIST_ANCIENT_TOP", NAxis::spotlight, 55,
            [](const Sheet &s) {
                // Empty when no party is material, hence the test before the age is read. At 55 it
                // outranks the ancient-bill rule, so a party list speaks of the party rather than
                // the bill when both fire.
                const auto oldest = _oldestMaterialParty(s);
                return s.partyList && oldest && oldest->oldestDays >= 180;
            },
            [](const Sheet &s) {
                const auto oldest = _oldestMaterialParty(s);
                if (s.receivables)
                    return oldest->name + QStringLiteral("'s oldest has waited ") + n(oldest->oldestDays) +
                           QStringLiteral(
                               " days · money that old needs a direct conversation, not a reminder.");
                // The payable wording: here it is the user who is late, so the advice is to settle
                // or agree a date.
                return QStringLiteral("Your oldest unpaid bill to ") + oldest->name +
                       QStringLiteral(" has waited ") + n(oldest->oldestDays) +
                       QStringLiteral(
                           " days · dues that old strain supply terms; worth settling or agreeing a date.");
            },
            [](const Sheet &s) {
                // The party found has passed isMaterial already, so the subject test agrees with
                // the fact; without one, the zero amount refuses the rule.
                const auto oldest = _oldestMaterialParty(s);
                return oldest ? NarrativeSubject{oldest->amount, oldest->name} : NarrativeSubject{};
            }),
        rule(
            "LIST_TINY_RESIDUE", NAxis::residue, 0,
            [](const Sheet &s) { return s.partyList && _tinyResidue(s).size() >= 2; },
            [](const Sheet &s) {
                // Needs at least two such balances. It stands before the other residue rules, so
                // it takes the place when several would fire.
                const auto tiny = _tinyResidue(s);
                double sum = 0;
                for (const PartyRollup &r : tiny)
                    sum += r.amount;
                // The limit printed is the one _tinyResidue filters by and must follow it if that
                // changes: with a total of 3,000,000 each balance is under 3,000.
                return QStringLiteral("Separately, ") + n(qint64(tiny.size())) +
                       QStringLiteral(" balances are tiny and old · ") + a(sum) +
                       QStringLiteral(" in all, each under ") + a(0.001 * s.total) +
                       QStringLiteral(
                           ". Amounts this small that sit this long are often adjustment leftovers: ") +
                       side(
                           s, "a discount not passed, or TDS/TCS the customer deducted that isn't booked yet",
                           "a discount the supplier gave, or TDS/TCS you deducted that isn't booked in their "
                           "account") +
                       QLatin1Char('.');
            }),
        rule(
            "BILL_SPOT_REPEAT", NAxis::spotlight, 30, [](const Sheet &s) { return s.gaps.repeatBills >= 4; },
            [](const Sheet &s) {
                return (s.singleParty ? s.party : QStringLiteral("One party")) + QStringLiteral(" has ") +
                       n(s.gaps.repeatBills) + QStringLiteral(" separate bills past due (") +
                       a(s.due.overdue) + QStringLiteral(" total) · send one statement of all ") +
                       n(s.gaps.repeatBills) + QStringLiteral(" together, not bill-by-bill reminders.");
            }),
        rule(
            "BILL_SPOT_DUE_SOON", NAxis::spotlight, 20, [](const Sheet &s) { return s.due.dueSoon > 0.005; },
            [](const Sheet &s) {
                // Loses to the rules about unmatched, ancient and repeated bills, whose priorities
                // are higher, and is skipped when the nothing-late line has been chosen.
                return side(s, "Money to expect: ", "Money going out: ") + a(s.due.dueSoon) +
                       QStringLiteral(" across ") + n(s.due.dueSoonBills) +
                       QStringLiteral(" bills falls due within 7 days. ") +
                       side(s, "Worth a gentle pre-due reminder.", "Worth keeping ready.");
            }),
        rule(
            "BILL_SPOT_MANY_SMALL", NAxis::spotlight, 10,
            [](const Sheet &s) { return s.due.overdueBills >= 8 && s.bill.largestBillAmount < 50000; },
            [](const Sheet &s) {
                // At least eight overdue bills, and the largest bill on the sheet under 50,000; a
                // single bill of 50,000 turns it off.
                return n(s.due.overdueBills) + QStringLiteral(" small bills · ") + a(s.due.overdue) +
                       QStringLiteral(
                           " together · are past due with no single big one among them. One sweep of "
                           "reminders clears the clutter.");
            }),
    };
}

// Mostly lines for one kind of view, switched on by a flag in the sheet, with the two caveats at
// the end. As the last part of the table, its concentration and residue rules give way to those of
// the earlier parts.
std::vector<NarrativeDetector> viewRules()
{
    return {
        rule(
            "LIST_DOUBTFUL_DECISION", NAxis::concentration, 0,
            [](const Sheet &s) { return s.doubtfulList && s.total > 0.005; },
            [](const Sheet &) {
                // A doubtful list that also meets the one-name or many-small rule gets that line
                // instead, because listRules comes earlier.
                return QStringLiteral(
                    "Every name here has money past a full year · each is a decision to settle, "
                    "adjust, or accept, not a reminder to send.");
            }),
        rule(
            "TERMS_COVERAGE", NAxis::residue, 0,
            [](const Sheet &s) { return s.creditPeriodList && s.gaps.termsLedgers > 0; },
            [](const Sheet &s) {
                // The count is of ledgers with terms set; with none the line is left out rather
                // than reporting zero.
                return QStringLiteral("Terms are set for ") + n(s.gaps.termsLedgers) +
                       QStringLiteral(" of your ledgers · this answer uses each ") +
                       side(s, "customer", "supplier") +
                       QStringLiteral("'s own promise, not one blanket number.");
            }),
        rule(
            "SPOT_ACCOUNT_ALIVE", NAxis::spotlight, 1,
            [](const Sheet &s) { return s.spotlight && s.accountAlive; },
            [](const Sheet &s) {
                // This rule and the next split on accountAlive, so one of them fires for a
                // spotlight sheet and never both. Priority 1 lets any other spotlight rule that
                // fires go first.
                return QStringLiteral("The account is alive: ") + s.spotlightParty +
                       QStringLiteral("'s newest bill is ") + n(s.spotlightNewestDays) +
                       QStringLiteral(
                           " days old · this isn't a dead customer, it's one stuck bill inside a running "
                           "relationship.");
            }),
        rule(
            "SPOT_ACCOUNT_SILENT", NAxis::spotlight, 1,
            [](const Sheet &s) { return s.spotlight && !s.accountAlive; },
            [](const Sheet &s) {
                return QStringLiteral("Nothing newer from ") + s.spotlightParty +
                       QStringLiteral(" · the whole account is this one old bill.");
            }),
        rule(
            "WITHIN_CLEAN", NAxis::concentration, 0,
            [](const Sheet &s) { return s.withinList && s.total > 0.005; },
            [](const Sheet &) {
                return QStringLiteral(
                    "Nothing on this list needs chasing · it is the healthy half, shown so you "
                    "see it, not just the problems.");
            }),
        rule(
            "WITHIN_DUE_SOON", NAxis::residue, 0,
            [](const Sheet &s) { return s.withinList && s.withinDueSoon > 0.005; },
            [](const Sheet &s) {
                // Can follow the line above in one answer: that one is on the concentration axis,
                // this one on residue.
                return a(s.withinDueSoon) +
                       QStringLiteral(
                           " of it falls due within 7 days · a gentle pre-due nudge keeps this list clean.");
            }),
        rule(
            "PARETO_PHONE_NUMBERS", NAxis::concentration, 0,
            [](const Sheet &s) { return s.pareto && s.paretoParties > 0; },
            [](const Sheet &s) {
                // paretoShare arrives as finished text and is printed as it is, so the composer
                // must fill it whenever it sets pareto. A party count of 0 keeps the rule silent.
                return side(s, "Collections", "Payments") + QStringLiteral(" is ") + n(s.paretoParties) +
                       QStringLiteral(" phone numbers: cover these ") + n(s.paretoParties) +
                       QStringLiteral(" and you've covered ") + s.paretoShare +
                       QStringLiteral(" of your money.");
            }),
        rule(
            "ONACC_NEVER_NETTED", NAxis::concentration, 0, [](const Sheet &s) { return s.onAccount; },
            [](const Sheet &) {
                return QStringLiteral(
                    "Nothing is netted here · the open-bill figures stay as your books show them; "
                    "this list explains why they overstate.");
            }),
        rule(
            "POSITION_BANKER", NAxis::concentration, 0, [](const Sheet &s) { return s.position; },
            [](const Sheet &s) {
                return QStringLiteral("You extend up to ") + n(s.extendDays) +
                       QStringLiteral(" days of patience and receive ") + n(s.receiveDays) +
                       QStringLiteral(" ; that gap is working capital you're financing.");
            }),
        rule(
            "POSITION_90_COVERS_QUEUE", NAxis::residue, 0,
            [](const Sheet &s) {
                return s.position && s.over90Receivable > 0.005 && s.payQueue > 0.005 &&
                       s.over90Receivable >= s.payQueue;
            },
            [](const Sheet &s) {
                return a(s.over90Receivable) +
                       QStringLiteral(
                           " of \"owed to you\" is past 90 days · even half of it covers this week's "
                           "entire payment queue (") +
                       a(s.payQueue) + QStringLiteral(").");
            }),
        rule(
            "CAVEAT_NO_DUE_PERIOD", NAxis::caveat, 0,
            [](const Sheet &s) {
                // Fires from a quarter upwards: 5 of 20 bills is enough, 4 of 20 is not. Without
                // the bill count test, 0 of 0 would pass.
                return s.bills > 0 && double(s.gaps.noTermsBills) >= 0.25 * double(s.bills);
            },
            [](const Sheet &s) {
                return n(s.gaps.noTermsBills) +
                       QStringLiteral(" bills have no credit period set in Tally · their due date "
                                      "is taken as the bill date, so 'days late' reads harsher "
                                      "for them.");
            }),
        rule(
            "CAVEAT_MSME_45D", NAxis::caveat, 0,
            [](const Sheet &s) {
                // For payables across several parties only. The MSME amount must reach a quarter
                // of the total, such as 30,000 of 100,000.
                return !s.receivables && !s.singleParty && shareOf(s.gaps.msmeAmount, s) >= 0.25;
            },
            [](const Sheet &s) {
                // The first day count follows the sheet's threshold and falls back to 45 when none
                // is set; the 45-day window named later in the sentence is fixed text.
                return a(s.gaps.msmeAmount) + QStringLiteral(" of what you owe has crossed ") +
                       n(s.thresholdDays > 0 ? s.thresholdDays : 45) +
                       QStringLiteral(
                           " days. If any of these suppliers are MSME-registered, payment beyond the MSMED "
                           "45-day window means the expense is deductible only when paid, plus compound "
                           "interest at 3× the RBI rate (Section 43B(h)) · worth confirming who on this "
                           "list is registered.");
            }),
    };
}

// Joins the parts in the order listed, and that order is the tie-break and first-match order for
// the whole engine. A new group's place in the list therefore decides which lines it can displace.
std::vector<NarrativeDetector> buildTable()
{
    std::vector<NarrativeDetector> table;
    // The elements of a braced list are const, so part is taken by value: that copy is what lets
    // the rules be moved into the table.
    for (auto part : {dueStatusRules(), singlePartyRules(), listRules(), spotlightRules(), viewRules()})
        for (NarrativeDetector &r : part)
            table.push_back(std::move(r));
    return table;
}

} // namespace

// Built on the first call and kept until the program ends. _firstFiring and _topSpotlight return
// pointers into this vector, so it must not be rebuilt or returned by value.
const std::vector<NarrativeDetector> &narrativeRules()
{
    static const std::vector<NarrativeDetector> kTable = buildTable();
    return kTable;
}

} // namespace zuvo
