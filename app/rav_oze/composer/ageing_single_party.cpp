// One party's pending bills: what is late, how old the oldest is, and whether the party still trades.

#include "rav_oze/composer/ageing_single_party.h"

#include "rav_oze/composer/ageing_answer.h"
#include "rav_oze/composer/ageing_drills.h"
#include "rav_oze/composer/ageing_rows.h"
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/narrative.h"
#include "rav_oze/composer/reco_block.h"
#include "reports/ageing/ageing_dates.h"
#include "reports/sql_fmt.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

const QString kBillAgeDays = QStringLiteral("Age Days");
const QString kBillNo = QStringLiteral("Bill No.");

// What the walk over the actual-dues bills gathers.
struct BillTally
{
    // These groups overlap. A bill over 90 days also counts as overdue, and within60 includes
    // money not yet due, so only notDue and overdue together make up the whole amount added.
    qint64 bills = 0, overdueBills = 0, dueSoonBills = 0, over90Bills = 0, noDueDate = 0;
    double overdue = 0, notDue = 0, dueSoon = 0, over90 = 0, aged61to90 = 0, within60 = 0, past45 = 0;
    qint64 oldestDays = 0;
    QString oldestBill;
    double oldestAmount = 0;
    double largest = 0;
    QString largestBill;
    std::optional<qint64> newestDays; // none: no bill date read
    // Filled in row order; _ageingSingleParty sorts it by amount before billSheet copies it.
    std::vector<NarrativeBill> overdueList;

    // Expects an amount already known to be above zero. Two clocks run here: lateness comes from
    // the "Age Days" column, while the newest bill is found by counting from "Bill Date" to the
    // reference. A bill of 500 at 75 days adds to overdue, aged61to90 and past45, but not to
    // within60.
    void add(const Json &row, double amount, const QString &reference)
    {
        const qint64 d = roundHalfAway(_num(row, kBillAgeDays));
        const QString billNo = cellText(row, kBillNo);
        // A bill whose date does not read is passed over here, yet still counts in all the sums
        // below.
        if (const auto days = daysSinceBill(row, reference); days && (!newestDays || *days < *newestDays))
            newestDays = days;
        // Day 0 is still not due. Of these bills, those from -7 to 0 are also due soon, while -8
        // is not.
        if (d < 1) {
            notDue += amount;
            if (d >= -7) {
                ++dueSoonBills;
                dueSoon += amount;
            }
        } else {
            overdueList.push_back({billNo, amount});
            ++overdueBills;
            overdue += amount;
            // Starts from 0 and sits in the overdue branch, so oldestBill stays empty while
            // nothing is late. Of two equally old bills the first in row order is kept.
            if (d > oldestDays) {
                oldestDays = d;
                oldestBill = billNo;
                oldestAmount = amount;
            }
        }
        // The order of the tests sets the edges: 91 days goes to over90, while 90 and 61 go to
        // aged61to90.
        if (d > 90) {
            ++over90Bills;
            over90 += amount;
        } else if (d > 60) {
            aged61to90 += amount;
        }
        // Unlike the oldest bill, the largest may be one that is not due yet. On a tie the first
        // one stays.
        if (amount > largest) {
            largest = amount;
            largestBill = billNo;
        }
        ++bills;
        // The test yields 0 or 1, so this counts the bills with a blank due date.
        noDueDate += cellText(row, QStringLiteral("Due Date")).trimmed().isEmpty();
        // Not the opposite of the test below: a bill at 50 days is counted in both within60 and
        // past45.
        if (d <= 60)
            within60 += amount;
        if (d >= 46)
            past45 += amount;
    }

    // The party is still buying only when its newest bill has a known age within 30 days.
    bool recentBill() const { return newestDays && *newestDays <= 30; }
};

// Begins with a space because it is appended to a finished sentence. The check on recentBill comes
// first, as it also guarantees that newestDays holds a value before it is read.
QString stillBuyingSuffix(const BillTally &t, bool receivables)
{
    if (!t.recentBill())
        return {};
    const QString days = QString::number(*t.newestDays) +
                         (*t.newestDays == 1 ? QStringLiteral(" day old.") : QStringLiteral(" days old."));
    return receivables ? QStringLiteral(" And they're still buying · the newest bill is ") + days
                       : QStringLiteral(" And you're still buying from them · the newest bill is ") + days;
}

