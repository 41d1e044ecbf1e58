// What the money was for: each counter leg of the window is followed through the bills its voucher
// settled to the ledgers those bills were booked to (pro rata), or named by its bucket head; the
// summary, ledger and voucher views show the allocations.
#include "reports/cash_flow/cash_flow_natures.h"

#include "reports/cash_flow/cash_flow_cells.h"
#include "reports/cash_flow/cash_flow_core.h"
#include "reports/cash_flow/cash_flow_report.h"
#include "reports/cash_flow/cash_flow_sql.h"
#include "reports/report_helpers.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace zuvo {

using namespace reports;
using namespace cash_flow;
using cash_flow_cells::bindText;
using cash_flow_cells::number;
using cash_flow_cells::s;
using cash_flow_cells::text;
using cash_flow_cells::window;

namespace {

// These labels are compared as whole strings with the nature of each allocation, and
// _cfPageAllocations writes the same words. Changing a label in one place alone would drop its
// amounts out of the summary's residual figures.
const QStringList kUntied = {QStringLiteral("Advance paid \u00B7 no bill yet"),
                             QStringLiteral("Advance received \u00B7 no bill yet"),
                             QStringLiteral("On account \u00B7 not yet tied"),
                             QStringLiteral("Against opening bills"), QStringLiteral("Unmatched refs")};

// Which reserved names a row of the nature table takes.
enum class ReservedIs
{
    // The values describe sets of reserved names, not single groups: expense covers both direct
    // and indirect expenses. otherNonEmpty accepts any name at all that isn't empty, so it relies
    // on the more exact rows standing before it in the table.
    dutiesTaxes,
    purchase,
    sales,
    expense,
    otherNonEmpty,
    empty
};
enum class NameTest
{
    // A second test on the ledger's own name. gstIn and gstOut look for the same words and differ
    // in the direction of the money they accept.
    none,
    gstIn,
    gstOut,
    salary,
    interestOrBank
};
enum class HeadIs
{
    // Where a matching row takes its head from: the table's text, the ledger's own name with a
    // general wording when that is empty, or the bucket the ledger falls into.
    fixed,
    ledgerElseOtherExpenses,
    bucket,
    ledgerElseOtherMoney
};

struct NatureRow
{
    // A null gloss becomes an empty string when it is decoded. head is null in the rows whose
    // headIs does not read it, so turning such a row into a fixed one also needs a text for it.
    ReservedIs reserved;
    NameTest test;
    const char *gloss;
    const char *head;
    HeadIs headIs;
};

// The nature of a bill's source line; the first row that fits decides.
const NatureRow kNatureRows[] = {
    {ReservedIs::dutiesTaxes, NameTest::gstIn, "reconciles with GST Books (C20)",
     "GST output collected on sales bills", HeadIs::fixed},
    {ReservedIs::dutiesTaxes, NameTest::gstOut, "reconciles with GST Books (C20)",
     "GST input on purchase bills", HeadIs::fixed},
    {ReservedIs::dutiesTaxes, NameTest::none, "Duties & Taxes", "GST / TDS paid to government",
     HeadIs::fixed},
    {ReservedIs::purchase, NameTest::none, "via supplier bills", "Purchases \u00B7 materials", HeadIs::fixed},
    {ReservedIs::sales, NameTest::none, "via customer bills", "Against sales bills \u00B7 goods",
     HeadIs::fixed},
    {ReservedIs::expense, NameTest::salary, "via bills", "Salaries & wages", HeadIs::fixed},
    {ReservedIs::expense, NameTest::interestOrBank, "via bills", "Interest & bank charges", HeadIs::fixed},
    {ReservedIs::expense, NameTest::none, "via bills \u2192 expenses", nullptr,
     HeadIs::ledgerElseOtherExpenses},
    {ReservedIs::otherNonEmpty, NameTest::none, nullptr, nullptr, HeadIs::bucket},
    {ReservedIs::empty, NameTest::salary, "via bills", "Salaries & wages", HeadIs::fixed},
    {ReservedIs::empty, NameTest::interestOrBank, "via bills", "Interest & bank charges", HeadIs::fixed},
    {ReservedIs::empty, NameTest::none, "via bills", nullptr, HeadIs::ledgerElseOtherMoney},
};

// Compares with the exact English names of the reserved groups, case included. A group spelt
// differently counts as otherNonEmpty and is then named by its bucket.
bool reservedFits(ReservedIs kind, const QString &r)
{
    switch (kind) {
    case ReservedIs::dutiesTaxes:
        return r == QLatin1String("Duties & Taxes");
    case ReservedIs::purchase:
        return r == QLatin1String("Purchase Accounts");
    case ReservedIs::sales:
        return r == QLatin1String("Sales Accounts");
    case ReservedIs::expense:
        return r == QLatin1String("Direct Expenses") || r == QLatin1String("Indirect Expenses");
    case ReservedIs::otherNonEmpty:
        return !r.isEmpty();
    case ReservedIs::empty:
        return r.isEmpty();
    }
    // Reached when kind holds none of the listed values. The switch has no default, which lets a
    // compiler warn when an enumerator is added but not handled.
    return false;
}

// Expects the ledger name already in upper case, since the literals here are upper case and the
// comparisons don't fold it.
bool nameFits(NameTest test, const QString &upper, bool moneyIn)
{
    switch (test) {
    case NameTest::none:
        return true;
    case NameTest::gstIn:
        return moneyIn && cash_flow::_cfAnyWord(upper, cash_flow_cells::gstWords());
    case NameTest::gstOut:
        return !moneyIn && cash_flow::_cfAnyWord(upper, cash_flow_cells::gstWords());
    case NameTest::salary:
        return cash_flow::_cfAnyWord(upper, cash_flow_cells::salaryWords());
    case NameTest::interestOrBank:
        // Interest is looked up as a word, while the bank phrases are matched as parts of the
        // name. The shortened "BANK COMM" therefore takes in "BANK COMMISSION" as well.
        return cash_flow::_cfHasWord(upper, QStringLiteral("INTEREST")) ||
               upper.contains(QLatin1String("BANK CHARGE")) || upper.contains(QLatin1String("BANK COMM"));
    }
    return false;
}

// Groups rows by a computed key, keeping their order inside each group. The result holds pointers
// into rows, so that array must outlive the map and must not grow or shrink meanwhile.
QHash<QString, std::vector<const Json *>> groupRows(const Json &rows,
                                                    const std::function<QString(const Json &)> &key)
{
    QHash<QString, std::vector<const Json *>> out;
    for (const Json &row : rows)
        out[key(row)].push_back(&row);
    return out;
}

// Every character QString::trimmed takes off a bill's name, for SQLite's TRIM to take off the same.
const QString &trimmedSpaces()
{
    // Built once, on first use, and shared afterwards. The loop starts at 1, so a NUL character is
    // not part of the list handed to SQLite.
    static const QString spaces = [] {
        QString out;
        for (char32_t c = 1; c <= 0xFFFF; ++c)
            if (QChar::isSpace(c))
                out += QChar(char16_t(c));
        return out;
    }();
    return spaces;
}

} // namespace

