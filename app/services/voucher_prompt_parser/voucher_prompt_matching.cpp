// How the parser fills the master slots: every master scored against the sentence, a top candidate
// picked when it is clear enough, defaults and fallbacks offered beside the ranking.

#include "services/voucher_prompt_parser/voucher_prompt_parser.h"
#include "services/voucher_prompt_parser/voucher_prompt_rules.h"

#include <QHash>
#include <QRegularExpression>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <vector>

namespace zuvo {

using namespace prompt_rules;

namespace {

// The four pick limits are read by promptPick. A score from this one up is taken even when the
// runner-up is just as good.
constexpr double kPickSure = 0.92;
constexpr double kPickOnly = 0.55;
constexpr double kPickLead = 0.70;
constexpr double kPickMargin = 0.12;
// Anything weaker is turned into 0 by promptScoreTokens and dropped from the rankings.
constexpr double kMinScore = 0.42;
// The scores below are assigned, not measured, and place offered entries among the ranked ones.
// The hinted ledger stands above the sure limit, the defaults lie in the middle, and the fallback
// of 0.35 lies under the minimum of 0.42, so a fallback never comes before a real match.
constexpr double kHintedLine = 0.96;
constexpr double kDefaultCounter = 0.70;
constexpr double kOnlyGodown = 0.70;
constexpr double kDefaultLine = 0.68;
constexpr double kFallback = 0.35;
constexpr int kOptionCap = 20;

using Candidates = QList<VoucherPromptCandidate>;

// Prepares a text for scoring in two forms: the whole normalised text, used to find a name inside
// the sentence, and its useful words, used for comparison word by word.
VoucherPromptParser::Searchable promptSearchable(const QString &text)
{
    VoucherPromptParser::Searchable s;
    s.text = VoucherPromptParser::_normalise(text);
    for (const QString &t : VoucherPromptParser::_tokens(s.text))
        if (VoucherPromptParser::_isUsefulToken(t))
            s.tokens.append(t);
    return s;
}

// The group names of every policy, normalised once.
const std::array<QStringList, kPolicyCount> &promptNormalisedGroups()
{
    static const std::array<QStringList, kPolicyCount> all = [] {
        std::array<QStringList, kPolicyCount> out;
        for (int p = 0; p < kPolicyCount; ++p)
            for (const QString &group : groupsOf(LedgerPolicy(p)))
                if (const QString g = VoucherPromptParser::_normalise(group); !g.isEmpty())
                    out[size_t(p)].append(g);
        return out;
    }();
    return all;
}

bool promptInGroups(const QString &label, const QString &parent, const QString &path, LedgerPolicy policy)
{
    for (const QString &g : promptNormalisedGroups()[size_t(policy)])
        if (label == g || parent == g || path.contains(g))
            return true;
    return false;
}

// Equal scores keep their order (master order for a ranking).
void promptByScore(Candidates &list)
{
    std::stable_sort(
        list.begin(), list.end(),
        [](const VoucherPromptCandidate &a, const VoucherPromptCandidate &b) { return a.score > b.score; });
}

// Returns the top entry only when it is clear enough; the list must already be sorted best first.
// A lone 0.60 is picked. With two entries, 0.75 against 0.60 is picked for its lead of 0.15, while
// 0.75 against 0.70 gives none and leaves the choice to the user.
std::optional<VoucherPromptCandidate> promptPick(const Candidates &list)
{
    if (list.isEmpty())
        return std::nullopt;
    const VoucherPromptCandidate &first = list.first();
    if (first.score >= kPickSure)
        return first;
    if (list.size() == 1 && first.score >= kPickOnly)
        return first;
    if (list.size() > 1 && first.score >= kPickLead && first.score - list[1].score >= kPickMargin)
        return first;
    return std::nullopt;
}

// Joins lists into one entry per id, keeping the best score. On equal scores the entry met first
// stays, subtitle included, and the stable sort keeps first-met order, so the order in which
// callers pass the lists decides ties.
Candidates promptMerge(std::initializer_list<const Candidates *> lists)
{
    Candidates out;
    QHash<QString, qsizetype> at;
    for (const Candidates *list : lists)
        for (const VoucherPromptCandidate &c : *list) {
            const auto found = at.constFind(c.id);
            if (found == at.cend()) {
                at.insert(c.id, out.size());
                out.append(c);
            } else if (c.score > out[*found].score) {
                out[*found] = c;
            }
        }
    promptByScore(out);
    return out;
}

// Must be applied after sorting, since it simply cuts off the tail.
Candidates promptCapped(Candidates list)
{
    if (list.size() > kOptionCap)
        list.resize(kOptionCap);
    return list;
}

std::optional<QString> promptIdOf(const std::optional<VoucherPromptCandidate> &c)
{
    return c ? std::optional<QString>(c->id) : std::nullopt;
}

// Ranks how well a normalised ledger name suits as the main sales or purchase ledger, lower being
// better. For sales, "sales a c" gives 0, "sales" 1, "sales gst" 2, "consultancy" 4 and "freight
// outward" 9. The tests run in that order, so "sales freight" is 2 and not 9. Any policy other
// than sales is judged by the word "purchase".
int promptRevenuePreference(const QString &name, LedgerPolicy policy)
{
    const QString w = policy == salesAccounts ? QStringLiteral("sales") : QStringLiteral("purchase");
    for (const char *suffix : {" a c", " ac", " account", " accounts"})
        if (name.contains(w + QLatin1String(suffix)))
            return 0;
    if (name == w)
        return 1;
    if (name.startsWith(w + QLatin1Char(' ')) || name.contains(QLatin1Char(' ') + w + QLatin1Char(' ')))
        return 2;
    for (const char *word : {"freight", "handling", "packing", "charges", "discount", "round", "tds", "tcs"})
        if (name.contains(QLatin1String(word)))
            return 9;
    return 4;
}

} // namespace

// The sentence in the form the scoring needs. Tokens and masks must stay parallel, as the scoring
// reads the mask at a token's index.
struct VoucherPromptParser::Sentence
{
    QString text;               // normalised
    QStringList tokens;         // useful ones
    std::vector<quint64> masks; // of each token
};

namespace {

// Counts the fewest insertions, deletions and substitutions that turn one text into the other,
// holding only two rows of the table. Both buffers need room for nb + 1 numbers.
int promptEditDistance(const ushort *a, qsizetype na, const ushort *b, qsizetype nb, int *prev, int *cur)
{
    // The first row is the distance from an empty prefix: j letters need j insertions.
    for (qsizetype j = 0; j <= nb; ++j)
        prev[j] = int(j);
    for (qsizetype i = 1; i <= na; ++i) {
        cur[0] = int(i);
        for (qsizetype j = 1; j <= nb; ++j) {
            const int substitution = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, substitution});
        }
        // After the swap the row just filled is in prev, which is why the result is read from
        // there.
        std::swap(prev, cur);
    }
    return prev[nb];
}

