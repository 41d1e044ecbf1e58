/*
 * Replaces stored report lines. syncReportRows removes duplicates and splits the rows by company;
 * for each company, syncReports makes sure the table exists, deletes the stored lines of the types
 * and periods present, and inserts the new ones. A type and period without rows is not deleted, so
 * its earlier lines stay.
 */
#include "services/cloud/report_writer.h"

#include "services/cloud/company_schema_ddl.h"

#include <QHash>

namespace zuvo {

namespace {

CloudInsertSpec makeSpec()
{
    CloudInsertSpec s;
    s.table = QStringLiteral("reports");
    s.batchSize = 100;
    for (const char *c : {"company_guid", "start_date", "end_date", "type", "name", "guid", "kind", "amount",
                          "debit", "credit", "is_sub", "synced_at", "created_at", "updated_at"})
        s.columns.push_back({QString::fromLatin1(c), CloudValue(), false});
    // Positions count from zero in the list above: 7 to 9 are amount, debit and credit, 10 is
    // is_sub. A column put in before them shifts these numbers.
    for (int i = 7; i <= 9; ++i)
        s.columns[size_t(i)].fallback = 0.0;
    s.columns[10].fallback = 0;
    // created_at is left out, so a line updated in place keeps its first one.
    s.conflict = QStringLiteral("ON CONFLICT (company_guid, type, start_date, end_date, name) DO UPDATE SET "
                                "guid = EXCLUDED.guid, kind = EXCLUDED.kind, amount = EXCLUDED.amount, "
                                "debit = EXCLUDED.debit, credit = EXCLUDED.credit, is_sub = EXCLUDED.is_sub, "
                                "synced_at = EXCLUDED.synced_at, updated_at = EXCLUDED.updated_at");
    return s;
}

QString text(const CloudRow &row, const char *key)
{
    return row.value(QString::fromLatin1(key)).toText();
}

} // namespace

const CloudInsertSpec &ReportWriter::reportSpec()
{
    static const CloudInsertSpec s = makeSpec();
    return s;
}

QCoro::Task<> ReportWriter::_ensureReportsTable(CloudDatabase &db, CompanySchema schema)
{
    const QStringList statements = CompanySchemaDdl::reports(schema.name());
    for (const QString &s : statements)
        co_await db.exec(s);
}

QCoro::Task<CloudWriteResult> ReportWriter::syncReportRows(CloudDatabase &db, std::vector<CloudRow> rows)
{
    CloudWriteResult result;
    if (rows.empty())
        co_return result;
    // The key has the same five columns as the conflict target, because PostgreSQL rejects an
    // upsert that would touch one row twice in a single statement.
    std::vector<CloudRow> unique = dedupeRecords(std::move(rows), [](const CloudRow &row) {
        return QStringList{text(row, "company_guid"), text(row, "type"), text(row, "start_date"),
                           text(row, "end_date"), text(row, "name")}
            .join(QLatin1Char('|'));
    });
    // Keeps the companies in the order they first appear, which the hash does not.
    QStringList companies;
    QHash<QString, std::vector<CloudRow>> byCompany;
    for (auto &row : unique) {
        const QString guid = text(row, "company_guid");
        // Has to come before byCompany[guid], which creates the entry.
        if (!byCompany.contains(guid))
            companies << guid;
        byCompany[guid].push_back(std::move(row));
    }
    for (const QString &guid : companies) {
        std::vector<CloudRow> group = std::move(byCompany[guid]);
        result += co_await syncReports(db, std::move(group), guid);
    }
    co_return result;
}

QCoro::Task<CloudWriteResult> ReportWriter::syncReports(CloudDatabase &db, std::vector<CloudRow> rows,
                                                        QString companyGuid)
{
    const CompanySchema schema = co_await db.readyCompanySchema(companyGuid);
    co_await _ensureReportsTable(db, schema);
    if (rows.empty())
        co_return CloudWriteResult();
    // Many lines share one type and period, so done lets the DELETE run once for each. Without it,
    // lines that a report no longer contains would remain, since the upsert never removes any.
    QStringList done;
    const QString sql =
        QStringLiteral("DELETE FROM %1 WHERE company_guid = $1 AND type = $2 AND start_date = $3 "
                       "AND end_date = $4")
            .arg(schema.table(QStringLiteral("reports")));
    for (const CloudRow &row : rows) {
        const QStringList key = {text(row, "company_guid"), text(row, "type"), text(row, "start_date"),
                                 text(row, "end_date")};
        const QString joined = key.join(QLatin1Char('|'));
        if (done.contains(joined))
            continue;
        done << joined;
        std::vector<CloudValue> params;
        for (const QString &k : key)
            params.emplace_back(k);
        try {
            co_await db.exec(sql, std::move(params));
        } catch (...) {
            // the insert below still updates the lines of that period in place
        }
    }
    const QString stamp = CloudText::localStamp();
    // One stamp for the whole batch; a row that already has a synced_at keeps it.
    for (CloudRow &row : rows)
        if (row.value(QStringLiteral("synced_at")).isNull())
            row.set(QStringLiteral("synced_at"), stamp);
    co_return co_await CloudBatchWriter::insert(db, schema, reportSpec(), std::move(rows));
}

} // namespace zuvo
