// One party's row of age buckets: what is fresh, what is old, led by one age-profile sentence.

#include "rav_oze/composer/ageing_party_buckets.h"

#include "rav_oze/composer/ageing_answer.h"
#include "rav_oze/composer/ageing_drills.h"
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/narrative.h"
#include "rav_oze/composer/reco_block.h"
#include "reports/ageing/ageing_dates.h"
#include "reports/sql_fmt.h"

namespace zuvo {

namespace {

// Each entry is both the column name read from the row and the label printed in the share text, so
// it must match the result's column name exactly. The order here is the order of the printed
// lines. The sums in _ageingSinglePartyBuckets spell the same names out again, so a renamed column
// has to change in both places. Entries are read as Latin-1, which is why they use a plain hyphen.
const char *const kPartyBuckets[] = {"Not due", "0-30",    "31-60",  "61-90", "91-120",
                                     "121-180", "181-365", "1-2 yr", "> 2 yr"};

// Takes the first row of the FIFO view, and the first row of all when no row carries that view, so
// a result without a "View" column still gives a row. No rows at all give an empty object, which
// keeps the later column reads working on an object.
Json bucketRowOf(const Json &rows)
{
    if (!rows.is_array() || rows.empty())
        return Json::object();
    for (const Json &row : rows)
        if (cellText(row, QStringLiteral("View")) == ageing_dates::kFifoView)
            return row;
    return rows.front();
}

double bucketAmount(const Json &row, const char *column)
{
    return magnitude(row, QLatin1String(column));
}

// The first age-profile sentence whose facts hold; the stronger old-money sentences stand later
// in the table, so walking it in order lets them win only when the fresher ones do not hold.
QString ageProfileLead(const NarrativeFactSheet &sheet)
{
    // The fact test stands last in the condition, so it runs only for age-profile rules, and a
    // sentence is rendered only once its fact holds.
    for (const NarrativeDetector &rule : narrativeRules())
        if (rule.axis == NAxis::dueStatus && rule.id.startsWith(QLatin1String("AGE_PROFILE")) &&
            rule.fact(sheet))
            return rule.render(sheet);
    // An empty lead leaves the headline empty, and _bucketShareText then leaves its line out.
    return {};
}

std::vector<ComposedAction> bucketActions(const AskZuvoDecoded &d, const QString &party, bool receivables)
{
    ComposedAction account;
    account.label = QStringLiteral("Open full account");
    account.openLedger = true;
    account.ledger = party;
    ComposedAction bills;
    bills.label = QStringLiteral("Every pending bill, oldest first");
    // Works on a copy, so the decoded question stays as it was. Binds that are not an object are
    // replaced by an empty one, because a key can't be set on a text or a list.
    Json binds = d.binds.is_object() ? d.binds : Json::object();
    binds["_ageing_detail"] = "bill";
    bills.question = withBinds(d, binds);
    ComposedAction items;
    items.label = QStringLiteral("What did ") + party + QStringLiteral(" buy this year");
    items.question = partyItemSalesDrill(d, party);
    ComposedAction overNinety;
    overNinety.label = QStringLiteral("Crossed 90 days · the call list");
    // The label is handed to the drill as well, so it has to be set before this line.
    overNinety.question = overNinetyCallListDrill(receivables, overNinety.label);
    return {ComposedAction::shareAction(QStringLiteral("WhatsApp this summary")), account, bills, items,
            overNinety};
}

} // namespace

ComposedAnswer _ageingSinglePartyBuckets(const AskZuvoResult &r, const AskZuvoDecoded &d,
                                         const ComposeContext &c, QStringList notes, const QString &party,
                                         bool receivables)
{
    const Json row = bucketRowOf(r.rows);
    // The total comes from its own column and is not added up from the buckets.
    const double total = bucketAmount(row, "Total");
    const double notDue = bucketAmount(row, "Not due");
    const double aged61to90 = bucketAmount(row, "61-90");
    // "Not due" stays apart: with 100 in 0-30, 50 in 31-60 and 25 in 61-90 this is 175, whatever
    // is not yet due.
    const double oneToNinety = bucketAmount(row, "0-30") + bucketAmount(row, "31-60") + aged61to90;
    const double pastNinety = bucketAmount(row, "91-120") + bucketAmount(row, "121-180") +
                              bucketAmount(row, "181-365") + bucketAmount(row, "1-2 yr") +
                              bucketAmount(row, "> 2 yr");

    NarrativeFactSheet sheet;
    sheet.party = party;
    sheet.receivables = receivables;
    sheet.total = total;
    sheet.bills = roundHalfAway(_num(row, QStringLiteral("Bills")));
    sheet.due.over90 = pastNinety;
    sheet.due.aged61to90 = aged61to90;
    // These two groups cut across the three cards. With 200 not due, 100 in 0-30, 25 in 61-90 and
    // 40 past ninety, past60 is 65 and under30 is 300.
    sheet.due.past60 = aged61to90 + pastNinety;
    sheet.due.under30 = notDue + bucketAmount(row, "0-30");
    // Both flags are the reverse of what billSheet sets for the bill-by-bill answer: this sheet
    // holds bucket sums and has no oldest, newest or largest bill to speak of.
    sheet.ageProfile = true;
    sheet.singleParty = false;
    const NarrativeResult narrative = composeNarrative(sheet);
    const QString lead = ageProfileLead(sheet);

    ComposedAnswer a;
    a.kind = QStringLiteral("ageing");
    const QString asOn = SqlFmt::date(c.toYmd);
    a.caption = (receivables ? party + QStringLiteral(" owes you · age-wise · as on ")
                             : QStringLiteral("You owe ") + party + QStringLiteral(" · age-wise · as on ")) +
                asOn + QStringLiteral(" · Actual dues");
    a.hero = SqlFmt::money(total);
    a.heroUnit = receivables ? QStringLiteral("to collect") : QStringLiteral("to pay");
    a.heroValue = total;
    a.method = kAgeingMethod;
    a.headline = lead;
    a.kpis = {{QStringLiteral("Not due"), SqlFmt::money(notDue), {}},
              {QStringLiteral("1–90 days"), SqlFmt::money(oneToNinety), {}},
              {QStringLiteral("Past 90 days"), SqlFmt::money(pastNinety), {}}};
    // The lead is already the headline and was rendered from the same sheet, so a line with
    // exactly that text is dropped. A generic narrative adds no lines, but its caveats still join
    // the notes below.
    if (!narrative.generic)
        for (const QString &line : narrative.lines)
            if (line != lead)
                a.meaning << line;
    a.notes = std::move(notes);
    a.notes << narrative.caveats;
    _buildReco(r, receivables).copyInto(a);
    a.actions = bucketActions(d, party, receivables);
    a.shareText = _bucketShareText(
        c, row, receivables ? party + QStringLiteral(" owes you") : QStringLiteral("You owe ") + party, lead,
        oneToNinety, notDue, pastNinety, total);
    return a;
}

// Collects the message line by line and joins it at the end; the empty strings become the blank
// lines between its blocks. The three sums regroup the same money as the bucket lines, so the two
// blocks must not be added together.
QString _bucketShareText(const ComposeContext &ctx, const Json &row, const QString &header,
                         const QString &lead, double oneToNinety, double notDue, double pastNinety,
                         double total)
{
    QStringList lines{header + QStringLiteral(" · age-wise (as on ") + SqlFmt::date(ctx.toYmd) +
                      QLatin1Char(')')};
    if (!lead.isEmpty())
        lines << lead;
    lines << QString() << QStringLiteral("Not due · ") + SqlFmt::money(notDue)
          << QStringLiteral("1–90 days · ") + SqlFmt::money(oneToNinety)
          << QStringLiteral("Past 90 days · ") + SqlFmt::money(pastNinety) << QString();
    for (const char *bucket : kPartyBuckets)
        lines << QString::fromLatin1(bucket) + QStringLiteral(" · ") +
                     SqlFmt::money(bucketAmount(row, bucket));
    lines << QStringLiteral("TOTAL · ") + SqlFmt::money(total)
          << QStringLiteral("Actual dues (ties to ledger) · From the Tally books");
    return lines.join(QLatin1Char('\n'));
}

} // namespace zuvo
