// The burn repository's folding on the device: money out of cash and bank per voucher, where each
// payment goes, stems, clubbing and calendar cells.
#include "decks/onb_burn_repository.h"
#include "decks/onb_row.h"
#include "utils/date_utils.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <map>

namespace zuvo {

namespace {

const QString kSundryCreditors = QStringLiteral("Sundry Creditors");

// Tested against a ledger's topmost group, so expense ledgers in nested groups match too.
bool isExpenseRoot(const QString &root)
{
    return root == QLatin1String("Direct Expenses") || root == QLatin1String("Indirect Expenses");
}

// The groups a payment to a ledger under them is never gathered by.
const QSet<QString> &reservedParents()
{
    // Compared with parentPrimary, which prefers a group's reserved name, so a standard group
    // renamed by the user still counts as reserved. Built once, on first use.
    static const QSet<QString> names{
        QStringLiteral("Sundry Creditors"),    QStringLiteral("Sundry Debtors"),
        QStringLiteral("Direct Expenses"),     QStringLiteral("Indirect Expenses"),
        QStringLiteral("Purchase Accounts"),   QStringLiteral("Sales Accounts"),
        QStringLiteral("Direct Incomes"),      QStringLiteral("Indirect Incomes"),
        QStringLiteral("Current Liabilities"), QStringLiteral("Current Assets"),
        QStringLiteral("Duties & Taxes"),      QStringLiteral("Provisions"),
        QStringLiteral("Fixed Assets"),        QStringLiteral("Investments"),
        QStringLiteral("Loans (Liability)"),   QStringLiteral("Secured Loans"),
        QStringLiteral("Unsecured Loans"),     QStringLiteral("Capital Account"),
        QStringLiteral("Suspense A/c"),        QStringLiteral("Loans & Advances (Asset)"),
        QStringLiteral("Deposits (Asset)"),    QStringLiteral("Misc. Expenses (ASSET)"),
        QStringLiteral("Branch / Divisions")};
    return names;
}

// For columns that must hold text: null or any other type throws, with the column and value in the
// message, instead of being grouped under an empty key.
QString guidCell(const OnbRow &row, const char *key)
{
    const Json &c = onb_row::cell(row, key);
    if (!c.is_string())
        throw OnbTypeError(std::string("\"") + key + "\" is not text: " + c.dump());
    return QString::fromStdString(c.get<std::string>());
}

// Null throws here as well, so a missing amount can't pass as zero.
double amountCell(const OnbRow &row)
{
    const Json &c = onb_row::cell(row, "a");
    if (!c.is_number())
        throw OnbTypeError("\"a\" is not a number: " + c.dump());
    return c.get<double>();
}

// An ordered sum by key: first key first.
class OrderedSums
{
public:
    void add(const QString &key, double amount)
    {
        // The hash holds a position in m_sums. Entries are only appended, never moved or removed,
        // so a stored position stays right.
        const auto at = m_index.constFind(key);
        if (at == m_index.constEnd()) {
            m_index.insert(key, m_sums.size());
            m_sums.append({key, amount});
        } else {
            m_sums[*at].second += amount;
        }
    }
    const QList<std::pair<QString, double>> &sums() const { return m_sums; }

private:
    QHash<QString, qsizetype> m_index;
    QList<std::pair<QString, double>> m_sums;
};

OnbBurnUnit leaf(const QString &name, double amount, bool flagged = false)
{
    return {name, amount, {}, flagged, std::nullopt};
}

// Stable, so units of equal amount keep the order they came in and the page doesn't shuffle
// between loads of the same rows.
void sortLargestFirst(QList<OnbBurnUnit> &units)
{
    std::stable_sort(units.begin(), units.end(),
                     [](const OnbBurnUnit &a, const OnbBurnUnit &b) { return a.amount > b.amount; });
}

// Lines built from children, keyed by a ledger GUID, in the order first met.
struct Lines
{
    QList<QString> order;
    QHash<QString, QList<OnbBurnUnit>> children;