// Which of a to z and 0 to 9 a token holds: two tokens with none in common are as far apart as can be.
quint64 promptCharMask(const QString &token)
{
    // Letters take bits 0 to 25 and digits 26 to 35. All other characters share bit 63, so two
    // words in another script always overlap there and are still compared properly instead of
    // being skipped.
    quint64 mask = 0;
    for (const QChar c : token) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            mask |= quint64(1) << (u - u'a');
        else if (u >= u'0' && u <= u'9')
            mask |= quint64(1) << (26 + u - u'0');
        else
            mask |= quint64(1) << 63;
    }
    return mask;
}

} // namespace

int VoucherPromptParser::_levenshtein(const QString &a, const QString &b)
{
    if (a == b)
        return 0;
    if (a.isEmpty())
        return int(b.size());
    if (b.isEmpty())
        return int(a.size());
    // Two rolling rows, on the stack for the short words names are made of.
    constexpr qsizetype kShort = 64;
    // The rows are as long as b plus one, so a b of up to 63 letters fits the stack arrays. The
    // length of a does not matter here, as it only sets the number of passes.
    if (b.size() < kShort) {
        int prev[kShort], cur[kShort];
        return promptEditDistance(a.utf16(), a.size(), b.utf16(), b.size(), prev, cur);
    }
    std::vector<int> prev(size_t(b.size()) + 1), cur(size_t(b.size()) + 1);
    return promptEditDistance(a.utf16(), a.size(), b.utf16(), b.size(), prev.data(), cur.data());
}

