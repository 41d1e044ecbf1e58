/*
 * Loads a company's vouchers for a period and turns them into the snapshot the Burn page shows.
 * load() gets the ledger map first, since every later step uses it to tell cash from payments,
 * then runs _fold() for the window and, if asked, for the comparison. _fold() sums the cash,
 * gathers creditors by group, looks up what their bills were for and hands all of it to the
 * placing step. Only the ledger map is kept between loads, by company.
 */
#include "decks/onb_burn_repository.h"

#include "decks/onb_row.h"

#include <cmath>

namespace zuvo {

const QString OnbBurnRepository::kGroups =
    QStringLiteral("SELECT group_guid, name, reserved_name, parent_guid FROM groups WHERE company_guid = ?");
const QString OnbBurnRepository::kLedgers = QStringLiteral(
    "SELECT ledger_guid, name, parent_guid FROM ledgers WHERE company_guid = ? AND is_deleted = 0");
// Takes every line of a voucher, not just the cash ones, because the other lines tell where the
// money went. Both end days are included, and only the first eight characters of a date are
// compared.
const QString OnbBurnRepository::kLines = QStringLiteral(
    "SELECT v.voucher_guid vg, v.date d, vle.ledger_guid lg,        vle.ledger_name ln, vle.amount a FROM "
    "voucher_ledger_entries vle JOIN vouchers v ON v.voucher_guid = vle.voucher_guid               AND "
    "v.company_guid = vle.company_guid WHERE vle.company_guid = ?   AND substr(v.date, 1, 8) >= ? AND "
    "substr(v.date, 1, 8) <= ?   AND v.is_deleted = 0 AND v.is_cancelled = 0 AND v.is_optional = 0");
// Pairs a creditor's credit line, c, with the debit lines, d, of the same voucher. There is no
// date limit, so a bill booked before the window still explains a payment inside it. The GUID
// marks go between head and tail.
const QString OnbBurnRepository::kSuppliersHead = QStringLiteral(
    "SELECT c.ledger_guid cg, d.ledger_guid dg, d.amount a FROM voucher_ledger_entries c JOIN vouchers v ON "
    "v.voucher_guid = c.voucher_guid               AND v.company_guid = c.company_guid JOIN "
    "voucher_ledger_entries d ON d.voucher_guid = c.voucher_guid               AND d.company_guid = "
    "c.company_guid AND d.amount < 0 WHERE c.company_guid = ? AND c.amount > 0   AND c.ledger_guid IN (");
// Leaves out vouchers that move money, so that bills, not their settlement, decide the main
// ledger.
const QString OnbBurnRepository::kSuppliersTail =
    QStringLiteral(")   AND v.is_deleted = 0 AND v.is_cancelled = 0   AND v.voucher_type NOT IN "
                   "('Payment','Receipt','Contra')");
const QString OnbBurnRepository::kLatest = QStringLiteral(
    "SELECT MAX(date) d FROM vouchers WHERE company_guid = ? AND is_deleted = 0 AND is_cancelled = 0");

namespace {

QString textOrEmpty(const Json &row, const char *key)
{
    return onb_row::text(row, key);
}

// Keeps null apart from text, so that a missing parent ends the walk up the groups instead of
// being looked up.
std::optional<QString> textOrNone(const Json &row, const char *key)
{
    const Json &c = onb_row::cell(row, key);
    if (c.is_null())
        return std::nullopt;
    return onb_row::text(row, key);
}

struct Group
{
    QString name;
    QString primary;
    std::optional<QString> parent;
};

// The order must follow the statement's marks: the company first, then one GUID for each mark in
// the IN list.
Json guidsArgs(const QString &companyGuid, const QList<OnbBurnRepository::_Supplier> &batch)
{
    Json args = Json::array({companyGuid.toStdString()});
    for (const auto &s : batch)
        args.push_back(s.guid.toStdString());
    return args;
}

Json windowArgs(const QString &companyGuid, const QString &from, const QString &to)
{
    return Json::array({companyGuid.toStdString(), from.toStdString(), to.toStdString()});
}

} // namespace

// No percentage without a comparison or against one of nearly zero. A burn of 120 against 100
// gives 20.
std::optional<double> OnbBurnSnapshot::deltaPct() const
{
    if (!compareTotalBurn || std::abs(*compareTotalBurn) < 0.005)
        return std::nullopt;
    return (totalBurn - *compareTotalBurn) / *compareTotalBurn * 100;
}

OnbBurnRepository::OnbBurnRepository(std::shared_ptr<const OnbRemoteDb> db) : db(std::move(db)) {}

QString OnbBurnRepository::sectionTitle(OnbBurnSectionId id)
{
    switch (id) {
    case OnbBurnSectionId::operating:
        return QStringLiteral("Operating burn");
    case OnbBurnSectionId::finance:
        return QStringLiteral("Finance burn · EMIs");
    case OnbBurnSectionId::withdrawals:
        return QStringLiteral("Withdrawals by owner");
    case OnbBurnSectionId::assets:
        return QStringLiteral("Assets bought");
    case OnbBurnSectionId::parked:
        break;
    }
    return QStringLiteral("Invest, Deposit & Advances");
}

// Reads the first eight characters and throws if they are too few or not numbers. Month and day
// are added to 1 January, so values out of range roll over instead of failing: 20240230 becomes 1
// March 2024.
QDate OnbBurnRepository::_d(const QString &ymd)
{
    if (ymd.size() < 8)
        throw std::out_of_range("a yyyymmdd date needs eight characters: " + ymd.toStdString());
    bool okY = false, okM = false, okD = false;
    const int year = ymd.left(4).toInt(&okY);
    const int month = ymd.mid(4, 2).toInt(&okM);
    const int day = ymd.mid(6, 2).toInt(&okD);
    if (!okY || !okM || !okD)
        throw std::invalid_argument("not a yyyymmdd date: " + ymd.toStdString());
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

// MAX over no vouchers gives a row holding null, so the value has to be checked and not just the
// row count. Text too short for a full date counts as none.
QCoro::Task<std::optional<QString>> OnbBurnRepository::latestVoucherYmd(QString companyGuid) const
{
    const Json args = Json::array({companyGuid.toStdString()});
    const QList<OnbRow> rows = co_await db->rawQuery(kLatest, args);
    const Json &d = rows.isEmpty() ? onb_row::cell(Json(), "d") : onb_row::cell(rows.first(), "d");
    if (!d.is_string() || d.get<std::string>().size() < 8)
        co_return std::nullopt;
    co_return QString::fromStdString(d.get<std::string>()).left(8);
}

OnbBurnRepository::LedgerMap OnbBurnRepository::_buildLedgerMap(const QList<OnbRow> &groupRows,
                                                                const QList<OnbRow> &ledgerRows)
{
    QHash<QString, Group> groups;
    for (const OnbRow &row : groupRows) {
        Group g;
        g.name = textOrEmpty(row, "name");
        const QString reserved = textOrEmpty(row, "reserved_name");
        // Standard groups go by their reserved name, so the tests on group names elsewhere still
        // hold after a user renames one.
        g.primary = reserved.isEmpty() ? g.name : reserved;
        g.parent = textOrNone(row, "parent_guid");
        groups.insert(onb_row::guid(row, "group_guid"), g);
    }
    LedgerMap out;
    for (const OnbRow &row : ledgerRows) {
        _Led led;
        led.name = textOrEmpty(row, "name");
        led.parentGuid = textOrNone(row, "parent_guid");
        QSet<QString> visited;
        // Climbs from the ledger's group to the top, adding each group to the ancestry; the last
        // one reached is left as rootPrimary. For Van Loans under Secured Loans under Loans
        // (Liability), all three are in the ancestry and the last is the root. An unknown parent
        // ends the climb, and the visited set stops groups that point at each other from looping
        // forever.
        for (std::optional<QString> at = led.parentGuid; at;) {
            const auto g = groups.constFind(*at);
            if (g == groups.constEnd() || visited.contains(*at))
                break;
            visited.insert(*at);
            led.ancestry.insert(g->primary);
            led.rootPrimary = g->primary;
            at = g->parent;
        }
        if (led.parentGuid) {
            const auto parent = groups.constFind(*led.parentGuid);
            if (parent != groups.constEnd()) {
                // parentName is what the user sees as a unit's title; parentPrimary is what the
                // code compares.
                led.parentName = parent->name;
                led.parentPrimary = parent->primary;
            }
        }
        // Tested on the whole ancestry, so a bank account in a user's own sub-group still counts
        // as cash.
        led.isCash = led.ancestry.contains(QStringLiteral("Cash-in-Hand")) ||
                     led.ancestry.contains(QStringLiteral("Bank Accounts")) ||
                     led.ancestry.contains(QStringLiteral("Bank OD A/c"));
        out.insert(onb_row::guid(row, "ledger_guid"), led);
    }
    return out;
}

// A company found in the cache costs no query, so changes to its groups or ledgers don't show
// while the entry stays. The shared pointer keeps a map alive for a load that is still waiting,
// even if the entry is replaced.
QCoro::Task<std::shared_ptr<const OnbBurnRepository::LedgerMap>>
OnbBurnRepository::_ledgerMap(QString companyGuid)
{
    const auto cached = ledgerCache.constFind(companyGuid);
    if (cached != ledgerCache.constEnd())
        co_return std::shared_ptr<const LedgerMap>(*cached);
    const Json args = Json::array({companyGuid.toStdString()});
    const QList<OnbRow> groups = co_await db->rawQuery(kGroups, args);
    const QList<OnbRow> ledgers = co_await db->rawQuery(kLedgers, args);
    auto map = std::make_shared<const LedgerMap>(_buildLedgerMap(groups, ledgers));
    ledgerCache.insert(companyGuid, map);
    co_return map;
}

QCoro::Task<OnbBurnRepository::_Window>
OnbBurnRepository::_fold(QString companyGuid, QString from, QString to,
                         std::shared_ptr<const LedgerMap> ledgers) const
{
    const Json args = windowArgs(companyGuid, from, to);
    const QList<OnbRow> lines = co_await db->rawQuery(kLines, args);
    const _CashPass pass = _cashPass(lines, *ledgers);

    // Creditors: one supplier at a time, or a user sub-group of Sundry Creditors as one unit.
    QList<_Supplier> singles, late;
    QList<QString> groupOrder;
    QHash<QString, QList<_Supplier>> byGroup;
    for (const auto &[guid, amount] : pass.creditors) {
        // Bills and payments that cancel out leave only rounding, which isn't worth a unit.
        if (std::abs(amount) <= 0.004)
            continue;
        const _Led &led = ledgers->value(guid);
        // Directly under Sundry Creditors, or with no parent, a supplier stands alone. Any other
        // parent is a sub-group, which becomes one unit once two of its members were paid.
        if (!led.parentGuid || led.parentPrimary == QLatin1String("Sundry Creditors")) {
            singles.append({guid, amount});
            continue;
        }
        if (!byGroup.contains(*led.parentGuid))
            groupOrder.append(*led.parentGuid);
        byGroup[*led.parentGuid].append({guid, amount});
    }
    QList<OnbBurnUnit> supplierGroups;
    for (const QString &group : groupOrder) {
        const QList<_Supplier> &members = byGroup[group];
        if (members.size() < 2) {
            // The only paid member of a sub-group is treated as a single supplier, so its bills
            // are looked up too.
            late.append(members);
            continue;
        }
        QList<OnbBurnUnit> children;
        for (const _Supplier &m : members)
            children.append({ledgers->value(m.guid).name, m.amount, {}, false, std::nullopt});
        supplierGroups.append(_parent(ledgers->value(members.first().guid).parentName, std::move(children)));
    }
    singles.append(late);

    QList<OnbRow> booked;
    // Splits the suppliers so that a statement binds at most kGuidsPerStatement GUIDs plus the
    // company. Each supplier is in just one batch, so no supplier's sums are split, and with no
    // suppliers no statement runs with an empty IN list.
    for (qsizetype at = 0; at < singles.size(); at += kGuidsPerStatement) {
        const QList<_Supplier> batch = singles.mid(at, kGuidsPerStatement);
        QStringList marks;
        for (qsizetype i = 0; i < batch.size(); ++i)
            marks.append(QStringLiteral("?"));
        const QString statement = kSuppliersHead + marks.join(QLatin1Char(',')) + kSuppliersTail;
        const Json batchArgs = guidsArgs(companyGuid, batch);
        const QList<OnbRow> rows = co_await db->rawQuery(statement, batchArgs);
        booked.append(rows);
    }
    const QHash<QString, QString> mainOf = _mainLedgers(booked, *ledgers);

    _Window w;
    w.sections = _place(pass, supplierGroups, singles, mainOf, *ledgers);
    w.transfers = pass.transfers;
    // Money moved between own accounts was counted as out, so it is taken off again: 100 out with
    // 30 back in is a burn of 70, the same figure the day map holds.
    w.totalBurn = pass.moneyOut - pass.transfers;
    w.outflowVouchers = pass.outflowVouchers;
    w.spanDays = _span(from, to);
    // Has to use the same limit as _cells(), or the page would take weeks for days.
    w.cellsAreDays = w.spanDays <= 31;
    w.cells = _cells(from, to, pass.dayMap);
    co_return w;
}

QCoro::Task<OnbBurnSnapshot> OnbBurnRepository::load(QString companyGuid, bool compare, OnbPeriod period)
{
    const std::shared_ptr<const LedgerMap> ledgers = co_await _ledgerMap(companyGuid);
    const _Window window = co_await _fold(companyGuid, period.fromYmd, period.toYmd, ledgers);
    std::optional<_Window> before;
    if (compare) {
        const _Window earlier =
            co_await _fold(companyGuid, period.compareFromYmd, period.compareToYmd, ledgers);
        // A comparison window without money going out is dropped, so the snapshot has no
        // comparison at all rather than one of zero.
        if (earlier.outflowVouchers > 0)
            before = earlier;
    }
    const std::optional<QString> latest = co_await latestVoucherYmd(companyGuid);

    OnbBurnSnapshot s(period);
    s.latestYmd = latest.value_or(QString());
    s.transfers = window.transfers;
    s.totalBurn = window.totalBurn;
    s.sections = window.sections;
    s.cells = window.cells;
    s.cellsAreDays = window.cellsAreDays;
    s.outflowVouchers = window.outflowVouchers;
    s.spanDays = window.spanDays;
    if (before) {
        s.compareTotalBurn = before->totalBurn;
        s.compareCells = before->cells;
    }
    co_return s;
}

} // namespace zuvo