    void add(const QString &ledger, OnbBurnUnit unit)
    {
        // Must be tested before the append below, because operator[] creates the key and the
        // ledger would then never enter the order.
        if (!children.contains(ledger))
            order.append(ledger);
        children[ledger].append(std::move(unit));
    }
};

} // namespace

// Works in two steps: lines are gathered by voucher, then each voucher is judged as a whole. On
// cash and bank ledgers a positive amount is money out and a negative one money in. Example: bank
// +100, cash -30 and rent -70 give 100 out, 30 moved between own accounts, 70 on that day and 70
// paid to rent.
OnbBurnRepository::_CashPass OnbBurnRepository::_cashPass(const QList<OnbRow> &lines,
                                                          const LedgerMap &ledgers)
{
    QList<QString> order;
    QHash<QString, QList<const OnbRow *>> byVoucher;
    for (const OnbRow &row : lines) {
        const QString vg = guidCell(row, "vg");
        // Called only for its check: a bad amount throws for any line, even one in a voucher that
        // is skipped later.
        amountCell(row);
        auto it = byVoucher.find(vg);
        if (it == byVoucher.end()) {
            order.append(vg);
            it = byVoucher.insert(vg, {});
        }
        // Points into the caller's list, which must stay unchanged until the pass ends.
        it->append(&row);
    }
    _CashPass pass;
    OrderedSums creditors, direct;
    for (const QString &vg : order) {
        const QList<const OnbRow *> &rows = byVoucher[vg];
        double out = 0, in = 0;
        for (const OnbRow *row : rows) {
            // A line with no ledger, or one missing from the map, counts neither as cash here nor
            // as a payment in the second loop.
            const auto led = ledgers.constFind(onb_row::text(*row, "lg"));
            if (onb_row::cell(*row, "lg").is_null() || led == ledgers.constEnd() || !led->isCash)
                continue;
            const double a = amountCell(*row);
            if (a > 0)
                out += a;
            else
                in += -a;
        }
        // Receipts and vouchers that touch no cash end here, so their other lines never reach the
        // payments. A pure transfer of 100 between two banks does go on: it adds 100 to both
        // moneyOut and transfers, and 0 to the day.
        if (out <= 0)
            continue;
        // The date comes from the voucher, so its first line speaks for all of them. Eight
        // characters leave the yyyymmdd key that _cells() looks up.
        pass.dayMap[onb_row::text(*rows.first(), "d").left(8)] += out - in;
        ++pass.outflowVouchers;
        pass.moneyOut += out;
        pass.transfers += in;
        // The lines that aren't cash say where the money went. Their sign is turned, so a debit of
        // -70 becomes a payment of 70, while a credit in the same voucher, such as tax held back,
        // lowers its own ledger's sum.
        for (const OnbRow *row : rows) {
            const QString lg = onb_row::text(*row, "lg");
            const auto led = ledgers.constFind(lg);
            if (onb_row::cell(*row, "lg").is_null() || led == ledgers.constEnd() || led->isCash)
                continue;
            (led->ancestry.contains(kSundryCreditors) ? creditors : direct).add(lg, -amountCell(*row));
        }
    }
    pass.creditors = creditors.sums();
    pass.direct = direct.sums();
    return pass;
}

// Finds, for each creditor, the ledger its bills were mostly booked to. Debits are negative, so
// the sign is turned before summing: 5,000 to purchases and 300 to freight make purchases the main
// ledger. A creditor with no usable line gets no entry, which _place() reads as an empty name.
QHash<QString, QString> OnbBurnRepository::_mainLedgers(const QList<OnbRow> &rows, const LedgerMap &ledgers)
{
    QHash<QString, OrderedSums> booked;
    for (const OnbRow &row : rows) {
        const QString cg = guidCell(row, "cg");
        const double a = amountCell(row);
        const Json &dgCell = onb_row::cell(row, "dg");
        if (dgCell.is_null())
            continue;
        const QString dg = onb_row::text(row, "dg");
        const auto led = ledgers.constFind(dg);
        // The creditor itself and cash ledgers say nothing about what was bought, so they can't
        // become the main ledger.
        if (dg == cg || led == ledgers.constEnd() || led->isCash)
            continue;
        booked[cg].add(dg, -a);
    }
    QHash<QString, QString> mainOf;
    for (auto it = booked.cbegin(); it != booked.cend(); ++it) {
        const std::pair<QString, double> *best = nullptr;
        // Strictly greater, so on a tie the ledger met first wins. The pointer is into the sums
        // held by booked, which no longer changes.
        for (const auto &sum : it->sums())
            if (!best || sum.second > best->second)
                best = &sum;
        if (best)
            mainOf.insert(it.key(), best->first);
    }
    return mainOf;
}

// The first match wins. rootPrimary is the topmost group reached, while ancestry holds the groups
// at every level, so deposits and loans given are found even though they sit below another root.
// What matches nothing is operating.
OnbBurnSectionId OnbBurnRepository::_directSection(const _Led &led)
{
    if (led.rootPrimary == QLatin1String("Capital Account"))
        return OnbBurnSectionId::withdrawals;
    if (led.rootPrimary == QLatin1String("Fixed Assets"))
        return OnbBurnSectionId::assets;
    if (led.rootPrimary == QLatin1String("Investments") ||
        led.ancestry.contains(QStringLiteral("Deposits (Asset)")))
        return OnbBurnSectionId::parked;
    if (led.rootPrimary == QLatin1String("Loans (Liability)"))
        return OnbBurnSectionId::finance;
    if (!led.ancestry.contains(QStringLiteral("Loans & Advances (Asset)")))
        return OnbBurnSectionId::operating;
    // Advance tax is a running cost even when it is kept among the loans and advances; the rest of
    // that group is money parked.
    return _isAdvanceTax(led.name) ? OnbBurnSectionId::operating : OnbBurnSectionId::parked;
}

// Needs the two whole words side by side: "Advance-Tax 2024" splits into ADVANCE, TAX and an empty
// word and matches, while "Advance Taxes" and "Tax Advance" don't.
bool OnbBurnRepository::_isAdvanceTax(const QString &name)
{
    static const QRegularExpression notLetters(QStringLiteral("[^A-Z]+"));
    const QStringList words = name.toUpper().split(notLetters);
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        if (words[i] == QLatin1String("ADVANCE") && words[i + 1] == QLatin1String("TAX"))
            return true;
    return false;
}

// The amount is always the sum of the children, which are sorted here, so callers can pass them in
// any order. The flag stays false even when a child has it; a caller that needs it must set it.
OnbBurnUnit OnbBurnRepository::_parent(const QString &name, QList<OnbBurnUnit> children)
{
    sortLargestFirst(children);
    OnbBurnUnit unit = leaf(name, 0);
    for (const OnbBurnUnit &c : children)
        unit.amount += c.amount;
    unit.children = std::move(children);
    return unit;
}

// Every payment ends in one unit of one section. Creditors without a group of their own follow
// their main ledger, and direct payments follow their own ledger. Lines for expenses and assets
// are collected first and built only at the end, because both kinds of payment can add to the same
// line.
QList<OnbBurnSection> OnbBurnRepository::_place(const _CashPass &pass,
                                                const QList<OnbBurnUnit> &supplierGroups,
                                                const QList<_Supplier> &singles,
                                                const QHash<QString, QString> &mainOf,
                                                const LedgerMap &ledgers)
{
    std::map<OnbBurnSectionId, QList<OnbBurnUnit>> units;
    units[OnbBurnSectionId::operating] = supplierGroups;
    QList<OnbBurnUnit> suppliers;
    Lines expense, asset;
    for (const _Supplier &s : singles) {
        const QString name = ledgers.value(s.guid).name;
        // Empty when no bill was found; the supplier then falls through to the last branch and
        // stands in operating under its own name.
        const QString main = mainOf.value(s.guid);
        const QString root = main.isEmpty() ? QString() : ledgers.value(main).rootPrimary;
        if (root == QLatin1String("Purchase Accounts"))
            suppliers.append(leaf(name, s.amount));
        else if (isExpenseRoot(root))
            expense.add(main, leaf(name, s.amount));
        else if (root == QLatin1String("Fixed Assets"))
            asset.add(main, leaf(name, s.amount));
        else if (root == QLatin1String("Investments"))
            units[OnbBurnSectionId::parked].append(_parent(name, {leaf(ledgers.value(main).name, s.amount)}));
        else
            units[OnbBurnSectionId::operating].append(leaf(name, s.amount));
    }

    // Direct payments: related ledgers under one user group are one unit.
    QList<std::pair<QString, double>> single, late;
    QList<QString> groupOrder;
    QHash<QString, QList<std::pair<QString, double>>> byGroup;
    for (const auto &[guid, amount] : pass.direct) {
        // Sums below half a paisa-sized unit of 0.01 are rounding left over from payments that
        // cancel out.
        if (std::abs(amount) < 0.005)
            continue;
        // value() returns a copy, and binding it to a const reference keeps that copy alive for
        // the loop body.
        const _Led &led = ledgers.value(guid);
        // Gathers only operating ledgers under a group the user made. Expense ledgers keep a line
        // of their own, and a standard group is too broad to name a unit.
        if (_directSection(led) == OnbBurnSectionId::operating && !isExpenseRoot(led.rootPrimary) &&
            led.parentGuid && !reservedParents().contains(led.parentPrimary)) {
            if (!byGroup.contains(*led.parentGuid))
                groupOrder.append(*led.parentGuid);
            byGroup[*led.parentGuid].append({guid, amount});
        } else {
            single.append({guid, amount});
        }
    }
    for (const QString &group : groupOrder) {
        const auto &members = byGroup[group];
        // A group with one paid ledger would only hide that ledger's name, so it goes back among
        // the single payments, after the others.
        if (members.size() < 2) {
            late.append(members);
            continue;
        }
        QList<OnbBurnUnit> children;
        for (const auto &[guid, amount] : members)
            children.append(leaf(ledgers.value(guid).name, amount));
        // All members share one parent GUID, so the first can supply the group's name.
        units[OnbBurnSectionId::operating].append(
            _parent(ledgers.value(members.first().first).parentName, children));
    }
    single.append(late);
    for (const auto &[guid, amount] : single) {
        const _Led &led = ledgers.value(guid);
        const OnbBurnSectionId section = _directSection(led);
        // Shares its key with suppliers whose main ledger is this one. If a landlord billed to
        // Rent got 20,000 and Rent was paid 5,000 directly, Rent becomes one line of 25,000 with
        // both as children.
        if (section == OnbBurnSectionId::operating && isExpenseRoot(led.rootPrimary))
            expense.add(guid, leaf(QStringLiteral("Paid direct"), amount));
        else if (section == OnbBurnSectionId::assets)
            asset.add(guid, leaf(QStringLiteral("Paid direct"), amount));
        else
            units[section].append(leaf(led.name, amount,
                                       section == OnbBurnSectionId::operating &&
                                           led.rootPrimary == QLatin1String("Suspense A/c")));
    }

    for (const QString &ledger : expense.order)
        units[OnbBurnSectionId::operating].append(
            _parent(ledgers.value(ledger).name, expense.children[ledger]));
    for (const QString &ledger : asset.order)
        units[OnbBurnSectionId::assets].append(_parent(ledgers.value(ledger).name, asset.children[ledger]));
    // Everyone whose bills went mainly to purchases sits in this one unit, even when there is just
    // one.
    if (!suppliers.isEmpty())
        units[OnbBurnSectionId::operating].append(_parent(QStringLiteral("Suppliers"), suppliers));

    // The list here fixes the order of the sections; those without units are left out.
    QList<OnbBurnSection> sections;
    for (const OnbBurnSectionId id :
         {OnbBurnSectionId::operating, OnbBurnSectionId::finance, OnbBurnSectionId::withdrawals,
          OnbBurnSectionId::assets, OnbBurnSectionId::parked}) {
        // The order matters: folding joins small related units before _club() measures them, and
        // sorting before _club() leaves its small units largest first.
        QList<OnbBurnUnit> list = _stemFold(units[id], ledgers);
        if (list.isEmpty())
            continue;
        sortLargestFirst(list);
        if (id == OnbBurnSectionId::operating)
            list = _club(list);
        OnbBurnSection section{id, sectionTitle(id), 0, std::move(list)};
        for (const OnbBurnUnit &u : section.units)
            section.total += u.amount;
        sections.append(std::move(section));
    }
    return sections;
}

// Strips trailing words that only number or qualify a name. "Car Loan A/c No. 1234" loses 1234,
// No. and A/c, and gives "Car Loan". No value means nothing was dropped, so a plain "Car Loan" has
// no stem.
std::optional<QString> OnbBurnRepository::stemOf(const QString &name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression punctuation(QStringLiteral("[()\\[\\]{}.,:;/#*&-]"));
    static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d+)?%?$"));
    static const QRegularExpression digit(QStringLiteral("\\d"));
    static const QRegularExpression threeLetters(QStringLiteral("[A-Za-z]{3,}"));
    const auto isQual = [&](const QString &word) {
        const QString w = QString(word).remove(punctuation);
        if (w.isEmpty() || number.match(w).hasMatch())
            return true;
        // Short codes with a digit, such as "FY24", are qualifiers; "Unit7" has three letters in a
        // row and stays part of the name.
        if (w.contains(digit) && !threeLetters.match(w).hasMatch())
            return true;
        const QString lower = w.toLower();
        return lower == QLatin1String("no") || lower == QLatin1String("nos") || lower == QLatin1String("ac");
    };
    QStringList words = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    bool dropped = false;
    // The first word always stays, so the stem of a name made only of numbers is never empty.
    while (words.size() > 1 && isQual(words.last())) {
        words.removeLast();
        dropped = true;
    }
    if (!dropped)
        return std::nullopt;
    return words.join(QLatin1Char(' '));
}

