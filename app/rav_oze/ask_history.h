#pragma once
// The stored conversation of one company and one capability family, and the prompt blocks made from
// it: the conversation so far, the answer already on screen, the drift target (another family a new
// question belongs to) and a family's short subject name.

#include "rav_oze/ask_engine.h"

#include <vector>

namespace zuvo {

struct AskDriftTarget
{
    QString id; // empty: no target
    QString title;
    bool hasAdapter = false;

    QString shortTitle() const;
    static const AskDriftTarget &empty();
    bool operator==(const AskDriftTarget &) const = default;
};

class AskThreadStore
{
public:
    AskThreadStore() = delete;
    static constexpr int kTurnLimit = 80;

    static std::vector<AskTurnRecord> load(const QString &companyGuid, const QString &capabilityId);
    static void save(const QString &companyGuid, const QString &capabilityId,
                     std::vector<AskTurnRecord> turns);
    static void append(const QString &companyGuid, const QString &capabilityId, const AskTurnRecord &turn);
    static void clear(const QString &companyGuid, const QString &capabilityId);
    static QString _key(const QString &companyGuid, const QString &capabilityId);
};

QString askConversationContext(const std::vector<AskTurnRecord> &turns);
QString askPreviousAnswerBlock(const QString &title, const Json &knobs, const QString &rows);
int askRememberedQuestions(const std::vector<AskTurnRecord> &turns);
AskDriftTarget askDriftTarget(const QString &question, const QString &currentCapabilityId);
QString askSubjectName(const QString &capabilityId, const QString &fallback = {});

} // namespace zuvo
