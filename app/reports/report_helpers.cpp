/*
 * Turns a decoded question into the pieces a report needs: cleaned dates and numbers, the names it
 * is about, labels, SQL fragments and result shells. The functions keep no state between calls;
 * they read the question's binds and builtin options and fall back when a value is missing or
 * unreadable. The voucher helpers work as a set: _kindPeriod settles the dates and main group,
 * kindArgs lists them as arguments, and kindCtes writes the SQL whose numbered placeholders follow
 * that same order.
 */
#include "reports/report_helpers.h"

#include "utils/json.h"
#include "utils/log.h"
#include "utils/tally_dates.h"

#include <QLocale>
#include <cmath>

namespace zuvo::reports {

namespace {

// An empty text passes, so callers check the length first. The plain range test also rejects
// digits of other scripts, which QChar::isDigit would accept.
bool allAsciiDigits(const QString &s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// A value's text form: a text is itself; null is empty.
QString textOf(const Json &v)
{
    if (v.is_null())
        return QString();
    if (v.is_string())
        return QString::fromStdString(v.get<std::string>());
    // Integers are tested before general numbers because is_number is true for them too, and going
    // through a double would lose digits above 2^53.
    if (v.is_number_integer())
        return QString::number(v.get<qint64>());
    // Seventeen significant digits are enough to read the same double back; 0.1 comes out as
    // 0.10000000000000001.
    if (v.is_number())
        return QString::number(v.get<double>(), 'g', 17);
    if (v.is_boolean())
        return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromStdString(v.dump());
}

// A missing key, a null and a blank text all give an empty string, which the name lookups below
// take as "not given" before trying their next source.
QString bindText(const AskZuvoDecoded &decoded, const QString &key)
{
    const auto it = decoded.binds.find(key.toStdString());
    return it == decoded.binds.end() ? QString() : textOf(*it).trimmed();
}

QString withoutFirstColon(QString key)
{
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        key.remove(colon, 1);
    return key;
}

} // namespace

// The result is lower-cased for comparing with keywords, so it does not suit names whose case
// matters; those go through bindText. The fallback is returned exactly as passed.
QString _bindString(const AskZuvoDecoded &decoded, const QString &key, const QString &fallback)
{
    const auto it = decoded.binds.find(key.toStdString());
    if (it == decoded.binds.end() || it->is_null())
        return fallback;
    const QString text = textOf(*it).trimmed().toLower();
    return text.isEmpty() ? fallback : text;
}

qint64 _bindInt(const AskZuvoDecoded &decoded, const QString &key, qint64 fallback)
{
    const auto it = decoded.binds.find(key.toStdString());
    // A JSON number is rounded, so 2.5 gives 3 and -2.5 gives -3. The text "2.5" takes the path
    // below instead, fails to parse as an integer and gives the fallback.
    if (it != decoded.binds.end() && it->is_number())
        return qint64(std::round(it->get<double>())); // halves away from zero
    const QString text = it == decoded.binds.end() ? QString() : textOf(*it).trimmed();
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : fallback;
}

// Checks the shape, not the calendar: "2024-04-01" becomes "20240401", and "20241399" passes as
// well. Use _parseYmd where a real day is required.
std::optional<QString> _validYmd(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QString s = *text;
    s.remove(QLatin1Char('-'));
    s = s.trimmed();
    if (s.size() != 8 || !allAsciiDigits(s))
        return std::nullopt;
    return s;
}

// Expects the dashless form that _validYmd returns. A day that does not exist, such as 20230229,
// gives nullopt instead of rolling over into March.
std::optional<QDate> _parseYmd(const QString &text)
{
    if (text.size() != 8 || !allAsciiDigits(text))
        return std::nullopt;
    const int y = text.left(4).toInt(), m = text.mid(4, 2).toInt(), day = text.mid(6, 2).toInt();
    const QDate date(y, m, day);
    if (!date.isValid() || date.year() != y || date.month() != m || date.day() != day)
        return std::nullopt;
    return date;
}

QString _prettyDate(const QString &text)
{
    if (text.size() != 8)
        return text;
    bool ok = false;
    int month = text.mid(4, 2).toInt(&ok);
    if (!ok)
        month = 1;
    // Keeps the month within the twelve that have an abbreviation: 00 becomes January and 13
    // December. Unlike _prettyMonth, which hands back a text with a bad month unchanged, this
    // still builds a date.
    month = std::clamp(month, 1, 12);
    return text.mid(6, 2) + QLatin1Char('-') + tally_dates::monthAbbreviation(month) + QLatin1Char('-') +
           text.left(4);
}

// Six characters are enough, so both "202404" and "20240401" give April's abbreviation followed by
// "-24".
QString _prettyMonth(const QString &text)
{
    if (text.size() <= 5)
        return text;
    bool okYear = false, okMonth = false;
    const int year = text.left(4).toInt(&okYear), month = text.mid(4, 2).toInt(&okMonth);
    if (!okYear || !okMonth || month < 1 || month > 12)
        return text;
    return tally_dates::monthAbbreviation(month) + QLatin1Char('-') + QString::number(year % 100);
}

// Goes through the calendar, so 20240301 gives 20240229. A text that is not a date comes back
// unchanged.
QString _dayBefore(const QString &ymd)
{
    const QDate d = QDate::fromString(ymd, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.addDays(-1).toString(QStringLiteral("yyyyMMdd")) : ymd;
}

// Works on the text, not the calendar: the first four digits move and the rest is copied, so
// 20240401 with -1 gives 20230401.
QString _shiftYmdYear(const QString &text, int years)
{
    if (text.size() <= 7)
        return text;
    bool ok = false;
    const int year = text.left(4).toInt(&ok);
    if (!ok)
        return text;
    return QString::number(year + years) + text.mid(4);
}

std::optional<double> _pctChange(double current, double base)
{
    if (base == 0)
        return std::nullopt;
    // Dividing by the absolute base keeps the sign equal to the direction of the change: from -100
    // to -50 is +50 percent, where dividing by -100 would report a fall.
    return (current - base) / std::abs(base) * 100.0;
}

double _round2(double value)
{
    // 1.005 is stored slightly below its written value, so it gives 1.0 and not 1.01.
    return QString::asprintf("%.2f", value).toDouble(); // the exact double's two-decimal fixed form
}

// Reads grouped text such as "1,234" as 1234. Null, fractions and unreadable text give 0, so a
// caller cannot tell them from a real zero.
qint64 _toInt(const Json &value)
{
    if (value.is_null())
        return 0;
    if (value.is_number_integer())
        return value.get<qint64>();
    QString text = textOf(value);
    if (value.is_number_float())
        text = QString::fromStdString(value.dump()); // 12.0 stays "12.0", which is not an integer
    text.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok, 10);
    return ok ? n : 0;
}

double _cellNumber(const Json &value)
{
    return json::numberOf(value);
}

Json _trimToN(const AskZuvoDecoded &decoded, const Json &rows)
{
    const std::optional<int> n = decoded.builtin.topN;
    // A missing, zero or negative topN means no limit, and one at or above the row count changes
    // nothing. The rows are cut in their present order, so sorting has to come first.
    if (n && *n > 0 && size_t(*n) < rows.size())
        return Json(rows.begin(), rows.begin() + *n);
    return rows;
}

std::optional<QString> spec0(const AskZuvoDecoded &decoded)
{
    const QString t = decoded.builtin.title.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// Tries three sources from the most to the least specific: the builtin's own key, the entities in
// their listed order, then whatever bind has text. The colon is dropped because a placeholder such
// as ":party_1" is looked up as "party_1".
QString _resolvedEntityName(const AskZuvoDecoded &decoded)
{
    const QString specKey = withoutFirstColon(decoded.builtin.entityKey.trimmed());
    if (!specKey.isEmpty()) {
        const QString v = bindText(decoded, specKey);
        if (!v.isEmpty())
            return v;
    }
    for (const AskZuvoEntity &e : decoded.entities) {
        const QString v = bindText(decoded, withoutFirstColon(e.bind.trimmed()));
        if (!v.isEmpty())
            return v;
    }
    for (auto it = decoded.binds.begin(); it != decoded.binds.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        // The company's id and underscore-prefixed keys are passed over, otherwise this last
        // resort could return one of their values as the entity's name.
        if (key == QLatin1String("company_guid") || key.startsWith(QLatin1Char('_')))
            continue;
        const QString v = textOf(*it).trimmed();
        if (!v.isEmpty())
            return v;
    }
    return QString();
}

// Narrower than _resolvedEntityName: after the builtin's key it accepts entities of the listed
// types and a few fixed bind names, never an arbitrary bind. An empty result therefore means no
// ledger was found, even if the question names something else.
QString _resolvedLedgerNameForBuiltin(const AskZuvoDecoded &decoded)
{
    const QString specKey = decoded.builtin.entityKey.trimmed();
    if (!specKey.isEmpty()) {
        const QString v = bindText(decoded, specKey);
        if (!v.isEmpty())
            return v;
    }
    static const QStringList kTypes = {QStringLiteral("ledger"),  QStringLiteral("party"),
                                       QStringLiteral("account"), QStringLiteral("customer"),
                                       QStringLiteral("vendor"),  QStringLiteral("debtor"),
                                       QStringLiteral("creditor")};
    for (const AskZuvoEntity &e : decoded.entities) {
        if (!kTypes.contains(e.type.trimmed().toLower()))
            continue;
        const QString v = bindText(decoded, e.bind.trimmed());
        if (!v.isEmpty())
            return v;
    }
    // The order is the priority: when ledger_1 and party_1 are both filled, ledger_1 wins.
    for (const char *key : {"ledger_1", "debtor_1", "creditor_1", "party_1", "customer_1", "vendor_1"}) {
        const QString v = bindText(decoded, QLatin1String(key));
        if (!v.isEmpty())
            return v;
    }
    return QString();
}

std::pair<QString, QString> _twoEntities(const AskZuvoDecoded &decoded)
{
    QStringList keys{decoded.builtin.entityKey};
    for (const AskZuvoEntity &e : decoded.entities)
        keys << e.bind;
    QStringList found;
    for (const QString &candidate : keys) {
        const QString key = withoutFirstColon(candidate.trimmed());
        if (key.isEmpty())
            continue;
        const QString v = bindText(decoded, key);
        // Duplicates are dropped by value, not by key, because the builtin's key often repeats an
        // entity's bind. Values A, A, B give the pair A and B.
        if (!v.isEmpty() && !found.contains(v))
            found << v;
    }
    // QStringList::value returns an empty string past the end, so one name leaves the second half
    // empty and none leaves both empty.
    return {found.value(0), found.value(1)};
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString _safeLabel(const QString &text, const QString &fallback)
{
    QString kept;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        const bool digit = u >= '0' && u <= '9';
        // Other characters, quotes and non-ASCII letters among them, are dropped, not replaced. If
        // nothing but spaces is left, the fallback is used.
        if (letter || digit || QStringView(u" /&().,_-").contains(c))
            kept += c;
    }
    kept = kept.trimmed();
    if (kept.isEmpty())
        return fallback;
    // The second trim is needed because the cut at 24 characters can fall just after a space.
    if (kept.size() > 24)
        kept = kept.left(24).trimmed();
    return kept;
}

// Offers the opposite of the current basis: a report on taxable value gets a chip that asks the
// same question with valueBasis "invoice", and the other way round.
std::vector<AskZuvoRelated> _basisRelated(const AskZuvoDecoded &decoded, bool basisIsTaxable)
{
    const QString basis = basisIsTaxable ? QStringLiteral("invoice") : QStringLiteral("taxable");
    AskZuvoRelated chip;
    chip.label = basisIsTaxable ? QStringLiteral("Show with GST (invoice value)")
                                : QStringLiteral("Show without GST (taxable value)");
    chip.decoded = decoded.copyWith({.builtin = decoded.builtin.copyWith({.valueBasis = basis})});
    return {chip};
}

AskZuvoResult notAvailableResult()
{
    AskZuvoResult r;
    r.error = QStringLiteral("This report is not available on this device.");
    return r;
}

AskZuvoResult failedResult(const QString &title, const QString &format, const QString &notice)
{
    AskZuvoResult r;
    r.ui.format = format;
    r.ui.title = title;
    r.error = notice;
    return r;
}

QString errorOf(std::exception_ptr error)
{
    return log::errorText(error);
}

// COALESCE settles rows whose flags are NULL: they count as not deleted, not cancelled, not
// optional and posting to the books. The alias must be the one the surrounding query gives its
// vouchers table.
QString liveVoucherSql(const QString &alias)
{
    return QStringLiteral("COALESCE(%1.is_deleted, 0) = 0 AND COALESCE(%1.is_cancelled, 0) = 0 AND "
                          "COALESCE(%1.is_optional, 0) = 0 AND COALESCE(%1.posts_to_books, 1) = 1")
        .arg(alias);
}

// Gives one CTE for the caller's WITH RECURSIVE clause; company is inserted as an SQL expression,
// not quoted. The walk starts at the six named groups and at revenue groups whose parent row is
// absent or is the group itself. UNION cannot stop a parent cycle here, since depth makes each
// round's rows new, so the limit of 20 ends it. A group reached from two starting points can
// appear at several depths, so readers must allow for repeated guids.
QString plGroupsCte(const QString &company)
{
    const QString names = QStringLiteral("'Sales Accounts', 'Purchase Accounts', 'Direct Incomes', "
                                         "'Direct Expenses', 'Indirect Incomes', 'Indirect Expenses'");
    return QStringLiteral(
               "pl_groups(guid, depth) AS (SELECT g.group_guid, 0 FROM groups g WHERE g.company_guid = %1 "
               "AND "
               "COALESCE(g.is_deleted, 0) = 0 AND (g.reserved_name IN (%2) OR g.name IN (%2) OR "
               "(COALESCE(g.is_revenue, 0) = 1 AND NOT EXISTS (SELECT 1 FROM groups p WHERE p.company_guid = "
               "%1 AND p.group_guid = g.parent_guid AND p.group_guid <> g.group_guid))) UNION SELECT "
               "c.group_guid, pg.depth + 1 FROM groups c JOIN pl_groups pg ON c.parent_guid = pg.guid WHERE "
               "c.company_guid = %1 AND COALESCE(c.is_deleted, 0) = 0 AND c.group_guid <> "
               "COALESCE(c.parent_guid, "
               "'') AND pg.depth < 20)")
        .arg(company, names);
}

KindPeriod _kindPeriod(const AskZuvoDecoded &decoded, const QString &toYmd, bool purchase,
                       const QString &fromYmd)
{
    KindPeriod k;
    // Each end falls back separately: a valid fromDate with no toDate keeps its own start and
    // takes the caller's end. The caller's dates are used unchecked.
    k.from = _validYmd(decoded.builtin.fromDate).value_or(fromYmd);
    k.to = _validYmd(decoded.builtin.toDate).value_or(toYmd);
    k.mainGroup = purchase ? QStringLiteral("Purchase Accounts") : QStringLiteral("Sales Accounts");
    k.label = purchase ? QStringLiteral("Purchase") : QStringLiteral("Sales");
    k.sign = purchase ? QStringLiteral("-") : QString();
    return k;
}

// Builds a chain: a group tree gives its ledgers, those give the vouchers that touch them, and
// counted keeps the live ones dated within ?3 and ?4, both ends included. The text ends after the
// last CTE, so the caller appends its SELECT. tax_ledgers does not narrow counted; it is there for
// that SELECT.
QString kindCtes(bool withParty)
{
    // The tree holds just guids, so UNION drops groups already seen and a parent cycle ends
    // without a depth limit.
    const QString tree = QStringLiteral(
        "%1(guid) AS (SELECT group_guid FROM groups WHERE company_guid = ?1 AND COALESCE(is_deleted, 0) = 0 "
        "AND (name = %2 OR reserved_name = %2) UNION SELECT g.group_guid FROM groups g JOIN %1 t "
        "ON g.parent_guid = t.guid WHERE g.company_guid = ?1 AND COALESCE(g.is_deleted, 0) = 0), ");
    QString sql =
        QStringLiteral("WITH RECURSIVE ") + tree.arg(QStringLiteral("main_tree"), QStringLiteral("?2")) +
        tree.arg(QStringLiteral("tax_tree"), QStringLiteral("'Duties & Taxes'")) +
        QStringLiteral(
            "main_ledgers(name) AS (SELECT name FROM ledgers WHERE company_guid = ?1 AND parent_guid IN "
            "(SELECT guid FROM main_tree)), "
            "tax_ledgers(name) AS (SELECT name FROM ledgers WHERE company_guid = ?1 AND parent_guid IN "
            "(SELECT guid FROM tax_tree)), "
            "scope(voucher_guid) AS (SELECT DISTINCT voucher_guid FROM voucher_ledger_entries WHERE "
            "company_guid = ?1 AND ledger_name IN (SELECT name FROM main_ledgers)), "
            "counted(voucher_guid) AS (SELECT v.voucher_guid FROM vouchers v WHERE v.company_guid = ?1 "
            "AND v.voucher_guid IN (SELECT voucher_guid FROM scope) AND ") +
        liveVoucherSql() + QStringLiteral(" AND v.date BETWEEN ?3 AND ?4");
    // A voucher matches through its own party name or through a party entry among its ledger
    // lines. This adds ?5, so withParty must be true exactly when kindArgs gets a non-empty party.
    if (withParty)
        sql += QStringLiteral(" AND (v.party_ledger_name = ?5 OR v.voucher_guid IN (SELECT voucher_guid FROM "
                              "voucher_ledger_entries WHERE company_guid = ?1 AND is_party_ledger = 1 AND "
                              "ledger_name = ?5))");
    return sql + QStringLiteral(") ");
}

Json kindArgs(const QString &companyGuid, const KindPeriod &kind, const QString &party)
{
    // Position is the contract with kindCtes: company is ?1, main group ?2, start ?3, end ?4, and
    // the optional party ?5. A new argument belongs after these, or the placeholders shift.
    Json args = Json::array(
        {json::str(companyGuid), json::str(kind.mainGroup), json::str(kind.from), json::str(kind.to)});
    if (!party.isEmpty())
        args.push_back(json::str(party));
    return args;
}

// The leading space lets the fragment be appended directly to a title, and an empty party leaves
// that title untouched.
QString forFragment(const QString &party)
{
    return party.isEmpty() ? QString() : QStringLiteral(" for \"") + party + QLatin1Char('"');
}

} // namespace zuvo::reports