// Joins units whose names share a stem and whose ledgers share a parent group: "Van Loan 1" and
// "Van Loan 2" become "Van Loan", with both as children. Units without a stem come out first and
// the folds after them, so the caller has to sort again.
QList<OnbBurnUnit> OnbBurnRepository::_stemFold(const QList<OnbBurnUnit> &units, const LedgerMap &ledgers)
{
    // Units carry a name but no GUID, so the parent is looked up by name. A name that belongs to
    // no ledger, such as a gathered group's, counts as having no parent.
    QHash<QString, std::optional<QString>> parentOfName;
    for (const _Led &led : ledgers)
        parentOfName.insert(led.name, led.parentGuid);
    QList<OnbBurnUnit> out;
    QList<QString> bucketOrder;
    QHash<QString, QList<OnbBurnUnit>> buckets;
    QHash<QString, QString> stemOfBucket;
    for (const OnbBurnUnit &u : units) {
        const std::optional<QString> stem = stemOf(u.name);
        if (!stem) {
            out.append(u);
            continue;
        }
        const std::optional<QString> parent = parentOfName.value(u.name);
        // The prefix keeps units without a parent apart from those with one, and the null
        // character marks where the GUID ends and the stem begins.
        const QString key =
            (parent ? QStringLiteral("g:") + *parent : QStringLiteral("-")) + QChar(u'\0') + *stem;
        if (!buckets.contains(key)) {
            bucketOrder.append(key);
            stemOfBucket.insert(key, *stem);
        }
        buckets[key].append(u);
    }
    for (const QString &key : bucketOrder) {
        const QList<OnbBurnUnit> &members = buckets[key];
        // Alone in its bucket, a unit keeps its full name rather than the shortened stem.
        if (members.size() < 2) {
            out.append(members.first());
            continue;
        }
        OnbBurnUnit folded = _parent(stemOfBucket[key], members);
        // _parent() doesn't carry the flag, so one flagged member has to mark the fold here.
        folded.flagged =
            std::any_of(members.begin(), members.end(), [](const OnbBurnUnit &m) { return m.flagged; });
        out.append(std::move(folded));
    }
    return out;
}

