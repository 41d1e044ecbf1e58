/*
 * Turns the collections reply into plain value structs and derives totals from them. The
 * snapshot's fromJson reads the top level and takes its nested lists, parties with their bills and
 * weeks with their entries, through onb::records. Totals are not stored: each call adds them up
 * again, from bill to party to snapshot. Leftover bills and unbilled money stand apart from the
 * three standings, so sums by standing alone can fall short of a party's amount.
 */
#include "decks/onb_collections.h"

#include "decks/onb_wire.h"

namespace zuvo {

namespace {

// Matches the exact, case-sensitive word; anything else, an unknown word included, counts as
// dueNow, which is also the struct's default.
OnbBillStanding standingOf(const Json &value)
{
    if (value == "veryLate")
        return OnbBillStanding::veryLate;
    if (value == "late")
        return OnbBillStanding::late;
    return OnbBillStanding::dueNow;
}

// Adds what `of` yields for each element, starting from 0.0, so an empty list sums to 0.
template <typename List, typename Of> double sumOf(const List &list, Of of)
{
    double sum = 0.0;
    for (const auto &each : list)
        sum += of(each);
    return sum;
}

double billAmount(const OnbChaseBill &bill)
{
    return bill.amount;
}

} // namespace

QString onbBillStandingText(OnbBillStanding standing)
{
    switch (standing) {
    case OnbBillStanding::veryLate:
        return QStringLiteral("OnbBillStanding.veryLate");
    case OnbBillStanding::late:
        return QStringLiteral("OnbBillStanding.late");
    case OnbBillStanding::dueNow:
        break;
    }
    return QStringLiteral("OnbBillStanding.dueNow");
}

OnbChaseBill OnbChaseBill::fromJson(const Json &json)
{
    OnbChaseBill bill;
    bill.ref = onb::asText(json, "ref");
    bill.billedOn = onb::ymdOrNow(json, "billedOn");
    bill.dueOn = onbYmd(onb::member(json, "dueOn"));
    bill.amount = onbNum(onb::member(json, "amount"));
    bill.waitedDays = onb::wholeNumber(json, "waitedDays", 0);
    bill.standing = standingOf(onb::member(json, "standing"));
    bill.expectedOn = onb::ymdOrNow(json, "expectedOn");
    bill.leftover = onb::trueOnly(json, "leftover");
    return bill;
}

// Keeps the order of `bills`. The leftover test is needed because a leftover bill still carries a
// standing, and without it the bill would be counted both here and in leftovers().
QList<OnbChaseBill> OnbChaseParty::billsFor(OnbBillStanding standing) const
{
    QList<OnbChaseBill> out;
    for (const OnbChaseBill &bill : bills) {
        if (bill.standing == standing && !bill.leftover)
            out.append(bill);
    }
    return out;
}

double OnbChaseParty::amountFor(OnbBillStanding standing) const
{
    return sumOf(billsFor(standing), billAmount);
}

QList<OnbChaseBill> OnbChaseParty::leftovers() const
{
    QList<OnbChaseBill> out;
    for (const OnbChaseBill &bill : bills) {
        if (bill.leftover)
            out.append(bill);
    }
    return out;
}

double OnbChaseParty::leftoverAmount() const
{
    return sumOf(leftovers(), billAmount);
}

// Runs over the whole list, so it equals the three amountFor() sums plus leftoverAmount() and
// unbilledAmount. Bills of 100 late, 40 dueNow and 10 leftover, with 25 unbilled, give 175.
double OnbChaseParty::amount() const
{
    return sumOf(bills, billAmount) + unbilledAmount;
}

OnbChaseParty OnbChaseParty::fromJson(const Json &json)
{
    OnbChaseParty party;
    party.name = onb::asText(json, "name");
    party.habitDays = onb::wholeNumber(json, "habitDays", 0);
    party.habitIsBookMedian = onb::trueOnly(json, "habitIsBookMedian");
    party.bills = onb::records<OnbChaseBill>(json, "bills");
    party.unbilledAmount = onbNum(onb::member(json, "unbilledAmount"));
    party.fifoImputed = onb::trueOnly(json, "fifoImputed");
    return party;
}

OnbChaseWeekEntry OnbChaseWeekEntry::fromJson(const Json &json)
{
    OnbChaseWeekEntry entry;
    entry.party = onb::asText(json, "party");
    entry.expectedOn = onb::ymdOrNow(json, "expectedOn");
    entry.amount = onbNum(onb::member(json, "amount"));
    entry.pastHisTime = onb::trueOnly(json, "pastHisTime");
    // No default is passed here, unlike the other whole numbers, so a count the reply lacks stays
    // empty instead of reading as 0 bills.
    entry.billCount = onb::wholeNumber(json, "billCount");
    return entry;
}

double OnbChaseWeek::total() const
{
    return sumOf(entries, [](const OnbChaseWeekEntry &e) { return e.amount; });
}

OnbChaseWeek OnbChaseWeek::fromJson(const Json &json)
{
    return OnbChaseWeek{onb::records<OnbChaseWeekEntry>(json, "entries")};
}

double OnbCollectionsSnapshot::openTotal() const
{
    return sumOf(parties, [](const OnbChaseParty &p) { return p.amount(); });
}

// Leftover bills count too; unbilled money has no bill and adds nothing.
qint64 OnbCollectionsSnapshot::billsOpen() const
{
    qint64 count = 0;
    for (const OnbChaseParty &p : parties)
        count += p.bills.size();
    return count;
}

double OnbCollectionsSnapshot::unbilledTotal() const
{
    return sumOf(parties, [](const OnbChaseParty &p) { return p.unbilledAmount; });
}

double OnbCollectionsSnapshot::leftoverTotal() const
{
    return sumOf(parties, [](const OnbChaseParty &p) { return p.leftoverAmount(); });
}

double OnbCollectionsSnapshot::beyondWindow() const
{
    // openTotal() already contains leftovers and unbilled money, so both come off together with
    // the scheduled weeks. With 1000 open, 600 scheduled, 100 leftover and 50 unbilled, 250
    // remains; with 900 scheduled the rest would be -50 and the result is 0.
    const double scheduled = sumOf(weeks, [](const OnbChaseWeek &w) { return w.total(); });
    const double rest = openTotal() - scheduled - leftoverTotal() - unbilledTotal();
    // A NaN fails the comparison too.
    return rest > 0 ? rest : 0.0;
}

OnbCollectionsSnapshot OnbCollectionsSnapshot::fromJson(const Json &json)
{
    OnbCollectionsSnapshot s;
    s.asOf = onb::ymdOrNow(json, "asOf");
    s.booksEnd = onbYmd(onb::member(json, "booksEnd"));
    s.days = onb::wholeNumber(json, "days", 28);
    s.low = onbNum(onb::member(json, "low"));
    s.high = onbNum(onb::member(json, "high"));
    s.usable = onb::trueOnly(json, "usable");
    s.caveat = onb::asText(json, "caveat");
    s.runRateWeekly = onbNum(onb::member(json, "runRateWeekly"));
    s.billCoverage = onbNum(onb::member(json, "billCoverage"));
    s.parties = onb::records<OnbChaseParty>(json, "parties");
    s.weeks = onb::records<OnbChaseWeek>(json, "weeks");
    return s;
}

} // namespace zuvo
