/*
 * Reads a company's sales entries for a period and folds them in memory into one OnbSalesSnapshot.
 * Statements A to D, F and G share the prelude's common table expressions and go through _run; E
 * stands alone. load() awaits its reads one after another and settles where the books end before
 * it reads the year before, because that date bounds both the chart and the compared window. Dates
 * stay yyyymmdd texts, whose text order is date order, and the bucket helpers cut them into chart
 * keys. The snapshot's methods answer from the stored lists without another read.
 */
#include "decks/onb_sales_repository.h"

#include "decks/onb_fmt.h"
#include "decks/onb_non_posting.h"
#include "decks/onb_row.h"
#include "utils/date_utils.h"
#include "utils/json.h"
#include "utils/log.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace zuvo {

// revGrp walks from the "Sales Accounts" group down through its sub-groups, and cnTree does the
// same for credit note types; UNION drops repeated rows, so a loop in the parent links still ends.
// sv holds the vouchers in the window that count and touch at least one sales ledger. sl has one
// row for each sales entry of those, so a voucher split over two sales ledgers appears twice.
// Placeholders are positional: a change to their number or order here needs the same change in
// _preludeArgs.
const QString OnbSalesRepository::kPrelude =
    QStringLiteral("WITH RECURSIVE revGrp(gg) AS (\n"
                   "  SELECT group_guid FROM groups\n"
                   "   WHERE company_guid = ?\n"
                   "     AND (name = 'Sales Accounts' OR reserved_name = 'Sales Accounts')\n"
                   "     AND COALESCE(is_deleted,0) = 0\n"
                   "  UNION\n"
                   "  SELECT x.group_guid FROM groups x JOIN revGrp ON x.parent_guid = revGrp.gg\n"
                   "   WHERE x.company_guid = ? AND COALESCE(x.is_deleted,0) = 0\n"
                   "     AND x.group_guid <> revGrp.gg\n"
                   "),\n") +
    onbNonPostingTypes("naTree") +
    QStringLiteral(",\n"
                   "cnTree(gg) AS (\n"
                   "  SELECT voucher_type_guid FROM voucher_types\n"
                   "   WHERE company_guid = ? AND reserved_name = 'Credit Note'\n"
                   "  UNION\n"
                   "  SELECT vt.voucher_type_guid FROM voucher_types vt\n"
                   "    JOIN cnTree ON vt.parent_guid = cnTree.gg\n"
                   "   WHERE vt.company_guid = ?\n"
                   "),\n"
                   "sv AS (\n"
                   "  SELECT v.voucher_guid AS g, v.party_ledger_name AS p, v.date AS d,\n"
                   "         (v.voucher_type_guid IN (SELECT gg FROM cnTree)) AS is_cn\n"
                   "  FROM vouchers v\n"
                   "  WHERE v.company_guid = ?\n"
                   "    AND COALESCE(v.is_deleted,0) = 0\n"
                   "    AND COALESCE(v.is_cancelled,0) = 0\n"
                   "    AND COALESCE(v.is_optional,0) = 0\n"
                   "    AND v.date BETWEEN ? AND ?\n"
                   "    AND v.voucher_type_guid NOT IN (SELECT gg FROM naTree)\n"
                   "    AND v.voucher_guid IN (\n"
                   "      SELECT DISTINCT vle.voucher_guid\n"
                   "      FROM voucher_ledger_entries vle\n"
                   "      JOIN ledgers l ON l.name = vle.ledger_name\n"
                   "                    AND l.company_guid = vle.company_guid\n"
                   "      WHERE vle.company_guid = ?\n"
                   "        AND l.parent_guid IN (SELECT gg FROM revGrp)\n"
                   "    )\n"
                   "),\n"
                   "sl AS (\n"
                   "  SELECT sv.g, sv.p, sv.d, sv.is_cn,\n"
                   "         vle.amount AS amt, vle.ledger_name AS lname\n"
                   "  FROM sv\n"
                   "  JOIN voucher_ledger_entries vle\n"
                   "    ON vle.voucher_guid = sv.g AND vle.company_guid = ?\n"
                   "  JOIN ledgers l ON l.name = vle.ledger_name AND l.company_guid = ?\n"
                   "  WHERE l.parent_guid IN (SELECT gg FROM revGrp)\n"
                   ")\n");

