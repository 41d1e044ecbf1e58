#pragma once
// The related questions under an answer: the question's own, a curated table of follow-ups, then
// the other questions of its capability, without repeats by label or by what they ask. And the
// index of every catalogue question by label, built once a process.

#include "rav_oze/catalog/rav_oze_catalog.h"

#include <map>
#include <optional>
#include <vector>

namespace zuvo {

class RavOzeRelatedWeb
{
public:
    // The related questions in order, never the question itself.
    static std::vector<RavOzeQuestion> relatedFor(const RavOzeQuestion &question, const RavOzeCtx &ctx);
    // The catalogue question of a label, looked up unchanged; null when no question has it.
    static const RavOzeQuestion *canonical(const QString &label);
    // What a question asks, nine parts joined by "§"; none when its builder fails or it has no report.
    static std::optional<QString> _signature(const RavOzeQuestion &question, const RavOzeCtx &ctx);

    // The curated follow-ups of a label, in order; empty when the table has no row for it.
    static const QStringList &curatedFor(const QString &label);
    // The curated labels that no catalogue or related question carries.
    static QStringList curatedLabelsMissing();

    struct Index
    {
        std::map<QString, const RavOzeQuestion *> questionByLabel;
        std::map<QString, const RavOzeCapability *> capabilityByLabel;
    };
    static const Index &_ensureIndex();

    static inline const QStringList kNeverSiblings = {"voucher_wise_sales", "voucher_wise_purchase",
                                                      "ledger_wise_sales", "ledger_wise_purchase"};
};

} // namespace zuvo
