// Money received and paid: one line fact per ledger line of the Payment and Receipt vouchers of a
// window, each filtered and folded as it is read into the month-wise flow, a comparison, a count, the
// line detail, a ranking by one grouping, or receipts against payments by one grouping.
#include "reports/payments/payment_receipt_report.h"

#include "reports/report_helpers.h"
#include "utils/tally_dates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace zuvo {

using namespace reports;

namespace {

// An absent key and a null both read as an empty text, so callers test a cell with isEmpty() and
// need no null check. A value that is not a string goes through json::textForm, so a number can
// still serve as a label or be compared.
QString prCell(const Json &row, const char *key)
{
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return QString();
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : json::textForm(*it);
}

// The cell's text as prCell gives it, in UTF-8 and without a copy when it is a text: the per-line
// tests and keys. `spare` holds the text form of any other value.
std::string_view prText(const Json &row, const char *key, std::string &spare)
{
    // The view returned points either into the row's own string or into `spare`, so it holds until
    // the row or `spare` changes. A caller that reuses one `spare` for several cells must finish
    // with each view before asking for the next.
    const auto it = row.find(key);
    if (it == row.end() || it->is_null())
        return {};
    if (it->is_string())
        return it->get_ref<const std::string &>();
    spare = json::textFormUtf8(*it);
    return spare;
}

double prNumber(const Json &row, const char *key)
{
    // A key that is not in the row is passed on as a null Json, so absent and null cells take the
    // same path through _cellNumber.
    return _cellNumber(row.value(key, Json()));
}

// One statement with recursive tables: ?1 company, ?2 from, ?3 to, ?4 the type label (empty: both).
// It gives the columns that the views read, nothing more: the rows of a year are many, and every
// column costs in the sort, in the conversion and in memory. The vouchers are read once each, the
// few payment and receipt types tried against each of them.
const char *const kFactSql =
    "WITH RECURSIVE pr_types(guid, name, pr_type) AS (SELECT voucher_type_guid, name, reserved_name FROM "
    "voucher_types WHERE company_guid = ?1 AND COALESCE(is_deleted, 0) = 0 AND reserved_name IN ('Payment', "
    "'Receipt') UNION SELECT t.voucher_type_guid, t.name, p.pr_type FROM voucher_types t JOIN pr_types p ON "
    "t.parent_guid = p.guid WHERE t.company_guid = ?1 AND COALESCE(t.is_deleted, 0) = 0 AND "
    "t.voucher_type_guid <> p.guid), "
    "group_walk(start_guid, anc_name, anc_reserved, anc_parent, depth) AS (SELECT group_guid, name, "
    "reserved_name, parent_guid, 0 FROM groups WHERE company_guid = ?1 AND COALESCE(is_deleted, 0) = 0 "
    "UNION ALL SELECT w.start_guid, g.name, g.reserved_name, g.parent_guid, w.depth + 1 FROM group_walk w "
    "JOIN groups g ON g.company_guid = ?1 AND g.group_guid = w.anc_parent AND COALESCE(g.is_deleted, 0) = 0 "
    "WHERE w.depth < 25), "
    "group_dim AS MATERIALIZED (SELECT s.start_guid, s.anc_name AS direct_name, s.anc_reserved AS "
    "direct_reserved, (SELECT w.anc_name FROM group_walk w WHERE w.start_guid = s.start_guid AND "
    "TRIM(COALESCE(w.anc_reserved, '')) <> '' ORDER BY w.depth LIMIT 1) AS class_name, (SELECT "
    "w.anc_reserved FROM group_walk w WHERE w.start_guid = s.start_guid AND TRIM(COALESCE(w.anc_reserved, "
    "'')) <> '' ORDER BY w.depth LIMIT 1) AS class_reserved, (SELECT w.anc_name FROM group_walk w WHERE "
    "w.start_guid = s.start_guid ORDER BY w.depth DESC LIMIT 1) AS top_name FROM group_walk s WHERE "
    "s.depth = 0), "
    "ledger_dim AS MATERIALIZED (SELECT l.ledger_guid, gd.direct_name, gd.direct_reserved, gd.class_name, "
    "gd.class_reserved, gd.top_name FROM ledgers l LEFT JOIN group_dim gd ON gd.start_guid = l.parent_guid "
    "WHERE l.company_guid = ?1 AND COALESCE(l.is_deleted, 0) = 0), "
    "voucher_scope AS MATERIALIZED (SELECT v.voucher_guid, v.master_id, v.date, p.pr_type, v.voucher_type, "
    "v.voucher_number FROM vouchers v CROSS JOIN pr_types p ON (p.guid = v.voucher_type_guid OR "
    "(COALESCE(v.voucher_type_guid, '') = '' AND p.name = v.voucher_type)) WHERE v.company_guid = ?1 AND "
    "COALESCE(v.is_deleted, 0) = 0 AND COALESCE(v.is_cancelled, 0) = 0 AND COALESCE(v.is_optional, 0) = 0 "
    "AND COALESCE(v.posts_to_books, 1) = 1 AND v.date BETWEEN ?2 AND ?3 AND (?4 = '' OR p.pr_type = ?4)), "
    "bill_alloc AS MATERIALIZED (SELECT voucher_guid, CASE WHEN TRIM(COALESCE(ledger_guid, '')) <> '' THEN "
    "'GUID:' || ledger_guid ELSE 'NAME:' || COALESCE(ledger_name, '') END AS k, "
    "group_concat(bill_name, ' | ') AS names FROM voucher_bill_allocations WHERE company_guid = ?1 AND "
    "voucher_guid IN (SELECT voucher_guid FROM voucher_scope) GROUP BY voucher_guid, k), "
    "line_fact AS MATERIALIZED (SELECT s.voucher_guid, s.master_id, s.date, s.pr_type AS "
    "payment_receipt_type, s.voucher_type AS voucher_type_name, s.voucher_number, e.id AS voucher_line_id, "
    "e.ledger_name AS line_ledger_name, e.amount AS line_signed_amount, CASE WHEN e.amount < 0 THEN "
    "-e.amount ELSE 0 END AS line_debit_amount, CASE WHEN e.amount > 0 THEN e.amount ELSE 0 END AS "
    "line_credit_amount, ld.direct_name AS line_direct_group_name, COALESCE(ld.class_name, ld.direct_name) "
    "AS line_class_group_name, CASE WHEN ld.class_name IS NULL THEN ld.direct_reserved ELSE "
    "ld.class_reserved END AS line_class_group_reserved_name, COALESCE(ld.top_name, ld.class_name, "
    "ld.direct_name) AS line_top_group_name, CASE WHEN ld.class_reserved IN ('Bank Accounts', "
    "'Cash-in-Hand', 'Bank OD A/c') THEN 'cash_bank' ELSE 'counterparty' END AS line_role, CASE WHEN "
    "TRIM(COALESCE(e.ledger_guid, '')) <> '' THEN 'GUID:' || e.ledger_guid ELSE 'NAME:' || "
    "COALESCE(e.ledger_name, '') END AS bill_guid_join_key, 'NAME:' || COALESCE(e.ledger_name, '') AS "
    "bill_name_join_key, e.instrument_number FROM voucher_scope s JOIN voucher_ledger_entries e ON "
    "e.company_guid = ?1 AND e.voucher_guid = s.voucher_guid LEFT JOIN ledger_dim ld ON ld.ledger_guid = "
    "e.ledger_guid) "
    "SELECT f.date, f.payment_receipt_type, f.voucher_type_name, f.voucher_number, f.voucher_guid, "
    "f.line_ledger_name, f.line_role, f.line_debit_amount, f.line_credit_amount, f.line_direct_group_name, "
    "f.line_class_group_name, f.line_class_group_reserved_name, f.line_top_group_name, f.instrument_number, "
    "COALESCE(bg.names, bn.names) AS bill_names, CASE WHEN f.payment_receipt_type = 'Receipt' AND "
    "f.line_role = 'cash_bank' THEN f.line_debit_amount WHEN f.payment_receipt_type = 'Receipt' THEN "
    "f.line_credit_amount WHEN f.payment_receipt_type = 'Payment' AND f.line_role = 'cash_bank' THEN "
    "f.line_credit_amount WHEN f.payment_receipt_type = 'Payment' THEN f.line_debit_amount ELSE "
    "ABS(f.line_signed_amount) END AS line_value FROM line_fact f LEFT JOIN bill_alloc bg ON "
    "bg.voucher_guid = f.voucher_guid AND bg.k = f.bill_guid_join_key LEFT JOIN bill_alloc bn ON "
    "bg.voucher_guid IS NULL AND bn.voucher_guid = f.voucher_guid AND bn.k = f.bill_name_join_key ORDER BY "
    "f.date, f.master_id, f.voucher_line_id";

// How one requested type is named. `label` is also the value bound to ?4 and compared with the
// reserved type name in the SQL, so it must stay exactly "Payment" or "Receipt"; an empty label
// stands for both types and is tested as such throughout. `valueColumn` is a key of the result
// rows as well as a heading, so rows and ui settings must take it from the same PrType.
struct PrType
{
    QString label, valueColumn, plural;
};

PrType prTypeOf(const QString &type)
{
    if (type == QLatin1String("payment"))
        return {QStringLiteral("Payment"), QStringLiteral("Payment Value"), QStringLiteral("Payments")};
    if (type == QLatin1String("receipt"))
        return {QStringLiteral("Receipt"), QStringLiteral("Receipt Value"), QStringLiteral("Receipts")};
    // Any other text, "all" included, means both types: the empty label switches the SQL's type
    // filter off and leads to views with receipts and payments side by side.
    return {QString(), QStringLiteral("Value"), QStringLiteral("Payments & Receipts")};
}

Json firstRows(const Json &rows, qint64 n)
{
    // A negative n, or one not below the row count, gives all the rows. With 14 rows, n = 10 keeps
    // the first ten and n = 20 keeps all 14. Rows must already be sorted when the cut is meant to
    // be a top list.
    if (n >= 0 && size_t(n) < rows.size())
        return Json(rows.begin(), rows.begin() + n);
    return rows;
}

void sortByDescending(Json &rows, const std::function<double(const Json &)> &value)
{
    // The sort is stable, so rows with equal values stay in the order they came in. For grouped
    // rows that is the order in which the keys were first met, which makes the cut after it
    // repeatable.
    std::stable_sort(rows.begin(), rows.end(),
                     [&value](const Json &a, const Json &b) { return value(a) > value(b); });
}

qint64 viewTopN(const AskZuvoDecoded &decoded, qint64 fallback)
{
    // An unset, zero or negative topN falls back, so with a positive fallback the result is always
    // at least 1. The same fallback must be passed wherever one limit is worked out twice, as for
    // the detail view.
    return decoded.builtin.topN && *decoded.builtin.topN > 0 ? *decoded.builtin.topN : fallback;
}

} // namespace