// Lines come back unsummed because load() adds the same rows up by party, ledger, bucket and
// voucher.
const QString OnbSalesRepository::kStatementA = QStringLiteral("SELECT g, p, d, is_cn, amt, lname FROM sl");

// Party entries are negated while sales entries are summed as they stand: a party entry of -118
// adds 118 to the invoice value.
const QString OnbSalesRepository::kStatementB =
    QStringLiteral("SELECT COALESCE(-SUM(vle.amount),0) AS value\n"
                   "FROM sv\n"
                   "JOIN voucher_ledger_entries vle\n"
                   "  ON vle.voucher_guid = sv.g AND vle.company_guid = ?\n"
                   "WHERE COALESCE(vle.is_party_ledger,0) = 1\n");

const QString OnbSalesRepository::kStatementC =
    QStringLiteral("SELECT COALESCE(NULLIF(TRIM(ie.stock_item_name),''),'(no item recorded)') AS name,\n"
                   "       ie.amount AS amt,\n"
                   "       sv.d AS d\n"
                   "FROM voucher_inventory_entries ie\n"
                   "JOIN sv ON sv.g = ie.voucher_guid\n"
                   "WHERE ie.company_guid = ?\n");

// Covers the sales entries of vouchers that have no inventory entry at all. Grouping is by the
// trimmed name, so empty and blank ledger names share one row.
const QString OnbSalesRepository::kStatementD =
    QStringLiteral("SELECT COALESCE(NULLIF(TRIM(sl.lname),''),'(no ledger)') AS name,\n"
                   "       COALESCE(SUM(sl.amt),0) AS value,\n"
                   "       MAX(sl.d) AS d\n"
                   "FROM sl\n"
                   "WHERE sl.g NOT IN (\n"
                   "  SELECT ie.voucher_guid FROM voucher_inventory_entries ie\n"
                   "  WHERE ie.company_guid = ?\n"
                   ")\n"
                   "GROUP BY 1\n");

// Looks beyond the window and excludes only deleted vouchers, so a cancelled or optional one can
// still set the date. A company without vouchers yields one row with a null date.
const QString OnbSalesRepository::kStatementE = QStringLiteral(
    "SELECT MAX(date) AS d FROM vouchers WHERE company_guid = ? AND COALESCE(is_deleted,0) = 0");

// Without GROUP BY this gives one row even when nothing was sold, with the value 0.
const QString OnbSalesRepository::kStatementF =
    QStringLiteral("SELECT COALESCE(SUM(amt),0) AS value, COUNT(DISTINCT g) AS vouchers FROM sl\n");

const QString OnbSalesRepository::kStatementG = QStringLiteral("SELECT d, amt FROM sl");

const QString OnbSalesRepository::kIndexStatement =
    QStringLiteral("CREATE INDEX IF NOT EXISTS idx_onb_vle_company_ledger ON "
                   "voucher_ledger_entries(company_guid, ledger_name, voucher_guid)");

namespace {

const QString kNoCustomer = QStringLiteral("(no customer recorded)");
const QString kNoLedger = QStringLiteral("(no ledger)");

// Shared by the whole process, so the index is attempted once, whichever repository or company
// comes first.
bool indexTried = false;

QString textOf(const Json &row, const char *key)
{
    return onb_row::text(row, key);
}

const Json &cellOf(const Json &row, const char *key)
{
    return onb_row::cell(row, key);
}

// Trimming makes " Cash" and "Cash" add up under one name.
QString orName(const QString &text, const QString &fallback)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? fallback : trimmed;
}