namespace {

// Scores a name against a sentence from 0 to 1. Each word of the name takes its best similarity to
// any word of the sentence; the average counts 0.68 and the share of exact words 0.32. With two
// words, one exact and one at 0.5, that is 0.68 × 0.75 + 0.32 × 0.5 = 0.67. Words of the sentence
// that match nothing cost nothing.
double promptScoreTokens(const QString &c, const QStringList &cTokens, const QString &s,
                         const QStringList &sTokens, const std::vector<quint64> &sMasks)
{
    if (c.isEmpty() || s.isEmpty())
        return 0;
    // A name found whole scores 1 before the words are looked at, so even a name without a useful
    // word can match.
    if (s.contains(c))
        return 1.0;
    if (cTokens.isEmpty() || sTokens.isEmpty())
        return 0;
    double sum = 0;
    int exact = 0;
    for (const QString &t : cTokens) {
        const quint64 mask = promptCharMask(t);
        double best = 0;
        for (qsizetype k = 0; k < sTokens.size(); ++k) {
            const QString &u = sTokens[k];
            if (t == u) {
                best = 1;
                break;
            }
            // With no shared character the distance equals the longer length, so the similarity
            // would be 0 and could not raise the best.
            if ((mask & sMasks[size_t(k)]) == 0)
                continue; // no letter in common: as far apart as their lengths allow
            // Similarity is 1 minus the distance over the longer length: "basmati" against
            // "basmathi" is 1 - 1/8 = 0.875.
            const qsizetype m = std::max(t.size(), u.size());
            // The length difference alone bounds what the distance can give.
            if (1.0 - double(std::abs(t.size() - u.size())) / double(m) <= best)
                continue;
            best = std::max(best, 1.0 - double(VoucherPromptParser::_levenshtein(t, u)) / double(m));
        }
        sum += best;
        if (best >= 0.98)
            ++exact;
    }
    const double n = double(cTokens.size());
    double score = 0.68 * (sum / n) + 0.32 * (exact / n);
    // Short names get a floor once one word is exact. For two words with one exact and the other
    // at 0, the weighted score is 0.50 and the floor 0.56 + 0.06 = 0.62.
    if (exact >= 1 && cTokens.size() <= 3)
        score = std::max(score, 0.56 + 0.12 * (exact / n));
    // Weak scores become 0 so that the callers' test for a score above 0 leaves them out.
    return score < kMinScore ? 0 : score;
}

} // namespace

// Scores one pair from raw texts and prepares both on each call. The rankings use the texts
// prepared in the constructor instead.
double VoucherPromptParser::_score(const QString &candidate, const QString &sentence)
{
    const Searchable c = promptSearchable(candidate);
    const Searchable s = promptSearchable(sentence);
    std::vector<quint64> masks;
    for (const QString &t : s.tokens)
        masks.push_back(promptCharMask(t));
    return promptScoreTokens(c.text, c.tokens, s.text, s.tokens, masks);
}