// Turns a source ledger into a gloss and a head, in that order. The first fitting row wins, which
// is why the GST rows precede the plain duties row and the salary and interest tests precede the
// plain expense row. A ledger under "Purchase Accounts" gives "via supplier bills" and "Purchases
// · materials", while one under "Direct Expenses" that matches no word test is shown by its own
// name.
std::pair<QString, QString> cash_flow::_cfNatureHead(const QString &reserved, const QString &ledgerName,
                                                     bool moneyIn)
{
    const QString upper = ledgerName.toUpper();
    for (const NatureRow &row : kNatureRows) {
        if (!reservedFits(row.reserved, reserved) || !nameFits(row.test, upper, moneyIn))
            continue;
        switch (row.headIs) {
        case HeadIs::fixed:
            return {QString::fromUtf8(row.gloss), QString::fromUtf8(row.head)};
        case HeadIs::ledgerElseOtherExpenses:
            return {QString::fromUtf8(row.gloss),
                    ledgerName.isEmpty() ? QStringLiteral("Other expenses") : ledgerName};
        case HeadIs::bucket: {
            // For a reserved group without a row of its own, both the gloss and the head come from
            // the bucket rules, so the drill uses the same heading as the buckets do.
            const _CfBucket b = _cfBucket(reserved, upper, moneyIn);
            return {b.gloss, b.head};
        }
        case HeadIs::ledgerElseOtherMoney:
            if (!ledgerName.isEmpty())
                return {QString::fromUtf8(row.gloss), ledgerName};
            return {QString::fromUtf8(row.gloss),
                    moneyIn ? QStringLiteral("Other receipts") : QStringLiteral("Other payments")};
        }
    }
    // A reserved name is either empty or not, and for both cases the table ends in a row without a
    // name test. The loop therefore returns before this point as long as those two rows stay.
    return {};
}

// Tells customers and suppliers from other ledgers. _cfPageAllocations uses it for legs without
// bill rows: a party's money is then on account, while another ledger's money is named by its
// bucket.
bool cash_flow::_cfIsParty(const QString &reserved)
{
    return reserved == QLatin1String("Sundry Debtors") || reserved == QLatin1String("Sundry Creditors");
}

// Accepts dates with or without hyphens, so 2024-04-05 and 20240405 come out alike. A text that
// doesn't parse as a date is returned unchanged, so the cell still shows what was stored.
QString cash_flow::_cfPretty(const QString &date)
{
    QString bare = date;
    bare.remove(QLatin1Char('-'));
    if (const std::optional<QDate> d = _parseYmd(bare))
        return _prettyDate(d->toString(QStringLiteral("yyyyMMdd")));
    return date;
}

// Streams the window's bill allocations and holds back just those whose voucher and party are in
// legKeys, so rows that no leg would look up use no memory. The keys are a voucher GUID, a bar and
// the upper-cased party, and callers must build them in that form.
QCoro::Task<Json> CashFlowReport::_cfWindowPartyVba(QString companyGuid, QString from, QString to,
                                                    QSet<QString> legKeys)
{
    const QString sql =
        QStringLiteral(
            "SELECT vba.voucher_guid AS voucher_guid, %1 AS party, vba.bill_name AS bill_name, "
            "vba.bill_type AS bill_type, vba.amount AS amount FROM voucher_bill_allocations vba JOIN "
            "vouchers v ON v.voucher_guid = vba.voucher_guid AND v.company_guid = vba.company_guid WHERE "
            "vba.company_guid = ? AND v.date BETWEEN ? AND ? AND ")
            .arg(cash_flow_sql::clean("vba.ledger_name")) +
        liveVoucherSql() + QStringLiteral(" ORDER BY vba.id");
    const Json args = Json::array({s(companyGuid), s(from), s(to)});
    Json kept = Json::array();
    // The callback refers to locals of this coroutine. That holds because the read is awaited to
    // its end before the function returns.
    const std::function<void(Json &&)> keep = [&legKeys, &kept](Json &&row) {
        if (legKeys.contains(text(row, "voucher_guid") + QLatin1Char('|') + text(row, "party").toUpper()))
            kept.push_back(std::move(row));
    };
    auto db = co_await m_context.books().database();
    co_await m_context.forEachRow(db, sql, args, keep);
    co_return kept;
}

