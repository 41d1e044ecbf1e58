#pragma once
// Questions a user added to a capability page, each a report key with a few options, kept in the
// order added under one preference key. Nothing is held in memory: every call reads the store.

#include "rav_oze/rav_oze_question.h"

#include <optional>
#include <vector>

namespace zuvo {

struct RavOzeCustomQuestion
{
    QString capabilityId;
    QString reportKey;
    QString label;
    std::optional<qint64> topN;
    QString basis;

    static RavOzeCustomQuestion fromJson(const Json &object);
    Json toJson() const;
    RavOzeQuestion toQuestion() const;
    bool operator==(const RavOzeCustomQuestion &) const = default;
};

class RavOzeCustomStore
{
public:
    RavOzeCustomStore() = delete;
    static inline const QString kKey = QStringLiteral("rav_oze_custom_questions_v1");

    static std::vector<RavOzeCustomQuestion> all();
    static std::vector<RavOzeCustomQuestion> forCapability(const QString &capabilityId);
    // Both throw when the preferences store cannot be written.
    static void add(const RavOzeCustomQuestion &question);
    static void removeAt(const RavOzeCustomQuestion &question);

private:
    static void write(const std::vector<RavOzeCustomQuestion> &list);
};

} // namespace zuvo
