/*
 * Reduces the view's rows to a payment queue in steps that build on each other: total rows go out,
 * the amount column is found from what is left, then the bills are filtered by age, sorted and cut
 * to kShown. "Age Days" drives the filter, the order, the due text and the tint: above 0 is days
 * overdue, below 0 is days still to go.
 */
#include "screens/ask/bodies/rav_oze_queue_body.h"

#include "rav_oze/fmt/rav_oze_fmt.h"
#include "rav_oze/renderer/rav_oze_renderer.h"
#include "rav_oze/theme/onb_theme.h"
#include "reports/sql_fmt.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

QString textOf(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it == row.end() || it->is_null() ? QString() : json::textForm(*it);
}

// A missing "Age Days", or one that is no number, counts as 0.
double ageDays(const Json &row)
{
    const auto it = row.find("Age Days");
    return it != row.end() && it->is_number() ? it->get<double>() : 0.0;
}

// The first column with "Outstanding" in its name wins, otherwise the last column. Without rows a
// fixed name is returned, so the colour family can still be worked out.
QString amountColumn(const std::vector<Json> &rows)
{
    if (rows.empty() || !rows.front().is_object() || rows.front().empty())
        return QStringLiteral("Receivable Outstanding");
    const Json &first = rows.front();
    for (auto it = first.begin(); it != first.end(); ++it)
        if (QString::fromStdString(it.key()).contains(QLatin1String("Outstanding")))
            return QString::fromStdString(it.key());
    return QString::fromStdString((--first.end()).key());
}

} // namespace

QString RavOzeQueueBody::due(int age)
{
    if (age > 0)
        return QStringLiteral("was due ") + QString::number(age) + QStringLiteral("d ago");
    if (age == 0)
        return QStringLiteral("due today");
    return QStringLiteral("due in ") + QString::number(-age) + QStringLiteral("d");
}

std::optional<RavOzeCustomBody> RavOzeQueueBody::_queueBody(const RavOzeBodyInputs &in)
{
    std::vector<Json> rows;
    // A party text starting with "total", in any letter case, marks a total row.
    for (const Json &row : in.viewRows)
        if (row.is_object() && !textOf(row, "Party").toUpper().startsWith(QLatin1String("TOTAL")))
            rows.push_back(row);
    const QString column = amountColumn(rows);
    const RavOzeFamily family = ravOzeFamilyFor(column);

    // An age of -7 stays and -8 goes; there is no limit on how long overdue a bill may be. A bill
    // without an age counts as 0 and so reads as due today.
    std::vector<Json> dueRows;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(dueRows),
                 [](const Json &row) { return ageDays(row) >= -kDueWithin; });
    // Stable, so bills of the same age keep the order they arrived in.
    std::stable_sort(dueRows.begin(), dueRows.end(),
                     [](const Json &a, const Json &b) { return ageDays(a) > ageDays(b); });

    QVariantList shown;
    const std::string key = column.toStdString();
    for (std::size_t i = 0; i < dueRows.size() && i < std::size_t(kShown); ++i) {
        const Json &row = dueRows[i];
        // Rounded once, so the due text and the tint agree: 0.4 gives "due today" and no tint.
        const int age = int(std::lround(ageDays(row)));
        const QString party = textOf(row, "Party");
        const QString bill = textOf(row, "Bill No.");
        shown.append(
            QVariantMap{{QStringLiteral("rank"), int(i) + 1},
                        {QStringLiteral("party"), party},
                        {QStringLiteral("tappable"), !party.trimmed().isEmpty()},
                        {QStringLiteral("sub"), bill + QStringLiteral(" · ") + due(age)},
                        {QStringLiteral("amount"),
                         SqlFmt::money(std::abs(RavOzeScreenReaders::_numOf(row.value(key, Json()))))},
                        {QStringLiteral("tinted"), age > 0}});
    }
    // Counts due bills only: 14 of them leave "+4 more".
    const int hidden = int(dueRows.size()) - int(shown.size());
    return RavOzeCustomBody{
        QStringLiteral("RavOzeQueueBody"),
        {{QStringLiteral("rows"), shown},
         {QStringLiteral("more"), hidden > 0 ? QStringLiteral("+") + QString::number(hidden) +
                                                   QStringLiteral(" more in the full list")
                                             : QString()},
         {QStringLiteral("empty"), shown.isEmpty() ? kNothingDue : QString()},
         {QStringLiteral("base"), OnbTheme::base(family).name()},
         {QStringLiteral("light"), OnbTheme::shade(family, 1, 2).name()}}};
}

} // namespace zuvo
