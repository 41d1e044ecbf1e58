#pragma once
// The statements that make a company schema: every table, rule, index and added column, in the
// order they run. All are conditional, so running them on a complete schema changes nothing.

#include <QString>
#include <QStringList>

namespace zuvo {

class CompanySchemaDdl
{
public:
    // `whole`: every table with its indexes, then the books stamp and the audit trail's triggers.
    // `rowsFirst`, for a copy written from empty: the tables, their keys and unique rules (which the
    // writers' conflict targets and references need) without the secondary indexes, the stamp or the
    // triggers; indexesAfterRows and the schema's publication add them once the rows are in.
    enum class Build
    {
        whole,
        rowsFirst
    };
    // The tables before udf_descriptions (114 statements) and after it (13 statements), then the
    // books stamp: a row per table that every statement changing its rows bumps (3 statements).
    static QStringList tablesBeforeUdfDescriptions(const QString &schema, Build how = Build::whole);
    static QStringList tablesAfterUdfDescriptions(const QString &schema, Build how = Build::whole);
    // The secondary indexes rowsFirst leaves out (udf_descriptions keeps its own).
    static QStringList indexesAfterRows(const QString &schema);
    // Planner statistics for every table of the schema. A copy written from empty has none until
    // autovacuum comes round, and the planner, taking each table for a few rows, reads a company's
    // ledger lines once per voucher: the deck's sales reads took 300-500 ms of the server's time.
    static QString statistics(const QString &schema);
    // The books stamp alone. Its trigger function names its schema, so a schema renamed into place
    // runs these again under its new name.
    static QStringList booksStamp(const QString &schema);
    // udf_descriptions with its added columns, unique rule and indexes (14 statements).
    static QStringList udfDescriptions(const QString &schema);
    // The reports table and its two indexes, as the report writer runs them before each push.
    static QStringList reports(const QString &schema);
    // godown_stock_closing and its two indexes.
    static QStringList godownStockClosing(const QString &schema);
    // The five sync migrations.
    static QStringList syncMigrations(const QString &schema);
    // The view "companies" of the schema: the one row of user_data.companies whose schema this is,
    // with the company's own columns only, so the reading login can read the books' dates.
    static QStringList companiesView(const QString &schema);
    // The company's reading login ("<schema>_reader", made by the database's role maker where it
    // has one) and its read rights on this schema alone, for tables made now and later.
    static QStringList readerRole(const QString &schema);
    // Drops that login; run after the schema is dropped.
    static QStringList dropReaderRole(const QString &schema);
};

} // namespace zuvo