// The folds' pieces, outside the anonymous namespace as the members of a named class.
namespace payment_receipt {

// Distinct voucher GUIDs, compared as UTF-8 without building a QString per line.
struct PrVoucherSet
{
    // The transparent comparator std::less<> lets find() take a string_view, so a std::string is
    // built just for a GUID not yet in the set.
    std::set<std::string, std::less<>> guids;

    void add(const Json &fact)
    {
        std::string spare;
        const std::string_view voucher = prText(fact, "voucher_guid", spare);
        // A fact without a voucher GUID is left out of the count. Several lines of one voucher add
        // one entry: three lines with the same GUID leave the size at 1.
        if (!voucher.empty() && guids.find(voucher) == guids.end())
            guids.emplace(voucher);
    }
    qint64 size() const { return qint64(guids.size()); }
};

// Receipts and payments of one key: the two sums and the two voucher sets.
struct FlowAcc
{
    // The grouping key as text: a month as yyyymm, or the group or ledger name. It is kept here
    // because the flows are stored in a vector, where the key would otherwise be lost.
    QString key;
    double receipts = 0, payments = 0;
    PrVoucherSet receiptVouchers, paymentVouchers;

    void add(const Json &fact)
    {
        std::string spare;
        // The two texts are the reserved names that the SQL puts in payment_receipt_type, so a
        // custom voucher type below Payment still arrives as "Payment". Any other text changes
        // nothing.
        const std::string_view type = prText(fact, "payment_receipt_type", spare);
        if (type == "Receipt") {
            // Rounding after each addition keeps binary fractions from building up over many
            // lines, so the sum stays at two decimals all along.
            receipts = _round2(receipts + prNumber(fact, "line_value"));
            receiptVouchers.add(fact);
        } else if (type == "Payment") {
            payments = _round2(payments + prNumber(fact, "line_value"));
            paymentVouchers.add(fact);
        }
    }
    Json row(const std::string &column, const Json &key) const
    {
        // Net Inflow is taken from the two rounded figures, so a row always adds up as shown:
        // receipts of 500.00 and payments of 120.50 give 379.50. More paid than received gives a
        // negative net.
        const double r = _round2(receipts), p = _round2(payments);
        Json out = Json::object();
        out[column] = key;
        out["Receipt Value"] = r;
        out["Payment Value"] = p;
        out["Net Inflow"] = _round2(r - p);
        out["Receipt Vouchers"] = receiptVouchers.size();
        out["Payment Vouchers"] = paymentVouchers.size();
        return out;
    }
};

} // namespace payment_receipt

