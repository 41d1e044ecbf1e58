// Item analyses over the inventory lines of sales and purchase vouchers.
#include "reports/items/item_reports.h"

#include "reports/report_helpers.h"

#include <cmath>

namespace zuvo {

using namespace reports;

namespace {

// The numeric quantity and the unit of an inventory line's quantity text (a number, a blank, a unit).
const char *const kQty = "CAST(TRIM(COALESCE(i.actual_qty, '')) AS REAL)";
// Takes whatever follows the first space of the trimmed quantity text: in "10 Nos" the space is at
// position 3, so the text from position 4, "Nos", is the unit. Text without a space, or a null
// quantity, falls through the CASE and gives NULL, which GROUP_CONCAT skips. Queries that group by
// unit have to give that NULL a name themselves.
const char *const kUnit =
    "CASE WHEN instr(TRIM(COALESCE(i.actual_qty, '')), ' ') > 0 THEN "
    "NULLIF(TRIM(substr(TRIM(i.actual_qty), instr(TRIM(i.actual_qty), ' ') + 1)), '') END";

// Reads one bind as trimmed text. A missing key, a JSON null and a blank string all come back
// empty, so callers need only isEmpty() to decide whether a filter applies.
QString bindRaw(const AskZuvoDecoded &decoded, const char *key)
{
    const auto it = decoded.binds.find(key);
    if (it == decoded.binds.end() || it->is_null())
        return QString();
    // A bind that is not a string is turned into its JSON text, so a numeric 42 is returned as
    // "42" and no exception is raised for the type mismatch.
    return (it->is_string() ? QString::fromStdString(it->get<std::string>())
                            : QString::fromStdString(it->dump()))
        .trimmed();
}

// The sales bills of the period with their customer and invoice value, and the top ?4 customers.
QString topCustomerCtes()
{
    // Collects the Sales voucher type and its descendants at any depth; UNION drops repeats, so a
    // loop in the parent links still ends. With no such type, vouchers whose own type text is
    // SALES are taken instead. The customer falls back from the voucher's party name to its party
    // ledger line, then to 'Unknown', so it is never null. The 0.004 limit only keeps zero-value
    // bills out of the ranking; they stay in `bills`. Arguments ?1 to ?4 are company, from, to and
    // customer count, so a query built on this text has ?5 as its first free number.
    return QStringLiteral(
               "WITH RECURSIVE st(guid) AS (SELECT voucher_type_guid FROM voucher_types WHERE company_guid = "
               "?1 AND "
               "COALESCE(is_deleted, 0) = 0 AND (reserved_name = 'Sales' OR name = 'Sales') UNION SELECT "
               "t.voucher_type_guid FROM voucher_types t JOIN st ON t.parent_guid = st.guid WHERE "
               "t.company_guid = "
               "?1 AND COALESCE(t.is_deleted, 0) = 0), "
               "bills AS (SELECT v.voucher_guid, v.date, v.voucher_number, "
               "COALESCE(NULLIF(TRIM(v.party_ledger_name), "
               "''), (SELECT MAX(p.ledger_name) FROM voucher_ledger_entries p WHERE p.company_guid = ?1 AND "
               "p.voucher_guid = v.voucher_guid AND p.is_party_ledger = 1), 'Unknown') AS customer, "
               "ABS(COALESCE((SELECT SUM(COALESCE(p.amount, 0)) FROM voucher_ledger_entries p WHERE "
               "p.company_guid = "
               "?1 AND p.voucher_guid = v.voucher_guid AND p.is_party_ledger = 1), 0)) AS invoice FROM "
               "vouchers v "
               "WHERE v.company_guid = ?1 AND %1 AND v.date BETWEEN ?2 AND ?3 AND (v.voucher_type_guid IN "
               "(SELECT "
               "guid FROM st) OR (NOT EXISTS (SELECT 1 FROM st) AND UPPER(v.voucher_type) = 'SALES'))), "
               "top AS (SELECT customer, ROUND(SUM(invoice), 2) AS total FROM bills WHERE ABS(invoice) > "
               "0.004 GROUP "
               "BY customer ORDER BY total DESC LIMIT ?4) ")
        .arg(liveVoucherSql());
}

} // namespace

// Ranks items, or party and item pairs when `mode` is "party_item", by the inventory line amounts
// of the vouchers that kindCtes selects into `counted`. `purchase` picks the voucher kind through
// _kindPeriod, and a party resolved from the question narrows the set. Any exception from the
// database or from building the result ends in a failed result, not in a throw to the caller.
QCoro::Task<AskZuvoResult> ItemReports::_itemFactAnalysis(AskZuvoDecoded decoded, QString companyGuid,
                                                          QString toYmd, QString mode, bool purchase,
                                                          QString fromYmd)
{
    const KindPeriod k = _kindPeriod(decoded, toYmd, purchase, fromYmd);
    const QString party = _resolvedLedgerNameForBuiltin(decoded);
    // Pair mode changes the selected columns, the grouping and the chart axis together. An item
    // bought by two parties is one row in item mode and two rows here.
    const bool pairs = mode == QLatin1String("party_item");
    const QString pairWord = pairs ? QStringLiteral("item × party") : QStringLiteral("item");
    // Both are declared outside the try block so that they outlive it. `failure` stays null when
    // the block completes, and that is the test for returning `r`.
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        auto db = co_await m_context.books().database();
        // The sign prefix is put before both the displayed sum and the ORDER BY sum, so the
        // ranking follows the value shown. HAVING uses ABS and needs no sign; it drops groups
        // whose lines net to half a rupee or less, such as a sale of 500 fully reversed by -500.
        // The multi-string arg() fills the placeholders in one pass, so inserted SQL is not
        // scanned again for % markers.
        const QString sql =
            kindCtes(!party.isEmpty()) +
            QStringLiteral(
                "SELECT %1i.stock_item_name AS \"Item\", ROUND(%2SUM(i.amount), 2) AS \"Taxable Value\", "
                "ROUND(SUM(%3), 3) AS \"Qty\", GROUP_CONCAT(DISTINCT %4) AS \"Unit\", "
                "COUNT(DISTINCT i.voucher_guid) AS \"Vouchers\" FROM voucher_inventory_entries i JOIN "
                "vouchers v ON v.company_guid = i.company_guid AND v.voucher_guid = i.voucher_guid WHERE "
                "i.company_guid = ?1 AND i.voucher_guid IN (SELECT voucher_guid FROM counted) GROUP BY "
                "%5i.stock_item_name HAVING ABS(SUM(i.amount)) > 0.5 ORDER BY %2SUM(i.amount) DESC LIMIT 200")
                .arg(pairs ? QStringLiteral("v.party_ledger_name AS \"Party\", ") : QString(), k.sign,
                     QLatin1String(kQty), QLatin1String(kUnit),
                     pairs ? QStringLiteral("v.party_ledger_name, ") : QString());
        // kindArgs supplies the first four arguments, which makes the party ?5. It must be
        // appended under the same condition that is passed to kindCtes above, or the SQL and its
        // arguments no longer match.
        Json args = kindArgs(companyGuid, k);
        if (!party.isEmpty())
            args.push_back(json::str(party));
        r.rows = _trimToN(decoded, co_await m_context.query(db, sql, args));
        const QString lower = k.label.toLower();
        r.ui.format = QStringLiteral("bar");
        // A title already set on the decoded question wins; the generated one is only a fallback.
        r.ui.title = decoded.builtin.title.isEmpty() ? k.label + QStringLiteral(" by ") + pairWord
                                                     : decoded.builtin.title;
        r.ui.basis = QStringLiteral("Taxable value · excl. GST");
        r.ui.x = pairs ? QStringLiteral("Party") : QStringLiteral("Item");
        r.ui.y = {QStringLiteral("Taxable Value")};
        r.ui.valueColumns = {QStringLiteral("Taxable Value")};
        r.ui.sort = QStringLiteral("Taxable Value DESC");
        r.assumptions = decoded.assumptions;
        r.assumptions << k.label + QStringLiteral(" by ") + pairWord +
                             (party.isEmpty() ? QString()
                                              : QStringLiteral(" for \"") + party + QLatin1Char('"')) +
                             QStringLiteral(", from inventory lines on ") + lower +
                             QStringLiteral(" vouchers (item value).")
                      << QStringLiteral(
                             "Qty is the summed quantity per item in the Unit shown (E-3: unit from the "
                             "Tally quantity text); an item listing two units needs a data check. Not "
                             "netted for returns.")
                      << QStringLiteral("Item value can be below the ledger taxable when some ") + lower +
                             QStringLiteral(" has no stock line (non-inventory).");
    } catch (...) {
        failure = std::current_exception();
    }
    // `r` may be half filled when an exception arrives, so it is dropped and a fresh result is
    // built from the label and the error text. The label was worked out before the try block and
    // is available here.
    if (failure)
        co_return failedResult(k.label + QStringLiteral(" by item"), QStringLiteral("table"),
                               QStringLiteral("Could not compute ") + k.label + QStringLiteral(" by ") +
                                   mode + QStringLiteral(": ") + errorOf(failure));
    co_return r;
}

