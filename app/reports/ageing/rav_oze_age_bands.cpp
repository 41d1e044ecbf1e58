/*
 * Sorts open bills into age bands and tallies amounts, bill counts and per-party amounts per band,
 * for the FIFO and the bill-wise view side by side. Bill and due dates are first reduced to one
 * typical credit term, which shapes the bands when bills age from the bill date. An AgeBandsFold
 * fixes its bands at construction, then takes bills one at a time through add() and gives the
 * "age_bands" block in finish(). Both views share one set of bands, so their tallies compare index
 * by index. buildMeta() runs the whole path over rows already made.
 */
#include "reports/ageing/rav_oze_age_bands.h"

#include "utils/json.h"

#include <algorithm>

namespace zuvo {

namespace {

const char *kFifo = "Payment-adjusted FIFO";
const char *kBillwise = "Tally bill-wise";

double cellNumber(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it == row.end() ? 0.0 : json::numberOf(*it);
}

QString cellText(const Json &row, const char *key)
{
    const auto it = row.find(key);
    return it == row.end() || it->is_null() ? QString() : json::textForm(*it);
}

AgeBandVocab dueDateVocab()
{
    AgeBandVocab v;
    v.basis = QStringLiteral("due_date");
    v.labels = {"Not due", "0-30", "31-60", "61-90", "91-120", "121-180", "181-365", "1-2 yr", "> 2 yr"};
    // Bounds include both ends and follow on by whole days, in the order of the labels: age 0 or
    // less falls in the first band, 45 in the third.
    v.ranges = {{AgeBandVocab::kNoLowerLimit, 0},
                {1, 30},
                {31, 60},
                {61, 90},
                {91, 120},
                {121, 180},
                {181, 365},
                {366, 730},
                {731, std::nullopt}};
    // Index 4 is 91-120, so bills count as old from day 91.
    v.flipIndex = 4;
    return v;
}

} // namespace

// The bands are tried in order and the first that holds the age wins.
int AgeBandVocab::indexFor(double age) const
{
    for (size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i].first <= age && (!ranges[i].second || age <= *ranges[i].second))
            return int(i);
    return int(ranges.size()) - 1;
}

// Takes exactly eight ASCII digits after trimming, with month 1..12 and day 1..31. A day too many
// for its month is kept: 20240231 becomes 2 March 2024.
std::optional<QDate> RavOzeAgeBands::_parseYmd(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() != 8 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int y = t.left(4).toInt(), m = t.mid(4, 2).toInt(), d = t.mid(6, 2).toInt();
    if (m < 1 || m > 12 || d < 1 || d > 31)
        return std::nullopt;
    return QDate(y, m, 1).addDays(d - 1); // a day past the month's end rolls over
}

void AgeTermsTally::add(const QString &billDate, const QString &dueDate)
{
    const auto bill = RavOzeAgeBands::_parseYmd(billDate);
    const auto due = RavOzeAgeBands::_parseYmd(dueDate);
    if (!bill || !due)
        return;
    const qint64 days = bill->daysTo(*due);
    // Bills due on or before their own date, or more than a year later, say nothing of the usual
    // terms. The limit also keeps the index inside the 366 slots of m_days.
    if (days > 0 && days <= 365) {
        ++m_days[size_t(days)];
        ++m_count;
    }
}

std::optional<int> AgeTermsTally::typicalDays() const
{
    if (m_count == 0)
        return std::nullopt;
    // The terms at rank count / 2 of the terms in order.
    qint64 below = 0, median = 0;
    for (size_t d = 1; d < m_days.size(); ++d) {
        below += m_days[d];
        // With an even count this gives the upper of the two middle values: for 30, 30, 45, 60 the
        // running count passes 2 only at 45.
        if (below > m_count / 2) {
            median = qint64(d);
            break;
        }
    }
    // Rounds to the nearest multiple of 5 before the clamp: 42 gives 40, 43 gives 45, and 3 gives
    // 5, which the clamp lifts to 7.
    return int(std::clamp<qint64>(5 * ((median + 2) / 5), 7, 180));
}

std::optional<int> RavOzeAgeBands::typicalTermsDays(const Json &rows)
{
    AgeTermsTally terms;
    for (const Json &row : rows)
        terms.add(cellText(row, "Bill Date"), cellText(row, "Due Date"));
    return terms.typicalDays();
}

// Upper ends of the closed bands, at most four, starting with the terms themselves. Terms of 30
// give 30, 45, 60, 90; terms of 180 give only 180, 365, 730.
std::vector<int> RavOzeAgeBands::dynamicEdges(int termsDays)
{
    const int t = std::clamp(termsDays, 7, 180);
    const int floor = std::max(t, 90);
    std::vector<int> edges = {t};
    for (const int e : kStandardEdges) {
        if (edges.size() == 4)
            break;
        // A standard edge must lie more than 14 days past the terms, so that the second band is
        // not a sliver: terms of 50 skip 60 and go on to 90.
        if (e > t + 14)
            edges.push_back(e);
    }
    // The last edge must reach 90 days or the terms, whichever is more. Terms of 7 first give 7,
    // 30, 45, 60, and the 60 then becomes 90.
    if (edges.back() < floor)
        for (const int e : kStandardEdges)
            if (e >= floor) {
                edges.back() = e;
                break;
            }
    return edges;
}