// A name not seen yet has an empty date, which sorts before any other text, so its first
// eight-character date is stored. Dates of another length are ignored.
void keepLatest(QHash<QString, QString> &last, const QString &name, const QString &d)
{
    if (d.size() == 8 && d > last.value(name))
        last.insert(name, d);
}

} // namespace

OnbSalesRepository::OnbSalesRepository(std::shared_ptr<const OnbRemoteDb> db) : db(std::move(db)) {}

void OnbSalesRepository::resetIndexFlagForTest()
{
    indexTried = false;
}

double OnbSalesRepository::_d(const Json &cell)
{
    return json::numberOf(cell);
}

// Reads a whole number and falls back to 0. A numeric 2.9 is cut to 2 and the text " 7 " gives 7,
// but the text "2.9" is no integer and gives 0, as does a JSON boolean.
qint64 OnbSalesRepository::_i(const Json &cell)
{
    if (cell.is_null())
        return 0;
    if (cell.is_number_integer())
        return cell.get<qint64>();
    if (cell.is_number())
        return static_cast<qint64>(std::trunc(cell.get<double>()));
    bool ok = false;
    const qint64 value = (cell.is_string() ? QString::fromStdString(cell.get<std::string>())
                                           : QString::fromStdString(cell.dump()))
                             .trimmed()
                             .toLongLong(&ok);
    return ok ? value : 0;
}

Json OnbSalesRepository::_preludeArgs(const QString &companyGuid, const QString &from, const QString &to)
{
    const std::string g = companyGuid.toStdString();
    // Seven GUIDs come before the dates: two for revGrp, two for the onbNonPostingTypes text, two
    // for cnTree and one for sv. The three after them serve sv's inner query and the two in sl.
    return Json::array({g, g, g, g, g, g, g, from.toStdString(), to.toStdString(), g, g, g});
}

// Counts steps, not days covered: 20240401 to 20240430 gives 29, so callers that want a length add
// 1. The result is negative when b is earlier.
qint64 OnbSalesRepository::_daysBetween(const QString &a, const QString &b)
{
    return OnbPeriod::parseYmd(a).daysTo(OnbPeriod::parseYmd(b));
}

QString OnbSalesRepository::_shift(const QString &ymd, qint64 days)
{
    return dateToString(OnbPeriod::parseYmd(ymd).addDays(days));
}

// Thursday 18 April 2024 gives the key 20240418 by day, 20240415 (its Monday) by week and 202404
// by month. Month keys have six characters, so they must pass through _bucketStarts or _bucketEnds
// before they are compared with a date.
OnbSalesRepository::Bucket OnbSalesRepository::_bucketOf(QDate date, OnbBucket bucket)
{
    switch (bucket) {
    case OnbBucket::day: {
        const QString key = dateToString(date);
        return {key, key.right(2)};
    }
    case OnbBucket::week: {
        const QDate monday = date.addDays(1 - date.dayOfWeek());
        return {dateToString(monday),
                QStringLiteral("%1 %2").arg(monday.day()).arg(OnbFmt::monthName(monday.month()))};
    }
    case OnbBucket::month:
        break;
    }
    const QString key = dateToString(date).left(6);
    return {key, OnbFmt::monthShort(key)};
}

QString OnbSalesRepository::_bucketStarts(const QString &key, OnbBucket bucket)
{
    return bucket == OnbBucket::month ? key + QStringLiteral("01") : key;
}

QString OnbSalesRepository::_bucketEnds(const QString &key, OnbBucket bucket)
{
    switch (bucket) {
    case OnbBucket::day:
        return key;
    case OnbBucket::week:
        return _shift(key, 6);
    case OnbBucket::month:
        break;
    }
    const QDate first = OnbPeriod::parseYmd(key + QStringLiteral("01"));
    // Going back one day from the next month's first gets the month's length right: 202402 ends on
    // 20240229.
    return dateToString(first.addMonths(1).addDays(-1));
}