// Finds how the given bills were first booked: the non-party lines of the vouchers that opened
// them as "New Ref". Keys come in as the upper-cased party, a bar and the trimmed bill name. The
// SQL narrows the read by bill name, and the callback then checks the full key.
QCoro::Task<CfRows> CashFlowReport::_cfNewRefSourceLegs(QString companyGuid, QSet<QString> bills)
{
    // Every bill's source lines would hold the whole company's sales and purchases: only the bills
    // asked for are kept, each one's lines all from one read, in the order read. Nothing is cached:
    // the nature views ask page by page, and what pages asked before is not held.
    std::shared_ptr<Json> rows = std::make_shared<Json>(Json::array());
    // Without bills the answer is an empty array, and the database isn't touched. Callers can
    // dereference the pointer in this case too.
    if (bills.isEmpty()) {
        CfRows none = rows;
        co_return none;
    }
    const QString sql =
        QStringLiteral(
            "SELECT %1 AS party, vba.bill_name AS bill, vle.ledger_guid AS leg_guid, %2 AS leg_name, "
            "vle.amount AS amount FROM voucher_bill_allocations vba JOIN voucher_ledger_entries vle ON "
            "vle.voucher_guid = vba.voucher_guid AND vle.company_guid = vba.company_guid AND "
            "COALESCE(vle.is_party_ledger, 0) = 0 JOIN vouchers v ON v.voucher_guid = vba.voucher_guid "
            "AND v.company_guid = vba.company_guid WHERE vba.company_guid = ? AND vba.bill_type = 'New "
            "Ref' AND TRIM(vba.bill_name, ?) IN (SELECT value FROM json_each(?)) AND ")
            .arg(cash_flow_sql::clean("vba.ledger_name"), cash_flow_sql::clean("vle.ledger_name")) +
        liveVoucherSql() + QStringLiteral(" ORDER BY vba.id, vle.id");
    // The read takes only lines of the bills' names, so a page of a few bills does not turn every
    // source line of the company into a row. A key is "PARTY|bill" and a party's name may hold a
    // '|' too: every tail after one is asked for, a few names more, never one less.
    Json names = Json::array();
    QSet<QString> asked;
    // Walks over each bar in the key and asks for the text after it. For "A|B|12" that gives
    // "B|12" and "12", one of which is the real bill name whichever bar was the separator. The
    // asked set keeps a name from being sent twice.
    for (const QString &bill : bills)
        for (qsizetype bar = bill.indexOf(QLatin1Char('|')); bar >= 0;
             bar = bill.indexOf(QLatin1Char('|'), bar + 1))
            if (const QString name = bill.mid(bar + 1); !asked.contains(name)) {
                asked.insert(name);
                names.push_back(s(name));
            }
    // The names travel as one JSON text that json_each unfolds, so the statement has the same
    // three placeholders however many bills are asked for. The blanks for TRIM come before the
    // names, as they do in the SQL.
    const Json args = Json::array({s(companyGuid), s(trimmedSpaces()), names.dump()});
    // Two parties may use the same bill number, and the SQL matches the number alone. The full key
    // is compared here, so another party's lines don't enter the split.
    const std::function<void(Json &&)> keep = [&bills, &rows](Json &&row) {
        if (bills.contains(text(row, "party").toUpper() + QLatin1Char('|') + text(row, "bill").trimmed()))
            rows->push_back(std::move(row));
    };
    auto db = co_await m_context.books().database();
    co_await m_context.forEachRow(db, sql, args, keep);
    CfRows out = rows;
    co_return out;
}

// Collects the bills recorded on the ledgers themselves, as opposed to those opened by a voucher.
// The query has no date range, so one set per company serves all pages of a walk.
// _cfPageAllocations uses it to tell an opening bill from a reference that matched nothing.
QCoro::Task<QSet<QString>> CashFlowReport::_cfOpeningBillKeys(QString companyGuid)
{
    if (const auto it = openingBillsByCompany.find(companyGuid); it != openingBillsByCompany.end()) {
        QSet<QString> cached = it->second; // a copy: co_return would move the cache's own value out
        co_return cached;
    }
    const QString sql =
        QStringLiteral(
            "SELECT %1 AS party, lba.bill_name AS bill FROM ledger_bill_allocations lba JOIN ledgers l "
            "ON l.ledger_guid = lba.ledger_guid AND l.company_guid = lba.company_guid WHERE "
            "lba.company_guid = ? ORDER BY lba.id")
            .arg(cash_flow_sql::clean("l.name"));
    const Json args = Json::array({s(companyGuid)});
    const Json rows = co_await _cfQuery(sql, args);
    QSet<QString> keys;
    for (const Json &row : rows)
        keys.insert(text(row, "party").toUpper() + QLatin1Char('|') + text(row, "bill"));
    openingBillsByCompany[companyGuid] = keys;
    co_return keys;
}

// Lists the company's ledgers that aren't deleted, each with the nearest reserved group found from
// its parent. The result doesn't depend on the window, so it is read once per company and then
// shared through a pointer to const rows.
QCoro::Task<CfRows> CashFlowReport::_cfLedgerReservedMap(QString companyGuid)
{
    if (const auto it = reservedByCompany.find(companyGuid); it != reservedByCompany.end()) {
        CfRows cached = it->second; // a local: co_return would move the cache's own pointer out
        co_return cached;
    }
    // The left join keeps ledgers for which gres has no entry. Their reserved name becomes an
    // empty string, which is what leads to the ReservedIs::empty rows of the nature table.
    const QString sql =
        QStringLiteral("WITH RECURSIVE ") + cash_flow_sql::gres() +
        QStringLiteral(" SELECT l.ledger_guid AS lg, %1 AS nm, COALESCE(gr.nearest, '') AS reserved "
                       "FROM ledgers l LEFT JOIN gres gr ON gr.gg = l.parent_guid WHERE "
                       "l.company_guid = ? AND COALESCE(l.is_deleted, 0) = 0 ORDER BY l.id")
            .arg(cash_flow_sql::clean("l.name"));
    const std::string c = s(companyGuid);
    // The company GUID is bound four times, though just one placeholder is visible here. The
    // others come with the spliced SQL, so a change to the placeholders in gres() has to be
    // matched in this array.
    const Json args = Json::array({c, c, c, c});
    Json read = co_await _cfQuery(sql, args);
    CfRows rows = std::make_shared<const Json>(std::move(read));
    reservedByCompany[companyGuid] = rows;
    co_return rows;
}

