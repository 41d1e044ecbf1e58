#pragma once
// The one batched-insert path of the cloud writers: rows cut into multi-row INSERTs, placeholders
// numbered from $1 across the statement, every value bound. A rejected batch is logged and its rows
// retried one by one, so one bad row costs only itself; what is lost is counted and returned.
// Full batches go out as one prepared statement; the rows of a refused batch in one pipeline.

#include "services/cloud/cloud_database.h"
#include "services/cloud/cloud_row.h"
#include "services/cloud/cloud_write_result.h"

#include <QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zuvo {

struct CloudColumn
{
    QString name;
    CloudValue fallback;      // written when the row holds no value
    bool integerRule = false; // through CloudText::parseInt
};

struct CloudInsertSpec
{
    QString table;
    std::vector<CloudColumn> columns;
    QString conflict; // appended after VALUES; may be empty
    int batchSize = 100;
    QString tag;                // log tag, "[cloud ledger] " and the like
    bool progressLines = false; // "inserted n/total" after each batch
    // Rows a fresh copy holds none of yet, but for a rare repeat (a voucher Tally moved to a later
    // month during the run): into one they go by COPY despite the conflict clause, and a chunk
    // refused for a repeat is written again by the statements, whose conflict clause settles it.
    bool newInFreshCopy = false;
    // The table's index on its parent column leads with company_guid: replacing children names the
    // company too, or each delete reads the whole table.
    bool parentIndexByCompany = false;
};

// One record per GUID, the later record's content in the earlier one's place, so a GUID sent twice
// in one call neither breaks an upsert batch nor doubles its lines. Records without a GUID stay.
template <typename Record, typename GuidOf>
std::vector<Record> dedupeRecords(std::vector<Record> records, GuidOf guidOf)
{
    std::vector<Record> out;
    out.reserve(records.size());
    QHash<QString, size_t> seen;
    for (auto &r : records) {
        const QString g = guidOf(r);
        if (g.isEmpty()) {
            out.push_back(std::move(r));
        } else if (auto it = seen.constFind(g); it != seen.constEnd()) {
            out[*it] = std::move(r);
        } else {
            seen.insert(g, out.size());
            out.push_back(std::move(r));
        }
    }
    return out;
}

class CloudBatchWriter
{
public:
    static QCoro::Task<CloudWriteResult> insert(CloudDatabase &db, CompanySchema schema, CloudInsertSpec spec,
                                                std::vector<CloudRow> rows);

    // Log words of a child replacement ("guids", "rows"); empty words: no lines.
    struct ChildLines
    {
        QString parents;
        QString rows;
    };
    // Replaces the child rows of every parent in parentGuids and of every parent the rows name: the
    // stored rows of those parents go, then the rows are inserted. beforeInsert sees the rows first.
    static QCoro::Task<CloudWriteResult>
    replaceChildren(CloudDatabase &db, CompanySchema schema, CloudInsertSpec spec, QString parentColumn,
                    std::vector<CloudRow> rows, QStringList parentGuids, ChildLines lines = {},
                    std::function<void(const std::vector<CloudRow> &)> beforeInsert = {});

    // "($1, $2), ($3, $4)": rows × columns placeholders, numbered from $1 across the statement.
    static QString placeholders(int rows, int columns);
    static QString insertStatement(const QString &schema, const CloudInsertSpec &spec, int rows);
    static std::vector<CloudValue> bind(const CloudInsertSpec &spec, const CloudRow &row);

    // Keeps one row per key (the later row's values in the earlier row's place); rows without a key
    // are kept as they are.
    static std::vector<CloudRow> dedupeBy(std::vector<CloudRow> rows, const QString &keyColumn);
    // The distinct non-empty values of a column, in order of first appearance.
    static QStringList distinct(const std::vector<CloudRow> &rows, const QString &column);
    // first, then the values of the rows' column that first lacks, without repeats.
    static QStringList withParentsOf(QStringList first, const std::vector<CloudRow> &rows,
                                     const QString &column);

    // DELETE FROM schema.table WHERE column IN (...) [AND extra]; very long lists are split so no
    // statement binds more than the server accepts. extraParams follow the listed values.
    static QCoro::Task<> deleteWhereIn(CloudDatabase &db, CompanySchema schema, QString table, QString column,
                                       QStringList values, QString extraCondition = QString(),
                                       std::vector<CloudValue> extraParams = {});
};

} // namespace zuvo
