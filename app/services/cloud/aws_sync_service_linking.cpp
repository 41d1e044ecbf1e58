// AwsSyncService: reference linking. Fills each still-empty GUID reference column from the name it
// stands for, inside the database; a filled column is never changed.

#include "services/cloud/aws_sync_service.h"

#include "utils/log.h"

#include <stdexcept>

namespace zuvo {

namespace {

// Links rows to the records they name by running UPDATE statements inside the database, without
// reading the rows out. A static table of shapes is expanded for one company schema into rules,
// each holding an exact statement and sometimes a cheaper fast one. The rules then run in turn,
// each with its own retry, and a rule that fails is logged while the rest go on. At the end, the
// inventory and batch lines that still lack a stock item are counted and logged.
struct LinkRule
{
    QString label;
    QString fast; // empty: no fast statement
    QString exact;
};

struct RuleShape
{
    const char *table;
    const char *column;
    const char *refTable;
    const char *refGuid;
    const char *nameColumn;
    bool fast;
};

// The four rules without a fast statement are those where a table refers to itself. No rule reads
// a column that another one fills, so a failed rule does not hold back those after it.
const RuleShape kRules[] = {
    {"groups", "parent_guid", "groups", "group_guid", "parent", false},
    {"voucher_types", "parent_guid", "voucher_types", "voucher_type_guid", "parent", false},
    {"stock_groups", "parent_guid", "stock_groups", "stock_group_guid", "parent", false},
    {"godowns", "parent_guid", "godowns", "godown_guid", "parent", false},
    {"ledgers", "parent_guid", "groups", "group_guid", "parent", true},
    {"stock_item_batch_allocation", "godown_guid", "godowns", "godown_guid", "godown_name", true},
    {"vouchers", "voucher_type_guid", "voucher_types", "voucher_type_guid", "voucher_type", true},
    {"vouchers", "party_ledger_guid", "ledgers", "ledger_guid", "party_ledger_name", true},
    {"voucher_ledger_entries", "ledger_guid", "ledgers", "ledger_guid", "ledger_name", true},
    {"voucher_inventory_entries", "stock_item_guid", "stock_items", "stock_item_guid", "stock_item_name", true},
    {"voucher_batch_allocations", "stock_item_guid", "stock_items", "stock_item_guid", "stock_item_name", true},
    {"voucher_batch_allocations", "godown_guid", "godowns", "godown_guid", "godown_name", true},
    {"voucher_batch_allocations", "destination_godown_guid", "godowns", "godown_guid", "destination_godown_name", true},
    {"voucher_bill_allocations", "ledger_guid", "ledgers", "ledger_guid", "ledger_name", true},
};

// Builds the SQL that makes two names comparable: NULL becomes '', the character 4 and its text
// form '&#4;' are removed anywhere, then blanks, tabs and line ends are trimmed. Trimming comes
// last because removing the marker can expose a blank: '&#4; Primary' becomes 'Primary'. Letter
// case and inner spaces still count.
QString cleaned(const QString &qualifiedColumn)
{
    return QStringLiteral("btrim(replace(replace(coalesce(") + qualifiedColumn
           + QStringLiteral(", ''), chr(4), ''), '&#4;', ''), chr(32)||chr(9)||chr(10)||chr(13))");
}

std::vector<LinkRule> buildRules(const QString &schema)
{
    std::vector<LinkRule> rules;
    for (const RuleShape &r : kRules) {
        const QString t = schema + QLatin1Char('.') + QLatin1String(r.table);
        const QString ref = schema + QLatin1Char('.') + QLatin1String(r.refTable);
        const QString col = QLatin1String(r.column);
        const QString name = QStringLiteral("t.") + QLatin1String(r.nameColumn);
        // IS NULL keeps filled references untouched and makes a rerun harmless. If two referenced
        // rows share a name, PostgreSQL uses just one of them, and which one is not predictable.
        const QString head = QStringLiteral("UPDATE %1 AS t SET %2 = r.%3 FROM %4 AS r WHERE r.company_guid = t.company_guid AND t.%2 IS NULL AND ")
                                 .arg(t, col, QLatin1String(r.refGuid), ref);
        LinkRule rule;
        rule.label = QLatin1String(r.table) + QLatin1Char('.') + col;
        // Compares the raw columns, for ledgers "t.parent <> '' AND r.name = t.parent". A NULL
        // name matches nothing.
        if (r.fast)
            rule.fast = head + QStringLiteral("%1 <> '' AND r.name = %1").arg(name);
        // Cleans both sides, which a plain index on name cannot serve; running it after the fast
        // statement leaves it only the rows still unlinked.
        rule.exact = head + QStringLiteral("%1 <> '' AND %2 = %1").arg(cleaned(name), cleaned(QStringLiteral("r.name")));
        rules.push_back(std::move(rule));
    }
    return rules;
}

} // namespace

QCoro::Task<> AwsSyncService::resolveForeignKeys(QString companyGuid)
{
    const QString schema = _getSchemaName(companyGuid);
    // The schema name is spliced into the SQL text, since a parameter cannot stand for an
    // identifier, so it is checked before any statement is built. This sits outside the try, so an
    // exception here reaches the caller.
    CloudText::requireSafeSchema(schema);
    // Ranges are locals: GCC 12 does not keep a temporary range alive across a suspension.
    const std::vector<LinkRule> rules = buildRules(schema);
    for (const LinkRule &rule : rules) {
        std::exception_ptr failure;
        try {
            // Named, not a temporary: GCC 12 can destroy a temporary of a co_await expression twice.
            std::function<QCoro::Task<>()> link = [this, rule]() -> QCoro::Task<> {
                // Both statements are retried together; repeating the fast one is harmless, as
                // rows it has filled no longer match.
                if (!rule.fast.isEmpty())
                    co_await exec(rule.fast);
                co_await exec(rule.exact);
            };
            co_await _withRetry<void>(link);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            log::line(log::kFkError, QStringLiteral("resolveForeignKeys: \"") + rule.label + QStringLiteral("\" failed for ")
                                         + schema + QStringLiteral(": ") + log::errorText(failure));
    }
    static const std::pair<const char *, const char *> kResidual[] = {{"voucher_inventory_entries", "stock_item_guid"},
                                                                       {"voucher_batch_allocations", "stock_item_guid"}};
    for (const auto &[table, column] : kResidual) {
        // The counts serve only the log, so a lost connection ends them and a failed count is
        // dropped silently.
        if (!hasConnection())
            break;
        try {
            // Rows whose name is empty are counted too, though no rule can ever link them, so a
            // count above zero does not by itself mean that a name failed to match.
            const PgResult r = co_await exec(
                QStringLiteral("SELECT COUNT(*) FROM %1.%2 WHERE %3 IS NULL").arg(schema, QLatin1String(table), QLatin1String(column)));
            bool ok = false;
            const qint64 count = r.text(0, 0).toLongLong(&ok);
            if (ok && count >= 1)
                log::line(log::kFkWarn, schema + QLatin1Char('.') + QLatin1String(table) + QLatin1Char('.')
                                            + QLatin1String(column) + QStringLiteral(": ") + QString::number(count)
                                            + QStringLiteral(" rows still NULL after resolution"));
        } catch (...) {
        }
    }
}

} // namespace zuvo