namespace {

// The reserved name of a ledger, by GUID and by upper-cased cleaned name.
struct ReservedLookup
{
    QHash<QString, QString> byGuid, byName;

    // Copies the strings out of the rows, so the lookup doesn't depend on them afterwards. Empty
    // names and GUIDs are left out, because they would make unrelated ledgers share one entry. On
    // a repeated key the later row replaces the earlier.
    explicit ReservedLookup(const Json &rows)
    {
        for (const Json &row : rows) {
            const QString nm = text(row, "nm").toUpper(), lg = text(row, "lg"), r = text(row, "reserved");
            if (!nm.isEmpty())
                byName.insert(nm, r);
            if (!lg.isEmpty())
                byGuid.insert(lg, r);
        }
    }
};

// P split over a bill's source lines by their sizes; the first largest line takes the rounding.
void splitOverSources(const std::function<void(const _CfAlloc &)> &out, const _CfAlloc &base, double p,
                      const std::vector<const Json *> &sources, const ReservedLookup &reserved, bool moneyIn)
{
    // The combined size of the source lines, signs ignored, against which each line's part is
    // measured.
    double w = 0;
    for (const Json *line : sources)
        w += std::fabs(number(*line, "amount"));
    // When the lines add up to nothing, dividing by one gives zero shares all round. The
    // correction below then hands the whole of p to the first line, so the money isn't lost.
    if (w < 0.005)
        w = 1;
    std::vector<double> shares;
    double t = 0;
    size_t largest = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        const double a = std::fabs(number(*sources[i], "amount"));
        // Each share is rounded on its own, and t records what the rounded shares come to.
        // Splitting 100 over three equal lines gives 33.33 each and a t of 99.99.
        shares.push_back(_round2(p * a / w));
        t += shares.back();
        // The strict comparison keeps the first of several equally large lines, which makes the
        // choice depend on row order alone.
        if (a > std::fabs(number(*sources[largest], "amount")))
            largest = i;
    }
    // Adds the rounding difference to the largest line, where it distorts least. In the split of
    // 100 over three equal lines the first becomes 33.34, and the shares again sum to p. The
    // caller relies on this, because it counts the whole of p as tied.
    if (!shares.empty())
        shares[largest] = _round2(shares[largest] + (p - t));
    for (size_t i = 0; i < sources.size(); ++i) {
        const Json &line = *sources[i];
        const QString guid = text(line, "leg_guid"), name = text(line, "leg_name");
        QString r;
        // A GUID that the map doesn't hold falls back to the name, so a source line whose ledger
        // isn't listed under that GUID can still find a reserved group. If both fail, r stays
        // empty.
        if (!guid.isEmpty() && reserved.byGuid.contains(guid))
            r = reserved.byGuid.value(guid);
        else
            r = reserved.byName.value(name.toUpper());
        const auto [gloss, head] = cash_flow::_cfNatureHead(r, name, moneyIn);
        // Shares that round to nothing make no allocation, which keeps zero rows out of the folds.
        if (std::fabs(shares[i]) < 0.005)
            continue;
        // Starts from base so that the direction and the voucher GUID carry over. What is
        // overwritten describes the source line, and legName is therefore the ledger the bill was
        // booked to, not the party that was paid.
        _CfAlloc a = base;
        a.nature = head;
        a.gloss = gloss;
        a.legName = name;
        a.legGuid = guid;
        a.amount = shares[i];
        out(a);
    }
}

} // namespace

// Allocates the whole window in one piece and returns the list. The folded window is also handed
// back through processed, which must point at an existing object. _cfWalkAllocations does the same
// work in pages without holding everything.
QCoro::Task<std::vector<_CfAlloc>> CashFlowReport::_cfAllocations(QString companyGuid, QString from,
                                                                  QString scope, QString to,
                                                                  std::shared_ptr<_CfProcessed> processed)
{
    *processed = co_await _cfFoldLegs(companyGuid, from, scope, to);
    // A copy of the legs under shared ownership, as _cfPageAllocations expects. The caller's
    // processed keeps its own list intact.
    auto legs = std::make_shared<const std::vector<_CfCounterLeg>>(processed->counterLegs);
    std::vector<_CfAlloc> out;
    const std::function<void(const _CfAlloc &)> keep = [&out](const _CfAlloc &a) { out.push_back(a); };
    co_await _cfPageAllocations(companyGuid, from, to, legs, keep);
    co_return out;
}

