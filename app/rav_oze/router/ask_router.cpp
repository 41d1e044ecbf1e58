/*
 * Scores a typed question against one index per catalogue capability and decides whether a single
 * capability wins, several are too close to call, or none is strong enough. route() normalises the
 * text, derives two lists from it (words without stop words, tokens with them), scores both
 * against the index held by routerIndex() and hands the positive scores to _decide(). That index
 * is built once, on first use, from the catalogue's texts and the keyword table. Question and
 * index pass through the same _normalise() and _stem(), so a change to either function shifts both
 * sides together.
 */
#include "rav_oze/router/ask_router.h"

#include "rav_oze/catalog/rav_oze_catalog.h"

#include <algorithm>

namespace zuvo {

namespace {

// Phrase and word hits add up within a family. Vocabulary is ordinary catalogue prose, hence the
// low weight: in a question made only of vocabulary hits, three words give 0.42 / 2.44 = 0.17 and
// stay below kMinConfidence, while four give 0.56 / 2.72 = 0.21 and pass.
constexpr double kPhraseWeight = 1.0;
constexpr double kKeywordWeight = 0.55;
constexpr double kVocabularyWeight = 0.14;
// One keyword with no other hit passes in a question of up to five counted words (0.55 / 3.0 =
// 0.183) and falls short at six (0.55 / 3.28 = 0.168).
constexpr double kMinConfidence = 0.18;
// Must stay at or below kMinConfidence: _decide() uses a lone family's score as its margin, so a
// larger value here could call a single candidate ambiguous.
constexpr double kMinMargin = 0.14;
constexpr size_t kMaxCandidates = 3;

using Index = std::vector<std::pair<QString, _FamilyIndex>>;

// The function-local static is built by the first question and kept for the life of the program,
// so later changes to the catalogue or keyword table would not reach it.
const Index &routerIndex()
{
    static const Index index = AskRouter::_buildIndex(kRavOzeCatalog());
    return index;
}

// Adds the stemmed, stop-word-free words of a text; the set absorbs repeats, so a word that fills
// a capability's texts counts no more than one used once.
void addWords(QSet<QString> &into, const QString &text)
{
    for (const QString &w : AskRouter::_words(AskRouter::_normalise(text)))
        into.insert(w);
}

} // namespace

const _FamilyScore _FamilyScore::zero{};

QString textForm(AskRouteKind kind)
{
    return QStringLiteral("AskRouteKind.") + askRouteKindName(kind);
}

QString askRouteKindName(AskRouteKind kind)
{
    switch (kind) {
    case AskRouteKind::direct:
        return QStringLiteral("direct");
    case AskRouteKind::ambiguous:
        return QStringLiteral("ambiguous");
    case AskRouteKind::unplaceable:
        return QStringLiteral("unplaceable");
    }
    // Reached only by a value outside the enum. The switch has no default, which lets the compiler
    // warn when a new kind lacks a name.
    return {};
}

bool AskRouteCandidate::hasAdapter() const
{
    return capabilityId == QLatin1String("C1") || capabilityId == QLatin1String("C4");
}

// The pointer refers to this decision's own vector: it dangles once the decision is destroyed or
// its candidates change, so keep the result of route() in a variable first. Null when there are no
// candidates.
const AskRouteCandidate *AskRouteDecision::top() const
{
    return candidates.empty() ? nullptr : &candidates.front();
}

// Two fixed decimals, so 0.2 reads "0.20"; a decision without candidates gives an empty string.
QString AskRouteDecision::candidatesLabel() const
{
    QStringList parts;
    for (size_t i = 0; i < candidates.size() && i < 4; ++i)
        parts << candidates[i].capabilityId + QLatin1Char(':') + QString::number(candidates[i].score, 'f', 2);
    return parts.join(QLatin1Char('|'));
}

// Stands for "nothing to go on": unplaceable, no candidates, zero confidence and margin.
const AskRouteDecision &AskRouteDecision::empty()
{
    static const AskRouteDecision decision;
    return decision;
}

// Tries each occurrence of the phrase's first token as a start. For the phrase "credit note", the
// tokens "credit the note" match, but "credit the last note" does not, because "note" is then
// three places after the start and the window is two.
bool _FamilyIndex::_hasPhrase(const QStringList &tokens, const QStringList &phrase)
{
    const qsizetype t = tokens.size(), p = phrase.size();
    if (p == 0 || t < p)
        return false;
    for (qsizetype i = 0; i <= t - p; ++i) {
        if (tokens[i] != phrase[0])
            continue;
        qsizetype k = 1;
        // The rest must follow in order within the next |P| tokens: one stray token may sit between.
        for (qsizetype j = i + 1; k < p && j < t && j <= i + p; ++j)
            if (tokens[j] == phrase[k])
                ++k;
        if (k == p)
            return true;
    }
    return false;
}

// Phrases are looked up in the tokens, single words in the stop-word-free list. A word counts as
// keyword or vocabulary, never both, but a word repeated in the question scores each time.
_FamilyScore _FamilyIndex::score(const QStringList &tokens, const QStringList &words) const
{
    double sum = 0;
    for (const QStringList &phrase : phrases)
        if (_hasPhrase(tokens, phrase))
            sum += kPhraseWeight;
    for (const QString &w : words) {
        if (keywords.contains(w))
            sum += kKeywordWeight;
        else if (vocabulary.contains(w))
            sum += kVocabularyWeight;
    }
    if (sum <= 0)
        return _FamilyScore::zero;
    // Dividing by length keeps a long question from winning on stray hits; the constant 1.6 damps
    // very short ones and rules out division by zero. "bank balance" earns C9 at least 1.0 for the
    // phrase and 0.55 for "bank", so 1.55 / (0.56 + 1.6) = 0.72.
    return _FamilyScore{std::clamp(sum / (0.28 * double(words.size()) + 1.6), 0.0, 1.0)};
}

// Leaves lower-case a-z, 0-9 and "&" with single spaces between pieces: " P&L -- 2024?" becomes
// "p&l 2024". A separator is written only before a kept character, so no space leads or trails.
// Letters outside a-z separate too, so text wholly in another script comes out empty.
QString AskRouter::_normalise(const QString &text)
{
    const QString lower = text.toLower();
    QString out;
    out.reserve(lower.size());
    bool space = false;
    for (const QChar c : lower) {
        const bool keep = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                          (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('&');
        if (keep) {
            if (space && !out.isEmpty())
                out += QLatin1Char(' ');
            out += c;
            space = false;
        } else {
            space = true; // white space and every other character
        }
    }
    return out;
}

// The result is a key for comparison, not always a real word: "sales" becomes "sal". The "ies"
// test must come before "es", or "salaries" would end as "salari" instead of "salary". Words in
// "ses" lose only the "s" ("expenses" to "expense"), and "loss" stays whole.
QString AskRouter::_stem(const QString &word)
{
    const qsizetype n = word.size();
    if (n > 4 && word.endsWith(QLatin1String("ies")))
        return word.left(n - 3) + QLatin1Char('y');
    if (n > 3 && word.endsWith(QLatin1String("es")) && !word.endsWith(QLatin1String("ses")))
        return word.left(n - 2);
    if (n <= 3)
        return word;
    if (word.endsWith(QLatin1Char('s')) && !word.endsWith(QLatin1String("ss")))
        return word.left(n - 1);
    return word;
}

// Stop words are tested before stemming, on the piece as typed. Repeats stay in the list and count
// towards the length that score() divides by.
QStringList AskRouter::_words(const QString &normalised)
{
    QStringList words;
    for (const QString &piece : normalised.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (piece.size() >= 2 && !_kStopWords().contains(piece))
            words << _stem(piece);
    return words;
}

// Keeps stop words and single characters, because phrases such as "who owes me" or "net of
// returns" need them in place.
QStringList AskRouter::tokenise(const QString &normalised)
{
    QStringList tokens;
    for (const QString &piece : normalised.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        tokens << _stem(piece);
    return tokens;
}

// Gives every capability an entry, even one without a row in the keyword table; that one can score
// through its vocabulary only. Related questions are read one level deep.
Index AskRouter::_buildIndex(const std::vector<RavOzeCapability> &catalog)
{
    Index index;
    for (const RavOzeCapability &cap : catalog) {
        _FamilyIndex family;
        family.label = cap.title;
        addWords(family.vocabulary, cap.title);
        addWords(family.vocabulary, cap.description);
        addWords(family.vocabulary, cap.measure);
        for (const QString &d : cap.dimensions)
            addWords(family.vocabulary, d);
        for (const RavOzeQuestion &q : cap.questions) {
            addWords(family.vocabulary, q.label);
            for (const RavOzeQuestion &r : q.related)
                addWords(family.vocabulary, r.label);
        }
        for (const QString &stop : _kStopWords()) // also drops stems that equal a stop word
            family.vocabulary.remove(stop);
        // Rows are matched by exact id, so a row whose id is not in the catalogue has no effect.
        for (const auto &[id, keywords] : _kFamilyKeywords()) {
            if (id != cap.id)
                continue;
            for (const QString &k : keywords) {
                const QString normal = _normalise(k);
                // An entry that still has a space after normalising becomes a phrase, and its
                // separate words are not added as keywords. "p&l" stays one piece and so is a
                // keyword.
                if (normal.contains(QLatin1Char(' ')))
                    family.phrases.push_back(tokenise(normal));
                else
                    family.keywords.insert(_stem(normal));
            }
        }
        index.emplace_back(cap.id, std::move(family));
    }
    return index;
}

AskRouteDecision AskRouter::route(const QString &question)
{
    const QString normal = _normalise(question);
    if (normal.isEmpty())
        return AskRouteDecision::empty();
    // A question made only of stop words, such as "show me the list", ends here without scoring.
    const QStringList words = _words(normal);
    if (words.isEmpty())
        return AskRouteDecision::empty();
    const QStringList tokens = tokenise(normal);

    std::vector<AskRouteCandidate> scored;
    for (const auto &[id, family] : routerIndex()) {
        const double s = family.score(tokens, words).value;
        if (s > 0)
            scored.push_back({id, family.label, s});
    }
    return _decide(std::move(scored));
}

// Accepts the families in any order. Callers must look at kind before using top(): an unplaceable
// decision made here still carries its weak candidates.
AskRouteDecision AskRouter::_decide(std::vector<AskRouteCandidate> scored)
{
    if (scored.empty())
        return AskRouteDecision::empty();
    // Everything below relies on the best score being first. Equal scores are ordered by id as
    // text ("C10" before "C4"), so the outcome does not depend on the input order.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const AskRouteCandidate &a, const AskRouteCandidate &b) {
                         return a.score != b.score ? a.score > b.score : a.capabilityId < b.capabilityId;
                     });

    AskRouteDecision d;
    d.confidence = scored.front().score;
    d.margin = scored.size() >= 2 ? scored[0].score - scored[1].score : scored[0].score;
    if (d.confidence >= kMinConfidence && d.margin < kMinMargin) {
        d.kind = AskRouteKind::ambiguous;
        // Only families close to the best one are offered. Scores of 0.50, 0.40 and 0.30 give a
        // margin of 0.10, so the first two are kept and the third, 0.20 behind, is left out. At
        // least two always pass, since the runner-up is what made the margin small.
        for (const AskRouteCandidate &c : scored)
            if (d.candidates.size() < kMaxCandidates && d.confidence - c.score < kMinMargin)
                d.candidates.push_back(c);
        return d;
    }
    d.kind = d.confidence >= kMinConfidence ? AskRouteKind::direct : AskRouteKind::unplaceable;
    // Here the runners-up are kept however far behind they are.
    d.candidates.assign(scored.begin(), scored.begin() + std::min(scored.size(), kMaxCandidates));
    return d;
}

// Needs the exact id, case included; returns null for an unknown one. The pointer refers to the
// catalogue's own element.
const RavOzeCapability *AskRouter::capabilityById(const QString &id)
{
    for (const RavOzeCapability &cap : kRavOzeCatalog())
        if (cap.id == id)
            return &cap;
    return nullptr;
}

// Entries must be lower case and in normalised form to match. A word added here stops counting as
// a lone keyword when typed that way, yet still works inside phrases.
const QSet<QString> &AskRouter::_kStopWords()
{
    static const QSet<QString> words = {
        "a",    "an",    "the",   "is",     "are",   "was",  "were", "be",   "been",  "am",     "do",
        "does", "did",   "my",    "me",     "i",     "we",   "our",  "us",   "you",   "your",   "of",
        "for",  "in",    "on",    "at",     "to",    "from", "by",   "with", "and",   "or",     "this",
        "that", "these", "those", "it",     "its",   "as",   "so",   "if",   "than",  "what",   "which",
        "who",  "whom",  "how",   "when",   "where", "why",  "show", "give", "get",   "tell",   "list",
        "find", "want",  "need",  "please", "much",  "many", "all",  "any",  "some",  "total",  "report",
        "data", "kya",   "hai",   "ka",     "ki",    "ke",   "mera", "meri", "batao", "dikhao",
    };
    return words;
}

// Written as a user would type them; _buildIndex() normalises and stems. Some singular and plural
// pairs are both needed because their stems differ: "sale" stays "sale" while "sales" becomes
// "sal". The same word may serve several families, which then compete on score.
const std::vector<std::pair<QString, QStringList>> &AskRouter::_kFamilyKeywords()
{
    static const std::vector<std::pair<QString, QStringList>> table = {
        {"C1",
         {"sales",
          "sale",
          "sold",
          "sell",
          "selling",
          "revenue",
          "turnover",
          "billed",
          "billing",
          "invoiced",
          "top customers",
          "best customers",
          "biggest customers",
          "top buyers",
          "which customer bought",
          "sales by",
          "top items",
          "best selling",
          "top products",
          "sales trend",
          "month wise sales",
          "growth",
          "vikri",
          "bikri"}},
        {"C8",
         {"return", "returns", "sales return", "purchase return", "credit note", "debit note", "rejected",
          "net of returns", "goods returned"}},
        {"C17",
         {"rate", "rates", "price", "pricing", "margin", "markup", "per unit", "selling price",
          "rate variation", "discount"}},
        {"C18",
         {"pulse", "how is business", "business health", "overall performance", "how are we doing",
          "summary of business"}},
        {"C1P",
         {"purchase", "purchases", "bought", "buy", "buying", "procurement", "supplier", "suppliers",
          "vendor", "vendors", "top suppliers", "top vendors", "purchase trend", "kharid",
          "raw material purchase"}},
        {"C16",
         {"customer book", "customer profile", "about this customer", "customer history",
          "inactive customers", "lost customers", "dormant customers", "customers who stopped",
          "repeat customers", "new customers"}},
        {"C4",
         {"outstanding",
          "ageing",
          "aging",
          "overdue",
          "owes",
          "owe",
          "owed",
          "receivable",
          "receivables",
          "payable",
          "payables",
          "debtor",
          "debtors",
          "creditor",
          "creditors",
          "pending payment",
          "pending bills",
          "unpaid",
          "not paid",
          "due",
          "past due",
          "days overdue",
          "bill wise",
          "who owes me",
          "whom do i owe",
          "collection due",
          "outstanding balance",
          "ageing bucket",
          "90 days",
          "baaki",
          "baki",
          "udhar",
          "udhaar",
          "lena",
          "dena",
          "dene",
          "lene",
          "paise",
          "paisa",
          "vasuli",
          "kisne"}},
        {"C9",
         {"cash", "bank", "receipt", "receipts", "payment", "payments", "collected", "collection", "paid out",
          "bank balance", "cash balance", "cash book", "bank book", "money received", "money paid"}},
        {"C21",
         {"cash flow", "cashflow", "inflow", "outflow", "liquidity", "runway", "net cash", "cash position",
          "burn"}},
        {"C10",
         {"profit", "loss", "p&l", "pl", "profit and loss", "net profit", "gross profit", "income statement",
          "expenses", "expense", "expenditure", "cost", "overheads", "indirect expenses", "direct expenses",
          "margin percent", "profitability", "nafa", "kharcha"}},
        {"C12",
         {"salary", "salaries", "wages", "payroll", "staff cost", "employee cost", "labour", "labor",
          "manpower", "who gets salary", "pagar", "bonus", "pf", "esi"}},
        {"C11",
         {"balance sheet", "bs", "assets", "liabilities", "capital", "reserves", "net worth", "equity",
          "loans", "borrowings", "fixed assets", "investments", "current assets", "current liabilities"}},
        {"C15",
         {"ledger", "ledger account", "this ledger", "account statement", "statement of account",
          "ledger lens", "everything about", "khata", "ledger balance"}},
        {"C20",
         {"gst", "igst", "cgst", "sgst", "input credit", "itc", "tax invoice", "gstr", "output tax",
          "input tax", "hsn", "taxable value"}},
        {"C13",
         {"tds", "tcs", "deducted", "deduction", "deposited", "challan", "194q", "194c", "194j", "tds return",
          "form 26q", "withholding"}},
        {"C5",
         {"stock", "inventory", "closing stock", "opening stock", "godown", "warehouse", "stock value",
          "valuation", "items in stock", "slow moving", "dead stock", "maal"}},
        {"C14",
         {"daybook", "day book", "what happened", "entries on", "transactions on", "vouchers on",
          "today entries", "that day"}},
        {"C14B",
         {"audit log", "audit trail", "who changed", "altered", "alter", "alteration", "modified", "modify",
          "deleted vouchers", "edited", "edit", "forensic", "back dated", "backdated", "changes made",
          "trail", "tampered"}},
    };
    return table;
}

} // namespace zuvo
