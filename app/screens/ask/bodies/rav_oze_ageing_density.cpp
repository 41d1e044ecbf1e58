/*
 * Decides how many parties an ageing list shows and builds the matrix and the footer that go with
 * it. capOf is the one source of that number for both, so they agree as long as they get the same
 * parties, column and reader's cap. The cap is worked out over the parties of the view and then
 * applied to the body rows, where total rows pass without being counted. matrixBody is the entry
 * to the matrix and needs a band block; the footer can do without one.
 */
#include "screens/ask/bodies/rav_oze_ageing_density.h"

#include "rav_oze/renderer/rav_oze_age_band_rules.h"
#include "rav_oze/renderer/rav_oze_renderer.h"
#include "reports/sql_fmt.h"
#include "screens/ask/rav_oze_answer_screen_parts.h"

#include <QVariantList>
#include <algorithm>
#include <cmath>

namespace zuvo {

namespace {

using Bands = RavOzeAgeBandRules;

// Spaces and case don't matter and only the start is compared, so a label such as Total (12) is
// recognised as well.
bool isTotal(const Json &row)
{
    const auto it = row.find("Party");
    return it != row.end() && json::textForm(*it).trimmed().toUpper().startsWith(QLatin1String("TOTAL"));
}

// A missing key and a null both give an empty string, so the cell stays blank instead of showing
// the text form of null.
QString cellText(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it == row.end() || it->is_null() ? QString() : json::textForm(*it);
}

// Sums the first count rows and stops at the end of the list, so a count larger than the list is
// fine.
double sumOf(const std::vector<Json> &rows, const QString &column, std::size_t count)
{
    double sum = 0;
    for (std::size_t i = 0; i < rows.size() && i < count; ++i)
        sum += Bands::amountOf(rows[i], column);
    return sum;
}

} // namespace

std::vector<Json> RavOzeAgeingDensity::_ageingPartyRows(const Json &viewRows)
{
    std::vector<Json> parties;
    if (viewRows.is_array())
        for (const Json &row : viewRows)
            if (row.is_object() && !isTotal(row))
                parties.push_back(row);
    return parties;
}

// Walks down the list until the running sum reaches kShare of the total. Amounts of 50, 20, 15, 10
// and 5 run 50, 70, 85, and 0.85 passes 0.78 at the third, so three show. Forty equal parties
// would need 32, which is cut to kMaxDefault. The result is the fewest parties only if the rows
// arrive largest first.
int RavOzeAgeingDensity::_ageingDefaultCap(const std::vector<Json> &parties, const QString &column)
{
    const int n = int(parties.size());
    if (n == 0)
        return 0;
    // With no amount column there is nothing to weigh, so all parties show, even more than
    // kMaxDefault.
    if (column.isEmpty())
        return n;
    const double total = sumOf(parties, column, parties.size());
    // A total of zero or less has no meaningful share and can't be divided by, so the count alone
    // decides.
    if (total <= 0)
        return std::clamp(n, 1, kMaxDefault);
    double running = 0;
    for (int k = 0; k < n; ++k) {
        running += Bands::amountOf(parties[std::size_t(k)], column);
        if (running / total >= kShare)
            return std::clamp(k + 1, 1, kMaxDefault);
    }
    return std::clamp(n, 1, kMaxDefault);
}

int RavOzeAgeingDensity::capOf(const std::vector<Json> &parties, const QString &column,
                               std::optional<int> partyCap)
{
    // The reader's cap is passed on as it is. It may exceed the number of parties, which is why
    // the footer clamps it.
    return partyCap ? *partyCap : _ageingDefaultCap(parties, column);
}

Json RavOzeAgeingDensity::_ageingCappedRows(const Json &bodyRows, int cap)
{
    Json kept = Json::array();
    int parties = 0;
    if (bodyRows.is_array())
        for (const Json &row : bodyRows) {
            // Totals are tested first so that they neither use up the cap nor get lost behind it.
            // The loop therefore runs on to the end after the cap is reached.
            if (isTotal(row))
                kept.push_back(row);
            else if (parties < cap) {
                kept.push_back(row);
                ++parties;
            }
        }
    return kept;
}

// With 25 parties and 10 shown, the button loads the next 10 and sets the cap to 20. From there 5
// remain, so it offers 5 and sets 25. Once none remain, the button is empty and next stays 0.
RavOzeDensityFooter RavOzeAgeingDensity::_ageingDensityFooter(const std::vector<Json> &parties,
                                                              const QString &column,
                                                              std::optional<int> partyCap, bool payables)
{
    const int n = int(parties.size());
    const int shown = std::clamp(capOf(parties, column, partyCap), 0, n);
    const int rest = n - shown;
    RavOzeDensityFooter footer;
    if (rest < 1) {
        footer.text = QStringLiteral("Showing all %1 parties. Tap a party for a detailed analysis.").arg(n);
        return footer;
    }
    const double total = column.isEmpty() ? 0 : sumOf(parties, column, parties.size());
    const double share = total > 0 ? sumOf(parties, column, std::size_t(shown)) / total * 100 : 0;
    // Each arg call fills the lowest placeholders still open, so the calls must keep the order of
    // %1 to %4. The share and the wording go in together as %2 and %3.
    footer.text =
        QStringLiteral("Showing the top %1 · about %2% of what's %3 · %4 more. Tap a party for a "
                       "detailed analysis.")
            .arg(shown)
            .arg(QString::number(share, 'f', 0), payables ? QStringLiteral("to pay") : QStringLiteral("owed"))
            .arg(rest);
    footer.button = QStringLiteral("Load next %1 parties").arg(std::min(rest, kStep));
    footer.next = std::clamp(shown + kStep, 0, n);
    return footer;
}

QVariantMap RavOzeAgeingDensity::_ageingDesktopMatrix(const RavOzeBodyInputs &in, const Json &block)
{
    const QString &view = in.view;
    const QStringList labels = Bands::labelsOf(block);
    const int flip = Bands::_bandFlipIndex(block);
    const std::vector<double> sums = Bands::_bandSums(block, view);
    // Only bands holding money in this view get a column. The indices kept here refer to the full
    // list of bands, so labels, colours and amounts can still be looked up by them.
    std::vector<int> visible;
    for (int i = 0; i < labels.size() && i < int(sums.size()); ++i)
        if (sums[std::size_t(i)] > Bands::kEmpty)
            visible.push_back(i);
    Json partyBuckets = Json::object();
    if (const auto it = block["party_buckets"].find(view.toStdString());
        it != block["party_buckets"].end() && it->is_object())
        partyBuckets = *it;

    const auto column = [](const QString &header, double weight, const char *align) {
        return QVariantMap{{QStringLiteral("header"), header},
                           {QStringLiteral("weight"), weight},
                           {QStringLiteral("align"), QString::fromLatin1(align)}};
    };
    // The band columns sit between Total and Bills in the order of visible, and the cells of each
    // row below follow that same order.
    QVariantList columns{column(QStringLiteral("Party"), 2.4, "left"),
                         column(QStringLiteral("Total"), 1.2, "right")};
    for (int b : visible)
        columns.append(column(Bands::_shortBandLabel(labels[b]), 1.1, "right"));
    columns.append(column(QStringLiteral("Bills"), 0.6, "center"));
    columns.append(column(QStringLiteral("Oldest"), 0.85, "center"));

    const QString amount = RavOzeScreenReaders::_ageingOutCol(in.result);
    const std::vector<Json> parties = _ageingPartyRows(in.viewRows);
    const int cap = capOf(parties, amount, in.fields ? in.fields->_partyCap : std::nullopt);
    QVariantList rows;
    // The cut comes first and the total rows are dropped afterwards, so the matrix has party rows
    // only.
    for (const Json &row : _ageingPartyRows(_ageingCappedRows(in.bodyRows, cap))) {
        const QString party = cellText(row, "Party");
        std::vector<double> amounts;
        if (const auto it = partyBuckets.find(party.toStdString());
            it != partyBuckets.end() && it->is_array())
            for (const Json &v : *it)
                amounts.push_back(RavOzeScreenReaders::_numOf(v));
        // The tint is relative to the party's own largest band, not to the whole matrix, so a
        // small party shows its pattern as clearly as a big one.
        double largest = 0;
        for (double v : amounts)
            largest = std::max(largest, v);
        QVariantList cells;
        for (int b : visible) {
            const double v = b < int(amounts.size()) ? amounts[std::size_t(b)] : 0.0;
            if (v <= Bands::kEmpty) {
                // An empty band still adds a cell, because skipping it would shift the later
                // amounts under the wrong headers. A band beyond the party's array counts as 0 and
                // ends up here too.
                cells.append(QVariantMap{{QStringLiteral("text"), QStringLiteral("—")}});
                continue;
            }
            // The opacity runs from just above 0.12 to 0.40: the party's largest band gets 0.28 +
            // 0.12, and one half as large gets 0.26.
            cells.append(QVariantMap{
                {QStringLiteral("text"), SqlFmt::moneyAbbr(v)},
                {QStringLiteral("fill"), Bands::_ageBandColor(b, flip, int(labels.size())).name()},
                {QStringLiteral("opacity"), largest > 0 ? v / largest * 0.28 + 0.12 : 0.1},
                {QStringLiteral("red"), b >= flip}});
        }
        rows.append(QVariantMap{{QStringLiteral("party"), party},
                                {QStringLiteral("total"), SqlFmt::moneyAbbr(Bands::amountOf(row, amount))},
                                {QStringLiteral("cells"), cells},
                                {QStringLiteral("bills"), cellText(row, "Bills")},
                                {QStringLiteral("oldest"), cellText(row, "Oldest Days")}});
    }
    return {{QStringLiteral("columns"), columns}, {QStringLiteral("rows"), rows}};
}

// Needs density mode, a wide body and a band block, and gives no body if one of them is absent.
std::optional<RavOzeCustomBody> RavOzeAgeingDensity::matrixBody(const RavOzeBodyInputs &in)
{
    if (!in.density || !in.wide())
        return std::nullopt;
    const std::optional<Json> block = Bands::_ageBandsOf(in.result);
    if (!block)
        return std::nullopt;
    return RavOzeCustomBody{QStringLiteral("RavOzeAgeingMatrixBody"), _ageingDesktopMatrix(in, *block)};
}

} // namespace zuvo