// Cuts the window into pages, and for each page first walks all its legs and then allocates them.
// onLeg therefore sees a page's legs before onAlloc sees any of its allocations, and
// _CfNatureVouchersFold depends on that order.
QCoro::Task<> CashFlowReport::_cfWalkAllocations(QString companyGuid, QString from, QString scope, QString to,
                                                 _CfLegSink onLeg,
                                                 std::function<void(const _CfAlloc &)> onAlloc)
{
    // Pages of whole days: a voucher's legs and its bill allocations share its date, so each page
    // holds all that its legs are allocated by.
    std::vector<std::pair<QString, QString>> pages;
    // With whole reads asked for, the window is a single page and the counting query is skipped.
    if (wholeReads) {
        pages.emplace_back(from, to);
    } else {
        const QString sql = QStringLiteral("SELECT v.date AS date, COUNT(*) AS n FROM vouchers v WHERE "
                                           "v.company_guid = ? AND v.date BETWEEN ? AND ? AND ") +
                            liveVoucherSql() + QStringLiteral(" GROUP BY v.date ORDER BY v.date");
        const Json args = Json::array({s(companyGuid), s(from), s(to)});
        const Json days = co_await _cfQuery(sql, args);
        qint64 held = 0;
        for (const Json &day : days) {
            const QString date = text(day, "date");
            const qint64 n = std::llround(number(day, "n"));
            // Starts a new page when the next day would take the current one over the limit. With
            // a limit of 100 and days of 60, 30 and 50 vouchers, the first two days share a page
            // and the third opens another. A day isn't split, so one with 300 gets a page of its
            // own beyond the limit.
            if (pages.empty() || (held > 0 && held + n > foldPageVouchers)) {
                pages.emplace_back(date, date);
                held = 0;
            }
            // Stretches the page up to this day. Days without live vouchers aren't in the list and
            // matter little: they may fall inside a page or between two.
            pages.back().second = date;
            held += n;
        }
    }
    for (size_t i = 0; i < pages.size(); ++i) {
        const QString pageFrom = pages[i].first, pageTo = pages[i].second;
        // A fresh list for each page, so the legs of earlier pages aren't carried along through a
        // long window.
        auto legs = std::make_shared<std::vector<_CfCounterLeg>>();
        const _CfLegSink keep = [&legs, &onLeg](const _CfCounterLeg &leg) {
            legs->push_back(leg);
            // Views that have no use for legs pass an empty sink, and calling an empty
            // std::function would throw.
            if (onLeg)
                onLeg(leg);
        };
        co_await _cfWalkLegs(companyGuid, pageFrom, scope, pageTo, keep);
        co_await _cfPageAllocations(companyGuid, pageFrom, pageTo, legs, onAlloc);
    }
}

