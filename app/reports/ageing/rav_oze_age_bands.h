#pragma once
// Age bands of ageing answers: a fixed set when bills age from their due date, bands fitted to
// the company's typical credit terms when they age from the bill date; and the "age_bands" meta
// block with FIFO and bill-wise tallies per band.

#include "utils/json.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace zuvo {

struct AgeBandVocab
{
    static constexpr int kNoLowerLimit = -1073741824;

    QString basis; // "due_date" or "bill_date"
    QStringList labels;
    std::vector<std::pair<int, std::optional<int>>> ranges; // both ends included; none: open
    int flipIndex = 0;                                      // the first band that counts as old

    int indexFor(double ageDays) const;
};

// The company's typical credit terms from the bills as they come: a count per day of terms, so the
// median needs no list of the bills.
class AgeTermsTally
{
public:
    // A bill's "Bill Date" and "Due Date" texts (yyyymmdd); a pair that is not two dates is not counted.
    void add(const QString &billDate, const QString &dueDate);
    // The median terms, to a multiple of 5, within 7..180; none without a counted bill.
    std::optional<int> typicalDays() const;

private:
    std::array<qint64, 366> m_days{}; // terms of 1..365 days
    qint64 m_count = 0;
};

// The "age_bands" meta block, each view's bills added as they are listed.
class AgeBandsFold
{
public:
    AgeBandsFold(const QString &basis, std::optional<int> terms);
    void add(bool billwise, const QString &party, double amount, double ageDays);
    Json finish() const;

private:
    struct Tally
    {
        Json sums = Json::array();
        Json counts = Json::array();
        Json parties = Json::object();
    };
    std::optional<int> m_terms;
    AgeBandVocab m_vocab;
    Tally m_views[2]; // FIFO, bill-wise
};

class RavOzeAgeBands
{
public:
    static inline const std::vector<int> kStandardEdges = {30, 45, 60, 90, 120, 180, 365, 730};

    static AgeBandVocab vocabFor(const QString &basis, int termsDays);
    // Rows with "Bill Date" and "Due Date": the median terms, to a multiple of 5, within 7..180.
    static std::optional<int> typicalTermsDays(const Json &rows);
    static std::vector<int> dynamicEdges(int termsDays);
    static Json buildMeta(const QString &basis, const QString &amountColumn, const Json &fifoRows,
                          const Json &billwiseRows);
    static std::optional<QDate> _parseYmd(const QString &text);
    static AgeBandVocab _capBands(AgeBandVocab vocab);
};

} // namespace zuvo
