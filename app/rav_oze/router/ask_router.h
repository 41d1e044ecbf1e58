#pragma once
// Names the catalogue capability ("family") a typed question belongs to, or says that it fits
// several or none: a fixed scorer over hand-written keywords and the words of each capability's own
// catalogue texts, normalised by the question's length. Synchronous; no model, no network.

#include "rav_oze/rav_oze_question.h"

#include <QSet>
#include <map>

namespace zuvo {

enum class AskRouteKind
{
    direct,
    ambiguous,
    unplaceable,
};
QString textForm(AskRouteKind kind);         // "AskRouteKind.direct"
QString askRouteKindName(AskRouteKind kind); // "direct"

struct AskRouteCandidate
{
    QString capabilityId;
    QString label;
    double score = 0;
    bool hasAdapter() const; // C1 and C4 have a model-backed adapter
    bool operator==(const AskRouteCandidate &) const = default;
};

struct AskRouteDecision
{
    AskRouteKind kind = AskRouteKind::unplaceable;
    std::vector<AskRouteCandidate> candidates; // at most three, best first
    double confidence = 0;
    double margin = 0;

    const AskRouteCandidate *top() const;
    QString candidatesLabel() const; // "C4:0.72|C9:0.20"
    static const AskRouteDecision &empty();
};

// How the router screen opened a capability page, for the Ask events that follow.
struct AskRouteInfo
{
    QString decision; // "direct" or "ambiguous"
    double confidence = 0;
    double margin = 0;
    QString candidates;
    bool viaChip = false;
};

struct _FamilyScore
{
    double value = 0;
    static const _FamilyScore zero;
};

struct _FamilyIndex
{
    QString label;
    std::vector<QStringList> phrases;
    QSet<QString> keywords;
    QSet<QString> vocabulary;

    _FamilyScore score(const QStringList &tokens, const QStringList &words) const;
    static bool _hasPhrase(const QStringList &tokens, const QStringList &phrase);
};

class AskRouter
{
public:
    AskRouter() = delete;

    static AskRouteDecision route(const QString &question);
    static const RavOzeCapability *capabilityById(const QString &id);
    static QStringList tokenise(const QString &normalised);

    // Sorts the scored families and applies the confidence and margin thresholds.
    static AskRouteDecision _decide(std::vector<AskRouteCandidate> scored);
    static QString _normalise(const QString &text);
    static QStringList _words(const QString &normalised);
    static QString _stem(const QString &word);
    // Capability id to family index, in catalogue order.
    static std::vector<std::pair<QString, _FamilyIndex>>
    _buildIndex(const std::vector<RavOzeCapability> &catalog);

    // Capability id to keywords, in table order.
    static const std::vector<std::pair<QString, QStringList>> &_kFamilyKeywords();
    static const QSet<QString> &_kStopWords();
};

} // namespace zuvo