// Splits each leg of the page into allocations and passes them to out one by one, in leg order.
// The lookups are prepared first: reserved groups, the page's bill allocations, the source lines
// of settled bills and the opening bills. from and to must cover the dates of the legs, or their
// bill rows won't be found.
QCoro::Task<> CashFlowReport::_cfPageAllocations(QString companyGuid, QString from, QString to,
                                                 std::shared_ptr<const std::vector<_CfCounterLeg>> legs,
                                                 std::function<void(const _CfAlloc &)> out)
{
    QSet<QString> names;
    for (const _CfCounterLeg &leg : *legs)
        names.insert(leg.legName.toUpper());
    const CfRows reservedRows = co_await _cfLedgerReservedMap(companyGuid);
    const ReservedLookup reserved(*reservedRows);
    // Only the legs that are looked up below: those that run with the voucher.
    QSet<QString> legKeys;
    // Legs that run against the voucher become deductions without a look at bills, so their
    // allocations needn't be held.
    for (const _CfCounterLeg &leg : *legs)
        if (!leg.isAgainst)
            legKeys.insert(leg.voucherGuid + QLatin1Char('|') + leg.legName.toUpper());
    const Json vba = co_await _cfWindowPartyVba(companyGuid, from, to, legKeys);
    QHash<QString, std::vector<const Json *>> window;
    QSet<QString> bills;
    for (const Json &row : vba) {
        const QString party = text(row, "party").toUpper();
        if (!names.contains(party))
            continue;
        // The upper-cased party is part of the key because one voucher can hold bill rows of
        // several parties. Each leg thus sees just the rows of its own ledger.
        window[text(row, "voucher_guid") + QLatin1Char('|') + party].push_back(&row);
        if (text(row, "bill_type") == QLatin1String("Agst Ref"))
            bills.insert(party + QLatin1Char('|') + text(row, "bill_name").trimmed());
    }
    const CfRows sourceRows = co_await _cfNewRefSourceLegs(companyGuid, bills);
    // Keyed as the references are, so a New Ref whose name ends in a blank still ties them.
    const auto sources = groupRows(*sourceRows, [](const Json &row) {
        return text(row, "party").toUpper() + QLatin1Char('|') + text(row, "bill").trimmed();
    });
    const QSet<QString> openingBills = co_await _cfOpeningBillKeys(companyGuid);

    for (const _CfCounterLeg &leg : *legs) {
        const double a = std::fabs(leg.amount);
        const QString name = leg.legName.toUpper();
        _CfAlloc base;
        // The direction is that of the voucher as a whole, while the heads below are chosen by
        // whether the leg itself is a credit.
        base.direction = leg.voucherIn ? QStringLiteral("in") : QStringLiteral("out");
        base.voucherGuid = leg.voucherGuid;
        if (leg.isAgainst) {
            if (a >= 0.005) {
                // A leg against the voucher's direction becomes a deduction under its own label.
                // Its amount stays positive and isLess carries the meaning, so consumers have to
                // test that flag before adding.
                _CfAlloc less = base;
                less.nature = _cfLessLabel(name);
                less.legName = leg.legName;
                less.legGuid = leg.legGuid;
                less.isLess = true;
                less.amount = _round2(a);
                out(less);
            }
            continue;
        }
        const auto rIt = window.constFind(leg.voucherGuid + QLatin1Char('|') + name);
        const std::vector<const Json *> none;
        const std::vector<const Json *> &rows = rIt == window.constEnd() ? none : *rIt;
        // A ledger that is no party and has no bill rows is named by its bucket. A party without
        // bill rows goes on with an empty list, so nothing is tied and its whole amount ends up as
        // on account.
        if (rows.empty() && !_cfIsParty(leg.reserved)) {
            const _CfBucket b = _cfBucket(leg.reserved, name, leg.isCredit);
            if (a >= 0.005) {
                _CfAlloc alloc = base;
                alloc.nature = b.head;
                alloc.gloss = b.gloss;
                alloc.legName = leg.legName;
                alloc.legGuid = leg.legGuid;
                alloc.amount = _round2(a);
                out(alloc);
            }
            continue;
        }
        // Sums just the three types that are allocated below. Including other types would inflate
        // the sum and shrink the shares of the rest.
        double sTotal = 0;
        for (const Json *row : rows) {
            const QString type = text(*row, "bill_type");
            if (type == QLatin1String("Advance") || type == QLatin1String("Agst Ref") ||
                type == QLatin1String("New Ref"))
                sTotal += std::fabs(number(*row, "amount"));
        }
        // Scales the rows down when they claim more than the leg holds. A leg of 1,000 with rows
        // of 700 and 500 gets a factor of 1,000 / 1,200, so the parts become 583.33 and 416.67.
        // Rows that claim less are left as they are, and the gap turns into the remainder.
        const double t = sTotal > a && sTotal > 0.005 ? a / sTotal : 1.0;
        double tied = 0;
        for (const Json *row : rows) {
            const double p = _round2(std::fabs(number(*row, "amount")) * t);
            // Parts that round to nothing are passed over and don't count as tied.
            if (p < 0.005)
                continue;
            const QString type = text(*row, "bill_type");
            _CfAlloc alloc = base;
            alloc.amount = p;
            if (type == QLatin1String("Advance")) {
                alloc.nature = leg.isCredit ? QStringLiteral("Advance received \u00B7 no bill yet")
                                            : QStringLiteral("Advance paid \u00B7 no bill yet");
                alloc.gloss = QStringLiteral("advance \u00B7 no bill yet");
            } else if (type == QLatin1String("Agst Ref")) {
                const QString key = name + QLatin1Char('|') + text(*row, "bill_name");
                const auto src = sources.constFind(key);
                // Counted here because both ways out of this case leave the loop body early and
                // don't reach the addition at the end.
                tied += p;
                // With source lines at hand, the part is spread over the ledgers the bill was
                // booked to, and splitOverSources sends the allocations itself.
                if (src != sources.constEnd() && !src->empty()) {
                    splitOverSources(out, base, p, *src, reserved, leg.isCredit);
                    continue;
                }
                // Without source lines the opening bills decide the label. A bill found there was
                // open before the vouchers began, so what it was for can't be told, while any
                // other reference is reported as unmatched.
                if (openingBills.contains(key)) {
                    alloc.nature = QStringLiteral("Against opening bills");
                    alloc.gloss = QStringLiteral("bill predates these books \u00B7 nature unknown");
                } else {
                    alloc.nature = QStringLiteral("Unmatched refs");
                    alloc.gloss = QStringLiteral("reference matched nothing");
                }
                out(alloc);
                continue;
            } else if (type == QLatin1String("New Ref")) {
                // A new reference opens a bill instead of settling one, so there is no booking to
                // follow. It shares its label with the remainder below, and the summary adds the
                // two together.
                alloc.nature = QStringLiteral("On account \u00B7 not yet tied");
                alloc.gloss = QStringLiteral("new reference on the payment");
            } else {
                continue; // "On Account" and other rows are never tied
            }
            // Advances and new references count as tied in the sense of being accounted for.
            // Otherwise the remainder would report the same money a second time.
            tied += p;
            out(alloc);
        }
        // What the bill rows leave open. A leg of 1,000 with a single settlement of 600 gives 400
        // on account. The threshold keeps tiny rounding differences from making a row.
        const double remainder = _round2(a - tied);
        if (remainder > 0.005) {
            _CfAlloc alloc = base;
            alloc.nature = QStringLiteral("On account \u00B7 not yet tied");
            alloc.gloss = QStringLiteral("unallocated part of the payment");
            alloc.amount = remainder;
            out(alloc);
        }
    }
}

// Picks the fold for the view, lets the walk feed it, and turns its state into the result. Any
// view other than the two named ones gets the summary. The folds live in this coroutine, so the
// callbacks may refer to them as long as the walk is awaited before finish.
QCoro::Task<AskZuvoResult> CashFlowReport::_cfNature(AskZuvoDecoded decoded, QString companyGuid,
                                                     QString from, QString scope, QString to, QString view)
{
    if (view == QLatin1String("nature_ledgers")) {
        _CfNatureLedgersFold fold(decoded);
        const std::function<void(const _CfAlloc &)> add = [&fold](const _CfAlloc &a) { fold.add(a); };
        const _CfLegSink noLegs;
        co_await _cfWalkAllocations(companyGuid, from, scope, to, noLegs, add);
        co_return fold.finish(decoded, from, scope, to);
    }
    if (view == QLatin1String("nature_vouchers")) {
        _CfNatureVouchersFold fold(decoded);
        // This view needs the legs as well, because voucher dates, numbers and totals are on the
        // legs and not on the allocations.
        const _CfLegSink leg = [&fold](const _CfCounterLeg &l) { fold.addLeg(l); };
        const std::function<void(const _CfAlloc &)> add = [&fold](const _CfAlloc &a) { fold.add(a); };
        co_await _cfWalkAllocations(companyGuid, from, scope, to, leg, add);
        co_return fold.finish(decoded, from, scope, to);
    }
    _CfNatureSummaryFold fold;
    const std::function<void(const _CfAlloc &)> add = [&fold](const _CfAlloc &a) { fold.add(a); };
    const _CfLegSink noLegs;
    co_await _cfWalkAllocations(companyGuid, from, scope, to, noLegs, add);
    co_return fold.finish(decoded, from, scope, to);
}

