/*
 * Holds the rules the bill-wise screens share for reading ledger and bill rows, deciding which are
 * open and writing balances with their side. A gathering goes through partiesToAsk, then
 * appendBills once per party, then finishGathering; open and openTotal later filter and sum its
 * result, and do the same for ledger rows. The functions keep no state between calls, and the
 * amounts stay signed until they are formatted, a negative one meaning the opposite side.
 */
#include "screens/analysis/bill_wise_rows.h"

#include "screens/analysis/bill_wise_detail_screen_state.h"
#include "utils/amount_formatter.h"
#include "utils/clock.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

// Past the doubles' noise, as the other thresholds of the analysis screens.
double magnitude(double v)
{
    // Rounded to nine decimals before comparing: 100.01 - 100.00 gives about 0.010000000000005 in
    // doubles, which would pass a "> 0.01" test, but rounds to 0.01 and does not.
    return std::round(std::abs(v) * 1e9) / 1e9;
}

} // namespace

QString BillWiseRows::title(bool receivables)
{
    return receivables ? QStringLiteral("Bill-Wise Receivables") : QStringLiteral("Bill-Wise Payables");
}

QString BillWiseRows::group(bool receivables)
{
    return receivables ? QStringLiteral("Sundry Debtors") : QStringLiteral("Sundry Creditors");
}

QString BillWiseRows::_balanceSuffix(bool receivables)
{
    return receivables ? QStringLiteral("Dr") : QStringLiteral("Cr");
}

QString BillWiseRows::ledgerType(bool receivables)
{
    // BillWiseDetailScreenState compares its ledger type with "Receivables" to choose the suffix,
    // so the two spellings must stay equal.
    return receivables ? QStringLiteral("Receivables") : QStringLiteral("Payables");
}

double BillWiseRows::_asDouble(const Json &value)
{
    // Handing over to the detail screen's reading keeps both screens in agreement on what a number
    // is.
    return BillWiseDetailScreenState::_asDouble(value);
}

qint64 BillWiseRows::_asInt(const Json &value)
{
    return BillWiseDetailScreenState::_asInt(value);
}

const Json &BillWiseRows::member(const Json &row, const char *key)
{
    static const Json none;
    if (!row.is_object())
        return none;
    const auto it = row.find(key);
    return it == row.end() ? none : *it;
}

QString BillWiseRows::text(const Json &row, const char *key)
{
    const Json &v = member(row, key);
    if (v.is_null())
        return {};
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : json::textForm(v);
}

std::vector<BillWiseRows::Party> BillWiseRows::partiesToAsk(const Json &ledgers)
{
    std::vector<Party> out;
    if (!ledgers.is_array())
        return out;
    for (const Json &row : ledgers) {
        Party p{text(row, "ledger_name"), text(row, "group_name"), _asDouble(member(row, "outstanding"))};
        // A blank name cannot be asked for, and a balance of 0.01 or less either way counts as
        // settled. The name is trimmed for the test only; the request carries it as it came.
        if (!p.name.trimmed().isEmpty() && magnitude(p.outstanding) > 0.01)
            out.push_back(std::move(p));
    }
    return out;
}

Json BillWiseRows::_fallbackBillRow(const Party &party)
{
    // The whole balance stands as billed with nothing paid, so billed less paid still equals the
    // outstanding. The sign is kept, so a party in advance still shows as one.
    return Json{{"ledger_name", party.name.toStdString()},
                {"group_name", party.group.toStdString()},
                {"reference_name", "Opening / Unallocated Balance"},
                {"bill_date", ""},
                {"total_bill_amount", party.outstanding},
                {"total_payment_amount", 0.0},
                {"outstanding", party.outstanding},
                {"bill_count", 0},
                {"payment_count", 0},
                {"total_outstanding", party.outstanding}};
}

void BillWiseRows::appendBills(Json &result, const Party &party, const Json &reply)
{
    // An empty reply and a failed request arrive here alike, and both leave the party one row, so
    // its balance does not vanish from the bill view.
    if (!reply.is_array() || reply.empty()) {
        result.push_back(_fallbackBillRow(party));
        return;
    }
    for (const Json &row : reply) {
        Json bill = row.is_object() ? row : Json::object();
        // The party's own name and group overwrite what the reply holds, so its bills are labelled
        // just as its ledger row is.
        bill["ledger_name"] = party.name.toStdString();
        bill["group_name"] = party.group.toStdString();
        result.push_back(std::move(bill));
    }
}

