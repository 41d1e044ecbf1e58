// The engine's helpers that every report method shares: bind readers, dates, numbers and names.
#include "reports/ask_zuvo_builtin_reports.h"
#include "utils/json.h"
#include "utils/tally_dates.h"

#include <QLocale>
#include <cmath>

namespace zuvo {

namespace {

// True for an empty text, so callers check the length first. Comparing against '0' to '9' also
// turns away digits of other scripts, which QChar's own digit test would accept.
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
    // Integers are tested before numbers in general because is_number is true for them too; 12
    // must give "12" without a detour through double.
    if (v.is_number_integer())
        return QString::number(v.get<qint64>());
    // Seventeen significant digits are enough for a double to survive the trip to text and back,
    // at the price of forms like 0.10000000000000001 for 0.1.
    if (v.is_number())
        return QString::number(v.get<double>(), 'g', 17);
    if (v.is_boolean())
        return v.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    return QString::fromStdString(v.dump());
}

// A missing bind, a null and a blank text all come back empty, so callers need a single isEmpty
// test. Case is kept, since the values are names to look up.
QString bindText(const AskZuvoDecoded &d, const QString &key)
{
    const auto it = d.binds.find(key.toStdString());
    return it == d.binds.end() ? QString() : textOf(*it).trimmed();
}

QString withoutFirstColon(QString key)
{
    // Removes one colon wherever it stands first: ":party_1" becomes "party_1", and a key without
    // a colon is unchanged.
    const qsizetype colon = key.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        key.remove(colon, 1);
    return key;
}

} // namespace

// For option words: the value is trimmed and lowercased, so " Include " reads as "include". The
// fallback is returned exactly as given.
QString AskZuvoBuiltinReports::_bindString(const AskZuvoDecoded &d, const QString &key,
                                           const QString &fallback)
{
    const auto it = d.binds.find(key.toStdString());
    if (it == d.binds.end() || it->is_null())
        return fallback;
    const QString text = textOf(*it).trimmed().toLower();
    return text.isEmpty() ? fallback : text;
}

qint64 AskZuvoBuiltinReports::_bindInt(const AskZuvoDecoded &d, const QString &key, qint64 fallback)
{
    const auto it = d.binds.find(key.toStdString());
    // A numeric bind is rounded, so 2.5 gives 3, but the text "2.5" is no integer and gives the
    // fallback below.
    if (it != d.binds.end() && it->is_number())
        return qint64(std::round(it->get<double>())); // halves away from zero
    const QString text = it == d.binds.end() ? QString() : textOf(*it).trimmed();
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? value : fallback;
}

// Checks shape, not the calendar: "2024-04-01" gives "20240401", and "20241399" passes as well.
// _parseYmd is the one that rejects impossible dates.
std::optional<QString> AskZuvoBuiltinReports::_validYmd(const std::optional<QString> &text)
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

// Takes the bare eight digits only, so dashed text has to go through _validYmd first. "20240230"
// has the right shape but gives nothing, as that day does not exist.
std::optional<QDate> AskZuvoBuiltinReports::_parseYmd(const QString &text)
{
    if (text.size() != 8 || !allAsciiDigits(text))
        return std::nullopt;
    const int y = text.left(4).toInt(), m = text.mid(4, 2).toInt(), day = text.mid(6, 2).toInt();
    const QDate date(y, m, day);
    if (!date.isValid() || date.year() != y || date.month() != m || date.day() != day)
        return std::nullopt;
    return date;
}

// Text that is not eight characters long is returned untouched, which lets empty or already
// formatted values pass through. "20240405" becomes day 05, the abbreviation of month 4, then
// 2024.
QString AskZuvoBuiltinReports::_prettyDate(const QString &text)
{
    if (text.size() != 8)
        return text;
    bool ok = false;
    int month = text.mid(4, 2).toInt(&ok);
    if (!ok)
        month = 1;
    // Keeps the argument of monthAbbreviation within 1 to 12 even when the two characters hold
    // some other number.
    month = std::clamp(month, 1, 12);
    return text.mid(6, 2) + QLatin1Char('-') + tally_dates::monthAbbreviation(month) + QLatin1Char('-') +
           text.left(4);
}

