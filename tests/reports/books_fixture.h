#pragma once
// The hand-worked company of tests/fixtures/books loaded into the app's books copy, and a short
// way to run one report key over it.

#include "database/books_copy_store.h"
#include "database/database_helper.h"
#include "database/local_books_copy.h"
#include "rav_oze/rav_oze_db.h"
#include "reports/ask_zuvo_builtin_reports.h"
#include "support/test_env.h"
#include "utils/wait_for.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace zuvo::test {

inline const QString kHwCompany = QStringLiteral("hw-co");

// The company, and with `withAgeing` its ageing parties (hand_worked_ageing.sql) on top; with
// `withFlows` its returns, money flows, pulse days and stock items (hand_worked_flows.sql).
inline void loadHandWorkedBooks(bool withAgeing = false, bool withFlows = false)
{
    QString text = QString::fromUtf8(readFixture(QStringLiteral("books/hand_worked.sql")));
    if (withAgeing)
        text += QStringLiteral(";\n") +
                QString::fromUtf8(readFixture(QStringLiteral("books/hand_worked_ageing.sql")));
    if (withFlows)
        text += QStringLiteral(";\n") +
                QString::fromUtf8(readFixture(QStringLiteral("books/hand_worked_flows.sql")));
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    auto job = db->withConnection<int>([text](SqliteConnection &c) {
        for (const QString &statement : text.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (statement.contains(QLatin1String("INSERT")))
                c.execute(statement);
        books_copy_store::markPostingVouchers(c, kHwCompany);
        return 0;
    });
    zuvo::waitFor(std::move(job));
}

// The INSERT statements of a fixture's text run on the books copy, then the company's vouchers are
// marked as the copy marks them.
inline void loadBooksSql(const QString &text, const QStringList &companies)
{
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    auto job = db->withConnection<int>([text, companies](SqliteConnection &c) {
        for (const QString &statement : text.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
            if (statement.contains(QLatin1String("INSERT")))
                c.execute(statement);
        for (const QString &company : companies)
            books_copy_store::markPostingVouchers(c, company);
        return 0;
    });
    zuvo::waitFor(std::move(job));
}

inline void loadBooksSql(const QString &text, const QString &company)
{
    loadBooksSql(text, QStringList{company});
}

inline const QString kLlCompany = QStringLiteral("ll-co");

// The ledger-lens company of tests/fixtures/books/ledger_lens.sql.
inline void loadLedgerLensBooks()
{
    const QString text = QString::fromUtf8(readFixture(QStringLiteral("books/ledger_lens.sql")));
    loadBooksSql(text, kLlCompany);
}

inline const QString kBsyCompany = QStringLiteral("bsy-co");

// The two-year company of tests/fixtures/books/balance_sheet_years.sql; its row in the local store
// keeps item-wise inventory from 01-Apr-2024.
inline void loadBalanceSheetYearsBooks()
{
    const QString text = QString::fromUtf8(readFixture(QStringLiteral("books/balance_sheet_years.sql")));
    loadBooksSql(text, kBsyCompany);
    auto db = zuvo::waitFor(DatabaseHelper::instance().database());
    zuvo::waitFor(db->execute(QStringLiteral("INSERT OR REPLACE INTO companies (company_guid, master_id, "
                                             "company_name, starting_from, ending_at, maintain_inventory) "
                                             "VALUES (?, 9, 'Years Co', '20240401', '20260331', 1)"),
                              {kBsyCompany}));
}

inline const QString kCfCompany = QStringLiteral("cf-co");

// The cash-flow company of tests/fixtures/books/cash_flow.sql (worked in cash_flow.md).
inline void loadCashFlowBooks()
{
    const QString text = QString::fromUtf8(readFixture(QStringLiteral("books/cash_flow.sql")));
    loadBooksSql(text, kCfCompany);
}

inline const QString kCbCompany = QStringLiteral("cb-co");
inline const QString kCbLowerCaseCompany = QStringLiteral("cb-lc");

// The customer-book companies of tests/fixtures/books/customer_book.sql (worked in customer_book.md).
inline void loadCustomerBookBooks()
{
    const QString text = QString::fromUtf8(readFixture(QStringLiteral("books/customer_book.sql")));
    loadBooksSql(text, QStringList{kCbCompany, kCbLowerCaseCompany});
}

inline const QString kCpRank = QStringLiteral("cp-rank");
inline const QString kCpBill = QStringLiteral("cp-bill");
inline const QString kCpProf = QStringLiteral("cp-prof");
inline const QString kCpInact = QStringLiteral("cp-inact");

// The customer-profile companies of tests/fixtures/books/customer_profile.sql (worked in
// customer_profile.md).
inline void loadCustomerProfileBooks()
{
    const QString text = QString::fromUtf8(readFixture(QStringLiteral("books/customer_profile.sql")));
    loadBooksSql(text, QStringList{kCpRank, kCpBill, kCpProf, kCpInact});
}

inline const QString kTaxCompany = QStringLiteral("tax-co");

// The tax company of tests/fixtures/books/tax_company.sql (worked in tax_company.md).
inline void loadTaxBooks()
{
    const QString text = QString::fromUtf8(readFixture(QStringLiteral("books/tax_company.sql")));
    loadBooksSql(text, kTaxCompany);
}

inline const QString kStockCompany = QStringLiteral("st-co");

// The stock company of stock_company.sql: forty items (worked in stock_company.md).
inline void loadStockBooks()
{
    const QString text = QString::fromUtf8(readFixture(QStringLiteral("books/stock_company.sql")));
    loadBooksSql(text, kStockCompany);
}

inline AskZuvoDecoded question(const QString &key, Json binds = Json::object())
{
    AskZuvoDecoded d;
    d.builtin.reportKey = key;
    d.binds = std::move(binds);
    return d;
}

// The engine the hand-worked tests run, kept so that a test reads the queries of its last run.
inline AskZuvoBuiltinReports &fixtureEngine()
{
    static AskZuvoBuiltinReports engine(RavOzeDb::instance());
    return engine;
}

inline AskZuvoResult runReport(const AskZuvoDecoded &d, const QString &to = QStringLiteral("20250331"),
                               const QString &from = QStringLiteral("20240401"))
{
    return zuvo::waitFor(fixtureEngine().run(d, kHwCompany, to, from));
}

// Puts the books copy's planner statistics in place: `insert` writes rows of sqlite_stat1, as a large
// copy's sampled ANALYZE would; empty, the planner has none.
inline void useBooksStatistics(const QString &insert)
{
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    zuvo::waitFor(db->withConnection<int>([&insert](SqliteConnection &c) {
        c.execute(QStringLiteral("ANALYZE"));
        c.execute(QStringLiteral("DELETE FROM sqlite_stat1"));
        if (!insert.isEmpty())
            c.execute(insert);
        c.execute(QStringLiteral("ANALYZE sqlite_schema"));
        return 0;
    }));
}

// The steps of a statement's plan over the books copy, as EXPLAIN QUERY PLAN details.
inline std::vector<std::string> booksPlan(const QString &sql, const Json &args)
{
    QVariantList params;
    for (const Json &arg : args)
        params << books_copy_store::toSqlValue(arg);
    auto db = zuvo::waitFor(LocalBooksCopy::instance().database());
    const Json plan = zuvo::waitFor(db->withConnection<Json>([&sql, &params](SqliteConnection &c) {
        return c.queryJson(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, params);
    }));
    std::vector<std::string> steps;
    for (const Json &step : plan)
        steps.push_back(step.value("detail", std::string()));
    return steps;
}

// The rows as "label=value" texts of two columns, for compact comparisons.
inline QStringList pairs(const Json &rows, const char *label, const char *value)
{
    QStringList out;
    for (const Json &r : rows) {
        const Json &l = r.value(label, Json()), &v = r.value(value, Json());
        const QString lt =
            l.is_string() ? QString::fromStdString(l.get<std::string>()) : QString::fromStdString(l.dump());
        const QString vt =
            v.is_number() ? QString::number(v.get<double>(), 'g', 12) : QString::fromStdString(v.dump());
        out << lt + QLatin1Char('=') + vt;
    }
    return out;
}

inline QString cellText(const Json &v)
{
    if (v.is_null())
        return QStringLiteral("null");
    if (v.is_number())
        return QString::number(v.get<double>(), 'g', 12);
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    return QString::fromStdString(v.dump());
}

// A result's meta value as text; "<missing>" when the report left it out.
inline QString metaText(const AskZuvoResult &r, const char *key)
{
    return r.meta.contains(key) ? cellText(r.meta[key]) : QStringLiteral("<missing>");
}

// A meta number, NaN when the key is missing or holds no number.
inline double metaNumber(const AskZuvoResult &r, const char *key)
{
    return r.meta.value(key, Json()).is_number() ? r.meta[key].get<double>() : NAN;
}

// Each row as "a|b|c" over the given columns ("<missing>" for a column the row lacks).
inline QStringList project(const Json &rows, const std::vector<const char *> &columns)
{
    QStringList out;
    for (const Json &r : rows) {
        QStringList cells;
        for (const char *c : columns)
            cells << cellText(r.value(c, Json("<missing>")));
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

class HandWorkedBooksTest : public ::testing::Test
{
protected:
    void SetUp() override { loadHandWorkedBooks(); }
};

} // namespace zuvo::test