// Gives net quantity, value and average rate per item and unit, optionally for one item. It shares
// kindCtes and kindArgs with the ranking above but calls them without the party filter, which
// leaves ?5 free for the item name.
QCoro::Task<AskZuvoResult> ItemReports::_itemQtyRate(AskZuvoDecoded decoded, QString companyGuid,
                                                     QString toYmd, bool purchase, QString fromYmd)
{
    const KindPeriod k = _kindPeriod(decoded, toYmd, purchase, fromYmd);
    const QString item = _resolvedEntityName(decoded);
    const QString valueColumn = k.label + QStringLiteral(" Value");
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        auto db = co_await m_context.books().database();
        // Gives the quantity the sign of its line amount, so lines of opposite sign offset each
        // other in quantity as well as in value. Lines of 10 Nos for 1000 and 2 Nos for -200 sum
        // to 8 Nos and 800, a rate of 100; without the sign the quantity would be 12 and the rate
        // wrong.
        const QString qty =
            QStringLiteral("(CASE WHEN i.amount < 0 THEN -ABS(%1) ELSE %1 END)").arg(QLatin1String(kQty));
        // Grouping by item and unit keeps an item traded in both Nos and Box on two rows, so a
        // rate never mixes units. The sign prefix stands on both halves of the division and
        // cancels out, leaving the rate unaffected by it. A net quantity of zero yields a NULL
        // rate and avoids the division.
        const QString sql =
            kindCtes(false) +
            QStringLiteral(
                "SELECT i.stock_item_name AS \"Item\", COALESCE(%1, '(none)') AS \"Unit\", "
                "ROUND(SUM(%2), 3) AS \"Qty\", ROUND(%3SUM(i.amount), 2) AS \"%4\", CASE WHEN SUM(%2) = 0 "
                "THEN NULL ELSE ROUND((%3SUM(i.amount)) / (%3SUM(%2)), 2) END AS \"Avg Rate\" FROM "
                "voucher_inventory_entries i WHERE i.company_guid = ?1 AND i.voucher_guid IN (SELECT "
                "voucher_guid FROM counted)%5 GROUP BY 1, 2 HAVING ABS(SUM(i.amount)) > 0.5 ORDER BY "
                "%3SUM(i.amount) DESC LIMIT 200")
                .arg(QLatin1String(kUnit), qty, k.sign, valueColumn,
                     item.isEmpty() ? QString() : QStringLiteral(" AND i.stock_item_name = ?5"));
        Json args = kindArgs(companyGuid, k);
        if (!item.isEmpty())
            args.push_back(json::str(item));
        r.rows = _trimToN(decoded, co_await m_context.query(db, sql, args));
        r.ui.title = spec0(decoded).value_or(k.label + QStringLiteral(" qty & rate"));
        // The value column's name depends on the voucher kind, so the same string has to be used
        // here and as the alias in the SQL; a renamed alias would leave this entry pointing at no
        // column.
        r.ui.valueColumns = {valueColumn, QStringLiteral("Avg Rate")};
        r.assumptions = decoded.assumptions;
        r.assumptions << QStringLiteral(
            "Qty value-signed (returns net); summable only within one item+unit. Avg rate = "
            "value/qty.");
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return failedResult(QStringLiteral("Qty & rate"), QStringLiteral("table"),
                               QStringLiteral("Qty/rate failed: ") + errorOf(failure));
    co_return r;
}