// Picks the headline by the first case that fits, so the order of the tests matters: nothing
// pending, one bill, none overdue, none past 90 days, and then the rest.
QString billVerdict(const BillTally &t, double actual, const std::optional<double> &openBills,
                    bool receivables)
{
    const QString suffix = stillBuyingSuffix(t, receivables);
    const QString count = QString::number(t.bills);
    // Needs bill-wise rows to exist and to hold money, which is why openBills is optional and not
    // simply 0.
    if (actual <= 0.005 && openBills && *openBills > 0.005)
        return QStringLiteral("Nothing pending in Actual dues. Tally still shows open references worth ") +
               SqlFmt::money(*openBills) + QStringLiteral("; the ⓘ above explains why.");
    // Tested before the age cases, so a lone bill gets this sentence whatever its age, and without
    // the suffix about buying.
    if (t.bills == 1)
        return QStringLiteral("One unpaid bill · nothing else pending.");
    if (t.overdueBills == 0)
        return QStringLiteral("Spread over ") + count + QStringLiteral(" bills, none overdue yet.") + suffix;
    // At least one bill is overdue from here on, so oldestDays is 1 or more.
    const QString oldest = QString::number(t.oldestDays);
    if (t.over90Bills == 0)
        return QStringLiteral("Spread over ") + count +
               QStringLiteral(" unpaid bills · all inside 90 days. The oldest has been waiting ") + oldest +
               QStringLiteral(" days.") + suffix;
    const QString crossed = t.over90Bills == 1 ? QStringLiteral("One of them · ") + SqlFmt::money(t.over90) +
                                                     QStringLiteral(" together · has crossed 90 days")
                                               : QString::number(t.over90Bills) +
                                                     QStringLiteral(" of them · ") + SqlFmt::money(t.over90) +
                                                     QStringLiteral(" together · have crossed 90 days");
    // With 5 bills, 2 of them past 90 days and the oldest at 120, this reads "Spread over 5 unpaid
    // bills. 2 of them", then their sum, then "have crossed 90 days, and the oldest has been
    // waiting 120 days."
    return QStringLiteral("Spread over ") + count + QStringLiteral(" unpaid bills. ") + crossed +
           QStringLiteral(", and the oldest has been waiting ") + oldest + QStringLiteral(" days.") + suffix;
}

// The first two cards do not cover everything: a bill at 75 days is in neither, so their shares
// need not reach the whole. The third card shows a dash when no bill is late.
std::vector<ComposedKpi> billKpis(const BillTally &t, double actual)
{
    const QString over90Share = _pctOf(t.over90, actual);
    return {{QStringLiteral("Within 60 days"), SqlFmt::money(t.within60), _pctOf(t.within60, actual)},
            {QStringLiteral("Crossed 90 days"), SqlFmt::money(t.over90),
             t.over90Bills == 0 ? over90Share
                                : over90Share + QStringLiteral(" · ") + QString::number(t.over90Bills) +
                                      QStringLiteral(" bills")},
            {QStringLiteral("Oldest bill"), QString::number(t.oldestDays) + QStringLiteral(" days"),
             t.oldestBill.isEmpty() ? QStringLiteral("—") : t.oldestBill}};
}