int OnbSalesRepository::_lengthOf(const QString &key, OnbBucket bucket)
{
    return static_cast<int>(_daysBetween(_bucketStarts(key, bucket), _bucketEnds(key, bucket))) + 1;
}

// Days of the bucket up to and including the end date, or none when the bucket is complete. For
// the month 202404 and an end of 20240410 that is 9 + 1 = 10.
std::optional<int> OnbSalesRepository::_elapsedIn(const QString &key, OnbBucket bucket, const QString &end)
{
    if (_bucketEnds(key, bucket) <= end)
        return std::nullopt;
    return static_cast<int>(_daysBetween(_bucketStarts(key, bucket), end)) + 1;
}

// Lists the buckets that the window touches, whether or not anything was sold in them. An invalid
// start leaves just the end's bucket, and an invalid end leaves none.
QList<OnbSalesRepository::Bucket> OnbSalesRepository::_bucketsIn(const QString &from, const QString &to,
                                                                 OnbBucket bucket)
{
    QList<Bucket> out;
    QSet<QString> seen;
    const auto add = [&](QDate d) {
        Bucket b = _bucketOf(d, bucket);
        if (!seen.contains(b.key)) {
            seen.insert(b.key);
            out.append(std::move(b));
        }
    };
    const QDate end = OnbPeriod::parseYmd(to);
    for (QDate t = OnbPeriod::parseYmd(from); t.isValid() && t <= end;) {
        add(t);
        if (bucket == OnbBucket::month)
            t = QDate(t.year(), t.month(), 1).addMonths(1);
        else
            t = t.addDays(bucket == OnbBucket::week ? 7 : 1);
    }
    // Steps of seven days can jump over the last week. From Thursday 20240418 to Tuesday 20240423
    // the next step is 20240425, past the end, and only this call adds the week of 20240422. When
    // the loop has already reached that bucket, "seen" drops the repeat.
    if (end.isValid())
        add(end);
    std::sort(out.begin(), out.end(), [](const Bucket &a, const Bucket &b) { return a.key < b.key; });
    return out;
}

// Only the tail is cut: zero buckets at the start or between sales stay, and a series of nothing
// but zeros becomes empty.
QList<OnbPoint> OnbSalesRepository::_trimTrailingEmpty(QList<OnbPoint> points)
{
    while (!points.isEmpty() && points.last().value == 0)
        points.removeLast();
    return points;
}

QList<OnbRankedRow> OnbSalesRepository::_rank(const QHash<QString, double> &values,
                                              const QHash<QString, QString> &last)
{
    QList<OnbRankedRow> out;
    out.reserve(values.size());
    for (auto it = values.begin(); it != values.end(); ++it) {
        out.append({it.key(), it.value(), last.value(it.key())});
    }
    // A hash has no fixed order, so equal values are ordered by name to give the same ranking on
    // each load.
    std::sort(out.begin(), out.end(), [](const OnbRankedRow &a, const OnbRankedRow &b) {
        if (a.value != b.value)
            return a.value > b.value;
        return a.name < b.name;
    });
    return out;
}

QCoro::Task<QList<OnbRow>> OnbSalesRepository::_run(QString companyGuid, QString from, QString to,
                                                    QString statement, Json extraArgs) const
{
    // The prelude's arguments must come first, because the statement's own placeholders follow the
    // prelude in the joined text.
    Json args = _preludeArgs(companyGuid, from, to);
    for (const Json &arg : extraArgs)
        args.push_back(arg);
    const QString sql = kPrelude + statement;
    co_return co_await db->rawQuery(sql, std::move(args));
}

// A failure is logged and goes no further, so the load carries on without the index.
// OnbRemoteDb::execute completes without sending the statement.
QCoro::Task<> OnbSalesRepository::_ensureIndex() const
{
    if (indexTried)
        co_return;
    indexTried = true; // set first: a failed attempt is never repeated
    try {
        co_await db->execute(kIndexStatement);
    } catch (const std::exception &e) {
        log::line("[DECK] ", QStringLiteral("index not created: %1").arg(QString::fromUtf8(e.what())));
    }
}

