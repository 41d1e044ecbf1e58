/*
 * Reads single facts out of a typed sentence: the voucher's primary type, amount, rate, quantity,
 * date and reference. The readers are static and independent, and they share only the small
 * helpers for building patterns, parsing positive numbers and scaling by a unit word. Each expects
 * its text in a given form: normalised for phrases and tokens, lowered for rate, quantity and
 * date, and merely trimmed for amount and reference, whose patterns ignore case. A reader that
 * finds nothing usable returns nullopt, so an absent value stays distinct from a zero. The
 * one-argument parse supplies the current date and hands over to the overload that takes it.
 */
#include "services/voucher_prompt_parser/voucher_prompt_parser.h"

#include "services/voucher_entry/voucher_master_rows.h"
#include "services/voucher_prompt_parser/voucher_prompt_rules.h"

#include <QRegularExpression>
#include <QSet>

namespace zuvo {

namespace {

QRegularExpression promptPattern(const char *pattern, bool caseInsensitive = false)
{
    return QRegularExpression(QString::fromUtf8(pattern), caseInsensitive
                                                              ? QRegularExpression::CaseInsensitiveOption
                                                              : QRegularExpression::NoPatternOption);
}

// Commas are dropped before conversion, so "1,00,000" reads as 100000 whatever the digit grouping.
// Zero yields nullopt just as unreadable text does, so callers never multiply a zero.
std::optional<double> promptPositiveNumber(QString text)
{
    text.remove(QLatin1Char(','));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !(value > 0))
        return std::nullopt;
    return value;
}

// An empty or unlisted unit gives 1, which lets callers pass an optional capture straight in; a
// currency word such as "rs" caught in the unit group also leaves the number unscaled.
double promptUnitFactor(const QString &unit, bool crore)
{
    const QString u = unit.toLower();
    // The prefix test covers the plurals "lakhs" and "lacs".
    if (u.startsWith(QLatin1String("lakh")) || u.startsWith(QLatin1String("lac")))
        return 100000;
    if (crore && (u == QLatin1String("crore") || u == QLatin1String("cr")))
        return 10000000;
    if (u == QLatin1String("k") || u == QLatin1String("thousand"))
        return 1000;
    return 1;
}

} // namespace

bool VoucherPromptDraft::hasAnySignal() const
{
    // The optionals are tested for presence, not value. Quantity is not consulted because it is a
    // plain double that starts at 1, so it cannot show whether the sentence gave one.
    return primaryType || voucherTypeGuid || partyLedgerGuid || counterLedgerGuid || lineLedgerGuid ||
           stockItemGuid || godownGuid || amount || rate || date || reference ||
           !voucherTypeOptions.isEmpty() || !partyOptions.isEmpty() || !counterOptions.isEmpty() ||
           !lineLedgerOptions.isEmpty() || !stockItemOptions.isEmpty() || !godownOptions.isEmpty();
}

QString VoucherPromptParser::_normalise(const QString &text)
{
    return voucher_entry::normaliseMaster(text);
}

