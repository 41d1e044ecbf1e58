/*
 * Finds known parties in a question, builds the message text around it and decodes the JSON reply
 * into an AskOutcome. Names are compared in the form _norm() gives them, so case, spaces and
 * punctuation do not count. c4ScanEntities() searches a whole question, while candidatesFor() and
 * suggestionsFor() look up one raw name. decodeEnvelope() branches on the reply's intent and
 * leaves the knobs of an answer to the caller's finalize function.
 */
#include "rav_oze/adapters/ask_adapter_kit.h"

#include "utils/tally_dates.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace zuvo::ask_kit {

namespace {

// Upper case, split at every run of characters outside A-Z and 0-9.
QStringList wordsOf(const QString &text)
{
    static const QRegularExpression splitter(QStringLiteral("[^A-Z0-9]+"));
    return text.toUpper().split(splitter, Qt::SkipEmptyParts);
}

// Question words that must not be taken for the start of a party name. c4ScanEntities() drops
// words under four characters before it looks here, so a short one such as MAY needs no entry.
const QSet<QString> &stopWords()
{
    static const QSet<QString> words = {
        "OUTSTANDING", "BILLWISE",   "BILL",        "BILLS",    "AGEING",    "AGING",   "OVERDUE",  "DEBTOR",
        "DEBTORS",     "CREDITOR",   "CREDITORS",   "PARTY",    "PARTIES",   "BAKI",    "KITNA",    "BATAO",
        "DIKHAO",      "DAYS",       "LAKH",        "CRORE",    "ABOVE",     "UNDER",   "WEEK",     "MONTH",
        "TODAY",       "RECEIVABLE", "RECEIVABLES", "PAYABLE",  "PAYABLES",  "ADVANCE", "ADVANCES", "RECEIPT",
        "RECEIPTS",    "PAYMENT",    "PAYMENTS",    "MATCHED",  "UNMATCHED", "CROSSED", "PENDING",  "BALANCE",
        "WHICH",       "WHOSE",      "THIS",        "LAST",     "NEXT",      "FROM",    "WHAT",     "THAN",
        "MORE",        "LESS",       "THEIR",       "HAVE",     "MUCH",      "DENA",    "LENA",     "KISKO",
        "KAUN",        "MERA",       "BETWEEN",     "MARCH",    "APRIL",     "JUNE",    "JULY",     "AUGUST",
        "SEPTEMBER",   "OCTOBER",    "NOVEMBER",    "DECEMBER", "JANUARY",   "FEBRUARY"};
    return words;
}

// Receivables come first, and a party on both lists appears twice, so the scan has to merge by
// normalised name.
std::vector<PartyPickerItem> pool(const C4PartyUniverse &universe)
{
    std::vector<PartyPickerItem> all = universe.receivables;
    all.insert(all.end(), universe.payables.begin(), universe.payables.end());
    return all;
}

} // namespace

// "Shree Ram & Co." becomes "SHREERAMCO". A name without any Latin letter or digit becomes empty,
// and the searches skip it; otherwise it would count as contained in every text.
QString _norm(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text.toUpper())
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            out.append(c);
    return out;
}

QString textOf(const Json &value)
{
    // Makes a null value read as empty text, the same as a blank one.
    if (value.is_null())
        return {};
    return json::textForm(value);
}

std::optional<qint64> _asInt(const Json &value)
{
    if (value.is_number_integer() || value.is_number_unsigned())
        return value.get<qint64>();
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // NaN and infinity have no integer to round to.
        if (!std::isfinite(d))
            return std::nullopt;
        return static_cast<qint64>(std::llround(d)); // halves away from zero
    }
    bool ok = false;
    const qint64 n = textOf(value).trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// The value is lowered before the lookup, so the entries of the allowed set must be lower case.
std::optional<QString> _asEnum(const Json &value, const QSet<QString> &allowed)
{
    const QString text = textOf(value).trimmed().toLower();
    if (allowed.contains(text))
        return text;
    return std::nullopt;
}

std::optional<QString> _asYmd(const Json &value)
{
    QString text = textOf(value).trimmed();
    // "2024-04-01" and "20240401" both come out as "20240401".
    text.remove(QLatin1Char('-'));
    if (text.size() != 8)
        return std::nullopt;
    // isDigit() also accepts digits of other scripts, hence the extra limit to ASCII.
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    const int month = text.mid(4, 2).toInt();
    const int day = text.mid(6, 2).toInt();
    // Only the ranges are tested, not the length of the month: "20240231" passes.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    return text;
}

