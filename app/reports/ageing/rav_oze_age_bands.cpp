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
    v.ranges = {{AgeBandVocab::kNoLowerLimit, 0},
                {1, 30},
                {31, 60},
                {61, 90},
                {91, 120},
                {121, 180},
                {181, 365},
                {366, 730},
                {731, std::nullopt}};
    v.flipIndex = 4;
    return v;
}

struct Tally
{
    Json sums = Json::array();
    Json counts = Json::array();
    Json parties = Json::object();
};

Tally tally(const AgeBandVocab &vocab, const QString &amountColumn, const Json &rows)
{
    const size_t n = vocab.labels.size();
    Tally t;
    for (size_t i = 0; i < n; ++i) {
        t.sums.push_back(0.0);
        t.counts.push_back(0);
    }
    const std::string amountKey = amountColumn.toStdString();
    for (const Json &row : rows) {
        const double amount = cellNumber(row, amountKey.c_str());
        if (std::abs(amount) <= 0.005)
            continue;
        const size_t band = size_t(vocab.indexFor(cellNumber(row, "Age Days")));
        t.sums[band] = t.sums[band].get<double>() + amount;
        t.counts[band] = t.counts[band].get<qint64>() + 1;
        const std::string party = cellText(row, "Party").toStdString();
        if (!t.parties.contains(party))
            t.parties[party] = Json(std::vector<double>(n, 0.0));
        t.parties[party][band] = t.parties[party][band].get<double>() + amount;
    }
    return t;
}

} // namespace

int AgeBandVocab::indexFor(double age) const
{
    for (size_t i = 0; i < ranges.size(); ++i)
        if (ranges[i].first <= age && (!ranges[i].second || age <= *ranges[i].second))
            return int(i);
    return int(ranges.size()) - 1;
}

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

std::optional<int> RavOzeAgeBands::typicalTermsDays(const Json &rows)
{
    std::vector<qint64> kept;
    for (const Json &row : rows) {
        const auto bill = _parseYmd(cellText(row, "Bill Date"));
        const auto due = _parseYmd(cellText(row, "Due Date"));
        if (!bill || !due)
            continue;
        const qint64 days = bill->daysTo(*due);
        if (days > 0 && days <= 365)
            kept.push_back(days);
    }
    if (kept.empty())
        return std::nullopt;
    std::sort(kept.begin(), kept.end());
    const qint64 median = kept[kept.size() / 2];
    return int(std::clamp<qint64>(5 * ((median + 2) / 5), 7, 180));
}

std::vector<int> RavOzeAgeBands::dynamicEdges(int termsDays)
{
    const int t = std::clamp(termsDays, 7, 180);
    const int floor = std::max(t, 90);
    std::vector<int> edges = {t};
    for (const int e : kStandardEdges) {
        if (edges.size() == 4)
            break;
        if (e > t + 14)
            edges.push_back(e);
    }
    if (edges.back() < floor)
        for (const int e : kStandardEdges)
            if (e >= floor) {
                edges.back() = e;
                break;
            }
    return edges;
}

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
    const int old = std::max(termsDays, 90);
    v.flipIndex = int(v.ranges.size()) - 1;
    for (size_t i = 0; i < v.ranges.size(); ++i)
        if (v.ranges[i].first >= old) {
            v.flipIndex = int(i);
            break;
        }
    return _capBands(v);
}

Json RavOzeAgeBands::buildMeta(const QString &basis, const QString &amountColumn, const Json &fifoRows,
                               const Json &billwiseRows)
{
    const std::optional<int> terms = typicalTermsDays(fifoRows.empty() ? billwiseRows : fifoRows);
    const int termsDays = terms.value_or(30);
    const AgeBandVocab vocab = vocabFor(basis, termsDays);
    const Tally fifo = tally(vocab, amountColumn, fifoRows);
    const Tally billwise = tally(vocab, amountColumn, billwiseRows);
    Json labels = Json::array(), ranges = Json::array();
    for (const QString &l : vocab.labels)
        labels.push_back(l.toStdString());
    for (const auto &[low, high] : vocab.ranges)
        ranges.push_back(Json::array({low, high ? Json(*high) : Json(nullptr)}));
    Json block = Json::object();
    block["basis"] = vocab.basis.toStdString();
    block["terms"] = termsDays;
    block["terms_measured"] = terms.has_value();
    block["labels"] = labels;
    block["ranges"] = ranges;
    block["flip_index"] = vocab.flipIndex;
    block["buckets"] = Json{{kFifo, fifo.sums}, {kBillwise, billwise.sums}};
    block["counts"] = Json{{kFifo, fifo.counts}, {kBillwise, billwise.counts}};
    block["party_buckets"] = Json{{kFifo, fifo.parties}, {kBillwise, billwise.parties}};
    return Json{{"age_bands", block}};
}

} // namespace zuvo