// Gathers units below 4% of the total into one, and leaves the total as it was. Of 10,000 the
// limit is 400: a unit of exactly 400 stays, while 150 and 90 become "Other Exps" of 240. Negative
// units count as small.
QList<OnbBurnUnit> OnbBurnRepository::_club(const QList<OnbBurnUnit> &units)
{
    double total = 0;
    for (const OnbBurnUnit &u : units)
        total += u.amount;
    // Three units or fewer are short enough to show, and a total of zero or less gives no useful
    // limit.
    if (total <= 0 || units.size() <= 3)
        return units;
    const double threshold = 0.04 * total;
    QList<OnbBurnUnit> stay, small;
    for (const OnbBurnUnit &u : units)
        (u.amount >= threshold ? stay : small).append(u);
    if (small.size() <= 1)
        return units;
    OnbBurnUnit other = leaf(QStringLiteral("Other Exps"), 0);
    for (const OnbBurnUnit &u : small) {
        other.amount += u.amount;
        other.flagged = other.flagged || u.flagged;
    }
    other.children = small;
    if (other.flagged)
        other.note = QStringLiteral("includes money paid with no name in the books");
    // Goes last whatever its size, so the result is no longer strictly sorted by amount.
    stay.append(std::move(other));
    return stay;
}

// Counts both ends: 20240401 to 20240430 is 29 days apart and spans 30.
qint64 OnbBurnRepository::_span(const QString &from, const QString &to)
{
    return _d(from).daysTo(_d(to)) + 1;
}

