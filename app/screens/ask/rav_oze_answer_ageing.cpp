/*
 * Works out what the ageing controls and the two-view selector show, from a question's rule and
 * analysis and from the rows of a result. Every method is static and keeps nothing, so a caller
 * passes the current view, days or binds each time. A result may hold the same dues twice, once
 * per "View" value: hasAgeingToggle detects this, ageingViewRows picks one view's rows and
 * viewCards totals both.
 */
#include "screens/ask/rav_oze_answer_ageing.h"

#include "rav_oze/renderer/rav_oze_renderer.h"
#include "reports/sql_fmt.h"
#include "utils/decimal_round.h"

#include <cmath>

namespace zuvo {

namespace {

// A missing or null "View" reads as "", so a row without one differs from a row that names its
// view.
QString viewOf(const Json &row)
{
    const auto it = row.find("View");
    if (it == row.end() || it->is_null())
        return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : json::textForm(*it);
}

} // namespace

QString RavOzeAnswerAgeing::bindText(const Json &binds, const char *key)
{
    const auto it = binds.find(key);
    if (it == binds.end() || it->is_null())
        return {};
    return it->is_string() ? QString::fromStdString(it->get<std::string>()) : json::textForm(*it);
}

qint64 RavOzeAnswerAgeing::bindInt(const Json &binds, const char *key)
{
    const auto it = binds.find(key);
    if (it == binds.end() || it->is_null())
        return 0;
    // Rounded before the cast, which alone would cut the fraction off: 29.9 would become 29.
    if (it->is_number())
        return qint64(decimal_round::roundHalfAway(it->get<double>(), 0));
    // The whole trimmed text must be an integer: " 45 " gives 45, while "45 days" and "45.5" give
    // 0, the same as a missing bind.
    bool ok = false;
    const qint64 v = bindText(binds, key).trimmed().toLongLong(&ok);
    return ok ? v : 0;
}

bool RavOzeAnswerAgeing::showDaysControl(const QString &rule, const QString &analysis)
{
    // A doubtful analysis does not bring the control up by itself; it needs one of these three
    // rules.
    return rule == QLatin1String("over") || rule == QLatin1String("recent_over") ||
           rule == QLatin1String("due_soon") || analysis == QLatin1String("forecast");
}

QString RavOzeAnswerAgeing::daysControlLabel(const QString &rule, const QString &analysis)
{
    // The tests run in the same order as in daysPresets, so label and chips agree: a forecast with
    // rule "over" gets the due-within label and the short presets.
    if (analysis == QLatin1String("forecast") || rule == QLatin1String("due_soon"))
        return QStringLiteral("DUE WITHIN (DAYS)");
    if (rule == QLatin1String("recent_over"))
        return QStringLiteral("WINDOW (DAYS)");
    if (analysis == QLatin1String("doubtful"))
        return QStringLiteral("OLDER THAN (DAYS)");
    return QStringLiteral("CROSSED (DAYS)");
}

QList<int> RavOzeAnswerAgeing::daysPresets(const QString &rule, const QString &analysis)
{
    if (analysis == QLatin1String("forecast") || rule == QLatin1String("due_soon"))
        return {3, 7, 15, 30};
    if (rule == QLatin1String("recent_over"))
        return {3, 7, 15};
    if (analysis == QLatin1String("doubtful"))
        return {90, 180, 365};
    return {30, 60, 90, 180};
}

QString RavOzeAnswerAgeing::amountLabel(qint64 a)
{
    // One decimal only where the amount is not a whole number of units: 250000 gives ₹2.5L, 500000
    // gives ₹5L and 10000000 gives ₹1Cr.
    const auto scaled = [](qint64 v, qint64 unit) {
        return v % unit == 0 ? QString::number(v / unit) : QString::number(double(v) / double(unit), 'f', 1);
    };
    if (a < 10000000)
        return QStringLiteral("₹") + scaled(a, 100000) + QStringLiteral("L");
    return QStringLiteral("₹") + scaled(a, 10000000) + QStringLiteral("Cr");
}

bool RavOzeAnswerAgeing::hasAgeingToggle(const Json &rows)
{
    // The first row decides whether the result has views at all; after that a single row with
    // another value is enough for the toggle.
    if (!rows.is_array() || rows.empty() || !rows.front().is_object() || !rows.front().contains("View"))
        return false;
    const QString first = viewOf(rows.front());
    for (const Json &row : rows)
        if (viewOf(row) != first)
            return true;
    return false;
}

Json RavOzeAnswerAgeing::ageingViewRows(const Json &rows, const QString &view)
{
    // Without two views the rows come back whole whatever view is asked for, so a selection left
    // from another result cannot empty the list.
    if (!hasAgeingToggle(rows))
        return rows;
    Json out = Json::array();
    // A row that has no "View" belongs to both views and is kept.
    for (const Json &row : rows)
        if (!row.contains("View") || viewOf(row) == view)
            out.push_back(row);
    return out;
}

double RavOzeAnswerAgeing::ageingViewTotal(const AskZuvoResult &result, const QString &view)
{
    const QString col = RavOzeScreenReaders::_ageingOutCol(result);
    if (col.isEmpty())
        return 0;
    // Total rows and party lines are summed apart so that nothing counts twice: lines of 100 and
    // 200 with a TOTAL row of 300 give 300, not 600. Without a TOTAL row the lines give the
    // figure.
    double totals = 0;
    double lines = 0;
    bool sawTotal = false;
    for (const Json &row : result.rows) {
        if (viewOf(row) != view)
            continue;
        const auto it = row.find(col.toStdString());
        // The absolute value is taken per row, so debit and credit signs do not offset each other
        // in the sum.
        const double v = std::abs(RavOzeScreenReaders::_numOf(it == row.end() ? Json() : *it));
        const auto party = row.find("Party");
        const QString name = party == row.end() || party->is_null() ? QString() : json::textForm(*party);
        if (name.trimmed().toUpper().startsWith(QLatin1String("TOTAL"))) {
            totals += v;
            sawTotal = true;
        } else {
            lines += v;
        }
    }
    return sawTotal ? totals : lines;
}

std::vector<RavOzeViewCard> RavOzeAnswerAgeing::viewCards(const AskZuvoResult &result, const QString &view,
                                                          bool payables)
{
    const QString party = payables ? QStringLiteral("supplier") : QStringLiteral("customer");
    const QString money = payables ? QStringLiteral("payments") : QStringLiteral("receipts");
    // Any view other than kFifo selects the bill-wise card, so exactly one card is selected;
    // viewExplainer falls back the same way.
    const bool fifo = view == kFifo;
    return {{QStringLiteral("Actual dues"),
             QStringLiteral("ties to the ") + party + QStringLiteral("'s ledger balance"),
             SqlFmt::moneyAbbr(ageingViewTotal(result, kFifo)), fifo},
            {QStringLiteral("Open bills in Tally"), QStringLiteral("as entered, before matching ") + money,
             SqlFmt::moneyAbbr(ageingViewTotal(result, kBillWise)), !fifo}};
}

QString RavOzeAnswerAgeing::viewExplainer(const QString &view, bool payables)
{
    const QString party = payables ? QStringLiteral("supplier") : QStringLiteral("customer");
    const QString money = payables ? QStringLiteral("payments") : QStringLiteral("receipts");
    if (view == kFifo)
        return QStringLiteral("Actual dues matches ") + money +
               QStringLiteral(" to the oldest unpaid bills first, so the total matches the ") + party +
               QStringLiteral("'s ledger balance.");
    return QStringLiteral("Open bills in Tally shows only bill links entered in Tally; ") + money +
           QStringLiteral(" not applied to a bill can make some bills still look open.");
}

QString RavOzeAnswerAgeing::resultBasis(const AskZuvoResult &result)
{
    const auto bands = result.meta.find("age_bands");
    // Once age_bands is an object its basis is final: if it has none the answer is "", and
    // ageing_basis is not read.
    if (bands != result.meta.end() && bands->is_object())
        return bindText(*bands, "basis");
    return bindText(result.meta, "ageing_basis");
}

Json RavOzeAnswerAgeing::forecastRows(const Json &rows, int days)
{
    Json out = Json::array();
    for (const Json &row : rows) {
        const auto it = row.find("Age Days");
        if (it == row.end() || !it->is_number())
            continue;
        // Days before the due date are negative: with days = 7 a bill at -7 or 0 is kept, while -8
        // (too far ahead) and 1 (already overdue) are dropped.
        const double age = it->get<double>();
        if (age >= -days && age <= 0)
            out.push_back(row);
    }
    return out;
}

} // namespace zuvo