VoucherPromptParser::VoucherPromptParser(QList<VoucherPromptVoucherType> voucherTypes,
                                         QList<VoucherPromptLedger> ledgers,
                                         QList<VoucherPromptStockItem> stockItems,
                                         QList<VoucherPromptGodown> godowns)
    : m_voucherTypes(std::move(voucherTypes)), m_ledgers(std::move(ledgers)),
      m_stockItems(std::move(stockItems)), m_godowns(std::move(godowns))
{
    // The loops read the members, because the parameters have been moved from. Each search list is
    // filled in the order of its master list, and the rankings pair the two by index, so neither
    // may change without the other.
    for (const VoucherPromptVoucherType &t : m_voucherTypes)
        m_typeSearch.push_back(promptSearchable(t.name + QLatin1Char(' ') + t.primaryType));
    for (const VoucherPromptStockItem &s : m_stockItems)
        m_stockSearch.push_back(promptSearchable(s.name));
    for (const VoucherPromptGodown &g : m_godowns)
        m_godownSearch.push_back(promptSearchable(g.name));
    // Ledgers share their groups: what follows from the groups is worked out once per set of them.
    struct GroupFacts
    {
        // One bit per policy: bit p is set when ledgers in these groups are allowed under policy
        // p. allowedBy tests the same bit.
        unsigned policies = 0;
        int counterPreference = 2; // from the group names alone
    };
    QHash<QString, GroupFacts> byGroups;
    m_ledgerSearch.reserve(size_t(m_ledgers.size()));
    for (const VoucherPromptLedger &l : m_ledgers) {
        LedgerSearch e;
        e.name = promptSearchable(l.name);
        e.normalisedName = e.name.text;
        QString extra;
        if (e.normalisedName.contains(QLatin1String("sales a c")) ||
            e.normalisedName.contains(QLatin1String("sales ac")))
            extra += QStringLiteral(" sales ac sales account sales accounts");
        if (e.normalisedName.contains(QLatin1String("purchase a c")) ||
            e.normalisedName.contains(QLatin1String("purchase ac")))
            extra += QStringLiteral(" purchase ac purchase account purchase accounts");
        // The spelled-out account words go into the line text only. Ranking for the party and
        // counter slots uses the plain name, so these words do not affect it.
        e.line = extra.isEmpty() ? e.name : promptSearchable(l.name + extra);

        // The separator keeps different sets of groups apart: without it, "ab" followed by "c" and
        // "a" followed by "bc" would share one entry and its facts.
        const QString key =
            l.groupLabel() + QChar(0x1f) + l.parent + QChar(0x1f) + l.rootGroup + QChar(0x1f) + l.groupPath;
        auto facts = byGroups.find(key);
        if (facts == byGroups.end()) {
            GroupFacts f;
            const QString label = _normalise(l.groupLabel());
            const QString parent = _normalise(l.parent);
            const QString path = _normalise(l.groupPath);
            // Worked out before the loop because the nonCashBank policy is its exact opposite.
            const bool cashOrBank = promptInGroups(label, parent, path, cashBank);
            for (int p = 0; p < kPolicyCount; ++p) {
                bool allowed = false;
                switch (LedgerPolicy(p)) {
                case none:
                    break;
                case any:
                    allowed = true;
                    break;
                case nonCashBank:
                    allowed = !cashOrBank;
                    break;
                default:
                    allowed = promptInGroups(label, parent, path, LedgerPolicy(p));
                }
                if (allowed)
                    f.policies |= 1u << p;
            }
            // Neither word holds a blank, so it is found in the joined texts exactly when in one of them.
            const QString groups =
                parent + QLatin1Char(' ') + _normalise(l.rootGroup) + QLatin1Char(' ') + path;
            f.counterPreference = groups.contains(QLatin1String("cash"))   ? 0
                                  : groups.contains(QLatin1String("bank")) ? 1
                                                                           : 2;
            facts = byGroups.insert(key, f);
        }
        e.policies = facts->policies;
        const int own = e.normalisedName.contains(QLatin1String("cash"))   ? 0
                        : e.normalisedName.contains(QLatin1String("bank")) ? 1
                                                                           : 2;
        // The better of name and group counts, cash being 0 and bank 1. A ledger named "Petty
        // Cash" under a bank group has 0 and 1 and so ranks as cash.
        e.counterPreference = std::min(own, facts->counterPreference);
        const QString label = l.groupLabel().trimmed();
        e.subtitle = label.isEmpty() ? l.parent : label;
        m_ledgerSearch.push_back(std::move(e));
    }
}

QList<VoucherPromptCandidate> VoucherPromptParser::rankVoucherTypes(const Sentence &s) const
{
    Candidates out;
    for (qsizetype i = 0; i < m_voucherTypes.size(); ++i) {
        const Searchable &c = m_typeSearch[size_t(i)];
        if (const double score = promptScoreTokens(c.text, c.tokens, s.text, s.tokens, s.masks); score > 0)
            out.append({m_voucherTypes[i].voucherTypeGuid, m_voucherTypes[i].name,
                        m_voucherTypes[i].primaryType, score});
    }
    promptByScore(out);
    return out;
}

