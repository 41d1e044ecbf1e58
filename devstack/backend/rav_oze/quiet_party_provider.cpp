// "inactive_parties": customers (Sundry Debtors, their sales) or suppliers (Sundry Creditors, their
// purchases) who stopped billing, by each party's own last bill up to the to-date. The default list
// is silent more than 90 days; the bands pick 31 to 90 days, 180 days or more, more than a year, or
// the side's ledgers with no bill at all. Most valuable first, by what each billed in the 12 months
// up to its last bill. Names are bound values and matched in memory.
#include "models/ask/ask_zuvo_keys.h"
#include "rav_oze/question_decode.h"
#include "rav_oze/question_providers.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace backend {

namespace {

using zuvo::AskZuvoDecoded;
using zuvo::AskZuvoResult;
namespace keys = zuvo::ask_keys;

// One flag picks the group, voucher type, column and noun together, so the two sides cannot mix.
// The value column's name serves as row key, chart column and sort key alike, which is why it has
// a single source.
struct QuietSide
{
    bool suppliers;
    const char *partyRoot() const { return suppliers ? "Sundry Creditors" : "Sundry Debtors"; }
    const char *voucherRoot() const { return suppliers ? "Purchase" : "Sales"; }
    const char *valueColumn() const { return suppliers ? "Purchase Value" : "Sales Value"; }
    QString noun() const { return suppliers ? QStringLiteral("supplier") : QStringLiteral("customer"); }
};

// One party's bills on one day: count and value.
struct BillDay
{
    QDate date;
    qint64 bills = 0;
    double value = 0;
};

// `days` holds one entry per row of the bills query, in no particular order, and stays empty for a
// party that never billed. One date can occur twice when ledger spellings share a key.
struct QuietParty
{
    std::string name;
    double balance = 0;
    std::vector<BillDay> days;
};

// The side's bills up to $2, per party and day: $1 the voucher-type root, $3 the party group.
std::string billDaysSql()
{
    // `bills` first nets each voucher per party, so party lines of 600 and -100 count as one bill
    // of 500, and a net of 0.004 or less is no bill. abs() makes both sides' values positive. The
    // outer query then adds up per day. If no voucher type matches $1, `kind_vt` is empty and the
    // voucher's own type text is compared with $1, ignoring case.
    return "WITH RECURSIVE kind_vt AS (SELECT voucher_type_guid, name FROM voucher_types WHERE "
           "COALESCE(is_deleted, 0) = 0 AND (reserved_name = $1 OR name = $1) UNION SELECT "
           "c.voucher_type_guid, "
           "c.name FROM voucher_types c JOIN kind_vt k ON c.parent_guid = k.voucher_type_guid AND "
           "c.voucher_type_guid <> k.voucher_type_guid WHERE COALESCE(c.is_deleted, 0) = 0), " +
           groupLedgerCtes("party_tree", "party_led", "$3") +
           ", bills AS (SELECT e.ledger_name AS party, v.date, abs(SUM(e.amount)) AS value FROM vouchers v "
           "JOIN voucher_ledger_entries e ON e.voucher_guid = v.voucher_guid AND COALESCE(e.is_party_ledger, "
           "0) = 1 WHERE " +
           liveVoucherTest() +
           " AND v.date <= $2 AND (v.voucher_type_guid IN (SELECT voucher_type_guid FROM kind_vt) OR "
           "v.voucher_type IN (SELECT name FROM kind_vt) OR (NOT EXISTS (SELECT 1 FROM kind_vt) AND "
           "upper(v.voucher_type) = upper($1))) AND e.ledger_name IN (SELECT name FROM party_led) "
           "GROUP BY e.ledger_name, v.voucher_guid, v.date HAVING abs(SUM(e.amount)) > 0.004) "
           "SELECT party, date, COUNT(*) AS bills, SUM(value)::float8 AS value FROM bills GROUP BY party, "
           "date";
}

// The side's ledgers with their closing balances: $1 the party group.
std::string partyLedgersSql()
{
    // The order by name matters to `readParties`, which keeps the first of several ledgers sharing
    // a key, and it settles ties in the final list.
    return "WITH RECURSIVE " + groupLedgerCtes("party_tree", "party_led", "$1") +
           " SELECT l.name, COALESCE(l.closing_balance, 0)::float8 AS balance FROM ledgers l WHERE "
           "COALESCE(l.is_deleted, 0) = 0 AND l.name IN (SELECT name FROM party_led) ORDER BY l.name";
}

std::optional<QDate> ymdDate(const std::string &ymd)
{
    // Rejects eight digits that form no real day, such as "20240230", which `validYmd` lets
    // through.
    const QDate d = QDate::fromString(QString::fromStdString(ymd), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

double cell(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<double>() : 0.0;
}

// Ledgers are read first so that parties without bills are present too; the "never" band consists
// of them. Bills are then attached through `byKey`, which stores positions because the vector may
// reallocate while it grows.
std::vector<QuietParty> readParties(BookRows &db, const QuietSide &side, const std::string &to)
{
    std::vector<QuietParty> parties;
    std::map<std::string, size_t> byKey;
    for (const Json &row : db.rows(partyLedgersSql(), {side.partyRoot()})) {
        const std::string name = row.value("name", std::string());
        // `parties.size()` is the position the new party is about to take. A later ledger with the
        // same key is skipped along with its balance, and its bills join the first one.
        if (byKey.emplace(nameKey(name), parties.size()).second)
            parties.push_back({name, cell(row, "balance"), {}});
    }
    for (const Json &row : db.rows(billDaysSql(), {side.voucherRoot(), to, side.partyRoot()})) {
        const auto at = byKey.find(nameKey(row.value("party", std::string())));
        const std::optional<QDate> date = ymdDate(row.value("date", std::string()));
        // Bills of a party not in the list, or with an unreadable date, are left out.
        if (at == byKey.end() || !date)
            continue;
        parties[at->second].days.push_back({*date, qint64(cell(row, "bills")), cell(row, "value")});
    }
    return parties;
}

// Whether a party silent `days` days (none: it never billed) belongs to the band.
bool inBand(const QString &band, std::optional<qint64> days)
{
    // Parties without a bill are settled before `*days` is read below. They belong to "never" and
    // to no other band.
    if (band == QLatin1String("never"))
        return !days;
    if (!days)
        return false;
    if (band == QLatin1String("just_stopped"))
        return *days >= 31 && *days <= 90;
    if (band == QLatin1String("silent_6m"))
        return *days >= 180;
    if (band == QLatin1String("silent_1y"))
        return *days > 365;
    // An empty or unknown band ends here. Exactly 90 days still counts as "just_stopped" and not
    // as this default, while 200 days fits both this and "silent_6m".
    return *days > 90;
}

QString defaultTitle(const QuietSide &side, const QString &band, bool withBalance)
{
    const QString who = side.suppliers ? QStringLiteral("Suppliers") : QStringLiteral("Customers");
    // A named band decides the title even when the balance filter is on; the balance wording is
    // used for the default band alone.
    if (band == QLatin1String("just_stopped"))
        return who + QStringLiteral(" who just stopped");
    if (band == QLatin1String("silent_6m"))
        return who + QStringLiteral(" silent 6+ months");
    if (band == QLatin1String("silent_1y"))
        return who + QStringLiteral(" silent over a year");
    if (band == QLatin1String("never"))
        return side.suppliers ? QStringLiteral("No purchase anywhere in this book")
                              : QStringLiteral("No sale anywhere in this book");
    if (withBalance)
        return side.suppliers ? QStringLiteral("Gone quiet and still owed")
                              : QStringLiteral("Gone quiet and still owing");
    return who + QStringLiteral(" who have gone quiet");
}

// These words restate the limits tested in `inBand`, so both must change together. The caller
// appends the date.
QString bandRule(const QString &band)
{
    if (band == QLatin1String("just_stopped"))
        return QStringLiteral("last bill 31 to 90 days before");
    if (band == QLatin1String("silent_6m"))
        return QStringLiteral("last bill 180 days or more before");
    if (band == QLatin1String("silent_1y"))
        return QStringLiteral("last bill more than 365 days before");
    if (band == QLatin1String("never"))
        return QStringLiteral("no bill at all up to");
    return QStringLiteral("last bill more than 90 days before");
}

// Keeps the sort keys beside the finished JSON row, so sorting need not read cells back. -1 days
// marks a party that never billed.
struct QuietRow
{
    Json row;
    double value = 0;
    qint64 days = -1;
};

AskZuvoResult inactiveParties(BookRows &db, const AskZuvoDecoded &d, const std::string &to)
{
    // Any text other than "suppliers", including none, selects customers.
    const QuietSide side{keys::bindText(d.binds, keys::kInactiveSide) == QLatin1String("suppliers")};
    const QString band = keys::bindText(d.binds, keys::kQuietBand);
    const bool withBalance = keys::bindFlag(d.binds, keys::kInactiveWithBalance);
    // The question's own to-date goes before the argument. The same text bounds the bills in SQL
    // and gives the day from which silence is counted.
    const std::string asOnText = validYmd(d.builtin.toDate).value_or(to);
    const std::optional<QDate> asOn = ymdDate(asOnText);
    if (!asOn)
        throw badRequest("The to-date is not a calendar date");

    std::vector<QuietRow> rows;
    for (const QuietParty &p : readParties(db, side, asOnText)) {
        std::optional<QDate> last;
        // The query gives the days no order, so the latest is found by scanning them all.
        for (const BillDay &b : p.days)
            if (!last || b.date > *last)
                last = b.date;
        const std::optional<qint64> days = last ? std::optional<qint64>(last->daysTo(*asOn)) : std::nullopt;
        // A balance within 0.005 of zero, on either side, counts as settled when the balance
        // filter is on.
        if (!inBand(band, days) || (withBalance && std::fabs(p.balance) <= 0.005))
            continue;
        qint64 bills = 0;
        double value = 0;
        if (last) {
            // The window ends at the party's last bill, not at the to-date, so long silence does
            // not shrink the value. For a last bill on 31 Mar 2025 the start is 31 Mar 2024, which
            // the strict comparison excludes: 1 Apr 2024 to 31 Mar 2025 count.
            const QDate windowStart = last->addDays(-365);
            for (const BillDay &b : p.days)
                if (b.date > windowStart) {
                    bills += b.bills;
                    value += b.value;
                }
        }
        // Rounded before it becomes the sort key, so values that look equal in the reply also tie
        // in the order.
        value = std::round(value * 100.0) / 100.0;
        Json row = Json::object();
        row["Party"] = p.name;
        row["Last Bill"] = last ? last->toString(QStringLiteral("yyyyMMdd")).toStdString() : std::string();
        row["Days Silent"] = days ? Json(*days) : Json(nullptr);
        row["Bills"] = bills;
        row[side.valueColumn()] = value;
        row["Balance Now"] = std::round(p.balance * 100.0) / 100.0;
        rows.push_back({std::move(row), value, days.value_or(-1)});
    }
    // Equal values put the longer silence first. Remaining ties keep the ledger order from SQL,
    // which is how the whole "never" band is ordered, since its values are all 0.
    std::stable_sort(rows.begin(), rows.end(), [](const QuietRow &a, const QuietRow &b) {
        if (a.value != b.value)
            return a.value > b.value;
        return a.days > b.days;
    });
    Json out = Json::array();
    for (QuietRow &r : rows)
        out.push_back(std::move(r.row));

    AskZuvoResult r;
    // Cut after sorting, so the top N are the most valuable. `out` itself stays whole for the
    // emptiness test below.
    r.rows = trimToN(d, out);
    r.ui.format = QStringLiteral("bar");
    r.ui.title =
        d.builtin.title.trimmed().isEmpty() ? defaultTitle(side, band, withBalance) : d.builtin.title;
    r.ui.x = QStringLiteral("Party");
    r.ui.rowNoun = side.noun();
    r.ui.y = r.ui.valueColumns = {QString::fromLatin1(side.valueColumn())};
    r.ui.sort = QString::fromLatin1(side.valueColumn()) + QStringLiteral(" DESC");
    const QString pretty = asOn->toString(QStringLiteral("d MMM yyyy"));
    QStringList notes = {QStringLiteral("A %1 is listed by its own %2 bills: %3 %4.")
                             .arg(side.noun(),
                                  side.suppliers ? QStringLiteral("purchase") : QStringLiteral("sales"),
                                  bandRule(band), pretty),
                         QStringLiteral("%1 is what the %2 billed in the 12 months up to its last bill.")
                             .arg(QString::fromLatin1(side.valueColumn()), side.noun()),
                         QStringLiteral("Balance Now is the ledger's closing balance in the synced books.")};
    if (withBalance)
        notes << QStringLiteral("Only parties whose balance is not zero are listed.");
    if (out.empty())
        notes << QStringLiteral("No %1 matched as on %2.").arg(side.noun(), pretty);
    r.assumptions = withAssumptions(d, notes);
    return r;
}

} // namespace

void addQuietPartyProviders(std::map<std::string, Provider> &t)
{
    // The company and from-date arguments go unused: silence is measured back from the to-date
    // alone.
    t["inactive_parties"] = [](BookRows &db, const AskZuvoDecoded &d, const std::string &,
                               const std::string &to,
                               const std::string &) { return inactiveParties(db, d, to); };
}

} // namespace backend
