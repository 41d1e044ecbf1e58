/*
 * Lays out a profit and loss reply as maps for QML, in a wide form with debit and credit columns
 * and a narrow form with a single list of lines. The wide cards fill a Columns through the place
 * functions, where the sign of an amount can move a row to the other side, and card() joins the
 * columns with a footer. The narrow cards have no sides, so mobileLine() expresses the same rule
 * as a colour. Both forms read the reply through number(), text() and listOf(), which turn missing
 * or mistyped members into zero, empty text or an empty list. Rows appear in the order they are
 * added, so the order of calls is the order on screen.
 */
#include "screens/analysis/profit_loss_layout.h"

#include "screens/analysis/stock_screen_texts.h"

#include <QVariantList>
#include <cmath>

namespace zuvo::pnl_layout {

namespace {

using stock_texts::_fmt;

QString text(const Json &row, const char *key)
{
    // A number or null gives an empty text here, not its written form.
    const auto it = row.find(key);
    return it != row.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

const Json &listOf(const Json &reply, const char *key)
{
    // Static because the function returns a reference, which must still be valid after it returns;
    // it also lets callers loop without checking for a missing list.
    static const Json empty = Json::array();
    const auto it = reply.find(key);
    return it != reply.end() && it->is_array() ? *it : empty;
}

// The two sides of a wide card, filled row by row. place() keeps a row on its natural side while
// the amount is zero or more and moves it across when negative.
struct Columns
{
    QVariantList debit, credit;
    void place(bool naturalDebit, double amount, QVariantMap row)
    {
        // A purchase of -50 is naturally a debit, so it lands on the credit side; a zero stays
        // where it belongs.
        const bool onDebit = amount >= 0 ? naturalDebit : !naturalDebit;
        (onDebit ? debit : credit).append(std::move(row));
    }
};

QVariantMap valueRow(const QString &label, double amount, const QString &group, bool stock)
{
    // The amount loses its sign because the column already expresses it. Stock rows come with an
    // empty group and the stock mark set, the other values with their group's name.
    return {{QStringLiteral("kind"), QStringLiteral("value")},
            {QStringLiteral("label"), label},
            {QStringLiteral("amount"), _fmt(std::abs(amount))},
            {QStringLiteral("tone"), QStringLiteral("plain")},
            {QStringLiteral("group"), group},
            {QStringLiteral("stock"), stock}};
}

void placeValue(Columns &c, const QString &label, bool naturalDebit, double amount, const QString &group,
                bool stock)
{
    c.place(naturalDebit, amount, valueRow(label, amount, group, stock));
}

// A group row shows its total and its ledgers in the colour of the column it lands in.
void placeGroup(Columns &c, const Json &reply, const Expanded &expanded, Group flag, const QString &label,
                bool naturalDebit, const char *totalKey, const char *listKey)
{
    const double total = number(reply, totalKey);
    // The same test as in Columns::place(), repeated to pick the colour. The two must stay in
    // step, or a row would wear the other column's colour: direct expenses of -300 go to the
    // credit side and are green.
    const bool onDebit = total >= 0 ? naturalDebit : !naturalDebit;
    const QString tone = onDebit ? QStringLiteral("red") : QStringLiteral("green");
    QVariantList ledgers;
    // Ledger amounts are shown without a sign, so one that runs against its group's total looks
    // like the rest.
    for (const Json &row : listOf(reply, listKey))
        ledgers.append(
            QVariantMap{{QStringLiteral("name"), text(row, "ledger_name")},
                        {QStringLiteral("amount"), _fmt(std::abs(number(row, "closing_balance")))}});
    // The flag travels with the row so that a tap can name the group to toggle, and expanded holds
    // the state found under that same flag.
    c.place(naturalDebit, total,
            {{QStringLiteral("kind"), QStringLiteral("group")},
             {QStringLiteral("label"), label},
             {QStringLiteral("amount"), _fmt(std::abs(total))},
             {QStringLiteral("tone"), tone},
             {QStringLiteral("group"), label},
             {QStringLiteral("flag"), int(flag)},
             {QStringLiteral("expanded"), expanded[flag]},
             {QStringLiteral("ledgers"), ledgers}});
}

// One row per custom primary group of the list, with its signed total, in the column of its nature.
void placeExtras(Columns &c, const Json &reply, const char *listKey, bool debit)
{
    // These rows bypass place(): a negative total neither changes column nor loses its sign, so an
    // expense group of -200 stays on the debit side as a negative amount.
    for (const Json &extra : listOf(reply, listKey)) {
        const QString name = text(extra, "name");
        (debit ? c.debit : c.credit)
            .append(
                QVariantMap{{QStringLiteral("kind"), QStringLiteral("extra")},
                            {QStringLiteral("label"), name},
                            {QStringLiteral("amount"), _fmt(number(extra, "total"))},
                            {QStringLiteral("tone"), debit ? QStringLiteral("red") : QStringLiteral("green")},
                            {QStringLiteral("group"), name}});
    }
}

QVariantMap footer(const QString &prefix, double amount)
{
    // Breaking even counts as a profit, as it does for inProfit in figures().
    const bool profit = amount >= 0;
    return {
        {QStringLiteral("label"), prefix + (profit ? QStringLiteral(" Profit") : QStringLiteral(" Loss"))},
        {QStringLiteral("amount"), _fmt(std::abs(amount))},
        {QStringLiteral("profit"), profit}};
}

QVariantMap card(Columns c, QVariantMap foot)
{
    return {{QStringLiteral("debit"), c.debit},
            {QStringLiteral("credit"), c.credit},
            {QStringLiteral("footer"), foot}};
}

QVariantMap mobileLine(const QString &label, bool isDebit, double amount)
{
    // Red marks what lowers the result: a debit of 100 or a credit of -100 is red, while a debit
    // of -100 is not. A zero debit is red and a zero credit is not.
    const bool red = isDebit ? amount >= 0 : amount < 0;
    return {{QStringLiteral("label"), label},
            {QStringLiteral("amount"), _fmt(std::abs(amount))},
            {QStringLiteral("red"), red}};
}

void appendMobileExtras(QVariantList &lines, const Json &reply, const char *listKey, bool debit)
{
    // Unlike on the wide cards, a negative extra shows without its sign here and changes colour
    // instead.
    for (const Json &extra : listOf(reply, listKey))
        lines.append(mobileLine(text(extra, "name"), debit, number(extra, "total")));
}

QVariantMap mobileCard(QVariantList lines, const QString &label, double amount)
{
    // The footer turns red by sign alone; the caller chooses a label that agrees with it.
    return {{QStringLiteral("lines"), lines},
            {QStringLiteral("footer"), QVariantMap{{QStringLiteral("label"), label},
                                                   {QStringLiteral("amount"), _fmt(std::abs(amount))},
                                                   {QStringLiteral("red"), amount < 0}}}};
}

} // namespace

double number(const Json &reply, const char *key)
{
    // Zero stands for missing, null and text alike, so callers cannot tell an absent figure from a
    // real zero.
    const auto it = reply.find(key);
    return it != reply.end() && it->is_number() ? it->get<double>() : 0.0;
}

Figures figures(const Json &reply)
{
    Figures f;
    f.net = number(reply, "net_profit");
    f.gross = number(reply, "gross_profit");
    f.inProfit = f.net >= 0;
    // Any one of these being nonzero is enough. A period with expenses alone counts through its
    // net, but a reply holding nothing except a closing stock does not.
    f.hasActivity = number(reply, "sales") != 0 || number(reply, "purchase") != 0 ||
                    number(reply, "opening_stock") != 0 || f.net != 0;
    return f;
}

QVariantMap tradingCard(const Json &reply, const Expanded &expanded)
{
    // The debit rows are placed first and the credit rows after them. A value that changes sides
    // joins the other column at that point in the sequence, so negative sales come below the
    // direct expenses.
    Columns c;
    placeValue(c, QStringLiteral("Opening Stock"), true, number(reply, "opening_stock"), {}, true);
    placeValue(c, QStringLiteral("Purchase Accounts"), true, number(reply, "purchase"),
               QStringLiteral("Purchase Accounts"), false);
    placeGroup(c, reply, expanded, DirectExpenses, QStringLiteral("Direct Expenses"), true,
               "direct_expenses_total", "direct_expenses");
    // Called straight after the built-in group so that the custom groups follow it in the column.
    placeExtras(c, reply, "extra_direct_expenses", true);
    placeValue(c, QStringLiteral("Sales Accounts"), false, number(reply, "sales"),
               QStringLiteral("Sales Accounts"), false);
    placeValue(c, QStringLiteral("Closing Stock"), false, number(reply, "closing_stock"), {}, true);
    placeGroup(c, reply, expanded, DirectIncomes, QStringLiteral("Direct Incomes"), false,
               "direct_incomes_total", "direct_incomes");
    placeExtras(c, reply, "extra_direct_incomes", false);
    // The gross figure is taken from the reply and not added up from the rows above.
    return card(std::move(c), footer(QStringLiteral("Gross"), figures(reply).gross));
}

QVariantMap profitLossCard(const Json &reply, const Expanded &expanded)
{
    const Figures f = figures(reply);
    Columns c;
    placeGroup(c, reply, expanded, IndirectExpenses, QStringLiteral("Indirect Expenses"), true,
               "indirect_expenses_total", "indirect_expenses");
    placeExtras(c, reply, "extra_expenses", true);
    // As Tally's own account: a gross profit is brought forward on the credit side, a gross loss
    // on the debit side ahead of the expenses, each at its size.
    const bool grossLoss = std::round(f.gross * 100) < 0;
    // The loss test rounds to hundredths first, so -0.004 is still brought forward as a profit
    // while -0.006 counts as a loss of 0.01.
    const QVariantMap broughtForward{{QStringLiteral("kind"), QStringLiteral("grossBf")},
                                     {QStringLiteral("label"), grossLoss
                                                                   ? QStringLiteral("Gross Loss b/f")
                                                                   : QStringLiteral("Gross Profit b/f")},
                                     {QStringLiteral("amount"), _fmt(std::abs(f.gross))},
                                     {QStringLiteral("tone"), QStringLiteral("brown")}};
    // The expenses are already in place, so a loss has to be prepended to stand above them. A
    // profit can be appended, since the incomes are placed afterwards and so come below it.
    if (grossLoss)
        c.debit.prepend(broughtForward);
    else
        c.credit.append(broughtForward);
    placeGroup(c, reply, expanded, IndirectIncomes, QStringLiteral("Indirect Incomes"), false,
               "indirect_incomes_total", "indirect_incomes");
    placeExtras(c, reply, "extra_incomes", false);
    // As Tally's own account: a net profit closes the debit side, a net loss the credit side.
    (f.inProfit ? c.debit : c.credit)
        .append(QVariantMap{
            {QStringLiteral("kind"), QStringLiteral("net")},
            {QStringLiteral("label"), f.inProfit ? QStringLiteral("Net Profit") : QStringLiteral("Net Loss")},
            {QStringLiteral("amount"), _fmt(std::abs(f.net))},
            {QStringLiteral("tone"), f.inProfit ? QStringLiteral("green") : QStringLiteral("red")}});
    return card(std::move(c), footer(QStringLiteral("Net"), f.net));
}

QVariantMap mobileTrading(const Json &reply)
{
    // Takes no expanded groups: the narrow form shows group totals without their ledgers.
    const double gross = figures(reply).gross;
    QVariantList lines{
        mobileLine(QStringLiteral("Opening Stock"), true, number(reply, "opening_stock")),
        mobileLine(QStringLiteral("Purchase Accounts"), true, number(reply, "purchase")),
        mobileLine(QStringLiteral("Direct Expenses"), true, number(reply, "direct_expenses_total"))};
    // The extras have to be added between the fixed lines, since the single list keeps debits
    // first and credits after them.
    appendMobileExtras(lines, reply, "extra_direct_expenses", true);
    lines.append(mobileLine(QStringLiteral("Sales Accounts"), false, number(reply, "sales")));
    lines.append(mobileLine(QStringLiteral("Closing Stock"), false, number(reply, "closing_stock")));
    lines.append(mobileLine(QStringLiteral("Direct Incomes"), false, number(reply, "direct_incomes_total")));
    appendMobileExtras(lines, reply, "extra_direct_incomes", false);
    // A gross loss is called one here too, as on the wide page.
    return mobileCard(lines, gross < 0 ? QStringLiteral("Gross Loss") : QStringLiteral("Gross Profit"),
                      gross);
}

QVariantMap mobileProfitLoss(const Json &reply)
{
    const Figures f = figures(reply);
    QVariantList lines{
        mobileLine(QStringLiteral("Indirect Expenses"), true, number(reply, "indirect_expenses_total"))};
    appendMobileExtras(lines, reply, "extra_expenses", true);
    // The loss is negated because mobileLine() reads a negative debit as a gain: a gross of -500
    // becomes a debit of 500 and is red, while a gross of 500 is a credit and is not.
    lines.append(std::round(f.gross * 100) < 0
                     ? mobileLine(QStringLiteral("Gross Loss b/f"), true, -f.gross)
                     : mobileLine(QStringLiteral("Gross Profit b/f"), false, f.gross));
    lines.append(
        mobileLine(QStringLiteral("Indirect Incomes"), false, number(reply, "indirect_incomes_total")));
    appendMobileExtras(lines, reply, "extra_incomes", false);
    // The label follows inProfit, which is true from zero up, and the footer's red starts below
    // zero, so the wording and the colour agree.
    return mobileCard(lines, f.inProfit ? QStringLiteral("Nett Profit") : QStringLiteral("Nett Loss"), f.net);
}

} // namespace zuvo::pnl_layout
