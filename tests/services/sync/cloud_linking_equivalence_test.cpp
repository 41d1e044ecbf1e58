// Reference linking as one statement per reference column links exactly the rows that the earlier
// pair of statements per reference linked (one on the stored names, then one on the cleaned names
// of the rows still empty), on the simulator's company after a full sync, with a few rows whose
// names only match once cleaned, or not at all, added.

#include "services/cloud/aws_sync_service.h"
#include "services/sync/sync_service.h"
#include "sync_fixture.h"
#include "utils/wait_for.h"

#include <gtest/gtest.h>

using namespace zuvo;

namespace {

// One name-based link: rows of table get column filled with refGuid from the refTable row of the
// same company whose name equals nameColumn.
struct Reference
{
    const char *table;
    const char *column;
    const char *refTable;
    const char *refGuid;
    const char *nameColumn;
    // Whether a statement on the exact stored names runs before the one on cleaned names. The
    // references without it get the cleaned comparison alone.
    bool fast;
};

const Reference kReferences[] = {
    {"groups", "parent_guid", "groups", "group_guid", "parent", false},
    {"voucher_types", "parent_guid", "voucher_types", "voucher_type_guid", "parent", false},
    {"stock_groups", "parent_guid", "stock_groups", "stock_group_guid", "parent", false},
    {"godowns", "parent_guid", "godowns", "godown_guid", "parent", false},
    {"ledgers", "parent_guid", "groups", "group_guid", "parent", true},
    {"stock_item_batch_allocation", "godown_guid", "godowns", "godown_guid", "godown_name", true},
    {"vouchers", "voucher_type_guid", "voucher_types", "voucher_type_guid", "voucher_type", true},
    {"vouchers", "party_ledger_guid", "ledgers", "ledger_guid", "party_ledger_name", true},
    {"voucher_ledger_entries", "ledger_guid", "ledgers", "ledger_guid", "ledger_name", true},
    {"voucher_inventory_entries", "stock_item_guid", "stock_items", "stock_item_guid", "stock_item_name",
     true},
    {"voucher_batch_allocations", "stock_item_guid", "stock_items", "stock_item_guid", "stock_item_name",
     true},
    {"voucher_batch_allocations", "godown_guid", "godowns", "godown_guid", "godown_name", true},
    {"voucher_batch_allocations", "destination_godown_guid", "godowns", "godown_guid",
     "destination_godown_name", true},
    {"voucher_bill_allocations", "ledger_guid", "ledgers", "ledger_guid", "ledger_name", true},
};

// Builds an SQL expression, not a value. It drops the character 4 and its written form "&#4;"
// wherever they occur, then trims spaces, tabs and line ends from both ends; null becomes an empty
// string. Spaces inside a name stay, so "  Main Store\t" becomes "Main Store".
QString cleaned(const QString &column)
{
    return QStringLiteral("btrim(replace(replace(coalesce(") + column +
           QStringLiteral(", ''), chr(4), ''), '&#4;', ''), chr(32)||chr(9)||chr(10)||chr(13))");
}

// The linking statements as they were before: per reference, the stored names first, then the
// cleaned names of the rows still empty.
QStringList pairedStatements(const QString &schema)
{
    QStringList out;
    for (const Reference &r : kReferences) {
        const QString name = QStringLiteral("t.") + QLatin1String(r.nameColumn);
        // The IS NULL condition makes the order matter: a row linked by its exact name is left
        // alone by the cleaned statement that follows.
        const QString head =
            QStringLiteral("UPDATE %1.%2 AS t SET %3 = r.%4 FROM %1.%5 AS r WHERE r.company_guid = "
                           "t.company_guid AND t.%3 IS NULL AND ")
                .arg(schema, QLatin1String(r.table), QLatin1String(r.column), QLatin1String(r.refGuid),
                     QLatin1String(r.refTable));
        // The call to arg binds to the literal on its right and not to the joined text, so the
        // finished head is not searched for markers again.
        if (r.fast)
            out << head + QStringLiteral("%1 <> '' AND r.name = %1").arg(name);
        out << head + QStringLiteral("%1 <> '' AND %2 = %1")
                          .arg(cleaned(name), cleaned(QStringLiteral("r.name")));
    }
    return out;
}

class CloudLinkingEquivalence : public test::SyncFixture
{
protected:
    QString schema() const { return AwsSyncService::_getSchemaName(m_guid); }

    // The full sync has already filled these columns. Both ways of linking must start from empty
    // ones, or the second would be measured on the first one's results.
    void clearLinks()
    {
        for (const Reference &r : kReferences)
            exec(QStringLiteral("UPDATE %1.%2 SET %3 = NULL")
                     .arg(schema(), QLatin1String(r.table), QLatin1String(r.column)));
    }

    // Every reference column of every row, keyed by table, column and row id.
    QStringList links()
    {
        // Ordering by id gives both snapshots the same row order, so they can be compared entry by
        // entry. An empty link is written as NULL, which the test counts by that text.
        QStringList out;
        for (const Reference &r : kReferences) {
            const PgResult rows = exec(QStringLiteral("SELECT id, %3 FROM %1.%2 ORDER BY id")
                                           .arg(schema(), QLatin1String(r.table), QLatin1String(r.column)));
            for (size_t i = 0; i < rows.rows.size(); ++i)
                out << QStringLiteral("%1.%2 #%3 = %4")
                           .arg(QLatin1String(r.table), QLatin1String(r.column), rows.text(i, 0),
                                rows.isNull(i, 1) ? QStringLiteral("NULL") : rows.text(i, 1));
        }
        return out;
    }

