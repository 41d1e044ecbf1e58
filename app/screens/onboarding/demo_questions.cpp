/*
 * Looks up a fixed set of ten questions and a subtitle for a sample company's key. The texts sit
 * in one static table whose rows carry no key: setFor() finds the company's position in
 * DemoCompany::all() and takes the row at the same position. Both public functions go through
 * setFor() and handle its null result in their own way, one with an empty list and the other with
 * a general sentence. Reordering the company list therefore means reordering the table too.
 */
#include "screens/onboarding/demo_questions.h"

#include "models/demo_company.h"

#include <array>

namespace zuvo {

namespace {

// Plain pointers to string literals, which live as long as the program, so nothing here owns or
// frees memory.
struct DemoQuestionSet
{
    const char *subtitle;
    // In the order in which they are handed out. An eleventh label would not compile, but with
    // only nine the last pointer would be null and come out as an empty label.
    std::array<const char *, 10> labels;
};

// One set per sample company, in the order of the built-in list.
const std::array<DemoQuestionSet, 10> &questionSets()
{
    // Built on the first call and kept from then on, which is why setFor() may return a pointer
    // into it. Rows are tied to companies by position alone: the company at index 3 gets the
    // retail set, and one inserted before it would shift each later company to its neighbour's
    // questions.
    static const std::array<DemoQuestionSet, 10> sets = {{
        {"Picked for a trading and distribution business.",
         {"Top customers by sales", "Debtor ageing · all parties", "Debtors crossed 90 days · the call list",
          "Debtors concentration · the 80/20", "Closing stock value · as on today", "Top vendors by purchase",
          "Collections this month · from customers", "Trade position · debtors vs creditors",
          "Month-wise sales trend", "GST payable right now · as per books"}},
        {"Picked for an SME manufacturing business.",
         {"Closing stock value · as on today", "Top 10 items by stock value",
          "Opening vs closing stock · this FY", "Where you earn your spread · item-wise",
          "Top items purchased by value", "Creditor ageing · all parties", "Top expenses by ledger",
          "Salary exps · booked staff cost (ledger-wise)", "TDS health check · deducted, deposited, payable",
          "Loans taken · ledger-wise"}},
        {"Picked for a services and professional firm.",
         {"Top customers by sales", "Debtor ageing · all parties", "How long customers take to pay",
          "TDS deducted on you · receivable side", "Top expenses by ledger",
          "Salary exps · booked staff cost (ledger-wise)", "P&L by month", "Sales · this FY vs last FY",
          "Collections this month · from customers", "GST payable right now · as per books"}},
        {"Picked for a retail, consumer-facing business.",
         {"Day-by-day sales this month", "Average bill size · this month vs last",
          "Your records · best day, biggest bill, best month",
          "Cash flow this month · opening, in, out, closing", "Cash-in-hand balance",
          "Receipts & payments by bank / cash", "Closing stock value · as on today",
          "Top 10 items by stock value", "Items selling below buying rate", "Top items sold by value"}},
        {"Picked for a construction and infrastructure business.",
         {"Debtor ageing · all parties", "Debtors older than 1 year · doubtful list",
          "Creditor ageing · all parties", "Payments due this week · plan your cash",
          "TDS health check · deducted, deposited, payable", "Whom you deducted TDS from",
          "Top expenses by ledger", "Loans taken · ledger-wise", "Cash flow this year · since 1 April",
          "Advances paid · money gone, no bill yet"}},
        {"Picked for a textiles and job-work chain.",
         {"Debtor ageing · all parties", "Crossed 180 days · stuck money",
          "Creditors crossed 90 days · kept waiting", "Top customers by sales",
          "Collections this month · from customers", "Closing stock value · as on today",
          "Stock value · item-wise", "Where you earn your spread · item-wise", "Top expenses by ledger",
          "Sales returns · summary"}},
        {"Picked for an exporter / importer.",
         {"Top customers by sales", "Debtors older than 1 year · doubtful list",
          "Debtor ageing · all parties", "Sales value breakdown (taxable + GST + TCS)", "Purchases by state",
          "Closing stock value · as on today", "Bank balances · money in bank vs OD/CC",
          "Loans taken · ledger-wise", "GST payable right now · as per books",
          "Collections this month · from customers"}},
        {"Picked for a transport and logistics fleet.",
         {"Top expenses by ledger", "Top customers by sales", "Debtor ageing · all parties",
          "TDS health check · deducted, deposited, payable", "Whom you deducted TDS from",
          "Fixed assets · ledger-wise", "Paid to vendors this month",
          "Cash flow this month · opening, in, out, closing", "Loans taken · ledger-wise", "P&L by month"}},
        {"Picked for an NBFC / lending book.",
         {"Debtors · who owes you (party-wise)", "Debtors older than 1 year · doubtful list",
          "Debtor ageing · all parties", "Top incomes by ledger", "Top expenses by ledger",
          "Loans taken · ledger-wise", "Provisions · ledger-wise", "Collections this month · from customers",
          "Bank balances · money in bank vs OD/CC", "P&L by month"}},
        {"Picked for a trust, NGO or education body.",
         {"Cash flow this year · since 1 April", "Cash flow this month · opening, in, out, closing",
          "What the money was for · this year", "Top incomes by ledger", "Top expenses by ledger",
          "Capital, Reserves & P&L A/c (book)", "Salary exps · booked staff cost (ledger-wise)",
          "Bank balances · money in bank vs OD/CC", "Cash-in-hand balance", "Balance Sheet as on today"}},
    }};
    return sets;
}

// Null means that no set belongs to the key; callers must check before using the result. A
// non-null pointer stays valid and must not be deleted.
const DemoQuestionSet *setFor(const QString &key)
{
    // Turned away before the search, so a company whose own key is empty could not match.
    if (key.isEmpty())
        return nullptr;
    const QList<DemoCompany> &companies = DemoCompany::all();
    // Stops at the end of the shorter list. With twelve companies, those at index 10 and 11 would
    // have no set and get the fallback instead of a read past the table. If two companies shared a
    // key, the first would win.
    for (qsizetype i = 0; i < companies.size() && i < qsizetype(questionSets().size()); ++i)
        if (companies.at(i).key == key)
            return &questionSets().at(size_t(i));
    return nullptr;
}

} // namespace

QStringList demoQuestionsFor(const QString &key)
{
    QStringList labels;
    // The labels contain characters outside ASCII, such as the middle dot, so they have to be
    // decoded as UTF-8.
    if (const DemoQuestionSet *set = setFor(key))
        for (const char *label : set->labels)
            labels.append(QString::fromUtf8(label));
    return labels;
}

// Unlike the question list this is never left blank for an unknown key, so the page can show the
// line without checking it.
QString demoQuestionSubtitleFor(const QString &key)
{
    if (const DemoQuestionSet *set = setFor(key))
        return QString::fromUtf8(set->subtitle);
    return QStringLiteral("Picked for this shape of books.");
}

} // namespace zuvo