// Copies the tally into the facts that the narrative rules test. The tally must be complete and
// its overdue list sorted by then, because later changes would not reach the sheet.
NarrativeFactSheet billSheet(const BillTally &t, const QString &party, bool receivables, double actual,
                             double unmatched)
{
    NarrativeFactSheet s;
    s.singleParty = true;
    s.party = party;
    s.bill.billParty = party;
    s.receivables = receivables;
    s.total = actual;
    s.bills = t.bills;
    s.parties = 1;
    s.due.overdue = t.overdue;
    s.due.overdueBills = t.overdueBills;
    s.due.notDue = t.notDue;
    s.due.dueSoon = t.dueSoon;
    s.due.dueSoonBills = t.dueSoonBills;
    s.due.over90 = t.over90;
    s.due.over90Bills = t.over90Bills;
    s.due.aged61to90 = t.aged61to90;
    s.bill.oldestDays = t.oldestDays;
    s.bill.oldestBillNo = t.oldestBill;
    s.bill.oldestBillAmount = t.oldestAmount;
    // Without a readable bill date the field keeps its default, so the sheet carries no made-up
    // age.
    if (t.newestDays)
        s.bill.newestBillDays = *t.newestDays;
    s.bill.largestBillAmount = t.largest;
    s.bill.largestBillNo = t.largestBill;
    s.topOverdue = t.overdueList;
    s.gaps.unmatched = unmatched;
    // Counted from blank due dates, not from the "Terms" column that _hasTerms reads.
    s.gaps.noTermsBills = t.noDueDate;
    s.gaps.msmeAmount = t.past45;
    // Needs both a new bill and an old one: newest at 12 days and oldest at 95 sets it, oldest at
    // 89 does not. The headline suffix asks only for the new bill.
    s.stillBuyingNoted = t.recentBill() && t.oldestDays >= 90;
    s.gaps.repeatBills = t.overdueBills;
    s.gaps.unmatchedParties = 0;
    s.ageProfile = false;
    return s;
}

std::vector<ComposedAction> billActions(const AskZuvoDecoded &d, const QString &party, bool receivables)
{
    ComposedAction pdf;
    pdf.label = QStringLiteral("Email statement (PDF)");
    pdf.emailPdf = true;
    ComposedAction account;
    account.label = QStringLiteral("Open full account");
    account.openLedger = true;
    account.ledger = party;
    ComposedAction overNinety;
    overNinety.label = receivables ? QStringLiteral("Debtors crossed 90 days · the call list")
                                   : QStringLiteral("Creditors crossed 90 days · kept waiting");
    overNinety.question = overNinetyCallListDrill(receivables);
    ComposedAction items;
    items.label = QStringLiteral("What did ") + party + QStringLiteral(" buy this year");
    items.question = partyItemSalesDrill(d, party);
    ComposedAction otherSide;
    otherSide.label = receivables ? QStringLiteral("Creditors · whom you owe (the other side)")
                                  : QStringLiteral("Debtors · who owes you (the other side)");
    // Passes the side now on screen, not the side that the label names.
    otherSide.question = otherSideDrill(receivables);
    return {ComposedAction::shareAction(QStringLiteral("WhatsApp the pending-bill list")),
            pdf,
            account,
            overNinety,
            items,
            otherSide};
}

} // namespace

