/*
 * Loads a ledger statement through backend calls, and searches ledger and stock item options in
 * the local books database. For a statement the calls depend on each other: the master gives the
 * ledger's name, that name fetches the opening balance and the vouchers, and a running balance
 * turns them into rows. The option loaders first try to refresh the books copy and then query
 * whatever it holds. Static readers shared with the stock movement turn loosely typed JSON and SQL
 * values into trimmed text and numbers.
 */
#include "widgets/universal_drilldown/universal_drilldown_service.h"

#include "database/database_helper.h"
#include "database/local_books_copy.h"
#include "rav_oze/rav_oze_db.h"
#include "services/api/api_client.h"
#include "utils/json.h"
#include "utils/log.h"

#include <QRegularExpression>

namespace zuvo {

namespace {

// GUID and name are each sent only when something is left after trimming, so the backend gets no
// blank key to match on.
Json ledgerMasterParams(const UniversalLedgerRequest &request)
{
    Json p = Json::object();
    p["companyGuid"] = json::str(request.companyGuid);
    const QString guid = request.ledgerGuid.value_or(QString()).trimmed();
    if (!guid.isEmpty())
        p["ledgerGuid"] = json::str(guid);
    const QString name = request.ledgerName.trimmed();
    if (!name.isEmpty())
        p["ledgerName"] = json::str(name);
    return p;
}

Json ledgerParams(const QString &companyGuid, const QString &ledgerName, const QString &from,
                  const QString &to = QString())
{
    Json p = Json::object();
    p["companyGuid"] = json::str(companyGuid);
    p["ledgerName"] = json::str(ledgerName);
    p["fromDate"] = json::str(from);
    // Tests for null, not for empty: the default argument leaves toDate out, as the opening
    // balance call needs, while an empty but non-null text would still be sent.
    if (!to.isNull())
        p["toDate"] = json::str(to);
    return p;
}

// A list member of a reply: absent or null is empty, any other non-list is a type error.
Json replyList(const Json &reply, const char *key)
{
    // A reply that is not an object counts as empty too, so the statement then has just its
    // opening and closing rows.
    if (!reply.is_object() || !reply.contains(key) || reply[key].is_null())
        return Json::array();
    if (!reply[key].is_array())
        throw JsonTypeError(key, "array", reply[key].type_name());
    return reply[key];
}

QDateTime parseStoreTime(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // A time stored with a space, such as 2024-04-05 10:30:00, becomes 2024-04-05T10:30:00 before
    // parsing. The size test comes first because at(10) needs an eleventh character.
    if (t.size() > 10 && t.at(10) == QLatin1Char(' '))
        t[10] = QLatin1Char('T');
    QDateTime parsed = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(t, Qt::ISODate);
    // Qt reads ISO text without an offset as local time, so the conversion shifts only values that
    // carry Z or an offset. Unreadable text gives an invalid time, which dataAsOnFrom takes as
    // missing.
    return parsed.isValid() ? parsed.toLocalTime() : QDateTime();
}

} // namespace

UniversalDrilldownService::UniversalDrilldownService()
    : UniversalDrilldownService(RavOzeDb::instance(), LocalBooksCopy::instance())
{
}

// Keeps references, so both objects must outlive the service and any load still running on it.
UniversalDrilldownService::UniversalDrilldownService(RavOzeDb &books, LocalBooksCopy &copy)
    : m_books(books), m_copy(copy)
{
}

QString UniversalDrilldownService::string(const Json &value)
{
    if (value.is_null())
        return {};
    return json::textForm(value).trimmed();
}

QString UniversalDrilldownService::string(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString().trimmed();
}

double UniversalDrilldownService::toDouble(const Json &value)
{
    return json::numberOf(value);
}

double UniversalDrilldownService::toDouble(const QVariant &value)
{
    // Numeric types convert directly and the rest goes through text without its commas: "1,234.50"
    // gives 1234.5. Text that is not wholly a number gives 0, so "12 Nos" is 0 here; quantities
    // with a unit go through lineQuantity instead.
    const auto type = value.typeId();
    if (!value.isNull() && (type == QMetaType::Double || type == QMetaType::LongLong ||
                            type == QMetaType::Int || type == QMetaType::Float))
        return value.toDouble();
    bool ok = false;
    const double d = string(value).remove(QLatin1Char(',')).toDouble(&ok);
    return ok ? d : 0;
}

QString UniversalDrilldownService::firstNonEmpty(const QStringList &texts)
{
    // List order is priority. A text of spaces counts as empty, and the winner is returned
    // trimmed.
    for (const QString &t : texts)
        if (!t.trimmed().isEmpty())
            return t.trimmed();
    return {};
}

// An error from one of the three backend calls ends the load and reaches the caller; no partial
// statement is returned. The request is held by value because it is read again after each
// suspension.
QCoro::Task<UniversalLedgerStatement>
UniversalDrilldownService::loadLedgerStatement(UniversalLedgerRequest request)
{
    ApiClient &api = ApiClient::instance();
    const Json masterParams = ledgerMasterParams(request);
    const Json masterReply = co_await api.rpc(QStringLiteral("getLedgerMaster"), masterParams);
    // Stops before the other two calls, which cannot be made without the name in this object.
    if (!masterReply.is_object() || !masterReply.contains("ledger") || !masterReply["ledger"].is_object())
        throw DrilldownStateError(QStringLiteral("Ledger not found in selected company."));
    const Json master = masterReply["ledger"];
    // The later calls find the ledger by name, and the request may have identified it by GUID, so
    // the name comes from the master and not from the request.
    const QString ledgerName = string(master.value("name", Json()));
    const UniversalDrilldownPeriodRef period = request.period;

    const Json openingParams = ledgerParams(request.companyGuid, ledgerName, period->fromDate);
    const Json openingReply = co_await api.rpc(QStringLiteral("getLedgerOpeningBalance"), openingParams);
    const double opening =
        toDouble(openingReply.is_object() ? openingReply.value("opening", Json()) : Json());

    const Json vouchersParams =
        ledgerParams(request.companyGuid, ledgerName, period->fromDate, period->toDate);
    const Json vouchersReply = co_await api.rpc(QStringLiteral("getLedgerVouchers"), vouchersParams);

    UniversalLedgerStatement s;
    // The opening and closing rows carry no voucher GUID; their row kind tells them apart from
    // voucher rows.
    s.rows.append({std::nullopt,
                   period->fromDate,
                   {},
                   QStringLiteral("Opening"),
                   QStringLiteral("Opening Balance"),
                   0,
                   0,
                   opening,
                   UniversalBalanceRowKind::opening});
    // The balance follows the signed amount, while debit and credit feed only their columns and
    // totals. An opening of 1000 with amounts -200 and 500 gives row balances 800 and 1300, and
    // 1300 as closing.
    double balance = opening;
    // Counts the entries that become rows, so the number in the closing text agrees with the list
    // even when a non-object entry is skipped.
    qint64 kept = 0;
    for (const Json &v : replyList(vouchersReply, "vouchers")) {
        if (!v.is_object())
            continue;
        ++kept;
        const double amount = toDouble(v.value("amount", Json()));
        const double debit = toDouble(v.value("debit", Json()));
        const double credit = toDouble(v.value("credit", Json()));
        // Added before the row is built, so the row shows the balance after its own voucher.
        balance += amount;
        const QString guid = string(v.value("voucher_guid", Json()));
        s.rows.append({guid, string(v.value("date", Json())), string(v.value("voucher_number", Json())),
                       string(v.value("voucher_type", Json())), string(v.value("narration", Json())), debit,
                       credit, balance, UniversalBalanceRowKind::none});
        s.totalDebits += debit;
        s.totalCredits += credit;
    }
    s.rows.append({std::nullopt,
                   period->toDate,
                   {},
                   QStringLiteral("Closing"),
                   QStringLiteral("Closing Balance · %1 vouchers in period").arg(kept),
                   0,
                   0,
                   balance,
                   UniversalBalanceRowKind::closing});
    // The path sits beside the ledger object in the master reply, not inside it. Null and empty
    // entries are dropped.
    for (const Json &g : replyList(masterReply, "groupPath")) {
        const QString text = g.is_null() ? QString() : json::textForm(g);
        if (!text.isEmpty())
            s.groupPath << text;
    }
    s.companyGuid = request.companyGuid;
    s.companyLabel = request.companyLabel;
    s.ledgerName = ledgerName;
    s.gstin =
        firstNonEmpty({string(master.value("gstin", Json())), string(master.value("party_gstin", Json()))});
    s.pan = firstNonEmpty(
        {string(master.value("pan", Json())), string(master.value("income_tax_number", Json()))});
    s.period = period;
    s.openingBalance = opening;
    s.closingBalance = balance;
    // An ordinary error in this last step cannot cost the finished statement: dataAsOnSafe logs it
    // and returns the current time.
    s.dataAsOn = co_await dataAsOnSafe(request.companyGuid);
    co_return s;
}

QDateTime UniversalDrilldownService::dataAsOnFrom(const SqlRows &companyRows)
{
    // A blank or unreadable updated_at is treated as missing and passes on to created_at. No row
    // at all also ends at the current time.
    if (!companyRows.isEmpty()) {
        const SqlRow &row = companyRows.first();
        const QDateTime updated = parseStoreTime(string(row.value(QStringLiteral("updated_at"))));
        if (updated.isValid())
            return updated;
        const QDateTime created = parseStoreTime(string(row.value(QStringLiteral("created_at"))));
        if (created.isValid())
            return created;
    }
    return QDateTime::currentDateTime();
}

QCoro::Task<QDateTime> UniversalDrilldownService::dataAsOnSafe(QString companyGuid)
{
    try {
        auto db = co_await DatabaseHelper::instance().database();
        const QVariantList args = sqlValues(companyGuid);
        const SqlRows rows = co_await db->query(
            QStringLiteral("SELECT updated_at, created_at FROM companies WHERE company_guid = ? LIMIT 1"),
            args);
        co_return dataAsOnFrom(rows);
    } catch (const std::exception &error) {
        log::line(log::kDrilldown, QStringLiteral("data-as-on time not read, using now: ") +
                                       log::redact(QString::fromUtf8(error.what())));
    }
    co_return QDateTime::currentDateTime();
}

QCoro::Task<std::shared_ptr<LocalDatabase>> UniversalDrilldownService::booksDatabase(QString companyGuid)
{
    try {
        // Awaited before the database is handed out, so that reads follow the refresh. Only the
        // refresh may fail quietly; an error while opening the database goes to the caller.
        co_await m_copy.ensureFresh(companyGuid);
    } catch (const std::exception &error) {
        // The reads below go on with the copy as it stands, or their own fallbacks without one.
        log::line(log::kDrilldown, companyGuid + QStringLiteral(": books copy not refreshed: ") +
                                       log::redact(QString::fromUtf8(error.what())));
    }
    co_return co_await m_books.database();
}

QCoro::Task<bool> UniversalDrilldownService::tableExists(std::shared_ptr<LocalDatabase> db, QString name)
{
    // Looks in the schema of the attached books database, so a table of the same name in the main
    // database does not count. The name is compared with its exact case.
    const QVariantList args = sqlValues(name);
    const SqlRows rows = co_await db->query(
        QStringLiteral(
            "SELECT 1 FROM books.sqlite_master WHERE type IN ('table', 'view') AND name = ? LIMIT 1"),
        args);
    co_return !rows.isEmpty();
}

QCoro::Task<QList<UniversalEntityOption>> UniversalDrilldownService::loadLedgerOptions(QString companyGuid,
                                                                                       QString search)
{
    auto db = co_await booksDatabase(companyGuid);
    const QString text = search.trimmed();
    // For "cash" the second value is cash and the third %cash%. With blank text the test ?2 = ''
    // holds for each row, so an unsearched picker lists the first 80 names. SQLite's LIKE ignores
    // case for ASCII letters.
    const QVariantList args = sqlValues(companyGuid, text, QLatin1Char('%') + text + QLatin1Char('%'));
    const SqlRows rows = co_await db->query(
        QStringLiteral("SELECT ledger_guid, name, COALESCE(parent, '') AS parent FROM books.ledgers WHERE "
                       "company_guid = ?1 AND COALESCE(is_deleted, 0) = 0 AND (?2 = '' OR name LIKE ?3 OR "
                       "parent LIKE ?3) ORDER BY name COLLATE NOCASE LIMIT 80"),
        args);
    QList<UniversalEntityOption> out;
    for (const SqlRow &r : rows)
        out.append({string(r.value(QStringLiteral("ledger_guid"))), string(r.value(QStringLiteral("name"))),
                    string(r.value(QStringLiteral("parent")))});
    co_return out;
}

QCoro::Task<QList<UniversalEntityOption>> UniversalDrilldownService::loadStockItemOptions(QString companyGuid,
                                                                                          QString search)
{
    auto db = co_await booksDatabase(companyGuid);
    const QString text = search.trimmed();
    const QVariantList args = sqlValues(companyGuid, text, QLatin1Char('%') + text + QLatin1Char('%'));
    QString sql;
    // The item master is preferred. Without that table the names are gathered from voucher lines,
    // and with neither table the list is empty instead of an error.
    const bool items = co_await tableExists(db, QStringLiteral("stock_items"));
    const bool lines = co_await tableExists(db, QStringLiteral("voucher_inventory_entries"));
    if (items) {
        // Both statements number their parameters alike, so one argument list serves whichever is
        // chosen.
        sql = QStringLiteral(
            "SELECT stock_item_guid AS guid, name, COALESCE(parent, '') AS parent FROM "
            "books.stock_items WHERE company_guid = ?1 AND COALESCE(is_deleted, 0) = 0 AND "
            "(?2 = '' OR name LIKE ?3 OR parent LIKE ?3) ORDER BY name COLLATE NOCASE LIMIT 80");
    } else if (lines) {
        // Lines group by GUID, or by name where the GUID is blank, and then by name again: an item
        // found as Bolt and later as Bolt M8 under one GUID gives two options. Voucher lines are
        // read without a parent here, so the search tests the name alone.
        sql = QStringLiteral(
            "SELECT COALESCE(MAX(NULLIF(stock_item_guid, '')), '') AS guid, stock_item_name AS name, '' AS "
            "parent FROM books.voucher_inventory_entries WHERE company_guid = ?1 AND "
            "COALESCE(stock_item_name, '') <> '' AND (?2 = '' OR stock_item_name LIKE ?3) GROUP BY CASE WHEN "
            "COALESCE(stock_item_guid, '') <> '' THEN stock_item_guid ELSE stock_item_name END, "
            "stock_item_name ORDER BY stock_item_name COLLATE NOCASE LIMIT 80");
    } else {
        co_return QList<UniversalEntityOption>();
    }
    const SqlRows rows = co_await db->query(sql, args);
    QList<UniversalEntityOption> out;
    for (const SqlRow &r : rows)
        out.append({string(r.value(QStringLiteral("guid"))), string(r.value(QStringLiteral("name"))),
                    string(r.value(QStringLiteral("parent")))});
    co_return out;
}

} // namespace zuvo
