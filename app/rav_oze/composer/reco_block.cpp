/*
 * Builds the account reconciliation shown with an ageing answer, for money to collect or money to
 * pay. _buildReco reads the result's meta and fills a RecoBlock in two independent parts: the why
 * lines, which set Tally's open bills against the ledger figure, and the reco lines, which run
 * from opening balance through movement to closing. Both parts go through one RecoWriter, which
 * stores a drill under the same label text as its line. The receivables flag flips signs and
 * wording throughout, and copyInto then hands the finished block to an answer.
 */
#include "rav_oze/composer/reco_block.h"

#include "rav_oze/composer/compose_helpers.h"
#include "reports/sql_fmt.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

const QString kJournal = QStringLiteral("Journal & others");

// The movement of the voucher types that share one root label: their signed sum, and their names
// as the meta spells them, which the drill passes on.
struct Group
{
    double total = 0;
    QStringList names;
};

// Builds the lines, registering a drill only when the party is known.
struct RecoWriter
{
    // Held by reference, so the block must outlive the writer. The party and dates have to be set
    // before the first drill, because each drill copies them as they stand.
    RecoBlock &block;
    QString party, from, asOn;

    void drill(const QString &label, const QString &kind, const QString &title, QStringList types = {})
    {
        // Without a reco object the party stays empty, so the why lines still appear but open
        // nothing.
        if (!party.isEmpty())
            block.drills[label] = RecoDrill{kind, party, from, asOn, std::move(types), title};
    }
};

// A movement amount: a number, or a text without commas read as one; anything else is 0.
double movementAmount(const Json &value)
{
    if (value.is_number())
        return value.get<double>();
    if (!value.is_string())
        return 0;
    return _num(value);
}

// Explains the gap between bills and ledger, for example 1,000 open in Tally, 300 on account, 700
// left. The three figures are read from the meta and not worked out from each other here. Without
// a positive tally total it writes neither lines nor note.
void addWhyLines(RecoBlock &block, RecoWriter &w, const Json &meta, bool receivables, bool heldAdvance,
                 double closing)
{
    const double tally = _num(cell(meta, QStringLiteral("tally_total")));
    if (tally <= 0.005)
        return;
    const double onAccount = _num(cell(meta, QStringLiteral("on_account")));
    const double fifo = _num(cell(meta, QStringLiteral("fifo_total")));
    block.whyLines.push_back({QStringLiteral("Open bills as entered in Tally"), SqlFmt::money(tally)});
    if (onAccount > 0.005) {
        const QString label = receivables ? QStringLiteral("− Received, but not set against any bill")
                                          : QStringLiteral("− Paid, but not set against any bill");
        block.whyLines.push_back({label, SqlFmt::money(onAccount)});
        w.drill(label, QStringLiteral("on_account"),
                receivables ? QStringLiteral("Unmatched receipts") : QStringLiteral("Unmatched payments"));
    }
    if (heldAdvance)
        block.whyLines.push_back({QStringLiteral("− Held as advance"), SqlFmt::money(closing)});
    const QString left =
        receivables ? QStringLiteral("= Actually left to collect") : QStringLiteral("= Actually left to pay");
    block.whyLines.push_back({left, SqlFmt::money(fifo)});
    w.drill(left, QStringLiteral("ledger_window"), QStringLiteral("Full account"));
    block.whyNote =
        QStringLiteral("Your ledger says ") + SqlFmt::money(fifo) +
        QStringLiteral(" · this view reads higher only because some ") +
        (receivables ? QStringLiteral("receipts") : QStringLiteral("payments")) +
        QStringLiteral(" were never linked to a bill in Tally. Matching them there makes the two views "
                       "agree.");
}

// Movement totals are signed with credit to the party as positive. For receivables a credit lowers
// what they owe, so +500 gives "−" and −500 gives "+". For payables a credit raises what is owed
// to them, so +500 gives "+".
QString signFor(double total, bool receivables)
{
    if (receivables)
        return total >= 0 ? QStringLiteral("−") : QStringLiteral("+");
    return total > 0 ? QStringLiteral("+") : QStringLiteral("−");
}

