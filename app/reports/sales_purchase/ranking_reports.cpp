// Rankings by revenue or purchase ledger, party GSTIN and party place; voucher lists; vendors.
#include "models/ask/ask_zuvo_pincode_db.h"
#include "reports/report_helpers.h"
#include "reports/sales_purchase/sales_purchase_reports.h"

#include <cmath>

namespace zuvo {

using namespace reports;

namespace {

// Gives an empty text for a code that is not in the table. Keys are compared as text, so "07"
// finds Delhi and "7" finds nothing. The result points to a string literal and stays valid after
// the call.
const char *gstState(const QString &code)
{
    static const std::map<QString, const char *> kStates = {
        {"01", "Jammu & Kashmir"},
        {"02", "Himachal Pradesh"},
        {"03", "Punjab"},
        {"04", "Chandigarh"},
        {"05", "Uttarakhand"},
        {"06", "Haryana"},
        {"07", "Delhi"},
        {"08", "Rajasthan"},
        {"09", "Uttar Pradesh"},
        {"10", "Bihar"},
        {"11", "Sikkim"},
        {"12", "Arunachal Pradesh"},
        {"13", "Nagaland"},
        {"14", "Manipur"},
        {"15", "Mizoram"},
        {"16", "Tripura"},
        {"17", "Meghalaya"},
        {"18", "Assam"},
        {"19", "West Bengal"},
        {"20", "Jharkhand"},
        {"21", "Odisha"},
        {"22", "Chhattisgarh"},
        {"23", "Madhya Pradesh"},
        {"24", "Gujarat"},
        {"25", "Daman & Diu"},
        {"26", "Dadra & Nagar Haveli"},
        {"27", "Maharashtra"},
        {"28", "Andhra Pradesh (old)"},
        {"29", "Karnataka"},
        {"30", "Goa"},
        {"31", "Lakshadweep"},
        {"32", "Kerala"},
        {"33", "Tamil Nadu"},
        {"34", "Puducherry"},
        {"35", "Andaman & Nicobar"},
        {"36", "Telangana"},
        {"37", "Andhra Pradesh"},
        {"38", "Ladakh"},
        {"97", "Other Territory"},
        {"99", "Centre Jurisdiction"},
    };
    const auto it = kStates.find(code);
    return it == kStates.end() ? "" : it->second;
}

// Reads a cell as text whatever its JSON type: a pincode that arrives as the number 560001 becomes
// "560001", while a missing or null cell gives a null QString, which tests as empty.
QString textCell(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return QString();
    return it->is_string() ? QString::fromStdString(it->get<std::string>())
                           : QString::fromStdString(it->dump());
}

// std::round takes halves away from zero: 0.125 becomes 0.13 and -0.125 becomes -0.13.
double halfAwayRound2(double x)
{
    return std::round(x * 100.0) / 100.0;
}

// The texts for one way of grouping. x must equal the name of the group's column in the finished
// rows, because the chart axis and the TOTAL row use it as a key; countNoun is the plural in the
// TOTAL label.
struct Dimension
{
    QString x, noun, title, countNoun, assumption;
};

// Whatever is not ledger or gstin is taken as a place, and only then does the grain matter; a
// grain other than city or state falls through to pincode.
Dimension dimensionOf(const QString &dimension, const QString &grain, const QString &label)
{
    const QString tail =
        QStringLiteral(" via the offline PIN directory (pincode→city→state); unmapped pincodes are "
                       "grouped under a blank label.");
    if (dimension == QLatin1String("ledger"))
        return {QStringLiteral("Ledger"), QStringLiteral("ledger"), label + QStringLiteral(" by ledger"),
                QStringLiteral("ledgers"),
                label + QStringLiteral(" split by revenue ledger (group-tied, P&L).")};
    if (dimension == QLatin1String("gstin"))
        return {QStringLiteral("GSTIN"), QStringLiteral("GSTIN"), label + QStringLiteral(" by GSTIN"),
                QStringLiteral("GSTINs"),
                label +
                    QStringLiteral(" by party GSTIN (state code = first 2 digits); unregistered grouped.")};
    if (grain == QLatin1String("city"))
        return {QStringLiteral("City"), QStringLiteral("city"), label + QStringLiteral(" by city"),
                QStringLiteral("citys"), label + QStringLiteral(" grouped by city") + tail};
    if (grain == QLatin1String("state"))
        return {QStringLiteral("State"), QStringLiteral("state"), label + QStringLiteral(" by state"),
                QStringLiteral("states"), label + QStringLiteral(" grouped by state") + tail};
    return {QStringLiteral("Pincode"), QStringLiteral("area"), label + QStringLiteral(" by area"),
            QStringLiteral("areas"),
            label + QStringLiteral(
                        " by party pincode; City = district + State from the offline India PIN directory "
                        "(blank where the pincode is missing or mistyped).")};
}

// The taxable value of each counted voucher: the sum of its main lines.
const char *const kVoucherTaxable =
    "(SELECT SUM(e.amount) FROM voucher_ledger_entries e WHERE e.company_guid = ?1 "
    "AND e.voucher_guid = v.voucher_guid AND e.ledger_name IN "
    "(SELECT name FROM main_ledgers))";
// Like the subquery above, it needs the outer vouchers table to be aliased v and ?1 to be the
// company. Party lines are added before the sign is dropped, so -1000 and -180 give 1180. A
// voucher without party lines gives 0.
const char *const kVoucherInvoice =
    "ABS(COALESCE((SELECT SUM(COALESCE(p.amount, 0)) FROM voucher_ledger_entries p "
    "WHERE p.company_guid = ?1 AND p.voucher_guid = v.voucher_guid AND "
    "p.is_party_ledger = 1), 0))";

// Returns the text that follows kindCtes, whose tables it reads. The ledger form is the final
// SELECT itself; the other two first add a `per` table with one row per voucher, which is why they
// start with a comma. The sign is pasted right before SUM in both the value and the ORDER BY, so
// the order follows the value shown.
QString dimensionSql(const QString &dimension, const QString &sign, const QString &valueColumn)
{
    if (dimension == QLatin1String("ledger"))
        return QStringLiteral(
                   "SELECT e.ledger_name AS \"Ledger\", ROUND(%1SUM(e.amount), 2) AS \"%2\", "
                   "COUNT(DISTINCT e.voucher_guid) AS \"Vouchers\" FROM voucher_ledger_entries e JOIN "
                   "ledgers l ON "
                   "l.company_guid = e.company_guid AND l.name = e.ledger_name WHERE e.company_guid = ?1 AND "
                   "e.voucher_guid IN (SELECT voucher_guid FROM counted) AND l.parent_guid IN (SELECT guid "
                   "FROM "
                   "main_tree) GROUP BY e.ledger_name ORDER BY %1SUM(e.amount) DESC")
            .arg(sign, valueColumn);
    // The voucher's own GSTIN wins over the party ledger's; blanks become null, so unregistered
    // vouchers form a single group. MAX(party) shows just one name where several parties share a
    // row. The first two characters become the code that _dimensionRanking turns into a state: a
    // GSTIN starting with 29 gives Karnataka.
    if (dimension == QLatin1String("gstin"))
        return QStringLiteral(
                   ", per AS (SELECT v.party_ledger_name AS party, COALESCE(NULLIF(TRIM(v.party_gstin), ''), "
                   "NULLIF(TRIM((SELECT l.party_gstin FROM ledgers l WHERE l.company_guid = ?1 AND l.name = "
                   "v.party_ledger_name LIMIT 1)), '')) AS gstin, %3 AS taxable FROM vouchers v WHERE "
                   "v.company_guid = ?1 AND v.voucher_guid IN (SELECT voucher_guid FROM counted)) "
                   "SELECT COALESCE(gstin, '(Unregistered)') AS \"GSTIN\", COALESCE(substr(gstin, 1, 2), '') "
                   "AS "
                   "\"State Code\", CASE WHEN gstin IS NULL THEN 'Unregistered' ELSE 'Registered' END AS "
                   "\"Registration\", MAX(party) AS \"Party\", COUNT(*) AS \"Invoices\", "
                   "ROUND(%1SUM(taxable), 2) AS "
                   "\"%2\" FROM per GROUP BY gstin ORDER BY %1SUM(taxable) DESC")
            .arg(sign, valueColumn, QLatin1String(kVoucherTaxable));
    // Both party subqueries sort alike, lines with a GUID first, so that GUID and name come from
    // the same line; the name serves only when no party line has a GUID. The join goes through a
    // single ledger id, so two ledgers of the same name do not count a voucher twice. Rows are
    // grouped by pincode and ledger state, so a pincode entered with two states gives two rows.
    return QStringLiteral(
               ", per AS (SELECT %3 AS taxable, (SELECT p.ledger_guid FROM voucher_ledger_entries p WHERE "
               "p.company_guid = ?1 AND p.voucher_guid = v.voucher_guid AND p.is_party_ledger = 1 ORDER BY "
               "p.ledger_guid IS NULL, p.ledger_guid LIMIT 1) AS party_guid, (SELECT p.ledger_name FROM "
               "voucher_ledger_entries p WHERE p.company_guid = ?1 AND p.voucher_guid = v.voucher_guid AND "
               "p.is_party_ledger = 1 ORDER BY p.ledger_guid IS NULL, p.ledger_guid LIMIT 1) AS party_name "
               "FROM "
               "vouchers v WHERE v.company_guid = ?1 AND v.voucher_guid IN (SELECT voucher_guid FROM "
               "counted)) "
               "SELECT COALESCE(NULLIF(TRIM(l.mailing_pincode), ''), '(no pincode)') AS \"Pincode\", "
               "COALESCE(TRIM(l.mailing_state), '') AS \"State\", ROUND(%1SUM(p.taxable), 2) AS \"%2\", "
               "COUNT(*) AS "
               "\"Vouchers\" FROM per p JOIN ledgers l ON l.company_guid = ?1 AND l.id = CASE WHEN "
               "p.party_guid IS NOT NULL THEN (SELECT x.id FROM ledgers x WHERE x.company_guid = ?1 AND "
               "x.ledger_guid = p.party_guid LIMIT 1) ELSE (SELECT x.id FROM ledgers x WHERE x.company_guid "
               "= "
               "?1 AND x.name = p.party_name LIMIT 1) END GROUP BY 1, 2 ORDER BY %1SUM(p.taxable) DESC")
        .arg(sign, valueColumn, QLatin1String(kVoucherTaxable));
}

// Adds a city and a state to the pincode rows without changing their order or number. The state on
// the ledger wins over the directory's, while the city comes from the directory alone. A dash
// stands for what is not found, and groupedByPlace then collects such rows under it.
Json placeRows(const Json &rows, const QString &valueColumn)
{
    Json out = Json::array();
    const std::string vc = json::str(valueColumn);
    for (const Json &row : rows) {
        const QString pin = textCell(row, "Pincode");
        const QString ledgerState = textCell(row, "State");
        Json r = Json::object();
        r["Pincode"] = row.value("Pincode", Json());
        r["City"] = json::str(pincodeCity(pin).value_or(QStringLiteral("—")));
        r["State"] =
            json::str(!ledgerState.isEmpty() ? ledgerState : pincodeState(pin).value_or(QStringLiteral("—")));
        r[vc] = row.value(vc, Json());
        r["Vouchers"] = row.value("Vouchers", Json());
        out.push_back(std::move(r));
    }
    return out;
}

// Adds up rows whose city or state text is exactly the same; different spellings stay apart. Two
// rows of one city with 100.10 and 50.25, and with 3 and 2 vouchers, become 150.35 and 5.
Json groupedByPlace(const Json &rows, const std::string &column, const std::string &valueColumn)
{
    std::vector<Json> groups;
    // Maps a place to its position in groups; a position stays right when push_back moves the
    // vector's storage, which a pointer would not.
    std::map<std::string, size_t> index;
    for (const Json &row : rows) {
        const auto it = row.find(column);
        const std::string place = it == row.end() || it->is_null() ? "—" : it->get<std::string>();
        // groups.size() is the position a new place is about to get; for a known place emplace
        // changes nothing and pos holds the earlier one.
        auto [pos, fresh] = index.emplace(place, groups.size());
        if (fresh)
            groups.push_back(Json{{column, place}, {valueColumn, 0.0}, {"Vouchers", 0}});
        Json &g = groups[pos->second];
        g[valueColumn] = g[valueColumn].get<double>() + _cellNumber(row.value(valueColumn, Json()));
        g["Vouchers"] = g["Vouchers"].get<qint64>() + _toInt(row.value("Vouchers", Json()));
    }
    // Sorts the sums before they are rounded; being stable, it leaves places of equal value in the
    // order in which they first appeared.
    std::stable_sort(groups.begin(), groups.end(), [&](const Json &a, const Json &b) {
        return a[valueColumn].get<double>() > b[valueColumn].get<double>();
    });
    Json out = Json::array();
    for (Json &g : groups) {
        g[valueColumn] = halfAwayRound2(g[valueColumn].get<double>());
        out.push_back(std::move(g));
    }
    return out;
}

} // namespace

// Queries the counted vouchers by one dimension, reshapes the rows in memory where state or city
// names have to be added, then trims them and appends a TOTAL.
QCoro::Task<AskZuvoResult> SalesPurchaseReports::_dimensionRanking(AskZuvoDecoded decoded,
                                                                   QString companyGuid, QString toYmd,
                                                                   QString dimension, bool purchase,
                                                                   QString fromYmd, QString grain)
{
    const KindPeriod k = _kindPeriod(decoded, toYmd, purchase, fromYmd);
    const QString valueColumn = k.label + QStringLiteral(" Value");
    const Dimension dim = dimensionOf(dimension, grain, k.label);
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        auto db = co_await m_context.books().database();
        const QString sql = kindCtes(false) + dimensionSql(dimension, k.sign, valueColumn);
        // Follows the binding order of kindCtes(false); without a party there is no ?5.
        const Json args =
            Json::array({json::str(companyGuid), json::str(k.mainGroup), json::str(k.from), json::str(k.to)});
        Json rows = co_await m_context.query(db, sql, args);
        if (dimension == QLatin1String("area")) {
            // placeRows looks up cities and states synchronously, so the load is awaited before
            // it, and only for reports by place.
            co_await AskZuvoPincodeDb::ensureLoaded();
            rows = placeRows(rows, valueColumn);
            if (grain == QLatin1String("city") || grain == QLatin1String("state"))
                rows = groupedByPlace(rows, grain == QLatin1String("city") ? "City" : "State",
                                      json::str(valueColumn));
        } else if (dimension == QLatin1String("gstin")) {
            Json shaped = Json::array();
            for (const Json &row : rows) {
                Json out = Json::object();
                // Copies key by key so that State is inserted directly after State Code and not at
                // the end. The unregistered row has an empty code and so gets an empty state.
                for (auto it = row.begin(); it != row.end(); ++it) {
                    out[it.key()] = *it;
                    if (it.key() == "State Code")
                        out["State"] = gstState(textCell(row, "State Code").trimmed());
                }
                shaped.push_back(std::move(out));
            }
            rows = std::move(shaped);
        }
        double total = 0;
        // Runs over the full list before _trimToN cuts it, adding magnitudes, so TOTAL also covers
        // groups that are not shown. rows.size() in its label is likewise the untrimmed number,
        // taken after any grouping by city or state.
        for (const Json &row : rows)
            total += std::abs(_cellNumber(row.value(json::str(valueColumn), Json())));
        r.rows = _trimToN(decoded, rows);
        // Values are rounded to two decimals, so the smallest above zero is 0.01; the limit leaves
        // TOTAL out when there are no rows or only zeros. The row is added after the trim and is
        // therefore not cut by it.
        if (total > 0.004)
            r.rows.push_back(
                Json{{json::str(dim.x),
                      json::str(QStringLiteral("TOTAL (%1 %2, books)").arg(rows.size()).arg(dim.countNoun))},
                     {json::str(valueColumn), total}});
        r.ui.format = QStringLiteral("bar");
        r.ui.title = spec0(decoded).value_or(dim.title);
        r.ui.rowNoun = dim.noun;
        r.ui.x = dim.x;
        r.ui.basis = QStringLiteral("Taxable value · excl. GST");
        r.ui.y = {valueColumn};
        r.ui.valueColumns = {valueColumn};
        r.assumptions = decoded.assumptions;
        r.assumptions << dim.assumption;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return failedResult(QStringLiteral("Header-dim"), QStringLiteral("table"),
                               QStringLiteral("Header-dim (") + dimension + QStringLiteral(") failed: ") +
                                   errorOf(failure));
    co_return r;
}

// Lists single vouchers: `qualifying` takes those whose lines on main ledgers do not cancel out,
// so one with 500 and -500 there is left out. It does not go through `counted`, which is why the
// live and date tests stand in this query again.
QCoro::Task<AskZuvoResult> SalesPurchaseReports::_voucherWise(AskZuvoDecoded decoded, QString companyGuid,
                                                              QString toYmd, bool purchase, QString fromYmd)
{
    const KindPeriod k = _kindPeriod(decoded, toYmd, purchase, fromYmd);
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        auto db = co_await m_context.books().database();
        // ORDER BY 6 means the sixth column, Invoice Value; a column put in before it would change
        // the sort and with it which 200 vouchers are kept. The two-argument arg() fills both
        // places in one pass, so a percent sign in the live test is not read as a placeholder.
        const QString sql =
            kindCtes(false) +
            QStringLiteral(
                ", qualifying AS (SELECT e.voucher_guid FROM voucher_ledger_entries e WHERE e.company_guid = "
                "?1 AND "
                "e.ledger_name IN (SELECT name FROM main_ledgers) GROUP BY e.voucher_guid HAVING "
                "SUM(e.amount) <> 0) "
                "SELECT v.date AS \"Date\", v.voucher_type AS \"Type\", v.voucher_number AS \"Voucher No.\", "
                "COALESCE(v.party_ledger_name, '(no party)') AS \"Party\", v.party_gstin AS \"GSTIN\", "
                "ROUND(%1, 2) AS \"Invoice Value\", v.voucher_guid AS voucher_guid FROM vouchers v WHERE "
                "v.company_guid = ?1 AND v.voucher_guid IN (SELECT voucher_guid FROM qualifying) AND %2 AND "
                "v.date BETWEEN ?3 AND ?4 ORDER BY 6 DESC LIMIT 200")
                .arg(QLatin1String(kVoucherInvoice), liveVoucherSql());
        const Json args =
            Json::array({json::str(companyGuid), json::str(k.mainGroup), json::str(k.from), json::str(k.to)});
        const Json rows = co_await m_context.query(db, sql, args);
        r.rows = _trimToN(decoded, rows);
        r.ui.title = spec0(decoded).value_or(k.label + QStringLiteral(" vouchers"));
        r.ui.basis = QStringLiteral("Invoice value · incl. GST");
        r.ui.valueColumns = {QStringLiteral("Invoice Value")};
        r.assumptions = decoded.assumptions;
        r.assumptions << k.label + QStringLiteral(
                                       " vouchers, invoice value = party-line magnitude; top 200 by value.");
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return failedResult(QStringLiteral("Vouchers"), QStringLiteral("table"),
                               QStringLiteral("Voucher-wise failed: ") + errorOf(failure));
    co_return r;
}

// Runs two queries over the same `ranked` table: one for the top 50 vendors, one for the sum and
// number of all. With 120 vendors the list has at most 50 rows and TOTAL still says 120.
QCoro::Task<AskZuvoResult> SalesPurchaseReports::_vendorWisePurchase(AskZuvoDecoded decoded,
                                                                     QString companyGuid, QString toYmd,
                                                                     QString fromYmd)
{
    const KindPeriod k = _kindPeriod(decoded, toYmd, true, fromYmd);
    // A basis other than "taxable", an empty one included, means invoice value; this choice sets
    // the summed column, the basis text and the note.
    const bool taxable = decoded.builtin.valueBasis == QLatin1String("taxable");
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        auto db = co_await m_context.books().database();
        // %3 names the `per` column for both the sum and the filter, so a voucher of 0.5 or less
        // in magnitude on the chosen basis enters neither the value nor the voucher count. Taxable
        // is negated because purchase lines are negative: -1000 becomes 1000; invoice is already a
        // magnitude. The text ends after the `ranked` table, so that either final SELECT can
        // follow.
        const QString ranked =
            kindCtes(false) +
            QStringLiteral(
                ", per AS (SELECT COALESCE(NULLIF(TRIM(v.party_ledger_name), ''), '(no vendor)') AS vendor, "
                "%1 AS "
                "invoice, -COALESCE(%2, 0) AS taxable FROM vouchers v WHERE v.company_guid = ?1 AND "
                "v.voucher_guid IN "
                "(SELECT voucher_guid FROM counted)), ranked AS (SELECT vendor AS \"Vendor\", ROUND(SUM(%3), "
                "2) AS "
                "\"Purchase Value\", COUNT(*) AS \"Vouchers\" FROM per WHERE ABS(%3) > 0.5 GROUP BY vendor) ")
                .arg(QLatin1String(kVoucherInvoice), QLatin1String(kVoucherTaxable),
                     taxable ? QStringLiteral("taxable") : QStringLiteral("invoice"));
        const Json args =
            Json::array({json::str(companyGuid), json::str(k.mainGroup), json::str(k.from), json::str(k.to)});
        const Json rows = co_await m_context.query(
            db, ranked + QStringLiteral("SELECT * FROM ranked ORDER BY \"Purchase Value\" DESC LIMIT 50"),
            args);
        const Json totals = co_await m_context.query(
            db,
            ranked + QStringLiteral(
                         "SELECT ROUND(SUM(\"Purchase Value\"), 2) AS total, COUNT(*) AS count FROM ranked"),
            args);
        // The aggregate gives one row even without vendors, with a null sum and a count of 0; the
        // empty check guards totals[0] should the result have no row at all.
        const double total = totals.empty() ? 0 : _cellNumber(totals[0].value("total", Json()));
        const qint64 count = totals.empty() ? 0 : _toInt(totals[0].value("count", Json()));
        r.rows = _trimToN(decoded, rows);
        // Added after the trim so that it is not cut; Vouchers is null because the totals query
        // does not sum that column.
        if (total != 0 && std::abs(total) > 0.004)
            r.rows.push_back(
                Json{{"Vendor", json::str(QStringLiteral("TOTAL (%1 vendors, books)").arg(count))},
                     {"Purchase Value", total},
                     {"Vouchers", nullptr}});
        r.related = _basisRelated(decoded, taxable);
        r.ui.format = QStringLiteral("bar");
        r.ui.title =
            decoded.builtin.title.isEmpty() ? QStringLiteral("Purchase by vendor") : decoded.builtin.title;
        r.ui.rowNoun = QStringLiteral("vendor");
        r.ui.family = QStringLiteral("expense");
        r.ui.basis = taxable ? QStringLiteral("Taxable value · excl. GST")
                             : QStringLiteral("Invoice value · incl. GST");
        r.ui.x = QStringLiteral("Vendor");
        r.ui.y = {QStringLiteral("Purchase Value")};
        r.ui.valueColumns = {QStringLiteral("Purchase Value")};
        r.ui.sort = QStringLiteral("Purchase Value DESC");
        r.assumptions = decoded.assumptions;
        r.assumptions << (taxable ? QStringLiteral(
                                        "Vendor-wise net Purchase-Accounts value (taxable, excl. GST), "
                                        "P&L-tied; top 50.")
                                  : QStringLiteral(
                                        "Vendor-wise invoice value (vendor-line gross, incl. GST); top 50 by "
                                        "value."));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        co_return failedResult(QStringLiteral("Purchase by vendor"), QStringLiteral("table"),
                               QStringLiteral("Could not compute vendor-wise purchase: ") + errorOf(failure));
    co_return r;
}

} // namespace zuvo
