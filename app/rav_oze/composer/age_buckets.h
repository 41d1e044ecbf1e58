#pragma once
// One party's open money split into nine fixed age buckets, every party of a bill list ranked by
// what it holds, and the two checks behind the custom ageing controls.

#include "utils/json.h"

#include <QString>
#include <optional>
#include <vector>

namespace zuvo {

struct AgeBucket
{
    double amount = 0;
    bool pastNinety = false;
    int index = 0;
    bool operator==(const AgeBucket &) const = default;
};

struct PartyAgeBuckets
{
    QString party;
    double total = 0;
    std::vector<AgeBucket> buckets;
    bool operator==(const PartyAgeBuckets &) const = default;
};

int ageBucketIndex(double ageDays);
std::vector<AgeBucket> computeAgeBuckets(const Json &rows, const QString &amountColumn);
std::vector<PartyAgeBuckets> computePartyAgeBuckets(const Json &rows, const QString &amountColumn);
std::optional<qint64> parseCustomMinAmount(const QString &text);
std::optional<qint64> parseCustomAgeingDays(const QString &text);

} // namespace zuvo
