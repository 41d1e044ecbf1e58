/*
 * Reads what one company's parties owe, or are owed, and folds the rows into a single snapshot.
 * The load first fixes the as-on date, then reads party balances, bill references or just opening
 * bills, and finally the ledger lines in groups of parties. Folding needs no database: it sums the
 * bills, replays each owing party's lines through the FIFO, and buckets both results by age. Due
 * dates must be resolved before the fold, and the bills folded before the FIFO, which looks up due
 * dates by bill key.
 */
#include "decks/onb_outstanding_repository.h"

#include "decks/onb_row.h"
#include "utils/date_utils.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

const QString kNoName = QStringLiteral("(no customer name)");

// A GUID that is not in the map and one with a blank name both end up as the placeholder.
QString nameOr(const QHash<QString, QString> &names, const QString &guid)
{
    const QString name = names.value(guid);
    return name.isEmpty() ? kNoName : name;
}

// A party balance in the order the rows came.
struct Balance
{
    QString guid;
    // Stored as a positive size on both sides; the list it sits in tells which side it is.
    double amount = 0;
};

// Tally's bill references summed per party and reference, in the order the keys were first met.
struct BillFold
{
    // A QHash has no dependable order, so the keys are also listed as they come.
    QList<QString> order;
    QHash<QString, OnbOutstandingRepository::_Bill> byKey;

    // A bill may span several rows: amounts add up, the larger day counts win, one explicit due
    // date marks the whole bill, and the last non-empty due date stays.
    void add(const OnbRow &row, const QHash<QString, QString> &names)
    {
        const QString guid = onb_row::guid(row, "party_id");
        const QString key = guid + QChar(u'\0') + onb_row::text(row, "bill_ref").trimmed();
        auto it = byKey.find(key);
        if (it == byKey.end()) {
            OnbOutstandingRepository::_Bill bill;
            // The name from the balance rows comes first, so a party is called the same in both
            // views; the row's own text serves only parties without a balance row.
            bill.party = names.contains(guid) ? names.value(guid) : onb_row::text(row, "party").trimmed();
            it = byKey.insert(key, bill);
            order.append(key);
        }
        it->amount += OnbOutstandingRepository::_d(onb_row::cell(row, "allocation_amount"));
        const auto keepLarger = [](std::optional<qint64> &kept, std::optional<qint64> seen) {
            if (seen && (!kept || *seen > *kept))
                kept = seen;
        };
        keepLarger(it->ageDays, OnbOutstandingRepository::_int(onb_row::cell(row, "age_days_bill_clock")));
        keepLarger(it->lateDays, OnbOutstandingRepository::_int(onb_row::cell(row, "days_late_due_clock")));
        if (OnbOutstandingRepository::_int(onb_row::cell(row, "has_explicit_due")) == 1)
            it->explicitDue = true;
        const QString due = onb_row::text(row, "due_date_ymd").trimmed();
        if (!due.isEmpty())
            it->dueYmd = due;
    }
};

} // namespace

// This text is part of the cache key, so changing it changes the keys as well.
QString onbOsSideText(OnbOsSide side)
{
    return side == OnbOsSide::receivable ? QStringLiteral("OnbOsSide.receivable")
                                         : QStringLiteral("OnbOsSide.payable");
}

// Full and short snapshots of the same side get separate keys, so neither is taken for the other.
// For company G the short receivable key is "os:G:OnbOsSide.receivable".
QString onbOsCacheKey(const QString &companyGuid, OnbOsSide side, bool full)
{
    return (full ? QStringLiteral("os:full:") : QStringLiteral("os:")) + companyGuid + QLatin1Char(':') +
           onbOsSideText(side);
}

// The name of Tally's top group for the side, bound into the statements as text, so it must match
// the group name in the data.
QString OnbOsSideBinds::root(OnbOsSide side)
{
    return side == OnbOsSide::receivable ? QStringLiteral("Sundry Debtors")
                                         : QStringLiteral("Sundry Creditors");
}

// Debits are negative in the books, so -1 makes receivables positive while payables already are.
// The same factor goes into the statements as their last argument and into the FIFO.
double OnbOsSideBinds::sign(OnbOsSide side)
{
    return side == OnbOsSide::receivable ? -1.0 : 1.0;
}

double OnbOsParty::billsTotal() const
{
    double sum = 0;
    for (const OnbOsBill &bill : bills)
        sum += bill.amount;
    return sum;
}

// Looks up without inserting. _fold fills each pair of view and clock, so an empty list means the
// snapshot was not built by it.
QList<OnbAgeBucket> OnbOutstandingSnapshot::bucketsFor(OnbOsView view, OnbAgeClock clock) const
{
    const auto it = buckets.find({view, clock});
    return it == buckets.end() ? QList<OnbAgeBucket>() : it->second;
}