// Settles the primary type and the voucher type. An inferred primary type comes first; without
// one, that of a clearly matched voucher type is used. It must run before matchLedgers, which
// looks up its rule by the primary type set here.
void VoucherPromptParser::matchVoucherType(const Sentence &s, const std::optional<QString> &inferred,
                                           VoucherPromptDraft &d) const
{
    const Candidates ranking = rankVoucherTypes(s);
    const std::optional<VoucherPromptCandidate> picked = promptPick(ranking);
    std::optional<QString> primary = inferred;
    if (!primary && picked)
        for (const VoucherPromptVoucherType &t : m_voucherTypes)
            if (t.voucherTypeGuid == picked->id) {
                if (!t.primaryType.trimmed().isEmpty())
                    primary = t.primaryType;
                break;
            }
    d.primaryType = primary;

    std::optional<QString> preferred;
    Candidates options;
    if (primary) {
        const QString wanted = _normalise(*primary);
        std::optional<QString> sameName, samePrimary;
        for (const VoucherPromptVoucherType &t : m_voucherTypes) {
            if (_normalise(t.primaryType) != wanted)
                continue;
            // All types of the category are offered in master order with the same score, as the
            // sentence has only settled the category.
            options.append({t.voucherTypeGuid, t.name, t.primaryType, 1.0});
            if (!samePrimary)
                samePrimary = t.voucherTypeGuid;
            if (!sameName && _normalise(t.name) == wanted)
                sameName = t.voucherTypeGuid;
        }
        // A type named like its category is taken before the first one that merely belongs to it.
        preferred = sameName ? sameName : samePrimary;
    }
    // Without a known category, or with one no voucher type belongs to, the types that matched the
    // sentence are offered instead.
    if (options.isEmpty())
        options = ranking;
    d.voucherTypeOptions = options;

    const std::optional<QString> first =
        options.isEmpty() ? std::nullopt : std::optional<QString>(options.first().id);
    const std::optional<QString> pickedId = promptIdOf(picked);
    // A type the sentence names almost outright overrides the inferred category. A weaker pick,
    // say at 0.75, gives way to the category's preferred type. Both branches end with the first
    // option, so the slot stays empty only when there is nothing to offer.
    if (!inferred || (picked && picked->score >= kPickSure))
        d.voucherTypeGuid = pickedId ? pickedId : preferred ? preferred : first;
    else
        d.voucherTypeGuid = preferred ? preferred : pickedId ? pickedId : first;
}