using payment_receipt::FlowAcc;
using payment_receipt::PrVoucherSet;

// The chosen view's figures, folded from the window's facts one at a time in the order they are
// read: the facts of a year are many and wide, and no view needs them together.
class PaymentReceiptReport::PrFold
{
public:
    // What a fold gathers. The shape is chosen once, in _paymentReceiptFoldFor, and decides which
    // containers are filled; reading a result that belongs to another shape gives empty or zero
    // figures, not an error.
    enum class Shape
    {
        // Receipts and payments per month, with the months of the window present even when nothing
        // was posted in them.
        months,
        // Just the sum and the distinct vouchers, for the comparison and the count.
        totals,
        // The facts themselves, moved into `detail` up to the row limit.
        detail,
        // One value and one voucher count per key, for a request of a single type.
        groups,
        // Receipts and payments apart for each key, for a request of both types.
        flows
    };
    // detailRows: the detail's first lines kept (-1: all).
    PrFold(Shape shape, const AskZuvoPaymentReceiptSpec &spec, const QString &ledgerName, bool forceAllLines,
           qint64 detailRows, const QString &from, const QString &to);
    ~PrFold();

    // Takes the fact over: the detail shape moves it into `detail`, so the caller must not read it
    // afterwards.
    void add(Json &&fact);
    qint64 voucherCount() const;                        // totals; groups under a party group
    Json groupedRows(const QString &valueColumn) const; // groups, in the order first met
    Json flowRows() const;                              // months, or flows in the order first met

    // Not rounded while it grows, so whoever shows it must round it. It goes on growing after the
    // detail limit is reached.
    double sum = 0;              // every kept line's value
    Json detail = Json::array(); // detail: the first lines kept

private:
    bool keeps(const Json &fact) const;

    Shape m_shape;
    // A copy of the effective spec, with groupBy already filled in; the group key and the column
    // name both come from it, so they cannot drift apart.
    AskZuvoPaymentReceiptSpec m_spec;
    qint64 m_detailRows;
    // True when lines of both roles are kept; m_roleText is then not looked at.
    bool m_anyRole = false;
    // Both are UTF-8 so that they compare directly with the views from prText. An empty
    // m_groupText means no filter by party group.
    std::string m_roleText, m_groupText;
    // Trimmed and in lower case, as keeps() compares it; empty means lines of all ledgers.
    QString m_ledger;
    // Distinct vouchers over all kept lines. It is filled for totals, and for groups when a party
    // group is set; in other cases voucherCount() gives 0.
    PrVoucherSet m_vouchers;
    // The keys of m_groups in the order first met. The map sorts by key, so without this list ties
    // in value would come out by name instead of by first appearance.
    std::vector<QString> m_order;
    std::map<QString, std::pair<double, PrVoucherSet>> m_groups;
    std::vector<FlowAcc> m_flows;
    // Key to position in m_flows. A position stays right when the vector grows and moves its
    // elements, which a pointer or reference would not.
    std::map<QString, size_t> m_flowIndex;
    std::map<QString, FlowAcc> m_months; // ordered by key, as the rows come out
};

// Settles the grouping before anything is read; the fold and the view both rely on the result. An
// empty groupBy becomes class_group for a summary without a ledger, and counterparty for any other
// view or when a ledger is named. A given groupBy is kept, with one exception: top_group in a
// summary without a ledger becomes class_group.
AskZuvoPaymentReceiptSpec
PaymentReceiptReport::_paymentReceiptEffectiveSpec(const AskZuvoPaymentReceiptSpec &spec,
                                                   const QString &ledgerName)
{
    const bool summaryWithoutLedger = spec.view == QLatin1String("summary") && ledgerName.trimmed().isEmpty();
    if (!spec.groupBy.trimmed().isEmpty()) {
        if (summaryWithoutLedger && spec.groupBy == QLatin1String("top_group"))
            return spec.copyWith(QStringLiteral("class_group"));
        return spec;
    }
    return spec.copyWith(summaryWithoutLedger ? QStringLiteral("class_group")
                                              : QStringLiteral("counterparty"));
}