// Folds everything from the sixth band on into one open band, leaving six. The nine due-date bands
// end in "120+", which starts at day 121; bill-date bands number five at most and pass unchanged.
AgeBandVocab RavOzeAgeBands::_capBands(AgeBandVocab vocab)
{
    if (vocab.labels.size() < 7)
        return vocab;
    const int low = vocab.ranges[5].first;
    vocab.labels = vocab.labels.mid(0, 5) << QString::number(low - 1) + QLatin1Char('+');
    vocab.ranges.resize(5);
    vocab.ranges.push_back({low, std::nullopt});
    vocab.flipIndex = std::clamp(vocab.flipIndex, 0, 5);
    return vocab;
}

AgeBandVocab RavOzeAgeBands::vocabFor(const QString &basis, int termsDays)
{
    if (basis != QStringLiteral("bill_date"))
        return _capBands(dueDateVocab());
    const std::vector<int> edges = dynamicEdges(termsDays);
    AgeBandVocab v;
    v.basis = basis;
    v.labels << QStringLiteral("0-%1 · within terms").arg(edges[0]);
    v.ranges.push_back({AgeBandVocab::kNoLowerLimit, edges[0]});
    for (size_t i = 1; i < edges.size(); ++i) {
        v.labels << QStringLiteral("%1-%2").arg(edges[i - 1]).arg(edges[i]);
        v.ranges.push_back({edges[i - 1] + 1, edges[i]});
    }
    v.labels << QStringLiteral("%1+").arg(edges.back());
    v.ranges.push_back({edges.back() + 1, std::nullopt});
    // Old starts at 90 days or at the terms if longer. Edges 45, 60, 90, 120 make the band from 91
    // the first old one, index 3; if no band starts that late, the last one stands.
    const int old = std::max(termsDays, 90);
    v.flipIndex = int(v.ranges.size()) - 1;
    for (size_t i = 0; i < v.ranges.size(); ++i)
        if (v.ranges[i].first >= old) {
            v.flipIndex = int(i);
            break;
        }
    return _capBands(v);
}

AgeBandsFold::AgeBandsFold(const QString &basis, std::optional<int> terms)
    : m_terms(terms), m_vocab(RavOzeAgeBands::vocabFor(basis, terms.value_or(30)))
{
    // Both views get a zero per band up front, since add() updates by index and an empty view must
    // still show every band.
    for (Tally &t : m_views)
        for (qsizetype i = 0; i < m_vocab.labels.size(); ++i) {
            t.sums.push_back(0.0);
            t.counts.push_back(0);
        }
}

void AgeBandsFold::add(bool billwise, const QString &party, double amount, double ageDays)
{
    // Amounts within half a hundredth of zero are dropped and not counted. Negative amounts stay:
    // they lower the sum yet raise the count.
    if (std::abs(amount) <= 0.005)
        return;
    Tally &t = m_views[billwise ? 1 : 0];
    const size_t band = size_t(m_vocab.indexFor(ageDays));
    t.sums[band] = t.sums[band].get<double>() + amount;
    t.counts[band] = t.counts[band].get<qint64>() + 1;
    const std::string name = party.toStdString();
    if (!t.parties.contains(name))
        t.parties[name] = Json(std::vector<double>(size_t(m_vocab.labels.size()), 0.0));
    t.parties[name][band] = t.parties[name][band].get<double>() + amount;
}

Json AgeBandsFold::finish() const
{
    Json labels = Json::array(), ranges = Json::array();
    for (const QString &l : m_vocab.labels)
        labels.push_back(l.toStdString());
    for (const auto &[low, high] : m_vocab.ranges)
        ranges.push_back(Json::array({low, high ? Json(*high) : Json(nullptr)}));
    Json block = Json::object();
    block["basis"] = m_vocab.basis.toStdString();
    block["terms"] = m_terms.value_or(30);
    // Tells measured terms of 30 from the 30 that stands in when no bill gave any.
    block["terms_measured"] = m_terms.has_value();
    block["labels"] = labels;
    block["ranges"] = ranges;
    block["flip_index"] = m_vocab.flipIndex;
    block["buckets"] = Json{{kFifo, m_views[0].sums}, {kBillwise, m_views[1].sums}};
    block["counts"] = Json{{kFifo, m_views[0].counts}, {kBillwise, m_views[1].counts}};
    block["party_buckets"] = Json{{kFifo, m_views[0].parties}, {kBillwise, m_views[1].parties}};
    return Json{{"age_bands", block}};
}

Json RavOzeAgeBands::buildMeta(const QString &basis, const QString &amountColumn, const Json &fifoRows,
                               const Json &billwiseRows)
{
    // One view sets the terms for both: FIFO rows, or the bill-wise rows when there are none.
    AgeBandsFold fold(basis, typicalTermsDays(fifoRows.empty() ? billwiseRows : fifoRows));
    const std::string amountKey = amountColumn.toStdString();
    for (const bool billwise : {false, true})
        for (const Json &row : billwise ? billwiseRows : fifoRows)
            fold.add(billwise, cellText(row, "Party"), cellNumber(row, amountKey.c_str()),
                     cellNumber(row, "Age Days"));
    return fold.finish();
}

} // namespace zuvo