// Pools the movement by root label, then writes the six fixed groups in a set order, whatever the
// order of the keys, and the journal remainder last. An absent or non-object movement adds no
// line.
void addMovementLines(RecoBlock &block, RecoWriter &w, const Json &movement, bool receivables)
{
    std::map<QString, Group> groups;
    std::vector<std::pair<QString, double>> journalTypes; // in first-seen order
    double size = 0;
    if (movement.is_object())
        for (const auto &[key, value] : movement.items()) {
            const double amount = movementAmount(value);
            if (std::fabs(amount) <= 0.005)
                continue;
            const QString name = QString::fromStdString(key);
            Group &group = groups[_recoRootLabel(name)];
            group.total += amount;
            group.names << name;
            if (_recoRootLabel(name) == kJournal) {
                auto it = std::find_if(journalTypes.begin(), journalTypes.end(),
                                       [&name](const auto &entry) { return entry.first == name; });
                if (it == journalTypes.end())
                    journalTypes.emplace_back(name, amount);
                else
                    it->second += amount;
            }
            // Gross size, signs dropped: sales of −1,000 and receipts of +900 make 1,900, not 100.
            // Journals are weighed against this sum, so opposite movements can't shrink the
            // yardstick.
            size += std::fabs(amount);
        }
    for (const char *name : {"Sales", "Purchases", "Receipts", "Payments", "Credit notes", "Debit notes"}) {
        const auto it = groups.find(QLatin1String(name));
        // A group can cancel out even though its members passed the zero test above: "Sales" −500
        // and "Sales Return" +500 both land under Sales, net to 0 and get no line.
        if (it == groups.end() || std::fabs(it->second.total) <= 0.005)
            continue;
        const QString label = signFor(it->second.total, receivables) + QLatin1Char(' ') + QLatin1String(name);
        block.recoLines.push_back({label, SqlFmt::money(it->second.total)});
        w.drill(label, QStringLiteral("vouchers"), QLatin1String(name), it->second.names);
    }
    const auto journal = groups.find(kJournal);
    if (journal == groups.end())
        return;
    // Journals are itemised by voucher type once their net exceeds a fifth of the gross movement.
    // With sales −1,000 and journals +300 the size is 1,300 and the limit 260, so they split;
    // journals of +200 give a limit of 240 and stay on one line.
    const bool split = size > 0.005 && std::fabs(journal->second.total) > 0.2 * size;
    if (!split) {
        if (std::fabs(journal->second.total) <= 0.005)
            return;
        const QString label = signFor(journal->second.total, receivables) + QLatin1Char(' ') + kJournal;
        block.recoLines.push_back({label, SqlFmt::money(journal->second.total)});
        w.drill(label, QStringLiteral("vouchers"), kJournal, journal->second.names);
        return;
    }
    // Largest first by absolute amount, so a big debit isn't buried under small credits. The
    // stable sort leaves equal amounts in first-seen order.
    std::stable_sort(journalTypes.begin(), journalTypes.end(),
                     [](const auto &a, const auto &b) { return std::fabs(a.second) > std::fabs(b.second); });
    for (const auto &[name, total] : journalTypes) {
        if (std::fabs(total) <= 0.005)
            continue;
        // The trimmed name is for display, with the general label standing in for a blank one. The
        // drill below still receives the untrimmed name.
        const QString title = name.trimmed().isEmpty() ? kJournal : name.trimmed();
        const QString label = signFor(total, receivables) + QLatin1Char(' ') + title;
        block.recoLines.push_back({label, SqlFmt::money(total)});
        w.drill(label, QStringLiteral("vouchers"), title, {name});
    }
}

// Uses the same sign rule as signFor, with credit to the party as positive. A zero opening falls
// on the ordinary side of each view: "they owed you" or "you owed them".
QString openingWords(double opening, bool receivables)
{
    if (receivables)
        return opening > 0.005 ? QStringLiteral("they had credit with you") : QStringLiteral("they owed you");
    return opening >= -0.005 ? QStringLiteral("you owed them") : QStringLiteral("you had credit with them");
}

} // namespace

void RecoBlock::copyInto(ComposedAnswer &answer) const
{
    answer.recoLines = recoLines;
    answer.recoNote = recoNote;
    answer.recoDrills = drills;
    answer.whyLines = whyLines;
    answer.whyNote = whyNote;
}

