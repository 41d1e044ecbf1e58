/*
 * Sums the open amounts of bill rows into nine age buckets, for a whole row set or party by party,
 * and checks typed ageing limits. Rows are grouped by party first, and each group then goes
 * through the same bucket sum as a whole list, so both share one set of bounds and one cut-off.
 * The two parsers stand apart from this and return nothing for text they reject.
 */
#include "rav_oze/composer/age_buckets.h"

#include "rav_oze/composer/compose_helpers.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <cmath>

namespace zuvo {

namespace {

const QString kParty = QStringLiteral("Party");

std::optional<qint64> parseWhole(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
    if (!re.match(text).hasMatch())
        return std::nullopt;
    // The pattern sets no limit on length, so a number too big for 64 bits gets this far and is
    // refused through `ok`.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

// The rounded age takes the first bucket whose upper bound it doesn't exceed: 0 or less gives 0,
// 90 gives 3, 91 gives 4, 731 gives 8. `pastNinety` starts at index 4, so it has to move with
// these bounds.
int ageBucketIndex(double ageDays)
{
    static constexpr std::array<qint64, 8> kUpper = {0, 30, 60, 90, 120, 180, 365, 730};
    const qint64 age = roundHalfAway(ageDays);
    for (int i = 0; i < int(kUpper.size()); ++i)
        if (age <= kUpper[i])
            return i;
    return 8;
}

std::vector<AgeBucket> computeAgeBuckets(const Json &rows, const QString &amountColumn)
{
    std::vector<AgeBucket> buckets(9);
    for (int i = 0; i < 9; ++i) {
        buckets[i].index = i;
        buckets[i].pastNinety = i >= 4;
    }
    for (const Json &row : rows) {
        if (_isTotalLabel(row, kParty))
            continue;
        const double amount = magnitude(row, amountColumn);
        if (amount <= 0.005)
            continue;
        buckets[ageBucketIndex(_num(row, QStringLiteral("Age Days")))].amount += amount;
    }
    return buckets;
}

std::vector<PartyAgeBuckets> computePartyAgeBuckets(const Json &rows, const QString &amountColumn)
{
    std::vector<std::pair<QString, Json>> groups;
    for (const Json &row : rows) {
        const QString party = cellText(row, kParty);
        if (party.isEmpty() || _isTotalLabel(row, kParty))
            continue;
        auto it =
            std::find_if(groups.begin(), groups.end(), [&party](const auto &g) { return g.first == party; });
        if (it == groups.end())
            it = groups.insert(groups.end(), {party, Json::array()});
        it->second.push_back(row);
    }
    std::vector<PartyAgeBuckets> out;
    for (const auto &[party, partyRows] : groups) {
        PartyAgeBuckets entry{party, 0, computeAgeBuckets(partyRows, amountColumn)};
        for (const AgeBucket &bucket : entry.buckets)
            entry.total += bucket.amount;
        if (entry.total > 0.005)
            out.push_back(std::move(entry));
    }
    // Parties with equal totals stay in the order in which the rows first named them.
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.total > b.total; });
    return out;
}

// "₹2,50,000" is cleaned to "250000" and accepted; "99999" and "2.5" give nothing. Both limits,
// 100000 and 100000000, are themselves allowed.
std::optional<qint64> parseCustomMinAmount(const QString &text)
{
    QString cleaned;
    for (const QChar c : text)
        if (c != QChar(0x20B9) && c != QLatin1Char(',') && !c.isSpace())
            cleaned += c;
    const auto value = parseWhole(cleaned.trimmed());
    if (!value || *value < 100000 || *value > 100000000)
        return std::nullopt;
    return value;
}

// Only the outer spaces are removed here, so "1,000" is refused while " 45 " gives 45.
std::optional<qint64> parseCustomAgeingDays(const QString &text)
{
    const auto value = parseWhole(text.trimmed());
    if (!value || *value < 1 || *value > 3650)
        return std::nullopt;
    return value;
}

} // namespace zuvo