// Works in two steps: it first finds the top customers by invoice value, then reads the inventory
// lines of their bills. With an item in the `_ifc_item` bind it lists that item's bills; without
// one it ranks the items those customers bought. Both paths reuse topCustomerCtes with the same
// first four arguments.
QCoro::Task<AskZuvoResult> ItemReports::_itemsForTopCustomers(AskZuvoDecoded decoded, QString companyGuid,
                                                              QString toYmd, QString fromYmd)
{
    // Three customers are used when the bind is absent, and the value is held within 1 to 25: a 0
    // becomes 1 and 100 becomes 25. The result feeds the SQL LIMIT, where a negative number would
    // mean no limit in SQLite.
    const qint64 n = std::clamp<qint64>(_bindInt(decoded, QStringLiteral("_top_customers"), 3), 1, 25);
    // Each end of the period is chosen on its own: a valid date on the question is used, otherwise
    // the caller's. Both ends are inclusive in the SQL BETWEEN.
    const QString from = _validYmd(decoded.builtin.fromDate).value_or(fromYmd),
                  to = _validYmd(decoded.builtin.toDate).value_or(toYmd);
    const QString item = bindRaw(decoded, "_ifc_item");
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        auto db = co_await m_context.books().database();
        const Json args = Json::array({json::str(companyGuid), json::str(from), json::str(to), n});
        // The customers are fetched separately so that their names can be shown to the reader and
        // an empty period can be answered before any inventory line is read.
        const Json top = co_await m_context.query(
            db,
            topCustomerCtes() + QStringLiteral("SELECT customer, total FROM top ORDER BY "
                                               "total DESC"),
            args);
        const QString title = decoded.builtin.title;
        // No ranked customer is an ordinary outcome, so it returns a message in `error` with the
        // normal title and does not go through the failure path. It also covers a period whose
        // bills all have a zero invoice value.
        if (top.empty()) {
            r.ui.title = title.isEmpty() ? QStringLiteral("Items · top customers") : title;
            r.error =
                QStringLiteral("No sales in this window, so there are no top customers to look inside.");
            co_return r;
        }
        // `names` and `values` are filled in the same loop and match by position. The names go
        // into the metadata of both paths, the values only into that of the item ranking.
        Json names = Json::array(), values = Json::array();
        QStringList list;
        for (const Json &c : top) {
            const QString name = QString::fromStdString(c.value("customer", std::string()));
            names.push_back(json::str(name));
            values.push_back(_cellNumber(c.value("total", Json())));
            list << name;
        }
        const QString within = QStringLiteral("Within ") + list.join(QStringLiteral(", "));
        r.ui.family = QStringLiteral("sales");
        r.meta["within_customers"] = names;
        if (!item.isEmpty()) {
            // The item goes into a copy as ?5, leaving `args` with its four entries for the
            // ranking query further down.
            Json bargs = args;
            bargs.push_back(json::str(item));
            // Groups by voucher, so an item entered on two lines of one bill, say 300 and 200,
            // shows as one row of 500. Every matching bill is returned: this list has no LIMIT and
            // is not passed through _trimToN.
            Json rows = co_await m_context.query(
                db,
                topCustomerCtes() +
                    QStringLiteral(
                        "SELECT b.date AS \"Date\", b.voucher_number AS \"Voucher No.\", b.customer AS "
                        "\"Customer\", ROUND(SUM(%1), 3) AS \"Qty\", ROUND(SUM(i.amount), 2) AS \"Amount\", "
                        "b.voucher_guid AS voucher_guid FROM voucher_inventory_entries i JOIN bills b ON "
                        "b.voucher_guid = i.voucher_guid WHERE i.company_guid = ?1 AND i.stock_item_name = "
                        "?5 AND b.customer IN (SELECT customer FROM top) GROUP BY b.voucher_guid ORDER BY "
                        "b.date, b.voucher_number")
                        .arg(QLatin1String(kQty)),
                bargs);
            // The total row is added only when there are bills, so an empty list stays empty and
            // does not show a lone TOTAL.
            if (!rows.empty()) {
                double sum = 0;
                for (const Json &row : rows)
                    sum += _cellNumber(row.value("Amount", Json()));
                // The row is built before it is appended, so rows.size() counts the bills alone:
                // three bills give "3 bills". The empty voucher_guid marks a row with no voucher
                // behind it.
                rows.push_back(Json{{"Date", "TOTAL"},
                                    {"Voucher No.", ""},
                                    {"Customer", json::str(QStringLiteral("%1 bills").arg(rows.size()))},
                                    {"Qty", ""},
                                    {"Amount", _round2(sum)},
                                    {"voucher_guid", ""}});
            }
            r.rows = rows;
            // arg() applies to the literal only, before the item name is joined on, so an item
            // name that contains "%1" is left as it is.
            r.ui.title = title.isEmpty()
                             ? item + QStringLiteral(" · bills · within your top %1 customers").arg(n)
                             : title;
            r.ui.rowNoun = QStringLiteral("bill");
            r.ui.basis = within + QStringLiteral(" · item-line value (before GST)");
            r.ui.valueColumns = {QStringLiteral("Amount")};
            r.assumptions
                << QStringLiteral(
                       "Only bills of the top %1 customers — the same slice the tapped answer showed.")
                       .arg(n);
            co_return r;
        }
        // Ranks by item across all the top customers together, so one item bought by several of
        // them is a single row. The amounts are summed without a sign prefix because `bills` holds
        // sales only.
        const Json found = co_await m_context.query(
            db,
            topCustomerCtes() +
                QStringLiteral(
                    "SELECT i.stock_item_name AS \"Item\", ROUND(SUM(i.amount), 2) AS \"Taxable Value\", "
                    "ROUND(SUM(%1), 3) AS \"Qty\", GROUP_CONCAT(DISTINCT %2) AS \"Unit\", COUNT(DISTINCT "
                    "i.voucher_guid) AS \"Vouchers\" FROM voucher_inventory_entries i JOIN bills b ON "
                    "b.voucher_guid = i.voucher_guid WHERE i.company_guid = ?1 AND b.customer IN (SELECT "
                    "customer FROM top) GROUP BY i.stock_item_name HAVING ABS(SUM(i.amount)) > 0.5 ORDER BY "
                    "SUM(i.amount) DESC LIMIT 200")
                    .arg(QLatin1String(kQty), QLatin1String(kUnit)),
            args);
        // The untrimmed result stays in `found`, since its size is needed below to tell whether
        // rows were cut.
        r.rows = _trimToN(decoded, found);
        r.meta["within_customer_values"] = values;
        r.ui.format = QStringLiteral("bar");
        r.ui.title =
            title.isEmpty() ? QStringLiteral("Top items · within your top %1 customers").arg(n) : title;
        r.ui.rowNoun = QStringLiteral("item");
        r.ui.basis =
            within + QStringLiteral(" · item-line value (before GST) · customers ranked by invoice value");
        r.ui.x = QStringLiteral("Item");
        r.ui.y = {QStringLiteral("Taxable Value")};
        r.ui.valueColumns = {QStringLiteral("Taxable Value"), QStringLiteral("Qty"),
                             QStringLiteral("Vouchers")};
        r.assumptions << QStringLiteral(
                             "Top %1 customers picked by invoice value (with GST) in this window; the item "
                             "ranking inside them reads item-line taxable value (before GST) — the two "
                             "bases are named, never mixed silently.")
                             .arg(n);
        // The note appears only if trimming removed something: 10 rows kept out of 57 reads "top
        // 10 of 57 items", while an uncut list says nothing.
        if (r.rows.size() < found.size())
            r.assumptions << QStringLiteral("Showing the top %1 of %2 items these customers bought.")
                                 .arg(r.rows.size())
                                 .arg(found.size());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return failedResult(QStringLiteral("Items · top customers"), QStringLiteral("table"),
                               QStringLiteral("Items-within-top-customers failed: ") + errorOf(failure));
    co_return r;
}

