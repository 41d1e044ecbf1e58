// Bank balances: money held (Dr) and OD/CC drawn (Cr) are totalled apart and never netted.

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/plain_table_answer.h"
#include "reports/sql_fmt.h"

namespace zuvo {

namespace {

const QString kLedger = QStringLiteral("Ledger");
const QString kBalance = QStringLiteral("Balance");

// Called once for each side, which is what keeps the Dr and Cr totals apart.
double sumBalance(const Json &rows)
{
    double total = 0;
    for (const Json &row : rows)
        total += magnitude(row, kBalance);
    return total;
}

// Writes one sentence on the money held and, if any account is drawn, a second one on OD/CC. The
// first is there even without Dr rows: it then says that there are no balances at all, or no money
// in bank if Cr rows exist.
QStringList headlineLines(const Json &dr, const Json &cr, double inBank, double odUsed, const QString &date)
{
    const auto abbr = [](double x) { return SqlFmt::moneyAbbr(x); };
    QStringList lines;
    // dr keeps the order of the result rows and is not sorted here, so the account named as
    // holding the most is simply the first one. The result must bring the largest Dr balance first
    // for that to hold.
    if (dr.size() == 1)
        lines << QStringLiteral("You have ") + abbr(inBank) + QStringLiteral(" in bank · all of it in ") +
                     cellText(dr.front(), kLedger) + QLatin1Char('.');
    else if (!dr.empty())
        lines << QStringLiteral("You have ") + abbr(inBank) + QStringLiteral(" in bank across ") +
                     QString::number(dr.size()) + QStringLiteral(" accounts · ") +
                     cellText(dr.front(), kLedger) + QStringLiteral(" holds the most (") +
                     abbr(magnitude(dr.front(), kBalance)) + QStringLiteral(").");
    else
        lines << (cr.empty() ? QStringLiteral("No bank balances on the books as on ")
                             : QStringLiteral("No money in bank as on ")) +
                     date + QLatin1Char('.');
    if (cr.size() == 1)
        lines << cellText(cr.front(), kLedger) + QStringLiteral(" has ") + abbr(odUsed) +
                     QStringLiteral(" drawn on OD/CC · money owed to the bank, not a balance you can spend.");
    else if (!cr.empty())
        lines << abbr(odUsed) + QStringLiteral(" is drawn on OD/CC across ") + QString::number(cr.size()) +
                     QStringLiteral(" accounts · money owed to the bank, not balances you can spend.");
    return lines;
}

// At most one line compares the totals, and the note on zero accounts can follow it. With 500,000
// in bank and 700,000 drawn the line names 200,000 more; with the two swapped it names 200,000 to
// spare.
QStringList meaningLines(double inBank, double odUsed, qsizetype accounts, qsizetype zeros,
                         const QString &date)
{
    const auto abbr = [](double x) { return SqlFmt::moneyAbbr(x); };
    QStringList lines;
    // Totals up to 0.01 count as nothing, so a rounding remainder does not bring up a comparison.
    // Equal totals take the second wording, with nothing to spare.
    if (odUsed > 0.01 && inBank > 0.01)
        lines << (odUsed > inBank
                      ? QStringLiteral("The OD/CC used is ") + abbr(odUsed - inBank) +
                            QStringLiteral(" more than all the money in your accounts put together.")
                      : QStringLiteral("Your bank money covers the OD/CC used with ") +
                            abbr(inBank - odUsed) + QStringLiteral(" to spare."));
    else if (odUsed > 0.01)
        lines << QStringLiteral("There is no bank money against it · the whole ") + abbr(odUsed) +
                     QStringLiteral(" is borrowing in use.");
    else if (accounts >= 1)
        lines << QStringLiteral("Nothing drawn on OD/CC · every rupee here is yours.");
    // The s moves with the number: 1 account shows, 2 accounts show.
    if (zeros > 0)
        lines << QString::number(zeros) + QStringLiteral(" account") +
                     (zeros == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" show") +
                     (zeros == 1 ? QStringLiteral("s") : QString()) + QStringLiteral(" ₹0 as on ") + date +
                     QStringLiteral(" · nothing parked there.");
    return lines;
}

} // namespace

// Sorts the rows by their Side text, totals the sides and then words the answer. Dr balances of
// 300,000 and 200,000 with a Cr balance of 150,000 give 500,000 in bank and 150,000 drawn, not
// 350,000.
ComposedAnswer _bank(const AskZuvoResult &result, const ComposeContext &ctx, QStringList notes)
{
    Json dr = Json::array(), cr = Json::array();
    qsizetype accounts = 0, zeros = 0;
    QStringList creditUnderBank;
    for (const Json &row : result.rows) {
        // Total rows drop out before anything is counted; otherwise they would raise the account
        // count and could double the sum of a side.
        if (_isTotalLabel(row, kLedger))
            continue;
        // Counts each remaining row, even one whose Side is none of the three texts tested below,
        // so accounts can exceed the two lists and zeros together.
        ++accounts;
        const QString side = cellText(row, QStringLiteral("Side"));
        if (side == QStringLiteral("Dr"))
            dr.push_back(row);
        else if (side == QStringLiteral("Cr")) {
            cr.push_back(row);
            // Remembered only for the note further down; the account stays in cr and in the drawn
            // total like the others.
            if (cellText(row, QStringLiteral("Root")) == QStringLiteral("Bank Accounts"))
                creditUnderBank << cellText(row, kLedger);
        } else if (side == QStringLiteral("—"))
            ++zeros;
    }
    const double inBank = sumBalance(dr), odUsed = sumBalance(cr);
    const QString date = SqlFmt::date(ctx.toYmd);

    ComposedAnswer answer;
    answer.kind = QStringLiteral("bank");
    answer.caption = QString::number(accounts) + QStringLiteral(" bank account") +
                     (accounts == 1 ? QString() : QStringLiteral("s")) +
                     QStringLiteral(" · money in bank and OD/CC shown separately");
    answer.hero = SqlFmt::moneyAbbr(inBank);
    answer.heroUnit = QStringLiteral("money in bank");
    answer.heroValue = inBank;
    answer.method = QStringLiteral("Each account is its opening balance plus every voucher up to the date "
                                   "shown, from the Bank Accounts and "
                                   "Bank OD group trees. Accounts holding money (Dr) and accounts drawn on "
                                   "OD/CC (Cr · owed to the bank) are "
                                   "totalled separately and never netted.");
    answer.headline = headlineLines(dr, cr, inBank, odUsed, date).join(QLatin1Char(' '));
    // The pair of figures appears only when something is drawn, since otherwise the first would
    // just repeat the hero.
    if (odUsed > 0.01)
        answer.kpis = {{QStringLiteral("Money in bank"), SqlFmt::money(inBank), {}},
                       {QStringLiteral("OD / CC used · owed to bank"), SqlFmt::money(odUsed), {}}};
    answer.meaning = meaningLines(inBank, odUsed, accounts, zeros, date);
    // Has to come before the note on credit balances is appended, because this assignment replaces
    // the whole list and would wipe that note out.
    answer.notes = std::move(notes);
    if (!creditUnderBank.isEmpty()) {
        const bool many = creditUnderBank.size() >= 2;
        answer.notes << creditUnderBank.join(QStringLiteral(", ")) + QLatin1Char(' ') +
                            (many ? QStringLiteral("sit") : QStringLiteral("sits")) +
                            QStringLiteral(" under Bank Accounts in Tally but ") +
                            (many ? QStringLiteral("are") : QStringLiteral("is")) +
                            QStringLiteral(
                                " running a credit balance · an overdraft or CC in use. It is counted "
                                "here as owed to the bank either way; if it is a CC/OD facility, "
                                "Tally's Bank OD group is its natural home.");
    }
    answer.actions = {ComposedAction::shareAction(QStringLiteral("Share this on WhatsApp"))};
    // A copy, so adding the Cr rows leaves dr as it was. The shared list shows the Dr accounts
    // first and the Cr accounts after them.
    Json shared = dr;
    for (const Json &row : cr)
        shared.push_back(row);
    // Reuses the headline as the title, so the headline must be set by now.
    answer.shareText = _shareText(ctx, answer.headline, kLedger, shared, kBalance);
    return answer;
}

} // namespace zuvo
