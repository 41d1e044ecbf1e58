/*
 * Builds a list of age bands for the bills of a single party. accordionBody first asks
 * _singlePartyAgeBills whether the answer fits and returns no body if it doesn't; otherwise the
 * bills go to _agedBillAccordion. That makes one pass over the bands for the summary and the
 * toggle, then a second for the cards. Which bands are open and which show all their bills comes
 * from in.fields, with a default when nothing is stored.
 */
#include "screens/ask/bodies/rav_oze_aged_bill_body.h"

#include "rav_oze/renderer/rav_oze_renderer.h"
#include "reports/sql_fmt.h"
#include "screens/ask/bodies/rav_oze_body_rows.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"

#include <QVariantList>
#include <cmath>

namespace zuvo {

namespace {

using Bands = RavOzeAgeBandRules;
using Rows = RavOzeBodyRows;

} // namespace

// Accepts only an ageing answer bound to a party whose first row has both a bill number and an
// age. The shape is judged on that first row of the result, while the bills come from the selected
// view, so a view with fewer than two open bills is still turned down.
std::optional<std::vector<Json>> RavOzeAgedBillBody::_singlePartyAgeBills(const RavOzeBodyInputs &in)
{
    if (in.answer.kind != QLatin1String("ageing") || in.bind("party").trimmed().isEmpty())
        return std::nullopt;
    const Json &rows = in.result.rows;
    if (!rows.is_array() || rows.empty() || !rows.front().is_object() || !rows.front().contains("Bill No.") ||
        !rows.front().contains("Age Days"))
        return std::nullopt;
    const QString column = RavOzeScreenReaders::_ageingOutCol(in.result);
    std::vector<Json> bills = Rows::openRows(in.viewRows, column);
    if (bills.size() < 2)
        return std::nullopt;
    return bills;
}

// A stored set wins even when it is empty, so a reader who has closed every band doesn't find the
// first one open again. The default applies only while nothing is stored.
std::set<int> RavOzeAgedBillBody::openOf(const RavOzeBodyInputs &in,
                                         const std::vector<RavOzeBandEntry> &bands)
{
    if (in.fields && in.fields->_openBands)
        return *in.fields->_openBands;
    return bands.empty() ? std::set<int>{} : std::set<int>{bands.front().index};
}

// The age is rounded to whole days before the sign is tested. On the due clock 12 gives 12d
// overdue, -5 gives due in 5d, and 0 gives due in 0d.
std::pair<QString, QString> RavOzeAgedBillBody::ageText(double age, bool billClock, bool old)
{
    const qint64 a = std::lround(age);
    const QString tone = old ? QStringLiteral("#991B1B") : QStringLiteral("#1A1A2E");
    if (billClock)
        return {QStringLiteral("%1d old").arg(a), tone};
    if (a > 0)
        return {QStringLiteral("%1d overdue").arg(a), tone};
    // A bill that isn't overdue is green whatever the old flag says; the flag only colours the two
    // cases above.
    return {QStringLiteral("due in %1d").arg(-a), QStringLiteral("#16A34A")};
}

QVariantMap RavOzeAgedBillBody::_agedBillAccordion(const RavOzeBodyInputs &in, const std::vector<Json> &bills)
{
    const bool bill = Rows::billClock(in);
    const std::vector<RavOzeBandEntry> bands =
        Bands::_accordionBands(bills, bill ? QStringLiteral("bill_date") : QStringLiteral("due_date"));
    if (bands.empty())
        return {};
    const QString column = RavOzeScreenReaders::_ageingOutCol(in.result);
    const std::set<int> open = openOf(in, bands);
    // All bands share one vocabulary, so the first one's is used. This needs the check for empty
    // bands above it.
    const AgeBandVocab &vocab = bands.front().vocab;
    const int flip = vocab.flipIndex;

    double crossed = 0;
    bool allOpen = true;
    QVariantList listed;
    // The toggle offers to collapse only if every listed band is open. With three bands and one
    // open, it still offers to expand all.
    for (const RavOzeBandEntry &band : bands) {
        if (band.index >= flip)
            for (const Json &row : band.rows)
                crossed += Bands::amountOf(row, column);
        allOpen = allOpen && open.count(band.index);
        listed.append(band.index);
    }
    // A flip band that starts at day 91 gives a threshold of 90, the last day that hasn't crossed.
    // An index outside the ranges gives 0.
    const int threshold = flip < int(vocab.ranges.size()) ? vocab.ranges[std::size_t(flip)].first - 1 : 0;
    const QString basis = bill ? QStringLiteral("Ages count days since the invoice.")
                               : QStringLiteral("Ages count days past the due date (bill date where none).");
    const QString summary =
        (crossed > Bands::kEmpty ? SqlFmt::money(crossed) + QStringLiteral(" has crossed ")
                                 : QStringLiteral("Nothing has crossed ")) +
        QString::number(threshold) + QStringLiteral(" days. ") + basis +
        QStringLiteral(" Tap a band to see its bills.");

    QVariantList cards;
    for (const RavOzeBandEntry &band : bands) {
        const int n = int(band.rows.size());
        const bool isOpen = open.count(band.index) > 0;
        QVariantMap card =
            Bands::bandHeader(band, column, QString::number(n) + (n == 1 ? " bill" : " bills"), isOpen);
        // Up to kShown bills are listed unless the reader asked for the whole band. Eleven bills
        // show eight and the offer to show all 11, while the header still counts eleven.
        const bool all = in.fields && in.fields->_bandsShowingAll.count(band.index);
        QVariantList rows;
        for (int i = 0; i < n && (all || i < kShown); ++i) {
            const Json &row = band.rows[std::size_t(i)];
            // The old flag follows the band and not the single age, so the dark red starts exactly
            // where the summary starts to count money as crossed.
            const auto [age, tone] = ageText(Bands::ageOf(row), bill, band.index >= flip);
            const QString no = Rows::text(row, "Bill No."), guid = Rows::text(row, "voucher_guid");
            rows.append(
                QVariantMap{{QStringLiteral("bill"), no.isEmpty() ? QStringLiteral("—") : no},
                            {QStringLiteral("guid"), guid},
                            {QStringLiteral("amount"), SqlFmt::money(Bands::amountOf(row, column))},
                            {QStringLiteral("billDate"), Rows::dateOrDash(Rows::text(row, "Bill Date"))},
                            {QStringLiteral("dueDate"), Rows::dateOrDash(Rows::text(row, "Due Date"))},
                            {QStringLiteral("age"), age},
                            {QStringLiteral("ageColor"), tone}});
        }
        card.insert(QStringLiteral("bills"), rows);
        card.insert(QStringLiteral("showAll"),
                    rows.size() < n ? QStringLiteral("Show all %1 bills in this band").arg(n) : QString());
        cards.append(card);
    }
    // The title counts all the bills passed in, whether or not their band is open.
    return {{QStringLiteral("title"), QStringLiteral("%1 bills by age").arg(bills.size())},
            {QStringLiteral("toggle"), allOpen ? QStringLiteral("Collapse") : QStringLiteral("Expand all")},
            {QStringLiteral("allOpen"), allOpen},
            {QStringLiteral("summary"), summary},
            {QStringLiteral("listed"), listed},
            {QStringLiteral("bands"), cards}};
}

std::optional<RavOzeCustomBody> RavOzeAgedBillBody::accordionBody(const RavOzeBodyInputs &in)
{
    const std::optional<std::vector<Json>> bills = _singlePartyAgeBills(in);
    if (!bills)
        return std::nullopt;
    return RavOzeCustomBody{QStringLiteral("RavOzeAgedBillBody"), _agedBillAccordion(in, *bills)};
}

} // namespace zuvo