// Needs at least year and month and ignores what follows, so "202404" and "20240405" both give
// month 4 and "-24". Text without a month from 1 to 12 is returned as it came.
QString AskZuvoBuiltinReports::_prettyMonth(const QString &text)
{
    if (text.size() <= 5)
        return text;
    bool okYear = false, okMonth = false;
    const int year = text.left(4).toInt(&okYear), month = text.mid(4, 2).toInt(&okMonth);
    if (!okYear || !okMonth || month < 1 || month > 12)
        return text;
    return tally_dates::monthAbbreviation(month) + QLatin1Char('-') + QString::number(year % 100);
}

// The year starts on 1 April, so January to March belong to the year before: "20240215" gives
// "20230401" and "20240401" gives itself. Text under six characters throws, so callers must not
// pass an empty date.
QString AskZuvoBuiltinReports::_fyStartFor(const QString &ymd)
{
    if (ymd.size() < 6)
        throw std::out_of_range("a date of at least six characters is needed for its financial year");
    bool okYear = false, okMonth = false;
    int year = ymd.left(4).toInt(&okYear);
    int month = ymd.mid(4, 2).toInt(&okMonth);
    // An unreadable year falls back to the device's current one, and an unreadable month to April,
    // which keeps the year as read.
    if (!okYear)
        year = QDate::currentDate().year();
    if (!okMonth)
        month = 4;
    return QString::number(month < 4 ? year - 1 : year) + QStringLiteral("0401");
}

QString AskZuvoBuiltinReports::_shiftYmdYear(const QString &text, int years)
{
    if (text.size() <= 7)
        return text;
    bool ok = false;
    const int year = text.left(4).toInt(&ok);
    if (!ok)
        return text;
    return QString::number(year + years) + text.mid(4);
}

// Dividing by the absolute base keeps the sign meaning better or worse: from -200 to -100 is +50
// percent. A zero base has no percentage, and the empty result says so.
std::optional<double> AskZuvoBuiltinReports::_pctChange(double current, double base)
{
    if (base == 0)
        return std::nullopt;
    return (current - base) / std::abs(base) * 100.0;
}

double AskZuvoBuiltinReports::_round2(double x)
{
    // Rounding follows the stored binary value: 1.005 is held slightly below that figure and gives
    // 1.00.
    return QString::asprintf("%.2f", x).toDouble(); // the exact double's two-decimal fixed form
}

qint64 AskZuvoBuiltinReports::_toInt(const Json &value)
{
    if (value.is_null())
        return 0;
    if (value.is_number_integer())
        return value.get<qint64>();
    QString text = textOf(value);
    // textOf would print 12.0 as "12" and let it pass as an integer, so the float's JSON text
    // replaces it and the result is 0.
    if (value.is_number_float())
        text = QString::fromStdString(value.dump()); // 12.0 stays "12.0", which is not an integer
    // Grouping commas go wherever they stand, so "1,00,000" gives 100000. Text that still does not
    // parse gives 0.
    text.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok, 10);
    return ok ? n : 0;
}

double AskZuvoBuiltinReports::_cellNumber(const Json &value)
{
    return json::numberOf(value);
}

Json AskZuvoBuiltinReports::_trimToN(const AskZuvoDecoded &d, const Json &rows)
{
    const std::optional<int> n = d.builtin.topN;
    // Without the test for a positive count, a limit of 0 would cut the list to nothing; as
    // written, zero, negative or absent limits keep all rows. The cut takes the first n, so rows
    // must arrive already ranked.
    if (n && *n > 0 && size_t(*n) < rows.size())
        return Json(rows.begin(), rows.begin() + *n);
    return rows;
}

