/*
 * Rewrites a base answer about salaries from the rows of its result. applySalaryComposition
 * collects the rows that are not totals into a Book, then picks one of two views: salaryBook for
 * what was credited and paid per account, or staffCost for the expense booked by month, group or
 * ledger. Both start from a cleared copy of the base and overwrite fields as the figures allow, so
 * with no usable amounts the base's hero figure stays. The Book points into the result's rows,
 * which must stay alive and unchanged during the call.
 */
#include "rav_oze/composer/salary_composition.h"

#include "rav_oze/composer/compose_helpers.h"
#include "rav_oze/composer/meta_family.h"
#include "reports/sql_fmt.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace salary_impl {

ComposedKpi kpi(const char *label, double figure)
{
    return {QString::fromUtf8(label), SqlFmt::money(figure), {}};
}

// A light view over the result's rows: which column holds the label, and pointers to the rows that
// count. The static readers take their amounts from fixed column names, whatever the label column
// is.
struct Book
{
    QString labelColumn;
    std::vector<const Json *> body; // rows that are not total lines, in their order

    QString label(const Json *row) const { return cellText(*row, labelColumn); }
    static double debit(const Json *row) { return magnitude(*row, QStringLiteral("Debit")); }
    static double credit(const Json *row) { return magnitude(*row, QStringLiteral("Credit")); }
    static double net(const Json *row) { return magnitude(*row, QStringLiteral("Net Amount")); }
};

// The base answer's figure and texts, with the reconciliation block and body cleared.
ComposedAnswer rewritten(const ComposedAnswer &base)
{
    ComposedAnswer a = base;
    clearReco(a);
    return a;
}

// Splits the rows into people and pooled accounts, and draws every sum, ranking and figure from
// people alone. Pooled accounts show up just as a remark and a count in the caption.
ComposedAnswer salaryBook(const ComposedAnswer &base, const Book &book)
{
    std::vector<const Json *> pooled, people;
    // An account is pooled when its label contains "payable" in any letter case. Were these left
    // among the people, their monthly turnover would swell the totals and could top the ranking.
    for (const Json *row : book.body)
        (book.label(row).toLower().contains(QString::fromUtf8("payable")) ? pooled : people).push_back(row);
    double credited = 0, paid = 0;
    for (const Json *row : people) {
        credited += Book::credit(row);
        paid += Book::debit(row);
    }
    std::vector<const Json *> byCredit = people;
    std::stable_sort(byCredit.begin(), byCredit.end(),
                     [](const Json *a, const Json *b) { return Book::credit(a) > Book::credit(b); });
    ComposedAnswer a = rewritten(base);
    QStringList lines;
    // The credited test guards the division below as well as the wording. With 300,000 of
    // 1,200,000 credited, the top account is shown at 25 percent. A lone account gets the headline
    // but no share line, which would merely say 100 percent.
    if (!people.empty() && credited > 0.01) {
        const Json *top = byCredit.front();
        a.headline = book.label(top) + QStringLiteral(" tops the salary book · ") +
                     moneyShort(Book::credit(top)) + QStringLiteral(" credited in this window.");
        if (people.size() >= 2)
            lines << QString::number(people.size()) + QStringLiteral(" salary accounts; ") + book.label(top) +
                         QStringLiteral(" alone is ") + SqlFmt::pct(Book::credit(top) / credited * 100) +
                         QStringLiteral(" of the credited total.");
    }
    // Dues count only when big enough to matter: 2% of the credited total, never under 50,000.
    const double threshold = std::max(credited * 2 / 100, 50000.0);
    const Json *building = nullptr;
    for (const Json *row : people) {
        const double c = Book::credit(row), d = Book::debit(row);
        // Looks for the account with the widest unpaid gap among those paid under a quarter of
        // their credit. Credited 200,000 and paid 40,000 qualifies, as 40,000 is below 50,000,
        // with a gap of 160,000. The fixed floor governs until the credited total passes
        // 2,500,000. On equal gaps the earlier row stays.
        if (c >= threshold && d < c * 25 / 100 &&
            (!building || c - d > Book::credit(building) - Book::debit(building)))
            building = row;
    }
    if (building)
        lines << book.label(building) + QStringLiteral(": credited ") + moneyShort(Book::credit(building)) +
                     QStringLiteral(" but only ") + moneyShort(Book::debit(building)) +
                     QStringLiteral(" paid in this window · dues building on the books.");
    if (!pooled.empty())
        lines << QStringLiteral(
            "Accounts named \"payable\" are pooled ledgers · the monthly churn, not a person.");
    a.meaning = lines.mid(0, 3);
    if (people.empty())
        a.notes << QStringLiteral(
            "These books keep no per-person accounts under a Salary-Payable group · salary may be "
            "consolidated or paid straight from bank. The booked staff-cost answer still stands.");
    a.caption =
        QStringLiteral("Salary book · ") + QString::number(people.size()) + QStringLiteral(" account") +
        sUnlessOne(qint64(people.size())) +
        (pooled.empty() ? QString()
                        : QStringLiteral(" + ") + QString::number(pooled.size()) + QStringLiteral(" pooled"));
    if (credited > 0.01) {
        a.hero = moneyShort(credited);
        a.heroUnit = QStringLiteral("credited to people");
        a.heroValue = credited;
    }
    a.kpis = {kpi("Credited", credited), kpi("Paid", paid)};
    // The sign picks the label and the amount is shown without it: 500,000 credited and 420,000
    // paid reads "Still due" 80,000, while the reverse reads "Paid over credited" 80,000. A
    // difference of up to 0.01 counts as settled and adds no figure.
    const double due = credited - paid;
    if (std::fabs(due) > 0.01)
        a.kpis.push_back(kpi(due > 0 ? "Still due" : "Paid over credited", std::fabs(due)));
    a.method =
        QStringLiteral("Every ledger under your Salary-Payable group(s). Credits = salary made due to that "
                       "account; debits = payments/adjustments against it. Group membership decides who "
                       "appears · names are not trusted.");
    return a;
}