// Fills the party, counter and line slots that the rule of the primary type asks for. Each slot is
// ranked only among the ledgers its policy allows, and its options join that ranking with any
// defaults and plain fallbacks.
void VoucherPromptParser::matchLedgers(const Sentence &s, VoucherPromptDraft &d) const
{
    const Rule &rule = ruleFor(d.primaryType);
    const auto allowedBy = [this](LedgerPolicy policy) {
        std::vector<qsizetype> out;
        if (policy == none)
            return out;
        // Indices come out in ascending order, so later stable sorts fall back to master order on
        // ties.
        for (size_t i = 0; i < m_ledgerSearch.size(); ++i)
            if (m_ledgerSearch[i].policies & (1u << policy))
                out.push_back(qsizetype(i));
        return out;
    };
    const auto candidate = [this](qsizetype i, double score) {
        return VoucherPromptCandidate{m_ledgers[i].ledgerGuid, m_ledgers[i].name,
                                      m_ledgerSearch[size_t(i)].subtitle, score};
    };
    const auto rank = [&](const std::vector<qsizetype> &allowed, bool lineText) {
        Candidates out;
        for (qsizetype i : allowed) {
            const Searchable &c = lineText ? m_ledgerSearch[size_t(i)].line : m_ledgerSearch[size_t(i)].name;
            if (const double score = promptScoreTokens(c.text, c.tokens, s.text, s.tokens, s.masks);
                score > 0)
                out.append(candidate(i, score));
        }
        promptByScore(out);
        return out;
    };
    const auto fallbacks = [&](const std::vector<qsizetype> &allowed) {
        Candidates out;
        for (qsizetype i : allowed) {
            // Stopping at the cap is enough, because the merged options are cut to the same
            // number.
            if (out.size() >= kOptionCap)
                break;
            if (!m_ledgers[i].name.trimmed().isEmpty())
                out.append(candidate(i, kFallback));
        }
        return out;
    };

    if (rule.party != none) {
        const std::vector<qsizetype> allowed = allowedBy(rule.party);
        const Candidates ranking = rank(allowed, false);
        // The party has no default: unless one ledger stands out, the slot stays empty and the
        // user chooses from the options.
        d.partyLedgerGuid = promptIdOf(promptPick(ranking));
        const Candidates extra = fallbacks(allowed);
        d.partyOptions = promptCapped(promptMerge({&ranking, &extra}));
    }

    if (rule.counter != none) {
        const std::vector<qsizetype> allowed = allowedBy(rule.counter);
        const Candidates ranking = rank(allowed, false);
        Candidates defaults;
        if (rule.counter == cashBank) {
            std::vector<qsizetype> cash = allowedBy(cashBank);
            // Cash ledgers come before bank ledgers and those before the rest, each group by name
            // without case. Only the first becomes the default counter ledger, used when the
            // sentence names none clearly.
            std::stable_sort(cash.begin(), cash.end(), [this](qsizetype a, qsizetype b) {
                const int pa = m_ledgerSearch[size_t(a)].counterPreference;
                const int pb = m_ledgerSearch[size_t(b)].counterPreference;
                if (pa != pb)
                    return pa < pb;
                return m_ledgers[a].name.toLower() < m_ledgers[b].name.toLower();
            });
            if (!cash.empty())
                defaults.append(candidate(cash.front(), kDefaultCounter));
        }
        const std::optional<VoucherPromptCandidate> picked = promptPick(ranking);
        d.counterLedgerGuid = picked               ? promptIdOf(picked)
                              : defaults.isEmpty() ? std::nullopt
                                                   : promptIdOf(defaults.first());
        const Candidates extra = fallbacks(allowed);
        d.counterOptions = promptCapped(promptMerge({&ranking, &defaults, &extra}));
    }

    if (rule.stock != stockNone || rule.line != none) {
        // Called for a line ledger too, even where the rule has no stock. Items are then still
        // ranked, but matchStock leaves the godown slot alone.
        matchStock(s, rule.stock, d);
        if (rule.line != none) {
            const std::vector<qsizetype> allowed = allowedBy(rule.line);
            const Candidates ranking = rank(allowed, true);
            std::vector<qsizetype> byRevenue = allowed;
            // Indexed by the ledger's place in the master list, not by its place among the allowed
            // ones, so it spans all ledgers.
            std::vector<int> preference(m_ledgerSearch.size(), 4);
            for (qsizetype i : allowed)
                preference[size_t(i)] =
                    promptRevenuePreference(m_ledgerSearch[size_t(i)].normalisedName, rule.line);
            std::stable_sort(byRevenue.begin(), byRevenue.end(), [&](qsizetype a, qsizetype b) {
                if (preference[size_t(a)] != preference[size_t(b)])
                    return preference[size_t(a)] < preference[size_t(b)];
                return m_ledgers[a].name.toLower() < m_ledgers[b].name.toLower();
            });
            Candidates hinted, defaults;
            const QString w = rule.line == salesAccounts      ? QStringLiteral("sales")
                              : rule.line == purchaseAccounts ? QStringLiteral("purchase")
                                                              : QString();
            // A hint needs words such as "sales account" or "from sales" in the sentence and a
            // best ledger that is itself named for sales or purchase, hence the limit of 4. The
            // test for an empty list must come before front().
            if (!w.isEmpty() && !byRevenue.empty() &&
                _containsAny(s.text, {w + QStringLiteral(" ac"), w + QStringLiteral(" a c"),
                                      w + QStringLiteral(" account"), w + QStringLiteral(" accounts"),
                                      QStringLiteral("from ") + w}) &&
                preference[size_t(byRevenue.front())] < 4)
                hinted.append(candidate(byRevenue.front(), kHintedLine));
            if (!byRevenue.empty())
                defaults.append(candidate(byRevenue.front(), kDefaultLine));
            const std::optional<VoucherPromptCandidate> picked = promptPick(ranking);
            // The hint outranks even a clear match by name, because the sentence asks for the
            // account itself. The default comes last, and with no allowed ledger the slot stays
            // empty.
            d.lineLedgerGuid = !hinted.isEmpty()    ? promptIdOf(hinted.first())
                               : picked             ? promptIdOf(picked)
                               : defaults.isEmpty() ? std::nullopt
                                                    : promptIdOf(defaults.first());
            const Candidates extra = fallbacks(allowed);
            // The hinted and the default entry are the same ledger; the merge keeps it once, at
            // 0.96 rather than 0.68, unless its own match scored higher.
            d.lineLedgerOptions = promptCapped(promptMerge({&hinted, &ranking, &defaults, &extra}));
        }
    }
}