QCoro::Task<QList<OnbPoint>> OnbSalesRepository::_bucketSeries(QString companyGuid, QString from, QString to,
                                                               OnbBucket bucket) const
{
    const QList<OnbRow> rows = co_await _run(companyGuid, from, to, kStatementG, Json::array());
    QHash<QString, double> sums;
    QHash<QString, QString> labels;
    for (const OnbRow &row : rows) {
        const QString d = textOf(row, "d");
        if (d.size() != 8)
            continue;
        const Bucket b = _bucketOf(OnbPeriod::parseYmd(d), bucket);
        sums[b.key] += _d(cellOf(row, "amt"));
        labels.insert(b.key, b.label);
    }
    QList<OnbPoint> points;
    // Points follow the window's buckets rather than the rows, so a month without sales still gets
    // a point of 0 between its neighbours.
    for (const Bucket &b : _bucketsIn(from, to, bucket)) {
        OnbPoint p;
        p.key = b.key;
        p.label = labels.value(b.key, b.label);
        p.value = sums.value(b.key, 0);
        points.append(std::move(p));
    }
    co_return _trimTrailingEmpty(std::move(points));
}

// The arguments are taken by value because the coroutine goes on using them after its first
// suspension, when the caller's own may be gone. The repository must stay alive until the task
// ends.
QCoro::Task<OnbSalesSnapshot> OnbSalesRepository::load(QString companyGuid, bool compare,
                                                       OnbPeriod period) const
{
    co_await _ensureIndex();
    const QString from = period.fromYmd;
    const QString to = period.toYmd;
    const OnbBucket bucket = period.bucketWhen(compare);
    // Statements B, C and D have one placeholder of their own after the prelude's, and E has this
    // one alone.
    const Json guidArg = Json::array({companyGuid.toStdString()});

    const QList<OnbRow> lines = co_await _run(companyGuid, from, to, kStatementA, Json::array());
    const QList<OnbRow> invoice = co_await _run(companyGuid, from, to, kStatementB, guidArg);
    const QList<OnbRow> itemLines = co_await _run(companyGuid, from, to, kStatementC, guidArg);
    const QList<OnbRow> noItemRows = co_await _run(companyGuid, from, to, kStatementD, guidArg);
    const QList<OnbRow> booksEnd = co_await db->rawQuery(kStatementE, guidArg);

    OnbSalesSnapshot s(period);
    s.booksEndYmd = booksEnd.isEmpty() ? QString() : textOf(booksEnd.first(), "d");
    // Ends the figures where the books end, but never outside the period. For 20240401 to
    // 20250331, books that end on 20240820 give 20240820, books that end before April 2024 give
    // 20240401, and later or unknown ones give 20250331.
    if (s.booksEndYmd.isEmpty() || s.booksEndYmd >= to)
        s.endYmd = to;
    else if (s.booksEndYmd >= from)
        s.endYmd = s.booksEndYmd;
    else
        s.endYmd = from;
    const QString compareFrom = period.compareFromYmd;
    // The year before is cut to the same number of days, so a part year is not set against a full
    // one. From 20240401 to 20240820 is 141 days, which takes 20230401 to 20230820.
    const QString compareEnd = _shift(compareFrom, _daysBetween(from, s.endYmd));

    // Read even when compare is off, unlike the compared series further down.
    const QList<OnbRow> compareTotals =
        co_await _run(companyGuid, compareFrom, compareEnd, kStatementF, Json::array());
    s.compareNet = compareTotals.isEmpty() ? 0 : _d(cellOf(compareTotals.first(), "value"));

    QSet<QString> allVouchers, creditNotes;
    QHash<QString, double> partySum, ledgerSum, bucketSum, voucherSum;
    QHash<QString, QString> partyLast, ledgerLast, bucketLabel, voucherParty, voucherDate;
    QStringList voucherOrder;
    for (const OnbRow &row : lines) {
        const double amt = _d(cellOf(row, "amt"));
        const QString g = textOf(row, "g");
        // The flag arrives as 1 or 0 because _normalise has already turned booleans into numbers.
        const bool isCn = _i(cellOf(row, "is_cn")) == 1;
        const QString party = orName(textOf(row, "p"), kNoCustomer);
        const QString ledger = orName(textOf(row, "lname"), kNoLedger);
        const QString d = textOf(row, "d");
        s.net += amt;
        allVouchers.insert(g);
        if (isCn) {
            // Credit note amounts are negative, so returns grow as a positive figure. A sale of
            // 500 and a credit note line of -50 give gross 500, returns 50 and net 450, which
            // keeps net equal to gross less returns.
            s.returns -= amt;
            creditNotes.insert(g);
        } else {
            s.gross += amt;
        }
        partySum[party] += amt;
        ledgerSum[ledger] += amt;
        keepLatest(partyLast, party, d);
        keepLatest(ledgerLast, ledger, d);
        // A line without an eight-character date still counts in the totals and rankings but has
        // no place in the chart.
        if (d.size() == 8) {
            const Bucket b = _bucketOf(OnbPeriod::parseYmd(d), bucket);
            bucketSum[b.key] += amt;
            bucketLabel.insert(b.key, b.label);
        }
        if (!isCn) {
            // The hash keeps no order, so the list records each voucher when its first line
            // appears; the search for the biggest bill relies on it.
            if (!voucherSum.contains(g))
                voucherOrder.append(g);
            voucherSum[g] += amt;
            voucherParty.insert(g, party);
            voucherDate.insert(g, d);
        }
    }
    // Sets are counted, not lines, since one voucher can have several sales entries.
    s.vouchers = allVouchers.size();
    s.creditNotes = creditNotes.size();

    QHash<QString, double> itemSum, noItemValue;
    QHash<QString, QString> itemLast, noItemLast;
    for (const OnbRow &row : itemLines) {
        const QString name = textOf(row, "name");
        itemSum[name] += _d(cellOf(row, "amt"));
        keepLatest(itemLast, name, textOf(row, "d"));
    }
    s.hasItemLines = !itemLines.isEmpty();
    for (const OnbRow &row : noItemRows) {
        const QString name = textOf(row, "name");
        const double value = _d(cellOf(row, "value"));
        // Statement D has already grouped by name, so each name comes once and nothing is
        // overwritten.
        noItemValue.insert(name, value);
        const QString d = textOf(row, "d");
        if (d.size() == 8)
            noItemLast.insert(name, d);
        s.noItemTotal += value;
    }
    s.invoiceValue = invoice.isEmpty() ? 0 : _d(cellOf(invoice.first(), "value"));

    const QList<Bucket> buckets = _bucketsIn(from, s.endYmd, bucket);
    for (qsizetype i = 0; i < buckets.size(); ++i) {
        const Bucket &b = buckets[i];
        OnbPoint p;
        p.key = b.key;
        // The first week's Monday may lie before the window. If the period starts on Thursday 18
        // April 2024, the key stays 20240415 for matching sums, but the label shows the 18th.
        if (bucket == OnbBucket::week && i == 0 && b.key < from) {
            const QDate start = OnbPeriod::parseYmd(from);
            p.label = QStringLiteral("%1 %2").arg(start.day()).arg(OnbFmt::monthName(start.month()));
        } else {
            p.label = bucketLabel.value(b.key, b.label);
        }
        p.value = bucketSum.value(b.key, 0);
        p.partial = _bucketEnds(b.key, bucket) > s.endYmd;
        p.elapsedDays = _elapsedIn(b.key, bucket, s.endYmd);
        const int length = _lengthOf(b.key, bucket);
        // Scales a partial bucket to its full length: 1000 in the first 10 days of April gives
        // 1000 / 10 * 30 = 3000. Zero or negative sums get no projection, and the lower bound on
        // the elapsed days rules out a division by zero.
        if (p.elapsedDays && *p.elapsedDays >= 1 && p.value > 0 && *p.elapsedDays < length)
            p.projected = p.value / *p.elapsedDays * length;
        p.totalDays = length;
        s.series.append(std::move(p));
    }
    s.series = _trimTrailingEmpty(std::move(s.series));

    if (compare)
        s.compareSeries = co_await _bucketSeries(companyGuid, compareFrom, compareEnd, bucket);

    s.parties = _rank(partySum, partyLast);
    s.items = _rank(itemSum, itemLast);
    s.ledgers = _rank(ledgerSum, ledgerLast);
    s.noItemLedgers = _rank(noItemValue, noItemLast);

    QString biggest;
    for (const QString &g : voucherOrder) {
        // Strictly greater, so the first voucher read wins a tie. Credit notes were not put in
        // voucherOrder and cannot be chosen.
        if (biggest.isNull() || voucherSum.value(g) > voucherSum.value(biggest))
            biggest = g;
    }
    if (!biggest.isNull())
        s.biggestBill = OnbBiggestBill{voucherSum.value(biggest), voucherParty.value(biggest, kNoCustomer),
                                       voucherDate.value(biggest)};
    co_return s;
}