QString _prettyYmd(const QString &ymd)
{
    if (ymd.size() != 8)
        return ymd;
    bool ok = false;
    int month = ymd.mid(4, 2).toInt(&ok);
    if (!ok)
        month = 1;
    // Keeps the number passed to monthAbbreviation() within 1 to 12; an unreadable month has
    // become 1 above, and 13 becomes 12.
    month = std::clamp(month, 1, 12);
    return ymd.mid(6, 2) + QLatin1Char(' ') + tally_dates::monthAbbreviation(month) + QLatin1Char(' ') +
           ymd.left(4);
}

QStringList nameList(const Json &object, const char *key)
{
    QStringList names;
    const auto it = object.find(key);
    // An absent or null member is an empty list, whereas any other value that is not an array
    // throws.
    if (it == object.end() || it->is_null())
        return names;
    if (!it->is_array())
        throw JsonTypeError(key, "array", it->type_name());
    for (const Json &element : *it) {
        const QString name = textOf(element).trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

std::vector<PartyPickerItem> c4ScanEntities(const QString &question, const C4PartyUniverse &universe)
{
    std::vector<PartyPickerItem> found;
    const QString q = _norm(question);
    if (q.isEmpty())
        return found;
    QSet<QString> counted;
    for (const QString &word : wordsOf(question))
        if (word.size() >= 4 && !stopWords().contains(word))
            counted.insert(word);
    // Runs parallel to found: the same index means the same party in both, which the replacement
    // below relies on.
    QStringList order; // normalised names in the order first recorded
    for (const PartyPickerItem &item : pool(universe)) {
        const QString n = _norm(item.party);
        if (n.isEmpty())
            continue;
        const QStringList parts =
            item.party.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        const QString f = parts.isEmpty() ? QString() : _norm(parts.first());
        // The whole name may stand anywhere in the question, even across word borders. A
        // three-letter name such as "ABC" can match only this way, since words that short are not
        // counted.
        bool hit = q.contains(n);
        // For "Sharma Traders" the word SHARMA matches as the first word and SHARM as a prefix of
        // five characters, but SHAR is too short for a prefix.
        for (auto w = counted.cbegin(); !hit && w != counted.cend(); ++w)
            hit = (!f.isEmpty() && *w == f) || (w->size() >= 5 && n.startsWith(*w));
        if (hit) {
            const qsizetype at = order.indexOf(n);
            if (at >= 0) {
                // A party seen again, for instance first as receivable and then as payable, keeps
                // its place but takes the later item.
                found[at] = item;
            } else {
                order.append(n);
                found.push_back(item);
            }
        }
        // Stops at five different parties, so later items are not looked at, not even for a
        // replacement.
        if (order.size() >= 5)
            break;
    }
    return found;
}

// Compares whole normalised names, not parts of them. Both flags can be set when the party is on
// both lists.
PartySide c4SideOf(const QString &party, const C4PartyUniverse &universe)
{
    PartySide side;
    const QString n = _norm(party);
    for (const PartyPickerItem &item : universe.receivables)
        side.customer = side.customer || _norm(item.party) == n;
    for (const PartyPickerItem &item : universe.payables)
        side.supplier = side.supplier || _norm(item.party) == n;
    return side;
}

QString userMessage(const QString &question, const RavOzeCtx &ctx, const std::vector<PartyPickerItem> &found,
                    const std::function<QString(const QString &)> &sideLabel)
{
    QStringList lines{QStringLiteral("TODAY=") + ctx.referenceYmd,
                      QStringLiteral("FY_START=") + ctx.fyStartYmd};
    // With no party found the heading is left out as well, and the question follows the two date
    // lines.
    if (!found.empty()) {
        lines.append(QStringLiteral("Entities identified in this question:"));
        for (const PartyPickerItem &item : found)
            lines.append(QStringLiteral("- ") + item.party + QStringLiteral(" — ") + sideLabel(item.party));
    }
    lines.append(QStringLiteral("Question: ") + question);
    return lines.join(QLatin1Char('\n'));
}

AskOutcome decodeEnvelope(const Json &reply, const QString &defaultReason,
                          const std::function<AskOutcome(const Json &knobs, QStringList notes)> &finalize)
{
    // Gives null for a missing member, which textOf() turns into empty text; a reply without an
    // intent thus ends in the failure at the bottom.
    const auto member = [&reply](const char *key) {
        const auto it = reply.find(key);
        return it == reply.end() ? Json() : *it;
    };
    const QString intent = textOf(member("intent")).trimmed().toLower();
    // Read before the intent is examined, so an assumptions member of the wrong type throws
    // whatever the intent is.
    const QStringList assumptions = nameList(reply, "assumptions");
    if (intent == QLatin1String("out_of_scope")) {
        const QString reason = textOf(member("out_of_scope_reason")).trimmed();
        return AskOutcome::outOfScope(reason.isEmpty() ? defaultReason : reason);
    }
    const Json knobsValue = member("knobs");
    // Anything but an object is replaced by an empty one, so finalize can look up members without
    // testing the type.
    const Json knobs = knobsValue.is_object() ? knobsValue : Json::object();
    if (intent == QLatin1String("clarify")) {
        const Json clarify = member("clarify");
        if (!clarify.is_object())
            return AskOutcome::failure();
        const QString question = textOf(clarify.value("question", Json())).trimmed();
        std::vector<AskOption> options;
        for (const QString &text : nameList(clarify, "options"))
            options.push_back(AskOption{text, std::nullopt, text});
        // A question is required, but the list of options may be empty.
        if (question.isEmpty())
            return AskOutcome::failure();
        return AskOutcome::clarify(question, std::move(options));
    }
    if (intent == QLatin1String("answer"))
        return finalize(knobs, assumptions);
    return AskOutcome::failure();
}

// Tries three tests from strict to loose, each only when the one before found nothing. "Gupta
// Steel" returns just the party of that name even if "Gupta Steel Works" exists. If only "Gupta
// Iron & Steel" exists, the first two tests fail and the third matches, as GUPTA and STEEL both
// occur in it.
std::vector<PartyPickerItem> candidatesFor(const QString &raw, const std::vector<PartyPickerItem> &pool)
{
    const QString m = _norm(raw);
    std::vector<PartyPickerItem> out;
    if (m.isEmpty())
        return out;
    // Keeps the first item for each normalised name. The set starts empty in each pass, which is
    // enough because a pass runs only while out is empty.
    const auto collect = [&](const std::function<bool(const QString &)> &test) {
        QSet<QString> seen;
        for (const PartyPickerItem &item : pool) {
            const QString n = _norm(item.party);
            if (!n.isEmpty() && test(n) && !seen.contains(n)) {
                seen.insert(n);
                out.push_back(item);
            }
        }
    };
    collect([&m](const QString &n) { return n == m; });
    if (out.empty())
        collect([&m](const QString &n) { return n.contains(m); });
    if (out.empty()) {
        QStringList tokens;
        for (const QString &word : wordsOf(raw))
            if (word.size() >= 4)
                tokens.append(_norm(word));
        // With no tokens the test would hold for each party: a raw name such as "A B C" would
        // return the whole pool.
        if (!tokens.isEmpty())
            collect([&tokens](const QString &n) {
                for (const QString &t : tokens)
                    if (!n.contains(t))
                        return false;
                return true;
            });
    }
    return out;
}

// Offers up to three parties, in pool order, whose normalised name starts with any word of the raw
// text. "Kumar Textile" can bring up both "Kumaran Stores" and "Textile House".
std::vector<PartyPickerItem> suggestionsFor(const QString &raw, const std::vector<PartyPickerItem> &pool)
{
    QStringList words;
    for (const QString &word : wordsOf(raw))
        if (word.size() >= 3)
            words.append(_norm(word));
    std::vector<PartyPickerItem> out;
    QSet<QString> seen;
    for (const PartyPickerItem &item : pool) {
        if (out.size() >= 3)
            break;
        const QString n = _norm(item.party);
        if (n.isEmpty() || seen.contains(n))
            continue;
        for (const QString &w : words) {
            if (n.startsWith(w)) {
                seen.insert(n);
                out.push_back(item);
                // One matching word is enough; going on could add the same party again for a
                // second word.
                break;
            }
        }
    }
    return out;
}

// Works on its own copy of the text, so the caller's template stays as it was; each occurrence of
// a placeholder is replaced.
QString fill(QString text, const QString &raw, const QString &name)
{
    text.replace(QLatin1String("{r}"), raw);
    text.replace(QLatin1String("{name}"), name);
    return text;
}

} // namespace zuvo::ask_kit
