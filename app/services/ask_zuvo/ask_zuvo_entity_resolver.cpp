/*
 * Matches the names in a decoded question against five catalogues of the company's books and
 * either rewrites the binds or builds a question for the user. resolve() loads the catalogues when
 * the company changes, then takes the entities in order: _search() ranks candidates, a single hit
 * in the expected catalogue is bound, and anything ambiguous goes to _clarify(), which ends the
 * run. The loaded catalogues and their company GUID are the state kept between calls and must
 * change together.
 */
#include "services/ask_zuvo/ask_zuvo_entity_resolver.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace zuvo::free_form {

namespace {

// Expects lower-cased input: capitals, accented letters and other scripts are not plain, so
// _normalize() drops them and _tokens() splits on them.
bool isPlain(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

struct Scored
{
    _Cand cand;
    int score = 0;
};

// The catalogue query names only the five fixed tables; the model's entity type never reaches it.
QString catalogSql(const QString &key)
{
    return QStringLiteral("SELECT DISTINCT name FROM ") + key +
           QStringLiteral(" WHERE company_guid = ? AND is_deleted = 0 AND name IS NOT NULL");
}

Json guidArgs(const QString &companyGuid)
{
    return Json::array({companyGuid.toStdString()});
}

} // namespace

EntityResolution EntityResolution::resolved(AskZuvoDecoded decoded)
{
    // The kind stays at its default, resolved, and the clarification fields stay empty.
    EntityResolution out;
    out.decoded = std::move(decoded);
    return out;
}

const QStringList &AskZuvoEntityResolver::catalogKeys()
{
    static const QStringList keys = {QStringLiteral("ledgers"), QStringLiteral("stock_items"),
                                     QStringLiteral("groups"), QStringLiteral("godowns"),
                                     QStringLiteral("voucher_types")};
    return keys;
}

// Several words for one kind of master share a table, so "party" and "account" both give ledgers.
// The lookup is exact and case-sensitive. An unknown type comes back unchanged; it then equals no
// candidate's catalogue, so resolve() asks the user even about a single hit.
QString AskZuvoEntityResolver::_catalogKey(const QString &type)
{
    static const std::map<QString, QString> keys = {
        {QStringLiteral("ledger"), QStringLiteral("ledgers")},
        {QStringLiteral("party"), QStringLiteral("ledgers")},
        {QStringLiteral("account"), QStringLiteral("ledgers")},
        {QStringLiteral("stock_item"), QStringLiteral("stock_items")},
        {QStringLiteral("item"), QStringLiteral("stock_items")},
        {QStringLiteral("stock"), QStringLiteral("stock_items")},
        {QStringLiteral("product"), QStringLiteral("stock_items")},
        {QStringLiteral("group"), QStringLiteral("groups")},
        {QStringLiteral("godown"), QStringLiteral("godowns")},
        {QStringLiteral("warehouse"), QStringLiteral("godowns")},
        {QStringLiteral("location"), QStringLiteral("godowns")},
        {QStringLiteral("voucher_type"), QStringLiteral("voucher_types")},
        {QStringLiteral("vouchertype"), QStringLiteral("voucher_types")}};
    const auto it = keys.find(type);
    return it == keys.end() ? type : it->second;
}

QString AskZuvoEntityResolver::_prettyCatalog(const QString &catalog)
{
    static const std::map<QString, QString> names = {
        {QStringLiteral("ledgers"), QStringLiteral("ledger")},
        {QStringLiteral("stock_items"), QStringLiteral("stock item")},
        {QStringLiteral("groups"), QStringLiteral("group")},
        {QStringLiteral("godowns"), QStringLiteral("godown")},
        {QStringLiteral("voucher_types"), QStringLiteral("voucher type")}};
    const auto it = names.find(catalog);
    return it == names.end() ? catalog : it->second;
}

// Makes spellings comparable by dropping case, spaces and punctuation: "A.B. Traders" and "ab
// traders" both become "abtraders".
QString AskZuvoEntityResolver::_normalize(const QString &text)
{
    QString out;
    for (const QChar c : text.toLower())
        if (isPlain(c))
            out += c;
    return out;
}

QStringList AskZuvoEntityResolver::_tokens(const QString &text)
{
    QStringList words;
    QString word;
    // The added blank ends the last word, which the loop would otherwise never store.
    const QString lower = text.toLower() + QLatin1Char(' ');
    for (const QChar c : lower) {
        if (isPlain(c)) {
            word += c;
            continue;
        }
        // Single characters are dropped, so "HP Ink-12 A" gives hp, ink and 12.
        if (word.size() >= 2)
            words << word;
        word.clear();
    }
    return words;
}

int AskZuvoEntityResolver::_commonPrefix(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    int i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

std::vector<_Cand> AskZuvoEntityResolver::_search(const QString &typed) const
{
    const QString q = _normalize(typed);
    if (q.isEmpty())
        return {};
    const QStringList typedWords = _tokens(typed);
    // A set, so a word typed twice counts as one hit and one word.
    const QSet<QString> words(typedWords.begin(), typedWords.end());
    const int n = int(words.size());
    // About 60 percent of the typed words must occur in a name: 2 of 2, 2 of 3, 3 of 4. Fewer than
    // two words are handled apart because clamp needs its lower bound, 2, not to exceed n.
    const int needed = n < 2 ? 1 : std::clamp(int(std::ceil(0.6 * n)), 2, n);
    std::vector<_Cand> exact;
    std::vector<Scored> scored;
    for (const QString &key : catalogKeys()) {
        const auto catalog = m_catalogs.find(key);
        if (catalog == m_catalogs.end())
            continue;
        for (const QString &name : catalog->second) {
            const QString m = _normalize(name);
            if (m.isEmpty())
                continue;
            if (m == q) {
                exact.push_back({key, name});
                continue;
            }
            const QStringList nameWords = _tokens(name);
            int hits = 0;
            for (const QString &w : words)
                hits += nameWords.contains(w) ? 1 : 0;
            // Containment works both ways, but names under three characters are left out, as they
            // would turn up inside many longer inputs.
            const bool contains = m.size() >= 3 && (m.contains(q) || q.contains(m));
            const int p = _commonPrefix(q, m);
            // Lets near spellings through: "Sharma Traders" and "Sharma Trading" share the ten
            // characters "sharmatrad", which passes both the minimum of 6 and half of the typed
            // 13.
            const bool prefix = p >= 6 && p >= q.size() / 2;
            if (contains || hits >= needed || prefix)
                scored.push_back({{key, name}, 100 * hits + 2 * p + (contains ? 10 : 0)});
        }
    }
    std::vector<_Cand> ranked = exact;
    // One exact match shuts out all the fuzzy ones. Several exact matches, say a ledger and a
    // godown of the same name, all stay and lead to a question.
    if (ranked.empty()) {
        // Stable, so equal scores keep the catalogue order and, within a catalogue, the order of
        // its names.
        std::stable_sort(scored.begin(), scored.end(),
                         [](const Scored &a, const Scored &b) { return a.score > b.score; });
        for (const Scored &s : scored)
            ranked.push_back(s.cand);
    }
    std::vector<_Cand> out;
    for (const _Cand &c : ranked) {
        // Names are trimmed after the query's DISTINCT, so two that differed only in outer blanks
        // can arrive here as equal pairs.
        if (std::find(out.begin(), out.end(), c) != out.end())
            continue;
        out.push_back(c);
        if (int(out.size()) == kMaxCandidates)
            break;
    }
    return out;
}

AskZuvoEntityResolver::AskZuvoEntityResolver(AskZuvoReadQuery readQuery) : m_readQuery(std::move(readQuery))
{
}

// The company must match the one later given to resolve(), and the map must not be empty, or
// resolve() loads over it.
void AskZuvoEntityResolver::setCatalogsForTest(QString companyGuid, std::map<QString, QStringList> catalogs)
{
    m_companyGuid = std::move(companyGuid);
    m_catalogs = std::move(catalogs);
}

QCoro::Task<std::map<QString, QStringList>> AskZuvoEntityResolver::loadCatalogs(AskZuvoReadQuery readQuery,
                                                                                QString companyGuid)
{
    std::map<QString, QStringList> catalogs;
    const QStringList keys = catalogKeys();
    for (const QString &key : keys) {
        const QString sql = catalogSql(key);
        const Json args = guidArgs(companyGuid);
        auto reading = readQuery(companyGuid, sql, args);
        const Json rows = co_await std::move(reading);
        QStringList names;
        for (const Json &row : rows) {
            const QString name = textOf(row, "name").trimmed();
            if (!name.isEmpty())
                names << name;
        }
        // Stored even when the list is empty, so a company without masters still yields a filled
        // map and is not loaded again on each resolve().
        catalogs[key] = names;
    }
    co_return catalogs;
}

QCoro::Task<EntityResolution> AskZuvoEntityResolver::resolve(AskZuvoDecoded decoded, QString companyGuid,
                                                             QString settledBind)
{
    if (decoded.entities.empty())
        co_return EntityResolution::resolved(std::move(decoded));
    if (m_companyGuid != companyGuid || m_catalogs.empty()) {
        auto loading = loadCatalogs(m_readQuery, companyGuid);
        std::map<QString, QStringList> loaded = co_await std::move(loading);
        // Both members change only after the load has returned, so a read that throws leaves the
        // earlier catalogues paired with their own company.
        m_catalogs = std::move(loaded);
        m_companyGuid = companyGuid;
    }
    Json binds = decoded.binds.is_object() ? decoded.binds : Json::object();
    QStringList notes = decoded.assumptions;
    for (const AskZuvoEntity &entity : decoded.entities) {
        if (!settledBind.isEmpty() && entity.bind == settledBind)
            continue;
        const QString key = _catalogKey(entity.type);
        const std::string bind = entity.bind.toStdString();
        const auto current = binds.find(bind);
        const bool hasValue = current != binds.end() && !current->is_null();
        // The bind's present value wins over the entity's raw text, which serves only when the
        // bind is missing or null.
        const QString typed = (hasValue ? textOfValue(*current) : entity.raw).trimmed();
        if (typed.isEmpty())
            continue;
        const std::vector<_Cand> candidates = _search(typed);
        if (candidates.empty()) {
            // The bind keeps its value, so the request can still go on with the name as typed.
            notes << QStringLiteral("No match found for \"") + typed + QStringLiteral("\".");
            continue;
        }
        // A lone hit is not enough: it must also sit in the catalogue the entity's type names. A
        // single godown found for a ledger goes to the user.
        if (candidates.size() == 1 && candidates.front().catalog == key) {
            const QString &name = candidates.front().name;
            binds[bind] = name.toStdString();
            // The bind takes the spelling of the books in any case; a difference in case alone
            // earns no note.
            if (name.compare(typed, Qt::CaseInsensitive) != 0)
                notes << QStringLiteral("Matched \"") + typed + QStringLiteral("\" to ") +
                             _prettyCatalog(key) + QStringLiteral(" \"") + name + QStringLiteral("\".");
            continue;
        }
        // Stops at the first open name. Binds and notes settled so far travel along in the result,
        // while later entities remain unchecked.
        co_return _clarify(decoded, entity, key, typed, candidates, binds, notes);
    }
    co_return EntityResolution::resolved(decoded.copyWith(binds, notes));
}

EntityResolution AskZuvoEntityResolver::_clarify(const AskZuvoDecoded &decoded, const AskZuvoEntity &entity,
                                                 const QString &key, const QString &typed,
                                                 const std::vector<_Cand> &candidates, const Json &binds,
                                                 const QStringList &notes)
{
    EntityResolution out;
    out.kind = EntityResolutionKind::clarify;
    bool foreign = false;
    for (const _Cand &c : candidates) {
        // One candidate from another catalogue changes the question to the general wording, and
        // only such candidates show their kind, as in "Ravi  ·  godown". With none, the question
        // names the expected kind: "Which ledger did you mean".
        const bool other = c.catalog != key;
        foreign = foreign || other;
        out.options.push_back(
            {c.catalog + QChar(kIdSeparator) + c.name,
             other ? c.name + QStringLiteral("  \u00b7  ") + _prettyCatalog(c.catalog) : c.name});
    }
    out.question = foreign ? QStringLiteral("I found a few possible matches for \"") + typed +
                                 QStringLiteral("\". Which one did you mean?")
                           : QStringLiteral("Which ") + _prettyCatalog(key) +
                                 QStringLiteral(" did you mean for \"") + typed + QStringLiteral("\"?");
    out.decoded = decoded.copyWith(binds, notes);
    out.bindName = entity.bind;
    out.catalogKey = key;
    out.rawName = typed;
    return out;
}

} // namespace zuvo::free_form