// Adds one allocation to its side of the summary. Any direction other than "in" goes to money out.
void cash_flow::_CfNatureSummaryFold::add(const _CfAlloc &a)
{
    Side &side = a.direction == QLatin1String("in") ? m_in : m_out;
    // Deductions enter with a minus sign, so each side's total is net. Allocations of 1,050 and a
    // deduction of 50 give 1,000.
    const double signedAmount = a.isLess ? -a.amount : a.amount;
    side.sums.add(a.nature, signedAmount);
    side.total += signedAmount;
    // One gloss is kept per nature, and the last one seen is shown. On-account money, for example,
    // arrives with two different glosses under one label.
    side.glosses.insert(a.nature, a.gloss);
    if (kUntied.contains(a.nature))
        side.resid += a.amount;
}

// Writes both sections with the same lambda, money out first. Each section ends in its total row
// even when it has no natures, so the two totals are present in an empty window too.
AskZuvoResult cash_flow::_CfNatureSummaryFold::finish(const AskZuvoDecoded &decoded, const QString &from,
                                                      const QString &scope, const QString &to) const
{
    // Copies, since the method is const and the totals are rounded before use. The shares are then
    // measured against the same figure the total row shows.
    Side in = m_in, out = m_out;
    in.total = _round2(in.total);
    out.total = _round2(out.total);
    AskZuvoResult r;
    const auto write = [&r](const char *section, const Side &side, const char *totalName) {
        for (const auto &[nature, sum] : side.sums.largestFirst()) {
            // Natures whose additions and deductions cancel out would show as zero rows, so they
            // are dropped.
            if (std::fabs(sum) < 0.005)
                continue;
            // Share is a percentage of the side's net total, 250 of 1,000 being 25. A deduction
            // has no meaningful share and gets null, as does every row of a side whose total isn't
            // positive.
            Json row{{"Section", section},
                     {"Nature", s(nature)},
                     {"Gloss", s(side.glosses.value(nature))},
                     {"Amount", _round2(sum)},
                     {"Share",
                      sum >= 0 && side.total > 0 ? Json(_round2(sum / side.total * 100)) : Json(nullptr)}};
            if (sum < 0)
                row["Less"] = 1;
            r.rows.push_back(row);
        }
        r.rows.push_back(
            Json{{"Section", section}, {"Nature", totalName}, {"Amount", side.total}, {"TOTAL", 1}});
    };
    write("MONEY OUT", out, "Total money out");
    write("MONEY IN", in, "Total money in");
    r.ui = cash_flow_cells::spec(
        decoded, QStringLiteral("What the money was for"), QStringLiteral("nature"),
        QStringLiteral("Payments routed through parties are tied to their bills' original "
                       "booking (bill-by-bill, pro-rata on part payments). Advances and "
                       "on-account shown as their own rows until adjusted."),
        {QStringLiteral("Amount")});
    r.assumptions = CashFlowReport::_cfAssumptions(decoded, from, to, scope);
    r.meta = Json{{"cf_view", "nature"},
                  {"in_total", in.total},
                  {"out_total", out.total},
                  {"in_resid", _round2(in.resid)},
                  {"out_resid", _round2(out.resid)},
                  {"from", s(from)},
                  {"to", s(to)},
                  {"scope", s(scope)}};
    return r;
}

// Takes the filter from the request. Without a direction the fold looks at money out, whereas the
// vouchers fold then takes both sides.
cash_flow::_CfNatureLedgersFold::_CfNatureLedgersFold(const AskZuvoDecoded &decoded)
    : m_nature(bindText(decoded, "_cf_nature")),
      m_direction(_bindString(decoded, QStringLiteral("_cf_direction"), QStringLiteral("out")))
{
}

void cash_flow::_CfNatureLedgersFold::add(const _CfAlloc &a)
{
    // An empty nature lets all heads of the chosen direction through. Deductions are left out, so
    // the total here is the gross sum of the head's allocations.
    if (a.isLess || a.direction != m_direction || (!m_nature.isEmpty() && a.nature != m_nature))
        return;
    // Advances, unmatched references and on-account amounts carry no ledger name. They are listed
    // under their nature, which keeps them from merging into one nameless row.
    const QString key = a.legName.isEmpty() ? a.nature : a.legName;
    m_sums.add(key, a.amount);
    Group &g = m_groups[key];
    // A set, because one voucher can reach the same ledger through several bills and should be
    // counted once for it.
    g.vouchers.insert(a.voucherGuid);
    if (!a.legGuid.isEmpty())
        g.guid = a.legGuid;
    m_total += a.amount;
}

AskZuvoResult cash_flow::_CfNatureLedgersFold::finish(const AskZuvoDecoded &decoded, const QString &from,
                                                      const QString &scope, const QString &to) const
{
    const QString &nature = m_nature;
    const double total = _round2(m_total);
    AskZuvoResult r;
    qint64 voucherSum = 0;
    for (const auto &[key, sum] : m_sums.largestFirst()) {
        const Group g = m_groups.value(key);
        // The counts are added ledger by ledger, so a voucher that touches two ledgers adds two to
        // the figure in the TOTAL row.
        voucherSum += g.vouchers.size();
        r.rows.push_back(Json{{"Ledger", s(key)},
                              {"Amount", _round2(sum)},
                              {"Share", total > 0 ? _round2(sum / total * 100) : 0.0},
                              {"Vouchers", qint64(g.vouchers.size())},
                              {"ledger_guid", s(g.guid)}});
    }
    const qint64 ledgers = qint64(r.rows.size());
    if (ledgers > 0)
        r.rows.push_back(
            Json{{"Ledger", "TOTAL"}, {"Amount", total}, {"Vouchers", voucherSum}, {"TOTAL", 1}});
    r.ui = cash_flow_cells::spec(
        decoded,
        (nature.isEmpty() ? QStringLiteral("Nature") : nature) + QStringLiteral(" \u00B7 ledger-wise"),
        QStringLiteral("ledger"), window(QStringLiteral("Ledger-wise for this head. "), from, to),
        {QStringLiteral("Amount")});
    r.assumptions = CashFlowReport::_cfAssumptions(decoded, from, to, scope);
    r.meta = Json{{"cf_view", "nature_ledgers"},
                  {"nature", s(nature)},
                  {"direction", s(m_direction)},
                  {"nature_total", total},
                  {"ledger_count", ledgers},
                  {"from", s(from)},
                  {"to", s(to)},
                  {"scope", s(scope)}};
    return r;
}