QList<VoucherPromptCandidate> VoucherPromptParser::rankStock(const Sentence &s) const
{
    struct Ranked
    {
        VoucherPromptCandidate candidate;
        bool whole = false; // the sentence holds the whole name
    };
    std::vector<Ranked> ranked;
    for (qsizetype i = 0; i < m_stockItems.size(); ++i) {
        const Searchable &c = m_stockSearch[size_t(i)];
        if (const double score = promptScoreTokens(c.text, c.tokens, s.text, s.tokens, s.masks); score > 0)
            ranked.push_back(
                {{m_stockItems[i].stockItemGuid, m_stockItems[i].name, QStringLiteral("Stock item"), score},
                 !c.text.isEmpty() && s.text.contains(c.text)});
    }
    // A name the sentence holds whole comes first, the longer before the shorter; then by score.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        // Whole names all score 1, so length has to decide between them. For "basmati rice" the
        // item of that name comes before "rice", and promptPick then takes it as a sure match.
        if (a.whole != b.whole)
            return a.whole;
        if (a.whole)
            return a.candidate.title.size() > b.candidate.title.size();
        return a.candidate.score > b.candidate.score;
    });
    Candidates items;
    for (const Ranked &r : ranked)
        items.append(r.candidate);
    return items;
}

// Reads several item phrases from one sentence. It takes the lowered raw text, since the phrases
// depend on "@" and decimal points, and ranks the stock items for each phrase by its own words
// alone.
void VoucherPromptParser::matchItemLines(const QString &lowered, VoucherPromptDraft &d) const
{
    // A quantity, an optional unit, the item's words and its rate after "at", "@", "rate" or "per":
    // "10 kg basmati rice at 95 and 5 kg toor dal @ 130".
    static const QRegularExpression phrase(
        QStringLiteral("(?:^|[\\s,;(])([0-9]+(?:\\.[0-9]+)?)\\s*(?:(?:kgs?|g|gms?|grams?|ltrs?|l|litres?|"
                       "liters?|ml|nos?|pcs?|pieces?|units?|bags?|box(?:es)?|dozens?|doz|mt|tons?|tonnes?|"
                       "quintals?|qtls?|bottles?|packets?|pkts?|sets?|meters?|metres?|mtrs?)\\b)?\\s*"
                       "(?:of\\s+)?([a-z][^,;@]*?)\\s*(?:\\bat\\b|@|\\brate\\b|\\bper\\b)\\s*"
                       "(?:rs\\.?|\u20B9|inr)?\\s*([0-9]+(?:\\.[0-9]+)?)"));
    QList<VoucherPromptItemLine> lines;
    for (auto it = phrase.globalMatch(lowered); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        Sentence item;
        item.text = _normalise(m.captured(2));
        for (const QString &t : _tokens(item.text))
            if (_isUsefulToken(t)) {
                item.tokens.append(t);
                item.masks.push_back(promptCharMask(t));
            }
        const std::optional<QString> id = promptIdOf(promptPick(rankStock(item)));
        const double quantity = m.captured(1).toDouble(), rate = m.captured(3).toDouble();
        // A phrase becomes a line only with a clearly picked item and a quantity and rate above
        // zero. Others are skipped, and the total covers only the lines kept.
        if (id && quantity > 0 && rate > 0)
            lines.append(VoucherPromptItemLine{*id, quantity, rate});
    }
    // With no line found, the item, quantity, rate and amount already in the draft stay untouched.
    if (lines.isEmpty())
        return;
    d.itemLines = lines;
    d.stockItemGuid = lines.first().stockItemGuid;
    d.quantity = lines.first().quantity;
    d.rate = lines.first().rate;
    // The single item, quantity and rate slots mirror the first line, but the amount is the total
    // of all: 10 at 95 and 5 at 130 give 950 + 650 = 1600.
    double amount = 0;
    for (const VoucherPromptItemLine &line : lines)
        amount += line.quantity * line.rate;
    d.amount = amount;
}

