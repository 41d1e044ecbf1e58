/*
 * Picks one sentence for a ranked list from a table of templates and fills in its figures.
 * rankedHeadline scans the table for the voice, holds tests a row's case against the stats, and
 * fill swaps the marked slots for the strings that placeholders prepared. Because the first
 * fitting row wins, the order of rows within a voice is part of the logic. rankedDegenerateLead
 * works apart from the table and speaks for lists that are all zero or whose top label is blank.
 * Both return nothing for an empty list, and neither changes the stats it is given.
 */
#include "rav_oze/headlines/ranked_headline.h"

#include "rav_oze/composer/headline_voice.h"
#include "reports/sql_fmt.h"

#include <QRegularExpression>
#include <cmath>
#include <map>

namespace zuvo {

namespace ranked_headline_impl {

// The cases overlap: a list with one row and no value can satisfy allZero, one and always
// together. Within a voice the narrower case therefore has to stand above the wider one; moving an
// always row to the top of its voice would hide the rows below it.
enum class When
{
    // Taken from the stats flag as it stands, not worked out again from total.
    allZero,
    twoSided,
    one,
    // Means a count other than 1, so 0 would fit too; rankedHeadline turns empty lists away before
    // this is tested.
    many,
    // Strictly more than 50: 51 accounts read as "All 51 account balances", while 50 fall through
    // to "The 50 heaviest accounts".
    over50,
    always
};

// One template. Voices are found by comparing text, so the rows of a voice need not be adjacent,
// but their relative order counts.
struct HeadlineRow
{
    // Compared as Latin-1 text and matched exactly, case included.
    const char *voice;
    When when;
    // Decoded as UTF-8, which the ₹ and · signs depend on. A marker has to spell a placeholders
    // key exactly, spaces and capitals included: side and topSide are different slots.
    const char *sentence; // <name> marks a value filled in
};

// Within a voice the first row whose case holds gives the sentence.
const HeadlineRow kHeadlines[] = {
    {"quiet_parties", When::allZero,
     "<count> <party noun> on this list · nothing to value them by in the year before they stopped."},
    {"quiet_parties", When::one,
     "One <party noun> has gone quiet · <top name>, worth <top> in the year before they stopped."},
    {"quiet_parties", When::many,
     "<total> a year of business has gone quiet · <count> <party noun> judged by their own last "
     "bill.<line break><top name> is the largest at <top> a year<of it>."},
    {"quiet_journey", When::one, "Everything this book holds is one year · <topLabel>, <top>."},
    {"quiet_journey", When::many,
     "<total> across <count> years in this book · the best was <topLabel> at <top><of it>."},
    {"booking_sales", When::one, "All your sales are booked under one ledger · <top name>, <total>."},
    {"booking_sales", When::many,
     "Your sales are booked under <count> sales ledgers · <top name> carries <share> of the <total>."},
    {"booking_purchase", When::one, "All your purchases are booked under one ledger · <top name>, <total>."},
    {"booking_purchase", When::many,
     "Your purchases are booked under <count> purchase ledgers · <top name> carries <share> of the <total>."},
    {"spend", When::allZero,
     "<count> expense heads on the list · nothing booked against them in this window."},
    {"spend", When::one, "One expense head in this window · <top name>, <top>."},
    {"spend", When::many,
     "You've spent <spent> across <count> expense heads · <top name> is the biggest at <top><spent share>."},
    {"earn", When::allZero, "<count> income heads on the list · nothing booked against them in this window."},
    {"earn", When::one, "One income head in this window · <top name>, <top>."},
    {"earn", When::many,
     "You've earned <earned> across <count> income heads · <top name> brings in <top><earned share>."},
    {"pl_groups", When::many,
     "Your P&L movement spreads across <count> groups · <top name> carries the most at <top><side>."},
    {"pl_groups", When::one,
     "All of this window's P&L movement sits in one group · <top name>, <top><side>."},
    {"receipts_rank", When::one, "All the money in came from one party · <top name>, <total>."},
    {"receipts_rank", When::many,
     "<top name> sent you the most money · <top><of it>; <count> payers in all."},
    {"payments_rank", When::one, "All the money out went to one party · <top name>, <total>."},
    {"payments_rank", When::many,
     "<top name> took the biggest share of your payments · <top><of it>; <count> payees in all."},
    {"deductee", When::one, "You deducted TDS from one party in this window · <top name>, <total>."},
    {"deductee", When::many,
     "You deducted TDS from <count> parties · <total> in all; <top name> tops the register at <top>."},
    {"stock_items", When::one, "Your entire stock value sits in one item · <top name>, <total>."},
    {"stock_items", When::many,
     "Your stock is worth <total> across <count> items · <top name> alone holds <top><of it>."},
    {"bank", When::twoSided,
     "Across <count> bank accounts: <dr> in balance against <cr> drawn · <top name> is the biggest single "
     "figure at <top> <topSide>."},
    {"bank", When::many,
     "Your banks hold <total> across <count> accounts · <top name> has the most: <top><of it>."},
    {"bank", When::one, "One bank account on the books · <top name>: <top> as on <as on>."},
    {"bank_od", When::many,
     "<total> drawn on OD/CC across <count> accounts · <top name> is the most used (<top>)."},
    {"bank_od", When::one, "One OD/CC account · <top name>, <top> drawn as on <as on>."},
    {"cash", When::many, "Cash in hand totals <total> across <count> cash ledgers as on <as on>."},
    {"cash", When::one, "Cash in hand on the books: <top> as on <as on>."},
    {"debtors_book", When::always,
     "Customers owe you <total> on the books as on <as on> ; the ageing report has the who-and-how-old."},
    {"creditors_book", When::always,
     "You owe suppliers <total> on the books as on <as on> ; the ageing report has the who-and-how-long."},
    {"taxes", When::twoSided,
     "<count> tax heads on the books · <dr> sitting Dr (input credit / paid) against <cr> Cr (payable)."},
    {"taxes", When::many,
     "Tax balances total <total> across <count> heads · <top name> is the biggest (<top><side>)."},
    {"taxes", When::one, "One tax head on the books · <top name>, <top><side> as on <as on>."},
    {"loans_taken", When::allZero, "<count> loan accounts on the books · all at ₹0 as on <as on>."},
    {"loans_taken", When::many,
     "Your borrowings stand at <total> across <count> lenders ; <top name> is the biggest at <top>."},
    {"loans_taken", When::one, "One loan on the books · <top name>, <top> as on <as on>."},
    {"loans_given", When::one, "<total> of your money is out with <top name> as a loan / advance."},
    {"loans_given", When::many,
     "<total> of your money is out as loans & advances across <count> accounts · <top name> holds <top>."},
    {"fixed_assets", When::one, "One fixed asset on the books · <top name>, <top> at book value."},
    {"fixed_assets", When::many,
     "Fixed assets stand at <total> on the books across <count> asset accounts · <top name> is the biggest "
     "at "
     "<top>."},
    {"capital", When::many,
     "Partner capital stands at <total> across <count> accounts · <top name> holds <top><of it>."},
    {"capital", When::one, "Capital on the books: <top name> holds <top> as on <as on>."},
    {"deposits", When::one, "One deposit on the books · <top name>, <top>."},
    {"deposits", When::many,
     "<total> of your money sits as deposits across <count> accounts · <top name> is the biggest (<top>)."},
    {"provisions", When::many,
     "Provisions total <total> across <count> heads · <top name> is the biggest (<top>)."},
    {"provisions", When::one, "One provision on the books · <top name>, <top>."},
    {"investments", When::one, "<total> is parked in one investment · <top name>."},
    {"investments", When::many,
     "<total> is parked across <count> investments · <top name> is the biggest (<top>)."},
    {"branch", When::always,
     "Branch / division balances total <total> across <count> account<s> as on <as on>."},
    {"misc_asset", When::always,
     "<total> of deferred expenses still sits on the asset side across <count> head<s> · not yet written "
     "off."},
    {"stock_book", When::many, "Stock-in-Hand at book value: <total> across <count> ledgers as on <as on>."},
    {"stock_book", When::one,
     "Stock-in-Hand at book value: <top> as on <as on> · Tally posts this only on sync / period close."},
    {"suspense", When::allZero, "Suspense is clean · <count> ledger<s> there, all at ₹0."},
    {"suspense", When::always,
     "<total> is parked in Suspense across <count> entr<entry ending> · money that hasn't been classified "
     "yet."},
    {"contra_debtors", When::allZero,
     "<count> customer<s> flagged credit-side, all at ₹0 · no customer is holding an advance right now."},
    {"contra_debtors", When::always,
     "<count> customer<have> paid you beyond their bills · <total> sitting as advances received, money you "
     "hold, not money owed to you."},
    {"contra_creditors", When::allZero,
     "<count> supplier<s> flagged debit-side, all at ₹0 · no advances paid are outstanding."},
    {"contra_creditors", When::always,
     "You've paid <count> supplier<s> beyond their bills · <total> of your money sitting on their side."},
    {"contra_cash", When::allZero, "Cash ledgers checked · none shows a credit balance."},
    {"contra_cash", When::always,
     "Cash is showing a CREDIT balance of <total> · the books say less than zero cash. Worth checking "
     "immediately."},
    {"reversals", When::allZero, "<count> ledger<s> flagged opposite-side, all at ₹0."},
    {"reversals", When::always,
     "<count> ledger<sit> on the opposite side of where their group normally sits · each is an advance, an "
     "overdraft, or a posting worth an eyeball. <top name> is the biggest (<top> <topSide>)."},
    {"dormant", When::one, "<top name> holds <top> but hasn't moved all FY."},
    {"dormant", When::many,
     "<count> ledgers hold <total> between them but haven't moved all FY · <top name> is the biggest "
     "sleeping "
     "balance (<top>)."},
    {"new_ledgers", When::always,
     "<count> ledger<are> new this FY · no opening balance, active this year.<together>"},
    {"settled", When::always,
     "<count> account<s> closed out this FY · opening balance brought down to zero."},
    {"zero_balance", When::always,
     "<count> ledger<sit> at exactly ₹0 · merge or close candidates for a cleaner master list."},
    {"movers", When::one, "<top name> has moved the most since FY start · <top> of churn."},
    {"movers", When::many,
     "<top name> has churned the most since FY start · <top> of movement; the <count> busiest balances are "
     "listed."},
    {"single_ledger", When::many,
     "<count> ledgers match this search · together <total>; <top name> is the biggest at <top>."},
    {"single_ledger", When::one, "<top name> stands at <top><side> as on <as on>."},
    {"groups_overview", When::always,
     "Your books roll up into <count> group<s> · <top name> is the heaviest at <top><side>."},
    {"top_balances", When::over50,
     "All <count> account balances, heaviest first · <top name> leads at <top><side>."},
    {"top_balances", When::always,
     "The <count> heaviest accounts on your books · <top name> leads at <top><side>."},
    {"daybook_types", When::allZero,
     "<count> voucher type<s> entered · no gross value on any (contras / journals net to nil)."},
    {"daybook_types", When::one, "One kind of voucher was entered · <top name>, <total>."},
    {"daybook_types", When::many,
     "<total> of vouchers were entered across <count> types · <top name> (<top>) and <second name> "
     "(<second>) "
     "were the bulk of it."},
};

// Tests one case without looking at the voice. allZero and twoSided rely on flags the caller has
// set, while one, many and over50 read count.
bool holds(When when, const RankedHeadlineStats &s)
{
    switch (when) {
    case When::allZero:
        return s.allZero;
    case When::twoSided:
        return s.twoSided;
    case When::one:
        return s.count == 1;
    case When::many:
        return s.count != 1;
    case When::over50:
        return s.count > 50;
    case When::always:
        return true;
    }
    // Reached if when holds a value outside the enumerators; such a row is passed over.
    return false;
}

// Gives the amounts in the table's sentences and in rankedDegenerateLead the same short money
// form.
QString abbr(double x)
{
    return SqlFmt::moneyAbbr(x);
}

// " (<pct>)" of the top row against an amount spent or earned, nothing when that amount is nil.
QString shareOf(double top, double whole)
{
    // The test comes before the division, so a whole within 0.005 of zero gives an empty string
    // and not a meaningless percentage. With top 250 and whole 1000 the figure passed to pct is
    // 25. The leading space belongs to the value, so the template has none before the slot.
    return std::fabs(whole) > 0.005 ? QStringLiteral(" (") + SqlFmt::pct(top / whole * 100) + QLatin1Char(')')
                                    : QString();
}

// Chooses a word ending by number. The caller passes the single flag, so that the endings in a
// sentence agree with each other.
QString suffix(bool single, const char *one, const char *other)
{
    return QString::fromUtf8(single ? one : other);
}

// Prepares all slots at once, whichever sentence was chosen, so a template may use these names
// without further code. A new slot needs a key here first, otherwise its marker shows up in the
// sentence as written.
std::map<QString, QString> placeholders(const RankedHeadlineStats &s)
{
    const bool single = s.count == 1;
    // A percentage, not a fraction: 25 stands for a quarter.
    const double share = s.topShare();
    // With two-sided rows the net is used, debits less credits: 900 Dr and 100 Cr give 800 spent.
    // Otherwise total is taken as it is.
    const double spent = s.twoSided ? s.drTotal - s.crTotal : s.total;
    // The mirror of spent, credits less debits: 900 Cr and 100 Dr give 800 earned.
    const double earned = s.twoSided ? s.crTotal - s.drTotal : s.total;
    // The exact column name Vendor gives supplier; other names, an empty one included, give
    // customer. The plural s is already added here, so a template must not put the s slot after
    // this one.
    const QString partyNoun = (s.labelColumn == QStringLiteral("Vendor") ? QStringLiteral("supplier")
                                                                         : QStringLiteral("customer")) +
                              suffix(single, "", "s");
    // Several values carry their own joining text, so that an empty one leaves no stray space or
    // bracket. The side and "of it" values start with a space, and "of it" vanishes when the top
    // row's share is below 1 percent. The have, sit and are values include the noun's plural s:
    // after "customer", have gives "customer has" or "customers have". "top name" passes through
    // headlineLabel, while topLabel is the label unchanged. The together value is a whole extra
    // sentence, dropped for an all-zero list.
    return {
        {QStringLiteral("count"), QString::number(s.count)},
        {QStringLiteral("top name"), headlineLabel(s.topLabel, s.labelColumn)},
        {QStringLiteral("second name"), headlineLabel(s.secondLabel, s.labelColumn)},
        {QStringLiteral("top"), abbr(s.topValue)},
        {QStringLiteral("second"), abbr(s.secondValue)},
        {QStringLiteral("total"), abbr(s.total)},
        {QStringLiteral("dr"), abbr(s.drTotal)},
        {QStringLiteral("cr"), abbr(s.crTotal)},
        {QStringLiteral("as on"), s.asOn},
        {QStringLiteral("share"), SqlFmt::pct(share)},
        {QStringLiteral("of it"),
         share >= 1 ? QStringLiteral(" (") + SqlFmt::pct(share) + QStringLiteral(" of it)") : QString()},
        {QStringLiteral("side"), s.topSide.isEmpty() ? QString() : QLatin1Char(' ') + s.topSide},
        {QStringLiteral("topSide"), s.topSide},
        {QStringLiteral("topLabel"), s.topLabel},
        {QStringLiteral("s"), suffix(single, "", "s")},
        {QStringLiteral("line break"), QStringLiteral("\n")},
        {QStringLiteral("party noun"), partyNoun},
        {QStringLiteral("spent"), abbr(spent)},
        {QStringLiteral("spent share"), shareOf(s.topValue, spent)},
        {QStringLiteral("earned"), abbr(earned)},
        {QStringLiteral("earned share"), shareOf(s.topValue, earned)},
        {QStringLiteral("entry ending"), suffix(single, "y", "ies")},
        {QStringLiteral("have"), suffix(single, " has", "s have")},
        {QStringLiteral("sit"), suffix(single, " sits", "s sit")},
        {QStringLiteral("are"), suffix(single, " is", "s are")},
        {QStringLiteral("together"),
         s.allZero ? QString()
                   : QStringLiteral(" Together they already carry ") + abbr(s.total) + QLatin1Char('.')},
    };
}

// Walks the template once from left to right, copying plain text and swapping markers. Values put
// in are not scanned again, so a label that itself contains angle brackets comes out unchanged.
QString fill(const char *sentence, const std::map<QString, QString> &values)
{
    // Static, so the pattern is built on the first call and reused. Barring both brackets inside
    // the name keeps a match within one marker, and an empty pair of brackets is not a marker.
    static const QRegularExpression slot(QStringLiteral("<([^<>]+)>"));
    const QString text = QString::fromUtf8(sentence);
    QString out;
    // Index of the first template character not yet copied.
    qsizetype at = 0;
    for (auto it = slot.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // Copies the plain text before the marker. If a five-character marker starts at index 5,
        // characters 0 to 4 are copied, then its value, and at becomes 10.
        out += text.mid(at, m.capturedStart() - at);
        const auto value = values.find(m.captured(1));
        // An unknown name is put back whole, brackets included, so a misspelt slot stays visible
        // in the sentence.
        out += value == values.end() ? m.captured(0) : value->second;
        at = m.capturedEnd();
    }
    // The text after the last marker, or the whole template when it has none.
    return out + text.mid(at);
}

} // namespace ranked_headline_impl

// The top row's part of total in percent: 250 of 1000 gives 25. A total within 0.005 of zero gives
// 0, which avoids the division and also makes the "of it" slot empty.
double RankedHeadlineStats::topShare() const
{
    return std::fabs(total) > 0.005 ? topValue / total * 100 : 0;
}

// Counts a lone dash as blank as well as empty or whitespace text, because a dash can stand in for
// a label that has no value.
bool _isBlankLabel(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || trimmed == QStringLiteral("—");
}

// Returns the sentence for the voice, or nothing when the list is empty or the voice has no row in
// the table.
std::optional<QString> rankedHeadline(const QString &voice, const RankedHeadlineStats &stats)
{
    using namespace ranked_headline_impl;
    // Must come first: the many case holds for a count of 0, so an empty list would otherwise get
    // a sentence.
    if (stats.count == 0)
        return std::nullopt;
    // The slot values are built after a row has matched, so at most once per call. For voice
    // suspense with count 3 and allZero set, the allZero row matches first and gives "3 ledgers
    // there, all at ₹0"; without the flag the scan goes on to the always row.
    for (const HeadlineRow &row : kHeadlines)
        if (voice == QLatin1String(row.voice) && holds(row.when, stats))
            return fill(row.sentence, placeholders(stats));
    // Reached for a voice the table does not list. The listed ones have either an always row or
    // both one and many, so they cover any count other than 0.
    return std::nullopt;
}

// The order of the tests matters: an all-zero list whose top label is also blank gets the zero
// sentence, not the one about missing masters.
std::optional<QString> rankedDegenerateLead(const RankedHeadlineStats &s, const QString &singular,
                                            const QString &plural)
{
    using ranked_headline_impl::abbr;
    if (s.count == 0)
        return std::nullopt;
    // With count 4 and plural "customers" this reads "4 customers listed · every value is ₹0 in
    // this window."
    if (s.allZero)
        return QString::number(s.count) + QLatin1Char(' ') + (s.count == 1 ? singular : plural) +
               QStringLiteral(" listed · every value is ₹0 in this window.");
    // A named top row with real values is no degenerate case, so there is no lead to give.
    if (!_isBlankLabel(s.topLabel))
        return std::nullopt;
    // Names what is missing after the label column, in lower case: a column City gives "no city".
    // A blank column name falls back to the singular noun.
    const QString noun = s.labelColumn.trimmed().isEmpty() ? singular : s.labelColumn.toLower();
    // With a single row the blank bucket is the whole list, so total alone is quoted; with more
    // rows the top value is set against the total.
    if (s.count == 1)
        return QStringLiteral("No ") + noun + QStringLiteral(" is recorded on your party masters · ") +
               abbr(s.total) + QStringLiteral(" sits in one blank bucket. Worth filling those masters in.");
    return QStringLiteral("Your biggest bucket has no ") + noun + QStringLiteral(" recorded · ") +
           abbr(s.topValue) + QStringLiteral(" of the ") + abbr(s.total) +
           QStringLiteral(". Worth filling those party masters in.");
}

} // namespace zuvo