// Amounts on the other side do not count: a snapshot that has only those is still empty.
bool OnbOutstandingSnapshot::isEmpty() const
{
    return std::abs(total) <= 0.01 && parties.isEmpty();
}

// Held at 0 so that rounding in the two sums cannot give a small negative value.
double OnbOutstandingSnapshot::untermedValue() const
{
    return std::max(0.0, billWiseTotal - termedValue);
}

OnbOutstandingRepository::OnbOutstandingRepository(std::shared_ptr<const OnbRemoteDb> db, OnbOsSide side)
    : db(std::move(db)), side(side)
{
}

// The values are positional and must follow the placeholders of kPartyBalance one for one: the
// company GUID repeats, and the as-on date stands eighth and tenth.
Json OnbOutstandingRepository::partyFastBinds(const QString &companyGuid, const QString &asOfYmd,
                                              OnbOsSide side)
{
    const std::string g = companyGuid.toStdString(), asOf = asOfYmd.toStdString();
    return Json::array({g, OnbOsSideBinds::root(side).toStdString(), g, g, g, g, g, asOf, g, asOf,
                        OnbOsSideBinds::sign(side)});
}

// Here the as-on date comes first, unlike in partyFastBinds, so the two lists cannot be swapped.
Json OnbOutstandingRepository::_billBinds(const QString &companyGuid, const QString &asOfYmd) const
{
    const std::string g = companyGuid.toStdString();
    return Json::array({asOfYmd.toStdString(), g, OnbOsSideBinds::root(side).toStdString(), g, g, g, g,
                        OnbOsSideBinds::sign(side)});
}