// Picks the width of a cell from the length of the window: days up to 31, weeks up to 100, then
// months. Days without payments give 0, so the cells have no gaps; a window that ends before it
// starts gives none.
QList<OnbBurnCell> OnbBurnRepository::_cells(const QString &from, const QString &to,
                                             const QHash<QString, double> &dayMap)
{
    const qint64 n = _span(from, to);
    const QDate first = _d(from), last = _d(to);
    QList<OnbBurnCell> cells;
    if (n <= 31) {
        for (QDate day = first; day <= last; day = day.addDays(1))
            cells.append({dateToString(day), dayMap.value(dateToString(day))});
    } else if (n <= 100) {
        for (QDate start = first; start <= last; start = start.addDays(7)) {
            double sum = 0;
            // Weeks run from the window's first day, not from a weekday, and the last is cut at
            // the window's end: 45 days make six full weeks and a cell of three days.
            for (QDate day = start; day <= last && day < start.addDays(7); day = day.addDays(1))
                sum += dayMap.value(dateToString(day));
            cells.append({dateToString(start), sum});
        }
    } else {
        QHash<QString, double> byMonth;
        for (auto it = dayMap.cbegin(); it != dayMap.cend(); ++it)
            byMonth[it.key().left(6) + QStringLiteral("01")] += it.value();
        // Starts on the 1st even when the window opens later in the month, so the keys match those
        // built above. That first cell still sums only days inside the window.
        for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1))
            cells.append({dateToString(month), byMonth.value(dateToString(month))});
    }
    return cells;
}

} // namespace zuvo