std::optional<QString> AskZuvoBuiltinReports::spec0(const AskZuvoDecoded &d)
{
    const QString t = d.builtin.title.trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// Tries the spec's own key, then the question's entities in order, then the remaining binds; the
// first value that is not blank wins.
QString AskZuvoBuiltinReports::_resolvedEntityName(const AskZuvoDecoded &d)
{
    const QString specKey = withoutFirstColon(d.builtin.entityKey.trimmed());
    if (!specKey.isEmpty()) {
        const QString v = bindText(d, specKey);
        if (!v.isEmpty())
            return v;
    }
    for (const AskZuvoEntity &e : d.entities) {
        const QString v = bindText(d, withoutFirstColon(e.bind.trimmed()));
        if (!v.isEmpty())
            return v;
    }
    // Last resort: a bind of unknown role may still name the entity. The company id and underscore
    // keys, such as "_audit_view", are options and would give a wrong name.
    for (auto it = d.binds.begin(); it != d.binds.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (key == QLatin1String("company_guid") || key.startsWith(QLatin1Char('_')))
            continue;
        const QString v = textOf(*it).trimmed();
        if (!v.isEmpty())
            return v;
    }
    return QString();
}

// Stricter than _resolvedEntityName: entities count only when their type is a kind of party, and
// there is no scan over arbitrary binds, so an item's name is not picked up from there as a
// ledger.
QString AskZuvoBuiltinReports::_resolvedLedgerNameForBuiltin(const AskZuvoDecoded &d)
{
    const QString specKey = d.builtin.entityKey.trimmed();
    if (!specKey.isEmpty()) {
        const QString v = bindText(d, specKey);
        if (!v.isEmpty())
            return v;
    }
    static const QStringList kTypes = {QStringLiteral("ledger"),  QStringLiteral("party"),
                                       QStringLiteral("account"), QStringLiteral("customer"),
                                       QStringLiteral("vendor"),  QStringLiteral("debtor"),
                                       QStringLiteral("creditor")};
    for (const AskZuvoEntity &e : d.entities) {
        if (!kTypes.contains(e.type.trimmed().toLower()))
            continue;
        const QString v = bindText(d, e.bind.trimmed());
        if (!v.isEmpty())
            return v;
    }
    // The order decides when several are bound: with both debtor_1 and customer_1 present,
    // debtor_1 wins.
    for (const char *key : {"ledger_1", "debtor_1", "creditor_1", "party_1", "customer_1", "vendor_1"}) {
        const QString v = bindText(d, QLatin1String(key));
        if (!v.isEmpty())
            return v;
    }
    return QString();
}

std::pair<QString, QString> AskZuvoBuiltinReports::_twoEntities(const AskZuvoDecoded &d)
{
    // The spec's key goes first, so its value becomes the first of the pair.
    QStringList keys{d.builtin.entityKey};
    for (const AskZuvoEntity &e : d.entities)
        keys << e.bind;
    QStringList found;
    for (const QString &candidate : keys) {
        const QString key = withoutFirstColon(candidate.trimmed());
        if (key.isEmpty())
            continue;
        const QString v = bindText(d, key);
        // The spec's key is often an entity's bind too, and the value check keeps one name from
        // filling both places. Keys party_1, party_1, party_2 give the values of party_1 and
        // party_2.
        if (!v.isEmpty() && !found.contains(v))
            found << v;
    }
    // value() gives an empty string past the end, so a missing second or first name is empty, not
    // an error.
    return {found.value(0), found.value(1)};
}

QString AskZuvoBuiltinReports::_safeLabel(const QString &text, const QString &fallback)
{
    QString kept;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        const bool digit = u >= '0' && u <= '9';
        // Other characters are dropped, not replaced: "A*B" becomes "AB". A name written wholly in
        // another script leaves nothing and gets the fallback.
        if (letter || digit || QStringView(u" /&().,_-").contains(c))
            kept += c;
    }
    kept = kept.trimmed();
    if (kept.isEmpty())
        return fallback;
    // Trimmed again because the cut at 24 can fall right after a space.
    if (kept.size() > 24)
        kept = kept.left(24).trimmed();
    return kept;
}

// Offers the opposite of the basis now shown: a taxable answer gets the invoice chip and the other
// way round. The chip carries the whole question with just valueBasis changed, so the same report
// can be asked again.
std::vector<AskZuvoRelated> AskZuvoBuiltinReports::_basisRelated(const AskZuvoDecoded &d, bool basisIsTaxable)
{
    const QString basis = basisIsTaxable ? QStringLiteral("invoice") : QStringLiteral("taxable");
    AskZuvoRelated chip;
    chip.label = basisIsTaxable ? QStringLiteral("Show with GST (invoice value)")
                                : QStringLiteral("Show without GST (taxable value)");
    chip.decoded = d.copyWith({.builtin = d.builtin.copyWith({.valueBasis = basis})});
    return {chip};
}

} // namespace zuvo