// Nets credits against debits over all the rows, then words the answer by the label column:
// "Month" gives the month-wise view, anything else the breakdown by group or ledger. Most of the
// text depends on a positive net, which is also the divisor for the shares.
ComposedAnswer staffCost(const ComposedAnswer &base, const Book &book)
{
    double booked = 0, recovered = 0;
    for (const Json *row : book.body) {
        booked += Book::debit(row);
        recovered += Book::credit(row);
    }
    const double net = booked - recovered;
    const bool positive = net > 0.01;
    const bool monthWise = book.labelColumn == QStringLiteral("Month");
    // A sorted copy of the pointers, largest net first, so the front is the peak month or the
    // leading head. The Book keeps its own order.
    std::vector<const Json *> sorted = book.body;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Json *a, const Json *b) { return Book::net(a) > Book::net(b); });
    const qint64 rows = qint64(book.body.size());
    const QString noun =
        (book.labelColumn == QStringLiteral("Group") ? QStringLiteral("group") : QStringLiteral("ledger")) +
        sUnlessOne(rows);
    ComposedAnswer a = rewritten(base);
    QStringList lines;
    // Recoveries are mentioned once they exceed both 1,000 and a tenth of the booked amount. With
    // 500,000 booked and 60,000 recovered, 600,000 is above 500,000, so the line appears with 12
    // percent. This comes first in the list, ahead of the remarks on months or heads.
    if (recovered > 1000 && booked > 0 && recovered * 10 > booked)
        lines << QStringLiteral("Recoveries/reversals of ") + moneyShort(recovered) +
                     QStringLiteral(" sit against ") + moneyShort(booked) + QStringLiteral(" booked (") +
                     SqlFmt::pct(recovered / booked * 100) +
                     QStringLiteral(") · the headline is net of these.");
    a.kpis = {kpi("Booked", booked)};
    if (recovered > 0.01)
        a.kpis.push_back(kpi("Recovered/reversed", recovered));
    if (monthWise) {
        // Counts the months that carry cost, not the months in the window, so the average isn't
        // diluted by empty ones: 1,200,000 over 10 booked months is 120,000 each, even if 12 rows
        // came in.
        const qint64 months = std::count_if(book.body.begin(), book.body.end(),
                                            [](const Json *row) { return Book::net(row) > 0.01; });
        if (months > 0 && positive) {
            a.headline = QStringLiteral("You spent ") + moneyShort(net) +
                         QStringLiteral(" on people in this window · about ") +
                         moneyShort(net / double(months)) + QStringLiteral(" per booked month.");
            lines << QStringLiteral("Salary hit the books in ") + QString::number(months) +
                         QStringLiteral(" month") + sUnlessOne(months) + QStringLiteral(" of this window.");
            // A single booked month would be the whole cost by definition, so its peak is set to 0
            // and raises no remark. Otherwise 400,000 out of 1,200,000 is about 33 percent and
            // passes the limit of 30.
            const double peak = months < 2 ? 0 : Book::net(sorted.front()) / net * 100;
            if (peak >= 30)
                lines << SqlFmt::month(cell(*sorted.front(), book.labelColumn)) +
                             QStringLiteral(" alone carries ") + SqlFmt::pct(peak) +
                             QStringLiteral(
                                 " · a provision/year-end style booking, so month-to-month comparison "
                                 "misleads.");
            a.kpis.push_back(kpi("Per booked month", net / double(months)));
        }
        a.caption = QStringLiteral("Staff cost · month-wise");
    } else {
        if (!sorted.empty() && positive) {
            lines << book.label(sorted.front()) + QStringLiteral(" carries ") +
                         SqlFmt::pct(Book::net(sorted.front()) / net * 100) +
                         QStringLiteral(" of the staff cost; ") + QString::number(rows) + QLatin1Char(' ') +
                         noun + QStringLiteral(" in all · the rows are the audit trail.");
            // A headline from the base is kept here, whereas the month-wise branch replaces it to
            // add the monthly average.
            if (a.headline.isEmpty())
                a.headline = QStringLiteral("You spent ") + moneyShort(net) +
                             QStringLiteral(" on people in this window.");
        }
        a.caption = QStringLiteral("Staff cost · ") + QString::number(rows) + QLatin1Char(' ') + noun;
    }
    // Data for the breakdown, left empty for the month-wise view or a net that isn't positive.
    // Heads with more credit than debit are listed apart, with the sign dropped. Shares are taken
    // of the net, so they can add up to more than 100: heads of 300,000, 150,000 and −50,000 net
    // to 400,000 and show 75 and 37.5 percent.
    Json components = Json::array(), creditHeads = Json::array();
    if (!monthWise && positive)
        for (const Json *row : sorted) {
            const double d = Book::debit(row) - Book::credit(row);
            if (d > 0.01)
                components.push_back(
                    {{"name", book.label(row).toStdString()}, {"amount", d}, {"share", d / net * 100}});
            else if (d < -0.01)
                creditHeads.push_back({{"name", book.label(row).toStdString()}, {"amount", -d}});
        }
    // The body name is set together with the position data it goes with, so an answer without
    // components keeps the cleared body.
    if (!components.empty()) {
        a.position = Json::object();
        a.position["components"] = components;
        a.position["credit_heads"] = creditHeads;
        a.position["total"] = net;
        // True just when the rows are single ledgers; group rows carry the same breakdown with the
        // flag off.
        a.position["tap_ledgers"] = book.labelColumn == QStringLiteral("Ledger");
        a.body = QStringLiteral("salary_cost");
    }
    if (positive) {
        a.hero = moneyShort(net);
        a.heroUnit = QStringLiteral("booked, net of recoveries");
        a.heroValue = net;
    }
    a.meaning = lines.mid(0, 3);
    a.method =
        QStringLiteral("Expense-tree ledgers matched to the salary family (names nominate, the group tree "
                       "classifies · payable/liability twins never count). Net = booked debits minus "
                       "recovery/reversal credits; cancelled, optional and deleted vouchers are left out.");
    return a;
}

} // namespace salary_impl

// Any analysis other than "salary_people" gets the staff-cost view. Rows that are not an array
// leave the book empty, and the chosen view still runs and returns an answer.
ComposedAnswer applySalaryComposition(const ComposedAnswer &base, const AskZuvoResult &result,
                                      const QString &analysis)
{
    using namespace salary_impl;
    // The label column comes from the result's x axis and is an empty name when there is none. It
    // must be set before the loop, which uses it to spot total lines; a total let through would be
    // added on top of the rows it sums and double the figures.
    Book book{result.ui.x.value_or(QString()), {}};
    if (result.rows.is_array())
        for (const Json &row : result.rows)
            if (!_isTotalLabel(row, book.labelColumn))
                book.body.push_back(&row);
    return analysis == QStringLiteral("salary_people") ? salaryBook(base, book) : staffCost(base, book);
}

} // namespace zuvo