    // The value in the row with the lowest id, so repeated calls on unchanged data give the same
    // name.
    QString any(const char *table, const char *column)
    {
        return scalar(QStringLiteral("SELECT %3 FROM %1.%2 ORDER BY id LIMIT 1")
                          .arg(schema(), QLatin1String(table), QLatin1String(column)));
    }
};

TEST_F(CloudLinkingEquivalence, OneStatementPerReferenceLinksWhatThePairOfStatementsLinked)
{
    selectCompany();
    SyncService sync;
    zuvo::waitFor(sync.syncAllData({}));
    ASSERT_EQ(m_log.size(), 1u);
    ASSERT_EQ(m_log[0].status, "OK") << m_log[0].notes.toStdString();

    // Names that only match once cleaned, names that never match, an empty name and a marker only.
    const QString s = schema();
    const QString ledger = any("ledgers", "name");
    const QString item = any("stock_items", "name");
    const QString godown = any("godowns", "name");
    const QString voucher = any("vouchers", "voucher_guid");
    // The variants are built from these values; an empty name would turn the ones meant to match
    // into blanks.
    ASSERT_FALSE(ledger.isEmpty() || item.isEmpty() || godown.isEmpty() || voucher.isEmpty());
    // The blank and the marker-only text both clean to an empty string, which the "<> ''"
    // condition keeps from matching anything. The "(gone)" name survives cleaning but belongs to
    // no row.
    const QStringList variants = {QStringLiteral("%1"),
                                  QStringLiteral("%1") + QChar(4),
                                  QStringLiteral("%1&#4;"),
                                  QStringLiteral("  %1\t\r\n"),
                                  QStringLiteral("%1 (gone)"),
                                  QStringLiteral(" "),
                                  QString(QChar(4)) + QStringLiteral("&#4;")};
    for (const QString &v : variants) {
        // A variant without a marker comes back from arg unchanged, so the last two stay the same
        // for each kind of name.
        const QString l = v.arg(ledger), i = v.arg(item), g = v.arg(godown);
        // Doubles apostrophes for SQL: O'Neil becomes 'O''Neil'.
        auto quoted = [](const QString &t) {
            return QStringLiteral("'") + QString(t).replace('\'', "''") + QStringLiteral("'");
        };
        // All values go in through a single arg call, so a percent sign followed by a digit inside
        // a name is not taken for a marker.
        exec(QStringLiteral(
                 "INSERT INTO %1.voucher_ledger_entries (voucher_guid, company_guid, ledger_name, amount) "
                 "VALUES ('%2', '%3', %4, 0)")
                 .arg(s, voucher, m_guid, quoted(l)));
        exec(QStringLiteral("INSERT INTO %1.voucher_bill_allocations (voucher_guid, company_guid, "
                            "ledger_name, bill_name, "
                            "amount) VALUES ('%2', '%3', %4, 'EQ', 0)")
                 .arg(s, voucher, m_guid, quoted(l)));
        // The same godown variant fills both the source and the destination name, so one row tests
        // two references.
        exec(QStringLiteral(
                 "INSERT INTO %1.voucher_batch_allocations (voucher_guid, company_guid, godown_name, "
                 "stock_item_name, destination_godown_name, amount) VALUES ('%2', '%3', %4, %5, %4, 0)")
                 .arg(s, voucher, m_guid, quoted(g), quoted(i)));
        // The variant's position, 0 to 6, keeps each added ledger's guid and name distinct; only
        // the parent carries the variant under test.
        exec(QStringLiteral(
                 "INSERT INTO %1.ledgers (ledger_guid, company_guid, name, parent) VALUES ('eq-%2', '%3', "
                 "'Equivalence %2', %4)")
                 .arg(s, QString::number(variants.indexOf(v)), m_guid, quoted(v.arg(any("groups", "name")))));
    }

    clearLinks();
    for (const QString &statement : pairedStatements(s))
        exec(statement);
    const QStringList before = links();

    clearLinks();
    // The linking under test, run on the same rows that the paired statements have just linked.
    zuvo::waitFor(AwsSyncService::instance().resolveForeignKeys(m_guid));
    const QStringList after = links();

    // Stops the test on unequal lengths, as the loop below reads both lists by the same index.
    ASSERT_EQ(before.size(), after.size());
    // Two snapshots with nothing linked would also be equal, so more than 100 links are required,
    // and the next check requires some rows left unlinked.
    EXPECT_GT(before.size() - before.filter(QStringLiteral("= NULL")).size(), 100)
        << "the company links little";
    EXPECT_GT(before.filter(QStringLiteral("= NULL")).size(), 0) << "some names never match";
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(after[i].toStdString(), before[i].toStdString());
    // Equal links alone would not show a statement that failed and was only logged, so the log is
    // checked as well.
    EXPECT_TRUE(m_lines.filter(QStringLiteral("[FK][ERROR]")).isEmpty())
        << m_lines.filter("[FK]").join('\n').toStdString();
}

} // namespace