// Matches on a contained word, ignoring case, so "GST Sales" becomes Sales. The first needle found
// wins, which makes the order of the list matter: "Sales Receipt" is Sales, not Receipts. A type
// that matches none, such as "Contra", counts as a journal.
QString _recoRootLabel(const QString &voucherType)
{
    const QString lower = voucherType.trimmed().toLower();
    for (const auto &[needle, label] : {std::pair{"sales", "Sales"},
                                        {"purchase", "Purchases"},
                                        {"receipt", "Receipts"},
                                        {"payment", "Payments"},
                                        {"credit note", "Credit notes"},
                                        {"debit note", "Debit notes"}})
        if (lower.contains(QLatin1String(needle)))
            return QLatin1String(label);
    return kJournal;
}

// Assembles the block from the meta alone; the result's rows are not read. With no reco object it
// returns early, holding at most the why lines and their note.
RecoBlock _buildReco(const AskZuvoResult &result, bool receivables)
{
    RecoBlock block;
    const Json &meta = result.meta;
    const Json &reco = cell(meta, QStringLiteral("reco"));
    const bool hasReco = reco.is_object();
    RecoWriter w{block};
    if (hasReco) {
        w.party = cellText(reco, QStringLiteral("party")).trimmed();
        w.from = cellText(reco, QStringLiteral("from"));
        w.asOn = cellText(reco, QStringLiteral("as_on"));
    }
    const double closing = hasReco ? _num(cell(reco, QStringLiteral("closing"))) : 0;
    // An advance means the closing balance lies on the opposite side from the usual one: a credit
    // for a customer, a debit for a supplier. A closing of +200 is an advance under receivables
    // but an ordinary debt under payables.
    const bool heldAdvance = hasReco && (receivables ? closing > 0.005 : closing < -0.005);
    addWhyLines(block, w, meta, receivables, heldAdvance, closing);
    if (!hasReco)
        return block;

    const double opening = _num(cell(reco, QStringLiteral("window_opening")));
    const QString openingLabel = QStringLiteral("Opening, ") + SqlFmt::date(w.from);
    block.recoLines.push_back({openingLabel, SqlFmt::money(opening) + QStringLiteral(" (") +
                                                 openingWords(opening, receivables) + QLatin1Char(')')});
    w.drill(openingLabel, QStringLiteral("ledger_till"), QStringLiteral("Opening"));
    addMovementLines(block, w, cell(reco, QStringLiteral("movement")), receivables);
    // One line means just the opening was written, since the why lines sit in a separate list. The
    // filler keeps the statement from jumping straight from opening to closing. This test must
    // stay before the closing line is added.
    if (block.recoLines.size() == 1)
        block.recoLines.push_back({QStringLiteral("No ") +
                                       (receivables ? QStringLiteral("sales or receipts")
                                                    : QStringLiteral("purchases or payments")) +
                                       QStringLiteral(" between ") + SqlFmt::date(w.from) +
                                       QStringLiteral(" and ") + SqlFmt::date(w.asOn),
                                   QString()});
    const QString closingLabel =
        heldAdvance
            ? (receivables ? QStringLiteral("= They hold with you") : QStringLiteral("= You hold with them"))
            : (receivables ? QStringLiteral("= Still to collect today") : QStringLiteral("= Still to pay"));
    block.recoLines.push_back({closingLabel, SqlFmt::money(closing)});
    w.drill(closingLabel, QStringLiteral("ledger_window"), QStringLiteral("Full account"));
    const Json &ties = cell(meta, QStringLiteral("reco_ties"));
    // Silence needs an explicit true. A flag that is missing, false or not a boolean adds the
    // warning line.
    if (!(ties.is_boolean() && ties.get<bool>()))
        block.recoLines.push_back({QStringLiteral("does not tie · needs a data check"), QString()});
    block.recoNote =
        (receivables ? QStringLiteral("Receipts") : QStringLiteral("Payments")) +
        QStringLiteral(" are set against the oldest bills first · the bills below are what remains "
                       "unpaid.");
    return block;
}

} // namespace zuvo
