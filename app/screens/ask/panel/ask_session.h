#pragma once
// One conversation of the ask panel per company and family: its entries (every turn shown), the
// question last sent, the clarification rounds, the loaded family context and how many leading
// entries are no longer remembered. Conversations live in memory until the process ends.

#include "rav_oze/adapters/ask_outcome.h"
#include "rav_oze/ask_engine.h"
#include "rav_oze/ask_history.h"

#include <QMetaType>
#include <map>
#include <memory>

namespace zuvo {

enum class AskEntryKind
{
    user,
    info,
    answer,
    clarify,
    error,
    drift
};
QString textForm(AskEntryKind kind); // "_EntryKind.user"
QString nameOf(AskEntryKind kind);   // "user"

struct AskEntry
{
    AskEntry(AskEntryKind kind, QString text);

    AskEntryKind kind;
    QString text;
    QString title;
    std::optional<AskZuvoDecoded> decoded;
    std::vector<AskOption> options;
    std::optional<AskUsageMeta> meta;
    std::optional<Json> knobJson;
    bool canRetry = false;
    QString driftQuestion;
    AskDriftTarget driftTarget;
    bool driftFresh = false; // a drift before anything was answered: nothing to carry on with here

    qint64 createdAtMs = 0;
    bool resolved = false;
    QString verdict; // "up" or "down"
    QString eventUuid;
    qint64 anchorKey = 0; // answers only; 0 when none
    bool expanded = true;
    QString answerDigest;
    // An answer's body has drawn (its result, or why there is none): its "Answered in" shows from then.
    bool answerShown = false;
};

struct AskSession
{
    std::vector<AskEntry> entries;
    QString lastQuestion;
    int clarifyRounds = 0;
    std::optional<C4PartyUniverse> familyCtx;
    int foldOffset = 0;

    // The entries after the first foldOffset.
    std::vector<const AskEntry *> remembered() const;
};

class AskSessions
{
public:
    AskSessions() = delete;
    static std::shared_ptr<AskSession> of(const QString &threadKey);
    // Empties an existing conversation; the loaded family context stays.
    static void foldAway(const QString &threadKey);
    static void resetForTest();

private:
    static std::map<QString, std::shared_ptr<AskSession>> &byThread();
};

QString askThreadKey(const QString &companyGuid, const QString &capabilityId);
// Empties the conversation of a company and family, before its page opens for a drifted question.
void askStartFreshThread(const QString &companyGuid, const QString &capabilityId);

// Whole calendar days from the entry's date to today: "Today", "Yesterday", else "3 Mar 2026".
QString askDayLabel(qint64 timeMs, qint64 nowMs);

} // namespace zuvo

Q_DECLARE_METATYPE(zuvo::AskZuvoDecoded)
