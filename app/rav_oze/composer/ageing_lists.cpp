// The due-soon list and the call list: open money turned into a list of people to contact.

#include "rav_oze/composer/ageing_answer.h"
#include "rav_oze/composer/ageing_rows.h"
#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/narrative.h"
#include "reports/sql_fmt.h"

#include <algorithm>

namespace zuvo {

namespace {

const QString kPartyColumn = QStringLiteral("Party");
const QString kBills = QStringLiteral("Bills");
const QString kOldest = QStringLiteral("Oldest Days");

const QString kFallbackNote = QStringLiteral(
    "On actual dues (receipts matched to the oldest bills first) nothing matches this cut — the list "
    "reads open bills as entered in Tally, before matching receipts.");

struct ListRows
{
    std::vector<Json> rows;
    bool openBills = false; // fell back to open bills as entered in Tally
};

// Picks one view's detail rows, largest amount first. Callers rely on that order: the share text
// prints only the first rows, and the party-wise due-soon list takes its top party from the front.
// Equal amounts keep their original order.
std::vector<Json> viewRows(const Json &rows, const QString &view, const QString &amountColumn)
{
    std::vector<Json> out;
    for (const Json &row : rows)
        if (cellText(row, QStringLiteral("View")) == view && !_isTotalLabel(row, kPartyColumn))
            out.push_back(row);
    std::stable_sort(out.begin(), out.end(), [&amountColumn](const Json &a, const Json &b) {
        return magnitude(a, amountColumn) > magnitude(b, amountColumn);
    });
    return out;
}

// The actual dues, or the open bills when nothing is left on actual dues; the fallback note then
// leads the notes.
ListRows pickRows(const Json &rows, const QString &amountColumn, QStringList &notes)
{
    // Only the rows are given, so `openBills` keeps its default of false.
    ListRows list{viewRows(rows, QStringLiteral("Payment-adjusted FIFO"), amountColumn)};
    // One adjusted row is enough to settle the choice. The two views are never mixed, because both
    // can hold the same bill and the total would count it twice.
    if (!list.rows.empty())
        return list;
    std::vector<Json> open = viewRows(rows, QStringLiteral("Tally bill-wise"), amountColumn);
    // With nothing in either view the list stays empty and no note is added, as there are no
    // open-bill figures to explain.
    if (open.empty())
        return list;
    notes << kFallbackNote;
    list.rows = std::move(open);
    list.openBills = true;
    return list;
}

// The facts every party list hands the narrative; one rollup per party.
NarrativeFactSheet listSheet(bool receivables, double total, qint64 bills, std::vector<PartyRollup> rollups)
{
    NarrativeFactSheet sheet;
    sheet.receivables = receivables;
    sheet.total = total;
    sheet.bills = bills;
    // The size has to be read before the move below, after which the contents of `rollups` can't
    // be relied on.
    sheet.parties = qint64(rollups.size());
    sheet.partyList = true;
    sheet.partyRollups = std::move(rollups);
    return sheet;
}

// Repacks the sorted rows as a Json array, in the same order, because the share text takes its
// rows in that form.
Json asArray(const std::vector<Json> &rows)
{
    Json out = Json::array();
    for (const Json &row : rows)
        out.push_back(row);
    return out;
}

} // namespace

// Writes a title with the date, up to ten numbered rows, the total and a footer. The total comes
// from the caller and isn't summed from the printed rows: for 14 parties, ten are listed but the
// total still covers all 14.
QString _callSheetShareText(const ComposeContext &ctx, const QString &amountColumn, const Json &rows,
                            const QString &title, const QString &totalLabel, double total, bool openBills)
{
    QString text = title + QStringLiteral(" (as on ") + SqlFmt::date(ctx.toYmd) + QStringLiteral(")\n");
    qint64 number = 0;
    for (const Json &row : rows) {
        // The count goes up before the test, so rows 1 to 10 are printed and the eleventh ends the
        // loop.
        if (++number > 10)
            break;
        text += QString::number(number) + QStringLiteral(". ") +
                (hasKey(row, kPartyColumn) ? cellText(row, kPartyColumn) : QStringLiteral("—")) +
                QStringLiteral(" · ") + SqlFmt::money(magnitude(row, amountColumn));
        // The bracket needs both columns. Rows that stand for single bills don't have this pair,
        // and they print with the name and amount alone.
        if (hasKey(row, kBills) && hasKey(row, kOldest))
            text += QStringLiteral(" (") + QString::number(roundHalfAway(_num(row, kBills))) +
                    QStringLiteral(" bills, oldest ") +
                    QString::number(std::max<qint64>(0, roundHalfAway(_num(row, kOldest)))) +
                    QStringLiteral("d)");
        text += QLatin1Char('\n');
    }
    text += totalLabel + QStringLiteral(" · ") + SqlFmt::money(total) + QLatin1Char('\n');
    // A list read from open bills does not tie to the ledger, so its footer says which figures it shows.
    text += openBills ? QStringLiteral("Open bills as entered in Tally · From the Tally books")
                      : QStringLiteral("Actual dues (ties to ledger) · From the Tally books");
    return text;
}

// Accepts one row per bill or one row per party and brings both to the same totals, counts and
// party rollups before any text is written. `notes` is a copy, so the note that `pickRows` may add
// doesn't reach the caller's list.
ComposedAnswer _ageingDueSoon(const AskZuvoResult &r, const ComposeContext &c, const QStringList &cols,
                              QStringList notes, qint64 days, bool receivables)
{
    const QString amountColumn = ageingAmountColumn(cols);
    const ListRows list = pickRows(r.rows, amountColumn, notes);
    double total = 0;
    for (const Json &row : list.rows)
        total += magnitude(row, amountColumn);
    qint64 parties = 0, bills = 0;
    QString topParty;
    double topAmount = 0;
    std::vector<PartyRollup> rollups;
    // With bill rows, each row counts as one bill, and the parties have to be gathered from the
    // names. The rollup's last field, which the call list fills with an age, stays 0 in both
    // branches.
    if (cols.contains(QStringLiteral("Bill No."))) {
        for (const Json &row : list.rows) {
            const QString party = cellText(row, kPartyColumn);
            auto it =
                std::find_if(rollups.begin(), rollups.end(), [&](const auto &p) { return p.name == party; });
            if (it == rollups.end())
                it = rollups.insert(rollups.end(), PartyRollup{party, 0, 0});
            it->amount += magnitude(row, amountColumn);
        }
        // The rows are sorted by bill, not by party, so the rollups need their own sort. Bills of
        // 50,000 for A and 40,000 and 30,000 for B list A first, yet B leads with 70,000.
        std::stable_sort(rollups.begin(), rollups.end(),
                         [](const auto &a, const auto &b) { return a.amount > b.amount; });
        parties = qint64(rollups.size());
        bills = qint64(list.rows.size());
    } else {
        // Each row is already a party here, so the bills are added up from the Bills column. The
        // rollups follow the order set by `viewRows` and need no second sort.
        for (const Json &row : list.rows) {
            rollups.push_back({cellText(row, kPartyColumn), magnitude(row, amountColumn), 0});
            bills += roundHalfAway(_num(row, kBills));
        }
        parties = qint64(list.rows.size());
    }
    // The top party is copied out now because `rollups` is moved into the fact sheet next. For an
    // empty list the name stays empty and the amount 0.
    if (!rollups.empty()) {
        topParty = rollups.front().name;
        topAmount = rollups.front().amount;
    }
    NarrativeFactSheet sheet = listSheet(receivables, total, bills, std::move(rollups));
    sheet.dueSoonList = true;
    const NarrativeResult narrative = composeNarrative(sheet);

    const QString date = SqlFmt::date(c.toYmd);
    ComposedAnswer answer;
    answer.kind = QStringLiteral("ageing");
    answer.caption = QStringLiteral("Falling due in the next ") + QString::number(days) +
                     QStringLiteral(" days · as on ") + date;
    answer.hero = SqlFmt::moneyAbbr(total);
    answer.heroUnit = receivables ? QStringLiteral("to expect") : QStringLiteral("to pay");
    answer.heroValue = total;
    answer.method = kAgeingMethod;
    answer.headline =
        SqlFmt::moneyAbbr(total) + QStringLiteral(" across ") + QString::number(bills) +
        (receivables ? QStringLiteral(" bills from ") : QStringLiteral(" bills to ")) +
        QString::number(parties) +
        (receivables ? QStringLiteral(" customers falls due within ")
                     : QStringLiteral(" suppliers falls due within ")) +
        QString::number(days) + QStringLiteral(" days · ") + topParty + QStringLiteral(" alone is ") +
        SqlFmt::moneyAbbr(topAmount) +
        (receivables ? QStringLiteral(". A reminder BEFORE the due date is the cheapest collection "
                                      "you'll ever do.")
                     : QStringLiteral(". This is money you need ready."));
    answer.kpis = {{receivables ? QStringLiteral("Customers") : QStringLiteral("Suppliers"),
                    SqlFmt::count(double(parties)),
                    {}},
                   {QStringLiteral("Bills"), SqlFmt::count(double(bills)), {}}};
    // A generic narrative adds no lines to the meaning, but its caveats still go into the notes
    // below.
    if (!narrative.generic)
        answer.meaning = narrative.lines;
    answer.notes = notes + narrative.caveats;
    answer.actions = {ComposedAction::shareAction(QStringLiteral("WhatsApp this list"))};
    // `openBills` goes along so that the footer of the shared text names the same source as the
    // figures in it.
    answer.shareText =
        _callSheetShareText(c, amountColumn, asArray(list.rows), QStringLiteral("Falling due this week"),
                            QStringLiteral("TOTAL due this week"), total, list.openBills);
    return answer;
}

namespace {

// The doubtful and credit-period captions have fixed wording and don't use `days`; the other two
// print it. "Actual dues" appears only for receivables read from the adjusted view, while the
// open-bills suffix at the end applies to every variant, so the two labels can't appear together.
QString callListCaption(const QString &analysis, bool receivables, qint64 days, const QString &date,
                        bool openBills)
{
    const QString d = QString::number(days);
    QString caption;
    if (analysis == QStringLiteral("doubtful"))
        caption = (receivables ? QStringLiteral("Older than a year · doubtful · as on ")
                               : QStringLiteral("Owed over a year · as on ")) +
                  date;
    else if (analysis == QStringLiteral("credit_period"))
        caption = (receivables ? QStringLiteral("Beyond the agreed credit period · as on ")
                               : QStringLiteral("Beyond your suppliers' terms · as on ")) +
                  date;
    else if (receivables)
        caption = QStringLiteral("Crossed ") + d +
                  QStringLiteral(" days · to collect (Sundry Debtors) · as on ") + date +
                  (openBills ? QString() : QStringLiteral(" · Actual dues"));
    else
        caption = QStringLiteral("Crossed ") + d + QStringLiteral(" days · money you've kept waiting ") + d +
                  QStringLiteral("+ days · as on ") + date;
    return caption + (openBills ? QStringLiteral(" · Open bills in Tally") : QString());
}

// Each wording uses a different part of the figures: doubtful takes the party and bill counts,
// credit period only the party count, and the plain list takes the days, the total and the oldest
// age.
QString callListHeadline(const QString &analysis, bool receivables, qint64 parties, qint64 bills, qint64 days,
                         double total, qint64 oldest)
{
    const QString p = QString::number(parties);
    if (analysis == QStringLiteral("doubtful")) {
        // The noun follows the party count and the phrase after it follows the bill count, so one
        // customer with three bills reads "1 customer with 3 amounts that have".
        const QString noun = receivables
                                 ? (parties == 1 ? QStringLiteral("customer") : QStringLiteral("customers"))
                                 : (parties == 1 ? QStringLiteral("supplier") : QStringLiteral("suppliers"));
        return p + QLatin1Char(' ') + noun + QStringLiteral(" with ") + QString::number(bills) +
               QLatin1Char(' ') +
               (bills == 1 ? QStringLiteral("amount that has") : QStringLiteral("amounts that have")) +
               QStringLiteral(
                   " crossed a full year. Money this old rarely clears with a reminder · each of these is "
                   "a decision: settle, adjust, or accept.");
    }
    if (analysis == QStringLiteral("credit_period"))
        return p + (receivables
                        ? QStringLiteral(" of your customers are past the credit period they agreed to. The "
                                         "days below aren't days since billing · they're days beyond the "
                                         "promise.")
                        : QStringLiteral(" of your suppliers' bills are past the terms you agreed. The days "
                                         "below are days beyond the promise, not since billing."));
    // Begins with " days" because both sentences below end on the number of days. With 12
    // customers, 90 days and an oldest age of 240, it reads "12 customers have money waiting past
    // 90 days", then the total, then "The oldest has waited 240 days."
    const QString tail = QStringLiteral(" days · ") + SqlFmt::moneyAbbr(total) +
                         QStringLiteral(" in all. The oldest has waited ") + QString::number(oldest) +
                         QStringLiteral(" days.");
    if (receivables)
        return p + QStringLiteral(" customers have money waiting past ") + QString::number(days) + tail;
    return QStringLiteral("You owe ") + p + QStringLiteral(" suppliers past ") + QString::number(days) + tail;
}

} // namespace

// Expects one row per party with the Bills and Oldest Days columns, which `_ageing` checks before
// calling it. One pass over the rows gathers the figures that the narrative, caption, headline,
// KPIs and share text then share, so they agree with each other. `analysis` changes the wording
// and may add a leading line, but doesn't filter the rows.
ComposedAnswer _ageingCallList(const AskZuvoResult &r, const ComposeContext &c, const QStringList &cols,
                               QStringList notes, qint64 days, bool receivables, const QString &analysis)
{
    const QString amountColumn = ageingAmountColumn(cols);
    const ListRows list = pickRows(r.rows, amountColumn, notes);
    double total = 0;
    qint64 bills = 0, oldest = 0;
    std::vector<PartyRollup> rollups;
    qint64 withTerms = 0;
    for (const Json &row : list.rows) {
        const double amount = magnitude(row, amountColumn);
        const qint64 age = roundHalfAway(_num(row, kOldest));
        total += amount;
        bills += roundHalfAway(_num(row, kBills));
        // Starting from 0 means that negative ages never show: a list whose ages are all below
        // zero reports an oldest of 0 days.
        oldest = std::max(oldest, age);
        rollups.push_back({cellText(row, kPartyColumn), amount, age});
        // Gathered for every list, but read only by the credit-period line below.
        withTerms += _hasTerms(row);
    }
    const qint64 parties = qint64(list.rows.size());
    NarrativeFactSheet sheet = listSheet(receivables, total, bills, std::move(rollups));
    sheet.bill.oldestDays = oldest;
    // For payables the whole listed total goes into this field; for receivables it is 0.
    sheet.gaps.msmeAmount = receivables ? 0 : total;
    sheet.thresholdDays = days;
    const NarrativeResult narrative = composeNarrative(sheet);

    ComposedAnswer answer;
    // The doubtful and credit-period lines are rendered from small fact sheets of their own, which
    // leaves `sheet` and the general narrative unaffected. They are added to `answer.meaning`
    // first and so stand above the narrative's lines; if no line comes back, nothing is added.
    if (analysis == QStringLiteral("doubtful")) {
        NarrativeFactSheet doubtful;
        doubtful.receivables = receivables;
        doubtful.total = total;
        doubtful.doubtfulList = true;
        if (auto line = renderC4eNarrative(QStringLiteral("LIST_DOUBTFUL_DECISION"), doubtful))
            answer.meaning << *line;
    } else if (analysis == QStringLiteral("credit_period")) {
        NarrativeFactSheet terms;
        terms.receivables = receivables;
        terms.creditPeriodList = true;
        terms.gaps.termsLedgers = withTerms;
        if (auto line = renderC4eNarrative(QStringLiteral("TERMS_COVERAGE"), terms))
            answer.meaning << *line;
    }
    // Appended, not assigned, since an analysis line may already be there.
    if (!narrative.generic)
        answer.meaning << narrative.lines;
    const QString d = QString::number(days);
    // The order is what the reader sees: the notes passed in, with the fallback note from
    // `pickRows` if the list reads open bills, then the explanation of the cut, then the
    // narrative's caveats.
    answer.notes = notes;
    answer.notes << QStringLiteral("Amounts here are only the money past ") + d +
                        QStringLiteral(
                            " days · each party may owe more that is still inside its credit period. Tap "
                            "a name for their full pending list.");
    answer.notes << narrative.caveats;
    answer.kind = QStringLiteral("ageing");
    // `list.openBills` makes the caption say when the figures come from open bills, in step with
    // the note and the share footer.
    answer.caption = callListCaption(analysis, receivables, days, SqlFmt::date(c.toYmd), list.openBills);
    answer.headline = callListHeadline(analysis, receivables, parties, bills, days, total, oldest);
    answer.hero = SqlFmt::moneyAbbr(total);
    answer.heroUnit = receivables ? QStringLiteral("to collect") : QStringLiteral("to pay");
    answer.heroValue = total;
    answer.method = kAgeingMethod;
    answer.kpis = {{receivables ? QStringLiteral("Customers") : QStringLiteral("Suppliers"),
                    SqlFmt::count(double(parties)),
                    {}},
                   {QStringLiteral("Bills"), SqlFmt::count(double(bills)), {}},
                   {QStringLiteral("Oldest"), QString::number(oldest) + QStringLiteral(" days"), {}}};
    answer.actions = {ComposedAction::shareAction(receivables
                                                      ? QStringLiteral("WhatsApp the call sheet")
                                                      : QStringLiteral("WhatsApp the payment sheet"))};
    // The total passed here is the same one shown as the hero figure, and it covers the full list
    // even when the text stops after ten parties.
    answer.shareText = _callSheetShareText(
        c, amountColumn, asArray(list.rows),
        (receivables ? QStringLiteral("Call sheet · past ") : QStringLiteral("Payment sheet · past ")) + d +
            QStringLiteral(" days"),
        QStringLiteral("TOTAL past ") + d + QStringLiteral(" days"), total, list.openBills);
    return answer;
}

} // namespace zuvo