// Picks which side of a voucher is counted. A receipt of 1,000 has a bank line and a party line,
// each with a line_value of 1,000, so adding both would give 2,000. An explicit lineRole wins;
// otherwise grouping by cash_bank takes the bank side and every other grouping takes the party
// side.
QString PaymentReceiptReport::_paymentReceiptRole(const AskZuvoPaymentReceiptSpec &spec)
{
    if (!spec.lineRole.isEmpty())
        return spec.lineRole;
    return spec.groupBy == QLatin1String("cash_bank") ? QStringLiteral("cash_bank")
                                                      : QStringLiteral("counterparty");
}

PaymentReceiptReport::PrFold::PrFold(Shape shape, const AskZuvoPaymentReceiptSpec &spec,
                                     const QString &ledgerName, bool forceAllLines, qint64 detailRows,
                                     const QString &from, const QString &to)
    : m_shape(shape), m_spec(spec), m_detailRows(detailRows)
{
    // forceAllLines overrides the role in the spec; the detail view uses it to list both sides of
    // a voucher.
    const QString role = forceAllLines ? QStringLiteral("all") : _paymentReceiptRole(spec);
    m_anyRole = role == QLatin1String("all");
    m_roleText = json::str(role);
    m_groupText = json::str(spec.counterpartyGroup);
    m_ledger = ledgerName.trimmed().toLower();
    // Seeding the months first gives a quiet month a row of zeros instead of a gap. If the
    // window's dates cannot be read, nothing is seeded and just the months met in the facts
    // appear.
    if (shape == Shape::months)
        for (const QString &key : _monthKeysBetween(from, to))
            m_months.try_emplace(key, FlowAcc{key});
}

PaymentReceiptReport::PrFold::~PrFold() = default;

// The tests run from cheap to dear: the role and group tests compare views without a copy, and the
// ledger test, which builds and lowers a QString, comes after them. All must pass.
bool PaymentReceiptReport::PrFold::keeps(const Json &fact) const
{
    std::string spare;
    if (!m_anyRole && prText(fact, "line_role", spare) != m_roleText)
        return false;
    // The fact carries the reserved name of the nearest group, going up from the ledger's own,
    // that has one. A ledger in a custom group "North" below Sundry Debtors therefore passes a
    // filter on Sundry Debtors.
    if (!m_groupText.empty() && prText(fact, "line_class_group_reserved_name", spare) != m_groupText)
        return false;
    if (!m_ledger.isEmpty() && prCell(fact, "line_ledger_name").toLower() != m_ledger)
        return false;
    // The SQL gives a line a value just on its expected side: in a receipt, the credit of a party
    // line or the debit of a bank line. A party line on the debit side of a receipt has the value
    // 0 and is dropped here, so it adds neither to the sums nor to the voucher counts.
    return prNumber(fact, "line_value") != 0;
}

void PaymentReceiptReport::PrFold::add(Json &&fact)
{
    if (!keeps(fact))
        return;
    // Comes before the switch, so it covers lines that the chosen shape does not store, such as
    // those past the detail limit.
    sum += prNumber(fact, "line_value");
    switch (m_shape) {
    case Shape::months: {
        const QString date = prCell(fact, "date");
        // A date shorter than yyyymm has no month to go to; the line then stays out of the months.
        if (date.size() >= 6) {
            const QString key = date.left(6);
            // Finds the seeded month or makes a new one, so a fact whose month was not seeded
            // still gets its row, and the map keeps it in order.
            m_months.try_emplace(key, FlowAcc{key}).first->second.add(fact);
        }
        break;
    }
    case Shape::totals:
        m_vouchers.add(fact);
        break;
    case Shape::detail:
        // The facts arrive by date, master id and line, so a limit of 200 keeps the earliest 200
        // lines, not the largest. A negative limit keeps all of them.
        if (m_detailRows < 0 || qint64(detail.size()) < m_detailRows)
            detail.push_back(std::move(fact));
        break;
    case Shape::groups: {
        const QString key = _paymentReceiptGroupValue(fact, m_spec);
        // try_emplace leaves an existing entry untouched, and `fresh` tells whether the key is
        // new; each key therefore enters m_order once.
        auto [it, fresh] = m_groups.try_emplace(key);
        if (fresh)
            m_order.push_back(key);
        it->second.first = _round2(it->second.first + prNumber(fact, "line_value"));
        it->second.second.add(fact);
        // The groups' own counts cannot simply be added up: a payment split between two parties
        // counts once in each of their rows, yet it is one voucher in the total.
        if (!m_groupText.empty())
            m_vouchers.add(fact); // the parties' total row
        break;
    }
    case Shape::flows: {
        const QString key = _paymentReceiptGroupValue(fact, m_spec);
        // The size before the push is the position the new entry will get, so the push must follow
        // at once whenever the key is fresh.
        auto [it, fresh] = m_flowIndex.try_emplace(key, m_flows.size());
        if (fresh)
            m_flows.push_back(FlowAcc{key});
        m_flows[it->second].add(fact);
        break;
    }
    }
}

qint64 PaymentReceiptReport::PrFold::voucherCount() const
{
    return m_vouchers.size();
}

// Rows come out unsorted and uncut; the view does both. The value column's name is passed in
// because it depends on the type, and the same name must be used later to sort.
Json PaymentReceiptReport::PrFold::groupedRows(const QString &valueColumn) const
{
    const std::string column = json::str(_paymentReceiptGroupColumn(m_spec)), value = json::str(valueColumn);
    Json out = Json::array();
    for (const QString &key : m_order) {
        const auto &g = m_groups.at(key);
        Json row = Json::object();
        row[column] = json::str(key);
        row[value] = _round2(g.first);
        row["Vouchers"] = g.second.size();
        out.push_back(std::move(row));
    }
    return out;
}