// An empty default for the direction switches that test off. The ledger and nature filters work
// the same way, so a request without any of them lists all vouchers that have allocations.
cash_flow::_CfNatureVouchersFold::_CfNatureVouchersFold(const AskZuvoDecoded &decoded)
    : m_nature(bindText(decoded, "_cf_nature")), m_ledger(bindText(decoded, "_cf_ledger")),
      m_direction(_bindString(decoded, QStringLiteral("_cf_direction"), QString()))
{
}

// Remembers the header of each voucher on the current page and adds up its legs. Headers stay in
// m_page until an allocation asks for them, so vouchers that the filters reject are forgotten with
// their page.
void cash_flow::_CfNatureVouchersFold::addLeg(const _CfCounterLeg &leg)
{
    // A page's legs come before its allocations: a leg after an allocation starts the next page.
    if (m_allocated) {
        m_page.clear();
        m_allocated = false;
    }
    Header &h = m_page[leg.voucherGuid];
    // The fields come from the voucher's first leg, and later legs add just their amounts. The
    // total starts from zero here and sums absolute values.
    if (!h.seen) {
        h = {leg.date, leg.voucherType, leg.voucherNumber, leg.party, 0, true};
    }
    h.total += std::fabs(leg.amount);
}

void cash_flow::_CfNatureVouchersFold::add(const _CfAlloc &a)
{
    // Set before the filters, so a page is marked as allocated even when none of its allocations
    // pass. If it were set later, the headers of such pages would pile up.
    m_allocated = true;
    if (a.isLess || (!m_nature.isEmpty() && a.nature != m_nature) ||
        (!m_ledger.isEmpty() && a.legName != m_ledger) ||
        (!m_direction.isEmpty() && a.direction != m_direction))
        return;
    m_kept.add(a.voucherGuid, a.amount);
    // The header is copied the first time a voucher passes, while its page is still held. By then
    // all legs of the page have been walked, so the voucher total in it is complete.
    if (!m_headers.contains(a.voucherGuid))
        m_headers.insert(a.voucherGuid, m_page.value(a.voucherGuid));
}

// Orders the kept vouchers by date and writes a row for each, with the head's share beside the
// whole voucher. The share can be smaller: a voucher of 1,000 that is tied to this head for 600
// shows both figures.
AskZuvoResult cash_flow::_CfNatureVouchersFold::finish(const AskZuvoDecoded &decoded, const QString &from,
                                                       const QString &scope, const QString &to) const
{
    const QString &nature = m_nature, &ledger = m_ledger;
    std::vector<std::pair<QString, double>> vouchers = m_kept.entries();
    // Compares the stored date texts. Vouchers of the same date keep the order that entries()
    // gives them.
    std::stable_sort(vouchers.begin(), vouchers.end(), [this](const auto &a, const auto &b) {
        return m_headers.value(a.first).date < m_headers.value(b.first).date;
    });
    AskZuvoResult r;
    double total = 0;
    for (const auto &[guid, share] : vouchers) {
        const Header h = m_headers.value(guid);
        const double rounded = _round2(share);
        // Sums the rounded shares, so the TOTAL row matches what a reader gets by adding up the
        // column.
        total += rounded;
        r.rows.push_back(Json{{"Date", s(_cfPretty(h.date))},
                              {"Type", s(h.voucherType)},
                              {"Vch No", s(h.voucherNumber)},
                              {"This head's share", rounded},
                              {"Voucher total", _round2(h.total)},
                              {"Party", s(h.party)},
                              {"voucher_guid", s(guid)}});
    }
    const qint64 count = qint64(r.rows.size());
    // The TOTAL row leaves out "Voucher total", since a sum of whole vouchers says nothing about
    // this head.
    if (count > 0)
        r.rows.push_back(Json{{"Date", "TOTAL"}, {"This head's share", _round2(total)}, {"TOTAL", 1}});
    // The title uses the narrowest filter present: the ledger, then the nature, then a general
    // word.
    const QString titleLead = !ledger.isEmpty()   ? ledger
                              : !nature.isEmpty() ? nature
                                                  : QStringLiteral("Nature");
    r.ui = cash_flow_cells::spec(
        decoded, titleLead + QStringLiteral(" \u00B7 vouchers"), QStringLiteral("voucher"),
        window(QStringLiteral("Each voucher and this head's share of it. "), from, to),
        {QStringLiteral("This head's share"), QStringLiteral("Voucher total")});
    r.assumptions = CashFlowReport::_cfAssumptions(decoded, from, to, scope);
    r.meta = Json{{"cf_view", "nature_vouchers"},
                  {"nature", s(nature)},
                  {"ledger", s(ledger)},
                  {"nature_total", _round2(total)},
                  {"voucher_count", count},
                  {"from", s(from)},
                  {"to", s(to)},
                  {"scope", s(scope)}};
    return r;
}

} // namespace zuvo
