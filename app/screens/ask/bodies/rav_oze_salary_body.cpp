/*
 * Builds a proportional strip, a legend and notes from the position block of the answer.
 * Components are used in the order they arrive, so the caption's claim that darker means bigger
 * relies on the block being sorted largest first. Strip and legend take their colours from the
 * same function, which is what ties a legend line to its slice.
 */
#include "screens/ask/bodies/rav_oze_salary_body.h"

#include "rav_oze/theme/onb_theme.h"
#include "reports/sql_fmt.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

int weightOf(double share)
{
    return int(std::lround(std::clamp(share, 0.5, 100.0) * 10));
}

QString shareText(double share)
{
    return QString::number(share, 'f', 1) + QStringLiteral("%");
}

} // namespace

std::optional<RavOzeCustomBody> RavOzeSalaryBody::_salaryCompositionBody(const RavOzeBodyInputs &in)
{
    const Json &block = in.answer.position;
    const Json components = json::list(block, "components");
    const Json creditHeads = json::list(block, "credit_heads");
    const double total = json::numberOf(block.value("total", Json()));
    const bool tappable = block.value("tap_ledgers", Json()) == Json(true);
    RavOzeCustomBody body{QStringLiteral("RavOzeSalaryBody"), {}};
    // Written as a negation so that a NaN total also stops here. Past this point the division by
    // total is safe from zero, and the body returned has its name but an empty model.
    if (components.empty() || !(total > 0))
        return body;

    const int count = int(components.size());
    // With five heads or fewer each has its own slice; with eight, slices is 6 and the last one
    // gathers three heads. The shade range is spread over slices, not over count.
    const bool rest = count > kTopSlices;
    const int slices = rest ? kTopSlices + 1 : count;
    auto colour = [slices](int i) { return OnbTheme::shade(OnbFamily::expense, i, slices).name(); };

    QVariantList bar;
    double restAmount = 0;
    for (int i = 0; i < count; ++i) {
        const Json &c = components[std::size_t(i)];
        // Heads past the top slices only add to the remainder here; the legend below still lists
        // them one by one.
        if (i >= kTopSlices) {
            restAmount += json::numberOf(c.value("amount", Json()));
            continue;
        }
        const double share = json::numberOf(c.value("share", Json()));
        bar.append(
            QVariantMap{{QStringLiteral("weight"), weightOf(share)},
                        {QStringLiteral("color"), colour(i)},
                        {QStringLiteral("label"), share >= kLabelledShare ? shareText(share) : QString()},
                        {QStringLiteral("darkText"), i >= 2}});
    }
    // The remainder's share is worked out from amounts: 9,000 of a total of 200,000 is 4.5
    // percent, weight 45. It carries no label, whatever its size.
    if (rest)
        bar.append(QVariantMap{{QStringLiteral("weight"), weightOf(restAmount / total * 100)},
                               {QStringLiteral("color"), colour(kTopSlices)},
                               {QStringLiteral("label"), QString()},
                               {QStringLiteral("darkText"), true}});

    QVariantList legend;
    for (int i = 0; i < count; ++i) {
        const Json &c = components[std::size_t(i)];
        legend.append(
            QVariantMap{{QStringLiteral("name"), json::text(c, "name")},
                        {QStringLiteral("tappable"), tappable},
                        {QStringLiteral("color"), colour(std::min(i, kTopSlices))},
                        {QStringLiteral("amount"), SqlFmt::money(json::numberOf(c.value("amount", Json()))) +
                                                       QStringLiteral("  ·  ") +
                                                       shareText(json::numberOf(c.value("share", Json())))}});
    }
    // Credit heads come from their own list and touch neither the strip nor the legend, so each is
    // explained in words instead.
    QStringList notes;
    for (const Json &head : creditHeads)
        notes << json::text(head, "name") + QStringLiteral(" nets to the credit side · ") +
                     SqlFmt::money(json::numberOf(head.value("amount", Json()))) +
                     QStringLiteral(
                         " of recoveries over bookings; kept out of the bar, counted in the KPIs.");

    body.model = {{QStringLiteral("slices"), bar},
                  {QStringLiteral("caption"), count == 1
                                                  ? QStringLiteral("All of it sits in one head.")
                                                  : QStringLiteral("One cost, ") + QString::number(count) +
                                                        QStringLiteral(" heads · darker = bigger slice.")},
                  {QStringLiteral("legend"), legend},
                  {QStringLiteral("notes"), notes}};
    return body;
}

} // namespace zuvo
