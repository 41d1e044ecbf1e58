#pragma once
// What both family adapters share: reading the model's JSON values, dates, normalised names, the
// entity scan of a question, the side of a party, the reply's envelope, the user message and the
// two-pass resolution of the names the model returned against the company's party ledgers. Pure.

#include "rav_oze/adapters/ask_outcome.h"
#include "rav_oze/rav_oze_ctx.h"
#include "utils/json.h"

#include <QSet>
#include <functional>

namespace zuvo::ask_kit {

// Upper case, every character outside A-Z and 0-9 removed.
QString _norm(const QString &text);
// The text form of a JSON value: a text itself, "" for null, the printed form otherwise.
QString textOf(const Json &value);
std::optional<qint64> _asInt(const Json &value);
std::optional<QString> _asEnum(const Json &value, const QSet<QString> &allowed);
std::optional<QString> _asYmd(const Json &value);
QString _prettyYmd(const QString &ymd);
// A list of names under `key`: trimmed text forms, empty ones dropped; absent or null is empty,
// any other non-list value is a type error (JsonTypeError).
QStringList nameList(const Json &object, const char *key);

std::vector<PartyPickerItem> c4ScanEntities(const QString &question, const C4PartyUniverse &universe);
struct PartySide
{
    bool customer = false;
    bool supplier = false;
};
PartySide c4SideOf(const QString &party, const C4PartyUniverse &universe);

// The user message: TODAY, FY_START, the parties found with their side labels, the question.
QString userMessage(const QString &question, const RavOzeCtx &ctx, const std::vector<PartyPickerItem> &found,
                    const std::function<QString(const QString &)> &sideLabel);

// The reply envelope; `finalize` turns the knobs object and the model's assumptions into a run
// (or a clarification) for the intent "answer".
AskOutcome decodeEnvelope(const Json &reply, const QString &defaultReason,
                          const std::function<AskOutcome(const Json &knobs, QStringList notes)> &finalize);

// The family's texts of the name resolution ({r} the raw name, {name} the ledger's).
struct ResolveTexts
{
    QString matchedNote;
    QString notFoundQuestion;
    QString fallbackLabel;
    QString leaveOutMatchedNote;
    QString leaveOutNotFoundQuestion;
};

// The pool items a raw name may mean, one per normalised name.
std::vector<PartyPickerItem> candidatesFor(const QString &raw, const std::vector<PartyPickerItem> &pool);
// At most three pool items whose normalised names start with a word of the raw name.
std::vector<PartyPickerItem> suggestionsFor(const QString &raw, const std::vector<PartyPickerItem> &pool);
QString fill(QString text, const QString &raw, const QString &name = {});

// The two passes over knobs with rawParties/resolvedParties and rawExclude/resolvedExclude. Each
// looks only at the raw names after the ones already resolved, so that an option's knobs resume
// where the pass stopped. A clarification ends the pass; otherwise the knobs are updated in place.
template <typename Knobs>
std::optional<AskOutcome> resolveParties(Knobs &k, QStringList &notes,
                                         const std::vector<PartyPickerItem> &pool, const ResolveTexts &texts,
                                         const std::function<Knobs(Knobs)> &fallbackTweak)
{
    const QStringList raw = k.rawParties;
    for (qsizetype i = k.resolvedParties.size(); i < raw.size(); ++i) {
        const QString r = raw.at(i);
        const QString m = _norm(r);
        if (m.isEmpty())
            continue;
        const std::vector<PartyPickerItem> found = candidatesFor(r, pool);
        if (found.size() == 1) {
            k.resolvedParties.append(found.front().party);
            if (_norm(found.front().party) != m)
                notes.append(fill(texts.matchedNote, r, found.front().party));
            continue;
        }
        std::vector<AskOption> options;
        if (found.size() > 1) {
            for (size_t c = 0; c < found.size() && c < 6; ++c) {
                Knobs option = k;
                option.resolvedParties.append(found[c].party);
                options.push_back(AskOption{found[c].party, AskKnobs(option), std::nullopt});
            }
            return AskOutcome::clarify(fill(QStringLiteral("Which \"{r}\" do you mean?"), r),
                                       std::move(options));
        }
        for (const PartyPickerItem &s : suggestionsFor(r, pool)) {
            Knobs option = k;
            option.rawParties[i] = s.party;
            option.resolvedParties.append(s.party);
            options.push_back(AskOption{s.party, AskKnobs(option), std::nullopt});
        }
        Knobs fallback = k;
        fallback.rawParties.removeAt(i);
        if (fallbackTweak)
            fallback = fallbackTweak(fallback);
        options.push_back(AskOption{texts.fallbackLabel, AskKnobs(fallback), std::nullopt});
        return AskOutcome::clarify(fill(texts.notFoundQuestion, r), std::move(options));
    }
    return std::nullopt;
}

template <typename Knobs>
std::optional<AskOutcome> resolveExclusions(Knobs &k, QStringList &notes,
                                            const std::vector<PartyPickerItem> &pool,
                                            const ResolveTexts &texts)
{
    const QStringList raw = k.rawExclude;
    for (qsizetype i = k.resolvedExclude.size(); i < raw.size(); ++i) {
        const QString r = raw.at(i);
        const QString m = _norm(r);
        if (m.isEmpty())
            continue;
        const std::vector<PartyPickerItem> found = candidatesFor(r, pool);
        if (found.size() == 1) {
            k.resolvedExclude.append(found.front().party);
            if (_norm(found.front().party) != m)
                notes.append(fill(texts.leaveOutMatchedNote, r, found.front().party));
            continue;
        }
        std::vector<AskOption> options;
        if (found.empty()) {
            Knobs option = k;
            option.rawExclude.removeAt(i);
            options.push_back(
                AskOption{QStringLiteral("Run without leaving anyone out"), AskKnobs(option), std::nullopt});
            return AskOutcome::clarify(fill(texts.leaveOutNotFoundQuestion, r), std::move(options));
        }
        for (size_t c = 0; c < found.size() && c < 6; ++c) {
            Knobs option = k;
            option.rawExclude[i] = found[c].party;
            option.resolvedExclude.append(found[c].party);
            options.push_back(AskOption{found[c].party, AskKnobs(option), std::nullopt});
        }
        return AskOutcome::clarify(fill(QStringLiteral("Leave out which \"{r}\"?"), r), std::move(options));
    }
    return std::nullopt;
}

} // namespace zuvo::ask_kit