Json PaymentReceiptReport::PrFold::flowRows() const
{
    Json out = Json::array();
    // The map is ordered by its yyyymm text, which is also the order in time. The label is made
    // just here, on the way out: sorted by label, April would come before January.
    if (m_shape == Shape::months) {
        for (const auto &[key, acc] : m_months)
            out.push_back(acc.row("Month", json::str(_monthLabel(key))));
        return out;
    }
    const std::string column = json::str(_paymentReceiptGroupColumn(m_spec));
    for (const FlowAcc &g : m_flows)
        out.push_back(g.row(column, json::str(g.key)));
    return out;
}

// The key under which a fact is grouped, which is also the text shown. A blank name becomes
// "(blank group)" or "(blank ledger)", so such lines share one visible row and their money stays
// in the figures.
QString PaymentReceiptReport::_paymentReceiptGroupValue(const Json &fact,
                                                        const AskZuvoPaymentReceiptSpec &spec)
{
    const auto orBlank = [](const QString &v, const char *blank) {
        return v.trimmed().isEmpty() ? QLatin1String(blank) : v.trimmed();
    };
    if (spec.groupBy == QLatin1String("direct_group"))
        return orBlank(prCell(fact, "line_direct_group_name"), "(blank group)");
    if (spec.groupBy == QLatin1String("class_group"))
        return orBlank(prCell(fact, "line_class_group_name"), "(blank group)");
    if (spec.groupBy == QLatin1String("top_group"))
        return orBlank(prCell(fact, "line_top_group_name"), "(blank group)");
    // A date of 20240415 gives 202404.
    if (spec.groupBy == QLatin1String("month"))
        return prCell(fact, "date").trimmed().left(6);
    if (spec.groupBy == QLatin1String("voucher"))
        return prCell(fact, "date").trimmed() + QStringLiteral(" · ") +
               prCell(fact, "voucher_type_name").trimmed() + QStringLiteral(" · ") +
               prCell(fact, "voucher_number").trimmed();
    // Serves both counterparty and cash_bank, as well as any unknown grouping. The key is the
    // line's ledger in each case; it is the role filter in keeps() that makes it a party or a bank
    // ledger.
    return orBlank(prCell(fact, "line_ledger_name"), "(blank ledger)");
}

// The name is used as a key in the rows, for the total row and as ui.x, so all of them must get it
// from here. An unknown grouping is called "Ledger", which matches the ledger name that
// _paymentReceiptGroupValue falls back to.
QString PaymentReceiptReport::_paymentReceiptGroupColumn(const AskZuvoPaymentReceiptSpec &spec)
{
    static const std::map<QString, QString> kColumns = {
        {QStringLiteral("counterparty"), QStringLiteral("Party")},
        {QStringLiteral("cash_bank"), QStringLiteral("Bank / cash ledger")},
        {QStringLiteral("direct_group"), QStringLiteral("Direct group")},
        {QStringLiteral("class_group"), QStringLiteral("Group")},
        {QStringLiteral("top_group"), QStringLiteral("Top-level group")},
        {QStringLiteral("month"), QStringLiteral("Month")},
        {QStringLiteral("voucher"), QStringLiteral("Voucher")},
    };
    const auto it = kColumns.find(spec.groupBy);
    return it == kColumns.end() ? QStringLiteral("Ledger") : it->second;
}

QString PaymentReceiptReport::_paymentReceiptGroupLabel(const AskZuvoPaymentReceiptSpec &spec)
{
    return _paymentReceiptGroupColumn(spec).toLower();
}

QString PaymentReceiptReport::_paymentReceiptBasis(const QString &typeLabel,
                                                   const AskZuvoPaymentReceiptSpec &spec,
                                                   const QString &ledgerName)
{
    const QString role =
        spec.view == QLatin1String("detail") ? QStringLiteral("all") : _paymentReceiptRole(spec);
    QString text = (typeLabel.isEmpty() ? QStringLiteral("Payment and Receipt") : typeLabel) +
                   QStringLiteral(" vouchers; ");
    if (role == QLatin1String("cash_bank"))
        text += QStringLiteral("Grouped by the bank, cash, or OD account used in the voucher.");
    else if (role == QLatin1String("all"))
        text +=
            QStringLiteral("Detail shows every voucher ledger line, including party and bank/cash/OD lines.");
    else
        text += QStringLiteral(
            "Ranked by the paying/receiving party ledger; bank, cash, and OD account lines are not shown as "
            "payers.");
    if (!spec.counterpartyGroup.isEmpty()) {
        // The label makes the noun: "Payment" gives "payments". With both types the label is empty
        // and a bare "s" would be left, so "entries" stands in.
        const QString noun =
            typeLabel.isEmpty() ? QStringLiteral("entries") : typeLabel.toLower() + QLatin1Char('s');
        text += QStringLiteral(" Only parties under ") + spec.counterpartyGroup +
                QStringLiteral(" (group tree, custom sub-groups included) are counted; other ") + noun +
                QStringLiteral(" (loans, taxes, investments, expenses paid direct) are excluded.");
    }
    if (!ledgerName.isEmpty())
        text += QStringLiteral(" Filtered to \"") + ledgerName + QStringLiteral("\".");
    return text;
}

// These texts must match the keys written by FlowAcc::row, since the ui settings refer to the
// columns by name.
QStringList PaymentReceiptReport::_paymentReceiptKpiMeasures()
{
    return {QStringLiteral("Receipt Value"), QStringLiteral("Payment Value"), QStringLiteral("Net Inflow")};
}