Json BillWiseRows::finishGathering(Json result, const Json &ledgers)
{
    if (!result.is_array())
        result = Json::array();
    // Reached when no party was asked. Unlike partiesToAsk this does not drop blank names, so
    // balances without a usable name still get a row.
    if (result.empty() && ledgers.is_array())
        for (const Json &row : ledgers) {
            Party p{text(row, "ledger_name"), text(row, "group_name"), _asDouble(member(row, "outstanding"))};
            if (magnitude(p.outstanding) > 0.01)
                result.push_back(_fallbackBillRow(p));
        }
    // Largest first whatever the side: 300, -500, 300 becomes -500, 300, 300. The stable sort
    // leaves equal amounts in the order they were gathered.
    std::stable_sort(result.begin(), result.end(), [](const Json &a, const Json &b) {
        return std::abs(_asDouble(member(a, "outstanding"))) > std::abs(_asDouble(member(b, "outstanding")));
    });
    return result;
}

namespace {

// The rows whose outstanding passes `keep`, in their order, and the sum of their outstanding.
template <typename Keep> Json rowsWhere(const Json &rows, Keep keep)
{
    Json out = Json::array();
    if (rows.is_array())
        for (const Json &row : rows)
            if (keep(BillWiseRows::_asDouble(BillWiseRows::member(row, "outstanding"))))
                out.push_back(row);
    return out;
}

double outstandingSum(const Json &rows)
{
    double total = 0;
    for (const Json &row : rows)
        total += BillWiseRows::_asDouble(BillWiseRows::member(row, "outstanding"));
    return total;
}

bool openEitherWay(double outstanding)
{
    // Both signs count as open: 0.01 is dropped, -0.02 is kept.
    return magnitude(outstanding) > 0.01;
}

} // namespace

Json BillWiseRows::open(const Json &rows)
{
    return rowsWhere(rows, openEitherWay);
}

double BillWiseRows::openTotal(const Json &rows)
{
    // Signed amounts are netted, so open rows of 500 and -200 give 300.
    return outstandingSum(open(rows));
}

QString BillWiseRows::_formatSided(double amount, bool wide, bool receivables)
{
    // Negative amounts must be split off here because _formatBal drops the sign. In receivables
    // -1500 goes on to the line below and ends in "Cr"; 1500 goes to _formatBal and ends in "Dr".
    if (amount >= -0.005)
        return _formatBal(amount, wide, receivables);
    const double m = std::abs(amount);
    return (wide ? AmountFormatter::formatIndian(m) : AmountFormatter::shortSpaced(m)) + QLatin1Char(' ') +
           _balanceSuffix(!receivables);
}

QString BillWiseRows::_formatBal(double amount, bool wide, bool receivables)
{
    const double m = std::abs(amount);
    const QString digits = wide ? AmountFormatter::formatIndian(m) : AmountFormatter::shortSpaced(m);
    // An amount that is practically zero belongs to neither side, so 0.004 gets no suffix.
    return magnitude(m) >= 0.005 ? digits + QLatin1Char(' ') + _balanceSuffix(receivables) : digits;
}

QString BillWiseRows::_formatExcelDate(const Json &value)
{
    const QString t = value.is_null()     ? QString()
                      : value.is_string() ? QString::fromStdString(value.get<std::string>())
                                          : json::textForm(value);
    // Only the length is tested: "20250331" becomes "31-03-2025", and other lengths give an empty
    // text, for which the caller chooses its own placeholder.
    if (t.size() != 8)
        return {};
    return t.mid(6, 2) + QLatin1Char('-') + t.mid(4, 2) + QLatin1Char('-') + t.left(4);
}

QDate BillWiseRows::_parseTallyDate(const QString &text)
{
    if (text.size() == 8) {
        const QDate d(text.left(4).toInt(), text.mid(4, 2).toInt(), text.right(2).toInt());
        // The calendar is checked as well as the length: "20250231" has eight characters but no
        // such day exists, so it falls through to today's date.
        if (d.isValid())
            return d;
    }
    return Clock::instance().now().date();
}

QString BillWiseRows::referenceOf(const Json &bill)
{
    const QString ref = text(bill, "reference_name").trimmed();
    return ref.isEmpty() ? QStringLiteral("Opening / Unallocated Balance") : ref;
}

} // namespace zuvo
