/*
 * Holds one request's options as plain values that can be copied, compared and stored in an answer
 * choice. Names travel in pairs of lists: the raw ones as they were asked and the resolved ones as
 * the ledgers spell them. The name resolution fills the resolved lists in step with the raw ones
 * and uses their length to know where to resume.
 */
#pragma once
// The report options ("knobs") that the model fills for the two families with an adapter, as the
// adapters have checked them. Values; a changed copy is made with copyWith, in which an argument
// left out keeps the field.

#include <QString>
#include <QStringList>
#include <optional>

namespace zuvo {

struct C1Knobs
{
    QString view = QStringLiteral("by_customer");
    QString basis = QStringLiteral("invoice");
    std::optional<qint64> topN;
    std::optional<qint64> withinTopCustomers;
    QString fromYmd;
    QString toYmd;
    QStringList rawParties;
    // Its size is the index in rawParties at which resolveParties goes on: with two raw names and
    // one resolved, it starts at index 1.
    QStringList resolvedParties;
    QStringList items;
    QStringList rawExclude;
    QStringList resolvedExclude;

    struct Changes
    {
        std::optional<QString> view{};
        // Two levels: the outer optional says whether to change the field, the inner one is the
        // new value, so an inner nullopt removes the limit.
        std::optional<std::optional<qint64>> withinTopCustomers{};
        std::optional<QString> fromYmd{};
        std::optional<QString> toYmd{};
        std::optional<QStringList> rawParties{};
        std::optional<QStringList> resolvedParties{};
        std::optional<QStringList> rawExclude{};
        std::optional<QStringList> resolvedExclude{};
        bool clearExclude = false;
    };
    C1Knobs copyWith(const Changes &changes) const;
    // Defaulted, so a new field takes part at once, also in the comparison of AskOption and
    // AskOutcome through the variant.
    bool operator==(const C1Knobs &) const = default;
};

struct C4Knobs
{
    QString report = QStringLiteral("ageing");
    QString side = QStringLiteral("receivables");
    QString detail = QStringLiteral("party");
    std::optional<QString> basis;
    std::optional<QString> rule;
    qint64 days = 0;
    std::optional<qint64> ageMin;
    std::optional<qint64> ageMax;
    std::optional<qint64> minAmount;
    std::optional<QString> analysis;
    std::optional<qint64> topN;
    QString asOn;
    QStringList rawParties;
    QStringList resolvedParties;
    QStringList rawExclude;
    QStringList resolvedExclude;

    // The age band and the analysis can only be cleared here, not set; report, basis, topN and
    // asOn are carried over as they are.
    struct Changes
    {
        std::optional<QString> side{};
        std::optional<QString> detail{};
        std::optional<QString> rule{};
        std::optional<qint64> days{};
        std::optional<qint64> minAmount{};
        std::optional<QStringList> rawParties{};
        std::optional<QStringList> resolvedParties{};
        std::optional<QStringList> rawExclude{};
        std::optional<QStringList> resolvedExclude{};
        bool clearRule = false;
        bool clearAgeBand = false;
        bool clearAnalysis = false;
        bool clearExclude = false;
    };
    C4Knobs copyWith(const Changes &changes) const;
    bool operator==(const C4Knobs &) const = default;
};

} // namespace zuvo