QStringList VoucherPromptParser::_tokens(const QString &normalised)
{
    return normalised.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The stop words are lower case and compared exactly, so the token must already be in lower case.
// One-character tokens are dropped whatever they are, digits included.
bool VoucherPromptParser::_isUsefulToken(const QString &token)
{
    static const QSet<QString> stop = [] {
        QSet<QString> s;
        for (const char *w :
             {"i",      "we",       "a",       "an",       "the",     "to",       "from",     "for",
              "of",     "on",       "in",      "by",       "with",    "and",      "or",       "rs",
              "rupees", "inr",      "lakh",    "lakhs",    "lac",     "lacs",     "crore",    "cr",
              "paid",   "gave",     "sold",    "sell",     "sale",    "sales",    "purchase", "purchased",
              "bought", "received", "receipt", "payment",  "account", "accounts", "ac",       "ledger",
              "godown", "qty",      "qnty",    "quantity", "quntity", "rate",     "rt",       "voucher"})
            s.insert(QString::fromLatin1(w));
        return s;
    }();
    return token.size() >= 2 && !stop.contains(token);
}

bool VoucherPromptParser::_containsAny(const QString &normalised, const QStringList &phrases)
{
    for (const QString &phrase : phrases) {
        // The phrase goes through the same normaliser as the sentence, otherwise the two could
        // differ in form and never meet. One that normalises to nothing must be skipped, since
        // contains() is true for an empty string.
        const QString p = _normalise(phrase);
        if (!p.isEmpty() && normalised.contains(p))
            return true;
    }
    return false;
}

std::optional<QString> VoucherPromptParser::_inferPrimaryType(const QString &normalised)
{
    // The first rule with a matching phrase wins, so the table's order decides between rules that
    // both fit.
    for (const prompt_rules::Rule &rule : prompt_rules::table())
        if (_containsAny(normalised, rule.phrases))
            return rule.type;
    return std::nullopt;
}

// The patterns run from strongest evidence to weakest: currency word before the number, unit or
// currency after it, then a lead-in word such as "for". The first pattern that matches decides,
// and within it the last match counts: "rs 500 and rs 2 lakh" gives 2 * 100000 = 200000.
std::optional<double> VoucherPromptParser::_extractAmount(const QString &trimmed)
{
    // Each ends at a word boundary, so the "cr" of "credited" or the "k" of "kirana" is no unit.
    static const QRegularExpression patterns[] = {
        promptPattern(
            "(?:rs\\.?|rupees?|inr)\\s*([0-9][0-9,]*(?:\\.\\d+)?)\\s*(lakh|lakhs|lac|lacs|crore|cr|k|"
            "thousand)?\\b",
            true),
        promptPattern(
            "([0-9][0-9,]*(?:\\.\\d+)?)\\s*(lakh|lakhs|lac|lacs|crore|cr|k|thousand|rs\\.?|rupees?|inr)\\b",
            true),
        promptPattern(
            "(?:for|of|amount|amt|worth|value)\\s+(?:rs\\.?|rupees?|inr)?\\s*([0-9][0-9,]*(?:\\.\\d+)?)",
            true)};
    QString text = trimmed;
    // The sign becomes the word the patterns know, so "₹500" is read as "rs 500".
    text.replace(QStringLiteral("₹"), QStringLiteral("rs "));
    for (const QRegularExpression &pattern : patterns) {
        QRegularExpressionMatch last;
        for (auto it = pattern.globalMatch(text); it.hasNext();)
            last = it.next();
        if (!last.hasMatch())
            continue;
        const std::optional<double> number = promptPositiveNumber(last.captured(1));
        // A matched zero ends the search; later patterns are not tried.
        if (!number)
            return std::nullopt;
        // The third pattern has no second group, so its capture is empty and the factor is 1.
        return *number * promptUnitFactor(last.captured(2), true);
    }
    return std::nullopt;
}

std::optional<double> VoucherPromptParser::_extractRate(const QString &lowered)
{
    static const QRegularExpression r1 = promptPattern("(?:rate|rt|@|per|price)\\s*([0-9]+(?:\\.[0-9]+)?)");
    static const QRegularExpression r2 = promptPattern("\\b([0-9]+(?:\\.[0-9]+)?)\\s*(?:rate|rt|price)\\b");
    // The keyword-first form must be tried first: in "10 rate 95" it gives 95, while the
    // number-first form would take the 10.
    for (const QRegularExpression *pattern : {&r1, &r2})
        if (const auto m = pattern->match(lowered); m.hasMatch())
            return promptPositiveNumber(m.captured(1));
    return std::nullopt;
}

std::optional<double> VoucherPromptParser::_extractQuantity(const QString &lowered)
{
    static const QRegularExpression q1 = promptPattern("\\b([0-9]+(?:\\.[0-9]+)?)\\s*(k|thousand|lakh|lakhs|"
                                                       "lac|lacs)?\\s*(?:nos?|pcs?|pieces?|units?|qty|qnty|"
                                                       "quantity|quntity)?\\s*(?:per|@|at)\\s*[0-9]+");
    static const QRegularExpression q2 = promptPattern("(?:qty|qnty|quantity|quntity|quantiti)\\s*([0-9]+(?:"
                                                       "\\.[0-9]+)?)\\s*(k|thousand|lakh|lakhs|lac|lacs)?");
    // The unit word ends at a word boundary: "5000 now" names no quantity.
    static const QRegularExpression q3 = promptPattern(
        "([0-9]+(?:\\.[0-9]+)?)\\s*(k|thousand|lakh|lakhs|lac|lacs)?\\s*(?:nos?|pcs?|pieces?|units?|"
        "qty|qnty)\\b");
    // Array order is priority: a number standing before a price, then one after a quantity word,
    // then one before a unit word. "2k pcs @ 95" matches the first with 2 and "k", giving 2000.
    const QRegularExpressionMatch matches[] = {q1.match(lowered), q2.match(lowered), q3.match(lowered)};
    std::optional<QString> number, unit;
    for (const QRegularExpressionMatch &m : matches) {
        if (!m.hasMatch())
            continue;
        if (!number)
            number = m.captured(1);
        // The scale word is chosen separately from the number, from the first match that has one.
        if (!unit && m.hasCaptured(2) && !m.captured(2).isEmpty())
            unit = m.captured(2);
    }
    if (!number)
        return std::nullopt;
    const std::optional<double> value = promptPositiveNumber(*number);
    if (!value)
        return std::nullopt;
    return *value * promptUnitFactor(unit.value_or(QString()), false);
}

std::optional<QDate> VoucherPromptParser::_extractDate(const QString &lowered, const QDate &today)
{
    // Relative words take precedence over a written date in the same sentence.
    if (lowered.contains(QLatin1String("yesterday")))
        return today.addDays(-1);
    if (lowered.contains(QLatin1String("today")))
        return today;
    if (lowered.contains(QLatin1String("tomorrow")))
        return today.addDays(1);
    static const QRegularExpression pattern =
        promptPattern("\\b([0-9]{1,2})([\\/\\-.])([0-9]{1,2})(?:[\\/\\-.]([0-9]{2,4}))?\\b");
    // Day comes before month, and a missing year is taken from today. A skipped decimal lets the
    // scan go on, but the first real candidate settles the result: "31/2" passes the range check,
    // fails as a QDate and returns nullopt.
    for (auto it = pattern.globalMatch(lowered); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool hasYear = m.hasCaptured(4) && !m.captured(4).isEmpty();
        // "2.5" is a decimal number; a point separates a day from a month only before a year.
        if (m.captured(2) == QLatin1String(".") && !hasYear)
            continue;
        const int day = m.captured(1).toInt();
        const int month = m.captured(3).toInt();
        int year = hasYear ? m.captured(4).toInt() : today.year();
        // Two-digit years fall in this century: "5/4/24" is 5 April 2024.
        if (year < 100)
            year += 2000;
        if (month < 1 || month > 12 || day < 1 || day > 31)
            return std::nullopt;
        const QDate date(year, month, day);
        if (!date.isValid() || date.day() != day || date.month() != month || date.year() != year)
            return std::nullopt;
        return date;
    }
    return std::nullopt;
}

std::optional<QString> VoucherPromptParser::_extractReference(const QString &trimmed)
{
    static const QRegularExpression pattern =
        promptPattern("\\b(?:cheque|chq|ref|reference|po|bill|invoice)\\s*(?:no\\.?|number|#)?\\s*[:\\-]?\\s*"
                      "([a-z0-9\\/\\-]+)",
                      true);
    // Matching on unlowered text keeps the reference as typed: "Ref INV-12" gives "INV-12".
    if (const auto m = pattern.match(trimmed); m.hasMatch()) {
        const QString ref = m.captured(1).trimmed();
        if (!ref.isEmpty())
            return ref;
    }
    return std::nullopt;
}

VoucherPromptDraft VoucherPromptParser::parse(const QString &sentence) const
{
    return parse(sentence, QDate::currentDate());
}

} // namespace zuvo