// Takes both 20250115 and 2025-01-15. Anything that does not come to eight characters without
// hyphens, or has a month or day out of range, gives no date; 20250230 becomes 2 March.
std::optional<QDate> OnbOutstandingRepository::_parseYmd(const QString &text)
{
    if (text.isNull())
        return std::nullopt;
    const QString digits = text.trimmed().remove(QLatin1Char('-'));
    if (digits.size() != 8)
        return std::nullopt;
    bool okY = false, okM = false, okD = false;
    const int year = digits.left(4).toInt(&okY);
    const int month = digits.mid(4, 2).toInt(&okM);
    const int day = digits.mid(6, 2).toInt(&okD);
    if (!okY || !okM || !okD || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    // A day past the month's end rolls into the next month.
    return QDate(year, month, 1).addDays(day - 1);
}

double OnbOutstandingRepository::_d(const Json &cell)
{
    return json::numberOf(cell);
}

// Fractions are cut towards zero, so 15.9 gives 15. Text must be a whole number as it stands: "15"
// is read, while "15.0" gives no value.
std::optional<qint64> OnbOutstandingRepository::_int(const Json &cell)
{
    if (cell.is_null())
        return std::nullopt;
    if (cell.is_number_integer())
        return cell.get<qint64>();
    if (cell.is_number())
        return static_cast<qint64>(std::trunc(cell.get<double>()));
    if (cell.is_boolean())
        return cell.get<bool>() ? 1 : 0;
    bool ok = false;
    const qint64 value = QString::fromStdString(cell.is_string() ? cell.get<std::string>() : cell.dump())
                             .trimmed()
                             .toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Positive when b is the later date, so ages are taken from the bill or due date to the as-on
// date.
qint64 OnbOutstandingRepository::_daysBetween(QDate a, QDate b)
{
    return a.daysTo(b);
}

QString OnbOutstandingRepository::_toYmd(QDate date)
{
    return dateToString(date);
}

// The arguments are taken by value because the coroutine goes on using them after it suspends. It
// also uses this object's members, so the repository must live until the task is done.
QCoro::Task<OnbOutstandingSnapshot> OnbOutstandingRepository::load(QDateTime reference, QString companyGuid,
                                                                   bool full) const
{
    const Json guidArg = Json::array({companyGuid.toStdString()});
    _Rows rows;
    rows.full = full;
    const QList<OnbRow> booksEnd = co_await db->rawQuery(kBooksEnd, guidArg);
    rows.booksEndYmd = booksEnd.isEmpty() ? QString() : onb_row::text(booksEnd.first(), "d");
    const QDate today = reference.date();
    const std::optional<QDate> end = _parseYmd(rows.booksEndYmd);
    // Ages stop at the end of the books when that lies in the past: books to 20250331 read on
    // 20250520 are aged as on 20250331. A later, missing or unreadable end gives today.
    rows.asOfIsBooksEnd = end && *end < today;
    rows.asOf = rows.asOfIsBooksEnd ? *end : today;
    const QString asOfYmd = _toYmd(rows.asOf);

    const Json balanceArgs = partyFastBinds(companyGuid, asOfYmd, side);
    rows.balances = co_await db->rawQuery(kPartyBalance, balanceArgs);
    if (full) {
        const QString billStatement = kBillReferenceFast();
        const Json billArgs = _billBinds(companyGuid, asOfYmd);
        rows.bills = co_await db->rawQuery(billStatement, billArgs);
        // The statement returns raw terms only; this adds the due date and day counts that the
        // fold reads.
        for (OnbRow &row : rows.bills)
            _resolveDue(row, rows.asOf);
    } else {
        const Json openingArgs = _openingBinds(companyGuid);
        rows.openings = co_await db->rawQuery(kOpeningBills, openingArgs);
    }

    QStringList guids;
    for (const OnbRow &row : rows.balances)
        guids.append(onb_row::guid(row, "ledger_guid"));
    // Ledger lines are read in groups, with one placeholder per GUID, so the statement is built
    // for the actual size of each group and the last may be shorter. With one balance row per
    // ledger, its lines all come from one statement and keep the order the FIFO needs.
    for (qsizetype at = 0; at < guids.size(); at += kGuidsPerStatement) {
        const QStringList group = guids.mid(at, kGuidsPerStatement);
        const QString statement = _ledgerLines(int(group.size()));
        const Json args = _lineBinds(companyGuid, asOfYmd, group);
        const QList<OnbRow> lines = co_await db->rawQuery(statement, args);
        rows.lines.append(lines);
    }
    co_return _fold(rows, OnbOsSideBinds::sign(side));
}

Json OnbOutstandingRepository::_openingBinds(const QString &companyGuid) const
{
    const std::string g = companyGuid.toStdString();
    return Json::array({g, OnbOsSideBinds::root(side).toStdString(), g, g, g});
}

// Four fixed values, then one per GUID. The number of GUIDs must equal the size given to
// _ledgerLines.
Json OnbOutstandingRepository::_lineBinds(const QString &companyGuid, const QString &asOfYmd,
                                          const QStringList &guids)
{
    const std::string g = companyGuid.toStdString();
    Json args = Json::array({g, g, g, asOfYmd.toStdString()});
    for (const QString &guid : guids)
        args.push_back(guid.toStdString());
    return args;
}

namespace {

// The balances of the party rows: names by GUID, who owes on the side and who sits on the other.
struct Balances
{
    QHash<QString, QString> names;
    QList<Balance> owing, otherSide;
    double total = 0, otherSideTotal = 0;

    explicit Balances(const QList<OnbRow> &rows)
    {
        for (const OnbRow &row : rows) {
            const QString guid = onb_row::guid(row, "ledger_guid");
            const QString party = onb_row::text(row, "party").trimmed();
            // Settled parties are named too, because their bill references may still need a name.
            names.insert(guid, party.isEmpty() ? kNoName : party);
            const double balance = OnbOutstandingRepository::_d(onb_row::cell(row, "outstanding"));
            if (balance > OnbOutstandingRepository::kEps) {
                total += balance;
                owing.append({guid, balance});
            } else if (balance < -OnbOutstandingRepository::kEps) {
                // The sign is turned here, so both totals and both lists hold positive amounts.
                otherSideTotal += -balance;
                otherSide.append({guid, -balance});
            }
        }
    }
};

QList<OnbOsBill> billsOf(const QList<OnbOutstandingRepository::_Layer> &layers, QDate asOf, bool pastDue)
{
    QList<OnbOsBill> bills;
    for (const auto &layer : layers)
        bills.append({layer.reference, layer.amount, OnbOutstandingRepository::_toYmd(layer.date),
                      int(layer.date.daysTo(asOf)), int(layer.due.daysTo(asOf))});
    // Oldest first on the chosen clock, then the larger amount; what is still equal stays in FIFO
    // order.
    std::stable_sort(bills.begin(), bills.end(), [pastDue](const OnbOsBill &x, const OnbOsBill &y) {
        const int ax = pastDue ? x.daysPastDue : x.daysSinceBill;
        const int ay = pastDue ? y.daysPastDue : y.daysSinceBill;
        if (ax != ay)
            return ax > ay;
        return x.amount > y.amount;
    });
    return bills;
}

} // namespace

void OnbOutstandingRepository::_foldBills(const _Rows &rows, const QHash<QString, QString> &names,
                                          OnbOutstandingSnapshot &s, QList<_Bill> &openBills,
                                          QHash<QString, QString> &dueByKey)
{
    BillFold fold;
    for (const OnbRow &row : rows.bills)
        fold.add(row, names);
    for (const QString &key : fold.order) {
        const _Bill &bill = fold.byKey[key];
        // Due dates are kept even for bills with nothing open, because the FIFO may still hold a
        // layer with that reference.
        if (!bill.dueYmd.isEmpty())
            dueByKey.insert(key, bill.dueYmd);
        if (bill.amount > OnbOutstandingRepository::kEps) {
            openBills.append(bill);
            s.billWiseTotal += bill.amount;
            if (bill.explicitDue)
                s.termedValue += bill.amount;
        }
    }
    // With no open bill value the share is 0, which avoids dividing by zero. With 900 of 1000 on
    // terms it is 0.9, and the past-due clock leads.
    const double share = s.billWiseTotal > 0 ? std::clamp(s.termedValue / s.billWiseTotal, 0.0, 1.0) : 0.0;
    // The short read brings no terms, so only the clock since the bill date can be offered.
    const ClockPolicy policy =
        rows.full ? _clockPolicy(share) : ClockPolicy{OnbAgeClock::sinceBill, {OnbAgeClock::sinceBill}};
    s.defaultClock = policy.defaultClock;
    s.offeredClocks = policy.offered;
}

OnbOutstandingSnapshot OnbOutstandingRepository::_fold(const _Rows &rows, double sign)
{
    OnbOutstandingSnapshot s;
    s.full = rows.full;
    s.booksEndYmd = rows.booksEndYmd;
    s.asOfIsBooksEnd = rows.asOfIsBooksEnd;
    s.asOfYmd = _toYmd(rows.asOf);
    const Balances balances(rows.balances);
    s.total = balances.total;
    s.otherSideTotal = balances.otherSideTotal;
    QList<_Bill> openBills;
    QHash<QString, QString> dueByKey;
    _foldBills(rows, balances.names, s, openBills, dueByKey);

    QHash<QString, QList<OnbRow>> linesByLedger, seedsByParty;
    // Rows are appended in the order read, so each ledger's lines stay as the statement sorted
    // them.
    for (const OnbRow &row : rows.lines)
        linesByLedger[onb_row::guid(row, "lg")].append(row);
    // In a full read only the references marked as opening become seeds; the short read's rows are
    // taken as they are.
    for (const OnbRow &row : rows.full ? rows.bills : rows.openings)
        if (!rows.full || _int(onb_row::cell(row, "is_opening")) == 1)
            seedsByParty[onb_row::guid(row, "party_id")].append(row);

    QHash<QString, QList<_Layer>> layersOf;
    QList<_Layer> allLayers;
    for (const Balance &b : balances.owing) {
        const QList<OnbRow> lines = linesByLedger.value(b.guid);
        double moved = 0;
        for (const OnbRow &row : lines)
            moved += _d(onb_row::cell(row, "amt"));
        // The opening is worked back from the balance, so that seeds and lines together come to
        // it. A receivable of 700 is -700 in the books; with lines of -500 and 200 the opening is
        // -400, and the FIFO ends with 200 and 500 open.
        const QList<_Layer> layers = _fifo(rows.asOf, dueByKey, b.guid, lines, seedsByParty.value(b.guid),
                                           nameOr(balances.names, b.guid), b.amount / sign - moved, sign);
        layersOf.insert(b.guid, layers);
        allLayers.append(layers);
    }
    // Both clocks are filled whether or not they are offered. In a short read the bill-wise
    // buckets hold zeros.
    for (const OnbAgeClock clock : {OnbAgeClock::pastDue, OnbAgeClock::sinceBill}) {
        s.buckets[{OnbOsView::afterPayments, clock}] = _bucketLayers(allLayers, clock, rows.asOf);
        s.buckets[{OnbOsView::tallyBillWise, clock}] = _bucketBills(openBills, clock);
    }

    const bool pastDue = s.defaultClock == OnbAgeClock::pastDue;
    // The highest day count per party name on the default clock. A party with no open layer gets
    // -1 below.
    QHash<QString, qint64> oldest;
    for (const _Layer &layer : allLayers) {
        const qint64 days = _daysBetween(pastDue ? layer.due : layer.date, rows.asOf);
        const auto it = oldest.find(layer.party);
        if (it == oldest.end() || days > *it)
            oldest.insert(layer.party, days);
    }
    for (const Balance &b : balances.owing) {
        const QString name = nameOr(balances.names, b.guid);
        s.parties.append({name, b.amount, int(oldest.value(name, -1)),
                          billsOf(layersOf.value(b.guid), rows.asOf, pastDue)});
    }
    _rank(s.parties);
    for (const Balance &b : balances.otherSide)
        s.otherSideParties.append({nameOr(balances.names, b.guid), b.amount, -1, {}});
    _rank(s.otherSideParties);
    return s;
}

} // namespace zuvo
