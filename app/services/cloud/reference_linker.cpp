/*
 * Fills GUID references by name in two ways that have to agree. ReferenceLinker::resolve walks
 * kRules table by table and sends UPDATE statements, optionally kept to some vouchers, then logs
 * what stayed empty. ReferenceNames::read loads the referenced names once, and link then fills
 * rows in memory before they are written. Both take the stored name first, then the cleaned one,
 * and on a tie the lowest GUID, so a change to the matching in the SQL belongs in match and
 * cleaned too.
 */
#include "services/cloud/reference_linker.h"

#include "utils/log.h"

#include <QSet>
#include <iterator>

namespace zuvo {

namespace {

// One reference: table.column receives the refGuid of the refTable row whose name equals
// nameColumn. The texts go into the SQL as bare identifiers, so they have to stay constants. In
// kRules the rules of one table stand next to each other, because resolve joins only neighbours
// into one statement.
struct RuleShape
{
    const char *table;
    const char *column;
    const char *refTable;
    const char *refGuid;
    const char *nameColumn;
};

// In the order they run.
const RuleShape kRules[] = {
    {"groups", "parent_guid", "groups", "group_guid", "parent"},
    {"voucher_types", "parent_guid", "voucher_types", "voucher_type_guid", "parent"},
    {"stock_groups", "parent_guid", "stock_groups", "stock_group_guid", "parent"},
    {"godowns", "parent_guid", "godowns", "godown_guid", "parent"},
    {"ledgers", "parent_guid", "groups", "group_guid", "parent"},
    {"stock_item_batch_allocation", "godown_guid", "godowns", "godown_guid", "godown_name"},
    {"vouchers", "voucher_type_guid", "voucher_types", "voucher_type_guid", "voucher_type"},
    {"vouchers", "party_ledger_guid", "ledgers", "ledger_guid", "party_ledger_name"},
    {"voucher_ledger_entries", "ledger_guid", "ledgers", "ledger_guid", "ledger_name"},
    {"voucher_inventory_entries", "stock_item_guid", "stock_items", "stock_item_guid", "stock_item_name"},
    {"voucher_batch_allocations", "stock_item_guid", "stock_items", "stock_item_guid", "stock_item_name"},
    {"voucher_batch_allocations", "godown_guid", "godowns", "godown_guid", "godown_name"},
    {"voucher_batch_allocations", "destination_godown_guid", "godowns", "godown_guid",
     "destination_godown_name"},
    {"voucher_bill_allocations", "ledger_guid", "ledgers", "ledger_guid", "ledger_name"},
};

// Gives the SQL expression for a cleaned name: NULL becomes '', both marker forms go, then outer
// blanks. The markers go first so that blanks behind them are trimmed as well: chr(4) followed by
// ' Primary ' ends as 'Primary'. ReferenceNames::cleaned repeats these steps in the same order.
QString cleaned(const QString &qualifiedColumn)
{
    return QStringLiteral("btrim(replace(replace(coalesce(") + qualifiedColumn +
           QStringLiteral(", ''), chr(4), ''), '&#4;', ''), chr(32)||chr(9)||chr(10)||chr(13))");
}

// The voucher header and line tables, whose rows carry the voucher's GUID.
bool isVoucherTable(const RuleShape &r)
{
    // voucher_types shares the prefix but is itself a referenced table without voucher_guid rows
    // to scope, so it is taken out by name.
    const QLatin1String table(r.table);
    return table == QLatin1String("vouchers") ||
           table.startsWith(QLatin1String("voucher_")) && table != QLatin1String("voucher_types");
}

QString labelOf(const RuleShape &r)
{
    return QLatin1String(r.table) + QLatin1Char('.') + QLatin1String(r.column);
}

// The referenced rows grouped by their cleaned name, with their stored names and GUIDs.
QString referencedNames(const CompanySchema &schema, const RuleShape &r)
{
    // Both arrays are sorted by GUID, so one index means the same row in names and in guids, and
    // guids[1] is the lowest GUID. Grouping by company and cleaned name leaves at most one group
    // for a row to join.
    const QString guid = QLatin1String(r.refGuid);
    return QStringLiteral("(SELECT company_guid, %1 AS clean_name, array_agg(name ORDER BY %2) AS names, "
                          "array_agg(%2 ORDER BY %2) AS guids FROM %3 GROUP BY 1, 2)")
        .arg(cleaned(QStringLiteral("name")), guid, schema.table(QLatin1String(r.refTable)));
}

// Begins with AND, so it has to be appended while the WHERE of the given alias is still open.
QString scopeCondition(const QString &alias)
{
    return QStringLiteral(" AND ") + alias + QStringLiteral(".voucher_guid = ANY ($1::text[])");
}

// The key of the tables that several rules update: their rules also run as one statement, which
// reads and rewrites each row once instead of once per rule.
const char *rowKey(const RuleShape &r)
{
    // A null result keeps a table out of combinedStatement; its rules then run one by one, with
    // ruleStatement falling back to "id" where it needs a key.
    const QLatin1String table(r.table);
    if (table == QLatin1String("vouchers"))
        return "voucher_guid";
    if (table == QLatin1String("voucher_batch_allocations"))
        return "id";
    return nullptr;
}

// One statement per reference column. A row takes the GUID of the referenced row whose stored name
// equals its own, or else of any in the group of its cleaned name. A name that is empty once
// cleaned links only by its stored form.
// scoped: the rows are kept to the vouchers bound as $1 (a text array).
QString ruleStatement(const CompanySchema &schema, const RuleShape &r, bool scoped)
{
    const QString col = QLatin1String(r.column);
    if (isVoucherTable(r)) {
        // The rows to link and the referenced names are each read once, with the row's cleaned name
        // made once: joined row by row, a month of lines against every ledger took seconds.
        const QString name = QStringLiteral("u.") + QLatin1String(r.nameColumn);
        const QString key = QLatin1String(rowKey(r) ? rowKey(r) : "id");
        // array_position looks for the row's exact stored name, and COALESCE falls back to the
        // group's first GUID. With names {'Cash ', 'Cash'} and guids {g1, g2}, a row naming 'Cash'
        // gets g2 and one naming ' Cash' gets g1. A NULL name fails the <> '' test like an empty
        // one. The scope condition goes in before the bracket that closes s, so rows of other
        // vouchers are not even collected.
        return QStringLiteral(
                   "WITH r AS MATERIALIZED %1, s AS MATERIALIZED (SELECT u.%6 AS row_key, "
                   "u.company_guid, %2 AS name, %3 AS clean_name FROM %4 AS u WHERE u.%5 IS NULL AND "
                   "%2 <> ''")
                   .arg(referencedNames(schema, r), name, cleaned(name), schema.table(QLatin1String(r.table)),
                        col, key) +
               (scoped ? scopeCondition(QStringLiteral("u")) : QString()) +
               QStringLiteral(
                   ") UPDATE %1 AS t SET %2 = COALESCE(r.guids[array_position(r.names, s.name)], "
                   "r.guids[1]) FROM s JOIN r ON r.company_guid = s.company_guid AND r.clean_name = "
                   "s.clean_name WHERE t.%3 = s.row_key AND (s.clean_name <> '' OR s.name = ANY "
                   "(r.names))")
                   .arg(schema.table(QLatin1String(r.table)), col, key);
    }
    const QString name = QStringLiteral("t.") + QLatin1String(r.nameColumn);
    // The other tables are joined to the grouped names directly. Where a table refers to itself,
    // as groups does, the subquery still reads the state from before the UPDATE, so the order in
    // which rows are changed does not matter.
    return QStringLiteral(
               "UPDATE %1 AS t SET %2 = COALESCE(r.guids[array_position(r.names, %3)], r.guids[1]) "
               "FROM %4 AS r "
               "WHERE r.company_guid = t.company_guid AND t.%2 IS NULL AND %3 <> '' AND r.clean_name = %5 "
               "AND (%5 <> '' OR %3 = ANY (r.names))")
               .arg(schema.table(QLatin1String(r.table)), col, name, referencedNames(schema, r),
                    cleaned(name)) +
           (scoped ? scopeCondition(QStringLiteral("t")) : QString());
}

// The rules [first, last] of one table as one statement that sets each column as its own rule
// would: a row's match per rule is found as in ruleStatement, and a filled column stays as it is.
QString combinedStatement(const CompanySchema &schema, const RuleShape *first, const RuleShape *last,
                          bool scoped)
{
    // Each rule adds one piece to every list, under its own aliases a1/v1, a2/v2 and so on. For a
    // voucher whose type is linked but whose party ledger is not, a1 joins nothing and v1 is NULL,
    // so COALESCE keeps the type, while v2 brings the ledger's GUID.
    QStringList sets, values, joins, wanted, found;
    int k = 0;
    for (const RuleShape *r = first; r <= last; ++r) {
        const QString a = QStringLiteral("a") + QString::number(++k);
        const QString v = QStringLiteral("v") + QString::number(k);
        const QString col = QLatin1String(r->column);
        const QString name = QStringLiteral("u.") + QLatin1String(r->nameColumn);
        const QString clean = cleaned(name);
        sets << QStringLiteral("%1 = COALESCE(t.%1, m.%2)").arg(col, v);
        // The CASE repeats the rule for names that are empty once cleaned; without a joined group
        // the value is NULL and the column stays as it was.
        values << QStringLiteral(
                      "CASE WHEN %1.company_guid IS NOT NULL AND (%2 <> '' OR %3 = ANY (%1.names)) "
                      "THEN COALESCE(%1.guids[array_position(%1.names, %3)], %1.guids[1]) END AS %4")
                      .arg(a, clean, name, v);
        // LEFT JOIN keeps the row when just one of its names is known; an inner join would lose
        // the links its other rules found.
        joins << QStringLiteral("LEFT JOIN %1 AS %2 ON %2.company_guid = u.company_guid AND u.%3 IS NULL AND "
                                "%4 <> '' AND %2.clean_name = %5")
                     .arg(referencedNames(schema, *r), a, col, name, clean);
        // wanted limits the rows read to those with something to link, and found limits the rows
        // written to those with a match, so unmatched rows are not rewritten on each run.
        wanted << QStringLiteral("(u.%1 IS NULL AND %2 <> '')").arg(col, name);
        found << QStringLiteral("m.%1 IS NOT NULL").arg(v);
    }
    const QString table = schema.table(QLatin1String(first->table));
    const QString key = QLatin1String(rowKey(*first));
    return QStringLiteral("UPDATE %1 AS t SET %2 FROM (SELECT u.%3 AS row_key, %4 FROM %1 AS u %5 WHERE (%6)")
               .arg(table, sets.join(QStringLiteral(", ")), key, values.join(QStringLiteral(", ")),
                    joins.join(QLatin1Char(' ')), wanted.join(QStringLiteral(" OR "))) +
           (scoped ? scopeCondition(QStringLiteral("u")) : QString()) +
           QStringLiteral(") AS m WHERE t.%1 = m.row_key AND (%2)")
               .arg(key, found.join(QStringLiteral(" OR ")));
}

void logFailure(const QString &label, const CompanySchema &schema, std::exception_ptr failure)
{
    log::line(log::kFkError, QStringLiteral("resolveForeignKeys: \"") + label +
                                 QStringLiteral("\" failed for ") + schema.name() + QStringLiteral(": ") +
                                 log::errorText(failure));
}

// Carries a failure as a value, null on success, so that resolve can go on to the next statement
// instead of being unwound.
struct RetryOutcome
{
    std::exception_ptr failure;
};

// Runs the statement through the retry; gives the final failure, if any.
QCoro::Task<RetryOutcome> retried(CloudDatabase &db, QString sql, std::vector<CloudValue> params)
{
    // Named, not a temporary: GCC 12 can destroy a temporary of a co_await expression twice.
    std::function<QCoro::Task<>()> link = [&db, sql, params]() -> QCoro::Task<> {
        // sql and params are copied into the lambda and not moved out of it, because a further
        // attempt has to send the same statement again.
        co_await db.exec(sql, params);
    };
    RetryOutcome outcome;
    try {
        co_await db._withRetry<void>(std::move(link));
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

// Counts over the whole table, even after a run kept to some vouchers, so the number can include
// rows that run never touched. It stops quietly once the connection is gone, and a reply that is
// not a number logs nothing.
QCoro::Task<> warnResidual(CloudDatabase &db, CompanySchema schema)
{
    static const std::pair<const char *, const char *> kResidual[] = {
        {"voucher_inventory_entries", "stock_item_guid"}, {"voucher_batch_allocations", "stock_item_guid"}};
    for (const auto &[table, column] : kResidual) {
        if (!db.hasConnection())
            break;
        try {
            const PgResult r =
                co_await db.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL")
                                     .arg(schema.table(QLatin1String(table)), QLatin1String(column)));
            bool ok = false;
            const qint64 count = r.text(0, 0).toLongLong(&ok);
            if (ok && count >= 1)
                log::line(log::kFkWarn, schema.table(QLatin1String(table)) + QLatin1Char('.') +
                                            QLatin1String(column) + QStringLiteral(": ") +
                                            QString::number(count) +
                                            QStringLiteral(" rows still NULL after resolution"));
        } catch (...) {
            // only a warning count: the links themselves are already written
        }
    }
}

} // namespace

QCoro::Task<> ReferenceLinker::resolve(CloudDatabase &db, CompanySchema schema)
{
    // The optional is spelled out to pick the private overload; an empty optional means every row,
    // which is not the same as an empty list.
    co_await resolve(db, std::move(schema), std::optional<QStringList>());
}

QCoro::Task<> ReferenceLinker::resolve(CloudDatabase &db, CompanySchema schema, QStringList voucherGuids)
{
    co_await resolve(db, std::move(schema), std::optional<QStringList>(std::move(voucherGuids)));
}

// Without voucherGuids all rows are linked. With a list, voucher tables are kept to it while the
// master tables still run in full; with an empty list the voucher tables are skipped, as no row
// could match.
QCoro::Task<> ReferenceLinker::resolve(CloudDatabase &db, CompanySchema schema,
                                       std::optional<QStringList> voucherGuids)
{
    std::vector<CloudValue> scope;
    if (voucherGuids)
        scope.emplace_back(CloudText::textArray(*voucherGuids));
    const RuleShape *const end = std::end(kRules);
    for (const RuleShape *first = std::begin(kRules); first != end;) {
        // first and last enclose the neighbouring rules of one table, both included: two for
        // vouchers, three for voucher_batch_allocations, one for most others.
        const RuleShape *last = first;
        while (last + 1 != end && qstrcmp(last[1].table, first->table) == 0)
            ++last;
        const RuleShape *const next = last + 1;
        const bool scoped = voucherGuids && isVoucherTable(*first);
        // An unscoped statement has no $1, so it has to go out without parameters.
        const std::vector<CloudValue> params = scoped ? scope : std::vector<CloudValue>();
        if (scoped && voucherGuids->isEmpty()) {
            first = next;
            continue;
        }
        if (last != first && rowKey(*first)) {
            const QString sql = combinedStatement(schema, first, last, scoped);
            // A failure here is not logged but leads into the single rules below. Running them
            // afterwards is harmless, since they pass over columns that are already filled.
            const RetryOutcome together = co_await retried(db, sql, params);
            if (!together.failure) {
                first = next;
                continue;
            }
            // Rule by rule again, so that each rule that fails is named in its own line.
        }
        for (const RuleShape *rule = first; rule != next; ++rule) {
            const QString sql = ruleStatement(schema, *rule, scoped);
            const RetryOutcome outcome = co_await retried(db, sql, params);
            if (outcome.failure)
                logFailure(labelOf(*rule), schema, outcome.failure);
        }
        first = next;
    }
    co_await warnResidual(db, schema);
}

// ---- linking as the rows are written

namespace {
// The null character cannot occur in PostgreSQL text, so no two pairs of company and name can run
// together into the same key.
QString groupKey(const QString &companyGuid, const QString &cleanName)
{
    return companyGuid + QChar(0) + cleanName;
}
} // namespace

// The in-memory twin of the SQL expression above. It strips just the four blanks that btrim is
// given; trimmed() would also take others, such as a no-break space, and find links the statements
// would not.
QString ReferenceNames::cleaned(const QString &name)
{
    QString out = name;
    out.remove(QChar(4));
    out.remove(QStringLiteral("&#4;"));
    auto blank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
               c == QLatin1Char('\r');
    };
    qsizetype from = 0, to = out.size();
    while (from < to && blank(out[from]))
        ++from;
    while (to > from && blank(out[to - 1]))
        --to;
    return from == 0 && to == out.size() ? out : out.mid(from, to - from);
}

// Several rules share a table, as the ledger and godown rules do, so done keeps each from being
// read twice. Unlike resolve, a failure that outlasts the retry goes to the caller, and no
// half-filled names are returned.
QCoro::Task<ReferenceNames> ReferenceNames::read(CloudDatabase &db, CompanySchema schema)
{
    ReferenceNames names;
    QSet<QString> done;
    for (const RuleShape &r : kRules) {
        if (!isVoucherTable(r) || done.contains(QLatin1String(r.refTable)))
            continue;
        done.insert(QLatin1String(r.refTable));
        // In GUID order as the server sorts them, the order the statements' arrays take.
        const QString sql =
            QStringLiteral("SELECT company_guid, %1, name, %2 FROM %3 WHERE company_guid IS NOT "
                           "NULL ORDER BY %2")
                .arg(cleaned(QStringLiteral("name")), QLatin1String(r.refGuid),
                     schema.table(QLatin1String(r.refTable)));
        std::function<QCoro::Task<PgResult>()> query = [&db, sql]() { return db.exec(sql); };
        const PgResult rows = co_await db._withRetry<PgResult>(std::move(query));
        QHash<QString, Group> &groups = names.m_groups[QLatin1String(r.refTable)];
        // NULL stays apart from an empty text, so a referenced row without a name cannot pass for
        // an exact match.
        auto cell = [&rows](size_t i, int c) {
            return rows.isNull(i, c) ? std::optional<QString>() : std::optional<QString>(rows.text(i, c));
        };
        for (size_t i = 0; i < rows.rows.size(); ++i) {
            // The key uses the cleaned name the server computed, while match cleans in C++; the
            // two forms have to agree or the group is not found.
            Group &g = groups[groupKey(rows.text(i, 0), rows.text(i, 1))];
            g.names.push_back(cell(i, 2));
            g.guids.push_back(cell(i, 3));
        }
    }
    co_return names;
}

std::optional<QString> ReferenceNames::match(const QString &refTable, const QString &companyGuid,
                                             const QString &name) const
{
    const auto table = m_groups.constFind(refTable);
    if (table == m_groups.constEnd())
        return std::nullopt;
    const QString clean = cleaned(name);
    const auto group = table->constFind(groupKey(companyGuid, clean));
    if (group == table->constEnd())
        return std::nullopt;
    const Group &g = *group;
    // at equal to the size means that no stored name is the same. The rest follows the SQL: the
    // GUID at the exact name if there is one, otherwise the first of the group. A group always has
    // a first entry, because read adds a row as soon as it creates one.
    size_t at = g.names.size();
    for (size_t i = 0; i < g.names.size(); ++i)
        if (g.names[i] && *g.names[i] == name) {
            at = i;
            break;
        }
    // A name that is empty once cleaned links only by its stored form.
    if (clean.isEmpty() && at == g.names.size())
        return std::nullopt;
    if (at < g.guids.size() && g.guids[at])
        return g.guids[at];
    return g.guids.front();
}

void ReferenceNames::link(const QString &table, std::vector<CloudRow> &rows) const
{
    const QString company = QStringLiteral("company_guid");
    for (const RuleShape &r : kRules) {
        if (!isVoucherTable(r) || table != QLatin1String(r.table))
            continue;
        const QString column = QLatin1String(r.column);
        const QString nameColumn = QLatin1String(r.nameColumn);
        const QString refTable = QLatin1String(r.refTable);
        for (CloudRow &row : rows) {
            // A column that is missing from the row counts as empty, just like one holding NULL.
            if (const CloudValue *link = row.find(column); link && !link->isNull())
                continue;
            const CloudValue *name = row.find(nameColumn);
            const CloudValue *companyGuid = row.find(company);
            if (!name || name->isNull() || !companyGuid || companyGuid->isNull())
                continue;
            // Compared as the server will hold it: the text's UTF-8 read back.
            const QString stored = QString::fromUtf8(name->toText().toUtf8());
            // Matches the name <> '' condition of the statements.
            if (stored.isEmpty())
                continue;
            if (std::optional<QString> guid = match(refTable, companyGuid->toText(), stored))
                row.set(column, CloudValue(*guid));
        }
    }
}

} // namespace zuvo