void VoucherPromptParser::matchStock(const Sentence &s, int stockPolicy, VoucherPromptDraft &d) const
{
    const Candidates items = rankStock(s);
    d.stockItemGuid = promptIdOf(promptPick(items));
    d.stockItemOptions = promptCapped(items);

    if (stockPolicy == stockNone)
        return;
    Candidates godowns;
    for (qsizetype i = 0; i < m_godowns.size(); ++i) {
        const Searchable &c = m_godownSearch[size_t(i)];
        if (const double score = promptScoreTokens(c.text, c.tokens, s.text, s.tokens, s.masks); score > 0)
            godowns.append({m_godowns[i].godownGuid, m_godowns[i].name, QStringLiteral("Godown"), score});
    }
    promptByScore(godowns);
    d.godownGuid = promptIdOf(promptPick(godowns));
    // A company with one godown gets it without naming it. It was not picked, so any score it had
    // was below 0.55, and the merge replaces that entry with the one at 0.70.
    if (!d.godownGuid && m_godowns.size() == 1) {
        const Candidates only{
            {m_godowns[0].godownGuid, m_godowns[0].name, QStringLiteral("Only godown"), kOnlyGodown}};
        godowns = promptMerge({&only, &godowns});
        d.godownGuid = m_godowns[0].godownGuid;
    }
    d.godownOptions = promptCapped(godowns);
}

// Builds a new draft from one sentence without changing the parser. The steps share that draft:
// numbers first, then the voucher type, the ledgers and stock that depend on it, and last the item
// lines, which may overwrite earlier values.
VoucherPromptDraft VoucherPromptParser::parse(const QString &sentence, const QDate &today) const
{
    VoucherPromptDraft d;
    d.sentence = sentence.trimmed();
    Sentence s;
    s.text = _normalise(d.sentence);
    // A sentence with nothing left after normalising returns a draft that holds only the trimmed
    // sentence; not even a date is set.
    if (s.text.isEmpty())
        return d;
    for (const QString &t : _tokens(s.text))
        if (_isUsefulToken(t)) {
            s.tokens.append(t);
            s.masks.push_back(promptCharMask(t));
        }

    // Quantity and rate read the sentence with its "@" and decimal points.
    const QString lowered = d.sentence.toLower();
    const std::optional<double> quantity = _extractQuantity(lowered);
    d.rate = _extractRate(lowered);
    d.quantity = quantity.value_or(1);
    const std::optional<double> amount = _extractAmount(d.sentence);
    // A quantity and a rate together win over any amount in the sentence: 10 at 95 gives 950. A
    // rate alone, with no amount either, is multiplied by the assumed quantity of 1. Otherwise the
    // amount read is used, which may be none.
    if (quantity && d.rate)
        d.amount = *d.rate * *quantity;
    else if (!amount && d.rate)
        d.amount = *d.rate * d.quantity;
    else
        d.amount = amount;

    matchVoucherType(s, _inferPrimaryType(s.text), d);
    matchLedgers(s, d);
    // Must follow matchLedgers, which sets the stock options and the single item that the lines
    // may replace. No options means that no item matched or that the rule uses no stock, so the
    // phrases are not tried.
    if (!d.stockItemOptions.isEmpty())
        matchItemLines(lowered, d);
    d.date = _extractDate(lowered, today);
    d.reference = _extractReference(d.sentence);
    return d;
}

} // namespace zuvo