// The two bars of the chart. Net Inflow is their difference and goes with the key figures instead.
QStringList PaymentReceiptReport::_paymentReceiptChartMeasures()
{
    return {QStringLiteral("Receipt Value"), QStringLiteral("Payment Value")};
}

// Month keys from the first to the last month, both included; the days play no part. 20241115 to
// 20250203 gives 202411, 202412, 202501 and 202502. Text too short, not numeric or with a month
// outside 1 to 12 gives an empty list, as does a window that ends before it begins.
QStringList PaymentReceiptReport::_monthKeysBetween(const QString &from, const QString &to)
{
    if (from.size() < 6 || to.size() < 6)
        return {};
    bool ok1 = false, ok2 = false, ok3 = false, ok4 = false;
    int y = from.left(4).toInt(&ok1), m = from.mid(4, 2).toInt(&ok2);
    const int y2 = to.left(4).toInt(&ok3), m2 = to.mid(4, 2).toInt(&ok4);
    if (!ok1 || !ok2 || !ok3 || !ok4 || m < 1 || m > 12 || m2 < 1 || m2 > 12)
        return {};
    QStringList keys;
    // At most 240 keys, which is 20 years, so a window with a far-off year cannot make the list
    // grow without bound.
    while ((y < y2 || (y == y2 && m <= m2)) && keys.size() < 240) {
        keys << QStringLiteral("%1%2").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
        // After December the month goes back to 1 and the year moves on; both must change together
        // or the loop's test would go wrong.
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    return keys;
}

// Turns 202404 into the short name of month 4, a space and "2024". A key that is too short or has
// no valid month comes back unchanged, so it can still be seen in the row.
QString PaymentReceiptReport::_monthLabel(const QString &key)
{
    if (key.size() <= 5)
        return key;
    bool ok = false;
    const int m = key.mid(4, 2).toInt(&ok);
    if (!ok || m < 1 || m > 12)
        return key;
    return tally_dates::monthAbbreviation(m) + QLatin1Char(' ') + key.left(4);
}

// Reads one window into one fold. The parameters are taken by value because the coroutine is
// suspended while the rows are read, and references to a caller's temporaries might not last that
// long.
QCoro::Task<> PaymentReceiptReport::_paymentReceiptFold(std::shared_ptr<LocalDatabase> db,
                                                        QString companyGuid, QString typeLabel, QString from,
                                                        QString to, std::shared_ptr<PrFold> fold)
{
    // The order is that of ?1 to ?4 in kFactSql. All four are texts, so a swap would not raise an
    // error but give wrong or no rows.
    const Json args =
        Json::array({json::str(companyGuid), json::str(from), json::str(to), json::str(typeLabel)});
    const QString sql = QString::fromLatin1(kFactSql);
    // The capture by reference is sound because `fold` is a parameter held in the coroutine's
    // frame, which lives until the awaited read is over.
    const std::function<void(Json &&)> add = [&fold](Json &&fact) { fold->add(std::move(fact)); };
    co_await m_context.forEachRow(db, sql, args, add);
}

std::shared_ptr<PaymentReceiptReport::PrFold>
PaymentReceiptReport::_paymentReceiptFoldFor(const AskZuvoDecoded &decoded,
                                             const AskZuvoPaymentReceiptSpec &spec, const QString &ledger,
                                             const QString &from, const QString &to)
{
    using Shape = PrFold::Shape;
    const bool detail = spec.view == QLatin1String("detail");
    const bool typed = !prTypeOf(spec.type).label.isEmpty();
    // The order of the tests matters. Months come first, so a month-wise request for both types
    // stays month-wise even when the view says compare or count. _paymentReceiptView tests in the
    // same order; if one changes without the other, the view reads containers that the fold never
    // filled.
    const Shape shape = !typed && spec.groupBy == QLatin1String("month") ? Shape::months
                        : spec.view == QLatin1String("compare") || spec.view == QLatin1String("count")
                            ? Shape::totals
                        : detail ? Shape::detail
                        : typed  ? Shape::groups
                                 : Shape::flows;
    // A detail request that names a line role keeps that role's lines; without one it lists both
    // sides of each voucher.
    const bool allLines = shape == Shape::detail && spec.lineRole.isEmpty();
    // The 200 is the detail's default limit and is repeated in the view, which states it in words;
    // the two must stay equal. The other shapes ignore it.
    return std::make_shared<PrFold>(shape, spec, ledger, allLines, viewTopN(decoded, 200), from, to);
}

// Builds the result from finished folds and reads nothing from the database. `prior` is looked at
// in the comparison alone; for the other views it is an empty fold.
AskZuvoResult PaymentReceiptReport::_paymentReceiptView(const AskZuvoDecoded &decoded,
                                                        const AskZuvoPaymentReceiptSpec &spec,
                                                        const QString &ledger, const QString &from,
                                                        const QString &to, const PrFold &facts,
                                                        const PrFold &prior)
{
    const PrType type = prTypeOf(spec.type);
    const QString periodText = _prettyDate(from) + QStringLiteral(" to ") + _prettyDate(to);
    // Worked out in the same way as in _paymentReceiptLineFact, which reads the prior window. Here
    // the dates serve as the label, so both places must use the same rule or the label would name
    // a window other than the one read.
    const QString from2 = _validYmd(decoded.builtin.compareFromDate).value_or(_shiftYmdYear(from, -1));
    const QString to2 = _validYmd(decoded.builtin.compareToDate).value_or(_shiftYmdYear(to, -1));
    // A title that comes with the request wins over the one made up in each branch.
    const std::optional<QString> title = spec0(decoded);
    AskZuvoResult r;
    r.assumptions = decoded.assumptions;
    r.assumptions << _paymentReceiptBasis(type.label, spec, ledger);
    const std::string valueCol = json::str(type.valueColumn);
    if (type.label.isEmpty() && spec.groupBy == QLatin1String("month")) {
        r.rows = facts.flowRows();
        r.ui.format = QStringLiteral("grouped_bar");
        r.ui.title = title.value_or(QStringLiteral("Month-wise Receipts & Payments · ") + periodText);
        r.ui.x = QStringLiteral("Month");
        r.ui.y = _paymentReceiptChartMeasures();
        r.ui.valueColumns = _paymentReceiptKpiMeasures();
        r.ui.sort = QStringLiteral("Month ASC");
        r.ui.kpiColumns = _paymentReceiptKpiMeasures();
        r.assumptions << QStringLiteral(
            "Month-wise comparison is shown chronologically as Receipt vs Payment bars.");
    } else if (spec.view == QLatin1String("compare")) {
        const double s1 = facts.sum, s2 = prior.sum;
        const qint64 c1 = facts.voucherCount(), c2 = prior.voucherCount();
        const QString l1 = _safeLabel(decoded.builtin.compareLabel1, periodText);
        QString l2 = _safeLabel(decoded.builtin.compareLabel2,
                                _prettyDate(from2) + QStringLiteral(" to ") + _prettyDate(to2));
        // The labels are keys of the same JSON object. Were they equal, the second amount would
        // overwrite the first and one column would be lost.
        if (l2 == l1)
            l2 += QStringLiteral(" (2)");
        const std::string k1 = json::str(l1), k2 = json::str(l2);
        Json amounts = Json::object();
        amounts["Metric"] = valueCol;
        amounts[k1] = _round2(s1);
        amounts[k2] = _round2(s2);
        // Taken from the unrounded sums and rounded once. With 1,200 now and 1,000 before, Delta
        // is 200 and Change % is 20.
        amounts["Delta"] = _round2(s1 - s2);
        // With nothing in the prior window there is no percentage to give, so the cell is null
        // instead of a division by zero. The counts below follow the same rule.
        amounts["Change %"] = s2 == 0 ? Json() : Json(_round2((s1 - s2) / s2 * 100.0));
        Json counts = Json::object();
        counts["Metric"] = "Vouchers";
        counts[k1] = c1;
        counts[k2] = c2;
        counts["Delta"] = c1 - c2;
        counts["Change %"] = c2 == 0 ? Json() : Json(_round2(double(c1 - c2) / std::abs(double(c2)) * 100.0));
        r.rows = Json::array({amounts, counts});
        r.ui.format = QStringLiteral("compare");
        r.ui.title = title.value_or(type.plural + QStringLiteral(" comparison"));
        r.ui.valueColumns = {l1, l2, QStringLiteral("Delta")};
        r.assumptions << QStringLiteral("Compared current window (") + l1 +
                             QStringLiteral(") against prior window (") + l2 + QStringLiteral(").");
    } else {
        const bool detail = spec.view == QLatin1String("detail");
        if (spec.view == QLatin1String("count")) {
            // Counts distinct vouchers with at least one kept line, not the lines themselves.
            r.rows = Json::array({Json{{"Entries", facts.voucherCount()}}});
            r.ui.format = QStringLiteral("kpi");
            r.ui.title = title.value_or(QStringLiteral("Payment/Receipt ") + type.plural.toLower() +
                                        QStringLiteral(" entries · ") + periodText);
        } else if (detail) {
            // Used for the wording below; the rows were already cut to this number while they were
            // read.
            const qint64 n = viewTopN(decoded, 200);
            for (const Json &fact : facts.detail) {
                Json row = Json::object();
                row["Date"] = json::str(prCell(fact, "date"));
                row["Type"] = json::str(prCell(fact, "payment_receipt_type"));
                row["Voucher No"] = json::str(prCell(fact, "voucher_number"));
                row["voucher_guid"] = json::str(prCell(fact, "voucher_guid"));
                row["Ledger"] = json::str(prCell(fact, "line_ledger_name"));
                row["Role"] = json::str(prCell(fact, "line_role"));
                row[valueCol] = _round2(prNumber(fact, "line_value"));
                row["Dr"] = _round2(prNumber(fact, "line_debit_amount"));
                row["Cr"] = _round2(prNumber(fact, "line_credit_amount"));
                // The group shown is the classifying one; a ledger for which that name is blank
                // shows its direct group.
                const QString cls = prCell(fact, "line_class_group_name");
                row["Group"] = json::str(cls.isEmpty() ? prCell(fact, "line_direct_group_name") : cls);
                row["Bills"] = json::str(prCell(fact, "bill_names"));
                row["Bank Ref"] = json::str(prCell(fact, "instrument_number"));
                r.rows.push_back(std::move(row));
            }
            r.ui.title = title.value_or(type.plural + QStringLiteral(" detail · ") + periodText);
            r.ui.valueColumns = {type.valueColumn, QStringLiteral("Dr"), QStringLiteral("Cr")};
            // The value column's name changes with the type, so it is passed along for whoever
            // reads the rows through meta.
            r.meta =
                Json{{"pr_view", "detail"}, {"pr_type", json::str(type.label)}, {"pr_value_col", valueCol}};
            r.assumptions << QStringLiteral("Detail is capped at ") + QString::number(n) +
                                 QStringLiteral(" voucher lines.");
        } else if (!type.label.isEmpty()) {
            Json rows = facts.groupedRows(type.valueColumn);
            sortByDescending(rows, [&valueCol](const Json &row) { return _cellNumber(row[valueCol]); });
            // Taken before the cut, so the total row names the number of all groups and not of
            // those shown.
            const qint64 groupCount = qint64(rows.size());
            // Ten rows for a ranking and 50 for the other views, unless the request sets its own
            // number.
            r.rows = firstRows(rows, viewTopN(decoded, spec.view == QLatin1String("rank") ? 10 : 50));
            const QString column = _paymentReceiptGroupColumn(spec);
            // Added after the sort and the cut, so it stays last and takes no place from a group.
            // It covers the groups that were cut off too: with 14 parties and ten shown, the sum
            // and the count are those of all 14. The condition must match the one in PrFold::add,
            // which collects the vouchers for this row just when a party group is set.
            if (!spec.counterpartyGroup.isEmpty() && !r.rows.empty()) {
                Json total = Json::object();
                total[json::str(column)] = json::str(
                    QStringLiteral("TOTAL · ") + QString::number(groupCount) + QStringLiteral(" parties"));
                total[valueCol] = _round2(facts.sum);
                total["Vouchers"] = facts.voucherCount();
                r.rows.push_back(std::move(total));
            }
            r.ui.format =
                spec.view == QLatin1String("rank") ? QStringLiteral("bar") : QStringLiteral("table");
            r.ui.title = title.value_or(type.plural + QStringLiteral(" by ") +
                                        _paymentReceiptGroupLabel(spec) + QStringLiteral(" · ") + periodText);
            r.ui.x = column;
            r.ui.y = {type.valueColumn};
            r.ui.valueColumns = {type.valueColumn};
            r.assumptions << QStringLiteral(
                "Rows are grouped and ranked locally from payment_receipt_line_fact.");
        } else {
            Json rows = facts.flowRows();
            // Ranked by money moved, not by the net: a party with 500 in and 500 out has a net of
            // 0 but ranks with 1,000.
            sortByDescending(rows, [](const Json &row) {
                return _cellNumber(row["Receipt Value"]) + _cellNumber(row["Payment Value"]);
            });
            r.rows = firstRows(rows, viewTopN(decoded, 12));
            r.ui.format = QStringLiteral("grouped_bar");
            r.ui.title = title.value_or(QStringLiteral("Receipts & Payments by ") +
                                        _paymentReceiptGroupLabel(spec) + QStringLiteral(" · ") + periodText);
            r.ui.x = _paymentReceiptGroupColumn(spec);
            r.ui.y = _paymentReceiptChartMeasures();
            r.ui.valueColumns = _paymentReceiptKpiMeasures();
            r.ui.kpiColumns = _paymentReceiptKpiMeasures();
            r.assumptions << QStringLiteral(
                "Receipts and payments are shown as separate in/out columns; net inflow is receipts less "
                "payments.");
        }
    }
    return r;
}

// The entry point: settles type, window, ledger and grouping, reads the facts into a fold and has
// the view built from it. Note the order of the last two parameters, `toYmd` before `fromYmd`;
// both are QString, so a swap would compile.
QCoro::Task<AskZuvoResult> PaymentReceiptReport::_paymentReceiptLineFact(AskZuvoDecoded decoded,
                                                                         QString companyGuid, QString toYmd,
                                                                         QString fromYmd)
{
    AskZuvoPaymentReceiptSpec request;
    // Used when the request carries no details of its own: both types in a summary, which without
    // a ledger becomes receipts against payments by class group.
    request.type = QStringLiteral("all");
    request.view = QStringLiteral("summary");
    if (decoded.builtin.paymentReceipt)
        request = *decoded.builtin.paymentReceipt;
    const QString typeLabel = prTypeOf(request.type).label;
    // Valid dates in the request win over the window passed in, each on its own, so a request may
    // set just one end.
    const QString from = _validYmd(decoded.builtin.fromDate).value_or(fromYmd);
    const QString to = _validYmd(decoded.builtin.toDate).value_or(toYmd);
    const QString ledger = _resolvedLedgerNameForBuiltin(decoded);
    // Must come before the tests below and before the folds are made, since all of them go by the
    // settled groupBy.
    const AskZuvoPaymentReceiptSpec spec = _paymentReceiptEffectiveSpec(request, ledger);
    const bool monthly = typeLabel.isEmpty() && spec.groupBy == QLatin1String("month");
    // A month-wise view has no prior window, so a request that asks for both is not read twice.
    const bool compare = !monthly && spec.view == QLatin1String("compare");
    const QString from2 = _validYmd(decoded.builtin.compareFromDate).value_or(_shiftYmdYear(from, -1));
    const QString to2 = _validYmd(decoded.builtin.compareToDate).value_or(_shiftYmdYear(to, -1));
    // Holds an error from opening the database, from reading or from building the view, so that it
    // becomes a failed result below instead of leaving the coroutine.
    std::exception_ptr failure;
    AskZuvoResult r;
    try {
        auto db = co_await m_context.books().database();
        const std::shared_ptr<PrFold> facts = _paymentReceiptFoldFor(decoded, spec, ledger, from, to);
        co_await _paymentReceiptFold(db, companyGuid, typeLabel, from, to, facts);
        // Made in every case because the view takes a reference to it, but filled just for a
        // comparison. It gets the same spec and ledger as the first fold, so the two windows are
        // filtered alike.
        const std::shared_ptr<PrFold> prior = _paymentReceiptFoldFor(decoded, spec, ledger, from2, to2);
        if (compare)
            co_await _paymentReceiptFold(db, companyGuid, typeLabel, from2, to2, prior);
        r = _paymentReceiptView(decoded, spec, ledger, from, to, *facts, *prior);
    } catch (...) {
        failure = std::current_exception();
    }
    // The failed result bears the request's own title or, without one, the plural of the type,
    // such as "Payments".
    if (failure)
        co_return failedResult(spec0(decoded).value_or(prTypeOf(request.type).plural),
                               QStringLiteral("table"),
                               QStringLiteral("Payment/Receipt fact failed: ") + errorOf(failure));
    co_return r;
}

} // namespace zuvo
