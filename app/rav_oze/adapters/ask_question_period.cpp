/*
 * Finds a period named in the user's question and writes it into a model reply that gave no dates
 * of its own. A table pairs each pattern with a function that turns its match into a first and
 * last day, counted from the reference day in the context. askQuestionPeriod runs the whole table
 * and keeps the earliest usable match, cut off at the reference day. askReplyWithQuestionPeriod
 * puts that window into the knobs and adds a note to the assumptions, so the user sees which words
 * were read.
 */
#include "rav_oze/adapters/ask_question_period.h"

#include "rav_oze/adapters/ask_adapter_kit.h"
#include "utils/tally_dates.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <vector>

namespace zuvo {

using ask_kit::_asYmd;
using ask_kit::_prettyYmd;

namespace {

QString periodYmd(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// Text that does not fit the format gives an invalid date, which askQuestionPeriod checks for the
// reference day.
QDate periodDate(const QString &ymd)
{
    return QDate::fromString(ymd, QStringLiteral("yyyyMMdd"));
}

struct PeriodWindow
{
    QDate from, to;
};

// The financial quarter (April to June first) that holds `day`.
QDate periodQuarterStart(const QDate &day)
{
    // Months since April, 0 to 11; the remainder by 3 is how far the month lies into its quarter.
    // For February this is 10, remainder 1, so the quarter starts one month earlier, on 1 January.
    const int intoYear = (day.month() - 4 + 12) % 12;
    return QDate(day.year(), day.month(), 1).addMonths(-(intoYear % 3));
}

QDate periodFyStart(const QDate &day)
{
    // January to March belong to the year that began the April before: 10 February 2025 gives 1
    // April 2024.
    return QDate(day.month() >= 4 ? day.year() : day.year() - 1, 4, 1);
}

int periodFullYear(const QString &digits)
{
    const int n = digits.toInt();
    // Two digits are read as a year of this century: "25" is 2025.
    return digits.size() == 2 ? 2000 + n : n;
}

// The most recent month `month` that has begun by `today`, or that month of `year` when given.
PeriodWindow periodMonth(int month, int year, const QDate &today)
{
    // Year 0 stands for "not given". With today in May 2025, June has not begun yet and means June
    // 2024, while May means May 2025.
    if (year <= 0)
        year = month <= today.month() ? today.year() : today.year() - 1;
    const QDate from(year, month, 1);
    return {from, from.addMonths(1).addDays(-1)};
}

int periodMonthNumber(const QString &word)
{
    // Three letters are enough to tell the months apart, so "sept" and "september" both become
    // "sep". An unknown word gives 0, which makes an invalid date that askQuestionPeriod drops.
    return tally_dates::monthNumber(word.left(3)).value_or(0);
}

// A window function may return nullopt to turn down a match that only looks like a period; the
// search then goes on to the next match of the same pattern.
struct PeriodRule
{
    QRegularExpression pattern;
    std::function<std::optional<PeriodWindow>(const QRegularExpressionMatch &, const QDate &)> window;
};

const std::vector<PeriodRule> &periodRules()
{
    using M = QRegularExpressionMatch;
    const auto re = [](const char *p) {
        return QRegularExpression(QString::fromUtf8(p), QRegularExpression::CaseInsensitiveOption);
    };
    // Built once, so the patterns are not set up again for each question. The order matters only
    // when two rules match at the same position: the earlier rule stays.
    static const std::vector<PeriodRule> table = {
        // "FY 2024-25", "FY24-25", "financial year 2024-2025", "2024-25"
        {re(R"(\b(?:(?:fy|f\.y\.|financial\s+year)\s*'?\s*)?(20\d{2}|\d{2})\s*[-/]\s*(20\d{2}|\d{2})\b)"),
         [](const M &m, const QDate &) -> std::optional<PeriodWindow> {
             const int start = periodFullYear(m.captured(1)), end = periodFullYear(m.captured(2));
             // The two years must follow each other, so "2024-26" is no financial year. A pair of
             // two-digit numbers also needs the "f" of "fy" or "financial", since a bare "24-25"
             // may be any range of numbers.
             if (end != start + 1 || (m.captured(1).size() == 2 &&
                                      !m.captured(0).contains(QLatin1String("f"), Qt::CaseInsensitive)))
                 return std::nullopt;
             return PeriodWindow{QDate(start, 4, 1), QDate(end, 3, 31)};
         }},
        // "FY25", "FY 2025": the year that ends in it
        {re(R"(\bfy\s*'?\s*(20\d{2}|\d{2})\b(?!\s*[-/]\s*\d))"),
         [](const M &m, const QDate &) -> std::optional<PeriodWindow> {
             // "FY25" runs from 1 April 2024 to 31 March 2025. The lookahead leaves ranges to the
             // rule above, so "FY 24-27", turned down there, is not read here as FY24.
             const int end = periodFullYear(m.captured(1));
             return PeriodWindow{QDate(end - 1, 4, 1), QDate(end, 3, 31)};
         }},
        {re(R"(\b(?:last|previous|prev|pichh?le)\s+(?:financial\s+year|fy|year|saal)\b)"),
         [](const M &, const QDate &today) -> std::optional<PeriodWindow> {
             const QDate start = periodFyStart(today).addYears(-1);
             return PeriodWindow{start, start.addYears(1).addDays(-1)};
         }},
        {re(R"(\b(?:this|current)\s+(?:financial\s+year|fy|year|saal)\b|\bis\s+saal\b|\bytd\b|\byear\s+to\s+date\b)"),
         [](const M &, const QDate &today) -> std::optional<PeriodWindow> {
             // A current period ends today, whereas a "last" one ends the day before the current
             // one begins.
             return PeriodWindow{periodFyStart(today), today};
         }},
        {re(R"(\b(?:last|previous|prev|pichh?le)\s+quarter\b)"),
         [](const M &, const QDate &today) -> std::optional<PeriodWindow> {
             const QDate start = periodQuarterStart(today);
             return PeriodWindow{start.addMonths(-3), start.addDays(-1)};
         }},
        {re(R"(\b(?:this|current)\s+quarter\b|\bqtd\b|\bquarter\s+to\s+date\b)"),
         [](const M &, const QDate &today) -> std::optional<PeriodWindow> {
             return PeriodWindow{periodQuarterStart(today), today};
         }},
        // "Q2": the quarter of this financial year
        {re(R"(\bq([1-4])\b)"),
         [](const M &m, const QDate &today) -> std::optional<PeriodWindow> {
             // With today on 10 February 2025 the year began on 1 April 2024, so "Q2" is 1 July to
             // 30 September 2024. A quarter still ahead is dropped later by askQuestionPeriod.
             const QDate start = periodFyStart(today).addMonths(3 * (m.captured(1).toInt() - 1));
             return PeriodWindow{start, start.addMonths(3).addDays(-1)};
         }},
        {re(R"(\b(?:last|previous|prev|pichh?le)\s+(?:month|mahine|mahina)\b)"),
         [](const M &, const QDate &today) -> std::optional<PeriodWindow> {
             const QDate start = QDate(today.year(), today.month(), 1).addMonths(-1);
             return PeriodWindow{start, start.addMonths(1).addDays(-1)};
         }},
        {re(R"(\b(?:this|current)\s+(?:month|mahine|mahina)\b|\bis\s+(?:mahine|mahina)\b|\bmtd\b|\bmonth\s+to\s+date\b)"),
         [](const M &, const QDate &today) -> std::optional<PeriodWindow> {
             return PeriodWindow{QDate(today.year(), today.month(), 1), today};
         }},
        {re(R"(\b(?:last|previous|prev|pichh?le)\s+(?:week|hafte|hafta)\b)"),
         [](const M &, const QDate &today) -> std::optional<PeriodWindow> {
             // Weeks start on Monday, day 1 in Qt: a Wednesday is day 3 and goes back two days.
             const QDate monday = today.addDays(1 - today.dayOfWeek());
             return PeriodWindow{monday.addDays(-7), monday.addDays(-1)};
         }},
        {re(R"(\b(?:this|current)\s+(?:week|hafte|hafta)\b|\bis\s+(?:hafte|hafta)\b)"),
         [](const M &, const QDate &today) -> std::optional<PeriodWindow> {
             return PeriodWindow{today.addDays(1 - today.dayOfWeek()), today};
         }},
        {re(R"(\byesterday\b)"),
         [](const M &, const QDate &today) -> std::optional<PeriodWindow> {
             return PeriodWindow{today.addDays(-1), today.addDays(-1)};
         }},
        {re(R"(\b(?:today|aaj)\b)"),
         [](const M &, const QDate &today) -> std::optional<PeriodWindow> {
             return PeriodWindow{today, today};
         }},
        // A month's name, with or without its year: "june ki sales", "Sept 2025", "nov-25". "may" is a
        // month only with a year or a word that makes it one.
        {re(R"(\b(jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|june?|july?|aug(?:ust)?|sep(?:t(?:ember)?)?|oct(?:ober)?|nov(?:ember)?|dec(?:ember)?)\b(?:\s*(?:[-'/]\s*(\d{2})|(20\d{2}))\b)?)"),
         [](const M &m, const QDate &today) -> std::optional<PeriodWindow> {
             // "nov-25" fills the second group and "Sept 2025" the third; with neither,
             // periodMonth picks the year.
             const QString year = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
             return periodMonth(periodMonthNumber(m.captured(1).toLower()),
                                year.isEmpty() ? 0 : periodFullYear(year), today);
         }},
        {re(R"(\b(?:(?:in|of|for|during|since)\s+may\b(?:\s*(?:[-'/]\s*(\d{2})|(20\d{2}))\b)?|may\s*(?:[-'/]\s*(\d{2})|(20\d{2}))\b|may\s+(?:ki|ka|ke|mein|me|month)\b))"),
         [](const M &m, const QDate &today) -> std::optional<PeriodWindow> {
             QString year;
             // The pattern has two places for a year, each with a two-digit and a four-digit
             // group, and at most one of the four is filled.
             for (int i = 1; i <= 4 && year.isEmpty(); ++i)
                 year = m.captured(i);
             return periodMonth(5, year.isEmpty() ? 0 : periodFullYear(year), today);
         }},
    };
    return table;
}

} // namespace

std::optional<AskQuestionPeriod> askQuestionPeriod(const QString &question, const RavOzeCtx &ctx)
{
    const QDate today = periodDate(ctx.referenceYmd);
    if (!today.isValid())
        return std::nullopt;
    // The period named first in the question wins ("this month vs last month" reads this month).
    qsizetype best = -1;
    std::optional<AskQuestionPeriod> found;
    for (const PeriodRule &rule : periodRules()) {
        auto it = rule.pattern.globalMatch(question);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            // Matches come from left to right, so once one does not start before the best so far,
            // the rest of this rule cannot either.
            if (best >= 0 && m.capturedStart() >= best)
                break;
            const std::optional<PeriodWindow> w = rule.window(m, today);
            // A turned-down, impossible or future window does not end the search: a later match of
            // this rule may still serve.
            if (!w || !w->from.isValid() || !w->to.isValid() || w->from > today)
                continue;
            best = m.capturedStart();
            // The end is cut to today: "FY 2025-26" asked on 10 May 2025 gives 20250401 to
            // 20250510.
            found = AskQuestionPeriod{periodYmd(w->from), periodYmd(std::min(w->to, today)),
                                      m.captured(0).trimmed()};
            break;
        }
    }
    return found;
}

Json askReplyWithQuestionPeriod(const Json &reply, const QString &capabilityId, const QString &question,
                                const RavOzeCtx &ctx)
{
    // Clarifications, out-of-scope replies and anything that is not an object pass through
    // unchanged.
    if (!reply.is_object() || reply.value("intent", Json()) != Json("answer"))
        return reply;
    const bool sales = capabilityId == QLatin1String("C1");
    const bool ageing = capabilityId == QLatin1String("C4");
    if (!sales && !ageing)
        return reply;
    const Json knobsValue = reply.value("knobs", Json());
    // Missing or malformed knobs are replaced by an empty object, so the period can still be
    // written.
    Json knobs = knobsValue.is_object() ? knobsValue : Json::object();
    // A key counts as set only when _asYmd accepts its value; null or unreadable text is treated
    // as absent.
    const auto set = [&knobs](const char *key) { return _asYmd(knobs.value(key, Json())).has_value(); };
    // For sales one bound is enough to keep the model's window, as filling in the other from the
    // question could mix two periods.
    if (sales ? (set("from") || set("to")) : set("as_on"))
        return reply; // the model named a window: it stands
    const std::optional<AskQuestionPeriod> period = askQuestionPeriod(question, ctx);
    if (!period)
        return reply;
    Json out = reply;
    QString note;
    if (sales) {
        knobs["from"] = json::str(period->fromYmd);
        knobs["to"] = json::str(period->toYmd);
        note = QStringLiteral("Period as your question names it (\"%1\"): %2 to %3.")
                   .arg(period->words, _prettyYmd(period->fromYmd), _prettyYmd(period->toYmd));
    } else {
        // Ageing looks at a single day, so just the end is used: "last month" asked on 10 May 2025
        // gives 20250430.
        knobs["as_on"] = json::str(period->toYmd);
        note = QStringLiteral("As on the end of the period your question names (\"%1\"): %2.")
                   .arg(period->words, _prettyYmd(period->toYmd));
    }
    out["knobs"] = knobs;
    // The model's own assumptions are kept and the note goes after them; a value that is not a
    // list is replaced.
    Json assumptions = out.value("assumptions", Json());
    if (!assumptions.is_array())
        assumptions = Json::array();
    assumptions.push_back(json::str(note));
    out["assumptions"] = assumptions;
    return out;
}

} // namespace zuvo