// Sales without item lines matter from 1% of net upwards: of 40000, 500 (1.25%) counts and 300
// (0.75%) does not. The absolute value lets a negative total count too, and a net that is zero,
// negative or not finite gives false before the division.
bool OnbSalesSnapshot::noItemIsMaterial() const
{
    return std::isfinite(net) && net > 0 && std::fabs(noItemTotal) / net >= 0.01;
}

QStringList OnbSalesSnapshot::noItemLedgerNames() const
{
    QStringList names;
    if (noItemIsMaterial()) {
        for (const OnbRankedRow &row : noItemLedgers) {
            if (!names.contains(row.name))
                names.append(row.name);
        }
    }
    return names;
}

QList<OnbRankedRow> OnbSalesSnapshot::rankedItemsMerged() const
{
    // Below the threshold the ledgers are left out and the items come back in the order _rank gave
    // them.
    if (!noItemIsMaterial())
        return items;
    QList<OnbRankedRow> merged = items + noItemLedgers;
    // Each list is ranked on its own, so the joined one must be sorted again. The stable sort
    // keeps an item ahead of a ledger with the same value and name.
    std::stable_sort(merged.begin(), merged.end(), [](const OnbRankedRow &a, const OnbRankedRow &b) {
        if (a.value != b.value)
            return a.value > b.value;
        return a.name < b.name;
    });
    return merged;
}

bool OnbSalesSnapshot::itemsCardWorthShowing() const
{
    // Without item lines the ledgers stand in for them, and a single one is not enough.
    return hasItemLines ? !items.isEmpty() : ledgers.size() >= 2;
}

// Picks the highest bucket of whatever size the series has, so it may be a day or a week. A
// partial bucket competes with its amount so far, not its projection, and the earliest wins a tie.
std::optional<OnbBestMonth> OnbSalesSnapshot::bestMonth() const
{
    if (series.size() < 2)
        return std::nullopt;
    const OnbPoint *best = &series.first();
    for (const OnbPoint &p : series) {
        if (p.value > best->value)
            best = &p;
    }
    return OnbBestMonth{best->key, best->label, best->value};
}

// Books that run to the period's end or past it leave endYmd equal to toYmd, so this is true only
// when they stop short. An unknown end of the books counts as not truncated.
bool OnbSalesSnapshot::truncatedByBooks() const
{
    return !booksEndYmd.isEmpty() && endYmd != period.toYmd;
}

} // namespace zuvo
