/*
 * Turns one party's drawer entry and the selected ageing view into a finished panel of
 * ready-to-show text. The load state is settled first, then the view's rows are stripped of totals
 * and sorted oldest first, and the leading rows become lines. toVariant flattens the panel into
 * the map handed to the screen.
 */
#include "screens/ask/rav_oze_bill_drawer.h"

#include "rav_oze/renderer/rav_oze_renderer.h"
#include "reports/sql_fmt.h"
#include "screens/ask/rav_oze_answer_ageing.h"
#include "utils/decimal_round.h"

#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

QString textAt(const Json &row, const char *key)
{
    return RavOzeAnswerAgeing::bindText(row, key);
}

// An absent column takes the same path as an empty Json value, so _numOf alone decides what number
// both give.
double numAt(const Json &row, const QString &key)
{
    const auto it = row.find(key.toStdString());
    return RavOzeScreenReaders::_numOf(it == row.end() ? Json() : *it);
}

// Trimming and upper-casing come first, so " Total due" matches as well as "TOTAL".
bool isTotal(const QString &text)
{
    return text.trimmed().toUpper().startsWith(QLatin1String("TOTAL"));
}

} // namespace

RavOzeBillLine RavOzeBillDrawers::_billDrawerLine(const Json &bill, const QString &outCol, bool dueDateClock)
{
    RavOzeBillLine line;
    line.bill = textAt(bill, "Bill No.").trimmed();
    if (line.bill.isEmpty())
        line.bill = QStringLiteral("(no bill number)");
    QStringList parts;
    const QString date = textAt(bill, "Bill Date").trimmed();
    if (!date.isEmpty())
        parts << SqlFmt::date(date);
    // Rounded before the sign test, so an age of 0.5 counts as 1 day. On the due-date clock 0 or
    // below reads "not due yet"; on the other clock it adds no text, because a bill's age there
    // says nothing about lateness.
    const qint64 age = qint64(decimal_round::roundHalfAway(numAt(bill, QStringLiteral("Age Days")), 0));
    if (dueDateClock)
        parts << (age > 0 ? QString::number(age) + QStringLiteral(" days late")
                          : QStringLiteral("not due yet"));
    else if (age > 0)
        parts << QString::number(age) + QStringLiteral(" days old");
    line.sub = parts.join(QStringLiteral(" · "));
    line.amount = SqlFmt::money(std::abs(numAt(bill, outCol)));
    return line;
}

RavOzeBillDrawerPanel RavOzeBillDrawers::panel(const RavOzeBillDrawer *entry, const QString &view)
{
    using State = RavOzeBillDrawerPanel::State;
    RavOzeBillDrawerPanel p;
    // No entry is treated like one still loading. The panel's state already defaults to loading,
    // so only the message is set.
    if (!entry || entry->loading) {
        p.message = RavOzeBillDrawerPanel::kLoading;
        return p;
    }
    if (entry->failed || !entry->result) {
        p.state = State::failed;
        p.message = RavOzeBillDrawerPanel::kFailed;
        return p;
    }
    const AskZuvoResult &r = *entry->result;
    const QString outCol = RavOzeScreenReaders::_ageingOutCol(r);
    std::vector<Json> bills;
    for (const Json &row : RavOzeAnswerAgeing::ageingViewRows(r.rows, view))
        if (!isTotal(textAt(row, "Bill No.")) && !isTotal(textAt(row, "Party")))
            bills.push_back(row);
    if (bills.empty()) {
        p.state = State::empty;
        p.message = RavOzeBillDrawerPanel::kEmpty;
        return p;
    }
    p.state = State::bills;
    // Stable, so bills of equal age keep the view's order. Sorting must precede the cut to kShown,
    // or the lines would not be the oldest ones.
    std::stable_sort(bills.begin(), bills.end(), [](const Json &a, const Json &b) {
        return numAt(a, QStringLiteral("Age Days")) > numAt(b, QStringLiteral("Age Days"));
    });
    // Ages are worded as "days late" unless the basis is bill_date and the result carries an
    // age_bands object. The contains test must come before the lookup, which cannot add a missing
    // key to a const result.
    const bool dueClock = RavOzeAnswerAgeing::resultBasis(r) != QLatin1String("bill_date") ||
                          !r.meta.contains("age_bands") || !r.meta["age_bands"].is_object();
    const size_t n = bills.size();
    const size_t shown = std::min<size_t>(n, RavOzeBillDrawerPanel::kShown);
    // The sum covers all n bills, not just the shown ones, and adds magnitudes as the lines do.
    // With 12 bills the panel lists 8 lines under "12 open bills" and the total of the 12.
    double sum = 0;
    for (const Json &b : bills)
        sum += std::abs(numAt(b, outCol));
    p.header = QString::number(n) + (n == 1 ? QStringLiteral(" open bill") : QStringLiteral(" open bills"));
    p.sum = SqlFmt::money(sum);
    for (size_t i = 0; i < shown; ++i)
        p.lines.push_back(_billDrawerLine(bills[i], outCol, dueClock));
    p.footer =
        shown < n
            ? QStringLiteral("Showing the %1 oldest of %2. Tap the name for the full list.").arg(shown).arg(n)
            : QStringLiteral("Tap the name for the full bill screen.");
    return p;
}

QVariantMap RavOzeBillDrawerPanel::toVariant() const
{
    // Indexed by the State value, so the order here must follow the enum's order.
    static const char *states[] = {"loading", "failed", "empty", "bills"};
    QVariantList out;
    for (const RavOzeBillLine &l : lines)
        out << QVariantMap{{"bill", l.bill}, {"sub", l.sub}, {"amount", l.amount}};
    return {{"state", QString::fromLatin1(states[int(state)])},
            {"message", message},
            {"header", header},
            {"sum", sum},
            {"lines", out},
            {"footer", footer}};
}

} // namespace zuvo
