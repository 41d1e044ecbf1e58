#include "services/cloud/reference_linker.h"

#include "utils/log.h"

#include <iterator>

namespace zuvo {

namespace {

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

QString cleaned(const QString &qualifiedColumn)
{
    return QStringLiteral("btrim(replace(replace(coalesce(") + qualifiedColumn +
           QStringLiteral(", ''), chr(4), ''), '&#4;', ''), chr(32)||chr(9)||chr(10)||chr(13))");
}

// The voucher header and line tables, whose rows carry the voucher's GUID.
bool isVoucherTable(const RuleShape &r)
{
    const QLatin1String table(r.table);
    return table == QLatin1String("vouchers") ||
           table.startsWith(QLatin1String("voucher_")) && table != QLatin1String("voucher_types");
}

QString labelOf(const RuleShape &r)
{
    return QLatin1String(r.table) + QLatin1Char('.') + QLatin1String(r.column);
}

// One statement per reference column. The referenced rows are grouped by their cleaned name; a
// row takes the GUID of the one whose stored name equals its own, or else of any in the group of
// its cleaned name. A name that is empty once cleaned links only by its stored form.
// scoped: the rows are kept to the vouchers bound as $1 (a text array).
QString ruleStatement(const CompanySchema &schema, const RuleShape &r, bool scoped)
{
    const QString col = QLatin1String(r.column);
    const QString guid = QLatin1String(r.refGuid);
    const QString name = QStringLiteral("t.") + QLatin1String(r.nameColumn);
    return QStringLiteral(
               "UPDATE %1 AS t SET %2 = COALESCE(r.guids[array_position(r.names, %3)], r.guids[1]) "
               "FROM (SELECT company_guid, %4 AS clean_name, array_agg(name ORDER BY %5) AS names, "
               "array_agg(%5 ORDER BY %5) AS guids FROM %6 GROUP BY 1, 2) AS r "
               "WHERE r.company_guid = t.company_guid AND t.%2 IS NULL AND %3 <> '' AND r.clean_name = %7 "
               "AND (%7 <> '' OR %3 = ANY (r.names))")
               .arg(schema.table(QLatin1String(r.table)), col, name, cleaned(QStringLiteral("name")), guid,
                    schema.table(QLatin1String(r.refTable)), cleaned(name)) +
           (scoped ? QStringLiteral(" AND t.voucher_guid = ANY ($1::text[])") : QString());
}

void logFailure(const QString &label, const CompanySchema &schema, std::exception_ptr failure)
{
    log::line(log::kFkError, QStringLiteral("resolveForeignKeys: \"") + label +
                                 QStringLiteral("\" failed for ") + schema.name() + QStringLiteral(": ") +
                                 log::errorText(failure));
}

struct RetryOutcome
{
    std::exception_ptr failure;
};

// Runs the operation through the retry; gives the final failure, if any.
QCoro::Task<RetryOutcome> retried(CloudDatabase &db, std::function<QCoro::Task<>()> operation)
{
    RetryOutcome outcome;
    try {
        co_await db._withRetry<void>(std::move(operation));
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    co_return outcome;
}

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
    co_await resolve(db, std::move(schema), std::optional<QStringList>());
}

QCoro::Task<> ReferenceLinker::resolve(CloudDatabase &db, CompanySchema schema, QStringList voucherGuids)
{
    co_await resolve(db, std::move(schema), std::optional<QStringList>(std::move(voucherGuids)));
}

QCoro::Task<> ReferenceLinker::resolve(CloudDatabase &db, CompanySchema schema,
                                       std::optional<QStringList> voucherGuids)
{
    std::vector<CloudValue> scope;
    if (voucherGuids)
        scope.emplace_back(CloudText::textArray(*voucherGuids));
    for (const RuleShape *rule = std::begin(kRules); rule != std::end(kRules); ++rule) {
        const bool scoped = voucherGuids && isVoucherTable(*rule);
        if (scoped && voucherGuids->isEmpty())
            continue;
        const QString sql = ruleStatement(schema, *rule, scoped);
        const std::vector<CloudValue> params = scoped ? scope : std::vector<CloudValue>();
        // Named, not a temporary: GCC 12 can destroy a temporary of a co_await expression twice.
        std::function<QCoro::Task<>()> link = [&db, sql, params]() -> QCoro::Task<> {
            co_await db.exec(sql, params);
        };
        const RetryOutcome outcome = co_await retried(db, std::move(link));
        if (outcome.failure)
            logFailure(labelOf(*rule), schema, outcome.failure);
    }
    co_await warnResidual(db, schema);
}

} // namespace zuvo