// Splits the rows into two views of the same dues. The FIFO rows give the total, the tally and the
// share list; the bill-wise rows only give the open-reference sum compared with that total. The
// tally then feeds the headline, the cards and the narrative, so they agree on counts and ages.
ComposedAnswer _ageingSingleParty(const AskZuvoResult &r, const AskZuvoDecoded &d, const ComposeContext &c,
                                  const QStringList &cols, QStringList notes, const QString &party,
                                  bool receivables)
{
    const QString out = ageingAmountColumn(cols);
    const Json actualRows = ageingViewRows(r.rows, ageing_dates::kFifoView);
    const Json billRows = ageingViewRows(r.rows, ageing_dates::kBillwiseView);
    const double actual = _absSum(actualRows, out);
    // No bill-wise rows means "not known", which is kept apart from a sum of 0.
    const std::optional<double> openBills =
        billRows.empty() ? std::nullopt : std::optional<double>(_absSum(billRows, out));
    const QString reference = billAgeReference(c);

    BillTally t;
    // Rows worth 0.005 or less are kept out of the tally, so settled bills do not raise the bill
    // count or become the oldest.
    for (const Json &row : actualRows)
        if (const double amount = magnitude(row, out); amount > 0.005)
            t.add(row, amount, reference);
    // Largest first, with equal amounts left in row order. It has to run before billSheet copies
    // the list.
    std::stable_sort(t.overdueList.begin(), t.overdueList.end(),
                     [](const NarrativeBill &a, const NarrativeBill &b) { return a.amount > b.amount; });
    // Only an excess of open references counts: 1200 open against 1000 actual gives 200, while 900
    // against 1000 gives 0.
    const double unmatched = openBills && *openBills - actual > 0 ? *openBills - actual : 0;
    const NarrativeResult narrative = composeNarrative(billSheet(t, party, receivables, actual, unmatched));

    ComposedAnswer a;
    a.kind = QStringLiteral("ageing");
    a.caption = (receivables ? party + QStringLiteral(" owes you · as on ")
                             : QStringLiteral("You owe ") + party + QStringLiteral(" · as on ")) +
                SqlFmt::date(c.toYmd) + QStringLiteral(" · Actual dues");
    a.hero = SqlFmt::money(actual);
    a.heroUnit = receivables ? QStringLiteral("to collect") : QStringLiteral("to pay");
    a.heroValue = actual;
    a.method = QStringLiteral(
        "Each bill's pending amount is the bill minus every payment set against it, oldest first. Fully paid "
        "bills are not shown. Cancelled and deleted entries are excluded. The Actual dues total ties to this "
        "party's ledger as on the date shown.");
    a.headline = billVerdict(t, actual, openBills, receivables);
    a.kpis = billKpis(t, actual);
    a.notes = std::move(notes);
    a.notes << QStringLiteral(
        "Days late are counted from each bill's due date (or the bill date when no due date is set in "
        "Tally). "
        "Tap a bill to open the voucher. The after-payments total matches this party's ledger to the rupee.");
    // Caveats are added even when the narrative is generic; only its lines are held back.
    a.notes << narrative.caveats;
    if (!narrative.generic)
        a.meaning = narrative.lines;
    _buildReco(r, receivables).copyInto(a);
    // Reads a.headline, so the verdict must be set before this call.
    a.shareText = _singlePartyShareText(c, a.headline, out, party, actualRows, actual);
    a.actions = billActions(d, party, receivables);
    return a;
}

QString _singlePartyShareText(const ComposeContext &ctx, const QString &verdict, const QString &amountColumn,
                              const QString &party, const Json &rows, double actualDues)
{
    std::vector<Json> sorted(rows.begin(), rows.end());
    // Oldest first, with bills of equal age left in row order. Sorting a copy leaves the caller's
    // rows untouched.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Json &a, const Json &b) {
        return _num(a, kBillAgeDays) > _num(b, kBillAgeDays);
    });
    QString text = QStringLiteral("Pending bills · ") + party + QLatin1Char('\n');
    if (!verdict.isEmpty())
        text += verdict + QLatin1Char('\n');
    text += QLatin1Char('\n');
    int listed = 0;
    for (const Json &row : sorted) {
        const double value = _num(row, amountColumn);
        // The value keeps its sign here, so its size is tested; a plain "greater than" would drop
        // negative amounts.
        if (value == 0 || std::abs(value) <= 0.005)
            continue;
        // Checked after the skip above, so settled rows do not use up any of the ten places.
        if (listed == 10)
            break;
        // The same limit as in BillTally::add, so a bill called "not due" here is also not due in
        // the cards.
        const qint64 age = roundHalfAway(_num(row, kBillAgeDays));
        const Json &bill = cell(row, kBillNo);
        text += QString::number(++listed) + QStringLiteral(". ") +
                (bill.is_null() ? QStringLiteral("—") : valueText(bill)) + QStringLiteral(" · billed ") +
                SqlFmt::date(cellText(row, QStringLiteral("Bill Date"))) + QStringLiteral(" · ") +
                (age < 1 ? QStringLiteral("not due") : QString::number(age) + QStringLiteral("d late")) +
                QStringLiteral(" · ") + SqlFmt::money(std::abs(value)) + QLatin1Char('\n');
    }
    // The total comes from the caller and not from the lines above: with 14 pending bills, 10 are
    // listed but the total covers all 14.
    text += QStringLiteral("TOTAL · ") + SqlFmt::money(actualDues) +
            QStringLiteral("\n\nActual dues (ties to ledger) · as on ") + SqlFmt::date(ctx.toYmd) +
            QStringLiteral("\nFrom the Tally books");
    return text;
}

} // namespace zuvo