// Lists the vouchers behind one item, newest first, optionally for one party. It uses the same
// `counted` set, sign and amount column as _itemFactAnalysis, which is what lets a row of that
// ranking be opened here on the same measure; a change to one basis has to be made in the other.
QCoro::Task<AskZuvoResult> ItemReports::_itemBills(AskZuvoDecoded decoded, QString companyGuid, QString toYmd,
                                                   QString fromYmd)
{
    // Only the exact text "purchase" selects purchases; a missing bind or any other value means
    // sales.
    const bool purchase = _bindString(decoded, QStringLiteral("_profile_kind"), QStringLiteral("sales")) ==
                          QLatin1String("purchase");
    const KindPeriod k = _kindPeriod(decoded, toYmd, purchase, fromYmd);
    const QString item = bindRaw(decoded, "item"), party = bindRaw(decoded, "party");
    const QString lower = k.label.toLower();
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        auto db = co_await m_context.books().database();
        // One row per voucher, with the item's lines on it summed. A blank voucher number shows as
        // "-" and a blank party as "(no party)"; the party name is carried in the column called
        // Note. The item's placeholder is ?5 without a party and ?6 with one, because the party
        // takes ?5 inside kindCtes.
        const QString sql =
            kindCtes(!party.isEmpty()) +
            QStringLiteral(
                "SELECT v.date AS \"Date\", COALESCE(NULLIF(TRIM(v.voucher_number), ''), '-') AS \"Voucher "
                "No\", COALESCE(TRIM(v.voucher_type), '') AS \"Type\", COALESCE(NULLIF(TRIM("
                "v.party_ledger_name), ''), '(no party)') AS \"Note\", ROUND(%1SUM(i.amount), 2) AS "
                "\"Taxable Value\", ROUND(SUM(%2), 3) AS \"Qty\", v.voucher_guid AS voucher_guid FROM "
                "voucher_inventory_entries i JOIN vouchers v ON v.company_guid = i.company_guid AND "
                "v.voucher_guid = i.voucher_guid WHERE i.company_guid = ?1 AND i.stock_item_name = %3 AND "
                "v.voucher_guid IN (SELECT voucher_guid FROM counted) GROUP BY v.voucher_guid ORDER BY "
                "v.date DESC LIMIT 200")
                .arg(k.sign, QLatin1String(kQty),
                     party.isEmpty() ? QStringLiteral("?5") : QStringLiteral("?6"));
        // The order of the pushes must follow that numbering: the four common arguments, then the
        // party if there is one, then the item last. Swapping the last two would filter the party
        // by the item's name.
        Json args = kindArgs(companyGuid, k);
        if (!party.isEmpty())
            args.push_back(json::str(party));
        args.push_back(json::str(item));
        r.rows = co_await m_context.query(db, sql, args);
        double total = 0;
        bool trackedPair = false;
        // Adds up the displayed, already rounded values, so the total agrees with the rows as
        // listed.
        for (const Json &row : r.rows) {
            const double value = _cellNumber(row.value("Taxable Value", Json()));
            total += value;
            // A row of value 0 and quantity 12 sets the flag, while a row with both at 0 does not.
            // One such row is enough to add the explanatory note at the end.
            if ((value == 0 || std::abs(value) < 0.005) && _cellNumber(row.value("Qty", Json())) != 0)
                trackedPair = true;
        }
        // Replaces the whole metadata object, so any key added to `r.meta` must be set after this
        // point. The value column named here has to match the SQL alias.
        r.meta = Json{{"pr_view", "detail"},
                      {"pr_type", json::str(k.label)},
                      {"pr_value_col", "Taxable Value"},
                      {"pr_noun", "document"},
                      {"item_bills_total", _round2(total)}};
        r.ui.title = !decoded.builtin.title.isEmpty()
                         ? decoded.builtin.title
                         : item + QStringLiteral(" · ") + lower + QStringLiteral(" bills") +
                               (party.isEmpty() ? QString() : QStringLiteral(" · ") + party);
        r.ui.rowNoun = QStringLiteral("voucher");
        r.ui.family = purchase ? QStringLiteral("expense") : QStringLiteral("income");
        // The basis names the party when one is applied, so the reader can see that the list
        // covers only part of the item's vouchers.
        r.ui.basis = QStringLiteral("Taxable value · excl. GST") +
                     (party.isEmpty() ? QString()
                                      : QStringLiteral(" · only ") + party +
                                            QStringLiteral("'s bills (the tapped answer's slice)"));
        r.ui.x = QStringLiteral("Date");
        r.ui.valueColumns = {QStringLiteral("Taxable Value")};
        r.assumptions = decoded.assumptions;
        r.assumptions << QStringLiteral("Every ") + lower + QStringLiteral(" voucher carrying \"") + item +
                             QStringLiteral("\" over ") + _prettyDate(k.from) + QStringLiteral(" to ") +
                             _prettyDate(k.to) +
                             QStringLiteral(
                                 ", newest first, at the item-line (taxable) value — the same measure as the "
                                 "item ranking, so the totals tie. Each bill opens its voucher.");
        if (!party.isEmpty())
            r.assumptions << QStringLiteral("Scoped to ") + party +
                                 QStringLiteral(" — the same slice the tapped answer showed.");
        r.assumptions << QStringLiteral(
            "Value is the item lines on the voucher only; other items on the same bill are "
            "not counted here.");
        if (trackedPair)
            r.assumptions << QStringLiteral(
                "A Rs 0 document carrying quantity is the delivery half of a tracked pair "
                "(its type names it); the value sits on the billing twin with the same "
                "number (L-062).");
    } catch (...) {
        failure = std::current_exception();
    }
    // Here the item name identifies the failed question, again taken from a value read before the
    // try block.
    if (failure)
        co_return failedResult(item + QStringLiteral(" bills"), QStringLiteral("table"),
                               QStringLiteral("Could not list bills for \"") + item + QStringLiteral("\": ") +
                                   errorOf(failure));
    co_return r;
}

} // namespace zuvo
